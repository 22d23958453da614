// Shell/PredicateDefinition.hpp
//
// Removal of unused predicate definitions and of pure predicates. A definition
// ![X1..Xn] : (p(X1..Xn) <=> F) whose predicate occurs nowhere else is deleted,
// or weakened to the one implication that the remaining occurrences need; a
// predicate all of whose occurrences have one polarity (none under <=> or <~>)
// is fixed to the value that makes them true. Each removal changes the
// occurrence counts of other predicates; candidates are found from count
// updates alone, through two work queues, never by rescanning the problem.
#ifndef SHELL_PREDICATEDEFINITION_HPP
#define SHELL_PREDICATEDEFINITION_HPP

#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Kernel {
class Clause;
class Formula;
class FormulaUnit;
class Literal;
class Problem;
class Unit;
}

namespace Shell {

class PredicateDefinition
{
public:
  typedef Lib::List<Kernel::Unit*> UnitList;
  /** A rewritten unit to the unit that takes its place, null for a deleted one. */
  typedef Lib::DHMap<Kernel::Unit*, Kernel::Unit*> ReplMap;

  struct PredData {
    PredData() : builtIn(false), pred(0), pos(0), neg(0), neutral(0), enqueuedDef(false), enqueuedPure(false),
                 defUnit(nullptr) {}
    PredData(const PredData&) = delete;
    PredData& operator=(const PredData&) = delete;

    /** "name: +(pos) -(neg) 0(neutral)". */
    vstring stateToString() const;

    /** Every unit in which an occurrence was counted with +1; only grows. */
    Lib::Set<Kernel::Unit*> units;
    bool builtIn;
    unsigned pred;
    int pos;
    int neg;
    int neutral;
    bool enqueuedDef;
    bool enqueuedPure;
    Kernel::FormulaUnit* defUnit;
  };

  /** The argument has no effect. */
  explicit PredicateDefinition(bool trace = false);
  ~PredicateDefinition();
  PredicateDefinition(const PredicateDefinition&) = delete;
  PredicateDefinition& operator=(const PredicateDefinition&) = delete;

  void removeUnusedDefinitionsAndPurePredicates(Kernel::Problem& prb);
  void removeUnusedDefinitionsAndPurePredicates(UnitList*& units);

  void collectReplacements(UnitList* units, ReplMap& replacements);

  void scan(Kernel::Unit* u);
  void scan(Kernel::Clause* cl);
  void scan(Kernel::FormulaUnit* unit);

  void count(Kernel::Formula* f, int polarity, int add, Kernel::Unit* unit);
  void count(Kernel::Clause* cl, int add);
  void count(Kernel::Unit* u, int add);

  bool tryGetDef(Kernel::Literal* lhs, Kernel::Formula* rhs, Kernel::FormulaUnit* unit);
  void addBuiltInPredicate(unsigned pred);

  void eliminatePredicateDefinition(unsigned pred, ReplMap& replacements);
  Kernel::FormulaUnit* makeImplFromDef(Kernel::FormulaUnit* def, unsigned pred, bool polarity);

  /** Fixes every queued pure predicate and rewrites each unit holding one of them once. */
  void replacePurePreds(ReplMap& replacements);
  Kernel::Unit* replacePurePredicates(Kernel::Unit* u);
  Kernel::Clause* replacePurePredicates(Kernel::Clause* cl);
  Kernel::FormulaUnit* replacePurePredicates(Kernel::FormulaUnit* u);
  Kernel::Formula* replacePurePredicates(Kernel::Formula* f);

  Kernel::Unit* getReplacement(Kernel::Unit* u, ReplMap& replacements);
  Kernel::FormulaUnit* getReplacement(Kernel::FormulaUnit* u, ReplMap& replacements);

private:
  /** Queues @b pred for definition removal or as pure when its counts make it a candidate. */
  void enqueueIfCandidate(PredData& pd);
  /** One line per predicate that has occurrences. */
  void printCounts();

  Kernel::Problem* processedProblem;
  unsigned predCount;
  /** predCount records, indexed by predicate number; owned. */
  PredData* preds;
  Lib::DHMap<unsigned, bool> pureValues;
  Lib::Stack<int> defQueue;
  Lib::Stack<int> pureQueue;
};

} // namespace Shell

#endif // SHELL_PREDICATEDEFINITION_HPP
