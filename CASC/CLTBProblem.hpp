// CASC/CLTBProblem.hpp
//
// One problem of a casc_ltb batch, in the problem process that the batch
// driver forks for it. The process adds the problem file's units to the
// batch's base problem, gives learned axioms their priorities, normalises, and
// runs schedules of encoded strategies in parallel slice processes; a slice
// that finds a refutation writes result and proof into the problem's output
// file under a semaphore. The process ends with 0 once a slice succeeded, with
// 1 when the schedules are exhausted or the time is up.
#ifndef CASC_CLTBPROBLEM_HPP
#define CASC_CLTBPROBLEM_HPP

#include <iosfwd>

#include "CASC/CLTBMode.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/Sys/Semaphore.hpp"
#include "Lib/VString.hpp"

namespace Kernel {
class Problem;
}
namespace Shell {
class Options;
class Property;
}

namespace CASC {

class CLTBProblem {
public:
  CLTBProblem(CLTBMode* parent, const vstring& problemFile, const vstring& outFile);
  CLTBProblem(const CLTBProblem&) = delete;
  CLTBProblem& operator=(const CLTBProblem&) = delete;

  /** Loads and prepares the problem, runs the schedules; ends the process. */
  [[noreturn]] void searchForProof(int terminationTime, int timeLimit, Category category);

  /** Slices that run at once on @b cores online processors. */
  static unsigned parallelSlices(unsigned cores);
  /** The nominal slice time (ms) of a schedule entry; its strategy (the entry
   *  without the time field) goes to @b strategy. */
  static unsigned getSliceTime(const vstring& entry, vstring& strategy);
  /** A nominal slice time stretched by 15 % (truncated). */
  static int stretchedSliceTime(unsigned nominalMs);

  static void terminatingSignalHandler(int sigNum);

private:
  typedef Lib::Stack<vstring> Schedule;
  typedef Lib::Set<vstring> StrategySet;

  void performStrategy(int terminationTime, int timeLimit, Category category, const Shell::Property* property);
  bool runSchedule(Schedule& schedule, StrategySet& tried, bool fallback, int terminationTime);
  [[noreturn]] void runSlice(const vstring& entry, unsigned timeMs);
  [[noreturn]] void runSlice(Shell::Options& options);
  void waitForChildAndExitWhenProofFound();
  [[noreturn]] void exitOnNoSuccess();

  /** The batch driver's object, as it was at the fork; not owned. */
  CLTBMode* parent;
  vstring problemFile;
  vstring outFile;
  /** The driver's base problem, to which this process adds its units. */
  Kernel::Problem* problem;
  /** The lock for writing the output file; 1 when free. */
  Lib::Sys::Semaphore syncSemaphore;

  /** Never set in this build; closed by terminatingSignalHandler. */
  static std::ofstream* writerFileStream;
};

} // namespace CASC

#endif // CASC_CLTBPROBLEM_HPP
