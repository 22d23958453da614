// Theory axioms: which axiom sets the interpreted symbols of a problem call
// for, how many units each adds and in what form, the printed lines, the
// problem's cached facts, and the FOOL axioms.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/InterpretedNormalizer.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/TheoryAxioms.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TextLines.hpp"

using namespace TestBuilders;
using Kernel::Sorts;
using Kernel::Theory;
using Lib::env;
using Shell::TheoryAxioms;

namespace {

typedef Lib::List<Unit*> UnitList;

// Reads the cached fields straight from the base class. Going through a public query such as
// getProperty could refresh the very state a test wants to look at.
struct ProbeProblem : public Kernel::Problem {
  explicit ProbeProblem(UnitList* units) : Problem(units) {}
  bool propertyValid() const { return _propertyValid; }
  bool equalityKnownYes() const { return _hasEquality == YES; }
  bool equalityPossible() const { return _mayHaveEquality; }
};

// What one run of the axioms left behind. The two vectors run in opposite directions: axioms
// follows the unit list, newest first, while lines follows the printing, oldest first. So
// lines.front() belongs to axioms.back().
struct Outcome {
  bool added;
  std::vector<Unit*> axioms;
  std::vector<std::string> lines;
};

/** Runs interpreted normalisation (when asked) and the theory axioms with the printing on. */
Outcome addAxioms(Kernel::Problem& prb, bool normalise = true)
{
  // Tests pass false to see which axioms the symbols call for as they stand, with no rewriting
  // beforehand.
  if (normalise) {
    Shell::InterpretedNormalizer().apply(prb);
  }
  // Taken after normalisation, so that only what the axioms step puts in front counts as new. This
  // node marks where the old list starts.
  UnitList* before = prb.units();
  env.options->set("show_theory_axioms", "on");
  testing::internal::CaptureStdout();
  Outcome res;
  res.added = TheoryAxioms().apply(prb);
  std::string out = testing::internal::GetCapturedStdout();
  env.options->set("show_theory_axioms", "off");
  // Relies on the axioms being pushed onto the old list with its nodes left in place. The walk has
  // no null check, so the old head must still be reachable; if nothing was added the loop ends at
  // once and axioms stays empty.
  for (UnitList* l = prb.units(); l != before; l = l->tail()) {
    res.axioms.push_back(l->head());
  }
  res.lines = TextLines::lines(out);
  return res;
}

// Builds a list in the order given. As push adds at the front, the vector is walked from its last
// element to its first; no units give a null list.
UnitList* listOf(std::initializer_list<Unit*> units)
{
  std::vector<Unit*> v(units);
  UnitList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = UnitList::push(v[i - 1], res);
  }
  return res;
}

// The variable carries no sort of its own here; it counts as an integer through the argument
// position it fills.
TermList intVar(unsigned n) { return X(n); }

unsigned countPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
  unsigned n = 0;
  for (const std::string& l : lines) {
    // A line shorter than the prefix simply compares unequal, so empty and short lines need no
    // test of their own.
    if (l.compare(0, prefix.size(), prefix) == 0) {
      n++;
    }
  }
  return n;
}

/** The integer problem: a(X) = X < f(X) and the negated goal ~(Y < f(f(Y))), as clauses. */
Kernel::Problem* intProblem(bool withProduct)
{
  typeFunction("ta_f", {Sorts::SORT_INTEGER}, Sorts::SORT_INTEGER);
  TermList fx = t("ta_f", {intVar(0)});
  // With the product the axiom reads X < X * f(X), which brings INT_PRODUCT into the problem; the
  // goal is the same in both variants.
  TermList rhs = withProduct ? TermList(Theory::fun2(Theory::INT_PRODUCT, intVar(0), fx)) : fx;
  Clause* axiom = clause({Theory::pred2(Theory::INT_LESS, true, intVar(0), rhs)});
  Clause* goal = clause({Theory::pred2(Theory::INT_LESS, false, intVar(0), t("ta_f", {fx}))}, Unit::NEGATED_CONJECTURE);
  // The caller owns the problem and deletes it.
  return new Kernel::Problem(listOf({axiom, goal}));
}

} // namespace

TEST(TheoryAxioms, IntegerOrderingProblemGetsThirteenClauses)
{
  Kernel::Problem* prb = intProblem(false);
  Outcome o = addAxioms(*prb);
  EXPECT_TRUE(o.added);
  ASSERT_EQ(o.axioms.size(), 13u);
  EXPECT_EQ(o.lines.size(), 13u);
  EXPECT_EQ(countPrefix(o.lines, "% Theory clause: "), 13u);
  // Zero means that no unit has been seen yet, so the first one is not compared with anything.
  unsigned lastNumber = 0;
  for (Unit* u : o.axioms) {
    EXPECT_TRUE(u->isClause());
    EXPECT_EQ(u->inputType(), Unit::AXIOM);
    EXPECT_EQ(u->inference()->rule(), Inference::THEORY_AXIOM);
    EXPECT_TRUE(premisesOf(u).empty());
    // Pushed to the front: the list runs from the newest axiom to the oldest.
    if (lastNumber) {
      EXPECT_LT(u->number(), lastNumber);
    }
    lastNumber = u->number();
  }
  // The last made is the integer discreteness axiom, the first made commutativity.
  unsigned lesseq = env.signature->getInterpretingSymbol(Theory::INT_LESSEQ);
  unsigned sum = env.signature->getInterpretingSymbol(Theory::INT_SUM);
  TermList one(Theory::representConstant(Kernel::IntegerConstantType(1)));
  // Reads X1 <= X0 or X0 + 1 <= X1: with X0 = 3 and X1 = 4 the first literal fails and the second
  // holds as 4 <= 4. The vectors hold pointers, so the comparison relies on equal literals being
  // one shared object.
  EXPECT_EQ(literalsOf(static_cast<Clause*>(o.axioms.front())),
            (std::vector<Literal*>{Literal::create2(lesseq, true, X(1), X(0)),
                                   Literal::create2(lesseq, true, TermList(Term::create2(sum, X(0), one)), X(1))}));
  EXPECT_EQ(literalsOf(static_cast<Clause*>(o.axioms.back())),
            (std::vector<Literal*>{Literal::createEquality(true, TermList(Term::create2(sum, X(0), X(1))),
                                                           TermList(Term::create2(sum, X(1), X(0))),
                                                           Sorts::SORT_INTEGER)}));
  // The printed text is the unit's own.
  EXPECT_EQ(o.lines.front(), "% Theory clause: " + std::string(o.axioms.back()->toString().c_str()));
  delete prb;
}

TEST(TheoryAxioms, ProductAddsTheSixMultiplicationAxioms)
{
  Kernel::Problem* prb = intProblem(true);
  Outcome o = addAxioms(*prb);
  // The thirteen clauses of the plain ordering problem plus six for multiplication.
  EXPECT_EQ(o.axioms.size(), 19u);
  EXPECT_EQ(countPrefix(o.lines, "% Theory clause: "), 19u);
  delete prb;
}

TEST(TheoryAxioms, ParsedProblemThroughNormalisation)
{
  const char* text =
    "tff(f,type,tn_f:$int>$int).\n"
    "tff(a,axiom,![X:$int]:$less(X,tn_f(X))).\n"
    "tff(g,conjecture,?[Y:$int]:$less(Y,tn_f(tn_f(Y)))).\n";
  std::istringstream in(text);
  Kernel::Problem prb(Parse::TPTP::parse(in));
  Outcome o = addAxioms(prb);
  // The same count as for the hand-built clauses: it makes no difference that the problem arrives
  // as formulas with a conjecture, and the added axioms are still printed as clauses.
  EXPECT_EQ(o.axioms.size(), 13u);
  EXPECT_EQ(countPrefix(o.lines, "% Theory clause: "), 13u);
}

// The counterpart of the first test, where the same INT_LESS leads to thirteen clauses once
// normalisation has run.
TEST(TheoryAxioms, StrictInequalityAloneTriggersNothingBeforeNormalisation)
{
  ProbeProblem prb(listOf({clause({Theory::pred2(Theory::INT_LESS, true, X(0), X(1))})}));
  UnitList* before = prb.units();
  // Fills the property cache first, so that the last check can show that a run which adds nothing
  // leaves it valid.
  prb.getProperty();
  Outcome o = addAxioms(prb, false);
  EXPECT_FALSE(o.added);
  EXPECT_TRUE(o.axioms.empty());
  EXPECT_TRUE(o.lines.empty());
  EXPECT_EQ(prb.units(), before);
  EXPECT_TRUE(prb.propertyValid());
}

TEST(TheoryAxioms, AddingAxiomsMarksEqualityPresent)
{
  ProbeProblem prb(listOf({clause({lit("ta_p", true, {TermList(Theory::fun2(Theory::REAL_SUM, X(0), X(1)))})})}));
  // Settles the starting point: the only literal is not an equation, so any equality known
  // afterwards comes from the axioms.
  ASSERT_FALSE(prb.hasEquality());
  Outcome o = addAxioms(prb, false);
  // One fewer than for the integers, which also get the discreteness axiom.
  EXPECT_EQ(o.axioms.size(), 12u);
  // The property was computed for the old units, so adding axioms has to drop it.
  EXPECT_FALSE(prb.propertyValid());
  EXPECT_TRUE(prb.equalityKnownYes());
  EXPECT_TRUE(prb.equalityPossible());
}

TEST(TheoryAxioms, RoundingFunctionsChooseTheirSets)
{
  pred("ta_q", 1);
  struct Case {
    Theory::Interpretation op;
    size_t expected;
  };
  // The expected counts are sums of the sets named beside them: RAT_ROUND gives 12 + 6 + 2 + 2 =
  // 22, while REAL_ROUND goes without the multiplication set and gives 12 + 2 + 2 = 16. An integer
  // floor or ceiling adds just one axiom to the thirteen integer ones.
  for (const Case& c : std::vector<Case>{
         {Theory::INT_FLOOR, 14},     // A1-A12, I1, floor(x) = x
         {Theory::INT_CEILING, 14},
         {Theory::RAT_ROUND, 22},     // A1-A12, M1-M6, F1-F2, C1-C2
         {Theory::REAL_ROUND, 16},    // A1-A12, F1-F2, C1-C2
         {Theory::RAT_FLOOR, 14},     // A1-A12, F1-F2
         {Theory::REAL_CEILING, 14},  // A1-A12, C1-C2
         {Theory::REAL_TRUNCATE, 16}, // A1-A12, T1-T4
       }) {
    // A fresh problem for each operation, with the operation as the argument of an ordinary
    // predicate, so that no equation or ordering in the input can add to the count.
    Kernel::Problem prb(listOf({clause({lit("ta_q", true, {TermList(Theory::fun1(c.op, X(0)))})})}));
    Outcome o = addAxioms(prb, false);
    EXPECT_EQ(o.axioms.size(), c.expected) << c.op;
    EXPECT_EQ(countPrefix(o.lines, "% Theory clause: "), c.expected) << c.op;
  }
}

TEST(TheoryAxioms, ArrayAxiomsFollowTheOperationsThatOccur)
{
  unsigned arr = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_INTEGER);
  typeFunction("ta_arr", {}, arr);
  TermList a = t("ta_arr");
  unsigned select = Theory::getArraySelectFunctor(arr);
  unsigned store = Theory::getArrayStoreFunctor(arr);
  TermList sel(Term::create2(select, a, X(0)));
  TermList storeArgs[3] = {a, X(0), X(1)};
  TermList st(Term::create(store, 3, storeArgs));

  {
    // Only select occurs here, and it calls for extensionality alone.
    Kernel::Problem prb(listOf({clause({lit("ta_q", true, {sel})})}));
    Outcome o = addAxioms(prb, false);
    ASSERT_EQ(o.axioms.size(), 1u);
    EXPECT_FALSE(prb.hasFormulas());
    Clause* ext = static_cast<Clause*>(o.axioms[0]);
    ASSERT_EQ(ext->length(), 2u);
    // Extensionality says that two arrays are equal or differ at some index. The first literal is
    // compared exactly, the second only by its shape. The checks depend on this order of the
    // literals.
    EXPECT_EQ((*ext)[0], Literal::createEquality(true, X(0), X(1), arr));
    EXPECT_TRUE((*ext)[1]->isEquality() && (*ext)[1]->isNegative());
  }
  {
    // Store occurs without any select in the input, and three axioms come instead of one.
    Kernel::Problem prb(listOf({clause({eq(true, st, a)})}));
    Outcome o = addAxioms(prb, false);
    EXPECT_EQ(o.axioms.size(), 3u);
    EXPECT_EQ(countPrefix(o.lines, "% Theory clause: "), 3u);
  }
}

TEST(TheoryAxioms, BooleanArrayAxiomsAreFormulas)
{
  unsigned arr = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_BOOLEAN);
  typeFunction("ta_barr", {}, arr);
  TermList a = t("ta_barr");
  // For boolean elements, select is a predicate symbol: it heads a literal below, where the
  // integer array's select built a term.
  unsigned select = Theory::getSymbolForStructuredSort(arr, Theory::ARRAY_BOOL_SELECT);
  unsigned store = Theory::getArrayStoreFunctor(arr);
  TermList storeArgs[3] = {a, X(0), X(1)};
  TermList st(Term::create(store, 3, storeArgs));

  {
    Kernel::Problem prb(listOf({clause({Literal::create2(select, true, a, X(0))})}));
    // Asked beforehand so that the problem has already answered no; the checks after the run then
    // show that this answer is corrected.
    ASSERT_FALSE(prb.hasFormulas());
    Outcome o = addAxioms(prb, false);
    ASSERT_EQ(o.axioms.size(), 1u);
    EXPECT_FALSE(o.axioms[0]->isClause());
    // The problem of clauses learns that it has a formula now.
    EXPECT_TRUE(prb.mayHaveFormulas());
    EXPECT_TRUE(prb.hasFormulas());
    EXPECT_EQ(countPrefix(o.lines, "% Theory formula: "), 1u);
    Kernel::Formula* f = static_cast<Kernel::FormulaUnit*>(o.axioms[0])->formula();
    // Unlike a clause, whose variables are universal without being bound, the formula has to bind
    // its variables itself.
    EXPECT_EQ(f->connective(), Kernel::FORALL);
  }
  {
    Kernel::Problem prb(listOf({clause({eq(true, st, a)})}));
    Outcome o = addAxioms(prb, false);
    EXPECT_EQ(o.axioms.size(), 3u);
    EXPECT_EQ(countPrefix(o.lines, "% Theory formula: "), 3u);
  }
}

TEST(TheoryAxioms, FoolAxioms)
{
  // The domain axiom (every boolean is $true or $false) is left out only for a
  // given-clause loop with FOOL paramodulation, whose inference stands in for
  // it; another loop, or a mode that prints the problem, needs it.
  struct Case {
    bool paramodulation;
    const char* saturationAlgorithm;
    const char* bfnt;
    const char* mode;
    bool domainAxiom;
  };
  // Each row that expects the domain axiom differs from the second row in exactly one setting, so
  // each of the four settings is shown to be enough by itself to keep the axiom. The rows that
  // leave it out cover all three given-clause loops, and the casc mode as well.
  const Case cases[] = {
      {false, "lrs", "off", "tolmara", true},      {true, "lrs", "off", "tolmara", false},
      {true, "discount", "off", "casc", false},    {true, "otter", "off", "tolmara", false},
      {true, "inst_gen", "off", "tolmara", true},  {true, "fmb", "off", "tolmara", true},
      {true, "lrs", "on", "tolmara", true},        {true, "lrs", "off", "clausify", true},
      {true, "lrs", "off", "preprocess", true},    {true, "lrs", "off", "grounding", true},
  };
  for (const Case& c : cases) {
    std::string row = std::string(c.paramodulation ? "on " : "off ") + c.saturationAlgorithm + " bfnt " + c.bfnt +
                      " " + c.mode;
    env.options->set("fool_paramodulation", c.paramodulation ? "on" : "off");
    env.options->set("saturation_algorithm", c.saturationAlgorithm);
    env.options->set("bfnt", c.bfnt);
    env.options->set("mode", c.mode);
    ProbeProblem prb(listOf({clause({lit("ta_b", true)})}));
    UnitList* before = prb.units();
    // The property and the formula flag are settled while the problem holds a clause only, so that
    // the checks at the end can see both change.
    prb.getProperty();
    ASSERT_FALSE(prb.mayHaveFormulas());
    env.options->set("show_theory_axioms", "on");
    testing::internal::CaptureStdout();
    // Called directly, since the helper above runs apply and not applyFOOL; the printing and the
    // list walk are therefore repeated here.
    TheoryAxioms().applyFOOL(prb);
    std::string out = testing::internal::GetCapturedStdout();
    env.options->set("show_theory_axioms", "off");

    std::vector<Unit*> added;
    for (UnitList* l = prb.units(); l != before; l = l->tail()) {
      added.push_back(l->head());
    }
    // One unit is the axiom that $true and $false differ, present in every row; the second, where
    // expected, is the domain axiom. The assertion also guards the call of back() below.
    ASSERT_EQ(added.size(), c.domainAxiom ? 2u : 1u) << row;
    // The problem records the omission, so the flag must be the exact opposite of the axiom's
    // presence.
    EXPECT_EQ(prb.leftOutBooleanDomainAxiom(), !c.domainAxiom) << row;
    for (Unit* u : added) {
      EXPECT_FALSE(u->isClause());
      EXPECT_EQ(u->inference()->rule(), Inference::FOOL_AXIOM);
    }
    // $true != $false is made first, so it stands last.
    Kernel::Formula* distinct = static_cast<Kernel::FormulaUnit*>(added.back())->formula();
    // Has to hold before literal() is read from the formula.
    ASSERT_EQ(distinct->connective(), Kernel::LITERAL);
    EXPECT_TRUE(distinct->literal()->isEquality() && distinct->literal()->isNegative());
    EXPECT_EQ(countPrefix(TextLines::lines(out), "% Theory formula: "),
              added.size());
    // The axioms are formulas: a problem of clauses learns that it has some,
    // so that the formula steps of preprocessing run on them.
    EXPECT_FALSE(prb.propertyValid());
    EXPECT_TRUE(prb.mayHaveFormulas());
    // With the cache dropped, this call computes the property anew and so counts the added
    // formulas.
    EXPECT_GT(prb.getProperty()->axiomFormulas(), 0);
  }
  // The options are global to the process, so they are set back for the tests that run afterwards.
  env.options->set("fool_paramodulation", "off");
  env.options->set("saturation_algorithm", "lrs");
  env.options->set("bfnt", "off");
  env.options->set("mode", "tolmara");
}
