// Shell/TheoryFlattening.hpp
//
// Theory flattening separates the interpreted parts of clauses from the
// uninterpreted ones: a term of one kind standing as an argument inside the
// other kind is replaced by a fresh variable X, and the disequality between the
// term and X is added to the clause. Afterwards no literal or term mixes the two
// kinds of symbols except through variables.
#ifndef SHELL_THEORYFLATTENING_HPP
#define SHELL_THEORYFLATTENING_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {
class Clause;
class Literal;
class Problem;
class Term;
class Unit;
}

namespace Shell {

class TheoryFlattening
{
public:
  TheoryFlattening() {}
  TheoryFlattening(const TheoryFlattening&) = delete;
  TheoryFlattening& operator=(const TheoryFlattening&) = delete;

  /** Flattens the problem's clauses; the cached property becomes invalid on a change. */
  void apply(Kernel::Problem& prb);
  /** Flattens every clause of @b units; changed clauses move to the front. True on a change. */
  bool apply(Lib::List<Kernel::Unit*>*& units);
  bool apply(Lib::List<Kernel::Clause*>*& clauses);
  /** @b cl itself when nothing was replaced, else the flattened clause. */
  Kernel::Clause* apply(Kernel::Clause*& cl);

private:
  /** @b lit with its other-side arguments abstracted; the disequalities go to @b newLits. */
  Kernel::Literal* replaceTopTerms(Kernel::Literal* lit, Lib::Stack<Kernel::Literal*>& newLits, unsigned& maxVar);
  /** @b term standing on side @b interpreted, with its other-side arguments abstracted. */
  Kernel::Term* replaceTopTermsInTerm(Kernel::Term* term, Lib::Stack<Kernel::Literal*>& newLits, unsigned& maxVar,
                                      bool interpreted);

  template<class T>
  bool applyToList(Lib::List<T*>*& list);
};

} // namespace Shell

#endif // SHELL_THEORYFLATTENING_HPP
