// Inferences/InferenceEngine.cpp
//
// The engine base, the performer's convenience form and the two composites:
// the immediate one walks its list front to back and stops at the first
// simplifier that changes the clause; the generating one concatenates its
// engines' conclusion streams, asking an engine only once the previous stream
// has run dry.
#include "Inferences/InferenceEngine.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Inferences {

using Kernel::Clause;

const Shell::Options& InferenceEngine::getOptions() const
{
  ASS(_salg);
  return _salg->getOptions();
}

bool ForwardSimplificationPerformer::willPerform(Clause*)
{
  return true;
}

void ForwardSimplificationPerformer::perform(Clause* premise, Clause* replacement, Clause* premise2)
{
  if (premise2) {
    perform(Lib::getVirtualIterator(Lib::getConcatenatedIterator(Lib::SingletonIterator<Clause*>(premise),
                                                                 Lib::SingletonIterator<Clause*>(premise2))),
            replacement);
  } else if (premise) {
    perform(Lib::getVirtualIterator(Lib::SingletonIterator<Clause*>(premise)), replacement);
  } else {
    perform(ClauseIterator::getEmpty(), replacement);
  }
}

namespace {

/**
 * The concatenated conclusions of a list of engines. The iterator of the next
 * engine is asked for only when the current one is exhausted and the caller
 * asks for more.
 */
class GeneratingConcatenation : public Lib::IteratorCore<Clause*> {
public:
  GeneratingConcatenation(Lib::List<GeneratingInferenceEngine*>* rest, ClauseIterator first, Clause* premise)
      : _rest(rest), _curr(std::move(first)), _premise(premise) {}
  bool hasNext() override
  {
    while (!_curr.hasNext()) {
      if (!_rest) {
        return false;
      }
      _curr = _rest->head()->generateClauses(_premise);
      _rest = _rest->tail();
    }
    return true;
  }
  Clause* next() override { return _curr.next(); }

private:
  Lib::List<GeneratingInferenceEngine*>* _rest;
  ClauseIterator _curr;
  Clause* _premise;
};

} // namespace

CompositeGIE::~CompositeGIE()
{
  while (_inners) {
    GeneratingInferenceEngine* gie = GIList::pop(_inners);
    delete gie;
  }
}

void CompositeGIE::addFront(GeneratingInferenceEngine* gie)
{
  _inners = GIList::push(gie, _inners);
}

ClauseIterator CompositeGIE::generateClauses(Clause* premise)
{
  if (!_inners) {
    return ClauseIterator::getEmpty();
  }
  ClauseIterator first = _inners->head()->generateClauses(premise);
  return ClauseIterator(new GeneratingConcatenation(_inners->tail(), std::move(first), premise));
}

void CompositeGIE::attach(Saturation::SaturationAlgorithm* salg)
{
  GeneratingInferenceEngine::attach(salg);
  for (GIList* cell = _inners; cell; cell = cell->tail()) {
    cell->head()->attach(salg);
  }
}

void CompositeGIE::detach()
{
  for (GIList* cell = _inners; cell; cell = cell->tail()) {
    cell->head()->detach();
  }
  GeneratingInferenceEngine::detach();
}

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
