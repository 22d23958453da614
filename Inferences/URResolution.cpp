// Inferences/URResolution.cpp
//
// A partial inference (an item) holds, per literal position of its base
// clause, the current instance of the literal (null once resolved) and the unit
// that resolved it. Each position is processed over the whole list of items:
// an item branches into one copy per unifying unit and, while it may still keep
// one literal, a copy that keeps this one. Positions are taken heaviest
// literal first (most symbols per variable: fewest unit partners), and while at
// most one unresolved literal has variables no substitution is applied and the
// first unit found suffices, since further units could not change the result.
#include "Inferences/URResolution.hpp"

#include <utility>

#include "Lib/Environment.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Color.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;
using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;

namespace {

Color knownColor(Clause* cl)
{
  if (cl->color() == COLOR_INVALID) {
    cl->computeColor();
  }
  return cl->color();
}

/** Yields the clauses of a list it owns; cells not yet passed are freed with it. */
class OwnedClauseListIterator : public IteratorCore<Clause*> {
public:
  USE_ALLOCATOR(OwnedClauseListIterator);
  explicit OwnedClauseListIterator(List<Clause*>* l) : _list(l) {}
  ~OwnedClauseListIterator() override { List<Clause*>::destroy(_list); }
  bool hasNext() override { return _list != nullptr; }
  Clause* next() override { return List<Clause*>::pop(_list); }

private:
  List<Clause*>* _list;
};

} // namespace

struct URResolution::Item {
  USE_ALLOCATOR(URResolution::Item);

  Item(Clause* cl, bool selectedOnly, bool emptyClauseOnly)
      : _resolveAll(selectedOnly || emptyClauseOnly || cl->length() <= 1), _atMostOneNonGround(true),
        _cl(cl), _color(knownColor(cl)), _premises(cl->length()), _lits(cl->length()),
        _activeLength(selectedOnly ? cl->numSelected() : cl->length())
  {
    unsigned len = cl->length();
    ASS_LE(_activeLength, len);
    for (unsigned i = 0; i < len; i++) {
      _premises.push(nullptr);
      _lits.push((*cl)[i]);
    }
    updateAtMostOneNonGround();
  }
  Item(const Item&) = default;
  Item& operator=(const Item&) = delete;

  void updateAtMostOneNonGround()
  {
    unsigned nonGround = 0;
    for (size_t i = 0; i < _lits.size(); i++) {
      if (_lits[i] && !_lits[i]->ground()) {
        nonGround++;
      }
    }
    _atMostOneNonGround = nonGround <= 1;
  }

  /** Puts the literal with the most symbols beyond its variables among positions idx.. first. */
  void chooseLiteral(unsigned idx)
  {
    ASS_L(idx, _activeLength);
    if (idx + 1 == _activeLength) {
      return;
    }
    unsigned best = idx;
    int bestVal = literalValue(_lits[idx]);
    for (unsigned i = idx + 1; i < _activeLength; i++) {
      int val = literalValue(_lits[i]);
      if (val > bestVal) {
        best = i;
        bestVal = val;
      }
    }
    if (best != idx) {
      std::swap(_lits[idx], _lits[best]);
    }
  }

  static int literalValue(Literal* l)
  {
    ASS(l);
    return static_cast<int>(l->weight()) - static_cast<int>(l->distinctVars());
  }

  /** Records @b unit as resolving position @b idx and, when needed, instantiates the rest. */
  void resolve(unsigned idx, Clause* unit, Indexing::ResultSubstitution* subst, bool resultSide)
  {
    _lits[idx] = nullptr;
    _premises[idx] = unit;
    _color = static_cast<Color>(_color | unit->color());
    if (_atMostOneNonGround) {
      // Only the resolved literal could hold variables the substitution binds.
      return;
    }
    for (size_t i = 0; i < _lits.size(); i++) {
      Literal* l = _lits[i];
      if (l) {
        _lits[i] = resultSide ? subst->applyToResult(l) : subst->applyToQuery(l);
      }
    }
    updateAtMostOneNonGround();
  }

  /** The unit clause of the unresolved literals (the empty clause when none is left). */
  Clause* generateClause() const
  {
    Unit::UnitList* premises = new Unit::UnitList(_cl);
    unsigned age = _cl->age();
    unsigned len = _cl->length();
    for (unsigned i = 0; i < len; i++) {
      Clause* unit = _premises[i];
      if (unit) {
        premises = Unit::UnitList::push(unit, premises);
        if (unit->age() > age) {
          age = unit->age();
        }
      }
    }
    // At most one literal is left except in the selected-literals-only mode
    // when the clause had several literals beyond its selected ones: the
    // conclusion then keeps all of them, which is what resolving the selected
    // literals away gives.
    static Renaming normalizer;
    static Stack<Literal*> lits;
    normalizer.reset();
    lits.reset();
    for (size_t i = 0; i < _lits.size(); i++) {
      if (_lits[i]) {
        lits.push(normalizer.apply(_lits[i]));
      }
    }
    ASS(lits.size() <= 1 || _activeLength < len);
    Unit::InputType inpType = Unit::getInputType(premises);
    Inference* inf = new InferenceMany(Inference::UNIT_RESULTING_RESOLUTION, premises);
    Clause* res = Clause::fromStack(lits, inpType, inf);
    res->setAge(age + 1);
    env.statistics->urResolution++;
    return res;
  }

  bool _resolveAll;
  bool _atMostOneNonGround;
  Clause* _cl;
  Color _color;
  Stack<Clause*> _premises;
  Stack<Literal*> _lits;
  unsigned _activeLength;
};

URResolution::URResolution()
    : _emptyClauseOnly(false), _selectedOnly(false)
{
}

URResolution::URResolution(bool selectedOnly, Indexing::UnitClauseLiteralIndex* unitIndex,
                           Indexing::NonUnitClauseLiteralIndex* nonUnitIndex)
    : _emptyClauseOnly(false), _selectedOnly(selectedOnly), _unitIndex(unitIndex), _nonUnitIndex(nonUnitIndex)
{
}

void URResolution::attach(Saturation::SaturationAlgorithm* salg)
{
  GeneratingInferenceEngine::attach(salg);
  _unitIndex.request(_salg);
  _nonUnitIndex.request(_salg);
  _emptyClauseOnly = getOptions().unitResultingResolution() == Shell::Options::URResolution::EC_ONLY;
}

void URResolution::detach()
{
  ASS(_salg);
  _unitIndex.release(_salg);
  _nonUnitIndex.release(_salg);
  GeneratingInferenceEngine::detach();
}

URResolution::Item* URResolution::newItem(Clause* cl)
{
  return new Item(cl, _selectedOnly, _emptyClauseOnly);
}

void URResolution::processLiteral(ItemList*& items, unsigned idx)
{
  // The branches of each item take its place, in order: the copy that keeps
  // the literal, then one copy per unifying unit.
  Lib::ListBuilder<Item*> result;

  while (items) {
    Item* item = ItemList::pop(items);
    item->chooseLiteral(idx);
    Literal* lit = item->_lits[idx];
    ASS(lit);

    if (!item->_resolveAll) {
      Item* keeper = new Item(*item);
      keeper->_resolveAll = true;
      result.push(keeper);
    }

    SLQueryResultIterator unifs = _unitIndex->getUnifications(lit, true, true);
    while (unifs.hasNext()) {
      SLQueryResult unif = unifs.next();
      Clause* unit = unif.clause;
      if ((knownColor(unit) | item->_color) == COLOR_INVALID) {
        // Counted, so that a loop never calls a set with a skipped step saturated.
        Lib::env.statistics->inferencesSkippedDueToColors++;
        continue;
      }
      Item* branch = new Item(*item);
      branch->resolve(idx, unit, unif.substitution.ptr(), false);
      result.push(branch);
      if (item->_atMostOneNonGround) {
        break;
      }
    }
    delete item;
  }
  items = result.list();
}

void URResolution::finishItems(ItemList*& items, unsigned startIdx, ClauseList*& acc)
{
  ASS(items);
  unsigned activeLength = items->head()->_activeLength;
  for (unsigned idx = startIdx; idx < activeLength && items; idx++) {
    processLiteral(items, idx);
  }
  while (items) {
    Item* item = ItemList::pop(items);
    acc = ClauseList::push(item->generateClause(), acc);
    delete item;
  }
}

void URResolution::processAndGetClauses(Item* item, unsigned startIdx, ClauseList*& acc)
{
  ItemList* items = new ItemList(item);
  finishItems(items, startIdx, acc);
}

void URResolution::doBackwardInferences(Clause* cl, ClauseList*& acc)
{
  ASS_EQ(cl->length(), 1u);
  Literal* lit = (*cl)[0];
  Color unitColor = knownColor(cl);

  SLQueryResultIterator unifs = _nonUnitIndex->getUnifications(lit, true, true);
  while (unifs.hasNext()) {
    SLQueryResult unif = unifs.next();
    Clause* target = unif.clause;
    if ((knownColor(target) | unitColor) == COLOR_INVALID) {
      Lib::env.statistics->inferencesSkippedDueToColors++;
      continue;
    }
    Item* item = newItem(target);
    unsigned pos = target->getLiteralPosition(unif.literal);
    std::swap(item->_lits[0], item->_lits[pos]);
    item->resolve(0, cl, unif.substitution.ptr(), true);
    ItemList* items = new ItemList(item);
    finishItems(items, 1, acc);
  }
}

ClauseIterator URResolution::generateClauses(Clause* premise)
{
  ASS(_unitIndex.get());
  ASS(_nonUnitIndex.get());
  if (premise->isEmpty()) {
    return ClauseIterator::getEmpty();
  }
  TimeCounter tc(TimeCounterUnit::UNIT_RESULTING_RESOLUTION);

  ClauseList* res = nullptr;
  processAndGetClauses(newItem(premise), 0, res);
  if (premise->length() == 1) {
    doBackwardInferences(premise, res);
  }
  return ClauseIterator(new OwnedClauseListIterator(res));
}

} // namespace Inferences
