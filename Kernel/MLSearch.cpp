// Kernel/MLSearch.cpp
//
// The variable numbering of a base literal for the multi-literal search.
#include "Kernel/MLSearch.hpp"

#include "Lib/BinaryHeap.hpp"
#include "Lib/Int.hpp"

#include "Kernel/TermIterators.hpp"

namespace Kernel {

unsigned MLSearch::numberVariables(Literal* lit, Lib::DHMap<unsigned, unsigned>& positions, unsigned*& varNumCursor)
{
  static Lib::BinaryHeap<unsigned, Lib::Int> varNums;
  positions.reset();
  varNums.reset();

  VariableIterator vit(lit);
  while (vit.hasNext()) {
    varNums.insert(vit.next().var());
  }
  unsigned varCnt = 0;
  while (!varNums.isEmpty()) {
    unsigned var = varNums.pop();
    if (positions.insert(var, varCnt)) {
      *varNumCursor++ = var;
      varCnt++;
    }
  }
  return varCnt;
}

} // namespace Kernel
