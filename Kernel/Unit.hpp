// Kernel/Unit.hpp
//
// Base of the two kinds of derivation steps, clauses and formula units. Each
// unit takes a number from a global counter at construction, so numbers are
// unique and rise in order of creation; proofs show them, and the number taken
// when preprocessing ends separates the clauses that may be freed on their own
// (those made later) from the rest.
//
// A unit has no virtual functions: the operations that differ between clauses
// and formula units dispatch on the kind bit, which keeps the clause header
// free of a vtable pointer. The unit owns its inference record.
#ifndef KERNEL_UNIT_HPP
#define KERNEL_UNIT_HPP

#include <iosfwd>

#include "Lib/VString.hpp"

#include "Kernel/Color.hpp"

namespace Lib {
template<typename T> class List;
template<typename T> class Stack;
}

namespace Kernel {

class Clause;
class Formula;
class Inference;
class Literal;

class Unit
{
public:
  enum Kind {
    CLAUSE = 0,
    FORMULA = 1
  };

  /** Input roles; combining them takes the larger value, so a conjecture dominates. */
  enum InputType {
    AXIOM = 0,
    HYPOTHESIS = 1,
    CONJECTURE = 2,
    NEGATED_CONJECTURE = 3,
    CLAIM = 4,
    EXTENSIONALITY = 5
  };

  typedef Lib::List<Unit*> UnitList;

  /** The units made from now on are made after preprocessing. */
  static void onPreprocessingEnd() { _firstNonPreprocessingNumber = _lastNumber + 1; }

  static InputType getInputType(InputType t1, InputType t2) { return t1 > t2 ? t1 : t2; }
  /** The largest input type among the units of a non-empty list. */
  static InputType getInputType(UnitList* units);

  unsigned number() const { return _number; }
  Kind kind() const { return static_cast<Kind>(_kind); }
  bool isClause() const { return _kind == CLAUSE; }
  InputType inputType() const { return static_cast<InputType>(_inputType); }
  void setInputType(InputType type) { _inputType = type; }
  /** The colour taken over from the input for interpolation; COLOR_INVALID unless set. */
  Color inheritedColor() const { return static_cast<Color>(_inheritedColor); }
  void setInheritedColor(Color color) { _inheritedColor = color; }
  /** Whether the unit was read from an included file (or derived from one by preprocessing). */
  bool included() const { return _included; }
  void markIncluded() { _included = 1; }
  Inference* inference() const { return _inference; }
  /** Gives the unit @b inference; the caller has released the record it had. */
  void setInference(Inference* inference) { _inference = inference; }
  /**
   * The number of the input unit at the root of the chain of first premises, or
   * -1 when that chain ends in a unit without premises that is not an input.
   */
  int ancestor() const { return _ancestor; }

  /** A clause gains a reference; a formula unit is not counted. */
  void incRefCnt();
  /** A clause loses a reference and is freed if nothing needs it any more. */
  void decRefCnt();

  Clause* asClause();
  const Clause* asClause() const;

  Color getColor();
  void destroy();
  vstring toString() const;
  unsigned varCnt();
  /** The universal closure of a formula unit's formula, or a new formula for a clause. */
  Formula* getFormula();
  void collectAtoms(Lib::Stack<Literal*>& acc);
  void collectPredicates(Lib::Stack<unsigned>& acc);

  /** At least 1; 1 whenever the environment holds no priority map. */
  unsigned getPriority() const;
  /** "[", the rule name, the premise identifiers after a blank and separated by commas, "]". */
  vstring inferenceAsString() const;

  void assertValid() {}

  /** The number of the most recently created unit; 0 before the first. */
  static unsigned _lastNumber;
  /** The number of the first unit made after preprocessing; 0 until it ends. */
  static unsigned _firstNonPreprocessingNumber;

protected:
  Unit(Kind kind, Inference* inference, InputType inputType);

  unsigned _number;
  unsigned _kind : 1;
  unsigned _inputType : 3;
  unsigned _inheritedColor : 2;
  unsigned _included : 1;
  Inference* _inference;
  int _ancestor;
};

std::ostream& operator<<(std::ostream& out, const Unit& unit);

} // namespace Kernel

#endif // KERNEL_UNIT_HPP
