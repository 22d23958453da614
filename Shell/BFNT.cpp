// Shell/BFNT.cpp
//
// Translation works on a literal stack like clause flattening: each
// non-variable argument becomes a fresh variable named by a negative
// equality, which in turn becomes a negative graph-predicate literal.
#include "Shell/BFNT.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

#include "FMB/ClauseFlattening.hpp"

namespace Shell {

using namespace Kernel;

using FMB::ClauseFlattening;

// The predicate is made once per object, so the clauses from apply and the distinctness clauses
// from create speak about the same equalish.
BFNT::BFNT(Property*)
{
  _equalishPredicate = Lib::env.signature->addFreshPredicate(2, "equalish");
}

// The input list is left as it is. Results gather in _translatedClauses, so a second call adds to
// the first; create reads them from there.
void BFNT::apply(Lib::List<Unit*>* units)
{
  for (Lib::List<Unit*>::Iterator it(units); it.hasNext();) {
    Unit* u = it.next();
    ASS(u->isClause());
    Clause* res = apply(static_cast<Clause*>(u));
    _translatedClauses.push(res);
    std::cout << "Flat: " << res->toString() << std::endl;
  }
}

// The clause translation relies on this step: with no X != Y left, every negative equality it
// meets has a non-variable side to turn into a graph literal.
Clause* BFNT::resolveNegativeVariableEqualities(Clause* cl)
{
  Clause* res = FMB::ClauseFlattening::resolveNegativeVariableEqualities(cl);
  if (res != cl) {
    std::cout << "EqRes: " << res->toString() << std::endl;
  }
  return res;
}

// Example: p(f(a)) becomes p(X0) with f(a) != X0 put on the work stack; that gives ~f(X1,X0) and a
// != X1, which gives ~a(X1). The result is p(X0) | ~f(X1,X0) | ~a(X1).
Clause* BFNT::apply(Clause* cl)
{
  Clause* c = resolveNegativeVariableEqualities(cl);
  // Signed, so that a clause without variables starts its fresh ones at X0.
  int maxVar = -1;
  VariableIterator vit;
  for (unsigned i = 0; i < c->length(); i++) {
    vit.reset((*c)[i]);
    while (vit.hasNext()) {
      maxVar = std::max(maxVar, static_cast<int>(vit.next().var()));
    }
  }
  unsigned nextVar = static_cast<unsigned>(maxVar + 1);

  // Static stacks are shared by all calls, so this method must not be re-entered while the loop
  // runs.
  static Lib::Stack<Literal*> work;
  static Lib::Stack<Literal*> result;
  static Lib::Stack<TermList> args;
  ClauseFlattening::startWork(c, work, result);
  bool changed = false;
  Signature* sig = Lib::env.signature;

  while (!work.isEmpty()) {
    Literal* l = work.pop();
    if (l->isEquality() && l->isNegative()) {
      changed = true;
      TermList s = *l->nthArgument(0);
      TermList t = *l->nthArgument(1);
      // Sharing one variable keeps the meaning: f(a) != b becomes f(a) != X | b != X. Both parts
      // then have a variable side and take the path below.
      if (!s.isVar() && !t.isVar()) {
        TermList x = TermList::makeVar(nextVar++);
        unsigned sort = SortHelper::getEqualityArgumentSort(l);
        work.push(Literal::createEquality(false, s, x, sort));
        work.push(Literal::createEquality(false, t, x, sort));
        continue;
      }
      TermList x = s.isVar() ? s : t;
      Term* f = s.isVar() ? t.term() : s.term();
      ClauseFlattening::variableArguments(f, nextVar, work, args);
      args.push(x);
      unsigned graph;
      // One graph predicate per function across all clauses; create later writes one totality
      // clause for each entry of this map.
      if (!_graphPredicates.find(f->functor(), graph)) {
        graph = sig->addFreshPredicate(f->arity() + 1, sig->functionName(f->functor()).c_str());
        _graphPredicates.insert(f->functor(), graph);
      }
      result.push(Literal::create(graph, f->arity() + 1, false, false, &args[0]));
      continue;
    }
    if (l->isEquality()) {
      changed = true;
      TermList s = *l->nthArgument(0);
      TermList t = *l->nthArgument(1);
      unsigned sort = SortHelper::getEqualityArgumentSort(l);
      if (!s.isVar()) {
        TermList x = TermList::makeVar(nextVar++);
        work.push(Literal::createEquality(false, s, x, sort));
        s = x;
      }
      if (!t.isVar()) {
        TermList y = TermList::makeVar(nextVar++);
        work.push(Literal::createEquality(false, t, y, sort));
        t = y;
      }
      result.push(Literal::create2(_equalishPredicate, true, s, t));
      continue;
    }
    if (ClauseFlattening::variableArguments(l, nextVar, work, args)) {
      changed = true;
      result.push(Literal::create(l, &args[0]));
    } else {
      result.push(l);
    }
  }
  if (!changed) {
    // Returns c and not cl, since resolving variable equalities may already have replaced the
    // clause.
    return c;
  }
  return Clause::fromStack(result, c->inputType(), new Inference1(Inference::BNFT_FLATTENING, c));
}

// Call after apply, which supplies the clauses and graph predicates. Domain constants are kept
// between calls, so k can exceed n after a larger size.
Lib::List<Unit*>* BFNT::create(unsigned n)
{
  while (_domainConstants.size() < n) {
    _domainConstants.push(Term::createConstant(Lib::Int::toString(static_cast<unsigned>(_domainConstants.size()) + 1)));
  }
  unsigned k = static_cast<unsigned>(_domainConstants.size());
  Lib::List<Unit*>* res = nullptr;

  for (unsigned i = 0; i < k; i++) {
    // Both orders are stated because no clause makes equalish symmetric: three constants give six
    // unit clauses.
    for (unsigned j = 0; j < k; j++) {
      if (i == j) {
        continue;
      }
      Lib::Stack<Literal*> lits;
      lits.push(Literal::create2(_equalishPredicate, false, TermList(_domainConstants[i]),
          TermList(_domainConstants[j])));
      Clause* c = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::BNFT_DISTINCT));
      std::cout << "EqProxy: " << c->toString() << std::endl;
      res = Lib::List<Unit*>::push(c, res);
    }
  }

  unsigned constants = 0;
  Lib::Map<unsigned, unsigned>::Iterator git(_graphPredicates);
  Lib::Stack<TermList> args;
  while (git.hasNext()) {
    unsigned graph = git.next();
    unsigned arity = Lib::env.signature->predicateArity(graph);
    unsigned limit = n;
    // Arity 1 is the graph of a constant. Domain elements are interchangeable, so the first
    // constant may be fixed to element 1, the second to 1 or 2, and so on: with n = 3, four
    // constants get 1, 2, 3 and 3 literals.
    if (arity == 1) {
      constants++;
      limit = std::min(limit, constants);
    }
    Lib::Stack<Literal*> lits;
    for (unsigned q = 0; q < limit; q++) {
      args.reset();
      for (unsigned v = 0; v + 1 < arity; v++) {
        args.push(TermList::makeVar(v));
      }
      args.push(TermList(_domainConstants[q]));
      lits.push(Literal::create(graph, arity, true, false, &args[0]));
    }
    // For a binary f and n = 2 this is f(X0,X1,1) | f(X0,X1,2). No clause demands a unique value:
    // translated clauses hold graph predicates only negatively, so dropping surplus values from a
    // model keeps them true.
    Clause* c = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::BNFT_TOTALITY));
    std::cout << "Tot: " << c->toString() << std::endl;
    res = Lib::List<Unit*>::push(c, res);
  }

  // Pushing from the back puts the translated clauses first in the list, in the order they were
  // translated.
  for (size_t i = _translatedClauses.size(); i > 0; i--) {
    res = Lib::List<Unit*>::push(_translatedClauses[i - 1], res);
  }
  return res;
}

Problem* BFNT::createProblem(unsigned n)
{
  return new Problem(create(n));
}

} // namespace Shell
