// Inferences/Superposition.cpp
//
// The two retrieval streams of superposition and the construction of one
// conclusion. The checks that need no instantiation (sorts, variable sides,
// colours, the weight bound) run before the substitution is applied; the
// conclusion's literals are collected on a scratch stack and the clause is
// created only once they all fit, so a rejected combination allocates nothing.
#include "Inferences/Superposition.hpp"

#include <algorithm>

#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCountedIterator.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Color.hpp"
#include "Kernel/ColorHelper.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/TermIndex.hpp"

#include "Inferences/SideLiterals.hpp"

#include "Saturation/Limits.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;
using Indexing::ResultSubstitution;
using Indexing::TermQueryResult;
using Saturation::Limits;

namespace {

// The unit of work in both streams: a selected literal of the given clause with one term of it,
// which is a rewritable subterm going forward and an equation side going backward. LitTermHit adds
// what the index returned for that term, so a result functor has both premises at hand.
typedef std::pair<Literal*, TermList> LitTerm;
typedef std::pair<LitTerm, TermQueryResult> LitTermHit;

// Tests syntactic identity of the two sides only: f(X) = f(X) is trivial, f(X) = f(Y) is not. One
// such literal makes the whole conclusion a tautology.
bool isTrivialPositiveEquality(Literal* l)
{
  return l->isEquality() && l->isPositive() && *l->nthArgument(0) == *l->nthArgument(1);
}

} // namespace

// First forward stage: turns a selected literal into pairs of that literal with each subterm the
// ordering allows to be rewritten. The literal travels along because performSuperposition needs it
// again.
struct Superposition::RewriteableSubtermsFn {
  typedef VirtualIterator<LitTerm> _ReturnType;
  explicit RewriteableSubtermsFn(const Ordering& ord) : _ord(&ord) {}
  _ReturnType operator()(Literal* lit)
  {
    return getVirtualIterator(pushPairIntoRightIterator(lit, EqHelper::getRewritableSubtermIterator(lit, *_ord)));
  }
  const Ordering* _ord;
};

// Second forward stage: looks up a rewritable subterm among the active left-hand sides, so the
// equation ends up on the result side of the substitution.
struct Superposition::ApplicableRewritesFn {
  typedef VirtualIterator<LitTermHit> _ReturnType;
  explicit ApplicableRewritesFn(Indexing::SuperpositionLHSIndex* index) : _index(index) {}
  _ReturnType operator()(LitTerm arg)
  {
    return getVirtualIterator(pushPairIntoRightIterator(arg, _index->getUnifications(arg.second, true)));
  }
  Indexing::SuperpositionLHSIndex* _index;
};

// Second backward stage, the mirror of ApplicableRewritesFn: looks up a left-hand side of the
// given clause among the active rewritable subterms, so here the equation is on the query side.
struct Superposition::RewritableResultsFn {
  typedef VirtualIterator<LitTermHit> _ReturnType;
  explicit RewritableResultsFn(Indexing::SuperpositionSubtermIndex* index) : _index(index) {}
  _ReturnType operator()(LitTerm arg)
  {
    return getVirtualIterator(pushPairIntoRightIterator(arg, _index->getUnifications(arg.second, true)));
  }
  Indexing::SuperpositionSubtermIndex* _index;
};

/** The given clause rewritten by an active equation (possibly its own). */
struct Superposition::ForwardResultFn {
  typedef Clause* _ReturnType;
  ForwardResultFn(Clause* cl, Superposition& parent, Limits* limits) : _cl(cl), _parent(&parent), _limits(limits) {}
  Clause* operator()(const LitTermHit& arg)
  {
    const TermQueryResult& qr = arg.second;
    // The given clause supplied the query, so it takes the rewritten role and the hit supplies the
    // equation; eqIsResult must be true to match.
    return _parent->performSuperposition(_cl, arg.first.first, arg.first.second, qr.clause, qr.literal, qr.term,
                                         qr.substitution, true, _limits);
  }
  Clause* _cl;
  Superposition* _parent;
  Limits* _limits;
};

/** An active clause rewritten by an equation of the given clause; the given clause itself is left to the forward stream. */
struct Superposition::BackwardResultFn {
  typedef Clause* _ReturnType;
  BackwardResultFn(Clause* cl, Superposition& parent, Limits* limits) : _cl(cl), _parent(&parent), _limits(limits) {}
  Clause* operator()(const LitTermHit& arg)
  {
    const TermQueryResult& qr = arg.second;
    if (qr.clause == _cl) {
      return nullptr;
    }
    // The roles are swapped against the forward stream: the hit is rewritten and the pair from the
    // given clause is the equation, hence eqIsResult is false. A wrong flag would apply each
    // premise's terms with the other premise's bindings.
    return _parent->performSuperposition(qr.clause, qr.literal, qr.term, _cl, arg.first.first, arg.first.second,
                                         qr.substitution, false, _limits);
  }
  Clause* _cl;
  Superposition* _parent;
  Limits* _limits;
};

void Superposition::attach(Saturation::SaturationAlgorithm* salg)
{
  // The base class goes first, because the index requests below read _salg.
  GeneratingInferenceEngine::attach(salg);
  _subtermIndex.request(_salg);
  _lhsIndex.request(_salg);
}

void Superposition::detach()
{
  ASS(_salg);
  _subtermIndex.release(_salg);
  _lhsIndex.release(_salg);
  GeneratingInferenceEngine::detach();
}

// Chains literal, term, index hit and conclusion into one lazy stream per direction. The functors
// keep plain pointers to the premise, this engine, the limits, the ordering and the indexes, so
// all of them must outlive the returned iterator.
ClauseIterator Superposition::generateClauses(Clause* premise)
{
  ASS(_salg);
  // Building the streams already retrieves the first rewritable subterms and opens an index query.
  TimeCounter tc(TimeCounterUnit::SUPERPOSITION);
  Limits* limits = _salg->getLimits();
  const Ordering& ord = _salg->getOrdering();
  ArrayishObjectIterator<Clause> selected(*premise, premise->numSelected());

  auto forward = getMappingIterator(
      getFlattenedIterator(getMappingIterator(
          getFlattenedIterator(getMappingIterator(selected, RewriteableSubtermsFn(ord))),
          ApplicableRewritesFn(_lhsIndex.get()))),
      ForwardResultFn(premise, *this, limits));

  auto backward = getMappingIterator(
      getFlattenedIterator(getMappingIterator(
          getFlattenedIterator(getMappingIterator(selected, EqHelper::SuperpositionLHSIteratorFn(ord, getOptions()))),
          RewritableResultsFn(_subtermIndex.get()))),
      BackwardResultFn(premise, *this, limits));

  // Rejected combinations come out of the result functors as null and are filtered here. The time
  // counter above ends with this call, so the stream is wrapped to account for the work done
  // later, on each pull.
  return getTimeCountedIterator(
      getFilteredIterator(getConcatenatedIterator(std::move(forward), std::move(backward)), NonzeroFn()),
      TimeCounterUnit::SUPERPOSITION);
}

bool Superposition::checkClauseColorCompatibility(Clause* eqClause, Clause* rwClause)
{
  // On a single clause COLOR_INVALID means that its colour has not been computed yet; on the
  // combination below it means that the two colours clash.
  if (eqClause->color() == COLOR_INVALID) {
    eqClause->computeColor();
  }
  if (rwClause->color() == COLOR_INVALID) {
    rwClause->computeColor();
  }
  if ((eqClause->color() | rwClause->color()) != COLOR_INVALID) {
    return true;
  }
  if (getOptions().showBlocked()) {
    OutputSection section;
    env.out() << "Blocked superposition of " << eqClause->toString() << " into " << rwClause->toString()
              << std::endl;
  }
  Saturation::SaturationAlgorithm* salg = Saturation::SaturationAlgorithm::s_instance;
  if (getOptions().colorUnblocking() && salg) {
    ColorHelper::tryUnblock(rwClause, salg);
    ColorHelper::tryUnblock(eqClause, salg);
  }
  env.statistics->inferencesSkippedDueToColors++;
  return false;
}

// The age computed here must agree with the one performSuperposition gives the conclusion:
// premises of ages 3 and 5 are judged as, and yield, a clause of age 6.
int Superposition::getWeightLimit(Clause* eqClause, Clause* rwClause, Limits* limits)
{
  if (!limits) {
    return Limits::NO_LIMIT;
  }
  unsigned newAge = std::max(eqClause->age(), rwClause->age()) + 1;
  bool bothAxioms = eqClause->inputType() == Unit::AXIOM && rwClause->inputType() == Unit::AXIOM;
  return limits->conclusionWeightLimit(newAge, bothAxioms);
}

// With eqLHS = X and eqLit X = a, a further literal p(X) or f(X) = b blocks the inference, while X
// = b does not: a side that is the bare variable is passed over.
bool Superposition::checkSuperpositionFromVariable(Clause* eqClause, Literal* eqLit, TermList eqLHS)
{
  ASS(eqLHS.isVar());
  unsigned len = eqClause->length();
  for (unsigned i = 0; i < len; i++) {
    Literal* lit = (*eqClause)[i];
    if (lit == eqLit) {
      continue;
    }
    if (lit->isEquality()) {
      for (unsigned a = 0; a < 2; a++) {
        TermList arg = *lit->nthArgument(a);
        if (!arg.isVar() && arg.containsSubterm(eqLHS)) {
          return false;
        }
      }
    } else if (lit->containsSubterm(eqLHS) && !env.signature->predicateSymbol(lit->functor())->answerPredicate()) {
      // An answer literal only records the witness: it stands in no ordering
      // argument, so it must not block what the clause would do without it.
      return false;
    }
  }
  return true;
}

unsigned Superposition::getSubtermOccurrenceCount(Term* trm, TermList subterm)
{
  unsigned res = 0;
  unsigned subtermWeight = subterm.weigth();
  SubtermIterator sti(trm);
  while (sti.hasNext()) {
    TermList t = sti.next();
    if (t == subterm) {
      res++;
      // Skips the inside of the match, which keeps the occurrences non-overlapping. Counting f(a)
      // in p(f(a), g(f(a))) gives 2: the first argument matches, g(f(a)) is heavier and is
      // entered, and the f(a) in it matches.
      sti.right();
    } else if (t.isTerm() && t.term()->weight() <= subtermWeight) {
      // Nothing inside a term this light can equal the subterm.
      sti.right();
    }
  }
  return res;
}

// Runs from cheap tests to dearer ones. For example, limit 30 and side literals of 18 leave a
// budget of 12; with rwLit of weight 9 and instance weights 2 for the left and 4 for the right
// side, one rewrite gives 11 and passes, but two occurrences give 13 and the combination is
// dropped.
bool Superposition::earlyWeightLimitCheck(Clause* eqClause, Literal* eqLit, Clause* rwClause, Literal* rwLit,
                                          TermList rwTerm, TermList eqLHS, TermList eqRHS,
                                          SmartPtr<ResultSubstitution> subst, bool eqIsResult, int weightLimit)
{
  // Side literals count with their uninstantiated weight, which is a lower bound since a
  // substitution never makes a literal lighter.
  long long other = SideLiterals::weight(rwClause, rwLit) + SideLiterals::weight(eqClause, eqLit);
  long long budget = weightLimit - other;
  long long rwLitWeight = rwLit->weight();
  bool fits = true;
  if (budget < static_cast<long long>(eqRHS.weigth())) {
    fits = false;
  } else {
    long long lhsW = eqIsResult ? subst->getResultApplicationWeight(eqLHS) : subst->getQueryApplicationWeight(eqLHS);
    long long rhsW = eqIsResult ? subst->getResultApplicationWeight(eqRHS) : subst->getQueryApplicationWeight(eqRHS);
    long long balance = rhsW - lhsW;
    // This shortcut holds only when rewriting does not shrink the literal; with a negative
    // balance, further occurrences could still bring the weight down.
    if (balance >= 0 && budget < rwLitWeight + balance) {
      fits = false;
    } else {
      if (balance != 0) {
        unsigned occ = getSubtermOccurrenceCount(rwLit, rwTerm);
        // The product is taken in signed 64-bit arithmetic, so a negative balance stays negative
        // although occ is unsigned.
        balance *= occ;
        if (occ > 1 && budget < rwLitWeight + balance) {
          fits = false;
        }
      }
      if (fits) {
        long long litW =
            eqIsResult ? subst->getQueryApplicationWeight(rwLit) : subst->getResultApplicationWeight(rwLit);
        fits = budget >= litW + balance;
      }
    }
  }
  if (!fits) {
    env.statistics->discardedNonRedundantClauses++;
  }
  return fits;
}

Clause* Superposition::performSuperposition(Clause* rwClause, Literal* rwLit, TermList rwTerm, Clause* eqClause,
                                            Literal* eqLit, TermList eqLHS, SmartPtr<ResultSubstitution> subst,
                                            bool eqIsResult, Limits* limits)
{
  ASS(_salg);
  // A variable left-hand side carries no sort of its own and could otherwise be paired with a term
  // of another sort.
  if (SortHelper::getTermSort(rwTerm, rwLit) != SortHelper::getEqualityArgumentSort(eqLit)) {
    return nullptr;
  }
  if (eqLHS.isVar() && !checkSuperpositionFromVariable(eqClause, eqLit, eqLHS)) {
    return nullptr;
  }
  if (!checkClauseColorCompatibility(eqClause, rwClause)) {
    return nullptr;
  }
  TermList eqRHS = EqHelper::getOtherEqualitySide(eqLit, eqLHS);

  int weightLimit = getWeightLimit(eqClause, rwClause, limits);
  if (weightLimit != Limits::NO_LIMIT &&
      !earlyWeightLimitCheck(eqClause, eqLit, rwClause, rwLit, rwTerm, eqLHS, eqRHS, subst, eqIsResult, weightLimit)) {
    return nullptr;
  }

  const Ordering& ord = _salg->getOrdering();
  TermList eqLHSS = eqIsResult ? subst->applyToResult(eqLHS) : subst->applyToQuery(eqLHS);
  TermList eqRHSS = eqIsResult ? subst->applyToResult(eqRHS) : subst->applyToQuery(eqRHS);
  // Repeated on the instances because an equation may become ordered only under the unifier:
  // f(X,Y) = f(Y,X) has no fixed direction, but its instance for a and b has one. Incomparable
  // sides pass.
  if (ord.compare(eqRHSS, eqLHSS) == Ordering::GREATER) {
    return nullptr;
  }

  // The rewritten premise lives on the side of the substitution opposite to the equation, so the
  // choice is the reverse of the one made for eqLHS and eqRHS.
  Literal* rwLitS = eqIsResult ? subst->applyToQuery(rwLit) : subst->applyToResult(rwLit);
  TermList rwTermS = eqIsResult ? subst->applyToQuery(rwTerm) : subst->applyToResult(rwTerm);

  if (rwLitS->isEquality()) {
    // Only the side that is not strictly smaller may be rewritten.
    bool inFirst = rwLitS->nthArgument(0)->containsSubterm(rwTermS);
    bool inSecond = rwLitS->nthArgument(1)->containsSubterm(rwTermS);
    // If the term occurs in both sides, the larger one is rewritten too and no order check is
    // needed.
    if (!inFirst || !inSecond) {
      Ordering::Result order = ord.getEqualityArgumentOrder(rwLitS);
      if (inFirst ? order == Ordering::LESS : order == Ordering::GREATER) {
        return nullptr;
      }
    }
  }

  Literal* tgtLit = EqHelper::replace(rwLitS, rwTermS, eqRHSS);
  if (isTrivialPositiveEquality(tgtLit)) {
    return nullptr;
  }

  // The static stack is shared by all calls, so it is reset first and this method must not be
  // re-entered while the literals are collected.
  static Stack<Literal*> lits(16);
  lits.reset();
  lits.push(tgtLit);
  SideLiterals::WeightBound bound{weightLimit != Limits::NO_LIMIT, weightLimit, static_cast<long long>(tgtLit->weight())};
  bool trivial = false;
  // The instances follow the conclusion literal; a trivial one makes the
  // conclusion a tautology, and the walk stops once the weight is over the limit.
  auto take = [&](Literal*, Literal* li) {
    if (isTrivialPositiveEquality(li)) {
      trivial = true;
      return false;
    }
    bool within = bound.add(li->weight());
    lits.push(li);
    return within;
  };
  // A premise that still held rwLit or eqLit twice loses both copies; the
  // conclusion is then only shorter, never unsound.
  if (SideLiterals::instantiate(
          rwClause, rwLit, [&](Literal* l) { return eqIsResult ? subst->applyToQuery(l) : subst->applyToResult(l); },
          take)) {
    SideLiterals::instantiate(
        eqClause, eqLit, [&](Literal* l) { return eqIsResult ? subst->applyToResult(l) : subst->applyToQuery(l); },
        take);
  }
  // Tested before the weight, so a conclusion dropped as a tautology is not counted as discarded
  // for its weight.
  if (trivial) {
    return nullptr;
  }
  // Needed besides the stop inside take: when both premises are units, take never runs, and only
  // this test sees that tgtLit alone is too heavy. A weight equal to the limit still fits.
  if (bound.exceeded()) {
    env.statistics->discardedNonRedundantClauses++;
    return nullptr;
  }

  Inference* inf = new Inference2(Inference::SUPERPOSITION, rwClause, eqClause);
  Unit::InputType inputType = std::max(rwClause->inputType(), eqClause->inputType());
  Clause* res = Clause::fromStack(lits, inputType, inf);
  res->setAge(std::max(rwClause->age(), eqClause->age()) + 1);

  // Self-superposition also arrives with eqIsResult true, so it must be tested first or it would
  // be counted as forward.
  if (rwClause == eqClause) {
    env.statistics->selfSuperposition++;
  } else if (eqIsResult) {
    env.statistics->forwardSuperposition++;
  } else {
    env.statistics->backwardSuperposition++;
  }
  return res;
}

} // namespace Inferences
