// Condensation, full and fast: which literal goes (at most one per call), what
// the two engines disagree on, the replacement's header and the counter; and
// random clauses checked against a brute-force search for a substitution that
// maps a clause into itself with two literals onto one.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Renaming.hpp"

#include "Inferences/Condensation.hpp"
#include "Inferences/FastCondensation.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::Condensation;
using Inferences::FastCondensation;
using Lib::env;

namespace {

Literal* P(TermList x) { return lit("cd_p", true, {x}); }
Literal* notP(TermList x) { return lit("cd_p", false, {x}); }
Literal* P2(TermList x, TermList y) { return lit("cd_p2", true, {x, y}); }
Literal* Q(TermList x) { return lit("cd_q", true, {x}); }
TermList a() { return t("cd_a"); }
TermList b() { return t("cd_b"); }

/** The literals with their variables numbered by first occurrence over the whole list. */
std::vector<Literal*> normalized(const std::vector<Literal*>& lits)
{
  Kernel::Renaming r;
  std::vector<Literal*> res;
  for (Literal* l : lits) {
    r.normalizeVariables(l);
  }
  for (Literal* l : lits) {
    res.push_back(r.apply(l));
  }
  return res;
}

// ---- brute force

typedef std::map<unsigned, TermList> Binding;

bool matchTerm(TermList base, TermList inst, Binding& b)
{
  if (base.isVar()) {
    auto it = b.find(base.var());
    if (it != b.end()) {
      return it->second == inst;
    }
    b[base.var()] = inst;
    return true;
  }
  if (!inst.isTerm() || base.term()->functor() != inst.term()->functor()) {
    return false;
  }
  for (unsigned i = 0; i < base.term()->arity(); i++) {
    if (!matchTerm(*base.term()->nthArgument(i), *inst.term()->nthArgument(i), b)) {
      return false;
    }
  }
  return true;
}

/** Literals without equality: same predicate, same sign, arguments matched in order. */
bool matchLiteral(Literal* base, Literal* inst, Binding& b)
{
  if (base->functor() != inst->functor() || base->polarity() != inst->polarity()) {
    return false;
  }
  for (unsigned i = 0; i < base->arity(); i++) {
    if (!matchTerm(*base->nthArgument(i), *inst->nthArgument(i), b)) {
      return false;
    }
  }
  return true;
}

/**
 * Whether one substitution maps literal k onwards of @b from onto literals of
 * @b to (positions in @b image); with @b collapse, two literals of @b from must
 * share an image.
 */
bool mapsInto(const std::vector<Literal*>& from, unsigned k, const std::vector<Literal*>& to, const Binding& b,
              std::vector<unsigned>& image, bool collapse)
{
  if (k == from.size()) {
    if (!collapse) {
      return true;
    }
    for (unsigned i = 0; i < k; i++) {
      for (unsigned j = i + 1; j < k; j++) {
        if (image[i] == image[j]) {
          return true;
        }
      }
    }
    return false;
  }
  for (unsigned j = 0; j < to.size(); j++) {
    Binding nb = b;
    if (matchLiteral(from[k], to[j], nb)) {
      image[k] = j;
      if (mapsInto(from, k + 1, to, nb, image, collapse)) {
        return true;
      }
    }
  }
  return false;
}

bool mapsInto(const std::vector<Literal*>& from, const std::vector<Literal*>& to, bool collapse = false)
{
  std::vector<unsigned> image(from.size());
  return mapsInto(from, 0, to, Binding(), image, collapse);
}

struct Expectation {
  std::vector<Literal*> fast; // empty: the clause comes back unchanged
  std::vector<Literal*> full; // compared up to a renaming of the whole clause
};

void check(const std::vector<Literal*>& in, const Expectation& e)
{
  Lib::Stack<Literal*> st;
  for (Literal* l : in) {
    st.push(l);
  }
  Clause* cl = Clause::fromStack(st, Unit::CONJECTURE, new Inference(Inference::INPUT));
  cl->setAge(4);
  vstring text = cl->toString();

  FastCondensation fast;
  Condensation full;
  struct Run {
    Inferences::ImmediateSimplificationEngine* engine;
    const std::vector<Literal*>& expected;
    bool upToRenaming;
    const char* name;
  };
  for (const Run& run : {Run{&fast, e.fast, false, "fast"}, Run{&full, e.full, true, "full"}}) {
    unsigned before = env.statistics->condensations;
    Clause* res = run.engine->simplify(cl);
    ASSERT_NE(res, nullptr) << run.name << " " << text;
    if (run.expected.empty()) {
      EXPECT_EQ(res, cl) << run.name << " " << text << " gave " << res->toString();
      EXPECT_EQ(env.statistics->condensations, before) << run.name << " " << text;
      continue;
    }
    ASSERT_NE(res, cl) << run.name << " " << text;
    if (run.upToRenaming) {
      EXPECT_EQ(normalized(literalsOf(res)), normalized(run.expected)) << run.name << " " << text << " gave "
                                                                       << res->toString();
    } else {
      EXPECT_EQ(literalsOf(res), run.expected) << run.name << " " << text << " gave " << res->toString();
    }
    EXPECT_EQ(res->inference()->rule(), Inference::CONDENSATION) << run.name;
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl})) << run.name;
    EXPECT_EQ(res->age(), 4u) << run.name;
    EXPECT_EQ(res->inputType(), Unit::CONJECTURE) << run.name;
    EXPECT_EQ(env.statistics->condensations, before + 1) << run.name;
  }
}

} // namespace

TEST(Condensation, RemovesOneLiteralThatAnInstanceMakesRedundant)
{
  struct Case {
    std::vector<Literal*> in;
    Expectation out;
  };
  for (const Case& c : std::vector<Case>{
         // X occurs only in the first literal; Y maps onto itself.
         {{P2(X(0), X(1)), P2(a(), X(1))}, {{P2(a(), X(1))}, {P2(a(), X(1))}}},
         {{P(X(0)), P(X(1))}, {{P(X(1))}, {P(X(0))}}},
         // One literal per call.
         {{P(X(0)), P(X(1)), P(X(2))}, {{P(X(1)), P(X(2))}, {P(X(0)), P(X(1))}}},
         // The literal that goes need not be the first one.
         {{P(a()), Q(b()), P(X(0))}, {{P(a()), Q(b())}, {P(a()), Q(b())}}},
         // The variable is shared with q(X), so only the full search sees that
         // p(X) | q(X) | q(X) is an instance that maps into the clause.
         {{P(X(0)), Q(X(0)), P(X(1)), Q(X(1))}, {{}, {P(X(0)), Q(X(0)), Q(X(0))}}},
         // Equalities in either argument order.
         {{eq(true, t("cd_f", {X(0)}), X(1)), eq(true, b(), t("cd_f", {a()}))},
          {{eq(true, b(), t("cd_f", {a()}))}, {eq(true, b(), t("cd_f", {a()}))}}},
         // A repeated ground literal: the full search removes one copy, the fast one never.
         {{P(a()), Q(a()), P(a())}, {{}, {P(a()), Q(a())}}},
       }) {
    check(c.in, c.out);
  }
}

TEST(Condensation, LeavesClausesWithoutRedundantInstance)
{
  for (const std::vector<Literal*>& in : std::vector<std::vector<Literal*>>{
         {},
         {P(X(0))},
         {P(a()), Q(b()), P(b())},
         // p(a) | q(a) is an instance, but q(a) has nothing to map onto.
         {P(X(0)), Q(X(0)), P(a())},
         // Opposite signs never condense.
         {P(X(0)), notP(X(1))},
         {P2(X(0), X(1)), P2(X(1), X(0))},
         {eq(true, X(0), a()), eq(false, X(1), a())},
       }) {
    check(in, {});
  }
}

TEST(Condensation, RepeatedCallsReachTheFixpoint)
{
  Clause* cl = clause({P(X(0)), P(X(1)), P(X(2))});
  FastCondensation fast;
  Condensation full;
  for (Inferences::ImmediateSimplificationEngine* e :
       std::vector<Inferences::ImmediateSimplificationEngine*>{&fast, &full}) {
    Clause* c = cl;
    unsigned calls = 0;
    for (Clause* next = e->simplify(c); next != c; next = e->simplify(c)) {
      c = next;
      calls++;
    }
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(c->length(), 1u);
  }
  EXPECT_EQ(literalsOf(fast.simplify(fast.simplify(cl))), (std::vector<Literal*>{P(X(2))}));
}

TEST(Condensation, RandomClausesAgreeWithBruteForce)
{
  std::mt19937 rng(20261227);
  auto pick = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  std::function<TermList(unsigned)> term = [&](unsigned depth) -> TermList {
    unsigned r = pick(depth ? 6 : 4);
    if (r < 2) {
      return X(pick(3));
    }
    if (r < 4) {
      return t(r == 2 ? "cd_a" : "cd_b");
    }
    return t("cd_g", {term(depth - 1)});
  };
  FastCondensation fast;
  Condensation full;
  unsigned fastCount = 0;
  unsigned fullCount = 0;
  for (unsigned round = 0; round < 3000; round++) {
    std::vector<Literal*> lits;
    unsigned n = 2 + pick(3);
    for (unsigned k = 0; k < n; k++) {
      bool positive = pick(4) != 0;
      if (pick(2)) {
        lits.push_back(lit("cd_r1", positive, {term(2)}));
      } else {
        lits.push_back(lit("cd_r2", positive, {term(1), term(1)}));
      }
    }
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
    vstring text = cl->toString();
    bool condensable = mapsInto(lits, lits, true);

    Clause* f = fast.simplify(cl);
    if (f != cl) {
      fastCount++;
      // C without one of its literals, in the order of C.
      ASSERT_EQ(f->length(), n - 1) << text;
      std::vector<Literal*> rest = literalsOf(f);
      bool isSublist = false;
      for (unsigned i = 0; i < n && !isSublist; i++) {
        std::vector<Literal*> without = lits;
        without.erase(without.begin() + i);
        isSublist = without == rest;
      }
      EXPECT_TRUE(isSublist) << text << " gave " << f->toString();
      EXPECT_TRUE(mapsInto(lits, rest)) << text << " gave " << f->toString();
      EXPECT_TRUE(condensable) << text;
    }

    Clause* g = full.simplify(cl);
    EXPECT_EQ(g != cl, condensable) << text << " gave " << g->toString();
    if (g != cl) {
      fullCount++;
      ASSERT_EQ(g->length(), n - 1) << text;
      std::vector<Literal*> res = literalsOf(g);
      // Equivalent: each maps into the other.
      EXPECT_TRUE(mapsInto(lits, res)) << text << " gave " << g->toString();
      EXPECT_TRUE(mapsInto(res, lits)) << text << " gave " << g->toString();
    }
  }
  // The generator must reach both outcomes for the comparison to mean anything.
  EXPECT_GT(fastCount, 0u);
  EXPECT_GT(fullCount, fastCount);
}
