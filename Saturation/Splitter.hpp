// Saturation/Splitter.hpp
//
// Clause splitting with SAT-chosen components. A clause whose literals fall
// into variable-disjoint components is the disjunction of those components;
// each component gets a name (a SAT literal), the clause becomes a SAT clause
// saying that one of its components holds under the clause's own assumptions,
// and each component is a first-order clause that the loop sees only while the
// SAT model asserts its name. Every clause carries its split set, the names it
// depends on. When a model changes, clauses of retracted names leave the loop
// and clauses reduced with their help come back; an empty clause with splits
// becomes a SAT clause excluding its branch; unsatisfiable SAT clauses are the
// refutation.
//
// Names: name n is a literal of SAT variable n / 2 + 1, positive for even n
// (nameToVariable, variableToName). A ground literal and its complement share a
// variable (names 2(v-1) and 2(v-1)+1, complementName of each other); a
// non-ground component gets a spare variable and the even name.
#ifndef SATURATION_SPLITTER_HPP
#define SATURATION_SPLITTER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/ArraySet.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"

#include "SAT/SAT2FO.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

#include "Shell/Options.hpp"

namespace DP {
class DecisionProcedure;
class SimpleCongruenceClosure;
} // namespace DP

namespace Indexing {
class ClauseVariantIndex;
}
namespace Kernel {
class Ordering;
}

namespace Saturation {

class SaturationAlgorithm;
class Splitter;

typedef Kernel::Clause::SplitSet SplitSet;
typedef unsigned SplitLevel;
typedef Lib::Stack<SplitLevel> SplitLevelStack;

/**
 * Owns the SAT solver over the component names and decides which names are
 * asserted: computes a model after new SAT clauses (or at a flush) and reports
 * the names newly selected and those no longer selected.
 */
class SplittingBranchSelector {
public:
  USE_ALLOCATOR(SplittingBranchSelector);

  explicit SplittingBranchSelector(Splitter& parent);
  ~SplittingBranchSelector();
  SplittingBranchSelector(const SplittingBranchSelector&) = delete;
  SplittingBranchSelector& operator=(const SplittingBranchSelector&) = delete;

  /** Builds the solver stack from the options; values whose capability is missing are user errors. */
  void init(const Shell::Options& opt);
  /** Sizes the selection for every name and the solver for every variable of the literal map. */
  void updateVarCnt();
  /** Passes the polarity advice for the variable of the new name @b lit to the solver. */
  void considerPolarityAdvice(SAT::SATLiteral lit);
  /**
   * Computes a new model and fills @b added and @b removed with the names
   * newly selected and no longer selected; @b randomize asks for random
   * polarities first. Does not return when the SAT clauses are unsatisfiable.
   */
  void recomputeModel(SplitLevelStack& added, SplitLevelStack& removed, bool randomize);
  /** Adds @b sc after duplicate-literal removal; a refuting clause may be ignored by a partial model. */
  void addSatClauseToSolver(SAT::SATClause* sc, bool refutation);
  /** Whether the current selection asserts @b name. */
  bool isSelected(SplitLevel name) const { return name < _selected.size() && _selected[name]; }
  SAT::SATSolver* solver() const { return _solver; }
  /** Replaces the solver stack by @b solver, which it then owns (for driving the selector directly). */
  void setSolver(SAT::SATSolver* solver)
  {
    delete _solver;
    _solver = solver;
  }

private:
  void updateSelection(unsigned var, SAT::SATSolver::VarAssignment value, SplitLevelStack& added,
                       SplitLevelStack& removed);
  void select(SplitLevel name, SplitLevelStack& added);
  void deselect(SplitLevel name, SplitLevelStack& removed);
  /** Throws the refutation built from the solver's proof. */
  [[noreturn]] void handleSatRefutation();
  [[noreturn]] void handleColoredSatRefutation(SAT::SATClause* refutation, SAT::SATClauseList* premises);
  /** Checks the model's ground literals by congruence closure, adding theory conflicts until they agree. */
  SAT::SATSolver::Status processDPConflicts();
  /** Names the equalities congruence closure implies from @b trueLiterals and marks their variables true. */
  void addCongruenceClosureModel(const Lib::Stack<Kernel::Literal*>& trueLiterals);
  /** The solver's value of @b var, TRUE when the congruence-closure model forces it. */
  SAT::SATSolver::VarAssignment getSolverAssimentConsideringCCModel(unsigned var);
  /** The largest age of the component clauses of the asserted ground positive equalities. */
  unsigned assertedGroundPositiveEqualityCompomentMaxAge();

  bool _eagerRemoval;
  Shell::Options::SplittingLiteralPolarityAdvice _polarityAdvice;
  bool _minimizeSplitClausesOnly;
  Splitter& _parent;
  SAT::SATSolver* _solver;
  bool _multipleCores;
  bool _useCcModel;
  /** Congruence closure (possibly keeping only short cores); null when it is off. */
  DP::DecisionProcedure* _decisionProcedure;
  /** A second congruence closure, only for models; null unless _useCcModel. */
  DP::SimpleCongruenceClosure* _modelProcedure;
  /** The variables the last congruence-closure model asserts. */
  Lib::ArraySet _ccModelVariables;
  /** Per name: whether its component is currently asserted. Grows with the names, never cleared. */
  Lib::Stack<bool> _selected;
};

class Splitter {
public:
  USE_ALLOCATOR(Splitter);

  /** One name's component, the clauses registered under it and the clauses reduced with its help. */
  struct SplitRecord {
    USE_ALLOCATOR(SplitRecord);

    /** Takes one reference on @b component. */
    explicit SplitRecord(Kernel::Clause* component);
    /** Releases the component and the reduced clauses; the dependents' references stay. */
    ~SplitRecord();
    SplitRecord(const SplitRecord&) = delete;
    SplitRecord& operator=(const SplitRecord&) = delete;

    /** Remembers @b c (with a reference) at its current reduction timestamp. */
    void addReduced(Kernel::Clause* c);

    struct ReducedEntry {
      Kernel::Clause* clause;
      unsigned timestamp;
    };

    Kernel::Clause* component;
    /** Clauses registered under this name, each holding one reference. */
    Kernel::RCClauseStack dependents;
    Lib::Stack<ReducedEntry> reduced;
    bool active;
  };

  Splitter();
  ~Splitter();
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  /** Prepares the splitter for the run of @b sa; called once, by the loop's init. */
  void init(SaturationAlgorithm* sa);

  // ---- Calls of the loop ----

  /** True when @b cl was split, replaced by a SAT clause or held: the loop drops it. */
  bool doSplitting(Kernel::Clause* cl);
  /** Gives a clause without a split set the union of its premises' split sets. */
  void onNewClause(Kernel::Clause* cl);
  /** Records what must come back when names that justified the reduction of @b cl are retracted. */
  void onClauseReduction(Kernel::Clause* cl, Lib::VirtualIterator<Kernel::Clause*> premises,
                         Kernel::Clause* replacement);
  /** Computes a new model when SAT clauses were added (or a flush is due) and follows it. */
  void onAllProcessed();
  /** True when @b cl has splits: it became a SAT clause excluding its branch. */
  bool handleEmptyClause(Kernel::Clause* cl);
  /** The saturated set as formulas that state the components it depends on. */
  Lib::List<Kernel::Unit*>* explicateAssertionsForSaturatedClauseSet(Lib::List<Kernel::Unit*>* units);

  // ---- Components, names and split sets ----

  /** Fills @b acc with the variable-disjoint components of @b cl; false when there are fewer than two. */
  static bool getComponents(Kernel::Clause* cl, Lib::Stack<Lib::Stack<Kernel::Literal*>>& acc);
  /** The union of the split sets of @b cl's clause premises. */
  static const SplitSet* getNewClauseSplitSet(Kernel::Clause* cl);
  void assignClauseSplitSet(Kernel::Clause* cl, const SplitSet* splits);
  bool allSplitLevelsActive(const SplitSet* splits) const;

  bool tryGetExistingComponentName(unsigned size, Kernel::Literal* const* lits, SplitLevel& name,
                                   Kernel::Clause*& component);
  SplitLevel tryGetComponentNameOrAddNew(unsigned size, Kernel::Literal* const* lits, Kernel::Clause* orig,
                                         Kernel::Clause*& component);
  SplitLevel tryGetComponentNameOrAddNew(const Lib::Stack<Kernel::Literal*>& lits, Kernel::Clause* orig,
                                         Kernel::Clause*& component);
  SplitLevel addGroundComponent(Kernel::Literal* lit, Kernel::Clause* orig, Kernel::Clause*& component);
  SplitLevel addNonGroundComponent(unsigned size, Kernel::Literal* const* lits, Kernel::Clause* orig,
                                   Kernel::Clause*& component);
  Kernel::Clause* buildAndInsertComponentClause(SplitLevel name, unsigned size, Kernel::Literal* const* lits,
                                                Kernel::Clause* orig);

  /** Pushes the dependence literal of each name of @b splits, ascending. */
  void collectDependenceLits(const SplitSet* splits, SAT::SATLiteralStack& acc) const;
  /** The SAT variable of @b name. */
  static unsigned nameToVariable(SplitLevel name) { return name / 2 + 1; }
  /** The positive (even) name of SAT variable @b var; its negative name follows it. */
  static SplitLevel variableToName(unsigned var) { return 2 * (var - 1); }
  /** The name of the complementary literal of the same variable. */
  static SplitLevel complementName(SplitLevel name) { return name ^ 1; }
  static bool isPositiveName(SplitLevel name) { return (name & 1) == 0; }

  static SAT::SATLiteral getLiteralFromName(SplitLevel name)
  {
    return SAT::SATLiteral::fromContent(2 * nameToVariable(name) + (isPositiveName(name) ? 1 : 0));
  }
  static SplitLevel getNameFromLiteral(SAT::SATLiteral lit)
  {
    return variableToName(lit.var()) + (lit.isPositive() ? 0 : 1);
  }
  static SplitLevel getNameFromLiteralUnsafe(SAT::SATLiteral lit) { return getNameFromLiteral(lit); }

  /** The record of @b name, or null when the name has no component. */
  SplitRecord* getRecord(SplitLevel name) const { return name < _splitRecords.size() ? _splitRecords[name] : nullptr; }
  Kernel::Clause* getComponentClause(SplitLevel name) const
  {
    ASS(getRecord(name));
    return _splitRecords[name]->component;
  }
  /** The number of name slots: two per SAT variable. */
  unsigned splitRecordCount() const { return static_cast<unsigned>(_splitRecords.size()); }
  SAT::SAT2FO& literalMap() { return _literalMap; }
  SplittingBranchSelector& branchSelector() { return _branchSelector; }

  const Shell::Options& getOptions() const;
  Kernel::Ordering& getOrdering() const;

  // ---- Model changes (also driven directly by the tests) ----

  void addComponents(const SplitLevelStack& toAdd);
  void removeComponents(const SplitLevelStack& toRemove);

private:
  bool handleNonSplittable(Kernel::Clause* cl);
  bool shouldAddClauseForNonSplittable(Kernel::Clause* cl, SplitLevel& name, Kernel::Clause*& component);
  /** Adds @b sc (a clause of this splitter) to the solver and notes that SAT clauses were added. */
  void addSatClauseToSolver(SAT::SATClause* sc, bool refutation);
  /** The SAT clause of @b cl's dependence literals followed by @b extra, on @b cl. */
  SAT::SATClause* dependenceClause(Kernel::Clause* cl, const SAT::SATLiteralStack& extra);
  static void incReductionTimestamp(Kernel::Clause* cl);
  /** The generated-clause count of the next flush, @b generated plus the period (the largest unsigned at most). */
  unsigned flushThresholdAfter(unsigned generated) const;

  Shell::Options::SplittingAddComplementary _complementaryMode;
  Shell::Options::SplittingNonsplittableComponents _nonsplittableMode;
  unsigned _flushPeriod;
  float _flushQuotient;
  Shell::Options::SplittingDeleteDeactivated _deleteDeactivatedMode;
  Shell::Options::SplittingCongruenceClosure _congruenceClosureMode;
  SplittingBranchSelector _branchSelector;
  Indexing::ClauseVariantIndex* _componentIndex;
  SAT::SAT2FO _literalMap;
  /** The record of each name, null for a name without a component; two slots per variable. */
  Lib::Stack<SplitRecord*> _splitRecords;
  Lib::DHMap<Kernel::Clause*, SplitLevel> _componentNames;
  unsigned _flushThreshold;
  bool _clausesAdded;
  bool _conflictAdded;
  bool _fastRestart;
  Kernel::RCClauseStack _heldClauses;
  SaturationAlgorithm* _sa;

  friend class SplittingBranchSelector;
};

} // namespace Saturation

#endif // SATURATION_SPLITTER_HPP
