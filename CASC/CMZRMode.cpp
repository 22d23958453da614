// CASC/CMZRMode.cpp
//
// The process-pool batch mode: reading a batch text, loading its include files
// and problems, and scheduling the strategy runs (the strategy table is in
// CMZRModeStrategy.cpp). The parent writes only progress lines to the standard
// output, and the problems' final status lines once every run has ended; each
// run writes into its problem's output file, and at most one run per problem
// exists at a time, so no two processes write to one file at once.
//
// Slice times are capped in 64 bits: the products of remaining time and pool
// size overflow 32 bits for long limits and large batches. Without a global
// time limit a run gets its own slice time. Every file the batch names is
// opened through Lib::RegularFile, so none that is no regular file is used
// and a read that fails is a user error, not the end of the file.
#include "CASC/CMZRMode.hpp"
#include "CASC/CLTBMode.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <iostream>
#include <sstream>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace CASC {

using Lib::env;
using Lib::Int;
using Lib::List;
using Lib::Stack;
using Kernel::Unit;

namespace {

const char* const CONFIGURATION_START = "% SZS start BatchConfiguration";
const char* const CONFIGURATION_END = "% SZS end BatchConfiguration";
const char* const INCLUDES_START = "% SZS start BatchIncludes";
const char* const INCLUDES_END = "% SZS end BatchIncludes";
const char* const PROBLEMS_START = "% SZS start BatchProblems";
const char* const PROBLEMS_END = "% SZS end BatchProblems";

// A line of the batch file in a message, escaped: it cannot start a line.
vstring quoted(const vstring& text)
{
  vstring res = "\"";
  res += Lib::StringUtils::escape(text);
  return res + "\"";
}

[[noreturn]] void markerError(const char* expected, const vstring& found)
{
  USER_ERROR(quoted(expected) + " expected, " + quoted(found) + " found.");
}

// Reads the next line; at the end of the input the line is empty.
void nextLine(std::istream& in, vstring& line)
{
  line.clear();
  std::getline(in, line);
}

bool beginsSection(const vstring& line, std::istream& in)
{
  return (!line.empty() && line[0] == '%') || in.eof();
}

int elapsed()
{
  return env.timer->elapsedMilliseconds();
}

// The last line of the output file of a problem no run solved; a file that
// cannot take it is named on the standard error.
void appendTimeout(const CMZRMode::ProblemInfo& problem)
{
  Lib::ScopedPtr<Lib::RegularFileOutput> output(Lib::RegularFileOutput::open(problem.outputFile, false, true));
  if (!output.isEmpty()) {
    *output << "% SZS status Timeout for " << problem.printedName << std::endl;
    if (output->close()) {
      return;
    }
  }
  std::cerr << CLTBMode::cannotWriteMessage(problem.outputFile, errno) << std::endl;
}

} // namespace

CMZRMode::ProblemInfo::ProblemInfo(const vstring& input, const vstring& output)
  : inputFile(input),
    printedName(Lib::StringUtils::escape(input)),
    outputFile(output),
    units(nullptr),
    hasConjecture(false),
    property(nullptr),
    solved(false),
    slicePid(-1),
    sliceDeadline(0)
{
}

CMZRMode::ProblemInfo::ProblemInfo(ProblemInfo&& other) noexcept
  : inputFile(std::move(other.inputFile)),
    printedName(std::move(other.printedName)),
    outputFile(std::move(other.outputFile)),
    units(other.units),
    hasConjecture(other.hasConjecture),
    property(other.property),
    strategies(std::move(other.strategies)),
    solved(other.solved),
    slicePid(other.slicePid),
    sliceDeadline(other.sliceDeadline)
{
  other.units = nullptr;
  other.property = nullptr;
}

CMZRMode::ProblemInfo::~ProblemInfo()
{
  delete property;
}

CMZRMode::CMZRMode()
  : _problemTimeLimit(-1),
    _answersRequested(false),
    _includes(nullptr),
    _batchProblem(nullptr),
    _batchProperty(nullptr),
    _unsolvedProblems(0)
{
  // Leave a core or two to the parent and the rest of the machine.
  unsigned cores = Lib::System::getNumberOfCores();
  if (cores <= 1) {
    _parallelProcesses = 1;
  } else if (cores < 8) {
    _parallelProcesses = cores - 1;
  } else {
    _parallelProcesses = cores - 2;
  }
  _availableProcesses = _parallelProcesses;
}

CMZRMode::~CMZRMode()
{
  List<vstring>::destroy(_includes);
  delete _batchProperty;
  delete _batchProblem;
}

// ---- Batch input and loading ----

void CMZRMode::readInput(std::istream& in)
{
  vstring line;
  nextLine(in, line);
  if (line != CONFIGURATION_START) {
    markerError(CONFIGURATION_START, line);
  }

  nextLine(in, line);
  _answersRequested = false;
  _problemTimeLimit = -1;
  _category = "";
  while (!in.eof()) {
    if (line == CONFIGURATION_END) {
      break;
    }
    Stack<vstring> words;
    Lib::StringUtils::splitStr(line.c_str(), ' ', words);
    const vstring key = words[0];
    const vstring badValue = "unexpected " + quoted(key) + " specification: " + quoted(line);
    if (key == "division.category") {
      if (words.size() != 2) {
        USER_ERROR(badValue);
      }
      _category = words[1];
    } else if (key == "output.required" || key == "output.desired") {
      for (unsigned i = 0; i < words.size(); i++) {
        if (words[i] == "Answer") {
          _answersRequested = true;
        }
      }
    } else if (key == "execution.order") {
      // The order of the problem lines is the order of the problems anyway.
    } else if (key == "limit.time.problem.wc") {
      if (words.size() != 2 || !Int::stringToInt(words[1], _problemTimeLimit)) {
        USER_ERROR(badValue);
      }
    } else {
      USER_ERROR("unknown batch configuration parameter: " + quoted(line));
    }
    nextLine(in, line);
  }
  if (_category.empty()) {
    USER_ERROR("category must be specified");
  }
  if (_problemTimeLimit == -1) {
    USER_ERROR("problem time limit must be specified");
  }
  if (line != CONFIGURATION_END) {
    markerError(CONFIGURATION_END, line);
  }

  nextLine(in, line);
  if (line != INCLUDES_START) {
    markerError(INCLUDES_START, line);
  }
  List<vstring>::destroy(_includes);
  _includes = nullptr;
  nextLine(in, line);
  while (!beginsSection(line, in)) {
    size_t first = line.find('\'');
    size_t last = line.rfind('\'');
    if (first == vstring::npos || first == last) {
      USER_ERROR("Include specification must contain the file name enclosed in the ' characters:" +
                 quoted(line) + ".");
    }
    _includes = List<vstring>::push(line.substr(first + 1, last - first - 1), _includes);
    nextLine(in, line);
  }
  if (line != INCLUDES_END) {
    markerError(INCLUDES_END, line);
  }

  nextLine(in, line);
  if (line != PROBLEMS_START) {
    markerError(PROBLEMS_START, line);
  }
  nextLine(in, line);
  while (!beginsSection(line, in)) {
    size_t space = line.find(' ');
    if (space == vstring::npos || space == 0 || space + 1 == line.size()) {
      USER_ERROR("Two file names separated by a single space expected:" + quoted(line) + ".");
    }
    size_t outputEnd = line.find(' ', space + 1);
    vstring output = line.substr(space + 1, outputEnd == vstring::npos ? vstring::npos : outputEnd - space - 1);
    _problems.push(ProblemInfo(line.substr(0, space), output));
    nextLine(in, line);
  }
  if (line != PROBLEMS_END) {
    markerError(PROBLEMS_END, line);
  }
}

void CMZRMode::loadIncludes()
{
  List<Unit*>* units = nullptr;
  {
    Lib::TimeCounter tc(Lib::TimeCounterUnit::PARSING);
    env.statistics->phase = Shell::Statistics::PARSING;
    for (List<vstring>* inc = _includes; inc; inc = inc->tail()) {
      vstring path = env.options->includeFileName(inc->head());
      Lib::ScopedPtr<Lib::RegularFileInput> stream(
          Lib::RegularFileInput::openOrRefuse(path, "Cannot open included file: " + Lib::StringUtils::escape(path)));
      Parse::TPTP parser(*stream, path);
      parser.parse();
      if (parser.containsConjecture()) {
        USER_ERROR("Axiom file " + Lib::StringUtils::escape(path) + " contains a conjecture.");
      }
      List<Unit*>* fileUnits = parser.units();
      for (List<Unit*>* u = fileUnits; u; u = u->tail()) {
        u->head()->markIncluded();
      }
      units = List<Unit*>::concat(fileUnits, units);
    }
  }
  delete _batchProblem;
  _batchProblem = new Kernel::Problem(units);
  delete _batchProperty;
  _batchProperty = _batchProblem->getProperty()->copyUnregistered();
  env.statistics->phase = Shell::Statistics::UNKNOWN_PHASE;
}

void CMZRMode::loadProblems()
{
  for (unsigned i = _problems.size(); i-- > 0;) {
    ProblemInfo& problem = _problems[i];
    std::cout << "% SZS status Started for " << problem.printedName << std::endl;

    Lib::ScopedPtr<Lib::RegularFileInput> stream(Lib::RegularFileInput::openOrRefuse(
        problem.inputFile, "Cannot open problem file: " + problem.printedName));
    Parse::TPTP parser(*stream, problem.inputFile);
    for (List<vstring>* inc = _includes; inc; inc = inc->tail()) {
      parser.addForbiddenInclude(inc->head());
    }
    parser.parse();
    problem.units = parser.units();
    problem.hasConjecture = parser.containsConjecture();

    delete problem.property;
    problem.property = _batchProperty->copyUnregistered();
    problem.property->add(problem.units);
    getStrategy(*problem.property, problem.strategies);

    // Emptied now: the runs and the final status line append to it.
    Lib::ScopedPtr<Lib::RegularFileOutput> output(Lib::RegularFileOutput::open(problem.outputFile, true));
    if (output.isEmpty()) {
      USER_ERROR(CLTBMode::cannotWriteMessage(problem.outputFile, errno));
    }
  }
}

// ---- Entry ----

void CMZRMode::perform()
{
  Shell::UIHelper::szsOutput = true;
  const vstring& inputFile = env.options->inputFile();
  if (inputFile.empty()) {
    USER_ERROR("Input file must be specified for CMZR mode");
  }
  Lib::ScopedPtr<Lib::RegularFileInput> input(
      Lib::RegularFileInput::openOrRefuse(inputFile, "Cannot open input file: " + Lib::StringUtils::escape(inputFile)));
  std::istream& in = *input;
  while (!in.eof()) {
    Lib::vostringstream batch;
    bool complete = false;
    vstring line;
    while (std::getline(in, line)) {
      batch << line << '\n';
      if (line == PROBLEMS_END) {
        complete = true;
        break;
      }
    }
    if (!complete) {
      // A batch without its last line is not run.
      return;
    }
    Lib::vistringstream text(batch.str());
    CMZRMode mode;
    mode.perform(text);
  }
}

void CMZRMode::perform(std::istream& in)
{
  readInput(in);
  loadIncludes();
  loadProblems();

  // The parent watches the time limit itself; only the runs end at theirs.
  Lib::Timer::s_timeLimitEnforcement = false;

  unsigned n = _problems.size();
  _unsolvedProblems = n;
  unsigned next = 0;
  while (n && !env.timeLimitReached()) {
    int found = -1;
    for (;;) {
      for (unsigned k = 0; k < n; k++) {
        unsigned i = (next + k) % n;
        if (canAttemptProblem(i)) {
          found = static_cast<int>(i);
          break;
        }
      }
      if (found != -1 || _runningSlices.isEmpty()) {
        break;
      }
      waitForOneFinished();
    }
    if (found == -1 || env.timeLimitReached() || !attemptProblem(static_cast<unsigned>(found))) {
      break;
    }
    next = (static_cast<unsigned>(found) + 1) % n;
  }
  while (!_runningSlices.isEmpty()) {
    waitForOneFinished();
  }

  for (unsigned i = 0; i < n; i++) {
    const ProblemInfo& problem = _problems[i];
    if (problem.solved) {
      continue;
    }
    appendTimeout(problem);
    std::cout << "% SZS status Ended for " << problem.printedName << std::endl;
  }
  std::cout << "Solved " << (n - _unsolvedProblems) << " out of " << n << " in " << elapsed() << " ms"
            << std::endl;
}

// ---- Scheduling ----

bool CMZRMode::canAttemptProblem(unsigned index) const
{
  const ProblemInfo& problem = _problems[index];
  return !problem.solved && problem.slicePid == -1 && !problem.strategies.isEmpty();
}

unsigned CMZRMode::getSliceTime(const vstring& code)
{
  size_t underscore = code.rfind('_');
  vstring timeText = underscore == vstring::npos ? code : code.substr(underscore + 1);
  unsigned deciseconds = 0;
  if (!Int::stringToUnsignedInt(timeText, deciseconds)) {
    deciseconds = 0;
  }
  unsigned ms = static_cast<unsigned>(static_cast<double>(deciseconds * 100u) * 1.5);
  return ms + 100 < 1000 ? ms + 200 : ms + 100;
}

unsigned CMZRMode::capSliceTime(unsigned t, long long remaining, unsigned parallel, unsigned unsolved)
{
  ASS_G(unsolved, 0u);
  long long slice = t;
  if (remaining * parallel < slice * unsolved) {
    slice = remaining * parallel / unsolved;
  }
  if (remaining < slice) {
    slice = remaining;
  }
  return slice < 0 ? 0u : static_cast<unsigned>(slice);
}

bool CMZRMode::attemptProblem(unsigned index)
{
  ProblemInfo& problem = _problems[index];
  // With no global limit, timeLimitReached never holds and the remaining time
  // is negative: a run then gets its own slice time.
  bool limited = env.options->timeLimit() != 0;
  long long remaining = env.remainingTime();
  if (limited && remaining <= 0) {
    // No time is left for a run: the code stays, and scheduling ends as at
    // the time limit.
    return false;
  }
  vstring code = problem.strategies.pop();
  unsigned sliceTime = getSliceTime(code);
  if (limited) {
    sliceTime = capSliceTime(sliceTime, remaining, _parallelProcesses, _unsolvedProblems);
    ASS_LE(static_cast<long long>(sliceTime), remaining);
  }
  startStrategyRun(index, code, sliceTime);
  if (_availableProcesses == 0) {
    waitForOneFinished();
  }
  return true;
}

void CMZRMode::startStrategyRun(unsigned index, const vstring& code, unsigned sliceTime)
{
  ASS_G(_availableProcesses, 0u);
  _availableProcesses--;
  pid_t pid = Lib::Sys::Multiprocessing::instance()->fork();
  if (pid == 0) {
    strategyRunChild(index, code, sliceTime);
  }
  Lib::Timer::syncClock();
  _runningSlices.insert(pid, index);
  ProblemInfo& problem = _problems[index];
  problem.slicePid = pid;
  problem.sliceDeadline = static_cast<unsigned>(elapsed()) + sliceTime + 100;
  std::cout << "started slice pid " << pid << " " << code << " on " << problem.printedName << " for "
            << sliceTime << " ms" << std::endl;
}

void CMZRMode::strategyRunChild(unsigned index, const vstring& code, unsigned sliceTime)
{
  Lib::Timer::s_timeLimitEnforcement = true;
  Shell::UIHelper::cascModeChild = true;
  ProblemInfo& problem = _problems[index];

  // Kept alive whatever happens below: every report of this process, up to its
  // exit, goes into the file.
  Lib::RegularFileOutput* output = Lib::RegularFileOutput::open(problem.outputFile, false, true);
  if (!output) {
    // A run whose outcome cannot be written counts as failed.
    std::cerr << CLTBMode::cannotWriteMessage(problem.outputFile, errno) << std::endl;
    std::exit(4);
  }
  env.setPriorityOutput(output);

  int exitValue;
  try {
    strategyRun(problem, code, sliceTime);
    exitValue = env.statistics->terminationReason == Shell::Statistics::REFUTATION ? 0 : 1;
    Lib::OutputSection section;
    Shell::UIHelper::outputResult(env.out());
  } catch (Lib::Exception& exception) {
    // As the program entry would: the explanation, and exit value 4.
    {
      Lib::OutputSection section;
      exception.cry(env.out());
    }
    exitValue = 4;
  } catch (std::bad_alloc&) {
    {
      Lib::OutputSection section;
      env.out() << "Insufficient system memory" << std::endl;
    }
    exitValue = 4;
  }
  output->flush();
  env.setPriorityOutput(nullptr);
  output->close();
  std::exit(exitValue);
}

void CMZRMode::strategyRun(ProblemInfo& problem, const vstring& code, unsigned sliceTime)
{
  Shell::Options copy(*env.options);
  copy.setProblemName(problem.printedName);
  copy.readFromEncodedOptions(code);
  copy.setTimeLimit(sliceTime / 100 > 0 ? static_cast<int>(sliceTime / 100) : 1);
  if (copy.simulatedTimeLimit() != 0) {
    copy.stretchSimulatedTimeLimit(1.5);
  }

  Lib::System::registerForSIGHUPOnParentDeath();
  // The run's time, and its time limit, count from here.
  *env.timer = Lib::Timer();
  env.timer->start();
  Lib::TimeCounter::reinitialize();

  copy.setForcedOptionValues();
  copy.checkGlobalOptionConstraints(false);
  *env.options = copy;
  // The assignment does not carry the problem name, which the result lines show.
  env.options->setProblemName(problem.printedName);

  {
    Lib::OutputSection section;
    env.out() << copy.testId() << " on " << env.options->problemName() << " for " << env.remainingTime()
              << " ms" << std::endl;
  }

  Shell::UIHelper::s_haveConjecture = problem.hasConjecture;
  _batchProblem->addUnits(problem.units);
  Saturation::ProvingHelper::runTolmara(*_batchProblem, copy);
}

void CMZRMode::waitForOneFinished()
{
  Lib::Sys::Multiprocessing* mp = Lib::Sys::Multiprocessing::instance();
  int now = elapsed();
  unsigned earliest = UINT_MAX;
  int earliestPid = -1;
  Lib::DHMap<int, unsigned>::Iterator it(_runningSlices);
  while (it.hasNext()) {
    int pid;
    unsigned index = it.next(pid);
    const ProblemInfo& problem = _problems[index];
    if (static_cast<unsigned>(now) > problem.sliceDeadline) {
      std::cout << "killed overdue pid " << pid << " at " << now << " ms" << std::endl;
      mp->kill(pid, SIGKILL);
    }
    if (problem.sliceDeadline < earliest) {
      earliest = problem.sliceDeadline;
      earliestPid = pid;
    }
  }

  int status = 0;
  pid_t ended = 0;
  if (static_cast<unsigned>(now) < earliest) {
    ended = mp->waitForChildTerminationOrTime(static_cast<int>(earliest - static_cast<unsigned>(now)), status);
    if (ended == 0) {
      std::cout << "killed overdue pid " << earliestPid << " at " << elapsed() << " ms after a wait"
                << std::endl;
      mp->kill(earliestPid, SIGKILL);
    }
  }
  unsigned index = 0;
  // A child that is no strategy run of this batch is not counted.
  while (ended == 0 || !_runningSlices.find(ended, index)) {
    ended = mp->waitForChildTermination(status);
  }
  Lib::Timer::syncClock();

  _runningSlices.remove(ended);
  _availableProcesses++;
  ProblemInfo& problem = _problems[index];
  problem.slicePid = -1;
  if (status == 0) {
    problem.solved = true;
    _unsolvedProblems--;
    std::cout << "terminated slice pid " << ended << " on " << problem.printedName << " (success) at "
              << elapsed() << " ms" << std::endl;
    std::cout << "% SZS status " << (problem.hasConjecture ? "Theorem" : "Unsatisfiable") << " for "
              << problem.printedName << std::endl;
    std::cout << "% SZS status Ended for " << problem.printedName << std::endl;
  } else {
    std::cout << "terminated slice pid " << ended << " on " << problem.printedName << " (fail) at " << elapsed()
              << " ms" << std::endl;
  }
  std::cout.flush();
}

} // namespace CASC
