// Indexing/TermSharing.hpp
//
// The global hash-consing table of terms and literals (Lib::env.sharing). Every
// term and literal whose arguments are all variables or shared terms passes
// through it when it is built: an equal stored object is returned and the fresh
// one freed, or the fresh one is stored, marked shared and given its cached facts
// (weight, variable count, colour, interpreted constants). Two shared terms are
// therefore structurally equal exactly when they are the same object. The table
// also fixes the order of the two arguments of commutative symbols, so a = b and
// b = a are one literal. Equality of candidates compares argument words, so a
// lookup costs the arity, not the term size. Nothing is ever removed.
#ifndef INDEXING_TERMSHARING_HPP
#define INDEXING_TERMSHARING_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Set.hpp"

#include "Kernel/Term.hpp"

namespace Indexing {

class TermSharing {
public:
  USE_ALLOCATOR(TermSharing);

  TermSharing();
  ~TermSharing();
  TermSharing(const TermSharing&) = delete;
  TermSharing& operator=(const TermSharing&) = delete;

  /** The shared term equal to @b t, which is consumed (stored or freed). */
  Kernel::Term* insert(Kernel::Term* t);
  /** The shared literal equal to @b l, which is consumed. */
  Kernel::Literal* insert(Kernel::Literal* l);
  /** The same for an equality of two variables, marked as such with its @b sort. */
  Kernel::Literal* insertVariableEquality(Kernel::Literal* l, unsigned sort);
  /** The stored literal that differs from @b l only in polarity, or null. */
  Kernel::Literal* tryGetOpposite(Kernel::Literal* l);
  /** Shares a term whose subterms need not be shared yet, bottom-up. */
  Kernel::Term* insertRecurrently(Kernel::Term* t);

  /** Whether @b s goes after @b t as an argument of a commutative symbol. */
  static bool argNormGt(Kernel::TermList s, Kernel::TermList t);
  /** Same functor and identical argument words. */
  static bool equals(const Kernel::Term* s, const Kernel::Term* t);
  /** Same predicate, polarity (or opposite polarity), two-variable-equality sort and argument words. */
  static bool equals(const Kernel::Literal* l1, const Kernel::Literal* l2, bool opposite);

  /** Cells of the term set (for tests of its growth). */
  int termSetCapacity() const { return _terms.capacity(); }

private:
  struct TermHash {
    static unsigned hash(const Kernel::Term* t) { return t->hash(); }
    static bool equals(const Kernel::Term* s, const Kernel::Term* t) { return TermSharing::equals(s, t); }
  };
  struct LiteralHash {
    static unsigned hash(const Kernel::Literal* l) { return l->hash(); }
    static bool equals(const Kernel::Literal* l1, const Kernel::Literal* l2)
    {
      return TermSharing::equals(l1, l2, false);
    }
  };

  /**
   * Gives the freshly stored @b t (a literal when @b IsLiteral) the facts it
   * caches from its arguments, which must be variables or shared terms, and
   * from its own symbol, and marks it shared.
   */
  template<bool IsLiteral>
  static void cacheFacts(Kernel::Term* t);
  /** Puts the arguments of @b t in the order of argNormGt. */
  static void normaliseArguments(Kernel::Term* t);

  Lib::Set<Kernel::Term*, TermHash> _terms;
  Lib::Set<Kernel::Literal*, LiteralHash> _literals;
  unsigned _totalTerms;
  unsigned _totalLiterals;
  unsigned _literalInsertions;
  unsigned _termInsertions;
};

} // namespace Indexing

#endif // INDEXING_TERMSHARING_HPP
