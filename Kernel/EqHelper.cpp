// Kernel/EqHelper.cpp
//
// Sides of equalities by the ordering, rewritable subterms, and replacement of
// subterms on explicit stacks.
#include "Kernel/EqHelper.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/TermIterators.hpp"
#include "Kernel/TermTransformer.hpp"
#include "Shell/Options.hpp"

namespace Kernel {

using Lib::Stack;
using Lib::VirtualIterator;

namespace {

/** One or two sides, held in the iterator itself. */
class SidesIterator : public Lib::IteratorCore<TermList> {
public:
  USE_ALLOCATOR(SidesIterator);

  // With a single side, _sides[1] plays no part: a _count of 1 ends the stream before next()
  // reaches it, provided callers ask hasNext() first.
  explicit SidesIterator(TermList only) : _count(1), _pos(0) { _sides[0] = only; }
  SidesIterator(TermList first, TermList second) : _count(2), _pos(0)
  {
    _sides[0] = first;
    _sides[1] = second;
  }
  bool hasNext() override { return _pos < _count; }
  TermList next() override { return _sides[_pos++]; }
  bool knowsSize() const override { return true; }
  // The total number of sides, not the number still to come, since next() moves only _pos.
  uint64_t size() const override { return _count; }

private:
  TermList _sides[2];
  unsigned _count;
  unsigned _pos;
};

/** The terms of a stack from its top down; the iterator owns the stack. */
class StackTopDownIterator : public Lib::IteratorCore<TermList> {
public:
  USE_ALLOCATOR(StackTopDownIterator);

  // The stack is copied, so the caller may reset and refill its own while this iterator is still
  // being read. _pos counts the terms left: after pushes of a, b, c it starts at 3 and next()
  // yields c, b, a.
  explicit StackTopDownIterator(const Stack<TermList>& terms) : _terms(terms), _pos(terms.size()) {}
  bool hasNext() override { return _pos > 0; }
  TermList next() override { return _terms[--_pos]; }
  bool knowsSize() const override { return true; }
  uint64_t size() const override { return _terms.size(); }

private:
  Stack<TermList> _terms;
  size_t _pos;
};

VirtualIterator<TermList> one(TermList t) { return VirtualIterator<TermList>(new SidesIterator(t)); }

VirtualIterator<TermList> two(TermList a, TermList b)
{
  return VirtualIterator<TermList>(new SidesIterator(a, b));
}

VirtualIterator<TermList> none() { return VirtualIterator<TermList>::getEmpty(); }

/**
 * How the ordering compares the sides of a positive equality, which it puts in `s` and `t` (the
 * larger one in `s` when they are oriented, else in argument order); EQUAL, as nothing rewrites
 * from it, for any other literal.
 */
Ordering::Result orientEquality(Literal* literal, const Ordering& ordering, TermList& s, TermList& t)
{
  // On this path s and t stay unset, so callers must not read them after EQUAL.
  if (!literal->isEquality() || literal->isNegative()) {
    return Ordering::EQUAL;
  }
  s = *literal->nthArgument(0);
  t = *literal->nthArgument(1);
  Ordering::Result order = ordering.getEqualityArgumentOrder(literal);
  ASS(order >= Ordering::GREATER && order <= Ordering::INCOMPARABLE);
  // The sides are exchanged but the result is not turned round: for a = f(a) with f(a) larger, s
  // becomes f(a) while LESS is still returned. Callers therefore single out INCOMPARABLE and EQUAL
  // and take s as the larger side in all other cases.
  if (order == Ordering::LESS || order == Ordering::LESS_EQ) {
    std::swap(s, t);
  }
  return order;
}

} // namespace

Term* EqHelper::replace(Term* term, TermList what, TermList by)
{
  static Stack<TermList> args(8);
  // The callback answers true once it has filled dest. The replacement goes in as it stands: with
  // what = a and by = f(a), g(a) becomes g(f(a)).
  bool changed = rebuildArguments(
      term,
      [what, by](TermList s, TermList& dest) {
        if (s != what) {
          return false;
        }
        dest = by;
        return true;
      },
      args);
  ASS_EQ(args.size(), static_cast<size_t>(term->arity()));
  // A term without arguments has nothing to replace and leaves here, so &args[0] below is taken
  // only on a non-empty stack.
  if (!changed) {
    return term;
  }
  if (term->isLiteral()) {
    return Literal::create(static_cast<Literal*>(term), &args[0]);
  }
  return Term::create(term, &args[0]);
}

VirtualIterator<TermList> EqHelper::getLHSIterator(Literal* literal, const Ordering& ordering)
{
  TermList s, t;
  switch (orientEquality(literal, ordering, s, t)) {
  case Ordering::INCOMPARABLE:
    return two(s, t);
  case Ordering::EQUAL:
    return none();
  default:
    return one(s);
  }
}

VirtualIterator<TermList> EqHelper::getSuperpositionLHSIterator(Literal* literal, const Ordering& ordering,
                                                                const Shell::Options& options)
{
  if (options.superpositionFromVariables()) {
    return getLHSIterator(literal, ordering);
  }
  // For X = f(Y), whose sides are incomparable, getLHSIterator gives both and the filter leaves
  // f(Y) alone.
  return Lib::getVirtualIterator(Lib::getFilteredIterator(getLHSIterator(literal, ordering), IsNonVariable()));
}

VirtualIterator<TermList> EqHelper::getDemodulationLHSIterator(Literal* literal, bool forward,
                                                               const Ordering& ordering,
                                                               const Shell::Options& options)
{
  TermList s, t;
  switch (orientEquality(literal, ordering, s, t)) {
  case Ordering::INCOMPARABLE:
    break;
  case Ordering::EQUAL:
    return none();
  default:
    // An oriented equality rewrites from its larger side in either mode; the option and the
    // variable tests below concern incomparable sides only.
    return one(s);
  }
  Shell::Options::Demodulation mode = forward ? options.forwardDemodulation() : options.backwardDemodulation();
  if (mode == Shell::Options::Demodulation::PREORDERED) {
    return none();
  }
  // A side can be the left of a rule only if it has all variables of the other; otherwise matching
  // it would leave a variable of the result unbound. Among incomparable pairs, f(X,Y) = f(Y,X)
  // gives both sides and f(X) = g(Y) gives none. Whether a particular instance gets smaller is not
  // decided here.
  bool sCoversT = s.containsAllVariablesOf(t);
  bool tCoversS = t.containsAllVariablesOf(s);
  if (sCoversT && tCoversS) {
    return two(s, t);
  }
  if (sCoversT) {
    return one(s);
  }
  if (tCoversS) {
    return one(t);
  }
  return none();
}

VirtualIterator<TermList> EqHelper::getEqualityArgumentIterator(Literal* literal)
{
  // Neither polarity nor ordering is looked at, so negative equalities give both sides too.
  return two(*literal->nthArgument(0), *literal->nthArgument(1));
}

VirtualIterator<TermList> EqHelper::getRewritableSubtermIterator(Literal* literal, const Ordering& ordering)
{
  static Lib::DHSet<TermList> seen;
  static Stack<TermList> found(16);
  seen.reset();
  found.reset();

  // By default the walk covers the whole literal, so for negative equalities, other predicates and
  // incomparable sides the subterms of all arguments are collected.
  Term* start = literal;
  bool startCounts = false;
  if (literal->isEquality() && literal->isPositive()) {
    switch (ordering.getEqualityArgumentOrder(literal)) {
    case Ordering::GREATER:
    case Ordering::GREATER_EQ:
    // Only the side that is not smaller is searched; when the sides are equal, the first stands
    // for both.
    case Ordering::EQUAL: {
      TermList s = *literal->nthArgument(0);
      if (s.isVar()) {
        return none();
      }
      start = s.term();
      startCounts = true;
      break;
    }
    case Ordering::LESS:
    case Ordering::LESS_EQ: {
      TermList t = *literal->nthArgument(1);
      if (t.isVar()) {
        return none();
      }
      start = t.term();
      startCounts = true;
      break;
    }
    case Ordering::INCOMPARABLE:
      break;
    }
  }
  if (startCounts) {
    // A side of the equality may itself be rewritten, so it is entered by hand before the walk
    // below it; the literal is not a term and is never entered.
    seen.insert(TermList(start));
    found.push(TermList(start));
  }
  NonVariableIterator it(start);
  while (it.hasNext()) {
    TermList t = it.next();
    if (seen.insert(t)) {
      found.push(t);
    }
  }
  if (found.isEmpty()) {
    return none();
  }
  // The subterms found last come out first. The iterator works on its own copy because the next
  // call resets the static stack.
  return VirtualIterator<TermList>(new StackTopDownIterator(found));
}

VirtualIterator<EqHelper::LitSide> EqHelper::pairWith(Literal* literal, VirtualIterator<TermList> sides)
{
  return Lib::getVirtualIterator(Lib::pushPairIntoRightIterator(literal, sides));
}

} // namespace Kernel
