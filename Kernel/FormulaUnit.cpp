// Kernel/FormulaUnit.cpp
//
// Release, variable count, colour and text of formula units.
#include "Lib/Allocator.hpp"

#include "Kernel/FormulaUnit.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaVarIterator.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/SubformulaIterator.hpp"

namespace Kernel {

void FormulaUnit::destroy()
{
  // As for clauses: no priority entry outlives its unit.
  if (Lib::env.clausePriorities) {
    Lib::env.clausePriorities->remove(this);
  }
  // The record is reached through a member, so it has to go before the unit does. Its destroy also
  // drops the references it holds on its premises.
  _inference->destroy();
  delete this;
}

// Free variables count once each, while quantifier lists count entry by entry, so a variable bound
// by two quantifiers adds two. For ![X0]: p(X0,X1) the walk yields X1 and the list adds one,
// giving 2.
unsigned FormulaUnit::varCnt() const
{
  unsigned count = 0;
  FormulaVarIterator fvi(_formula);
  while (fvi.hasNext()) {
    fvi.next();
    count++;
  }
  SubformulaIterator sfi(_formula);
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() == FORALL || f->connective() == EXISTS) {
      count += static_cast<unsigned>(VarList::length(f->vars()));
    }
  }
  return count;
}

Color FormulaUnit::getColor() const
{
  return _formula->getColor();
}

vstring FormulaUnit::toString() const
{
  return Lib::Int::toString(number()) + ". " + _formula->toString() + " " + inferenceAsString();
}

} // namespace Kernel
