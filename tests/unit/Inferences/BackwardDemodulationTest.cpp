// Backward demodulation: the records a new unit equation produces for the
// kept clauses, which premises produce none, one record per kept clause,
// deletion by an equational tautology, the redundancy check, "preordered",
// colours, and a variable left-hand side.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Signature.hpp"

#include "Inferences/BackwardDemodulation.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/Inferences/DemodulationTestSupport.hpp"

using namespace TestBuilders;
using namespace DemodulationTest;
using Inferences::BackwardDemodulation;
using Inferences::BwSimplificationRecord;
using Lib::env;

namespace {

// These helpers build terms and literals over symbols with a bd_ prefix. The tests compare freshly
// built literals with those of a replacement by pointer, so they rely on equal literals being one
// shared object.
TermList f(TermList x) { return t("bd_f", {x}); }
TermList g(TermList x) { return t("bd_g", {x}); }
TermList h(TermList x) { return t("bd_h", {x}); }
TermList k(TermList x, TermList y) { return t("bd_k", {x, y}); }
TermList a() { return t("bd_a"); }
TermList b() { return t("bd_b"); }
TermList c() { return t("bd_c"); }
TermList d() { return t("bd_d"); }
Literal* p(TermList x) { return lit("bd_p", true, {x}); }
Literal* q(TermList x) { return lit("bd_q", true, {x}); }
Clause* unitEq(TermList l, TermList r) { return clause({eq(true, l, r)}); }

/** The records @b premise produces with @b kept kept (the premise among them when @b premiseKept). */
template<class SetOptions = NoChange>
std::vector<BwSimplificationRecord> backward(Clause* premise, std::vector<Clause*> kept, bool premiseKept = true,
                                             SetOptions set = {})
{
  // The list is taken by value, so adding the premise here does not change the caller's vector.
  // With the premise kept, a test also shows that the equation does not rewrite itself.
  if (premiseKept) {
    kept.push_back(premise);
  }
  // Declared outside the callback, so the records are still there for the caller once the engine's
  // run is over.
  std::vector<BwSimplificationRecord> res;
  BackwardDemodulation bd;
  withEngine(bd, kept, {premise}, set, [&](EngineTest::EngineHarness&) {
    Lib::VirtualIterator<BwSimplificationRecord> it;
    bd.perform(premise, it);
    // The iterator is read to its end inside the callback, while the kept clauses are still in
    // place.
    while (it.hasNext()) {
      res.push_back(it.next());
    }
  });
  return res;
}

} // namespace

TEST(BackwardDemodulation, RewritesEachKeptClauseOnceAndRecordsTheRewrite)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* one = clause({q(c()), p(f(a()))});
  // An age of its own makes the age check below meaningful: the replacement has to take over the 5
  // of the clause it replaces.
  one->setAge(5);
  // Instances in two literals: one record, one literal rewritten.
  Clause* two = clause({p(f(b())), q(f(c()))});
  // Has no instance of f(X), so no record may name it.
  Clause* untouched = clause({p(g(a()))});
  // The counters live in the global environment and carry over between tests, so only differences
  // are checked.
  unsigned before = env.statistics->backwardDemodulations;
  std::vector<BwSimplificationRecord> recs = backward(fx, {one, two, untouched});

  // The premise f(X) = X holds an instance of f(X) itself and is not rewritten.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(env.statistics->backwardDemodulations, before + 2);
  // The order of the records is not part of the contract. They are sorted out by the clause they
  // remove, and the two asserts that follow catch a case where both name the same clause.
  BwSimplificationRecord r1 = recs[0].toRemove == one ? recs[0] : recs[1];
  BwSimplificationRecord r2 = recs[0].toRemove == one ? recs[1] : recs[0];
  ASSERT_EQ(r1.toRemove, one);
  ASSERT_EQ(r2.toRemove, two);
  ASSERT_NE(r1.replacement, nullptr);
  // The rewritten literal comes first and the others follow: q(c) | p(f(a)) gives p(a) | q(c).
  EXPECT_EQ(literalsOf(r1.replacement), (std::vector<Literal*>{p(a()), q(c())}));
  EXPECT_EQ(r1.replacement->inference()->rule(), Inference::BACKWARD_DEMODULATION);
  // The derivation names the equation first and the rewritten clause second.
  EXPECT_EQ(premisesOf(r1.replacement), (std::vector<Unit*>{fx, one}));
  EXPECT_EQ(r1.replacement->age(), 5u);
  ASSERT_NE(r2.replacement, nullptr);
  // Both f(b) and f(c) can be rewritten, and the test accepts either choice. The literal not
  // chosen must still hold its f term, since one record stands for one rewritten literal.
  std::vector<Literal*> lits = literalsOf(r2.replacement);
  EXPECT_TRUE(lits == (std::vector<Literal*>{p(b()), q(f(c()))}) || lits == (std::vector<Literal*>{q(c()), p(f(b()))}))
      << r2.replacement->toString();
}

TEST(BackwardDemodulation, OnlyPositiveUnitEquationsRewrite)
{
  // Holds two instances of f(X), so an empty result below comes from the form of the premise and
  // not from a lack of matching terms.
  Clause* kept = clause({p(f(a())), q(f(b()))});
  unsigned rw = env.statistics->backwardDemodulations;
  unsigned taut = env.statistics->backwardDemodulationsToEqTaut;
  // The three premises are a negative equation, a unit that is no equation, and a positive
  // equation with a second literal beside it.
  for (Clause* premise : {clause({eq(false, f(X(0)), X(0))}), clause({p(X(0))}),
                          clause({eq(true, f(X(0)), X(0)), q(b())})}) {
    EXPECT_TRUE(backward(premise, {kept}).empty()) << premise->toString();
  }
  EXPECT_EQ(env.statistics->backwardDemodulations, rw);
  EXPECT_EQ(env.statistics->backwardDemodulationsToEqTaut, taut);
}

TEST(BackwardDemodulation, PositiveEquationalTautologyDeletesTheKeptClause)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  // Rewriting f(c) to c turns this into h(c) = h(c), which is true in itself, so the clause is
  // deleted and no replacement is built.
  Clause* pos = clause({eq(true, h(f(c())), h(c()))});
  // The same rewrite under a negative sign gives h(d) != h(d). That is no tautology, so a
  // replacement is due.
  Clause* neg = clause({eq(false, h(f(d())), h(d()))});
  unsigned taut = env.statistics->backwardDemodulationsToEqTaut;
  std::vector<BwSimplificationRecord> recs = backward(fx, {pos, neg});
  ASSERT_EQ(recs.size(), 2u);
  // Two records but one tautology: the negative clause must not raise this counter.
  EXPECT_EQ(env.statistics->backwardDemodulationsToEqTaut, taut + 1);
  for (const BwSimplificationRecord& r : recs) {
    if (r.toRemove == pos) {
      EXPECT_EQ(r.replacement, nullptr);
    } else {
      ASSERT_EQ(r.toRemove, neg);
      ASSERT_NE(r.replacement, nullptr);
      EXPECT_EQ(literalsOf(r.replacement), std::vector<Literal*>{eq(false, h(d()), h(d()))});
    }
  }
}

TEST(BackwardDemodulation, RedundancyCheckGuardsRewritesOfWholeEqualitySides)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  // The field rewritten tells whether a record is expected at all. Only when it is true does an
  // empty replacement list mean deletion.
  struct Case {
    Clause* kept;
    bool check;
    bool rewritten;
    std::vector<Literal*> replacement; // empty: deleted
  };
  // All four rewrites replace f(c), a whole side of an equality, by c. With the check on, f(c) = c
  // stays, because it is itself an instance of the premise; with the check off it becomes c = c
  // and is deleted. f(c) = h(h(d)) becomes c = h(h(d)) even with the check on, and so does f(c) !=
  // c | p(d), which turns into c != c | p(d).
  for (const Case& cs : std::vector<Case>{
         {clause({eq(true, f(c()), c())}), true, false, {}},
         {clause({eq(true, f(c()), c())}), false, true, {}},
         {clause({eq(true, f(c()), h(h(d())))}), true, true, {eq(true, c(), h(h(d())))}},
         {clause({eq(false, f(c()), c()), p(d())}), true, true, {eq(false, c(), c()), p(d())}},
       }) {
    SCOPED_TRACE(cs.kept->toString() + (cs.check ? " check on" : " check off"));
    std::vector<BwSimplificationRecord> recs =
        backward(fx, {cs.kept}, true, SetOption{"demodulation_redundancy_check", cs.check ? "on" : "off"});
    // No record means the clause stays as it is, which differs from a record with a null
    // replacement.
    if (!cs.rewritten) {
      EXPECT_TRUE(recs.empty());
      continue;
    }
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].toRemove, cs.kept);
    if (cs.replacement.empty()) {
      EXPECT_EQ(recs[0].replacement, nullptr);
    } else {
      ASSERT_NE(recs[0].replacement, nullptr);
      EXPECT_EQ(literalsOf(recs[0].replacement), cs.replacement);
    }
  }
}

TEST(BackwardDemodulation, IncomparableEquationsRewriteOnlyDownwardsAndNotWhenPreordered)
{
  // Neither side is greater than the other in general, so the direction can only be judged on the
  // instance that a kept term gives.
  Clause* comm = unitEq(k(X(0), X(1)), k(X(1), X(0)));
  // With X0 = g(a) and X1 = a the rewrite leads to k(a, g(a)), which is smaller, so it is allowed.
  Clause* down = clause({p(k(g(a()), a()))});
  // Here the same equation would lead up to k(g(a), a), so the clause must stay. Without this rule
  // the two clauses could be rewritten back and forth forever.
  Clause* up = clause({q(k(a(), g(a())))});
  std::vector<BwSimplificationRecord> all = backward(comm, {down, up}, true, SetOption{"backward_demodulation", "all"});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].toRemove, down);
  ASSERT_NE(all[0].replacement, nullptr);
  EXPECT_EQ(literalsOf(all[0].replacement), std::vector<Literal*>{p(k(a(), g(a())))});

  // Under "preordered" the equation has to be oriented before it is instantiated. This one is not,
  // so even the downward rewrite is gone.
  EXPECT_TRUE(backward(comm, {down, up}, true, SetOption{"backward_demodulation", "preordered"}).empty());
}

TEST(BackwardDemodulation, AVariableLeftHandSideRewritesEveryGreaterTerm)
{
  // X = c: its instances are found through a retrieval whose substitution
  // cannot answer in the kept clause's variables.
  Clause* toC = unitEq(X(0), c());
  // X matches g(c), which is greater than c, and p(g(c)) becomes p(c). The variable in q(X1) is
  // not greater than c and must survive unchanged.
  Clause* kept = clause({p(g(c())), q(X(1))});
  std::vector<BwSimplificationRecord> recs = backward(toC, {kept});
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].toRemove, kept);
  ASSERT_NE(recs[0].replacement, nullptr);
  EXPECT_EQ(literalsOf(recs[0].replacement), (std::vector<Literal*>{p(c()), q(X(1))}));
}

TEST(BackwardDemodulation, ClausesOfIncompatibleColoursAreNotRewritten)
{
  // Symbols first, the ordering next (so that it gives them plain weights),
  // colours last, so that the terms built from here on carry them.
  unsigned left = fn("bd_left", 0);
  unsigned right = fn("bd_right", 0);
  // Colour use is a global switch, so its old value is kept and put back before the test ends.
  bool colorsInUse = env.colorsInUse;
  BackwardDemodulation bd;
  EngineTest::EngineHarness harness(problemUnits({clause({p(g(g(a())))})}, {}));
  env.signature->functionSymbol(left)->addColor(Kernel::COLOR_LEFT);
  env.signature->functionSymbol(right)->addColor(Kernel::COLOR_RIGHT);
  env.colorsInUse = true;

  // Built only now that the symbols have their colours; a term built earlier would not carry them.
  TermList l = t("bd_left");
  TermList r = t("bd_right");
  Clause* premise = unitEq(g(g(X(0))), r);
  // Matches g(g(X)), but the rewrite would bring a left-coloured clause together with the
  // right-coloured premise, so no record may appear.
  Clause* leftKept = clause({p(g(g(l)))});
  // The same shape without a colour, which shows that the premise does rewrite when colours
  // permit.
  Clause* plainKept = clause({q(g(g(a())))});
  // Attached before the clauses are kept, so that the engine's index sees them being added.
  bd.attach(&harness.alg);
  harness.keep(leftKept);
  harness.keep(plainKept);
  Lib::VirtualIterator<BwSimplificationRecord> it;
  bd.perform(premise, it);
  std::vector<BwSimplificationRecord> recs;
  while (it.hasNext()) {
    recs.push_back(it.next());
  }
  // The clauses leave before the engine detaches, the reverse of the set-up.
  harness.unkeep(leftKept);
  harness.unkeep(plainKept);
  bd.detach();
  // Restored ahead of the assertions: a failing ASSERT returns from the test at once and would
  // leave the switch on for the tests that follow.
  env.colorsInUse = colorsInUse;

  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].toRemove, plainKept);
  ASSERT_NE(recs[0].replacement, nullptr);
  EXPECT_EQ(literalsOf(recs[0].replacement), std::vector<Literal*>{q(r)});
}
