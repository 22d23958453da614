// Lib/TimeCounter.hpp
//
// Measures how the run's time divides among activities (units). A TimeCounter
// lives on the stack for the duration of an activity; running counters form a
// stack linked through the objects themselves, so the time of a nested activity
// is charged both to its own unit and, as children time, to the enclosing one,
// and the report can show each unit's total and own share. Nothing is allocated.
// With the option time_statistics off, the first counter switches measuring off
// for good and every later one costs a single flag test.
#ifndef LIB_TIMECOUNTER_HPP
#define LIB_TIMECOUNTER_HPP

#include <iosfwd>

namespace Lib {

enum class TimeCounterUnit : int {
  RANDOM_OPTION_GENERATION = 0,
  PARSING = 1,
  PROPERTY_EVALUATION = 2,
  PREPROCESSING = 3,
  SINE_SELECTION = 4,
  BDD_OPERATIONS = 5,
  BDD_CLAUSIFICATION = 6,
  SAT_SOLVER_TIME = 7,
  TWLSOLVER_ADD_CLAUSES = 8,
  LINGELING_SOLVER_TIME = 9,
  MINIMIZING_SOLVER_TIME = 10,
  SAT_PROOF_MINIMIZATION = 11,
  TERM_SHARING = 12,
  SPLITTING_MODEL_UPDATE = 13,
  CONGRUENCE_CLOSURE = 14,
  MODEL_FROM_CONGRUENCE_CLOSURE = 15,
  UNIT_CLAUSE_INDEX_MAINTENANCE = 16,
  NON_UNIT_CLAUSE_INDEX_MAINTENANCE = 17,
  FORWARD_SUBSUMPTION_INDEX_MAINTENANCE = 18,
  BINARY_RESOLUTION_INDEX_MAINTENANCE = 19,
  BACKWARD_SUBSUMPTION_INDEX_MAINTENANCE = 20,
  BACKWARD_SUPERPOSITION_INDEX_MAINTENANCE = 21,
  FORWARD_SUPERPOSITION_INDEX_MAINTENANCE = 22,
  BACKWARD_DEMODULATION_INDEX_MAINTENANCE = 23,
  FORWARD_DEMODULATION_INDEX_MAINTENANCE = 24,
  SPLITTING_COMPONENT_INDEX_MAINTENANCE = 25,
  SPLITTING_COMPONENT_INDEX_USAGE = 26,
  LITERAL_REWRITE_RULE_INDEX_MAINTENANCE = 27,
  LRS_LIMIT_MAINTENANCE = 28,
  CONDENSATION = 29,
  INTERPRETED_EVALUATION = 30,
  INTERPRETED_SIMPLIFICATION = 31,
  FORWARD_SUBSUMPTION = 32,
  FORWARD_SUBSUMPTION_RESOLUTION = 33,
  BACKWARD_SUBSUMPTION = 34,
  BACKWARD_SUBSUMPTION_RESOLUTION = 35,
  FORWARD_DEMODULATION = 36,
  BACKWARD_DEMODULATION = 37,
  FORWARD_LITERAL_REWRITING = 38,
  RESOLUTION = 39,
  UNIT_RESULTING_RESOLUTION = 40,
  SUPERPOSITION = 41,
  HYPER_SUPERPOSITION = 42,
  BDD_MARKING_SUBSUMPTION = 43,
  GLOBAL_SUBSUMPTION = 44,
  INST_GEN_SIMPLIFICATIONS = 45,
  INST_GEN_VARIANT_DETECTION = 46,
  INST_GEN_SAT_SOLVING = 47,
  INST_GEN_GENERATING_INSTANCES = 48,
  CONSEQUENCE_FINDING = 49,
  TRIVIAL_PREDICATE_REMOVAL = 50,
  BOUND_PROPAGATION_SOLVING = 51,
  BOUND_PROPAGATION = 52,
  HANDLING_CONFLICTS = 53,
  VARIABLE_SELECTION = 54,
  DISMATCHING = 55,
  FMB_DEFINITION_INTRODUCTION = 56,
  FMB_SORT_INFERENCE = 57,
  FMB_FLATTENING = 58,
  FMB_SPLITTING = 59,
  FMB_SAT_SOLVING = 60,
  FMB_CONSTRAINT_CREATION = 61,
  HVCI_COMPUTE_HASH = 62,
  HVCI_INSERT = 63,
  HVCI_RETRIEVE = 64,
  MINISAT_ELIMINATE_VAR = 65,
  MINISAT_BWD_SUBSUMPTION_CHECK = 66,
  OTHER = 67,
  // Marks a counter that does not measure.
  NONE = 69
};

class TimeCounter {
public:
  // Number of real units (OTHER is the last).
  static const int UNIT_COUNT = 68;

  explicit TimeCounter(TimeCounterUnit unit)
  {
    if (s_measuring) {
      startMeasuring(unit);
    }
  }
  ~TimeCounter()
  {
    if (s_measuring) {
      stopMeasuring();
    }
  }

  TimeCounter(const TimeCounter&) = delete;
  TimeCounter& operator=(const TimeCounter&) = delete;

  // Ends the measurement before the scope does.
  void stop()
  {
    if (s_measuring) {
      stopMeasuring();
      _unit = TimeCounterUnit::NONE;
    }
  }

  static void initialize();
  static void reinitialize();
  static int snapShot();
  static void printReport(std::ostream& out);
  static void outputSingleStat(TimeCounterUnit unit, std::ostream& out);

private:
  void startMeasuring(TimeCounterUnit unit);
  void stopMeasuring();
  static void clearTables();

  static bool s_measuring;
  static bool s_initialized;
  static int s_measuredTimes[UNIT_COUNT];
  static int s_measuredTimesChildren[UNIT_COUNT];
  static int s_measureInitTimes[UNIT_COUNT];
  static TimeCounter* s_currTop;

  TimeCounterUnit _unit;
  TimeCounter* _next;
};

} // namespace Lib

#endif // LIB_TIMECOUNTER_HPP
