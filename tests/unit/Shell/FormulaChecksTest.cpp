// The shape predicates behind the preprocessing assertions: each accepts the
// forms its transformation leaves and refuses every way out of them, so that an
// assertion can neither pass vacuously nor fire on a correct result. They exist
// only in the build with assertions (the sanitizer build).
#include <gtest/gtest.h>

#include "Lib/Assertion.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Flattening.hpp"
#include "Shell/FormulaChecks.hpp"

#include "FormulaBuilders.hpp"

#if TOLMARA_ASSERTIONS

using namespace FormulaBuilders;
namespace FC = Shell::FormulaChecks;

namespace {

// Checks the shape predicates in two ways. The small wrappers fix the mode flag of the
// two-argument predicates, so that a table of plain function pointers can hold them next to the
// one-argument ones, and the first test compares each row's verdict with the expected one. The
// second test applies the flatness predicate to real flattening results, which ties the accepted
// shape to what the transformation produces.
bool ennf(const Formula* f) { return FC::inNormalForm(f, false); }
// The flag makes the predicate refuse equivalence and exclusive or as well, which the form above
// still accepts.
bool nnf(const Formula* f) { return FC::inNormalForm(f, true); }
// Strict form: a conjunction directly under a conjunction, or a disjunction directly under a
// disjunction, is refused.
bool flatJunctions(const Formula* f) { return FC::flat(f, true); }
// Lenient form: p & (q & r) passes, while double negations and directly nested quantifiers of one
// kind are still refused.
bool flatBelowJunctions(const Formula* f) { return FC::flat(f, false); }

// A variable used as a formula. In the rows below its negation is accepted in normal form, whereas
// the negation of an ordinary atom is refused because that could have been a complementary
// literal.
Formula* boolTerm() { return new Kernel::BoolTermFormula(X(7)); }

TEST(FormulaChecks, EachShapeAcceptsItsFormsAndRefusesEveryWayOut)
{
  // The shape text only labels a failure message; the verdict comes from the function pointer.
  struct Case {
    const char* shape;
    bool (*holds)(const Formula*);
    Formula* formula;
    bool expected;
  };
  // Shared by many rows, which works because the predicates take their formula as const. Both X0
  // and X1 are free in it until a row binds them.
  Formula* pxy = pa("p", {X(0), X(1)});
  // Each refusing row breaks one rule. Binding only X0 over p(X0,X1) leaves X1 free, so the
  // formula is neither closed nor skolemised. Binding is counted over the whole formula, so X0
  // bound in two separate conjuncts fails boundOnce just as a repeated variable in one list does.
  // A constant is accepted as folded only when it is the entire formula.
  const Case cases[] = {
      {"closed", FC::closed, Forall({0, 1}, pxy), true},
      {"closed", FC::closed, Forall({0}, pxy), false},
      {"closed", FC::closed, prop("q"), true},
      {"closed", FC::closed, Exists({0}, Forall({1}, And({pxy, pa("r", {X(0)})}))), true},

      {"boundOnce", FC::boundOnce, Forall({0}, Exists({1}, pxy)), true},
      {"boundOnce", FC::boundOnce, And({Forall({0}, pa("r", {X(0)})), Exists({0}, pa("r", {X(0)}))}), false},
      {"boundOnce", FC::boundOnce, Forall({0}, Forall({0}, pa("r", {X(0)}))), false},
      {"boundOnce", FC::boundOnce, Forall({0, 0}, pa("r", {X(0)})), false},

      {"constantsFolded", FC::constantsFolded, True(), true},
      {"constantsFolded", FC::constantsFolded, False(), true},
      {"constantsFolded", FC::constantsFolded, And({prop("p"), prop("q")}), true},
      {"constantsFolded", FC::constantsFolded, Or({prop("p"), True()}), false},
      {"constantsFolded", FC::constantsFolded, Forall({0}, Not(False())), false},

      {"ennf", ennf, Iff(prop("p"), Xor(prop("q"), Not(boolTerm()))), true},
      {"ennf", ennf, Imp(prop("p"), prop("q")), false},
      {"ennf", ennf, And({prop("p"), Not(prop("q"))}), false},
      {"nnf", nnf, Forall({0}, Or({pa("r", {X(0)}), Not(boolTerm())})), true},
      {"nnf", nnf, Or({prop("p"), Iff(prop("q"), prop("r"))}), false},
      {"nnf", nnf, Exists({0}, Xor(prop("q"), prop("r"))), false},

      {"hasDoubleNegation", FC::hasDoubleNegation, Or({prop("p"), Not(Not(prop("q")))}), true},
      {"hasDoubleNegation", FC::hasDoubleNegation, Not(And({Not(prop("p")), prop("q")})), false},

      {"flat", flatJunctions, And({prop("p"), Or({prop("q"), And({prop("r"), prop("s")})})}), true},
      {"flat", flatJunctions, Forall({0}, Exists({1}, Forall({2}, pxy))), true},
      {"flat", flatJunctions, Not(Iff(prop("p"), prop("q"))), true},
      {"flat", flatJunctions, Or({prop("p"), Or({prop("q"), prop("r")})}), false},
      {"flat", flatJunctions, Imp(prop("p"), And({prop("q"), And({prop("r"), prop("s")})})), false},
      {"flat", flatJunctions, Iff(prop("p"), Not(Not(prop("q")))), false},
      {"flat", flatJunctions, Not(prop("p")), false},
      {"flat", flatJunctions, Exists({0}, Exists({1}, pxy)), false},
      {"flat below junctions", flatBelowJunctions, And({prop("p"), And({prop("q"), prop("r")})}), true},
      {"flat below junctions", flatBelowJunctions, And({prop("p"), Not(Not(prop("q")))}), false},
      {"flat below junctions", flatBelowJunctions, Forall({0}, Forall({1}, pxy)), false},

      {"skolemised", FC::skolemised, Forall({0, 1}, Or({pxy, prop("q")})), true},
      {"skolemised", FC::skolemised, Forall({0}, Exists({1}, pxy)), false},
      {"skolemised", FC::skolemised, Forall({0}, pxy), false},

      {"clausifiable", FC::clausifiable, Forall({0}, And({pa("r", {X(0)}), Or({prop("p"), prop("q")})})), true},
      {"clausifiable", FC::clausifiable, And({prop("p"), Exists({0}, pa("r", {X(0)}))}), false},
      {"clausifiable", FC::clausifiable, Or({prop("p"), Not(boolTerm())}), false},
      {"clausifiable", FC::clausifiable, And({prop("p"), True()}), false},
      {"clausifiable", FC::clausifiable, Iff(prop("p"), prop("q")), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.holds(c.formula), c.expected) << c.shape << ": " << c.formula->toString();
  }
}

// Covers both settings of the flag: an input with a double negation may only be held to the
// lenient form, while inputs without one must come out strictly flat.
TEST(FormulaChecks, FlatteningLeavesAJunctionUnderItsKindOnlyWhereADoubleNegationWent)
{
  // p & ~~(q & r): the junction under the negations is no operand to splice.
  Formula* doubled = And({prop("p"), Not(Not(And({prop("q"), prop("r")})))});
  Formula* out = Shell::Flattening::flatten(doubled);
  EXPECT_EQ(out->toString(), "p & (q & r)");
  EXPECT_TRUE(FC::hasDoubleNegation(doubled));
  // The same result passes the lenient form and fails the strict one, so a caller may demand
  // strict flatness only if the formula it flattened had no double negation.
  EXPECT_TRUE(FC::flat(out, false));
  EXPECT_FALSE(FC::flat(out, true));

  // Each input hides a nested junction behind something else: a negation, two mergeable
  // quantifiers, or one side of an equivalence.
  Formula* inputs[] = {
      And({prop("p"), Not(And({prop("q"), And({prop("r"), Not(prop("s"))})}))}),
      Forall({0}, Forall({1}, Or({pa("p", {X(0), X(1)}), Or({Not(prop("q")), Exists({2}, pa("r", {X(2)}))})}))),
      Iff(Not(Or({prop("p"), Or({prop("q"), prop("r")})})), Xor(prop("s"), Not(prop("t")))),
  };
  for (Formula* f : inputs) {
    // Checks the precondition of the strict test on the next line; without it a failure there
    // could come from the input instead of the flattening.
    ASSERT_FALSE(FC::hasDoubleNegation(f)) << f->toString();
    EXPECT_TRUE(FC::flat(Shell::Flattening::flatten(f), true)) << f->toString();
  }
}

} // namespace

#endif // TOLMARA_ASSERTIONS
