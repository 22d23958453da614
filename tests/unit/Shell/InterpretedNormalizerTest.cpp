// Interpreted normalisation: inequalities become $lesseq, differences, the
// successor and rounded quotients are rewritten top-down, trivial predicates
// and identity conversions disappear, in clauses and in formulas.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Theory.hpp"

#include "Shell/InterpretedNormalizer.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"
#include "FormulaBuilders.hpp"

using namespace TestBuilders;
using Kernel::Theory;
using Lib::env;
using Shell::InterpretedNormalizer;

namespace {

// Builds clauses, unit lists and problems from shared terms, normalises them and compares the
// results, largely by pointer. Equal literals are one object, so a hand-built expected literal can
// be compared directly, and getting the input pointer back means nothing was rewritten. Symbols
// are made before the normaliser, since its constructor registers translations only for symbols
// that exist by then. A clause yields a clause or null, a unit list is changed in place with a
// bool as answer, and a problem also loses its cached property when a unit changes.
typedef Lib::List<Unit*> UnitList;

/** A problem whose cache flag can be read. */
struct ProbeProblem : public Kernel::Problem {
  explicit ProbeProblem(UnitList* units) : Problem(units) {}
  // Reads the flag without going through getProperty(), which would itself fill the cache and hide
  // that it had been dropped.
  bool propertyValid() const { return _propertyValid; }
};

// The sort is declared before the term is built, so the constant is an integer by the time a
// predicate takes it as argument.
TermList intConst(const char* name)
{
  typeFunction(name, {}, Kernel::Sorts::SORT_INTEGER);
  return t(name);
}

Literal* ipred(Theory::Interpretation i, bool positive, TermList a, TermList b)
{
  return Theory::pred2(i, positive, a, b);
}

Literal* lesseq(bool positive, TermList a, TermList b)
{
  return Literal::create2(env.signature->getInterpretingSymbol(Theory::INT_LESSEQ), positive, a, b);
}

// Copies the unit pointers in list order and leaves the list as it is; a null list gives an empty
// vector.
std::vector<Unit*> vectorOf(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

} // namespace

// Runs first: the symbols it checks for are used nowhere else in this file.
// In a fresh process, where no test has made a comparison of reals.
TEST(InterpretedNormalizer, CreatesNoLessEqForAProblemWithoutInequalities)
{
  RUN_IN_A_FRESH_PROCESS();
  // The signature is reached through env and outlives a single test, so the starting state is
  // checked first. Had REAL_LESSEQ existed already, the last check would say nothing about the
  // constructor.
  ASSERT_FALSE(env.signature->hasInterpretingSymbol(Theory::REAL_LESS));
  ASSERT_FALSE(env.signature->hasInterpretingSymbol(Theory::REAL_GREATER));
  ASSERT_FALSE(env.signature->hasInterpretingSymbol(Theory::REAL_GREATEREQ));
  ASSERT_FALSE(env.signature->hasInterpretingSymbol(Theory::REAL_LESSEQ));
  InterpretedNormalizer norm;
  EXPECT_FALSE(env.signature->hasInterpretingSymbol(Theory::REAL_LESSEQ));
}

TEST(InterpretedNormalizer, InequalitiesBecomeLessEq)
{
  TermList a = intConst("in_a");
  TermList b = intConst("in_b");
  struct Case {
    Literal* in;
    Literal* out;
  };
  // The order is total, so a strict inequality is the negation of the swapped non-strict one. With
  // a = 1 and b = 2, a < b holds and b <= a fails: positive INT_LESS becomes a negative literal
  // with swapped arguments. INT_GREATER is swapped twice and keeps a, b; INT_GREATEREQ is swapped
  // once and keeps its sign.
  std::vector<Case> cases = {
    {ipred(Theory::INT_LESS, true, a, b), lesseq(false, b, a)},
    {ipred(Theory::INT_LESS, false, a, b), lesseq(true, b, a)},
    {ipred(Theory::INT_GREATER, true, a, b), lesseq(false, a, b)},
    {ipred(Theory::INT_GREATER, false, a, b), lesseq(true, a, b)},
    {ipred(Theory::INT_GREATEREQ, true, a, b), lesseq(true, b, a)},
    {ipred(Theory::INT_GREATEREQ, false, a, b), lesseq(false, b, a)},
  };
  InterpretedNormalizer norm;
  for (const Case& c : cases) {
    Clause* cl = clause({lit("in_p", true), c.in}, Unit::NEGATED_CONJECTURE);
    // The age and the input type are set on the premise so that the checks below can see both
    // carried over to the new clause.
    cl->setAge(2);
    Clause* res = norm.apply(cl);
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    // Position counts too: in_p stays in front and the translation stands where its source literal
    // stood.
    EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("in_p", true), c.out})) << res->toString();
    EXPECT_EQ(res->inference()->rule(), Inference::EVALUATION);
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl}));
    EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
    EXPECT_EQ(res->age(), 2u);
  }
}

TEST(InterpretedNormalizer, FunctionsAreRewrittenTopDown)
{
  typeFunction("in_g", {Kernel::Sorts::SORT_INTEGER}, Kernel::Sorts::SORT_INTEGER);
  pred("in_q", 1);
  TermList x0 = X(0), x1 = X(1), x2 = X(2);
  TermList inner(Theory::fun2(Theory::INT_DIFFERENCE, x1, x2));
  TermList outer(Theory::fun2(Theory::INT_DIFFERENCE, x0, inner));
  TermList succ(Theory::fun1(Theory::INT_SUCCESSOR, x0));
  InterpretedNormalizer norm;

  Clause* res = norm.apply(clause({lit("in_q", true, {outer})}));
  // Only the outer difference goes: x0 - (x1 - x2) becomes x0 + -(x1 - x2), with inner still an
  // INT_DIFFERENCE. The topmost match is replaced and its result is not searched again.
  TermList expected(Theory::fun2(Theory::INT_SUM, x0, TermList(Theory::fun1(Theory::INT_UMINUS, inner))));
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("in_q", true, {expected})}));

  res = norm.apply(clause({lit("in_q", true, {succ})}));
  TermList one(Theory::representConstant(Kernel::IntegerConstantType(1)));
  EXPECT_EQ(literalsOf(res),
            (std::vector<Literal*>{lit("in_q", true, {TermList(Theory::fun2(Theory::INT_SUM, x0, one))})}));
}

TEST(InterpretedNormalizer, RoundedQuotientsAndIdentityConversions)
{
  // Built before the normaliser, which registers translators only for existing symbols.
  TermList qt(Theory::fun2(Theory::RAT_QUOTIENT_T, X(0), X(1)));
  TermList qf(Theory::fun2(Theory::REAL_QUOTIENT_F, X(0), X(1)));
  TermList toReal(Theory::fun1(Theory::REAL_TO_REAL, X(3)));
  // Unlike REAL_TO_REAL this conversion changes the sort of its argument, so it cannot be replaced
  // by X(3).
  TermList ratToReal(Theory::fun1(Theory::RAT_TO_REAL, X(3)));
  pred("in_r", 1);
  InterpretedNormalizer norm;

  Clause* res = norm.apply(clause({lit("in_r", true, {qt}), lit("in_r", true, {qf})}));
  // The exact quotient is formed first and rounded afterwards. For -7 and 2 it is -3.5, which
  // truncation takes to -3 and floor to -4, so the two translations are not interchangeable.
  TermList truncated(Theory::fun1(Theory::RAT_TRUNCATE, TermList(Theory::fun2(Theory::RAT_QUOTIENT, X(0), X(1)))));
  TermList floored(Theory::fun1(Theory::REAL_FLOOR, TermList(Theory::fun2(Theory::REAL_QUOTIENT, X(0), X(1)))));
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("in_r", true, {truncated}), lit("in_r", true, {floored})}));

  res = norm.apply(clause({lit("in_r", true, {toReal})}));
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("in_r", true, {X(3)})}));
  Clause* kept = clause({lit("in_r", true, {ratToReal})});
  // With nothing to rewrite, apply returns the clause it was given and not a copy.
  EXPECT_EQ(norm.apply(kept), kept);
}

TEST(InterpretedNormalizer, TrivialPredicates)
{
  TermList a = intConst("in_a");
  Literal* isInt = Literal::create1(env.signature->getInterpretingSymbol(Theory::INT_IS_INT), true, a);
  Literal* notIsInt = Literal::complementaryLiteral(isInt);
  InterpretedNormalizer norm;

  // An integer constant is an integer, so the literal is true and the whole clause with it; null
  // tells the caller to discard the clause.
  EXPECT_EQ(norm.apply(clause({lit("in_p", true), isInt})), nullptr);
  Clause* res = norm.apply(clause({notIsInt, lit("in_p", true)}));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{lit("in_p", true)}));
  // Dropping the only literal leaves the empty clause, a contradiction. It must stay distinct from
  // the null returned for a true clause.
  res = norm.apply(clause({notIsInt}));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->length(), 0u);

  // Over a unit list the true clause leaves the list.
  Clause* keep = clause({lit("in_p", false)});
  Clause* gone = clause({isInt});
  // The true clause sits at the head, so its removal has to change the variable units itself and
  // not just a link further down.
  UnitList* units = UnitList::push(gone, UnitList::push(keep, nullptr));
  EXPECT_TRUE(norm.apply(units));
  EXPECT_EQ(vectorOf(units), (std::vector<Unit*>{keep}));
  UnitList::destroy(units);
}

TEST(InterpretedNormalizer, FormulaUnitsAreRewritten)
{
  using namespace FormulaBuilders;
  typeFunction("in_f", {Kernel::Sorts::SORT_INTEGER}, Kernel::Sorts::SORT_INTEGER);
  TermList fx = t("in_f", {X(0)});
  TermList a = intConst("in_a");
  Literal* isInt = Literal::create1(env.signature->getInterpretingSymbol(Theory::INT_IS_INT), true, a);
  Formula* body = And({atom(ipred(Theory::INT_LESS, true, X(0), fx)), atom(isInt)});
  Kernel::FormulaUnit* fu = unitOf(Forall({0}, body), Unit::CONJECTURE);
  Kernel::FormulaUnit* plain = unitOf(prop("in_s"));

  InterpretedNormalizer norm;
  UnitList* units = UnitList::push(fu, UnitList::push(plain, nullptr));
  ProbeProblem prb(units);
  // Fills the cache, without which the later check for an invalid flag would prove nothing.
  prb.getProperty();
  ASSERT_TRUE(prb.propertyValid());
  norm.apply(prb);
  EXPECT_FALSE(prb.propertyValid());

  std::vector<Unit*> res = vectorOf(prb.units());
  ASSERT_EQ(res.size(), 2u);
  EXPECT_EQ(res[1], plain);
  ASSERT_NE(res[0], fu);
  Kernel::FormulaUnit* nu = static_cast<Kernel::FormulaUnit*>(res[0]);
  EXPECT_EQ(nu->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(nu->inference()->rule(), Inference::EVALUATION);
  EXPECT_EQ(premisesOf(nu), (std::vector<Unit*>{fu}));
  Formula* f = nu->formula();
  ASSERT_EQ(f->connective(), Kernel::FORALL);
  Formula* conj = f->qarg();
  ASSERT_EQ(conj->connective(), Kernel::AND);
  Formula* first = conj->args()->head();
  ASSERT_EQ(first->connective(), Kernel::LITERAL);
  EXPECT_EQ(first->literal(), lesseq(false, fx, X(0)));
  // The true conjunct stays as a TRUE node; the conjunction is not shortened to its first
  // argument.
  EXPECT_EQ(conj->args()->tail()->head()->connective(), Kernel::TRUE);
}

TEST(InterpretedNormalizer, UnchangedProblemKeepsItsCache)
{
  // A positive INT_LESSEQ is already in the target form, so no unit changes and the cached
  // property still describes the problem.
  Clause* cl = clause({lit("in_p", true), lesseq(true, X(0), X(1))});
  ProbeProblem prb(UnitList::push(cl, nullptr));
  prb.getProperty();
  InterpretedNormalizer norm;
  norm.apply(prb);
  EXPECT_TRUE(prb.propertyValid());
  EXPECT_EQ(prb.units()->head(), cl);
}

TEST(InterpretedNormalizer, DeepFormulasDoNotExhaustTheStack)
{
  using namespace FormulaBuilders;
  TermList a = intConst("in_a");
  TermList b = intConst("in_b");
  Formula* f = atom(ipred(Theory::INT_GREATER, true, a, b));
  const int depth = 200000;
  for (int i = 0; i < depth; i++) {
    // Even steps add a conjunction and odd ones a negation, 100000 of each. The growing formula is
    // the first conjunct, which is why the walk below follows the head of the argument list.
    f = (i % 2) ? Not(f) : And({f, prop("in_deep")});
  }
  Kernel::FormulaUnit* fu = unitOf(f);
  InterpretedNormalizer norm;
  UnitList* units = UnitList::push(fu, nullptr);
  EXPECT_TRUE(norm.apply(units));
  Formula* g = static_cast<Kernel::FormulaUnit*>(units->head())->formula();
  // Walk down to the atom and find it translated.
  while (g->connective() != Kernel::LITERAL) {
    g = g->connective() == Kernel::NOT ? g->uarg() : g->args()->head();
  }
  // The negation is the polarity of the literal and adds no NOT node, so the walk ends on the
  // translated atom itself.
  EXPECT_EQ(g->literal(), lesseq(false, a, b));
  UnitList::destroy(units);
}
