// Inferences/BinaryResolution.cpp
//
// The resolvent stream walks the selected literals of the premise and, for
// each non-equality one, the index's complementary unifications; a rejected
// pair (colour clash, over the weight limit) is skipped inside hasNext, so the
// caller only sees resolvents. The weight check is made in two stages, first
// on the premises' own literal weights, then on the instances as they are
// built, so that most over-limit resolvents cost no allocation.
#include "Inferences/BinaryResolution.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Color.hpp"
#include "Kernel/ColorHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Inferences/SideLiterals.hpp"

#include "Saturation/Limits.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference2;
using Kernel::Literal;
using Kernel::Unit;
using Lib::env;

/**
 * The resolvents of one premise: its selected literals in order, each with
 * the index's complementary unifications in the index's order. Time spent in
 * hasNext and next is charged to resolution.
 */
class BinaryResolution::ResolventIterator : public Lib::IteratorCore<Clause*>
{
public:
  ResolventIterator(Clause* premise, Indexing::GeneratingLiteralIndex* index, const Shell::Options& opt,
                    Saturation::Limits* limits)
      : _premise(premise), _index(index), _opt(opt), _limits(limits), _litIndex(0),
        _hits(SLQueryResultIterator::getEmpty()), _queryLit(nullptr), _next(nullptr)
  {
  }

  bool hasNext() override
  {
    Lib::TimeCounter tc(Lib::TimeCounterUnit::RESOLUTION);
    while (!_next) {
      while (!_hits.hasNext()) {
        if (_litIndex == _premise->numSelected()) {
          return false;
        }
        _queryLit = (*_premise)[_litIndex++];
        if (_queryLit->isEquality()) {
          continue;
        }
        _hits = _index->getUnifications(_queryLit, true, true);
      }
      _next = generateClause(_premise, _queryLit, _hits.next(), _opt, _limits);
    }
    return true;
  }

  Clause* next() override
  {
    ASS(_next);
    Clause* res = _next;
    _next = nullptr;
    return res;
  }

private:
  Clause* _premise;
  Indexing::GeneratingLiteralIndex* _index;
  const Shell::Options& _opt;
  Saturation::Limits* _limits;
  unsigned _litIndex;
  SLQueryResultIterator _hits;
  Literal* _queryLit;
  Clause* _next;
};

void BinaryResolution::attach(Saturation::SaturationAlgorithm* salg)
{
  GeneratingInferenceEngine::attach(salg);
  _index.request(salg);
}

void BinaryResolution::detach()
{
  ASS(_salg);
  _index.release(_salg);
  GeneratingInferenceEngine::detach();
}

ClauseIterator BinaryResolution::generateClauses(Clause* premise)
{
  ASS(_index.get());
  return ClauseIterator(new ResolventIterator(premise, _index.get(), getOptions(), _salg->getLimits()));
}

Clause* BinaryResolution::generateClause(Clause* queryCl, Literal* queryLit, SLQueryResult hit,
                                         const Shell::Options& opt, Saturation::Limits* limits)
{
  Clause* resultCl = hit.clause;
  Literal* resultLit = hit.literal;
  ASS(resultCl);

  if (resultCl->color() == Kernel::COLOR_INVALID) {
    resultCl->computeColor();
  }
  if (queryCl->color() == Kernel::COLOR_INVALID) {
    queryCl->computeColor();
  }
  if ((resultCl->color() | queryCl->color()) == Kernel::COLOR_INVALID) {
    env.statistics->inferencesSkippedDueToColors++;
    if (opt.showBlocked()) {
      Lib::OutputSection section;
      env.out() << "Blocked resolution of " << queryCl->toString() << " and " << resultCl->toString() << std::endl;
    }
    Saturation::SaturationAlgorithm* salg = Saturation::SaturationAlgorithm::s_instance;
    if (opt.colorUnblocking() && salg) {
      Kernel::ColorHelper::tryUnblock(queryCl, salg);
      Kernel::ColorHelper::tryUnblock(resultCl, salg);
    }
    return nullptr;
  }

  unsigned qlen = queryCl->length();
  unsigned rlen = resultCl->length();
  int newAge = std::max(static_cast<int>(queryCl->age()), static_cast<int>(resultCl->age())) + 1;

  bool checkWeight = false;
  unsigned wlimit = 0;
  if (limits && limits->ageLimit() != Saturation::Limits::NO_LIMIT &&
      static_cast<unsigned>(newAge) > static_cast<unsigned>(limits->ageLimit()) &&
      limits->weightLimit() != Saturation::Limits::NO_LIMIT) {
    checkWeight = true;
    bool bothAxioms = queryCl->inputType() == Unit::AXIOM && resultCl->inputType() == Unit::AXIOM;
    wlimit = static_cast<unsigned>(bothAxioms ? limits->nonGoalWeightLimit() : limits->weightLimit());
  }

  SideLiterals::WeightBound bound{checkWeight, wlimit, 0};
  if (checkWeight) {
    bound.weight = SideLiterals::weight(queryCl, queryLit) + SideLiterals::weight(resultCl, resultLit);
    if (bound.exceeded()) {
      env.statistics->discardedNonRedundantClauses++;
      return nullptr;
    }
  }

  unsigned newLength = qlen + rlen - 2;
  Inference* inf = new Inference2(Inference::RESOLUTION, queryCl, resultCl);
  Unit::InputType inpType = Unit::getInputType(queryCl->inputType(), resultCl->inputType());
  Clause* res = new (newLength) Clause(newLength, inpType, inf);

  // The bound now follows the instances as they replace their originals.
  unsigned next = 0;
  auto take = [&](Literal* l, Literal* inst) {
    if (!bound.add(static_cast<long long>(inst->weight()) - static_cast<long long>(l->weight()))) {
      return false;
    }
    (*res)[next++] = inst;
    return true;
  };
  Indexing::ResultSubstitution* subst = hit.substitution.ptr();
  if (!SideLiterals::instantiate(queryCl, queryLit, [subst](Literal* l) { return subst->applyToQuery(l); }, take) ||
      !SideLiterals::instantiate(resultCl, resultLit, [subst](Literal* l) { return subst->applyToResult(l); },
                                 take)) {
    env.statistics->discardedNonRedundantClauses++;
    res->destroy();
    return nullptr;
  }
  ASS_EQ(next, newLength);

  res->setAge(static_cast<unsigned>(newAge));
  env.statistics->resolution++;
  return res;
}

} // namespace Inferences
