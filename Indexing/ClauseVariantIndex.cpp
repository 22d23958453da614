// Indexing/ClauseVariantIndex.cpp
//
// Insertion and variant retrieval of the substitution-tree clause variant
// index, and the variant confirmation of candidates.
#include "Indexing/ClauseVariantIndex.hpp"

#include "Lib/DArray.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/LiteralComparators.hpp"
#include "Kernel/MLVariant.hpp"
#include "Kernel/MatchingUtils.hpp"

#include "Indexing/LiteralSubstitutionTree.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Clause;
using Kernel::Literal;

Clause* ClauseVariantIndex::ResultClauseToVariantClauseFn::operator()(Clause* cl) const
{
  if (cl->length() != _length) {
    return nullptr;
  }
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
    for (unsigned e = mi.findStart(hdr, l->weight()); mi.entry(e).header == hdr; e++) {
      Literal* m = mi.entry(e).lit;
      if (!Kernel::MatchingUtils::isVariant(l, m, false)) {
        continue;
      }
      found = true;
      unsigned j = 0;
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

} // namespace Indexing
