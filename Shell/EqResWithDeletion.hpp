// Shell/EqResWithDeletion.hpp
//
// Equality resolution with deletion: a negative equality X != t whose one side
// is a variable X not occurring in the other side t is removed and t is put for
// X in the rest of the clause. One literal is resolved per step, each step
// deriving a new clause from the previous one, until none qualifies; the last
// clause of the chain replaces the original in the problem.
#ifndef SHELL_EQRESWITHDELETION_HPP
#define SHELL_EQRESWITHDELETION_HPP

#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class EqResWithDeletion
{
public:
  EqResWithDeletion() {}
  EqResWithDeletion(const EqResWithDeletion&) = delete;
  EqResWithDeletion& operator=(const EqResWithDeletion&) = delete;

  /** Resolves every clause of the problem (all units must be clauses). */
  void apply(Kernel::Problem& prb);
  /** The same over a unit list; true when some clause changed. */
  bool apply(Lib::List<Kernel::Unit*>*& units);
  /** The clause after exhaustive resolution; @b cl itself when nothing qualifies. */
  Kernel::Clause* apply(Kernel::Clause* cl);

  /** Tests @b lit and records its binding; true when a binding was recorded. */
  bool scan(Kernel::Literal* lit);

  /** The substitution as an applicator: the bound term, or the variable itself. */
  Kernel::TermList apply(unsigned var);

private:
  /** The binding of the current step (at most one). */
  Lib::DHMap<unsigned, Kernel::TermList> _subst;
};

} // namespace Shell

#endif // SHELL_EQRESWITHDELETION_HPP
