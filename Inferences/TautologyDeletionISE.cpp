// Inferences/TautologyDeletionISE.cpp
//
// The pivot draws of the sort belong to the run's reproducible sequence of
// rand() values, so the partition scheme below is kept exactly as it is: one
// draw for every interval of two or more elements, none for smaller ones.
#include "Inferences/TautologyDeletionISE.hpp"

#include <cstdlib>

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Literal;
using Kernel::TermList;

int TautologyDeletionISE::compare(Literal* a, Literal* b)
{
  unsigned pa = a->functor();
  unsigned pb = b->functor();
  if (pa != pb) {
    return pa < pb ? -1 : 1;
  }
  const TermList* sa = a->args();
  const TermList* sb = b->args();
  for (unsigned i = a->arity(); i > 0; i--) {
    uint64_t wa = sa->content();
    uint64_t wb = sb->content();
    if (wa != wb) {
      return wa < wb ? -1 : 1;
    }
    sa = sa->next();
    sb = sb->next();
  }
  return 0;
}

void TautologyDeletionISE::sort(Literal** a, int length)
{
  if (length < 2) {
    return;
  }
  // Pending intervals are disjoint, hold two elements or more and exclude the
  // current pivot, so their (from, to) pairs need fewer than length slots.
  static Lib::DArray<int> ft(32);
  ft.ensure(static_cast<size_t>(length));
  int pending = 0;

  int from = 0;
  int to = length - 1;
  for (;;) {
    int p = from + static_cast<int>(std::rand() % (to - from + 1));
    Literal* pivot = a[p];
    int l = from;
    int h = to;

    // Left of the pivot: larger elements go to the free places on the right;
    // when none is left, the pivot moves down one place to make room.
    while (l < p) {
      if (compare(a[l], pivot) < 0) {
        l++;
      } else if (p == h) {
        Literal* x = a[l];
        a[l] = a[p - 1];
        a[p - 1] = pivot;
        a[p] = x;
        p--;
        h--;
      } else {
        Literal* x = a[l];
        a[l] = a[h];
        a[h] = x;
        h--;
      }
    }
    // Right of the pivot: elements not larger than the pivot pass to its left.
    while (p < h) {
      Literal* x = a[p + 1];
      if (compare(pivot, x) < 0) {
        a[p + 1] = a[h];
        a[h] = x;
        h--;
      } else {
        a[p] = x;
        a[p + 1] = pivot;
        p++;
      }
    }

    if (p + 1 < to) {
      ft[pending++] = p + 1;
      ft[pending++] = to;
    }
    to = p - 1;
    if (to <= from) {
      if (pending == 0) {
        return;
      }
      to = ft[--pending];
      from = ft[--pending];
    }
  }
}

Clause* TautologyDeletionISE::simplify(Clause* cl)
{
  static Lib::DArray<Literal*> plits(32);
  static Lib::DArray<Literal*> nlits(32);

  unsigned n = cl->length();
  plits.ensure(n);
  nlits.ensure(n);
  int pcnt = 0;
  int ncnt = 0;
  for (unsigned i = n; i > 0; i--) {
    Literal* lit = (*cl)[i - 1];
    if (lit->isPositive()) {
      if (_checkReflexiveEquality && lit->isEquality() && *lit->nthArgument(0) == *lit->nthArgument(1)) {
        Lib::env.statistics->equationalTautologies++;
        return nullptr;
      }
      plits[pcnt++] = lit;
    } else {
      nlits[ncnt++] = lit;
    }
  }

  if (pcnt == 0 || ncnt == 0) {
    return cl;
  }
  if (pcnt > 1) {
    sort(plits.array(), pcnt);
  }
  if (ncnt > 1) {
    sort(nlits.array(), ncnt);
  }

  int pi = 0;
  int ni = 0;
  while (pi < pcnt && ni < ncnt) {
    int c = compare(plits[pi], nlits[ni]);
    if (c < 0) {
      pi++;
    } else if (c > 0) {
      ni++;
    } else {
      Lib::env.statistics->simpleTautologies++;
      return nullptr;
    }
  }
  return cl;
}

} // namespace Inferences
