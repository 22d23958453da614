// Lib/System.hpp
//
// Static services for the process as a whole: initialisation and termination
// handlers ordered by priority (so components holding system resources release
// them however the process ends), terminateImmediately, the handler of the caught
// signals, the tarvex status line, the bound on the writes of the standard
// streams and the cut of an output that stalls (defined in Lib/OutputCut.cpp),
// and the program's path, files, directories and shell commands.
#ifndef LIB_SYSTEM_HPP
#define LIB_SYSTEM_HPP

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "Lib/VString.hpp"
#include "Lib/Sys/SignalSet.hpp"

// Marks the functions that a signal handler (the tick's included) runs on its
// way to _exit. Under AddressSanitizer, a call of a function that does not
// return makes the runtime look up the thread's stack when it runs on the
// signal stack, and that lookup allocates; the interrupted code may be inside
// the sanitizer's allocator and hold its lock, so the report would wait for
// it without end. Left uninstrumented, these functions make no such call.
#if defined(__SANITIZE_ADDRESS__)
#define HANDLER_PATH __attribute__((no_sanitize_address))
#else
#define HANDLER_PATH
#endif

namespace Lib {

template<typename C> class ZIArray;
template<typename C> class List;
template<typename C> class Stack;

// Handler of every signal the program catches.
void handleSignal(int sigNum);
// Name of a signal number, "UNKNOWN SIGNAL" for those the program does not name.
const char* signalToString(int sigNum);

// The one-line status of the tarvex mode, printed at most once per process; the
// mode and the line come from the installed Lib::Reporter.
void reportTarvexStatus(char status);
void reportTarvexFail();
bool inTarvexMode();
bool outputAllowed();

class System {
public:
  typedef void (*VoidFunc)();
  typedef ZIArray<List<VoidFunc>*> HandlerArray;

  static void addInitializationHandler(VoidFunc fn, unsigned priority = 0);
  static void onInitialization();
  static void addTerminationHandler(VoidFunc fn, unsigned priority = 0);
  // Once per process: flushes the standard output (unless a write of it is
  // under way or the output was cut) while the clock still ticks, so that a
  // flush blocked on its reader still ends by the margin past the time limit;
  // then stops the tick and runs the termination handlers.
  static void onTermination();
  // Kills the foreground child (Lib::Sys::Multiprocessing), runs onTermination
  // and leaves the process at once with _exit(status), after flushing the
  // program's output. When the standard output could not be written, that is
  // reported on the standard error and a status of 0 or 1 becomes 4. Called
  // while a write of the standard output is under way (a signal interrupted
  // it), it flushes nothing and checks nothing: that write is not finished.
  [[noreturn]] static void terminateImmediately(int status);

  // Installs the signal handlers and the exit functions: onTermination, and
  // after it the check of the standard output that terminateImmediately makes.
  static void setSignalHandlers();
  /** Gives the signal handlers their own stack (idempotent). The clock
   *  installs it too: its handler asks for that stack also in programs that
   *  set no other handler. */
  static void installAlternateStack();
  /** Asks for SIGHUP when the parent process dies; a process forked by
   *  Lib::Sys::Multiprocessing whose parent has died already takes SIGHUP at once. */
  static void registerForSIGHUPOnParentDeath();

  static HandlerArray& initializationHandlersArray();

  // Defined by the global-objects source, before Lib::env, with two priorities.
  static HandlerArray s_terminationHandlers;
  static bool s_initialized;
  // Set by parents waiting for a forked child, and by batch strategy slices.
  static volatile sig_atomic_t s_shouldIgnoreSIGINT;
  static volatile sig_atomic_t s_shouldIgnoreSIGHUP;

  // The program path as given in argv[0]; null until main stores it.
  static const char* s_argv0;

  // A report that ends the process (or the termination itself) has begun; the
  // clock's tick then starts no report of its own.
  static volatile sig_atomic_t s_reportUnderWay;
  // Reports made from signal handlers (the time-out, and those of asynchronous
  // signals) that fall due while the interrupted code has an output section open
  // wait until the outermost section closes (Timer::runDueReports, called by
  // Environment::endOutput) or a later tick finds none open, for at most a
  // second, so that they do not write into a stream in the middle of a write;
  // inside a write of the standard output they wait for its end (a write that
  // does not end ends the process, see endIfOutputStalled).
  static bool reportsAllowedFromTick();
  static bool hasPostponedReports();
  static void runPostponedReports();

  // The exit value of an ending that is no result of the search (3 for an
  // interrupt, 4 for an error) once the run mode knows it, 1 until then: a run
  // whose output is cut (endIfOutputStalled) ends with it. A cut output never
  // ends with 0: a caller that reads only the exit value would take what is
  // left of a proof for the whole.
  static volatile sig_atomic_t s_resultExitValue;

  // The run's limit as a reading of the clock's counter (Timer::miliseconds),
  // for the processes whose own time limit is shorter (the slices of the
  // portfolio modes, which inherit it): a write of their standard output may
  // block until it plus the margin, not only until their own limit plus the
  // margin. Without it the time limit of the options is the run's.
  static void setOutputDeadline(int clockReading);

  // How long, at the end of Timer::LIMIT_MARGIN_MS past a deadline, a process
  // whose output cut is under way gets to tell it and end before the parent
  // that waits for it kills it. The output gives up this long before the
  // margin ends, so that the process and its parent end within the margin.
  static constexpr int CUT_GRACE_MS = 50;

  // Called by the clock's tick. Ends the process at once, without another
  // write and without flushing, when a write of the standard output has been
  // under way for a while (its reader does not read) and, by
  // Timer::LIMIT_MARGIN_MS less CUT_GRACE_MS, the run's limit has passed
  // (enforced or not), a signal's report has begun or a signal whose report
  // waits for the output has arrived; in a run without a limit, also when any
  // ReportScope has begun. A write that began before the margin's end is not
  // waited for a while there but ended as soon as it waits for its reader, so
  // that the process ends within the margin; one begun after it (a run that
  // prints long after its limit, its own doing) only once it has stalled.
  // What was written stays written; the standard error gets the line "Output
  // cut: the standard output was blocked past the time limit". The exit value
  // is that of the ending under way (a signal's 2 or 3, an error's 4), else
  // s_resultExitValue, and never 0. After dropOutputWhenStalled the process
  // drops its standard output instead and goes on.
  static void endIfOutputStalled();
  // From here on a write of this process's standard output that
  // endIfOutputStalled would end the process for, and every write past the
  // deadline that waits for its reader, drops the standard output instead:
  // it is written to nothing from then on, by this process and the processes
  // it forks after, no write of it is waited for again, the cut is told, and
  // the process goes on. So does a write of the standard error that gives up
  // (writeToStandardError) with the standard error. The processes it forks
  // keep ending by the cut. And a write of the standard output or error that
  // fails (a reader gone, a closed or full descriptor, an I/O error), in this
  // process or one it forks after, drops it as dropLostOutput says; SIGPIPE
  // is ignored, so that a reader gone ends no process. For the batch mode's
  // driver, whose problems are not to end with its log.
  static void dropOutputWhenStalled();
  // After dropOutputWhenStalled, in the process that called it or one forked
  // from it: drops @b fd (the standard output or error), a write of which
  // failed with error @b err, and tells that the log was dropped (for the
  // standard output; once among the processes that share the cut's line,
  // and not after a cut was told); the failure is then no lost output at the
  // end. Whether it dropped it (false before dropOutputWhenStalled).
  // Async-signal-safe.
  static bool dropLostOutput(int fd, int err);
  // This process dropped its standard output or error (dropOutputWhenStalled),
  // or a process of its batch dropped its log after a failed write.
  static bool outputDropped();
  // An output file the user asked for (the LaTeX output) was not written
  // whole; the caller has said so on the standard error. The run then ends
  // with exit value 4 in place of 0 or 1, as with a standard output that
  // cannot be written. A process forked after shareCutLine marks the process
  // that called it, which ends the run with 4, and keeps its own exit value.
  static void noteOutputFileLost();
  // An output file was lost in this process or, after shareCutLine, in any
  // process that shares its marks.
  static bool outputFileLost();
  // Ends the process at once, without writing or flushing anything more on
  // the standard output: its output is cut, what was written stays written.
  // An exit value of 0 becomes 1. With @b announce the standard error gets the
  // line above, unless this process or one forked from it (after
  // shareOutputCutMark) gave it already. Async-signal-safe.
  [[noreturn]] static void endWithOutputCut(int status, bool announce);
  // Writes @b len bytes of @b text to the standard error, the way the
  // standard output is bounded: a write that waits for its reader gives up by
  // the same deadline as endIfOutputStalled (at once, once that has passed)
  // and the run goes on; without a deadline it waits. The clock ticks on
  // meanwhile. A write that fails drops the standard error after
  // dropOutputWhenStalled. Whether all was
  // written. Every write of the program to the standard error comes here
  // (Lib::Environment puts a buffer that writes through it under std::cerr).
  // Async-signal-safe.
  static bool writeToStandardError(const char* text, size_t len);
  // The output was cut in this process or, after shareOutputCutMark, in a
  // process forked from it since.
  static bool outputCut();
  // Sys::Multiprocessing::endForegroundChild, such that the line of a cut is
  // told once: a child that has begun its cut gets CUT_GRACE_MS to tell it
  // and end, and one that has not cannot begin to tell it before it is
  // killed, so that this process tells it if it has to. A child killed while
  // it told the line leaves it to be told again rather than not at all. The
  // child status number of its end, -1 without a foreground child.
  // Async-signal-safe.
  static int killForegroundChild();
  // From here on this process and the processes forked from it (theirs too)
  // tell the line of a cut at most once among them, through memory shared
  // with them, where shareOutputCutMark keeps its marks; but a cut in one of
  // them is no cut of another: the batch mode's driver and problem processes
  // go on after a slice's output was cut.
  static void shareCutLine();
  // From here on a cut in a process forked from this one marks this one too
  // (through memory shared with the children), so that a parent writes
  // nothing after its child's output was cut; the next child forked records
  // there how far its own output got (see childOutputBegun). Called before
  // each fork: the memory is made once, the child's record cleared each time.
  static void shareOutputCutMark();
  // Called by Lib::Environment when the outermost write of the standard
  // output or output section begins (true) and when neither is left (false).
  static void noteOutputUnderWay(bool underWay);
  // The report that ends this process has begun (a ReportScope with an
  // ending, or a run mode's own report of its result).
  static void noteReportBegun();
  // After shareOutputCutMark, in the parent of a child that no longer runs
  // (killed, say, when it stood still past the run's limit): whether the
  // child was inside a write of the standard output or an output section, or
  // had begun its report. Then what it wrote may end anywhere: the output is
  // cut. Otherwise it left nothing half written.
  static bool childOutputBegun();

  // Marks, for its lifetime, a report made from a signal handler or the
  // flushes of an ending: the tick starts no report of its own meanwhile, the
  // report may be written until the margin has passed (see
  // endIfOutputStalled: since a signal arrived, for the report of one that
  // @b bySignal says; otherwise since the run's limit), and the tick's signal
  // and the asynchronous terminating signals are let through, also inside the
  // handler of one of them, so that a report blocked on its output still ends
  // and a second terminating signal ends the run at once. @b endingStatus is
  // the exit value of a report that ends the process, NO_ENDING for one after
  // which the run goes on.
  static const int NO_ENDING = -1;
  class ReportScope {
  public:
    ReportScope(int endingStatus, bool bySignal);

    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

  private:
    // Counts the scope: before the signals come through, so that a tick sees
    // the scope, and no more once they are held again.
    struct Counted {
      Counted(int endingStatus, bool bySignal);
      ~Counted();
      bool bySignal;
    };
    Counted _counted;
    Sys::MaskScope _through;
  };

  // Paths, files, directories and shell commands (defined in Lib/SystemPaths.cpp).
  // Directory separators in paths are "/" and "\\"; new paths are joined with "/".

  /** Stores argv[0] in s_argv0 and pushes the further arguments onto @b args. */
  static void readCmdArgs(int argc, char* argv[], Stack<vstring>& args);
  /** s_argv0, or "./tolmara" when it is not set. */
  static vstring guessExecutableName();
  /** The directory of the running executable (from /proc/self/exe, links
   *  resolved); without /proc, that of s_argv0, or "." when it names none. */
  static vstring guessExecutableDirectory();
  /** The part of @b path after its last separator, or the whole path. */
  static vstring extractFileNameFromPath(vstring path);
  /** Sets @b dir to the part of @b path before its last separator; false, with
   *  @b dir unchanged, when the path has none. */
  static bool extractDirNameFromPath(vstring path, vstring& dir);
  /** The file can be opened for reading; looks without opening it, so that a FIFO cannot block. */
  static bool fileExists(vstring fname);
  static pid_t getPID();
  /** Physical memory in bytes. */
  static uint64_t getSystemMemory();
  /** Processors online (at least 1). */
  static unsigned getNumberOfCores();
  /** Pushes the path of every regular file below @b dir onto @b files, skipping
   *  names that begin with "." and directories that cannot be read. */
  static void readDir(vstring dir, Stack<vstring>& files);
  /** Writes all of @b len bytes to @b fd, going on after partial writes and interruptions; false on a failed write (errno tells). */
  static bool writeAll(int fd, const char* data, size_t len);
  /** Reads exactly @b size bytes from @b fd into @b into, going on after interruptions; false at the end or a failed read before them. */
  static bool readAll(int fd, char* into, size_t size);
  /**
   * Runs @b command through the shell with @b input as its standard input and
   * puts its output lines into @b outputLines (emptied first). Returns the exit
   * code, minus the signal number when a signal killed it, or -65535.
   */
  static int executeCommand(vstring command, vstring input, Stack<vstring>& outputLines);
};

} // namespace Lib

#endif // LIB_SYSTEM_HPP
