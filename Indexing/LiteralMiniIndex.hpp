// Indexing/LiteralMiniIndex.hpp
//
// A short-lived index over the literals of one clause (or literal array) that
// finds, for a literal of another clause, the literals here that it can match:
// the entries are sorted by header (predicate and polarity, the negative one
// first) and within a header by weight, so a walk starts at the first entry of
// the query's header that is not lighter than the query and stops when the
// header changes. A sentinel entry whose header is above every real one ends
// every walk without a bound test.
#ifndef INDEXING_LITERALMINIINDEX_HPP
#define INDEXING_LITERALMINIINDEX_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

namespace Indexing {

using Kernel::Literal;

class LiteralMiniIndex
{
public:
  USE_ALLOCATOR(LiteralMiniIndex);

  struct Entry {
    unsigned header;
    unsigned weight;
    Literal* lit;
  };

  explicit LiteralMiniIndex(Kernel::Clause* cl);
  LiteralMiniIndex(Literal* const* lits, unsigned n);
  LiteralMiniIndex(const LiteralMiniIndex&) = delete;
  LiteralMiniIndex& operator=(const LiteralMiniIndex&) = delete;

  static bool literalHeaderComparator(const Entry& a, const Entry& b);
  static unsigned headerOf(const Literal* l) { return 2 * l->functor() + l->polarity(); }

  unsigned size() const { return _cnt; }
  const Entry& entry(unsigned i) const { return _entries[i]; }

  /** The index of the first entry that a walk for header @b hdr and weight @b weight visits. */
  unsigned findStart(unsigned hdr, unsigned weight) const;

  /** The stored literals that are instances of a query literal, lightest first. */
  class InstanceIterator
  {
  public:
    InstanceIterator(const LiteralMiniIndex& index, Literal* base);
    bool hasNext();
    Literal* next();

  private:
    const Entry* _curr;
    Literal* _base;
    unsigned _hdr;
    bool _ready;
  };

private:
  void init(Literal* const* lits);

  unsigned _cnt;
  Lib::DArray<Entry> _entries;
};

} // namespace Indexing

#endif // INDEXING_LITERALMINIINDEX_HPP
