// Indexing/LiteralIndex.cpp
//
// Which literals each literal index keeps of a clause, and the forwarding of
// queries to the owned structure.
#include "Indexing/LiteralIndex.hpp"

#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Clause;
using Kernel::Literal;

// Keeps chosen literals of a container's clauses in an owned structure and forwards queries to it.
// Each subclass's handleClause picks the literals, and handleLiteral inserts or removes them. The
// same choice runs again when a clause leaves, so it must yield the same literals as on entry, or
// entries stay behind; where it depends on selection, the selected literals must not change while
// the clause is in the container.
LiteralIndex::~LiteralIndex()
{
  delete _is;
}

SLQueryResultIterator LiteralIndex::getAll()
{
  return _is->getAll();
}

SLQueryResultIterator LiteralIndex::getUnifications(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return _is->getUnifications(lit, complementary, retrieveSubstitutions);
}

SLQueryResultIterator LiteralIndex::getGeneralizations(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return _is->getGeneralizations(lit, complementary, retrieveSubstitutions);
}

SLQueryResultIterator LiteralIndex::getInstances(Literal* lit, bool complementary, bool retrieveSubstitutions)
{
  return _is->getInstances(lit, complementary, retrieveSubstitutions);
}

uint64_t LiteralIndex::getUnificationCount(Literal* lit, bool complementary)
{
  return _is->getUnificationCount(lit, complementary);
}

void LiteralIndex::handleLiteral(Literal* lit, Clause* c, bool adding)
{
  if (adding) {
    _is->insert(lit, c);
  } else {
    _is->remove(lit, c);
  }
}

void GeneratingLiteralIndex::handleClause(Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::BINARY_RESOLUTION_INDEX_MAINTENANCE);
  unsigned selCnt = c->numSelected();
  // Selected literals stand first in a clause: with 2 of 3 selected, those at 0 and 1 are stored.
  for (unsigned i = 0; i < selCnt; i++) {
    handleLiteral((*c)[i], c, adding);
  }
}

void SimplifyingLiteralIndex::handleClause(Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::BACKWARD_SUBSUMPTION_INDEX_MAINTENANCE);
  unsigned clen = c->length();
  for (unsigned i = 0; i < clen; i++) {
    handleLiteral((*c)[i], c, adding);
  }
}

void UnitClauseLiteralIndex::handleClause(Clause* c, bool adding)
{
  // The test precedes the timer, so other clauses, the empty one included, are not timed.
  if (c->length() == 1) {
    TimeCounter tc(TimeCounterUnit::UNIT_CLAUSE_INDEX_MAINTENANCE);
    handleLiteral((*c)[0], c, adding);
  }
}

void NonUnitClauseLiteralIndex::handleClause(Clause* c, bool adding)
{
  unsigned clen = c->length();
  if (clen < 2) {
    return;
  }
  TimeCounter tc(TimeCounterUnit::NON_UNIT_CLAUSE_INDEX_MAINTENANCE);
  // The length test above counts all literals, so a clause of three with one selected still
  // qualifies and, with _selectedOnly, files just that one.
  unsigned activeLen = _selectedOnly ? c->numSelected() : clen;
  for (unsigned i = 0; i < activeLen; i++) {
    handleLiteral((*c)[i], c, adding);
  }
}

// Scores each literal by weight minus distinct variables and keeps the highest: weight 5 with 2
// variables scores 3 and beats weight 4 with 2, which scores 2. Ties go to the higher address, so
// the choice does not depend on the order of literals in the clause, and removal finds the literal
// that was inserted.
Literal* FwSubsSimplifyingLiteralIndex::chooseLiteral(Clause* c)
{
  unsigned clen = c->length();
  ASS_GE(clen, 2u);
  Literal* best = (*c)[0];
  unsigned bestVal = best->weight() - best->distinctVars();
  for (unsigned i = 1; i < clen; i++) {
    Literal* curr = (*c)[i];
    unsigned val = curr->weight() - curr->distinctVars();
    if (val > bestVal || (val == bestVal && curr > best)) {
      best = curr;
      bestVal = val;
    }
  }
  return best;
}

void FwSubsSimplifyingLiteralIndex::handleClause(Clause* c, bool adding)
{
  if (c->length() < 2) {
    // chooseLiteral needs at least two literals, so shorter clauses are turned away first.
    return;
  }
  TimeCounter tc(TimeCounterUnit::FORWARD_SUBSUMPTION_INDEX_MAINTENANCE);
  handleLiteral(chooseLiteral(c), c, adding);
}

void DismatchingLiteralIndex::handleClause(Clause* c, bool adding)
{
  unsigned clen = c->length();
  for (unsigned i = 0; i < clen; i++) {
    handleLiteral((*c)[i], c, adding);
  }
}

void DismatchingLiteralIndex::addLiteral(Literal* lit)
{
  // Filed with a null clause, so code reading clauses from this index's results must allow for
  // null.
  _is->insert(lit, nullptr);
}

} // namespace Indexing
