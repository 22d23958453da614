// Kernel/MLVariant.cpp
//
// The list form's search, its working storage (a function-local static area
// created on the first call; only capacities carry over), the preparation of
// one base literal and the compatibility test of two alternatives, and the
// flag form.
// An alternative of a base literal is one renaming of it onto one candidate:
// the instance variable number for each of its distinct variables (sorted by
// number) and the candidate's position in the instance clause. The search is
// Kernel/MLSearch.hpp's.
#include "Kernel/MLVariant.hpp"

#include <utility>

#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MLSearch.hpp"
#include "Kernel/MatchingUtils.hpp"

namespace Kernel {

using Lib::DArray;
using Lib::List;

namespace MLVariant_AUX {

namespace {

/** Enters @b instVar as the image of @b baseVar; false when it already is another's. */
bool enterInverse(Lib::DHMap<unsigned, unsigned>& inverse, unsigned instVar, unsigned baseVar)
{
  unsigned* p;
  if (inverse.getValuePtr(instVar, p)) {
    *p = baseVar;
    return true;
  }
  return *p == baseVar;
}

} // namespace

/** Stores the number of the instance variable opposite each base variable at its position. */
class ArrayStoringBinder {
public:
  ArrayStoringBinder(unsigned* arr, Lib::DHMap<unsigned, unsigned>& variablePositions)
    : _arr(arr), _variablePositions(&variablePositions) {}

  bool bind(unsigned var, TermList term)
  {
    _arr[_variablePositions->get(var)] = static_cast<unsigned>(term.content() >> 2);
    return true;
  }
  void bindSpecial(unsigned, TermList) {}

private:
  unsigned* _arr;
  Lib::DHMap<unsigned, unsigned>* _variablePositions;
};

bool MatchingData::compatible(unsigned l, unsigned* a, unsigned k, unsigned m) const
{
  unsigned lc = varCnts[l];
  unsigned kc = varCnts[k];
  if (lc == 0 || kc == 0) {
    return true;
  }
  static Lib::DHMap<unsigned, unsigned> inverse;
  inverse.reset();
  unsigned* b = altPtrs[k][m];
  unsigned* lv = boundVarNums[l];
  unsigned* kv = boundVarNums[k];
  unsigned li = 0;
  unsigned ki = 0;
  while (li < lc && ki < kc) {
    if (lv[li] < kv[ki]) {
      if (!enterInverse(inverse, a[li], lv[li])) {
        return false;
      }
      li++;
    } else if (kv[ki] < lv[li]) {
      if (!enterInverse(inverse, b[ki], kv[ki])) {
        return false;
      }
      ki++;
    } else {
      if (a[li] != b[ki] || !enterInverse(inverse, a[li], lv[li])) {
        return false;
      }
      li++;
      ki++;
    }
  }
  for (; li < lc; li++) {
    if (!enterInverse(inverse, a[li], lv[li])) {
      return false;
    }
  }
  for (; ki < kc; ki++) {
    if (!enterInverse(inverse, b[ki], kv[ki])) {
      return false;
    }
  }
  return true;
}

MatchingData* getMatchingData(Literal* const* baseLits, unsigned len, Clause* instance, List<Literal*>** alts)
{
  static MLSearch::WorkingArea<unsigned> area;
  static MatchingData res;

  area.ensure(baseLits, alts, len);

  MLSearch::StorageNeed need;
  unsigned z = 0;
  unsigned s = 0;
  for (unsigned i = 0; i < len; i++) {
    Literal* lit = area.baseLits[i];
    unsigned g = lit->isTwoVarEquality() ? 2 : lit->vars();
    unsigned c = MLSearch::alternativeBound(area.altsArr[i]);
    need.add(g, c);
    if (c == 0) {
      if (z != i) {
        area.swapBase(i, z);
      }
      z++;
      s++;
    } else if (c == 1) {
      if (s != i) {
        area.swapBase(i, s);
      }
      s++;
    }
  }
  area.ensureData(need);
  area.view(&res, len, instance);
  return &res;
}

bool createLiteralBindings(Literal* baseLit, List<Literal*>* alts, Clause* instance, unsigned*& varNumCursor,
                           unsigned**& altPtrCursor, unsigned*& bindingCursor)
{
  static Lib::DHMap<unsigned, unsigned> variablePositions;
  unsigned varCnt = MLSearch::numberVariables(baseLit, variablePositions, varNumCursor);

  for (List<Literal*>* l = alts; l; l = l->tail()) {
    Literal* alt = l->head();
    unsigned position = instance->getLiteralPosition(alt);
    auto record = [&]() {
      *altPtrCursor++ = bindingCursor;
      bindingCursor += varCnt;
      *bindingCursor++ = position;
    };
    if (!alt->commutative()) {
      if (varCnt > 0) {
        ArrayStoringBinder binder(bindingCursor, variablePositions);
        MatchingUtils::matchArgs(baseLit, alt, binder);
      }
      record();
      continue;
    }
    if (MatchingUtils::haveVariantArgs(baseLit, alt)) {
      ArrayStoringBinder binder(bindingCursor, variablePositions);
      MatchingUtils::matchArgs(baseLit, alt, binder);
      record();
    }
    if (MatchingUtils::haveReversedVariantArgs(baseLit, alt)) {
      ArrayStoringBinder binder(bindingCursor, variablePositions);
      MatchingUtils::matchTerms(*baseLit->nthArgument(0), *alt->nthArgument(1), binder);
      MatchingUtils::matchTerms(*baseLit->nthArgument(1), *alt->nthArgument(0), binder);
      record();
    }
  }
  return true;
}

namespace {

/**
 * The variant test's side of the search: alternatives are arrays of instance
 * variable numbers, two agree when they rename injectively together, and no
 * two levels take one instance literal.
 */
struct VariantSteps {
  MatchingData* md;
  static const bool multiset = true;

  void prepare(unsigned j)
  {
    createLiteralBindings(md->baseLits[j], md->altsArr[j], md->instance, md->varNumCursor, md->altPtrCursor,
                          md->bindingCursor);
  }
  /** Keeps in front the first @b rem alternatives of @b k compatible with @b ref of @b l. */
  unsigned filter(unsigned l, unsigned* ref, unsigned k, unsigned rem)
  {
    unsigned m = 0;
    while (m < rem) {
      if (md->compatible(l, ref, k, m)) {
        m++;
      } else {
        rem--;
        std::swap(md->altPtrs[k][m], md->altPtrs[k][rem]);
      }
    }
    return rem;
  }
  unsigned position(unsigned* alt, unsigned varCnt) const { return alt[varCnt]; }
  bool complete(const DArray<unsigned>&) const { return true; }
};

} // namespace

} // namespace MLVariant_AUX

using namespace MLVariant_AUX;

bool MLVariant::isVariant(Literal* const* base, Clause* instance, List<Literal*>** alts)
{
  const unsigned len = instance->length();
  if (len == 0) {
    // Two empty clauses are variants; the working storage is not needed.
    return true;
  }
  MatchingData* md = getMatchingData(base, len, instance, alts);
  VariantSteps steps{md};
  return MLSearch::search(md, steps, len);
}

bool MLVariant::isVariant(Literal* const* base, Clause* instance, bool complementary)
{
  const unsigned len = instance->length();
  static DArray<List<Literal*>*> alts(32);
  alts.ensure(len);
  for (unsigned j = 0; j < len; j++) {
    alts[j] = nullptr;
  }
  if (len == 0) {
    return isVariant(base, instance, alts.array());
  }

  bool res = true;
  for (unsigned i = 0; i < len && res; i++) {
    Literal* instLit = (*instance)[i];
    bool taken = false;
    for (unsigned j = 0; j < len; j++) {
      if (MatchingUtils::isVariant(base[j], instLit, complementary)) {
        alts[j] = List<Literal*>::push(instLit, alts[j]);
        taken = true;
      }
    }
    res = taken;
  }
  for (unsigned j = 0; j < len && res; j++) {
    res = alts[j] != nullptr;
  }
  try {
    if (res) {
      res = isVariant(base, instance, alts.array());
    }
  } catch (...) {
    // The cells are this function's own, also when the search gives up.
    for (unsigned j = 0; j < len; j++) {
      List<Literal*>::destroy(alts[j]);
    }
    throw;
  }
  for (unsigned j = 0; j < len; j++) {
    List<Literal*>::destroy(alts[j]);
  }
  return res;
}

} // namespace Kernel
