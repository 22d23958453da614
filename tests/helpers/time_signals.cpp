// Runs the clock, the signal handlers and the termination handlers into their
// process-ending paths; unit tests check the output and the exit value. It sets
// up like the program's entry (s_argv0, setSignalHandlers) and takes the case as
// its first argument; the input file is "dir/problem.p" and the problem name
// "problem" unless a case says otherwise:
//   timeout            time limit 0.5 s, then waits: report and statistics, exit 1
//   timeout-szs        the same under SZS output
//   timeout-szs-child  the same as a portfolio strategy child
//   timeout-lines      writes whole 200-character lines, each in its own output
//                      section, until the time limit ends the run
//   timeout-open       time limit with an output section that stays open
//   timeout-long-section writes lines of numbers in one output section, each
//                      in several writes, until the time limit ends the run
//   timeout-bare-lines from shortly before the time limit, writes lines of
//                      100000 characters straight to std::cout, each in one
//                      write outside any output section, until the limit ends
//                      the run
//   limit-tick         time limit 600: ticks to 60099 and then to 60100 ms
//   limit-off          the same with enforcement off: the run goes on
//   segv               a real invalid memory write
//   segv-nooptions     SIGSEGV without options (the environment has none)
//   stack-overflow     recursion without bound until the stack runs out
//   sigint             SIGINT (exit 3)
//   sigint-ignored     SIGINT while SIGINT is ignored, then SIGTERM twice
//   sigterm            SIGTERM, a line, SIGTERM again
//   sigterm-in-section SIGTERM while an output section is open
//   sighup-ignored     SIGINT while SIGHUP is ignored, then SIGSEGV (exit 3)
//   xcpu-after-int     SIGINT while SIGHUP is ignored, then SIGXCPU (exit 2)
//   sighup-then-ignored SIGHUP inside an output section, SIGHUP ignored before
//                      the section closes, then a line
//   xcpu               SIGXCPU
//   tarvex-segv        SIGSEGV in the tarvex mode
//   tarvex-twice       a status line, then SIGSEGV in the tarvex mode
//   handlers           termination handlers (one ends the process with 9), then
//                      terminateImmediately(7)
//   handlers-exit      termination handlers, then a normal exit(0)
// The cases whose standard output nobody reads (the pipe is filled first, so
// that the next write blocks):
//   blocked-timeout    time limit 0.5 s, then waits: the report cannot be written
//   blocked-exit       time limit 0.5 s, enforcement off: writes a line without
//                      flushing it and returns 0
//   blocked-sigterm    SIGTERM, whose notice cannot be written, then a line
//   blocked-sigterm-twice the same, and a second SIGTERM 0.2 s later
//   blocked-slice-timeout as blocked-timeout in a slice of a run whose limit
//                      (the output deadline) is 1.5 s from the start
//   blocked-slice-sigterm blocked-sigterm in a slice of a run whose limit is
//                      3 s from the start
//   blocked-write-before-give-up time limit 0.5 s, enforcement off: writes a
//                      line 5 ms before the output gives up (0.95 s), returns 0
//   blocked-write-after-give-up the same 10 ms before the margin ends (1 s)
//   blocked-dropped    as blocked-write-before-give-up, dropping the output
//                      when it stalls: then writes a long line, forks a child
//                      that writes a line, and tells on the standard error
//                      whether it dropped its output and the child's exit
//                      value (the child's: whether it dropped its own); then,
//                      its output deadline 1 s ahead, writes "later" to the
//                      standard error, and returns 0
//   blocked-cut-shared the cut line shared: a child with the time limit 0.5 s
//                      writes a line and is cut; then the parent tells on the
//                      standard error whether its own output counts as cut,
//                      and is cut by its own limit of 1 s
// and one whose standard error nobody reads (the test fills its pipe):
//   held-stderr        time limit 0.5 s, enforcement off: writes a line to
//                      std::cerr, then "went on" to the standard output (if
//                      std::cerr is still good), and returns 0
//   held-stderr-no-timer  the same in a process that may queue no signal, so
//                      that it can make no timer
//   held-stderr-clock  the same line, then whether the clock's counter kept up
//                      with the real time across its write
// and one whose reader reads:
//   write-after-limit  time limit 0.5 s, enforcement off: from 1.2 s writes 40
//                      lines of 100000 characters outside any section, then a
//                      line "done", and returns 0
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/UIHelper.hpp"
#include "tests/helpers/HelperProcess.hpp"

using Lib::env;
using Lib::System;
using Lib::Timer;

namespace {

// Waits for the clock to move on by ms milliseconds (ticks keep arriving).
void waitTicks(int ms)
{
  int until = Timer::miliseconds() + ms;
  while (Timer::miliseconds() < until) {
    pause();
  }
}

[[noreturn]] void waitForever()
{
  for (;;) {
    pause();
  }
}

void mark(const char* text)
{
  if (write(1, text, std::strlen(text)) < 0) {
    _exit(99);
  }
}

bool s_endFromHandler = false;

// Never changed: a depth bound the compiler cannot see through, so that the
// recursion below is neither removed nor turned into a loop.
volatile int s_depthBound = 0;

int recurse(int depth)
{
  volatile char frame[512];
  frame[depth % sizeof(frame)] = static_cast<char>(depth);
  if (s_depthBound && depth >= s_depthBound) {
    return frame[0];
  }
  return recurse(depth + 1) + frame[depth % sizeof(frame)];
}

void handlerA0() { mark("A0 "); }
void handlerB0() { mark("B0 "); }
void handlerA1()
{
  mark("A1 ");
  if (s_endFromHandler) {
    // Ending again from a handler does not run the handlers a second time.
    System::terminateImmediately(9);
  }
}
void handlerB1() { mark("B1 "); }
void handlerC3() { mark("C3 "); }

void registerHandlers()
{
  System::addTerminationHandler(handlerA0, 0);
  System::addTerminationHandler(handlerB0, 0);
  // Beyond the two priorities the array starts with.
  System::addTerminationHandler(handlerC3, 3);
  System::addTerminationHandler(handlerA1, 1);
  System::addTerminationHandler(handlerB1, 1);
}

// Fills the pipe of the standard output, which the test reads only after the
// end, so that the next write to it blocks.
void fillStandardOutput()
{
  int flags = fcntl(1, F_GETFL);
  fcntl(1, F_SETFL, flags | O_NONBLOCK);
  char block[4096];
  std::memset(block, 'f', sizeof(block));
  while (write(1, block, sizeof(block)) > 0) {
  }
  while (write(1, block, 1) > 0) {
  }
  fcntl(1, F_SETFL, flags);
}

// Moves the stopped clock so that the environment's timer reads ms.
void setElapsed(int ms)
{
  Timer::suspendTimerBeforeFork();
  Lib::timer_sigalrm_counter = Lib::timer_sigalrm_counter + (ms - env.timer->elapsedMilliseconds());
}

} // namespace

int main(int argc, char* argv[])
{
  HelperProcess::start();
  Shell::RunReporter::install();
  System::s_argv0 = argv[0];
  System::setSignalHandlers();
  if (argc < 2) {
    return 100;
  }
  const char* c = argv[1];
  env.options->setInputFile("dir/problem.p");
  env.options->setProblemName("problem");

  if (!std::strncmp(c, "timeout", 7)) {
    env.options->setTimeLimit(5);
    if (!std::strcmp(c, "timeout-szs")) {
      Shell::UIHelper::szsOutput = true;
    } else if (!std::strcmp(c, "timeout-szs-child")) {
      Shell::UIHelper::szsOutput = true;
      Shell::UIHelper::cascModeChild = true;
    } else if (!std::strcmp(c, "timeout-lines")) {
      const std::string line(200, 'x');
      for (;;) {
        Lib::OutputSection section;
        for (char ch : line) {
          env.out() << ch;
        }
        env.out() << "\n";
      }
    } else if (!std::strcmp(c, "timeout-bare-lines")) {
      const std::string line(100000, 'x');
      waitTicks(450 - env.timer->elapsedMilliseconds());
      for (;;) {
        std::cout << line;
        std::cout << '\n';
      }
    } else if (!std::strcmp(c, "timeout-open")) {
      env.beginOutput();
      env.out() << "open section";
      env.out().flush();
    } else if (!std::strcmp(c, "timeout-long-section")) {
      Lib::OutputSection section;
      for (unsigned i = 1;; i++) {
        env.out() << i << " -" << i + 1 << " " << i + 2 << " 0\n";
      }
    }
    waitForever();
  }
  if (!std::strncmp(c, "blocked-", 8)) {
    fillStandardOutput();
    if (!std::strcmp(c, "blocked-timeout")) {
      env.options->setTimeLimit(5);
      waitForever();
    }
    if (!std::strcmp(c, "blocked-exit")) {
      env.options->setTimeLimit(5);
      Timer::s_timeLimitEnforcement = 0;
      std::cout << "unflushed\n";
      return 0;
    }
    if (!std::strcmp(c, "blocked-write-before-give-up") || !std::strcmp(c, "blocked-write-after-give-up") ||
        !std::strcmp(c, "blocked-dropped")) {
      env.options->setTimeLimit(5);
      Timer::s_timeLimitEnforcement = 0;
      if (!std::strcmp(c, "blocked-dropped")) {
        System::dropOutputWhenStalled();
      }
      waitTicks((std::strcmp(c, "blocked-write-after-give-up") ? 945 : 990) - env.timer->elapsedMilliseconds());
      std::cout << "a line" << std::endl;
      if (!std::strcmp(c, "blocked-dropped")) {
        std::cout << std::string(100000, 'x') << std::endl;
        pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
        if (child == 0) {
          std::cout << "the child's line" << std::endl;
          _exit(System::outputDropped() ? 3 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::cerr << (System::outputDropped() ? "dropped" : "not dropped") << ", child " << WEXITSTATUS(status)
                  << std::endl;
        System::setOutputDeadline(Timer::miliseconds() + 1000);
        std::cerr << "later" << std::endl;
      }
      return 0;
    }
    if (!std::strcmp(c, "blocked-cut-shared")) {
      System::shareCutLine();
      pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
      if (child == 0) {
        env.options->setTimeLimit(5);
        Timer::s_timeLimitEnforcement = 0;
        std::cout << "the child's line" << std::endl;
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      std::cerr << (System::outputCut() ? "cut" : "not cut") << ", child " << WEXITSTATUS(status) << std::endl;
      env.options->setTimeLimit(10);
      waitForever();
    }
    if (!std::strcmp(c, "blocked-slice-timeout")) {
      System::setOutputDeadline(1500);
      env.options->setTimeLimit(5);
      waitForever();
    }
    if (!std::strcmp(c, "blocked-slice-sigterm")) {
      System::setOutputDeadline(3000);
    }
    if (!std::strcmp(c, "blocked-sigterm-twice") && fork() == 0) {
      close(1);
      usleep(200000);
      kill(getppid(), SIGTERM);
      _exit(0);
    }
    raise(SIGTERM);
    std::cout << "still running" << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "held-stderr") || !std::strcmp(c, "held-stderr-no-timer")) {
    if (!std::strcmp(c, "held-stderr-no-timer")) {
      // No signal may be queued for a timer, so the process can make none.
      struct rlimit none = {0, 0};
      setrlimit(RLIMIT_SIGPENDING, &none);
    }
    env.options->setTimeLimit(5);
    Timer::s_timeLimitEnforcement = 0;
    std::cerr << "a line that nobody reads" << std::endl;
    // The stream stays good: a later write is tried anew.
    std::cout << (std::cerr.good() ? "went on" : "the standard error failed") << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "held-stderr-clock")) {
    // The clock's counter across a write that waits for the held standard
    // error until it gives up, read at once after it, before the next tick
    // can bring a counter that stood still up to the real time. The real time
    // is read first: a process held up between the two readings finds its
    // counter caught up by the tick due meanwhile, not behind. A counter that
    // stood still lags by the whole wait (about a second); the 50 ms allowed
    // cover a tick held back on a loaded machine.
    env.options->setTimeLimit(5);
    Timer::s_timeLimitEnforcement = 0;
    int real = Timer::realMiliseconds();
    int counted = Timer::miliseconds();
    std::cerr << "a line that nobody reads" << std::endl;
    real = Timer::realMiliseconds() - real;
    counted = Timer::miliseconds() - counted;
    std::cout << (counted + 50 >= real ? "the clock ran on" : "the clock stood still") << " (" << counted << " of "
              << real << " ms)" << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "write-after-limit")) {
    env.options->setTimeLimit(5);
    Timer::s_timeLimitEnforcement = 0;
    waitTicks(1200 - env.timer->elapsedMilliseconds());
    const std::string line(100000, 'x');
    for (int i = 0; i < 40; i++) {
      std::cout << line << '\n';
    }
    std::cout << "done" << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "limit-tick") || !std::strcmp(c, "limit-off")) {
    env.options->setTimeLimit(600);
    if (!std::strcmp(c, "limit-off")) {
      Timer::s_timeLimitEnforcement = 0;
    }
    setElapsed(60098);
    Lib::timer_sigalrm_handler(SIGALRM);
    std::cout << "at " << env.timer->elapsedMilliseconds() << std::endl;
    Lib::timer_sigalrm_handler(SIGALRM);
    std::cout << "at " << env.timer->elapsedMilliseconds() << std::endl;
    Lib::timer_sigalrm_handler(SIGALRM);
    std::cout << "still running" << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "segv")) {
    // An unmapped address other than null, which the sanitizers leave to the
    // hardware.
    volatile int* volatile p = reinterpret_cast<volatile int*>(16);
    *p = 1;
    return 0;
  }
  if (!std::strcmp(c, "stack-overflow")) {
    return recurse(0);
  }
  if (!std::strcmp(c, "segv-nooptions")) {
    // As before the options exist (the report then goes to the standard output).
    Shell::Options* options = env.options;
    env.options = nullptr;
    raise(SIGSEGV);
    env.options = options;
    return 0;
  }
  if (!std::strcmp(c, "sigint")) {
    raise(SIGINT);
    return 0;
  }
  if (!std::strcmp(c, "sigint-ignored")) {
    System::s_shouldIgnoreSIGINT = 1;
    raise(SIGINT);
    System::s_shouldIgnoreSIGINT = 0;
    std::cout << "after SIGINT" << std::endl;
    raise(SIGTERM);
    raise(SIGTERM);
    return 0;
  }
  if (!std::strcmp(c, "sigterm")) {
    raise(SIGTERM);
    std::cout << "still running" << std::endl;
    raise(SIGTERM);
    std::cout << "not reached" << std::endl;
    return 0;
  }
  if (!std::strcmp(c, "sigterm-in-section")) {
    {
      Lib::OutputSection section;
      env.out() << "abc";
      raise(SIGTERM);
      env.out() << "def\n";
    }
    waitTicks(200);
    {
      Lib::OutputSection section;
      env.out() << "end\n";
    }
    return 0;
  }
  if (!std::strcmp(c, "sighup-ignored") || !std::strcmp(c, "xcpu-after-int")) {
    System::s_shouldIgnoreSIGHUP = 1;
    raise(SIGINT);
    std::cout << "after SIGINT" << std::endl;
    raise(!std::strcmp(c, "sighup-ignored") ? SIGSEGV : SIGXCPU);
    return 0;
  }
  if (!std::strcmp(c, "sighup-then-ignored")) {
    {
      Lib::OutputSection section;
      raise(SIGHUP);
      System::s_shouldIgnoreSIGHUP = 1;
    }
    waitTicks(50);
    {
      Lib::OutputSection section;
      env.out() << "still running\n";
    }
    return 0;
  }
  if (!std::strcmp(c, "xcpu")) {
    raise(SIGXCPU);
    return 0;
  }
  if (!std::strncmp(c, "tarvex", 6)) {
    env.options->setMode(Shell::Options::Mode::TARVEX);
    env.options->setProblemName("PRB");
    if (!std::strcmp(c, "tarvex-twice")) {
      Lib::reportTarvexStatus('t');
    }
    raise(SIGSEGV);
    return 0;
  }
  if (!std::strcmp(c, "handlers")) {
    registerHandlers();
    s_endFromHandler = true;
    System::terminateImmediately(7);
  }
  if (!std::strcmp(c, "handlers-exit")) {
    registerHandlers();
    std::exit(0);
  }
  return 100;
}
