// CASC/CLTBProblem.cpp
//
// The problem process of mode casc_ltb and its slices: loading the problem on
// top of the batch's base problem, marking learned axioms, normalising, running
// the primary and fallback schedules with up to P slices at a time, and, in a
// slice, proving with one decoded strategy and writing a refutation into the
// output file under the semaphore, unless another slice's proof is there.
#include "CASC/CLTBProblem.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "CASC/CLTBSchedules.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"
#include "Parse/TPTP.hpp"
#include "Saturation/ProvingHelper.hpp"
#include "Shell/Normalisation.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace CASC {

using namespace Lib;
using Kernel::Unit;
typedef Lib::List<Kernel::Unit*> UnitList;
using Shell::Options;
using Shell::Statistics;
using Shell::UIHelper;

std::ofstream* CLTBProblem::writerFileStream = nullptr;

namespace {

// Problems with more atoms are not normalised: sorting them costs too much.
const unsigned NORMALISATION_ATOM_LIMIT = 1000000;

// The running slices of the problem process, for killRunningSlices: the places
// of CLTBProblem::runningSlices and their number (0 while nothing is to be killed).
pid_t* s_runningSlices = nullptr;
volatile sig_atomic_t s_runningSlicePlaces = 0;

// Termination handler of the problem process: a fatal end (SIGHUP when the
// driver died, a second SIGTERM) takes the slices with it. Only a child of this
// process that has not been reaped is killed, never a process that has taken
// over the number of one reaped already; a slice, which inherits the table,
// finds no children in it.
void killRunningSlices()
{
  for (sig_atomic_t i = 0; i < s_runningSlicePlaces; i++) {
    pid_t pid = s_runningSlices[i];
    int status;
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
    }
  }
}

} // namespace

CLTBProblem::CLTBProblem(CLTBMode* parent, const vstring& problemFile, const vstring& outFile)
  : parent(parent), problemFile(problemFile), outFile(outFile), problem(parent->baseProblem),
    syncSemaphore(OUTPUT_SEMAPHORES), parallel(parallelSlices(System::getNumberOfCores())), runningSlices(parallel)
{
  // Free, and the file not settled (the semaphores start at 0).
  syncSemaphore.set(OUTPUT_LOCK, 1);
}

unsigned CLTBProblem::parallelSlices(unsigned cores)
{
  if (cores <= 1) {
    return 1;
  }
  return cores < 8 ? cores : cores - 2;
}

unsigned CLTBProblem::getSliceTime(const vstring& entry, vstring& strategy)
{
  size_t last = entry.rfind('_');
  vstring timeField = last == vstring::npos ? entry : entry.substr(last + 1);
  strategy = last == vstring::npos ? entry : entry.substr(0, last);
  unsigned time = 0;
  // The built-in tables hold decimal time fields only.
  Int::stringToUnsignedInt(timeField, time);
  time++;
  if (time <= 9) {
    time++;
  }
  return time * 100;
}

int CLTBProblem::stretchedSliceTime(unsigned nominalMs)
{
  return static_cast<int>(nominalMs * 1.15);
}

void CLTBProblem::searchForProof(int terminationTime, int timeLimit, Category category)
{
  System::registerForSIGHUPOnParentDeath();
  // The slices' reports may block until the problem's time plus the margin,
  // not only until their own limits plus the margin.
  CLTBMode::boundLogBy(terminationTime);
  TimeCounter::reinitialize();
  s_runningSlices = runningSlices.array();
  System::addTerminationHandler(killRunningSlices, 0);

  env.options->setInputFile(problemFile);

  Lib::Stack<unsigned> thresholds;
  const bool learning = env.options->ltbLearning() != Options::LTBLearning::OFF;
  if (learning) {
    env.clausePriorities = new DHMap<Unit*, unsigned>();
    if (parent->biasedLearning) {
      for (unsigned t = parent->maxLearnedCount / 2; t >= 1; t /= 2) {
        thresholds.push(t);
      }
      env.maxClausePriority = static_cast<int>(thresholds.size());
    }
  }

  {
    TimeCounter tc(TimeCounterUnit::PARSING);
    env.statistics->phase = Statistics::PARSING;
    bool savedAxiomNames = env.options->outputAxiomNames();
    env.options->setOutputAxiomNames(true);

    ScopedPtr<RegularFileInput> in(
        RegularFileInput::openOrRefuse(problemFile, "Cannot open problem file: " + StringUtils::escape(problemFile)));
    Parse::TPTP parser(*in, problemFile);
    List<vstring>::Iterator iit(parent->theoryIncludes);
    while (iit.hasNext()) {
      parser.addForbiddenInclude(iit.next());
    }
    parser.parse();
    UIHelper::s_haveConjecture = parser.containsConjecture();
    problem->addUnits(parser.units());

    if (learning) {
      unsigned marked = 0;
      UnitList::Iterator uit(problem->units());
      while (uit.hasNext()) {
        Unit* unit = uit.next();
        vstring name;
        if (unit->inputType() != Unit::AXIOM || !Parse::TPTP::findAxiomName(unit, name) ||
            !parent->learnedFormulas.find(name)) {
          continue;
        }
        marked++;
        unsigned priority = 1;
        if (parent->biasedLearning) {
          unsigned count = parent->learnedFormulaCounts.get(name);
          for (unsigned i = 0; i < thresholds.size(); i++) {
            if (thresholds[i] > count) {
              priority++;
            }
          }
        }
        env.clausePriorities->insert(unit, priority);
      }
      std::cout << "Marked " << marked << " as learned formulas" << std::endl;
    }

    env.options->setOutputAxiomNames(savedAxiomNames);
  }

  Shell::Property* property = problem->getProperty();
  if (static_cast<unsigned>(property->atoms()) <= NORMALISATION_ATOM_LIMIT) {
    TimeCounter tc(TimeCounterUnit::PREPROCESSING);
    env.statistics->phase = Statistics::NORMALIZATION;
    Shell::Normalisation().normalise(*problem);
  }

  Timer::s_timeLimitEnforcement = false;
  UIHelper::szsOutput = true;
  env.statistics->phase = Statistics::UNKNOWN_PHASE;

  performStrategy(terminationTime, timeLimit, category, property);
  exitOnNoSuccess();
}

void CLTBProblem::performStrategy(int terminationTime, int timeLimit, Category category,
                                  const Shell::Property* property)
{
  CLTBSchedules::Band band = CLTBSchedules::bandFor(timeLimit);
  const unsigned atoms = static_cast<unsigned>(property->atoms());
  Schedule primary;
  Schedule fallback;
  CLTBSchedules::fillPrimary(category, band, atoms, primary);
  CLTBSchedules::fillFallback(category, atoms, fallback);

  StrategySet tried;
  if (runSchedule(primary, tried, false, terminationTime)) {
    return;
  }
  if (env.timer->elapsedMilliseconds() < terminationTime) {
    runSchedule(fallback, tried, true, terminationTime);
  }
}

bool CLTBProblem::runSchedule(Schedule& schedule, StrategySet& tried, bool fallback, int terminationTime)
{
  (void)fallback;
  if (schedule.isEmpty()) {
    return false;
  }
  unsigned free = parallel;
  unsigned slicesLeft = schedule.size();

  for (unsigned i = 0; i < schedule.size(); i++) {
    const vstring& entry = schedule[i];
    CLTBMode::coutLineOutput() << "Slices left: " << slicesLeft << std::endl;
    CLTBMode::coutLineOutput() << "Processes available: " << free << std::endl << std::flush;
    slicesLeft--;

    int elapsed = env.timer->elapsedMilliseconds();
    if (elapsed >= terminationTime) {
      break;
    }
    vstring strategy;
    unsigned nominal = getSliceTime(entry, strategy);
    if (!tried.contains(strategy)) {
      tried.insert(strategy);
      int limit = terminationTime - elapsed;
      int stretched = stretchedSliceTime(nominal);
      if (stretched < limit) {
        limit = stretched;
      }
      if (limit < 100) {
        break;
      }

      pid_t child = Sys::Multiprocessing::instance()->fork();
      if (child == 0) {
        s_runningSlicePlaces = 0;
        try {
          runSlice(entry, static_cast<unsigned>(limit));
        } catch (Exception& exception) {
          std::cerr << "% Exception at run slice level" << std::endl;
          exception.cry(std::cerr);
          System::terminateImmediately(1);
        }
      }
      for (unsigned place = 0; place < parallel; place++) {
        if (runningSlices[place] == 0) {
          runningSlices[place] = child;
          break;
        }
      }
      s_runningSlicePlaces = static_cast<sig_atomic_t>(parallel);
      Timer::syncClock();
      CLTBMode::coutLineOutput() << "slice pid " << child << " slice: " << entry
                                 << " time: " << (limit / 100) / 10.0 << std::endl
                                 << std::flush;
      free--;
    }

    if (i + 1 == schedule.size()) {
      CLTBMode::coutLineOutput() << "No processes available: " << std::endl << std::flush;
      if (free == 0) {
        waitForChildAndExitWhenProofFound(terminationTime);
        free++;
      }
      break;
    }
    if (free == 0) {
      CLTBMode::coutLineOutput() << "No processes available: " << std::endl << std::flush;
      waitForChildAndExitWhenProofFound(terminationTime);
      free++;
    }
  }

  while (free < parallel) {
    waitForChildAndExitWhenProofFound(terminationTime);
    free++;
    Timer::syncClock();
  }
  return false;
}

void CLTBProblem::waitForChildAndExitWhenProofFound(int terminationTime)
{
  int result;
  pid_t child = Sys::Multiprocessing::instance()->waitForChildTerminationWithin(
      Timer::msUntilMarginPast(terminationTime), result);
  if (child == 0) {
    // A slice that neither ends by its own limit nor delivers its proof by then
    // (stopped, or blocked in the system) is not waited for any longer.
    endRunningSlices(false, terminationTime);
    exitOnNoSuccess();
  }
  forgetSlice(child);
  // A slice killed in the middle of its write (a file size limit, say) leaves
  // the file it was filling beside the output file.
  RegularFile::removeUnfinishedOf(outFile, child);
  if (result == 0 || result == SOLUTION_NOT_WRITTEN) {
    CLTBMode::coutLineOutput() << "terminated slice pid " << child
                               << (result == 0 ? " (success)" : " (proof not written)") << std::endl
                               << std::flush;
    // The file is settled: the other slices leave it alone, and none of them
    // may outlive this process, which the driver takes for the whole problem.
    endRunningSlices(true, terminationTime);
    System::terminateImmediately(result);
  }
  CLTBMode::coutLineOutput() << "terminated slice pid " << child << " (fail)" << std::endl << std::flush;
}

bool CLTBProblem::forgetSlice(pid_t slice)
{
  for (unsigned place = 0; place < parallel; place++) {
    if (runningSlices[place] == slice) {
      runningSlices[place] = 0;
      return true;
    }
  }
  return false;
}

void CLTBProblem::endRunningSlices(bool hangUp, int terminationTime)
{
  if (hangUp) {
    unsigned running = 0;
    for (unsigned place = 0; place < parallel; place++) {
      if (runningSlices[place] != 0) {
        ::kill(runningSlices[place], SIGHUP);
        running++;
      }
    }
    long long until = static_cast<long long>(env.timer->elapsedMilliseconds()) +
                      std::min(Timer::LIMIT_MARGIN_MS, Timer::msUntilMarginPast(terminationTime));
    while (running > 0) {
      int result;
      long long left = until - env.timer->elapsedMilliseconds();
      pid_t child = left <= 0 ? 0
                              : Sys::Multiprocessing::instance()->waitForChildTerminationWithin(static_cast<int>(left),
                                                                                                result);
      if (child == 0) {
        break;
      }
      if (forgetSlice(child)) {
        RegularFile::removeUnfinishedOf(outFile, child);
        running--;
      }
    }
  }
  for (unsigned place = 0; place < parallel; place++) {
    pid_t slice = runningSlices[place];
    if (slice == 0) {
      continue;
    }
    // Stopped, blocked in its output, or past its time: SIGKILL ends it whatever it does.
    Sys::Multiprocessing::killProcessTree(slice);
    if (!hangUp) {
      CLTBMode::coutLineOutput() << "killed slice pid " << slice << " (past the problem's time)" << std::endl
                                 << std::flush;
    }
    int status;
    while (::waitpid(slice, &status, 0) == -1 && errno == EINTR) {
    }
    runningSlices[place] = 0;
    // Only once it is reaped can no process of its number still be writing.
    RegularFile::removeUnfinishedOf(outFile, slice);
  }
}

void CLTBProblem::exitOnNoSuccess()
{
  {
    OutputSection section;
    CLTBMode::lineOutput() << "Proof not found in time " << Timer::msToSecondsString(env.timer->elapsedMilliseconds())
                           << std::endl;
    if (env.remainingTime() < 100) {
      CLTBMode::lineOutput() << "SZS status Timeout for " << env.options->problemName() << std::endl;
    } else {
      CLTBMode::lineOutput() << "SZS status GaveUp for " << env.options->problemName() << std::endl;
    }
  }

  CLTBMode::coutLineOutput() << "problem proof search terminated (fail)" << std::endl << std::flush;
  System::terminateImmediately(1);
}

void CLTBProblem::runSlice(const vstring& entry, unsigned timeMs)
{
  Options options(*env.options);
  options.readFromEncodedOptions(entry);
  options.setTimeLimit(static_cast<int>(timeMs / 100));
  if (options.simulatedTimeLimit() != 0) {
    options.stretchSimulatedTimeLimit(1.15);
  }
  runSlice(options);
}

void CLTBProblem::runSlice(Options& strategyOptions)
{
  System::registerForSIGHUPOnParentDeath();
  UIHelper::cascModeChild = true;

  env.timer->restart();
  TimeCounter::reinitialize();
  Timer::s_timeLimitEnforcement = true;

  Options options(strategyOptions);
  // The problem process has normalised the problem already.
  options.setNormalize(false);
  options.setForcedOptionValues();
  options.checkGlobalOptionConstraints(false);
  options.setProblemName(StringUtils::escape(problemFile));
  *env.options = options;

  {
    OutputSection section;
    CLTBMode::lineOutput() << env.options->testId() << " on " << env.options->problemName() << std::endl;
  }

  Saturation::ProvingHelper::runTolmara(*problem, *env.options);

  // Reporting is not to be cut short by the end of the problem process.
  System::s_shouldIgnoreSIGHUP = true;

  if (env.statistics->terminationReason == Statistics::REFUTATION) {
    // Up to the slice's own limit plus the margin, measured from its start; a
    // proof that does not reach the file by then is not a success.
    int waitMs = Timer::msUntilMarginPast(static_cast<long long>(env.options->timeLimit()) * 100);
    switch (writeLocked(syncSemaphore, outFile, waitMs, UIHelper::outputResult)) {
    case Delivery::WRITTEN:
      std::exit(0);
    case Delivery::LOCK_NOT_TAKEN:
      // The slice that holds the lock writes the file.
    case Delivery::SETTLED_BEFORE:
      // Another slice's proof is there, or the file took none.
      std::exit(1);
    case Delivery::WRITE_FAILED:
      std::exit(SOLUTION_NOT_WRITTEN);
    }
  }

  {
    OutputSection section;
    UIHelper::outputResult(env.out());
  }
  std::exit(1);
}

CLTBProblem::Delivery CLTBProblem::writeLocked(Sys::Semaphore& lock, const vstring& outFile, int waitMs,
                                               void (*write)(std::ostream&))
{
  if (!lock.decWithin(OUTPUT_LOCK, waitMs)) {
    CLTBMode::coutLineOutput() << "output file " << outFile << " not written: its lock was taken past this slice's time"
                               << std::endl
                               << std::flush;
    return Delivery::LOCK_NOT_TAKEN;
  }
  if (lock.get(OUTPUT_SETTLED)) {
    // A second proof would replace the first, and may do so after the batch
    // has taken the first and gone on.
    lock.inc(OUTPUT_LOCK);
    return Delivery::SETTLED_BEFORE;
  }
  // Whole or not at all: a slice killed while it writes leaves no part of a
  // proof under the file's name, where a harness would take it for a solution.
  // Nothing is opened that is no regular file (a FIFO put in its place).
  vstring refusal = RegularFile::writeWhole(outFile, write);
  // Written or refused, the file takes no other proof: its problem is over.
  lock.set(OUTPUT_SETTLED, 1);
  lock.inc(OUTPUT_LOCK);
  if (!refusal.empty()) {
    // One write, so that the lines of slices failing together do not tear.
    vostringstream line;
    CLTBMode::printLinePrefix(line);
    line << CLTBMode::cannotWriteMessage(outFile, refusal) << "\n";
    std::cerr << line.str() << std::flush;
  }
  return refusal.empty() ? Delivery::WRITTEN : Delivery::WRITE_FAILED;
}

void CLTBProblem::terminatingSignalHandler(int sigNum)
{
  (void)sigNum;
  if (writerFileStream) {
    try {
      writerFileStream->close();
    } catch (SystemFailException& exception) {
      std::cerr << "Process " << System::getPID() << " received SystemFailException in terminatingSignalHandler"
                << std::endl;
      exception.cry(std::cerr);
      std::cerr << " and will now die" << std::endl;
    }
  }
  System::terminateImmediately(0);
}

} // namespace CASC
