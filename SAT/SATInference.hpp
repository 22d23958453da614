// SAT/SATInference.hpp
//
// Where a SAT clause came from: propositionally from other SAT clauses, from a
// first-order unit by grounding or naming, or from an assumption of a solver.
// A refutation is traced back through these records to its first-order premises.
#ifndef SAT_SATINFERENCE_HPP
#define SAT_SATINFERENCE_HPP

#include "Lib/Allocator.hpp"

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

} // namespace SAT

#endif
