// DP/DecisionProcedure.hpp
//
// The interface of the ground decision procedures that the splitter's branch
// selector asks about the ground literals its SAT model asserts: are they
// consistent in the theory, and if not, which subsets (unsat cores) are
// inconsistent by themselves; if they are, which model completes them.
// One check is: reset, addLiterals (calls add up), getStatus, then the cores
// (after UNSATISFIABLE) or the model (after SATISFIABLE). Literals belong to
// the shared term store; cores and models go into stacks the caller owns.
#ifndef DP_DECISIONPROCEDURE_HPP
#define DP_DECISIONPROCEDURE_HPP

#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {
class Literal;
} // namespace Kernel

namespace DP {

typedef Lib::Stack<Kernel::Literal*> LiteralStack;

class DecisionProcedure {
public:
  enum Status {
    /** The added literals are consistent in the theory. */
    SATISFIABLE = 0,
    /** They are inconsistent; unsat cores are available. */
    UNSATISFIABLE = 1,
    /** The procedure cannot decide; neither cores nor a model are promised. */
    UNKNOWN = 2
  };

  virtual ~DecisionProcedure() {}

  /** Adds @b lits; with @b onlyPositiveEqualities every literal but a positive equality is skipped. */
  virtual void addLiterals(Lib::VirtualIterator<Kernel::Literal*> lits, bool onlyPositiveEqualities) = 0;
  /** Decides the added literals; with @b severalCores every conflict found gives a core, else one may do. */
  virtual Status getStatus(bool severalCores) = 0;
  /** After SATISFIABLE: appends the literals of a model of the added literals. */
  virtual void getModel(LiteralStack& model) = 0;
  /** The number of unsat cores found by the last getStatus. */
  virtual unsigned getUnsatCoreCount() = 0;
  /** Delivers core number @b index (below getUnsatCoreCount()) into @b core. */
  virtual void getUnsatCore(LiteralStack& core, unsigned index) = 0;
  /** Forgets every added literal and every result. */
  virtual void reset() = 0;
};

} // namespace DP

#endif // DP_DECISIONPROCEDURE_HPP
