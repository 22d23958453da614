// Program/InvariantHelper.hpp
//
// Symbol elimination over the loop properties of the loop analyser: the
// properties are preprocessed into a problem and a proof attempt runs on it
// with symbol-elimination output, which prints every derived clause free of
// the eliminated (left-coloured) symbols as an invariant of the loop.
#ifndef PROGRAM_INVARIANTHELPER_HPP
#define PROGRAM_INVARIANTHELPER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"

namespace Kernel {
class Problem;
class Unit;
} // namespace Kernel

namespace Program {

class InvariantHelper {
public:
  USE_ALLOCATOR(InvariantHelper);

  /** @b timeLimit (deciseconds) applies only when the options set none. */
  InvariantHelper(Lib::List<Kernel::Unit*>* units, int timeLimit) : _timeLimit(timeLimit), _units(units) {}
  virtual ~InvariantHelper() {}
  InvariantHelper(const InvariantHelper&) = delete;
  InvariantHelper& operator=(const InvariantHelper&) = delete;

  void run() { runSEI(); }
  /** Preprocesses the units, sets the symbol-elimination options and runs the proof attempt. */
  void runSEI();
  /** Splitting and unused-predicate-definition removal off, symbol-elimination output on, naming 32000, the time limit. */
  void setSEIOptions();
  /** A new problem of the units, preprocessed. */
  Kernel::Problem* preprocessUnits();
  void preprocessUnits(Kernel::Problem* prb);
  /** Every function, then every predicate symbol with its colour and arity, on the standard output. */
  void showSignature();
  void showPreprocUnits(Kernel::Problem* prb);
  /** A proof attempt on the preprocessed @b prb. */
  void runTolmaraSaturationN(Kernel::Problem* prb);

private:
  int _timeLimit;
  Lib::List<Kernel::Unit*>* _units;
};

} // namespace Program

#endif // PROGRAM_INVARIANTHELPER_HPP
