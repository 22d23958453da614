// Kernel/Renaming.cpp
//
// Numbering by first occurrence, application through Kernel::SubstHelper and
// inversion. The hot static entry points (normalize, normalizeVariables) keep
// their renaming and variable iterator in function-local statics that are reset
// per call, so they allocate nothing once warm and are not re-entrant.
#include "Kernel/Renaming.hpp"

#include "Lib/Int.hpp"

#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

void Renaming::normalizeVariables(const Term* t)
{
  static VariableIterator vit;
  vit.reset(t);
  while (vit.hasNext()) {
    TermList v = vit.next();
    if (v.isOrdinaryVar()) {
      getOrBind(v.var());
    }
  }
}

void Renaming::normalizeVariables(TermList t)
{
  if (t.isOrdinaryVar()) {
    getOrBind(t.var());
  } else if (t.isTerm()) {
    normalizeVariables(t.term());
  }
}

Literal* Renaming::normalize(Literal* l)
{
  static Renaming n;
  n.reset();
  n.normalizeVariables(l);
  if (n.identity()) {
    return l;
  }
  return n.apply(l);
}

Term* Renaming::normalize(Term* t)
{
  static Renaming n;
  n.reset();
  n.normalizeVariables(t);
  if (n.identity()) {
    return t;
  }
  return n.apply(t);
}

void Renaming::makeInverse(const Renaming& other)
{
  Lib::DHMap<unsigned, unsigned, Lib::IdentityHash, Lib::Hash>::Iterator it(other._data);
  while (it.hasNext()) {
    unsigned var;
    unsigned number = it.next(var);
    _data.set(number, var);
    if (var >= _nextVar) {
      _nextVar = var + 1;
    }
  }
  _identity = other._identity;
}

Literal* Renaming::apply(Literal* l)
{
  if (_identity) {
    return l;
  }
  Applicator a(this);
  return SubstHelper::apply(l, a);
}

Term* Renaming::apply(Term* t)
{
  if (_identity) {
    return t;
  }
  Applicator a(this);
  return SubstHelper::apply(t, a);
}

TermList Renaming::apply(TermList t)
{
  if (t.isOrdinaryVar() && !_identity) {
    return TermList::makeVar(getOrBind(t.var()));
  }
  // Special variables pass; the empty marker, no valid input, is not read as a term.
  if (_identity || !t.isTerm()) {
    return t;
  }
  return TermList(apply(t.term()));
}

vstring Renaming::toString() const
{
  vstring res = "[";
  bool first = true;
  Lib::DHMap<unsigned, unsigned, Lib::IdentityHash, Lib::Hash>::Iterator it(_data);
  while (it.hasNext()) {
    unsigned var;
    unsigned number = it.next(var);
    if (!first) {
      res += ", ";
    }
    first = false;
    res += Lib::Int::toString(var) + " -> " + Lib::Int::toString(number);
  }
  return res + "]";
}

} // namespace Kernel
