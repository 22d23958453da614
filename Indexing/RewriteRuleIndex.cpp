// Indexing/RewriteRuleIndex.cpp
//
// Pairing of two-literal clauses into equivalences and the rules they give.
#include "Indexing/RewriteRuleIndex.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/LiteralComparators.hpp"
#include "Kernel/MLVariant.hpp"
#include "Kernel/Ordering.hpp"

#include "Indexing/LiteralSubstitutionTree.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Clause;
using Kernel::Literal;
using Kernel::Ordering;

RewriteRuleIndex::RewriteRuleIndex(LiteralIndexingStructure* is, Ordering& ordering)
    : LiteralIndex(is), _partialIndex(new LiteralSubstitutionTree()), _ordering(ordering)
{
}

RewriteRuleIndex::~RewriteRuleIndex()
{
  // The rule structure went to the LiteralIndex base at construction, so only the partial tree is
  // released here.
  delete _partialIndex;
}

Clause* RewriteRuleIndex::getCounterpart(Clause* c)
{
  Clause* res = nullptr;
  _counterparts.find(c, res);
  return res;
}

Literal* RewriteRuleIndex::getGreater(Clause* c)
{
  ASS_EQ(c->length(), 2u);
  static Kernel::LiteralComparators::NormalizedLinearComparatorByWeight<true> comparator;
  Literal* l0 = (*c)[0];
  Literal* l1 = (*c)[1];
  switch (comparator.compare(l0, l1)) {
  case GREATER:
    return l0;
  case LESS:
    return l1;
  case EQUAL:
    break;
  }
  if (l0->polarity() != l1->polarity()) {
    return nullptr;
  }
  // The choice has to repeat: handleClause calls this again on removal and must get the literal
  // under which the clause was stored.
  return l0 > l1 ? l0 : l1;
}

void RewriteRuleIndex::handleClause(Clause* c, bool adding)
{
  if (c->length() != 2) {
    return;
  }
  TimeCounter tc(TimeCounterUnit::LITERAL_REWRITE_RULE_INDEX_MAINTENANCE);

  Literal* greater = getGreater(c);
  if (!greater) {
    Literal* l0 = (*c)[0];
    Literal* l1 = (*c)[1];
    // The clause p(x, y) | ~p(y, x) passes; p(x) | ~p(y) fails, since neither literal holds the
    // other's variable. Removal makes the same test, so a clause skipped on adding is skipped
    // again.
    if (!l0->containsAllVariablesOf(l1) || !l1->containsAllVariablesOf(l0)) {
      return;
    }
    Literal* positive = l0->isPositive() ? l0 : l1;
    if (adding) {
      _is->insert(positive, c);
      _counterparts.insert(c, c);
    } else {
      _is->remove(positive, c);
      _counterparts.remove(c);
    }
    return;
  }

  if (!adding) {
    Clause* d;
    // An entry here tells where c is stored: a paired clause has left the partial tree, so only an
    // unpaired one may be removed from it.
    if (_counterparts.find(c, d)) {
      handleEquivalence(c, greater, d, getGreater(d), false);
    } else {
      _partialIndex->remove(greater, c);
    }
    return;
  }

  // The partner is taken out of the stream, and the stream released, before
  // the pairing changes the partial tree the stream walks.
  Clause* partner = nullptr;
  Literal* partnerGreater = nullptr;
  {
    SLQueryResultIterator waiting = _partialIndex->getVariants(greater, true, false);
    while (waiting.hasNext()) {
      SLQueryResult res = waiting.next();
      // Matching one literal is not enough: for p(x) | ~q(x), a waiting ~p(y) | r(y) is found
      // under ~p(y) too, but only ~p(y) | q(y) complements the whole clause.
      if (res.clause->length() == c->length() && Kernel::MLVariant::isVariant(c->literals(), res.clause, true)) {
        partner = res.clause;
        partnerGreater = res.literal;
        break;
      }
    }
  }
  if (partner) {
    handleEquivalence(c, greater, partner, partnerGreater, true);
  } else {
    _partialIndex->insert(greater, c);
  }
}

void RewriteRuleIndex::handleEquivalence(Clause* c, Literal* cgr, Clause* d, Literal* dgr, bool adding)
{
  Literal* csm = (*c)[0] == cgr ? (*c)[1] : (*c)[0];
  Literal* dsm = (*d)[0] == dgr ? (*d)[1] : (*d)[0];

  // The equivalence read with a positive left side.
  Ordering::Result r = cgr->isPositive() ? _ordering.compare(cgr, Literal::complementaryLiteral(csm))
                                         : _ordering.compare(Literal::complementaryLiteral(cgr), csm);
  bool greaterRule = false;
  bool smallerRule = false;
  // With c as p(f(x)) | ~q(x), p(f(x)) was compared with q(x), and GREATER gives a rule for
  // p(f(x)) if it holds each variable of q(x). Starting from the partner ~p(f(y)) | q(y) makes the
  // same comparison up to renaming, so removal finds the rules that adding stored, whichever
  // clause of the pair goes first.
  switch (r) {
  case Ordering::GREATER:
  case Ordering::GREATER_EQ:
    greaterRule = cgr->containsAllVariablesOf(csm);
    break;
  case Ordering::LESS:
  case Ordering::LESS_EQ:
    smallerRule = csm->containsAllVariablesOf(cgr);
    break;
  case Ordering::INCOMPARABLE:
    greaterRule = cgr->containsAllVariablesOf(csm);
    smallerRule = csm->containsAllVariablesOf(cgr);
    break;
  // Neither side can be oriented, so no rule is stored, but the two clauses are still linked
  // below.
  case Ordering::EQUAL:
    break;
  }
  auto rule = [&](Literal* cl, Literal* dl) {
    // One of the two complementary literals is positive; it is stored with the clause it comes
    // from.
    Literal* lit = cl->isPositive() ? cl : dl;
    Clause* cls = cl->isPositive() ? c : d;
    if (adding) {
      _is->insert(lit, cls);
    } else {
      _is->remove(lit, cls);
    }
  };
  if (greaterRule) {
    rule(cgr, dgr);
  }
  if (smallerRule) {
    rule(csm, dsm);
  }

  if (adding) {
    _counterparts.insert(c, d);
    _counterparts.insert(d, c);
    // Only d was waiting; c was paired on arrival and never entered the partial tree.
    _partialIndex->remove(dgr, d);
  } else {
    _counterparts.remove(c);
    _counterparts.remove(d);
    // Since c is leaving the index, d alone waits again, under the literal a later complement will
    // look for.
    _partialIndex->insert(dgr, d);
  }
}

} // namespace Indexing
