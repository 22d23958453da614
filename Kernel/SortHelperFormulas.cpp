// Kernel/SortHelperFormulas.cpp
//
// Sorts of the variables of formulas and units. Formulas store no sorts: a
// variable has the sort expected where it occurs in an atom, and a boolean term
// standing as a formula has the boolean sort. The single-variable question
// takes the first atom in subformula order that contains the variable; the
// collection into a map records the first sort found for each variable.
// Variables that occur in no atom and in no boolean term get no sort.
#include "Lib/Allocator.hpp"

#include "Kernel/SortHelper.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubformulaIterator.hpp"

namespace Kernel {

bool SortHelper::tryGetVariableSort(unsigned var, Formula* f, unsigned& result)
{
  TermList v = TermList::makeVar(var);
  SubformulaIterator sfi(f);
  while (sfi.hasNext()) {
    Formula* sub = sfi.next();
    if (sub->connective() != LITERAL) {
      continue;
    }
    Literal* lit = sub->literal();
    if (lit->containsSubterm(v)) {
      return tryGetVariableSort(v, lit, result);
    }
  }
  return false;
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
