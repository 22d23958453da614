// Saturation/ProvingHelper.cpp
//
// The loop lives for one attempt and is deleted also when an exception leaves
// it. Once it has ended the timer no longer enforces the time limit, so that
// printing the result and the proof is never cut short.
#include "Saturation/ProvingHelper.hpp"

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace Saturation {

using Kernel::MainLoop;
using Kernel::MainLoopResult;
using Lib::env;
using Shell::Statistics;

namespace {

void onMemoryLimit()
{
  env.statistics->terminationReason = Statistics::MEMORY_LIMIT;
  env.statistics->refutation = nullptr;
  // Room for printing the result and the statistics.
  Lib::Allocator::setMemoryLimit(Lib::Allocator::getMemoryLimit() + 1000000);
}

void onTimeLimit()
{
  env.statistics->terminationReason = Statistics::TIME_LIMIT;
  env.statistics->refutation = nullptr;
}

} // namespace

void ProvingHelper::runTolmara(Kernel::Problem& prb, const Shell::Options& opt)
{
  try {
    {
      Lib::TimeCounter tc(Lib::TimeCounterUnit::PREPROCESSING);
      Shell::Preprocess(opt, true).preprocess(prb);
    }
    runTolmaraSaturationImpl(prb, opt);
  } catch (const Lib::MemoryLimitExceededException&) {
    onMemoryLimit();
  } catch (const Lib::TimeLimitExceededException&) {
    onTimeLimit();
  }
}

void ProvingHelper::runTolmaraSaturation(Kernel::Problem& prb, const Shell::Options& opt)
{
  try {
    runTolmaraSaturationImpl(prb, opt);
  } catch (const Lib::MemoryLimitExceededException&) {
    onMemoryLimit();
  } catch (const Lib::TimeLimitExceededException&) {
    onTimeLimit();
  }
}

void ProvingHelper::runTolmaraSaturationImpl(Kernel::Problem& prb, const Shell::Options& opt)
{
  Kernel::Unit::onPreprocessingEnd();
  if (opt.showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] onPreprocessingEnd(), Proving Helper" << std::endl;
    Shell::UIHelper::outputAllPremises(env.out(), prb.units(), "New: ");
  }

  env.statistics->phase = Statistics::SATURATION;
  Lib::ScopedPtr<MainLoop> loop(MainLoop::createFromOptions(prb, opt));
  MainLoopResult result = loop->run();

  Lib::Timer::s_timeLimitEnforcement = false;
  env.statistics->phase = Statistics::FINALIZATION;
  result.updateStatistics();
}

} // namespace Saturation
