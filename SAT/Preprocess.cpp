// SAT/Preprocess.cpp
//
// The SAT clause preprocessing operations.
#include "SAT/Preprocess.hpp"

#include <cstdlib>

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Random.hpp"

#include "Shell/Statistics.hpp"

#include "SAT/SATInference.hpp"

namespace SAT {

using Lib::env;

namespace {

/** An iterator over @b l that frees each cell as it passes it. */
SATClauseIterator destructiveIterator(SATClauseList* l)
{
  return Lib::getVirtualIterator(SATClauseList::DestructiveIterator(l));
}

// Frees the list cells but not the clauses they point to, and leaves the list empty.
void freeCells(SATClauseList*& l)
{
  while (l) {
    SATClauseList::pop(l);
  }
}

} // namespace

// Takes over the clause. Returns null for a tautology, the same clause if nothing repeats, or a
// shorter new one. The scan relies on sorting to bring literals of one variable together.
SATClause* Preprocess::removeDuplicateLiterals(SATClause* cl)
{
  cl->sort();
  unsigned len = cl->length();
  if (len <= 1) {
    return cl;
  }
  unsigned d = 0;
  for (unsigned j = 1; j < len; j++) {
    SATLiteral a = (*cl)[j - 1];
    SATLiteral b = (*cl)[j];
    if (a.var() != b.var()) {
      continue;
    }
    if (a.polarity() != b.polarity()) {
      cl->destroy();
      return nullptr;
    }
    // Repeats are gathered in the first d places, so the literals to keep form the tail. Variables
    // 1 2 3 3 become 3 2 1 3 with d = 1, and the tail is 2 1 3. The swap touches no position that
    // later comparisons read.
    std::swap((*cl)[d], (*cl)[j - 1]);
    d++;
  }
  if (d == 0) {
    return cl;
  }
  unsigned newLen = len - d;
  SATClause* res = new (newLen) SATClause(newLen, true);
  for (unsigned i = 0; i < newLen; i++) {
    (*res)[i] = (*cl)[d + i];
  }
  // The swaps can disturb the order of the tail, as 2 1 3 shows.
  res->sort();
  // A clause with an inference must survive as the premise of its replacement; one without is no
  // longer needed.
  if (cl->inference()) {
    res->setInference(new PropInference(SATClauseList::push(cl, nullptr)));
  } else {
    cl->destroy();
  }
  return res;
}

SATClauseIterator Preprocess::removeDuplicateLiterals(SATClauseIterator clauses)
{
  SATClauseList* res = nullptr;
  while (clauses.hasNext()) {
    SATClause* cl = removeDuplicateLiterals(clauses.next());
    if (cl) {
      // Pushing at the front reverses the order of the clauses; tautologies drop out.
      res = SATClauseList::push(cl, res);
    }
  }
  return destructiveIterator(res);
}

bool Preprocess::filterPureLiterals(unsigned varCnt, SATClauseList*& clauses)
{
  static Lib::DArray<int> positiveOccurences;
  static Lib::DArray<int> negativeOccurences;
  static Lib::DArray<SATClauseList*> occurences;
  static Lib::Stack<unsigned> pureVars;

  positiveOccurences.ensure(varCnt + 1);
  negativeOccurences.ensure(varCnt + 1);
  occurences.ensure(varCnt + 1);
  // The arrays are static and still hold the previous call's values, so the entries in use are
  // reset.
  for (unsigned v = 0; v <= varCnt; v++) {
    positiveOccurences[v] = 0;
    negativeOccurences[v] = 0;
    occurences[v] = nullptr;
  }
  pureVars.reset();

  for (SATClauseList* l = clauses; l; l = l->tail()) {
    SATClause* cl = l->head();
    // The kept flag marks clauses still in the set; whatever value it had before the call is
    // overwritten.
    cl->setKept(true);
    for (unsigned i = 0; i < cl->length(); i++) {
      SATLiteral lit = (*cl)[i];
      unsigned v = lit.var();
      ASS_LE(v, varCnt);
      occurences[v] = SATClauseList::push(cl, occurences[v]);
      if (lit.isPositive()) {
        positiveOccurences[v]++;
      } else {
        negativeOccurences[v]++;
      }
    }
  }
  for (unsigned v = 1; v <= varCnt; v++) {
    // True when exactly one polarity occurs: 2 positive and 0 negative qualifies, while 0 and 0
    // does not.
    if ((positiveOccurences[v] == 0) != (negativeOccurences[v] == 0) && occurences[v]) {
      pureVars.push(v);
      env.statistics->satPureVarsEliminated++;
    }
  }
  if (pureVars.isEmpty()) {
    for (unsigned v = 1; v <= varCnt; v++) {
      freeCells(occurences[v]);
    }
    return false;
  }
  while (!pureVars.isEmpty()) {
    unsigned v = pureVars.pop();
    while (occurences[v]) {
      SATClause* cl = SATClauseList::pop(occurences[v]);
      // The clause may already have been removed through another pure variable; its counts must
      // not be lowered again.
      if (!cl->kept()) {
        continue;
      }
      cl->setKept(false);
      for (unsigned i = 0; i < cl->length(); i++) {
        SATLiteral lit = (*cl)[i];
        unsigned u = lit.var();
        int& mine = lit.isPositive() ? positiveOccurences[u] : negativeOccurences[u];
        int other = lit.isPositive() ? negativeOccurences[u] : positiveOccurences[u];
        mine--;
        // Removing a clause can make further variables pure. With {1,2}, {~2,3} and {~2,~3},
        // variable 1 removes the first clause, 2 is left with negative occurrences only, and the
        // other two go as well. Requiring a nonzero opposite count keeps a variable from being
        // queued twice.
        if (mine == 0 && other != 0 && occurences[u]) {
          pureVars.push(u);
          env.statistics->satPureVarsEliminated++;
        }
      }
    }
  }
  // Variables that did not become pure still own occurrence cells, and the next call overwrites
  // the list heads.
  for (unsigned v = 1; v <= varCnt; v++) {
    freeCells(occurences[v]);
  }
  SATClauseList::DelIterator it(clauses);
  while (it.hasNext()) {
    if (!it.next()->kept()) {
      it.del();
    }
  }
  return true;
}

SATClauseIterator Preprocess::filterPureLiterals(unsigned varCnt, SATClauseIterator clauses)
{
  SATClauseList* l = nullptr;
  while (clauses.hasNext()) {
    l = SATClauseList::push(clauses.next(), l);
  }
  // The result can be ignored because the list is filtered through the reference.
  filterPureLiterals(varCnt, l);
  return destructiveIterator(l);
}

void Preprocess::propagateUnits(SATClauseIterator clauses, SATClauseIterator& units, SATClauseIterator& nonUnits)
{
  static Lib::DHMap<unsigned, bool> unitBindings;
  static Lib::Stack<unsigned> removedLitIndexes;
  unitBindings.reset();

  SATClauseList* unitList = nullptr;
  SATClauseList* others = nullptr;

  while (clauses.hasNext()) {
    SATClause* cl = clauses.next();
    if (cl->length() != 1) {
      others = SATClauseList::push(cl, others);
      continue;
    }
    SATLiteral lit = (*cl)[0];
    bool bound;
    // The first unit on a variable fixes its value. A repeat enters neither list, and an opposite
    // unit ends the work with one empty clause as the sole output.
    if (!unitBindings.find(lit.var(), bound)) {
      unitList = SATClauseList::push(cl, unitList);
      unitBindings.insert(lit.var(), lit.isPositive());
    } else if (bound != lit.isPositive()) {
      freeCells(unitList);
      freeCells(others);
      units = SATClauseIterator::getEmpty();
      nonUnits = Lib::getVirtualIterator(Lib::SingletonIterator<SATClause*>(new (0) SATClause(0, true)));
      return;
    }
  }

  bool newUnit = true;
  // A new unit affects clauses later in the same pass, but those already visited need another.
  // Given {1}, {~1,2} and {~2,3,4}, the last clause may be visited before 2 is bound, and shrinks
  // to {3,4} in the next pass.
  while (newUnit) {
    newUnit = false;
    // A satisfied clause and one that became a unit leave the list; the others lose their false literals.
    SATClauseList::filterInPlace(others, [&](SATClause*& cl) {
      removedLitIndexes.reset();
      bool satisfied = false;
      SATLiteral lastUnbound;
      unsigned len = cl->length();
      for (unsigned i = 0; i < len; i++) {
        SATLiteral lit = (*cl)[i];
        bool bound;
        if (!unitBindings.find(lit.var(), bound)) {
          lastUnbound = lit;
        } else if (bound == lit.isPositive()) {
          satisfied = true;
          break;
        } else {
          removedLitIndexes.push(i);
        }
      }
      if (satisfied) {
        cl->destroy();
        return false;
      }
      if (removedLitIndexes.isEmpty()) {
        return true;
      }
      unsigned m = len - static_cast<unsigned>(removedLitIndexes.size());
      // Exactly one literal is unbound here, so lastUnbound is that literal and its new binding
      // cannot clash with an existing one.
      if (m == 1) {
        SATClause* unit = new (1) SATClause(1, true);
        (*unit)[0] = lastUnbound;
        unitList = SATClauseList::push(unit, unitList);
        unitBindings.insert(lastUnbound.var(), lastUnbound.isPositive());
        cl->destroy();
        newUnit = true;
        return false;
      }
      // m can be 0: with units 1 and 2, {~1,~2} loses both literals, and the resulting empty
      // clause stays among the non-units to show the contradiction.
      SATClause* shorter = new (m) SATClause(m, true);
      unsigned k = 0;
      size_t r = 0;
      for (unsigned i = 0; i < len; i++) {
        // The indexes were collected in ascending order, so one cursor suffices: with length 4 and
        // indexes 1 and 3 removed, literals 0 and 2 are copied.
        if (r < removedLitIndexes.size() && removedLitIndexes[r] == i) {
          r++;
          continue;
        }
        (*shorter)[k++] = (*cl)[i];
      }
      cl->destroy();
      cl = shorter;
      return true;
    });
  }
  units = destructiveIterator(unitList);
  nonUnits = destructiveIterator(others);
}

// The array is indexed by old variable and must cover every variable in the clauses. Clauses are
// rewritten in place, keeping polarities, and sorted again because renaming can change their
// order.
SATClauseIterator Preprocess::permutateVariables(unsigned, SATClauseIterator clauses, unsigned* permutation)
{
  SATClauseList* res = nullptr;
  while (clauses.hasNext()) {
    SATClause* cl = clauses.next();
    for (unsigned i = 0; i < cl->length(); i++) {
      SATLiteral lit = (*cl)[i];
      (*cl)[i] = SATLiteral(permutation[lit.var()], lit.polarity());
    }
    cl->sort();
    res = SATClauseList::push(cl, res);
  }
  return destructiveIterator(res);
}

SATClauseIterator Preprocess::generate(unsigned literalsPerClause, unsigned varCnt, float ratio)
{
  // The product is truncated: ratio 4.25 with 10 variables gives 42 clauses. Zero variables give
  // zero clauses, so the modulo below is not reached.
  unsigned clauseCnt = static_cast<unsigned>(ratio * static_cast<float>(varCnt));
  SATClauseList* res = nullptr;
  for (unsigned c = 0; c < clauseCnt; c++) {
    SATClause* cl = new (literalsPerClause) SATClause(literalsPerClause, true);
    for (unsigned i = 0; i < literalsPerClause; i++) {
      unsigned pol = Lib::Random::getBit() ? 1 : 0;
      // Variables are drawn independently, so a clause may repeat a literal or contain both
      // polarities. Polarity and variable come from different generators, and repeating a run
      // depends on the state of both.
      unsigned var = static_cast<unsigned>(std::rand()) % varCnt + 1;
      (*cl)[i] = SATLiteral(var, pol);
    }
    cl->sort();
    res = SATClauseList::push(cl, res);
  }
  return destructiveIterator(res);
}

} // namespace SAT
