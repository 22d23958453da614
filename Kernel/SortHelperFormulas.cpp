// Kernel/SortHelperFormulas.cpp
//
// The sort of a variable of a formula. Formulas store no sorts: a variable has
// the sort expected where it first occurs in an atom, in subformula order.
// Variables that occur only in boolean terms are not found.
#include "Lib/Allocator.hpp"

#include "Kernel/SortHelper.hpp"

#include "Kernel/Formula.hpp"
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

} // namespace Kernel
