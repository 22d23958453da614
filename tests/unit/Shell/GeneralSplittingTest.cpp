// General splitting: which clauses are split, the component and remainder
// clauses with their naming literals, repeated splitting of the remainder,
// the order of the resulting unit and clause lists, and the problem flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Shell/GeneralSplitting.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;
using Lib::env;
using Shell::GeneralSplitting;

namespace {

/** The input clause of @b lits with role hypothesis. */
Clause* hypothesis(std::initializer_list<Literal*> lits) { return clause(lits, Unit::HYPOTHESIS); }

typedef Lib::List<Unit*> UnitList;

// Copies the pointers in list order. The cast is unchecked, so the list may hold nothing but
// clauses, as in the tests below.
std::vector<Clause*> toVector(UnitList* l)
{
  std::vector<Clause*> res;
  for (; l; l = l->tail()) {
    res.push_back(static_cast<Clause*>(l->head()));
  }
  return res;
}

// Makes the problem's flag for its computed property readable, so that a test can look at it
// without calling getProperty.
class ProbeProblem : public Kernel::Problem {
public:
  using Kernel::Problem::Problem;
  bool propertyValid() const { return _propertyValid; }
};

/** The last literal of @b c, the naming literal of a component or remainder. */
Literal* naming(Clause* c) { return (*c)[c->length() - 1]; }

} // namespace

// No clause here has a literal that can be separated from the rest by its variables. They are, in
// turn, empty, a single literal, two literals over the same variable, all ground, and two literals
// over the same two variables, whose order does not matter.
TEST(GeneralSplitting, ClausesThatAreNotSplit)
{
  TermList a = t("gs_a");
  for (Clause* c : {hypothesis({}), hypothesis({lit("gs_p", true, {X(0)})}),
                    hypothesis({lit("gs_p", true, {X(0)}), lit("gs_q", true, {X(0)})}),
                    hypothesis({lit("gs_p", true, {a}), lit("gs_q", true, {a})}),
                    hypothesis({lit("gs_r", true, {X(0), X(1)}), lit("gs_s", true, {X(1), X(0)})})}) {
    UnitList* units = new UnitList(c, nullptr);
    GeneralSplitting gs;
    EXPECT_FALSE(gs.apply(units)) << c->toString();
    // Left alone means the same clause object in the same one-element list.
    EXPECT_EQ(units->head(), c);
    EXPECT_EQ(units->tail(), nullptr);
  }
}

TEST(GeneralSplitting, TwoIndependentLiteralsGetAPropositionalName)
{
  // px and qy share no variable, so they can be separated with a name that needs no arguments; ra
  // has no variable at all.
  Literal* px = lit("gs_p", true, {X(0)});
  Literal* qy = lit("gs_q", true, {X(1)});
  Literal* ra = lit("gs_r", true, {t("gs_a")});
  Clause* c = hypothesis({px, qy, ra});
  // An age other than the one a new clause would be likely to have, so that the check below shows
  // it was passed on to both results.
  c->setAge(3);
  // The map is installed for this test only. It starts empty, so an entry found afterwards was
  // added by the splitting.
  env.clausePriorities = new Lib::DHMap<Unit*, unsigned>();
  UnitList* units = new UnitList(c, nullptr);
  GeneralSplitting gs;
  EXPECT_TRUE(gs.apply(units));
  std::vector<Clause*> res = toVector(units);
  ASSERT_EQ(res.size(), 2u);
  Clause* rem = res[0];
  Clause* comp = res[1];
  ASSERT_EQ(comp->length(), 2u);
  ASSERT_EQ(rem->length(), 3u);
  Literal* chosen = (*comp)[0];
  // Either literal may be chosen as the component, so the remaining checks are phrased in terms of
  // the chosen one and the other one.
  EXPECT_TRUE(chosen == px || chosen == qy);
  Literal* other = chosen == px ? qy : px;
  EXPECT_EQ((*rem)[0], other);
  // The ground literal stays with the remainder.
  EXPECT_EQ((*rem)[1], ra);
  Literal* name = naming(comp);
  EXPECT_TRUE(name->isPositive());
  EXPECT_EQ(name->arity(), 0u);
  // The name is positive in the component and negated in the remainder. If px is chosen, the
  // results are px | name and qy | ra | ~name, and resolving on the name gives back the input
  // clause.
  EXPECT_EQ(naming(rem), Literal::complementaryLiteral(name));
  EXPECT_EQ(env.signature->predicateName(name->functor()).substr(0, 2), "sP");

  EXPECT_EQ(comp->inference()->rule(), Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION);
  // The component introduces the new name and is recorded without premises; the link to the input
  // clause is kept by the remainder.
  EXPECT_TRUE(premisesOf(comp).empty());
  EXPECT_EQ(rem->inference()->rule(), Inference::GENERAL_SPLITTING);
  EXPECT_EQ(premisesOf(rem), (std::vector<Unit*>{c, comp}));
  for (Clause* x : {comp, rem}) {
    EXPECT_EQ(x->age(), 3u);
    EXPECT_EQ(x->inputType(), Unit::HYPOTHESIS);
  }
  unsigned prio;
  // Only the component receives an entry of its own.
  EXPECT_TRUE(env.clausePriorities->find(comp, prio));
  EXPECT_FALSE(env.clausePriorities->find(rem, prio));
  // The map is global, so it is freed and the pointer reset; otherwise later tests would work with
  // freed memory.
  delete env.clausePriorities;
  env.clausePriorities = nullptr;
}

TEST(GeneralSplitting, ComponentIsNamedOverTheNeighbours)
{
  // The literals share only X1, so the name must carry it: if the first is chosen, the results are
  // gs_p2(X0,X1) | name(X1) and gs_q2(X1,X2) | ~name(X1).
  Literal* pxy = lit("gs_p2", true, {X(0), X(1)});
  Literal* qyz = lit("gs_q2", true, {X(1), X(2)});
  UnitList* units = new UnitList(hypothesis({pxy, qyz}), nullptr);
  GeneralSplitting gs;
  EXPECT_TRUE(gs.apply(units));
  std::vector<Clause*> res = toVector(units);
  ASSERT_EQ(res.size(), 2u);
  Clause* rem = res[0];
  Clause* comp = res[1];
  ASSERT_EQ(comp->length(), 2u);
  ASSERT_EQ(rem->length(), 2u);
  EXPECT_TRUE((*comp)[0] == pxy || (*comp)[0] == qyz);
  Literal* name = naming(comp);
  ASSERT_EQ(name->arity(), 1u);
  EXPECT_EQ(*name->nthArgument(0), X(1));
  EXPECT_EQ(naming(rem), Literal::complementaryLiteral(name));
}

TEST(GeneralSplitting, RemainderIsSplitAgain)
{
  // A chain in which neighbours share one variable. After one literal has been split off, the
  // other two can still be separated, so the remainder is split a second time.
  Literal* p = lit("gs_p3", true, {X(0), X(1)});
  Literal* q = lit("gs_q3", true, {X(1), X(2)});
  Literal* r = lit("gs_r3", true, {X(2), X(3)});
  Clause* unsplit = hypothesis({lit("gs_s3", true, {X(0)})});
  Clause* c = hypothesis({p, q, r});
  UnitList* units = new UnitList(unsplit, new UnitList(c, nullptr));
  GeneralSplitting gs;
  EXPECT_TRUE(gs.apply(units));
  std::vector<Clause*> res = toVector(units);
  // The final remainder, the second component, the first component, then the clauses left alone.
  ASSERT_EQ(res.size(), 4u);
  Clause* rem = res[0];
  Clause* k2 = res[1];
  Clause* k1 = res[2];
  EXPECT_EQ(res[3], unsplit);
  EXPECT_EQ(premisesOf(rem)[1], k2);
  // The first remainder was itself replaced and is not in the resulting list, so it is reached
  // through the premises of the final one.
  Clause* rem1 = static_cast<Clause*>(premisesOf(rem)[0]);
  EXPECT_EQ(premisesOf(rem1), (std::vector<Unit*>{c, k1}));
  // Each split takes out one literal and adds one naming literal, so the length stays at three:
  // one input literal and two negated names.
  EXPECT_EQ(rem->length(), 3u);
}

TEST(GeneralSplitting, ClauseListOrder)
{
  Literal* p = lit("gs_p4", true, {X(0), X(1)});
  Literal* q = lit("gs_q4", true, {X(1), X(2)});
  Literal* r = lit("gs_r4", true, {X(2), X(3)});
  Clause* c = hypothesis({p, q, r});
  Lib::List<Clause*>* cls = new Lib::List<Clause*>(c, nullptr);
  GeneralSplitting gs;
  // The form for clause lists orders its results differently from the one for units: components
  // come first, in the order they were made, and the final remainder comes last.
  EXPECT_TRUE(gs.apply(cls));
  std::vector<Clause*> res;
  for (Lib::List<Clause*>* l = cls; l; l = l->tail()) {
    res.push_back(l->head());
  }
  ASSERT_EQ(res.size(), 3u);
  // K1, K2, R.
  EXPECT_EQ(res[0]->inference()->rule(), Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION);
  EXPECT_EQ(res[1]->inference()->rule(), Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION);
  // The remainder's second premise is the component of the last split, which tells the two
  // components apart.
  EXPECT_EQ(premisesOf(res[2])[1], res[1]);
}

TEST(GeneralSplitting, ProblemPropertyInvalidatedOnlyOnChange)
{
  ProbeProblem same(new UnitList(hypothesis({lit("gs_p5", true, {X(0)}), lit("gs_q5", true, {X(0)})}), nullptr));
  // Computes the property first, so that the flag is set and a later change to it can be seen.
  same.getProperty();
  GeneralSplitting gs;
  gs.apply(same);
  // Both literals use X0, so nothing was split and the computed property still describes the
  // problem.
  EXPECT_TRUE(same.propertyValid());

  ProbeProblem split(new UnitList(hypothesis({lit("gs_p5", true, {X(0)}), lit("gs_q5", true, {X(1)})}), nullptr));
  split.getProperty();
  // The same splitter object is used again. Here the literals have different variables, so the
  // clause is replaced and the property computed before no longer counts as valid.
  gs.apply(split);
  EXPECT_FALSE(split.propertyValid());
}
