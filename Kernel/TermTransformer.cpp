// Kernel/TermTransformer.cpp
//
// TermTransformer::transform: the shared top-down offer, bottom-up rebuild
// walk, with transformSubterm as the offer.
#include "Kernel/TermTransformer.hpp"

#include "Lib/Stack.hpp"

namespace Kernel {

Literal* TermTransformer::transform(Literal* lit)
{
  static Lib::Stack<TermList> args(8);
  bool modified = rebuildArguments(
      lit,
      [this](TermList s, TermList& dest) {
        dest = transformSubterm(s);
        return dest != s;
      },
      args);
  Literal* res = lit;
  if (modified) {
    res = Literal::create(lit, lit->arity() ? &args[0] : nullptr);
  }
  args.reset();
  return res;
}

} // namespace Kernel
