// Saturation/SaturationAlgorithmAssembly.cpp
//
// Builds a complete given-clause loop from the options: the variant, its index
// manager, the generating engines, the immediate, forward and backward
// simplifiers and the optional companions. Which engines exist and in which
// order they run is decided here and only here. Every list is filled at its
// front, so engines run in the reverse of the order in which they are added.
//
// The one combination of options the loop cannot run, forward subsumption
// resolution without forward subsumption, ends the assembly before any search
// with a user error.
//
// Also the chain of immediate simplifiers, and the two builders that
// Kernel::MainLoop's createFromOptions and createISE call.
#include "Saturation/SaturationAlgorithm.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/SmartPtr.hpp"

#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Indexing/IndexManager.hpp"

#include "Inferences/BackwardDemodulation.hpp"
#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/BinaryResolution.hpp"
#include "Inferences/Condensation.hpp"
#include "Inferences/CTFwSubsAndRes.hpp"
#include "Inferences/DistinctEqualitySimplifier.hpp"
#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/EqualityFactoring.hpp"
#include "Inferences/EqualityResolution.hpp"
#include "Inferences/ExtensionalityResolution.hpp"
#include "Inferences/Factoring.hpp"
#include "Inferences/FastCondensation.hpp"
#include "Inferences/FOOLParamodulation.hpp"
#include "Inferences/ForwardDemodulation.hpp"
#include "Inferences/ForwardLiteralRewriting.hpp"
#include "Inferences/GlobalSubsumption.hpp"
#include "Inferences/HyperSuperposition.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/Instantiation.hpp"
#include "Inferences/InterpretedEvaluation.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/Superposition.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"
#include "Inferences/URResolution.hpp"

#include "Saturation/ConsequenceFinder.hpp"
#include "Saturation/Discount.hpp"
#include "Saturation/LRS.hpp"
#include "Saturation/Otter.hpp"
#include "Saturation/Splitter.hpp"
#include "Saturation/SymElOutput.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/Options.hpp"

namespace Saturation {

using Lib::UserErrorException;
using Shell::Options;

namespace {

/** The loop under assembly and its generating composite, deleted when a step throws. */
struct AssemblyGuard {
  ~AssemblyGuard()
  {
    delete gie;
    delete loop;
  }
  SaturationAlgorithm* loop = nullptr;
  Inferences::CompositeGIE* gie = nullptr;
};

} // namespace

SaturationAlgorithm* SaturationAlgorithm::createFromOptions(Kernel::Problem& prb, const Options& opt,
                                                            Indexing::IndexManager* imgr)
{
  AssemblyGuard guard;

  switch (opt.saturationAlgorithm()) {
  case Options::SaturationAlgorithm::LRS:
    guard.loop = new LRS(prb, opt);
    break;
  case Options::SaturationAlgorithm::OTTER:
    guard.loop = new Otter(prb, opt);
    break;
  case Options::SaturationAlgorithm::DISCOUNT:
    guard.loop = new Discount(prb, opt);
    break;
  default:
    // fmb and inst_gen are chosen before this factory is reached.
    throw Lib::NotImplementedException("Saturation/SaturationAlgorithm", 1292);
  }
  SaturationAlgorithm* res = guard.loop;

  if (imgr) {
    res->setIndexManager(imgr);
    imgr->setSaturationAlgorithm(res);
  } else {
    // The manager holds the generating literal index from its construction on.
    res->setIndexManager(Lib::SmartPtr<Indexing::IndexManager>(new Indexing::IndexManager(res)));
  }

  // Generating engines, last to run first.
  guard.gie = new Inferences::CompositeGIE();
  if (opt.instantiation() == Options::Instantiation::ON) {
    Inferences::Instantiation* inst = new Inferences::Instantiation();
    guard.gie->addFront(inst);
    res->setInstantiation(inst);
  }
  if (prb.hasEquality()) {
    guard.gie->addFront(new Inferences::EqualityFactoring());
    guard.gie->addFront(new Inferences::EqualityResolution());
    guard.gie->addFront(new Inferences::Superposition());
  }
  guard.gie->addFront(new Inferences::Factoring());
  if (opt.binaryResolution()) {
    guard.gie->addFront(new Inferences::BinaryResolution());
  }
  if (opt.unitResultingResolution() != Options::URResolution::OFF) {
    guard.gie->addFront(new Inferences::URResolution());
  }
  if (opt.extensionalityResolution() != Options::ExtensionalityResolution::OFF) {
    guard.gie->addFront(new Inferences::ExtensionalityResolution());
  }
  if (opt.foolParamodulation()) {
    guard.gie->addFront(new Inferences::FOOLParamodulation());
  }
  Inferences::CompositeGIE* gie = guard.gie;
  guard.gie = nullptr;
  res->setGeneratingInferenceEngine(gie);

  res->setImmediateSimplificationEngine(Kernel::MainLoop::createISE(prb, opt));

  if (opt.splitting()) {
    // Initialised by the loop's init.
    res->setSplitter(new Splitter());
  }

  // Forward simplifiers, last to run first.
  if (opt.hyperSuperposition()) {
    res->addForwardSimplifierToFront(new Inferences::HyperSuperposition());
  }
  if (opt.globalSubsumption()) {
    // No grounding index of its own: attach requests the loop's.
    res->addForwardSimplifierToFront(new Inferences::GlobalSubsumption(opt));
  }
  if (opt.forwardLiteralRewriting()) {
    res->addForwardSimplifierToFront(new Inferences::ForwardLiteralRewriting());
  }
  if (prb.hasEquality() && opt.forwardDemodulation() != Options::Demodulation::OFF) {
    // The engine reads "preordered" from the options itself.
    res->addForwardSimplifierToFront(new Inferences::ForwardDemodulation());
  }
  if (opt.forwardSubsumption()) {
    res->addForwardSimplifierToFront(new Inferences::CTFwSubsAndRes(opt.forwardSubsumptionResolution()));
  } else if (opt.forwardSubsumptionResolution()) {
    throw UserErrorException("Forward subsumption resolution requires forward subsumption to be enabled.");
  }

  // Backward simplifiers, last to run first.
  if (prb.hasEquality() && opt.backwardDemodulation() != Options::Demodulation::OFF) {
    res->addBackwardSimplifierToFront(new Inferences::BackwardDemodulation());
  }
  if (opt.backwardSubsumption() != Options::Subsumption::OFF) {
    res->addBackwardSimplifierToFront(new Inferences::SLQueryBackwardSubsumption(
        opt.backwardSubsumption() == Options::Subsumption::UNIT_ONLY));
  }
  if (opt.backwardSubsumptionResolution() != Options::Subsumption::OFF) {
    res->addBackwardSimplifierToFront(new Inferences::BackwardSubsumptionResolution(
        opt.backwardSubsumptionResolution() == Options::Subsumption::UNIT_ONLY));
  }

  if (opt.mode() == Options::Mode::CONSEQUENCE_ELIMINATION) {
    res->setConsequenceFinder(new ConsequenceFinder());
  }
  if (opt.showSymbolElimination()) {
    res->setSymElOutput(new SymElOutput());
  }
  if (opt.questionAnswering() == Options::QuestionAnsweringMode::ANSWER_LITERAL) {
    Shell::AnswerLiteralManager* answers = Shell::AnswerLiteralManager::getInstance();
    answers->startRun();
    res->setAnswerLiteralManager(answers);
  }

  guard.loop = nullptr;
  return res;
}

namespace {

/** Whether some constant was ever put into a distinct-constant group. */
bool someDistinctGroupHasMembers()
{
  Kernel::Signature* sig = Lib::env.signature;
  for (unsigned g = 0; g < sig->distinctGroupCount(); g++) {
    if (!sig->distinctGroupMembers(g).isEmpty()) {
      return true;
    }
  }
  return false;
}

} // namespace

/** The chain of Kernel::MainLoop::createISE. */
Inferences::ImmediateSimplificationEngine* createImmediateSimplifiers(Kernel::Problem& prb, const Options& opt)
{
  // Simplifiers are put at the front, so they run in the reverse order of
  // adding: condensation, which runs last, comes first.
  Inferences::CompositeISE* res = new Inferences::CompositeISE();
  switch (opt.condensation()) {
  case Options::Condensation::ON:
    res->addFront(new Inferences::Condensation());
    break;
  case Options::Condensation::FAST:
    res->addFront(new Inferences::FastCondensation());
    break;
  case Options::Condensation::OFF:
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

/** The given-clause loop Kernel::MainLoop::createFromOptions chooses, with a fresh index manager. */
Kernel::MainLoop* createGivenClauseLoop(Kernel::Problem& prb, const Options& opt)
{
  return SaturationAlgorithm::createFromOptions(prb, opt, nullptr);
}

} // namespace Saturation
