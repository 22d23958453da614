// Kernel/MLMatcher.cpp
//
// The array form's search and its static working area, and the clause form.
//
// Working area: the base literals are copied and reordered (literals without
// candidates first, so the search fails at once; then those with one possible
// match; then the one with the most distinct variables). A base literal is
// prepared when the search first reaches it: its distinct variables, sorted,
// get positions, and every way it matches a candidate becomes an alternative,
// an array holding the instance term of each position and a position word.
// The search keeps, in the triangular array remaining(l, k), how many
// alternatives of base literal k agree with the choices of levels 0 .. l-1;
// those are the first remaining(l, k) entries of k's alternative array, which
// filtering only permutes, so going back a level needs no undo. Agreement is a
// comparison of binding words on the shared variables of two base literals.
#include "Kernel/MLMatcher.hpp"

#include "Lib/BacktrackingIterator.hpp"
#include "Lib/BinaryHeap.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Matcher.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

using Lib::DArray;
using Lib::List;
using Lib::TriangularArray;

namespace MLMatcher_AUX {

/** Marks a matchRecord entry that no base literal holds. */
const unsigned NO_HOLDER = 0xFFFFFFFFu;
/** Search steps between two time checks. */
const unsigned TIME_CHECK_INTERVAL = 50000;

// The static working area; only capacities carry over from call to call.
DArray<Literal*> s_baseLits(32);
DArray<List<Literal*>*> s_altsArr(32);
DArray<unsigned> s_varCnts(32);
DArray<unsigned*> s_boundVarNums(32);
DArray<TermList**> s_altPtrs(32);
TriangularArray<unsigned> s_remaining(32);
DArray<unsigned> s_nextAlts(32);
TriangularArray<IntPair*> s_intersections(32);
DArray<unsigned> s_boundVarNumData(64);
DArray<TermList*> s_altBindingPtrs(128);
DArray<TermList> s_altBindingsData(256);
DArray<IntPair> s_intersectionData(128);
MatchingData s_matchingData;

/** Stores each base variable's instance term at its position; never refuses. */
class ArrayStoringBinder {
public:
  ArrayStoringBinder(TermList* arr, Lib::DHMap<unsigned, unsigned>& variablePositions)
    : _arr(arr), _variablePositions(&variablePositions) {}

  bool bind(unsigned var, TermList term)
  {
    _arr[_variablePositions->get(var)] = term;
    return true;
  }
  void bindSpecial(unsigned, TermList) {}

private:
  TermList* _arr;
  Lib::DHMap<unsigned, unsigned>* _variablePositions;
};

namespace {

/** The candidate count of a list, an equality counting twice. */
unsigned alternativeBound(List<Literal*>* alts)
{
  unsigned c = 0;
  for (; alts; alts = alts->tail()) {
    c += alts->head()->commutative() ? 2 : 1;
  }
  return c;
}

void swapBase(MatchingData* md, unsigned a, unsigned b)
{
  std::swap(md->baseLits[a], md->baseLits[b]);
  std::swap(md->altsArr[a], md->altsArr[b]);
}

} // namespace

IntPair* MatchingData::getIntersection(unsigned l, unsigned k)
{
  IntPair*& res = intersections->get(k, l);
  if (res) {
    return res;
  }
  res = intersectionCursor;
  unsigned* lv = boundVarNums[l];
  unsigned* kv = boundVarNums[k];
  unsigned lc = varCnts[l];
  unsigned kc = varCnts[k];
  unsigned li = 0;
  unsigned ki = 0;
  while (li < lc && ki < kc) {
    if (lv[li] == kv[ki]) {
      *intersectionCursor++ = IntPair(static_cast<int>(li), static_cast<int>(ki));
      li++;
      ki++;
    } else if (lv[li] < kv[ki]) {
      li++;
    } else {
      ki++;
    }
  }
  *intersectionCursor++ = IntPair(-1, -1);
  return res;
}

unsigned MatchingData::filter(TermList* ref, unsigned k, unsigned rem, const IntPair* inters)
{
  TermList** alts = altPtrs[k];
  unsigned m = 0;
  while (m < rem) {
    TermList* a = alts[m];
    bool agrees = true;
    for (const IntPair* p = inters; p->first != -1; p++) {
      if (a[p->second] != ref[p->first]) {
        agrees = false;
        break;
      }
    }
    if (agrees) {
      m++;
    } else {
      rem--;
      std::swap(alts[m], alts[rem]);
    }
  }
  return rem;
}

MatchingData* getMatchingData(Literal** baseLits, unsigned baseLen, Clause* instance, List<Literal*>** alts,
                              Literal* resolvedLit)
{
  s_baseLits.ensure(baseLen);
  s_altsArr.ensure(baseLen);
  for (unsigned i = 0; i < baseLen; i++) {
    s_baseLits[i] = baseLits[i];
    s_altsArr[i] = alts[i];
  }
  s_varCnts.ensure(baseLen);
  s_boundVarNums.ensure(baseLen);
  s_altPtrs.ensure(baseLen);
  s_nextAlts.ensure(baseLen);
  for (unsigned i = 0; i < baseLen; i++) {
    s_boundVarNums[i] = nullptr;
  }
  s_remaining.setSide(baseLen);
  s_intersections.setSide(baseLen);
  // Every cell a call can reach lies in the first side * (side + 1) / 2 slots;
  // get(i, 0) is flat slot i.
  size_t cells = static_cast<size_t>(baseLen) * (baseLen + 1) / 2;
  for (size_t i = 0; i < cells; i++) {
    s_intersections.get(i, 0) = nullptr;
  }

  MatchingData* md = &s_matchingData;
  md->len = baseLen;
  md->baseLits = s_baseLits.array();
  md->altsArr = s_altsArr.array();

  size_t varSum = 0;
  size_t altPtrSum = 0;
  size_t bindingSum = 0;
  unsigned zeroEnd = 0;
  unsigned singleEnd = 0;
  unsigned best = 0;
  unsigned bestVars = baseLen ? md->baseLits[0]->distinctVars() : 0;
  for (unsigned i = 0; i < baseLen; i++) {
    Literal* lit = md->baseLits[i];
    unsigned c = alternativeBound(md->altsArr[i]);
    unsigned v = lit->distinctVars();
    varSum += v;
    altPtrSum += c + 2;
    bindingSum += static_cast<size_t>(v + 1) * (c + 2);
    if (c == 0) {
      if (zeroEnd != i) {
        // i to zeroEnd, zeroEnd to singleEnd, singleEnd to i
        swapBase(md, i, singleEnd);
        swapBase(md, singleEnd, zeroEnd);
      }
      if (best == singleEnd) {
        best = i;
      }
      zeroEnd++;
      singleEnd++;
    } else if (c == 1 && (!resolvedLit || !Literal::headersMatch(resolvedLit, lit, true))) {
      if (singleEnd != i) {
        swapBase(md, i, singleEnd);
        if (best == singleEnd) {
          best = i;
        }
      }
      singleEnd++;
    } else if (v > bestVars) {
      best = i;
      bestVars = v;
    }
  }
  if (best > singleEnd) {
    swapBase(md, singleEnd, best);
  }

  s_boundVarNumData.ensure(varSum);
  s_altBindingPtrs.ensure(altPtrSum);
  s_altBindingsData.ensure(bindingSum);
  s_intersectionData.ensure(static_cast<size_t>(baseLen) * (baseLen + varSum));

  md->varCnts = s_varCnts.array();
  md->boundVarNums = s_boundVarNums.array();
  md->altPtrs = s_altPtrs.array();
  md->remaining = &s_remaining;
  md->nextAlts = s_nextAlts.array();
  md->intersections = &s_intersections;
  md->instance = instance;
  md->resolvedLit = resolvedLit;
  md->varNumCursor = s_boundVarNumData.array();
  md->altPtrCursor = s_altBindingPtrs.array();
  md->bindingCursor = s_altBindingsData.array();
  md->intersectionCursor = s_intersectionData.array();
  return md;
}

bool createLiteralBindings(Literal* baseLit, List<Literal*>* alts, Clause* instance, Literal* resolvedLit,
                           unsigned*& varNumCursor, TermList**& altPtrCursor, TermList*& bindingCursor)
{
  static Lib::DHMap<unsigned, unsigned> variablePositions;
  static Lib::BinaryHeap<unsigned, Lib::Int> varNums;
  variablePositions.reset();
  varNums.reset();

  VariableIterator vit(baseLit);
  while (vit.hasNext()) {
    varNums.insert(vit.next().var());
  }
  unsigned varCnt = 0;
  while (!varNums.isEmpty()) {
    unsigned var = varNums.pop();
    if (variablePositions.insert(var, varCnt)) {
      *varNumCursor++ = var;
      varCnt++;
    }
  }

  auto record = [&](unsigned positionWord) {
    *altPtrCursor++ = bindingCursor;
    bindingCursor += varCnt;
    *bindingCursor++ = TermList::fromContent(positionWord);
  };

  for (List<Literal*>* l = alts; l; l = l->tail()) {
    Literal* alt = l->head();
    if (alt == resolvedLit) {
      continue;
    }
    unsigned positionWord = resolvedLit ? 0 : instance->getLiteralPosition(alt);
    if (alt->isEquality()) {
      if (MatchingUtils::matchArgs(baseLit, alt)) {
        ArrayStoringBinder binder(bindingCursor, variablePositions);
        MatchingUtils::matchArgs(baseLit, alt, binder);
        record(positionWord);
      }
      if (MatchingUtils::matchReversedArgs(baseLit, alt)) {
        ArrayStoringBinder binder(bindingCursor, variablePositions);
        MatchingUtils::matchTerms(*baseLit->nthArgument(0), *alt->nthArgument(1), binder);
        MatchingUtils::matchTerms(*baseLit->nthArgument(1), *alt->nthArgument(0), binder);
        record(positionWord);
      }
    } else {
      if (varCnt > 0) {
        ArrayStoringBinder binder(bindingCursor, variablePositions);
        MatchingUtils::matchArgs(baseLit, alt, binder);
      }
      record(positionWord);
    }
  }

  if (resolvedLit && resolvedLit->complementaryHeader() == baseLit->header()) {
    if (baseLit->arity() == 0 || MatchingUtils::matchArgs(baseLit, resolvedLit)) {
      if (baseLit->arity() > 0) {
        ArrayStoringBinder binder(bindingCursor, variablePositions);
        MatchingUtils::matchArgs(baseLit, resolvedLit, binder);
      }
      record(1);
    }
    if (baseLit->isEquality() && MatchingUtils::matchReversedArgs(baseLit, resolvedLit)) {
      ArrayStoringBinder binder(bindingCursor, variablePositions);
      MatchingUtils::matchTerms(*baseLit->nthArgument(0), *resolvedLit->nthArgument(1), binder);
      MatchingUtils::matchTerms(*baseLit->nthArgument(1), *resolvedLit->nthArgument(0), binder);
      record(1);
    }
  }
  return true;
}

} // namespace MLMatcher_AUX

using namespace MLMatcher_AUX;

namespace {

/** Counts one search step and checks the time limit every 50000 of them. */
inline void countStep(unsigned& counter)
{
  if (++counter == TIME_CHECK_INTERVAL) {
    if (Lib::env.timeLimitReached()) {
      throw Lib::TimeLimitExceededException();
    }
    counter = 0;
  }
}

} // namespace

bool MLMatcher::canBeMatched(Literal** baseLits, unsigned baseLen, Clause* instance, List<Literal*>** alts,
                             Literal* resolvedLit, bool multiset)
{
  if (baseLen == 0) {
    // Nothing to match: the empty base is matched by the empty choice.
    return true;
  }
  MatchingData* md = getMatchingData(baseLits, baseLen, instance, alts, resolvedLit);

  static DArray<unsigned> matchRecord(32);
  unsigned matchRecordLen = resolvedLit ? 2 : instance->length();
  matchRecord.ensure(matchRecordLen);
  for (unsigned i = 0; i < matchRecordLen; i++) {
    matchRecord[i] = NO_HOLDER;
  }

  const unsigned len = md->len;
  unsigned counter = 0;
  md->nextAlts[0] = 0;
  unsigned j = 0;
  for (;;) {
    if (!md->boundVarNums[j]) {
      md->boundVarNums[j] = md->varNumCursor;
      md->altPtrs[j] = md->altPtrCursor;
      unsigned* varStart = md->varNumCursor;
      TermList** altStart = md->altPtrCursor;
      createLiteralBindings(md->baseLits[j], md->altsArr[j], instance, resolvedLit, md->varNumCursor,
                            md->altPtrCursor, md->bindingCursor);
      md->varCnts[j] = static_cast<unsigned>(md->varNumCursor - varStart);
      unsigned count = static_cast<unsigned>(md->altPtrCursor - altStart);
      if (count == 0) {
        return false;
      }
      md->setRemaining(0, j, count);
      unsigned rem = count;
      for (unsigned l = 0; l < j; l++) {
        IntPair* inters = md->getIntersection(l, j);
        if (inters->first != -1 && rem > 0) {
          rem = md->filter(md->currentChoice(l), j, rem, inters);
        }
        md->setRemaining(l + 1, j, rem);
      }
      if (rem == 0) {
        // Level j - 1 resumes after its current choice.
        j--;
        continue;
      }
    }

    unsigned maxAlt = md->getRemaining(j, j);
    bool descended = false;
    while (md->nextAlts[j] < maxAlt) {
      TermList* cand = md->altPtrs[j][md->nextAlts[j]];
      unsigned pos = static_cast<unsigned>(cand[md->varCnts[j]].content());
      if (multiset && matchRecord[pos] < j) {
        md->nextAlts[j]++;
        continue;
      }
      bool rejected = false;
      for (unsigned k = j + 1; k < len && md->boundVarNums[k]; k++) {
        IntPair* inters = md->getIntersection(j, k);
        unsigned rem = md->getRemaining(j, k);
        if (rem == 0) {
          rejected = true;
          break;
        }
        if (inters->first != -1) {
          rem = md->filter(cand, k, rem, inters);
          if (rem == 0) {
            rejected = true;
            break;
          }
        }
        md->setRemaining(j + 1, k, rem);
      }
      if (rejected) {
        md->nextAlts[j]++;
        continue;
      }
      for (unsigned e = 0; e < matchRecordLen; e++) {
        if (matchRecord[e] == j) {
          matchRecord[e] = NO_HOLDER;
        }
      }
      if (j < matchRecord[pos]) {
        matchRecord[pos] = j;
      }
      md->nextAlts[j]++;
      if (j + 1 == len) {
        if (resolvedLit && matchRecord[1] >= len) {
          // Complete, but no base literal takes the resolved literal's complement.
          continue;
        }
        return true;
      }
      md->nextAlts[j + 1] = 0;
      countStep(counter);
      j++;
      descended = true;
      break;
    }
    if (descended) {
      continue;
    }
    if (j == 0) {
      return false;
    }
    countStep(counter);
    j--;
  }
}

// ---------------------------------------------------------------- clause form

/** The choices of one position: the matches of its base literal onto one candidate. */
struct MatchBtrFn {
  Lib::VirtualIterator<Matcher*> operator()(Matcher* state, std::pair<Literal*, Literal*> baseAndCandidate)
  {
    return state->matches(baseAndCandidate.first, baseAndCandidate.second, false);
  }
};

template<class T, class U>
void MLMatcher::orderLiterals(T& base, U& matches, DArray<Literal*>& baseOrd, DArray<List<Literal*>*>& matchesOrd)
{
  static Lib::DHMap<int, List<unsigned>*, Lib::IdentityHash, Lib::Hash> len2lits;
  static Lib::BinaryHeap<int, Lib::Int> lengths;

  unsigned n = base.length();
  for (unsigned i = 0; i < n; i++) {
    int c = static_cast<int>(List<Literal*>::length(matches[i]));
    List<unsigned>** lst;
    if (len2lits.getValuePtr(c, lst)) {
      *lst = nullptr;
      lengths.insert(c);
    }
    *lst = List<unsigned>::push(i, *lst);
  }
  baseOrd.ensure(n);
  matchesOrd.ensure(n);
  unsigned next = 0;
  while (!lengths.isEmpty()) {
    List<unsigned>*& lst = len2lits.get(lengths.pop());
    while (lst) {
      unsigned i = List<unsigned>::pop(lst);
      baseOrd[next] = base[i];
      matchesOrd[next] = matches[i];
      next++;
    }
  }
  len2lits.reset();
}

template void MLMatcher::orderLiterals<Clause, DArray<List<Literal*>*>>(Clause&, DArray<List<Literal*>*>&,
                                                                         DArray<Literal*>&,
                                                                         DArray<List<Literal*>*>&);

bool MLMatcher::canBeMatched(Clause* base, DArray<List<Literal*>*>& matchedLits)
{
  DArray<Literal*> baseOrd(32);
  DArray<List<Literal*>*> matchesOrd(32);
  orderLiterals(*base, matchedLits, baseOrd, matchesOrd);

  Matcher matcher;
  typedef Lib::ReferencedArrayWrapper<DArray<Literal*>> BaseArr;
  typedef Lib::ReferencedArrayWrapper<DArray<List<Literal*>*>> ListArr;
  typedef Lib::PairsPushingArray<BaseArr, ListArr> PairArr;
  typedef Lib::PushPairIntoRightIterableFn<Literal*, Literal*> PushFn;
  Lib::MappingArray<PairArr, PushFn> choices{PairArr(BaseArr(baseOrd), ListArr(matchesOrd)), PushFn()};

  bool res;
  {
    Lib::VirtualIterator<Matcher*> sols =
        Lib::getIteratorBacktrackingOnIterable(&matcher, choices, MatchBtrFn());
    res = sols.hasNext();
  }
  return res;
}

} // namespace Kernel
