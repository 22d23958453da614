// Clause flattening: the literal order and fresh-variable numbering of the
// result, the equality resolution chain before it, and what stays the same
// clause object.
#include <gtest/gtest.h>

#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "FMB/ClauseFlattening.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using FMB::ClauseFlattening;

namespace {

// Runs hand-made clauses through ClauseFlattening and compares the result literal by literal,
// including variable numbers and order. Clauses that need no work must come back as the same
// object, and changed ones must name the right rule and premise. Resolving negative variable
// equalities is tested both through flatten and by itself.
TermList a() { return t("cf_a"); }
TermList b() { return t("cf_b"); }
TermList f(TermList x) { return t("cf_f", {x}); }
TermList g(TermList x) { return t("cf_g", {x}); }

} // namespace

TEST(ClauseFlattening, DeepTermsAreNamedInStackOrder)
{
  // Subterms wait on a stack, so the one named last is defined first: f(a) = g(b) becomes X1 = X2,
  // and g is unfolded before f. In the negative equality a single variable X1 stands for both
  // sides, so no X1 != X2 remains.
  struct Case {
    const char* name;
    Clause* input;
    std::vector<Literal*> expected;
  } cases[] = {
      {"predicate over f(a)", clause({lit("cf_p", true, {f(a()), X(0)})}),
       {lit("cf_p", true, {X(1), X(0)}), eq(false, f(X(2)), X(1)), eq(false, a(), X(2))}},
      {"ground positive equality", clause({eq(true, f(a()), g(b()))}),
       {eq(true, X(1), X(2)), eq(false, g(X(3)), X(2)), eq(false, b(), X(3)), eq(false, f(X(4)), X(1)),
        eq(false, a(), X(4))}},
      {"ground negative equality", clause({eq(false, f(a()), g(b()))}),
       {eq(false, g(X(2)), X(1)), eq(false, b(), X(2)), eq(false, f(X(3)), X(1)), eq(false, a(), X(3))}},
      {"fresh variables after the largest", clause({lit("cf_p", true, {f(X(5)), X(0)})}),
       {lit("cf_p", true, {X(6), X(0)}), eq(false, f(X(5)), X(6))}},
      {"same subterm twice, two variables", clause({lit("cf_q", true, {a(), a()})}),
       {lit("cf_q", true, {X(1), X(2)}), eq(false, a(), X(2)), eq(false, a(), X(1))}},
  };
  for (const Case& c : cases) {
    Clause* res = ClauseFlattening::flatten(c.input);
    // Stops here if nothing changed, because the premise check below assumes a newly derived
    // clause.
    ASSERT_NE(res, c.input) << c.name;
    EXPECT_EQ(literalsOf(res), c.expected) << c.name << ": " << res->toString();
    EXPECT_EQ(res->inference()->rule(), Inference::FLATTENING_FINITE_MODEL_BUILDING) << c.name;
    EXPECT_EQ(onlyPremise(res), c.input) << c.name;
    for (Literal* l : literalsOf(res)) {
      EXPECT_TRUE(ClauseFlattening::isShallow(l)) << c.name << ": " << l->toString();
    }
  }
}

TEST(ClauseFlattening, ShallowClausesStayTheSameObject)
{
  // The empty clause and a clause with a repeated literal are included: flattening neither fails
  // on the one nor merges duplicates in the other.
  Clause* cases[] = {
      clause({}),
      clause({eq(true, X(0), X(1))}),
      clause({eq(true, t("cf_h", {X(1), X(2)}), X(0)), eq(false, a(), X(0))}),
      clause({lit("cf_p", false, {X(0), X(1)}), lit("cf_p", false, {X(0), X(1)})}),
  };
  for (Clause* c : cases) {
    EXPECT_EQ(ClauseFlattening::flatten(c), c) << c->toString();
    EXPECT_EQ(ClauseFlattening::resolveNegativeVariableEqualities(c), c) << c->toString();
  }
  // Three ways to be not shallow: a negative equality between variables, a function nested in
  // another, and an equality without a variable side.
  EXPECT_FALSE(ClauseFlattening::isShallow(eq(false, X(0), X(1))));
  EXPECT_FALSE(ClauseFlattening::isShallow(eq(true, f(f(X(0))), X(1))));
  EXPECT_FALSE(ClauseFlattening::isShallow(eq(true, a(), b())));
}

TEST(ClauseFlattening, NegativeVariableEqualitiesAreResolvedLastFirst)
{
  // X0 != X1, p(X0, X1) becomes p(X1, X1).
  Clause* c1 = clause({eq(false, X(0), X(1)), lit("cf_p", true, {X(0), X(1)})});
  Clause* r1 = ClauseFlattening::flatten(c1);
  EXPECT_EQ(literalsOf(r1), std::vector<Literal*>({lit("cf_p", true, {X(1), X(1)})}));
  // After the resolution p(X1, X1) is already shallow, so flatten adds no step of its own and the
  // rule stays that of the resolution.
  EXPECT_EQ(r1->inference()->rule(), Inference::EQUALITY_RESOLUTION);
  EXPECT_EQ(onlyPremise(r1), c1);

  // X0 != X1, X1 != X2, X0 = X2: X1 != X2 first, then X0 != X2, ending in X2 = X2.
  Clause* c2 = clause({eq(false, X(0), X(1)), eq(false, X(1), X(2)), eq(true, X(0), X(2))});
  Clause* r2 = ClauseFlattening::resolveNegativeVariableEqualities(c2);
  EXPECT_EQ(literalsOf(r2), std::vector<Literal*>({eq(true, X(2), X(2))}));
  // Each resolved equality makes its own clause, so two steps lie between r2 and c2. The tautology
  // X2 = X2 is kept because it is positive.
  Clause* middle = static_cast<Clause*>(onlyPremise(r2));
  EXPECT_EQ(onlyPremise(middle), c2);

  // A variable equal to itself goes without a binding: exactly one new clause.
  Clause* c3 = clause({eq(false, X(0), X(0)), lit("cf_p", true, {X(0), X(1)})});
  Clause* r3 = ClauseFlattening::resolveNegativeVariableEqualities(c3);
  EXPECT_EQ(literalsOf(r3), std::vector<Literal*>({lit("cf_p", true, {X(0), X(1)})}));
  EXPECT_EQ(onlyPremise(r3), c3);
}
