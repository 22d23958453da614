// Shell/EqResWithDeletion.cpp
//
// A pass tests the literals in clause order until one qualifies; the rest are
// kept unchanged on a static stack and then passed through the one-binding
// substitution. The chain is built in a loop, so any number of resolvable
// literals costs constant stack depth.
#include "Shell/EqResWithDeletion.hpp"

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;

namespace {

/**
 * Whether @b lit is a negative equality with a variable side that does not
 * occur in the other side, trying the first argument as the variable before
 * the second; @b var and @b term receive the binding of the first case that
 * applies and whose variable @b isFree accepts.
 */
template<class Pred>
bool resolvable(Literal* lit, unsigned& var, TermList& term, Pred isFree)
{
  if (!lit->isEquality() || !lit->isNegative()) {
    return false;
  }
  TermList a = *lit->nthArgument(0);
  TermList b = *lit->nthArgument(1);
  if (a.isOrdinaryVar() && !b.containsSubterm(a) && isFree(a.var())) {
    var = a.var();
    term = b;
    return true;
  }
  if (b.isOrdinaryVar() && !a.containsSubterm(b) && isFree(b.var())) {
    var = b.var();
    term = a;
    return true;
  }
  return false;
}

} // namespace

bool EqResWithDeletion::scan(Literal* lit)
{
  unsigned var;
  TermList term;
  if (!resolvable(lit, var, term, [this](unsigned v) { return !_subst.find(v); })) {
    return false;
  }
  return _subst.insert(var, term);
}

TermList EqResWithDeletion::apply(unsigned var)
{
  TermList res;
  if (_subst.find(var, res)) {
    return res;
  }
  return TermList::makeVar(var);
}

Clause* EqResWithDeletion::apply(Clause* cl)
{
  static Lib::Stack<Literal*> resLits(8);

  Clause* c = cl;
  for (;;) {
    _subst.reset();
    resLits.reset();

    unsigned n = c->length();
    if (n == 0) {
      return c;
    }
    bool bound = false;
    for (unsigned i = 0; i < n; i++) {
      Literal* lit = (*c)[i];
      if (!bound) {
        unsigned var;
        TermList term;
        if (resolvable(lit, var, term, [](unsigned) { return true; })) {
          _subst.insert(var, term);
          bound = true;
          continue;
        }
      }
      resLits.push(lit);
    }
    if (!bound) {
      return c;
    }

    unsigned m = static_cast<unsigned>(resLits.size());
    Clause* next = new (m) Clause(m, c->inputType(), new Inference1(Inference::EQUALITY_RESOLUTION, c));
    for (unsigned i = 0; i < m; i++) {
      (*next)[i] = Kernel::SubstHelper::apply(resLits[i], *this);
    }
    next->setAge(c->age());
    c = next;
  }
}

bool EqResWithDeletion::apply(Lib::List<Unit*>*& units)
{
  bool modified = false;
  for (Lib::List<Unit*>* cell = units; cell; cell = cell->tail()) {
    // The pipeline runs this step after clausification; a formula unit is left alone.
    if (!cell->head()->isClause()) {
      continue;
    }
    Clause* cl = static_cast<Clause*>(cell->head());
    Clause* res = apply(cl);
    if (res != cl) {
      cell->setHead(res);
      modified = true;
    }
  }
  return modified;
}

void EqResWithDeletion::apply(Kernel::Problem& prb)
{
  if (apply(prb.units())) {
    prb.invalidateByRemoval();
  }
}

} // namespace Shell
