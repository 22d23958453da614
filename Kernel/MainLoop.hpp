// Kernel/MainLoop.hpp
//
// The common frame of every proof-search loop: built for one preprocessed
// problem and one options object, run once; its ending, always signalled by an
// exception, becomes a MainLoopResult. Also the refutation test, the choice
// of the loop by the options and the chain of immediate simplifiers that the
// loops and several run modes share. The loops and the simplifiers live in the
// folders above the kernel; this header declares the builder that each of
// those folders defines, and the kernel calls them without including any of
// those folders.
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

  /**
   * Whether the loop for @b opt ends its search at a clause made only of answer
   * literals: question answering by answer literals in a given-clause loop,
   * in a mode that runs one. Preprocessing adds answer literals only then.
   */
  static bool watchesAnswerLiterals(const Shell::Options& opt);
  /**
   * Whether the run for @b opt searches with a given-clause loop that has
   * FOOL paramodulation, which stands in for the boolean domain axiom: only
   * then may preprocessing leave that axiom out. The modes that print the
   * problem for other solvers (clausify, preprocess, grounding) run no loop.
   */
  static bool runsFoolParamodulation(const Shell::Options& opt);
  /**
   * The loop for the options: a given-clause loop or another proof procedure.
   * A problem with answer literals that the loop does not watch, or without
   * the boolean domain axiom for a loop without FOOL paramodulation, is marked
   * as transformed incompletely, so that the loop claims no model.
   */
  static MainLoop* createFromOptions(Problem& prb, const Shell::Options& opt);
  /** The chain of immediate simplifiers the problem and options call for, detached; the caller owns it. */
  static Inferences::ImmediateSimplificationEngine* createISE(Problem& prb, const Shell::Options& opt);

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

// The builders behind MainLoop::createFromOptions and MainLoop::createISE,
// each defined by the folder that holds what it builds. The kernel calls them
// directly, so every program that can ask for a loop links them all, and a
// builder no folder defines fails the link. A new proof procedure is one more
// declaration here and one more branch of createFromOptions.
namespace Saturation {
/** The given-clause loop of saturation_algorithm discount, lrs or otter, with a fresh index manager. */
Kernel::MainLoop* createGivenClauseLoop(Kernel::Problem& prb, const Shell::Options& opt);
/** The chain of immediate simplifiers, detached; the caller owns it. */
Inferences::ImmediateSimplificationEngine* createImmediateSimplifiers(Kernel::Problem& prb,
                                                                      const Shell::Options& opt);
} // namespace Saturation
namespace InstGen {
/** Instance generation, for saturation_algorithm inst_gen. */
Kernel::MainLoop* createInstGenLoop(Kernel::Problem& prb, const Shell::Options& opt);
} // namespace InstGen
namespace FMB {
/** The finite model builder, for saturation_algorithm fmb; refuses what it cannot run with a user error. */
Kernel::MainLoop* createFiniteModelBuilder(Kernel::Problem& prb, const Shell::Options& opt);
} // namespace FMB
namespace Shell {
/** The BFNT loop, for option bfnt on. */
Kernel::MainLoop* createBFNTLoop(Kernel::Problem& prb, const Shell::Options& opt);
} // namespace Shell

#endif // KERNEL_MAINLOOP_HPP
