// Indexing/TermIndex.cpp
//
// Which terms each term index keeps of a clause, and the forwarding of queries.
#include "Indexing/TermIndex.hpp"

#include "Lib/DHSet.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/CodeTreeTIS.hpp"
#include "Indexing/TermSubstitutionTree.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Clause;
using Kernel::EqHelper;
using Kernel::Literal;
using Kernel::TermList;

TermIndex::~TermIndex()
{
  delete _is;
}

// If the structure behind the index does not provide a retrieval, the NotImplementedException of
// the interface's default comes through to the caller; the same holds for the two methods below.
TermQueryResultIterator TermIndex::getUnifications(TermList t, bool retrieveSubstitutions)
{
  return _is->getUnifications(t, retrieveSubstitutions);
}

TermQueryResultIterator TermIndex::getGeneralizations(TermList t, bool retrieveSubstitutions)
{
  return _is->getGeneralizations(t, retrieveSubstitutions);
}

TermQueryResultIterator TermIndex::getInstances(TermList t, bool retrieveSubstitutions)
{
  return _is->getInstances(t, retrieveSubstitutions);
}

namespace {

// Adding and removing a clause share one enumeration, so the terms taken out are the ones put in,
// provided the enumeration gives the same result both times.
void handleTerm(TermIndexingStructure* is, TermList t, Literal* lit, Clause* c, bool adding)
{
  if (adding) {
    is->insert(t, lit, c);
  } else {
    is->remove(t, lit, c);
  }
}

} // namespace

void SuperpositionSubtermIndex::handleClause(Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::BACKWARD_SUPERPOSITION_INDEX_MAINTENANCE);
  // The selected literals are the first numSelected() ones of the clause. That number and the
  // order of the literals must be the same at removal as at insertion, or entries are left behind
  // or looked for in vain.
  unsigned selCnt = c->numSelected();
  for (unsigned i = 0; i < selCnt; i++) {
    Literal* lit = (*c)[i];
    VirtualIterator<TermList> rsti = EqHelper::getRewritableSubtermIterator(lit, _ord);
    while (rsti.hasNext()) {
      handleTerm(_is, rsti.next(), lit, c, adding);
    }
  }
}

SuperpositionLHSIndex::SuperpositionLHSIndex(TermIndexingStructure* is, const Kernel::Ordering& ord,
                                             const Shell::Options& opt)
    : TermIndex(is), _ord(ord), _opt(opt)
{
}

void SuperpositionLHSIndex::handleClause(Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::FORWARD_SUPERPOSITION_INDEX_MAINTENANCE);
  unsigned selCnt = c->numSelected();
  for (unsigned i = 0; i < selCnt; i++) {
    Literal* lit = (*c)[i];
    VirtualIterator<TermList> lhsi = EqHelper::getSuperpositionLHSIterator(lit, _ord, _opt);
    while (lhsi.hasNext()) {
      handleTerm(_is, lhsi.next(), lit, c, adding);
    }
  }
}

void DemodulationSubtermIndex::handleClause(Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::BACKWARD_DEMODULATION_INDEX_MAINTENANCE);
  // Static to reuse its memory between calls, so it has to be reset before use.
  static DHSet<TermList> inserted;
  unsigned clen = c->length();
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*c)[i];
    // Duplicates are dropped per literal, not per clause. In p(a, f(a)) the constant a occurs
    // twice but is handled once; if another literal of the clause also contains a, it gets an
    // entry of its own. Removal skips the same repeats, so it does not ask for an entry twice.
    inserted.reset();
    Kernel::NonVariableIterator nvi(lit);
    while (nvi.hasNext()) {
      TermList t = nvi.next();
      if (!inserted.insert(t)) {
        continue;
      }
      handleTerm(_is, t, lit, c, adding);
    }
  }
}

DemodulationLHSIndex::DemodulationLHSIndex(CodeTreeTIS* is, const Kernel::Ordering& ord, const Shell::Options& opt)
    : TermIndex(is), _ord(ord), _opt(opt)
{
}

void DemodulationLHSIndex::handleClause(Clause* c, bool adding)
{
  // Only unit clauses contribute rewrite rules, for adding and removing alike; other clauses
  // return before the timer starts.
  if (c->length() != 1) {
    return;
  }
  TimeCounter tc(TimeCounterUnit::FORWARD_DEMODULATION_INDEX_MAINTENANCE);
  Literal* lit = (*c)[0];
  VirtualIterator<TermList> lhsi = EqHelper::getDemodulationLHSIterator(lit, true, _ord, _opt);
  while (lhsi.hasNext()) {
    handleTerm(_is, lhsi.next(), lit, c, adding);
  }
}

} // namespace Indexing
