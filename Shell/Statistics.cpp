// Shell/Statistics.cpp
//
// The statistics record and its report. The report is written from signal
// handlers and from the allocator at the memory limit too, so it writes only
// fixed texts and numbers: its counter lines are straight-line code made from
// the rows of Shell/StatisticsCounters.inc.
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

// One counter line of the report: the label and the value, when the value is not 0.
template<typename T>
bool counterLine(std::ostream& out, const char* label, T value)
{
  // Zero counters leave no line, and the result tells the caller so. The value is tested after any
  // scaling by the caller: 1023 bytes in a KB row arrive as 0 and are left out.
  if (!value) {
    return false;
  }
  Statistics::addCommentIfCASC(out);
  out << label << ": " << value << "\n";
  return true;
}

// The separator after a group of counter lines, written when one of them was.
void endGroup(std::ostream& out, bool& printed)
{
  if (printed) {
    Statistics::addCommentIfCASC(out);
    out << "\n";
  }
  // Cleared for the next group, so a group in which every counter is zero adds no blank line.
  printed = false;
}

} // namespace

void (*Statistics::finalClauseCountUpdate)() = nullptr;

// Every row expands to an initialiser with a trailing comma, so the list needs at least one
// handwritten initialiser after the include. The model text is not listed and starts empty.
Statistics::Statistics()
  :
#define STATISTIC(member, type, initial, label, form) member(initial),
#define STATISTICS_GROUP_END
#include "Shell/StatisticsCounters.inc"
#undef STATISTICS_GROUP_END
#undef STATISTIC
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
  // Indexed by the numeric value of ExecutionPhase, from 0 to 32, so a new phase needs its name at
  // the matching position; a missing or swapped entry would shift the names without a compile
  // error.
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
    "Grounding",
    "Output",
  };
  unsigned i = static_cast<unsigned>(p);
  // The conversion to unsigned lets one comparison reject both ends: -1 becomes 4294967295, which
  // is above OUTPUT (32), just as 33 is. OUTPUT has to remain the largest phase for this bound to
  // hold.
  if (i > OUTPUT) {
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
    // The counter of discarded clauses picks the wording: any non-zero count blames the
    // discarding, zero blames the strategy.
    return discardedNonRedundantClauses ? "Refutation not found, non-redundant clauses discarded"
                                        : "Refutation not found, incomplete strategy";
  case UNKNOWN:
    return "Unknown";
  case TIME_LIMIT:
    return "Time limit";
  case MEMORY_LIMIT:
    return "Memory limit";
  }
  // Reached only by a stored value outside the enumerators; the report then shows an empty reason.
  return "";
}

void Statistics::print(std::ostream& out)
{
  using Lib::env;

  // Without an options object the report is still written; only an explicit NONE suppresses it.
  if (env.options && env.options->statistics() == Options::Statistics::NONE) {
    return;
  }

  // Has to come before the counter lines, which read the fields that this call brings up to date.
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

  // The counter lines, group by group, in row order.
  bool printed = false;
// The form column of a row is pasted into a macro name, so it must be COUNT, KB or NONE; a row
// with form COUNT becomes one counterLine call on its member, and NONE expands to nothing.
#define STATISTIC(member, type, initial, label, form) SHELL_STATISTIC_LINE_##form(member, label)
// The operator |= evaluates its right side even when printed is already true; a short-circuiting
// || would drop every line of a group after its first.
#define SHELL_STATISTIC_LINE_COUNT(member, label) printed |= counterLine(out, label, member);
#define SHELL_STATISTIC_LINE_KB(member, label) printed |= counterLine(out, label, member / 1024);
#define SHELL_STATISTIC_LINE_NONE(member, label)
#define STATISTICS_GROUP_END endGroup(out, printed);
#include "Shell/StatisticsCounters.inc"
#undef STATISTICS_GROUP_END
#undef SHELL_STATISTIC_LINE_NONE
#undef SHELL_STATISTIC_LINE_KB
#undef SHELL_STATISTIC_LINE_COUNT
#undef STATISTIC

  size_t used = Lib::Allocator::getUsedMemory();
  // Skips the line when the division would give 0; 2047 bytes print as 1, since the remainder is
  // dropped.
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
