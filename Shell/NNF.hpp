// Shell/NNF.hpp
//
// Negation normal forms. ENNF removes implications and pushes negations into
// the literals but keeps equivalences and exclusive ors (a negated one turns
// into the other connective), so that naming still sees them; NNF also expands
// those into conjunctions. Afterwards no negation node and no implication is
// left. Unchanged subtrees are shared and a formula already in normal form
// comes back as the same object. The walk keeps its pending work on explicit
// stacks, so formulas of any depth are transformed without deep recursion.
#ifndef SHELL_NNF_HPP
#define SHELL_NNF_HPP

#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"

namespace Kernel {
class FormulaUnit;
} // namespace Kernel

namespace Shell {

class NNF {
public:
  NNF() = delete;

  /** The unit itself when its formula is in ENNF, else a new unit (ennf transformation). */
  static Kernel::FormulaUnit* ennf(Kernel::FormulaUnit* unit);
  /** The ENNF of @b f (polarity true) or of its negation (false). */
  static Kernel::Formula* ennf(Kernel::Formula* f, bool polarity);
  /** The elements' ENNFs; the same list when none changed. */
  static Kernel::FormulaList* ennf(Kernel::FormulaList* list, bool polarity);

  /** As ennf, for NNF (nnf transformation). */
  static Kernel::FormulaUnit* nnf(Kernel::FormulaUnit* unit);
  static Kernel::Formula* nnf(Kernel::Formula* f, bool polarity);
  static Kernel::FormulaList* nnf(Kernel::FormulaList* list, bool polarity);

private:
  /** The common walk; @b expand chooses NNF (equivalences expanded) over ENNF. */
  static Kernel::Formula* transform(Kernel::Formula* f, bool polarity, bool expand);
  static Kernel::FormulaList* transform(Kernel::FormulaList* list, bool polarity, bool expand);
  static Kernel::FormulaUnit* transform(Kernel::FormulaUnit* unit, bool expand);
};

} // namespace Shell

#endif // SHELL_NNF_HPP
