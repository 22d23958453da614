// FMB/ClauseFlattening.hpp
//
// Turns a clause into an equivalent one of shallow literals: a predicate over
// variables, a positive equality of two variables, or an equality of a
// variable with one function applied to variables. Deeper subterms are named
// by fresh variables through negative equalities. Negative equalities of two
// variables are resolved away first. Sort inference and the finite model
// builder read only clauses of this form.
#ifndef FMB_CLAUSEFLATTENING_HPP
#define FMB_CLAUSEFLATTENING_HPP

namespace Lib {
template<typename C> class Stack;
} // namespace Lib

namespace Kernel {
class Clause;
class Literal;
class Term;
class TermList;
} // namespace Kernel

namespace FMB {

class ClauseFlattening {
public:
  ClauseFlattening() = delete;

  /** Whether every argument is a variable (one function level for an equality; a negative two-variable equality is not). */
  static bool isShallow(Kernel::Literal* lit);
  /** @b cl itself when it has no negative two-variable equality, else the last clause of the resolution chain. */
  static Kernel::Clause* resolveNegativeVariableEqualities(Kernel::Clause* cl);
  /** A clause of shallow literals equivalent to @b cl; the clause from resolution when nothing needed flattening. */
  static Kernel::Clause* flatten(Kernel::Clause* cl);
  /**
   * Puts the arguments of @b t into @b args, each non-variable one replaced by
   * a fresh variable (numbered from @b nextVar on) whose negative equality with
   * the argument is pushed on @b work. Returns whether something was replaced.
   */
  static bool variableArguments(const Kernel::Term* t, unsigned& nextVar, Lib::Stack<Kernel::Literal*>& work,
                                Lib::Stack<Kernel::TermList>& args);
  /** Empties @b work and @b result and pushes the literals of @b c on @b work, the first one on top. */
  static void startWork(Kernel::Clause* c, Lib::Stack<Kernel::Literal*>& work, Lib::Stack<Kernel::Literal*>& result);
};

} // namespace FMB

#endif // FMB_CLAUSEFLATTENING_HPP
