// Indexing/TermSharing.cpp
//
// Insertion into the hash-consing table, the cached facts of new shared terms
// and the argument order of commutative symbols.
#include "Indexing/TermSharing.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/TermIterators.hpp"

namespace Indexing {

using namespace Kernel;
using Lib::env;

TermSharing::TermSharing() : _totalTerms(0), _totalLiterals(0), _literalInsertions(0), _termInsertions(0) {}

TermSharing::~TermSharing() {}

// Puts the smaller argument first, so that f(a,b) and f(b,a) become the same table entry. The
// comparison reads cached weights and variable counts, so arguments that are terms must already be
// shared.
void TermSharing::normaliseArguments(Term* t)
{
  TermList* first = t->nthArgument(0);
  TermList* second = t->nthArgument(1);
  if (argNormGt(*first, *second)) {
    TermList tmp = *first;
    *first = *second;
    *second = tmp;
  }
}

// Computes the facts from the arguments' cached values without descending further. For f(x,a) the
// weight is 1 + 1 + 1 = 3 and the variable count 1; occurrences are counted, so f(x,x) has a count
// of 2.
template<bool IsLiteral>
void TermSharing::cacheFacts(Term* t)
{
  unsigned weight = 1;
  unsigned vars = 0;
  bool interpreted = false;
  unsigned color = COLOR_TRANSPARENT;
  for (const TermList* ts = t->args(); !ts->isEmpty(); ts = ts->next()) {
    if (ts->isVar()) {
      weight++;
      vars++;
      continue;
    }
    Term* r = ts->term();
    // An unshared argument has no cached facts, and its equal twin in the table
    // would be a different object: the table would stop being canonical.
    ASS_REP(r->shared(), r->toString());
    weight += r->weight();
    vars += r->vars();
    interpreted = interpreted || r->hasInterpretedConstants();
    color |= r->color();
  }
  // Only a constant takes the flag from its own symbol; a compound term has it only if some
  // argument does.
  if (!IsLiteral && t->arity() == 0) {
    interpreted = env.signature->functionSymbol(t->functor())->interpreted();
  }
  t->setWeight(weight);
  if (!t->isTwoVarEquality()) {
    t->setVars(vars);
  }
  t->setInterpretedConstantsPresence(interpreted);
  if (env.colorsInUse) {
    Signature::Symbol* symbol =
        IsLiteral ? env.signature->predicateSymbol(t->functor()) : env.signature->functionSymbol(t->functor());
    // Colours are combined bit by bit, so the colour of a subterm also shows in every term built
    // over it.
    color |= symbol->color();
    t->setColor(static_cast<Color>(color & 3));
  }
  t->markShared();
}

Term* TermSharing::insert(Term* t)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TERM_SHARING);

  if (t->commutative()) {
    normaliseArguments(t);
  }
  _termInsertions++;

  // The table returns the entry already stored if there is an equal one. The new term is then
  // destroyed, so callers must go on with the returned pointer and drop their own.
  Term* s = _terms.insert(t);
  if (s != t) {
    t->destroy();
    return s;
  }

  cacheFacts<false>(t);
  _totalTerms++;

  // The term stays stored and shared: the table is consistent after the error.
  SortHelper::checkImmediateSorts(t);
  return t;
}

Literal* TermSharing::insert(Literal* l)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TERM_SHARING);

  if (l->commutative()) {
    normaliseArguments(l);
  }
  _literalInsertions++;

  Literal* s = _literals.insert(l);
  if (s != l) {
    l->destroy();
    return s;
  }

  cacheFacts<true>(l);
  _totalLiterals++;
  return l;
}

Literal* TermSharing::insertVariableEquality(Literal* l, unsigned sort)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TERM_SHARING);

  ASS(l->nthArgument(0)->isVar() && l->nthArgument(1)->isVar());
  normaliseArguments(l);
  // The sort of x = y cannot be read off its arguments, so it is marked on the literal before the
  // lookup; equals() keeps two such equations with different sorts apart.
  l->markTwoVarEquality(sort);
  _literalInsertions++;

  Literal* s = _literals.insert(l);
  if (s != l) {
    l->destroy();
    return s;
  }
  l->markShared();
  // One for the equality and one for each variable, the same sum that cacheFacts() would give.
  l->setWeight(3);
  if (env.colorsInUse) {
    l->setColor(COLOR_TRANSPARENT);
  }
  l->setInterpretedConstantsPresence(false);
  _totalLiterals++;
  return l;
}

Literal* TermSharing::tryGetOpposite(Literal* l)
{
  unsigned code = l->oppositeHash();
  // The lookup takes a ready hash code and succeeds only under the code the table filed the
  // literal with, so 0 and 1 are raised to 2. Nothing is inserted: the result is null if the
  // complement is not stored.
  if (code < 2) {
    code = 2;
  }
  Literal* const* found = _literals.find(code, [l](Literal* stored) { return equals(stored, l, true); });
  return found ? *found : nullptr;
}

bool TermSharing::equals(const Term* s, const Term* t)
{
  if (s->functor() != t->functor()) {
    return false;
  }
  const TermList* ss = s->args();
  const TermList* tt = t->args();
  while (!ss->isEmpty()) {
    // Comparing the argument words is enough, because equal shared subterms are the same object.
    if (*ss != *tt) {
      return false;
    }
    ss = ss->next();
    tt = tt->next();
  }
  return tt->isEmpty();
}

bool TermSharing::equals(const Literal* l1, const Literal* l2, bool opposite)
{
  // With opposite set, the polarities must differ; without it, they must agree. For p and its
  // negation the inner test is false, so the pair passes only when opposite is true.
  if ((l1->polarity() == l2->polarity()) == opposite) {
    return false;
  }
  if (l1->isTwoVarEquality() && l2->isTwoVarEquality() && l1->twoVarEqSort() != l2->twoVarEqSort()) {
    return false;
  }
  return equals(static_cast<const Term*>(l1), static_cast<const Term*>(l2));
}

bool TermSharing::argNormGt(TermList s, TermList t)
{
  // At the top a variable outranks a term (special variables above ordinary
  // ones); inside the disagreement walk below a term outranks a variable.
  if (s.tag() != t.tag()) {
    return s.tag() > t.tag();
  }
  if (s.isVar()) {
    return s.var() > t.var();
  }
  Term* ss = s.term();
  Term* tt = t.term();
  if (ss->functor() != tt->functor()) {
    return ss->functor() > tt->functor();
  }
  if (ss->weight() != tt->weight()) {
    return ss->weight() > tt->weight();
  }
  if (ss->vars() != tt->vars()) {
    return ss->vars() > tt->vars();
  }

  static DisagreementSetIterator dsit;
  dsit.reset(ss, tt, false);
  // No disagreement means equal arguments; the answer is false, so they are not swapped.
  if (!dsit.hasNext()) {
    return false;
  }
  // The first differing pair alone decides. For f(x1) against f(x0), with functor, weight and
  // variable count all equal, the pair is x1 and x0, and 1 > 0 makes the first argument the
  // greater.
  std::pair<TermList, TermList> diff = dsit.next();
  TermList a = diff.first;
  TermList b = diff.second;
  if (a.isTerm()) {
    return b.isVar() || a.term()->functor() > b.term()->functor();
  }
  if (b.isTerm()) {
    return false;
  }
  return a.var() > b.var();
}

// Shares all unshared subterms of a term, then the term itself. A term that is already shared
// comes back unchanged, since nothing is collected.
Term* TermSharing::insertRecurrently(Term* t)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TERM_SHARING);

  // The stacks are static and the lambda below uses them directly, so this must not be entered
  // again while it runs.
  static Lib::Stack<TermList*> toDo(4);
  static Lib::Stack<TermList*> toShare(8);
  toDo.reset();
  toShare.reset();

  TermList slot(t);
  auto visit = [](TermList* p) {
    if (p->isTerm() && !p->term()->shared()) {
      toShare.push(p);
      if (p->term()->arity()) {
        toDo.push(p->term()->args());
      }
    }
  };
  visit(&slot);
  while (!toDo.isEmpty()) {
    TermList* p = toDo.pop();
    if (!p->next()->isEmpty()) {
      toDo.push(p->next());
    }
    visit(p);
  }
  // A parent is collected before its arguments, so popping from the end shares the arguments
  // first: for f(g(a)) the order is a, g(a), f(g(a)). Each result overwrites the argument slot in
  // a parent not yet inserted, which insert() needs because it accepts only shared arguments.
  while (!toShare.isEmpty()) {
    TermList* p = toShare.pop();
    *p = TermList(insert(p->term()));
  }
  return slot.term();
}

} // namespace Indexing
