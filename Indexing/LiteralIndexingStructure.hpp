// Indexing/LiteralIndexingStructure.hpp
//
// The interface of every store of (literal, clause) pairs that inferences
// search: unifications, generalisations, instances and variants of a query
// literal, with the query's polarity or the complementary one, each as a lazy
// stream of SLQueryResult. Operations an implementation does not provide
// throw NotImplementedException naming this interface.
#ifndef INDEXING_LITERALINDEXINGSTRUCTURE_HPP
#define INDEXING_LITERALINDEXINGSTRUCTURE_HPP

#include <cstdint>

#include "Lib/Exception.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

#include "Indexing/ResultSubstitution.hpp"

namespace Kernel {
class Clause;
}

namespace Indexing {

/** A stored literal as inserted, its clause (may be null) and the substitution (may be empty). */
struct SLQueryResult {
  SLQueryResult() : literal(nullptr), clause(nullptr) {}
  SLQueryResult(Kernel::Literal* l, Kernel::Clause* c, ResultSubstitutionSP s = ResultSubstitutionSP())
    : literal(l), clause(c), substitution(s) {}

  struct ClauseExtractFn {
    typedef Kernel::Clause* _ReturnType;
    Kernel::Clause* operator()(const SLQueryResult& res) const { return res.clause; }
  };

  Kernel::Literal* literal;
  Kernel::Clause* clause;
  ResultSubstitutionSP substitution;
};

typedef Lib::VirtualIterator<SLQueryResult> SLQueryResultIterator;

class LiteralIndexingStructure {
public:
  virtual ~LiteralIndexingStructure() {}

  virtual void insert(Kernel::Literal* lit, Kernel::Clause* cls) = 0;
  virtual void remove(Kernel::Literal* lit, Kernel::Clause* cls) = 0;

  virtual SLQueryResultIterator getAll() { throw Lib::NotImplementedException(SOURCE, 22); }
  virtual SLQueryResultIterator getUnifications(Kernel::Literal*, bool, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 24);
  }
  virtual SLQueryResultIterator getGeneralizations(Kernel::Literal*, bool, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 26);
  }
  virtual SLQueryResultIterator getInstances(Kernel::Literal*, bool, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 28);
  }
  virtual SLQueryResultIterator getVariants(Kernel::Literal*, bool, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 30);
  }
  /** The number of unifications, counted through getUnifications without substitutions. */
  virtual uint64_t getUnificationCount(Kernel::Literal* lit, bool complementary)
  {
    SLQueryResultIterator it = getUnifications(lit, complementary, false);
    uint64_t count = 0;
    while (it.hasNext()) {
      it.next();
      count++;
    }
    return count;
  }

private:
  static constexpr const char* SOURCE = "Indexing/LiteralIndexingStructure";
};

} // namespace Indexing

#endif // INDEXING_LITERALINDEXINGSTRUCTURE_HPP
