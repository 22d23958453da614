// Kernel/MainLoop.cpp
//
// The run frame of the proof-search loops: the exceptions that end a loop
// become its result.
#include "Kernel/MainLoop.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"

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

} // namespace Kernel
