// Indexing/LiteralSubstitutionTreeWithoutTop.hpp
//
// Literals in a substitution tree with only two roots, positive and negative:
// special variable 0 stands for the whole normalised literal, so the predicate
// is part of what the tree indexes. Queries go as in the tree with one root per
// predicate; an equality query runs its second walk on a copy of the query
// with the two arguments swapped, so a stored equality is found once per
// argument order that fits.
#ifndef INDEXING_LITERALSUBSTITUTIONTREEWITHOUTTOP_HPP
#define INDEXING_LITERALSUBSTITUTIONTREEWITHOUTTOP_HPP

#include "Indexing/LiteralSubstitutionTree.hpp"

namespace Indexing {

class LiteralSubstitutionTreeWithoutTop : public LiteralIndexingStructure, public SubstitutionTree {
public:
  LiteralSubstitutionTreeWithoutTop();
  ~LiteralSubstitutionTreeWithoutTop();

  void insert(Kernel::Literal* lit, Kernel::Clause* cls) override { handleLiteral(lit, cls, true); }
  void remove(Kernel::Literal* lit, Kernel::Clause* cls) override { handleLiteral(lit, cls, false); }

  /** Every stored pair: the negative root's, then the positive root's. */
  SLQueryResultIterator getAll() override;
  SLQueryResultIterator getUnifications(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;
  SLQueryResultIterator getGeneralizations(Kernel::Literal* lit, bool complementary,
                                           bool retrieveSubstitutions) override;
  SLQueryResultIterator getInstances(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;
  SLQueryResultIterator getVariants(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions) override;

  typedef LiteralSubstitutionTree::LeafToLDIteratorFn LeafToLDIteratorFn;
  typedef LiteralSubstitutionTree::LDToSLQueryResultFn LDToSLQueryResultFn;
  typedef LiteralSubstitutionTree::SLQueryResultFunctor SLQueryResultFunctor;
  typedef LiteralSubstitutionTree::LDToSLQueryResultWithSubstFn LDToSLQueryResultWithSubstFn;
  typedef LiteralSubstitutionTree::UnifyingContext UnifyingContext;
  typedef LiteralSubstitutionTree::EqualitySortFilter EqualitySortFilter;

  /** A non-shared copy of equality @b lit with its arguments swapped, weight and variable count kept. */
  static Kernel::Literal* swappedCopy(Kernel::Literal* lit);

private:
  void handleLiteral(Kernel::Literal* lit, Kernel::Clause* cls, bool adding);
  Node** getRoot(Kernel::Literal* lit, bool complementary)
  {
    return lit->isPositive() != complementary ? &_posRoot : &_negRoot;
  }

  template<class Iterator>
  SLQueryResultIterator getResultIterator(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions);

  Node* _posRoot;
  Node* _negRoot;
};

} // namespace Indexing

#endif // INDEXING_LITERALSUBSTITUTIONTREEWITHOUTTOP_HPP
