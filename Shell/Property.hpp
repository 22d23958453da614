// Shell/Property.hpp
//
// Summary of a set of units: counts of clauses, formulas, atoms, variables and
// terms, the 64-bit properties word, the sorts and interpreted operations that
// occur, and a problem category in the style of the TPTP classes. Strategy
// choice, the option constraints, the term ordering, the theory axioms and the
// portfolio schedules read it. A new property registers itself as the
// environment's current property, so code deep in the prover can reach the
// property of the problem being solved without passing it around.
//
// A property is filled by one or more add() calls. The scan visits every term
// position once with an explicit work stack (shared by term walks and formula
// scans, reused between calls), so neither deep terms nor deep formulas use the
// call stack; the tables of sorts and interpretations grow on demand, so sorts
// and array operations registered after the property was built are recorded
// too.
#ifndef __Shell_Property__
#define __Shell_Property__

#include "Lib/Allocator.hpp"
#include "Lib/Array.hpp"
#include "Lib/VString.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Kernel {
class Unit;
class Clause;
class Formula;
class FormulaUnit;
class Literal;
class Term;
class TermList;
class Problem;
}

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

  /** A new property (registered as the environment's) with add(units) applied; the caller owns it. */
  static Property* scan(Lib::List<Kernel::Unit*>* units);
  /** Scans the units into the counters, then recomputes the final bits and the category. */
  void add(Lib::List<Kernel::Unit*>* units);
  /** A copy with its own tables that does not register itself (for Problem::copyInto
   *  and the batch mode's per-problem properties); the caller owns it. */
  Property* copyUnregistered() const;

  // Per-unit scans: add() runs scan(Unit*) on each unit.
  void scan(Kernel::Unit* unit);
  void scan(Kernel::FormulaUnit* unit);
  void scan(Kernel::Clause* clause);
  void scan(Kernel::Formula* formula);
  void scan(Kernel::Literal* literal);
  /** Walks the term list starting at @b ts up to its end marker, and every argument list below. */
  void scan(Kernel::TermList* ts);
  void scanSpecialTerm(Kernel::Term* t);
  void scanSort(unsigned sort);
  /** Records the interpreted operation of a literal or a function term, if any. */
  void scanForInterpreted(Kernel::Term* t);

  static bool hasXEqualsY(const Kernel::Clause* c);
  static bool hasXEqualsY(const Kernel::Formula* f);

  static vstring categoryToString(Category cat);
  vstring categoryString() const { return categoryToString(_category); }
  vstring toString() const;
  vstring toTarvex(const vstring& problemName) const;

  Category category() const { return _category; }
  int goalClauses() const { return _goalClauses; }
  int axiomClauses() const { return _axiomClauses; }
  int positiveEqualityAtoms() const { return _positiveEqualityAtoms; }
  int equalityAtoms() const { return _equalityAtoms; }
  int atoms() const { return _atoms; }
  int goalFormulas() const { return _goalFormulas; }
  int axiomFormulas() const { return _axiomFormulas; }
  int subformulas() const { return _subformulas; }
  int terms() const { return _terms; }
  int unitGoals() const { return _unitGoals; }
  int unitAxioms() const { return _unitAxioms; }
  int hornGoals() const { return _hornGoals; }
  int hornAxioms() const { return _hornAxioms; }
  int equationalClauses() const { return _equationalClauses; }
  int pureEquationalClauses() const { return _pureEquationalClauses; }
  int groundUnitAxioms() const { return _groundUnitAxioms; }
  int positiveAxioms() const { return _positiveAxioms; }
  int groundPositiveAxioms() const { return _groundPositiveAxioms; }
  int groundGoals() const { return _groundGoals; }
  int maxFunArity() const { return _maxFunArity; }
  int maxPredArity() const { return _maxPredArity; }
  int totalNumberOfVariables() const { return _totalNumberOfVariables; }
  int maxVariablesInClause() const { return _maxVariablesInClause; }
  unsigned long long props() const { return _props; }
  bool hasProp(unsigned long long mask) const { return (_props & mask) != 0; }
  /** Sets bits of the properties word (the theory finder's recognised axioms). */
  void addProp(unsigned long long mask) { _props |= mask; }
  bool hasInterpretedOperations() const { return _hasInterpretedOperations; }
  /**
   * A distinct group of the signature is too large to be expanded into
   * axioms (Shell::DistinctGroupExpansion): asked of the signature at the time,
   * since groups are made by preprocessing too.
   */
  bool hasDistinctGroupsLeftToInferenceRules() const;
  bool hasInterpretedEquality() const { return _hasInterpretedEquality; }
  bool hasNonDefaultSorts() const { return _hasNonDefaultSorts; }
  int sortsUsed() const { return _sortsUsed; }
  /** Whether the interpretation numbered @b i occurs. */
  bool hasInterpretation(unsigned i) const
  {
    return i < _interpretationPresence.capacity() && const_cast<Lib::ZIArray<bool>&>(_interpretationPresence)[i];
  }
  bool usesSort(unsigned sort) const
  {
    return sort < _usesSort.capacity() && const_cast<Lib::ZIArray<bool>&>(_usesSort)[sort];
  }
  bool hasFOOL() const { return _hasFOOL; }
  bool allClausesGround() const { return _allClausesGround; }
  bool allQuantifiersExistential() const { return _allQuantifiersExistential; }

protected:
  int _goalClauses;
  int _axiomClauses;
  int _positiveEqualityAtoms;
  int _equalityAtoms;
  int _atoms;
  int _goalFormulas;
  int _axiomFormulas;
  int _subformulas;
  int _terms;
  int _unitGoals;
  int _unitAxioms;
  int _hornGoals;
  int _hornAxioms;
  int _equationalClauses;
  int _pureEquationalClauses;
  int _groundUnitAxioms;
  int _positiveAxioms;
  int _groundPositiveAxioms;
  int _groundGoals;
  int _maxFunArity;
  int _maxPredArity;
  /** Scratch: variable occurrences in the clause being scanned. */
  int _clauseVariables;
  int _totalNumberOfVariables;
  int _maxVariablesInClause;
  unsigned long long _props;
  Category _category;
  bool _hasInterpretedOperations;
  bool _hasInterpretedEquality;
  bool _hasNonDefaultSorts;
  int _sortsUsed;
  /** Per interpretation number: it occurs. Grows when a larger number is met. */
  Lib::ZIArray<bool> _interpretationPresence;
  /** Per sort number: it was met as an argument or equality sort. */
  Lib::ZIArray<bool> _usesSort;
  bool _hasFOOL;
  bool _allClausesGround;
  bool _allQuantifiersExistential;

private:
  friend class Kernel::Problem;

  /** An unregistered property with the initial values. */
  struct Unregistered {};
  explicit Property(Unregistered);

  /** Literal steps of scan(Literal*) without walking its arguments. */
  void scanLiteralHead(Kernel::Literal* lit);
  /** Counts one formula node and pushes its subformulas and its atom's arguments as work. */
  void scanFormulaNode(Kernel::Formula* f, int polarity);
  /** Processes the work stack down to @b base entries. */
  void runWalk(unsigned base);
  void markSort(unsigned sort);
  /** A formula in an argument position, or a boolean term standing as a formula. */
  void markFOOL();
  void finish();
};

} // namespace Shell

#endif
