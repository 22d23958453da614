// Kernel/SortHelperFormulaSorts.cpp
//
// Collecting the sorts of the variables of formulas and units into a map from
// variable to sort. Atoms give their variables the sorts of their argument
// positions; a boolean term standing as a formula has the boolean sort. The
// first sort recorded for a variable wins.
#include "Lib/Allocator.hpp"

#include "Kernel/SortHelper.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubformulaIterator.hpp"

namespace Kernel {

void SortHelper::collectVariableSorts(Formula* f, Lib::DHMap<unsigned, unsigned>& map)
{
  SubformulaIterator sfi(f);
  while (sfi.hasNext()) {
    Formula* sub = sfi.next();
    switch (sub->connective()) {
    case LITERAL:
      collectVariableSorts(sub->literal(), map);
      break;
    case BOOL_TERM: {
      TermList t = sub->getBooleanTerm();
      if (t.isOrdinaryVar()) {
        map.insert(t.var(), Sorts::SORT_BOOLEAN);
      } else if (t.isTerm()) {
        collectVariableSortsSpecialTerm(t.term(), Sorts::SORT_BOOLEAN, map);
      }
      break;
    }
    default:
      break;
    }
  }
}

void SortHelper::collectVariableSorts(Unit* u, Lib::DHMap<unsigned, unsigned>& map)
{
  if (!u->isClause()) {
    collectVariableSorts(static_cast<FormulaUnit*>(u)->formula(), map);
    return;
  }
  Clause* cl = u->asClause();
  unsigned length = cl->length();
  for (unsigned i = 0; i < length; i++) {
    collectVariableSorts((*cl)[i], map);
  }
}

} // namespace Kernel
