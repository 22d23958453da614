// Kernel/TermTransformer.hpp
//
// Rewrites the subterms of a literal: transformSubterm is offered every subterm,
// outermost first, and what it changes replaces that subterm (the result is not
// looked into); the literal is then rebuilt bottom-up, shared where possible.
// A literal in which nothing changed comes back as itself. The walk keeps its
// stacks in function-local statics, so transformSubterm must not call transform.
// A special term whose arguments change cannot be rebuilt without its special
// data, so that case raises Lib::InvalidOperationException.
#ifndef KERNEL_TERMTRANSFORMER_HPP
#define KERNEL_TERMTRANSFORMER_HPP

#include "Kernel/Term.hpp"

namespace Kernel {

class TermTransformer {
public:
  virtual ~TermTransformer() {}
  virtual TermList transformSubterm(TermList trm) = 0;
  Literal* transform(Literal* lit);
};

} // namespace Kernel

#endif // KERNEL_TERMTRANSFORMER_HPP
