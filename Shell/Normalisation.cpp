// Shell/Normalisation.cpp
//
// The sorts run over one allocator-backed array per call; the comparisons
// allocate nothing except the two subformula iterators of the formula order.
#include "Shell/Normalisation.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Sort.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Unit;
using Lib::Comparison;
using Lib::EQUAL;
using Lib::GREATER;
using Lib::LESS;

namespace {

// Both sides are widened to long long, so int and unsigned arguments keep their values and no
// subtraction can overflow: 3 against 5 gives LESS.
Comparison compareInts(long long a, long long b)
{
  return a < b ? LESS : (a > b ? GREATER : EQUAL);
}

} // namespace

Normalisation::Normalisation() : _counter(*Lib::env.signature) {}

void Normalisation::normalise(Kernel::Problem& prb)
{
  // The inner call destroys the cells of the list it is given, so the problem's list must be
  // overwritten with the result at once.
  prb.units() = normalise(prb.units());
}

Lib::List<Unit*>* Normalisation::normalise(Lib::List<Unit*>* units)
{
  // An empty list has nothing to sort, and returning here keeps the sort below from being given
  // the range 0 to -1.
  if (!units) {
    return nullptr;
  }
  // Counting has to come first: the literal comparisons used by both sorts read these totals,
  // which cover all units together.
  _counter.count(units, 1);

  int length = static_cast<int>(Lib::List<Unit*>::length(units));
  Lib::Sort<Unit*, Normalisation> srt(length, *this);
  for (Lib::List<Unit*>* cell = units; cell; cell = cell->tail()) {
    Unit* u = cell->head();
    // Each clause gets its final literal order before the units are sorted, because clauses are
    // compared position by position and the same literals in another order would otherwise look
    // different.
    normalise(u);
    srt.append(u);
  }
  srt.sort(0, length - 1);

  Lib::List<Unit*>* res = nullptr;
  // Pushing puts a cell at the front, so the array is walked backwards: with three units, srt[2],
  // srt[1] and srt[0] are pushed, and the smallest ends up at the head.
  for (int i = length; i > 0; i--) {
    res = Lib::List<Unit*>::push(srt[i - 1], res);
  }
  Lib::List<Unit*>::destroy(units);
  return res;
}

void Normalisation::normalise(Unit* unit)
{
  if (!unit->isClause()) {
    return;
  }
  Clause* cl = static_cast<Clause*>(unit);
  int length = static_cast<int>(cl->length());
  if (length < 2) {
    return;
  }
  Lib::Sort<Literal*, Normalisation> srt(length, *this);
  for (int i = 0; i < length; i++) {
    srt.append((*cl)[i]);
  }
  srt.sort(0, length - 1);
  for (int i = 0; i < length; i++) {
    (*cl)[i] = srt[i];
  }
  // The clause is told only once every position has been rewritten, and not at all when it has
  // fewer than two literals, since nothing moved then.
  cl->notifyLiteralReorder();
}

bool Normalisation::lessThan(Unit* u1, Unit* u2)
{
  // The more goal-like unit first: negated conjectures before axioms.
  if (u1->inputType() != u2->inputType()) {
    // This relies on the numeric order of the input types, where a larger value sorts earlier.
    return u1->inputType() > u2->inputType();
  }
  if (u1->isClause() != u2->isClause()) {
    // Clauses go before formulas. Past this test both units are of the same kind, which the casts
    // below depend on.
    return u1->isClause();
  }
  if (u1->isClause()) {
    return lessThan(static_cast<Clause*>(u1), static_cast<Clause*>(u2));
  }
  return compare(static_cast<FormulaUnit*>(u1)->formula(), static_cast<FormulaUnit*>(u2)->formula()) == LESS;
}

bool Normalisation::lessThan(Clause* c1, Clause* c2)
{
  unsigned n = c1->length();
  if (n != c2->length()) {
    // Shorter clauses come first, and equal lengths let the loop index both clauses with one
    // bound.
    return n < c2->length();
  }
  for (unsigned i = 0; i < n; i++) {
    Comparison c = compare((*c1)[i], (*c2)[i]);
    if (c != EQUAL) {
      return c == LESS;
    }
  }
  // Clauses that tie everywhere are not less than each other, as a strict order requires.
  return false;
}

bool Normalisation::lessThan(Literal* l1, Literal* l2)
{
  return compare(l1, l2) == LESS;
}

bool Normalisation::lessThan(Formula* f1, Formula* f2)
{
  return compare(f1, f2) == LESS;
}

// The criteria form a cascade in which the first difference decides: weight, polarity with
// negative first, equality before other predicates, then the predicate's shape and counts, and
// last the arguments.
Comparison Normalisation::compare(Literal* l1, Literal* l2)
{
  if (l1 == l2) {
    return EQUAL;
  }
  if (l1->weight() != l2->weight()) {
    return compareInts(l1->weight(), l2->weight());
  }
  if (l1->isPositive() != l2->isPositive()) {
    return l1->isPositive() ? GREATER : LESS;
  }
  unsigned p1 = l1->functor();
  unsigned p2 = l2->functor();
  if (l1->isEquality() != l2->isEquality()) {
    return l1->isEquality() ? LESS : GREATER;
  }
  // Equalities go straight to their arguments, as do literals with the same predicate, whose
  // counts could not differ.
  if (!l1->isEquality() && p1 != p2) {
    if (l1->arity() != l2->arity()) {
      return compareInts(l1->arity(), l2->arity());
    }
    if (l1->vars() != l2->vars()) {
      return compareInts(l1->vars(), l2->vars());
    }
    const SymCounter::Pred* c1 = _counter.getPred(p1);
    const SymCounter::Pred* c2 = _counter.getPred(p2);
    // A predicate made after the counter was built has no occurrences counted.
    int po1 = c1 ? c1->pocc() : 0, po2 = c2 ? c2->pocc() : 0;
    // Rarer predicates sort first: 1 positive occurrence against 3 gives LESS. If all three counts
    // tie, the arguments decide and the predicate numbers are still not consulted.
    if (po1 != po2) {
      return compareInts(po1, po2);
    }
    int no1 = c1 ? c1->nocc() : 0, no2 = c2 ? c2->nocc() : 0;
    if (no1 != no2) {
      return compareInts(no1, no2);
    }
    int do1 = c1 ? c1->docc() : 0, do2 = c2 ? c2->docc() : 0;
    if (do1 != do2) {
      return compareInts(do1, do2);
    }
  }
  return compare(l1->args(), l2->args());
}

// Walks both lists in step. For arguments (X,a) and (a,X) the first position already gives LESS,
// while (a) and (b) are EQUAL because two non-variables are not looked into.
Comparison Normalisation::compare(TermList* ts1, TermList* ts2)
{
  for (;;) {
    // The end of a list must be tested before the position is examined or advanced; a list that is
    // a prefix of the other is the smaller.
    if (ts1->isEmpty()) {
      return ts2->isEmpty() ? EQUAL : LESS;
    }
    if (ts2->isEmpty()) {
      return GREATER;
    }
    if (ts1->isVar() != ts2->isVar()) {
      return ts1->isVar() ? LESS : GREATER;
    }
    ts1 = ts1->next();
    ts2 = ts2->next();
  }
}

Comparison Normalisation::compare(Term* t1, Term* t2)
{
  if (t1 == t2) {
    return EQUAL;
  }
  if (t1->weight() != t2->weight()) {
    return compareInts(t1->weight(), t2->weight());
  }
  unsigned f1 = t1->functor();
  unsigned f2 = t2->functor();
  if (f1 != f2) {
    if (t1->arity() != t2->arity()) {
      return compareInts(t1->arity(), t2->arity());
    }
    if (t1->vars() != t2->vars()) {
      return compareInts(t1->vars(), t2->vars());
    }
    const SymCounter::Fun* c1 = _counter.getFun(f1);
    const SymCounter::Fun* c2 = _counter.getFun(f2);
    // A function without a counter entry counts as occurring zero times, as with predicates above.
    int o1 = c1 ? c1->occ() : 0, o2 = c2 ? c2->occ() : 0;
    if (o1 != o2) {
      return compareInts(o1, o2);
    }
  }
  return compare(t1->args(), t2->args());
}

// Steps through the subformulas of both formulas in parallel until one pair differs. If one
// sequence runs out first, its formula is the smaller.
Comparison Normalisation::compare(Formula* f1, Formula* f2)
{
  Kernel::SubformulaIterator sf1(f1);
  Kernel::SubformulaIterator sf2(f2);
  for (;;) {
    bool has1 = sf1.hasNext();
    bool has2 = sf2.hasNext();
    if (!has1) {
      return has2 ? LESS : EQUAL;
    }
    if (!has2) {
      return GREATER;
    }
    Formula* g1 = sf1.next();
    Formula* g2 = sf2.next();
    if (g1->connective() != g2->connective()) {
      return compareInts(g1->connective(), g2->connective());
    }
    // The connectives are equal here, so whatever is read from g1 can be read from g2 as well.
    // Only literals and quantifiers carry something further to compare; for quantifiers it is the
    // number of variables, not which ones they are.
    switch (g1->connective()) {
    case Kernel::LITERAL: {
      Comparison c = compare(g1->literal(), g2->literal());
      if (c != EQUAL) {
        return c;
      }
      break;
    }
    case Kernel::FORALL:
    case Kernel::EXISTS: {
      size_t v1 = Kernel::VarList::length(g1->vars());
      size_t v2 = Kernel::VarList::length(g2->vars());
      if (v1 != v2) {
        return v1 < v2 ? LESS : GREATER;
      }
      break;
    }
    default:
      break;
    }
  }
}

} // namespace Shell
