// The preprocessing pipeline on problems read from TPTP text or built here: the
// step lines and unit traces in pipeline order, which steps options and the
// problem's cached flags switch on, the stop after the theory axioms, the
// placement of clauses and definitions in the unit list, the empty clause that
// ends clausification, the problem flags each stage updates, the execution
// phases, and formulas nested too deep for recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/CNF.hpp"
#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"
#include "Shell/Statistics.hpp"

#include "FormulaBuilders.hpp"
#include "tests/unit/InChild.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/TextLines.hpp"

using namespace FormulaBuilders;
using Lib::env;
using Shell::Preprocess;
using Shell::Statistics;

namespace {

typedef Lib::List<Unit*> UnitList;

// Step lines in pipeline order. outline compares whole lines with these texts, and one test picks
// entries 7 and 8 by index, so inserting a step before them means changing those indices too.
const std::vector<std::string> STEPS = {
  "preprocessing started",
  "FOOL elimination",
  "distinct group expansion",
  "normalization",
  "sine selection",
  "answer literal addition",
  "adding theory axioms",
  "preprocess1 (rectify, simplify false true, flatten)",
  "unused predicate definition removal",
  "preprocess 2 (ennf,flatten)",
  "naming",
  "preprocess3 (nnf, flatten, skolemize)",
  "clausify",
  "function definition elimination",
  "inequality splitting",
  "equality resolution with deletion",
  "general splitting",
  "equality proxy",
  "theory flattening",
  "preprocessing finished",
};

// Starts of the unit lines that outline keeps. Other trace lines, such as those from flattening,
// match none of them and are left out.
const std::vector<std::string> UNIT_PREFIXES = {"[PP] input: ", "[PP] ennf: ", "[PP] clausify: ", "[PP] final: "};

/** Sees the problem's cached flags. */
struct ProbeProblem : public Kernel::Problem {
  explicit ProbeProblem(UnitList* units) : Problem(units) {}
  // Reads the cached flag without computing anything, so asking does not alter the state under
  // test.
  bool propertyValid() const { return _propertyValid; }
  // True when the absence of formulas is recorded as a definite NO, not just unknown.
  bool formulasKnownNo() const { return _hasFormulas == NO; }
};

UnitList* parse(const std::string& text)
{
  std::istringstream in(text);
  return Parse::TPTP::parse(in);
}

// Builds the list from the back, so it keeps the order of the arguments. Counting i from the size
// down to 1 avoids wrapping below zero, and no units give a null list.
UnitList* listOf(std::initializer_list<Unit*> units)
{
  std::vector<Unit*> v(units);
  UnitList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = new UnitList(v[i - 1], res);
  }
  return res;
}

std::vector<Unit*> unitsOf(Kernel::Problem& prb)
{
  std::vector<Unit*> res;
  for (UnitList* l = prb.units(); l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/**
 * The trace reduced to its step lines and the kinds of unit lines, a run of
 * unit lines of one kind counted as one entry; other lines are left out.
 */
std::vector<std::string> outline(const std::vector<std::string>& lines)
{
  std::vector<std::string> res;
  for (const std::string& l : lines) {
    std::string entry;
    // A step line has to match completely, while the unit lines below match by their start, since
    // the unit's text follows.
    if (std::find(STEPS.begin(), STEPS.end(), l) != STEPS.end()) {
      entry = l;
    }
    for (const std::string& p : UNIT_PREFIXES) {
      if (l.rfind(p, 0) == 0) {
        entry = p;
      }
    }
    // Repeated entries are dropped for unit lines alone: three "[PP] input: " lines give one
    // entry, but a step that ran twice shows twice. Omitted lines in between do not break a run,
    // because the comparison is with the last entry kept.
    if (!entry.empty() && (res.empty() || res.back() != entry || entry.rfind("[PP]", 0) != 0)) {
      res.push_back(entry);
    }
  }
  return res;
}

// Looks at the direct premises alone, not at premises of premises.
bool hasPremise(Unit* u, Unit* premise)
{
  Inference* inf = u->inference();
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    if (inf->next(it) == premise) {
      return true;
    }
  }
  return false;
}

size_t countPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Gives each test its own view of the global options: they are copied before the test and written
// back afterwards, so a test may set options freely without undoing them.
class PreprocessTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A full copy, owned by the fixture until TearDown. The values are later assigned back into
    // the same object, so env.options itself never changes its address.
    _saved = new Shell::Options(*env.options);
    // Numerals read by earlier tests leave the distinct groups marked as changed.
    env.signature->resetDistinctGroupsChanged();
  }
  void TearDown() override
  {
    *env.options = *_saved;
    delete _saved;
  }

  /** Runs the pipeline with show_preprocessing on; the trace lines. */
  std::vector<std::string> traced(Kernel::Problem& prb, bool clausify = true)
  {
    // The option must be on before the pipeline object is built from the options, and it goes off
    // after the capture ends. A Preprocess object is created for this one run.
    env.options->set("show_preprocessing", "on");
    testing::internal::CaptureStdout();
    Preprocess(*env.options, clausify).preprocess(prb);
    std::string out = testing::internal::GetCapturedStdout();
    env.options->set("show_preprocessing", "off");
    return TextLines::lines(out);
  }

  Shell::Options* _saved;
};

// Once the conjecture is negated, p and q each occur with both signs, so nothing is pure and each
// unit ends as exactly one clause.
const char* const THREE_UNITS = "fof(a1,axiom,![X]:(p(X) => q(X))).\n"
                                "fof(a2,axiom,p(a)).\n"
                                "fof(c,conjecture,q(a)).\n";

TEST_F(PreprocessTest, TracesStepsAndUnitsInPipelineOrder)
{
  ProbeProblem prb(parse(THREE_UNITS));
  std::vector<std::string> lines = traced(prb);

  // The steps missing from this list are those that neither the default options nor this problem
  // call for: there is no equality, arithmetic or question to answer.
  std::vector<std::string> want = {"preprocessing started",
                                   "[PP] input: ",
                                   "preprocess1 (rectify, simplify false true, flatten)",
                                   "unused predicate definition removal",
                                   "preprocess 2 (ennf,flatten)",
                                   "[PP] ennf: ",
                                   "naming",
                                   "preprocess3 (nnf, flatten, skolemize)",
                                   "clausify",
                                   "[PP] clausify: ",
                                   "[PP] final: ",
                                   "preprocessing finished"};
  EXPECT_EQ(outline(lines), want);
  EXPECT_EQ(lines.front(), "preprocessing started");
  EXPECT_EQ(lines.back(), "preprocessing finished");
  for (const std::string& p : UNIT_PREFIXES) {
    // Three units pass through each traced stage and each yields one clause, hence three lines of
    // each kind.
    EXPECT_EQ(countPrefix(lines, p), 3u) << p;
  }
  // Stage 1 flattens between its step line and the next step.
  auto stage1 = std::find(lines.begin(), lines.end(), STEPS[7]);
  // Finds the first flattening line of the whole trace. If there were none, the iterator would be
  // the end and the second comparison below would fail.
  auto flatten = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("[PP] flatten in: ", 0) == 0; });
  auto unused = std::find(lines.begin(), lines.end(), STEPS[8]);
  EXPECT_LT(stage1, flatten);
  EXPECT_LT(flatten, unused);

  // The input lines show the units as read, the final lines the clauses.
  EXPECT_NE(lines[1].find("! [X0] : (p(X0) => q(X0))"), std::string::npos) << lines[1];
  // Stage 2 and clausification show each unit before they change it.
  auto firstWith = [&](const std::string& prefix) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    // Without a match the result is an empty string, so the checks below fail with an empty
    // message instead of reading past the end.
    return it == lines.end() ? std::string() : *it;
  };
  // The implication is still in place when stage 2 prints it; by clausification it has become a
  // disjunction with ~p(X0).
  EXPECT_NE(firstWith("[PP] ennf: ").find("! [X0] : (p(X0) => q(X0))"), std::string::npos) << firstWith("[PP] ennf: ");
  EXPECT_NE(firstWith("[PP] clausify: ").find("! [X0] : (~p(X0) | q(X0))"), std::string::npos)
    << firstWith("[PP] clausify: ");
  std::vector<Unit*> units = unitsOf(prb);
  ASSERT_EQ(units.size(), 3u);
  // The three final lines stand directly before the closing line. If that is at index 40, they are
  // at 37 to 39 and follow the order of the unit list.
  size_t finalLine = std::find(lines.begin(), lines.end(), "preprocessing finished") - lines.begin() - 3;
  for (size_t i = 0; i < 3; i++) {
    EXPECT_TRUE(units[i]->isClause());
    EXPECT_EQ(lines[finalLine + i], "[PP] final: " + std::string(units[i]->toString().c_str()));
  }
  // Each step that indents the output must also undo it, so the depth is back at zero.
  EXPECT_EQ(env.outputDepth, 0);
}

TEST_F(PreprocessTest, NamingZeroSkipsTheNamingStep)
{
  // Zero turns naming off altogether: neither the step line nor a trace of single names may
  // appear.
  env.options->set("naming", "0");
  Kernel::Problem prb(parse(THREE_UNITS));
  std::vector<std::string> lines = traced(prb);
  std::vector<std::string> o = outline(lines);
  EXPECT_EQ(std::count(o.begin(), o.end(), "naming"), 0);
  EXPECT_EQ(countPrefix(lines, "[PP] naming"), 0u);
  auto p2 = std::find(o.begin(), o.end(), "[PP] ennf: ");
  // Guards the next line, which reads the entry after this one; stage 3 must follow stage 2
  // directly.
  ASSERT_NE(p2, o.end());
  EXPECT_EQ(*(p2 + 1), "preprocess3 (nnf, flatten, skolemize)");
  EXPECT_EQ(unitsOf(prb).size(), 3u);
}

TEST_F(PreprocessTest, EmptyProblemRunsOnlyTheStepsTheOptionsAskFor)
{
  Kernel::Problem prb(nullptr);
  std::vector<std::string> lines = traced(prb);
  // Removal of unused definitions is switched on by its option alone and so runs even on an empty
  // list. The formula stages depend on the problem having formulas.
  std::vector<std::string> want = {"preprocessing started", "unused predicate definition removal",
                                   "preprocessing finished"};
  EXPECT_EQ(outline(lines), want);
  EXPECT_EQ(prb.units(), nullptr);
}

TEST_F(PreprocessTest, ClauseOnlyProblemSkipsTheFormulaStages)
{
  // p and q occur with both signs across the three clauses, so the removal step finds nothing and
  // the list keeps the same clause objects.
  ProbeProblem prb(parse("cnf(c1,axiom,p(a) | q(b)).\ncnf(c2,axiom,~p(X)).\ncnf(c3,axiom,~q(b)).\n"));
  std::vector<Unit*> before = unitsOf(prb);
  std::vector<std::string> lines = traced(prb);
  std::vector<std::string> want = {"preprocessing started", "[PP] input: ", "unused predicate definition removal",
                                   "[PP] final: ", "preprocessing finished"};
  EXPECT_EQ(outline(lines), want);
  EXPECT_EQ(unitsOf(prb), before);
}

TEST_F(PreprocessTest, FalseAxiomLeavesOnlyTheEmptyClause)
{
  Kernel::Problem prb(parse("fof(a1,axiom,p(a)).\nfof(a2,axiom,$false).\nfof(a3,axiom,![X]:q(X)).\n"));
  // Taken by position, second in the list, before the run replaces or drops units.
  Unit* falseUnit = prb.units()->tail()->head();
  Preprocess(*env.options).preprocess(prb);
  std::vector<Unit*> units = unitsOf(prb);
  ASSERT_EQ(units.size(), 1u);
  ASSERT_TRUE(units[0]->isClause());
  EXPECT_EQ(static_cast<Clause*>(units[0])->length(), 0u);
  EXPECT_EQ(units[0]->inference()->rule(), Inference::CNF_TRANSFORMATION);
  // The premise is the $false unit as it reached clausification.
  Unit* premise = onlyPremise(units[0]);
  ASSERT_NE(premise, nullptr);
  // Earlier stages may have replaced the unit, so single premises are followed back until the
  // input unit is reached or a unit has no single premise; the check after the loop tells which.
  while (premise != falseUnit && onlyPremise(premise)) {
    premise = onlyPremise(premise);
  }
  EXPECT_EQ(premise, falseUnit);
}

TEST_F(PreprocessTest, EmptyInputClauseEndsClausificationAsTheOnlyUnit)
{
  // An empty literal stack gives a clause of length 0, a contradiction already in the input.
  Lib::Stack<Literal*> none;
  Clause* empty = Clause::fromStack(none, Unit::AXIOM, new Inference(Inference::INPUT));
  Unit* before = unitOf(Forall({0}, Or({pa("pp_a", {X(0)}), pa("pp_b", {X(0)})})));
  Unit* after = unitOf(pa("pp_c", {t("pp_k")}));
  ProbeProblem prb(listOf({before, empty, after}));
  // Runs the clausification stage alone. Units before and after the empty clause must both vanish,
  // and the clause itself must be kept, not copied.
  Preprocess(*env.options).clausify(prb);
  std::vector<Unit*> units = unitsOf(prb);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0], empty);
  EXPECT_FALSE(prb.mayHaveFormulas());
  // Stopping early must still update the problem: formulas are recorded as absent, and the
  // property computed for the old units no longer counts.
  EXPECT_TRUE(prb.formulasKnownNo());
  EXPECT_FALSE(prb.propertyValid());
}

TEST_F(PreprocessTest, ClausesOfAUnitStandInReverseProductionOrderAtItsPlace)
{
  // A conjunction of three atoms gives three clauses, enough to tell production order from its
  // reverse.
  Formula* f = And({pa("pp_r", {t("pp_k1")}), pa("pp_s", {t("pp_k2")}), pa("pp_u", {t("pp_k3")})});
  Lib::Stack<Literal*> lits;
  lits.push(lit("pp_first", true));
  Clause* first = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  // The stack is emptied and used again for the second clause; first has been built by then.
  lits.reset();
  lits.push(lit("pp_last", true));
  Clause* last = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  Kernel::Problem prb(listOf({first, unitOf(f), last}));

  Lib::Stack<Clause*> produced;
  // A separate run of CNF on a second unit with the same formula gives the production order to
  // compare with.
  Shell::CNF().clausify(unitOf(f), produced);
  ASSERT_EQ(produced.size(), 3u);

  Preprocess(*env.options).clausify(prb);
  std::vector<Unit*> units = unitsOf(prb);
  ASSERT_EQ(units.size(), 5u);
  EXPECT_EQ(units[0], first);
  EXPECT_EQ(units[4], last);
  for (size_t i = 0; i < 3; i++) {
    ASSERT_TRUE(units[1 + i]->isClause());
    // Compared as text, because the two runs made different clause objects. Position 1 must hold
    // the last clause produced and position 3 the first.
    EXPECT_EQ(static_cast<Clause*>(units[1 + i])->toTPTPString(), produced[2 - i]->toTPTPString()) << i;
  }
}

TEST_F(PreprocessTest, NamingDefinitionsStandBeforeTheNamedUnitNewestFirst)
{
  env.options->set("naming", "2");
  // Three disjoined conjunctions: eight clauses without names.
  Formula* f = Forall({0}, Or({And({pa("pn_a", {X(0)}), pa("pn_b", {X(0)})}),
                               And({pa("pn_c", {X(0)}), pa("pn_d", {X(0)})}),
                               And({pa("pn_e", {X(0)}), pa("pn_f", {X(0)})})}));
  Unit* head = unitOf(pa("pn_g", {t("pn_k")}));
  Unit* named = unitOf(f);
  Unit* tail = unitOf(pa("pn_h", {t("pn_k")}));
  Kernel::Problem prb(listOf({head, named, tail}));
  // Runs the naming stage alone, on units that are still formulas.
  Preprocess(*env.options).naming(prb);

  std::vector<Unit*> units = unitsOf(prb);
  // At least one definition is needed besides head, the replaced unit and tail, or the loop below
  // would have nothing to check.
  ASSERT_GE(units.size(), 4u);
  EXPECT_EQ(units.front(), head);
  EXPECT_EQ(units.back(), tail);
  // The unit that replaces named stands directly before tail; whatever lies between it and head
  // are definitions.
  Unit* replaced = units[units.size() - 2];
  EXPECT_NE(replaced, named);
  EXPECT_TRUE(hasPremise(replaced, named));
  // Visits the definitions alone. With five units these are positions 1 and 2, and position 3 is
  // the replaced unit. Writing i + 2 on the left avoids a subtraction on an unsigned size.
  for (size_t i = 1; i + 2 < units.size(); i++) {
    EXPECT_EQ(units[i]->inference()->rule(), Inference::PREDICATE_DEFINITION_INTRODUCTION) << i;
    if (i > 1) {
      // A higher unit number means a later creation, so falling numbers show the newest definition
      // first.
      EXPECT_GT(units[i - 1]->number(), units[i]->number()) << "newest first";
    }
  }
}

TEST_F(PreprocessTest, WithoutClausifyTheRunEndsAfterTheTheoryAxioms)
{
  // The interpreted $less and the integer sort are what bring in the theory axioms.
  Kernel::Problem prb(parse("tff(f,type,pp_f:$int>$int).\n"
                            "tff(a,axiom,![X:$int]:$less(X,pp_f(X))).\n"
                            "tff(g,conjecture,?[Y:$int]:$less(Y,pp_f(pp_f(Y)))).\n"));
  std::vector<std::string> lines = traced(prb, false);
  std::vector<std::string> want = {"preprocessing started", "[PP] input: ", "adding theory axioms"};
  EXPECT_EQ(outline(lines), want);
  ASSERT_FALSE(lines.empty());
  // The run returns straight after this step, so even the closing line is missing.
  EXPECT_EQ(lines.back(), "adding theory axioms");
  // The early return must restore the output depth as well, not just the full run.
  EXPECT_EQ(env.outputDepth, 0);
  EXPECT_EQ(env.statistics->phase, Statistics::INCLUDING_THEORY_AXIOMS);
  // The input units keep their formula form.
  size_t formulas = 0;
  for (Unit* u : unitsOf(prb)) {
    // Adds 1 for each unit that is not a clause. Two is the number of input formulas, so the
    // axioms the step adds contribute none.
    formulas += !u->isClause();
  }
  EXPECT_EQ(formulas, 2u);
}

TEST_F(PreprocessTest, TheoryAxiomsNeedInterpretedOperations)
{
  // The option permits the step, but without interpreted operations in the problem there is
  // nothing to add and it is skipped.
  env.options->set("theory_axioms", "on");
  Kernel::Problem prb(parse(THREE_UNITS));
  std::vector<std::string> lines = traced(prb, false);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "adding theory axioms"), 0);
}

TEST_F(PreprocessTest, AnswerLiteralsAreAddedUnderThePhaseUnknown)
{
  env.options->set("question_answering", "answer_literal");
  // A known starting phase makes the change visible: the step leaves UNKNOWN_PHASE behind, not
  // PARSING.
  env.statistics->phase = Statistics::PARSING;
  Kernel::Problem prb(parse("fof(a,axiom,p(b)).\nfof(c,conjecture,?[X]:p(X)).\n"));
  std::vector<std::string> lines = traced(prb, false);
  std::vector<std::string> want = {"preprocessing started", "[PP] input: ", "answer literal addition"};
  EXPECT_EQ(outline(lines), want);
  EXPECT_EQ(env.statistics->phase, Statistics::UNKNOWN_PHASE);
  // The conjecture is second in the input; it keeps its place and input type while its inference
  // changes.
  Unit* goal = prb.units()->tail()->head();
  EXPECT_EQ(goal->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(goal->inference()->rule(), Inference::ANSWER_LITERAL);
}

TEST_F(PreprocessTest, OptionalStepsRunInTheirPlaces)
{
  for (const char* o : {"normalize=on", "sine_selection=axioms", "inequality_splitting=1", "general_splitting=on",
                        "equality_proxy=RSTC", "theory_flattening=on", "function_definition_elimination=unused"}) {
    // Splits "name=value" at the first equals sign: "normalize=on" becomes normalize and on.
    std::string s(o);
    env.options->set(s.substr(0, s.find('=')).c_str(), s.substr(s.find('=') + 1).c_str());
  }
  Kernel::Problem prb(parse("fof(d,axiom,![X]:po_f(X) = po_g(X)).\n"
                            "fof(a1,axiom,![X]:(X != po_c | po_p(X))).\n"
                            "fof(a2,axiom,po_p(po_f(po_c)) | po_q(po_a)).\n"
                            "fof(c,conjecture,po_p(po_g(po_c))).\n"));
  std::vector<std::string> lines = traced(prb);
  std::vector<std::string> steps;
  for (const std::string& l : outline(lines)) {
    // Drops the entries for unit lines, so the comparison below is about the order of steps alone.
    if (l.rfind("[PP]", 0) != 0) {
      steps.push_back(l);
    }
  }
  // The order is that of STEPS, without the steps this problem does not trigger, and it does not
  // depend on the order in which the options were set.
  std::vector<std::string> want = {"preprocessing started",
                                   "normalization",
                                   "sine selection",
                                   "preprocess1 (rectify, simplify false true, flatten)",
                                   "unused predicate definition removal",
                                   "preprocess 2 (ennf,flatten)",
                                   "naming",
                                   "preprocess3 (nnf, flatten, skolemize)",
                                   "clausify",
                                   "function definition elimination",
                                   "inequality splitting",
                                   "equality resolution with deletion",
                                   "general splitting",
                                   "equality proxy",
                                   "theory flattening",
                                   "preprocessing finished"};
  EXPECT_EQ(steps, want);
  // The optional steps after clausification must not bring formulas back.
  for (Unit* u : unitsOf(prb)) {
    EXPECT_TRUE(u->isClause());
  }
}

TEST_F(PreprocessTest, NumeralsWithoutAValueKeepTheirProblemIncompleteToTheEnd)
{
  // Each row in a child of its own, so that no row sees another's numerals.
  RUN_IN_A_FRESH_PROCESS();
  // unitsLeft counts the units at the end of the pipeline, and complete is whether the options
  // still count as complete for the problem.
  struct Row {
    const char* text;
    const char* fde;
    unsigned unitsLeft;
    bool complete;
  };
  for (Row r : {Row{"tff(a,axiom,2147483648 = 2147483649).", "all", 1, false},
                Row{"tff(a,axiom,2147483648 = 2147483649).", "unused", 1, false},
                Row{"tff(a,axiom,-2147483649 = -2147483650).", "all", 1, false},
                Row{"tff(a,axiom,4294967296/3 = 4294967297/3).", "unused", 1, false},
                Row{"tff(a,axiom,1.50000000000000000000001 = 1.50000000000000000000002).", "all", 1, false},
                // Pure predicate removal takes out the only unit with the numeral.
                Row{"tff(t,type,nwv_q: $int > $o). tff(a,axiom,nwv_q(2147483648)).", "all", 0, false},
                Row{"tff(t,type,nwv_q: $real > $o). tff(a,axiom,nwv_q(1.5e99999999999999999999)).", "all", 0, false},
                // A numeral of a fof unit has its value, whatever its size.
                Row{"fof(a,axiom,nwv_p(2147483648)).", "all", 0, true}}) {
    // The child can return a single number, so both results share it: twice the unit count, plus
    // one if complete. One unit left and incomplete gives 2, no units and complete gives 1.
    // Options set in the child do not reach the parent.
    int got = TestUtil::exitInChild(60, [&r]() {
      env.options->set("function_definition_elimination", r.fde);
      Kernel::Problem prb(parse(r.text));
      Preprocess(*env.options).preprocess(prb);
      return static_cast<int>(UnitList::length(prb.units()) * 2 + (env.options->complete(prb) ? 1 : 0));
    });
    EXPECT_EQ(got, static_cast<int>(r.unitsLeft * 2 + (r.complete ? 1 : 0))) << r.text << " fde=" << r.fde;
  }
}

TEST_F(PreprocessTest, StageOneInvalidatesThePropertyOnlyWhenFoldingChangedAUnit)
{
  struct Case {
    const char* text;
    bool stillValid;
  };
  // The first formula is merely flattened, nested conjunctions into one, and the cached property
  // survives. In the second, $false is folded away, which changes what the property describes.
  for (Case c : {Case{"fof(a,axiom,![X,Y]:(p(X) & (q(X) & r(X)))).\n", true},
                 Case{"fof(a,axiom,p(a) | $false).\n", false}}) {
    ProbeProblem prb(parse(c.text));
    // Computes the property so that the cache is valid to begin with; otherwise the second case
    // would pass without stage 1 doing anything.
    prb.getProperty();
    // The phase is set to a value that stage 1 does not leave behind itself, which shows that the
    // old one is put back.
    env.statistics->phase = Statistics::PARSING;
    Preprocess(*env.options).preprocess1(prb);
    EXPECT_EQ(prb.propertyValid(), c.stillValid) << c.text;
    EXPECT_EQ(env.statistics->phase, Statistics::PARSING) << "stage 1 restores the phase";
    EXPECT_NE(prb.units()->head(), nullptr);
  }
}

TEST_F(PreprocessTest, StagesReplaceOnlyChangedUnits)
{
  Unit* unchanged = unitOf(pa("ps_a", {t("ps_k")}));
  // The double negation is removed in stage 1 and so needs a new unit, while the plain atom has
  // nothing to simplify.
  Unit* changed = unitOf(Not(Not(pa("ps_b", {t("ps_k")}))));
  Kernel::Problem prb(listOf({unchanged, changed}));
  Preprocess(*env.options).preprocess1(prb);
  std::vector<Unit*> units = unitsOf(prb);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], unchanged);
  EXPECT_NE(units[1], changed);
  Preprocess(*env.options).preprocess2(prb);
  // Compared by address: a stage that rebuilt an unchanged unit would fail here even with equal
  // text. Unneeded copies would also lengthen the chain of inferences.
  EXPECT_EQ(prb.units()->head(), unchanged);
  // Stage 3 is called on a single unit here and returns the unit to use from then on, the same one
  // if nothing changed.
  EXPECT_EQ(Preprocess(*env.options).preprocess3(unchanged), unchanged);
}

TEST_F(PreprocessTest, FullRunLeavesClausesAndTheLastPhaseSet)
{
  env.statistics->phase = Statistics::PARSING;
  ProbeProblem prb(parse(THREE_UNITS));
  Preprocess(*env.options).preprocess(prb);
  for (Unit* u : unitsOf(prb)) {
    EXPECT_TRUE(u->isClause());
  }
  EXPECT_FALSE(prb.mayHaveFormulas());
  EXPECT_FALSE(prb.hasFormulas());
  // No later step that sets a phase applies, since the problem has no equality, so clausification
  // is the last to leave its mark.
  EXPECT_EQ(env.statistics->phase, Statistics::CLAUSIFICATION);
}

TEST_F(PreprocessTest, TheLastStepWithAPhaseLeavesItSet)
{
  // Equality stays after clausification, and the first clause is resolvable with deletion.
  const char* text = "fof(a1,axiom,![X]:(X != ph_c | ph_p(X))).\n"
                     "fof(a2,axiom,ph_p(ph_f(ph_d)) | ph_d = ph_e).\n"
                     "fof(c,conjecture,ph_p(ph_e)).\n";
  // The options are applied on top of the saved ones, and phase is the value expected after the
  // run.
  struct Case {
    std::vector<const char*> options;
    bool clausify;
    Statistics::ExecutionPhase phase;
  };
  // The rows switch deletion off wherever it would hide which step came last; the second row shows
  // that it runs by default. With splitting and proxy together, the proxy runs later and its phase
  // remains.
  const std::vector<Case> cases = {
    {{"equality_resolution_with_deletion=off"}, true, Statistics::CLAUSIFICATION},
    {{}, true, Statistics::EQUALITY_RESOLUTION_WITH_DELETION},
    {{"equality_resolution_with_deletion=off", "inequality_splitting=1"}, true, Statistics::INEQUALITY_SPLITTING},
    {{"equality_resolution_with_deletion=off", "general_splitting=on"}, true, Statistics::GENERAL_SPLITTING},
    {{"equality_resolution_with_deletion=off", "equality_proxy=RSTC"}, true, Statistics::EQUALITY_PROXY},
    {{"general_splitting=on", "equality_proxy=RSTC"}, true, Statistics::EQUALITY_PROXY},
    // Theory flattening runs under the phase the step before it left.
    {{"general_splitting=on", "theory_flattening=on"}, true, Statistics::GENERAL_SPLITTING},
    // Without clausification only the formula-level steps before it set phases.
    {{}, false, Statistics::PARSING},
    {{"normalize=on"}, false, Statistics::NORMALIZATION},
    {{"normalize=on", "sine_selection=axioms"}, false, Statistics::SINE_SELECTION},
  };
  for (const Case& c : cases) {
    *env.options = *_saved;
    // Collects the options for the failure message, so a failing row can be told from the others.
    std::string shown;
    for (const char* o : c.options) {
      std::string s(o);
      env.options->set(s.substr(0, s.find('=')).c_str(), s.substr(s.find('=') + 1).c_str());
      shown += s + " ";
    }
    // Reset for each row: the row without options or clausification expects exactly this value, as
    // no step there sets a phase.
    env.statistics->phase = Statistics::PARSING;
    // Parsed anew for each row, because a run rewrites the problem's units.
    Kernel::Problem prb(parse(text));
    Preprocess(*env.options, c.clausify).preprocess(prb);
    EXPECT_EQ(env.statistics->phase, c.phase) << shown << (c.clausify ? "" : "without clausify");
  }
}

// Its shared terms, over a hundred megabytes, stay until the process ends.
TEST_F(PreprocessTest, DeeplyNestedFormulasGoThroughTheWholePipeline)
{
  RUN_IN_A_FRESH_PROCESS();
  const int depth = 100000;
  // With pure predicate removal every unit goes; without it the clauses stay.
  for (bool removal : {true, false}) {
    env.options->set("unused_predicate_definition_removal", removal ? "on" : "off");
    Formula* negations = pa("pd_p", {X(0)});
    // 100001 negations, an odd number, so the formula amounts to a single negation of pd_p(X0).
    for (int i = 0; i < depth + 1; i++) {
      negations = Not(negations);
    }
    Formula* junctions = pa("pd_u", {X(0)});
    for (int i = 0; i < depth; i++) {
      Formula* a = pa(i % 2 ? "pd_v" : "pd_w", {X(0)});
      // Conjunctions and disjunctions alternate, so flattening cannot merge neighbouring levels
      // and the depth stays.
      junctions = i % 2 ? And({a, junctions}) : Or({a, junctions});
    }
    Formula* implications = pa("pd_x", {X(0)});
    for (int i = 0; i < depth; i++) {
      // X0 to X6 are bound again and again, each quantifier hiding an outer one of the same
      // variable, so rectification has to rename at great depth. The pd_x(X0) at the core belongs
      // to the innermost quantifier, from i = 0.
      implications = Forall({i % 7}, Imp(pa("pd_y", {t("pd_k")}), implications));
    }
    // pd_y occurs negatively as each premise and in the unit of its own, so removal fixes it to
    // false and the implications become true. That leaves pd_x in the conjecture alone, which goes
    // too. pd_p and the junction predicates each have one sign from the start.
    Kernel::Problem prb(listOf({unitOf(Exists({0}, negations)), unitOf(Forall({0}, Not(junctions))),
                                unitOf(implications), unitOf(Not(pa("pd_y", {t("pd_k")}))),
                                unitOf(Forall({0}, pa("pd_x", {X(0)})), Unit::CONJECTURE)}));
    Preprocess(*env.options).preprocess(prb);
    size_t clauses = 0;
    for (Unit* u : unitsOf(prb)) {
      ASSERT_TRUE(u->isClause());
      clauses++;
    }
    // With removal the list must end empty; without it at least one clause must be left.
    EXPECT_EQ(clauses > 0, !removal);
  }
}

} // namespace
