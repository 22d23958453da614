// Kernel/TermTransformer.hpp
//
// Rewrites the subterms of a literal: transformSubterm is offered every subterm,
// outermost first, and what it changes replaces that subterm (the result is not
// looked into); the literal is then rebuilt bottom-up, shared where possible.
// A literal in which nothing changed comes back as itself. The walk keeps its
// stacks in function-local statics, so transformSubterm must not call transform.
// A special term whose arguments change cannot be rebuilt without its special
// data, so that case raises Lib::InvalidOperationException. rebuildArguments
// is that walk for callers whose offer needs no virtual call.
#ifndef KERNEL_TERMTRANSFORMER_HPP
#define KERNEL_TERMTRANSFORMER_HPP

#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

/**
 * The walk of TermTransformer::transform over the arguments of @b term, for any
 * offer `bool offer(TermList s, TermList& dest)`: where it returns true, dest
 * replaces s and is not looked into. The new arguments of @b term are left in
 * @b args (reset first); returns whether any changed. As a template, the offer
 * is a direct call; each instantiation keeps its own stacks, so an offer may
 * use a walk of another instantiation but not its own.
 */
template<class Offer>
bool rebuildArguments(Term* term, Offer offer, Lib::Stack<TermList>& args)
{
  static Lib::Stack<const TermList*> toDo(8);
  static Lib::Stack<Term*> terms(8);
  static Lib::Stack<bool> modified(8);
  // A previous call may have ended by an exception.
  toDo.reset();
  terms.reset();
  modified.reset();
  args.reset();

  modified.push(false);
  toDo.push(term->args());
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
    TermList dest;
    if (offer(tl, dest)) {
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
  ASS_EQ(modified.size(), 1u);
  return modified.pop();
}

class TermTransformer {
public:
  virtual ~TermTransformer() {}
  virtual TermList transformSubterm(TermList trm) = 0;
  Literal* transform(Literal* lit);
};

} // namespace Kernel

#endif // KERNEL_TERMTRANSFORMER_HPP
