// Kernel/Problem.hpp
//
// The problem being solved: its units and cached facts about them. The main
// fact is its Shell::Property, computed on demand and rebuilt once out of date;
// beside it the problem keeps cheap answers (is there equality, are there
// formulas, is FOOL used, ...) and may-have flags, so that preprocessing steps
// can skip work without a scan. Preprocessing edits the unit list in place and
// then reports what kind of change it made; each report is a fixed set of
// assignments to the cache. The problem also records what some steps
// eliminated (function and predicate definitions, in the order of removal,
// trivial predicates, BDD variable meanings), which printed models give back.
//
// The problem holds one reference on each clause added to it and never gives
// it back: units outlive the problem.
#ifndef __Kernel_Problem__
#define __Kernel_Problem__

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Shell {
class Property;
}

namespace Kernel {

class Unit;
class Clause;
class Literal;

class Problem
{
public:
  USE_ALLOCATOR(Problem);

  typedef Lib::List<Unit*> UnitList;
  typedef Lib::DHMap<unsigned, bool> TrivialPredicateMap;

  explicit Problem(UnitList* units = nullptr);
  /** A problem of the iterator's clauses (copies when @b copy), in the reverse of the iteration order. */
  Problem(Lib::VirtualIterator<Clause*> clauses, bool copy);
  ~Problem();

  Problem(const Problem&) = delete;
  Problem& operator=(const Problem&) = delete;

  /** A new problem with the same units (new clauses derived from these when @b copyClauses). */
  Problem* copy(bool copyClauses = false);
  void copyInto(Problem& target, bool copyClauses = false);

  UnitList*& units() { return _units; }
  /** Puts @b newUnits in front of the units and keeps the cached facts up to date. */
  void addUnits(UnitList* newUnits);
  /** The units as clauses, in order; for use once all units are clauses. */
  Lib::VirtualIterator<Clause*> clauseIterator() const;
  /** Pushes the predicate numbers of all units onto @b acc (repetitions kept). */
  void collectPredicates(Lib::Stack<unsigned>& acc) const;
  /** Hook for debugging checks over the units. */
  void assertValid();

  /** The property of the current units, rebuilt when it is out of date. */
  Shell::Property* getProperty() const;
  /** Rescans the units unconditionally. */
  void refreshProperty() const;
  /** Sets the cached answers and may-have flags from the current property. */
  void readDetailsFromProperty() const;
  /** The largest arity of a function symbol in the units' terms (0: none), from the up-to-date property. */
  int maxFunArity() const;

  bool hasFormulas() const;
  bool hasEquality() const;
  bool hasInterpretedOperations() const;
  bool hasFOOL() const;
  bool hasInterpretedEquality() const;

  bool mayHaveEquality() const { return _mayHaveEquality; }
  bool mayHaveFormulas() const { return _mayHaveFormulas; }
  bool mayHaveFunctionDefinitions() const { return _mayHaveFunctionDefinitions; }
  bool mayHaveInequalityResolvableWithDeletion() const { return _mayHaveInequalityResolvableWithDeletion; }

  bool hadIncompleteTransformation() const { return _hadIncompleteTransformation; }
  void reportIncompleteTransformation() { _hadIncompleteTransformation = true; }
  /**
   * The boolean domain axiom (every boolean is $true or $false) was left out,
   * for a given-clause loop with FOOL paramodulation, whose inference stands
   * in for it; any other loop must then claim no model.
   */
  bool leftOutBooleanDomainAxiom() const { return _leftOutBooleanDomainAxiom; }
  void reportBooleanDomainAxiomLeftOut() { _leftOutBooleanDomainAxiom = true; }

  void invalidateProperty() { _propertyValid = false; }
  void invalidateEverything()
  {
    invalidateProperty();
    _hasFormulas = UNDETERMINED;
    _hasEquality = UNDETERMINED;
    _hasInterpretedOperations = UNDETERMINED;
    _hasFOOL = UNDETERMINED;
    _hasInterpretedEquality = UNDETERMINED;
    _mayHaveEquality = true;
    _mayHaveFormulas = true;
    _mayHaveFunctionDefinitions = true;
    _mayHaveInequalityResolvableWithDeletion = true;
  }
  /** After units were removed or replaced: a removal can make no feature appear, so every no stays. */
  void invalidateByRemoval()
  {
    invalidateProperty();
    forgetYes(_hasFormulas);
    forgetYes(_hasEquality);
    forgetYes(_hasInterpretedOperations);
    forgetYes(_hasFOOL);
    forgetYes(_hasInterpretedEquality);
  }
  void reportFormulasAdded()
  {
    invalidateProperty();
    _hasFormulas = YES;
    _mayHaveFormulas = true;
  }
  void reportEqualityAdded()
  {
    invalidateProperty();
    _hasEquality = YES;
    _mayHaveEquality = true;
  }
  void reportFormulasEliminated()
  {
    invalidateProperty();
    _hasFormulas = NO;
    _mayHaveFormulas = false;
  }
  void reportFOOLEliminated()
  {
    invalidateProperty();
    _hasFOOL = NO;
  }
  void reportEqualityEliminated()
  {
    invalidateByRemoval();
    invalidateProperty();
    _hasEquality = NO;
    _mayHaveEquality = false;
    _mayHaveFunctionDefinitions = false;
    _mayHaveInequalityResolvableWithDeletion = false;
  }

  /** A symbol with a recorded definition: a function, or a predicate. */
  struct EliminatedSymbol {
    unsigned symbol;
    bool function;
  };

  /** The first definition recorded for a symbol is kept. */
  void addEliminatedFunction(unsigned func, Literal* definition);
  void addEliminatedPredicate(unsigned pred, Unit* definition);
  void addTrivialPredicate(unsigned pred, bool value);
  void addBDDVarMeaning(unsigned var, std::pair<Literal*, Clause*> meaning);
  const TrivialPredicateMap& trivialPredicates() const { return _trivialPredicates; }
  /** Function symbols taken out of the clauses, with their defining equality. */
  const Lib::DHMap<unsigned, Literal*>& eliminatedFunctions() const { return _eliminatedFunctions; }
  /**
   * Predicate symbols with the definition (an equivalence) that was taken out of
   * the problem or weakened to an implication; a weakened one may still occur.
   */
  const Lib::DHMap<unsigned, Unit*>& eliminatedPredicates() const { return _eliminatedPredicates; }
  /** The symbols of both maps in the order their definitions were recorded. */
  const Lib::Stack<EliminatedSymbol>& eliminationOrder() const { return _eliminationOrder; }

protected:
  /** A cached answer: 0 no, 1 yes, 2 not yet known. */
  enum ThreeValued : int { NO = 0, YES = 1, UNDETERMINED = 2 };

  static void forgetYes(ThreeValued& answer)
  {
    if (answer == YES) {
      answer = UNDETERMINED;
    }
  }
  void initValues();
  /** Whether @b answer is yes, rescanning first when it is not known. */
  bool answer(const ThreeValued& answer) const;

  UnitList* _units;
  Lib::DHMap<unsigned, Literal*> _eliminatedFunctions;
  Lib::DHMap<unsigned, Unit*> _eliminatedPredicates;
  Lib::Stack<EliminatedSymbol> _eliminationOrder;
  bool _hadIncompleteTransformation;
  bool _leftOutBooleanDomainAxiom;
  TrivialPredicateMap _trivialPredicates;
  Lib::DHMap<unsigned, std::pair<Literal*, Clause*>> _bddVarMeanings;

  mutable bool _mayHaveEquality;
  mutable bool _mayHaveFormulas;
  mutable bool _mayHaveFunctionDefinitions;
  mutable bool _mayHaveInequalityResolvableWithDeletion;

  mutable ThreeValued _hasFormulas;
  mutable ThreeValued _hasEquality;
  mutable ThreeValued _hasInterpretedOperations;
  mutable ThreeValued _hasFOOL;
  mutable ThreeValued _hasInterpretedEquality;

  mutable bool _propertyValid;
  mutable Shell::Property* _property;
};

} // namespace Kernel

#endif
