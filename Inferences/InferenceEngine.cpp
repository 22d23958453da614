// Inferences/InferenceEngine.cpp
//
// The composite immediate simplifier: walks its list front to back and stops
// at the first simplifier that changes the clause.
#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

CompositeISE::~CompositeISE()
{
  while (_inners) {
    ImmediateSimplificationEngine* ise = ISList::pop(_inners);
    delete ise;
  }
}

void CompositeISE::addFront(ImmediateSimplificationEngine* ise)
{
  _inners = ISList::push(ise, _inners);
}

Kernel::Clause* CompositeISE::simplify(Kernel::Clause* cl)
{
  if (!cl) {
    return nullptr;
  }
  for (ISList* cell = _inners; cell; cell = cell->tail()) {
    Kernel::Clause* res = cell->head()->simplify(cl);
    if (res != cl) {
      return res;
    }
  }
  return cl;
}

void CompositeISE::attach(Saturation::SaturationAlgorithm* salg)
{
  ImmediateSimplificationEngine::attach(salg);
  for (ISList* cell = _inners; cell; cell = cell->tail()) {
    cell->head()->attach(salg);
  }
}

void CompositeISE::detach()
{
  for (ISList* cell = _inners; cell; cell = cell->tail()) {
    cell->head()->detach();
  }
  ImmediateSimplificationEngine::detach();
}

} // namespace Inferences
