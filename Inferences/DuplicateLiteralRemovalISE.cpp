// Inferences/DuplicateLiteralRemovalISE.cpp
//
// The later occurrences of repeated literals are collected first, in clause
// order; the replacement is then filled from its end while the clause is
// walked backwards, dropping each collected occurrence as it is met, so the
// survivors keep their order. The scratch stack and set are static and only
// grow, so an unchanged clause costs no allocation.
#include "Inferences/DuplicateLiteralRemovalISE.hpp"

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;

Clause* DuplicateLiteralRemovalISE::simplify(Clause* cl)
{
  unsigned n = cl->length();
  if (n <= 1) {
    return cl;
  }

  static Lib::Stack<Literal*> skipped;
  skipped.reset();

  if (n == 2) {
    if ((*cl)[0] == (*cl)[1]) {
      skipped.push((*cl)[1]);
    }
  } else if (n == 3) {
    if ((*cl)[0] == (*cl)[1]) {
      skipped.push((*cl)[1]);
      if ((*cl)[2] == (*cl)[1]) {
        skipped.push((*cl)[2]);
      }
    } else if ((*cl)[2] == (*cl)[0] || (*cl)[2] == (*cl)[1]) {
      skipped.push((*cl)[2]);
    }
  } else {
    static Lib::DHSet<Literal*> seen;
    seen.reset();
    for (unsigned i = 0; i < n; i++) {
      Literal* lit = (*cl)[i];
      if (!seen.insert(lit)) {
        skipped.push(lit);
      }
    }
  }

  if (skipped.isEmpty()) {
    return cl;
  }

  unsigned m = n - static_cast<unsigned>(skipped.size());
  Clause* res = new (m) Clause(m, cl->inputType(), new Inference1(Inference::DUPLICATE_LITERAL_REMOVAL, cl));

  // The first literal is never a repeat, so the walk never runs below 0.
  unsigned ci = n;
  for (unsigned ri = m; ri > 0; ri--) {
    ci--;
    while (!skipped.isEmpty() && (*cl)[ci] == skipped.top()) {
      skipped.pop();
      ci--;
    }
    (*res)[ri - 1] = (*cl)[ci];
  }

  res->setAge(cl->age());
  Lib::env.statistics->duplicateLiterals += n - m;
  return res;
}

} // namespace Inferences
