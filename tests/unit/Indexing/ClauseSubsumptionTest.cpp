// Clause retrieval from the code-tree subsumption index: the stored clauses that
// subsume a query clause or resolve one of its literals away, fed through a
// container's events; the literal order of insertion; and randomised checks
// against a brute-force search over literal assignments and substitutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <random>
#include <vector>

#include "Lib/DArray.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"

#include "Kernel/MLMatcher.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/SortHelper.hpp"

#include "Indexing/CodeTreeInterfaces.hpp"
#include "Saturation/ClauseContainer.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;
using Kernel::Literal;

namespace {

// Stores no clauses itself. It only fires the events that an attached index listens to, so a test
// decides exactly what is inserted and removed.
class TestContainer : public Saturation::ClauseContainer {
public:
  void add(Clause* c) override { clauseAddedEvent.fire(c); }
  void remove(Clause* c) { clauseRemovedEvent.fire(c); }
};

struct Fixture {
  // Both members exist before this body runs. The container is declared first and therefore
  // destroyed last, so it outlives the index attached to it.
  Fixture() { index.attachContainer(&container); }
  TestContainer container;
  CodeTreeSubsumptionIndex index;

  // Runs the iterator to its end and copies the results. With sres false only subsuming clauses
  // are asked for; with true, also those that resolve a literal of d away.
  std::vector<ClauseSResQueryResult> query(Clause* d, bool sres)
  {
    std::vector<ClauseSResQueryResult> res;
    auto it = index.getSubsumingOrSResolvingClauses(d, sres);
    while (it.hasNext()) {
      res.push_back(it.next());
    }
    return res;
  }
};

void typeFunctionS2(const char* name, unsigned sort)
{
  // A constant has no arguments, hence arity 0 and no array of argument sorts.
  Lib::env.signature->functionSymbol(fun(name, 0))->setType(Kernel::BaseType::makeType(0, nullptr, sort));
}

// ---- brute force

typedef std::map<unsigned, TermList> Binding;

bool matchTerm(TermList base, TermList inst, Binding& b)
{
  // Matching is one-sided: variables of base are bound, while those of inst are treated like
  // constants. For base g(X0,X0) and inst g(a,b), X0 is bound to a, then a differs from b and the
  // match fails.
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
  // A failure part of the way through leaves earlier bindings in b, so a caller that wants to try
  // again must pass a copy.
  for (unsigned i = 0; i < base.term()->arity(); i++) {
    if (!matchTerm(*base.term()->nthArgument(i), *inst.term()->nthArgument(i), b)) {
      return false;
    }
  }
  return true;
}

/** Extends @b b so that base matches inst (complemented when @b opposite); both orders for equalities. */
std::vector<Binding> literalMatches(Literal* base, Literal* inst, bool opposite, const Binding& b)
{
  std::vector<Binding> res;
  // The second half rejects equal polarities when opposite is set and different ones when it is
  // not.
  if (base->functor() != inst->functor() || (base->polarity() == inst->polarity()) == opposite) {
    return res;
  }
  // Equalities of different sorts have the same functor. Without this test X0 = X1 of one sort
  // would match an equality of any other, as the variables carry no sort here.
  if (base->isEquality() &&
      Kernel::SortHelper::getEqualityArgumentSort(base) != Kernel::SortHelper::getEqualityArgumentSort(inst)) {
    return res;
  }
  unsigned ar = base->arity();
  // An equality is tried both ways round, each from a fresh copy of b. Both can succeed: X0 = X1
  // against a = b gives X0 as a with X1 as b, and the reverse. The search needs both, since only
  // one may suit the remaining literals.
  for (int crossed = 0; crossed < (base->isEquality() ? 2 : 1); crossed++) {
    Binding nb = b;
    bool ok = true;
    for (unsigned i = 0; i < ar && ok; i++) {
      unsigned j = crossed ? 1 - i : i;
      ok = matchTerm(*base->nthArgument(i), *inst->nthArgument(j), nb);
    }
    if (ok) {
      res.push_back(nb);
    }
  }
  return res;
}

/**
 * Whether the literals of @b c from @b i on map to unused positions of @b d under
 * one substitution; @b resolved: -2 for plain subsumption, -1 while the one
 * complemented literal is still free, else its position (which must be taken).
 */
bool search(Clause* c, unsigned i, Clause* d, std::vector<bool>& used, const Binding& b, int resolved, int want)
{
  if (i == c->length()) {
    // For a resolution it is not enough that every literal found a place: one of them must have
    // been matched complemented at the wanted position. Otherwise resolved is still -1 and the
    // branch fails.
    return want == -2 ? true : resolved == want;
  }
  for (unsigned j = 0; j < d->length(); j++) {
    if (used[j]) {
      continue;
    }
    // A position serves one literal of c at a time, so p(X0) | p(X1) does not subsume p(a). The
    // mark is taken back on every way out, leaving the vector as it was for the caller's next
    // attempt.
    used[j] = true;
    for (const Binding& nb : literalMatches((*c)[i], (*d)[j], false, b)) {
      if (search(c, i + 1, d, used, nb, resolved, want)) {
        used[j] = false;
        return true;
      }
    }
    // The complemented match is tried at the wanted position only, and once per branch. For ~p(X0)
    // against q | p(a) with want = 1, position 0 fails, then X0 becomes a and resolved becomes 1.
    if (want >= 0 && resolved == -1 && static_cast<int>(j) == want) {
      for (const Binding& nb : literalMatches((*c)[i], (*d)[j], true, b)) {
        if (search(c, i + 1, d, used, nb, want, want)) {
          used[j] = false;
          return true;
        }
      }
    }
    used[j] = false;
  }
  return false;
}

bool subsumes(Clause* c, Clause* d)
{
  std::vector<bool> used(d->length(), false);
  // An empty c succeeds at once, as there is no literal left to place.
  return search(c, 0, d, used, Binding(), -2, -2);
}

bool resolvesAt(Clause* c, Clause* d, unsigned j)
{
  std::vector<bool> used(d->length(), false);
  // An empty c fails here, since resolved stays -1. The empty clause therefore counts as subsuming
  // and not as resolving.
  return search(c, 0, d, used, Binding(), -1, static_cast<int>(j));
}

/** Subsumption by the multi-literal matcher of the kernel, for a second opinion. */
bool mlSubsumes(Clause* c, Clause* d)
{
  if (c->length() > d->length()) {
    return false;
  }
  // alts[i] collects the literals of d that literal i of c matches on its own. The matcher then
  // has to choose one from each list so that the bindings agree. A literal without any candidate
  // settles the answer before that.
  std::vector<Lib::List<Literal*>*> alts(c->length(), nullptr);
  for (unsigned i = 0; i < c->length(); i++) {
    for (unsigned j = 0; j < d->length(); j++) {
      if (Kernel::MatchingUtils::match((*c)[i], (*d)[j], false)) {
        alts[i] = Lib::List<Literal*>::push((*d)[j], alts[i]);
      }
    }
    if (!alts[i]) {
      return false;
    }
  }
  bool res = Kernel::MLMatcher::canBeMatched(c->literals(), c->length(), d, alts.data(), nullptr, true);
  for (auto l : alts) {
    Lib::List<Literal*>::destroy(l);
  }
  return res;
}

} // namespace

TEST(ClauseSubsumption, CasesOfSubsumption)
{
  TermList a = t("a");
  TermList b = t("b");
  // The second row fails because X0 would have to be both a and b, the fourth because two literals
  // need two positions. The empty clause subsumes every query, the empty one included, but nothing
  // else subsumes an empty query.
  struct Case { std::vector<Literal*> stored; std::vector<Literal*> query; bool found; };
  // One of lo = mid and hi = mid is shared with its arguments the other way round
  // from X = mid, so the reversed query record is needed.
  TermList lo = t("sub_lo");
  TermList mid = t("sub_mid");
  TermList hi = t("sub_hi");
  std::vector<Case> cases{
      {{lit("p", {X(0)})}, {lit("p", {a}), lit("q", {b})}, true},
      {{lit("p", {X(0)}), lit("q", {X(0)})}, {lit("p", {a}), lit("q", {b})}, false},
      {{lit("p", {X(0)}), lit("q", {X(0)})}, {lit("p", {a}), lit("q", {a}), lit("r")}, true},
      {{lit("p", {X(0)}), lit("p", {X(1)})}, {lit("p", {a})}, false},
      {{eq(X(0), mid)}, {eq(lo, mid)}, true},
      {{eq(X(0), mid)}, {eq(hi, mid)}, true},
      {{eq(X(0), mid)}, {eq(lo, hi)}, false},
      {{eq(a, b)}, {eq(b, a)}, true},
      {{lit("p", {X(0)}), lit("q", {X(0)})}, {lit("q", {a})}, false},
      {{}, {lit("q", {a})}, true},
      {{}, {}, true},
      {{lit("q", {a})}, {}, false},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    // A new index for each row, so that the size of the result speaks of one stored clause alone.
    Fixture f;
    Clause* stored = clause({});
    Lib::Stack<Literal*> st;
    for (Literal* l : cases[i].stored) {
      st.push(l);
    }
    stored = Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    Lib::Stack<Literal*> qs;
    for (Literal* l : cases[i].query) {
      qs.push(l);
    }
    Clause* q = Clause::fromStack(qs, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    f.container.add(stored);
    auto res = f.query(q, false);
    // Exactly one result is expected, even where a clause matches in more than one way.
    ASSERT_EQ(res.size(), cases[i].found ? 1u : 0u) << "case " << i;
    if (cases[i].found) {
      EXPECT_EQ(res[0].clause, stored);
      EXPECT_FALSE(res[0].resolved);
      // The index of the resolved literal is 0 when nothing is resolved, so it has a meaning only
      // together with the flag.
      EXPECT_EQ(res[0].resolvedQueryLiteralIndex, 0u);
    }
  }
}

TEST(ClauseSubsumption, TwoVariableEqualityNeedsItsSort)
{
  unsigned s2 = Lib::env.sorts->addSort("sub_s2");
  // The two clauses look alike apart from the sort of their equality. Each query below must find
  // just the one of its own sort.
  Literal* xyInd = Literal::createEquality(true, X(0), X(1), Kernel::Sorts::SORT_INDIVIDUAL);
  Literal* xyS2 = Literal::createEquality(true, X(0), X(1), s2);
  Literal* abInd = eq(t("a"), t("b"));
  Literal* vwS2 = Literal::createEquality(true, X(5), X(6), s2);
  Fixture f;
  Clause* cInd = clause({xyInd});
  Clause* cS2 = clause({xyS2});
  f.container.add(cInd);
  f.container.add(cS2);
  auto r1 = f.query(clause({abInd}), false);
  ASSERT_EQ(r1.size(), 1u);
  EXPECT_EQ(r1[0].clause, cInd);
  auto r2 = f.query(clause({vwS2, lit("p")}), false);
  ASSERT_EQ(r2.size(), 1u);
  EXPECT_EQ(r2[0].clause, cS2);

  // The match of X != Y with a != V is found while a later level is pruned, by eager
  // matching; it must be refused there as well.
  typeFunctionS2("sub_s2c", s2);
  TermList s2c = t("sub_s2c");
  Fixture g;
  // ~q(X2,X1) can only go to ~q(X1,X1), which binds X2 to the query's X1. Then X0 != X2 fits a !=
  // X1 in shape but not in sort, and s2c != X0 has no X1 in it. So nothing may be found, with or
  // without resolution.
  Clause* stored = clause({neg("q", {X(2), X(1)}), Literal::createEquality(false, X(0), X(2), s2)});
  g.container.add(stored);
  Clause* d = clause({Literal::createEquality(false, s2c, X(0), s2), neg("q", {X(1), X(1)}),
                      lit("q", {t("c"), t("f", {t("b")})}), Literal::createEquality(false, t("a"), X(1),
                                                                                    Kernel::Sorts::SORT_INDIVIDUAL)});
  EXPECT_TRUE(g.query(d, false).empty());
  EXPECT_TRUE(g.query(d, true).empty());
}

TEST(ClauseSubsumption, SubsumptionResolution)
{
  TermList a = t("a");
  Literal* q0 = lit("q");
  Literal* pa = lit("p", {a});
  // A value from 0 up is the position of the resolved literal, and -1 stands for plain
  // subsumption. In the fourth row both stored literals would have to be resolved, which is no
  // single step. In the fifth, p(X0) subsumes through p(a) and that answer is expected instead of
  // resolving ~p(a).
  struct Case { std::vector<Literal*> stored; std::vector<Literal*> query; int resolved; };  // -2: none
  std::vector<Case> cases{
      {{neg("p", {X(0)})}, {q0, pa}, 1},
      {{neg("p", {X(0)})}, {pa, q0}, 0},
      {{neg("p", {X(0)}), q0}, {pa, q0}, 0},
      {{neg("p", {X(0)}), neg("q")}, {pa, q0}, -2},
      {{lit("p", {X(0)})}, {neg("p", {a}), pa}, -1},
      {{}, {pa}, -1},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    Fixture f;
    Lib::Stack<Literal*> st;
    for (Literal* l : cases[i].stored) {
      st.push(l);
    }
    Clause* stored = Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    Lib::Stack<Literal*> qs;
    for (Literal* l : cases[i].query) {
      qs.push(l);
    }
    Clause* q = Clause::fromStack(qs, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    f.container.add(stored);
    auto it = f.index.getSubsumingOrSResolvingClauses(q, true);
    if (cases[i].resolved == -2) {
      EXPECT_FALSE(it.hasNext()) << "case " << i;
      continue;
    }
    // Asking twice must not skip the result.
    ASSERT_TRUE(it.hasNext()) << "case " << i;
    ASSERT_TRUE(it.hasNext());
    ClauseSResQueryResult r = it.next();
    EXPECT_EQ(r.clause, stored);
    EXPECT_EQ(r.resolved, cases[i].resolved >= 0) << "case " << i;
    EXPECT_EQ(r.resolvedQueryLiteralIndex, cases[i].resolved >= 0 ? static_cast<unsigned>(cases[i].resolved) : 0u);
    // An iterator at its end has to stay there however often it is asked.
    EXPECT_FALSE(it.hasNext());
    EXPECT_FALSE(it.hasNext());
  }
}

TEST(ClauseSubsumption, EmptyIndexAndRemovedClauses)
{
  Fixture f;
  Clause* q = clause({lit("p", {t("a")})});
  EXPECT_TRUE(f.query(q, true).empty());
  // The base class offers the query but does not implement it, so a call on it must throw.
  ClauseSubsumptionIndex base;
  EXPECT_THROW(base.getSubsumingOrSResolvingClauses(q, false), Lib::NotImplementedException);
  Clause* c1 = clause({lit("p", {X(0)})});
  Clause* c2 = clause({lit("p", {X(1)})});
  f.container.add(c1);
  f.container.add(c2);
  // Insertions are counted, not distinct clauses: c1 twice and c2 once give three results,
  // although c1 and c2 differ only in a variable's name.
  f.container.add(c1);
  EXPECT_EQ(f.query(q, false).size(), 3u);
  // One removal takes out one insertion, so the other entry of c1 is still found.
  f.container.remove(c1);
  EXPECT_EQ(f.query(q, false).size(), 2u);
  f.container.remove(c2);
  f.container.remove(c1);
  EXPECT_TRUE(f.query(q, false).empty());
  EXPECT_TRUE(f.index.tree().isEmpty());
  // Removing a clause that is no longer stored is reported by an exception rather than ignored.
  EXPECT_THROW(f.container.remove(c1), Lib::InvalidOperationException);
}

TEST(ClauseCodeTreeOrder, LiteralOrderFollowsSharedCode)
{
  ClauseCodeTree tree;
  Literal* pa = lit("p", {t("a")});
  Literal* qx = lit("q", {X(0)});
  Literal* heavy = lit("r", {t("f", {t("f", {t("a")})})});
  // The first clause keeps its own order, although the later literal is heavier.
  tree.insert(clause({pa, heavy}));
  // The argument of the first instruction is twice the predicate's number plus 1 for the positive
  // p(a). If p had number 3, it would be 7. This shows that the code starts with p and not with r.
  EXPECT_EQ(tree.getEntryPoint()[0].arg(), 2 * pa->functor() + 1);

  Lib::DArray<Literal*> lits(2);
  lits[0] = qx;
  lits[1] = pa;
  // The tree already begins with code for p(a). Moving that literal to the front lets the clause
  // share it, whereas starting with q(X0) would share nothing.
  tree.optimizeLiteralOrder(lits);
  EXPECT_EQ(lits[0], pa);
  EXPECT_EQ(lits[1], qx);
  Clause* c = clause({qx, pa});
  tree.insert(c);
  // A separate index checks that the clause is still found when its literals may be stored in
  // another order. The first clause must not appear, because the query has no literal with r.
  Fixture f;
  f.container.add(clause({pa, heavy}));
  f.container.add(c);
  auto res = f.query(clause({pa, lit("q", {t("b")})}), false);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(res[0].clause, c);
}

TEST(ClauseSubsumption, RandomisedAgainstBruteForce)
{
  // The seed is fixed, so each run draws the same sequence and a failing round can be repeated.
  std::mt19937 rng(12345);
  // n must not be 0, as it is the divisor. The callers that draw a variable test vars first for
  // that reason.
  auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  std::vector<TermList> consts{t("a"), t("b"), t("c")};
  // A std::function, because the lambda calls itself. With variables allowed, draws 0 to 3 give a
  // variable, 4 to 6 a constant, 7 and 8 an f term and 9 a g term. At depth 0 the upper draws fall
  // back to constants, which ends the recursion.
  std::function<TermList(unsigned, unsigned)> term = [&](unsigned depth, unsigned vars) -> TermList {
    unsigned r = pick(10);
    if (vars && r < 4) {
      return X(pick(vars));
    }
    if (depth == 0 || r < 7) {
      return consts[pick(3)];
    }
    if (r < 9) {
      return t("f", {term(depth - 1, vars)});
    }
    return t("g", {term(depth - 1, vars), term(depth - 1, vars)});
  };
  // A second sort whose equalities between variables must not match those of the first.
  unsigned s2 = Lib::env.sorts->addSort("sub_rand_s2");
  std::vector<TermList> s2consts{t("sub_s2a"), t("sub_s2b")};
  for (TermList c : s2consts) {
    Lib::env.signature->functionSymbol(c.term()->functor())->setType(Kernel::BaseType::makeType(0, nullptr, s2));
  }
  // With variables allowed, two draws of three give a variable, so equalities between two
  // variables of this sort come up often.
  auto s2term = [&](unsigned vars) { return vars && pick(3) ? X(pick(vars)) : s2consts[pick(2)]; };
  auto literal = [&](unsigned vars) -> Literal* {
    bool pos = pick(2);
    if (pick(6) == 0) {
      return Literal::createEquality(pos, s2term(vars), s2term(vars), s2);
    }
    switch (pick(4)) {
    case 0:
      return lit("p", {term(1, vars)}, pos);
    case 1:
      return lit("q", {term(1, vars), term(1, vars)}, pos);
    case 2:
      return lit("r", {}, pos);
    default:
      return Literal::createEquality(pos, term(1, vars), term(1, vars), Kernel::Sorts::SORT_INDIVIDUAL);
    }
  };
  auto randomClause = [&](unsigned maxLen, unsigned vars) {
    Lib::Stack<Literal*> st;
    // The length is drawn from 0 to maxLen, so empty clauses occur. A repeated literal is dropped
    // without a replacement, which can make the clause shorter than drawn.
    unsigned len = pick(maxLen + 1);
    for (unsigned i = 0; i < len; i++) {
      Literal* l = literal(vars);
      bool dup = false;
      for (size_t k = 0; k < st.size(); k++) {
        dup |= st[k] == l;
      }
      if (!dup) {
        st.push(l);
      }
    }
    return Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
  };

  unsigned subsumptions = 0;
  unsigned resolutions = 0;
  for (int round = 0; round < 150; round++) {
    Fixture f;
    std::vector<Clause*> stored;
    for (int i = 0; i < 25; i++) {
      stored.push_back(randomClause(3, 3));
      f.container.add(stored.back());
    }
    // Remove a few again, so that queries also run over code freed by removals.
    for (int i = 0; i < 5; i++) {
      // Positions are drawn anew from the shrinking vector, and the clause leaves the index and
      // the vector together. The brute force thus sees the same 20 clauses as the index.
      size_t k = pick(static_cast<unsigned>(stored.size()));
      f.container.remove(stored[k]);
      stored.erase(stored.begin() + static_cast<long>(k));
    }
    for (int qi = 0; qi < 25; qi++) {
      // Queries have up to four literals over two variables, stored clauses up to three over
      // three. Longer queries and more general stored clauses make hits more likely.
      Clause* d = randomClause(4, 2);
      for (bool sres : {false, true}) {
        // A multiset, so that a clause returned twice for one insertion shows up as a difference.
        std::multiset<Clause*> expected;
        for (Clause* c : stored) {
          bool s = subsumes(c, d);
          if (!sres) {
            // The two reference methods must agree before either is used to judge the index. Once
            // per pair is enough, since this answer does not depend on sres.
            ASSERT_EQ(s, mlSubsumes(c, d));
          }
          bool r = false;
          // Resolution is tried only where subsumption fails, and the first position that works
          // ends the loop. A clause is thus expected once, whichever way it applies.
          for (unsigned j = 0; sres && !s && !r && j < d->length(); j++) {
            r = resolvesAt(c, d, j);
          }
          if (s || r) {
            expected.insert(c);
          }
        }
        std::multiset<Clause*> got;
        for (const ClauseSResQueryResult& res : f.query(d, sres)) {
          got.insert(res.clause);
          if (res.resolved) {
            ASSERT_TRUE(sres);
            ASSERT_LT(res.resolvedQueryLiteralIndex, d->length());
            // Several positions may be resolvable, and the index need not pick the one the loop
            // above met first. So the position it reports is checked for itself.
            EXPECT_TRUE(resolvesAt(res.clause, d, res.resolvedQueryLiteralIndex))
                << res.clause->toString() << " / " << d->toString() << " at " << res.resolvedQueryLiteralIndex;
            resolutions++;
          } else {
            EXPECT_TRUE(subsumes(res.clause, d)) << res.clause->toString() << " / " << d->toString();
            subsumptions++;
          }
        }
        // This compares clauses only; the kind of each answer was checked in the loop above.
        ASSERT_EQ(got, expected) << "round " << round << " query " << qi << " sres " << sres;
      }
    }
  }
  // The generator must exercise both kinds of answer.
  EXPECT_GT(subsumptions, 0u);
  // Without these two counts the test would also pass if the random clauses never matched and both
  // sides were empty throughout.
  EXPECT_GT(resolutions, 0u);
}
