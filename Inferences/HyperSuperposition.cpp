// Inferences/HyperSuperposition.cpp
//
// All unification runs in one Robinson substitution: the first term in bank
// 0, the second in bank 0 too when both are the sides of one negative equality
// (they share the clause's variables), else in bank 1, as a literal and its
// partner from another clause have variables of their own; each use of a unit
// equality gets a fresh bank after that. Keeping the partner's variables apart
// also keeps every binding within its sort: a variable of one clause is never
// identified with a variable of another sort in the other. At each position
// only the first unit equality the index offers is tried; there is no
// backtracking over earlier choices.
#include "Inferences/HyperSuperposition.hpp"

#include <algorithm>

#include "Lib/Assertion.hpp"
#include "Lib/Backtrackable.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Inferences/BinaryResolution.hpp"
#include "Inferences/EqualityResolution.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Inferences {

using namespace Kernel;
// Makes two terms unifiable by several unit-equality rewrites and counts them as one inference.
// tryGetRewriters is the core: it walks both terms in step and collects rewriters and their
// clauses while one substitution gathers the bindings. From its success perform builds an empty
// clause for the performer, whereas generateClauses applies the rewriters to the clause and then
// resolves on the rewritten literal. Both need the unit index that attach requests. Stacks and
// substitutions are function statics, so no routine that uses them may re-enter itself.
typedef Lib::List<Unit*> UnitList;
using Lib::Stack;

namespace {

// COLOR_INVALID on a clause means that its colour has not been computed yet. In the joins below
// the same value means that left and right premises were mixed, so raw colours must not be joined
// without this step.
Color clauseColor(Clause* c)
{
  if (c->color() == COLOR_INVALID) {
    c->computeColor();
  }
  return c->color();
}

/** @b cl followed by @b premises from the first pushed, as a premise list in that order. */
UnitList* premiseList(Clause* cl, const HyperSuperposition::ClauseStack& premises)
{
  UnitList* res = nullptr;
  for (size_t i = premises.size(); i > 0; i--) {
    res = new UnitList(premises[i - 1], res);
  }
  return new UnitList(cl, res);
}

} // namespace

void HyperSuperposition::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void HyperSuperposition::detach()
{
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

// Keeps only the predicate and polarity: p(a,f(b)) becomes p(X0,X1). Querying with the literal
// itself would miss partners that become unifiable only after rewriting. The variable stack grows
// to the largest arity seen and is never reset, as its entry i is variable i in each call.
Literal* HyperSuperposition::getUnifQueryLit(Literal* lit)
{
  static Stack<TermList> varArgs;
  unsigned arity = lit->arity();
  while (varArgs.size() < arity) {
    varArgs.push(TermList(static_cast<unsigned>(varArgs.size()), false));
  }
  return Literal::create(lit->functor(), arity, lit->polarity(), false, arity ? &varArgs[0] : nullptr);
}

bool HyperSuperposition::tryToUnifyTwoTermPairs(RobSubstitution& subst, TermList a, int ba, TermList b, int bb,
                                                TermList c, int bc, TermList d, int bd)
{
  // The two pairs succeed or fail as one step. The caller tries the other orientation straight
  // after a failure, so bindings made by the first pair must not outlive a failed second pair.
  Lib::BacktrackData local;
  subst.openRecord(local);
  bool ok = subst.unify(a, ba, b, bb) && subst.unify(c, bc, d, bd);
  return subst.endLocalRecord(local, ok);
}

bool HyperSuperposition::tryMakeTopUnifiableByRewriter(TermList t1, TermList t2, int b2, int& nextBank,
                                                       ClauseStack& premises, RewriterStack& rewriters,
                                                       RobSubstitution& subst, Color& colour)
{
  if (subst.unify(t1, 0, t2, b2)) {
    return true;
  }
  return tryRewriteByUnitEquality(t1, t2, b2, nextBank, premises, rewriters, subst, colour);
}

bool HyperSuperposition::tryRewriteByUnitEquality(TermList s1, TermList s2, int b2, int& nextBank,
                                                  ClauseStack& premises, RewriterStack& rewriters,
                                                  RobSubstitution& subst, Color& colour)
{
  // s1 and s2 stand at the same position below the same symbols, so they are
  // of one sort, and at most one of their instances is a variable (two would
  // have unified): the query has their sort. The index yields only equalities
  // of the query's sort, so a rewriter's variables get terms of their own sort.
  TermList s1i = subst.apply(s1, 0);
  TermList s2i = subst.apply(s2, b2);
  unsigned sort = s1i.isVar() ? SortHelper::getResultSort(s2i.term()) : SortHelper::getResultSort(s1i.term());
  Literal* query = Literal::createEquality(true, s1i, s2i, sort);
  Indexing::SLQueryResultIterator qit = _index->getUnifications(query, false, false);
  if (!qit.hasNext()) {
    return false;
  }
  Indexing::SLQueryResult qr = qit.next();
  // Colours are joined as bit sets, so left with right gives COLOR_INVALID. The caller's colour is
  // updated only when the join is allowed, and a misfit ends the attempt without asking for
  // another equality.
  Color joined = static_cast<Color>(colour | clauseColor(qr.clause));
  if (joined == COLOR_INVALID) {
    return false;
  }
  colour = joined;
  // One equality may be used at several positions with different instances; a bank for each use
  // keeps those instances from constraining each other.
  int bank = nextBank++;
  TermList l = *qr.literal->nthArgument(0);
  TermList r = *qr.literal->nthArgument(1);
  if (!tryToUnifyTwoTermPairs(subst, s1, 0, l, bank, s2, b2, r, bank)) {
    // The index returned the equality as a unifier of s1 = s2 in one orientation.
    bool swapped = tryToUnifyTwoTermPairs(subst, s1, 0, r, bank, s2, b2, l, bank);
    ASS(swapped);
    (void)swapped;
    // After the swap l is again the side unified with s1. The generating form relies on this,
    // since it rewrites l to r inside the first term.
    std::swap(l, r);
  }
  rewriters.push(RewriterEntry(std::make_pair(l, r), bank));
  premises.push(qr.clause);
  return true;
}

// Takes f(a,g(b)) and f(a,g(c)) with the kept unit b = c as follows: a and a unify; g(b) and g(c)
// neither unify nor match the equality but share g, so the walk descends; b and c are joined by
// the equality. Terms that unify already give true with no rewriters. On false, premises and
// rewriters may hold entries from earlier positions.
bool HyperSuperposition::tryGetRewriters(Term* t1, Term* t2, int b2, int& nextBank, ClauseStack& premises,
                                         RewriterStack& rewriters, RobSubstitution& subst, Color& colour)
{
  if (t1->functor() != t2->functor()) {
    return false;
  }
  SubtermIterator it1(t1);
  SubtermIterator it2(t2);
  while (it1.hasNext()) {
    // hasNext advances the walk, so it must run in every build.
    bool inStep = it2.hasNext();
    ASS(inStep);
    (void)inStep;
    TermList s1 = it1.next();
    TermList s2 = it2.next();
    // A successful unification keeps its bindings, so later positions are judged under them. Both
    // iterators then skip the subterms of this position together; skipping in one alone would pair
    // unrelated subterms from there on.
    if (subst.unify(s1, 0, s2, b2)) {
      it1.right();
      it2.right();
      continue;
    }
    if (tryRewriteByUnitEquality(s1, s2, b2, nextBank, premises, rewriters, subst, colour)) {
      it1.right();
      it2.right();
      continue;
    }
    // Descending makes sense only below equal symbols, where both terms have the same number of
    // arguments. The test looks at the terms as written, not at their instances under the
    // substitution.
    if (!TermList::sameTopFunctor(s1, s2)) {
      return false;
    }
  }
  return true;
}

bool HyperSuperposition::tryGetUnifyingPremises(Term* t1, Term* t2, Color colour, bool disjointVariables,
                                                ClauseStack& premises)
{
  static RobSubstitution subst;
  static RewriterStack rewriters;
  subst.reset();
  rewriters.reset();
  int b2 = disjointVariables ? 1 : 0;
  // Bank numbers below this one are taken by the two terms: rewriters start at 1 when the terms
  // share bank 0, and at 2 when the second term has bank 1.
  int nextBank = b2 + 1;
  return tryGetRewriters(t1, t2, b2, nextBank, premises, rewriters, subst, colour);
}

Clause* HyperSuperposition::tryGetContradictionFromUnification(Clause* cl, Term* t1, Term* t2,
                                                               bool disjointVariables, ClauseStack& premises)
{
  // On entry premises may already hold the partner unit, whose colour counts as well. Rewriter
  // clauses are appended behind it during the search, with their colours joined there.
  unsigned colour = clauseColor(cl);
  for (size_t i = 0; i < premises.size(); i++) {
    colour |= clauseColor(premises[i]);
  }
  if (colour == COLOR_INVALID) {
    return nullptr;
  }
  if (!tryGetUnifyingPremises(t1, t2, static_cast<Color>(colour), disjointVariables, premises)) {
    return nullptr;
  }
  UnitList* prems = premiseList(cl, premises);
  Unit::InputType inpType = Unit::getInputType(prems);
  Inference* inf = new InferenceMany(Inference::HYPER_SUPERPOSITION, prems);
  Clause* res = new (0) Clause(0, inpType, inf);
  res->setAge(cl->age());
  return res;
}

bool HyperSuperposition::trySimplifyingFromUnification(Clause* cl, Term* t1, Term* t2, bool disjointVariables,
                                                       ClauseStack& premises,
                                                       ForwardSimplificationPerformer* performer)
{
  Clause* res = tryGetContradictionFromUnification(cl, t1, t2, disjointVariables, premises);
  if (!res) {
    return false;
  }
  // Each premise needs the performer's consent before anything is performed. A single refusal
  // abandons the conclusion, which nobody has received yet.
  for (size_t i = premises.size(); i > 0; i--) {
    if (!performer->willPerform(premises[i - 1])) {
      res->destroyIfUnnecessary();
      return false;
    }
  }
  performer->perform(Lib::getVirtualIterator(ClauseStack::Iterator(premises)), res);
  return true;
}

bool HyperSuperposition::tryUnifyingNonequalitySimpl(Clause* cl, ForwardSimplificationPerformer* performer)
{
  static ClauseStack premises;
  Literal* lit = (*cl)[0];
  TermList s = *lit->nthArgument(0);
  TermList t = *lit->nthArgument(1);
  // A variable side has no Term to walk, so term() must not be called on it.
  if (s.isVar() || t.isVar()) {
    return false;
  }
  premises.reset();
  return trySimplifyingFromUnification(cl, s.term(), t.term(), false, premises, performer);
}

bool HyperSuperposition::tryUnifyingToResolveSimpl(Clause* cl, ForwardSimplificationPerformer* performer)
{
  static ClauseStack prems;
  Literal* lit = (*cl)[0];
  if (lit->isEquality()) {
    return false;
  }
  Indexing::SLQueryResultIterator it = _index->getUnifications(getUnifQueryLit(lit), true, false);
  while (it.hasNext()) {
    Indexing::SLQueryResult qr = it.next();
    // A failed attempt can leave rewriter clauses behind, so the stack starts afresh with just the
    // partner for each candidate.
    prems.reset();
    prems.push(qr.clause);
    if (trySimplifyingFromUnification(cl, lit, qr.literal, true, prems, performer)) {
      return true;
    }
  }
  return false;
}

void HyperSuperposition::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  if (cl->length() != 1) {
    return;
  }
  Lib::TimeCounter tc(Lib::TimeCounterUnit::HYPER_SUPERPOSITION);
  Literal* lit = (*cl)[0];
  if (lit->isEquality() && lit->isNegative() && tryUnifyingNonequalitySimpl(cl, performer)) {
    return;
  }
  tryUnifyingToResolveSimpl(cl, performer);
}

// The generating form.

bool HyperSuperposition::rewriterEntryComparator(const RewriterEntry& a, const RewriterEntry& b)
{
  // Weighs the left sides as they stand in the equalities, before substitution; a variable counts
  // as 1.
  TermList sa = a.first.first;
  TermList sb = b.first.first;
  unsigned wa = sa.isVar() ? 1u : sa.term()->weight();
  unsigned wb = sb.isVar() ? 1u : sb.term()->weight();
  return wa < wb;
}

void HyperSuperposition::tryUnifyingSuperpositioins(Clause* cl, unsigned literalIndex, Term* t1, Term* t2,
                                                    bool disjointVariables, ClauseStack& acc)
{
  static RobSubstitution subst;
  static RobSubstitution checkerSubst;
  static RewriterStack rewriters;
  static ClauseStack premises;
  static Stack<Literal*> resLits;

  Color colour = clauseColor(cl);
  subst.reset();
  premises.reset();
  rewriters.reset();
  int b2 = disjointVariables ? 1 : 0;
  int nextBank = b2 + 1;
  // Without rewriters the terms unify as they are, and the result would be a mere instance of cl.
  // The check also guarantees that rewriters[0] exists for the sort.
  if (!tryGetRewriters(t1, t2, b2, nextBank, premises, rewriters, subst, colour) || rewriters.isEmpty()) {
    return;
  }
  std::sort(&rewriters[0], &rewriters[0] + rewriters.size(), rewriterEntryComparator);

  Literal* lit = (*cl)[literalIndex];
  bool t1IsLiteral = t1 == lit;
  TermList t1Inst;
  Term* t1r;
  if (t1IsLiteral) {
    t1r = subst.apply(lit, 0);
  } else {
    t1Inst = subst.apply(TermList(t1), 0);
    t1r = t1Inst.term();
  }
  // The sort is ascending and the loop runs backwards, so heavy left sides go first. With f(a) to
  // c and a to b, g(f(a),a) becomes g(c,a) and then g(c,b); the other order would turn f(a) into
  // f(b) and leave the first rewriter nothing to replace.
  for (size_t i = rewriters.size(); i > 0; i--) {
    const RewriterEntry& e = rewriters[i - 1];
    TermList what = subst.apply(e.first.first, e.second);
    TermList by = subst.apply(e.first.second, e.second);
    t1r = EqHelper::replace(t1r, what, by);
  }

  checkerSubst.reset();
  // Only the arguments are compared, as t1r and t2 may be literals of opposite polarity. On
  // failure nothing is added to acc.
  if (!checkerSubst.unifyArgs(t1r, 0, t2, b2)) {
    return;
  }

  resLits.reset();
  unsigned len = cl->length();
  // Literals keep their positions, because callers look up the rewritten one in the new clause by
  // the same literalIndex. The other literals need the same substitution, as they share variables
  // with it.
  for (unsigned i = 0; i < len; i++) {
    Literal* curr = (*cl)[i];
    if (i == literalIndex) {
      if (t1IsLiteral) {
        resLits.push(static_cast<Literal*>(t1r));
      } else {
        resLits.push(EqHelper::replace(subst.apply(curr, 0), t1Inst, TermList(t1r)));
      }
    } else {
      resLits.push(subst.apply(curr, 0));
    }
  }
  // A partner unit passed in through t2 only steers the rewriting. It is no premise of this
  // clause, so neither its colour nor its inference enters here.
  UnitList* prems = premiseList(cl, premises);
  Unit::InputType inpType = Unit::getInputType(prems);
  Clause* res = Clause::fromStack(resLits, inpType, new InferenceMany(Inference::HYPER_SUPERPOSITION, prems));
  res->setAge(cl->age() + 1);
  _salg->onNewClause(res);
  acc.push(res);
}

void HyperSuperposition::tryUnifyingNonequality(Clause* cl, unsigned literalIndex, ResultStack& acc)
{
  static ClauseStack localRes;
  Literal* lit = (*cl)[literalIndex];
  TermList s = *lit->nthArgument(0);
  TermList t = *lit->nthArgument(1);
  if (s.isVar() || t.isVar()) {
    return;
  }
  localRes.reset();
  tryUnifyingSuperpositioins(cl, literalIndex, s.term(), t.term(), false, localRes);
  while (!localRes.isEmpty()) {
    Clause* k = localRes.pop();
    // The conclusion may be null; the pair is stored all the same and generateClauses filters it
    // out.
    acc.push(std::make_pair(k, EqualityResolution::tryResolveEquality(k, (*k)[literalIndex])));
  }
}

void HyperSuperposition::resolveFixedLiteral(Clause* cl, unsigned literalIndex, ResultStack& acc)
{
  Literal* lit = (*cl)[literalIndex];
  // Queries with the rewritten literal itself, so every kept unit that now unifies gives a
  // resolvent, not just the partner that steered the rewriting. Substitutions are requested this
  // time because the resolvent is built from them.
  Indexing::SLQueryResultIterator it = _index->getUnifications(lit, true, true);
  while (it.hasNext()) {
    Indexing::SLQueryResult qr = it.next();
    acc.push(std::make_pair(cl, BinaryResolution::generateClause(cl, lit, qr, getOptions(), nullptr)));
  }
}

void HyperSuperposition::tryUnifyingToResolveWithUnit(Clause* cl, unsigned literalIndex, ResultStack& acc)
{
  static ClauseStack localRes;
  Literal* lit = (*cl)[literalIndex];
  if (lit->isEquality()) {
    return;
  }
  Indexing::SLQueryResultIterator it = _index->getUnifications(getUnifQueryLit(lit), true, false);
  while (it.hasNext()) {
    Indexing::SLQueryResult qr = it.next();
    localRes.reset();
    tryUnifyingSuperpositioins(cl, literalIndex, lit, qr.literal, true, localRes);
    while (!localRes.isEmpty()) {
      resolveFixedLiteral(localRes.pop(), literalIndex, acc);
    }
  }
}

ClauseIterator HyperSuperposition::generateClauses(Clause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::HYPER_SUPERPOSITION);
  static ResultStack res;
  static ClauseStack localRes;
  static ClauseStack conclusions;
  res.reset();

  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    Literal* lit = (*cl)[i];
    if (lit->isEquality() && lit->isNegative()) {
      tryUnifyingNonequality(cl, i, res);
    }
  }
  // Resolution against kept units is tried only for a clause of one literal, while the loop above
  // handles negative equalities in clauses of any length.
  if (len == 1 && !(*cl)[0]->isEquality()) {
    Literal* lit = (*cl)[0];
    Indexing::SLQueryResultIterator it = _index->getUnifications(getUnifQueryLit(lit), true, false);
    while (it.hasNext()) {
      Indexing::SLQueryResult qr = it.next();
      localRes.reset();
      tryUnifyingSuperpositioins(cl, 0, lit, qr.literal, true, localRes);
      while (!localRes.isEmpty()) {
        resolveFixedLiteral(localRes.pop(), 0, res);
      }
    }
  }

  // A fresh stack per call: the returned stream outlives this call's statics.
  Stack<Clause*>* out = new Stack<Clause*>();
  // Only conclusions are returned, in reverse order of their creation. The rewritten clauses were
  // already reported through onNewClause.
  for (size_t i = res.size(); i > 0; i--) {
    if (res[i - 1].second) {
      out->push(res[i - 1].second);
    }
  }
  struct OwningStackIterator {
    DECL_ELEMENT_TYPE(Clause*);
    explicit OwningStackIterator(Stack<Clause*>* st) : _st(st), _next(0) {}
    // Moving clears the source pointer, so the stack is deleted once, by the last holder.
    // Declaring this constructor also removes the implicit copy, which would delete it twice.
    OwningStackIterator(OwningStackIterator&& o) : _st(o._st), _next(o._next) { o._st = nullptr; }
    ~OwningStackIterator() { delete _st; }
    bool hasNext() const { return _next < _st->size(); }
    Clause* next() { return (*_st)[_next++]; }
    Stack<Clause*>* _st;
    size_t _next;
  };
  return Lib::getVirtualIterator(OwningStackIterator(out));
}

} // namespace Inferences
