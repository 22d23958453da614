// Statistics report: the header and footer lines, the reason and phase texts,
// the missing phase line after finalisation, the counter groups with their
// separators, the BDD memory line, the "% " prefix of SZS output, the final
// clause counts through the hook, silence with option statistics = none, and
// every row of the statistics list.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Lib/VersionInfo.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

using Shell::Statistics;

namespace {

// The record is not const because printing may change it: an installed final clause count hook
// runs first and can overwrite counters.
std::string report(Statistics& s)
{
  std::ostringstream out;
  s.print(out);
  return out.str();
}

const std::string RULE = "------------------------------";

/**
 * Makes the global timer read 12 ms for the life of the object: the tick is
 * paused and a stand-in timer that started 12 ticks ago is installed.
 */
class TwelveMillisecondClock {
public:
  // Whether the tick was running is noted before it is paused, so that the destructor resumes only
  // a tick that this object stopped.
  TwelveMillisecondClock() : _saved(Lib::env.timer), _wasTicking(Lib::Timer::s_ticking)
  {
    if (_wasTicking) {
      Lib::Timer::suspendTimerBeforeFork();
    }
    // Read once the tick is paused, so the counter cannot move between this copy and its
    // restoration.
    _savedCounter = Lib::timer_sigalrm_counter;
    _standIn.start();
    Lib::timer_sigalrm_counter = _savedCounter + 12;
    Lib::env.timer = &_standIn;
  }
  ~TwelveMillisecondClock()
  {
    Lib::env.timer = _saved;
    Lib::timer_sigalrm_counter = _savedCounter;
    if (_wasTicking) {
      Lib::Timer::restoreTimerAfterFork();
    }
  }

private:
  Lib::Timer* _saved;
  Lib::Timer _standIn;
  bool _wasTicking;
  int _savedCounter;
};

/** The memory line as the report writes it for the memory in use now. */
std::string memoryLine(const std::string& prefix)
{
  // Kilobytes are rounded down, so 2047 bytes give 1, and below 1024 bytes the line is absent
  // altogether. The figure is that of the moment of the call, so tests take it shortly before they
  // print the report.
  size_t used = Lib::Allocator::getUsedMemory();
  return used >= 1024 ? prefix + "Memory used [KB]: " + std::to_string(used / 1024) + "\n" : "";
}

// Each counter gets a value of its own, so two exchanged rows or a counter printed under another's
// label show up in the comparison. The values belong together with the expected lines below; a
// change here needs the same change there.
void setEveryCounter(Statistics& s)
{
  s.inputClauses = 1;
  s.inputFormulas = 2;
  s.initialClauses = 3;
  s.splitInequalities = 4;
  s.propagatedEqualities = 5;
  s.removedSingletonVariables = 6;
  s.purePredicates = 7;
  s.trivialPredicates = 8;
  s.hornReversedPredicates = 9;
  s.eprPreservingSkolemizations = 10;
  s.inlinedPredicateDefinitions = 11;
  s.mergedPredicateDefinitions = 12;
  s.unusedPredicateDefinitions = 13;
  s.functionDefinitions = 14;
  s.selectedBySine = 15;
  s.sineIterations = 16;
  s.factoring = 17;
  s.resolution = 18;
  s.urResolution = 19;
  s.forwardSuperposition = 20;
  s.backwardSuperposition = 21;
  s.selfSuperposition = 22;
  s.equalityFactoring = 23;
  s.equalityResolution = 24;
  s.forwardExtensionalityResolution = 25;
  s.backwardExtensionalityResolution = 26;
  s.duplicateLiterals = 27;
  s.trivialInequalities = 28;
  s.forwardSubsumptionResolution = 29;
  s.backwardSubsumptionResolution = 30;
  s.forwardDemodulations = 31;
  s.forwardDemodulationsToEqTaut = 32;
  s.backwardDemodulations = 33;
  s.backwardDemodulationsToEqTaut = 34;
  s.forwardLiteralRewrites = 35;
  s.condensations = 36;
  s.globalSubsumption = 37;
  s.evaluations = 38;
  s.interpretedSimplifications = 39;
  s.simpleTautologies = 40;
  s.equationalTautologies = 41;
  s.forwardSubsumed = 42;
  s.backwardSubsumed = 43;
  s.subsumedByMarking = 44;
  s.generatedClauses = 45;
  s.passiveClauses = 46;
  s.activeClauses = 47;
  s.extensionalityClauses = 48;
  s.discardedNonRedundantClauses = 49;
  s.inferencesSkippedDueToColors = 50;
  s.finalPassiveClauses = 51;
  s.finalActiveClauses = 52;
  s.finalExtensionalityClauses = 53;
  s.reactivatedClauses = 54;
  s.splitClauses = 55;
  s.splitComponents = 56;
  s.uniqueComponents = 57;
  s.splittingNamesIntroduced = 58;
  s.bddPropClauses = 59;
  s.satClauses = 60;
  s.unitSatClauses = 61;
  s.binarySatClauses = 62;
  s.learntSatClauses = 63;
  s.learntSatLiterals = 64;
  s.backtrackingSplits = 65;
  s.backtrackingSplitsRefuted = 66;
  s.backtrackingSplitsRefutedZeroLevel = 67;
  s.satSplits = 68;
  s.satSplitRefutations = 69;
  s.satLingelingAssumptions = 70;
  s.satLingelingClauses = 71;
  s.satLingelingVariables = 72;
  s.satLingelingSATCalls = 73;
  s.satTWLClauses = 74;
  s.satTWLVariables = 75;
  s.satTWLSATCalls = 76;
  s.instGenGeneratedClauses = 77;
  s.instGenRedundantClauses = 78;
  s.instGenKeptClauses = 79;
  s.instGenIterations = 80;
  s.maxBFNTModelSize = 81;
  s.satPureVarsEliminated = 82;
  // The value is in bytes: 4095 bytes must print as 3, which shows that the report rounds down and
  // not to the nearest kilobyte.
  s.bddMemoryUsage = 3 * 1024 + 1023;
}

// The lines stand in the order of the report, which differs from the order of the assignments
// above. Each group ends with an empty line, the last one too, so the memory or time line can be
// appended directly.
const char* const EVERY_COUNTER_LINES =
    "Active clauses: 47\n"
    "Passive clauses: 46\n"
    "Extensionality clauses: 48\n"
    "Generated clauses: 45\n"
    "Final active clauses: 52\n"
    "Final passive clauses: 51\n"
    "Final extensionality clauses: 53\n"
    "Input clauses: 1\n"
    "Input formulas: 2\n"
    "Initial clauses: 3\n"
    "Discarded non-redundant clauses: 49\n"
    "Inferences skipped due to colors: 50\n"
    "Reactivated clauses: 54\n"
    "\n"
    "Pure predicates: 7\n"
    "Removed due to trivial predicates: 8\n"
    "Predicates reversed for Horn: 9\n"
    "EPR preserving skolemizations: 10\n"
    "Inlined predicate definitions: 11\n"
    "Merged predicate definitions: 12\n"
    "Unused predicate definitions: 13\n"
    "Function definitions: 14\n"
    "Selected by SInE selection: 15\n"
    "SInE iterations: 16\n"
    "Split inequalities: 4\n"
    "Propagated equalities: 5\n"
    "Removed singleton variables: 6\n"
    "\n"
    "Duplicate literals: 27\n"
    "Trivial inequalities: 28\n"
    "Fw subsumption resolutions: 29\n"
    "Bw subsumption resolutions: 30\n"
    "Fw demodulations: 31\n"
    "Bw demodulations: 33\n"
    "Fw literal rewrites: 35\n"
    "Condensations: 36\n"
    "Global subsumptions: 37\n"
    "Evaluations: 38\n"
    "Interpreted simplifications: 39\n"
    "\n"
    "Simple tautologies: 40\n"
    "Equational tautologies: 41\n"
    "Forward subsumptions: 42\n"
    "Backward subsumptions: 43\n"
    "Fw demodulations to eq. taut.: 32\n"
    "Bw demodulations to eq. taut.: 34\n"
    "Subsumed by BDD marking: 44\n"
    "\n"
    "Binary resolution: 18\n"
    "Unit resulting resolution: 19\n"
    "Factoring: 17\n"
    "Forward superposition: 20\n"
    "Backward superposition: 21\n"
    "Self superposition: 22\n"
    "Equality factoring: 23\n"
    "Equality resolution: 24\n"
    "Fw extensionality resolution: 25\n"
    "Bw extensionality resolution: 26\n"
    "\n"
    "Split clauses: 55\n"
    "Split components: 56\n"
    "Unique components: 57\n"
    "Introduced splitting names: 58\n"
    "BDD propositional clauses: 59\n"
    "SAT solver clauses: 60\n"
    "SAT solver unit clauses: 61\n"
    "SAT solver binary clauses: 62\n"
    "SAT solver learnt clauses: 63\n"
    "SAT solver learnt literals: 64\n"
    "Memory used by BDDs [KB]: 3\n"
    "\n"
    "Backtracking splits: 65\n"
    "Backtracking splits refuted: 66\n"
    "Backtracking splits refuted at zero level: 67\n"
    "Sat splits: 68\n"
    "Sat splitting refutations: 69\n"
    "\n"
    "Pure propositional variables eliminated by SAT solver: 82\n"
    "InstGen generated clauses: 77\n"
    "InstGen redundant clauses: 78\n"
    "InstGen kept clauses: 79\n"
    "InstGen iterations: 80\n"
    "Max BFNT model size: 81\n"
    "\n"
    "Lingeling assumptions: 70\n"
    "Lingeling tolmara count variables: 72\n"
    "Lingeling tolmara count clauses: 71\n"
    "Lingeling calls for satisfiability: 73\n"
    "TWLsolver clauses: 74\n"
    "TWLsolver variables: 75\n"
    "TWLsolver calls for satisfiability: 76\n"
    "\n";

// The rows of the statistics list as the tests below see them: how a row is
// printed, how to give it one line's worth (1, or 1 KB of bytes) and whether
// a record holds its initial value.
enum class Form { COUNT, KB, NONE };
// Plain function pointers suffice because the lambdas in the table capture nothing; they get the
// record as an argument.
struct Row {
  const char* member;
  const char* label;
  Form form;
  void (*setToOneLine)(Statistics&);
  bool (*holdsInitialValue)(const Statistics&);
};
// The list is included with STATISTIC defined to expand each entry to one initialiser, so an entry
// added to the list is tested without a change here. A row of form KB is set to 1024 bytes and the
// others to 1, so every printed row should show the number 1. The group ends expand to nothing,
// since the table is flat.
const Row ROWS[] = {
#define STATISTIC(member, type, initial, label, form)                                            \
  {#member, label, Form::form,                                                                 \
   [](Statistics& s) { s.member = static_cast<type>(Form::form == Form::KB ? 1024 : 1); },     \
   [](const Statistics& s) { return s.member == initial; }},
#define STATISTICS_GROUP_END
#include "Shell/StatisticsCounters.inc"
#undef STATISTICS_GROUP_END
#undef STATISTIC
};

/** The counter lines of a report: from the empty line after the header to the memory or time line. */
std::string counterLines(const std::string& text)
{
  // The first empty line closes the header; adding 2 steps over both newline characters to the
  // first counter line.
  size_t from = text.find("\n\n") + 2;
  // The search text cannot match the BDD line, which reads "Memory used by BDDs", so a BDD row
  // stays within the counter lines. With less than 1 KB in use there is no memory line, and the
  // time line marks the end instead.
  size_t to = text.find("Memory used [KB]: ", from);
  if (to == std::string::npos) {
    to = text.find("Time elapsed: ", from);
  }
  return text.substr(from, to - from);
}

} // namespace

TEST(StatisticsReport, FreshRecordPrintsHeaderMemoryTimeAndFooter)
{
  Statistics s;
  size_t used = Lib::Allocator::getUsedMemory();
  std::string text = report(s);
  std::string head = RULE + "\nVersion: " + Lib::versionLine() +
                     "\nTermination reason: Unknown\nTermination phase: Initialization\n\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The memory line appears from 1 KB on.
  if (used >= 1024) {
    // Searching from the end of the header and expecting a hit at that same place proves that
    // nothing stands between them: a fresh record prints no counter and no separator.
    EXPECT_EQ(text.find("Memory used [KB]: " + std::to_string(used / 1024) + "\n", head.size()), head.size());
  } else {
    EXPECT_EQ(text.find("Time elapsed: ", head.size()), head.size());
  }
  size_t time = text.find("\nTime elapsed: ");
  ASSERT_NE(time, std::string::npos);
  EXPECT_NE(text.find(" s\n" + RULE + "\n" + RULE + "\n", time), std::string::npos);
  // Each rule takes its own length plus one newline, so this compares the very end of the text and
  // shows that nothing follows the second rule.
  EXPECT_EQ(text.substr(text.size() - 2 * (RULE.size() + 1)), RULE + "\n" + RULE + "\n");
}

// Reasons are given as numbers, which also pins the order of the enumeration. The count of
// discarded clauses is varied for reason 4, where it selects between two texts, and the value 8
// lies beyond the reasons with a text and prints an empty one.
TEST(StatisticsReport, ReasonTexts)
{
  struct Case { int reason; unsigned discarded; const char* text; };
  for (auto c : std::initializer_list<Case>{
         {0, 0, "Refutation"}, {1, 0, "SAT Satisfiable"}, {2, 0, "Satisfiable"},
         {3, 0, "SAT Unsatisfiable"}, {4, 0, "Refutation not found, incomplete strategy"},
         {4, 3, "Refutation not found, non-redundant clauses discarded"}, {5, 0, "Unknown"},
         {6, 0, "Time limit"}, {7, 0, "Memory limit"}, {8, 0, ""}}) {
    Statistics s;
    s.terminationReason = static_cast<Statistics::TerminationReason>(c.reason);
    s.discardedNonRedundantClauses = c.discarded;
    // The closing newline is part of the search, as "Refutation" alone would also match the start
    // of "Refutation not found".
    EXPECT_NE(report(s).find("\nTermination reason: " + std::string(c.text) + "\n"), std::string::npos)
        << c.reason;
  }
}

TEST(StatisticsReport, FinalizationHasNoPhaseLine)
{
  Statistics s;
  s.phase = Statistics::SATURATION;
  // The phase line is the last of the header, so the empty line follows it directly.
  EXPECT_NE(report(s).find("\nTermination phase: Saturation\n\n"), std::string::npos);
  s.phase = Statistics::FINALIZATION;
  EXPECT_EQ(report(s).find("Termination phase"), std::string::npos);
}

TEST(StatisticsReport, PhaseNames)
{
  EXPECT_STREQ(Statistics::phaseToString(Statistics::INITIALIZATION), "Initialization");
  // The space at the end belongs to the text and is compared too.
  EXPECT_STREQ(Statistics::phaseToString(Statistics::BP_PREPROCESSING), "BP Preprocessing ");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::FMB_SOLVING), "Finite model building SAT solving");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::UNKNOWN_PHASE), "Unknown");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::GROUNDING), "Grounding");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::OUTPUT), "Output");
  EXPECT_STREQ(Statistics::phaseToString(static_cast<Statistics::ExecutionPhase>(33)),
               "Invalid ExecutionPhase value");
}

TEST(StatisticsReport, SzsOutputPrefixesEveryLineButTheEmptyOne)
{
  Statistics s;
  Shell::UIHelper::szsOutput = true;
  std::string text = report(s);
  // The switch is global, so it goes back as soon as the text is taken, before any check.
  Shell::UIHelper::szsOutput = false;
  std::istringstream lines(text);
  std::string line;
  int empty = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      empty++;
    } else {
      EXPECT_EQ(line.substr(0, 2), "% ") << line;
    }
  }
  // The one line without a prefix is the empty line that ends the header. A fresh record prints no
  // groups, so no group separator takes part in this count.
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(text.find("% " + RULE + "\n% Version: "), 0u);
}

// Picks counters from several groups to check the separators: active and input clauses share a
// group and get one empty line after both, while groups whose counters are all zero leave no
// trace. The 2047 bytes of BDD memory print as 1.
TEST(StatisticsReport, WholeReportByteForByte)
{
  Statistics s;
  s.terminationReason = Statistics::REFUTATION_NOT_FOUND;
  s.phase = Statistics::SATURATION;
  s.activeClauses = 3;
  s.inputClauses = 7;
  s.functionDefinitions = 2;
  s.resolution = 5;
  s.bddMemoryUsage = 2047;
  s.satTWLSATCalls = 1;
  // The clock has to exist before the report is printed, and its destructor gives the real timer
  // back when the test ends.
  TwelveMillisecondClock clock;
  std::string memory = memoryLine("");
  std::string expected = RULE + "\nVersion: " + Lib::versionLine() + "\n"
      "Termination reason: Refutation not found, incomplete strategy\n"
      "Termination phase: Saturation\n"
      "\n"
      "Active clauses: 3\n"
      "Input clauses: 7\n"
      "\n"
      "Function definitions: 2\n"
      "\n"
      "Binary resolution: 5\n"
      "\n"
      "Memory used by BDDs [KB]: 1\n"
      "\n"
      "TWLsolver calls for satisfiability: 1\n"
      "\n" +
      memory + "Time elapsed: 0.012 s\n" + RULE + "\n" + RULE + "\n";
  EXPECT_EQ(report(s), expected);
}

TEST(StatisticsReport, EveryCounterInItsGroupAndPlace)
{
  Statistics s;
  setEveryCounter(s);
  // This phase has no line of its own, so the header goes from the reason straight to the empty
  // line.
  s.phase = Statistics::FINALIZATION;
  TwelveMillisecondClock clock;
  std::string memory = memoryLine("");
  std::string expected = RULE + "\nVersion: " + Lib::versionLine() + "\n"
      "Termination reason: Unknown\n"
      "\n" + EVERY_COUNTER_LINES + memory + "Time elapsed: 0.012 s\n" + RULE + "\n" + RULE + "\n";
  EXPECT_EQ(report(s), expected);
}

// The two kinds of empty line differ here: the one after the header stays bare, while the one
// after a group of counters carries the prefix and its space.
TEST(StatisticsReport, SzsFormPrefixesCountersAndSeparators)
{
  Statistics s;
  s.terminationReason = Statistics::REFUTATION;
  s.phase = Statistics::FINALIZATION;
  s.generatedClauses = 10;
  s.forwardSubsumed = 4;
  TwelveMillisecondClock clock;
  Shell::UIHelper::szsOutput = true;
  std::string memory = memoryLine("% ");
  std::string text = report(s);
  Shell::UIHelper::szsOutput = false;
  std::string expected = "% " + RULE + "\n% Version: " + Lib::versionLine() + "\n"
      "% Termination reason: Refutation\n"
      "\n"
      "% Generated clauses: 10\n"
      "% \n"
      "% Forward subsumptions: 4\n"
      "% \n" +
      memory + "% Time elapsed: 0.012 s\n% " + RULE + "\n% " + RULE + "\n";
  EXPECT_EQ(text, expected);
}

TEST(StatisticsReport, BddMemoryBelowOneKilobyteWritesNothing)
{
  Statistics s;
  // 1023 bytes round down to 0 KB, which counts as nothing to print, so the group gets no
  // separator either.
  s.bddMemoryUsage = 1023;
  std::string text = report(s);
  EXPECT_EQ(text.find("BDDs"), std::string::npos);
  // No group printed: the empty line after the header is followed by memory or time.
  size_t empty = text.find("\n\n");
  ASSERT_NE(empty, std::string::npos);
  EXPECT_TRUE(text.compare(empty + 2, 6, "Memory") == 0 || text.compare(empty + 2, 4, "Time") == 0);
  // Starting one character further finds any second empty line, even one directly after the first.
  EXPECT_EQ(text.find("\n\n", empty + 1), std::string::npos);
}

TEST(StatisticsReport, DiscardedClausesChangeReasonFourAndPrintInTheFirstGroup)
{
  Statistics s;
  s.terminationReason = Statistics::REFUTATION_NOT_FOUND;
  s.discardedNonRedundantClauses = 2;
  std::string text = report(s);
  EXPECT_NE(text.find("Termination reason: Refutation not found, non-redundant clauses discarded\n"),
            std::string::npos);
  // The empty lines on both sides show that the row follows the header at once and is alone in its
  // group.
  EXPECT_NE(text.find("\n\nDiscarded non-redundant clauses: 2\n\n"), std::string::npos);
}

TEST(StatisticsReport, FinalClauseCountsThroughTheHookBeforeAnythingIsWritten)
{
  // The hook is a plain function pointer without arguments, so the record has to reach it through
  // a static variable, which a local struct may use.
  static Statistics* target = nullptr;
  struct Hook {
    static void update() { target->finalActiveClauses = 52; }
  };
  void (*saved)() = Statistics::finalClauseCountUpdate;
  Statistics s;
  target = &s;
  s.finalActiveClauses = 3;
  // Without a hook the record's own value of 3 is printed; with the hook installed the same record
  // prints 52, so the update runs before the line is written.
  Statistics::finalClauseCountUpdate = nullptr;
  EXPECT_NE(report(s).find("Final active clauses: 3\n"), std::string::npos);
  Statistics::finalClauseCountUpdate = &Hook::update;
  EXPECT_NE(report(s).find("Final active clauses: 52\n"), std::string::npos);
  // The hook is shared by all records. Putting the old one back also keeps this function from
  // being called once the local record is gone.
  Statistics::finalClauseCountUpdate = saved;
}

TEST(StatisticsRows, FreshRecordHoldsEveryInitialValue)
{
  Statistics s;
  for (const Row& row : ROWS) {
    EXPECT_TRUE(row.holdsInitialValue(s)) << row.member;
  }
}

TEST(StatisticsRows, EachPrintedRowWritesOneLineUnderItsOwnLabel)
{
  std::set<std::string> labels;
  for (const Row& row : ROWS) {
    // A new record for each row leaves that row as the only counter set, so whatever is printed
    // between header and memory line comes from it.
    Statistics s;
    row.setToOneLine(s);
    std::string lines = counterLines(report(s));
    if (row.form == Form::NONE) {
      EXPECT_STREQ(row.label, "") << row.member;
      EXPECT_EQ(lines, "") << row.member;
      // Rows without a printed form must have an empty label and write nothing. Leaving here keeps
      // those empty labels out of the set, where a second one would count as a repetition.
      continue;
    }
    // Insertion reports false when the label is already in the set, that is, when two rows would
    // print under the same name.
    EXPECT_TRUE(labels.insert(row.label).second) << row.member << " repeats " << row.label;
    // The line, then its group's separator.
    EXPECT_EQ(lines, std::string(row.label) + ": 1\n\n") << row.member;
  }
}

TEST(StatisticsReport, NothingWithStatisticsNone)
{
  Shell::Options& opts = *Lib::env.options;
  opts.set("statistics", "none");
  Statistics s;
  s.generatedClauses = 10;
  std::string none = report(s);
  opts.set("statistics", "brief");
  std::string brief = report(s);
  opts.set("statistics", "full");
  std::string full = report(s);
  // The global option is set back to brief before the checks. The comparison of brief and full
  // stops at the time line, because time may pass between the two reports.
  opts.set("statistics", "brief");
  EXPECT_EQ(none, "");
  EXPECT_NE(brief.find("Generated clauses: 10\n"), std::string::npos);
  EXPECT_EQ(brief.substr(0, brief.find("Time elapsed")), full.substr(0, full.find("Time elapsed")));
}
