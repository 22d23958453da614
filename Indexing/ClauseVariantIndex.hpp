// Indexing/ClauseVariantIndex.hpp
//
// Clause variant indexes: which stored clauses are variants of a query clause
// (equal up to a one-to-one renaming of variables and the order of literals)?
// The substitution-tree kind files each clause under its main literal in one
// literal tree per clause length; empty clauses and ground unit clauses bypass
// the trees. The hashing kind files each clause under a 32-bit hash that is
// the same for all its variants, whatever their variable names and literal
// order. Every candidate is confirmed by a full multi-literal variant test, so
// only variants are returned. Nothing is ever removed.
#ifndef INDEXING_CLAUSEVARIANTINDEX_HPP
#define INDEXING_CLAUSEVARIANTINDEX_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Array.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/SmartPtr.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"

#include "Indexing/LiteralIndexingStructure.hpp"
#include "Indexing/LiteralMiniIndex.hpp"

namespace Indexing {

class LiteralSubstitutionTree;

class ClauseVariantIndex
{
public:
  USE_ALLOCATOR(ClauseVariantIndex);

  ClauseVariantIndex() = default;
  virtual ~ClauseVariantIndex() = default;
  ClauseVariantIndex(const ClauseVariantIndex&) = delete;
  ClauseVariantIndex& operator=(const ClauseVariantIndex&) = delete;

  virtual void insert(Kernel::Clause* cl) = 0;
  /** The stored variants of the @b length literals of @b lits, which must stay alive while the stream is used. */
  virtual Lib::VirtualIterator<Kernel::Clause*> retrieveVariants(Kernel::Literal* const* lits, unsigned length) = 0;

  /** Maps a candidate to itself when it is a variant of the query, to null otherwise. */
  struct ResultClauseToVariantClauseFn {
    typedef Kernel::Clause* _ReturnType;
    ResultClauseToVariantClauseFn(Kernel::Literal* const* queryLits, unsigned length)
        : _queryLits(queryLits), _length(length), _queryIndex(new LiteralMiniIndex(queryLits, length))
    {
    }
    Kernel::Clause* operator()(Kernel::Clause* cl) const;

    Kernel::Literal* const* _queryLits;
    unsigned _length;
    Lib::SmartPtr<LiteralMiniIndex> _queryIndex;
  };
};

class SubstitutionTreeClauseVariantIndex : public ClauseVariantIndex
{
public:
  SubstitutionTreeClauseVariantIndex() : _strees(31) {}
  ~SubstitutionTreeClauseVariantIndex() override;

  void insert(Kernel::Clause* cl) override;
  Lib::VirtualIterator<Kernel::Clause*> retrieveVariants(Kernel::Literal* const* lits, unsigned length) override;

  /** The literal a clause of @b length literals is filed under. */
  static Kernel::Literal* getMainLiteral(Kernel::Literal* const* lits, unsigned length);

private:
  typedef Lib::List<Kernel::Clause*> ClauseList;

  Lib::DHMap<Kernel::Literal*, ClauseList*> _groundUnits;
  Lib::ZIArray<LiteralSubstitutionTree*> _strees;
  ClauseList* _emptyClauses = nullptr;
};

/**
 * Files clauses under a hash of their skeleton with every variable read as one
 * symbol, their ground parts by identity and the multiset of their variables'
 * occurrence counts. Not re-entrant: the hash uses function-local scratch.
 */
class HashingClauseVariantIndex : public ClauseVariantIndex
{
public:
  HashingClauseVariantIndex() = default;
  ~HashingClauseVariantIndex() override;

  void insert(Kernel::Clause* cl) override;
  Lib::VirtualIterator<Kernel::Clause*> retrieveVariants(Kernel::Literal* const* lits, unsigned length) override;

  /** The hash of the clause of the @b length literals of @b lits; equal for all its variants. */
  static unsigned computeHash(Kernel::Literal* const* lits, unsigned length);

  /** Orders literals and terms so that those equal up to variables compare EQUAL. */
  struct VariableIgnoringComparator {
    explicit VariableIgnoringComparator(Kernel::Literal* const* lits) : _lits(lits) {}
    /** Compares the literals at positions @b a and @b b of the array. */
    Lib::Comparison compare(unsigned a, unsigned b) const { return compare(_lits[a], _lits[b]); }

    static Lib::Comparison compare(Kernel::Literal* l1, Kernel::Literal* l2);
    static Lib::Comparison compare(Kernel::TermList* t1, Kernel::TermList* t2);
    /** The first difference of the argument lists of @b t1 and @b t2, variables all alike. */
    static Lib::Comparison disagreement(Kernel::Term* t1, Kernel::Term* t2);

    Kernel::Literal* const* _lits;
  };

private:
  typedef Lib::DHMap<unsigned, unsigned char, Lib::IdentityHash, Lib::Hash> VariableCounts;
  typedef Lib::List<Kernel::Clause*> ClauseList;

  static unsigned computeHashAndCountVariables(Kernel::Literal* lit, VariableCounts& varCnts, unsigned hash);
  static unsigned computeHashAndCountVariables(Kernel::TermList* term, VariableCounts& varCnts, unsigned hash);

  Lib::DHMap<unsigned, ClauseList*, Lib::IdentityHash, Lib::Hash> _entries;
};

} // namespace Indexing

#endif // INDEXING_CLAUSEVARIANTINDEX_HPP
