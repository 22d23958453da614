// Kernel/LiteralComparators.cpp
//
// The lexicographic last resort of the literal comparator chains.
#include "Kernel/LiteralComparators.hpp"

#include "Lib/Stack.hpp"

namespace Kernel {
namespace LiteralComparators {

Comparison LexComparator::compare(Literal* l1, Literal* l2) const
{
  unsigned key1 = 2 * l1->functor() + l1->polarity();
  unsigned key2 = 2 * l2->functor() + l2->polarity();
  if (key1 != key2) {
    return key1 > key2 ? Lib::GREATER : Lib::LESS;
  }
  // Both argument lists in parallel, in pre-order; identical subterms hold no
  // difference and are passed over whole.
  static Lib::Stack<const TermList*> pairs(16);
  pairs.reset();
  if (l1->arity()) {
    pairs.push(l1->args());
    pairs.push(l2->args());
  }
  while (!pairs.isEmpty()) {
    const TermList* t2 = pairs.pop();
    const TermList* t1 = pairs.pop();
    if (!t1->next()->isEmpty()) {
      pairs.push(t1->next());
      pairs.push(t2->next());
    }
    if (*t1 == *t2) {
      continue;
    }
    if (t1->isVar() != t2->isVar()) {
      return t1->isVar() ? Lib::LESS : Lib::GREATER;
    }
    if (t1->isVar()) {
      return t1->var() > t2->var() ? Lib::GREATER : Lib::LESS;
    }
    Term* s1 = t1->term();
    Term* s2 = t2->term();
    if (s1->functor() != s2->functor()) {
      return s1->functor() > s2->functor() ? Lib::GREATER : Lib::LESS;
    }
    if (s1->arity()) {
      pairs.push(s1->args());
      pairs.push(s2->args());
    }
  }
  return Lib::EQUAL;
}

} // namespace LiteralComparators
} // namespace Kernel
