// Kernel/MainLoop.hpp
//
// The common frame of every proof-search loop: built for one preprocessed
// problem and one options object, run once; its ending, always signalled by an
// exception, becomes a MainLoopResult. Also the refutation test, the choice
// of the loop by the options and the chain of immediate simplifiers that the
// loops and several run modes share. The loops and the simplifiers live in the
// folders above the kernel; each folder registers its builder here at start-up
// (MainLoop::Registrar), so the kernel includes none of them.
#ifndef KERNEL_MAINLOOP_HPP
#define KERNEL_MAINLOOP_HPP

#include "Lib/Exception.hpp"
#include "Lib/List.hpp"

#include "Shell/Statistics.hpp"

namespace Shell {
class Options;
}
namespace Inferences {
class ImmediateSimplificationEngine;
}

namespace Kernel {

class Clause;
class Problem;
class Unit;

/** How a loop ended. Owns nothing: the clauses it names hold references nothing releases. */
struct MainLoopResult
{
  typedef Shell::Statistics::TerminationReason TerminationReason;

  explicit MainLoopResult(TerminationReason reason, Clause* refutation = nullptr,
                          Lib::List<Unit*>* saturatedSet = nullptr)
      : terminationReason(reason), refutation(refutation), saturatedSet(saturatedSet) {}

  /** Copies the three fields into the global statistics. */
  void updateStatistics();

  TerminationReason terminationReason;
  Clause* refutation;
  Lib::List<Unit*>* saturatedSet;
};

class MainLoop
{
public:
  MainLoop(Problem& prb, const Shell::Options& opt) : _prb(prb), _opt(opt) {}
  virtual ~MainLoop() {}
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  /** init() then runImpl(); a refutation, the time limit or a finished loop becomes the result. */
  MainLoopResult run();

  /** An empty clause that depends on no split assumption. */
  static bool isRefutation(Clause* cl);

  /** The loop for the options: a given-clause loop or another proof procedure. */
  static MainLoop* createFromOptions(Problem& prb, const Shell::Options& opt);
  /** The chain of immediate simplifiers the problem and options call for, detached; the caller owns it. */
  static Inferences::ImmediateSimplificationEngine* createISE(Problem& prb, const Shell::Options& opt);

  /** The proof procedures createFromOptions chooses among. */
  enum class Procedure { BFNT, FINITE_MODEL_BUILDING, INSTANCE_GENERATION, SATURATION };
  static constexpr unsigned PROCEDURE_COUNT = 4;
  typedef MainLoop* (*LoopBuilder)(Problem& prb, const Shell::Options& opt);
  typedef Inferences::ImmediateSimplificationEngine* (*ISEBuilder)(Problem& prb, const Shell::Options& opt);

  /**
   * A static object of this class, defined by the folder that holds a builder,
   * registers the builder before main runs. Nothing refers to such an object,
   * so the build tells the linker to keep each one (see CMakeLists.txt).
   */
  struct Registrar
  {
    Registrar(Procedure procedure, LoopBuilder builder);
    explicit Registrar(ISEBuilder builder);
  };

  class RefutationFoundException : public Lib::ThrowableBase
  {
  public:
    explicit RefutationFoundException(Clause* refutation) : refutation(refutation) {}
    Clause* refutation;
  };

  class MainLoopFinishedException : public Lib::ThrowableBase
  {
  public:
    explicit MainLoopFinishedException(const MainLoopResult& result) : result(result) {}
    MainLoopResult result;
  };

protected:
  virtual void init() = 0;
  /** Runs until the loop ends, which it always signals by an exception. */
  virtual void runImpl() = 0;

  Problem& _prb;
  const Shell::Options& _opt;
};

} // namespace Kernel

#endif // KERNEL_MAINLOOP_HPP
