// Shell/Statistics.hpp
//
// The one record of what the run did and how it ended: a counter for every
// kind of event the prover counts, the termination reason, the execution phase,
// the refutation, the saturated set and the model text, and the report printed
// at the end of a run and on every abnormal end. The report is also printed
// from signal handlers and from the allocator at the memory limit, so it builds
// no strings and allocates nothing: it writes fixed texts, the version text and
// numbers.
//
// Counters are public fields that the counting code increases or assigns; each
// is named after the label the report prints for it (given beside the field).
#ifndef SHELL_STATISTICS_HPP
#define SHELL_STATISTICS_HPP

#include <cstdint>
#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Kernel {
class Unit;
}

namespace Shell {

class Statistics {
public:
  USE_ALLOCATOR(Statistics);

  // Fixed underlying types: any 32-bit value may be stored and printed.
  enum TerminationReason : int {
    REFUTATION = 0,
    SAT_SATISFIABLE = 1,
    SATISFIABLE = 2,
    SAT_UNSATISFIABLE = 3,
    REFUTATION_NOT_FOUND = 4,
    UNKNOWN = 5,
    TIME_LIMIT = 6,
    MEMORY_LIMIT = 7
  };

  enum ExecutionPhase : int {
    INITIALIZATION = 0,
    PARSING = 1,
    PROPERTY_SCANNING = 2,
    NORMALIZATION = 3,
    SINE_SELECTION = 4,
    INCLUDING_THEORY_AXIOMS = 5,
    PREPROCESS_1 = 6,
    EQUALITY_PROPAGATION = 7,
    PREDICATE_DEFINITION_MERGING = 8,
    EPR_PRESERVING_SKOLEMIZATION = 9,
    PREDICATE_DEFINITION_INLINING = 10,
    UNUSED_PREDICATE_DEFINITION_REMOVAL = 11,
    PREPROCESS_2 = 12,
    NAMING = 13,
    PREPROCESS_3 = 14,
    CLAUSIFICATION = 15,
    FUNCTION_DEFINITION_ELIMINATION = 16,
    INEQUALITY_SPLITTING = 17,
    EQUALITY_RESOLUTION_WITH_DELETION = 18,
    EQUALITY_PROXY = 19,
    GENERAL_SPLITTING = 20,
    HORN_REVEALING = 21,
    SATURATION = 22,
    SOLVING = 23,
    SAT_SOLVING = 24,
    BP_PREPROCESSING = 25,
    FINALIZATION = 26,
    FMB_PREPROCESSING = 27,
    FMB_CONSTRAINT_GEN = 28,
    FMB_SOLVING = 29,
    UNKNOWN_PHASE = 30
  };

  Statistics();

  Statistics(const Statistics&) = delete;
  Statistics& operator=(const Statistics&) = delete;

  // Writes the report to the stream (nothing with option statistics = none).
  void print(std::ostream& out);

  // Stores the final clause counts of the current saturation loop; print calls
  // it first. The saturation loop sets it when it is built; null before.
  static void (*finalClauseCountUpdate)();

  static const char* phaseToString(ExecutionPhase p);
  // Writes "% " when SZS output is on.
  static void addCommentIfCASC(std::ostream& out);

  unsigned inputClauses; // "Input clauses"
  unsigned inputFormulas; // "Input formulas"
  /** Set when a sort other than $i occurs; the proof-check output then writes "tff". */
  bool hasTypes;
  /** Definitions introduced by naming; not printed. */
  unsigned formulaNames;
  unsigned initialClauses; // "Initial clauses"
  unsigned splitInequalities; // "Split inequalities"
  unsigned propagatedEqualities; // "Propagated equalities"
  unsigned removedSingletonVariables; // "Removed singleton variables"
  unsigned purePredicates; // "Pure predicates"
  unsigned trivialPredicates; // "Removed due to trivial predicates"
  unsigned hornReversedPredicates; // "Predicates reversed for Horn"
  unsigned eprPreservingSkolemizations; // "EPR preserving skolemizations"
  unsigned inlinedPredicateDefinitions; // "Inlined predicate definitions"
  unsigned mergedPredicateDefinitions; // "Merged predicate definitions"
  unsigned unusedPredicateDefinitions; // "Unused predicate definitions"
  unsigned functionDefinitions; // "Function definitions"
  unsigned selectedBySine; // "Selected by SInE selection"
  unsigned sineIterations; // "SInE iterations"
  unsigned factoring; // "Factoring"
  unsigned resolution; // "Binary resolution"
  unsigned urResolution; // "Unit resulting resolution"
  unsigned forwardSuperposition; // "Forward superposition"
  unsigned backwardSuperposition; // "Backward superposition"
  unsigned selfSuperposition; // "Self superposition"
  unsigned equalityFactoring; // "Equality factoring"
  unsigned equalityResolution; // "Equality resolution"
  unsigned forwardExtensionalityResolution; // "Fw extensionality resolution"
  unsigned backwardExtensionalityResolution; // "Bw extensionality resolution"
  unsigned duplicateLiterals; // "Duplicate literals"
  unsigned trivialInequalities; // "Trivial inequalities"
  unsigned forwardSubsumptionResolution; // "Fw subsumption resolutions"
  unsigned backwardSubsumptionResolution; // "Bw subsumption resolutions"
  unsigned forwardDemodulations; // "Fw demodulations"
  unsigned forwardDemodulationsToEqTaut; // "Fw demodulations to eq. taut."
  unsigned backwardDemodulations; // "Bw demodulations"
  unsigned backwardDemodulationsToEqTaut; // "Bw demodulations to eq. taut."
  unsigned forwardLiteralRewrites; // "Fw literal rewrites"
  unsigned condensations; // "Condensations"
  unsigned globalSubsumption; // "Global subsumptions"
  unsigned evaluations; // "Evaluations"
  unsigned interpretedSimplifications; // "Interpreted simplifications"
  unsigned simpleTautologies; // "Simple tautologies"
  unsigned equationalTautologies; // "Equational tautologies"
  unsigned forwardSubsumed; // "Forward subsumptions"
  unsigned backwardSubsumed; // "Backward subsumptions"
  unsigned subsumedByMarking; // "Subsumed by BDD marking"
  unsigned generatedClauses; // "Generated clauses"
  unsigned passiveClauses; // "Passive clauses"
  unsigned activeClauses; // "Active clauses"
  unsigned extensionalityClauses; // "Extensionality clauses"
  unsigned discardedNonRedundantClauses; // "Discarded non-redundant clauses"
  unsigned inferencesSkippedDueToColors; // "Inferences skipped due to colors"
  unsigned finalPassiveClauses; // "Final passive clauses"
  unsigned finalActiveClauses; // "Final active clauses"
  unsigned finalExtensionalityClauses; // "Final extensionality clauses"
  unsigned reactivatedClauses; // "Reactivated clauses"
  unsigned splitClauses; // "Split clauses"
  unsigned splitComponents; // "Split components"
  unsigned uniqueComponents; // "Unique components"
  unsigned splittingNamesIntroduced; // "Introduced splitting names"
  unsigned bddPropClauses; // "BDD propositional clauses"
  unsigned satClauses; // "SAT solver clauses"
  unsigned unitSatClauses; // "SAT solver unit clauses"
  unsigned binarySatClauses; // "SAT solver binary clauses"
  unsigned learntSatClauses; // "SAT solver learnt clauses"
  unsigned learntSatLiterals; // "SAT solver learnt literals"
  /** Bytes used by BDDs; printed in kilobytes. */
  uint64_t bddMemoryUsage;
  unsigned backtrackingSplits; // "Backtracking splits"
  unsigned backtrackingSplitsRefuted; // "Backtracking splits refuted"
  unsigned backtrackingSplitsRefutedZeroLevel; // "Backtracking splits refuted at zero level"
  unsigned satSplits; // "Sat splits"
  unsigned satSplitRefutations; // "Sat splitting refutations"
  unsigned satLingelingAssumptions; // "Lingeling assumptions"
  unsigned satLingelingClauses; // "Lingeling tolmara count clauses"
  unsigned satLingelingVariables; // "Lingeling tolmara count variables"
  unsigned satLingelingSATCalls; // "Lingeling calls for satisfiability"
  unsigned satTWLClauses; // "TWLsolver clauses"
  unsigned satTWLVariables; // "TWLsolver variables"
  unsigned satTWLSATCalls; // "TWLsolver calls for satisfiability"
  unsigned instGenGeneratedClauses; // "InstGen generated clauses"
  unsigned instGenRedundantClauses; // "InstGen redundant clauses"
  unsigned instGenKeptClauses; // "InstGen kept clauses"
  unsigned instGenIterations; // "InstGen iterations"
  unsigned maxBFNTModelSize; // "Max BFNT model size"
  unsigned satPureVarsEliminated; // "Pure propositional variables eliminated by SAT solver"

  TerminationReason terminationReason;
  /** The refutation, or null; not owned. */
  Kernel::Unit* refutation;
  /** The clauses of a saturated set, or null; not owned. */
  Lib::List<Kernel::Unit*>* saturatedSet;
  /** Text of a model found by a model builder. */
  vstring model;
  ExecutionPhase phase;

private:
  const char* terminationReasonText() const;
};

} // namespace Shell

#endif // SHELL_STATISTICS_HPP
