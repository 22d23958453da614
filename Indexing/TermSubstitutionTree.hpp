// Indexing/TermSubstitutionTree.hpp
//
// Terms with their literals and clauses in a substitution tree with one root
// per function symbol; stored terms that are variables match every query and
// sit apart, in a skip list of leaf entries. Queries answer unifications,
// generalisations and instances; a variable query to unification or instance
// retrieval lists everything. A query never grows the root array.
#ifndef INDEXING_TERMSUBSTITUTIONTREE_HPP
#define INDEXING_TERMSUBSTITUTIONTREE_HPP

#include "Indexing/SubstitutionTree.hpp"
#include "Indexing/TermIndexingStructure.hpp"

namespace Indexing {

class TermSubstitutionTree : public TermIndexingStructure, public SubstitutionTree {
public:
  TermSubstitutionTree();
  ~TermSubstitutionTree() override {}

  void insert(Kernel::TermList t, Kernel::Literal* lit, Kernel::Clause* cls) override { handleTerm(t, lit, cls, true); }
  void remove(Kernel::TermList t, Kernel::Literal* lit, Kernel::Clause* cls) override { handleTerm(t, lit, cls, false); }

  TermQueryResultIterator getUnifications(Kernel::TermList t, bool retrieveSubstitutions) override;
  TermQueryResultIterator getGeneralizations(Kernel::TermList t, bool retrieveSubstitutions) override;
  TermQueryResultIterator getInstances(Kernel::TermList t, bool retrieveSubstitutions) override;
  bool generalizationExists(Kernel::TermList t) override;

  struct LDToTermQueryResultFn {
    typedef TermQueryResult _ReturnType;
    TermQueryResult operator()(const LeafData& ld) const { return TermQueryResult(ld.term, ld.literal, ld.clause); }
  };

  /** A new proxy per result over the stream's one Robinson substitution. */
  struct LDToTermQueryResultWithSubstFn {
    typedef TermQueryResult _ReturnType;
    LDToTermQueryResultWithSubstFn() : subst(new StreamRobSubstitution()) {}
    TermQueryResult operator()(const LeafData& ld) const
    {
      return TermQueryResult(ld.term, ld.literal, ld.clause, ResultSubstitution::fromSubstitution(subst.ptr(), 0, 1));
    }
    StreamRobSubstitutionSP subst;
  };

  /** Unifies the query with each result's term while the result is current. */
  struct UnifyingContext {
    explicit UnifyingContext(Kernel::TermList query) : query(query) {}
    bool enter(const TermQueryResult& r)
    {
      r.substitution->tryGetRobSubstitution()->unify(query, 0, r.term, 1);
      return true;
    }
    void leave(const TermQueryResult& r) { r.substitution->tryGetRobSubstitution()->reset(); }
    Kernel::TermList query;
  };

  struct LeafToLDIteratorFn {
    typedef LDIterator _ReturnType;
    LDIterator operator()(Leaf* l) const { return l->allChildren(); }
  };

  struct TermQueryResultFn {
    typedef TermQueryResult _ReturnType;
    TermQueryResult operator()(const RetrievalResult& r) const
    {
      return TermQueryResult(r.data->term, r.data->literal, r.data->clause, r.substitution);
    }
  };

private:
  typedef Lib::SkipList<LeafData, LDComparator> LDSkipList;

  void handleTerm(Kernel::TermList t, Kernel::Literal* lit, Kernel::Clause* cls, bool insert);
  TermQueryResultIterator getAllUnifyingIterator(Kernel::TermList t, bool retrieveSubstitutions);
  TermQueryResultIterator variableEntries(Kernel::TermList t, bool retrieveSubstitutions);

  template<class Iterator>
  TermQueryResultIterator getResultIterator(Kernel::Term* t, bool retrieveSubstitutions);
  template<class LDIt>
  static TermQueryResultIterator ldIteratorToTQRIterator(LDIt ldIt, Kernel::TermList queryTerm,
                                                         bool retrieveSubstitutions);

  /** The stored triples whose term is a variable. */
  LDSkipList _vars;
};

} // namespace Indexing

#endif // INDEXING_TERMSUBSTITUTIONTREE_HPP
