// Runs the tabulation loop on clause-form TPTP problems and checks that its
// answers agree with the problems' known status:
//   tabulation_soundness [--limit DECISECONDS] [--include DIR] PATH...
// Each PATH is a problem file or a folder of them (*.p); problems with
// formulas (fof, tff, thf) are skipped. Each problem runs in a child process
// with a fresh clock: read, preprocessed, then given to Kernel::MainLoop::run
// with the time limit (default 10, one second) checked by the loop itself
// (the timer's own enforcement is off). One step of the loop can run long, so
// a child that outlives the limit by three seconds is killed. One line per
// problem: its status from the "% Status" line of its header and the outcome
// (refutation, unknown, time limit, memory limit, killed, or how a child that
// failed ended); then the counts. Exits 1 when a problem of status
// Satisfiable or CounterSatisfiable is refuted, when a run reports a problem
// satisfiable, or when a child fails; else 0.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "Tabulation/TabulationAlgorithm.hpp"
#include "tests/helpers/HelperProcess.hpp"

using Lib::env;

namespace {

// Exit values of a child: the base plus the termination reason; below it, failures.
const int REASON_BASE = 20;
const int EXIT_EXCEPTION = 3;
const int EXIT_BAD_REFUTATION = 4;

bool hasFormulas(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 4, "fof(") == 0 || line.compare(0, 4, "tff(") == 0 || line.compare(0, 4, "thf(") == 0) {
      return true;
    }
  }
  return false;
}

std::string statusOf(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 8, "% Status") == 0) {
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::istringstream rest(line.substr(colon + 1));
        std::string word;
        rest >> word;
        return word;
      }
    }
  }
  return "Unknown";
}

void collect(const std::string& path, std::vector<std::string>& files)
{
  DIR* dir = opendir(path.c_str());
  if (!dir) {
    files.push_back(path);
    return;
  }
  std::vector<std::string> found;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".p") == 0) {
      found.push_back(path + "/" + name);
    }
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}

/** The child's work: one problem through the preprocessing and the loop. */
[[noreturn]] void runChild(const std::string& path, const std::string& include, int limit)
{
  // The prover's own output is not the helper's.
  int devnull = open("/dev/null", O_WRONLY);
  if (devnull >= 0 && !std::getenv("TABULATION_SOUNDNESS_VERBOSE")) {
    dup2(devnull, 1);
  }
  // The loop's own look at the clock ends the run, not the timer's; a child
  // stuck elsewhere is killed by the parent.
  Lib::Timer::s_timeLimitEnforcement = false;
  static Lib::Timer clock;
  clock.start();
  env.timer = &clock;
  try {
    env.options->setInputFile(path.c_str());
    if (!include.empty()) {
      env.options->setInclude(include.c_str());
    }
    env.options->setTimeLimit(limit);
    Kernel::Problem* prb = Shell::UIHelper::getInputProblem(*env.options);
    Shell::Preprocess(*env.options).preprocess(*prb);
    Kernel::Unit::onPreprocessingEnd();
    Tabulation::TabulationAlgorithm loop(*prb, *env.options);
    Kernel::MainLoopResult res = loop.run();
    if (res.terminationReason == Shell::Statistics::REFUTATION) {
      if (!res.refutation || !res.refutation->isEmpty()) {
        _exit(EXIT_BAD_REFUTATION);
      }
      // The proof must print.
      std::ostringstream proof;
      Kernel::InferenceStore::instance()->outputProof(proof, res.refutation);
      if (proof.str().find("$false") == std::string::npos) {
        _exit(EXIT_BAD_REFUTATION);
      }
    }
    _exit(REASON_BASE + res.terminationReason);
  } catch (Lib::Exception& e) {
    e.cry(std::cerr);
    _exit(EXIT_EXCEPTION);
  }
}

/** The outcome of one problem: "refutation", "unknown", "time limit", "killed", or a failure. */
std::string runOne(const std::string& path, const std::string& include, int limit)
{
  std::cout.flush();
  // The interval timer is paused and restarted around fork by the timer's own fork handlers.
  pid_t pid = fork();
  if (pid == 0) {
    runChild(path, include, limit);
  }
  if (pid < 0) {
    return "fork failed";
  }
  int status = 0;
  // Poll, so that a child stuck beyond the limit can be killed. The clock's
  // ticks cut the sleeps short, so the wait is measured, not counted.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit * 100 + 3000);
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return "killed";
    }
    usleep(10000);
  }
  if (!WIFEXITED(status)) {
    return "signal " + std::to_string(WTERMSIG(status));
  }
  int code = WEXITSTATUS(status);
  if (code == 1) {
    // The allocator ends the process at the memory limit (300 MB unless set).
    return "memory limit";
  }
  switch (code - REASON_BASE) {
  case Shell::Statistics::REFUTATION:
    return "refutation";
  case Shell::Statistics::UNKNOWN:
    return "unknown";
  case Shell::Statistics::TIME_LIMIT:
    return "time limit";
  case Shell::Statistics::SATISFIABLE:
  case Shell::Statistics::SAT_SATISFIABLE:
    return "satisfiable";
  default:
    break;
  }
  return "exit " + std::to_string(code);
}

} // namespace

int main(int argc, char** argv)
{
  HelperProcess::start();
  Shell::RunReporter::install();
  int limit = 10;
  std::string include;
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) {
      limit = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--include") && i + 1 < argc) {
      include = argv[++i];
    } else {
      collect(argv[i], files);
    }
  }
  if (files.empty() || limit <= 0) {
    std::cout << "usage: tabulation_soundness [--limit DECISECONDS] [--include DIR] PATH..." << std::endl;
    return 2;
  }

  // Only the children have a time limit.
  Lib::Timer::s_timeLimitEnforcement = false;
  env.options->setTimeLimit(0);

  std::map<std::string, int> counts;
  int problems = 0;
  int faults = 0;
  for (const std::string& f : files) {
    if (hasFormulas(f)) {
      continue;
    }
    problems++;
    std::string status = statusOf(f);
    std::string outcome = runOne(f, include, limit);
    bool unsatStatus = status == "Unsatisfiable" || status == "Theorem";
    bool satStatus = status == "Satisfiable" || status == "CounterSatisfiable";
    bool fault = (outcome == "refutation" && satStatus) || outcome == "satisfiable" ||
                 !(outcome == "refutation" || outcome == "unknown" || outcome == "time limit" || outcome == "killed" ||
                   outcome == "memory limit");
    std::cout << f << " " << status << ": " << outcome << (fault ? "  FAULT" : "") << std::endl;
    counts[std::string(unsatStatus ? "unsatisfiable" : satStatus ? "satisfiable" : "open") + ", " + outcome]++;
    if (fault) {
      faults++;
    }
  }
  std::cout << "problems " << problems << ", faults " << faults << std::endl;
  for (auto& c : counts) {
    std::cout << "  " << c.first << ": " << c.second << std::endl;
  }
  return faults ? 1 : 0;
}
