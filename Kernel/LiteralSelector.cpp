// Kernel/LiteralSelector.cpp
//
// The selection entry point with its priority groups, the colour guarantee,
// the total and maximal selection functions and the selector factory.
#include "Kernel/LiteralSelector.hpp"

#include <utility>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"

#include "Kernel/BestLiteralSelector.hpp"
#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Kernel/Signature.hpp"

namespace Kernel {

using Lib::List;

// Turns a selection number into a selector and applies it to a clause by permuting the clause's
// literals and setting its selected count. The entry point first gathers the highest-priority
// literals at the front; a single one is selected at once, while a larger group goes to the
// virtual doSelection, which works only inside that prefix. Each path that sets the count also
// calls notifyLiteralReorder. The colour guarantee runs last because it extends a selection
// already stored in the clause. The reversal table defined here is shared by all selectors.
Lib::ZIArray<bool> LiteralSelector::_reversePredicate(31);

LiteralSelector* LiteralSelector::getSelector(const Ordering& ordering, const Shell::Options& options,
                                              int selectorNumber)
{
  using namespace LiteralComparators;

  // The absolute value in unsigned arithmetic: defined for the most negative int too.
  unsigned absNumber = selectorNumber < 0 ? 0u - static_cast<unsigned>(selectorNumber)
                                          : static_cast<unsigned>(selectorNumber);
  LiteralSelector* res;
  // Adding 1000 to 2, 3, 4, 10 or 11 keeps the method but gives up the complete variant. 0 and 1
  // have no such twin, so 1000 and 1001 throw.
  switch (absNumber) {
  case 0:
    res = new TotalLiteralSelector(ordering, options);
    break;
  case 1:
    res = new MaximalLiteralSelector(ordering, options);
    break;
  case 2:
    res = new CompleteBestLiteralSelector<Chain2>(ordering, options);
    break;
  case 3:
    res = new CompleteBestLiteralSelector<Chain3>(ordering, options);
    break;
  case 4:
    res = new CompleteBestLiteralSelector<Chain4>(ordering, options);
    break;
  case 10:
    res = new CompleteBestLiteralSelector<Chain10>(ordering, options);
    break;
  case 1002:
    res = new BestLiteralSelector<Chain2>(ordering, options);
    break;
  case 1003:
    res = new BestLiteralSelector<Chain3>(ordering, options);
    break;
  case 1004:
    res = new BestLiteralSelector<Chain4>(ordering, options);
    break;
  case 1010:
    res = new BestLiteralSelector<Chain10>(ordering, options);
    break;
  case 11:
    res = new LookaheadLiteralSelector(true, ordering, options);
    break;
  case 1011:
    res = new LookaheadLiteralSelector(false, ordering, options);
    break;
  default:
    throw Lib::InvalidOperationException("Undefined selection function");
  }
  // The constructors start with normal polarity, so the sign is applied here: -1011 gives the same
  // selector as 1011, with the polarity of non-equality literals reversed.
  res->_reversePolarity = selectorNumber < 0;
  return res;
}

int LiteralSelector::getSelectionPriority(Literal* lit) const
{
  Signature::Symbol* sym = Lib::env.signature->predicateSymbol(lit->functor());
  // With only these two values, a literal of priority -2 reaches selection only when every
  // eligible literal has that priority.
  return (sym->cfName() || sym->answerPredicate()) ? -2 : 0;
}

void LiteralSelector::select(Clause* c, unsigned eligible)
{
  unsigned n = eligible ? eligible : c->length();
  ASS_LE(n, c->length());
  // An empty clause gets count 0 and a single literal is selected as it is, so doSelection can
  // count on at least two.
  if (n <= 1) {
    c->setSelected(n);
    c->notifyLiteralReorder();
    return;
  }

  // Gather the literals of the highest priority at the front.
  int top = getSelectionPriority((*c)[0]);
  unsigned groupSize = 1;
  bool moved = false;
  // Before each step, positions below groupSize hold priority top and those from groupSize to i -
  // 1 hold lower ones. Priorities -2, 0, 0 show both cases: i = 1 swaps the first 0 to the front
  // and restarts the group at 1, then i = 2 swaps with position 1, giving 0, 0, -2 and a group of
  // 2.
  for (unsigned i = 1; i < n; i++) {
    int p = getSelectionPriority((*c)[i]);
    if (p == top) {
      if (i != groupSize) {
        std::swap((*c)[i], (*c)[groupSize]);
        moved = true;
      }
      groupSize++;
    } else if (p > top) {
      std::swap((*c)[i], (*c)[0]);
      top = p;
      groupSize = 1;
      moved = true;
    }
  }
  if (moved) {
    c->notifyLiteralReorder();
  }
  if (groupSize == 1) {
    c->setSelected(1);
    c->notifyLiteralReorder();
    return;
  }
  doSelection(c, groupSize);
}

void LiteralSelector::ensureSomeColoredSelected(Clause* c, unsigned eligible)
{
  if (c->color() == COLOR_INVALID) {
    c->computeColor();
  }
  if (c->color() == COLOR_TRANSPARENT) {
    return;
  }
  unsigned selected = c->numSelected();
  for (unsigned i = 0; i < selected; i++) {
    if ((*c)[i]->color() != COLOR_TRANSPARENT) {
      return;
    }
  }
  // The coloured literal goes to the first place behind the selected prefix, so nothing already
  // selected is lost. With 2 selected and the first coloured literal at 4, positions 4 and 2 are
  // swapped and the count becomes 3.
  for (unsigned i = selected; i < eligible; i++) {
    if ((*c)[i]->color() != COLOR_TRANSPARENT) {
      std::swap((*c)[i], (*c)[selected]);
      c->setSelected(selected + 1);
      c->notifyLiteralReorder();
      return;
    }
  }
}

void LiteralSelector::selectAlone(Clause* c, Literal* lit)
{
  unsigned pos = c->getLiteralPosition(lit);
  if (pos != 0) {
    std::swap((*c)[0], (*c)[pos]);
  }
  c->setSelected(1);
  c->notifyLiteralReorder();
}

void TotalLiteralSelector::doSelection(Clause* c, unsigned eligible)
{
  c->setSelected(eligible);
  c->notifyLiteralReorder();
}

void MaximalLiteralSelector::doSelection(Clause* c, unsigned eligible)
{
  ASS_LE(eligible, c->length());
  bool anyNegative = false;
  for (unsigned i = 0; i < eligible && !anyNegative; i++) {
    anyNegative = !isPositiveForSelection((*c)[i]);
  }
  // Candidates in clause order: the negative literals when there are some.
  List<Literal*>* candidates = nullptr;
  // Pushing adds at the list's head, so walking backwards yields clause order.
  for (unsigned i = eligible; i > 0; i--) {
    Literal* lit = (*c)[i - 1];
    if (!anyNegative || !isPositiveForSelection(lit)) {
      candidates = List<Literal*>::push(lit, candidates);
    }
  }
  // When negative literals exist, only they are in the list, so a larger positive literal cannot
  // rule one out.
  _ordering.removeNonMaximal(candidates);

  Literal* firstNegative = nullptr;
  for (List<Literal*>* l = candidates; l && !firstNegative; l = l->tail()) {
    if (!isPositiveForSelection(l->head())) {
      firstNegative = l->head();
    }
  }
  if (firstNegative) {
    List<Literal*>::destroy(candidates);
    candidates = new List<Literal*>(firstNegative);
  }

  unsigned k = 0;
  List<Literal*>* next = candidates;
  // One pass suffices because the list follows clause order. Since k never exceeds i, a swap
  // leaves the part still to be scanned unchanged: candidates at 1 and 3 end up at 0 and 1.
  for (unsigned i = 0; i < eligible && next; i++) {
    if ((*c)[i] == next->head()) {
      std::swap((*c)[i], (*c)[k]);
      k++;
      next = next->tail();
    }
  }
  List<Literal*>::destroy(candidates);
  c->setSelected(k);
  c->notifyLiteralReorder();
  ensureSomeColoredSelected(c, eligible);
}

} // namespace Kernel
