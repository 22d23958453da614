// Kernel/InferenceStore.cpp
//
// The store's premise access, unit identifiers and side tables.
#include "Lib/Allocator.hpp"

#include "Kernel/InferenceStore.hpp"

#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/ScopedPtr.hpp"

#include "Kernel/Unit.hpp"

namespace Kernel {

using Lib::List;
using Lib::VirtualIterator;

namespace {

/**
 * Yields the cells of a list it owns, freeing each as it passes it; cells left
 * when the iterator is dropped early are freed with it.
 */
class ParentIterator : public Lib::IteratorCore<Unit*>
{
public:
  explicit ParentIterator(List<Unit*>* list) : _list(list) {}
  ~ParentIterator() override { List<Unit*>::destroy(_list); }
  bool hasNext() override { return _list != nullptr; }
  Unit* next() override { return List<Unit*>::pop(_list); }

private:
  List<Unit*>* _list;
};

size_t fullInferenceSize(unsigned premiseCount)
{
  return sizeof(InferenceStore::FullInference) +
         (premiseCount ? premiseCount - 1 : 0) * sizeof(Unit*);
}

} // namespace

void* InferenceStore::FullInference::operator new(size_t, unsigned premiseCount)
{
  return ALLOC_KNOWN(fullInferenceSize(premiseCount), "InferenceStore::FullInference");
}

void InferenceStore::FullInference::operator delete(void* ptr, unsigned premiseCount)
{
  DEALLOC_KNOWN(ptr, fullInferenceSize(premiseCount), "InferenceStore::FullInference");
}

void InferenceStore::FullInference::increasePremiseRefCounters()
{
  for (unsigned i = 0; i < csize; i++) {
    premises[i]->incRefCnt();
  }
}

InferenceStore* InferenceStore::instance()
{
  static Lib::ScopedPtr<InferenceStore> inst(new InferenceStore());
  return inst.ptr();
}

VirtualIterator<Unit*> InferenceStore::getParents(Unit* unit, Inference::Rule& rule)
{
  Inference* inf = unit->inference();
  inf->minimizePremises();
  rule = inf->rule();

  // A copy in the record's order, appended at the last cell.
  Lib::ListBuilder<Unit*> premises;
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    premises.push(inf->next(it));
  }
  if (premises.isEmpty()) {
    return VirtualIterator<Unit*>::getEmpty();
  }
  return VirtualIterator<Unit*>(new ParentIterator(premises.list()));
}

VirtualIterator<Unit*> InferenceStore::getParents(Unit* unit)
{
  Inference::Rule rule;
  return getParents(unit, rule);
}

vstring InferenceStore::getUnitIdStr(Unit* unit)
{
  return Lib::Int::toString(unit->number());
}

void InferenceStore::recordSplittingNameLiteral(Unit* unit, Literal* lit)
{
  _splittingNameLiterals.insert(unit, lit);
}

void InferenceStore::recordIntroducedSymbol(Unit* unit, bool func, unsigned number)
{
  SymbolStack* symbols;
  _introducedSymbols.getValuePtr(unit->number(), symbols);
  symbols->push(SymbolId(func, number));
}

} // namespace Kernel
