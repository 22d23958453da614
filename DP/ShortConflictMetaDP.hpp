// DP/ShortConflictMetaDP.hpp
//
// A decision procedure that wraps another one and, when that one finds the
// literals inconsistent, keeps only its shortest unsat cores: those at most one
// literal longer than the shortest. Length is measured against the splitter's
// SAT solver: a literal whose variable the solver already fixes at level zero
// costs nothing, since its complement in a conflict clause is false for good.
// Short conflict clauses prune the SAT search the most.
#ifndef DP_SHORTCONFLICTMETADP_HPP
#define DP_SHORTCONFLICTMETADP_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

#include "DP/DecisionProcedure.hpp"

namespace SAT {
class SAT2FO;
class SATSolver;
} // namespace SAT

namespace DP {

class ShortConflictMetaDP : public DecisionProcedure {
public:
  USE_ALLOCATOR(ShortConflictMetaDP);

  /** Takes ownership of @b inner; @b sat2fo and @b solver are the splitter's and must outlive the wrapper. */
  ShortConflictMetaDP(DecisionProcedure* inner, SAT::SAT2FO& sat2fo, SAT::SATSolver& solver);
  ~ShortConflictMetaDP() override;

  ShortConflictMetaDP(const ShortConflictMetaDP&) = delete;
  ShortConflictMetaDP& operator=(const ShortConflictMetaDP&) = delete;

  void addLiterals(Lib::VirtualIterator<Kernel::Literal*> lits, bool onlyPositiveEqualities) override;
  Status getStatus(bool severalCores) override;
  void getModel(LiteralStack& model) override;
  unsigned getUnsatCoreCount() override { return static_cast<unsigned>(storedCores.size()); }
  /** Replaces the content of @b core by the kept core number @b index. */
  void getUnsatCore(LiteralStack& core, unsigned index) override;
  void reset() override;

  /** The number of literals of @b core that the solver does not fix at level zero. */
  unsigned getCoreSize(const LiteralStack& core);

private:
  /** The cores kept by the last getStatus, in the reverse of the inner procedure's order. */
  Lib::Stack<LiteralStack> storedCores;
  DecisionProcedure* inner;
  SAT::SAT2FO& sat2fo;
  SAT::SATSolver& solver;
};

} // namespace DP

#endif // DP_SHORTCONFLICTMETADP_HPP
