// Shell/Property.hpp
//
// Summary of a set of units: clause and atom counts, the properties word, the
// interpreted-operation flag and the problem category. Strategy choice and the
// option constraints read it. A new property registers itself as the
// environment's current property, so code deep in the prover can reach the
// property of the problem being solved without passing it around.
//
// This form holds the fields the option machinery reads; the scan over units
// that fills them is added in place.
#ifndef __Shell_Property__
#define __Shell_Property__

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

namespace Shell {

class Property
{
public:
  USE_ALLOCATOR(Property);

  enum Category {
    NEQ = 0,
    HEQ = 1,
    PEQ = 2,
    HNE = 3,
    NNE = 4,
    FEQ = 5,
    FNE = 6,
    EPR = 7,
    UEQ = 8
  };

  /** Bits of the properties word. */
  enum : unsigned long long {
    HAS_X_EQUALS_Y = 1ull << 0,
    HAS_FUNCTION_DEFINITIONS = 1ull << 1,
    HAS_SUBSET = 1ull << 2,
    HAS_EXTENSIONALITY = 1ull << 3,
    HAS_COMBINATOR_B = 1ull << 11,
    HAS_COMBINATORS = 1ull << 12,
    HAS_CONDENSED_DETACHMENT_1 = 1ull << 13,
    HAS_CONDENSED_DETACHMENT_2 = 1ull << 14,
    HAS_FLD1 = 1ull << 15,
    HAS_FLD2 = 1ull << 16,
    HAS_INEQUALITY_RESOLVABLE_WITH_DELETION = 1ull << 17,
    HAS_STRINGS = 1ull << 18,
    HAS_INTEGERS = 1ull << 19,
    HAS_RATIONALS = 1ull << 20,
    HAS_REALS = 1ull << 21,
    HAS_USER_SORTS = 1ull << 22,
    HAS_INTEGER_COMPARISON = 1ull << 23,
    HAS_RATIONAL_COMPARISON = 1ull << 24,
    HAS_REAL_COMPARISON = 1ull << 25,
    HAS_INTEGER_LINEAR = 1ull << 26,
    HAS_RATIONAL_LINEAR = 1ull << 27,
    HAS_REAL_LINEAR = 1ull << 28,
    HAS_INTEGER_NONLINEAR = 1ull << 29,
    HAS_RATIONAL_NONLINEAR = 1ull << 30,
    HAS_REAL_NONLINEAR = 1ull << 31,
    HAS_CONVERSION = 1ull << 32,
    IS_GROUND = 1ull << 33,
    HAS_LIST_CONSTRUCTORS = 1ull << 34
  };

  Property();
  ~Property();

  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  static vstring categoryToString(Category cat);

  Category category() const { return _category; }
  int goalClauses() const { return _goalClauses; }
  int axiomClauses() const { return _axiomClauses; }
  int equalityAtoms() const { return _equalityAtoms; }
  int atoms() const { return _atoms; }
  int unitGoals() const { return _unitGoals; }
  int unitAxioms() const { return _unitAxioms; }
  unsigned long long props() const { return _props; }
  bool hasProp(unsigned long long mask) const { return (_props & mask) != 0; }
  bool hasInterpretedOperations() const { return _hasInterpretedOperations; }

protected:
  int _goalClauses;
  int _axiomClauses;
  int _equalityAtoms;
  int _atoms;
  int _unitGoals;
  int _unitAxioms;
  unsigned long long _props;
  Category _category;
  bool _hasInterpretedOperations;
};

} // namespace Shell

#endif
