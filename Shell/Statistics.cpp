// Shell/Statistics.cpp
//
// The statistics record and its report. The report is written from signal
// handlers and from the allocator at the memory limit too, so it works from
// fixed tables of labels and member pointers and writes only fixed texts and
// numbers.
#include "Lib/Allocator.hpp"

#include <ostream>

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"
#include "Lib/VersionInfo.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

namespace {

const char* const RULE = "------------------------------\n";

struct CounterLine {
  const char* label;
  unsigned Statistics::*counter;
};

const CounterLine group1[] = {
  {"Active clauses", &Statistics::activeClauses},
  {"Passive clauses", &Statistics::passiveClauses},
  {"Extensionality clauses", &Statistics::extensionalityClauses},
  {"Generated clauses", &Statistics::generatedClauses},
  {"Final active clauses", &Statistics::finalActiveClauses},
  {"Final passive clauses", &Statistics::finalPassiveClauses},
  {"Final extensionality clauses", &Statistics::finalExtensionalityClauses},
  {"Input clauses", &Statistics::inputClauses},
  {"Input formulas", &Statistics::inputFormulas},
  {"Initial clauses", &Statistics::initialClauses},
  {"Discarded non-redundant clauses", &Statistics::discardedNonRedundantClauses},
  {"Inferences skipped due to colors", &Statistics::inferencesSkippedDueToColors},
  {"Reactivated clauses", &Statistics::reactivatedClauses},
};
const CounterLine group2[] = {
  {"Pure predicates", &Statistics::purePredicates},
  {"Removed due to trivial predicates", &Statistics::trivialPredicates},
  {"Predicates reversed for Horn", &Statistics::hornReversedPredicates},
  {"EPR preserving skolemizations", &Statistics::eprPreservingSkolemizations},
  {"Inlined predicate definitions", &Statistics::inlinedPredicateDefinitions},
  {"Merged predicate definitions", &Statistics::mergedPredicateDefinitions},
  {"Unused predicate definitions", &Statistics::unusedPredicateDefinitions},
  {"Function definitions", &Statistics::functionDefinitions},
  {"Selected by SInE selection", &Statistics::selectedBySine},
  {"SInE iterations", &Statistics::sineIterations},
  {"Split inequalities", &Statistics::splitInequalities},
  {"Propagated equalities", &Statistics::propagatedEqualities},
  {"Removed singleton variables", &Statistics::removedSingletonVariables},
};
const CounterLine group3[] = {
  {"Duplicate literals", &Statistics::duplicateLiterals},
  {"Trivial inequalities", &Statistics::trivialInequalities},
  {"Fw subsumption resolutions", &Statistics::forwardSubsumptionResolution},
  {"Bw subsumption resolutions", &Statistics::backwardSubsumptionResolution},
  {"Fw demodulations", &Statistics::forwardDemodulations},
  {"Bw demodulations", &Statistics::backwardDemodulations},
  {"Fw literal rewrites", &Statistics::forwardLiteralRewrites},
  {"Condensations", &Statistics::condensations},
  {"Global subsumptions", &Statistics::globalSubsumption},
  {"Evaluations", &Statistics::evaluations},
  {"Interpreted simplifications", &Statistics::interpretedSimplifications},
};
const CounterLine group4[] = {
  {"Simple tautologies", &Statistics::simpleTautologies},
  {"Equational tautologies", &Statistics::equationalTautologies},
  {"Forward subsumptions", &Statistics::forwardSubsumed},
  {"Backward subsumptions", &Statistics::backwardSubsumed},
  {"Fw demodulations to eq. taut.", &Statistics::forwardDemodulationsToEqTaut},
  {"Bw demodulations to eq. taut.", &Statistics::backwardDemodulationsToEqTaut},
  {"Subsumed by BDD marking", &Statistics::subsumedByMarking},
};
const CounterLine group5[] = {
  {"Binary resolution", &Statistics::resolution},
  {"Unit resulting resolution", &Statistics::urResolution},
  {"Factoring", &Statistics::factoring},
  {"Forward superposition", &Statistics::forwardSuperposition},
  {"Backward superposition", &Statistics::backwardSuperposition},
  {"Self superposition", &Statistics::selfSuperposition},
  {"Equality factoring", &Statistics::equalityFactoring},
  {"Equality resolution", &Statistics::equalityResolution},
  {"Fw extensionality resolution", &Statistics::forwardExtensionalityResolution},
  {"Bw extensionality resolution", &Statistics::backwardExtensionalityResolution},
};
const CounterLine group6[] = {
  {"Split clauses", &Statistics::splitClauses},
  {"Split components", &Statistics::splitComponents},
  {"Unique components", &Statistics::uniqueComponents},
  {"Introduced splitting names", &Statistics::splittingNamesIntroduced},
  {"BDD propositional clauses", &Statistics::bddPropClauses},
  {"SAT solver clauses", &Statistics::satClauses},
  {"SAT solver unit clauses", &Statistics::unitSatClauses},
  {"SAT solver binary clauses", &Statistics::binarySatClauses},
  {"SAT solver learnt clauses", &Statistics::learntSatClauses},
  {"SAT solver learnt literals", &Statistics::learntSatLiterals},
};
const CounterLine group7[] = {
  {"Backtracking splits", &Statistics::backtrackingSplits},
  {"Backtracking splits refuted", &Statistics::backtrackingSplitsRefuted},
  {"Backtracking splits refuted at zero level", &Statistics::backtrackingSplitsRefutedZeroLevel},
  {"Sat splits", &Statistics::satSplits},
  {"Sat splitting refutations", &Statistics::satSplitRefutations},
};
const CounterLine group8[] = {
  {"Pure propositional variables eliminated by SAT solver", &Statistics::satPureVarsEliminated},
  {"InstGen generated clauses", &Statistics::instGenGeneratedClauses},
  {"InstGen redundant clauses", &Statistics::instGenRedundantClauses},
  {"InstGen kept clauses", &Statistics::instGenKeptClauses},
  {"InstGen iterations", &Statistics::instGenIterations},
  {"Max BFNT model size", &Statistics::maxBFNTModelSize},
};
const CounterLine group9[] = {
  {"Lingeling assumptions", &Statistics::satLingelingAssumptions},
  {"Lingeling tolmara count variables", &Statistics::satLingelingVariables},
  {"Lingeling tolmara count clauses", &Statistics::satLingelingClauses},
  {"Lingeling calls for satisfiability", &Statistics::satLingelingSATCalls},
  {"TWLsolver clauses", &Statistics::satTWLClauses},
  {"TWLsolver variables", &Statistics::satTWLVariables},
  {"TWLsolver calls for satisfiability", &Statistics::satTWLSATCalls},
};

struct CounterGroup {
  const CounterLine* lines;
  unsigned count;
};

template<unsigned N>
constexpr CounterGroup group(const CounterLine (&lines)[N])
{
  return CounterGroup{lines, N};
}

const CounterGroup groups[] = {
  group(group1), group(group2), group(group3), group(group4), group(group5),
  group(group6), group(group7), group(group8), group(group9),
};

} // namespace

void (*Statistics::finalClauseCountUpdate)() = nullptr;

Statistics::Statistics()
  : inputClauses(0), inputFormulas(0), hasTypes(false), formulaNames(0), initialClauses(0), splitInequalities(0),
    propagatedEqualities(0), removedSingletonVariables(0), purePredicates(0),
    trivialPredicates(0), hornReversedPredicates(0), eprPreservingSkolemizations(0),
    inlinedPredicateDefinitions(0), mergedPredicateDefinitions(0),
    unusedPredicateDefinitions(0), functionDefinitions(0), selectedBySine(0), sineIterations(0),
    factoring(0), resolution(0), urResolution(0), forwardSuperposition(0),
    backwardSuperposition(0), selfSuperposition(0), equalityFactoring(0), equalityResolution(0),
    forwardExtensionalityResolution(0), backwardExtensionalityResolution(0),
    duplicateLiterals(0), trivialInequalities(0), forwardSubsumptionResolution(0),
    backwardSubsumptionResolution(0), forwardDemodulations(0), forwardDemodulationsToEqTaut(0),
    backwardDemodulations(0), backwardDemodulationsToEqTaut(0), forwardLiteralRewrites(0),
    condensations(0), globalSubsumption(0), evaluations(0), interpretedSimplifications(0),
    simpleTautologies(0), equationalTautologies(0), forwardSubsumed(0), backwardSubsumed(0),
    subsumedByMarking(0), generatedClauses(0), passiveClauses(0), activeClauses(0),
    extensionalityClauses(0), discardedNonRedundantClauses(0), inferencesSkippedDueToColors(0),
    finalPassiveClauses(0), finalActiveClauses(0), finalExtensionalityClauses(0),
    reactivatedClauses(0), splitClauses(0), splitComponents(0), uniqueComponents(0),
    splittingNamesIntroduced(0), bddPropClauses(0), satClauses(0), unitSatClauses(0),
    binarySatClauses(0), learntSatClauses(0), learntSatLiterals(0), bddMemoryUsage(0), backtrackingSplits(0),
    backtrackingSplitsRefuted(0), backtrackingSplitsRefutedZeroLevel(0), satSplits(0),
    satSplitRefutations(0), satLingelingAssumptions(0), satLingelingClauses(0),
    satLingelingVariables(0), satLingelingSATCalls(0), satTWLClauses(0), satTWLVariables(0),
    satTWLSATCalls(0), instGenGeneratedClauses(0), instGenRedundantClauses(0),
    instGenKeptClauses(0), instGenIterations(0), maxBFNTModelSize(0), satPureVarsEliminated(0),
    terminationReason(UNKNOWN), refutation(nullptr), saturatedSet(nullptr), phase(INITIALIZATION)
{
}

void Statistics::addCommentIfCASC(std::ostream& out)
{
  if (UIHelper::szsOutput) {
    out << "% ";
  }
}

const char* Statistics::phaseToString(ExecutionPhase p)
{
  static const char* const names[] = {
    "Initialization",
    "Parsing",
    "Property scanning",
    "Normalization",
    "SInE selection",
    "Including theory axioms",
    "Preprocessing 1",
    "Equality propagation",
    "Predicate definition merging",
    "EPR preserving skolemization",
    "Predicate definition inlining",
    "Unused predicate definition removal",
    "Preprocessing 2",
    "Naming",
    "Preprocessing 3",
    "Clausification",
    "Function definition elimination",
    "Inequality splitting",
    "Equality resolution with deletion",
    "Equality proxy",
    "General splitting",
    "Horn revealing",
    "Saturation",
    "Solving",
    "SAT Solving",
    "BP Preprocessing ",
    "Finalization",
    "Finite model building preprocessing",
    "Finite model building constraint generation",
    "Finite model building SAT solving",
    "Unknown",
  };
  unsigned i = static_cast<unsigned>(p);
  if (i > UNKNOWN_PHASE) {
    return "Invalid ExecutionPhase value";
  }
  return names[i];
}

const char* Statistics::terminationReasonText() const
{
  switch (terminationReason) {
  case REFUTATION:
    return "Refutation";
  case SAT_SATISFIABLE:
    return "SAT Satisfiable";
  case SATISFIABLE:
    return "Satisfiable";
  case SAT_UNSATISFIABLE:
    return "SAT Unsatisfiable";
  case REFUTATION_NOT_FOUND:
    return discardedNonRedundantClauses ? "Refutation not found, non-redundant clauses discarded"
                                        : "Refutation not found, incomplete strategy";
  case UNKNOWN:
    return "Unknown";
  case TIME_LIMIT:
    return "Time limit";
  case MEMORY_LIMIT:
    return "Memory limit";
  }
  return "";
}

void Statistics::print(std::ostream& out)
{
  using Lib::env;

  if (env.options && env.options->statistics() == Options::Statistics::NONE) {
    return;
  }

  if (finalClauseCountUpdate) {
    finalClauseCountUpdate();
  }

  addCommentIfCASC(out);
  out << RULE;
  addCommentIfCASC(out);
  out << "Version: " << Lib::versionLine() << "\n";
  addCommentIfCASC(out);
  out << "Termination reason: " << terminationReasonText() << "\n";
  if (phase != FINALIZATION) {
    addCommentIfCASC(out);
    out << "Termination phase: " << phaseToString(phase) << "\n";
  }
  out << "\n";

  for (unsigned g = 0; g < sizeof(groups) / sizeof(groups[0]); g++) {
    bool printed = false;
    for (unsigned i = 0; i < groups[g].count; i++) {
      unsigned value = this->*(groups[g].lines[i].counter);
      if (value) {
        addCommentIfCASC(out);
        out << groups[g].lines[i].label << ": " << value << "\n";
        printed = true;
      }
    }
    // The BDD memory closes the splitting group.
    if (g == 5 && bddMemoryUsage >= 1024) {
      addCommentIfCASC(out);
      out << "Memory used by BDDs [KB]: " << bddMemoryUsage / 1024 << "\n";
      printed = true;
    }
    if (printed) {
      addCommentIfCASC(out);
      out << "\n";
    }
  }

  size_t used = Lib::Allocator::getUsedMemory();
  if (used >= 1024) {
    addCommentIfCASC(out);
    out << "Memory used [KB]: " << used / 1024 << "\n";
  }
  addCommentIfCASC(out);
  out << "Time elapsed: ";
  Lib::Timer::printMSString(out, env.timer ? env.timer->elapsedMilliseconds() : 0);
  out << "\n";
  addCommentIfCASC(out);
  out << RULE;
  addCommentIfCASC(out);
  out << RULE;

  if (env.options && env.options->timeStatistics()) {
    Lib::TimeCounter::printReport(out);
  }
}

} // namespace Shell
