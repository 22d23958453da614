// CASC/CLTBMode.hpp
//
// The batch driver of mode casc_ltb. A batch file holds one or more batches;
// each names its category, a training directory, time limits, the theory files
// that all its problems include and the problems with one output file each.
// The driver loads the theory files once, optionally learns from earlier
// solutions which axioms tend to be used (reading them in a child process, so
// that the signature the problems inherit holds nothing of them), and forks
// one problem process (CASC::CLTBProblem) per problem, one after the other,
// each with its share of the batch time; it learns from a problem process only its exit value, and
// waits for it only until a margin past the process's own bound (its time plus
// the margin), then kills it with its slices. A process of a problem whose
// parent ended before it (a slice of a killed problem process) comes to the
// driver, which ends and reaps it before the next problem starts, so that no
// process of a batch outlives its problem. A proof that its output file did
// not take is no success, nor is a problem that could not be read: the batch
// names each such problem and ends with 4. The log gives up by the bounds of
// the batch (the problem's time for a problem's lines, the batch's end for
// the others, a margin from its start until its limits are read); a log that
// its reader holds past them the driver drops, and it goes on with the
// problems, the batch ending with 1 where it would end with 0. So does a log
// whose write fails (its reader gone, a closed or full descriptor, an I/O
// error), in whichever process of the batch: it is dropped for the rest of
// the batch, one line on the standard error says so, and no process of the
// batch is ended by SIGPIPE.
//
// The batch file is read whole before anything runs. One carriage return
// before each line end is dropped and marker lines compare without their
// trailing blanks, so a file saved with CRLF line ends reads as one with LF; a
// file without a single complete batch is a user error, and text after the
// last complete batch is ignored with a warning. Each output file is checked
// while its batch is read, so that a proof is never found for a file that
// cannot take it.
#ifndef CASC_CLTBMODE_HPP
#define CASC_CLTBMODE_HPP

#include <iosfwd>
#include <utility>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Kernel {
class Problem;
}

namespace CASC {

/** The category of a batch, from its "division.category" line. */
enum class Category : unsigned { HH4 = 0, ISA = 1, HLL = 2, MZR = 3, UNKNOWN = 4 };

class CLTBProblem;

class CLTBMode {
public:
  CLTBMode();
  ~CLTBMode();
  CLTBMode(const CLTBMode&) = delete;
  CLTBMode& operator=(const CLTBMode&) = delete;

  /** The whole casc_ltb run over the batch file named by option input_file;
   *  false when a proof was found that its output file did not take, or a
   *  problem of the batch could not be read. */
  static bool perform();
  /**
   * perform without the problem processes: every batch of the batch file is
   * read, its output files checked and its includes and training loaded, and
   * no problem is run. Faults of the batch file end it as they end perform.
   */
  static void readBatches();
  /** Reads the one batch that @b in holds and solves its problems; false when
   *  a proof was found that its output file did not take, or a problem could
   *  not be read, after naming each such problem on the standard error. */
  bool solveBatch(std::istream& in);

  /** Print the progress-line prefix "% (pid,seconds) " and return the stream
   *  to continue the line: the environment's output stream, respectively the
   *  standard output. Neither enters an output section. */
  static std::ostream& lineOutput();
  static std::ostream& coutLineOutput();
  /** The prefix alone, into any stream. */
  static void printLinePrefix(std::ostream& out);

  /** "Cannot write the output file FILE: " and the reason that error @b err gives. */
  static vstring cannotWriteMessage(const vstring& outFile, int err);
  /** "Cannot write the output file FILE: " and @b reason. */
  static vstring cannotWriteMessage(const vstring& outFile, const vstring& reason);
  /** Refuses, as a user error, an output file that a proof cannot be written
   *  into: one that exists (through links: their target) and is not a regular
   *  file or cannot be written, or one whose folder does not exist or takes no
   *  new file (a proof is written there first and renamed onto the file).
   *  Leaves nothing behind (the file made in the folder to see is removed). */
  static void checkOutputFile(const vstring& outFile);

  /** The category that a batch file's division word names. */
  static Category categoryFromWord(const vstring& word);

  /** The line that ends a batch of the input file. */
  static constexpr const char* END_PROBLEMS = "% SZS end BatchProblems";

  /** Each complete batch of the batch file to a fresh driver, solved or only
   *  read; false when a proof found was not written or a problem not read. */
  static bool runBatches(bool solve);
  /** Reads the batch, checks its output files, loads its includes and training;
   *  returns the batch's termination time (timer ms). @b solving: the batch
   *  is to be solved, and its lines give up by its limits (boundLogBy). */
  int prepareBatch(std::istream& in, bool solving);
  /** From here on the log (the standard output and error) gives up by the
   *  timer reading @b timerMs and the margin (System::setOutputDeadline). */
  static void boundLogBy(long long timerMs);
  /** Fills the fields from the batch; returns its termination time (timer ms). */
  int readInput(std::istream& in);

private:
  friend class CLTBProblem;

  /** The timer reading by which the batch's lines outside its problems give
   *  up: its termination time, or the longest its problems may take from its
   *  start when that comes first (a batch without an overall limit). */
  long long batchEnd(int terminationTime) const;
  void loadIncludes();
  void doTraining();
  void learnFromSolutionFile(vstring& fileName);
  /**
   * Learns from the solutions @b fileNames, read in that order in a child
   * process, so that nothing read from them stays in the signature: a
   * solution's symbols and types never change how a problem is read.
   */
  void learnFromSolutionFiles(const Lib::Stack<vstring>& fileNames);
  void learnName(const vstring& name);
  Category category;
  vstring trainingDirectory;
  /** Milliseconds; 0 when only the batch share limits a problem. */
  int problemTimeLimit;
  bool questionAnswering;
  /** Timer reading (ms) when the batch started. */
  int startTime;
  /** Include file names, the last one read first. */
  Lib::List<vstring>* theoryIncludes;
  /** For each problem in file order: the problem file and its output file. */
  Lib::Stack<std::pair<vstring, vstring>> problemFiles;
  /** The units of all include files; owned. */
  Kernel::Problem* baseProblem;
  /** Names of axioms used in known solutions. */
  Lib::DHSet<vstring> learnedFormulas;
  /** In biased learning: the number of solutions that used each learned name. */
  Lib::DHMap<vstring, unsigned> learnedFormulaCounts;
  /** The largest value in learnedFormulaCounts, at least 1. */
  unsigned maxLearnedCount;
  bool biasedLearning;
};

} // namespace CASC

#endif // CASC_CLTBMODE_HPP
