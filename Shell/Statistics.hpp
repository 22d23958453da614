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
// Counters are public fields that the counting code increases or assigns. Each
// is one row of Shell/StatisticsCounters.inc (member, type, initial value, label
// and how the report prints it), from which the members, their initialisers and
// the report's counter lines are made, in the report's order.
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
    UNKNOWN_PHASE = 30,
    // Turning the clauses into their ground instances (the grounding mode).
    GROUNDING = 31,
    // Writing the result of a mode that prints a problem (grounded, clausified,
    // preprocessed or as read).
    OUTPUT = 32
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

  // The statistics, one per row of Shell/StatisticsCounters.inc.
#define STATISTIC(member, type, initial, label, form) type member;
#define STATISTICS_GROUP_END
#include "Shell/StatisticsCounters.inc"
#undef STATISTICS_GROUP_END
#undef STATISTIC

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
