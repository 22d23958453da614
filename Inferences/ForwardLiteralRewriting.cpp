// Inferences/ForwardLiteralRewriting.cpp
//
// For a negative literal ~M' (M' an instance of M) the conclusion follows by
// resolving with the rule M | N and gives the clause back with the partner; for
// a positive M' the partner justifies the step and the rule gives it back.
#include "Inferences/ForwardLiteralRewriting.hpp"

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Ordering.hpp"

#include "Indexing/RewriteRuleIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Kernel;

void ForwardLiteralRewriting::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void ForwardLiteralRewriting::detach()
{
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

void ForwardLiteralRewriting::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FORWARD_LITERAL_REWRITING);
  Ordering& ordering = _salg->getOrdering();
  unsigned len = cl->length();
  for (unsigned li = 0; li < len; li++) {
    Literal* lit = (*cl)[li];
    Indexing::SLQueryResultIterator git = _index->getGeneralizations(lit, lit->isNegative(), true);
    while (git.hasNext()) {
      Indexing::SLQueryResult qr = git.next();
      Clause* rule = qr.clause;
      Clause* partner = _index->getCounterpart(rule);
      ASS(partner);
      if (!performer->willPerform(rule) || !performer->willPerform(partner)) {
        continue;
      }
      if (cl == rule || cl == partner) {
        continue;
      }
      ASS_EQ(rule->length(), 2u);
      Literal* other = (*rule)[0] == qr.literal ? (*rule)[1] : (*rule)[0];
      if (lit->isPositive()) {
        other = Literal::complementaryLiteral(other);
      }
      Literal* rewritten = qr.substitution->applyToBoundResult(other);
      if (ordering.compare(lit, rewritten) != Ordering::GREATER) {
        continue;
      }
      Clause* premise = lit->isPositive() ? partner : rule;
      Inference* inf = new Inference2(Inference::FORWARD_LITERAL_REWRITING, cl, premise);
      Unit::InputType inpType = Unit::getInputType(cl->inputType(), premise->inputType());
      Clause* res = new (len) Clause(len, inpType, inf);
      (*res)[0] = rewritten;
      unsigned next = 1;
      bool skipped = false;
      for (unsigned i = 0; i < len; i++) {
        Literal* curr = (*cl)[i];
        // Only the first copy is replaced, so that a repeated literal cannot leave a slot unfilled.
        if (curr == lit && !skipped) {
          skipped = true;
          continue;
        }
        (*res)[next++] = curr;
      }
      ASS_EQ(next, len);
      res->setAge(cl->age());
      Lib::env.statistics->forwardLiteralRewrites++;
      performer->perform(premise, res);
      if (!performer->clauseKept()) {
        return;
      }
    }
  }
}

} // namespace Inferences
