// CASC/CLTBProblem.cpp
//
// The problem process of mode casc_ltb and its slices: loading the problem on
// top of the batch's base problem, marking learned axioms, normalising, running
// the primary and fallback schedules with up to P slices at a time, and, in a
// slice, proving with one decoded strategy and writing a refutation into the
// output file under the semaphore.
#include "CASC/CLTBProblem.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "CASC/CLTBSchedules.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputSection.hpp"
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

} // namespace

CLTBProblem::CLTBProblem(CLTBMode* parent, const vstring& problemFile, const vstring& outFile)
  : parent(parent), problemFile(problemFile), outFile(outFile), problem(parent->baseProblem), syncSemaphore(1)
{
  syncSemaphore.set(0, 1);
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
  TimeCounter::reinitialize();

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

    System::refuseIrregularFile(problemFile);
    std::ifstream in(problemFile.c_str());
    if (!in) {
      USER_ERROR("Cannot open problem file: " + problemFile);
    }
    Parse::TPTP parser(in, problemFile);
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
  const unsigned parallel = parallelSlices(System::getNumberOfCores());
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
        try {
          runSlice(entry, static_cast<unsigned>(limit));
        } catch (Exception& exception) {
          std::cerr << "% Exception at run slice level" << std::endl;
          exception.cry(std::cerr);
          System::terminateImmediately(1);
        }
      }
      Timer::syncClock();
      CLTBMode::coutLineOutput() << "slice pid " << child << " slice: " << entry
                                 << " time: " << (limit / 100) / 10.0 << std::endl
                                 << std::flush;
      free--;
    }

    if (i + 1 == schedule.size()) {
      CLTBMode::coutLineOutput() << "No processes available: " << std::endl << std::flush;
      if (free == 0) {
        waitForChildAndExitWhenProofFound();
        free++;
      }
      break;
    }
    if (free == 0) {
      CLTBMode::coutLineOutput() << "No processes available: " << std::endl << std::flush;
      waitForChildAndExitWhenProofFound();
      free++;
    }
  }

  while (free < parallel) {
    waitForChildAndExitWhenProofFound();
    free++;
    Timer::syncClock();
  }
  return false;
}

void CLTBProblem::waitForChildAndExitWhenProofFound()
{
  int result;
  pid_t child = Sys::Multiprocessing::instance()->waitForChildTermination(result);
  if (result == 0) {
    CLTBMode::coutLineOutput() << "terminated slice pid " << child << " (success)" << std::endl << std::flush;
    System::terminateImmediately(0);
  }
  CLTBMode::coutLineOutput() << "terminated slice pid " << child << " (fail)" << std::endl << std::flush;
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
  int stl = options.simulatedTimeLimit();
  if (stl != 0) {
    options.setSimulatedTimeLimit(static_cast<int>(stl * 1.15));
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
  options.setProblemName(problemFile);
  *env.options = options;

  {
    OutputSection section;
    CLTBMode::lineOutput() << env.options->testId() << " on " << env.options->problemName() << std::endl;
  }

  Saturation::ProvingHelper::runTolmara(*problem, *env.options);

  // Reporting is not to be cut short by the end of the problem process.
  System::s_shouldIgnoreSIGHUP = true;

  if (env.statistics->terminationReason == Statistics::REFUTATION) {
    syncSemaphore.dec(0);
    std::ofstream out(outFile.c_str(), std::ios::out | std::ios::trunc);
    if (out) {
      UIHelper::outputResult(out);
      out.close();
    }
    bool written = !out.fail();
    int err = errno;
    syncSemaphore.inc(0);
    if (!written) {
      // A proof that does not reach the file is not a success.
      throw SystemFailException("Cannot write the output file " + outFile, err);
    }
    std::exit(0);
  }

  {
    OutputSection section;
    UIHelper::outputResult(env.out());
  }
  std::exit(1);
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
