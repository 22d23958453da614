// Indexing/TermSubstitutionTree.cpp
//
// Storing, removing and retrieving terms in the per-function-symbol tree and
// the variable entries beside it.
#include "Indexing/TermSubstitutionTree.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/Signature.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

// Splits stored triples by the shape of their term: ordinary variables go to _vars, other terms to
// the tree at the root of their functor. handleTerm makes this choice for insertion and removal
// alike, so a removal must pass the same triple as the insertion. Queries pick the stores that can
// match and chain them into one result stream. The streams read the live structures, so the index
// must not change while one is being consumed.
typedef TermSubstitutionTree TST;

TST::TermSubstitutionTree() : SubstitutionTree(static_cast<int>(env.signature->functionCount())) {}

void TST::handleTerm(TermList t, Literal* lit, Clause* cls, bool insert)
{
  LeafData ld(cls, lit, t);
  if (t.isOrdinaryVar()) {
    if (insert) {
      _vars.insert(ld);
    } else if (_vars.findOrCreate(ld, false)) {
      // A triple that is not stored leaves the entries as they are.
      _vars.remove(ld);
    }
    return;
  }
  ASS(t.isTerm());
  // The path comes from a renamed copy, so variants such as f(X3) and f(X7) share it, while ld
  // keeps t with its own variables for the results.
  Term* normTerm = Renaming::normalize(t.term());
  SpecialVarMap bindings;
  getBindings(normTerm, bindings);
  // Only insertion and removal grow the root array.
  Node** pnode = &roots[normTerm->functor()];
  if (insert) {
    SubstitutionTree::insert(pnode, bindings, ld);
  } else {
    // Unlike the variable branch, removal here requires that the functor already has a tree.
    ASS(*pnode);
    SubstitutionTree::remove(pnode, bindings, ld);
  }
}

template<class LDIt>
TermQueryResultIterator TST::ldIteratorToTQRIterator(LDIt ldIt, TermList queryTerm, bool retrieveSubstitutions)
{
  if (!retrieveSubstitutions) {
    return getVirtualIterator(getMappingIterator(std::move(ldIt), LDToTermQueryResultFn()));
  }
  // The results share one substitution, reset when the stream leaves a result, so it must be used
  // before moving on. The context ignores whether unification succeeded, so only entries known to
  // match may come here.
  return getVirtualIterator(getContextualIterator(
      getMappingIterator(std::move(ldIt), LDToTermQueryResultWithSubstFn()), UnifyingContext(queryTerm)));
}

TermQueryResultIterator TST::variableEntries(TermList t, bool retrieveSubstitutions)
{
  return ldIteratorToTQRIterator(LDSkipList::RefIterator(_vars), t, retrieveSubstitutions);
}

TermQueryResultIterator TST::getAllUnifyingIterator(TermList t, bool retrieveSubstitutions)
{
  auto treeEntries = getFlattenedIterator(
      getMappingIterator(VirtualIterator<Leaf*>(new LeafIterator(this)), LeafToLDIteratorFn()));
  return ldIteratorToTQRIterator(getConcatenatedIterator(std::move(treeEntries), LDSkipList::RefIterator(_vars)), t,
                                 retrieveSubstitutions);
}

template<class Iterator>
TermQueryResultIterator TST::getResultIterator(Term* t, bool retrieveSubstitutions)
{
  Node* root = rootAt(t->functor());
  if (!root) {
    return TermQueryResultIterator::getEmpty();
  }
  // A root that is itself a leaf, as for a constant, leaves no arguments to compare, so its
  // entries match without a walk.
  if (root->isLeaf()) {
    return ldIteratorToTQRIterator(static_cast<Leaf*>(root)->allChildren(), TermList(t), retrieveSubstitutions);
  }
  VirtualIterator<RetrievalResult> walk(new Iterator(this, root, t, retrieveSubstitutions, false, false));
  return getVirtualIterator(getMappingIterator(walk, TermQueryResultFn()));
}

TermQueryResultIterator TST::getUnifications(TermList t, bool retrieveSubstitutions)
{
  if (t.isOrdinaryVar()) {
    return getAllUnifyingIterator(t, retrieveSubstitutions);
  }
  TermQueryResultIterator tree = getResultIterator<UnificationsIterator>(t.term(), retrieveSubstitutions);
  if (_vars.isEmpty()) {
    return tree;
  }
  return getVirtualIterator(getConcatenatedIterator(variableEntries(t, retrieveSubstitutions), tree));
}

TermQueryResultIterator TST::getGeneralizations(TermList t, bool retrieveSubstitutions)
{
  // Only a variable generalises a variable: f(a) is no generalisation of X, so the tree is left
  // out.
  if (t.isOrdinaryVar()) {
    return variableEntries(t, retrieveSubstitutions);
  }
  TermQueryResultIterator tree = getResultIterator<FastGeneralizationsIterator>(t.term(), retrieveSubstitutions);
  if (_vars.isEmpty()) {
    return tree;
  }
  return getVirtualIterator(getConcatenatedIterator(variableEntries(t, retrieveSubstitutions), tree));
}

TermQueryResultIterator TST::getInstances(TermList t, bool retrieveSubstitutions)
{
  if (t.isOrdinaryVar()) {
    return getAllUnifyingIterator(t, retrieveSubstitutions);
  }
  // Stored variables are skipped, since X is not an instance of f(Y).
  return getResultIterator<FastInstancesIterator>(t.term(), retrieveSubstitutions);
}

bool TST::generalizationExists(TermList t)
{
  if (!_vars.isEmpty()) {
    return true;
  }
  if (!t.isTerm()) {
    return false;
  }
  Node* root = rootAt(t.term()->functor());
  if (!root) {
    return false;
  }
  if (root->isLeaf()) {
    return true;
  }
  // The walk stops at its first hit and builds no substitution. With f(X) stored, f(a) gives true;
  // with only f(a) stored, f(X) gives false.
  FastGeneralizationsIterator it(this, root, t.term(), false, false, false);
  return it.hasNext();
}

} // namespace Indexing
