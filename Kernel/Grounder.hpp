// Kernel/Grounder.hpp
//
// Grounders turn first-order clauses and literals into SAT clauses and
// literals by treating each first-order literal, after a normalisation, as a
// propositional atom: each distinct normalised literal (in its positive form)
// gets one SAT variable of the grounder's solver, created on first use, and a
// negative literal becomes the negative literal of its positive form's
// variable. Literals are shared, so the map hashes pointers and never compares
// structure; both normalisations return shared literals for that reason.
//
// The instance-generation grounder collapses every variable to X0, so literals
// that differ only in their variables share one SAT variable. The global-
// subsumption grounder renumbers the variables of a clause's literals together,
// in a canonical order of the literals, so that variant clauses mostly map to
// the same SAT literals.
//
// Scratch arrays, stacks and the renaming are function-local statics shared by
// all grounders: no grounder operation is re-entrant.
#ifndef KERNEL_GROUNDER_HPP
#define KERNEL_GROUNDER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace SAT {
class SATClause;
class SATLiteral;
class SATSolver;
typedef Lib::Stack<SATLiteral> SATLiteralStack;
} // namespace SAT

namespace Kernel {

class Clause;

class Grounder {
public:
  /** The solver provides the variables and receives the sources; it is not owned. */
  explicit Grounder(SAT::SATSolver* solver) : _solver(solver) {}
  virtual ~Grounder() {}

  /**
   * The SAT clause of @b cl's literals in @b cl's order, with a conversion
   * inference naming @b cl. Refuses (NotImplementedException) a clause with
   * split assumptions.
   */
  SAT::SATClause* ground(Clause* cl, bool recordSources);
  /**
   * Appends the SAT literals of @b cl's literals, in order, to @b acc. When
   * @b normLits is given (room for @b cl's literals) it receives the
   * normalised literals in @b cl's order.
   */
  void groundNonProp(Clause* cl, SAT::SATLiteralStack& acc, bool recordSources, Literal** normLits = nullptr);
  /** The same as a new SAT clause without inference. */
  SAT::SATClause* groundNonProp(Clause* cl, bool recordSources, Literal** normLits = nullptr);
  /** The SAT literal of @b lit, normalised alone. */
  SAT::SATLiteral groundLiteral(Literal* lit, bool recordSources);
  /** The normalised positive literals that have a variable, in the map's order. */
  Lib::VirtualIterator<Literal*> groundedLits() { return _literalVars.domain(); }

protected:
  /** Rewrites the first @b literalCount entries in place, each staying at its position. */
  virtual void normalize(unsigned literalCount, Literal** literals) = 0;

private:
  SAT::SATLiteral groundNormalized(Literal* lit);

  Lib::DHMap<Literal*, unsigned, Lib::PtrIdentityHash> _literalVars;
  SAT::SATSolver* _solver;
};

/** Every variable becomes X0. */
class IGGrounder : public Grounder {
public:
  USE_ALLOCATOR(IGGrounder);

  explicit IGGrounder(SAT::SATSolver* solver);

  /** @b lit with every variable replaced by X0. */
  Literal* collapseVars(Literal* lit);

  /** The variable mapper of the collapse: every variable gives the one term. */
  class CollapsingApplicator {
  public:
    explicit CollapsingApplicator(TermList target) : _target(target) {}
    TermList apply(unsigned) { return _target; }

  private:
    TermList _target;
  };

protected:
  void normalize(unsigned literalCount, Literal** literals) override;

private:
  TermList _collapseTarget;
};

/** The variables of a clause numbered together, in a canonical order of its literals. */
class GlobalSubsumptionGrounder : public Grounder {
public:
  USE_ALLOCATOR(GlobalSubsumptionGrounder);

  GlobalSubsumptionGrounder(SAT::SATSolver* solver, bool normalize = true)
      : Grounder(solver), _normalizationOn(normalize)
  {
  }

  /** Whether position @b a of the literal array goes before position @b b. */
  class OrderNormalizingComparator {
  public:
    explicit OrderNormalizingComparator(Literal** literals) : _literals(literals) {}
    bool operator()(unsigned a, unsigned b) const;

  private:
    Literal** _literals;
  };

protected:
  void normalize(unsigned literalCount, Literal** literals) override;

private:
  bool _normalizationOn;
};

} // namespace Kernel

#endif
