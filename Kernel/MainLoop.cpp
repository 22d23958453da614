// Kernel/MainLoop.cpp
//
// The run frame of the proof-search loops: the exceptions that end a loop
// become its result. Also the choice of the loop by the options, which builds
// through the builders the loops' folders registered, and the chain of
// immediate simplifiers, built by the builder the saturation layer registered.
#include "Kernel/MainLoop.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"

#include "Shell/Options.hpp"

namespace Kernel {

namespace {

// Constant-initialised, so registrations in any order of static
// initialisation find them ready.
MainLoop::LoopBuilder loopBuilders[MainLoop::PROCEDURE_COUNT] = {};
MainLoop::ISEBuilder iseBuilder = nullptr;

const char* const procedureNames[MainLoop::PROCEDURE_COUNT] = {
    "BFNT", "finite model building", "instance generation", "saturation"};

MainLoop* build(MainLoop::Procedure procedure, Problem& prb, const Shell::Options& opt)
{
  MainLoop::LoopBuilder builder = loopBuilders[static_cast<unsigned>(procedure)];
  if (!builder) {
    INVALID_OPERATION(vstring("no loop registered for ") + procedureNames[static_cast<unsigned>(procedure)]);
  }
  return builder(prb, opt);
}

} // namespace

MainLoop::Registrar::Registrar(Procedure procedure, LoopBuilder builder)
{
  loopBuilders[static_cast<unsigned>(procedure)] = builder;
}

MainLoop::Registrar::Registrar(ISEBuilder builder)
{
  iseBuilder = builder;
}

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
  if (!iseBuilder) {
    INVALID_OPERATION("no immediate simplifiers registered");
  }
  return iseBuilder(prb, opt);
}

MainLoop* MainLoop::createFromOptions(Problem& prb, const Shell::Options& opt)
{
  if (opt.bfnt()) {
    return build(Procedure::BFNT, prb, opt);
  }
  switch (opt.saturationAlgorithm()) {
  case Shell::Options::SaturationAlgorithm::FMB:
    return build(Procedure::FINITE_MODEL_BUILDING, prb, opt);
  case Shell::Options::SaturationAlgorithm::INST_GEN:
    return build(Procedure::INSTANCE_GENERATION, prb, opt);
  default:
    return build(Procedure::SATURATION, prb, opt);
  }
}

} // namespace Kernel
