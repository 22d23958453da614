// Shell/Statistics.hpp
//
// The one record of what the run did and how it ended: the termination reason
// and the execution phase, and the report printed at the end of a run and on
// every abnormal end. The report is also printed from signal handlers and from
// the allocator at the memory limit, so it builds no strings and allocates
// nothing: it writes fixed texts, the version text and numbers.
//
// This form holds the outcome, the phase and the one counter the outcome text
// depends on; the other counters are added in place.
#ifndef SHELL_STATISTICS_HPP
#define SHELL_STATISTICS_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"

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

  // Writes the report to the stream.
  void print(std::ostream& out);

  static const char* phaseToString(ExecutionPhase p);
  // Writes "% " when SZS output is on.
  static void addCommentIfCASC(std::ostream& out);

  // Printed "Discarded non-redundant clauses"; also decides the text of
  // REFUTATION_NOT_FOUND.
  unsigned discardedNonRedundantClauses;

  TerminationReason terminationReason;
  ExecutionPhase phase;

private:
  const char* terminationReasonText() const;
};

} // namespace Shell

#endif // SHELL_STATISTICS_HPP
