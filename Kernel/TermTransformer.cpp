// Kernel/TermTransformer.cpp
//
// The top-down offer, bottom-up rebuild walk of TermTransformer.
#include "Kernel/TermTransformer.hpp"

#include "Lib/Stack.hpp"

namespace Kernel {

Literal* TermTransformer::transform(Literal* lit)
{
  static Lib::Stack<const TermList*> toDo(8);
  static Lib::Stack<Term*> terms(8);
  static Lib::Stack<bool> modified(8);
  static Lib::Stack<TermList> args(8);
  // A previous call may have ended by an exception.
  toDo.reset();
  terms.reset();
  modified.reset();
  args.reset();

  modified.push(false);
  toDo.push(lit->args());
  for (;;) {
    const TermList* tt = toDo.pop();
    if (tt->isEmpty()) {
      if (terms.isEmpty()) {
        break;
      }
      Term* orig = terms.pop();
      unsigned arity = orig->arity();
      Term* result = orig;
      if (modified.pop()) {
        // Raises InvalidOperationException for a special term.
        result = Term::create(orig, &args[args.size() - arity]);
        modified.top() = true;
      }
      for (unsigned i = 0; i < arity; i++) {
        args.pop();
      }
      args.push(TermList(result));
      continue;
    }

    toDo.push(tt->next());
    TermList tl = *tt;
    TermList dest = transformSubterm(tl);
    if (dest != tl) {
      args.push(dest);
      modified.top() = true;
      continue;
    }
    if (tl.isVar()) {
      args.push(tl);
      continue;
    }
    terms.push(tl.term());
    modified.push(false);
    toDo.push(tl.term()->args());
  }

  Literal* res = lit;
  if (modified.pop()) {
    res = Literal::create(lit, lit->arity() ? &args[0] : nullptr);
  }
  args.reset();
  return res;
}

} // namespace Kernel
