// tests/unit/Shell/GroundingTest.cpp
//
// Full grounding: the order of the instances and of the variables, sorts that
// keep instances apart, clauses without variables, sorts without constants and
// the fresh constants they get, and the equality axioms. Every test makes
// sorts of its own, so that their domains hold exactly the constants it adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Grounding.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using Kernel::BaseType;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Sorts;
using Lib::env;
using Shell::Grounding;

// The sorts live in the global env.sorts and outlast the test that adds them, which is why the
// names passed here carry a prefix of their test.
unsigned sort(const char* name) { return env.sorts->addSort(name); }

/** A constant of @b s, made and typed when new. */
TermList constant(const char* name, unsigned s)
{
  // An empty list of argument sorts makes the symbol a constant, and it has its result sort s
  // before the term is handed out.
  typeFunction(name, {}, s);
  return t(name);
}

// Gives the predicate one argument sort for each position. Its arity is the number of sorts
// passed, so {s, s} types the binary symbol of that name; with an empty list no array is handed
// over.
void typePredicate(const char* name, std::vector<unsigned> args)
{
  env.signature->predicateSymbol(pred(name, static_cast<unsigned>(args.size())))
      ->setType(BaseType::makeType(static_cast<unsigned>(args.size()), args.empty() ? nullptr : args.data(),
                                   Sorts::SORT_FORMULA));
}

// The clauses as text, in list order. An empty clause still adds one entry, the empty string, so
// {""} means one instance without literals while {} means no instance at all; a null list gives
// {}.
std::vector<std::string> texts(Grounding::ClauseList* l)
{
  std::vector<std::string> res;
  for (; l; l = l->tail()) {
    std::string s;
    Clause* c = l->head();
    for (unsigned i = 0; i < c->length(); i++) {
      s += (i ? " | " : "") + (*c)[i]->toString();
    }
    res.push_back(s);
  }
  return res;
}

// The first variable met changes slowest and the last fastest, so the instances arise as (a,a),
// (a,b), (b,a), (b,b). The returned list holds the one made last at its head, hence the expected
// texts run from (b,b) back to (a,a).
TEST(Grounding, InstancesComeInTheReverseOfTheOdometerOrder)
{
  unsigned s = sort("gt_pair_s");
  TermList a = constant("gt_pair_a", s);
  TermList b = constant("gt_pair_b", s);
  typePredicate("gt_pair_p", {s, s});
  Clause* cl = clause({lit("gt_pair_p", true, {X(0), X(1)})});
  // An age set by hand lets the loop below see that the instances take it over from their premise.
  cl->setAge(7);
  // The test's own reference. With one more from each of the four instances the count checked
  // below is 5.
  cl->incRefCnt();

  Grounding g;
  // The size must hold before the element at index 0 is read. The domain keeps the order in which
  // the constants were added, so a is first.
  ASSERT_EQ(g.applicator().domain(s).size(), 2u);
  EXPECT_EQ(TermList(g.applicator().domain(s)[0]), a);
  Grounding::ClauseList* insts = g.ground(cl);
  EXPECT_EQ(texts(insts), (std::vector<std::string>{"gt_pair_p(gt_pair_b,gt_pair_b)", "gt_pair_p(gt_pair_b,gt_pair_a)",
                                                    "gt_pair_p(gt_pair_a,gt_pair_b)", "gt_pair_p(gt_pair_a,gt_pair_a)"}));
  // Each instance is derived from the clause, keeps its age and input type and holds a reference on it.
  EXPECT_EQ(cl->refCnt(), 5u);
  for (Grounding::ClauseList* l = insts; l; l = l->tail()) {
    Clause* inst = l->head();
    EXPECT_EQ(inst->inference()->rule(), Inference::GROUNDING);
    Inference::Iterator it = inst->inference()->iterator();
    // The premise may only be fetched after hasNext has said that there is one, so a missing
    // premise ends the test here.
    ASSERT_TRUE(inst->inference()->hasNext(it));
    EXPECT_EQ(inst->inference()->next(it), cl);
    EXPECT_EQ(inst->age(), 7u);
    EXPECT_EQ(inst->inputType(), cl->inputType());
  }
  (void)b;
}

// The position of a variable comes from where it is first met in the clause and not from its
// number: X5 gets position 0 and X3 position 1. As X5 fills two arguments at once, two constants
// give 2 * 2 = 4 instances and not 8, and the first and third arguments agree in each.
TEST(Grounding, VariablesAreNumberedByFirstOccurrence)
{
  unsigned s = sort("gt_order_s");
  constant("gt_order_a", s);
  constant("gt_order_b", s);
  typePredicate("gt_order_q", {s, s, s});
  // Y is met first, so it is position 0 and changes slowest.
  Clause* cl = clause({lit("gt_order_q", true, {X(5), X(3), X(5)})});
  Grounding g;
  Grounding::ClauseList* insts = g.ground(cl);
  // The positions are asked for after ground(cl), since they belong to the variables of that
  // clause.
  EXPECT_EQ(g.applicator().variablePosition(5), 0u);
  EXPECT_EQ(g.applicator().variablePosition(3), 1u);
  EXPECT_EQ(texts(insts),
            (std::vector<std::string>{"gt_order_q(gt_order_b,gt_order_b,gt_order_b)",
                                      "gt_order_q(gt_order_b,gt_order_a,gt_order_b)",
                                      "gt_order_q(gt_order_a,gt_order_b,gt_order_a)",
                                      "gt_order_q(gt_order_a,gt_order_a,gt_order_a)"}));
}

TEST(Grounding, EachVariableRangesOverTheConstantsOfItsSort)
{
  unsigned s1 = sort("gt_mix_s1");
  unsigned s2 = sort("gt_mix_s2");
  constant("gt_mix_a1", s1);
  constant("gt_mix_a2", s1);
  constant("gt_mix_a3", s1);
  constant("gt_mix_b1", s2);
  constant("gt_mix_b2", s2);
  typePredicate("gt_mix_r", {s1, s2, s1});
  // The second literal swaps X0 and X2, which both have sort s1, so each variable keeps a single
  // sort across the clause.
  Clause* cl = clause({lit("gt_mix_r", true, {X(0), X(1), X(2)}), lit("gt_mix_r", false, {X(2), X(1), X(0)})});
  Grounding g;
  Grounding::ClauseList* insts = g.ground(cl);
  // X0 and X2 each take three constants and X1 takes two, which makes 18 instances; ranging over
  // all five constants would give 125.
  EXPECT_EQ(Grounding::ClauseList::length(insts), 3 * 2 * 3);
  for (Grounding::ClauseList* l = insts; l; l = l->tail()) {
    for (unsigned i = 0; i < 2; i++) {
      Literal* lit = (*l->head())[i];
      // The sort checks below call term() on each argument, which needs a term there and not a
      // variable, so a literal that is not ground stops the test first.
      ASSERT_TRUE(lit->ground());
      EXPECT_EQ(Kernel::SortHelper::getResultSort(lit->nthArgument(0)->term()), s1) << lit->toString();
      EXPECT_EQ(Kernel::SortHelper::getResultSort(lit->nthArgument(1)->term()), s2) << lit->toString();
      EXPECT_EQ(Kernel::SortHelper::getResultSort(lit->nthArgument(2)->term()), s1) << lit->toString();
    }
  }
}

TEST(Grounding, GroundClausesHaveOneInstanceAndEmptySortsNone)
{
  unsigned empty = sort("gt_empty_s");
  typePredicate("gt_empty_p", {empty});
  // These two literals have no arguments and so add no variable; the number of instances in each
  // case depends on gt_empty_p alone.
  Literal* q = lit("gt_empty_q", true);
  Literal* nr = lit("gt_empty_r", false);
  Grounding g;
  struct Case {
    Clause* cl;
    std::vector<std::string> instances;
  };
  std::vector<Case> cases = {
    // Without variables: one new clause with the very same literals, though its sort has no constant.
    {clause({q, nr}), {"gt_empty_q | ~gt_empty_r"}},
    {clause({}), {""}},
    // A variable of a sort without constants: no instance at all.
    {clause({q, lit("gt_empty_p", true, {X(0)})}), {}},
  };
  for (const Case& c : cases) {
    Grounding::ClauseList* insts = g.ground(c.cl);
    EXPECT_EQ(texts(insts), c.instances);
    // The case without instances yields a null list, which has no head to look at.
    if (insts) {
      EXPECT_NE(insts->head(), c.cl);
      for (unsigned i = 0; i < c.cl->length(); i++) {
        // This compares pointers and not texts: a literal without variables is shared, so the new
        // clause must hold the same literal objects in the same order.
        EXPECT_EQ((*insts->head())[i], (*c.cl)[i]);
      }
    }
  }
}

// Both clauses have a variable of the bare sort, yet that sort gets a single constant between
// them. The full sort already has gt_fresh_c and gets none.
TEST(Grounding, SortsWithoutConstantsGetOneFreshConstant)
{
  unsigned bare = sort("gt_fresh_s");
  unsigned full = sort("gt_fresh_full");
  constant("gt_fresh_c", full);
  typePredicate("gt_fresh_p", {bare});
  typePredicate("gt_fresh_q", {full});
  Clause* pos = clause({lit("gt_fresh_p", true, {X(0)}), lit("gt_fresh_q", true, {X(1)})});
  Clause* neg = clause({lit("gt_fresh_p", false, {X(4)})});
  Lib::List<Clause*>* cls = Lib::List<Clause*>::push(pos, Lib::List<Clause*>::push(neg, nullptr));

  unsigned fnCount = env.signature->functionCount();
  // The result is the number of constants added, which the signature's function count confirms.
  // Each call gets a new iterator, because the call before has used up its own.
  EXPECT_EQ(Grounding::addMissingConstants(Lib::getVirtualIterator(Lib::List<Clause*>::Iterator(cls))), 1u);
  EXPECT_EQ(env.signature->functionCount(), fnCount + 1);
  // The second pass finds the constant made by the first one, so repeating the call adds nothing.
  EXPECT_EQ(Grounding::addMissingConstants(Lib::getVirtualIterator(Lib::List<Clause*>::Iterator(cls))), 0u);

  // p(X) and ~p(Y) now meet in one ground atom, as they must for the set to stay unsatisfiable.
  Grounding g;
  EXPECT_EQ(g.applicator().domain(bare).size(), 1u);
  Grounding::ClauseList* pi = g.ground(pos);
  Grounding::ClauseList* ni = g.ground(neg);
  // X0 and X1 each have a domain of one constant, so pos has 1 * 1 = 1 instance, and the heads
  // read below exist.
  ASSERT_EQ(Grounding::ClauseList::length(pi), 1);
  ASSERT_EQ(Grounding::ClauseList::length(ni), 1);
  // With shared literals, equal pointers mean that both instances are about the same atom, which
  // takes the same fresh constant in both clauses.
  EXPECT_EQ(Kernel::Literal::complementaryLiteral((*ni->head())[0]), (*pi->head())[0]);
}

// Given false, the axioms are just X0 = X0 for each sort. The sorts of other tests in the same
// process count too, so the expected number is read from env.sorts and not written down.
TEST(Grounding, ReflexivityAloneWithoutPositiveEqualities)
{
  Grounding::ClauseList* axioms = Grounding::getEqualityAxioms(false);
  unsigned sortCnt = env.sorts->sortCount();
  ASSERT_EQ(Grounding::ClauseList::length(axioms), static_cast<int>(sortCnt));
  // The last sort's axiom comes first.
  unsigned s = sortCnt;
  // s is lowered before it is used, so it runs from sortCnt - 1 at the head of the list down to 0
  // at its end.
  for (Grounding::ClauseList* l = axioms; l; l = l->tail()) {
    s--;
    Clause* ax = l->head();
    ASSERT_EQ(ax->length(), 1u);
    Literal* eq = (*ax)[0];
    EXPECT_TRUE(eq->isEquality() && eq->isPositive());
    EXPECT_EQ(*eq->nthArgument(0), X(0));
    EXPECT_EQ(*eq->nthArgument(1), X(0));
    // An equality between two variables does not show its sort in its text, so the sort is asked
    // for separately.
    EXPECT_EQ(Kernel::SortHelper::getEqualityArgumentSort(eq), s);
    EXPECT_EQ(ax->inputType(), Kernel::Unit::AXIOM);
    EXPECT_EQ(ax->inference()->rule(), Inference::EQUALITY_AXIOM);
  }
}

// The symbols registered last have their axioms at the front. gt_cong_p must therefore be the last
// predicate added before the call, or the first two texts would belong to another one.
TEST(Grounding, CongruenceClausesComeFirstLastPositionFirstThenTheSortAxioms)
{
  unsigned s = sort("gt_cong_s");
  // A predicate without arguments has no position to replace, so it adds no congruence clause.
  pred("gt_cong_z", 0);
  typePredicate("gt_cong_p", {Sorts::SORT_INDIVIDUAL, s});
  Grounding::ClauseList* axioms = Grounding::getEqualityAxioms(true);

  // Each sort brings two axioms, the three-literal one and X0 = X0. On top comes one congruence
  // clause for each argument position, 2 for gt_cong_p; the loop starts at 1, so predicate 0 adds
  // none.
  unsigned expected = 2 * env.sorts->sortCount();
  for (unsigned p = 1; p < env.signature->predicateCount(); p++) {
    expected += env.signature->predicateArity(p);
  }
  ASSERT_EQ(Grounding::ClauseList::length(axioms), static_cast<int>(expected));

  std::vector<std::string> all = texts(axioms);
  // X0 and X1 stand at the position being replaced. An argument that stays the same is named by
  // its position plus 2: X2 when position 0 is kept, X3 when position 1 is kept.
  EXPECT_EQ(all[0], "X0 != X1 | ~gt_cong_p(X2,X0) | gt_cong_p(X2,X1)");
  EXPECT_EQ(all[1], "X0 != X1 | ~gt_cong_p(X0,X3) | gt_cong_p(X1,X3)");
  // X2 = X1, which sharing stores with its arguments in its own order.
  EXPECT_EQ(all[all.size() - 2], "X0 != X1 | X0 != X2 | X1 = X2");
  EXPECT_EQ(all[all.size() - 1], "X0 = X0");

  // The equality of a congruence clause has the sort of its argument position.
  EXPECT_EQ(Kernel::SortHelper::getEqualityArgumentSort((*axioms->head())[0]), s);
  EXPECT_EQ(Kernel::SortHelper::getEqualityArgumentSort((*axioms->tail()->head())[0]),
            static_cast<unsigned>(Sorts::SORT_INDIVIDUAL));
  // Sort axioms of the last sort directly follow the congruence clauses.
  unsigned congruences = expected - 2 * env.sorts->sortCount();
  Grounding::ClauseList* l = axioms;
  for (unsigned i = 0; i < congruences; i++) {
    l = l->tail();
  }
  EXPECT_EQ(l->head()->length(), 3u);
  EXPECT_EQ(Kernel::SortHelper::getEqualityArgumentSort((*l->head())[0]), env.sorts->sortCount() - 1);
  EXPECT_EQ(l->tail()->head()->length(), 1u);
}

// The reversed order holds only within one clause: the instances of c1 come as b, a, but all of
// them stand before the one of c2.
TEST(Grounding, SimplyGroundKeepsTheClauseOrder)
{
  unsigned s = sort("gt_simple_s");
  constant("gt_simple_a", s);
  constant("gt_simple_b", s);
  typePredicate("gt_simple_p", {s});
  Clause* c1 = clause({lit("gt_simple_p", true, {X(0)})});
  Clause* c2 = clause({lit("gt_simple_q", false)});
  Lib::List<Clause*>* cls = Lib::List<Clause*>::push(c1, Lib::List<Clause*>::push(c2, nullptr));
  Grounding::ClauseList* insts = Grounding::simplyGround(Lib::getVirtualIterator(Lib::List<Clause*>::Iterator(cls)));
  EXPECT_EQ(texts(insts), (std::vector<std::string>{"gt_simple_p(gt_simple_b)", "gt_simple_p(gt_simple_a)",
                                                    "~gt_simple_q"}));
}

} // namespace
