// Inequality splitting: which negative equalities are split and which side is
// named, the new clause and its premises, the name clauses and their place in
// the unit list, the threshold, and the counter.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/InequalitySplitting.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;
using Lib::env;
using Shell::InequalitySplitting;

namespace {

typedef Lib::List<Unit*> UnitList;

// Literal::createEquality may store the two sides in another order than they are passed, so a test
// that depends on the order has to read it back from the literal.
Literal* neq(TermList a, TermList b) { return Literal::createEquality(false, a, b, Kernel::Sorts::SORT_INDIVIDUAL); }

std::vector<Unit*> toVector(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// The option lives in the global env, so it is set to 1 before each test and put back to 0
// afterwards; without the reset, later tests in the same process would run with splitting on.
// Tests that choose 2 or -1 in their bodies rely on the same reset.
class InequalitySplittingTest : public testing::Test {
protected:
  void SetUp() override { env.options->set("inequality_splitting", "1"); }
  void TearDown() override { env.options->set("inequality_splitting", "0"); }
};

/** The fresh predicate of a one-literal name clause ~p(t), checking its shape. */
unsigned nameOf(Unit* u, TermList named)
{
  // The cast is unchecked, so the caller must pass a clause. gtest's ASSERT macros need a void
  // function, so the checks here are EXPECTs, and the functor is returned even after one of them
  // has failed.
  Clause* c = static_cast<Clause*>(u);
  EXPECT_EQ(c->length(), 1u);
  Literal* l = (*c)[0];
  EXPECT_TRUE(l->isNegative());
  EXPECT_EQ(l->arity(), 1u);
  EXPECT_EQ(*l->nthArgument(0), named);
  EXPECT_EQ(c->inference()->rule(), Inference::INEQUALITY_SPLITTING_NAME_INTRODUCTION);
  EXPECT_TRUE(premisesOf(c).empty());
  return l->functor();
}

} // namespace

TEST_F(InequalitySplittingTest, GroundSideIsNamed)
{
  TermList a = t("is_a"), b = t("is_b"), fx = t("is_f", {X(0)});
  struct Case {
    Literal* lit;
    TermList named;
    TermList kept;
  };
  // Built once, before the table, so that the expected named and kept sides can be read from the
  // very literal that is split.
  Literal* ab = neq(a, b);
  for (auto c : std::initializer_list<Case>{{neq(a, fx), a, fx},
                                            {neq(fx, a), a, fx},
                                            // Both ground: the first argument as stored.
                                            {ab, *ab->nthArgument(0), *ab->nthArgument(1)}}) {
    // The inequality stands second, after an ordinary literal, so the checks below can show that
    // the other literal is untouched and that the replacement takes the inequality's place.
    Clause* cl = clause({lit("is_p", true, {X(0)}), c.lit}, Unit::HYPOTHESIS);
    // A distinctive age, so that finding 7 on the split clause shows it was carried over from the
    // original.
    cl->setAge(7);
    InequalitySplitting is(*env.options);
    // The counter is global and keeps growing across tests and loop rounds, so its increase is
    // checked and not its value.
    unsigned before = env.statistics->splitInequalities;
    UnitList* units = new UnitList(cl, nullptr);
    EXPECT_TRUE(is.perform(units));
    EXPECT_EQ(env.statistics->splitInequalities, before + 1);
    std::vector<Unit*> res = toVector(units);
    ASSERT_EQ(res.size(), 2u);
    // One unit has become two, with the name clause ahead of the clause that uses it.
    unsigned p = nameOf(res[0], c.named);
    EXPECT_EQ(res[0]->inputType(), Unit::HYPOTHESIS);
    EXPECT_TRUE(env.signature->predicateSymbol(p)->introduced());
    EXPECT_EQ(env.signature->predicateName(p).substr(0, 2), "sP");
    EXPECT_EQ(env.signature->predicateSymbol(p)->predType()->arg(0), Kernel::Sorts::SORT_INDIVIDUAL);

    Clause* split = static_cast<Clause*>(res[1]);
    ASSERT_EQ(split->length(), 2u);
    EXPECT_EQ((*split)[0], (*cl)[0]);
    // For a != f(X0) the ground side a is named by ~p(a), and the inequality becomes p(f(X0)).
    // Were f(X0) equal to a, the two would contradict each other, so the inequality still follows.
    // Comparing pointers works because equal literals are shared.
    EXPECT_EQ((*split)[1], Literal::create(p, 1, true, false, &c.kept));
    EXPECT_EQ(split->age(), 7u);
    EXPECT_EQ(split->inputType(), Unit::HYPOTHESIS);
    EXPECT_EQ(split->inference()->rule(), Inference::INEQUALITY_SPLITTING);
    // The order matters: the original clause first, then the name clause.
    EXPECT_EQ(premisesOf(split), (std::vector<Unit*>{cl, res[0]}));
  }
}

TEST_F(InequalitySplittingTest, UnsplittableClausesAreKept)
{
  env.options->set("inequality_splitting", "2");
  TermList a = t("is_a"), fa = t("is_f", {a}), fx = t("is_f", {X(0)});
  // Each literal lacks one condition: the first equality is positive, the next two inequalities
  // have no ground side, the ground side a of the fourth has weight 1, below the threshold 2, and
  // the last literal is no equality.
  for (Literal* l : {Literal::createEquality(true, fa, fx, 0), neq(X(0), fx), neq(X(0), X(1)), neq(a, fx),
                     lit("is_q", false, {fa})}) {
    Clause* cl = clause({l});
    InequalitySplitting is(*env.options);
    // An unsplit clause comes back as the same object, not as a copy, so callers can detect a
    // change by comparing pointers.
    EXPECT_EQ(is.trySplitClause(cl), cl) << l->toString();
  }
  // Weight 2 reaches the threshold 2.
  InequalitySplitting is(*env.options);
  Clause* heavy = clause({neq(fa, fx)});
  EXPECT_NE(is.trySplitClause(heavy), heavy);

  // With -1 even this inequality, which threshold 2 has just split, must stay. The list node is
  // compared as well as the clause, so a rebuilt list would fail too.
  env.options->set("inequality_splitting", "-1");
  InequalitySplitting none(*env.options);
  Kernel::Problem prb(new UnitList(clause({neq(fa, fx)}), nullptr));
  prb.getProperty();
  UnitList* before = prb.units();
  Clause* only = static_cast<Clause*>(before->head());
  none.perform(prb);
  EXPECT_EQ(prb.units(), before);
  EXPECT_EQ(prb.units()->head(), only);
  EXPECT_EQ(prb.units()->tail(), nullptr);
}

TEST_F(InequalitySplittingTest, TwoSplitsAndTheirPlaceInTheList)
{
  TermList a = t("is_a"), b = t("is_b"), fx = t("is_f", {X(0)}), gx = t("is_g", {X(0)});
  Clause* first = clause({lit("is_r", true, {X(0)})});
  // The inequalities stand at positions 0 and 2, with the ground side written once on the right
  // and once on the left, and the literal between them must keep its place.
  Clause* two = clause({neq(fx, a), lit("is_r", false, {X(0)}), neq(b, gx)});
  Clause* last = clause({lit("is_r", true, {a})});
  UnitList* units = new UnitList(first, new UnitList(two, new UnitList(last, nullptr)));
  InequalitySplitting is(*env.options);
  EXPECT_TRUE(is.perform(units));
  std::vector<Unit*> res = toVector(units);
  ASSERT_EQ(res.size(), 5u);
  EXPECT_EQ(res[0], first);
  // The name clauses, the last made first, go just before the last unit.
  unsigned pb = nameOf(res[2], b);
  unsigned pa = nameOf(res[3], a);
  EXPECT_NE(pa, pb);
  EXPECT_EQ(res[4], last);
  Clause* split = static_cast<Clause*>(res[1]);
  ASSERT_EQ(split->length(), 3u);
  EXPECT_EQ((*split)[0], Literal::create(pa, 1, true, false, &fx));
  EXPECT_EQ((*split)[1], (*two)[1]);
  EXPECT_EQ((*split)[2], Literal::create(pb, 1, true, false, &gx));
  // The name clauses follow the original in list order, so the name of b, the later literal, comes
  // before the name of a.
  EXPECT_EQ(premisesOf(split), (std::vector<Unit*>{two, res[2], res[3]}));
}

TEST_F(InequalitySplittingTest, ProblemInvalidatedOnlyOnChange)
{
  TermList a = t("is_a"), fx = t("is_f", {X(0)});
  Kernel::Problem prb(new UnitList(clause({neq(a, fx)}), nullptr));
  prb.getProperty();
  // Asking before the split makes the problem cache a yes, which the last check needs in order to
  // show that perform drops it. The clause's one equality literal is a != f(X0), and splitting
  // removes it.
  ASSERT_TRUE(prb.hasEquality());
  InequalitySplitting is(*env.options);
  is.perform(prb);
  std::vector<Unit*> res = toVector(prb.units());
  ASSERT_EQ(res.size(), 2u);
  EXPECT_EQ(res[1]->inference()->rule(), Inference::INEQUALITY_SPLITTING);
  // The cached yes answer was forgotten, so the rescan finds no equality now.
  EXPECT_FALSE(prb.hasEquality());
}
