// tests/unit/DP/SimpleCongruenceClosureTest.cpp
//
// Congruence closure over ground literals: the status of equality, atom and
// "$distinct" problems, what the positive-equality mode ignores, the unsat
// cores (their order, one per violated constraint, each unsatisfiable by
// itself), reset keeping the constants, and the models of positive equalities
// (normal forms by the ordering, every input equality implied by the model).
#include <gtest/gtest.h>

#include <random>

#include "Kernel/Sorts.hpp"

#include "DP/SimpleCongruenceClosure.hpp"

#include "tests/unit/DP/CCTestSupport.hpp"

namespace {

using namespace CCTest;
using DP::DecisionProcedure;
using DP::LiteralStack;
using DP::SimpleCongruenceClosure;

// Builds small literals, hands them to a SimpleCongruenceClosure and checks the verdict, cores or
// model it returns. The calls run in a fixed order: addLiterals, then getStatus, then getUnsatCore
// or getModel, with reset before the same object takes an unrelated problem. The second argument
// of addLiterals chooses between the full problem (false) and positive equalities alone (true).
// Literals are compared by pointer, which relies on building the same literal twice giving one
// shared object. The fixed problems have hand-written answers, while the random ones are judged by
// a second closure object that tries to refute them.
TermList a() { return t("cc_a"); }
TermList b() { return t("cc_b"); }
TermList c() { return t("cc_c"); }
TermList d() { return t("cc_d"); }
TermList f(TermList x) { return t("cc_f", {x}); }
TermList g(TermList x, TermList y) { return t("cc_g", {x, y}); }
Literal* P(TermList x, bool pos = true) { return lit("cc_p", pos, {x}); }
Literal* E(TermList x, TermList y) { return eq(true, x, y); }
Literal* N(TermList x, TermList y) { return eq(false, x, y); }
Literal* distinct(bool pos, std::initializer_list<TermList> args) { return lit("$distinct", pos, args); }

// Turning the status into text lets a failed EXPECT_STREQ print a word instead of a number.
// Whatever is neither of the two tested values comes out as UNKNOWN.
const char* statusName(DecisionProcedure::Status s)
{
  return s == DecisionProcedure::SATISFIABLE ? "SAT" : s == DecisionProcedure::UNSATISFIABLE ? "UNSAT" : "UNKNOWN";
}

// The expected status holds for the full mode only. The positive-equality test reuses the literals
// and ignores this field.
struct StatusCase {
  const char* name;
  std::vector<Literal*> lits;
  DecisionProcedure::Status expected;
};

std::vector<StatusCase> statusCases()
{
  TermList X = TermBuilders::X(0);
  // Several entries come in pairs that differ by one literal, so that the verdict hangs on that
  // literal. With f(f(a)) = a, the term f(f(f(a))) equals f(a), so the further equality f(f(f(a)))
  // = a forces f(a) = a; without it f(a) may differ from a. Likewise a = b makes g(a,b) and g(b,a)
  // congruent, while a = c only relates g(a,b) to g(c,b).
  return {
    {"congruence joins f(a) and f(c)", {E(f(a()), b()), N(f(c()), b()), E(a(), c())}, DecisionProcedure::UNSATISFIABLE},
    {"f(a) and f(c) unrelated", {E(f(a()), b()), N(f(c()), b())}, DecisionProcedure::SATISFIABLE},
    {"binary congruence", {E(g(a(), b()), c()), N(g(b(), a()), c()), E(a(), b())}, DecisionProcedure::UNSATISFIABLE},
    {"arguments in the wrong places", {E(g(a(), b()), c()), N(g(b(), a()), c()), E(a(), c())}, DecisionProcedure::SATISFIABLE},
    {"f^2(a) = a and f^3(a) = a give f(a) = a",
     {E(f(f(a())), a()), E(f(f(f(a()))), a()), N(f(a()), a())}, DecisionProcedure::UNSATISFIABLE},
    {"f^2(a) = a alone", {E(f(f(a())), a()), N(f(a()), a())}, DecisionProcedure::SATISFIABLE},
    {"atoms made equal by congruence", {P(a()), P(b(), false), E(a(), b())}, DecisionProcedure::UNSATISFIABLE},
    {"atoms of different terms", {P(a()), P(b(), false)}, DecisionProcedure::SATISFIABLE},
    {"an atom and its complement", {P(a()), P(a(), false)}, DecisionProcedure::UNSATISFIABLE},
    {"a != a", {N(a(), a())}, DecisionProcedure::UNSATISFIABLE},
    {"non-ground literals are ignored", {N(X, X), P(X), P(a(), false), N(f(X), f(X))}, DecisionProcedure::SATISFIABLE},
    {"positive $distinct violated", {distinct(true, {a(), b(), c()}), E(a(), c())}, DecisionProcedure::UNSATISFIABLE},
    {"positive $distinct kept", {distinct(true, {a(), b(), c()}), E(a(), d())}, DecisionProcedure::SATISFIABLE},
    {"negative $distinct not yet satisfied", {distinct(false, {a(), b()})}, DecisionProcedure::UNKNOWN},
    {"negative $distinct satisfied", {distinct(false, {a(), b()}), E(f(a()), f(b())), E(a(), b())},
     DecisionProcedure::SATISFIABLE},
    {"a conflict wins over an open negative $distinct", {distinct(false, {a(), b()}), N(c(), c())},
     DecisionProcedure::UNSATISFIABLE},
  };
}

TEST(CongruenceClosureStatus, DecidesGroundProblemsWithOneOrSeveralCores)
{
  // The verdict must not depend on whether the search stops at the first conflict or goes on to
  // collect more.
  for (bool several : {false, true}) {
    for (const StatusCase& sc : statusCases()) {
      RankOrdering ord;
      SimpleCongruenceClosure cc(ord);
      Lib::Stack<Literal*> st;
      for (Literal* l : sc.lits) {
        st.push(l);
      }
      // Iterating from the bottom of the stack feeds the literals in the order in which the case
      // lists them.
      cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
      EXPECT_STREQ(statusName(cc.getStatus(several)), statusName(sc.expected)) << sc.name << " several=" << several;
    }
  }
}

TEST(CongruenceClosureStatus, OnlyPositiveEqualitiesIgnoreEverythingElseAndAreSatisfiable)
{
  // Problems that are unsatisfiable in the full mode are kept in on purpose: even a != a must be
  // passed over here, and with no constraint left to violate, neither a conflict nor an open
  // negative $distinct can arise.
  for (const StatusCase& sc : statusCases()) {
    RankOrdering ord;
    SimpleCongruenceClosure cc(ord);
    Lib::Stack<Literal*> st;
    for (Literal* l : sc.lits) {
      st.push(l);
    }
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), true);
    EXPECT_EQ(cc.getStatus(true), DecisionProcedure::SATISFIABLE) << sc.name;
  }
}

TEST(CongruenceClosureStatus, ALiteralAndItsComplementShareOneAtomConstant)
{
  RankOrdering ord;
  SimpleCongruenceClosure cc(ord);
  cc.addLiterals(literals({P(f(a()))}), false);
  // The first literal has already brought in constants for a, f(a) and the atom. The negative
  // literal has the same atom, so an increase in the count would mean that polarity had leaked
  // into the atom's identity, and P(f(a)) and its complement could no longer clash.
  unsigned count = cc.constCount();
  cc.addLiterals(literals({P(f(a()), false)}), false);
  EXPECT_EQ(cc.constCount(), count);
}

// Keeps the order of the core, which some tests compare exactly. Call it only after an
// unsatisfiable status, with i below getUnsatCoreCount().
std::vector<Literal*> coreOf(DecisionProcedure& dp, unsigned i)
{
  LiteralStack core;
  dp.getUnsatCore(core, i);
  return toVector(core);
}

TEST(CongruenceClosureCores, ListTheViolatedConstraintThenTheEqualitiesInTheOrderMet)
{
  struct Case {
    const char* name;
    std::vector<Literal*> lits;
    std::vector<Literal*> core;
  };
  // In the first case the violated f(c) != b leads. The path from f(c) to b then uses the input
  // equality f(a) = b and a congruence between f(a) and f(c), whose reason a = c comes last. The
  // input lists these literals in another order, so a core that merely copied the input would
  // fail.
  for (const Case& k : std::vector<Case>{
         {"congruence", {E(f(a()), b()), N(f(c()), b()), E(a(), c())}, {N(f(c()), b()), E(f(a()), b()), E(a(), c())}},
         // The built-in true != false adds no literal of its own.
         {"an atom, then its complement", {P(a()), P(a(), false)}, {P(a(), false), P(a())}},
         {"a violated positive $distinct", {distinct(true, {a(), b()}), E(a(), b())},
          {distinct(true, {a(), b()}), E(a(), b())}},
       }) {
    RankOrdering ord;
    SimpleCongruenceClosure cc(ord);
    Lib::Stack<Literal*> st;
    for (Literal* l : k.lits) {
      st.push(l);
    }
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
    // These are ASSERTs because reading core 0 makes sense only once a conflict has been found.
    ASSERT_EQ(cc.getStatus(true), DecisionProcedure::UNSATISFIABLE) << k.name;
    ASSERT_EQ(cc.getUnsatCoreCount(), 1u) << k.name;
    EXPECT_EQ(coreOf(cc, 0), k.core) << k.name;
  }
}

TEST(CongruenceClosureCores, APositiveDistinctGivesOneCorePerConstantMetAgain)
{
  RankOrdering ord;
  SimpleCongruenceClosure cc(ord);
  Literal* dist = distinct(true, {a(), b(), c()});
  // All three arguments fall into one class, yet two cores are expected and not three: a constant
  // is reported once, when it meets a class already seen, not once per equal pair.
  cc.addLiterals(literals({dist, E(a(), b()), E(b(), c())}), false);
  ASSERT_EQ(cc.getStatus(true), DecisionProcedure::UNSATISFIABLE);
  ASSERT_EQ(cc.getUnsatCoreCount(), 2u);
  // Walking from the last argument: b meets c, then a meets c.
  std::vector<Literal*> first = coreOf(cc, 0);
  std::vector<Literal*> second = coreOf(cc, 1);
  EXPECT_EQ(first, (std::vector<Literal*>{dist, E(b(), c())}));
  // The path from a to c needs both equalities, but their order is left open. Checking the size
  // first keeps a repeated literal from being hidden by the set.
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0], dist);
  EXPECT_EQ(std::set<Literal*>(second.begin() + 1, second.end()), (std::set<Literal*>{E(a(), b()), E(b(), c())}));

  // Asked for one core, it stops at the first conflict.
  cc.reset();
  // The literal d != d is a further violated constraint besides the two conflicts inside the
  // $distinct, so a search that went on after the first would report more than one core.
  cc.addLiterals(literals({dist, E(a(), b()), E(b(), c()), N(d(), d())}), false);
  ASSERT_EQ(cc.getStatus(false), DecisionProcedure::UNSATISFIABLE);
  EXPECT_EQ(cc.getUnsatCoreCount(), 1u);
}

TEST(CongruenceClosureCores, SeveralCoresMeansOnePerViolatedConstraint)
{
  // Two constraints are violated: a != b directly, and f(c) != f(d) by congruence from c = d. The
  // last one, a != c, holds, because nothing joins {a, b} with {c, d}, so it must add no core.
  std::vector<Literal*> lits{E(a(), b()), N(a(), b()), E(c(), d()), N(f(c()), f(d())), N(a(), c())};
  for (bool several : {false, true}) {
    RankOrdering ord;
    SimpleCongruenceClosure cc(ord);
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
    ASSERT_EQ(cc.getStatus(several), DecisionProcedure::UNSATISFIABLE);
    EXPECT_EQ(cc.getUnsatCoreCount(), several ? 2u : 1u);
    // A second status query finds the same conflicts, not twice as many.
    cc.getStatus(several);
    EXPECT_EQ(cc.getUnsatCoreCount(), several ? 2u : 1u);
  }
}

// Random ground problems over a few constants and two function symbols; every
// core must come from the input and be unsatisfiable on its own, and the
// positive-equality model must imply every input equality.
Literal* randomLiteral(std::mt19937& rng, bool positiveOnly)
{
  TermList consts[] = {a(), b(), c(), d()};
  auto randomTerm = [&](int depth) {
    TermList res = consts[rng() % 4];
    for (int i = 0; i < depth; i++) {
      // Nesting goes through the first argument only, the second one of g being a constant: depth
      // 2 can give g(f(a), c) but not g(a, f(c)).
      res = rng() % 2 ? f(res) : g(res, consts[rng() % 4]);
    }
    return res;
  };
  // Drawing s and u in separate statements fixes which one takes its random numbers first; as
  // arguments of a single call their order would be unspecified. Here s has depth 0 to 2 and u
  // depth 0 or 1.
  TermList s = randomTerm(static_cast<int>(rng() % 3));
  TermList u = randomTerm(static_cast<int>(rng() % 2));
  unsigned kind = positiveOnly ? 0 : rng() % 6;
  if (kind <= 2) {
    return E(s, u);
  }
  if (kind == 3) {
    return N(s, u);
  }
  // Kind 4 gives the positive atom and kind 5 the negative one; u is drawn but not used.
  return P(s, kind == 4);
}

TEST(CongruenceClosureCores, EveryCoreComesFromTheInputAndIsUnsatisfiableAlone)
{
  // The fixed seed makes the rounds repeat from run to run, so the round number in a failure
  // message is enough to find the problem again.
  std::mt19937 rng(17);
  RankOrdering ord;
  SimpleCongruenceClosure cc(ord);
  // A separate object does the checking because cc must still hold its remaining cores while each
  // one is tested. Both are reused over the rounds, which also exercises reset with constants left
  // from earlier problems.
  SimpleCongruenceClosure checker(ord);
  unsigned unsatSeen = 0;
  for (int round = 0; round < 300; round++) {
    std::vector<Literal*> lits;
    // Between 3 and 10 literals per round.
    for (int i = 0, n = 3 + static_cast<int>(rng() % 8); i < n; i++) {
      lits.push_back(randomLiteral(rng, false));
    }
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    cc.reset();
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
    if (cc.getStatus(true) != DecisionProcedure::UNSATISFIABLE) {
      continue;
    }
    unsatSeen++;
    ASSERT_GE(cc.getUnsatCoreCount(), 1u);
    for (unsigned i = 0; i < cc.getUnsatCoreCount(); i++) {
      LiteralStack core;
      cc.getUnsatCore(core, i);
      for (size_t j = 0; j < core.size(); j++) {
        EXPECT_NE(std::find(lits.begin(), lits.end(), core[j]), lits.end()) << "round " << round;
      }
      checker.reset();
      checker.addLiterals(Lib::getVirtualIterator(LiteralStack::BottomFirstIterator(core)), false);
      EXPECT_EQ(checker.getStatus(false), DecisionProcedure::UNSATISFIABLE) << "round " << round << " core " << i;
    }
  }
  // Satisfiable rounds are skipped above, so without this check the test could pass having looked
  // at no core at all.
  EXPECT_GT(unsatSeen, 0u);
}

TEST(CongruenceClosureReset, KeepsEveryConstantAndDecidesFromScratch)
{
  RankOrdering ord;
  SimpleCongruenceClosure cc(ord);
  std::vector<Literal*> problem{E(f(a()), b()), N(f(c()), b()), E(a(), c()), P(f(c())), distinct(true, {a(), d()})};
  // Resets before adding, so each call decides its own literals only; the cores stay readable
  // through cc afterwards.
  auto run = [&](std::vector<Literal*> lits) {
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    cc.reset();
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
    return cc.getStatus(true);
  };
  ASSERT_EQ(run(problem), DecisionProcedure::UNSATISFIABLE);
  std::vector<Literal*> firstCore = coreOf(cc, 0);
  unsigned count = cc.constCount();

  // Without a = c nothing joins f(a) and f(c) any more.
  EXPECT_EQ(run({E(f(a()), b()), N(f(c()), b()), P(f(c()), false)}), DecisionProcedure::SATISFIABLE);
  EXPECT_EQ(cc.constCount(), count);
  // This puts a and d into one class, which would violate the $distinct of the first run if reset
  // had kept it.
  EXPECT_EQ(run({E(a(), c()), E(c(), d())}), DecisionProcedure::SATISFIABLE);

  ASSERT_EQ(run(problem), DecisionProcedure::UNSATISFIABLE);
  EXPECT_EQ(cc.constCount(), count);
  EXPECT_EQ(coreOf(cc, 0), firstCore);
}

TEST(CongruenceClosureReset, LiteralsAddedAfterAStatusQueryKeepTheirOwnConstants)
{
  // Merging a into c files f(a) under f(c)'s components; f(c), converted only
  // afterwards, must still get a constant of its own.
  RankOrdering ord;
  SimpleCongruenceClosure cc(ord);
  // Here h is the term cc_h(a) and hc is cc_h(c). They become congruent as soon as a = c is
  // merged.
  TermList h = t("cc_h", {a()});
  TermList hc = t("cc_h", {c()});
  cc.addLiterals(literals({E(h, d()), E(a(), c())}), false);
  ASSERT_EQ(cc.getStatus(true), DecisionProcedure::SATISFIABLE);
  cc.addLiterals(literals({N(hc, d())}), false);
  // The conflict runs hc = h by a = c, then h = d, against hc != d. All three literals are needed,
  // including the two added before the first status query.
  ASSERT_EQ(cc.getStatus(true), DecisionProcedure::UNSATISFIABLE);
  std::vector<Literal*> core = coreOf(cc, 0);
  EXPECT_EQ(std::set<Literal*>(core.begin(), core.end()), (std::set<Literal*>{N(hc, d()), E(h, d()), E(a(), c())}));

  cc.reset();
  // With a = c gone the two terms are unrelated again. Had they been given one shared constant,
  // this disequality would contradict itself.
  cc.addLiterals(literals({N(hc, h)}), false);
  EXPECT_EQ(cc.getStatus(true), DecisionProcedure::SATISFIABLE);
}

TEST(CongruenceClosureModel, RewritesEachTermToTheLeastOfItsClass)
{
  // The ranks decide the normal form of {a, b}, the lower rank being the lesser term. With a
  // lowest, f(a) = c stays as it is; with b lowest, the same class yields f(b) = c.
  struct Case {
    bool aBelowB;
    std::set<Literal*> model;
  };
  for (const Case& k : std::vector<Case>{
         {true, {E(b(), a()), E(f(a()), c())}},
         // The member f(a) is rebuilt with the normal form of its argument's class.
         {false, {E(a(), b()), E(f(b()), c())}},
       }) {
    RankOrdering ord;
    ord.rank(a(), k.aBelowB ? 1 : 2);
    ord.rank(b(), k.aBelowB ? 2 : 1);
    SimpleCongruenceClosure cc(ord);
    // f(d) = f(d) makes a class of a single term, which yields nothing.
    cc.addLiterals(literals({E(a(), b()), E(f(a()), c()), E(f(d()), f(d())), N(a(), d())}), true);
    ASSERT_EQ(cc.getStatus(false), DecisionProcedure::SATISFIABLE);
    LiteralStack model;
    cc.getModel(model);
    // Comparing the sizes as well as the sets catches an equality listed twice.
    EXPECT_EQ(model.size(), k.model.size());
    EXPECT_EQ(toSet(model), k.model) << "a below b: " << k.aBelowB;
    // Asking again must give the same equalities, so building a model may not use up the state it
    // is built from.
    LiteralStack again;
    cc.getModel(again);
    EXPECT_EQ(toSet(again), k.model);
  }
}

TEST(CongruenceClosureModel, ImpliesEveryInputEqualityAndOnlyWhatTheInputImplies)
{
  std::mt19937 rng(5);
  RankOrdering ord;
  int r = 1;
  // The constants get ranks 1 to 4, then f gets 5 and g gets 6, so no two symbols used in the
  // random terms share a rank.
  for (TermList s : {a(), b(), c(), d()}) {
    ord.rank(s, r++);
  }
  ord.rankSymbol(f(a()).term()->functor(), r++);
  ord.rankSymbol(g(a(), a()).term()->functor(), r++);
  SimpleCongruenceClosure cc(ord);
  SimpleCongruenceClosure checker(ord);
  for (int round = 0; round < 200; round++) {
    std::vector<Literal*> lits;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 6); i < n; i++) {
      lits.push_back(randomLiteral(rng, true));
    }
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    cc.reset();
    cc.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), true);
    ASSERT_EQ(cc.getStatus(false), DecisionProcedure::SATISFIABLE);
    LiteralStack model;
    cc.getModel(model);
    for (size_t i = 0; i < model.size(); i++) {
      Literal* m = model[i];
      // Implied by the input (shared equalities keep their own argument order,
      // so the orientation is not visible here).
      LiteralStack q(st);
      // Implication is tested by refutation: the input together with the complement of m must be
      // unsatisfiable. The stack q is a new copy each time, so complements do not pile up, and the
      // checker runs in full mode because the other mode would ignore the added disequality.
      q.push(Literal::complementaryLiteral(m));
      checker.reset();
      checker.addLiterals(Lib::getVirtualIterator(LiteralStack::BottomFirstIterator(q)), false);
      EXPECT_EQ(checker.getStatus(false), DecisionProcedure::UNSATISFIABLE) << "round " << round;
    }
    // The opposite direction: the model alone must refute the complement of each input equality. A
    // trivial input such as a = a needs no model equality, since a != a is a conflict by itself.
    for (Literal* l : lits) {
      LiteralStack q(model);
      q.push(Literal::complementaryLiteral(l));
      checker.reset();
      checker.addLiterals(Lib::getVirtualIterator(LiteralStack::BottomFirstIterator(q)), false);
      EXPECT_EQ(checker.getStatus(false), DecisionProcedure::UNSATISFIABLE) << "round " << round;
    }
  }
}

} // namespace
