// Kernel/FlatTerm.hpp
//
// The flat form of a term or literal that code-tree matching walks: one array of
// 64-bit entries in pre-order, three per symbol occurrence (functor, pointer to
// the subterm, subterm length) and one per variable occurrence. A matcher walks
// it with one position counter, skips a whole subterm by its length entry and
// compares shared subterms by address. A flat term is built per query and freed
// by its user; it never owns the terms it points to.
#ifndef KERNEL_FLATTERM_HPP
#define KERNEL_FLATTERM_HPP

#include <cstddef>
#include <cstdint>

#include "Kernel/Term.hpp"

namespace Kernel {

class FlatTerm
{
public:
  enum EntryKind {
    TERM_POINTER = 0,
    FUNCTOR = 1,
    VARIABLE = 2,
    SUBTERM_LENGTH = 3
  };

  /**
   * Entries a function or predicate symbol occupies: FUNCTOR, then TERM_POINTER
   * at +1 and SUBTERM_LENGTH at +2; its arguments start after them.
   */
  static constexpr size_t FUNCTION_ENTRIES = 3;

  struct Entry {
    Entry() : _content(0) {}
    Entry(EntryKind kind, unsigned num) : _content(static_cast<uint64_t>((num << 2) | kind)) {}
    explicit Entry(Term* ptr) : _content(reinterpret_cast<uintptr_t>(ptr)) {}

    EntryKind tag() const { return static_cast<EntryKind>(_content & 3); }
    /** The number of a FUNCTOR, VARIABLE or SUBTERM_LENGTH entry (low half only). */
    unsigned number() const { return static_cast<uint32_t>(_content) >> 2; }
    Term* ptr() const { return reinterpret_cast<Term*>(static_cast<uintptr_t>(_content)); }
    bool isVar() const { return tag() == VARIABLE; }
    bool isVar(unsigned num) const { return isVar() && number() == num; }
    bool isFun() const { return tag() == FUNCTOR; }
    bool isFun(unsigned num) const { return isFun() && number() == num; }
    bool operator==(const Entry& o) const { return _content == o._content; }

    uint64_t _content;
  };

  static size_t getEntryCount(Term* t);
  static FlatTerm* create(Term* t);
  static FlatTerm* create(TermList t);
  static FlatTerm* copy(const FlatTerm* ft);

  void destroy();

  /** Exchanges the two argument blocks of a two-argument literal in place. */
  void swapCommutativePredicateArguments();

  size_t length() const { return _length; }
  Entry& operator[](size_t i) { return data()[i]; }
  const Entry& operator[](size_t i) const { return data()[i]; }

  /** The header number of a literal's head entry: predicate * 2 + polarity. */
  static unsigned literalHeader(const Literal* l) { return 2 * l->functor() + l->polarity(); }

private:
  explicit FlatTerm(size_t length) : _length(length) {}
  /** Allocates room for @b length entries and constructs the count. */
  static FlatTerm* allocate(size_t length);
  static size_t byteSize(size_t length) { return sizeof(size_t) + length * sizeof(Entry); }
  static unsigned headNumber(const Term* t);

  // The entries follow the count in the same allocation.
  Entry* data() { return reinterpret_cast<Entry*>(this + 1); }
  const Entry* data() const { return reinterpret_cast<const Entry*>(this + 1); }

  size_t _length;
};

} // namespace Kernel

#endif // KERNEL_FLATTERM_HPP
