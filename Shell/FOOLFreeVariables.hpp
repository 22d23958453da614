// Shell/FOOLFreeVariables.hpp
//
// The free variables of terms that FOOL elimination turns into new symbols.
// Every if-then-else and formula term needs the list of its free variables,
// and nested ones share their subterms: walking each subterm again for every
// enclosing special term costs the square of the depth. Here the list of each
// special term is computed once, from the lists of the special terms directly
// below it, and kept. The lists are in the order of TermList::freeVariables
// (first free occurrence in its walk), which fixes the argument order of the
// new symbols.
#ifndef SHELL_FOOLFREEVARIABLES_HPP
#define SHELL_FOOLFREEVARIABLES_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace Shell {

class FOOLFreeVariables
{
public:
  USE_ALLOCATOR(FOOLFreeVariables);

  FOOLFreeVariables() = default;
  ~FOOLFreeVariables() { reset(); }
  FOOLFreeVariables(const FOOLFreeVariables&) = delete;
  FOOLFreeVariables& operator=(const FOOLFreeVariables&) = delete;

  /** A new list (owned by the caller) of the free variables of @b t, as TermList::freeVariables gives. */
  Lib::List<int>* freeVariables(Kernel::TermList t);
  /** Forgets the kept lists; the terms they belong to may go away after this. */
  void reset();

private:
  /** Computes and keeps the lists of the special terms below @b t (and of @b t) that have none yet. */
  void prepare(Kernel::TermList t);
  /** The free variables of @b t into @b out; the special terms below it have their lists. */
  void walk(Kernel::TermList t, Lib::Stack<unsigned>& out);

  Lib::DHMap<const Kernel::Term*, Lib::Stack<unsigned>*, Lib::PtrIdentityHash> _lists;
};

} // namespace Shell

#endif // SHELL_FOOLFREEVARIABLES_HPP
