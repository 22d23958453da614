// Inferences/EqualityFactoring.cpp
//
// The pipeline walks (selected equality, left-hand side) pairs and, for each,
// every side of every other positive equality of the clause. One Robinson
// substitution, reset before every attempt, serves every factor: a conclusion
// is finished before the lazy stream starts the next.
#include "Inferences/EqualityFactoring.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;

namespace {
typedef EqHelper::LitSide LitSide;
typedef std::pair<LitSide, LitSide> SidePair;

/** The positive equalities of the clause other than a given one. */
struct IsOtherPositiveEqualityFn {
  explicit IsOtherPositiveEqualityFn(Literal* excluded) : _excluded(excluded) {}
  bool operator()(Literal* l) { return l != _excluded && l->isEquality() && l->isPositive(); }
  Literal* _excluded;
};
} // namespace

struct EqualityFactoring::IsPositiveEqualityFn {
  bool operator()(Literal* l) { return l->isEquality() && l->isPositive(); }
};

/** A (selected literal, side) pair to its pairings with every side of every other positive equality. */
struct EqualityFactoring::FactorablePairsFn {
  typedef VirtualIterator<SidePair> _ReturnType;
  explicit FactorablePairsFn(Clause* cl) : _cl(cl) {}
  _ReturnType operator()(LitSide arg)
  {
    return getVirtualIterator(pushPairIntoRightIterator(
        arg, getFlattenedIterator(getMappingIterator(
                 getFilteredIterator(ArrayishObjectIterator<Clause>(*_cl), IsOtherPositiveEqualityFn(arg.first)),
                 EqHelper::EqualityArgumentIteratorFn()))));
  }
  Clause* _cl;
};

struct EqualityFactoring::ResultFn {
  typedef Clause* _ReturnType;
  ResultFn(Clause* cl, const Ordering& ord) : _cl(cl), _ord(&ord) {}
  Clause* operator()(const SidePair& arg)
  {
    static RobSubstitution subst;
    Literal* sLit = arg.first.first;
    TermList sLHS = arg.first.second;
    Literal* fLit = arg.second.first;
    TermList fLHS = arg.second.second;
    unsigned sort = SortHelper::getEqualityArgumentSort(sLit);
    if (sort != SortHelper::getEqualityArgumentSort(fLit)) {
      return nullptr;
    }
    subst.reset();
    if (!subst.unify(sLHS, 0, fLHS, 0)) {
      return nullptr;
    }
    TermList sRHS = EqHelper::getOtherEqualitySide(sLit, sLHS);
    TermList fRHS = EqHelper::getOtherEqualitySide(fLit, fLHS);
    TermList sLHSS = subst.apply(sLHS, 0);
    TermList sRHSS = subst.apply(sRHS, 0);
    if (_ord->compare(sRHSS, sLHSS) == Ordering::GREATER) {
      return nullptr;
    }
    TermList fRHSS = subst.apply(fRHS, 0);
    if (_ord->compare(fRHSS, sRHSS) == Ordering::GREATER) {
      return nullptr;
    }

    unsigned len = _cl->length();
    Inference* inf = new Inference1(Inference::EQUALITY_FACTORING, _cl);
    Clause* res = new (len) Clause(len, _cl->inputType(), inf);
    (*res)[0] = Literal::createEquality(false, sRHSS, fRHSS, sort);
    unsigned next = 1;
    for (unsigned i = 0; i < len; i++) {
      Literal* curr = (*_cl)[i];
      if (curr == fLit) {
        // A clause holding fLit twice keeps the second copy rather than leave a slot unfilled.
        fLit = nullptr;
        continue;
      }
      if (next == len) {
        break;
      }
      (*res)[next++] = subst.apply(curr, 0);
    }
    ASS_EQ(next, len);
    res->setAge(_cl->age() + 1);
    env.statistics->equalityFactoring++;
    return res;
  }
  Clause* _cl;
  const Ordering* _ord;
};

ClauseIterator EqualityFactoring::generateClauses(Clause* premise)
{
  ASS(_salg);
  if (premise->length() < 2) {
    return ClauseIterator::getEmpty();
  }
  const Ordering& ord = _salg->getOrdering();
  auto sides = getFlattenedIterator(
      getMappingIterator(getFilteredIterator(ArrayishObjectIterator<Clause>(*premise, premise->numSelected()),
                                             IsPositiveEqualityFn()),
                         EqHelper::LHSIteratorFn(ord)));
  auto pairs = getFlattenedIterator(getMappingIterator(std::move(sides), FactorablePairsFn(premise)));
  return getVirtualIterator(
      getFilteredIterator(getMappingIterator(std::move(pairs), ResultFn(premise, ord)), NonzeroFn()));
}

} // namespace Inferences
