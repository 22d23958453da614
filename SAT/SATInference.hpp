// SAT/SATInference.hpp
//
// Where a SAT clause came from: propositionally from other SAT clauses, from a
// first-order unit by grounding or naming, or from an assumption of a solver.
// A refutation is traced back through these records to its first-order premises
// by iterative depth-first walks that visit each SAT clause once; the
// first-order inference of a clause derived by a SAT refutation keeps the
// solver's premise list so that it can shrink its premises on demand.
#ifndef SAT_SATINFERENCE_HPP
#define SAT_SATINFERENCE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Inference.hpp"

#include "SAT/SATClause.hpp"

namespace Kernel {
class Unit;
} // namespace Kernel

namespace SAT {

class SATInference {
public:
  enum InfType { PROP_INF = 0, FO_CONVERSION = 1, ASSUMPTION = 2 };

  virtual ~SATInference() {}
  virtual InfType getType() const = 0;

  /** A new inference of the same kind and content. */
  static SATInference* copy(const SATInference* inf);

  /** Appends the first-order conversion clauses at the leaves of @b clause's derivation. */
  static void collectPropAxioms(SATClause* clause, SATClauseStack& result);
  /**
   * Appends the origin units of the first-order conversion clauses reachable
   * from @b clause through clauses that @b filter accepts (a rejected clause
   * is not entered).
   */
  template<class Filter>
  static void collectFilteredFOPremises(SATClause* clause, Lib::Stack<Kernel::Unit*>& result, Filter filter);
  static void collectFOPremises(SATClause* clause, Lib::Stack<Kernel::Unit*>& result);
  /** A new list (cells owned by the caller, no references taken) of the origin units, in collection order. */
  static Lib::List<Kernel::Unit*>* getFOPremises(SATClause* clause);

  /** The unit stack that getFOPremises and premise minimisation share. */
  static Lib::Stack<Kernel::Unit*>& foPremiseScratch();
  /** A new list of the elements of @b units, bottom first. */
  static Lib::List<Kernel::Unit*>* listFromStack(const Lib::Stack<Kernel::Unit*>& units);

private:
  /**
   * Depth-first from @b clause, each clause once: a clause that @b filter
   * rejects is not entered; @b onLeaf gets every first-order conversion clause.
   */
  template<class Filter, class OnLeaf>
  static void walkLeaves(SATClause* clause, Filter filter, OnLeaf onLeaf);
};

/** Derived from the premise clauses; owns the list cells, never the clauses. */
class PropInference : public SATInference {
public:
  USE_ALLOCATOR(PropInference);

  explicit PropInference(SATClauseList* premises) : _premises(premises) {}
  ~PropInference() override;
  InfType getType() const override { return PROP_INF; }

  SATClauseList* premises() const { return _premises; }
  void setPremises(SATClauseList* premises) { _premises = premises; }

private:
  SATClauseList* _premises;
};

/** Obtained from a first-order unit, on which it holds one reference. */
class FOConversionInference : public SATInference {
public:
  USE_ALLOCATOR(FOConversionInference);

  explicit FOConversionInference(Kernel::Unit* origin);
  explicit FOConversionInference(Kernel::Clause* origin);
  ~FOConversionInference() override;
  InfType getType() const override { return FO_CONVERSION; }

  Kernel::Unit* origin() const { return _origin; }

private:
  Kernel::Unit* _origin;
};

/** The clause stands for an assumption of the solver. */
class AssumptionInference : public SATInference {
public:
  USE_ALLOCATOR(AssumptionInference);

  InfType getType() const override { return ASSUMPTION; }
};

/**
 * The first-order inference of a clause derived by a SAT refutation. Besides
 * the first-order premises it keeps the solver's SAT premise list (shared
 * with the solver, never changed or freed here) and a copy of the assumptions
 * used, from which the premises can be recomputed by a minimising SAT run.
 */
class InferenceFromSatRefutation : public Kernel::InferenceMany {
public:
  USE_ALLOCATOR(InferenceFromSatRefutation);

  InferenceFromSatRefutation(Rule rule, UnitList* premises, SATClauseList* satPremises,
                             const SATLiteralStack& usedAssumptions);

  /**
   * Shrinks the first-order premises once, to those of a subset of the SAT
   * premises that a fresh MiniSat run still finds unsatisfiable under the
   * assumptions.
   */
  void minimizePremises() override;

  bool minimized() const { return _minimized; }
  SATClauseList* satPremises() const { return _satPremises; }
  const SATLiteralStack& usedAssumptions() const { return _usedAssumptions; }

private:
  bool _minimized;
  SATClauseList* _satPremises;
  SATLiteralStack _usedAssumptions;
};

template<class Filter, class OnLeaf>
void SATInference::walkLeaves(SATClause* clause, Filter filter, OnLeaf onLeaf)
{
  // One work stack and handled set per instance, reused by every call.
  static SATClauseStack work;
  static Lib::DHSet<SATClause*> handled;
  work.reset();
  handled.reset();
  work.push(clause);
  while (!work.isEmpty()) {
    SATClause* c = work.pop();
    if (!filter(c)) {
      continue;
    }
    if (!handled.insert(c)) {
      continue;
    }
    SATInference* inf = c->inference();
    ASS(inf);
    switch (inf->getType()) {
    case PROP_INF:
      for (SATClauseList* it = static_cast<PropInference*>(inf)->premises(); it; it = it->tail()) {
        work.push(it->head());
      }
      break;
    case FO_CONVERSION:
      onLeaf(c);
      break;
    case ASSUMPTION:
      break;
    }
  }
}

template<class Filter>
void SATInference::collectFilteredFOPremises(SATClause* clause, Lib::Stack<Kernel::Unit*>& result, Filter filter)
{
  walkLeaves(clause, filter,
             [&result](SATClause* c) { result.push(static_cast<FOConversionInference*>(c->inference())->origin()); });
  Lib::makeUnique(result);
}

} // namespace SAT

#endif
