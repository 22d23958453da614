// Inferences/ForwardDemodulation.cpp
//
// The walk over a clause's non-variable subterms, each distinct term looked up
// in the index once per call (a term already tried is skipped with its whole
// subterm tree), and the tests a retrieved equation must pass before it
// rewrites: sort, orientation of the instance, and the redundancy check for a
// whole side of an equality literal.
#include "Inferences/ForwardDemodulation.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/TermIndex.hpp"

#include "Inferences/DemodulationHelper.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using Indexing::TermQueryResult;
using Indexing::TermQueryResultIterator;
using Kernel::Clause;
using Kernel::EqHelper;
using Kernel::Literal;
using Kernel::Ordering;
using Kernel::SortHelper;
using Kernel::TermList;

void ForwardDemodulation::attach(Saturation::SaturationAlgorithm* salg)
{
  // The base call comes first because the index request goes through _salg rather than the
  // parameter.
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
  _preorderedOnly = getOptions().forwardDemodulation() == Shell::Options::Demodulation::PREORDERED;
}

void ForwardDemodulation::detach()
{
  // Released before the base detach, in the reverse order of attach, while _salg can still be
  // used.
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

void ForwardDemodulation::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  ASS(_index.get());
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FORWARD_DEMODULATION);

  // Being static, the set outlives the call, so it has to be emptied first; otherwise terms tried
  // for an earlier clause would be skipped in this one.
  static Lib::DHSet<TermList> attempted;
  attempted.reset();

  const Ordering& ord = _salg->getOrdering();
  const Shell::Options& opt = getOptions();
  unsigned n = cl->length();
  for (unsigned i = 0; i < n; i++) {
    Literal* lit = (*cl)[i];
    Kernel::NonVariableIterator nvi(lit);
    while (nvi.hasNext()) {
      TermList t = nvi.next();
      // In p(f(a), f(a)) the second f(a) fails to insert, and right() also passes over the a
      // inside it, which was already reached under the first f(a).
      if (!attempted.insert(t)) {
        nvi.right();
        continue;
      }
      unsigned sort = SortHelper::getTermSort(t, lit);
      // True only for a complete side: in f(a) = b it holds for f(a) and b, but not for the a
      // inside f(a).
      bool redundancyCheck = opt.demodulationRedundancyCheck() && lit->isEquality() &&
                             (t == *lit->nthArgument(0) || t == *lit->nthArgument(1));

      TermQueryResultIterator git = _index->getGeneralizations(t, true);
      while (git.hasNext()) {
        TermQueryResult qr = git.next();
        if (!performer->willPerform(qr.clause)) {
          continue;
        }
        // Matching alone does not settle the sort, since a side that is a bare variable would
        // match a term of any sort.
        if (SortHelper::getEqualityArgumentSort(qr.literal) != sort) {
          continue;
        }
        TermList rhs = EqHelper::getOtherEqualitySide(qr.literal, qr.term);
        // The equation's other side under the match that takes qr.term to t: with f(x) = x and t =
        // f(a), rhsS is a.
        TermList rhsS = DemodulationHelper::otherSideInstance(qr.substitution.ptr(), qr.term, rhs, t, true);

        Ordering::Result eqOrder = ord.getEqualityArgumentOrder(qr.literal);
        // GREATER and LESS both pass without comparing t to rhsS, which relies on the index
        // offering the larger side as qr.term. An equation such as f(x,y) = f(y,x) has no fixed
        // direction, so it may rewrite f(b,a) only if that is greater than f(a,b); otherwise
        // rewriting could go back and forth forever.
        if (eqOrder != Ordering::GREATER && eqOrder != Ordering::LESS) {
          // Not oriented once and for all: the instance must be.
          if (_preorderedOnly || ord.compare(t, rhsS) != Ordering::GREATER) {
            continue;
          }
        }

        if (redundancyCheck &&
            !DemodulationHelper::redundancyCheckAllows(ord, rhsS, EqHelper::getOtherEqualitySide(lit, t), cl, lit,
                                                       [&qr]() {
                                                         // Wrapped in a lambda so that the equation's
                                                         // instance is built only if the helper asks for it.
                                                         return qr.substitution->applyToBoundResult(qr.literal);
                                                       })) {
          continue;
        }

        Literal* resLit = EqHelper::replace(lit, t, rhsS);
        // Rewriting f(a) = a by f(x) = x gives a = a, which makes the whole clause true, so it is
        // reported with no replacement.
        if (DemodulationHelper::isPositiveReflexiveEquality(resLit)) {
          Lib::env.statistics->forwardDemodulationsToEqTaut++;
          performer->perform(qr.clause, nullptr);
          if (!performer->clauseKept()) {
            return;
          }
        }

        Clause* res = DemodulationHelper::replaceLiteral(cl, lit, resLit, Kernel::Inference::FORWARD_DEMODULATION,
                                                         cl, qr.clause);
        Lib::env.statistics->forwardDemodulations++;
        performer->perform(qr.clause, res);
        // While the clause is kept, the walk continues over the unchanged cl, so later reports are
        // rewrites of cl and not of res.
        if (!performer->clauseKept()) {
          return;
        }
      }
    }
  }
}

} // namespace Inferences
