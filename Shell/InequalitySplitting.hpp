// Shell/InequalitySplitting.hpp
//
// Inequality splitting: a negative equality s != t with a heavy enough ground
// side t becomes the positive literal p(s) over a fresh one-place predicate p,
// and the unit clause ~p(t) names the ground side. The named ground terms then
// leave the clauses that mention them, which keeps those clauses light.
#ifndef SHELL_INEQUALITYSPLITTING_HPP
#define SHELL_INEQUALITYSPLITTING_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

namespace Kernel {
class Clause;
class Problem;
}

namespace Shell {

class Options;

class InequalitySplitting
{
public:
  explicit InequalitySplitting(const Options& opt);
  InequalitySplitting(const InequalitySplitting&) = delete;
  InequalitySplitting& operator=(const InequalitySplitting&) = delete;

  /** Splits the problem's clauses; invalidates the problem on a change. */
  void perform(Kernel::Problem& prb);
  /** Splits every clause of @b units and inserts the name clauses; true when a clause was replaced. */
  bool perform(Lib::List<Kernel::Unit*>*& units);

  /** @b cl itself when it has no splittable literal, else the split clause. */
  Kernel::Clause* trySplitClause(Kernel::Clause* cl);

private:
  /** Names the ground side of @b lit; the name clause goes to @b prem and to the pending clauses. */
  Kernel::Literal* splitLiteral(Kernel::Literal* lit, Kernel::Unit::InputType inpType, Kernel::Clause*& prem);

  bool isSplittable(Kernel::Literal* lit);
  bool isSplittableEqualitySide(Kernel::TermList t);
  Kernel::Literal* makeNameLiteral(unsigned predNum, Kernel::TermList arg, bool polarity);

  /** Name-introduction clauses waiting to be put into the unit list. */
  Lib::Stack<Kernel::Clause*> _predDefs;
  unsigned _splittingTreshold;
};

} // namespace Shell

#endif // SHELL_INEQUALITYSPLITTING_HPP
