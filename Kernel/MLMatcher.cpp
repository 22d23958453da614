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
// The search is Kernel/MLSearch.hpp's; here agreement is a comparison of
// binding words on the shared variables of two base literals.
#include "Kernel/MLMatcher.hpp"

#include "Lib/BacktrackingIterator.hpp"
#include "Lib/BinaryHeap.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MLSearch.hpp"
#include "Kernel/Matcher.hpp"
#include "Kernel/MatchingUtils.hpp"

namespace Kernel {

using Lib::DArray;
using Lib::List;
using Lib::TriangularArray;

namespace MLMatcher_AUX {

// The static working area; only capacities carry over from call to call.
MLSearch::WorkingArea<TermList> s_workingArea;
TriangularArray<IntPair*> s_intersections(32);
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
  MLSearch::WorkingArea<TermList>& area = s_workingArea;
  area.ensure(baseLits, alts, baseLen);
  s_intersections.setSide(baseLen);
  // Every cell a call can reach lies in the first side * (side + 1) / 2 slots;
  // get(i, 0) is flat slot i.
  size_t cells = static_cast<size_t>(baseLen) * (baseLen + 1) / 2;
  for (size_t i = 0; i < cells; i++) {
    s_intersections.get(i, 0) = nullptr;
  }

  MLSearch::StorageNeed need;
  unsigned zeroEnd = 0;
  unsigned singleEnd = 0;
  unsigned best = 0;
  unsigned bestVars = baseLen ? area.baseLits[0]->distinctVars() : 0;
  for (unsigned i = 0; i < baseLen; i++) {
    Literal* lit = area.baseLits[i];
    unsigned c = MLSearch::alternativeBound(area.altsArr[i]);
    unsigned v = lit->distinctVars();
    need.add(v, c);
    if (c == 0) {
      if (zeroEnd != i) {
        // i to zeroEnd, zeroEnd to singleEnd, singleEnd to i
        area.swapBase(i, singleEnd);
        area.swapBase(singleEnd, zeroEnd);
      }
      if (best == singleEnd) {
        best = i;
      }
      zeroEnd++;
      singleEnd++;
    } else if (c == 1 && (!resolvedLit || !Literal::headersMatch(resolvedLit, lit, true))) {
      if (singleEnd != i) {
        area.swapBase(i, singleEnd);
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
    area.swapBase(singleEnd, best);
  }

  area.ensureData(need);
  s_intersectionData.ensure(static_cast<size_t>(baseLen) * (baseLen + need.varSum));

  MatchingData* md = &s_matchingData;
  area.view(md, baseLen, instance);
  md->intersections = &s_intersections;
  md->resolvedLit = resolvedLit;
  md->intersectionCursor = s_intersectionData.array();
  return md;
}

bool createLiteralBindings(Literal* baseLit, List<Literal*>* alts, Clause* instance, Literal* resolvedLit,
                           unsigned*& varNumCursor, TermList**& altPtrCursor, TermList*& bindingCursor)
{
  static Lib::DHMap<unsigned, unsigned> variablePositions;
  unsigned varCnt = MLSearch::numberVariables(baseLit, variablePositions, varNumCursor);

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

/** The matcher's side of the search: alternatives are arrays of instance terms. */
struct MatcherSteps {
  MatchingData* md;
  Clause* instance;
  Literal* resolvedLit;
  bool multiset;

  void prepare(unsigned j)
  {
    createLiteralBindings(md->baseLits[j], md->altsArr[j], instance, resolvedLit, md->varNumCursor,
                          md->altPtrCursor, md->bindingCursor);
  }
  unsigned filter(unsigned l, TermList* ref, unsigned k, unsigned rem)
  {
    IntPair* inters = md->getIntersection(l, k);
    if (inters->first == -1 || rem == 0) {
      // No shared variables: every alternative agrees.
      return rem;
    }
    return md->filter(ref, k, rem, inters);
  }
  unsigned position(TermList* alt, unsigned varCnt) const { return static_cast<unsigned>(alt[varCnt].content()); }
  /** With a resolved literal, some level must take its complement (position 1). */
  bool complete(const DArray<unsigned>& matchRecord) const { return !resolvedLit || matchRecord[1] < md->len; }
};

} // namespace

bool MLMatcher::canBeMatched(Literal** baseLits, unsigned baseLen, Clause* instance, List<Literal*>** alts,
                             Literal* resolvedLit, bool multiset)
{
  if (baseLen == 0) {
    // Nothing to match: the empty base is matched by the empty choice.
    return true;
  }
  MatchingData* md = getMatchingData(baseLits, baseLen, instance, alts, resolvedLit);
  MatcherSteps steps{md, instance, resolvedLit, multiset};
  return MLSearch::search(md, steps, resolvedLit ? 2 : instance->length());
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
