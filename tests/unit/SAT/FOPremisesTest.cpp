// tests/unit/SAT/FOPremisesTest.cpp
//
// Tracing a SAT clause's derivation back to the first-order units it came
// from, and the first-order inference of a clause derived by a refutation.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "tests/unit/SAT/SatClauses.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using SAT::SATClause;
using SAT::SATClauseList;
using SAT::SATInference;

Clause* unitClause(const char* name) { return clause({lit(name, true, {t("fop_a")})}); }

SATClause* converted(Clause* origin, std::vector<int> lits)
{
  SATClause* sc = SatClauses::clause(lits);
  sc->setInference(new SAT::FOConversionInference(origin));
  return sc;
}

/** A clause derived from @b premises, in this list order. */
SATClause* derived(std::vector<SATClause*> premises, std::vector<int> lits = {})
{
  SATClauseList* list = nullptr;
  for (size_t i = premises.size(); i > 0; i--) {
    list = SATClauseList::push(premises[i - 1], list);
  }
  SATClause* sc = SatClauses::clause(lits);
  sc->setInference(new SAT::PropInference(list));
  return sc;
}

std::vector<Unit*> foPremises(SATClause* sc)
{
  std::vector<Unit*> res;
  Lib::List<Unit*>* list = SATInference::getFOPremises(sc);
  for (Lib::List<Unit*>* it = list; it; it = it->tail()) {
    res.push_back(it->head());
  }
  Lib::List<Unit*>::destroy(list);
  return res;
}

TEST(FOPremises, LeavesGiveTheirOriginAndAssumptionsNothing)
{
  Clause* u = unitClause("fop_u");
  SATClause* a = converted(u, {1});
  EXPECT_EQ(foPremises(a), std::vector<Unit*>{u});
  SAT::SATClauseStack axioms;
  SATInference::collectPropAxioms(a, axioms);
  ASSERT_EQ(axioms.size(), 1u);
  EXPECT_EQ(axioms[0], a);

  SATClause* assumption = SatClauses::clause({2});
  assumption->setInference(new SAT::AssumptionInference());
  EXPECT_TRUE(foPremises(assumption).empty());
  EXPECT_TRUE(foPremises(derived({assumption})).empty());
}

TEST(FOPremises, OrderFollowsTheWalkAndEachUnitStaysAtItsLastCollection)
{
  Clause* u = unitClause("fop_u");
  Clause* v = unitClause("fop_v");
  // A then B: B is popped first.
  EXPECT_EQ(foPremises(derived({converted(u, {1}), converted(v, {-1})})), (std::vector<Unit*>{v, u}));
  // A, B, D from U, V, U: collected U (from D), V, U (from A).
  EXPECT_EQ(foPremises(derived({converted(u, {1}), converted(v, {2}), converted(u, {-1, -2})})),
            (std::vector<Unit*>{v, u}));
}

TEST(FOPremises, ASharedPremiseIsHandledOnce)
{
  Clause* u = unitClause("fop_u");
  Clause* v = unitClause("fop_v");
  SATClause* a = converted(u, {1});
  SATClause* b = converted(v, {-1, 2});
  SATClause* left = derived({a, b}, {2});
  SATClause* right = derived({b}, {-1, 2});
  SATClause* top = derived({left, right, a});
  SAT::SATClauseStack axioms;
  axioms.push(a); // what the stack held before stays below, made unique with the rest
  SATInference::collectPropAxioms(top, axioms);
  ASSERT_EQ(axioms.size(), 2u);
  EXPECT_EQ(axioms[0], a);
  EXPECT_EQ(axioms[1], b);
  // a is popped first (last in the list), then b through right; left adds nothing.
  EXPECT_EQ(foPremises(top), (std::vector<Unit*>{u, v}));
}

TEST(FOPremises, RefutationInferenceHoldsItsPremisesAndShrinksThemOnce)
{
  Clause* u = unitClause("fop_u");
  Clause* v = unitClause("fop_v");
  Clause* w = unitClause("fop_w");
  unsigned uRefs = u->refCnt();
  unsigned wRefs = w->refCnt();
  SATClause* a = converted(u, {1});
  SATClause* b = converted(v, {-1, -3});
  SATClause* c = converted(w, {2});
  SATClauseList* satPremises = SATClauseList::push(a, SATClauseList::push(b, SATClauseList::push(c, nullptr)));
  SAT::SATLiteralStack assumptions;
  assumptions.push(SatClauses::lit(3));
  SAT::InferenceFromSatRefutation* inf = new SAT::InferenceFromSatRefutation(
      Inference::SAT_SPLITTING_REFUTATION, SATInference::getFOPremises(derived({c, a, b})), satPremises, assumptions);
  assumptions.push(SatClauses::lit(4)); // the inference keeps its own copy
  EXPECT_EQ(u->refCnt(), uRefs + 2);    // the conversion inference and the refutation inference
  EXPECT_EQ(w->refCnt(), wRefs + 2);
  EXPECT_FALSE(inf->minimized());
  EXPECT_EQ(inf->satPremises(), satPremises);
  ASSERT_EQ(inf->usedAssumptions().size(), 1u);
  EXPECT_EQ(inf->usedAssumptions()[0], SatClauses::lit(3));

  auto premises = [inf]() {
    std::vector<Unit*> res;
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      res.push_back(inf->next(it));
    }
    return std::set<Unit*>(res.begin(), res.end());
  };
  EXPECT_EQ(premises(), (std::set<Unit*>{u, v, w}));
  // a, b and the assumption 3 are unsatisfiable without c.
  inf->minimizePremises();
  EXPECT_TRUE(inf->minimized());
  EXPECT_EQ(premises(), (std::set<Unit*>{u, v}));
  EXPECT_EQ(u->refCnt(), uRefs + 2);
  EXPECT_EQ(w->refCnt(), wRefs + 1);
  EXPECT_EQ(inf->satPremises(), satPremises);
  inf->minimizePremises();
  EXPECT_EQ(premises(), (std::set<Unit*>{u, v}));
  inf->destroy();
  EXPECT_EQ(u->refCnt(), uRefs + 1);
}

} // namespace
