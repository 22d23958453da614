// CASC/CLTBMode.cpp
//
// The batch driver of mode casc_ltb: splitting the batch file into batches,
// reading one batch (category, training directory, limits, includes, problems),
// loading the includes into the base problem, learning axiom names from known
// solutions, and running the problems one at a time in forked problem
// processes with their share of the remaining batch time.
#include "CASC/CLTBMode.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CASC/CLTBProblem.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"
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
#include "Parse/TPTP.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace CASC {

using namespace Lib;
using Kernel::Problem;
using Kernel::Unit;
typedef Lib::List<Kernel::Unit*> UnitList;
using Shell::Options;
using Shell::Statistics;

constexpr const char* CLTBMode::END_PROBLEMS;

namespace {

/** Ends a problem process whose problem could not be read (missing, unreadable
 *  or malformed): no search was made, which the batch's exit value must tell. */
[[noreturn]] void problemNotRead(Lib::Exception& exception)
{
  std::cerr << "% Exception at proof search level" << std::endl;
  exception.cry(std::cerr);
  System::terminateImmediately(CLTBProblem::PROBLEM_NOT_READ);
}

const char* const START_CONFIG = "% SZS start BatchConfiguration";
const char* const END_CONFIG = "% SZS end BatchConfiguration";
const char* const START_INCLUDES = "% SZS start BatchIncludes";
const char* const END_INCLUDES = "% SZS end BatchIncludes";
const char* const START_PROBLEMS = "% SZS start BatchProblems";

// A batch whose overall limit is not given ends at this timer reading, which no
// batch comes near.
const int NO_BATCH_LIMIT = 268435455;

Stack<vstring> words(const vstring& line)
{
  Stack<vstring> res;
  StringUtils::splitStr(line.c_str(), ' ', res);
  return res;
}

// Marker lines compare without the spaces and tabs at their ends.
const char* const TRAILING_BLANKS = " \t";

bool isMarker(const vstring& line, const char* marker)
{
  size_t end = line.find_last_not_of(TRAILING_BLANKS);
  size_t length = end == vstring::npos ? 0 : end + 1;
  return length == std::strlen(marker) && line.compare(0, length, marker) == 0;
}

[[noreturn]] void markerExpected(const char* marker, const vstring& found)
{
  USER_ERROR(vstring("\"") + marker + "\" expected, \"" + StringUtils::escape(found) + "\" found.");
}

void expectMarker(std::istream& in, const char* marker)
{
  vstring line;
  std::getline(in, line);
  if (!isMarker(line, marker)) {
    markerExpected(marker, line);
  }
}

/** A time limit line "<parameter> <seconds>": the seconds in milliseconds. */
int readLimit(const Stack<vstring>& ws, const vstring& line)
{
  int seconds;
  // The upper bound keeps the milliseconds within an int.
  if (ws.size() != 2 || !Int::stringToInt(ws[1], seconds) || seconds < 0 || seconds > 2000000) {
    USER_ERROR("unexpected \"" + StringUtils::escape(ws[0]) + "\" specification: \"" + StringUtils::escape(line) +
               "\"");
  }
  return seconds * 1000;
}

/**
 * Ends and reaps what is left of a problem's processes once its problem
 * process has been reaped: a slice, or a process a slice forked, whose parent
 * ended first has become a child of this process (adoptOrphanedDescendants),
 * and would go on beside the next problem, or after the batch, and might
 * write @b outFile. What such a process left half written beside the file goes too.
 */
void endOrphans(const vstring& outFile)
{
  const pid_t self = getpid();
  for (;;) {
    pid_t orphans[64];
    int count = Sys::Multiprocessing::childrenOf(self, orphans, 64);
    for (int i = 0; i < count; i++) {
      Sys::Multiprocessing::killProcessTree(orphans[i]);
    }
    // As many as were killed, then a new look: those they forked come to this
    // process as they end.
    int reaped = 0;
    while (reaped < count) {
      int status;
      pid_t pid = ::waitpid(-1, &status, 0);
      if (pid > 0) {
        RegularFile::removeUnfinishedOf(outFile, pid);
        reaped++;
      } else if (errno != EINTR) {
        return;
      }
    }
    if (count == 0) {
      return;
    }
  }
}

} // namespace

void CLTBMode::printLinePrefix(std::ostream& out)
{
  out << "% (" << System::getPID() << "," << (env.timer->elapsedMilliseconds() / 100) / 10.0 << ") ";
}

CLTBMode::CLTBMode()
  : category(Category::UNKNOWN), problemTimeLimit(0), questionAnswering(false), startTime(0),
    theoryIncludes(nullptr), baseProblem(nullptr), maxLearnedCount(1), biasedLearning(false)
{
}

CLTBMode::~CLTBMode()
{
  List<vstring>::destroy(theoryIncludes);
  delete baseProblem;
}

std::ostream& CLTBMode::lineOutput()
{
  printLinePrefix(env.out());
  return env.out();
}

std::ostream& CLTBMode::coutLineOutput()
{
  printLinePrefix(std::cout);
  return std::cout;
}

Category CLTBMode::categoryFromWord(const vstring& word)
{
  if (word == "LTB.HH4" || word == "LTB.HL4") {
    return Category::HH4;
  }
  if (word == "LTB.ISA") {
    return Category::ISA;
  }
  if (word == "LTB.HLL" || word == "LTB.HOL") {
    return Category::HLL;
  }
  if (word == "LTB.MZR") {
    return Category::MZR;
  }
  return Category::UNKNOWN;
}

bool CLTBMode::perform()
{
  return runBatches(true);
}

void CLTBMode::readBatches()
{
  runBatches(false);
}

bool CLTBMode::runBatches(bool solve)
{
  const vstring inputFile = env.options->inputFile();
  if (inputFile.empty()) {
    USER_ERROR("Input file must be specified for cltb mode");
  }
  Shell::UIHelper::szsOutput = true;
  if (solve) {
    // The processes of the batch tell a cut of their output once among them,
    // and the driver drops a log that its reader holds rather than end the
    // batch with it (its problems write their proofs to files of their own);
    // every process of the batch drops a log whose write fails.
    System::shareCutLine();
    System::dropOutputWhenStalled();
    // Until a batch's limits are read its lines have a margin from its start
    // (reading it takes no time): the forced limit below bounds no reader.
    boundLogBy(env.timer->elapsedMilliseconds());
  }
  // Every process of the batch inherits these.
  env.options->setTimeLimit(1000000);
  env.options->setProof(Options::Proof::TPTP);
  env.options->setStatistics(Options::Statistics::NONE);

  ScopedPtr<RegularFileInput> in(
      RegularFileInput::openOrRefuse(inputFile, "Cannot open input file: " + StringUtils::escape(inputFile)));

  Stack<vstring> batches;
  vstring batch;
  vstring line;
  while (std::getline(*in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    batch += line;
    batch += '\n';
    if (isMarker(line, END_PROBLEMS)) {
      batches.push(batch);
      batch.clear();
    }
  }
  // Running nothing and ending with 0 would look like a batch that was done.
  if (batches.isEmpty()) {
    USER_ERROR("no complete batch in " + StringUtils::escape(inputFile));
  }
  if (batch.find_first_not_of(" \t\r\n") != vstring::npos) {
    std::cerr << "Warning: the text after the last complete batch of " << StringUtils::escape(inputFile)
              << " has no line \"" << END_PROBLEMS << "\" and is ignored" << std::endl;
  }

  // Batches share nothing: each gets a fresh driver object.
  bool noneLost = true;
  for (unsigned i = 0; i < batches.size(); i++) {
    vistringstream batchStream(batches[i]);
    CLTBMode driver;
    if (solve) {
      noneLost = driver.solveBatch(batchStream) && noneLost;
    } else {
      driver.prepareBatch(batchStream, false);
    }
  }
  return noneLost;
}

int CLTBMode::readInput(std::istream& in)
{
  vstring line;

  std::getline(in, line);
  if (line.find("division.category") == vstring::npos) {
    USER_ERROR("division category not found");
  }
  Stack<vstring> ws = words(line);
  vstring categoryWord = ws.size() > 1 ? ws[1] : vstring();
  category = categoryFromWord(categoryWord);
  coutLineOutput() << "read category " << StringUtils::escape(categoryWord) << std::endl;
  if (category == Category::UNKNOWN) {
    USER_ERROR("Unrecognized category");
  }

  std::getline(in, line);
  if (line.find("training_directory") == vstring::npos) {
    USER_ERROR("training_directory not found");
  }
  ws = words(line);
  if (ws.size() < 2) {
    USER_ERROR("training_directory not found");
  }
  trainingDirectory = ws[1];

  expectMarker(in, START_CONFIG);

  questionAnswering = false;
  problemTimeLimit = -1;
  int overallLimit = -1;
  for (;;) {
    if (!std::getline(in, line)) {
      markerExpected(END_CONFIG, line);
    }
    if (isMarker(line, END_CONFIG)) {
      break;
    }
    ws = words(line);
    const vstring& param = ws[0];
    if (param == "output.required" || param == "output.desired") {
      for (unsigned i = 0; i < ws.size(); i++) {
        if (ws[i] == "Answer") {
          questionAnswering = true;
        }
      }
    } else if (param == "execution.order") {
      // The problems are solved in file order anyway.
    } else if (param == "limit.time.problem.wc") {
      problemTimeLimit = readLimit(ws, line);
    } else if (param == "limit.time.overall.wc") {
      overallLimit = readLimit(ws, line);
    } else {
      USER_ERROR("unknown batch configuration parameter: \"" + StringUtils::escape(line) + "\"");
    }
  }

  if (questionAnswering) {
    env.options->setQuestionAnswering(Options::QuestionAnsweringMode::ANSWER_LITERAL);
  }

  expectMarker(in, START_INCLUDES);
  List<vstring>::destroy(theoryIncludes);
  theoryIncludes = nullptr;
  for (;;) {
    if (!std::getline(in, line)) {
      markerExpected(END_INCLUDES, line);
    }
    if (!line.empty() && line[0] == '%') {
      if (!isMarker(line, END_INCLUDES)) {
        markerExpected(END_INCLUDES, line);
      }
      break;
    }
    size_t first = line.find('\'');
    size_t last = line.rfind('\'');
    if (first == vstring::npos || first == last) {
      USER_ERROR("Include specification must contain the file name enclosed in the ' characters:\"" +
                 StringUtils::escape(line) + "\".");
    }
    theoryIncludes = List<vstring>::push(line.substr(first + 1, last - first - 1), theoryIncludes);
  }

  expectMarker(in, START_PROBLEMS);
  for (;;) {
    if (!std::getline(in, line)) {
      markerExpected(END_PROBLEMS, line);
    }
    if (!line.empty() && line[0] == '%') {
      if (!isMarker(line, END_PROBLEMS)) {
        markerExpected(END_PROBLEMS, line);
      }
      break;
    }
    size_t space = line.find(' ');
    size_t outEnd = space == vstring::npos ? vstring::npos : line.find(' ', space + 1);
    // Two spaces in a row would leave the output file without a name.
    if (space == vstring::npos || space == 0 || space + 1 == line.size() || outEnd == space + 1) {
      USER_ERROR("Two file names separated by a single space expected:\"" + StringUtils::escape(line) + "\".");
    }
    vstring outFile = line.substr(space + 1, outEnd == vstring::npos ? vstring::npos : outEnd - space - 1);
    problemFiles.push(std::make_pair(line.substr(0, space), outFile));
  }

  if (overallLimit != -1) {
    if (problemTimeLimit == -1) {
      problemTimeLimit = 0;
    }
    return startTime + overallLimit;
  }
  if (problemTimeLimit != -1) {
    return NO_BATCH_LIMIT;
  }
  USER_ERROR("either the problem time limit or the batch time limit must be specified");
}

void CLTBMode::loadIncludes()
{
  TimeCounter tc(TimeCounterUnit::PARSING);
  env.statistics->phase = Statistics::PARSING;

  UnitList* units = nullptr;
  List<vstring>::Iterator it(theoryIncludes);
  while (it.hasNext()) {
    const vstring& include = it.next();
    vstring name = env.options->includeFileName(include);
    ScopedPtr<RegularFileInput> in(
        RegularFileInput::openOrRefuse(name, "Cannot open included file: " + StringUtils::escape(name)));
    Parse::TPTP parser(*in, name);
    parser.parse();
    if (parser.containsConjecture()) {
      USER_ERROR("Axiom file " + StringUtils::escape(name) + " contains a conjecture.");
    }
    UnitList* fileUnits = parser.units();
    unsigned first = UINT_MAX;
    unsigned last = 0;
    UnitList::Iterator uit(fileUnits);
    while (uit.hasNext()) {
      Unit* unit = uit.next();
      unit->markIncluded();
      first = std::min(first, unit->number());
      last = std::max(last, unit->number());
    }
    // The proofs of the batch's problems name this file, as written in the
    // batch, as the source of these axioms, not the problem file.
    if (fileUnits) {
      Parse::TPTP::assignSourceFile(first, last, include);
    }
    units = UnitList::concat(fileUnits, units);
  }

  delete baseProblem;
  baseProblem = new Problem(units);
  baseProblem->getProperty();
  env.statistics->phase = Statistics::UNKNOWN_PHASE;
}

vstring CLTBMode::cannotWriteMessage(const vstring& outFile, int err)
{
  return cannotWriteMessage(outFile, RegularFile::isNotRegularError(err) ? vstring("not a regular file")
                                                                       : vstring(std::strerror(err)));
}

vstring CLTBMode::cannotWriteMessage(const vstring& outFile, const vstring& reason)
{
  return "Cannot write the output file " + StringUtils::escape(outFile) + ": " + reason;
}

void CLTBMode::checkOutputFile(const vstring& outFile)
{
  // A slice writes what a link names, into a new file in its folder.
  vstring target;
  if (!RegularFile::followLinks(outFile, target)) {
    USER_ERROR(cannotWriteMessage(outFile, errno));
  }
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    // A file that is no regular one, or that may not be written, is not replaced.
    int fd = RegularFile::openForWriting(target, false);
    if (fd < 0) {
      USER_ERROR(cannotWriteMessage(outFile, errno));
    }
    ::close(fd);
  } else if (errno != ENOENT) {
    USER_ERROR(cannotWriteMessage(outFile, errno));
  }
  vstring dir = RegularFile::folderOf(target);
  if (::stat(dir.c_str(), &st) != 0) {
    USER_ERROR(cannotWriteMessage(outFile, "its folder " + StringUtils::escape(dir) + " does not exist"));
  }
  if (!RegularFile::folderTakesNewFiles(dir)) {
    USER_ERROR(cannotWriteMessage(outFile, "its folder " + StringUtils::escape(dir) + " cannot be written"));
  }
}

void CLTBMode::boundLogBy(long long timerMs)
{
  long long reading = Timer::miliseconds() + timerMs - env.timer->elapsedMilliseconds();
  System::setOutputDeadline(reading > INT_MAX ? INT_MAX : reading < INT_MIN ? INT_MIN : static_cast<int>(reading));
}

long long CLTBMode::batchEnd(int terminationTime) const
{
  long long end = terminationTime;
  if (problemTimeLimit > 0) {
    end = std::min(end, startTime + static_cast<long long>(problemTimeLimit) * static_cast<long long>(problemFiles.size()));
  }
  return end;
}

int CLTBMode::prepareBatch(std::istream& in, bool solving)
{
  startTime = env.timer->elapsedMilliseconds();
  if (solving) {
    boundLogBy(startTime);
  }
  coutLineOutput() << "Starting Tolmara on the batch file " << "\n";

  int terminationTime = readInput(in);
  if (solving) {
    // The lines outside the problems (the training's among them).
    boundLogBy(batchEnd(terminationTime));
  }
  // A proof that cannot be written is lost: better to stop before the work.
  for (unsigned i = 0; i < problemFiles.size(); i++) {
    checkOutputFile(problemFiles[i].second);
  }
  loadIncludes();

  biasedLearning = false;
  if (env.options->ltbLearning() != Options::LTBLearning::OFF) {
    maxLearnedCount = 1;
    biasedLearning = env.options->ltbLearning() == Options::LTBLearning::BIASED;
    doTraining();
  }
  return terminationTime;
}

bool CLTBMode::solveBatch(std::istream& in)
{
  int terminationTime = prepareBatch(in, true);

  unsigned solved = 0;
  unsigned left = problemFiles.size();
  // The problems proved whose proofs the output files did not take, and those
  // whose problem processes could not read them.
  Stack<unsigned> notWritten;
  Stack<unsigned> notRead;
  // No process of a problem outlives it, even one whose parent ended first.
  // A system that refuses leaves such a process to end by its own limit.
  (void)Sys::Multiprocessing::adoptOrphanedDescendants();
  for (unsigned i = 0; i < problemFiles.size(); i++) {
    const vstring problemFile = problemFiles[i].first;
    vstring outFile = problemFiles[i].second;

    int now = env.timer->elapsedMilliseconds();
    int share = (terminationTime - now) / static_cast<int>(left);
    int limit = problemTimeLimit != 0 && problemTimeLimit < share ? problemTimeLimit : share;
    // The log of this problem, the driver's lines before and after its
    // process among them, gives up by the problem's time as the problem
    // process's does: a reader that stops reading holds the batch no longer.
    boundLogBy(static_cast<long long>(now) + limit);
    coutLineOutput() << "time remaining for this batch " << terminationTime - now << std::endl;
    coutLineOutput() << "remaining batch time for this problem " << share << std::endl;
    coutLineOutput() << "problem termination time " << now + limit << std::endl;

    {
      OutputSection section;
      env.out() << std::flush << "%" << std::endl;
      // Flushed at the line's end only: every process of the batch writes to
      // this output, and a line that leaves in two writes can have another
      // process's line land inside it.
      lineOutput() << "SZS status Started for " << StringUtils::escape(problemFile) << std::endl;
    }

    pid_t child = Sys::Multiprocessing::instance()->fork();
    if (child == 0) {
      try {
        CLTBProblem problem(this, problemFile, outFile);
        problem.searchForProof(now + limit, limit, category);
      } catch (UserErrorException& exception) {
        problemNotRead(exception);
      } catch (Parse::TPTP::ParseErrorException& exception) {
        problemNotRead(exception);
      } catch (Exception& exception) {
        std::cerr << "% Exception at proof search level" << std::endl;
        exception.cry(std::cerr);
        System::terminateImmediately(1);
      }
      // searchForProof ends the process.
      System::terminateImmediately(1);
    }

    // A fatal end of the driver takes the problem process and its slices with it.
    Sys::Multiprocessing::setForegroundChild(child);
    {
      OutputSection section;
      lineOutput() << "solver pid " << child << std::endl;
    }

    int result = -1;
    try {
      // The problem process ends its slices a margin past its time and then
      // itself; one that has not ended a margin later cannot (it is stopped,
      // or blocked in its output), and the driver kills it and its slices.
      int waitMs = Timer::msUntilMarginPast(static_cast<long long>(now) + limit, 2);
      // This very child: an orphaned process of its problem may end first.
      if (Sys::Multiprocessing::instance()->waitForChildTerminationWithin(waitMs, result, child) == 0) {
        Sys::Multiprocessing::endForegroundChild();
        result = -1;
        OutputSection section;
        lineOutput() << "killed problem pid " << child << " (past the problem's time)" << std::endl;
      }
    } catch (SystemFailException& exception) {
      std::cerr << "% SystemFailException at batch level" << std::endl;
      exception.cry(std::cerr);
      result = -1;
    }
    Sys::Multiprocessing::setForegroundChild(0);
    endOrphans(outFile);

    {
      OutputSection section;
      if (result == 0) {
        lineOutput() << "SZS status Theorem for " << StringUtils::escape(problemFile) << std::endl;
        solved++;
        if (env.options->ltbLearning() != Options::LTBLearning::OFF) {
          learnFromSolutionFile(outFile);
        }
      } else {
        if (result == CLTBProblem::SOLUTION_NOT_WRITTEN) {
          notWritten.push(i);
        } else if (result == CLTBProblem::PROBLEM_NOT_READ) {
          notRead.push(i);
        }
        lineOutput() << "SZS status GaveUp for " << StringUtils::escape(problemFile) << std::endl;
      }
      env.out() << std::flush << "%" << std::endl;
      lineOutput() << "% SZS status Ended for " << StringUtils::escape(problemFile) << std::endl;
      env.out().flush();
    }

    Timer::syncClock();
    left--;
  }

  boundLogBy(batchEnd(terminationTime));
  {
    OutputSection section;
    lineOutput() << "Solved " << solved << " out of " << problemFiles.size() << std::endl;
  }
  for (unsigned i = 0; i < notRead.size(); i++) {
    printLinePrefix(std::cerr);
    std::cerr << "The problem " << StringUtils::escape(problemFiles[notRead[i]].first) << " could not be read"
              << std::endl;
  }
  for (unsigned i = 0; i < notWritten.size(); i++) {
    const std::pair<vstring, vstring>& files = problemFiles[notWritten[i]];
    printLinePrefix(std::cerr);
    std::cerr << "The proof of " << StringUtils::escape(files.first) << " was not written to "
              << StringUtils::escape(files.second) << std::endl;
  }
  return notWritten.isEmpty() && notRead.isEmpty();
}

void CLTBMode::doTraining()
{
  Stack<vstring> listed;
  System::readDir(trainingDirectory + "/Solutions", listed);
  // The last listed first.
  Stack<vstring> solutions;
  for (unsigned i = listed.size(); i-- > 0;) {
    solutions.push(listed[i]);
  }
  TimeCounter tc(TimeCounterUnit::PARSING);
  env.statistics->phase = Statistics::PARSING;
  learnFromSolutionFiles(solutions);
}

void CLTBMode::learnName(const vstring& name)
{
  if (learnedFormulas.insert(name)) {
    if (biasedLearning) {
      learnedFormulaCounts.insert(name, 1);
    }
    return;
  }
  if (biasedLearning) {
    unsigned& count = learnedFormulaCounts.get(name);
    count++;
    if (count > maxLearnedCount) {
      maxLearnedCount = count;
    }
  }
}

namespace {

// A solution is read in a child process: reading it enters its symbols, sorts
// and types into the signature, which every problem process of the batch
// inherits, so that a solution's declarations would change how a later
// problem is read (or refuse it). The child sends the driver what it learns
// and prints through a pipe, as records: a kind, the length of the text (4
// bytes) and the text.
enum SolutionRecord : char {
  /** The index of the file to be read next, in decimal. */
  RECORD_FILE = 'f',
  /** Text for the driver's standard output. */
  RECORD_PRINT = 'p',
  /** An axiom name the solution used. */
  RECORD_NAME = 'n',
  /** A read of the file failed: the message of the user error that ends the batch. */
  RECORD_REFUSAL = 'r'
};

/** Sends one record; a driver gone ends the child. */
void sendRecord(int fd, SolutionRecord kind, const vstring& text)
{
  uint32_t length = static_cast<uint32_t>(text.size());
  vstring record(1, static_cast<char>(kind));
  record.append(reinterpret_cast<const char*>(&length), sizeof(length));
  record += text;
  if (!System::writeAll(fd, record.data(), record.size())) {
    _exit(1);
  }
}

/** One record; false at the end of the pipe (or a failed read) before a whole one. */
bool receiveRecord(int fd, char& kind, vstring& text)
{
  uint32_t length;
  if (!System::readAll(fd, &kind, 1) || !System::readAll(fd, reinterpret_cast<char*>(&length), sizeof(length))) {
    return false;
  }
  text.resize(length);
  return length == 0 || System::readAll(fd, &text[0], length);
}

/**
 * In the child: reads the solution @b fileName and sends what the driver
 * prints and learns from it. False when a read of it failed, which ends the
 * batch as a failed read of any other of its files does.
 */
bool sendSolution(const vstring& fileName, int fd)
{
  // A solution that cannot be opened, or is no regular file, is skipped without a word.
  RegularFileInput* opened = nullptr;
  try {
    opened = RegularFileInput::open(fileName);
  } catch (UserErrorException&) {
  }
  ScopedPtr<RegularFileInput> in(opened);
  if (in.isEmpty()) {
    return true;
  }
  sendRecord(fd, RECORD_PRINT, "Reading solutions " + StringUtils::escape(fileName) + "\n");

  Parse::TPTP::SourceMap sources;
  Parse::TPTP parser(*in, fileName);
  parser.unitSourceMap = &sources;
  parser.dollarWordsAsNames = true;

  env.options->setOutputAxiomNames(true);
  bool parsed = true;
  try {
    parser.parse();
  } catch (ReadErrorException& exception) {
    sendRecord(fd, RECORD_REFUSAL, exception.msg());
    return false;
  } catch (Exception& exception) {
    vostringstream report;
    report << "Couldn't parse " << StringUtils::escape(fileName) << "\n";
    exception.cry(report);
    sendRecord(fd, RECORD_PRINT, report.str());
    parsed = false;
  }

  UnitList* units = parser.units();
  UnitList::Iterator it(units);
  while (parsed && it.hasNext()) {
    Unit* unit = it.next();
    if (unit->inputType() != Unit::AXIOM) {
      continue;
    }
    Parse::TPTP::SourceRecord* record;
    vstring name;
    if (sources.find(unit, record)) {
      if (record->isFile()) {
        sendRecord(fd, RECORD_NAME, static_cast<Parse::TPTP::FileSourceRecord*>(record)->nameInFile);
      }
    } else if (Parse::TPTP::findAxiomName(unit, name)) {
      sendRecord(fd, RECORD_NAME, name);
    }
  }

  // The child reads one solution after another: what each leaves is freed.
  // The records have no virtual destructor: each is deleted as what it is.
  Parse::TPTP::SourceMap::Iterator sit(sources);
  while (sit.hasNext()) {
    Parse::TPTP::SourceRecord* record = sit.next();
    if (record->isFile()) {
      delete static_cast<Parse::TPTP::FileSourceRecord*>(record);
    } else {
      delete static_cast<Parse::TPTP::InferenceSourceRecord*>(record);
    }
  }
  UnitList::Iterator dit(units);
  while (dit.hasNext()) {
    dit.next()->destroy();
  }
  UnitList::destroy(units);
  return true;
}

} // namespace

void CLTBMode::learnFromSolutionFile(vstring& fileName)
{
  Stack<vstring> one;
  one.push(fileName);
  learnFromSolutionFiles(one);
}

void CLTBMode::learnFromSolutionFiles(const Stack<vstring>& fileNames)
{
  unsigned next = 0;
  while (next < fileNames.size()) {
    int fds[2];
    if (::pipe(fds) != 0) {
      throw SystemFailException("Call to pipe() function failed.", errno);
    }
    pid_t child;
    try {
      child = Sys::Multiprocessing::instance()->fork();
    } catch (...) {
      ::close(fds[0]);
      ::close(fds[1]);
      throw;
    }
    if (child == 0) {
      ::close(fds[0]);
      try {
        for (unsigned i = next; i < fileNames.size(); i++) {
          sendRecord(fds[1], RECORD_FILE, Int::toString(i));
          if (!sendSolution(fileNames[i], fds[1])) {
            break;
          }
        }
      } catch (...) {
        // Whatever ends the reading ends the child alone: the driver tells it.
        _exit(1);
      }
      // The child wrote nothing of its own to flush or to check.
      _exit(0);
    }
    ::close(fds[1]);
    // A fatal end of the driver takes the child with it.
    Sys::Multiprocessing::setForegroundChild(child);
    unsigned reading = next;
    bool refused = false;
    vstring refusal;
    char kind;
    vstring text;
    while (receiveRecord(fds[0], kind, text)) {
      switch (kind) {
      case RECORD_FILE:
        Int::stringToUnsignedInt(text, reading);
        break;
      case RECORD_PRINT:
        std::cout << text << std::flush;
        break;
      case RECORD_NAME:
        learnName(text);
        break;
      case RECORD_REFUSAL:
        refused = true;
        refusal = text;
        break;
      }
    }
    ::close(fds[0]);
    int status;
    Sys::Multiprocessing::instance()->waitForParticularChildTermination(child, status);
    Sys::Multiprocessing::setForegroundChild(0);
    if (refused) {
      throw UserErrorException(refusal);
    }
    if (status == 0) {
      return;
    }
    // The reading of one file ended the child: that file is skipped as one
    // that cannot be parsed, and the rest are read by a new child.
    std::cout << "Couldn't parse " << StringUtils::escape(fileNames[reading]) << ": its reader ended "
              << (status >= Sys::Multiprocessing::SIGNALLED
                      ? "by signal " + Int::toString(status - Sys::Multiprocessing::SIGNALLED)
                      : "with " + Int::toString(status))
              << std::endl;
    next = reading + 1;
  }
}

} // namespace CASC
