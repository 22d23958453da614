// FMB/FiniteModelBuilderNonIncremental.hpp
//
// The finite model builder: a proof-search loop that tries domain sizes one
// after the other. For each size it encodes, from scratch, that the flattened
// clauses have a model with that many elements as a SAT problem (grounded
// instances, functionality, totality and symmetry breaking over the inferred
// sorts) and prints the first model found as TPTP. When a maximum size is
// known and no model exists up to it, the clauses are unsatisfiable.
#ifndef FMB_FINITEMODELBUILDERNONINCREMENTAL_HPP
#define FMB_FINITEMODELBUILDERNONINCREMENTAL_HPP

#include <climits>

#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/VString.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/MainLoop.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"

namespace SAT {
class SATSolver;
} // namespace SAT

namespace FMB {

struct InferredSorts;

/** The term function(element, ..., element): one unit of symmetry breaking (element 0 for a constant). */
struct GroundedTerm {
  unsigned function;
  unsigned element;
};

class FiniteModelBuilderNonIncremental : public Kernel::MainLoop {
public:
  USE_ALLOCATOR(FiniteModelBuilderNonIncremental);

  FiniteModelBuilderNonIncremental(Kernel::Problem& prb, const Shell::Options& opt);
  ~FiniteModelBuilderNonIncremental() override;

  // The parts of one size, public for the unit tests; the loop calls them in this order.

  /** Numbers the SAT variables for size @b n, makes a new solver and the grounded terms; false when the numbering does not fit. */
  bool reset(unsigned n);
  SAT::SATLiteral getSATLiteral(unsigned symbol, const Lib::DArray<unsigned>& grounding, bool polarity,
      bool isFunction, unsigned n) const;
  void addGroundClauses();
  void addNewInstances(unsigned n);
  void addNewFunctionalDefs(unsigned n);
  void addNewSymmetryOrderingAxioms(unsigned j, const Lib::Stack<GroundedTerm>& terms, unsigned n);
  void addNewSymmetryCanonicityAxioms(unsigned j, const Lib::Stack<GroundedTerm>& terms, unsigned n);
  void addNewTotalityDefs(unsigned n);
  /** Some grounded term takes the value @b n; not part of the size loop. */
  void addUseModelSize(unsigned n);

  /** The clauses made for the current size, in the order of making. */
  const Lib::Stack<SAT::SATClause*>& clausesToBeAdded() const { return _clausesToBeAdded; }
  const Lib::Stack<GroundedTerm>& groundedTerms(unsigned sort) const { return _sortedGroundedTerms[sort]; }
  const InferredSorts* inferredSorts() const { return _inferredSorts; }
  unsigned functionOffset(unsigned f) const { return f_offsets[f]; }
  unsigned predicateOffset(unsigned p) const { return p_offsets[p]; }

protected:
  void init() override;
  void runImpl() override;

private:
  Kernel::MainLoopResult search();
  void onModelFound(unsigned n);
  /** The TPTP text of the model of size @b n that the solver found. */
  vstring modelText(unsigned n);
  bool holds(unsigned var) const;
  void addSATClause(SAT::SATClause* cl);
  void addClauseOfLiterals();
  /** Term @b i takes the value @b j only if one of the first @b earlier terms takes @b below. */
  void addCanonicityClause(const Lib::Stack<GroundedTerm>& terms, size_t i, unsigned j, size_t earlier,
      unsigned below, unsigned n);
  void destroyClausesToBeAdded();
  /** The value bound of position @b i of function @b f at size @b n, or the argument bound. */
  unsigned functionRange(unsigned f, unsigned i, unsigned n) const;
  unsigned predicateRange(unsigned p, unsigned i, unsigned n) const;

  SAT::SATSolver* _solver;
  /** Functions eliminated by preprocessing, and the unused boolean constants $$false and $$true. */
  Lib::DArray<unsigned> del_f;
  Lib::DArray<unsigned> del_p;
  Lib::Stack<SAT::SATClause*> _clausesToBeAdded;
  Lib::List<Kernel::Clause*>* _groundClauses;
  Lib::List<Kernel::Clause*>* _clauses;
  InferredSorts* _inferredSorts;
  Lib::DHMap<Kernel::Clause*, Lib::DArray<unsigned>*> _clauseVariableBounds;
  Lib::DArray<Lib::Stack<GroundedTerm>> _sortedGroundedTerms;
  /** Per inferred sort, its place in the relabelling that the symmetry clauses rest on. */
  Lib::DArray<unsigned> _sortPlace;
  Lib::DArray<unsigned> f_offsets;
  Lib::DArray<unsigned> p_offsets;
  unsigned _startModelSize;
  bool _isComplete;
  unsigned _maxModelSize;
  unsigned _constantCount;
  bool _startWithConstants;
  unsigned _maxArity;
  float _symmetryRatio;
  /** Scratch literals of the clause being made. */
  Lib::Stack<SAT::SATLiteral> _satClauseLits;
};

} // namespace FMB

#endif // FMB_FINITEMODELBUILDERNONINCREMENTAL_HPP
