// Kernel/MainLoop.cpp
//
// The run frame of the proof-search loops: the exceptions that end a loop
// become its result. Also the choice of the loop by the options and the chain
// of immediate simplifiers, both built by the builders that the folders above
// the kernel define (declared in Kernel/MainLoop.hpp).
#include "Kernel/MainLoop.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"

#include "Shell/Options.hpp"

namespace Kernel {

void MainLoopResult::updateStatistics()
{
  Lib::env.statistics->terminationReason = terminationReason;
  Lib::env.statistics->refutation = refutation;
  Lib::env.statistics->saturatedSet = saturatedSet;
}

MainLoopResult MainLoop::run()
{
  try {
    init();
    runImpl();
  } catch (const RefutationFoundException& e) {
    return MainLoopResult(Shell::Statistics::REFUTATION, e.refutation);
  } catch (const Lib::TimeLimitExceededException&) {
    return MainLoopResult(Shell::Statistics::TIME_LIMIT);
  } catch (const MainLoopFinishedException& e) {
    return e.result;
  }
  // runImpl ends only by an exception.
  return MainLoopResult(Shell::Statistics::UNKNOWN);
}

bool MainLoop::isRefutation(Clause* cl)
{
  return cl->isEmpty() && cl->noSplits();
}

Inferences::ImmediateSimplificationEngine* MainLoop::createISE(Problem& prb, const Shell::Options& opt)
{
  return Saturation::createImmediateSimplifiers(prb, opt);
}

MainLoop* MainLoop::createFromOptions(Problem& prb, const Shell::Options& opt)
{
  if (opt.bfnt()) {
    return Shell::createBFNTLoop(prb, opt);
  }
  // Every value has its case, so that a new one is a compiler warning here.
  switch (opt.saturationAlgorithm()) {
  case Shell::Options::SaturationAlgorithm::FMB:
    return FMB::createFiniteModelBuilder(prb, opt);
  case Shell::Options::SaturationAlgorithm::INST_GEN:
    return InstGen::createInstGenLoop(prb, opt);
  case Shell::Options::SaturationAlgorithm::DISCOUNT:
  case Shell::Options::SaturationAlgorithm::LRS:
  case Shell::Options::SaturationAlgorithm::OTTER:
    break;
  }
  return Saturation::createGivenClauseLoop(prb, opt);
}

} // namespace Kernel
