// Inferences/CTFwSubsAndRes.cpp
//
// The code tree may yield one kept clause more than once in a query; each
// clause counts only with its first result. Seen clauses are marked with the
// clause's auxiliary timestamp of a new epoch per call, so the filter costs one
// comparison per result and nothing to clear between calls. The performer is
// asked about a premise before its conclusion is built, so a refused premise
// costs no clause.
#include "Inferences/CTFwSubsAndRes.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "Indexing/Index.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Indexing::ClauseSResQueryResult;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;

void CTFwSubsAndRes::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void CTFwSubsAndRes::detach()
{
  ASS(_salg);
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

Clause* CTFwSubsAndRes::buildSResClause(Clause* cl, unsigned position, Clause* premise)
{
  unsigned n = cl->length();
  ASS_L(position, n);
  Inference* inf = new Kernel::Inference2(Inference::SUBSUMPTION_RESOLUTION, cl, premise);
  Unit::InputType type = Unit::getInputType(cl->inputType(), premise->inputType());
  Clause* res = new (n - 1) Clause(n - 1, type, inf);
  unsigned next = 0;
  for (unsigned i = 0; i < n; i++) {
    if (i != position) {
      (*res)[next++] = (*cl)[i];
    }
  }
  res->setAge(cl->age());
  return res;
}

void CTFwSubsAndRes::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  ASS(_index.get());
  if (cl->length() == 0) {
    return;
  }
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FORWARD_SUBSUMPTION);

  Clause::newAuxEpoch();
  // The iterator holds the tree's matcher; it is released when the scope ends,
  // also when the performer throws.
  Lib::VirtualIterator<ClauseSResQueryResult> results =
      _index->getSubsumingOrSResolvingClauses(cl, _subsumptionResolution);
  while (results.hasNext()) {
    ClauseSResQueryResult res = results.next();
    Clause* premise = res.clause;
    if (premise->hasAuxInEpoch()) {
      continue;
    }
    premise->attachAux(nullptr);
    if (!performer->willPerform(premise)) {
      continue;
    }
    if (res.resolved) {
      ASS(_subsumptionResolution);
      Clause* replacement = buildSResClause(cl, res.resolvedQueryLiteralIndex, premise);
      performer->perform(premise, replacement);
      Lib::env.statistics->forwardSubsumptionResolution++;
    } else {
      performer->perform(premise, nullptr);
      Lib::env.statistics->forwardSubsumed++;
    }
    if (!performer->clauseKept()) {
      break;
    }
  }
}

} // namespace Inferences
