// Inferences/Factoring.cpp
//
// The factor stream enumerates the position pairs (i, j) with i selected and
// i < j, in order of i then j, and for each pair the unifiers of the two
// literals in one variable bank. A conclusion is built while its unifier is in
// force; asking for the next unifier or pair backtracks the bindings, so one
// substitution serves the whole premise.
#include "Inferences/Factoring.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;
using Kernel::RobSubstitution;

class Factoring::FactorIterator : public Lib::IteratorCore<Clause*>
{
public:
  USE_ALLOCATOR(FactorIterator);

  FactorIterator(Clause* premise)
      : _premise(premise), _length(premise->length()), _selected(premise->numSelected()), _i(0), _j(0),
        _unifiers(Lib::VirtualIterator<RobSubstitution*>::getEmpty()), _dropped(nullptr)
  {
    ASS_LE(_selected, _length);
  }

  ~FactorIterator() override
  {
    // The unifier stream backtracks its bindings in the substitution, which
    // therefore must still exist.
    _unifiers = Lib::VirtualIterator<RobSubstitution*>::getEmpty();
  }

  bool hasNext() override
  {
    while (!_unifiers.hasNext()) {
      if (!advancePair()) {
        return false;
      }
    }
    return true;
  }

  Clause* next() override
  {
    RobSubstitution* subst = _unifiers.next();
    unsigned newLength = _length - 1;
    Clause* res = new (newLength)
        Clause(newLength, _premise->inputType(), new Inference1(Inference::FACTORING, _premise));
    unsigned next = 0;
    for (unsigned k = 0; k < _length; k++) {
      Literal* l = (*_premise)[k];
      if (l != _dropped) {
        (*res)[next++] = subst->apply(l, 0);
      }
    }
    ASS_EQ(next, newLength);
    res->setAge(_premise->age() + 1);
    Lib::env.statistics->factoring++;
    return res;
  }

private:
  /** Moves to the next pair whose first literal is not an equality and starts its unifiers; false at the end. */
  bool advancePair()
  {
    // Drop the finished stream first: it undoes its bindings.
    _unifiers = Lib::VirtualIterator<RobSubstitution*>::getEmpty();
    for (;;) {
      if (_i >= _selected) {
        return false;
      }
      if (_j <= _i) {
        _j = _i + 1;
      } else {
        _j++;
      }
      if (_j >= _length) {
        _i++;
        _j = 0;
        continue;
      }
      Literal* li = (*_premise)[_i];
      if (li->isEquality()) {
        continue;
      }
      _dropped = (*_premise)[_j];
      _unifiers = _subst.unifiers(li, 0, _dropped, 0, false);
      return true;
    }
  }

  Clause* _premise;
  unsigned _length;
  unsigned _selected;
  unsigned _i;
  unsigned _j;
  RobSubstitution _subst;
  Lib::VirtualIterator<RobSubstitution*> _unifiers;
  /** The second literal of the current pair, left out of the factor. */
  Literal* _dropped;
};

ClauseIterator Factoring::generateClauses(Clause* premise)
{
  if (premise->length() < 2) {
    return ClauseIterator::getEmpty();
  }
  if (premise->numSelected() == 1 && !_salg->getLiteralSelector().isPositiveForSelection((*premise)[0])) {
    return ClauseIterator::getEmpty();
  }
  return ClauseIterator(new FactorIterator(premise));
}

} // namespace Inferences
