// Kernel/MainLoop.cpp
//
// The run frame of the proof-search loops: the exceptions that end a loop
// become its result. Also the choice of the loop by the options and the chain
// of immediate simplifiers, both built by the builders that the folders above
// the kernel define (declared in Kernel/MainLoop.hpp).
#include "Kernel/MainLoop.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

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

namespace {

/** The given-clause loops, the only ones that hand their new clauses to the answer-literal manager. */
bool isGivenClauseLoop(const Shell::Options& opt)
{
  if (opt.bfnt()) {
    return false;
  }
  switch (opt.saturationAlgorithm()) {
  case Shell::Options::SaturationAlgorithm::FMB:
  case Shell::Options::SaturationAlgorithm::INST_GEN:
    return false;
  case Shell::Options::SaturationAlgorithm::DISCOUNT:
  case Shell::Options::SaturationAlgorithm::LRS:
  case Shell::Options::SaturationAlgorithm::OTTER:
    break;
  }
  return true;
}

/** A loop searches: the modes that print the problem for other solvers run none. */
bool searchesWithGivenClauseLoop(const Shell::Options& opt)
{
  switch (opt.mode()) {
  case Shell::Options::Mode::CLAUSIFY:
  case Shell::Options::Mode::PREPROCESS:
  case Shell::Options::Mode::GROUNDING:
    return false;
  default:
    return isGivenClauseLoop(opt);
  }
}

bool hasAnswerLiteral(Problem& prb)
{
  for (Lib::List<Unit*>* it = prb.units(); it; it = it->tail()) {
    if (!it->head()->isClause()) {
      continue;
    }
    Clause* cl = static_cast<Clause*>(it->head());
    for (unsigned i = 0; i < cl->length(); i++) {
      if (Lib::env.signature->predicateSymbol((*cl)[i]->functor())->answerPredicate()) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

bool MainLoop::watchesAnswerLiterals(const Shell::Options& opt)
{
  return opt.questionAnswering() == Shell::Options::QuestionAnsweringMode::ANSWER_LITERAL &&
         searchesWithGivenClauseLoop(opt);
}

bool MainLoop::runsFoolParamodulation(const Shell::Options& opt)
{
  return opt.foolParamodulation() && searchesWithGivenClauseLoop(opt);
}

MainLoop* MainLoop::createFromOptions(Problem& prb, const Shell::Options& opt)
{
  // Answer literals make every clause set satisfiable (take them false), so a
  // loop that does not end its search at an answer must not call a model of
  // them a model of the input. Preprocessing adds none for such a loop; they
  // are here only when the strategy changed after it (a random strategy).
  if (opt.questionAnswering() == Shell::Options::QuestionAnsweringMode::ANSWER_LITERAL &&
      !isGivenClauseLoop(opt) && hasAnswerLiteral(prb)) {
    prb.reportIncompleteTransformation();
  }
  // Without the boolean domain axiom a boolean may be neither $true nor
  // $false; only FOOL paramodulation in a given-clause loop makes up for it.
  if (prb.leftOutBooleanDomainAxiom() && !runsFoolParamodulation(opt)) {
    prb.reportIncompleteTransformation();
  }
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
