// Indexing/LiteralSubstitutionTreeWithoutTop.cpp
//
// Storing, removing and retrieving literals in the tree whose two roots bind
// special variable 0 to the whole normalised literal.
#include "Indexing/LiteralSubstitutionTreeWithoutTop.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/SortHelper.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

typedef LiteralSubstitutionTreeWithoutTop LSTWT;

namespace {

/** A stream that owns a non-shared query copy, freed after the stream's walks. */
class QueryOwningIterator : public IteratorCore<SLQueryResult> {
public:
  // Takes over the copy: the caller must neither free it nor use it beyond the stream's life.
  QueryOwningIterator(SLQueryResultIterator inner, Literal* owned) : _inner(inner), _owned(owned) {}
  ~QueryOwningIterator() override
  {
    // The inner stream has to go first, because its walk refers to the copy. Left to ordinary
    // member destruction, it would be released only after this body had already freed the literal.
    _inner = SLQueryResultIterator();
    _owned->destroyNonShared();
  }
  bool hasNext() override { return _inner.hasNext(); }
  SLQueryResult next() override { return _inner.next(); }

private:
  SLQueryResultIterator _inner;
  Literal* _owned;
};

} // namespace

// The base gets no roots of its own because the two used here are members. Special variable 0 is
// taken by the whole literal, so numbering of further special variables starts at 1.
LSTWT::LiteralSubstitutionTreeWithoutTop() : SubstitutionTree(0), _posRoot(nullptr), _negRoot(nullptr)
{
  nextSpecialVar = 1;
}

// The base class does not know these two roots, so they are deleted here; either is null if
// nothing was stored under it.
LSTWT::~LiteralSubstitutionTreeWithoutTop()
{
  if (_posRoot) {
    delete _posRoot;
  }
  if (_negRoot) {
    delete _negRoot;
  }
}

Literal* LSTWT::swappedCopy(Literal* lit)
{
  ASS(lit->commutative());
  ASS_EQ(lit->arity(), 2u);
  // A non-shared clone is used because a shared literal must not be changed in place. Weight and
  // variable data are then carried over by hand, as the copy does not pass through term sharing.
  Literal* res = static_cast<Literal*>(Term::cloneNonShared(lit));
  *res->nthArgument(0) = *lit->nthArgument(1);
  *res->nthArgument(1) = *lit->nthArgument(0);
  res->setWeight(lit->weight());
  // When both sides are variables, neither argument reveals the sort, so it is copied explicitly.
  if (lit->isTwoVarEquality()) {
    res->markTwoVarEquality(lit->twoVarEqSort());
  } else {
    res->setVars(lit->vars());
  }
  return res;
}

// The tree receives a single binding, 0 to the whole normalised literal, and splits it further
// itself. The root follows the literal's own polarity.
void LSTWT::handleLiteral(Literal* lit, Clause* cls, bool adding)
{
  Literal* normLit = Renaming::normalize(lit);
  SpecialVarMap bindings;
  bindings.insert(0, TermList(normLit));
  LeafData ld(cls, lit);
  Node** root = getRoot(lit, false);
  if (adding) {
    SubstitutionTree::insert(root, bindings, ld);
  } else {
    ASS(*root);
    SubstitutionTree::remove(root, bindings, ld);
  }
}

SLQueryResultIterator LSTWT::getAll()
{
  VirtualIterator<Leaf*> leaves = getVirtualIterator(getConcatenatedIterator(
      VirtualIterator<Leaf*>(new LeafIterator(_negRoot)), VirtualIterator<Leaf*>(new LeafIterator(_posRoot))));
  return getVirtualIterator(getMappingIterator(getFlattenedIterator(getMappingIterator(leaves, LeafToLDIteratorFn())),
                                               LDToSLQueryResultFn()));
}

// Unlike the tree with a root per predicate, there is no shortcut for leaf roots: the predicate is
// part of the indexed term, so even a literal without arguments has to be compared by a walk.
template<class Iterator>
SLQueryResultIterator LSTWT::getResultIterator(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  // The root must be chosen before the literal is complemented below. A negative query with
  // complementary set selects the positive root; asking again after the flip would select the
  // negative one.
  Node* root = *getRoot(lit, complementary);
  if (!root) {
    return SLQueryResultIterator::getEmpty();
  }
  // The tree compares whole literals, ground ones by identity: query with the
  // polarity of the root.
  if (complementary) {
    lit = Literal::complementaryLiteral(lit);
  }
  if (lit->commutative()) {
    unsigned sort = SortHelper::getEqualityArgumentSort(lit);
    VirtualIterator<RetrievalResult> first(new Iterator(this, root, lit, retrieveSubstitutions, false, true));
    // Swapping equal arguments gives the same literal, so the second walk reuses the query and
    // there is no copy to own. Matches still come once per walk, hence twice.
    if (*lit->nthArgument(0) == *lit->nthArgument(1)) {
      VirtualIterator<RetrievalResult> second(new Iterator(this, root, lit, retrieveSubstitutions, false, true));
      return LiteralSubstitutionTree::equalityResults(first, second, sort);
    }
    Literal* swapped = swappedCopy(lit);
    VirtualIterator<RetrievalResult> second(new Iterator(this, root, swapped, retrieveSubstitutions, false, true));
    // The walks run only as the caller pulls results, long after this method returns, so the
    // swapped copy is handed to the stream instead of being freed here.
    return SLQueryResultIterator(
        new QueryOwningIterator(LiteralSubstitutionTree::equalityResults(first, second, sort), swapped));
  }
  return LiteralSubstitutionTree::mapResults(
      VirtualIterator<RetrievalResult>(new Iterator(this, root, lit, retrieveSubstitutions, false, true)));
}

SLQueryResultIterator LSTWT::getUnifications(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return getResultIterator<UnificationsIterator>(lit, complementary, retrieveSubstitutions);
}

SLQueryResultIterator LSTWT::getGeneralizations(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return getResultIterator<FastGeneralizationsIterator>(lit, complementary, retrieveSubstitutions);
}

// Chooses the walk as the tree with a root per predicate does: backtracking when bindings are
// wanted, fast otherwise.
SLQueryResultIterator LSTWT::getInstances(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  if (retrieveSubstitutions) {
    return getResultIterator<InstancesIterator>(lit, complementary, true);
  }
  return getResultIterator<FastInstancesIterator>(lit, complementary, false);
}

SLQueryResultIterator LSTWT::getVariants(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  // As in getResultIterator, the root is picked while the literal still has its original polarity.
  Node* root = *getRoot(lit, complementary);
  if (!root) {
    return SLQueryResultIterator::getEmpty();
  }
  if (complementary) {
    lit = Literal::complementaryLiteral(lit);
  }
  // Normalising comes after complementing, so the bound literal has the polarity of those stored
  // under this root. With the old polarity the lookup would compare against literals of the
  // opposite sign.
  Literal* normLit = Renaming::normalize(lit);
  SpecialVarMap bindings;
  bindings.insert(0, TermList(normLit));
  Leaf* leaf = findLeaf(root, bindings);
  if (!leaf) {
    return SLQueryResultIterator::getEmpty();
  }
  // The complemented literal keeps the caller's arguments and variables, so unifying its arguments
  // with a result's still yields bindings for the caller's query.
  return LiteralSubstitutionTree::variantResults(leaf, lit, retrieveSubstitutions);
}

} // namespace Indexing
