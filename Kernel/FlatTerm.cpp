// Kernel/FlatTerm.cpp
//
// Building, copying and argument exchange of flat terms.
#include "Kernel/FlatTerm.hpp"

#include <cstring>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"

#include "Kernel/TermIterators.hpp"

namespace Kernel {

using namespace Lib;

FlatTerm* FlatTerm::allocate(size_t length)
{
  void* mem = ALLOC_KNOWN(byteSize(length), "FlatTerm");
  return ::new (mem) FlatTerm(length);
}

void FlatTerm::destroy()
{
  DEALLOC_KNOWN(this, byteSize(_length), "FlatTerm");
}

size_t FlatTerm::getEntryCount(Term* t)
{
  // Three entries per symbol, one per variable occurrence; the weight counts both.
  return 3 * static_cast<size_t>(t->weight()) - 2 * static_cast<size_t>(t->vars());
}

unsigned FlatTerm::headNumber(const Term* t)
{
  if (t->isLiteral()) {
    return literalHeader(static_cast<const Literal*>(t));
  }
  return t->functor();
}

FlatTerm* FlatTerm::create(Term* t)
{
  size_t len = getEntryCount(t);
  FlatTerm* res = allocate(len);
  size_t pos = 0;
  res->data()[pos++] = Entry(FUNCTOR, headNumber(t));
  res->data()[pos++] = Entry(t);
  res->data()[pos++] = Entry(SUBTERM_LENGTH, static_cast<unsigned>(len));
  SubtermIterator sti(t);
  while (sti.hasNext()) {
    TermList s = sti.next();
    if (s.isVar()) {
      res->data()[pos++] = Entry(VARIABLE, s.var());
      continue;
    }
    Term* st = s.term();
    res->data()[pos++] = Entry(FUNCTOR, st->functor());
    res->data()[pos++] = Entry(st);
    res->data()[pos++] = Entry(SUBTERM_LENGTH, static_cast<unsigned>(getEntryCount(st)));
  }
  ASS_EQ(pos, len);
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
  std::memcpy(res->data(), ft->data(), ft->_length * sizeof(Entry));
  return res;
}

void FlatTerm::swapCommutativePredicateArguments()
{
  ASS_GE(_length, 5u);
  size_t firstStart = 3;
  size_t a = data()[firstStart].isVar() ? 1 : data()[firstStart + 2].number();
  size_t secondStart = firstStart + a;
  ASS_L(secondStart, _length);
  size_t b = data()[secondStart].isVar() ? 1 : data()[secondStart + 2].number();
  ASS_EQ(secondStart + b, _length);

  static DArray<Entry> scratch;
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
