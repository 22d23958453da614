// Shell/InterpolantMinimizer.hpp
//
// One minimisation run over a coloured refutation: every slicing of the proof
// (which transparent nodes the interpolant extraction looks through) is encoded
// as propositional constraints in an SMT benchmark, the cost of the resulting
// interpolant (symbol weight, atom count or quantifiers of the atoms it uses)
// as a real constant, and the cheapest slicing the SMT solver finds decides the
// sliced-off units from which the interpolant is extracted. Construct, call
// getInterpolant once, destroy; the scratch containers are function-local
// statics, so one run goes at a time.
#ifndef SHELL_INTERPOLANTMINIMIZER_HPP
#define SHELL_INTERPOLANTMINIMIZER_HPP

#include <iosfwd>
#include <utility>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Signature.hpp"
#include "Shell/SMTFormula.hpp"

namespace Indexing {
class ClauseVariantIndex;
}

namespace Kernel {
class Clause;
class Formula;
class FormulaUnit;
class Literal;
class Term;
class Unit;
}

namespace Shell {

struct SMTSolverResult;

class InterpolantMinimizer
{
public:
  enum OptimizationTarget { OT_WEIGHT = 0, OT_COUNT = 1, OT_QUANTIFIERS = 2 };

  InterpolantMinimizer(OptimizationTarget target, bool noSlicing, bool showStats, vstring statsPrefix);
  ~InterpolantMinimizer();
  InterpolantMinimizer(const InterpolantMinimizer&) = delete;
  InterpolantMinimizer& operator=(const InterpolantMinimizer&) = delete;

  /** The interpolant of the cheapest slicing of @b refutation (reshaped before). */
  Kernel::Formula* getInterpolant(Kernel::Unit* refutation);

  /** SMT-LIB prefix text of a symbol, term or formula. */
  static void prettyPrint(Kernel::Signature::Symbol* symb, std::ostream& out);
  static void prettyPrint(Kernel::Term* t, std::ostream& out);
  static void prettyPrint(Kernel::Formula* f, std::ostream& out);

  /** Kinds of propositional names, by prefix: r b g s rc bc rf bf d v. */
  enum PredType {
    PT_LEFT = 0,
    PT_RIGHT = 1,
    PT_GREY = 2,
    PT_SLICED = 3,
    PT_LEFT_DERIVED = 4,
    PT_RIGHT_DERIVED = 5,
    PT_LEFT_FRINGE = 6,
    PT_RIGHT_FRINGE = 7,
    PT_CONTRIBUTING = 8,
    PT_ATOM = 9
  };

  typedef Lib::List<Kernel::Unit*> UnitList;

  struct UnitInfo
  {
    Kernel::Color unitColor = Kernel::COLOR_TRANSPARENT;
    Kernel::Color sourceColor = Kernel::COLOR_TRANSPARENT;
    bool refutationNode = false;
    bool feedsLeft = false;
    bool feedsRight = false;
    bool reachesColor = false;
    UnitList* leftChildren = nullptr;
    UnitList* rightChildren = nullptr;
    UnitList* transparentChildren = nullptr;
  };

  struct TraverseStackEntry
  {
    TraverseStackEntry(InterpolantMinimizer& owner, Kernel::Unit* u);

    Kernel::Unit* unit;
    Lib::VirtualIterator<Kernel::Unit*> premises;
    InterpolantMinimizer* owner;
  };

  struct ParentSummary
  {
    void reset()
    {
      leftParentIds.reset();
      rightParentIds.reset();
      transparentParentIds.reset();
    }
    Lib::Stack<vstring> leftParentIds;
    Lib::Stack<vstring> rightParentIds;
    Lib::Stack<vstring> transparentParentIds;
  };

  /** Canonical atoms of clauses: variant components share one clause, literals one atom clause. */
  class ClauseSplitter
  {
  public:
    ClauseSplitter();
    ~ClauseSplitter();
    ClauseSplitter(const ClauseSplitter&) = delete;
    ClauseSplitter& operator=(const ClauseSplitter&) = delete;

    /** Pushes the canonical component clauses of @b c onto output. */
    void doSplitting(Kernel::Clause* c);
    /** The canonical one-literal clause of the atom of @b l; @b c (may be null) becomes it when new. */
    Kernel::Clause* getAtomComponent(Kernel::Literal* l, Kernel::Clause* c);
    /** The stored variant of @b lits, or @b orNew inserted (made from lits when null). */
    Kernel::Clause* getVariant(Kernel::Literal* const* lits, unsigned length, Kernel::Clause* orNew);

    Indexing::ClauseVariantIndex* variantIndex;
    Lib::DHMap<Kernel::Literal*, Kernel::Clause*> atomComponents;
    Lib::Stack<Kernel::Clause*>* output;
  };

  // The encoding (members open to the tests).
  void traverse(Kernel::Unit* refutation);
  void addAllFormulas();
  void addNodeFormulas(Kernel::Unit* u);
  void addLeafNodePropertiesFormula(const vstring& n);
  void addNodeFormulas(const vstring& n, ParentSummary& ps);
  void addDistinctColorsFormula(const vstring& n);
  void addGreyNodePropertiesFormula(const vstring& n, ParentSummary& ps);
  void addColoredParentPropertiesFormulas(const vstring& n, ParentSummary& ps);
  void addFringeFormulas(Kernel::Unit* u);
  void addAtomImplicationFormula(Kernel::Unit* u);
  void collectAtoms(Kernel::Unit* u, Lib::Stack<vstring>& acc);
  void collectAtoms(Kernel::FormulaUnit* u, Lib::Stack<vstring>& acc);
  vstring getComponentId(Kernel::Clause* c);
  SMTConstant pred(PredType t, const vstring& arg);
  static vstring getUnitId(Kernel::Unit* u);

  SMTConstant costFunction();
  void addCostFormula();
  void collectSlicedOffNodes(SMTSolverResult& res, Lib::DHSet<Kernel::Unit*>& slicedOff);

  SMTBenchmark& getBenchmark() { return benchmark; }

private:
  /** C's record learns of its premise P. */
  void propagate(Kernel::Unit* premise, Kernel::Unit* child);
  /** Whether @b res has a value for the cost and for s_n of every chosen node. */
  bool answerComplete(SMTSolverResult& res);

  Lib::DHMap<Kernel::Unit*, UnitInfo> nodeInfo;
  Lib::DHMap<Kernel::Clause*, vstring> componentIds;
  Lib::DHMap<vstring, vstring> formulaIds;
  Lib::DHMap<vstring, unsigned> weightById;
  Lib::DHMap<vstring, Kernel::Unit*> atomById;
  ClauseSplitter* atomSplitter;
  OptimizationTarget target;
  bool slicingDisabled;
  /** The fresh symbols of colour unblocking in the refutation, which an interpolant may name. */
  Lib::DHSet<unsigned> unblockingSymbols;
  bool reportCost;
  vstring costReportPrefix;
  SMTBenchmark benchmark;
};

/** -1, 0 or 1 by the addresses of the first, then of the second formulas. */
int compareUIP(const std::pair<Kernel::Formula*, Kernel::Formula*>& a,
               const std::pair<Kernel::Formula*, Kernel::Formula*>& b);

} // namespace Shell

#endif // SHELL_INTERPOLANTMINIMIZER_HPP
