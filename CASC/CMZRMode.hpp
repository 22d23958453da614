// CASC/CMZRMode.hpp
//
// The process-pool batch mode: all problems of a batch are attempted at the
// same time, each by a forked strategy run that tries one strategy code on one
// problem and prints into the problem's output file. The parent keeps up to one
// run per problem and as many runs as the pool allows, gives each run a slice
// capped by its problem's share of the remaining time, kills runs that overrun
// their deadline and counts a problem solved when a run refutes it. The batch's
// include files are parsed once, in the parent; every run inherits them.
//
// No run mode selects this mode; the entry perform() reads the file named by
// option input_file, which may hold several batches.
#ifndef CASC_CMZRMODE_HPP
#define CASC_CMZRMODE_HPP

#include <iosfwd>

#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Kernel {
class Problem;
class Unit;
}
namespace Shell {
class Property;
}

namespace CASC {

class CMZRMode {
public:
  // One problem line of the batch and the state of its strategy runs.
  struct ProblemInfo {
    ProblemInfo(const vstring& input, const vstring& output);
    ProblemInfo(ProblemInfo&& other) noexcept;
    ProblemInfo(const ProblemInfo&) = delete;
    ProblemInfo& operator=(const ProblemInfo&) = delete;
    ~ProblemInfo();

    vstring inputFile;
    // inputFile as the output lines show it: escaped, so that no name starts a line.
    vstring printedName;
    vstring outputFile;
    // The problem's own units, without those of the batch's include files.
    Lib::List<Kernel::Unit*>* units;
    bool hasConjecture;
    // Owned; the batch property extended by the problem's own units.
    Shell::Property* property;
    // Codes still to try, the next one on top.
    Lib::Stack<vstring> strategies;
    bool solved;
    // The running strategy run, -1 when none.
    int slicePid;
    // Milliseconds of the mode's clock after which the running run is overdue.
    unsigned sliceDeadline;
  };

  CMZRMode();
  ~CMZRMode();
  CMZRMode(const CMZRMode&) = delete;
  CMZRMode& operator=(const CMZRMode&) = delete;

  // Runs every batch of the file named by option input_file.
  static void perform();
  // Runs one batch text from loading to the final summary.
  void perform(std::istream& in);

  void readInput(std::istream& in);
  void loadIncludes();
  void loadProblems();

  // Fills @b strategies with the codes to try on a problem of this property, the
  // first to try on top; what it held before is dropped.
  static void getStrategy(Shell::Property& property, Lib::Stack<vstring>& strategies);
  // Slice time in milliseconds of a code, from its time in deciseconds after
  // the last "_".
  static unsigned getSliceTime(const vstring& code);
  // The slice time @b t capped by the problem's share of the pool's remaining
  // time (@b remaining milliseconds, @b parallel runs at once, @b unsolved
  // problems left) and by the remaining time itself; never below 0.
  static unsigned capSliceTime(unsigned t, long long remaining, unsigned parallel, unsigned unsolved);

  const vstring& category() const { return _category; }
  int problemTimeLimit() const { return _problemTimeLimit; }
  bool answersRequested() const { return _answersRequested; }
  Lib::List<vstring>* includes() const { return _includes; }
  const Lib::Stack<ProblemInfo>& problems() const { return _problems; }

private:
  // Not solved, no run going on and codes left.
  bool canAttemptProblem(unsigned index) const;
  // Starts a run of the problem's next code; false, with the code kept, when
  // the global time limit leaves no time for it.
  bool attemptProblem(unsigned index);
  void startStrategyRun(unsigned index, const vstring& code, unsigned sliceTime);
  // The child's side of a run: proves into the problem's output file and exits
  // with 0 for a refutation, 1 for any other result, 4 after an error.
  [[noreturn]] void strategyRunChild(unsigned index, const vstring& code, unsigned sliceTime);
  void strategyRun(ProblemInfo& problem, const vstring& code, unsigned sliceTime);
  // Kills overdue runs, waits until one run has ended and records its outcome.
  void waitForOneFinished();

  vstring _category;
  int _problemTimeLimit;
  bool _answersRequested;
  // The include file names, the last include line first.
  Lib::List<vstring>* _includes;
  Kernel::Problem* _batchProblem;
  Shell::Property* _batchProperty;
  Lib::Stack<ProblemInfo> _problems;
  unsigned _parallelProcesses;
  unsigned _availableProcesses;
  unsigned _unsolvedProblems;
  // Process id of each running strategy run to the index of its problem.
  Lib::DHMap<int, unsigned> _runningSlices;
};

} // namespace CASC

#endif // CASC_CMZRMODE_HPP
