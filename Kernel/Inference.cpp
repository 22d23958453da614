// Kernel/Inference.cpp
//
// Premise iteration, premise release and the printed rule names. The names are
// what proofs show: one switch over the rows of Kernel/InferenceRules.inc gives
// them exactly as printed.
#include "Lib/Allocator.hpp"

#include "Kernel/Inference.hpp"

#include "Kernel/Unit.hpp"

namespace Kernel {

// There are no premises to release here; the record kinds that have some override this.
void Inference::destroy()
{
  delete this;
}

Inference::Iterator Inference::iterator()
{
  Iterator it;
  it.integer = 0;
  return it;
}

bool Inference::hasNext(Iterator&)
{
  return false;
}

Unit* Inference::next(Iterator&)
{
  return nullptr;
}

// The reference taken here is given back by destroy, not by the destructor. Deleting the record
// directly therefore leaves the premise's count to the caller.
Inference1::Inference1(Rule rule, Unit* premise) : Inference(rule), _premise1(premise)
{
  premise->incRefCnt();
}

void Inference1::destroy()
{
  _premise1->decRefCnt();
  delete this;
}

Inference::Iterator Inference1::iterator()
{
  Iterator it;
  // The integer is the number of premises still to come: it starts at 1 and next sets it to 0.
  it.integer = 1;
  return it;
}

bool Inference1::hasNext(Iterator& it)
{
  return it.integer != 0;
}

Unit* Inference1::next(Iterator& it)
{
  it.integer = 0;
  return _premise1;
}

Inference2::Inference2(Rule rule, Unit* premise1, Unit* premise2)
  : Inference(rule), _premise1(premise1), _premise2(premise2)
{
  // A unit used as both premises is counted twice, and destroy releases it twice to match.
  premise1->incRefCnt();
  premise2->incRefCnt();
}

void Inference2::destroy()
{
  _premise1->decRefCnt();
  _premise2->decRefCnt();
  delete this;
}

Inference::Iterator Inference2::iterator()
{
  Iterator it;
  // Here the integer is the index of the next premise, so the walk goes 0, 1 and ends at 2.
  it.integer = 0;
  return it;
}

bool Inference2::hasNext(Iterator& it)
{
  return it.integer <= 1;
}

Unit* Inference2::next(Iterator& it)
{
  Unit* result = it.integer == 0 ? _premise1 : _premise2;
  it.integer++;
  return result;
}

InferenceMany::InferenceMany(Rule rule, UnitList* premises) : Inference(rule), _premises(premises)
{
  for (UnitList* cell = premises; cell; cell = cell->tail()) {
    cell->head()->incRefCnt();
  }
}

// Frees the list cells only; the premises' reference counts are left alone.
InferenceMany::~InferenceMany()
{
  UnitList::destroy(_premises);
}

void InferenceMany::destroy()
{
  // Releases the premises while the cells still exist; the delete below then frees the cells
  // through the destructor.
  for (UnitList* cell = _premises; cell; cell = cell->tail()) {
    cell->head()->decRefCnt();
  }
  delete this;
}

Inference::Iterator InferenceMany::iterator()
{
  Iterator it;
  // The position is the next unread cell, with null as the end, so an empty list is finished at
  // once.
  it.pointer = _premises;
  return it;
}

bool InferenceMany::hasNext(Iterator& it)
{
  return it.pointer != nullptr;
}

// Must follow a successful hasNext, because the cell is dereferenced without a check.
Unit* InferenceMany::next(Iterator& it)
{
  UnitList* cell = static_cast<UnitList*>(it.pointer);
  it.pointer = cell->tail();
  return cell->head();
}

// The switch has no default, so a number matching no row falls through to the text after it.
vstring Inference::ruleName(Rule rule)
{
  switch (rule) {
#define INFERENCE_RULE(id, name, ruleClass) \
  case id:                                  \
    return name;
#include "Kernel/InferenceRules.inc"
#undef INFERENCE_RULE
  }
  return "!UNKNOWN INFERENCE RULE!";
}

} // namespace Kernel
