// Indexing/LiteralIndex.hpp
//
// Literal indexes: chosen literals of the clauses of one container, each stored
// with its clause in a literal retrieval structure that the index owns, and the
// queries for stored literals that unify with, generalise or are instances of a
// query literal. Each subclass decides which literals of a clause it keeps.
#ifndef INDEXING_LITERALINDEX_HPP
#define INDEXING_LITERALINDEX_HPP

#include <cstdint>

#include "Indexing/Index.hpp"
#include "Indexing/LiteralIndexingStructure.hpp"

namespace Indexing {

class LiteralIndex : public Index
{
public:
  /** Takes ownership of @b is. */
  explicit LiteralIndex(LiteralIndexingStructure* is) : _is(is) {}
  ~LiteralIndex() override;

  SLQueryResultIterator getAll();
  SLQueryResultIterator getUnifications(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions = true);
  SLQueryResultIterator getGeneralizations(Kernel::Literal* lit, bool complementary,
                                           bool retrieveSubstitutions = true);
  SLQueryResultIterator getInstances(Kernel::Literal* lit, bool complementary, bool retrieveSubstitutions = true);
  uint64_t getUnificationCount(Kernel::Literal* lit, bool complementary);

  LiteralIndexingStructure* structure() { return _is; }

protected:
  void handleLiteral(Kernel::Literal* lit, Kernel::Clause* c, bool adding);

  LiteralIndexingStructure* _is;
};

/** The selected literals of the active clauses. */
class GeneratingLiteralIndex : public LiteralIndex
{
public:
  using LiteralIndex::LiteralIndex;

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

/** Every literal of the simplifying clauses. */
class SimplifyingLiteralIndex : public LiteralIndex
{
public:
  using LiteralIndex::LiteralIndex;

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

/** The literal of each unit clause. */
class UnitClauseLiteralIndex : public LiteralIndex
{
public:
  using LiteralIndex::LiteralIndex;

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

/** The literals (or only the selected ones) of clauses with two or more literals. */
class NonUnitClauseLiteralIndex : public LiteralIndex
{
public:
  NonUnitClauseLiteralIndex(LiteralIndexingStructure* is, bool selectedOnly = false)
      : LiteralIndex(is), _selectedOnly(selectedOnly)
  {
  }

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  bool _selectedOnly;
};

/** One literal per clause of two or more literals: the heaviest beyond its variables. */
class FwSubsSimplifyingLiteralIndex : public LiteralIndex
{
public:
  using LiteralIndex::LiteralIndex;

  /** The literal that a clause of two or more literals is filed under. */
  static Kernel::Literal* chooseLiteral(Kernel::Clause* c);

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

/** All literals of its clauses, and single literals without a clause. */
class DismatchingLiteralIndex : public LiteralIndex
{
public:
  using LiteralIndex::LiteralIndex;

  void addLiteral(Kernel::Literal* lit);

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;
};

} // namespace Indexing

#endif // INDEXING_LITERALINDEX_HPP
