// Inferences/TrivialInequalitiesRemovalISE.cpp
//
// One backward pass collects the literals to keep in a static array; only a
// clause that loses a literal is copied.
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;

Clause* TrivialInequalitiesRemovalISE::simplify(Clause* cl)
{
  static Lib::DArray<Literal*> lits(32);

  unsigned n = cl->length();
  lits.ensure(n);
  unsigned kept = 0;
  unsigned found = 0;
  // The kept literals go into the array in reverse clause order.
  for (unsigned i = n; i > 0; i--) {
    Literal* lit = (*cl)[i - 1];
    if (lit->isNegative() && lit->isEquality() && *lit->nthArgument(0) == *lit->nthArgument(1)) {
      found++;
    } else {
      lits[kept++] = lit;
    }
  }

  if (found == 0) {
    return cl;
  }

  Clause* res = new (kept) Clause(kept, cl->inputType(), new Inference1(Inference::TRIVIAL_INEQUALITY_REMOVAL, cl));
  for (unsigned i = 0; i < kept; i++) {
    (*res)[i] = lits[kept - 1 - i];
  }
  res->setAge(cl->age());
  Lib::env.statistics->trivialInequalities += found;
  return res;
}

} // namespace Inferences
