// Problem properties: registration as the environment's current property, the
// category names, and the scan: categories, the feature bits, counters,
// sorts, interpreted operations (also of array sorts registered late), and
// walks of very deep terms.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Kernel/Problem.hpp"
#include "Lib/Environment.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "tests/unit/TestBuilders.hpp"

using Lib::env;
using Shell::Property;

// Construction makes a property current. Destruction clears env.property only if it still points
// at the dying object, and an earlier property never comes back by itself.
TEST(Property, RegistersItselfAsTheCurrentProperty)
{
  // env.property is global and shared with the other tests in the process, so the old pointer is
  // kept here and put back at the end.
  Shell::Property* before = env.property;
  {
    Property first;
    EXPECT_EQ(env.property, &first);
    {
      Property second;
      EXPECT_EQ(env.property, &second);
    }
    // The end of second leaves null, not &first: no stack of earlier properties is kept.
    EXPECT_EQ(env.property, nullptr);
    // Puts first back by hand, so that the check after the block shows its destructor clearing the
    // pointer.
    env.property = &first;
  }
  EXPECT_EQ(env.property, nullptr);
  Property* kept = new Property();
  Property* other = new Property();
  // kept is no longer current when it dies, so the registration of other must survive the delete.
  delete kept;
  EXPECT_EQ(env.property, other);
  delete other;
  env.property = before;
}

TEST(Property, CategoryNames)
{
  // Indexed by the numeric value of the category, so the order must match the enum exactly: 0 is
  // NEQ, 8 is UEQ. A category added or moved there needs the same change here and in the loop
  // bound.
  const char* names[] = {"NEQ", "HEQ", "PEQ", "HNE", "NNE", "FEQ", "FNE", "EPR", "UEQ"};
  for (int c = 0; c <= 8; c++) {
    EXPECT_EQ(Property::categoryToString(static_cast<Property::Category>(c)), names[c]);
  }
}

TEST(Problem, CachesItsPropertyUntilInvalidated)
{
  Kernel::Problem problem;
  Property* p = problem.getProperty();
  ASSERT_NE(p, nullptr);
  // The second call must return the same object, not the result of a new scan.
  EXPECT_EQ(problem.getProperty(), p);
  EXPECT_FALSE(problem.hadIncompleteTransformation());
  problem.reportIncompleteTransformation();
  EXPECT_TRUE(problem.hadIncompleteTransformation());
  problem.invalidateProperty();
  // After invalidation a property must again be available. Only non-null is checked, with no claim
  // about how its address relates to p.
  EXPECT_NE(problem.getProperty(), nullptr);
}

// ---- The scan ----

namespace {

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Unit;
using Lib::List;

/** The property of the units; owned by the caller. */
Property* scanned(std::initializer_list<Unit*> us)
{
  return Property::scan(units(us));
}

} // namespace

// With no units each condition holds vacuously: nothing breaks groundness, and no clause is
// anything but a unit equality. The report leaves out the clause and variable lines when there are
// no clauses.
TEST(PropertyScan, EmptyProblemIsGroundUnitEquality)
{
  Property* p = scanned({});
  EXPECT_EQ(p->category(), Property::UEQ);
  EXPECT_TRUE(p->hasProp(Property::IS_GROUND));
  EXPECT_EQ(p->atoms(), 0);
  EXPECT_EQ(p->goalClauses() + p->axiomClauses(), 0);
  EXPECT_EQ(p->terms(), 0);
  EXPECT_EQ(p->maxFunArity(), 0);
  EXPECT_EQ(p->toString(), "TPTP class: UEQ\nAtoms: 0 (0 equality)\n");
  delete p;
}

TEST(PropertyScan, Categories)
{
  TermList a = t("a");
  {
    // p(a) and ~p(a) use only a constant as argument and no equality, which gives EPR.
    Property* p = scanned({clause({lit("p", true, {a})}), clause({lit("p", false, {a})})});
    EXPECT_EQ(p->category(), Property::EPR);
    EXPECT_TRUE(p->hasProp(Property::IS_GROUND));
    EXPECT_EQ(p->atoms(), 2);
    delete p;
  }
  // Two unit equalities, f(X0) = X0 and f(f(X0)) = X0, reused below as the purely equational base.
  Clause* u1 = clause({eq(true, t("f", {X(0)}), X(0))});
  Clause* u2 = clause({eq(true, t("f", {t("f", {X(0)})}), X(0))});
  {
    Property* p = scanned({u1, u2});
    EXPECT_EQ(p->category(), Property::UEQ);
    EXPECT_FALSE(p->hasProp(Property::IS_GROUND));
    EXPECT_EQ(p->equalityAtoms(), 2);
    EXPECT_EQ(p->positiveEqualityAtoms(), 2);
    EXPECT_EQ(p->pureEquationalClauses(), 2);
    EXPECT_EQ(p->maxFunArity(), 1);
    // Occurrences are counted, not distinct variables: X0 stands twice in each of the two clauses,
    // so the total is 4 and the maximum in one clause is 2.
    EXPECT_EQ(p->totalNumberOfVariables(), 4);
    EXPECT_EQ(p->maxVariablesInClause(), 2);
    delete p;
  }
  {
    // g(X0) = a | X0 != b has two literals, so the set is no longer made of units; all atoms are
    // still equalities, which moves it from UEQ to PEQ.
    Clause* two = clause({eq(true, t("g", {X(0)}), a), eq(false, X(0), t("b"))});
    Property* p = scanned({u1, u2, two});
    EXPECT_EQ(p->category(), Property::PEQ);
    delete p;
  }
  {
    // Equality beside a predicate: HEQ when Horn, NEQ when not.
    Clause* h = clause({lit("q", true, {t("f", {X(0)})}), eq(false, X(0), a)});
    // Two positive literals make this clause non-Horn. Scanned together with the Horn clause h, it
    // alone turns the whole problem from HEQ to NEQ.
    Clause* nh = clause({lit("q", true, {X(0)}), eq(true, X(0), a)});
    Property* p = scanned({h});
    EXPECT_EQ(p->category(), Property::HEQ);
    delete p;
    p = scanned({h, nh});
    EXPECT_EQ(p->category(), Property::NEQ);
    delete p;
  }
  {
    // The argument f(X0) matters: a function applied to a variable keeps these equality-free
    // clauses out of EPR, so that HNE and NNE can be told apart.
    Clause* h = clause({lit("q", true, {t("f", {X(0)})}), lit("q", false, {X(0)})});
    Clause* nh = clause({lit("q", true, {t("f", {X(0)})}), lit("q", true, {X(0)})});
    Property* p = scanned({h});
    EXPECT_EQ(p->category(), Property::HNE);
    delete p;
    p = scanned({h, nh});
    EXPECT_EQ(p->category(), Property::NNE);
    delete p;
  }
}

// X = Y needs a positive equality of two different variables. A resolvable inequality needs a
// negative one with a variable on either side that does not occur in the other: X0 != f(X1)
// qualifies, X0 != f(X0) and X0 != X0 do not.
TEST(PropertyScan, VariableEqualities)
{
  struct Case { Literal* lit; bool xEqualsY; bool resolvable; };
  TermList a = t("a");
  for (auto c : std::initializer_list<Case>{
         {eq(true, X(0), X(1)), true, false},
         {eq(true, X(0), X(0)), false, false},
         {eq(false, X(0), X(1)), false, true},
         {eq(false, X(0), t("f", {X(1)})), false, true},
         {eq(false, t("f", {X(1)}), X(0)), false, true},
         {eq(false, X(0), t("f", {X(0)})), false, false},
         {eq(false, X(0), X(0)), false, false},
         {eq(false, a, t("b")), false, false}}) {
    // Each literal gets a property of its own, since a bit set by one row would otherwise still be
    // set for the next.
    Property* p = scanned({clause({c.lit})});
    EXPECT_EQ(p->hasProp(Property::HAS_X_EQUALS_Y), c.xEqualsY) << c.lit->toString();
    EXPECT_EQ(p->hasProp(Property::HAS_INEQUALITY_RESOLVABLE_WITH_DELETION), c.resolvable) << c.lit->toString();
    delete p;
  }
}

TEST(PropertyScan, GoalsAxiomsAndTheEmptyClause)
{
  TermList a = t("a");
  // A HYPOTHESIS clause is counted as a goal. With two positive literals it is not Horn, hence one
  // goal but no Horn goal below.
  Clause* hyp = clause({lit("p", true, {a}), lit("p", true, {t("b")})}, Unit::HYPOTHESIS);
  // The empty clause counts as an axiom and meets the conditions on all literals vacuously: it is
  // Horn, positive, ground and purely equational, but not a unit.
  Clause* empty = clause({});
  Clause* unit = clause({lit("p", true, {a})});
  Property* p = scanned({hyp, empty, unit});
  EXPECT_EQ(p->goalClauses(), 1);
  EXPECT_EQ(p->axiomClauses(), 2);
  EXPECT_EQ(p->hornGoals(), 0);
  EXPECT_EQ(p->hornAxioms(), 2);
  EXPECT_EQ(p->groundGoals(), 1);
  EXPECT_EQ(p->pureEquationalClauses(), 1);
  EXPECT_EQ(p->unitAxioms(), 1);
  EXPECT_EQ(p->groundUnitAxioms(), 1);
  EXPECT_EQ(p->positiveAxioms(), 2);
  EXPECT_EQ(p->groundPositiveAxioms(), 2);
  EXPECT_EQ(p->atoms(), 3);
  // Occurrences again: a and b in the first clause and a in the last give 3, although only two
  // terms differ.
  EXPECT_EQ(p->terms(), 3);
  // The report's equational figure is 0 although pureEquationalClauses() is 1: the empty clause
  // enters only the latter.
  EXPECT_EQ(p->toString(),
            "TPTP class: EPR\n"
            "Clauses: 3 (1 unit, 1 goal, 0 equational)\n"
            "Variables: 0 (0 maximum in a single clause)\n"
            "Atoms: 3 (0 equality)\n");
  delete p;
}

TEST(PropertyScan, CountsSymbolUsesAndTermPositions)
{
  TermList e = t("e_use");
  Literal* l = lit("p_use", true, {t("g_use", {e}), t("g_use", {X(0)}), X(1)});
  // The signature is global and other tests may have used the same symbols, so usage is compared
  // with the count before the scan rather than with a fixed number.
  unsigned eBefore = Lib::env.signature->functionSymbol(e.term()->functor())->usageCount();
  unsigned pBefore = Lib::env.signature->predicateSymbol(l->functor())->usageCount();
  Property* p = scanned({clause({l})});
  // g(e), e, g(X0), X0 and X1: variables count as terms, and each position counts once.
  EXPECT_EQ(p->terms(), 5);
  EXPECT_EQ(p->maxPredArity(), 3);
  EXPECT_EQ(Lib::env.signature->functionSymbol(e.term()->functor())->usageCount(), eBefore + 1);
  EXPECT_EQ(Lib::env.signature->predicateSymbol(l->functor())->usageCount(), pBefore + 1);
  delete p;
}

TEST(PropertyScan, SortsOfArguments)
{
  bool added;
  unsigned p = Lib::env.signature->addPredicate("p_int", 1, added);
  unsigned intSort = Kernel::Sorts::SORT_INTEGER;
  // The variable X0 has no sort of its own; the scan can learn that it is an integer only from
  // this predicate type, so the type must be set before the scan.
  Lib::env.signature->predicateSymbol(p)->setType(Kernel::BaseType::makeType(1, &intSort, Kernel::Sorts::SORT_FORMULA));
  bool hadTypes = Lib::env.statistics->hasTypes;
  // Cleared first, so that the check below shows the scan itself setting the global flag. The old
  // value is restored at the end.
  Lib::env.statistics->hasTypes = false;
  Literal* l = Literal::create(p, 1, true, false, std::vector<TermList>{X(0)}.data());
  Property* prop = scanned({clause({l})});
  EXPECT_TRUE(prop->hasProp(Property::HAS_INTEGERS));
  EXPECT_TRUE(prop->hasNonDefaultSorts());
  EXPECT_EQ(prop->sortsUsed(), 1);
  EXPECT_TRUE(prop->usesSort(intSort));
  EXPECT_FALSE(prop->usesSort(Kernel::Sorts::SORT_INDIVIDUAL));
  EXPECT_TRUE(Lib::env.statistics->hasTypes);
  Lib::env.statistics->hasTypes = hadTypes;
  delete prop;
}

TEST(PropertyScan, InterpretedOperations)
{
  using Kernel::Theory;
  unsigned sum = Lib::env.signature->addInterpretedFunction(Theory::INT_SUM, "$sum");
  unsigned less = Lib::env.signature->addInterpretedPredicate(Theory::INT_LESS, "$less");
  unsigned intSort = Kernel::Sorts::SORT_INTEGER;
  TermList x0 = X(0);
  TermList args[2] = {x0, X(1)};
  TermList s(Term::create(sum, 2, args));
  TermList largs[2] = {s, x0};
  Literal* l = Literal::create(less, 2, true, false, largs);
  // Both sides are integers and the sort is passed explicitly. This literal, $sum(X0,X1) = X0, is
  // what provides the interpreted equality.
  Literal* ieq = Literal::createEquality(true, s, x0, intSort);
  Property* p = scanned({clause({l}), clause({ieq})});
  EXPECT_TRUE(p->hasInterpretedOperations());
  EXPECT_TRUE(p->hasInterpretedEquality());
  EXPECT_TRUE(p->hasInterpretation(Theory::INT_SUM));
  EXPECT_TRUE(p->hasInterpretation(Theory::INT_LESS));
  // Interpreted equality is reported through hasInterpretedEquality() and not as the
  // interpretation EQUAL.
  EXPECT_FALSE(p->hasInterpretation(Theory::EQUAL));
  EXPECT_FALSE(p->hasInterpretation(Theory::INT_PRODUCT));
  EXPECT_TRUE(p->hasProp(Property::HAS_INTEGER_COMPARISON));
  // A sum sets only the linear integer bit; neither the nonlinear one nor the real one may follow
  // from it.
  EXPECT_TRUE(p->hasProp(Property::HAS_INTEGER_LINEAR));
  EXPECT_FALSE(p->hasProp(Property::HAS_INTEGER_NONLINEAR));
  EXPECT_FALSE(p->hasProp(Property::HAS_REAL_LINEAR));
  delete p;
}

TEST(PropertyScan, ArrayOperationsRegisteredAfterThePropertyWasBuilt)
{
  // Built before the array sort is requested, because the point is that a property must accept
  // interpretations whose numbers were handed out after its construction. Moving this line down
  // would lose the case.
  Property* p = new Property();
  unsigned intSort = Kernel::Sorts::SORT_INTEGER;
  unsigned arraySort = Lib::env.sorts->addArraySort(intSort, intSort);
  unsigned select = Kernel::Theory::getArraySelectFunctor(arraySort);
  unsigned argSorts[2] = {arraySort, intSort};
  Lib::env.signature->functionSymbol(select)->setType(Kernel::BaseType::makeType(2, argSorts, intSort));
  Kernel::Theory::Interpretation i = Kernel::Theory::interpretFunction(select);
  // Guards the test itself: with a number in the fixed range, the late registration would not be
  // exercised.
  ASSERT_GT(static_cast<unsigned>(i), Kernel::Theory::LAST_FIXED_INTERPRETATION);
  TermList args[2] = {X(0), X(1)};
  TermList sel(Term::create(select, 2, args));
  p->add(units({clause({Literal::createEquality(true, sel, X(1), intSort)})}));
  EXPECT_TRUE(p->hasInterpretation(i));
  EXPECT_TRUE(p->hasInterpretedOperations());
  EXPECT_TRUE(p->hasProp(Property::HAS_USER_SORTS));
  EXPECT_TRUE(p->usesSort(arraySort));
  // A number far beyond the one just used must give a plain false.
  EXPECT_FALSE(p->hasInterpretation(i + 1000));
  delete p;
}

TEST(PropertyScan, FunctionDefinitionsAreNoticed)
{
  Property* p = scanned({clause({lit("r", true, {X(0)})}), clause({eq(true, t("fd", {X(0)}), t("gd", {X(0)}))})});
  EXPECT_TRUE(p->hasProp(Property::HAS_FUNCTION_DEFINITIONS));
  delete p;
  // fd(X0) = gd(X1) defines neither function: whichever side is taken as the head, the other has a
  // variable that the head lacks.
  p = scanned({clause({eq(true, t("fd", {X(0)}), t("gd", {X(1)}))})});
  EXPECT_FALSE(p->hasProp(Property::HAS_FUNCTION_DEFINITIONS));
  delete p;
}

TEST(PropertyScan, VeryDeepTermsUseNoNativeRecursion)
{
  unsigned f = fn("deep", 1);
  TermList term = X(0);
  const int depth = 200000;
  for (int i = 0; i < depth; i++) {
    // Wraps the previous term, so the term grows from the variable outwards without recursion in
    // the test either.
    term = TermList(Term::create(f, 1, &term));
  }
  Property* p = scanned({clause({lit("r", true, {term})})});
  // 200000 applications of the function plus the variable at the bottom.
  EXPECT_EQ(p->terms(), depth + 1);
  EXPECT_EQ(p->totalNumberOfVariables(), 1);
  delete p;
}

TEST(PropertyScan, AddAccumulates)
{
  TermList a = t("a");
  Property* p = scanned({clause({lit("p", true, {a})})});
  EXPECT_TRUE(p->hasProp(Property::IS_GROUND));
  // Counters grow across calls, but groundness can be withdrawn: the variable in p(X0) clears a
  // bit that the first scan had set.
  p->add(units({clause({lit("p", true, {X(0)})})}));
  EXPECT_EQ(p->axiomClauses(), 2);
  EXPECT_FALSE(p->hasProp(Property::IS_GROUND));
  delete p;
}

TEST(PropertyScan, TarvexLineQuotesNames)
{
  Property* p = scanned({});
  // Only the low 32 bits of the properties are written, as a signed number, and the quote in the
  // name is doubled as SQL requires.
  EXPECT_EQ(std::string(p->toTarvex("it's").c_str()),
            "UPDATE problem SET property=" + std::to_string(static_cast<int>(p->props() & 0xFFFFFFFFu)) +
                ",category='UEQ' WHERE name='it''s';");
  delete p;
}

// ---- Formulas ----

namespace {

using Kernel::Formula;
using Kernel::FormulaUnit;

} // namespace

TEST(PropertyFormulaScan, FormulaWithoutEqualityIsFNE)
{
  // The equality stands in the clause and not in the formula; one anywhere in the problem is
  // enough for FEQ.
  Property* p = scanned({clause({eq(true, X(0), t("a"))}), unitOf(atom(lit("p", true, {t("a")})))});
  EXPECT_EQ(p->category(), Property::FEQ);
  delete p;
  p = scanned({clause({lit("p", true, {X(0)})}), unitOf(atom(lit("p", true, {t("a")})), Unit::CONJECTURE)});
  EXPECT_EQ(p->category(), Property::FNE);
  EXPECT_EQ(p->goalFormulas(), 1);
  EXPECT_EQ(p->axiomFormulas(), 0);
  // An atom is itself a subformula. The clause literal adds to the atoms, which are 2, but not to
  // the subformulas.
  EXPECT_EQ(p->subformulas(), 1);
  EXPECT_EQ(p->atoms(), 2);
  EXPECT_EQ(p->toString(),
            "TPTP class: FNE\n"
            "Clauses: 1 (1 unit, 0 goal, 0 equational)\n"
            "Variables: 1 (1 maximum in a single clause)\n"
            "Formulas: 1 (1 goal)\n"
            "Subformulas: 1\n"
            "Atoms: 2 (0 equality)\n");
  delete p;
}

TEST(PropertyFormulaScan, XEqualsYUnderQuantifiers)
{
  struct Case { Formula* f; bool expected; };
  Formula* xy = atom(eq(true, X(0), X(1)));
  // Both variables must be universal where the equality is positive. In the third row the outer
  // negation makes the existential quantifier act as a universal one, and the inner negation makes
  // the equality positive again. In the fourth X1 is unbound. A bare boolean variable counts even
  // without a quantifier.
  for (auto c : std::initializer_list<Case>{
         {quant(Kernel::FORALL, {0, 1}, xy), true},
         {quant(Kernel::EXISTS, {0, 1}, xy), false},
         {new Kernel::NegatedFormula(quant(Kernel::EXISTS, {0, 1}, new Kernel::NegatedFormula(xy))), true},
         {quant(Kernel::FORALL, {0}, xy), false},
         {quant(Kernel::FORALL, {0, 1}, atom(eq(false, X(0), X(1)))), false},
         {new Kernel::BoolTermFormula(X(3)), true}}) {
    // The static check on a formula and the bit set by a full scan must agree on each row.
    EXPECT_EQ(Property::hasXEqualsY(c.f), c.expected) << c.f->toString();
    Property* p = scanned({unitOf(c.f)});
    EXPECT_EQ(p->hasProp(Property::HAS_X_EQUALS_Y), c.expected) << c.f->toString();
    delete p;
  }
}

TEST(PropertyFormulaScan, GroundnessNeedsExistentialQuantifiersOnly)
{
  // This clause is ground by itself, so the quantifier of the formula alone decides the results
  // below.
  Clause* ground = clause({lit("p", true, {t("a")})});
  Property* p = scanned({ground, unitOf(quant(Kernel::EXISTS, {0}, atom(lit("p", true, {X(0)}))))});
  EXPECT_TRUE(p->allQuantifiersExistential());
  // An existential variable does not break groundness, though the formula contains X0; a universal
  // one does.
  EXPECT_TRUE(p->hasProp(Property::IS_GROUND));
  delete p;
  p = scanned({ground, unitOf(quant(Kernel::FORALL, {0}, atom(lit("p", true, {X(0)}))))});
  EXPECT_FALSE(p->allQuantifiersExistential());
  EXPECT_FALSE(p->hasProp(Property::IS_GROUND));
  delete p;
}

TEST(PropertyFormulaScan, SpecialTermsKeepTheEnclosingWalk)
{
  TermList e = t("e_ite");
  Formula* cond = atom(lit("q_ite", true));
  TermList ite(Term::createITE(cond, t("c1_ite"), t("c2_ite")));
  // g(e) stands before the if-then-else, so the walk has ordinary arguments and a special term to
  // handle in the same literal.
  Literal* l = lit("p_ite", true, {t("g_ite", {e}), ite});
  unsigned eBefore = Lib::env.signature->functionSymbol(e.term()->functor())->usageCount();
  Property* p = scanned({clause({l})});
  // g(e), e, the if-then-else and its two branches.
  EXPECT_EQ(p->terms(), 5);
  EXPECT_TRUE(p->hasFOOL());
  // Exactly one more use: entering the special term must not make the walk visit e again.
  EXPECT_EQ(Lib::env.signature->functionSymbol(e.term()->functor())->usageCount(), eBefore + 1);
  EXPECT_EQ(p->maxFunArity(), 1);
  delete p;
}

TEST(PropertyFormulaScan, VeryDeepFormulasUseNoNativeRecursion)
{
  Formula* f = quant(Kernel::FORALL, {0, 1}, atom(eq(true, X(0), X(1))));
  const int depth = 200000;
  for (int i = 0; i < depth; i++) {
    // Negations are added in pairs, so the polarity of the equality is unchanged and X = Y must
    // still be found at the bottom.
    f = new Kernel::NegatedFormula(new Kernel::NegatedFormula(f));
  }
  Property* p = scanned({unitOf(f)});
  // Two negations per round, plus the quantifier and the atom: 400002 for 200000 rounds.
  EXPECT_EQ(p->subformulas(), 2 * depth + 2);
  EXPECT_TRUE(p->hasProp(Property::HAS_X_EQUALS_Y));
  EXPECT_FALSE(p->hasProp(Property::HAS_FUNCTION_DEFINITIONS));
  delete p;
}

namespace {

/** The atom p_nest((f)) of a formula used as the argument. */
Formula* nestAround(Formula* f)
{
  return atom(lit("p_nest", true, {TermList(Term::createFormula(f))}));
}

} // namespace

TEST(PropertyFormulaScan, AFormulaArgumentIsScannedOnce)
{
  struct Case { int depth; int atoms; };
  // p((q)) holds two atoms; 30 nested arguments would take 2^30 steps if each
  // argument were scanned by the atom and again by the term walk; 12000 would
  // overflow a recursive walk.
  for (Case c : {Case{1, 2}, Case{30, 31}, Case{12000, 12001}}) {
    // The innermost atom has no arguments, so each term counted below comes from a wrapping step.
    Formula* f = atom(lit("q_nest", true));
    for (int i = 0; i < c.depth; i++) {
      f = nestAround(f);
    }
    Property* p = scanned({unitOf(f)});
    // One atom for the core and one per wrapping: depth 30 gives 31. The only subformulas are
    // these atoms, so both counts agree.
    EXPECT_EQ(p->atoms(), c.atoms) << c.depth;
    EXPECT_EQ(p->subformulas(), c.atoms) << c.depth;
    // Each formula used as an argument counts as one term, so the count equals the depth.
    EXPECT_EQ(p->terms(), c.depth) << c.depth;
    EXPECT_TRUE(p->hasFOOL());
    delete p;
  }
}

TEST(PropertyFormulaScan, AFormulaInsideATermCountsAtBothPolarities)
{
  // An argument formula is read both ways, so its existential quantifier is no
  // longer only existential; at the top of the unit it is.
  Formula* exists = quant(Kernel::EXISTS, {0}, atom(lit("q_pol", true, {X(0)})));
  Property* p = scanned({unitOf(exists)});
  EXPECT_TRUE(p->allQuantifiersExistential());
  delete p;
  p = scanned({unitOf(nestAround(exists))});
  EXPECT_FALSE(p->allQuantifiersExistential());
  // The outer p_nest atom and the q_pol atom inside its argument.
  EXPECT_EQ(p->atoms(), 2);
  delete p;
  // A boolean term that is a formula stands at the polarity of its place.
  p = scanned({unitOf(new Kernel::BoolTermFormula(TermList(Term::createFormula(exists))))});
  EXPECT_TRUE(p->allQuantifiersExistential());
  // The boolean term, the quantified formula inside it and its atom. The wrapper counts as a
  // subformula but does not change the polarity, so the quantifier remains purely existential.
  EXPECT_EQ(p->subformulas(), 3);
  delete p;
}
