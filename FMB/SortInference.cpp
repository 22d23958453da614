// FMB/SortInference.cpp
//
// One union-find over all symbol positions; per clause a union-find over its
// variables joins what two-variable equalities relate, and every position a
// variable class occurs at is joined. Marks record positions a positive
// equality touches: such a sort can need more elements than it has constants.
#include "FMB/SortInference.hpp"

#include <iostream>

#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/IntUnionFind.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

namespace FMB {

using namespace Kernel;

namespace {

// A symbol past the end of the array counts as kept, so an array shorter than the signature, even
// an empty one, is accepted.
bool deleted(const Lib::DArray<unsigned>& del, unsigned symbol)
{
  return symbol < del.size() && del[symbol] != 0;
}

} // namespace

// Works on positions rather than symbols: variables merge positions into classes, the classes
// become sorts, and the constants, functions and marks of a sort decide its bound. Sorts are
// numbered only after the last clause, since any clause can still merge two classes. The result is
// allocated here and handed to the caller; nothing in this function frees it.
InferredSorts* SortInference::apply(const Lib::Stack<Clause*>& clauses,
    const Lib::DArray<unsigned>& deletedFunctions, const Lib::DArray<unsigned>& deletedPredicates)
{
  Signature* sig = Lib::env.signature;
  // Taken before any fresh constant is added. Ids from funs upwards are therefore constants made
  // below, which have no entry in firstFunctionPos and no position in posSort.
  unsigned funs = sig->functionCount();
  unsigned preds = sig->predicateCount();
  bool quiet = Lib::env.options->mode() == Shell::Options::Mode::TARVEX;

  // 1. Positions: functions (value first, then arguments), then predicates from 1.
  Lib::DArray<unsigned> firstFunctionPos(funs);
  Lib::DArray<unsigned> firstPredicatePos(preds);
  // Example: with functions a (arity 0) and f (arity 1) and one kept predicate p (arity 1), the
  // value of a is position 0, the value of f is 1, the argument of f is 2 and that of p is 3.
  // Deleted symbols keep a 0 that means nothing, so deleted() must be tested before a first
  // position is used.
  unsigned positions = 0;
  for (unsigned f = 0; f < funs; f++) {
    firstFunctionPos[f] = 0;
    if (deleted(deletedFunctions, f)) {
      continue;
    }
    firstFunctionPos[f] = positions;
    positions += sig->functionArity(f) + 1;
  }
  for (unsigned p = 0; p < preds; p++) {
    firstPredicatePos[p] = 0;
    // Predicate 0 is equality. It gets no positions, because its sides are related through
    // variables and function values instead.
    if (p == 0 || deleted(deletedPredicates, p)) {
      continue;
    }
    firstPredicatePos[p] = positions;
    positions += sig->predicateArity(p);
  }
  // Without functions and with only predicates of arity 0 there is nothing to number; one dummy
  // position keeps the arrays and the union-find from having size 0.
  if (positions == 0) {
    positions = 1;
  }

  // 2.-3. Join positions through the variables of each clause.
  Lib::IntUnionFind posUF(static_cast<int>(positions));
  Lib::DArray<bool> posMarked(positions);
  for (unsigned i = 0; i < positions; i++) {
    posMarked[i] = false;
  }
  Lib::Stack<Lib::Stack<unsigned>> varPositions;
  Lib::DArray<bool> varMarked;
  for (size_t ci = 0; ci < clauses.size(); ci++) {
    Clause* c = clauses[ci];
    unsigned vars = c->varCnt();
    // The stacks grow to the largest variable count seen so far and are emptied for each clause,
    // because a variable number has meaning only inside its own clause.
    while (varPositions.size() < vars) {
      varPositions.push(Lib::Stack<unsigned>());
    }
    for (unsigned v = 0; v < vars; v++) {
      varPositions[v].reset();
    }
    varMarked.ensure(vars);
    for (unsigned v = 0; v < vars; v++) {
      varMarked[v] = false;
    }
    // The extra element keeps the size above 0 for a clause without variables.
    Lib::IntUnionFind varUF(static_cast<int>(vars + 1));

    for (unsigned li = 0; li < c->length(); li++) {
      Literal* l = (*c)[li];
      if (l->isEquality()) {
        TermList first = *l->nthArgument(0);
        TermList second = *l->nthArgument(1);
        if (first.isVar() && second.isVar()) {
          // Joined whatever the polarity: x = y and x != y both compare elements, so the two
          // variables must share a sort.
          varUF.doUnion(static_cast<int>(first.var()), static_cast<int>(second.var()));
          if (l->isPositive()) {
            varMarked[first.var()] = true;
            varMarked[second.var()] = true;
          }
          continue;
        }
        // The variable may stand on either side. The value of the function term is then treated as
        // one more occurrence of x, which ties the value's sort to the other places of x.
        Term* t = first.isVar() ? second.term() : first.term();
        TermList x = first.isVar() ? first : second;
        // Flat clauses with variables numbered below varCnt: every argument is one of them.
        ASS(x.isVar() && !deleted(deletedFunctions, t->functor()));
        ASS_L(x.var(), vars);
        unsigned base = firstFunctionPos[t->functor()];
        varPositions[x.var()].push(base);
        unsigned i = 1;
        for (const TermList* a = t->args(); !a->isEmpty(); a = a->next(), i++) {
          ASS(a->isVar());
          ASS_L(a->var(), vars);
          varPositions[a->var()].push(base + i);
        }
        // Only a positive equation marks the value position. A negative one such as a != x still
        // joins positions, but leaves the constant count usable as a bound.
        if (l->isPositive()) {
          posMarked[base] = true;
        }
        continue;
      }
      ASS(l->functor() != 0 && !deleted(deletedPredicates, l->functor()));
      unsigned base = firstPredicatePos[l->functor()];
      unsigned i = 0;
      for (const TermList* a = l->args(); !a->isEmpty(); a = a->next(), i++) {
        ASS(a->isVar());
        ASS_L(a->var(), vars);
        varPositions[a->var()].push(base + i);
      }
    }
    // Moves positions to the representative of each variable class. With x = y | p(x) | q(y), the
    // arguments of p and q land in one stack and are joined below, although no variable occurs in
    // both literals.
    for (unsigned v = 0; v < vars; v++) {
      unsigned root = static_cast<unsigned>(varUF.root(static_cast<int>(v)));
      if (root == v) {
        continue;
      }
      while (!varPositions[v].isEmpty()) {
        varPositions[root].push(varPositions[v].pop());
      }
      // The mark has to follow the positions, since after this loop only representatives hold any.
      if (varMarked[v]) {
        varMarked[root] = true;
      }
    }
    for (unsigned v = 0; v < vars; v++) {
      Lib::Stack<unsigned>& ps = varPositions[v];
      if (ps.size() < 2) {
        continue;
      }
      for (size_t i = 0; i < ps.size(); i++) {
        if (varMarked[v]) {
          posMarked[ps[i]] = true;
        }
        for (size_t j = i + 1; j < ps.size(); j++) {
          posUF.doUnion(static_cast<int>(ps[i]), static_cast<int>(ps[j]));
        }
      }
    }
  }

  // 4.-5. Number the sorts by first encounter: predicates, then functions.
  InferredSorts* res = new InferredSorts();
  Lib::DHMap<unsigned, unsigned> rootToSort;
  Lib::Stack<bool> sortMarked;
  Lib::DArray<unsigned> posSort(positions);
  // Gives the sort of a position, taking the next free number when its class is met for the first
  // time (getValuePtr is then true). Marks are collected position by position, so sortMarked is
  // final only after the two loops below have visited all positions of kept symbols.
  auto sortOf = [&](unsigned pos) {
    unsigned root = static_cast<unsigned>(posUF.root(static_cast<int>(pos)));
    unsigned* s;
    if (rootToSort.getValuePtr(root, s)) {
      *s = static_cast<unsigned>(sortMarked.size());
      sortMarked.push(false);
    }
    if (posMarked[pos]) {
      sortMarked[*s] = true;
    }
    posSort[pos] = *s;
    return *s;
  };
  for (unsigned p = 1; p < preds; p++) {
    if (deleted(deletedPredicates, p)) {
      continue;
    }
    for (unsigned i = 0; i < sig->predicateArity(p); i++) {
      sortOf(firstPredicatePos[p] + i);
    }
  }
  Lib::Stack<std::pair<unsigned, unsigned>> functionSorts; // (function, value sort)
  for (unsigned f = 0; f < funs; f++) {
    if (deleted(deletedFunctions, f)) {
      continue;
    }
    unsigned valueSort = sortOf(firstFunctionPos[f]);
    for (unsigned i = 1; i <= sig->functionArity(f); i++) {
      sortOf(firstFunctionPos[f] + i);
    }
    functionSorts.push(std::make_pair(f, valueSort));
  }
  unsigned sorts = static_cast<unsigned>(sortMarked.size());
  if (sorts == 0) {
    sorts = 1;
    sortMarked.push(false);
  }
  res->sortCount = sorts;
  res->constantsOfSort.ensure(sorts);
  res->functionsOfSort.ensure(sorts);
  // Done in a second step because the per-sort arrays need the final number of sorts.
  for (size_t i = 0; i < functionSorts.size(); i++) {
    unsigned f = functionSorts[i].first;
    unsigned s = functionSorts[i].second;
    if (sig->functionArity(f) == 0) {
      res->constantsOfSort[s].push(f);
    } else {
      res->functionsOfSort[s].push(f);
    }
  }

  // 6.-7. Fresh constants for sorts that have functions but no constant.
  if (!quiet) {
    std::cout << "Sort Inference information:" << std::endl;
  }
  for (unsigned s = 0; s < sorts; s++) {
    if (res->constantsOfSort[s].isEmpty() && !res->functionsOfSort[s].isEmpty()) {
      unsigned fresh = sig->addFreshFunction(0, "fmbFreshConstant");
      res->constantsOfSort[s].push(fresh);
    }
    if (!quiet && !res->constantsOfSort[s].isEmpty()) {
      std::cout << "Sort " << s << " has " << res->constantsOfSort[s].size() << " constants and "
                << res->functionsOfSort[s].size() << " functions" << std::endl;
    }
  }

  // 8. Bounds.
  Lib::DArray<unsigned> bound(sorts);
  for (unsigned s = 0; s < sorts; s++) {
    // Every sort with a function has a constant: the domain of each sort is never empty.
    ASS(res->functionsOfSort[s].isEmpty() || !res->constantsOfSort[s].isEmpty());
    // Functions can yield new elements and a marked sort can need more than its constants, so
    // neither gets a finite bound. Otherwise constants a and b alone give 2, and a sort met only
    // at argument positions gives 1, as its domain must still hold an element.
    if (!res->functionsOfSort[s].isEmpty() || sortMarked[s]) {
      bound[s] = InferredSorts::UNBOUNDED;
    } else {
      size_t c = res->constantsOfSort[s].size();
      bound[s] = c == 0 ? 1 : static_cast<unsigned>(c);
    }
  }

  // 9. Bounds of every position.
  unsigned allFuns = sig->functionCount();
  res->functionBounds.ensure(allFuns);
  res->functionSorts.ensure(allFuns);
  res->predicateBounds.ensure(preds);
  for (unsigned f = 0; f < allFuns; f++) {
    res->functionBounds[f].ensure(0);
    res->functionSorts[f].ensure(0);
  }
  for (unsigned p = 0; p < preds; p++) {
    res->predicateBounds[p].ensure(0);
  }
  for (unsigned f = 0; f < funs; f++) {
    if (deleted(deletedFunctions, f)) {
      continue;
    }
    unsigned arity = sig->functionArity(f);
    res->functionBounds[f].ensure(arity + 1);
    res->functionSorts[f].ensure(arity + 1);
    for (unsigned i = 0; i <= arity; i++) {
      res->functionBounds[f][i] = bound[posSort[firstFunctionPos[f] + i]];
      res->functionSorts[f][i] = posSort[firstFunctionPos[f] + i];
    }
  }
  for (unsigned s = 0; s < sorts; s++) {
    const Lib::Stack<unsigned>& cs = res->constantsOfSort[s];
    // A fresh constant is the only one of its sort and so on top. An id below funs means that the
    // sort had constants of its own, which the loop above has already filled in.
    if (!cs.isEmpty() && cs.top() >= funs) {
      res->functionBounds[cs.top()].ensure(1);
      res->functionBounds[cs.top()][0] = bound[s];
      res->functionSorts[cs.top()].ensure(1);
      res->functionSorts[cs.top()][0] = s;
    }
  }
  for (unsigned p = 1; p < preds; p++) {
    if (deleted(deletedPredicates, p)) {
      continue;
    }
    unsigned arity = sig->predicateArity(p);
    res->predicateBounds[p].ensure(arity);
    for (unsigned i = 0; i < arity; i++) {
      res->predicateBounds[p][i] = bound[posSort[firstPredicatePos[p] + i]];
    }
  }
  return res;
}

} // namespace FMB
