// Indexing/ClauseVariantIndex.cpp
//
// Insertion and variant retrieval of the substitution-tree and the hashing
// clause variant indexes, and the variant confirmation of candidates.
#include "Indexing/ClauseVariantIndex.hpp"

#include <algorithm>

#include "Lib/DArray.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/LiteralComparators.hpp"
#include "Kernel/MLVariant.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/LiteralSubstitutionTree.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Clause;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;

// Collects in alts[j] the literals of cl that are, taken alone, variants of query literal j, then
// lets MLVariant look for one renaming that fits the whole clause. A literal without a partner on
// either side rejects cl early, which spares the costly test.
Clause* ClauseVariantIndex::ResultClauseToVariantClauseFn::operator()(Clause* cl) const
{
  if (cl->length() != _length) {
    return nullptr;
  }
  // The array is shared by all calls, so a call nulls the first _length slots on entry and frees
  // their lists on each way out. A list left behind would be overwritten, and lost, by the next
  // call.
  static DArray<List<Literal*>*> alts(32);
  alts.ensure(_length);
  for (unsigned i = 0; i < _length; i++) {
    alts[i] = nullptr;
  }
  auto freeAlts = [&]() {
    for (unsigned i = 0; i < _length; i++) {
      List<Literal*>::destroy(alts[i]);
      alts[i] = nullptr;
    }
  };

  const LiteralMiniIndex& mi = *_queryIndex;
  for (unsigned ci = 0; ci < _length; ci++) {
    Literal* l = (*cl)[ci];
    unsigned hdr = LiteralMiniIndex::headerOf(l);
    bool found = false;
    // The scan ends at the first entry with another header, so it relies on entries of one header
    // lying together. The weight just picks the starting point; isVariant decides.
    for (unsigned e = mi.findStart(hdr, l->weight()); mi.entry(e).header == hdr; e++) {
      Literal* m = mi.entry(e).lit;
      if (!Kernel::MatchingUtils::isVariant(l, m, false)) {
        continue;
      }
      found = true;
      unsigned j = 0;
      // No bound is needed: m came from the index built over _queryLits, so the search must meet
      // it.
      while (_queryLits[j] != m) {
        j++;
      }
      alts[j] = List<Literal*>::push(l, alts[j]);
    }
    if (!found) {
      freeAlts();
      return nullptr;
    }
  }
  for (unsigned i = 0; i < _length; i++) {
    if (!alts[i]) {
      freeAlts();
      return nullptr;
    }
  }
  bool variant;
  try {
    variant = Kernel::MLVariant::isVariant(_queryLits, cl, alts.array());
  } catch (...) {
    freeAlts();
    throw;
  }
  freeAlts();
  return variant ? cl : nullptr;
}

// The index owns the trees and the list cells but not the clauses. Slots for lengths that were not
// inserted hold null, which delete ignores.
SubstitutionTreeClauseVariantIndex::~SubstitutionTreeClauseVariantIndex()
{
  for (size_t i = 0; i < _strees.capacity(); i++) {
    delete _strees[i];
  }
  ClauseList::destroy(_emptyClauses);
  VirtualIterator<ClauseList*> lists = _groundUnits.range();
  while (lists.hasNext()) {
    ClauseList::destroy(lists.next());
  }
}

namespace {

bool isGroundLiteral(Literal* l) { return !l->isTwoVarEquality() && l->ground(); }

} // namespace

// Scores a literal by its weight minus its number of distinct variables, so weight 7 with 2
// variables (5) beats weight 6 with 3 (3). Insertion and retrieval both call it and must get
// corresponding literals from variants, or the lookup in the tree misses.
Literal* SubstitutionTreeClauseVariantIndex::getMainLiteral(Literal* const* lits, unsigned length)
{
  static Kernel::LiteralComparators::NormalizedLinearComparatorByWeight<false> comparator;
  ASS_G(length, 0u);
  Literal* best = lits[0];
  unsigned bestVal = best->weight() - best->distinctVars();
  for (unsigned i = 1; i < length; i++) {
    Literal* l = lits[i];
    unsigned val = l->weight() - l->distinctVars();
    if (val > bestVal || (val == bestVal && comparator.compare(l, best) == GREATER)) {
      best = l;
      bestVal = val;
    }
  }
  return best;
}

void SubstitutionTreeClauseVariantIndex::insert(Clause* cl)
{
  unsigned clen = cl->length();
  if (clen == 0) {
    _emptyClauses = ClauseList::push(cl, _emptyClauses);
    return;
  }
  // The key is the literal's address, so equal ground literals must be one shared object to meet
  // in the same list.
  if (clen == 1 && isGroundLiteral((*cl)[0])) {
    ClauseList** lst;
    _groundUnits.getValuePtr((*cl)[0], lst);
    *lst = ClauseList::push(cl, *lst);
    return;
  }
  if (!_strees[clen]) {
    _strees[clen] = new LiteralSubstitutionTree();
  }
  _strees[clen]->insert(getMainLiteral(cl->literals(), clen), cl);
}

// Goes through the same cases in the same order as insert; a change to where one files a clause
// has to be made in the other too. The first two cases need no variant test, since without
// variables the same literal is already a variant.
VirtualIterator<Clause*> SubstitutionTreeClauseVariantIndex::retrieveVariants(Literal* const* lits, unsigned length)
{
  if (length == 0) {
    return getVirtualIterator(ClauseList::Iterator(_emptyClauses));
  }
  if (length == 1 && isGroundLiteral(lits[0])) {
    ClauseList* lst;
    if (_groundUnits.find(lits[0], lst)) {
      return getVirtualIterator(ClauseList::Iterator(lst));
    }
    return VirtualIterator<Clause*>::getEmpty();
  }
  if (!_strees[length]) {
    return VirtualIterator<Clause*>::getEmpty();
  }
  Literal* mainLit = getMainLiteral(lits, length);
  SLQueryResultIterator found = _strees[length]->getVariants(mainLit, false, false);
  return getVirtualIterator(getFilteredIterator(
      getMappingIterator(getMappingIterator(found, SLQueryResult::ClauseExtractFn()),
                         ResultClauseToVariantClauseFn(lits, length)),
      NonzeroFn()));
}

// ---- hashing clause variant index ----

namespace {

// Feeds the raw bytes of the value into the running hash. For a pointer these are the address, so
// such a hash has a meaning within one run only.
template<typename T>
unsigned hashBytes(const T& value, unsigned hash)
{
  return Hash::hash(reinterpret_cast<const unsigned char*>(&value), static_cast<int>(sizeof(T)), hash);
}

template<typename T>
Comparison compareValues(T a, T b)
{
  return a == b ? EQUAL : (a < b ? LESS : GREATER);
}

/** An empty query: every stored empty clause is a variant, and there are no literals to compare. */
struct IsEmptyClause {
  bool operator()(Clause* cl) const { return cl->length() == 0; }
};

} // namespace

HashingClauseVariantIndex::~HashingClauseVariantIndex()
{
  decltype(_entries)::Iterator lists(_entries);
  while (lists.hasNext()) {
    ClauseList::destroy(lists.next());
  }
}

void HashingClauseVariantIndex::insert(Clause* cl)
{
  TimeCounter tc(TimeCounterUnit::HVCI_INSERT);
  unsigned hash = computeHash(cl->literals(), cl->length());
  ClauseList** lst;
  _entries.getValuePtr(hash, lst);
  *lst = ClauseList::push(cl, *lst);
}

VirtualIterator<Clause*> HashingClauseVariantIndex::retrieveVariants(Literal* const* lits, unsigned length)
{
  TimeCounter tc(TimeCounterUnit::HVCI_RETRIEVE);
  unsigned hash = computeHash(lits, length);
  ClauseList* lst;
  if (!_entries.find(hash, lst)) {
    return VirtualIterator<Clause*>::getEmpty();
  }
  // The hash of an empty query is the bare seed 2166136261, which a longer clause could also reach
  // by collision, hence the length filter.
  if (length == 0) {
    return getVirtualIterator(getFilteredIterator(ClauseList::Iterator(lst), IsEmptyClause()));
  }
  return getVirtualIterator(getFilteredIterator(
      getMappingIterator(ClauseList::Iterator(lst), ResultClauseToVariantClauseFn(lits, length)), NonzeroFn()));
}

// Sorts the literals by a comparison blind to variable names, chains their hashes and finally
// mixes in the sorted occurrence counts of the variables. p(X,Y,X) and p(B,A,B) both give the
// counts 1, 2, while p(X,X,X) gives 3, though the three skeletons hash alike.
unsigned HashingClauseVariantIndex::computeHash(Literal* const* lits, unsigned length)
{
  TimeCounter tc(TimeCounterUnit::HVCI_COMPUTE_HASH);
  static DArray<unsigned> order(8);
  static DArray<size_t> sortScratch(8);
  static VariableCounts varCnts;
  static Stack<unsigned char> histogram(16);

  order.ensure(length);
  for (unsigned i = 0; i < length; i++) {
    order[i] = i;
  }
  // Positions are sorted, as the array belongs to the caller. Literals that compare EQUAL
  // contribute the same bytes, so their order among themselves does not change the hash.
  if (length > 1) {
    VariableIgnoringComparator cmp(lits);
    randomPivotQuicksort(order.array(), length, sortScratch,
                         [&cmp](unsigned a, unsigned b) { return cmp.compare(a, b); });
  }

  varCnts.reset();
  unsigned hash = 2166136261u;
  for (unsigned i = 0; i < length; i++) {
    hash = computeHashAndCountVariables(lits[order[i]], varCnts, hash);
  }
  // A ground clause has no counts, and &histogram[0] below needs at least one.
  if (varCnts.isEmpty()) {
    return hash;
  }
  histogram.reset();
  VariableCounts::Iterator counts(varCnts);
  while (counts.hasNext()) {
    histogram.push(counts.next());
  }
  unsigned char* first = &histogram[0];
  // The map yields the counts in an order that depends on the variable numbers; sorting removes
  // that dependence.
  std::sort(first, first + histogram.size());
  return Hash::hash(first, static_cast<int>(histogram.size()), hash);
}

unsigned HashingClauseVariantIndex::computeHashAndCountVariables(Literal* lit, VariableCounts& varCnts,
                                                                 unsigned hash)
{
  if (isGroundLiteral(lit)) {
    return hashBytes(lit, hash);
  }
  hash = hashBytes(lit->header(), hash);
  if (!lit->isEquality()) {
    for (TermList* arg = lit->args(); !arg->isEmpty(); arg = arg->next()) {
      hash = computeHashAndCountVariables(arg, varCnts, hash);
    }
    return hash;
  }
  // The greater argument first, so that the stored argument order does not matter.
  TermList* first = lit->nthArgument(0);
  TermList* second = lit->nthArgument(1);
  if (VariableIgnoringComparator::compare(first, second) == LESS) {
    std::swap(first, second);
  }
  hash = computeHashAndCountVariables(first, varCnts, hash);
  return computeHashAndCountVariables(second, varCnts, hash);
}

unsigned HashingClauseVariantIndex::computeHashAndCountVariables(TermList* term, VariableCounts& varCnts,
                                                                 unsigned hash)
{
  const unsigned varMark = 1;
  auto countVariable = [&varCnts](unsigned var) {
    unsigned char* cnt;
    varCnts.getValuePtr(var, cnt);
    // Eight bits: the 256th occurrence wraps to 0.
    *cnt = static_cast<unsigned char>(*cnt + 1);
  };
  if (term->isVar()) {
    countVariable(term->var());
    return hashBytes(varMark, hash);
  }
  Term* t = term->term();
  // A ground argument goes in as one unit, by address. A non-ground one is entered and hashed
  // functor by functor, ground subterms included, so f(X,a) gives f, the variable mark, a.
  if (t->ground()) {
    return hashBytes(t, hash);
  }
  hash = hashBytes(t->functor(), hash);
  Kernel::SubtermIterator sit(t);
  while (sit.hasNext()) {
    TermList st = sit.next();
    if (st.isVar()) {
      countVariable(st.var());
      hash = hashBytes(varMark, hash);
    } else {
      hash = hashBytes(st.term()->functor(), hash);
    }
  }
  return hash;
}

// Compares cheap keys first. The keys are the same for variants; one that depended on variable
// names would sort the literals of two variants differently and make computeHash disagree.
Comparison HashingClauseVariantIndex::VariableIgnoringComparator::compare(Literal* l1, Literal* l2)
{
  if (l1->weight() != l2->weight()) {
    return compareValues(l1->weight(), l2->weight());
  }
  if (l1->vars() != l2->vars()) {
    return compareValues(l1->vars(), l2->vars());
  }
  if (isGroundLiteral(l1) && isGroundLiteral(l2)) {
    return compareValues(l1, l2);
  }
  if (l1->header() != l2->header()) {
    return compareValues(l1->header(), l2->header());
  }
  if (!l1->isEquality()) {
    return disagreement(l1, l2);
  }
  TermList* g1 = l1->nthArgument(0);
  TermList* s1 = l1->nthArgument(1);
  // Same orientation as in computeHashAndCountVariables, greater argument first, so that a = f(X)
  // and f(Y) = a compare EQUAL.
  if (compare(g1, s1) == LESS) {
    std::swap(g1, s1);
  }
  TermList* g2 = l2->nthArgument(0);
  TermList* s2 = l2->nthArgument(1);
  if (compare(g2, s2) == LESS) {
    std::swap(g2, s2);
  }
  Comparison res = compare(g1, g2);
  return res != EQUAL ? res : compare(s1, s2);
}

Comparison HashingClauseVariantIndex::VariableIgnoringComparator::compare(TermList* t1, TermList* t2)
{
  if (t1->isVar() || t2->isVar()) {
    return t1->isVar() == t2->isVar() ? EQUAL : (t1->isVar() ? LESS : GREATER);
  }
  Term* s = t1->term();
  Term* t = t2->term();
  if (s->weight() != t->weight()) {
    return compareValues(s->weight(), t->weight());
  }
  if (s->vars() != t->vars()) {
    return compareValues(s->vars(), t->vars());
  }
  if (s->ground() && t->ground()) {
    return compareValues(s, t);
  }
  if (s->functor() != t->functor()) {
    return compareValues(s->functor(), t->functor());
  }
  return disagreement(s, t);
}

// Pairs of two variables are passed over. For f(X,a) and f(Y,b) the pair X, Y is skipped and the
// functor numbers of a and b decide; a variable against a term makes the variable's side LESS.
Comparison HashingClauseVariantIndex::VariableIgnoringComparator::disagreement(Term* t1, Term* t2)
{
  static Kernel::DisagreementSetIterator dsit;
  dsit.reset(t1, t2, false);
  while (dsit.hasNext()) {
    std::pair<TermList, TermList> dp = dsit.next();
    TermList a = dp.first;
    TermList b = dp.second;
    if (a.isVar() && b.isVar()) {
      continue;
    }
    if (a.isVar() != b.isVar()) {
      return a.isVar() ? LESS : GREATER;
    }
    ASS_NEQ(a.term()->functor(), b.term()->functor());
    return compareValues(a.term()->functor(), b.term()->functor());
  }
  return EQUAL;
}

} // namespace Indexing
