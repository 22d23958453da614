// SAT/SAT2FO.hpp
//
// A two-way map between ground first-order literals and SAT variables, so that
// a SAT solver can decide which ground literals hold. A literal and its
// complement share one variable: the positive literal is the positive SAT
// literal of the variable. Spare variables that stand for no literal come from
// the same sequence (the splitter names non-ground components with them).
// Entries are never removed; the literals are shared terms living for the run.
#ifndef SAT_SAT2FO_HPP
#define SAT_SAT2FO_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Inference.hpp"

#include "SAT/SATLiteral.hpp"

namespace Kernel {
class Clause;
class Literal;
} // namespace Kernel

namespace SAT {

class SATClause;
class SATSolver;

class SAT2FO {
public:
  USE_ALLOCATOR(SAT2FO);

  SAT2FO() : _nextVariable(1) {}
  SAT2FO(const SAT2FO&) = delete;
  SAT2FO& operator=(const SAT2FO&) = delete;

  /** The SAT literal of the ground shared literal @b lit, naming its variable on first use. */
  SATLiteral toSAT(Kernel::Literal* lit);
  /** The first-order literal of @b slit, or null when its variable names no literal. */
  Kernel::Literal* toFO(SATLiteral slit) const;
  /** A fresh variable that names no literal. */
  unsigned createSpareSatVar() { return _nextVariable++; }
  /** The highest variable handed out so far, 0 before the first. */
  unsigned maxSATVar() const { return _nextVariable - 1; }
  /** Appends the first-order literals that the solver's current model makes true. */
  void collectAssignment(SATSolver& solver, Lib::Stack<Kernel::Literal*>& acc) const;
  /** A new SAT clause of the ground clause @b cl, or null when it is a tautology at the SAT level. */
  SATClause* toSAT(Kernel::Clause* cl);
  /**
   * The SAT clause forbidding the conjunction of @b lits, recorded for proofs
   * by a new first-order clause of rule @b rule that the clause's conversion
   * inference keeps alive.
   */
  SATClause* createConflictClause(Lib::Stack<Kernel::Literal*>& lits, Kernel::Inference::Rule rule);

private:
  /** Keyed by the positive form of each named literal. */
  Lib::DHMap<Kernel::Literal*, unsigned> _literalVariables;
  Lib::DHMap<unsigned, Kernel::Literal*> _variableLiterals;
  unsigned _nextVariable;
};

} // namespace SAT

#endif // SAT_SAT2FO_HPP
