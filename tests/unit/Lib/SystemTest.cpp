// Signal reports, exit values and termination handlers. Each case runs in the
// helper program helper_time_signals, as the behaviour is an exit or a signal;
// the record a forked child leaves of its output is read in a fresh process.
#include "Lib/System.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "tests/unit/Lib/RunHelper.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/WallTimeBound.hpp"

using TestUtil::linesOf;
using TestUtil::runHelper;

namespace {

std::string pidText(const TestUtil::HelperRun& r)
{
  return std::to_string(r.pid);
}

bool hasStatistics(const std::string& out)
{
  return out.find("Termination reason: ") != std::string::npos;
}

} // namespace

TEST(SignalNames, NamedAndUnknownSignals)
{
  struct Case { int sig; const char* name; };
  for (auto c : std::initializer_list<Case>{
         {1, "SIGHUP"}, {2, "SIGINT"}, {3, "SIGQUIT"}, {4, "SIGILL"}, {5, "SIGTRAP"},
         {6, "SIGABRT"}, {7, "SIGBUS"}, {8, "SIGFPE"}, {11, "SIGSEGV"}, {15, "SIGTERM"},
         {24, "SIGXCPU"}, {0, "UNKNOWN SIGNAL"}, {9, "UNKNOWN SIGNAL"}, {10, "UNKNOWN SIGNAL"},
         {12, "UNKNOWN SIGNAL"}, {23, "UNKNOWN SIGNAL"}, {25, "UNKNOWN SIGNAL"},
         {-1, "UNKNOWN SIGNAL"}}) {
    EXPECT_STREQ(Lib::signalToString(c.sig), c.name) << c.sig;
  }
}

TEST(FatalSignal, SegmentationFaultReportsWithStatisticsAndExits2)
{
  auto r = runHelper("time_signals", "segv");
  EXPECT_EQ(r.exitValue, 2);
  auto lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], pidText(r) + " Aborted by signal SIGSEGV on dir/problem.p");
  EXPECT_TRUE(hasStatistics(r.out)) << r.out;
}

TEST(FatalSignal, StackOverflowStillReportsAndExits2)
{
  // The handler runs on its own stack, as the ordinary one is used up.
  auto r = runHelper("time_signals", "stack-overflow");
  EXPECT_EQ(r.exitValue, 2);
  auto lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], pidText(r) + " Aborted by signal SIGSEGV on dir/problem.p");
  EXPECT_TRUE(hasStatistics(r.out)) << r.out;
}

TEST(FatalSignal, WithoutOptionsReportsOnStandardOutput)
{
  auto r = runHelper("time_signals", "segv-nooptions");
  EXPECT_EQ(r.exitValue, 2);
  EXPECT_EQ(r.out, pidText(r) + " Aborted by signal SIGSEGV\n");
}

TEST(FatalSignal, InterruptReportsAndExits3)
{
  auto r = runHelper("time_signals", "sigint");
  EXPECT_EQ(r.exitValue, 3);
  auto lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], pidText(r) + " Aborted by signal SIGINT on dir/problem.p");
  EXPECT_TRUE(hasStatistics(r.out)) << r.out;
}

TEST(FatalSignal, InterruptIgnoredWhileWaitingForChildDoesNotCountForExit)
{
  // Ignored SIGINT: no text and no exit value 3; then a SIGTERM notice and a
  // second SIGTERM that ends the run with 2.
  auto r = runHelper("time_signals", "sigint-ignored");
  EXPECT_EQ(r.exitValue, 2);
  EXPECT_EQ(r.out, "after SIGINT\nAborted by signal SIGTERM on dir/problem.p\n");
}

TEST(FatalSignal, InterruptIgnoredWithHangupStillMakesExit3)
{
  auto r = runHelper("time_signals", "sighup-ignored");
  EXPECT_EQ(r.exitValue, 3);
  auto lines = linesOf(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "after SIGINT");
  EXPECT_EQ(lines[1], pidText(r) + " Aborted by signal SIGSEGV on dir/problem.p");
}

TEST(FatalSignal, HangupWaitingWhileItBecomesIgnoredEndsNothing)
{
  // A batch-mode slice that found a proof ignores SIGHUP from then on; a
  // SIGHUP whose report waited for an output section must not end it later,
  // in the middle of writing the proof.
  auto r = runHelper("time_signals", "sighup-then-ignored");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.out, "still running\n");
}

TEST(Reports, AllocateNothingFromTheCLibrary)
{
  // The code a report interrupts may be inside the C library's allocator (or
  // the sanitizers', which walks the stack on a call that does not return).
  auto timeout = runHelper("report_allocations", "timeout");
  EXPECT_EQ(timeout.exitValue, 1);
  EXPECT_EQ(timeout.out.find("allocation during the report"), std::string::npos) << timeout.out;
  EXPECT_EQ(linesOf(timeout.out).at(0), "Time limit reached!") << timeout.out;

  auto term = runHelper("report_allocations", "sigterm");
  EXPECT_EQ(term.exitValue, 0);
  EXPECT_EQ(term.out, "Aborted by signal SIGTERM on dir/problem.p\n");

  auto interrupt = runHelper("report_allocations", "sigint");
  EXPECT_EQ(interrupt.exitValue, 3);
  EXPECT_EQ(interrupt.out.find("allocation during the report"), std::string::npos) << interrupt.out;
  EXPECT_EQ(linesOf(interrupt.out).at(0), pidText(interrupt) + " Aborted by signal SIGINT on dir/problem.p")
      << interrupt.out;
}

TEST(TerminatingSignal, FirstTermOnlyReportsSecondEndsWith2)
{
  auto r = runHelper("time_signals", "sigterm");
  EXPECT_EQ(r.exitValue, 2);
  EXPECT_EQ(r.out, "Aborted by signal SIGTERM on dir/problem.p\nstill running\n");
}

TEST(TerminatingSignal, NoticeWaitsUntilOpenOutputSectionCloses)
{
  // The signal arrives in the middle of a line written inside a section; the
  // notice must not split that line.
  auto r = runHelper("time_signals", "sigterm-in-section");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.out, "abcdef\nAborted by signal SIGTERM on dir/problem.p\nend\n");
}

// A standard output that nobody reads: the helper fills its pipe first. The
// run ends by the margin of 0.5 s past the run's limit (in a slice the run's,
// not its own) or past the signal, writing nothing more, tells the cut on the
// standard error and ends with 1 whatever its result was (a result of 0
// included), or with a second SIGTERM's 2 at once, which is no cut at a
// limit: the margin would have ended it with 1. With the standard error held
// too, with less room than the cut's line needs, the line is given up and the
// run ends all the same; with room for it, it is told. A write that begins
// just before the output gives up (5 ms before it, or after it, 10 ms before
// the margin ends) is not waited for as a write that has stalled: the run
// still ends within the margin. The upper bounds leave room for a loaded
// machine (WallTimeBound.hpp adds to them); a helper that hangs is killed at
// 4 s, or 2 s past its bound.
TEST(BlockedOutput, EndsByTheMarginWithoutWritingMore)
{
  const std::string cut = "Output cut: the standard output was blocked past the time limit\n";
  const TestUtil::TrivialRun trivial = TestUtil::trivialHelperRun("time_signals");
  // errRoom: the bytes left in a held standard error, -1 for one that is read.
  struct Case { const char* arg; int exitValue; long fromMs; long untilMs; bool told; int errRoom; };
  for (auto c : std::initializer_list<Case>{{"blocked-timeout", 1, 900, 2000, true, -1},
                                            {"blocked-exit", 1, 900, 2000, true, -1},
                                            {"blocked-sigterm", 1, 450, 1500, true, -1},
                                            {"blocked-sigterm-twice", 2, 150, 1500, false, -1},
                                            {"blocked-slice-timeout", 1, 1900, 3000, true, -1},
                                            {"blocked-slice-sigterm", 1, 450, 1500, true, -1},
                                            {"blocked-timeout", 1, 900, 2000, false, 0},
                                            {"blocked-timeout", 1, 900, 2000, false, 40},
                                            {"blocked-timeout", 1, 900, 2000, true, 100},
                                            {"blocked-exit", 1, 900, 2000, false, 0},
                                            {"blocked-sigterm", 1, 450, 1500, false, 40},
                                            {"blocked-slice-timeout", 1, 1900, 3000, false, 0},
                                            {"blocked-write-before-give-up", 1, 900, 1020, true, -1},
                                            {"blocked-write-after-give-up", 1, 900, 1020, true, -1},
                                            {"blocked-write-after-give-up", 1, 900, 1020, false, 0}}) {
    TestUtil::UnreadRun r;
    TestUtil::BoundedRun t = TestUtil::runWithinWallTime(trivial, c.untilMs, [&](long long boundMs) {
      r = TestUtil::runHelperUnread("time_signals", c.arg, static_cast<int>(std::max(4000LL, boundMs + 2000)),
                                    c.errRoom);
      return static_cast<long long>(r.ms);
    });
    SCOPED_TRACE(std::string(c.arg) + ", room left in the standard error: " + std::to_string(c.errRoom));
    EXPECT_EQ(r.run.exitValue, c.exitValue) << c.arg;
    EXPECT_GE(r.ms, c.fromMs) << c.arg;
    EXPECT_LT(t.ms, t.boundMs) << c.arg;
    EXPECT_EQ(r.err, c.told ? cut : "") << c.arg;
    EXPECT_FALSE(r.run.out.empty()) << c.arg;
    EXPECT_EQ(r.run.out.find_first_not_of('f'), std::string::npos)
        << c.arg << ": " << r.run.out.substr(r.run.out.find_first_not_of('f'), 80);
  }
}

// A process that drops its stalled output, as the batch mode's driver does,
// goes on past the write that its reader holds up: by the margin less the
// grace the standard output is dropped and the cut told, and no later write
// waits for the reader, nor one of a child forked after, which writes to
// nothing too and would end by the cut itself. Its exit value is its own.
// With the standard error held too, the cut's line is given up and the
// standard error dropped with it: a later line to it, with the deadline
// ahead again, does not wait for its reader either.
TEST(BlockedOutput, DroppedOutputLetsTheRunGoOn)
{
  const std::string cut = "Output cut: the standard output was blocked past the time limit\n";
  const TestUtil::TrivialRun trivial = TestUtil::trivialHelperRun("time_signals");
  // errRoom: the bytes left in a held standard error, -1 for one that is read.
  struct Case { int errRoom; std::string err; };
  for (const Case& c : {Case{-1, cut + "dropped, child 0\nlater\n"}, Case{0, ""}}) {
    TestUtil::UnreadRun r;
    TestUtil::BoundedRun t = TestUtil::runWithinWallTime(trivial, 1020, [&](long long boundMs) {
      r = TestUtil::runHelperUnread("time_signals", "blocked-dropped",
                                    static_cast<int>(std::max(4000LL, boundMs + 2000)), c.errRoom);
      return static_cast<long long>(r.ms);
    });
    SCOPED_TRACE("room left in the standard error: " + std::to_string(c.errRoom));
    EXPECT_EQ(r.run.exitValue, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_GE(r.ms, 900);
    EXPECT_LT(t.ms, t.boundMs);
    EXPECT_EQ(r.run.out.find_first_not_of('f'), std::string::npos)
        << r.run.out.substr(r.run.out.find_first_not_of('f'), 80);
  }
}

// Processes that share the cut's line tell it once among them, and a child's
// cut is not the parent's: the parent, cut by its own limit after its child
// was, tells nothing more.
TEST(BlockedOutput, ProcessesSharingTheCutLineTellItOnce)
{
  const std::string cut = "Output cut: the standard output was blocked past the time limit\n";
  const TestUtil::TrivialRun trivial = TestUtil::trivialHelperRun("time_signals");
  TestUtil::UnreadRun r;
  TestUtil::BoundedRun t = TestUtil::runWithinWallTime(trivial, 2000, [&](long long boundMs) {
    r = TestUtil::runHelperUnread("time_signals", "blocked-cut-shared",
                                  static_cast<int>(std::max(4000LL, boundMs + 2000)));
    return static_cast<long long>(r.ms);
  });
  EXPECT_EQ(r.run.exitValue, 1);
  EXPECT_EQ(r.err, cut + "not cut, child 1\n");
  EXPECT_GE(r.ms, 1400);
  EXPECT_LT(t.ms, t.boundMs);
}

// A write to the standard error that its reader holds up gives up by the run's
// limit and the margin, also with the time limit no longer enforced, and the
// run goes on: the helper, whose standard error is held full, writes a line to
// it and then ends with 0.
TEST(BlockedStandardError, GivesUpByTheMarginAndTheRunGoesOn)
{
  // Also in a process that can make no timer to end the waiting write.
  for (const char* which : {"held-stderr", "held-stderr-no-timer"}) {
    const TestUtil::TrivialRun trivial = TestUtil::trivialHelperRun("time_signals");
    TestUtil::UnreadRun r;
    TestUtil::BoundedRun t = TestUtil::runWithinWallTime(trivial, 2000, [&](long long boundMs) {
      r = TestUtil::runHelperUnread("time_signals", which, static_cast<int>(std::max(4000LL, boundMs + 2000)), 0);
      return static_cast<long long>(r.ms);
    });
    EXPECT_EQ(r.run.exitValue, 0) << which;
    EXPECT_EQ(r.run.out, "went on\n") << which;
    EXPECT_EQ(r.err, "") << which;
    EXPECT_GE(r.ms, 900) << which;
    EXPECT_LT(t.ms, t.boundMs) << which;
  }
}

// While a write to the held standard error waits, the clock ticks on: its
// counter keeps up with the real time, so that nothing the tick measures (how
// long a write of the standard output has been under way, say) lags behind.
TEST(BlockedStandardError, TheClockTicksOnWhileAWriteWaits)
{
  TestUtil::UnreadRun r = TestUtil::runHelperUnread("time_signals", "held-stderr-clock", 10000, 0);
  EXPECT_EQ(r.run.exitValue, 0);
  EXPECT_EQ(r.run.out.substr(0, 17), "the clock ran on ") << r.run.out;
  EXPECT_GE(r.ms, 900);
}

// Past the limit and its margin a write to a reader that reads is not cut.
TEST(BlockedOutput, OutputThatDrainsIsWrittenWholeAfterTheLimit)
{
  auto r = runHelper("time_signals", "write-after-limit");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.out.size(), 40u * 100001u + 5u);
  EXPECT_EQ(r.out.substr(r.out.size() - 5), "done\n");
}

TEST(ExternalTimeout, XcpuReportsAndExits2)
{
  auto r = runHelper("time_signals", "xcpu");
  EXPECT_EQ(r.exitValue, 2);
  EXPECT_EQ(r.out, "External time out (SIGXCPU) on dir/problem.p\n");
}

TEST(ExternalTimeout, XcpuExits2AlsoAfterInterrupt)
{
  auto r = runHelper("time_signals", "xcpu-after-int");
  EXPECT_EQ(r.exitValue, 2);
  EXPECT_EQ(r.out, "after SIGINT\nExternal time out (SIGXCPU) on dir/problem.p\n");
}

TEST(TarvexMode, FatalSignalPrintsOnlyTheStatusLine)
{
  auto r = runHelper("time_signals", "tarvex-segv");
  EXPECT_EQ(r.exitValue, 2);
  auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  // Status, problem name, deciseconds since start-up, test id.
  const std::string& l = lines[0];
  ASSERT_EQ(l.compare(0, 6, "! PRB "), 0) << l;
  size_t blank = l.find(' ', 6);
  ASSERT_NE(blank, std::string::npos) << l;
  std::string ds = l.substr(6, blank - 6);
  EXPECT_FALSE(ds.empty());
  EXPECT_EQ(ds.find_first_not_of("0123456789"), std::string::npos) << l;
  EXPECT_EQ(l.substr(blank), " unspecified_test");
}

TEST(TarvexMode, OnlyTheFirstStatusLineOfAProcessIsPrinted)
{
  auto r = runHelper("time_signals", "tarvex-twice");
  EXPECT_EQ(r.exitValue, 2);
  auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0].compare(0, 6, "t PRB "), 0) << lines[0];
}

TEST(TerminationHandlers, RunByPriorityNewestFirstAndOnlyOnce)
{
  // Priority 0 before 1 before 3, newest first within one; the handler A1 ends
  // the process itself, which does not start the handlers again.
  auto r = runHelper("time_signals", "handlers");
  EXPECT_EQ(r.exitValue, 9);
  EXPECT_EQ(r.out, "B0 A0 B1 A1 ");
}

TEST(TerminationHandlers, NormalExitRunsThemOnce)
{
  auto r = runHelper("time_signals", "handlers-exit");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.out, "B0 A0 B1 A1 C3 ");
}

TEST(InitializationHandlers, LateHandlerRunsAtOnce)
{
  // The global objects ran the initialisation handlers before main.
  ASSERT_TRUE(Lib::System::s_initialized);
  static int calls = 0;
  Lib::System::addInitializationHandler([] { calls++; }, 5);
  EXPECT_EQ(calls, 1);
}

// A child that stops where the test says and is killed there: the parent
// reads from the page they share whether the child was inside its output or
// had begun its report. Each child starts from a clean record.
TEST(ChildOutputRecord, TellsWhetherAKilledChildHadBegunItsOutput)
{
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* what;
    std::function<void()> beforeStop;
    bool begun;
  };
  const Case cases[] = {
      {"stopped before writing", [] {}, false},
      {"inside an output section", [] { Lib::env.beginOutput(); }, true},
      {"after a whole line in a closed section",
       [] {
         Lib::OutputSection section;
         Lib::env.out() << "cor line" << std::endl;
       },
       false},
      {"after its report began", [] { Lib::System::noteReportBegun(); }, true},
      {"after a time-out report's scope began", [] { new Lib::System::ReportScope(1, false); }, true},
      // After the children above, one that has written nothing is clean again.
      {"stopped before writing, again", [] {}, false},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    Lib::System::shareOutputCutMark();
    pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
    if (child == 0) {
      c.beforeStop();
      raise(SIGSTOP);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child) << c.what;
    ASSERT_TRUE(WIFSTOPPED(status)) << c.what;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    EXPECT_EQ(Lib::System::childOutputBegun(), c.begun) << c.what;
  }
  testing::internal::GetCapturedStdout();
}
