// Inferences/BackwardDemodulation.cpp
//
// The left-hand sides of the new equation, the retrieval of their instances
// among the kept clauses' subterms, and the tests each occurrence must pass:
// colours, not the premise itself, not rewritten yet in this call, sort,
// orientation of the instance (always compared here), and the redundancy
// check for a whole side of an equality literal. The whole stream is
// evaluated into a list inside perform.
#include "Inferences/BackwardDemodulation.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Color.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/SortHelper.hpp"

#include "Indexing/TermIndex.hpp"

#include "Inferences/DemodulationHelper.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using Indexing::TermQueryResult;
using Kernel::Clause;
using Kernel::EqHelper;
using Kernel::Literal;
using Kernel::Ordering;
using Kernel::SortHelper;
using Kernel::TermList;

// Runs a new unit equation through a chain of stages: its usable left-hand sides, their retrieved
// instances, a verdict on each occurrence, and a filter that drops empty records. ResultFn must
// finish with a candidate while the stream stands on it, because the substitution belongs to the
// current result. Its set of rewritten clauses spans the whole call, so it also covers clauses
// reached from a second left-hand side. The engine must be attached before perform, which asserts
// that the index is present.
void BackwardDemodulation::attach(Saturation::SaturationAlgorithm* salg)
{
  BackwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

// Undoes attach in reverse order, so that the index is released while _salg is still the algorithm
// it was requested from.
void BackwardDemodulation::detach()
{
  _index.release(_salg);
  BackwardSimplificationEngine::detach();
}

BackwardDemodulation::RewritableClausesFn::_ReturnType BackwardDemodulation::RewritableClausesFn::operator()(
    TermList lhs)
{
  // The left-hand side travels with each result because ResultFn needs it to find the other side,
  // and substitutions are requested to instantiate that side.
  return Lib::getVirtualIterator(Lib::pushPairIntoRightIterator(lhs, _index->getInstances(lhs, true)));
}

BackwardDemodulation::ResultFn::ResultFn(Clause* premise, BackwardDemodulation& parent, const Ordering& ordering)
    : _eqSort(SortHelper::getEqualityArgumentSort((*premise)[0])), _eqLit((*premise)[0]), _eqClause(premise),
      _removed(new Lib::DHMultiset<Clause*>()), _parent(&parent), _ordering(&ordering)
{
}

BwSimplificationRecord BackwardDemodulation::ResultFn::operator()(const Candidate& candidate)
{
  TermList lhs = candidate.first;
  const TermQueryResult& qr = candidate.second;

  if ((_eqClause->getColor() | qr.clause->getColor()) == Kernel::COLOR_INVALID) {
    return BwSimplificationRecord();
  }
  // Without the first test the equation could rewrite itself and be removed on its own account.
  if (qr.clause == _eqClause || _removed->find(qr.clause)) {
    return BwSimplificationRecord();
  }
  // A variable left-hand side matches terms of any sort, so a match alone does not make the
  // replacement well-sorted.
  if (SortHelper::getTermSort(qr.term, qr.literal) != _eqSort) {
    return BwSimplificationRecord();
  }

  TermList rhs = EqHelper::getOtherEqualitySide(_eqLit, lhs);
  TermList lhsS = qr.term;
  TermList rhsS = DemodulationHelper::otherSideInstance(qr.substitution.ptr(), lhs, rhs, lhsS, false);

  // An equation may be oriented only in some instances: with f(X,Y) = f(Y,X), f(b,a) may become
  // f(a,b) only if it is greater, and f(a,a) is rejected as equal. Strict decrease also keeps
  // rewriting from looping.
  if (_ordering->compare(lhsS, rhsS) != Ordering::GREATER) {
    return BwSimplificationRecord();
  }

  Literal* lit = qr.literal;
  // When a whole side is replaced, as f(a) = b by f(a) = c, the instance f(a) = c need not be
  // smaller than the clause it would make redundant. Strictly inside a side this cannot arise, as
  // the side is then greater than f(a). The lambda delays building that instance until the check
  // asks for it.
  if (_parent->getOptions().demodulationRedundancyCheck() && lit->isEquality() &&
      (lhsS == *lit->nthArgument(0) || lhsS == *lit->nthArgument(1)) &&
      !DemodulationHelper::redundancyCheckAllows(*_ordering, rhsS, EqHelper::getOtherEqualitySide(lit, lhsS),
                                                 qr.clause, lit, [&]() {
                                                   return Literal::createEquality(
                                                       true, lhsS, rhsS, SortHelper::getEqualityArgumentSort(lit));
                                                 })) {
    return BwSimplificationRecord();
  }

  Literal* resLit = EqHelper::replace(lit, lhsS, rhsS);
  // A literal t = t makes the clause a tautology, so it is removed with no replacement: f(a) = b
  // rewritten by f(X) = b becomes b = b.
  if (DemodulationHelper::isPositiveReflexiveEquality(resLit)) {
    Lib::env.statistics->backwardDemodulationsToEqTaut++;
    _removed->insert(qr.clause);
    return BwSimplificationRecord(qr.clause);
  }

  Clause* res = DemodulationHelper::replaceLiteral(qr.clause, lit, resLit, Kernel::Inference::BACKWARD_DEMODULATION,
                                                   _eqClause, qr.clause);
  Lib::env.statistics->backwardDemodulations++;
  // Marked only on success, so a rejected occurrence does not block a later one. For p(f(a)) |
  // q(f(a)) and f(X) = X, a first hit in p gives p(a) | q(f(a)), and the hit in q is then skipped.
  _removed->insert(qr.clause);
  return BwSimplificationRecord(qr.clause, res);
}

void BackwardDemodulation::perform(Clause* premise, Lib::VirtualIterator<BwSimplificationRecord>& simplifications)
{
  ASS(_index.get());
  if (premise->length() != 1 || !(*premise)[0]->isEquality() || !(*premise)[0]->isPositive()) {
    simplifications = Lib::VirtualIterator<BwSimplificationRecord>::getEmpty();
    return;
  }
  Literal* eqLit = (*premise)[0];
  const Ordering& ord = _salg->getOrdering();

  Lib::TimeCounter tc(Lib::TimeCounterUnit::BACKWARD_DEMODULATION);
  simplifications = Lib::getPersistentIterator(Lib::getFilteredIterator(
      Lib::getMappingIterator(
          Lib::getFlattenedIterator(Lib::getMappingIterator(
              EqHelper::getDemodulationLHSIterator(eqLit, false, ord, getOptions()),
              RewritableClausesFn(_index.get()))),
          ResultFn(premise, *this, ord)),
      RemovedIsNonzeroFn()));
}

} // namespace Inferences
