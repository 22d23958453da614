// Indexing/TermCodeTree.hpp
//
// A code tree of terms, each stored with the literal and clause it comes from,
// that finds the stored terms generalising a query term. The demodulation index
// keeps the left-hand sides of its rewrite rules in one. After a result, the
// matcher's bindings give the query subterm for each variable of the stored term
// (slot k: its k-th distinct variable in order of first occurrence).
#ifndef INDEXING_TERMCODETREE_HPP
#define INDEXING_TERMCODETREE_HPP

#include "Indexing/CodeTree.hpp"

namespace Indexing {

class TermCodeTree : public CodeTree
{
public:
  struct TermInfo {
    TermInfo(TermList t_, Literal* lit_, Clause* cls_) : t(t_), lit(lit_), cls(cls_) {}
    USE_ALLOCATOR(TermInfo);

    TermList t;
    Literal* lit;
    Clause* cls;
  };

  TermCodeTree();

  /** Stores @b ti; the tree owns it from now on. */
  void insert(TermInfo* ti);
  /** Removes the stored record equal to @b ti in term, literal and clause. */
  void remove(const TermInfo& ti);

  struct TermMatcher : public Matcher {
    void init(CodeTree* tree, TermList t);
    void deinit();
    /** The next stored record generalising the query, or null. */
    TermInfo* next();
  };

private:
  struct RemovingTermMatcher : public RemovingMatcher {
    void init(FlatTerm* ft, TermCodeTree* tree, Lib::Stack<CodeOp*>* firstsInBlocks);
  };

  static void onCodeOpDestroying(CodeOp* op);
};

} // namespace Indexing

#endif // INDEXING_TERMCODETREE_HPP
