// Shell/FormulaChecks.cpp
//
// The shape predicates of FormulaChecks.hpp, each one walk of
// Kernel::Formula::everyNode (FormulaVarIterator for the free variables).
#include "Shell/FormulaChecks.hpp"

#if TOLMARA_ASSERTIONS

#include "Lib/DHSet.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaVarIterator.hpp"

namespace Shell {
namespace FormulaChecks {

using namespace Kernel;

bool closed(const Formula* f)
{
  return !FormulaVarIterator(f).hasNext();
}

// The set lives for the whole walk, not per scope, so two quantifiers in separate operands clash
// as well: (∀x p(x)) & (∀x q(x)) gives false although neither scope contains the other.
bool boundOnce(const Formula* f)
{
  Lib::DHSet<int> bound;
  return f->everyNode([&bound](const Formula* g) {
    if (g->connective() == FORALL || g->connective() == EXISTS) {
      for (VarList* v = g->vars(); v; v = v->tail()) {
        if (!bound.insert(v->head())) {
          return false;
        }
      }
    }
    return true;
  });
}

bool constantsFolded(const Formula* f)
{
  // A constant at the root has no operands, so it is accepted here; past this test any constant
  // found lies under a connective, as in p & $true, and fails.
  if (f->connective() == TRUE || f->connective() == FALSE) {
    return true;
  }
  return f->everyNode([](const Formula* g) { return g->connective() != TRUE && g->connective() != FALSE; });
}

bool inNormalForm(const Formula* f, bool expanded)
{
  return f->everyNode([expanded](const Formula* g) {
    switch (g->connective()) {
    case IMP:
      return false;
    case NOT:
      // A negated atom fails too: its sign has to sit in the literal itself, whereas a boolean
      // term has no literal to carry one.
      return g->uarg()->connective() == BOOL_TERM;
    case IFF:
    case XOR:
      return !expanded;
    default:
      return true;
    }
  });
}

bool hasDoubleNegation(const Formula* f)
{
  // The walk checks that no node is a doubled negation; the outer ! turns that into "some node
  // is".
  return !f->everyNode([](const Formula* g) { return g->connective() != NOT || g->uarg()->connective() != NOT; });
}

bool flat(const Formula* f, bool junctions)
{
  return f->everyNode([junctions](const Formula* g) {
    Connective c = g->connective();
    switch (c) {
    case AND:
    case OR:
      if (junctions) {
        for (const FormulaList* a = g->args(); a; a = a->tail()) {
          if (a->head()->connective() == c) {
            return false;
          }
        }
      }
      return true;
    case NOT:
      return g->uarg()->connective() != NOT && g->uarg()->connective() != LITERAL;
    case FORALL:
    case EXISTS:
      // Only the same kind counts: ∀x ∃y p passes, ∀x ∀y p does not.
      return g->qarg()->connective() != c;
    default:
      return true;
    }
  });
}

bool skolemised(const Formula* f)
{
  return closed(f) && f->everyNode([](const Formula* g) { return g->connective() != EXISTS; });
}

bool clausifiable(const Formula* f)
{
  return f->everyNode([](const Formula* g) {
    Connective c = g->connective();
    // Constants fail even as the whole formula, which constantsFolded accepts.
    return c == LITERAL || c == AND || c == OR || c == FORALL;
  });
}

} // namespace FormulaChecks
} // namespace Shell

#endif // TOLMARA_ASSERTIONS
