// Indexing/CodeTreeTIS.hpp
//
// A term indexing structure over a term code tree that offers insertion,
// removal and generalisation retrieval only: the demodulation index asks it for
// the stored left-hand sides that generalise a subterm. The substitution of a
// result expresses a stored rule's other side in the query's own subterms.
#ifndef INDEXING_CODETREETIS_HPP
#define INDEXING_CODETREETIS_HPP

#include "Indexing/TermCodeTree.hpp"
#include "Indexing/TermIndexingStructure.hpp"

namespace Indexing {

/** The bindings of a term matcher, read through the renaming that numbered the stored term's variables. */
class CodeTreeSubstitution : public ResultSubstitution
{
public:
  USE_ALLOCATOR(CodeTreeSubstitution);

  CodeTreeSubstitution(Lib::DArray<TermList>* bindings, Kernel::Renaming* resultNormalizer)
      : _bindings(bindings), _resultNormalizer(resultNormalizer), _applicator(nullptr)
  {
  }
  ~CodeTreeSubstitution() override;

  TermList applyToBoundResult(TermList t) override;
  Literal* applyToBoundResult(Literal* lit) override;
  bool isIdentityOnQueryWhenResultBound() override { return true; }

  struct Applicator {
    USE_ALLOCATOR(Applicator);
    Applicator(Lib::DArray<TermList>* bindings, Kernel::Renaming* resultNormalizer)
        : _bindings(bindings), _resultNormalizer(resultNormalizer)
    {
    }
    TermList apply(unsigned var);

    Lib::DArray<TermList>* _bindings;
    Kernel::Renaming* _resultNormalizer;
  };

private:
  Applicator* applicator();

  Lib::DArray<TermList>* _bindings;
  Kernel::Renaming* _resultNormalizer;
  Applicator* _applicator;
};

class CodeTreeTIS : public TermIndexingStructure
{
public:
  USE_ALLOCATOR(CodeTreeTIS);

  void insert(TermList t, Literal* lit, Clause* cls) override;
  void remove(TermList t, Literal* lit, Clause* cls) override;
  TermQueryResultIterator getGeneralizations(TermList t, bool retrieveSubstitutions) override;
  bool generalizationExists(TermList t) override;

private:
  class ResultIterator;
  TermCodeTree _ct;
};

} // namespace Indexing

#endif // INDEXING_CODETREETIS_HPP
