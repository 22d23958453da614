// Program/InvariantHelper.cpp
//
// The options are changed after preprocessing, so they act on the proof
// attempt and stay in force afterwards.
#include "Program/InvariantHelper.hpp"

#include <iostream>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Unit.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace Program {

using Lib::env;
using Shell::Statistics;

// Takes the units of the loop analysis through preprocessing to a saturation run, and offers
// printing of the signature and units for inspection. runSEI() is the whole route: build and
// preprocess the problem, print it if asked, switch the options, saturate. The steps communicate
// through the global environment, whose options, statistics and signature they read or change, so
// their order matters.
Kernel::Problem* InvariantHelper::preprocessUnits()
{
  Kernel::Problem* prb = new Kernel::Problem(_units);
  preprocessUnits(prb);
  return prb;
}

void InvariantHelper::preprocessUnits(Kernel::Problem* prb)
{
  Shell::Preprocess(*env.options, true).preprocess(*prb);
}

void InvariantHelper::setSEIOptions()
{
  env.options->set("splitting", "off");
  env.options->set("show_symbol_elimination", "on");
  env.options->set("unused_predicate_definition_removal", "off");
  // A limit of 0 means that none was set. With the 10 passed by the loop analysis, the attempt
  // then gets one second; a limit chosen by the user is kept.
  if (env.options->timeLimit() == 0) {
    env.options->setTimeLimit(_timeLimit);
  }
  env.options->set("naming", "32000");
}

void InvariantHelper::runSEI()
{
  Kernel::Problem* prb = preprocessUnits();
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] onPreprocessingEnd(), InvariantHelper" << std::endl;
    Shell::UIHelper::outputAllPremises(env.out(), prb->units(), "New: ");
  }
  setSEIOptions();
  Saturation::ProvingHelper::runTolmaraSaturation(*prb, *env.options);
}

// Runs the main loop directly and turns running out of memory or time into a termination reason in
// the statistics, so neither exception reaches the caller.
void InvariantHelper::runTolmaraSaturationN(Kernel::Problem* prb)
{
  try {
    Kernel::Unit::onPreprocessingEnd();
    if (env.options->showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] output: onPreprocessingEnd(), InvariantHelper::runTolmaraSaturationN()" << std::endl;
      Shell::UIHelper::outputAllPremises(env.out(), prb->units(), "New: ");
    }
    env.statistics->phase = Statistics::SATURATION;
    Lib::ScopedPtr<Kernel::MainLoop> loop(Kernel::MainLoop::createFromOptions(*prb, *env.options));
    Kernel::MainLoopResult result = loop->run();
    // The search is over, so the time limit must not interrupt the finalization that follows.
    Lib::Timer::s_timeLimitEnforcement = false;
    env.statistics->phase = Statistics::FINALIZATION;
    result.updateStatistics();
  } catch (const Lib::MemoryLimitExceededException&) {
    env.statistics->terminationReason = Statistics::MEMORY_LIMIT;
    // No proof was completed, so none may be left for later output to report.
    env.statistics->refutation = nullptr;
    // Raises the limit by 1000000 above its current value, since reporting the result needs memory
    // too and would otherwise hit the same limit again.
    Lib::Allocator::setMemoryLimit(Lib::Allocator::getMemoryLimit() + 1000000);
  } catch (const Lib::TimeLimitExceededException&) {
    std::cout << "time limit exception" << std::endl;
    env.statistics->terminationReason = Statistics::TIME_LIMIT;
    env.statistics->refutation = nullptr;
  }
}

void InvariantHelper::showSignature()
{
  Kernel::Signature* sig = env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    Kernel::Signature::Symbol* s = sig->functionSymbol(f);
    // Left-coloured symbols are the ones to be eliminated; any other colour, or none, prints as
    // "other".
    std::cout << s->name() << " " << (s->color() == Kernel::COLOR_LEFT ? " left " : " other ") << s->arity()
              << std::endl;
  }
  for (unsigned p = 0; p < sig->predicateCount(); p++) {
    Kernel::Signature::Symbol* s = sig->predicateSymbol(p);
    std::cout << s->name() << " " << (s->color() == Kernel::COLOR_LEFT ? " left " : " other ") << s->arity()
              << std::endl;
  }
}

void InvariantHelper::showPreprocUnits(Kernel::Problem* prb)
{
  for (Lib::List<Kernel::Unit*>* l = prb->units(); l; l = l->tail()) {
    std::cout << l->head()->toString() << std::endl;
  }
}

} // namespace Program
