// Shell/TrivialPredicateRemover.cpp
//
// A predicate is pure when one of its two one-polarity counts is zero: every
// clause holding it can be satisfied by choosing its value, so the clauses go.
// Removing a clause lowers the counts of its other predicates, and those that
// reach zero are examined in turn.
#include "Shell/TrivialPredicateRemover.hpp"

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Unit;
using Lib::env;

typedef Lib::List<Unit*> UnitList;

bool TrivialPredicateRemover::apply(Kernel::Problem& prb)
{
  Kernel::Problem* previous = _prb;
  _prb = &prb;
  bool res;
  // The pointer is restored on an exception as well, so that a later call on a bare unit list does
  // not record values in this problem.
  try {
    res = apply(prb.units());
  } catch (...) {
    _prb = previous;
    throw;
  }
  _prb = previous;
  if (res) {
    prb.invalidateByRemoval();
  }
  return res;
}

bool TrivialPredicateRemover::apply(UnitList*& units)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TRIVIAL_PREDICATE_REMOVAL);
  scan(units);
  return UnitList::filterInPlace(units, [this](Unit* u) { return !_removed.contains(static_cast<Clause*>(u)); });
}

void TrivialPredicateRemover::count(Clause* cl, int amount)
{
  _polarity.ensure(env.signature->predicateCount());
  _clausePreds.reset();
  for (unsigned i = 0; i < cl->length(); i++) {
    Kernel::Literal* lit = (*cl)[i];
    unsigned p = lit->functor();
    int sign = lit->isPositive() ? 1 : -1;
    int seen;
    if (!_polarity.find(p, seen)) {
      _polarity.set(p, sign);
      _clausePreds.push(p);
      // A clause is removed only after it has been counted in, so it is already there.
      if (amount > 0) {
        _predClauses[p].insert(cl);
      }
    } else if (seen != sign) {
      _polarity.set(p, 0);
    }
  }
  while (!_clausePreds.isEmpty()) {
    unsigned p = _clausePreds.pop();
    int pol = _polarity.get(p);
    // A clause with both polarities of p counts on neither side, since either value of p satisfies
    // one of its literals. It stays in the clause set of p and goes when p is found pure.
    if (pol == 0) {
      continue;
    }
    unsigned& cnt = pol > 0 ? _posOcc[p] : _negOcc[p];
    // The test reads the count before the change: with amount -1 a count of 1 is about to become
    // zero. Initial zeros are collected by scan instead.
    if (amount < 0 && cnt == static_cast<unsigned>(-amount)) {
      _reachedZero.push(p);
    }
    cnt += amount;
  }
}

void TrivialPredicateRemover::scan(UnitList* units)
{
  unsigned preds = env.signature->predicateCount();
  _posOcc.ensure(preds);
  _negOcc.ensure(preds);
  for (unsigned p = 0; p < preds; p++) {
    _posOcc[p] = 0;
    _negOcc[p] = 0;
  }
  if (_predClauses.size() < preds) {
    _predClauses.ensure(preds);
  }
  for (unsigned p = 0; p < preds; p++) {
    // This extra occurrence on each side belongs to no clause, so no removal is meant to take it
    // back.
    if (env.signature->predicateSymbol(p)->protectedSymbol()) {
      _posOcc[p]++;
      _negOcc[p]++;
    }
  }
  for (UnitList* cell = units; cell; cell = cell->tail()) {
    count(static_cast<Clause*>(cell->head()), 1);
  }

  Lib::Stack<unsigned> toDo;
  for (unsigned p = 0; p < preds; p++) {
    // Predicates that occur nowhere are pushed as well; the empty clause set makes the loop below
    // skip them without recording a value.
    if (_posOcc[p] == 0 || _negOcc[p] == 0) {
      toDo.push(p);
    }
  }
  bool show = env.options->showPreprocessing();
  while (!toDo.isEmpty()) {
    unsigned p = toDo.pop();
    if (_predClauses[p].size() == 0) {
      continue;
    }
    if (_prb) {
      // The value is true when no negative count is left, else false. It must be recorded before
      // the clauses are counted out: for a purely negative p that would bring the negative count
      // down as well, and the test would then give true.
      _prb->addTrivialPredicate(p, _negOcc[p] == 0);
    }
    // Counting with -1 inserts nothing into the clause sets, so this set does not change under the
    // iterator.
    ClauseSet::Iterator cit(_predClauses[p]);
    while (cit.hasNext()) {
      Clause* cl = cit.next();
      // The clause may have gone already because of another predicate, and counting it out twice
      // would make the counts too low.
      if (_removed.contains(cl)) {
        continue;
      }
      _removed.insert(cl);
      count(cl, -1);
      env.statistics->trivialPredicates++;
      if (show) {
        Lib::OutputSection section;
        env.out() << "[PP] ennf: Removed due to trivial predicate: " << cl->toString() << std::endl;
      }
    }
    while (!_reachedZero.isEmpty()) {
      unsigned q = _reachedZero.pop();
      // The loop above has dealt with each clause of p, so p needs no second visit. Another
      // predicate may be pushed while already waiting; its later visit finds its clauses removed.
      if (q != p) {
        toDo.push(q);
      }
    }
  }
}

} // namespace Shell
