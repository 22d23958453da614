// Inferences/RefutationSeekerFSE.cpp
//
// The kept units come from the simplifying unit index; each unifying one that
// the performer accepts yields its own empty clause.
#include "Inferences/RefutationSeekerFSE.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;

void RefutationSeekerFSE::attach(Saturation::SaturationAlgorithm* salg)
{
  // The base call comes first because it sets _salg, which the request uses.
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void RefutationSeekerFSE::detach()
{
  // The release still needs _salg, so it precedes the base call that clears it.
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

void RefutationSeekerFSE::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  if (cl->length() != 1) {
    return;
  }
  // The flags ask for complementary literals and for no substitution: p(X) finds a kept unit
  // ~p(a), and the unifier is never needed.
  Indexing::SLQueryResultIterator rit = _index->getUnifications((*cl)[0], true, false);
  while (rit.hasNext()) {
    Clause* c = rit.next().clause;
    // Asked before anything is built, so a refused unit costs no clause.
    if (!performer->willPerform(c)) {
      continue;
    }
    Inference* inf = new Kernel::Inference2(Inference::RESOLUTION, cl, c);
    Clause* refutation = new (0) Clause(0, Kernel::Unit::getInputType(cl->inputType(), c->inputType()), inf);
    refutation->setAge(cl->age());
    Lib::env.statistics->resolution++;
    performer->perform(c, refutation);
    // Once the performer has accepted the empty clause in place of cl, further units are
    // pointless. Otherwise the next one is tried.
    if (!performer->clauseKept()) {
      return;
    }
  }
}

} // namespace Inferences
