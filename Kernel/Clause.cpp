// Kernel/Clause.cpp
//
// Clause construction and disposal, colour and weight, variable queries,
// literal positions, the auxiliary slot and the text forms. Disposal releases
// premises through one reusable work stack, so freeing a derivation chain of
// any length takes constant stack depth.
#include "Lib/Allocator.hpp"

#include "Kernel/Clause.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/PersistentIterator.hpp"

#include "Shell/Options.hpp"

#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Theory.hpp"

namespace Kernel {

using Lib::Stack;

uint64_t Clause::_auxCurrTimestamp = 0;

void* Clause::operator new(size_t, unsigned length)
{
  return ALLOC_KNOWN(blockSize(length), "Clause");
}

void Clause::operator delete(void* ptr, unsigned length)
{
  DEALLOC_KNOWN(ptr, blockSize(length), "Clause");
}

Clause::Clause(unsigned length, InputType inputType, Inference* inference)
  : Unit(Unit::CLAUSE, inference, inputType),
    _length(length),
    _color(COLOR_INVALID),
    _input(0),
    _extensionality(0),
    _extensionalityTag(0),
    _component(0),
    _numSelected(0),
    _age(0),
    _weight(0),
    _store(NONE),
    _inActive(false),
    _refCnt(0),
    _reductionTimestamp(0),
    _literalPositions(nullptr),
    _splits(nullptr),
    _numActiveSplits(0),
    _auxTimestamp(0),
    _auxData(nullptr)
{
  // The length field has 26 bits: a longer clause would wrap to a short one.
  ASS_LE(length, MAX_LENGTH);
  // Every clause is derived by something; proofs and premise release read it.
  ASS(inference);
  if (inputType == Unit::EXTENSIONALITY) {
    setInputType(Unit::AXIOM);
    _extensionalityTag = 1;
  }
}

Clause* Clause::fromStack(const Stack<Literal*>& lits, InputType inputType, Inference* inference)
{
  unsigned length = static_cast<unsigned>(lits.size());
  Clause* res = new (length) Clause(length, inputType, inference);
  for (unsigned i = 0; i < length; i++) {
    ASS(lits[i]);
    res->_literals[i] = lits[i];
  }
  return res;
}

Clause* Clause::fromClause(Clause* source)
{
  Inference* inf = new Inference1(Inference::LITERAL_REORDERING, source);
  Clause* res = fromIterator(Lib::ArrayishObjectIterator<Clause>(*source), source->inputType(), inf);
  res->setAge(source->age());
  res->setSplits(source->splits());
  return res;
}

void Clause::destroy()
{
  // A container would keep a dangling pointer.
  ASS_EQ(_store, NONE);
  static Stack<Clause*> toDestroy(32);

  Clause* current = this;
  for (;;) {
    Inference* inf = current->_inference;
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      Unit* premise = inf->next(it);
      if (!premise->isClause()) {
        continue;
      }
      Clause* cl = premise->asClause();
      ASS_G(cl->_refCnt, 0u);
      cl->_refCnt--;
      if (cl->shouldBeDestroyed()) {
        toDestroy.push(cl);
      }
    }
    // The plain destructor frees the record without touching the premises again.
    delete inf;
    current->destroyExceptInferenceObject();
    if (toDestroy.isEmpty()) {
      return;
    }
    current = toDestroy.pop();
  }
}

void Clause::destroyExceptInferenceObject()
{
  // Priorities are kept by the unit's address: the entry must not outlive the
  // clause (a later clause at the same address would inherit it, and the map
  // reads the units it holds when it grows).
  if (Lib::env.clausePriorities) {
    Lib::env.clausePriorities->remove(this);
  }
  if (_literalPositions) {
    delete _literalPositions;
  }
  unsigned length = _length;
  this->~Clause();
  operator delete(this, length);
}

void Clause::setStore(Store store)
{
  ASS_LE(store, SELECTED);
  _store = store;
  if (store == NONE) {
    destroyIfUnnecessary();
  }
}

bool Clause::noSplits() const
{
  return !_splits || _splits->isEmpty();
}

unsigned Clause::splitWeight() const
{
  return _splits ? static_cast<unsigned>(_splits->size()) : 0;
}

unsigned Clause::getLiteralPosition(Literal* lit)
{
  // Short clauses take the last position without looking: the literal must be there.
  switch (_length) {
  case 1:
    ASS_EQ(_literals[0], lit);
    return 0;
  case 2:
    ASS(_literals[0] == lit || _literals[1] == lit);
    return _literals[0] == lit ? 0 : 1;
  case 3:
    ASS(_literals[0] == lit || _literals[1] == lit || _literals[2] == lit);
    if (_literals[0] == lit) {
      return 0;
    }
    return _literals[1] == lit ? 1 : 2;
  default:
    if (!_literalPositions) {
      _literalPositions = new Lib::DHMap<Literal*, unsigned>();
      notifyLiteralReorder();
    }
    return _literalPositions->get(lit);
  }
}

void Clause::notifyLiteralReorder()
{
  if (!_literalPositions) {
    return;
  }
  _literalPositions->reset();
  // insert keeps the first index of a literal that occurs more than once.
  for (unsigned i = 0; i < _length; i++) {
    _literalPositions->insert(_literals[i], i);
  }
}

void Clause::newAuxEpoch()
{
  _auxCurrTimestamp++;
  if (_auxCurrTimestamp == 0) {
    INVALID_OPERATION("Auxiliary clause value timestamp overflow!");
  }
}

vstring Clause::splitsToString() const
{
  if (noSplits()) {
    return "";
  }
  return " {" + _splits->toString() + "}";
}

void Clause::computeColor()
{
  Color color = COLOR_TRANSPARENT;
  if (Lib::env.colorsInUse) {
    unsigned bits = COLOR_TRANSPARENT;
    for (unsigned i = 0; i < _length; i++) {
      bits |= _literals[i]->color();
    }
    color = static_cast<Color>(bits);
  }
  _color = color;
}

void Clause::computeWeight()
{
  // Unsigned arithmetic: sums and the priority factor wrap.
  unsigned w = 0;
  for (unsigned i = 0; i < _length; i++) {
    w += _literals[i]->weight();
  }
  if (Lib::env.options->nonliteralsInClauseWeight()) {
    w += splitWeight();
  }
  if (w) {
    w *= getPriority();
  }
  _weight = w;
}

namespace {

/** The position of the highest set bit of @b x, 0 for 0. */
unsigned highestBit(unsigned x)
{
  unsigned result = 0;
  while (x >>= 1) {
    result++;
  }
  return result;
}

/** The absolute value of a signed 32-bit number as an unsigned one. */
unsigned magnitude(int x)
{
  return x < 0 ? 0u - static_cast<unsigned>(x) : static_cast<unsigned>(x);
}

} // namespace

unsigned Clause::getNumeralWeight()
{
  unsigned result = 0;
  for (unsigned i = 0; i < _length; i++) {
    Literal* lit = _literals[i];
    if (!lit->hasInterpretedConstants()) {
      continue;
    }
    NonVariableIterator nvi(lit);
    while (nvi.hasNext()) {
      Term* t = nvi.next().term();
      if (t->arity() != 0) {
        continue;
      }
      int k = 0;
      IntegerConstantType intValue;
      RationalConstantType ratValue;
      RealConstantType realValue;
      if (Theory::tryInterpretConstant(t, intValue)) {
        k = static_cast<int>(highestBit(magnitude(intValue.toInner()))) - 1;
      } else if (Theory::tryInterpretConstant(t, ratValue)) {
        k = static_cast<int>(highestBit(magnitude(ratValue.numerator().toInner())) +
                             highestBit(magnitude(ratValue.denominator().toInner()))) - 2;
      } else if (Theory::tryInterpretConstant(t, realValue)) {
        k = static_cast<int>(highestBit(magnitude(realValue.numerator().toInner())) +
                             highestBit(magnitude(realValue.denominator().toInner()))) - 2;
      }
      if (k > 0) {
        result += static_cast<unsigned>(k);
      }
    }
  }
  return result;
}

float Clause::getEffectiveWeight(const Shell::Options& opt)
{
  // Read once per process: later option objects do not change the coefficient.
  static float nongoalWeightCoef = opt.nongoalWeightCoefficient();

  unsigned w = weight();
  if (opt.increasedNumeralWeight()) {
    w = 2 * w + getNumeralWeight();
  }
  float coef = inputType() == Unit::AXIOM ? nongoalWeightCoef : 1.0f;
  return coef * static_cast<float>(w);
}

bool Clause::isGround()
{
  for (unsigned i = 0; i < _length; i++) {
    if (!_literals[i]->ground()) {
      return false;
    }
  }
  return true;
}

bool Clause::isPropositional()
{
  for (unsigned i = 0; i < _length; i++) {
    if (_literals[i]->arity() > 0) {
      return false;
    }
  }
  return true;
}

bool Clause::isHorn()
{
  bool positive = false;
  for (unsigned i = 0; i < _length; i++) {
    if (_literals[i]->isPositive()) {
      if (positive) {
        return false;
      }
      positive = true;
    }
  }
  return true;
}

bool Clause::skip()
{
  for (unsigned i = 0; i < _length; i++) {
    if (!_literals[i]->skip()) {
      return false;
    }
  }
  return true;
}

void Clause::collectVars(Lib::DHSet<unsigned>& acc)
{
  for (unsigned i = 0; i < _length; i++) {
    VariableIterator vit(_literals[i]);
    while (vit.hasNext()) {
      acc.insert(vit.next().var());
    }
  }
}

unsigned Clause::varCnt()
{
  static Lib::DHSet<unsigned> vars;
  vars.reset();
  collectVars(vars);
  return static_cast<unsigned>(vars.size());
}

Lib::VirtualIterator<unsigned> Clause::getVariableIterator()
{
  static Stack<unsigned> vars;
  vars.reset();
  for (unsigned i = 0; i < _length; i++) {
    VariableIterator vit(_literals[i]);
    while (vit.hasNext()) {
      vars.push(vit.next().var());
    }
  }
  if (vars.isEmpty()) {
    return Lib::VirtualIterator<unsigned>::getEmpty();
  }
  return Lib::getUniquePersistentIterator(Stack<unsigned>::Iterator(vars));
}

vstring Clause::nonPropToString() const
{
  if (_length == 0) {
    return "$false";
  }
  vstring result = _literals[0]->toString();
  for (unsigned i = 1; i < _length; i++) {
    result += " | ";
    result += _literals[i]->toString();
  }
  return result;
}

vstring Clause::toTPTPString() const
{
  return nonPropToString();
}

vstring Clause::toNiceString() const
{
  return nonPropToString() + splitsToString();
}

Lib::VirtualIterator<vstring> Clause::toSimpleClauseStrings()
{
  return Lib::getVirtualIterator(Lib::SingletonIterator<vstring>(nonPropToString()));
}

vstring Clause::toString() const
{
  // The text may compute and cache the colour and the weight.
  Clause* self = const_cast<Clause*>(this);
  vstring result = Lib::Int::toString(number()) + ". " + nonPropToString() + splitsToString();
  if (Lib::env.colorsInUse) {
    if (self->color() == COLOR_INVALID) {
      self->computeColor();
    }
    result += " C" + Lib::Int::toString(static_cast<unsigned>(self->color())) + " ";
  }
  result += " (" + Lib::Int::toString(_age) + ":" + Lib::Int::toString(self->weight());
  if (_numSelected) {
    result += ":" + Lib::Int::toString(_numSelected);
  }
  result += ") " + inferenceAsString();
  return result;
}

} // namespace Kernel
