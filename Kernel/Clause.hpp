// Kernel/Clause.hpp
//
// The clause of the whole prover: a disjunction of shared literals, derived by
// an inference and held by the containers and indexes of proof search, by the
// problem, by the proof store and by the inference records of its conclusions.
//
// A clause is one block: the header and, right behind it, the literal array.
// It caches its weight and colour and has no virtual functions (units dispatch
// on their kind bit). Clauses are reference-counted: one that is in no
// container, has no references and was made after preprocessing is freed at
// once, and freeing releases its premises, which may be freed in turn. That
// release walks a work stack rather than recursing, so a derivation chain of
// any length is freed in constant stack depth.
#ifndef KERNEL_CLAUSE_HPP
#define KERNEL_CLAUSE_HPP

#include <cstddef>
#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Unit.hpp"

namespace Shell {
class Options;
}

namespace Kernel {

class Inference;
class Literal;

class Clause : public Unit
{
public:
  /** The split levels a clause depends on: sorted, immutable, shared between equal sets. */
  typedef Lib::SharedSet<unsigned> SplitSet;

  /** The container a clause is in. */
  enum Store : unsigned {
    PASSIVE = 0,
    ACTIVE = 1,
    UNPROCESSED = 2,
    NONE = 3,
    SELECTED = 4
  };

  /** The largest literal count a clause can hold. */
  static constexpr unsigned MAX_LENGTH = (1u << 26) - 1;

  /** Header and literals in one block; the same count must go to the constructor. */
  void* operator new(size_t, unsigned length);
  /** Returns a block made for @b length literals (also when the constructor throws). */
  void operator delete(void* ptr, unsigned length);

  /** The header of a clause of @b length literals; the maker fills the literals. */
  Clause(unsigned length, InputType inputType, Inference* inference);

  Clause(const Clause&) = delete;
  Clause& operator=(const Clause&) = delete;

  /** A clause of the literals of @b lits, bottom first. */
  static Clause* fromStack(const Lib::Stack<Literal*>& lits, InputType inputType, Inference* inference);

  /** A clause of the literals that @b lits yields, in its order. */
  template<class Iter>
  static Clause* fromIterator(Iter lits, InputType inputType, Inference* inference)
  {
    static Lib::Stack<Literal*> st;
    st.reset();
    while (lits.hasNext()) {
      st.push(lits.next());
    }
    return fromStack(st, inputType, inference);
  }

  /** A copy of @b source (same literals, age and split set) derived by literal reordering. */
  static Clause* fromClause(Clause* source);

  // ---- Lifetime ----

  /** Frees the clause and every premise that becomes unnecessary through it. */
  void destroy();
  void destroyIfUnnecessary()
  {
    if (shouldBeDestroyed()) {
      destroy();
    }
  }
  /** Frees the block and the literal-position map; the inference record stays. */
  void destroyExceptInferenceObject();
  /** In no container, unreferenced, and made after preprocessing. */
  bool shouldBeDestroyed() const
  {
    return _store == NONE && _refCnt == 0 && _firstNonPreprocessingNumber != 0 &&
           number() >= _firstNonPreprocessingNumber;
  }
  /** Stores @b store; NONE frees an unnecessary clause at once. */
  void setStore(Store store);
  Store store() const { return _store; }
  unsigned refCnt() const { return _refCnt; }

  // ---- Literals ----

  unsigned length() const { return _length; }
  bool isEmpty() const { return _length == 0; }
  Literal*& operator[](size_t index)
  {
    ASS_L(index, _length);
    return _literals[index];
  }
  Literal* operator[](size_t index) const
  {
    ASS_L(index, _length);
    return _literals[index];
  }
  Literal** literals() { return _literals; }

  // ---- Plain fields ----

  unsigned age() const { return _age; }
  void setAge(unsigned age) { _age = age; }
  /** The number of selected literals, which literal selection keeps at the front. */
  unsigned numSelected() const { return _numSelected; }
  void setSelected(unsigned count)
  {
    ASS_LE(count, _length);
    _numSelected = count;
  }

  const SplitSet* splits() const { return _splits; }
  void setSplits(const SplitSet* splits) { _splits = splits; }
  bool noSplits() const;
  /** The size of the split set, 0 without one. */
  unsigned splitWeight() const;

  /** The saturation loop received the clause as input. */
  bool isInput() const { return _input; }
  void setInput(bool value) { _input = value; }
  /** The extensionality clause container holds the clause. */
  bool isExtensionality() const { return _extensionality; }
  void setExtensionality(bool value) { _extensionality = value; }
  /** The clause stems from an input unit of role extensionality. */
  bool isTaggedExtensionality() const { return _extensionalityTag; }
  /** The splitter built the clause as a component. */
  bool isComponent() const { return _component; }
  void setComponent(bool value) { _component = value; }
  /** Kept by the active container; adding a marked clause again fires nothing. */
  bool inActive() const { return _inActive; }
  void setInActive(bool value) { _inActive = value; }

  /** Advanced whenever the clause's standing under split assumptions changes. */
  unsigned getReductionTimestamp() const { return _reductionTimestamp; }
  void incReductionTimestamp() { _reductionTimestamp++; }

  int getNumActiveSplits() const { return _numActiveSplits; }
  void setNumActiveSplits(int count) { _numActiveSplits = count; }
  void incNumActiveSplits() { _numActiveSplits++; }
  void decNumActiveSplits() { _numActiveSplits--; }

  // ---- Weight and colour ----

  /** The cached weight, computed first while the cache holds 0. */
  unsigned weight()
  {
    if (!_weight) {
      computeWeight();
    }
    return _weight;
  }
  void computeWeight();
  /** The cached colour field; COLOR_INVALID when not computed (or mixed). */
  Color color() const { return static_cast<Color>(_color); }
  void computeColor();
  /** Overrides the cached colour (the splitter adds the colours of the components a clause depends on). */
  void updateColor(Color color) { _color = color; }
  unsigned getNumeralWeight();
  /** The weight by which clauses are selected. */
  float getEffectiveWeight(const Shell::Options& opt);

  // ---- Queries ----

  bool isGround();
  bool isPropositional();
  bool isHorn();
  bool skip();

  // ---- Variables ----

  void collectVars(Lib::DHSet<unsigned>& acc);
  /** The number of distinct variables. */
  unsigned varCnt();
  /** The distinct variables, collected when the iterator is made. */
  Lib::VirtualIterator<unsigned> getVariableIterator();

  // ---- Literal positions ----

  /** The first index at which @b lit stands; @b lit must be a literal of the clause. */
  unsigned getLiteralPosition(Literal* lit);
  /** Brings the position map up to date after the literals were permuted. */
  void notifyLiteralReorder();

  // ---- Auxiliary value ----

  /** Starts a new epoch, invalidating the auxiliary values of all clauses. */
  static void newAuxEpoch();
  void attachAux(void* value)
  {
    _auxTimestamp = _auxCurrTimestamp;
    _auxData = value;
  }
  bool hasAuxInEpoch() const { return _auxTimestamp == _auxCurrTimestamp; }
  void* auxValue() const { return _auxData; }

  // ---- Text ----

  vstring toString() const;
  vstring nonPropToString() const;
  vstring toTPTPString() const;
  vstring toNiceString() const;
  Lib::VirtualIterator<vstring> toSimpleClauseStrings();

  static uint64_t _auxCurrTimestamp;

private:
  friend class Unit;

  static size_t blockSize(unsigned length)
  {
    return sizeof(Clause) + (length ? length - 1 : 0) * sizeof(Literal*);
  }
  vstring splitsToString() const;

  unsigned _length : 26;
  unsigned _color : 2;
  unsigned _input : 1;
  unsigned _extensionality : 1;
  unsigned _extensionalityTag : 1;
  unsigned _component : 1;
  unsigned _numSelected;
  unsigned _age;
  unsigned _weight;
  Store _store;
  bool _inActive;
  unsigned _refCnt;
  unsigned _reductionTimestamp;
  Lib::DHMap<Literal*, unsigned>* _literalPositions;
  const SplitSet* _splits;
  int _numActiveSplits;
  uint64_t _auxTimestamp;
  void* _auxData;
  Literal* _literals[1];
};

/**
 * A stack of clauses whose holder keeps one reference on each: it increments a
 * clause's count when it pushes it and releases it once done with a popped one.
 * The stack itself never touches counts.
 */
typedef Lib::Stack<Clause*> RCClauseStack;

} // namespace Kernel

#endif // KERNEL_CLAUSE_HPP
