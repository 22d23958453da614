// Equality resolution and equality factoring on single clauses: which literals
// take part, the unifier's effect on the rest, the ordering conditions of
// factoring, and the shape (literal order, age, input type, premise) of the
// conclusions.
#include <gtest/gtest.h>

#include <vector>

#include "Inferences/EqualityFactoring.hpp"
#include "Inferences/EqualityResolution.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::EqualityFactoring;
using Inferences::EqualityResolution;
using Lib::env;

namespace {

/** A clause with its first @b sel literals selected. */
Clause* selected(std::initializer_list<Literal*> lits, unsigned sel, Unit::InputType type = Unit::AXIOM)
{
  Clause* c = clause(lits, type);
  c->setSelected(sel);
  return c;
}

std::vector<Clause*> factors(Clause* premise)
{
  EngineTest::EngineHarness h(units({premise}));
  EqualityFactoring ef;
  ef.attach(&h.alg);
  std::vector<Clause*> res = collect(ef.generateClauses(premise));
  ef.detach();
  return res;
}

} // namespace

TEST(EqualityResolution, ResolvesSelectedDisequalitiesWhoseSidesUnify)
{
  TermList a = t("er_a");
  struct Case {
    Clause* premise;
    std::vector<std::vector<Literal*>> expected;
  };
  std::vector<Case> cases = {
      {selected({eq(false, X(0), a), lit("er_p", true, {X(0)})}, 1), {{lit("er_p", true, {a})}}},
      {selected({eq(false, a, t("er_b"))}, 1), {}},
      {selected({eq(false, X(0), t("er_f", {X(0)}))}, 1), {}},  // occurs check
      {selected({eq(false, X(0), X(1))}, 1), {{}}},
      {selected({lit("er_p", true, {X(0)}), eq(false, X(0), a)}, 1), {}},  // disequality not selected
      {selected({eq(true, X(0), a), lit("er_p", true, {X(0)})}, 2), {}},
      {selected({lit("er_q", false, {X(0)}), lit("er_p", true, {X(0)})}, 2), {}},
      // two selected disequalities, one resolvent each, in clause order
      {selected({eq(false, X(0), a), eq(false, t("er_f", {X(1)}), t("er_f", {a})), lit("er_p", true, {X(0), X(1)})},
                2),
       {{eq(false, t("er_f", {X(1)}), t("er_f", {a})), lit("er_p", true, {a, X(1)})},
        {eq(false, X(0), a), lit("er_p", true, {X(0), a})}}},
  };
  EqualityResolution er;
  for (const Case& c : cases) {
    c.premise->setAge(4);
    unsigned before = env.statistics->equalityResolution;
    std::vector<Clause*> res = collect(er.generateClauses(c.premise));
    EXPECT_EQ(env.statistics->equalityResolution - before, c.expected.size()) << c.premise->toString();
    ASSERT_EQ(res.size(), c.expected.size()) << c.premise->toString();
    for (size_t i = 0; i < res.size(); i++) {
      std::vector<Literal*> lits = literalsOf(res[i]);
      // Variables of the conclusion are renamed: compare the ground ones and the shape.
      ASSERT_EQ(lits.size(), c.expected[i].size()) << c.premise->toString();
      for (size_t j = 0; j < lits.size(); j++) {
        if (c.expected[i][j]->ground()) {
          EXPECT_EQ(lits[j], c.expected[i][j]) << c.premise->toString();
        } else {
          EXPECT_EQ(lits[j]->functor(), c.expected[i][j]->functor()) << c.premise->toString();
        }
      }
      EXPECT_EQ(res[i]->age(), 5u);
      EXPECT_EQ(res[i]->inference()->rule(), Inference::EQUALITY_RESOLUTION);
      EXPECT_EQ(onlyPremise(res[i]), c.premise);
    }
  }
}

TEST(EqualityResolution, TryResolveEqualityKeepsTheInputTypeAndNeedsAUnifier)
{
  Literal* dis = eq(false, t("ert_f", {X(0)}), t("ert_f", {t("ert_a")}));
  Clause* c = clause({lit("ert_p", true, {X(0)}), dis}, Unit::NEGATED_CONJECTURE);
  Clause* r = EqualityResolution::tryResolveEquality(c, dis);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(literalsOf(r), (std::vector<Literal*>{lit("ert_p", true, {t("ert_a")})}));
  EXPECT_EQ(r->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(onlyPremise(r), c);

  Literal* noUnifier = eq(false, t("ert_f", {X(0)}), t("ert_g", {X(0)}));
  EXPECT_EQ(EqualityResolution::tryResolveEquality(clause({noUnifier}), noUnifier), nullptr);
}

TEST(EqualityFactoring, CombinesTheSelectedEqualityWithAPartnerOfAUnifiableSide)
{
  // h(h(X)) = g(a) | h(h(b)) = c: X := b gives g(a) != c | h(h(b)) = g(a), the
  // disequality first, the selected literal kept, the partner removed.
  TermList ga = t("ef_g", {t("ef_a")});
  TermList c = t("ef_c");
  TermList hhb = t("ef_h", {t("ef_h", {t("ef_b")})});
  Clause* premise = selected({eq(true, t("ef_h", {t("ef_h", {X(0)})}), ga), eq(true, hhb, c)}, 1);
  premise->setAge(2);
  unsigned before = env.statistics->equalityFactoring;
  std::vector<Clause*> res = factors(premise);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{eq(false, ga, c), eq(true, hhb, ga)}));
  EXPECT_EQ(res[0]->age(), 3u);
  EXPECT_EQ(res[0]->inference()->rule(), Inference::EQUALITY_FACTORING);
  EXPECT_EQ(onlyPremise(res[0]), premise);
  EXPECT_EQ(env.statistics->equalityFactoring - before, 1u);
}

TEST(EqualityFactoring, EqualRightSidesDoNotBlockTheInference)
{
  TermList c = t("efe_c");
  TermList hhb = t("efe_h", {t("efe_h", {t("efe_b")})});
  Clause* premise = selected({eq(true, t("efe_h", {t("efe_h", {X(0)})}), c), eq(true, hhb, c)}, 1);
  std::vector<Clause*> res = factors(premise);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{eq(false, c, c), eq(true, hhb, c)}));
}

TEST(EqualityFactoring, YieldsNothingWhereTheRuleDoesNotApply)
{
  TermList a = t("efn_a");
  TermList hhb = t("efn_h", {t("efn_h", {t("efn_b")})});
  TermList hhX = t("efn_h", {t("efn_h", {X(0)})});
  typeFunction("efn_n", {}, Kernel::Sorts::SORT_INTEGER);
  typeFunction("efn_m", {}, Kernel::Sorts::SORT_INTEGER);
  Literal* intEq = Literal::createEquality(true, t("efn_n"), t("efn_m"), Kernel::Sorts::SORT_INTEGER);
  struct Case {
    const char* what;
    Clause* premise;
  };
  for (Case c : std::initializer_list<Case>{
           {"unit", selected({eq(true, hhX, a)}, 1)},
           {"partner side greater than the selected right side", selected({eq(true, hhX, a), eq(true, hhb, t("efn_g", {a}))}, 1)},
           {"selected sides equal", selected({eq(true, hhb, hhb), eq(true, hhb, a)}, 1)},
           {"only a negative equality selected", selected({eq(false, hhX, a), eq(true, hhb, a)}, 1)},
           {"no partner side unifies", selected({eq(true, hhX, a), eq(true, t("efn_g", {a}), a)}, 1)},
           {"partner of another sort", selected({eq(true, X(0), a), intEq}, 1)},
       }) {
    EXPECT_TRUE(factors(c.premise).empty()) << c.what;
  }
}

TEST(EqualityFactoring, UnselectedPartnersAndBothSidesOfIncomparableEqualitiesTakePart)
{
  // X = a | Y = b, first selected: X and a are incomparable, so both are
  // left-hand sides; X unifies with Y and with b, a with Y.
  TermList a = t("efi_a");
  TermList b = t("efi_b");
  Clause* premise = selected({eq(true, X(0), a), eq(true, X(1), b)}, 1);
  std::vector<Clause*> res = factors(premise);
  // Of X := Y and X := b exactly one passes the ordering conditions (whichever
  // of a and b is smaller decides); Y := a always does.
  ASSERT_EQ(res.size(), 2u);
  unsigned fromYa = 0;
  for (Clause* r : res) {
    // The selected literal stays (instantiated) after the new disequality; the partner goes.
    ASSERT_EQ(r->length(), 2u);
    EXPECT_TRUE((*r)[0]->isEquality() && (*r)[0]->isNegative());
    EXPECT_TRUE((*r)[1]->isEquality() && (*r)[1]->isPositive());
    if ((*r)[0]->ground() || (*r)[1]->ground()) {
      continue;
    }
    // Y := a: X != b | X = a (shared equalities keep their own argument order).
    TermList v = (*r)[1]->nthArgument(0)->isVar() ? *(*r)[1]->nthArgument(0) : *(*r)[1]->nthArgument(1);
    EXPECT_EQ(literalsOf(r), (std::vector<Literal*>{eq(false, v, b), eq(true, v, a)}));
    fromYa++;
  }
  EXPECT_EQ(fromYa, 1u);
}
