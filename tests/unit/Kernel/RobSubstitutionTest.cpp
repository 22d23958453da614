// RobSubstitution: hashing of bank-qualified variables, bindings and the record
// protocol, chain following and fresh output variables, unification with occurs
// check, one-sided matching, application with weight prediction, and the
// iterators over all unifiers of two literals. A randomised cross-check compares
// unify with a naive recursive unifier on thousands of small term pairs.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Lib/Backtrackable.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/RobSubstitution.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::BacktrackData;
using Lib::VirtualIterator;

// A VarSpec names a variable by its number and bank, a TermSpec a term and the bank its variables
// are read in. Variables with equal numbers in two banks are different variables.
typedef RobSubstitution::VarSpec VarSpec;
typedef RobSubstitution::TermSpec TermSpec;

namespace {

/** The binding of (var, bank), or the empty marker when unbound. */
TermSpec bindingOf(RobSubstitution& s, unsigned var, int bank)
{
  // derefBound gives an unbound variable back as itself, and does the same for one that only has a
  // fresh output variable. Both therefore read as the empty marker here.
  TermSpec res = s.derefBound(TermSpec(X(var), bank));
  if (res.isVar() && res.varSpec() == VarSpec(var, bank)) {
    return TermSpec();
  }
  return res;
}

bool isBound(RobSubstitution& s, unsigned var, int bank)
{
  // isUnbound judges the end of the chain, so a variable bound to another, still unbound variable
  // counts as unbound there. Its root then differs from itself, and the second test catches that
  // case.
  return !s.isUnbound(VarSpec(var, bank)) || s.root(VarSpec(var, bank)) != VarSpec(var, bank);
}

} // namespace

TEST(RobSubstitutionHash, FirstSlotsSpreadBanksByParity)
{
  struct Case { unsigned var; int bank; unsigned slot; };
  for (auto c : std::initializer_list<Case>{{5, 0, 1}, {10, 1, 3}, {0, -1, 2}, {6, 0, 0}, {7, 0, 0}}) {
    EXPECT_EQ(VarSpec::Hash1::hash(VarSpec(c.var, c.bank), 7) % 7, c.slot) << c.var << "/" << c.bank;
  }
}

TEST(RobSubstitutionHash, SecondHashIsTheByteHashOfNumberAndBank)
{
  unsigned char bytes[8] = {5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(VarSpec::Hash2::hash(VarSpec(5, -1)), Lib::Hash::hash(bytes, 8));
}

TEST(RobSubstitutionBindings, RebindingAndBacktrackingRestoreEarlierValues)
{
  RobSubstitution s;
  TermList a = t("a");
  TermList b = t("b");
  BacktrackData first;
  s.openRecord(first);
  s.bind(VarSpec(0, 0), TermSpec(a, 1));
  s.closeRecord();
  BacktrackData second;
  s.openRecord(second);
  s.bind(VarSpec(0, 0), TermSpec(b, 1));
  s.closeRecord();
  EXPECT_EQ(bindingOf(s, 0, 0).term, b);
  // An undo object restores the value that bind replaced, here a, and not the unbound state. The
  // records have to be undone in reverse order, newest first, for this to hold.
  second.backtrack();
  EXPECT_EQ(bindingOf(s, 0, 0).term, a);
  first.backtrack();
  EXPECT_TRUE(s.isUnbound(VarSpec(0, 0)));
  EXPECT_TRUE(bindingOf(s, 0, 0).term.isEmpty());
}

TEST(RobSubstitutionBindings, OnlyTheInnermostRecordReceivesUndoObjects)
{
  RobSubstitution s;
  TermList a = t("a");
  // Bound with no record open: no undo object anywhere.
  s.bind(VarSpec(5, 0), TermSpec(a, 0));

  BacktrackData outer;
  BacktrackData inner;
  s.openRecord(outer);
  s.openRecord(inner);
  s.bind(VarSpec(1, 0), TermSpec(a, 0));
  s.closeRecord();
  // Records nest like a stack and a binding is noted in the top one only. Undoing outer is thus
  // without effect on variable 1, which stays bound until inner is undone.
  EXPECT_TRUE(outer.isEmpty());
  EXPECT_FALSE(inner.isEmpty());
  s.closeRecord();
  outer.backtrack();
  EXPECT_TRUE(isBound(s, 1, 0));
  inner.backtrack();
  EXPECT_FALSE(isBound(s, 1, 0));
  EXPECT_TRUE(isBound(s, 5, 0));

  // Committed into the outer record, the binding goes with it.
  s.openRecord(outer);
  s.openRecord(inner);
  s.bind(VarSpec(2, 0), TermSpec(a, 0));
  s.closeRecord();
  // Committing hands the undo objects of inner to the record now on top, so it has to come after
  // inner was closed and while outer is still open.
  s.commitRecord(inner);
  EXPECT_TRUE(inner.isEmpty());
  s.closeRecord();
  outer.backtrack();
  EXPECT_FALSE(isBound(s, 2, 0));
}

TEST(RobSubstitutionBindings, DerefHandsOutFreshVariablesOnceUntilReset)
{
  RobSubstitution s;
  // deref gives an unbound variable an output variable, numbered from 0 in the order of first
  // request, and remembers the pair. Variable 4 therefore gets X1, and reset starts the numbers at
  // 0 again.
  TermSpec first = s.deref(VarSpec(3, 0));
  EXPECT_EQ(first.term, X(0));
  EXPECT_EQ(first.index, RobSubstitution::UNBOUND_INDEX);
  EXPECT_EQ(s.deref(VarSpec(3, 0)).term, X(0));
  EXPECT_EQ(s.deref(VarSpec(4, 0)).term, X(1));
  // A variable bound to a fresh variable reads as itself through derefBound.
  TermSpec bound = s.derefBound(TermSpec(X(3), 0));
  EXPECT_EQ(bound.term, X(3));
  EXPECT_EQ(bound.index, 0);
  s.reset();
  EXPECT_EQ(s.deref(VarSpec(9, 2)).term, X(0));
}

TEST(RobSubstitutionBindings, DerefBoundOfAnUnboundVariableCreatesNothing)
{
  RobSubstitution s;
  TermSpec r = s.derefBound(TermSpec(X(7), 1));
  EXPECT_EQ(r.term, X(7));
  EXPECT_EQ(r.index, 1);
  EXPECT_FALSE(isBound(s, 7, 1));
  EXPECT_EQ(s.deref(VarSpec(8, 1)).term, X(0));
}

TEST(RobSubstitutionBindings, ChainsEndAtTheirRootAndSpecialVariablesIgnoreBanks)
{
  RobSubstitution s;
  TermList fa = t("f", {t("a")});
  // The chain runs from X0 in bank 0 over X1 in bank 1 to S4. The bank 7 given with S4 is dropped,
  // as special variables live in SPECIAL_INDEX. Binding S4 to f(a) at the end makes the whole
  // chain bound.
  s.bind(VarSpec(0, 0), TermSpec(X(1), 1));
  s.bind(VarSpec(1, 1), TermSpec(S(4), 7));
  EXPECT_EQ(s.root(VarSpec(0, 0)), VarSpec(4, RobSubstitution::SPECIAL_INDEX));
  EXPECT_TRUE(s.isUnbound(VarSpec(0, 0)));
  s.bind(VarSpec(4, RobSubstitution::SPECIAL_INDEX), TermSpec(fa, 2));
  EXPECT_FALSE(s.isUnbound(VarSpec(0, 0)));
  TermSpec d = s.derefBound(TermSpec(X(0), 0));
  EXPECT_EQ(d.term, fa);
  EXPECT_EQ(d.index, 2);
  EXPECT_EQ(TermSpec(S(4), 0).varSpec(), TermSpec(S(4), 5).varSpec());
  EXPECT_EQ(s.getSpecialVarTop(4), fa);
  EXPECT_EQ(s.getSpecialVarTop(7), X(1));
}

TEST(RobSubstitutionBindings, SameTermContent)
{
  Literal* p = lit("p0");
  Literal* notP = neg("p0");
  TermList fx = t("f", {X(0)});
  TermList ga = t("g", {t("a")});
  // Banks matter only where an ordinary variable occurs: f(X0) differs between banks 0 and 1,
  // while g(a) and S0 do not. For literals the polarity is ignored as well, so p0 and its negation
  // count as the same.
  struct Case { TermSpec a; TermSpec b; bool same; };
  for (auto c : std::initializer_list<Case>{
         {TermSpec(TermList(p), 0), TermSpec(TermList(notP), 1), true},
         {TermSpec(fx, 0), TermSpec(fx, 1), false},
         {TermSpec(fx, 0), TermSpec(fx, 0), true},
         {TermSpec(ga, 0), TermSpec(ga, 3), true},
         {TermSpec(X(0), 0), TermSpec(X(0), 1), false},
         {TermSpec(S(0), 0), TermSpec(S(0), 1), true}}) {
    EXPECT_EQ(c.a.sameTermContent(c.b), c.same) << c.a.toString() << " " << c.b.toString();
  }
}

TEST(RobSubstitutionUnify, BindsEachBankSeparately)
{
  RobSubstitution s;
  TermList a = t("a");
  TermList b = t("b");
  ASSERT_TRUE(s.unify(t("f2", {X(0), a}), 0, t("f2", {b, X(0)}), 1));
  EXPECT_EQ(bindingOf(s, 0, 0).term, b);
  EXPECT_EQ(bindingOf(s, 0, 1).term, a);
}

TEST(RobSubstitutionUnify, OccursCheckRefusesTheSameBankOnly)
{
  RobSubstitution s;
  TermList fx = t("f", {X(0)});
  EXPECT_FALSE(s.unify(X(0), 0, fx, 0));
  EXPECT_FALSE(isBound(s, 0, 0));
  EXPECT_TRUE(s.unify(X(0), 0, fx, 1));
  EXPECT_EQ(bindingOf(s, 0, 0).term, fx);
  EXPECT_EQ(bindingOf(s, 0, 0).index, 1);
  EXPECT_EQ(s.apply(X(0), 0), t("f", {X(0)}));
}

TEST(RobSubstitutionUnify, IdenticalVariablesNeedNothingAndVariablesOfTwoBanksJoin)
{
  RobSubstitution s;
  BacktrackData bd;
  s.openRecord(bd);
  EXPECT_TRUE(s.unify(X(0), 0, X(0), 0));
  EXPECT_TRUE(bd.isEmpty());
  EXPECT_TRUE(s.unify(X(0), 0, X(0), 1));
  s.closeRecord();
  EXPECT_EQ(s.root(VarSpec(0, 0)), VarSpec(0, 1));
  bd.backtrack();
  EXPECT_FALSE(isBound(s, 0, 0));
}

TEST(RobSubstitutionUnify, FailureInOneBankUndoesTheCallsBindings)
{
  RobSubstitution s;
  Literal* l1 = lit("p2", {X(0), t("f", {X(1)})});
  Literal* l2 = lit("p2", {X(1), X(0)});
  // The arguments ask for X0 = X1 and f(X1) = X0 in one bank, together f(X1) = X1, which the
  // occurs check refuses. Bindings made on the way are taken back by the call itself, although the
  // caller opened no record.
  EXPECT_FALSE(s.unifyArgs(l1, 0, l2, 0));
  EXPECT_FALSE(isBound(s, 0, 0));
  EXPECT_FALSE(isBound(s, 1, 0));

  TermList a = t("a");
  EXPECT_FALSE(s.unify(t("f2", {a, t("g", {X(0)})}), 0, t("f2", {t("b"), t("g", {t("c")})}), 1));
  EXPECT_FALSE(isBound(s, 0, 0));
  // The work stacks are empty again: a following unification is unaffected.
  EXPECT_TRUE(s.unify(t("f2", {X(0), a}), 0, t("f2", {a, X(2)}), 1));
  EXPECT_EQ(bindingOf(s, 0, 0).term, a);
  EXPECT_EQ(bindingOf(s, 2, 1).term, a);
}

TEST(RobSubstitutionUnify, BoundPairsAreComparedAndSucceedWithoutNewBindings)
{
  RobSubstitution s;
  TermList ga = t("g", {t("a")});
  // Both variables hold g(a), under banks 2 and 3. Ground content is equal whatever the bank, so
  // both argument pairs succeed by comparison and the record stays empty.
  s.bind(VarSpec(0, 0), TermSpec(ga, 2));
  s.bind(VarSpec(1, 1), TermSpec(ga, 3));
  BacktrackData bd;
  s.openRecord(bd);
  EXPECT_TRUE(s.unify(t("f2", {X(0), X(0)}), 0, t("f2", {X(1), X(1)}), 1));
  s.closeRecord();
  EXPECT_TRUE(bd.isEmpty());
}

TEST(RobSubstitutionUnify, BindingsAreKeptOrUndoneAsTheCallerAsks)
{
  RobSubstitution s;
  TermList a = t("a");
  BacktrackData bd;
  s.openRecord(bd);
  ASSERT_TRUE(s.unify(X(0), 0, a, 1));
  s.closeRecord();
  EXPECT_FALSE(bd.isEmpty());
  bd.backtrack();
  EXPECT_FALSE(isBound(s, 0, 0));

  // Without an open record a success leaves its binding in place with no way to undo it singly: a
  // record opened later knows nothing of it, and reset is what clears it.
  ASSERT_TRUE(s.unify(X(0), 0, a, 1));
  BacktrackData unrelated;
  s.openRecord(unrelated);
  s.closeRecord();
  unrelated.backtrack();
  EXPECT_EQ(bindingOf(s, 0, 0).term, a);
  s.reset();
  EXPECT_FALSE(isBound(s, 0, 0));
}

TEST(RobSubstitutionUnify, LiteralPolarityPlaysNoPart)
{
  RobSubstitution s;
  EXPECT_TRUE(s.unifyArgs(lit("p", {X(0)}), 0, neg("p", {t("a")}), 1));
  s.reset();
  EXPECT_FALSE(s.unifyArgs(lit("p", {X(0)}), 0, lit("q", {X(0)}), 1));
}

TEST(RobSubstitutionMatch, BindsOnlyTheBaseSide)
{
  RobSubstitution s;
  TermList a = t("a");
  TermList b = t("b");
  // X0 cannot be both a and b. Whichever argument is tried first binds it, the other one fails
  // against that value, and the failed call removes the binding again.
  EXPECT_FALSE(s.match(t("f2", {X(0), X(0)}), 0, t("f2", {a, b}), 1));
  EXPECT_FALSE(isBound(s, 0, 0));
  EXPECT_TRUE(s.match(t("f2", {X(0), X(0)}), 0, t("f2", {a, a}), 1));
  EXPECT_EQ(bindingOf(s, 0, 0).term, a);
  s.reset();

  EXPECT_TRUE(s.match(X(0), 0, X(1), 1));
  EXPECT_EQ(s.root(VarSpec(0, 0)), VarSpec(1, 1));
  EXPECT_FALSE(isBound(s, 1, 1));
  s.reset();
  EXPECT_FALSE(s.match(a, 0, X(1), 1));
  EXPECT_FALSE(isBound(s, 1, 1));
  // Instance variables are values: f(X1) does not match onto f(a).
  EXPECT_FALSE(s.match(t("f", {a}), 0, t("f", {X(1)}), 1));
}

TEST(RobSubstitutionMatch, BoundSpecialVariableIsComparedInTheBaseBank)
{
  RobSubstitution s;
  TermList hx = t("h", {X(1)});
  s.bind(VarSpec(0, RobSubstitution::SPECIAL_INDEX), TermSpec(hx, 9));
  // The bank 9 stored with h(X1) plays no part: its X1 is read in the base bank, so X1 of bank 0
  // is bound to a and X1 of bank 9 stays unbound.
  EXPECT_TRUE(s.match(t("f", {S(0)}), 0, t("f", {t("h", {t("a")})}), 1));
  EXPECT_EQ(bindingOf(s, 1, 0).term, t("a"));
  EXPECT_FALSE(isBound(s, 1, 9));
  // A special variable facing itself is left alone.
  s.reset();
  EXPECT_TRUE(s.match(t("f2", {S(3), X(0)}), 0, t("f2", {S(3), t("a")}), 1));
  EXPECT_TRUE(s.isUnbound(VarSpec(3, RobSubstitution::SPECIAL_INDEX)));
  EXPECT_EQ(s.root(VarSpec(3, RobSubstitution::SPECIAL_INDEX)), VarSpec(3, RobSubstitution::SPECIAL_INDEX));
}

TEST(RobSubstitutionApply, FreshVariablesAreNumberedByFirstOccurrence)
{
  RobSubstitution s;
  // Output numbers are handed out across calls and kept until reset: bank 0 takes X0 and X1 here
  // and reuses X1 in the next line, X0 of bank 1 then gets X2, and S5 gets X3.
  EXPECT_EQ(s.apply(t("f3", {X(0), X(1), X(0)}), 0), t("f3", {X(0), X(1), X(0)}));
  EXPECT_EQ(s.apply(t("g", {X(1)}), 0), t("g", {X(1)}));
  EXPECT_EQ(s.apply(t("h", {X(0)}), 1), t("h", {X(2)}));
  EXPECT_EQ(s.apply(S(5), 0), X(3));
}

TEST(RobSubstitutionApply, BoundVariablesShareTheirInstance)
{
  RobSubstitution s;
  s.bind(VarSpec(0, 0), TermSpec(t("g", {X(5)}), 1));
  TermList res = s.apply(t("f2", {X(0), X(0)}), 0);
  // Asks for the variable that apply gave to X5 of bank 1. Both copies of g must show this same
  // one; a separate fresh variable per occurrence would make the result too general.
  TermList fresh = s.deref(VarSpec(5, 1)).term;
  EXPECT_EQ(res, t("f2", {t("g", {fresh}), t("g", {fresh})}));
}

TEST(RobSubstitutionApply, GroundLiteralsComeBackAsTheSameObject)
{
  RobSubstitution s;
  s.bind(VarSpec(0, 0), TermSpec(t("a"), 1));
  Literal* ground = lit("p2", {t("a"), t("b")});
  EXPECT_EQ(s.apply(ground, 0), ground);
  EXPECT_EQ(s.apply(lit("p2", {X(0), t("b")}), 0), ground);
}

TEST(RobSubstitutionApply, PredictedWeightsMatchTheBuiltTerms)
{
  RobSubstitution s;
  TermList gb = t("g", {t("b")});
  s.bind(VarSpec(0, 0), TermSpec(gb, 1));
  // f2, g, b and a weigh one each, 4 in all; an unbound X0 counts one, which gives the 3 below.
  EXPECT_EQ(s.getApplicationResultWeight(t("f2", {X(0), t("a")}), 0), 4u);
  s.reset();
  EXPECT_EQ(s.getApplicationResultWeight(t("f2", {X(0), t("a")}), 0), 3u);

  // The prediction hands out the fresh numbers that apply then uses.
  s.reset();
  s.bind(VarSpec(1, 0), TermSpec(t("f2", {X(2), X(2)}), 1));
  Literal* l = lit("p2", {X(1), t("h", {X(3)})});
  uint64_t w = s.getApplicationResultWeight(l, 0);
  // X2 of bank 1 is met first and becomes X0, X3 of bank 0 becomes X1. Both numbers were fixed by
  // the weight call, and apply finds them there.
  Literal* applied = s.apply(l, 0);
  EXPECT_EQ(w, applied->weight());
  EXPECT_EQ(applied, lit("p2", {t("f2", {X(0), X(0)}), t("h", {X(1)})}));
}

TEST(RobSubstitutionApply, DenormalizeBindsOriginalsToNormalisedVariables)
{
  Renaming r;
  r.normalizeVariables(t("f2", {X(7), X(3)}));
  RobSubstitution s;
  // 3 is the bank of the normalised side, 1 that of the originals. r numbers X7 as 0 and X3 as 1,
  // so X7 of bank 1 is bound to X0 of bank 3, and X3 of bank 1 to X1 of bank 3.
  s.denormalize(r, 3, 1);
  TermSpec b7 = bindingOf(s, 7, 1);
  TermSpec b3 = bindingOf(s, 3, 1);
  EXPECT_EQ(b7.term, X(0));
  EXPECT_EQ(b7.index, 3);
  EXPECT_EQ(b3.term, X(1));
  EXPECT_EQ(b3.index, 3);
}

TEST(RobSubstitutionUnifiers, NonCommutativeLiteralsHaveOneUnifier)
{
  RobSubstitution s;
  TermList a = t("a");
  {
    VirtualIterator<RobSubstitution*> it = s.unifiers(lit("p", {X(0)}), 0, neg("p", {a}), 1, true);
    ASSERT_TRUE(it.hasNext());
    // The iterator hands out the substitution itself, with the unifier's bindings in it. They last
    // until the next hasNext, which undoes them, so a result must be used before asking for
    // another.
    EXPECT_EQ(it.next(), &s);
    EXPECT_EQ(bindingOf(s, 0, 0).term, a);
    EXPECT_EQ(bindingOf(s, 0, 0).index, 1);
    EXPECT_FALSE(it.hasNext());
    EXPECT_FALSE(isBound(s, 0, 0));
  }
  // The last argument asks for complementary literals. With false the polarities must agree, so
  // p(X0) and the negated p(a) have no unifier.
  VirtualIterator<RobSubstitution*> none = s.unifiers(lit("p", {X(0)}), 0, neg("p", {a}), 1, false);
  EXPECT_FALSE(none.hasNext());
}

TEST(RobSubstitutionUnifiers, EqualitiesYieldBothArgumentOrders)
{
  RobSubstitution s;
  Literal* l1 = eq(X(0), X(1));
  Literal* l2 = eq(t("a"), t("b"));
  // Term sharing fixes the stored argument order; expectations follow it.
  unsigned v0 = l1->nthArgument(0)->var();
  unsigned v1 = l1->nthArgument(1)->var();
  TermList c0 = *l2->nthArgument(0);
  TermList c1 = *l2->nthArgument(1);
  VirtualIterator<RobSubstitution*> it = s.unifiers(l1, 0, l2, 1, false);
  ASSERT_TRUE(it.hasNext());
  ASSERT_TRUE(it.hasNext());
  it.next();
  EXPECT_EQ(bindingOf(s, v0, 0).term, c0);
  EXPECT_EQ(bindingOf(s, v1, 0).term, c1);
  ASSERT_TRUE(it.hasNext());
  it.next();
  EXPECT_EQ(bindingOf(s, v0, 0).term, c1);
  EXPECT_EQ(bindingOf(s, v1, 0).term, c0);
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(isBound(s, 0, 0));
  EXPECT_FALSE(isBound(s, 1, 0));
}

TEST(RobSubstitutionUnifiers, CountsOfUnifiersOfEqualities)
{
  // Both argument orders are counted even when they give the same bindings, hence 2 for X0 = X0
  // against a = a. X0 = f(X1) against f(a) = b has 1: binding X0 to b and X1 to a works, while the
  // other order sets f(X1) against b.
  struct Case { Literal* l1; Literal* l2; unsigned count; };
  for (auto c : std::initializer_list<Case>{
         {eq(X(0), X(0)), eq(t("a"), t("a")), 2},
         {eq(X(0), t("a")), eq(t("b"), t("c")), 0},
         {eq(X(0), t("f", {X(1)})), eq(t("f", {t("a")}), t("b")), 1}}) {
    RobSubstitution s;
    unsigned n = 0;
    VirtualIterator<RobSubstitution*> it = s.unifiers(c.l1, 0, c.l2, 1, false);
    while (it.hasNext()) {
      it.next();
      n++;
    }
    EXPECT_EQ(n, c.count) << c.l1->toString() << " / " << c.l2->toString();
    EXPECT_FALSE(isBound(s, 0, 0));
  }
}

TEST(RobSubstitutionUnifiers, EqualitiesOfDifferentSortsHaveNone)
{
  bool added;
  unsigned sort = Lib::env.sorts->addSort("unification_test_sort", added);
  RobSubstitution s;
  Literal* l1 = Literal::createEquality(true, X(0), X(1), Kernel::Sorts::SORT_INDIVIDUAL);
  Literal* l2 = Literal::createEquality(true, X(0), X(1), sort);
  VirtualIterator<RobSubstitution*> it = s.unifiers(l1, 0, l2, 1, false);
  EXPECT_FALSE(it.hasNext());
}

TEST(RobSubstitutionUnifiers, DestroyingTheIteratorRemovesTheCurrentResult)
{
  RobSubstitution s;
  {
    VirtualIterator<RobSubstitution*> it = s.unifiers(eq(X(0), X(1)), 0, eq(t("a"), t("b")), 1, false);
    ASSERT_TRUE(it.hasNext());
    it.next();
    EXPECT_TRUE(isBound(s, 0, 0));
  }
  EXPECT_FALSE(isBound(s, 0, 0));
  EXPECT_FALSE(isBound(s, 1, 0));
}

TEST(RobSubstitutionUnifiers, FreshVariablesOfApplyAreUndoneWithTheResult)
{
  RobSubstitution s;
  Literal* l1 = eq(X(0), X(1));
  Literal* l2 = eq(X(0), t("f", {X(1)}));
  VirtualIterator<RobSubstitution*> it = s.unifiers(l1, 0, l2, 1, false);
  ASSERT_TRUE(it.hasNext());
  it.next();
  s.apply(l1, 0);
  TermSpec firstFresh = s.deref(VarSpec(0, 1));
  ASSERT_TRUE(it.hasNext());
  it.next();
  // The fresh bindings went with the first result; numbering goes on.
  TermSpec secondFresh = s.deref(VarSpec(0, 1));
  EXPECT_NE(firstFresh.term, secondFresh.term);
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(isBound(s, 0, 1));
}

// ---------------------------------------------------------------- randomised cross-check

namespace {

/** A term of the reference unifier: a variable (number, bank) or a functor with arguments. */
struct RefTerm {
  bool isVar;
  unsigned var;
  int bank;
  unsigned functor;
  std::vector<RefTerm> args;
};

RefTerm toRef(TermList t, int bank)
{
  RefTerm r;
  r.isVar = t.isVar();
  r.var = t.isVar() ? t.var() : 0;
  r.bank = bank;
  r.functor = t.isVar() ? 0 : t.term()->functor();
  if (!t.isVar()) {
    for (unsigned i = 0; i < t.term()->arity(); i++) {
      r.args.push_back(toRef(*t.term()->nthArgument(i), bank));
    }
  }
  return r;
}

/** Textbook recursive unification with a triangular substitution and occurs check. */
class RefUnifier {
public:
  // Bindings made before a failure stay in _subst, so an object is good for one problem; the test
  // makes a new one each round.
  bool unify(const RefTerm& a, const RefTerm& b)
  {
    RefTerm x = walk(a);
    RefTerm y = walk(b);
    // Has to come before bindVar: there the occurs check would find the variable in itself and
    // refuse a trivially solvable pair.
    if (x.isVar && y.isVar && x.var == y.var && x.bank == y.bank) {
      return true;
    }
    if (x.isVar) {
      return bindVar(x, y);
    }
    if (y.isVar) {
      return bindVar(y, x);
    }
    if (x.functor != y.functor || x.args.size() != y.args.size()) {
      return false;
    }
    for (size_t i = 0; i < x.args.size(); i++) {
      if (!unify(x.args[i], y.args[i])) {
        return false;
      }
    }
    return true;
  }

private:
  RefTerm walk(const RefTerm& t)
  {
    RefTerm cur = t;
    while (cur.isVar) {
      auto it = _subst.find({cur.var, cur.bank});
      if (it == _subst.end()) {
        break;
      }
      cur = it->second;
    }
    return cur;
  }
  // Walks again at each level, since a variable can hide behind a binding: with y bound to f(x), x
  // occurs in g(y) although g(y) does not show it.
  bool occurs(unsigned var, int bank, const RefTerm& t)
  {
    RefTerm w = walk(t);
    if (w.isVar) {
      return w.var == var && w.bank == bank;
    }
    for (const RefTerm& a : w.args) {
      if (occurs(var, bank, a)) {
        return true;
      }
    }
    return false;
  }
  bool bindVar(const RefTerm& v, const RefTerm& t)
  {
    if (occurs(v.var, v.bank, t)) {
      return false;
    }
    _subst[{v.var, v.bank}] = t;
    return true;
  }

  std::map<std::pair<unsigned, int>, RefTerm> _subst;
};

class RandomTerms {
public:
  explicit RandomTerms(unsigned seed) : _gen(seed) {}

  TermList term(int depth)
  {
    // At depth 0 only cases 0 to 3 remain, variables and constants, which ends the recursion.
    // Above it 3 of 7 choices nest further, and 6 falls to the default.
    int choice = pick(depth > 0 ? 7 : 4);
    switch (choice) {
    case 0:
    case 1:
      return X(static_cast<unsigned>(pick(3)));
    case 2:
      return t("a");
    case 3:
      return t("b");
    case 4:
      return t("f", {term(depth - 1)});
    case 5:
      // The braces matter: a braced list evaluates its elements from left to right, so the random
      // draws come in a fixed order.
      return t("f2", {term(depth - 1), term(depth - 1)});
    default:
      return t("g3", {term(depth - 1), term(depth - 1), term(depth - 1)});
    }
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_gen); }

private:
  std::mt19937 _gen;
};

} // namespace

TEST(RobSubstitutionRandomised, UnifyAgreesWithANaiveUnifierAndMakesBothSidesEqual)
{
  RandomTerms gen(20261226);
  RobSubstitution s;
  unsigned successes = 0;
  unsigned failures = 0;
  for (int round = 0; round < 4000; round++) {
    TermList t1 = gen.term(3);
    TermList t2 = gen.term(3);
    // Roughly half of the rounds put both terms into bank 0, where shared variables can run into
    // the occurs check; the others keep the two sides apart.
    int bank2 = gen.pick(2);
    s.reset();
    RefUnifier ref;
    bool expected = ref.unify(toRef(t1, 0), toRef(t2, bank2));
    BacktrackData bd;
    // The record spans the unification and both apply calls, so the fresh output variables are
    // undone as well and the loop below can expect its variables unbound.
    s.openRecord(bd);
    bool got = s.unify(t1, 0, t2, bank2);
    ASSERT_EQ(got, expected) << t1.toString() << " / " << bank2 << ": " << t2.toString();
    if (got) {
      successes++;
      uint64_t w1 = s.getApplicationResultWeight(t1, 0);
      TermList r1 = s.apply(t1, 0);
      TermList r2 = s.apply(t2, bank2);
      ASSERT_EQ(r1, r2) << t1.toString() << " / " << t2.toString();
      ASSERT_EQ(w1, r1.weigth());
    } else {
      failures++;
    }
    s.closeRecord();
    bd.backtrack();
    // Backtracking the caller's record leaves no binding of the call.
    for (unsigned v = 0; v < 3; v++) {
      ASSERT_FALSE(isBound(s, v, 0));
      ASSERT_FALSE(isBound(s, v, 1));
    }
  }
  // Guards the generator: if nearly all pairs went one way, the comparison would say little.
  EXPECT_GT(successes, 200u);
  EXPECT_GT(failures, 200u);
}
