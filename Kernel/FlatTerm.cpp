// Kernel/FlatTerm.cpp
//
// Building, copying and argument exchange of flat terms.
#include "Kernel/FlatTerm.hpp"

#include <cstring>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Stack.hpp"


namespace Kernel {

using namespace Lib;

FlatTerm* FlatTerm::allocate(size_t length)
{
  // The entries are left unwritten, so each caller must fill all of them. The allocator needs the
  // same size back, which is why destroy() computes it from _length, and _length must never
  // change.
  void* mem = ALLOC_KNOWN(byteSize(length), "FlatTerm");
  return ::new (mem) FlatTerm(length);
}

void FlatTerm::destroy()
{
  DEALLOC_KNOWN(this, byteSize(_length), "FlatTerm");
}

// For f(X,a) the weight is 3 with one variable occurrence, giving 3 * 3 - 2 * 1 = 7 entries: three
// for f, one for X, three for a.
size_t FlatTerm::getEntryCount(Term* t)
{
  // FUNCTION_ENTRIES per symbol, one per variable occurrence; the weight counts both.
  return FUNCTION_ENTRIES * static_cast<size_t>(t->weight()) - (FUNCTION_ENTRIES - 1) * static_cast<size_t>(t->vars());
}

unsigned FlatTerm::headNumber(const Term* t)
{
  // Literals carry their polarity in the head number, so the two literals of predicate 5 get 10
  // and 11 and never match each other's head.
  if (t->isLiteral()) {
    return literalHeader(static_cast<const Literal*>(t));
  }
  return t->functor();
}

FlatTerm* FlatTerm::create(Term* t)
{
  size_t len = getEntryCount(t);
  FlatTerm* res = allocate(len);
  Entry* out = res->data();
  *out++ = Entry(FUNCTOR, headNumber(t));
  *out++ = Entry(t);
  *out++ = Entry(SUBTERM_LENGTH, static_cast<unsigned>(len));
  // Pre-order, first argument first; the stack holds the argument positions
  // still to write, the next one on top.
  static Stack<const TermList*> toDo(16);
  toDo.reset();
  if (t->arity()) {
    toDo.push(t->args());
  }
  while (!toDo.isEmpty()) {
    const TermList* a = toDo.pop();
    const TermList* following = a->next();
    // The next argument is pushed before the arguments of this one, so the subterm is written out
    // completely first, as pre-order demands. The stack holds at most one position per nesting
    // level.
    if (!following->isEmpty()) {
      toDo.push(following);
    }
    if (a->isVar()) {
      *out++ = Entry(VARIABLE, a->var());
      continue;
    }
    Term* st = a->term();
    *out++ = Entry(FUNCTOR, st->functor());
    *out++ = Entry(st);
    *out++ = Entry(SUBTERM_LENGTH, static_cast<unsigned>(getEntryCount(st)));
    if (st->arity()) {
      toDo.push(st->args());
    }
  }
  ASS_EQ(static_cast<size_t>(out - res->data()), len);
  return res;
}

FlatTerm* FlatTerm::create(TermList t)
{
  if (t.isTerm()) {
    return create(t.term());
  }
  FlatTerm* res = allocate(1);
  res->data()[0] = Entry(VARIABLE, t.var());
  return res;
}

FlatTerm* FlatTerm::copy(const FlatTerm* ft)
{
  FlatTerm* res = allocate(ft->_length);
  // Term pointers are copied as they are, so both flat terms refer to the same terms; each must be
  // destroyed separately.
  std::memcpy(res->data(), ft->data(), ft->_length * sizeof(Entry));
  return res;
}

void FlatTerm::swapCommutativePredicateArguments()
{
  ASS_GE(_length, 5u);
  size_t firstStart = FUNCTION_ENTRIES;
  // For p(X,f(a)) the blocks are a = 1 and b = 6 entries, starting at 3 and 4 in a total of 10.
  // The head's three entries stay in place.
  size_t a = data()[firstStart].isVar() ? 1 : data()[firstStart + 2].number();
  size_t secondStart = firstStart + a;
  ASS_L(secondStart, _length);
  size_t b = data()[secondStart].isVar() ? 1 : data()[secondStart + 2].number();
  ASS_EQ(secondStart + b, _length);

  static DArray<Entry> scratch;
  // The larger block waits in scratch while the smaller moves to its new place. In the example
  // f(a) is saved, X moves from 3 to 9, and f(a) is written to 3 through 8. Subterm lengths are
  // relative, so whole blocks can move unchanged.
  if (b < a) {
    scratch.ensure(a);
    std::memcpy(scratch.array(), data() + firstStart, a * sizeof(Entry));
    std::memmove(data() + firstStart, data() + secondStart, b * sizeof(Entry));
    std::memcpy(data() + firstStart + b, scratch.array(), a * sizeof(Entry));
  } else {
    scratch.ensure(b);
    std::memcpy(scratch.array(), data() + secondStart, b * sizeof(Entry));
    std::memmove(data() + firstStart + b, data() + firstStart, a * sizeof(Entry));
    std::memcpy(data() + firstStart, scratch.array(), b * sizeof(Entry));
  }
}

} // namespace Kernel
