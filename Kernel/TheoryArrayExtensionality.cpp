// Kernel/TheoryArrayExtensionality.cpp
//
// The Skolem function of the extensionality axiom of an array sort: for two
// arrays it names an index at which they differ. Each array sort gets one such
// function, made on first use and kept by the theory object; the signature
// names it as every Skolem function and it gets the type a Skolem function of
// its sorts gets (as Shell::Skolem::addSkolemFunction makes one).
#include "Kernel/Theory.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

namespace Kernel {

unsigned Theory::getArrayExtSkolemFunction(unsigned sort)
{
  Lib::DHMap<unsigned, unsigned>& functions = theory_obj._arrayExtSkolemFunctions;
  unsigned fun;
  if (functions.find(sort, fun)) {
    return fun;
  }
  if (!isArraySort(sort)) {
    INVALID_OPERATION("array extensionality function of a sort that is no array sort");
  }
  const Sorts::ArraySort* info = static_cast<const Sorts::ArraySort*>(Lib::env.sorts->sortInfo(sort));
  StructuredSortInterpretation selectOp =
      info->valueSort() == Sorts::SORT_BOOLEAN ? ARRAY_BOOL_SELECT : ARRAY_SELECT;
  Interpretation store = static_cast<Interpretation>(
      theory_obj._structuredSortInterpretations.get(StructuredSortKey(sort, ARRAY_STORE)));
  Interpretation select = static_cast<Interpretation>(
      theory_obj._structuredSortInterpretations.get(StructuredSortKey(sort, selectOp)));

  unsigned arraySort = getArrayOperationSort(store);
  unsigned argumentSorts[2] = {arraySort, arraySort};
  fun = Lib::env.signature->addSkolemFunction(2, "arrayDiff");
  Lib::env.signature->functionSymbol(fun)->setType(new FunctionType(2, argumentSorts, getArrayDomainSort(select)));
  functions.insert(sort, fun);
  return fun;
}

} // namespace Kernel
