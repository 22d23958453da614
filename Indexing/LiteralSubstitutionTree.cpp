// Indexing/LiteralSubstitutionTree.cpp
//
// Storing, removing and retrieving literals in the per-predicate-and-polarity
// substitution tree, and the result streams shared with the tree without top.
#include "Indexing/LiteralSubstitutionTree.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/Signature.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

typedef LiteralSubstitutionTree LST;

// Two roots for each predicate known now: 5 predicates give indices 0 to 9. Predicates added later
// get their roots when a literal is inserted.
LST::LiteralSubstitutionTree() : SubstitutionTree(static_cast<int>(2 * env.signature->predicateCount())) {}

// The requested polarity is the literal's own, flipped when complementary is set. A negative
// literal of predicate 3 has root 6, and its complementary query reads root 7.
unsigned LST::getRootNodeIndex(Literal* lit, bool complementary)
{
  bool positive = lit->isPositive() != complementary;
  return 2 * lit->functor() + (positive ? 1 : 0);
}

// Insertion and removal share this path so that both derive the same bindings and leaf data from a
// pair. Normalising first makes literals that differ only in variable names, such as p(X5) and
// p(X9), reach the same leaf, while the leaf data keeps the literal as passed in, which is what
// queries report.
void LST::handleLiteral(Literal* lit, Clause* cls, bool adding)
{
  Literal* normLit = Renaming::normalize(lit);
  SpecialVarMap bindings;
  getBindings(normLit, bindings);
  LeafData ld(cls, lit);
  // Only insertion and removal grow the root array.
  Node** pnode = &roots[getRootNodeIndex(normLit)];
  if (adding) {
    SubstitutionTree::insert(pnode, bindings, ld);
  } else {
    // Removing from a root that holds nothing breaks the caller's contract: the pair must have
    // been inserted before.
    ASS(*pnode);
    SubstitutionTree::remove(pnode, bindings, ld);
  }
}

SLQueryResultIterator LST::getAll()
{
  return getVirtualIterator(getMappingIterator(
      getFlattenedIterator(getMappingIterator(VirtualIterator<Leaf*>(new LeafIterator(this)), LeafToLDIteratorFn())),
      LDToSLQueryResultFn()));
}

// With no arguments left to compare, no walk or unification is needed. When substitutions are
// wanted, the results carry a renaming that only separates query variables from result variables.
SLQueryResultIterator LST::leafResults(Leaf* leaf, bool retrieveSubstitutions)
{
  if (retrieveSubstitutions) {
    return getVirtualIterator(getMappingIterator(leaf->allChildren(), PropositionalLDToSLQueryResultWithSubstFn()));
  }
  return getVirtualIterator(getMappingIterator(leaf->allChildren(), LDToSLQueryResultFn()));
}

// With substitutions, the query is unified with a result when the stream enters it and the
// bindings are reset when it leaves. A result's substitution must therefore be used before the
// stream advances.
SLQueryResultIterator LST::variantResults(Leaf* leaf, Literal* query, bool retrieveSubstitutions)
{
  if (!retrieveSubstitutions) {
    return getVirtualIterator(getMappingIterator(leaf->allChildren(), LDToSLQueryResultFn()));
  }
  return getVirtualIterator(getContextualIterator(
      getMappingIterator(leaf->allChildren(), LDToSLQueryResultWithSubstFn()), UnifyingContext(query)));
}

SLQueryResultIterator LST::mapResults(VirtualIterator<RetrievalResult> walk)
{
  return getVirtualIterator(getMappingIterator(walk, SLQueryResultFunctor()));
}

// The sort filter is needed because equalities of all sorts lie under the same predicate. A stored
// equality that fits the query in both argument orders comes out of both walks, so callers can see
// it twice.
SLQueryResultIterator LST::equalityResults(VirtualIterator<RetrievalResult> first,
                                           VirtualIterator<RetrievalResult> second, unsigned sort)
{
  return getVirtualIterator(getFilteredIterator(
      getMappingIterator(getConcatenatedIterator(first, second), SLQueryResultFunctor()), EqualitySortFilter(sort)));
}

// The common route of the queries that walk the tree; the template argument decides which relation
// the walk finds. An empty root and a leaf root are settled before any walk is built.
template<class Iterator>
SLQueryResultIterator LST::getResultIterator(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  // Read through rootAt rather than by indexing roots, since a query must leave the array's size
  // alone.
  Node* root = rootAt(getRootNodeIndex(lit, complementary));
  if (!root) {
    return SLQueryResultIterator::getEmpty();
  }
  if (root->isLeaf()) {
    return leafResults(static_cast<Leaf*>(root), retrieveSubstitutions);
  }
  if (lit->commutative()) {
    // The two walks differ only in the fifth argument, which makes the second one read the query's
    // arguments swapped. Both refer to the tree's nodes lazily.
    VirtualIterator<RetrievalResult> first(new Iterator(this, root, lit, retrieveSubstitutions, false, false));
    VirtualIterator<RetrievalResult> second(new Iterator(this, root, lit, retrieveSubstitutions, true, false));
    return equalityResults(first, second, SortHelper::getEqualityArgumentSort(lit));
  }
  return mapResults(VirtualIterator<RetrievalResult>(new Iterator(this, root, lit, retrieveSubstitutions, false, false)));
}

SLQueryResultIterator LST::getUnifications(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return getResultIterator<UnificationsIterator>(lit, complementary, retrieveSubstitutions);
}

SLQueryResultIterator LST::getGeneralizations(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return getResultIterator<FastGeneralizationsIterator>(lit, complementary, retrieveSubstitutions);
}

// The fast walk serves only callers that need no substitution; otherwise the backtracking walk
// supplies the bindings.
SLQueryResultIterator LST::getInstances(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  if (retrieveSubstitutions) {
    return getResultIterator<InstancesIterator>(lit, complementary, true);
  }
  return getResultIterator<FastInstancesIterator>(lit, complementary, false);
}

SLQueryResultIterator LST::getVariants(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  Node* root = rootAt(getRootNodeIndex(lit, complementary));
  if (!root) {
    return SLQueryResultIterator::getEmpty();
  }
  if (root->isLeaf()) {
    return leafResults(static_cast<Leaf*>(root), retrieveSubstitutions);
  }
  // Normalised exactly as in handleLiteral, so the bindings lead to the leaf where variants were
  // stored. No backtracking is needed, and a missing leaf means there are no variants.
  Literal* normLit = Renaming::normalize(lit);
  SpecialVarMap bindings;
  getBindings(normLit, bindings);
  Leaf* leaf = findLeaf(root, bindings);
  if (!leaf) {
    return SLQueryResultIterator::getEmpty();
  }
  // Passes the caller's literal, not the normalised one, so the substitution speaks about the
  // caller's variables.
  return variantResults(leaf, lit, retrieveSubstitutions);
}

} // namespace Indexing
