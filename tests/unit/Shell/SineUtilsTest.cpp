// SInE: symbol ids and their order, generality counts, and both selectors on
// small problems of propositional clauses whose symbol generalities are set by
// filler units: tolerance, threshold, depth, included mode, symbol-free units,
// level priorities, the statistics counters, the float conversions, and a
// unit nested a hundred thousand levels deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/SineUtils.hpp"
#include "Shell/Statistics.hpp"

#include "../Kernel/TermBuilders.hpp"

using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Lib::env;
using Shell::SineSelector;
using Shell::SineSymbolExtractor;
using Shell::SineTheorySelector;
using namespace TermBuilders;

namespace {

typedef Lib::List<Unit*> UnitList;

/** The clause of the positive nullary literals of the named predicates. */
Unit* cl(std::initializer_list<std::string> preds, Unit::InputType type = Unit::AXIOM)
{
  Lib::Stack<Literal*> lits;
  for (const std::string& p : preds) {
    lits.push(lit(p.c_str(), true));
  }
  // An empty list of names is allowed and gives the empty clause, which the tests use as a unit
  // without symbols.
  return Clause::fromStack(lits, type, new Inference(Inference::INPUT));
}

Unit* goal(std::initializer_list<std::string> preds) { return cl(preds, Unit::CONJECTURE); }

UnitList* listOf(const std::vector<Unit*>& units)
{
  UnitList* res = nullptr;
  // Pushing puts an element in front, so the vector is walked from its end to give the list the
  // same order. The index is tested before 1 is taken off, which keeps the unsigned counter from
  // wrapping on an empty vector.
  for (size_t i = units.size(); i > 0; i--) {
    res = UnitList::push(units[i - 1], res);
  }
  return res;
}

std::vector<Unit*> vec(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/** Units each holding only predicate @b p, to raise its generality by @b n. */
void fill(std::vector<Unit*>& units, const std::string& p, unsigned n)
{
  for (unsigned i = 0; i < n; i++) {
    units.push_back(cl({p}));
  }
}

std::vector<Unit*> select(SineSelector& sel, const std::vector<Unit*>& units)
{
  UnitList* l = listOf(units);
  // The selector changes l itself to the list of selected units, so the result is read from l
  // afterwards. Destroying the list frees its cells; the caller goes on using the units.
  sel.perform(l);
  std::vector<Unit*> res = vec(l);
  UnitList::destroy(l);
  return res;
}

// Units are compared by address, because fillers and candidates may be separate clauses with equal
// literals.
bool contains(const std::vector<Unit*>& us, Unit* u)
{
  for (Unit* v : us) {
    if (v == u) {
      return true;
    }
  }
  return false;
}

std::vector<unsigned> ids(Unit* u)
{
  SineSymbolExtractor ex;
  std::vector<unsigned> res;
  SineSymbolExtractor::SymIdIterator it = ex.extractSymIds(u);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

/** Leaves the priority state of the process as a test found it. */
class Sine : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Levels are numbered from env.maxClausePriority, so without a fixed start the expected
    // priorities would depend on the tests that ran before.
    savedMax = env.maxClausePriority;
    env.maxClausePriority = 1;
  }
  void TearDown() override
  {
    // A selector in priority mode puts its map into env, where it outlives the selector. It is
    // removed here so that the next test starts without one.
    delete env.clausePriorities;
    env.clausePriorities = nullptr;
    env.maxClausePriority = savedMax;
  }
  int savedMax;
};

TEST(SineSymbolIds, DistinctIdsOrderedByLastOccurrence)
{
  // Pushed: p, a, q, p, b -> the last occurrences order a, q, p, b.
  unsigned p = pred("sid_p", 1), q = pred("sid_q", 0);
  unsigned a = fn("sid_a", 0), b = fn("sid_b", 0);
  Lib::Stack<Literal*> lits;
  lits.push(lit("sid_p", true, {t("sid_a")}));
  lits.push(lit("sid_q", false));
  lits.push(lit("sid_p", true, {t("sid_b")}));
  Unit* u = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  // Predicates have even ids and functions odd ones: number n gives 2n or 2n + 1. The polarity of
  // sid_q plays no part, and sid_p takes the place of its second occurrence, after sid_q.
  EXPECT_EQ(ids(u), (std::vector<unsigned>{2 * a + 1, 2 * q, 2 * p, 2 * b + 1}));
}

TEST(SineSymbolIds, RepeatedSubtermsCountOnce)
{
  unsigned p = pred("sid_r", 2), f = fn("sid_f", 1), a = fn("sid_c", 0);
  Lib::Stack<Literal*> lits;
  lits.push(lit("sid_r", true, {t("sid_f", {X(0)}), t("sid_f", {t("sid_c")})}));
  Unit* u = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  std::vector<unsigned> got = ids(u);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], 2 * p);
  // The order of a function and the constant below it is left open; only the predicate is required
  // to come first. sid_f occurs in both arguments but is listed once, and the variable has no id.
  EXPECT_TRUE((got[1] == 2 * f + 1 && got[2] == 2 * a + 1) || (got[1] == 2 * a + 1 && got[2] == 2 * f + 1));
}

TEST(SineSymbolIds, UnitsWithoutSymbols)
{
  EXPECT_TRUE(ids(Clause::fromStack(Lib::Stack<Literal*>(), Unit::AXIOM, new Inference(Inference::INPUT))).empty());
  EXPECT_TRUE(ids(new FormulaUnit(Formula::trueFormula(), new Inference(Inference::INPUT), Unit::AXIOM)).empty());
  EXPECT_TRUE(ids(new FormulaUnit(Formula::falseFormula(), new Inference(Inference::INPUT), Unit::AXIOM)).empty());

  fn("sid_i", 0);
  Lib::Stack<Literal*> lits;
  lits.push(Literal::createEquality(true, X(0), X(1), Kernel::Sorts::SORT_INDIVIDUAL));
  // Equality is predicate 0, so its id is 2 * 0 = 0. The two variables add nothing.
  EXPECT_EQ(ids(Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT))), (std::vector<unsigned>{0}));
}

TEST(SineSymbolIds, FormulaAtomsFromAllConnectives)
{
  unsigned p = pred("sif_p", 1), q = pred("sif_q", 0), r = pred("sif_r", 0), s = pred("sif_s", 0);
  unsigned a = fn("sif_a", 0);
  using namespace Kernel;
  Formula* fp = new AtomicFormula(lit("sif_p", true, {t("sif_a")}));
  Formula* fq = new AtomicFormula(lit("sif_q", false));
  Formula* fr = new AtomicFormula(lit("sif_r", true));
  Formula* fs = new AtomicFormula(lit("sif_s", true));
  Formula* conj = new JunctionFormula(AND, FormulaList::push(fq, FormulaList::push(fr, nullptr)));
  // The formula is ! [X0] : (~sif_p(sif_a) => ((~sif_q & sif_r) <=> sif_s)), so a walk that
  // skipped one kind of connective would lose at least one of the five ids.
  Formula* f = new QuantifiedFormula(
      FORALL, VarList::push(0, nullptr),
      new BinaryFormula(IMP, new NegatedFormula(fp), new BinaryFormula(IFF, conj, fs)));
  std::vector<unsigned> got = ids(new FormulaUnit(f, new Inference(Inference::INPUT), Unit::AXIOM));
  std::vector<unsigned> expected{2 * p, 2 * a + 1, 2 * q, 2 * r, 2 * s};
  // Both sides are sorted because this test is about which ids are found and not about their
  // order.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

TEST(SineSymbolIds, DecodeAndValidity)
{
  bool isPred;
  unsigned num;
  SineSymbolExtractor::decodeSymId(7, isPred, num);
  EXPECT_FALSE(isPred);
  EXPECT_EQ(num, 3u);
  SineSymbolExtractor::decodeSymId(6, isPred, num);
  EXPECT_TRUE(isPred);
  EXPECT_EQ(num, 3u);

  unsigned bound = SineSymbolExtractor::getSymIdBound();
  unsigned P = env.signature->predicateCount(), F = env.signature->functionCount();
  // The bound is one above the largest id. With P = 3 and F = 2 the predicates have ids 0, 2, 4
  // and the functions 1, 3, so it is max(5, 4) = 5.
  EXPECT_EQ(bound, std::max(2 * P - 1, 2 * F));
  EXPECT_TRUE(SineSymbolExtractor::validSymId(2 * (P - 1)));
  // Validity depends on the kind of symbol and not on the bound alone: with P = 3 and F = 5 the
  // bound is 10, yet id 6 would mean predicate 3, which does not exist.
  EXPECT_FALSE(SineSymbolExtractor::validSymId(2 * P));
  EXPECT_FALSE(SineSymbolExtractor::validSymId(2 * F + 1));
}

// The using declarations make these members of the base public here, so a test can fill the table
// and read it without running a selection.
struct GeneralityProbe : Shell::SineBase {
  using Shell::SineBase::generality;
  using Shell::SineBase::initGeneralityFunction;
};

TEST(SineGenerality, CountsUnitsNotOccurrences)
{
  unsigned p = pred("sg_p", 1);
  unsigned f = fn("sg_f", 1), a = fn("sg_a", 0);
  Lib::Stack<Literal*> lits;
  lits.push(lit("sg_p", true, {t("sg_f", {t("sg_f", {t("sg_f", {t("sg_a")})})})}));
  Unit* u1 = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  Unit* u2 = cl({"sg_p0"}, Unit::CONJECTURE);
  lits.reset();
  lits.push(lit("sg_p", false, {t("sg_a")}));
  Unit* u3 = Clause::fromStack(lits, Unit::CONJECTURE, new Inference(Inference::INPUT));

  GeneralityProbe probe;
  UnitList* l = listOf({u1, u2, u3});
  probe.initGeneralityFunction(l);
  // sg_p and sg_a occur in u1 and u3 and count 2, while sg_f counts 1 although u1 nests it three
  // deep. Slot 0 belongs to equality, which no unit uses, and stays 0.
  EXPECT_EQ(probe.generality[2 * p], 2u);
  EXPECT_EQ(probe.generality[2 * f + 1], 1u);
  EXPECT_EQ(probe.generality[2 * a + 1], 2u);
  EXPECT_EQ(probe.generality[2 * pred("sg_p0", 0)], 1u);
  EXPECT_EQ(probe.generality[0], 0u);
  UnitList::destroy(l);
}

TEST(SineConversions, TriggerLimitIsTruncatedAndBounded)
{
  struct Case { unsigned least; float tolerance; unsigned limit; };
  // The product is cut, not rounded: 3 * 1.5 = 4.5 gives 4. Large products stop at 2147483648. A
  // tolerance of -1 gives the largest unsigned value, which no generality can exceed, whereas -2
  // gives 0.
  for (auto c : std::initializer_list<Case>{
         {2, 1.5f, 3}, {3, 1.5f, 4}, {7, 0.0f, 0}, {5, 1.0f, 5}, {1, 1e10f, 2147483648u},
         {4294967295u, 2.0f, 2147483648u}, {1, 2147483648.0f, 2147483648u}, {10, -1.0f, 4294967295u},
         {10, -2.0f, 0}}) {
    EXPECT_EQ(SineSelector::triggerLimit(c.least, c.tolerance), c.limit) << c.least << " * " << c.tolerance;
  }
}

TEST(SineConversions, ToleranceInTenthsRoundsUpAndSaturates)
{
  struct Case { float tolerance; unsigned tenths; };
  // Rounding goes up, so 1.05 becomes 11 tenths and not 10. Large values stop at 65535, which is
  // also the result for -1, and other negative values give 0.
  for (auto c : std::initializer_list<Case>{
         {1.0f, 10}, {1.05f, 11}, {0.0f, 0}, {5.0f, 50}, {7.0f, 70}, {6553.6f, 65535}, {1e20f, 65535},
         {-1.0f, 65535}, {-3.0f, 0}}) {
    EXPECT_EQ(SineTheorySelector::toleranceInTenths(c.tolerance), c.tenths) << c.tolerance;
  }
}

TEST_F(Sine, NoCandidatesKeepsEverythingInOrder)
{
  // Conjectures and hypotheses are both selected from the start when the included mode is off, so
  // there is no candidate to look for, and one iteration is still counted.
  std::vector<Unit*> us{goal({"snc_a"}), goal({"snc_b"}), cl({"snc_c"}, Unit::HYPOTHESIS)};
  SineSelector sel(false, 1.0f, 0, 0);
  EXPECT_EQ(select(sel, us), us);
  EXPECT_EQ(env.statistics->sineIterations, 1u);
  EXPECT_EQ(env.statistics->selectedBySine, 3u);
}

TEST_F(Sine, NoInitialUnitsKeepsOnlySymbolFreeCandidates)
{
  Unit* empty1 = cl({});
  Unit* empty2 = cl({});
  // Axioms alone give the selection nothing to start from. The two empty clauses stay because no
  // symbol could ever reach them.
  std::vector<Unit*> us{cl({"sni_a"}), empty1, cl({"sni_a", "sni_b"}), empty2};
  SineSelector sel(false, 1.0f, 0, 0);
  EXPECT_EQ(select(sel, us), (std::vector<Unit*>{empty1, empty2}));
  EXPECT_EQ(env.statistics->sineIterations, 1u);
  EXPECT_EQ(env.statistics->selectedBySine, 2u);
}

TEST_F(Sine, SelectionFollowsLeastGeneralSymbolsLevelByLevel)
{
  // g -> A (g is A's least general symbol) -> B through b; C only through the
  // very general symbol c, which is not its least general one.
  Unit* g = goal({"ssl_g"});
  Unit* A = cl({"ssl_g", "ssl_b"});
  Unit* B = cl({"ssl_b", "ssl_c"});
  Unit* C = cl({"ssl_c", "ssl_d"});
  // The units are listed against the order of selection, so finding g and A in front shows that
  // the result follows the levels and not the input.
  std::vector<Unit*> us{C, B, A, g};
  fill(us, "ssl_c", 3);
  fill(us, "ssl_b", 1);
  // Generalities: g 2, b 3, c 5, d 1.
  SineSelector sel(false, 1.0f, 0, 0);
  std::vector<Unit*> got = select(sel, us);
  // This has to stop the test when it fails, since the lines below index into the vector.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], g);
  EXPECT_EQ(got[1], A);
  EXPECT_TRUE(contains(got, B));
  // B is reached through ssl_b (3, its least) and brings in ssl_c, but C's least generality is 1
  // from ssl_d. At tolerance 1 the limit is 1, far below the 5 of ssl_c.
  EXPECT_FALSE(contains(got, C));
  EXPECT_EQ(env.statistics->selectedBySine, got.size());
}

TEST_F(Sine, DepthLimitKeepsTheLastLevelButDoesNotFollowIt)
{
  Unit* g = goal({"sdl_g"});
  Unit* A = cl({"sdl_g", "sdl_a"});
  Unit* B = cl({"sdl_a", "sdl_b"});
  Unit* C = cl({"sdl_b"});
  Unit* free = cl({});
  std::vector<Unit*> us{g, A, B, C, free};
  {
    SineSelector sel(false, 1.0f, 1, 0);
    // A is reached in the only level allowed and is kept, but its symbol sdl_a is not followed, so
    // B stays out. The unit without symbols is kept at any depth.
    EXPECT_EQ(select(sel, us), (std::vector<Unit*>{g, A, free}));
    EXPECT_EQ(env.statistics->sineIterations, 1u);
  }
  {
    SineSelector sel(false, 1.0f, 2, 0);
    EXPECT_EQ(select(sel, us), (std::vector<Unit*>{g, A, B, free}));
    EXPECT_EQ(env.statistics->sineIterations, 2u);
  }
  {
    SineSelector sel(false, 1.0f, 0, 0);
    EXPECT_EQ(select(sel, us), (std::vector<Unit*>{g, A, B, C, free}));
    // Depth 0 means no limit. Three levels find A, B and C, and a fourth finds nothing new and
    // ends the search. The counter holds the figure for the latest run and is not added up: it
    // reads 1, 2 and 4 in the three blocks.
    EXPECT_EQ(env.statistics->sineIterations, 4u);
    EXPECT_EQ(env.statistics->selectedBySine, 5u);
  }
}

TEST_F(Sine, ToleranceWidensTheTriggeringSymbols)
{
  // Candidate C over s2, s3, s4 of generalities 2, 3, 4; the goal reaches only
  // one of them. With tolerance 1.5 the limit is 3.
  struct Case { const char* reached; float tolerance; bool selected; };
  unsigned run = 0;
  for (auto c : std::initializer_list<Case>{
         {"s2", 1.5f, true}, {"s3", 1.5f, true}, {"s4", 1.5f, false},
         {"s2", 1.0f, true}, {"s3", 1.0f, false}, {"s4", 2.0f, true}, {"s2", 0.0f, false}}) {
    // A fresh prefix gives each round symbols of its own, as the signature is shared by the whole
    // process.
    std::string pre = "stw" + std::to_string(run++) + "_";
    Unit* C = cl({pre + "s2", pre + "s3", pre + "s4"});
    std::vector<Unit*> us{C};
    unsigned counts[] = {2, 3, 4};
    const char* names[] = {"s2", "s3", "s4"};
    for (int i = 0; i < 3; i++) {
      bool reached = std::string(c.reached) == names[i];
      // The candidate holds each symbol once, and the goal adds one more to the symbol it reaches.
      // For a reached s3 that leaves 3 - 1 - 1 = 1 filler, so the final generality is the intended
      // 3 with or without the goal.
      fill(us, pre + names[i], counts[i] - 1 - (reached ? 1 : 0));
      if (reached) {
        us.push_back(goal({pre + names[i]}));
      }
    }
    SineSelector sel(false, c.tolerance, 0, 0);
    EXPECT_EQ(contains(select(sel, us), C), c.selected) << c.reached << " at " << c.tolerance;
  }
}

TEST_F(Sine, ToleranceZeroUsesOnlyTheThreshold)
{
  for (unsigned threshold : {0u, 2u}) {
    std::string pre = "stz" + std::to_string(threshold) + "_";
    Unit* g = goal({pre + "a"});
    Unit* A = cl({pre + "a"});
    std::vector<Unit*> us{g, A};
    // With tolerance 0 the limit is 0, and a symbol that occurs has generality 1 or more, so only
    // the threshold can make it a trigger.
    SineSelector sel(false, 0.0f, 0, threshold);
    // Symbol a has generality 2: at or below threshold 2, above threshold 0.
    EXPECT_EQ(contains(select(sel, us), A), threshold == 2) << threshold;
  }
}

TEST_F(Sine, ThresholdSymbolsTriggerInStrictMode)
{
  // Threshold 5, candidate over symbols of generalities 3 and 100.
  for (bool viaRare : {true, false}) {
    std::string pre = std::string("sts") + (viaRare ? "r" : "c") + "_";
    Unit* C = cl({pre + "rare", pre + "common"});
    std::vector<Unit*> us{C};
    // The goal counts as one more unit for the symbol it reaches, so one filler fewer is needed
    // there: 1 + 1 + 1 = 3 for the rare symbol and 1 + 98 + 1 = 100 for the common one.
    fill(us, pre + "rare", viaRare ? 1 : 2);
    fill(us, pre + "common", viaRare ? 99 : 98);
    us.push_back(goal({pre + (viaRare ? "rare" : "common")}));
    SineSelector sel(false, 1.0f, 0, 5);
    // The common symbol fails both tests, as 100 is above the threshold 5 and above the limit of 3
    // * 1.0 = 3.
    EXPECT_EQ(contains(select(sel, us), C), viaRare) << viaRare;
  }
}

TEST_F(Sine, CandidateReachedTwiceInOneLevelIsSelectedOnce)
{
  Unit* g = goal({"str_a", "str_b"});
  Unit* A = cl({"str_a", "str_b"});
  SineSelector sel(false, 1.0f, 0, 0);
  std::vector<Unit*> got = select(sel, {g, A});
  // Both symbols have generality 2, so both trigger A, and the goal holds both. Without a check
  // for units already selected, A would appear twice.
  EXPECT_EQ(got, (std::vector<Unit*>{g, A}));
  EXPECT_EQ(env.statistics->selectedBySine, 2u);
}

TEST_F(Sine, IncludedModeUsesTheIncludedFlag)
{
  Unit* mainAxiom = cl({"sim_m"});
  Unit* includedGoal = goal({"sim_x"});
  includedGoal->markIncluded();
  Unit* includedAxiom = cl({"sim_m"});
  includedAxiom->markIncluded();
  // With the first argument true, the included flag alone decides what is selected at the start,
  // and the input type is ignored.
  SineSelector sel(true, 1.0f, 0, 0);
  // The main file's axiom is selected at once and triggers the included axiom
  // through m; the included conjecture is an unreached candidate.
  EXPECT_EQ(select(sel, {mainAxiom, includedGoal, includedAxiom}), (std::vector<Unit*>{mainAxiom, includedAxiom}));
}

TEST_F(Sine, OptionsGiveModeToleranceDepthAndThreshold)
{
  // Included mode, depth 1, tolerance 2: the included candidate C (symbols of
  // generality 2 and 4) is reached through its more general symbol; D only one
  // level further.
  Shell::Options opts;
  opts.set("sine_selection", "included");
  opts.set("sine_tolerance", "2.0");
  opts.set("sine_depth", "1");
  // Threshold 1 lies below both generalities, so C can be reached only through the tolerance: its
  // least is 2 and 2 * 2.0 = 4 just admits sop_common.
  opts.set("sine_generality_threshold", "1");
  Unit* g = cl({"sop_common"});
  Unit* C = cl({"sop_rare", "sop_common"});
  Unit* D = cl({"sop_rare"});
  std::vector<Unit*> us{g, C, D};
  C->markIncluded();
  D->markIncluded();
  for (int i = 0; i < 2; i++) {
    us.push_back(cl({"sop_common"}));
  }
  SineSelector sel(opts);
  // Only priority mode creates the map, so this mode leaves it null.
  EXPECT_EQ(env.clausePriorities, nullptr);
  std::vector<Unit*> got = select(sel, us);
  EXPECT_TRUE(contains(got, C));
  // D shares only sop_rare with C, so it would need a second level, and depth 1 forbids that.
  EXPECT_FALSE(contains(got, D));
  EXPECT_EQ(env.statistics->sineIterations, 1u);
}

TEST_F(Sine, PriorityModeRecordsLevels)
{
  Shell::Options opts;
  opts.set("sine_selection", "priority");
  Unit* g = goal({"spm_g"});
  Unit* A = cl({"spm_g", "spm_a"});
  Unit* B = cl({"spm_a", "spm_b"});
  Unit* C = cl({"spm_b"});
  Unit* free = cl({});
  {
    SineSelector sel(opts);
    // The map has to exist as soon as the selector is built, since the selection writes its levels
    // into it.
    ASSERT_NE(env.clausePriorities, nullptr);
    select(sel, {g, A, B, C, free});
  }
  struct Case { Unit* u; unsigned priority; };
  // Units selected at the start get 1, and so does the unit without symbols. The first level
  // starts at the current maximum, also 1, so A does not differ from g; B and C follow with 2 and
  // 3.
  for (auto c : std::initializer_list<Case>{{g, 1}, {A, 1}, {B, 2}, {C, 3}, {free, 1}}) {
    unsigned pr = 0;
    EXPECT_TRUE(env.clausePriorities->find(c.u, pr));
    EXPECT_EQ(pr, c.priority);
  }
  // Four levels completed with the queue run empty.
  EXPECT_EQ(env.maxClausePriority, 5);

  // A second run starts its levels from the raised maximum.
  Unit* g2 = goal({"spm2_g"});
  Unit* A2 = cl({"spm2_g", "spm2_a"});
  Unit* B2 = cl({"spm2_a"});
  {
    SineSelector sel(opts);
    select(sel, {g2, A2, B2});
  }
  // The goal gets 1 again, whereas the units reached start from the maximum of 5 left by the first
  // run: A2 gets 5 and B2 gets 6.
  for (auto c : std::initializer_list<Case>{{g2, 1}, {A2, 5}, {B2, 6}}) {
    unsigned pr = 0;
    EXPECT_TRUE(env.clausePriorities->find(c.u, pr));
    EXPECT_EQ(pr, c.priority);
  }
}

TEST_F(Sine, DepthLimitStopsBeforeRaisingThePriority)
{
  Unit* g = goal({"spd_g"});
  Unit* A = cl({"spd_g", "spd_a"});
  SineSelector sel(false, 1.0f, 1, 0);
  select(sel, {g, A});
  // The search ends at the depth limit before the level is closed, so the maximum keeps the value
  // set by the fixture.
  EXPECT_EQ(env.maxClausePriority, 1);
}

TEST_F(Sine, ProblemFormSelectsAmongTheProblemsUnits)
{
  Unit* g = goal({"spf_g"});
  Unit* A = cl({"spf_a"});
  Kernel::Problem prb(listOf({g, A}));
  SineSelector sel(false, 1.0f, 0, 0);
  // This form replaces the list inside the problem, so the result is read back from there.
  sel.perform(prb);
  EXPECT_EQ(vec(prb.units()), (std::vector<Unit*>{g}));
}

// ---- theory selector ----

std::vector<Unit*> selectTheory(SineTheorySelector& sel, const std::vector<Unit*>& units)
{
  // The list holds only the problem's own units. Theory units are added to it from the structure
  // that initSelectionStructure built before, so that call has to come first.
  UnitList* l = listOf(units);
  sel.perform(l);
  std::vector<Unit*> res = vec(l);
  UnitList::destroy(l);
  return res;
}

TEST_F(Sine, TheorySelectorEntriesHoldTheLeastTolerance)
{
  // Candidate T over l (generality 20) and symbols of generality 21 and 22.
  // Tolerance 1.0 fires entries of 10 tenths only: 21 (10*21/20 = 10) but not 22.
  struct Case { const char* reached; const char* tolerance; bool selected; };
  unsigned run = 0;
  for (auto c : std::initializer_list<Case>{
         {"g21", "1.0", true}, {"g22", "1.0", false}, {"g22", "1.1", true}, {"l", "1.0", true}}) {
    std::string pre = "stt" + std::to_string(run++) + "_";
    Unit* T = cl({pre + "l", pre + "g21", pre + "g22"});
    std::vector<Unit*> theory{T};
    // T itself counts as one unit for each symbol, so 19, 20 and 21 fillers give the generalities
    // 20, 21 and 22.
    fill(theory, pre + "l", 19);
    fill(theory, pre + "g21", 20);
    fill(theory, pre + "g22", 21);
    Shell::Options opts;
    opts.set("sine_selection", "axioms");
    opts.set("sine_tolerance", c.tolerance);
    SineTheorySelector sel(opts);
    UnitList* tl = listOf(theory);
    sel.initSelectionStructure(tl);
    UnitList::destroy(tl);
    // The goal adds one to the generality of what it reaches, after the
    // entries were made.
    Unit* g = goal({pre + c.reached});
    std::vector<Unit*> got = selectTheory(sel, {g});
    // The entry for g22 is 10 * 22 / 20 = 11 tenths, which tolerance 1.0 does not reach and 1.1
    // does.
    EXPECT_EQ(contains(got, T), c.selected) << c.reached << " at " << c.tolerance;
    EXPECT_EQ(got.back(), g);
  }
}

TEST_F(Sine, TheorySelectorKeepsSymbolFreeUnitsAndStructure)
{
  Shell::Options opts;
  opts.set("sine_selection", "axioms");
  Unit* free = cl({});
  // stk_a has generality 1 and stk_b has 2, so A is entered under stk_a at 10 tenths and under
  // stk_b at 10 * 2 / 1 = 20. B has only stk_b and is entered there at 10.
  Unit* A = cl({"stk_a", "stk_b"});
  Unit* B = cl({"stk_b"});
  SineTheorySelector sel(opts);
  UnitList* tl = listOf({free, A, B});
  sel.initSelectionStructure(tl);
  // The structure does not depend on the cells of this list, so the list can go while the selector
  // is still in use.
  UnitList::destroy(tl);

  Unit* g1 = goal({"stk_a"});
  // Symbol-free units first, then the selected ones, newest first.
  EXPECT_EQ(selectTheory(sel, {g1}), (std::vector<Unit*>{free, B, A, g1}));
  EXPECT_EQ(env.statistics->selectedBySine, 4u);
  // One iteration reaches A through stk_a, one reaches B through stk_b, and one follows B and
  // finds nothing new.
  EXPECT_EQ(env.statistics->sineIterations, 3u);

  // The lists were kept, and the problem's own candidates join the structure;
  // symbols created after the structure was built are handled.
  Unit* g2 = goal({"stk_new_goal"});
  Unit* P = cl({"stk_new_goal", "stk_b"});
  // P enters with new_goal at 10 tenths and b (now of generality 3) at 15; B's
  // entry for b is 10, A's is 20.
  EXPECT_EQ(selectTheory(sel, {g2, P}), (std::vector<Unit*>{free, B, P, g2}));
}

TEST_F(Sine, TheorySelectorDepthAndZeroTolerance)
{
  Unit* A = cl({"std_a", "std_b"});
  Unit* B = cl({"std_b", "std_c"});
  Unit* free = cl({});
  {
    Shell::Options opts;
    opts.set("sine_selection", "axioms");
    opts.set("sine_depth", "1");
    SineTheorySelector sel(opts);
    UnitList* tl = listOf({A, B, free});
    sel.initSelectionStructure(tl);
    UnitList::destroy(tl);
    Unit* g = goal({"std_a"});
    EXPECT_EQ(selectTheory(sel, {g}), (std::vector<Unit*>{free, A, g}));
    // The count shows the depth limit at work: the symbols that A brings in are not followed in a
    // second iteration.
    EXPECT_EQ(env.statistics->sineIterations, 1u);
  }
  {
    Shell::Options opts;
    opts.set("sine_selection", "axioms");
    opts.set("sine_tolerance", "0");
    SineTheorySelector sel(opts);
    UnitList* tl = listOf({A, B, free});
    sel.initSelectionStructure(tl);
    UnitList::destroy(tl);
    Unit* g = goal({"std_a"});
    // Entries start at 10 tenths, because the least general symbol of a unit is compared with
    // itself. Tolerance 0 fires none of them, so only the unit without symbols and the goal
    // remain.
    EXPECT_EQ(selectTheory(sel, {g}), (std::vector<Unit*>{free, g}));
  }
}

} // namespace

TEST_F(Sine, HundredThousandNestedNegationsAndConjunctionsAreSelected)
{
  // ~~...~(sdn_a & (sdn_b & (... & sdn_c))): the symbol walk and both selectors
  // go through it without exhausting the call stack.
  const unsigned depth = 100000;
  Formula* f = new Kernel::AtomicFormula(lit("sdn_c", true));
  // The conjunctions are built from the inside out around sdn_c, so the nesting lies in the second
  // operand. Together with the negations added next, the formula is 200000 connectives deep.
  for (unsigned i = 0; i < depth; i++) {
    Formula* a = new Kernel::AtomicFormula(lit(i % 2 ? "sdn_a" : "sdn_b", true));
    f = new Kernel::JunctionFormula(Kernel::AND, new Lib::List<Formula*>(a, new Lib::List<Formula*>(f)));
  }
  for (unsigned i = 0; i < depth; i++) {
    f = new Kernel::NegatedFormula(f);
  }
  Unit* deep = new FormulaUnit(f, new Inference(Inference::INPUT), Unit::AXIOM);
  std::vector<unsigned> found = ids(deep);
  // The formula has 100001 atoms but only three predicates, and each id is reported once.
  EXPECT_EQ(found.size(), 3u);

  Unit* g = goal({"sdn_a", "sdn_b", "sdn_c"});
  Unit* other = cl({"sdn_other"});
  std::vector<Unit*> us{other, deep, g};
  SineSelector sel(false, 1.0f, 0, 0);
  std::vector<Unit*> got = select(sel, us);
  // Each sdn symbol of the formula occurs in deep and in the goal and so has generality 2. The
  // three tie for the least, and any of them is enough to trigger deep.
  EXPECT_TRUE(contains(got, deep));
  EXPECT_TRUE(contains(got, g));
  EXPECT_FALSE(contains(got, other));

  Shell::Options opts;
  opts.set("sine_selection", "axioms");
  SineTheorySelector theory(opts);
  // The goal is left out of the theory and is passed to the selection below as the problem's own
  // unit.
  UnitList* tl = listOf({other, deep});
  theory.initSelectionStructure(tl);
  UnitList::destroy(tl);
  std::vector<Unit*> fromTheory = selectTheory(theory, {g});
  EXPECT_TRUE(contains(fromTheory, deep));
  EXPECT_FALSE(contains(fromTheory, other));
}
