// Indexing/TermIndexingStructure.hpp
//
// The interface of every store of (term, literal, clause) triples that
// superposition and demodulation search: unifications, generalisations and
// instances of a query term as lazy streams of TermQueryResult, and whether
// some stored term generalises a query. Operations an implementation does not
// provide throw NotImplementedException naming this interface.
#ifndef INDEXING_TERMINDEXINGSTRUCTURE_HPP
#define INDEXING_TERMINDEXINGSTRUCTURE_HPP

#include "Lib/Exception.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

#include "Indexing/ResultSubstitution.hpp"

namespace Kernel {
class Clause;
}

namespace Indexing {

/** A stored term as inserted, with its literal, clause and the substitution (null when not asked for). */
struct TermQueryResult {
  TermQueryResult() : term(Kernel::TermList::makeEmpty()), literal(nullptr), clause(nullptr) {}
  TermQueryResult(Kernel::TermList t, Kernel::Literal* l, Kernel::Clause* c,
                  ResultSubstitutionSP s = ResultSubstitutionSP())
    : term(t), literal(l), clause(c), substitution(s) {}

  Kernel::TermList term;
  Kernel::Literal* literal;
  Kernel::Clause* clause;
  ResultSubstitutionSP substitution;
};

typedef Lib::VirtualIterator<TermQueryResult> TermQueryResultIterator;

class TermIndexingStructure {
public:
  virtual ~TermIndexingStructure() {}

  virtual void insert(Kernel::TermList t, Kernel::Literal* lit, Kernel::Clause* cls) = 0;
  virtual void remove(Kernel::TermList t, Kernel::Literal* lit, Kernel::Clause* cls) = 0;

  virtual TermQueryResultIterator getUnifications(Kernel::TermList, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 22);
  }
  virtual TermQueryResultIterator getGeneralizations(Kernel::TermList, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 24);
  }
  virtual TermQueryResultIterator getInstances(Kernel::TermList, bool)
  {
    throw Lib::NotImplementedException(SOURCE, 26);
  }
  virtual bool generalizationExists(Kernel::TermList) { throw Lib::NotImplementedException(SOURCE, 28); }

private:
  static constexpr const char* SOURCE = "Indexing/TermIndexingStructure";
};

} // namespace Indexing

#endif // INDEXING_TERMINDEXINGSTRUCTURE_HPP
