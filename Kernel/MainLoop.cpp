// Kernel/MainLoop.cpp
//
// The run frame of the proof-search loops: the exceptions that end a loop
// become its result. Also the choice of the loop by the options and the chain
// of immediate simplifiers every loop starts from.
#include "Kernel/MainLoop.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Inferences/Condensation.hpp"
#include "Inferences/DistinctEqualitySimplifier.hpp"
#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/FastCondensation.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/InterpretedEvaluation.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "FMB/FiniteModelBuilderNonIncremental.hpp"

#include "InstGen/IGAlgorithm.hpp"

#include "Shell/BFNTMainLoop.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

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

namespace {

/** Whether some constant was ever put into a distinct-constant group. */
bool someDistinctGroupHasMembers()
{
  Signature* sig = Lib::env.signature;
  for (unsigned g = 0; g < sig->distinctGroupCount(); g++) {
    if (!sig->distinctGroupMembers(g).isEmpty()) {
      return true;
    }
  }
  return false;
}

} // namespace

Inferences::ImmediateSimplificationEngine* MainLoop::createISE(Problem& prb, const Shell::Options& opt)
{
  // Simplifiers are put at the front, so they run in the reverse order of
  // adding: condensation, which runs last, comes first.
  Inferences::CompositeISE* res = new Inferences::CompositeISE();
  switch (opt.condensation()) {
  case Shell::Options::Condensation::ON:
    res->addFront(new Inferences::Condensation());
    break;
  case Shell::Options::Condensation::FAST:
    res->addFront(new Inferences::FastCondensation());
    break;
  case Shell::Options::Condensation::OFF:
    break;
  }
  if (prb.hasEquality() && someDistinctGroupHasMembers()) {
    res->addFront(new Inferences::DistinctEqualitySimplifier());
  }
  if (prb.hasInterpretedOperations() || prb.hasInterpretedEquality()) {
    res->addFront(new Inferences::InterpretedEvaluation());
  }
  if (prb.hasEquality()) {
    res->addFront(new Inferences::TrivialInequalitiesRemovalISE());
  }
  res->addFront(new Inferences::TautologyDeletionISE(true));
  res->addFront(new Inferences::DuplicateLiteralRemovalISE());
  return res;
}

MainLoop* MainLoop::createFromOptions(Problem& prb, const Shell::Options& opt)
{
  if (opt.bfnt()) {
    return new Shell::BFNTMainLoop(prb, opt);
  }
  switch (opt.saturationAlgorithm()) {
  case Shell::Options::SaturationAlgorithm::FMB: {
    Shell::Property* property = Lib::env.property ? Lib::env.property : prb.getProperty();
    if (property->sortsUsed() > 1) {
      throw Lib::UserErrorException("Finite Model Builder (sa=fmb) cannot be used with many-sorted problems");
    }
    if (opt.fmbIncremental()) {
      throw Lib::UserErrorException("Incremental fmb no longer supported");
    }
    return new FMB::FiniteModelBuilderNonIncremental(prb, opt);
  }
  case Shell::Options::SaturationAlgorithm::INST_GEN:
    return new InstGen::IGAlgorithm(prb, opt);
  default:
    return Saturation::SaturationAlgorithm::createFromOptions(prb, opt, nullptr);
  }
}

} // namespace Kernel
