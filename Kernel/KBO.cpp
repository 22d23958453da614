// Kernel/KBO.cpp
//
// Precedences and levels of the Knuth-Bendix orderings, the symbol weights and
// the one-pass comparison of KBO.
#include "Kernel/KBO.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/Signature.hpp"
#include "Shell/Options.hpp"

namespace Kernel {

using Lib::env;

namespace {

/** Ascending (descending when @b Descending) arity, equal arities by ascending number. */
template<bool Predicates, bool Descending>
struct ArityComparator {
  static Lib::Comparison compare(unsigned a, unsigned b)
  {
    unsigned aa = Predicates ? env.signature->predicateArity(a) : env.signature->functionArity(a);
    unsigned ba = Predicates ? env.signature->predicateArity(b) : env.signature->functionArity(b);
    if (aa != ba) {
      // Here the arities differ, so the comparison with Descending just flips the answer. For
      // arities 1 and 2 it gives LESS when ascending and GREATER when descending.
      return ((aa < ba) != Descending) ? Lib::LESS : Lib::GREATER;
    }
    // Breaking ties by number makes the order total, so the precedences do not depend on how the
    // sort treats equal elements.
    return a < b ? Lib::LESS : (a > b ? Lib::GREATER : Lib::EQUAL);
  }
};

/** precedences[s] becomes the position of symbol s in the order chosen by symbol_precedence. */
template<bool Predicates>
void fillPrecedences(Lib::DArray<int>& precedences, unsigned count, Shell::Options::SymbolPrecedence mode)
{
  precedences.ensure(count);
  Lib::DArray<unsigned> order(count);
  // Starts from the order of symbol numbers, which is already the result for OCCURRENCE; the other
  // modes sort it.
  for (unsigned i = 0; i < count; i++) {
    order[i] = i;
  }
  if (count > 1) {
    switch (mode) {
    case Shell::Options::SymbolPrecedence::ARITY:
      Lib::sort<ArityComparator<Predicates, false>>(order.array(), order.array() + count);
      break;
    case Shell::Options::SymbolPrecedence::REVERSE_ARITY:
      Lib::sort<ArityComparator<Predicates, true>>(order.array(), order.array() + count);
      break;
    case Shell::Options::SymbolPrecedence::OCCURRENCE:
      break;
    }
  }
  // Inverts the permutation: order maps positions to symbols, while precedences maps symbols to
  // positions. If order is 2, 0, 1, then symbol 2 gets 0, symbol 0 gets 1 and symbol 1 gets 2.
  for (unsigned i = 0; i < count; i++) {
    precedences[order[i]] = static_cast<int>(i);
  }
}

// The 64-bit parameters hold both signed precedences and unsigned symbol numbers without a sign
// change.
Ordering::Result compareNumbers(int64_t a, int64_t b)
{
  return a > b ? Ordering::GREATER : (a < b ? Ordering::LESS : Ordering::EQUAL);
}

} // namespace

// ---- KBOBase ----

KBOBase::KBOBase(Problem& problem, const Shell::Options& options)
  : _predicateCount(env.signature->predicateCount()), _functionCount(env.signature->functionCount()),
    _reverseLiteralComparison(options.literalComparisonMode() == Shell::Options::LiteralComparisonMode::REVERSE)
{
  (void)problem;
  // The tables cover the symbols that exist at construction. Later symbols have no entry, so each
  // lookup must compare the number with the stored count first.
  fillPrecedences<false>(_functionPrecedences, _functionCount, options.symbolPrecedence());
  fillPrecedences<true>(_predicatePrecedences, _predicateCount, options.symbolPrecedence());

  _predicateLevels.ensure(_predicateCount);
  bool standard = options.literalComparisonMode() == Shell::Options::LiteralComparisonMode::STANDARD;
  for (unsigned p = 0; p < _predicateCount; p++) {
    // Regular levels start at 1, which leaves room for the special ones set next. In standard mode
    // all are equal, so literals of different predicates go on to be compared by weight.
    _predicateLevels[p] = standard ? 1 : _predicatePrecedences[p] + 1;
  }
  // Overrides the regular levels. Predicate 0 falls below them, claim names fall lower still, and
  // an equality proxy rises above them: the highest regular level is the predicate count, and the
  // proxy gets that plus 2.
  for (unsigned p = 0; p < _predicateCount; p++) {
    Signature::Symbol* sym = env.signature->predicateSymbol(p);
    if (p == 0) {
      _predicateLevels[p] = 0;
    } else if (sym->claimName()) {
      _predicateLevels[p] = -1;
    } else if (sym->equalityProxy()) {
      _predicateLevels[p] = static_cast<int>(_predicateCount) + 2;
    }
  }
}

KBOBase::~KBOBase() {}

int64_t KBOBase::predicateLevel(unsigned pred) const
{
  int64_t level = pred < _predicateCount ? _predicateLevels[pred] : 1;
  Signature::Symbol* sym = env.signature->predicateSymbol(pred);
  if (!sym->interpreted()) {
    // Lifts uninterpreted predicates over interpreted ones of similar table level. The color
    // factor comes after this addition so that it scales the whole sum.
    level += 4096;
  }
  if (sym->color() != COLOR_TRANSPARENT) {
    // The product needs 64 bits: a table level of 28672 plus 4096, times 65536, is 2147483648,
    // just beyond a 32-bit int.
    level *= 65536;
  }
  return level;
}

int KBOBase::predicatePrecedence(unsigned pred) const
{
  // A predicate added later uses its own number. That number is at least the count, while table
  // positions stay below it, so newer symbols rank above older ones and do not collide with them.
  int prec = pred < _predicateCount ? _predicatePrecedences[pred] : static_cast<int>(pred);
  if (!env.signature->predicateSymbol(pred)->interpreted()) {
    prec += 4096;
  }
  return prec;
}

Lib::Comparison KBOBase::compareFunctors(unsigned fun1, unsigned fun2) const
{
  if (fun1 == fun2) {
    return Lib::EQUAL;
  }
  switch (compareFunctionPrecedences(fun1, fun2)) {
  case GREATER:
    return Lib::GREATER;
  case LESS:
    return Lib::LESS;
  default:
    return Lib::EQUAL;
  }
}

// Orders distinct functions in stages. Interpreted symbols lie below uninterpreted ones, and among
// the interpreted, constants lie below symbols with arguments. Integer numerals come before
// rational ones, and those before the remaining constants. Two numerals of one sort are compared
// by their values, and the symbol number settles what is left.
Ordering::Result KBOBase::compareFunctionPrecedences(unsigned fun1, unsigned fun2) const
{
  if (fun1 == fun2) {
    return EQUAL;
  }
  Signature::Symbol* s1 = env.signature->functionSymbol(fun1);
  Signature::Symbol* s2 = env.signature->functionSymbol(fun2);
  bool i1 = s1->interpreted();
  bool i2 = s2->interpreted();
  if (i1 != i2) {
    return i1 ? LESS : GREATER;
  }
  if (!i1) {
    // As with predicates, a function beyond the table stands for itself by number and so ranks
    // above those in the table.
    int64_t p1 = fun1 < _functionCount ? _functionPrecedences[fun1] : static_cast<int64_t>(fun1);
    int64_t p2 = fun2 < _functionCount ? _functionPrecedences[fun2] : static_cast<int64_t>(fun2);
    return compareNumbers(p1, p2);
  }
  // Both interpreted.
  if (s1->arity() && s2->arity()) {
    return compareNumbers(fun1, fun2);
  }
  if (s1->arity() || s2->arity()) {
    return s1->arity() ? GREATER : LESS;
  }
  bool int1 = s1->integerConstant();
  bool int2 = s2->integerConstant();
  if (int1 && int2) {
    return fromComparison(IntegerConstantType::comparePrecedence(s1->integerValue(), s2->integerValue()));
  }
  bool rat1 = s1->rationalConstant();
  bool rat2 = s2->rationalConstant();
  if (rat1 && rat2) {
    return fromComparison(RationalConstantType::comparePrecedence(s1->rationalValue(), s2->rationalValue()));
  }
  bool real1 = s1->realConstant();
  bool real2 = s2->realConstant();
  if (real1 && real2) {
    return fromComparison(RealConstantType::comparePrecedence(s1->realValue(), s2->realValue()));
  }
  if (int1 != int2) {
    return int1 ? LESS : GREATER;
  }
  if (rat1 != rat2) {
    return rat1 ? LESS : GREATER;
  }
  return compareNumbers(fun1, fun2);
}

bool KBOBase::areComplementary(Literal* l1, Literal* l2)
{
  // Shared literals are unique, so l1 is the shared complement of l2 exactly
  // when it is shared with the same predicate, the other polarity and the same
  // argument words; no lookup in the sharing table is needed.
  if (l1->functor() != l2->functor() || l1->polarity() == l2->polarity() || l1->weight() != l2->weight() ||
      l1->vars() != l2->vars() || !l1->shared()) {
    return false;
  }
  // The sort of an equality between two variables does not show in its arguments, so it has to be
  // compared separately. Otherwise X = Y over one sort would match X != Y over another.
  if (l1->isTwoVarEquality() != l2->isTwoVarEquality() ||
      (l1->isTwoVarEquality() && l1->twoVarEqSort() != l2->twoVarEqSort())) {
    return false;
  }
  const TermList* a1 = l1->args();
  const TermList* a2 = l2->args();
  // Equal predicates have equal arity, so checking one list for its end is enough.
  for (; !a1->isEmpty(); a1 = a1->next(), a2 = a2->next()) {
    if (*a1 != *a2) {
      return false;
    }
  }
  return true;
}

// ---- KBO ----

KBO::KBO(Problem& problem, const Shell::Options& options)
  : KBOBase(problem, options), _state(nullptr)
{
  // Under the FOOL options $$false and $$true weigh 1 and 2, below every other
  // ground term. Variables then weigh 1, the least weight of a ground term:
  // a heavier variable would make the ordering unstable under substitution
  // (f(X) > f($$true) while f($$false) < f($$true)).
  bool fool = env.options->foolOrdering() || env.options->foolParamodulation();
  _defaultSymbolWeight = fool ? 3 : 1;
  _variableWeight = 1;
  _plainWeights = !fool;
  _colorsInUse = env.colorsInUse;
  _functionWeights.ensure(_functionCount);
  // functionSymbolWeight reads the default weight and the plain-weights flag, so both must be set
  // before this loop.
  for (unsigned f = 0; f < _functionCount; f++) {
    _functionWeights[f] = functionSymbolWeight(f);
  }
  // One scratch state serves the comparisons of this object, although those methods are const.
  // Each comparison must reset it before use and finish before the next one starts.
  _state = new State(this);
}

KBO::~KBO() { delete _state; }

int KBO::functionSymbolWeight(unsigned fun) const
{
  int weight = _defaultSymbolWeight;
  if (!_plainWeights) {
    if (fun == Signature::FOOL_FALSE) {
      weight = 1;
    } else if (fun == Signature::FOOL_TRUE) {
      weight = 2;
    }
  }
  // A colored symbol outweighs large transparent terms: its weight of 1 becomes 65536, or 3
  // becomes 196608 under the FOOL options.
  if (env.signature->functionSymbol(fun)->color() != COLOR_TRANSPARENT) {
    weight *= 65536;
  }
  return weight;
}

Ordering::Result KBO::compare(TermList t1, TermList t2) const
{
  if (t1 == t2) {
    return EQUAL;
  }
  if (t1.isVar()) {
    // A variable is below a term that contains it and incomparable with any other. Two distinct
    // variables end up here as well and are incomparable.
    return t2.containsSubterm(t1) ? LESS : INCOMPARABLE;
  }
  if (t2.isVar()) {
    return t1.containsSubterm(t2) ? GREATER : INCOMPARABLE;
  }
  Term* s = t1.term();
  Term* t = t2.term();
  // Zero stands for "undecided", so the results passed back this way must have nonzero values. The
  // variable walk is allowed only for different heads; with equal heads, the paired traversal
  // below can skip arguments that agree.
  if (unsigned quick = byStoredWeights(s, t, s->functor() != t->functor())) {
    return static_cast<Result>(quick);
  }
  _state->reset();
  if (s->functor() == t->functor()) {
    _state->traverse(s, t);
  } else {
    // Counting the left term with 1 and the right one with -1 leaves the differences of weight and
    // of variable occurrences in the state.
    _state->traverse(t1, 1);
    _state->traverse(t2, -1);
  }
  return _state->result(s, t);
}

Ordering::Result KBO::compare(Literal* l1, Literal* l2) const
{
  if (l1 == l2) {
    return EQUAL;
  }
  if (areComplementary(l1, l2)) {
    return l1->isPositive() ? GREATER : LESS;
  }
  unsigned p1 = l1->functor();
  unsigned p2 = l2->functor();
  if (p1 != p2) {
    int64_t lev1 = predicateLevel(p1);
    int64_t lev2 = predicateLevel(p2);
    // Levels take priority over weight. Different predicates may share a level, and then the
    // comparison goes on with the arguments.
    if (lev1 != lev2) {
      return adjustForPolarity(l1, l2, lev1 > lev2 ? GREATER : LESS);
    }
  }
  if (l1->isEquality()) {
    // Holds because predicate 0 has a level of its own, so any other predicate has been handled by
    // the level test.
    ASS(l2->isEquality());
    return compareEqualities(l1, l2);
  }
  if (unsigned quick = byStoredWeights(l1, l2, p1 != p2)) {
    return adjustForPolarity(l1, l2, static_cast<Result>(quick));
  }
  _state->reset();
  if (p1 == p2) {
    _state->traverse(l1, l2);
  } else {
    // Only the arguments are traversed, since predicate symbols carry no weight in this ordering.
    for (const TermList* a = l1->args(); !a->isEmpty(); a = a->next()) {
      _state->traverse(*a, 1);
    }
    for (const TermList* a = l2->args(); !a->isEmpty(); a = a->next()) {
      _state->traverse(*a, -1);
    }
  }
  return adjustForPolarity(l1, l2, _state->result(l1, l2));
}

unsigned KBO::byStoredWeights(Term* s, Term* t, bool mayWalk) const
{
  // A literal weighs one more than its arguments, and predicates weigh nothing
  // here, so the difference of stored weights is that of the arguments.
  if (!storedWeightApplies(s) || !storedWeightApplies(t) || s->weight() == t->weight()) {
    return 0;
  }
  // The weights differ, so the result is by weight under the variable
  // condition on the lighter side's variables.
  Term* heavier = s->weight() > t->weight() ? s : t;
  Term* lighter = heavier == s ? t : s;
  Result win = heavier == s ? GREATER : LESS;
  // A ground lighter side has no variables to cover, so weight alone decides.
  if (lighter->ground()) {
    return win;
  }
  // The heavier side must contain each variable at least as often as the lighter one. If it has
  // fewer occurrences in total, some variable must fall short, and no walk is needed to see that.
  if (heavier->ground() || lighter->vars() > heavier->vars()) {
    return INCOMPARABLE;
  }
  if (!mayWalk) {
    return 0;
  }
  _state->reset();
  return _state->coversVariables(heavier, lighter) ? win : INCOMPARABLE;
}

// ---- KBO::State ----

void KBO::State::recordVariable(unsigned var, int coefficient)
{
  int* balance;
  if (var < DIRECT_VARIABLES) {
    Balance& b = _direct[var];
    // An old stamp marks a balance left from an earlier comparison. It is treated as zero on first
    // use, which spares clearing the whole array.
    if (b.stamp != _stamp) {
      b.stamp = _stamp;
      b.balance = 0;
    }
    balance = &b.balance;
  } else {
    _mapUsed = true;
    _varBalances.getValuePtr(var, balance);
  }
  *balance += coefficient;
  // Keeps the numbers of variables with positive and with negative balance up to date by watching
  // for steps across zero. Going from 0 to 1 adds a positive one, and from -1 to 0 removes a
  // negative one. This works only for coefficients of 1 and -1; a larger step could jump over
  // these values.
  if (coefficient > 0) {
    if (*balance == 1) {
      _posBalances++;
    } else if (*balance == 0) {
      _negBalances--;
    }
  } else {
    if (*balance == 0) {
      _posBalances--;
    } else if (*balance == -1) {
      _negBalances++;
    }
  }
}

void KBO::State::traverse(TermList t, int coefficient)
{
  if (t.isVar()) {
    _weightDifference += coefficient * _owner->_variableWeight;
    recordVariable(t.var(), coefficient);
    return;
  }
  Term* term = t.term();
  if (_owner->storedWeightApplies(term)) {
    // The stored weight covers the whole term at once, so only its variables remain to be visited.
    // The cast keeps the product signed; multiplying an unsigned weight by -1 would wrap around.
    _weightDifference += coefficient * static_cast<int64_t>(term->weight());
    if (!term->ground()) {
      traverseVariables(term, coefficient);
    }
    return;
  }
  traverseFull(term, coefficient);
}

void KBO::State::traverseVariables(Term* t, int coefficient, bool stopOnNegative)
{
  static Lib::Stack<const TermList*> todo(16);
  todo.reset();
  todo.push(t->args());
  while (!todo.isEmpty()) {
    const TermList* ts = todo.pop();
    if (ts->isEmpty()) {
      continue;
    }
    // The stack holds argument positions, not terms. The following sibling is pushed before
    // descending, so it is resumed after the current subterm is done.
    todo.push(ts->next());
    if (ts->isVar()) {
      recordVariable(ts->var(), coefficient);
      // Stopping early is valid only while occurrences are being subtracted and the other side is
      // fully counted, because then a negative balance cannot recover.
      if (stopOnNegative && _negBalances > 0) {
        return;
      }
    } else if (!ts->term()->ground()) {
      todo.push(ts->term()->args());
    }
  }
}

// Adds up symbol weights one by one where the stored weight cannot be used. Ground subterms are
// visited too, since their symbols also count.
void KBO::State::traverseFull(Term* t, int coefficient)
{
  static Lib::Stack<const TermList*> todo(16);
  todo.reset();
  _weightDifference += coefficient * _owner->symbolWeight(t->functor());
  todo.push(t->args());
  while (!todo.isEmpty()) {
    const TermList* ts = todo.pop();
    if (ts->isEmpty()) {
      continue;
    }
    todo.push(ts->next());
    if (ts->isVar()) {
      _weightDifference += coefficient * _owner->_variableWeight;
      recordVariable(ts->var(), coefficient);
    } else {
      Term* sub = ts->term();
      _weightDifference += coefficient * _owner->symbolWeight(sub->functor());
      todo.push(sub->args());
    }
  }
}

bool KBO::State::coversVariables(Term* heavier, Term* lighter)
{
  traverseVariables(heavier, 1);
  // The heavier side has to be counted first for the early stop to be right. With x twice in the
  // heavier term and once in the lighter, the balance ends at 1 and the condition holds; a y found
  // only in the lighter term drops to -1 and breaks it.
  traverseVariables(lighter, -1, true);
  return _negBalances == 0;
}

Ordering::Result KBO::State::innerResult(TermList a, TermList b)
{
  // Each side has a variable occurring more often than in the other, so neither can be greater
  // under all substitutions.
  if (_posBalances > 0 && _negBalances > 0) {
    return INCOMPARABLE;
  }
  if (_weightDifference != 0) {
    return byWeight();
  }
  // At equal weight a variable is below b only if b contains it. For x against a constant of
  // weight 1, the balance of x stays positive and the pair is incomparable.
  if (a.isVar()) {
    return _posBalances > 0 ? INCOMPARABLE : LESS;
  }
  if (b.isVar()) {
    return _negBalances > 0 ? INCOMPARABLE : GREATER;
  }
  return applyVariableCondition(
      static_cast<const KBOBase*>(_owner)->compareFunctionPrecedences(a.term()->functor(), b.term()->functor()));
}

void KBO::State::traverse(Term* s, Term* t)
{
  ASS_EQ(s->functor(), t->functor());
  // Pairs of argument positions, the left one pushed first.
  static Lib::Stack<const TermList*> pairs(32);
  pairs.reset();
  // "depth" counts the open argument lists, and decisionDepth records the level for which
  // _lexicalResult currently holds.
  int depth = 1;
  int decisionDepth = 0;
  pairs.push(s->args());
  pairs.push(t->args());
  while (!pairs.isEmpty()) {
    // The right position was pushed last, so it has to be popped first.
    const TermList* tt = pairs.pop();
    const TermList* ss = pairs.pop();
    if (ss->isEmpty()) {
      ASS(tt->isEmpty());
      depth--;
      // Leaving an argument list that encloses the first difference: the
      // weights of the enclosing subterms decide if they differ.
      if (depth < decisionDepth && _lexicalResult != EQUAL) {
        // Take g(a, h(c)) against g(b, c) as arguments of f, with unit weights and a below b. The
        // first difference gives LESS, but h(c) adds one to the left weight, so on leaving the
        // lists of g the result becomes GREATER. With equal weights the inner result stands,
        // subject to the variable condition.
        if (_weightDifference > 0) {
          _lexicalResult = applyVariableCondition(GREATER);
        } else if (_weightDifference < 0) {
          _lexicalResult = applyVariableCondition(LESS);
        } else {
          _lexicalResult = applyVariableCondition(_lexicalResult);
        }
        decisionDepth = depth;
      }
      continue;
    }
    pairs.push(ss->next());
    pairs.push(tt->next());
    // Identical arguments contribute the same weight and variables to both sides and cancel out,
    // so they are skipped without a visit.
    if (*ss == *tt) {
      continue;
    }
    // Equal heads cancel as well, so only their arguments are opened as a new pair of lists.
    if (TermList::sameTopFunctor(*ss, *tt)) {
      pairs.push(ss->term()->args());
      pairs.push(tt->term()->args());
      depth++;
      continue;
    }
    // Pairs after the first difference are still counted, because the total weight and the
    // variable balances depend on all arguments. Only the first one sets the lexicographic result.
    traverse(*ss, 1);
    traverse(*tt, -1);
    if (_lexicalResult == EQUAL) {
      _lexicalResult = innerResult(*ss, *tt);
      decisionDepth = depth;
    }
  }
}

Ordering::Result KBO::State::result(Term* s, Term* t)
{
  if (_weightDifference != 0) {
    return byWeight();
  }
  if (s->functor() == t->functor()) {
    return applyVariableCondition(_lexicalResult);
  }
  // Literals need the predicate precedence, as their functor is a predicate number and would mean
  // something else in the function table. The greater side wins only if no variable occurs more
  // often on the other.
  if (s->isLiteral()) {
    int p1 = _owner->predicatePrecedence(s->functor());
    int p2 = _owner->predicatePrecedence(t->functor());
    if (p1 > p2) {
      return _negBalances > 0 ? INCOMPARABLE : GREATER;
    }
    return _posBalances > 0 ? INCOMPARABLE : LESS;
  }
  return applyVariableCondition(
      static_cast<const KBOBase*>(_owner)->compareFunctionPrecedences(s->functor(), t->functor()));
}

} // namespace Kernel
