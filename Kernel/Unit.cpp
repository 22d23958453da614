// Kernel/Unit.cpp
//
// The unit counters, construction, the operations that dispatch on the kind
// (references, colour, text, variables, atoms), unit priorities, the inference
// text, and Lib::Hash::hash of a unit (here, as Lib knows no units). Priorities
// are computed over the derivation with an explicit stack and memoised in the
// environment's map, so deep derivations need no deep recursion.
#include "Lib/Allocator.hpp"

#include "Kernel/Unit.hpp"

#include <ostream>

#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

using Lib::env;

unsigned Unit::_lastNumber = 0;
unsigned Unit::_firstNonPreprocessingNumber = 0;

Unit::Unit(Kind kind, Inference* inference, InputType inputType)
  : _number(++_lastNumber),
    _kind(kind),
    _inputType(inputType),
    _inheritedColor(COLOR_INVALID),
    _included(0),
    _inference(inference),
    _ancestor(-1)
{
  Inference::Rule rule = inference->rule();
  if (rule == Inference::INPUT || rule == Inference::NEGATED_CONJECTURE) {
    _ancestor = static_cast<int>(_number);
    return;
  }
  Inference::Iterator it = inference->iterator();
  if (inference->hasNext(it)) {
    _ancestor = inference->next(it)->_ancestor;
  }
}

Unit::InputType Unit::getInputType(UnitList* units)
{
  InputType result = units->head()->inputType();
  for (UnitList* cell = units->tail(); cell; cell = cell->tail()) {
    result = getInputType(result, cell->head()->inputType());
  }
  return result;
}

void Unit::incRefCnt()
{
  if (isClause()) {
    asClause()->_refCnt++;
  }
}

void Unit::decRefCnt()
{
  if (isClause()) {
    Clause* cl = asClause();
    // A release without a matching take would free a clause still held elsewhere.
    ASS_G(cl->_refCnt, 0u);
    cl->_refCnt--;
    cl->destroyIfUnnecessary();
  }
}

Clause* Unit::asClause()
{
  return static_cast<Clause*>(this);
}

const Clause* Unit::asClause() const
{
  return static_cast<const Clause*>(this);
}

Color Unit::getColor()
{
  if (!isClause()) {
    return static_cast<FormulaUnit*>(this)->getColor();
  }
  Clause* cl = asClause();
  if (cl->color() == COLOR_INVALID) {
    cl->computeColor();
  }
  return cl->color();
}

void Unit::destroy()
{
  if (!isClause()) {
    static_cast<FormulaUnit*>(this)->destroy();
    return;
  }
  asClause()->destroy();
}

vstring Unit::toString() const
{
  if (!isClause()) {
    return static_cast<FormulaUnit*>(const_cast<Unit*>(this))->toString();
  }
  return asClause()->toString();
}

unsigned Unit::varCnt()
{
  if (!isClause()) {
    return static_cast<FormulaUnit*>(this)->varCnt();
  }
  return asClause()->varCnt();
}

Formula* Unit::getFormula()
{
  if (!isClause()) {
    return Formula::quantify(static_cast<FormulaUnit*>(this)->formula());
  }
  return Formula::fromClause(asClause());
}

void Unit::collectAtoms(Lib::Stack<Literal*>& acc)
{
  if (!isClause()) {
    static_cast<FormulaUnit*>(this)->formula()->collectAtoms(acc);
    return;
  }
  Clause* cl = asClause();
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* lit = (*cl)[i];
    acc.push(lit->isPositive() ? lit : Literal::complementaryLiteral(lit));
  }
}

void Unit::collectPredicates(Lib::Stack<unsigned>& acc)
{
  if (!isClause()) {
    static_cast<FormulaUnit*>(this)->formula()->collectPredicates(acc);
    return;
  }
  Clause* cl = asClause();
  for (unsigned i = 0; i < cl->length(); i++) {
    acc.push((*cl)[i]->functor());
  }
}

std::ostream& operator<<(std::ostream& out, const Unit& unit)
{
  return out << unit.toString();
}

namespace {

/**
 * The priority of @b u when it follows without looking at premises: false when
 * it must be computed from them.
 */
bool fixedPriority(Unit* u, Lib::DHMap<Unit*, unsigned>& priorities, unsigned& result)
{
  switch (u->inference()->rule()) {
  case Inference::EQUALITY_PROXY_DEFINITION:
  case Inference::THEORY_AXIOM:
    result = static_cast<unsigned>(env.maxClausePriority);
    return true;
  case Inference::SKOLEM_PREDICATE_INTRODUCTION:
    result = 2;
    return true;
  default:
    break;
  }
  if (priorities.find(u, result)) {
    return true;
  }
  switch (u->inference()->rule()) {
  case Inference::INPUT:
  case Inference::NEGATED_CONJECTURE:
  case Inference::SAT_SPLITTING_COMPONENT:
    result = 2;
    return true;
  default:
    return false;
  }
}

/** A unit whose priority waits for those of its premises. */
struct PriorityFrame
{
  Unit* unit;
  /** The size of the pending-premise stack below this unit's premises. */
  size_t base;
  unsigned sum;
  unsigned count;
};

/**
 * Puts the premises of @b u on @b pending under a new frame; false (and nothing
 * pushed) when @b u has no premises.
 */
bool pushPriorityFrame(Unit* u, Lib::Stack<PriorityFrame>& frames, Lib::Stack<Unit*>& pending)
{
  size_t base = pending.size();
  Lib::VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u);
  unsigned count = 0;
  while (parents.hasNext()) {
    pending.push(parents.next());
    count++;
  }
  if (count == 0) {
    return false;
  }
  frames.push(PriorityFrame{ u, base, 0, count });
  return true;
}

} // namespace

unsigned Unit::getPriority() const
{
  Lib::DHMap<Unit*, unsigned>* priorities = env.clausePriorities;
  if (!priorities) {
    return 1;
  }
  Unit* self = const_cast<Unit*>(this);
  unsigned result;
  if (fixedPriority(self, *priorities, result)) {
    return result;
  }

  // Post-order over the premises whose priority is neither fixed nor stored:
  // each such unit gets a frame, its premises wait on the pending stack above
  // the frame's base, and finishing a frame stores the unit's priority and adds
  // it to the frame below.
  static Lib::Stack<PriorityFrame> frames;
  static Lib::Stack<Unit*> pending;
  frames.reset();
  pending.reset();

  if (!pushPriorityFrame(self, frames, pending)) {
    return 2;
  }
  for (;;) {
    if (pending.size() > frames.top().base) {
      Unit* premise = pending.pop();
      unsigned premisePriority;
      if (fixedPriority(premise, *priorities, premisePriority)) {
        frames.top().sum += premisePriority;
      } else if (!pushPriorityFrame(premise, frames, pending)) {
        // A premise without premises of its own has 2, not stored.
        frames.top().sum += 2;
      }
      continue;
    }
    PriorityFrame done = frames.pop();
    result = done.sum / done.count;
    if (result == 0) {
      result = 1;
    }
    priorities->set(done.unit, result);
    if (frames.isEmpty()) {
      return result;
    }
    frames.top().sum += result;
  }
}

vstring Unit::inferenceAsString() const
{
  Inference::Rule rule;
  InferenceStore* store = InferenceStore::instance();
  Lib::VirtualIterator<Unit*> parents = store->getParents(const_cast<Unit*>(this), rule);
  vstring result = "[" + Inference::ruleName(rule);
  bool first = true;
  while (parents.hasNext()) {
    result += first ? " " : ",";
    first = false;
    result += store->getUnitIdStr(parents.next());
  }
  return result + "]";
}

} // namespace Kernel

namespace Lib {

// A unit hashes like its number, most significant byte first.
unsigned Hash::hash(Kernel::Unit* unit)
{
  if (!unit) {
    return 75663234u;
  }
  unsigned n = unit->number();
  unsigned h = FNV32_OFFSET_BASIS;
  h = (h ^ (n >> 24)) * FNV32_PRIME;
  h = (h ^ ((n >> 16) & 0xFF)) * FNV32_PRIME;
  h = (h ^ ((n >> 8) & 0xFF)) * FNV32_PRIME;
  h = (h ^ (n & 0xFF)) * FNV32_PRIME;
  return h;
}

} // namespace Lib
