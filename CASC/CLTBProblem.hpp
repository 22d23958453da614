// CASC/CLTBProblem.hpp
//
// One problem of a casc_ltb batch, in the problem process that the batch
// driver forks for it. The process adds the problem file's units to the
// batch's base problem, gives learned axioms their priorities, normalises, and
// runs schedules of encoded strategies in parallel slice processes; a slice
// that finds a refutation writes result and proof into the problem's output
// file under a semaphore. The process ends with 0 once a slice succeeded, with
// SOLUTION_NOT_WRITTEN once a slice found a proof that the output file could
// not take (its writes failed), with 1 when the schedules are exhausted or the
// time is up.
//
// The first slice to take the output lock and find the file unsettled writes
// its proof there; the lock's second semaphore then marks the file settled,
// and every slice that takes the lock after it leaves the file alone, so that
// no proof replaces the winner's. The problem process ends and reaps every
// slice before it ends itself, after a success as after a failure.
//
// No process of a problem outlives its time by more than Lib::Timer's margin:
// the problem process waits for its slices only until its termination time
// plus the margin and then ends them; a slice that found a proof waits for the
// output lock, and opens the output file, only until its own limit plus the
// margin; and a fatal end of the problem process (its parent died, say) ends
// the slices still running, also those writing a proof, which ignore SIGHUP.
// A problem process that cannot end itself (stopped, or blocked in its own
// output) is killed with its slices by the driver a margin later.
#ifndef CASC_CLTBPROBLEM_HPP
#define CASC_CLTBPROBLEM_HPP

#include <iosfwd>
#include <sys/types.h>

#include "CASC/CLTBMode.hpp"
#include "Lib/DArray.hpp"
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

  /** The exit value of a slice, and of its problem process, that found a proof
   *  the output file could not take; no other ending of theirs gives it. */
  static constexpr int SOLUTION_NOT_WRITTEN = 5;
  /** The exit value of a problem process whose problem could not be read (a
   *  user error before any slice started). */
  static constexpr int PROBLEM_NOT_READ = 6;

  /** The semaphores of the output lock: the lock itself (1 when free), and
   *  whether the output file is settled (1 once a slice has written its proof
   *  there or found that the file takes none; no slice writes it after that). */
  static constexpr int OUTPUT_LOCK = 0;
  static constexpr int OUTPUT_SETTLED = 1;
  static constexpr int OUTPUT_SEMAPHORES = 2;

  /** How a slice's proof went to the output file. */
  enum class Delivery { WRITTEN, LOCK_NOT_TAKEN, WRITE_FAILED, SETTLED_BEFORE };
  /**
   * Makes @b outFile hold what @b write prints, whole or not at all (through a
   * link, its target; Lib::RegularFile::writeWhole), while holding the output
   * lock of @b lock (OUTPUT_SEMAPHORES semaphores), waiting at most @b waitMs
   * milliseconds for it; unless the file is settled already (SETTLED_BEFORE:
   * nothing is written, nothing made beside it). Once written, or refused,
   * the file is settled.
   * When the file was neither written nor settled before, a line says why: the
   * lock was taken past the wait (another slice is writing the file), or the
   * file could not be opened or written.
   */
  static Delivery writeLocked(Lib::Sys::Semaphore& lock, const vstring& outFile, int waitMs,
                              void (*write)(std::ostream&));

private:
  typedef Lib::Stack<vstring> Schedule;
  typedef Lib::Set<vstring> StrategySet;

  void performStrategy(int terminationTime, int timeLimit, Category category, const Shell::Property* property);
  bool runSchedule(Schedule& schedule, StrategySet& tried, bool fallback, int terminationTime);
  [[noreturn]] void runSlice(const vstring& entry, unsigned timeMs);
  [[noreturn]] void runSlice(Shell::Options& options);
  /** Waits for one slice, until @b terminationTime plus the margin at most:
   *  ends the process on a success, and at that time ends the slices too. */
  void waitForChildAndExitWhenProofFound(int terminationTime);
  [[noreturn]] void exitOnNoSuccess();
  /**
   * Ends every slice still running, reaps it and removes what it left half
   * written beside the output file. With @b hangUp (after a success), each is
   * first sent SIGHUP, which ends a slice still proving through its report and
   * lets one that is reporting finish, and is given a margin for it, though
   * not past @b terminationTime plus the margin; a slice left then, or every
   * slice without @b hangUp (the time is up, and a line names each), is
   * killed with every process it forked.
   */
  void endRunningSlices(bool hangUp, int terminationTime);
  /** Frees the place of @b slice, a reaped child; false when it held none. */
  bool forgetSlice(pid_t slice);

  /** The batch driver's object, as it was at the fork; not owned. */
  CLTBMode* parent;
  vstring problemFile;
  vstring outFile;
  /** The driver's base problem, to which this process adds its units. */
  Kernel::Problem* problem;
  /** The output lock (OUTPUT_LOCK, OUTPUT_SETTLED). */
  Lib::Sys::Semaphore syncSemaphore;
  /** The slices that run at once at most. */
  unsigned parallel;
  /** The process ids of the running slices, 0 in a free place; parallel places. */
  Lib::DArray<pid_t> runningSlices;

  /** Never set in this build; closed by terminatingSignalHandler. */
  static std::ofstream* writerFileStream;
};

} // namespace CASC

#endif // CASC_CLTBPROBLEM_HPP
