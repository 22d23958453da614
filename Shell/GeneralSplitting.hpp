// Shell/GeneralSplitting.hpp
//
// General splitting cuts a clause in two joined by a fresh predicate, so that
// each part has fewer distinct variables. The variable sharing literals with the
// fewest others is chosen; the literals containing it form a component clause
// with the positive naming literal over its neighbours, the rest keeps the
// negative one and is split again while possible.
#ifndef SHELL_GENERALSPLITTING_HPP
#define SHELL_GENERALSPLITTING_HPP

#include "Lib/List.hpp"

namespace Kernel {
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class GeneralSplitting
{
public:
  GeneralSplitting() {}
  GeneralSplitting(const GeneralSplitting&) = delete;
  GeneralSplitting& operator=(const GeneralSplitting&) = delete;

  /** Splits the problem's clauses; the cached property becomes invalid on a change. */
  void apply(Kernel::Problem& prb);
  /** Splits every clause of @b units as far as possible; true when one was split. */
  bool apply(Lib::List<Kernel::Unit*>*& units);
  /** The same over a clause list. */
  bool apply(Lib::List<Kernel::Clause*>*& clauses);

private:
  /**
   * At most one split of @b cl: on success @b cl becomes the remainder, the
   * component is prepended to @b acc and the result is true.
   */
  bool apply(Kernel::Clause*& cl, Lib::List<Kernel::Unit*>*& acc);
  /**
   * Splits @b cl as far as possible; when it split, the components and then
   * the remainder are prepended to @b acc and the result is true.
   */
  bool splitFully(Kernel::Clause* cl, Lib::List<Kernel::Unit*>*& acc);
};

} // namespace Shell

#endif // SHELL_GENERALSPLITTING_HPP
