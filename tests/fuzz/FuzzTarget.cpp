// tests/fuzz/FuzzTarget.cpp
//
// The libFuzzer targets of the input readers, one executable each, built from
// this file with TOLMARA_FUZZ_TARGET naming the target (see TARGETS below):
//   tptp      a TPTP problem, printed as the output mode prints it and
//             clausified as the clausify mode does;
//   smtlib    an SMT-LIB 1 benchmark, printed and clausified so;
//   smtlib2   an SMT-LIB 2 script, read as the output mode reads it;
//   simplify  a Simplify input, printed and clausified so;
//   dimacs    a DIMACS problem, solved as the sat_solver mode solves it with
//             the program's own solver, MiniSat and Lingeling;
//   casc_ltb  a casc_ltb batch file, read as the casc_ltb mode reads it (its
//             includes and training loaded, learning biased) without running
//             a problem: paths in it are taken from the working directory.
// Each run goes through the program's own run modes.
//
// The prover keeps its state in globals (signature, shared terms, options), so
// every run of an input is a child process of its own. The children come from a fork
// server that the parent forks at start-up, while it is still small: a fork
// copies the page tables, and the parent's grow with the corpus. A child hands
// its coverage counters back through shared memory: the target is linked with
// --wrap=__sanitizer_cov_8bit_counters_init, which records each counter region
// as the instrumented modules register it, and the parent adds the child's
// counters into its own once the server reports the child's end.
//
// A child that dies of a signal or of a sanitizer report (whose exit value is
// none of the prover's) makes the parent abort, so that libFuzzer saves the
// input as a crash; a child whose resident memory passes -rss_limit_mb is
// killed and reported as out of memory; a child still running at -timeout is
// left to libFuzzer's own alarm in the parent, and dies with it (the server and
// the children have PR_SET_PDEATHSIG).
//
// The prover's 1 ms clock (SIGALRM every millisecond) is stopped before
// libFuzzer installs its own alarm, and so in the server and every child.
//
// TOLMARA_FUZZ_SHOW_OUTPUT=1 in the environment keeps the children's standard
// output (the printed problem and clauses), which is otherwise discarded. The
// children read their standard input from /dev/null, so that no reader waits on
// it; an include that names it, like one of any file that is not a regular
// file, is refused unopened.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <new>

#include <sanitizer/common_interface_defs.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"

#include "CASC/CLTBMode.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunModes.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/StartUp.hpp"

using Lib::env;
using Shell::Options;
using Shell::RunModes;

#ifndef TOLMARA_FUZZ_TARGET
#error "TOLMARA_FUZZ_TARGET names the target to build (tptp, smtlib, ...)"
#endif

namespace {

// One run of an input in a child: the options it sets (pairs of a long option
// name and a value, up to a null name) and the mode it then performs.
struct Run {
  const char* name;
  const char* options[6];
  void (*perform)(int& exitValue);
};

struct Target {
  const char* name;
  Run runs[3];
};

void readBatchFile(int& exitValue)
{
  CASC::CLTBMode::readBatches();
  exitValue = 0;
}

const Target TARGETS[] = {
  {"tptp",
   {{"output", {"mode", "output"}, RunModes::outputMode},
    {"clausify", {"mode", "clausify"}, RunModes::clausifyMode}}},
  {"smtlib",
   {{"output", {"mode", "output", "input_syntax", "smtlib"}, RunModes::outputMode},
    {"clausify", {"mode", "clausify", "input_syntax", "smtlib"}, RunModes::clausifyMode}}},
  // The SMT-LIB 2 reader prints what it read and ends with an error of its own
  // in every mode: one run reads it all.
  {"smtlib2", {{"output", {"mode", "output", "input_syntax", "smtlib2"}, RunModes::outputMode}}},
  {"simplify",
   {{"output", {"mode", "output", "input_syntax", "simplify"}, RunModes::outputMode},
    {"clausify", {"mode", "clausify", "input_syntax", "simplify"}, RunModes::clausifyMode}}},
  {"dimacs",
   {{"sat_solver tolmara", {"mode", "sat_solver", "sat_solver", "tolmara"}, RunModes::satSolverMode},
    {"sat_solver minisat", {"mode", "sat_solver", "sat_solver", "minisat"}, RunModes::satSolverMode},
    {"sat_solver lingeling", {"mode", "sat_solver", "sat_solver", "lingeling"}, RunModes::satSolverMode}}},
  {"casc_ltb", {{"casc_ltb", {"mode", "casc_ltb", "ltb_learning", "biased"}, readBatchFile}}},
};

const Target* s_target;

// A counter region of one instrumented module, and its shared copy.
struct CounterRegion {
  uint8_t* start;
  uint8_t* stop;
  uint8_t* shared;
};

// Filled by the module constructors, before any other initialisation of this
// file runs: plain zero-initialised data only.
const int MAX_REGIONS = 64;
CounterRegion s_regions[MAX_REGIONS];
int s_regionCount;
bool s_tooManyRegions;

long s_rssLimitMb = 2048;
long s_pageSize = 4096;
int s_inputFd = -1;
vstring* s_inputPath;
bool s_showOutput;

// The exit value of a child after a sanitizer report.
const int SANITIZER_EXIT = 77;
// The exit value of a child whose option settings were refused: a fault of the
// target's table, not of the input.
const int SETTINGS_REFUSED_EXIT = 78;

// The prover's exit values: a mode that succeeds (0), a limit or an unfinished
// search (1), a signal report (2, 3), an error of the input or the options (4).
bool proverExitValue(int value)
{
  return value >= 0 && value <= 4;
}

void fail(const char* what)
{
  std::fprintf(stderr, "tolmara fuzz target: %s: %s\n", what, std::strerror(errno));
  std::abort();
}

// In the child: the counters it has set so far, into the shared copy.
void copyCountersOut()
{
  for (int i = 0; i < s_regionCount; i++) {
    CounterRegion& r = s_regions[i];
    std::memcpy(r.shared, r.start, r.stop - r.start);
  }
}

// In the parent, after a child that ended by itself: its counters added to the
// parent's (saturating, as libFuzzer's counters are), and the copy cleared.
// Most counters stay zero, so whole words of them are skipped at once.
void mergeCountersIn()
{
  for (int i = 0; i < s_regionCount; i++) {
    CounterRegion& r = s_regions[i];
    size_t n = r.stop - r.start;
    size_t j = 0;
    while (j < n) {
      uint64_t word = 0;
      size_t len = n - j < sizeof(word) ? n - j : sizeof(word);
      std::memcpy(&word, r.shared + j, len);
      if (word != 0) {
        for (size_t k = j; k < j + len; k++) {
          unsigned sum = unsigned(r.start[k]) + r.shared[k];
          r.start[k] = sum > 255 ? 255 : uint8_t(sum);
        }
        std::memset(r.shared + j, 0, len);
      }
      j += len;
    }
  }
}

long residentMegabytes(pid_t pid)
{
  char path[64];
  std::snprintf(path, sizeof(path), "/proc/%d/statm", int(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) {
    return 0;
  }
  long size = 0;
  long resident = 0;
  int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return read == 2 ? resident * s_pageSize / (1024 * 1024) : 0;
}

// Reports the current input as out of memory in libFuzzer's own way: a single
// allocation above the limit trips its malloc hook, which saves the input as
// "oom-...". Should the hook be absent, the input is saved as a crash.
[[noreturn]] void reportOutOfMemory(pid_t pid, long megabytes)
{
  std::fprintf(stderr, "==%d== tolmara fuzz target: child %d used %ld MB, more than -rss_limit_mb=%ld\n",
               int(getpid()), int(pid), megabytes, s_rssLimitMb);
  size_t bytes = (size_t(s_rssLimitMb) + 1) << 20;
  void* volatile block = std::malloc(bytes);
  std::free(block);
  std::abort();
}

// Ends a child after the sanitizer has printed its report; the sanitizer's own
// exit value (1) would read as one of the prover's.
void childDeath()
{
  _exit(SANITIZER_EXIT);
}

// The body of a child: the one run, as the program's entry would run its mode.
[[noreturn]] void runChild(const Run& run)
{
  // The parent saves the input: libFuzzer's death callback and signal handlers
  // are the parent's alone. A failed assertion aborts the child; an interrupt
  // ends it and reaches the parent too.
  __sanitizer_set_death_callback(childDeath);
  for (int sig : {SIGABRT, SIGILL, SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGXFSZ}) {
    signal(sig, SIG_DFL);
  }
  Lib::Timer::deinitializeTimer();
  // Only what this child sets counts.
  for (int i = 0; i < s_regionCount; i++) {
    std::memset(s_regions[i].start, 0, s_regions[i].stop - s_regions[i].start);
  }
  int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    dup2(devNull, STDIN_FILENO);
    if (!s_showOutput) {
      dup2(devNull, STDOUT_FILENO);
    }
    close(devNull);
  }
  // Endings through exit and through terminateImmediately hand over the counters too.
  std::atexit(copyCountersOut);
  Lib::System::addTerminationHandler(copyCountersOut);

  try {
    for (int i = 0; i + 1 < 6 && run.options[i]; i += 2) {
      env.options->set(run.options[i], run.options[i + 1]);
    }
  } catch (Lib::Exception& exception) {
    exception.cry(std::cerr);
    _exit(SETTINGS_REFUSED_EXIT);
  }
  env.options->setInputFile(*s_inputPath);
  Shell::StartUp::applyRandomSeed(*env.options);
  // The memory limit of the prover's allocator is left unset: the fork server
  // watches the child's resident memory against -rss_limit_mb instead.

  int exitValue = 1;
  try {
    run.perform(exitValue);
  } catch (Lib::Exception& exception) {
    // Errors of the input (parse errors among them) end the run as they end the
    // program: explained, exit 4.
    {
      Lib::OutputSection section;
      exception.cry(env.out());
    }
    exitValue = 4;
  } catch (std::bad_alloc&) {
    exitValue = 4;
  }
  std::cout.flush();
  std::cerr.flush();
  copyCountersOut();
  _exit(exitValue);
}

// How a child ended, as the fork server reports it to the parent.
struct ChildEnd {
  int pid;
  int status;
  long peakMb;
  int killedForMemory;
};

int s_requestFd = -1;
int s_replyFd = -1;

// fork, the child dying with its parent: the server dies with the parent and
// the children with the server, so a timeout in the parent leaves nothing running.
pid_t forkDyingWithParent()
{
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    fail("fork");
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
      _exit(0);
    }
  }
  return pid;
}

// In the fork server: runs one run of the target in a fresh child and waits for it,
// watching its memory. The server wakes as soon as the child ends (a pidfd
// turns readable) and every 10 ms meanwhile; without pidfds it polls.
ChildEnd runAndWatch(const Run& run)
{
  pid_t pid = forkDyingWithParent();
  if (pid == 0) {
    close(s_requestFd);
    close(s_replyFd);
    runChild(run);
  }

  ChildEnd end = {int(pid), 0, 0, 0};
  int pidFd = int(syscall(SYS_pidfd_open, pid, 0));
  struct rusage usage;
  int waitedMs = 0;
  for (;;) {
    pid_t done = wait4(pid, &end.status, WNOHANG, &usage);
    if (done == pid) {
      end.peakMb = usage.ru_maxrss / 1024;
      break;
    }
    if (done < 0 && errno != EINTR) {
      fail("wait4");
    }
    if (s_rssLimitMb > 0 && waitedMs >= 10) {
      long mb = residentMegabytes(pid);
      if (mb > s_rssLimitMb) {
        kill(pid, SIGKILL);
        waitpid(pid, &end.status, 0);
        end.peakMb = mb;
        end.killedForMemory = 1;
        break;
      }
    }
    if (pidFd >= 0) {
      struct pollfd ready = {pidFd, POLLIN, 0};
      poll(&ready, 1, 10);
      waitedMs += 10;
    } else {
      usleep(waitedMs < 10 ? 200 : 10000);
      waitedMs += waitedMs < 10 ? 1 : 10;
    }
  }
  if (pidFd >= 0) {
    close(pidFd);
  }
  return end;
}

bool transfer(bool writing, int fd, void* data, size_t size)
{
  char* bytes = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = writing ? write(fd, bytes + done, size - done) : read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += size_t(n);
  }
  return true;
}

// The fork server: forked from the parent before libFuzzer has loaded a
// corpus, so that it stays small and forks fast (a fork copies the page
// tables, and the parent's grow with the corpus and the sanitizers' memory).
// One request (the index of a run of the target) at a time, answered with a ChildEnd.
[[noreturn]] void serve()
{
  for (;;) {
    int index;
    if (!transfer(false, s_requestFd, &index, sizeof(index))) {
      _exit(0);
    }
    ChildEnd end = runAndWatch(s_target->runs[index]);
    if (!transfer(true, s_replyFd, &end, sizeof(end))) {
      _exit(0);
    }
  }
}

void startForkServer()
{
  int requests[2];
  int replies[2];
  if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) {
    fail("pipe");
  }
  pid_t pid = forkDyingWithParent();
  if (pid == 0) {
    close(requests[1]);
    close(replies[0]);
    s_requestFd = requests[0];
    s_replyFd = replies[1];
    serve();
  }
  close(requests[0]);
  close(replies[1]);
  s_requestFd = requests[1];
  s_replyFd = replies[0];
}

// In the parent: one run of the current input, and what its ending means.
void runInput(int index)
{
  int request = index;
  ChildEnd end;
  if (!transfer(true, s_requestFd, &request, sizeof(request)) ||
      !transfer(false, s_replyFd, &end, sizeof(end))) {
    std::fprintf(stderr, "tolmara fuzz target: the fork server has ended\n");
    std::abort();
  }
  pid_t pid = end.pid;
  const char* runName = s_target->runs[index].name;
  if (end.killedForMemory) {
    reportOutOfMemory(pid, end.peakMb);
  }
  if (WIFSIGNALED(end.status)) {
    int sig = WTERMSIG(end.status);
    if (sig == SIGKILL && s_rssLimitMb > 0 && end.peakMb > s_rssLimitMb) {
      reportOutOfMemory(pid, end.peakMb);
    }
    if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP) {
      // Sent from outside: libFuzzer's handler in the parent ends the run.
      raise(sig);
      return;
    }
    std::fprintf(stderr, "==%d== tolmara fuzz target: child %d (%s) died of signal %d (%s)\n",
                 int(getpid()), int(pid), runName, sig, strsignal(sig));
    std::abort();
  }
  int value = WEXITSTATUS(end.status);
  if (value == SETTINGS_REFUSED_EXIT) {
    std::fprintf(stderr, "tolmara fuzz target: the options of the %s run of target %s were refused\n",
                 runName, s_target->name);
    std::exit(1);
  }
  if (!proverExitValue(value)) {
    // A sanitizer report in the child (it has printed it).
    std::fprintf(stderr, "==%d== tolmara fuzz target: child %d (%s) ended with exit value %d\n",
                 int(getpid()), int(pid), runName, value);
    std::abort();
  }
  if (s_rssLimitMb > 0 && end.peakMb > s_rssLimitMb) {
    reportOutOfMemory(pid, end.peakMb);
  }
  mergeCountersIn();
}

long flagValue(int argc, char** argv, const char* flag, long otherwise)
{
  size_t len = std::strlen(flag);
  long value = otherwise;
  for (int i = 1; i < argc; i++) {
    if (std::strncmp(argv[i], flag, len) == 0) {
      value = std::strtol(argv[i] + len, nullptr, 10);
    }
  }
  return value;
}

} // namespace

// The project's sanitizer settings (see the Makefile) as the defaults, so that
// the target runs without them in the environment: shared terms and symbols
// live to the end of the process by design, so leak reports say nothing.
extern "C" const char* __asan_default_options()
{
  return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
  return "print_stacktrace=1:halt_on_error=1";
}

extern "C" void __real___sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);

extern "C" void __wrap___sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop)
{
  if (start < stop) {
    if (s_regionCount < MAX_REGIONS) {
      s_regions[s_regionCount].start = start;
      s_regions[s_regionCount].stop = stop;
      s_regionCount++;
    } else {
      s_tooManyRegions = true;
    }
  }
  __real___sanitizer_cov_8bit_counters_init(start, stop);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  for (const Target& target : TARGETS) {
    if (std::strcmp(target.name, TOLMARA_FUZZ_TARGET) == 0) {
      s_target = &target;
    }
  }
  if (!s_target) {
    std::fprintf(stderr, "tolmara fuzz target: no target %s\n", TOLMARA_FUZZ_TARGET);
    std::abort();
  }
  // Set up as the program's entry does; its signal handlers are the sanitizers'.
  Shell::RunReporter::install();
  Lib::System::s_argv0 = (*argv)[0];
  // Called before libFuzzer sets its alarm: the prover's own tick would replace it.
  Lib::Timer::deinitializeTimer();

  if (s_tooManyRegions || s_regionCount == 0) {
    std::fprintf(stderr, "tolmara fuzz target: %d coverage counter regions registered (1 to %d expected)\n",
                 s_regionCount, MAX_REGIONS);
    std::abort();
  }
  for (int i = 0; i < s_regionCount; i++) {
    size_t n = s_regions[i].stop - s_regions[i].start;
    void* shared = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
      fail("mmap");
    }
    s_regions[i].shared = static_cast<uint8_t*>(shared);
  }

  long rss = flagValue(*argc, *argv, "-rss_limit_mb=", 2048);
  s_rssLimitMb = rss > 0 ? rss : 0;
  s_pageSize = sysconf(_SC_PAGESIZE);
  const char* show = std::getenv("TOLMARA_FUZZ_SHOW_OUTPUT");
  s_showOutput = show && std::strcmp(show, "1") == 0;

  // The input reaches the children as a file without a name of its own.
  s_inputFd = memfd_create("tolmara-fuzz-input", 0);
  if (s_inputFd < 0) {
    fail("memfd_create");
  }
  s_inputPath = new vstring("/proc/self/fd/" + Lib::Int::toString(s_inputFd));
  startForkServer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (ftruncate(s_inputFd, 0) != 0) {
    fail("ftruncate");
  }
  size_t written = 0;
  while (written < size) {
    ssize_t n = pwrite(s_inputFd, data + written, size - written, off_t(written));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("pwrite");
    }
    written += size_t(n);
  }
  for (int i = 0; i < 3 && s_target->runs[i].name; i++) {
    runInput(i);
  }
  return 0;
}
