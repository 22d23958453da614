// Indexing/TermIndex.hpp
//
// Term indexes: chosen subterms of the clauses of one container, each stored
// with its literal and clause in a term retrieval structure that the index owns.
// Superposition keeps the subterms it may rewrite into and the sides of the
// equations it may rewrite with; demodulation the subterms of all literals and
// the left-hand sides of unit equations.
#ifndef INDEXING_TERMINDEX_HPP
#define INDEXING_TERMINDEX_HPP

#include "Indexing/Index.hpp"
#include "Indexing/TermIndexingStructure.hpp"

namespace Kernel {
class Ordering;
}
namespace Shell {
class Options;
}

namespace Indexing {

class TermSubstitutionTree;
class CodeTreeTIS;

class TermIndex : public Index
{
public:
  /** Takes ownership of @b is. */
  explicit TermIndex(TermIndexingStructure* is) : _is(is) {}
  ~TermIndex() override;

  TermQueryResultIterator getUnifications(Kernel::TermList t, bool retrieveSubstitutions = true);
  TermQueryResultIterator getGeneralizations(Kernel::TermList t, bool retrieveSubstitutions = true);
  TermQueryResultIterator getInstances(Kernel::TermList t, bool retrieveSubstitutions = true);

protected:
  TermIndexingStructure* _is;
};

class SuperpositionSubtermIndex : public TermIndex
{
public:
  SuperpositionSubtermIndex(TermIndexingStructure* is, const Kernel::Ordering& ord) : TermIndex(is), _ord(ord) {}

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  const Kernel::Ordering& _ord;
};

class SuperpositionLHSIndex : public TermIndex
{
public:
  SuperpositionLHSIndex(TermIndexingStructure* is, const Kernel::Ordering& ord, const Shell::Options& opt);

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  const Kernel::Ordering& _ord;
  const Shell::Options& _opt;
};

class DemodulationSubtermIndex : public TermIndex
{
public:
  explicit DemodulationSubtermIndex(TermIndexingStructure* is) : TermIndex(is) {}

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

class DemodulationLHSIndex : public TermIndex
{
public:
  DemodulationLHSIndex(CodeTreeTIS* is, const Kernel::Ordering& ord, const Shell::Options& opt);

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  const Kernel::Ordering& _ord;
  const Shell::Options& _opt;
};

} // namespace Indexing

#endif // INDEXING_TERMINDEX_HPP
