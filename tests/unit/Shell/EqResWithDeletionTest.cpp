// Equality resolution with deletion: which literals qualify, the chain of
// derived clauses, and the problem-level pass.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/List.hpp"

#include "Kernel/Problem.hpp"

#include "Shell/EqResWithDeletion.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Shell::EqResWithDeletion;

namespace {

// Exercises EqResWithDeletion at three levels: scan and the lookup of single variables, apply on
// one clause, and apply on a problem or its unit list. The expected literals are compared as
// pointers, which relies on equal literals being one shared object. An unchanged clause must come
// back as the same object, while a derived one is checked link by link with expectStep.
Clause* inputClause(std::initializer_list<Literal*> lits, Unit::InputType type, unsigned age)
{
  Clause* cl = clause(lits, type);
  cl->setAge(age);
  return cl;
}

// Checks one link of a derivation: a single premise, with input type and age taken over unchanged.
// The age is not raised, so a chain of steps keeps the age of its first clause.
void expectStep(Clause* derived, Clause* premise)
{
  EXPECT_EQ(derived->inference()->rule(), Inference::EQUALITY_RESOLUTION);
  EXPECT_EQ(premisesOf(derived), (std::vector<Unit*>{premise}));
  EXPECT_EQ(derived->inputType(), premise->inputType());
  EXPECT_EQ(derived->age(), premise->age());
}

} // namespace

TEST(EqResWithDeletion, ResolvesOneVariableDisequality)
{
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  TermList a = t("ea");
  // In the second case X0 is bound to X1, so ep(X0,X1) becomes ep(X1,X1); the third has its
  // variable on the right-hand side. An empty result list stands for the empty clause.
  for (const Case& c : std::vector<Case>{
         {{eq(false, X(0), a)}, {}},
         {{eq(false, X(0), X(1)), lit("ep", true, {X(0), X(1)})}, {lit("ep", true, {X(1), X(1)})}},
         {{eq(false, a, X(0)), lit("eq", true, {X(0)})}, {lit("eq", true, {a})}},
         // One pass binds X to a; a != b is no longer resolvable.
         {{eq(false, X(0), a), eq(false, X(0), t("eb")), lit("eq", true, {X(0)})},
          {eq(false, a, t("eb")), lit("eq", true, {a})}},
         // Positive equalities and other literals are only rewritten.
         {{lit("er", false, {X(2), X(0)}), eq(true, X(2), t("ef", {X(0)})), eq(false, X(2), t("ef", {X(1)}))},
          {lit("er", false, {t("ef", {X(1)}), X(0)}), eq(true, t("ef", {X(1)}), t("ef", {X(0)}))}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::NEGATED_CONJECTURE, new Inference(Inference::INPUT));
    // A nonzero age, like the input type other than axiom above, makes a value that was not copied
    // from the premise show up.
    cl->setAge(5);
    EqResWithDeletion erd;
    Clause* res = erd.apply(cl);
    ASSERT_NE(res, cl);
    EXPECT_EQ(literalsOf(res), c.out) << cl->toString();
    expectStep(res, cl);
  }
}

TEST(EqResWithDeletion, TwoResolvableLiteralsGiveAChainOfTwo)
{
  // The first step binds X0 to ea and leaves X1 != eb | eq2(ea,X1); the second binds X1 to eb and
  // leaves eq2(ea,eb).
  Clause* cl = inputClause({eq(false, X(0), t("ea")), eq(false, X(1), t("eb")), lit("eq2", true, {X(0), X(1)})},
                           Unit::AXIOM, 2);
  EqResWithDeletion erd;
  Clause* res = erd.apply(cl);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("eq2", true, {t("ea"), t("eb")})}));
  std::vector<Unit*> prems = premisesOf(res);
  ASSERT_EQ(prems.size(), 1u);
  // The intermediate clause is not returned by apply and is reached only as the premise of the
  // result.
  Clause* middle = static_cast<Clause*>(prems[0]);
  EXPECT_EQ(literalsOf(middle), (std::vector<Literal*>{eq(false, X(1), t("eb")), lit("eq2", true, {t("ea"), X(1)})}));
  expectStep(res, middle);
  expectStep(middle, cl);
}

TEST(EqResWithDeletion, VariablesOccurringOnTheOtherSideAreNotResolved)
{
  EqResWithDeletion erd;
  for (Clause* cl : {clause({eq(false, X(0), X(0))}), clause({eq(false, X(0), t("ef", {X(0)}))}),
                     clause({eq(false, t("ef", {X(0)}), X(0)), lit("ep1", true, {X(0)})}),
                     clause({eq(true, X(0), t("ea"))}), clause({}), clause({lit("ep1", false, {X(0)})})}) {
    EXPECT_EQ(erd.apply(cl), cl);
  }
}

TEST(EqResWithDeletion, ScanRecordsOneBindingPerVariable)
{
  EqResWithDeletion erd;
  EXPECT_TRUE(erd.scan(eq(false, X(3), t("ea"))));
  EXPECT_EQ(erd.apply(3u), t("ea"));
  // A variable without a binding is mapped to itself.
  EXPECT_EQ(erd.apply(4u), X(4));
  // X3 is bound already, so the other side is tried.
  EXPECT_TRUE(erd.scan(eq(false, X(3), X(4))));
  // The answer is X3 and not ea: the lookup returns the recorded term without following the
  // binding of X3.
  EXPECT_EQ(erd.apply(4u), X(3));
  // X3 and X4 are both bound by now, so neither side is left to bind.
  EXPECT_FALSE(erd.scan(eq(false, X(3), X(4))));
  EXPECT_FALSE(erd.scan(eq(true, X(5), t("ea"))));
}

TEST(EqResWithDeletion, ProblemPassReplacesChangedClausesInPlace)
{
  // X != c | p(X) together with ~p(c): the first becomes p(c), the second stays.
  Clause* first = inputClause({eq(false, X(0), t("ec")), lit("ep1", true, {X(0)})}, Unit::AXIOM, 0);
  Clause* second = inputClause({lit("ep1", false, {t("ec")})}, Unit::NEGATED_CONJECTURE, 0);
  // The list is built from its end, which puts first at the head.
  Lib::List<Unit*>* units = Lib::List<Unit*>::push(first, Lib::List<Unit*>::push(second, nullptr));
  Kernel::Problem prb(units);

  EqResWithDeletion erd;
  erd.apply(prb);

  Lib::List<Unit*>* res = prb.units();
  ASSERT_EQ(Lib::List<Unit*>::length(res), 2u);
  Clause* replaced = static_cast<Clause*>(res->head());
  EXPECT_EQ(literalsOf(replaced), (std::vector<Literal*>{lit("ep1", true, {t("ec")})}));
  expectStep(replaced, first);
  // The unchanged clause must be the very same object, still in second place.
  EXPECT_EQ(res->tail()->head(), second);

  // Nothing qualifies any more.
  Lib::List<Unit*>* again = prb.units();
  EXPECT_FALSE(erd.apply(again));
  EXPECT_EQ(again, prb.units());
}
