// Indexing/LiteralSubstitutionTree.hpp
//
// Literals of clauses in a substitution tree with one root per predicate and
// polarity (2p+1 positive, 2p negative), special variable i standing for
// argument i. Queries run the backtracking unification and instance walks or
// the fast generalisation and instance walks and map their results to
// SLQueryResult; an equality query runs a second walk with its arguments
// swapped, filtered by the query's argument sort. Variants go straight down to
// one leaf. A query never grows the root array.
#ifndef INDEXING_LITERALSUBSTITUTIONTREE_HPP
#define INDEXING_LITERALSUBSTITUTIONTREE_HPP

#include "Lib/Metaiterators.hpp"

#include "Kernel/SortHelper.hpp"

#include "Indexing/LiteralIndexingStructure.hpp"
#include "Indexing/SubstitutionTree.hpp"

namespace Indexing {

class LiteralSubstitutionTree : public LiteralIndexingStructure, public SubstitutionTree {
public:
  LiteralSubstitutionTree();

  void insert(Kernel::Literal* lit, Kernel::Clause* cls) override { handleLiteral(lit, cls, true); }
  void remove(Kernel::Literal* lit, Kernel::Clause* cls) override { handleLiteral(lit, cls, false); }

  SLQueryResultIterator getAll() override;
  SLQueryResultIterator getUnifications(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;
  SLQueryResultIterator getGeneralizations(Kernel::Literal* lit, bool complementary,
                                           bool retrieveSubstitutions) override;
  SLQueryResultIterator getInstances(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;
  SLQueryResultIterator getVariants(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;

  static unsigned getRootNodeIndex(Kernel::Literal* lit, bool complementary = false);

  // ---- function objects, shared with the tree without top ----

  struct LeafToLDIteratorFn {
    typedef LDIterator _ReturnType;
    LDIterator operator()(Leaf* l) const { return l->allChildren(); }
  };

  struct LDToSLQueryResultFn {
    typedef SLQueryResult _ReturnType;
    SLQueryResult operator()(const LeafData& ld) const { return SLQueryResult(ld.literal, ld.clause); }
  };

  struct SLQueryResultFunctor {
    typedef SLQueryResult _ReturnType;
    SLQueryResult operator()(const RetrievalResult& r) const
    {
      return SLQueryResult(r.data->literal, r.data->clause, r.substitution);
    }
  };

  /** All results share the one renaming substitution made with the function object. */
  struct PropositionalLDToSLQueryResultWithSubstFn {
    typedef SLQueryResult _ReturnType;
    PropositionalLDToSLQueryResultWithSubstFn() : subst(new DisjunctQueryAndResultVariablesSubstitution()) {}
    SLQueryResult operator()(const LeafData& ld) const { return SLQueryResult(ld.literal, ld.clause, subst); }
    ResultSubstitutionSP subst;
  };

  /** A new proxy per result over the stream's one Robinson substitution. */
  struct LDToSLQueryResultWithSubstFn {
    typedef SLQueryResult _ReturnType;
    LDToSLQueryResultWithSubstFn() : subst(new StreamRobSubstitution()) {}
    SLQueryResult operator()(const LeafData& ld) const
    {
      return SLQueryResult(ld.literal, ld.clause, ResultSubstitution::fromSubstitution(subst.ptr(), 0, 1));
    }
    StreamRobSubstitutionSP subst;
  };

  /** Unifies the query's arguments with each result's while the result is current. */
  struct UnifyingContext {
    explicit UnifyingContext(Kernel::Literal* query) : query(query) {}
    bool enter(const SLQueryResult& r)
    {
      r.substitution->tryGetRobSubstitution()->unifyArgs(query, 0, r.literal, 1);
      return true;
    }
    void leave(const SLQueryResult& r) { r.substitution->tryGetRobSubstitution()->reset(); }
    Kernel::Literal* query;
  };

  struct EqualitySortFilter {
    explicit EqualitySortFilter(unsigned sort) : sort(sort) {}
    bool operator()(const SLQueryResult& r) const
    {
      return Kernel::SortHelper::getEqualityArgumentSort(r.literal) == sort;
    }
    unsigned sort;
  };

  /** The entries of a leaf root: every one is a result of every kind of query. */
  static SLQueryResultIterator leafResults(Leaf* leaf, bool retrieveSubstitutions);
  /** The entries of @b leaf, the variants of @b query. */
  static SLQueryResultIterator variantResults(Leaf* leaf, Kernel::Literal* query, bool retrieveSubstitutions);
  /** The results of two walks in turn, mapped and filtered by the sort @b sort. */
  static SLQueryResultIterator equalityResults(Lib::VirtualIterator<RetrievalResult> first,
                                               Lib::VirtualIterator<RetrievalResult> second, unsigned sort);
  static SLQueryResultIterator mapResults(Lib::VirtualIterator<RetrievalResult> walk);

private:
  void handleLiteral(Kernel::Literal* lit, Kernel::Clause* cls, bool adding);

  template<class Iterator>
  SLQueryResultIterator getResultIterator(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions);
};

} // namespace Indexing

#endif // INDEXING_LITERALSUBSTITUTIONTREE_HPP
