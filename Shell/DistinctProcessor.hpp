// Shell/DistinctProcessor.hpp
//
// A rewriter that would register the constants of every positive "$distinct"
// unit formula as a new distinct group of the signature, leaving the units as
// they are. No run mode applies it; what the prover uses of it is the test
// isDistinctPred, which the congruence-closure procedure asks.
#ifndef SHELL_DISTINCTPROCESSOR_HPP
#define SHELL_DISTINCTPROCESSOR_HPP

#include "Kernel/FormulaTransformer.hpp"

namespace Kernel {
class Clause;
class FormulaUnit;
class Literal;
class Problem;
class Unit;
} // namespace Kernel

namespace Shell {

class DistinctProcessor : public Kernel::ScanAndApplyFormulaUnitTransformer {
public:
  using Kernel::ScanAndApplyFormulaUnitTransformer::apply;

  /** Registers the group of a positive "$distinct" atom; always false (the unit stays). */
  bool apply(Kernel::FormulaUnit* unit, Kernel::Unit*& res) override;
  /** Clauses are left alone: false. */
  bool apply(Kernel::Clause* clause, Kernel::Unit*& res) override;
  void updateModifiedProblem(Kernel::Problem& problem) override;

  /** The literal's predicate name begins with "$distinct". */
  static bool isDistinctPred(Kernel::Literal* lit);
};

} // namespace Shell

#endif // SHELL_DISTINCTPROCESSOR_HPP
