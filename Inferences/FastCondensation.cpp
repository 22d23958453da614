// Inferences/FastCondensation.cpp
//
// First every variable is mapped to the one literal it occurs in, or to -1 when
// it occurs in several. Then each non-ground literal Li is matched onto every
// other literal Lj of the same header through a binder that refuses to move a
// variable shared with the rest of the clause; an equality is also tried with
// the arguments of Lj crossed. The first match found removes Li. Ground
// literals are skipped: they can only match themselves.
#include "Inferences/FastCondensation.hpp"

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/TermIterators.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::MatchingUtils;
using Kernel::TermList;

bool FastCondensation::CondensationBinder::bind(unsigned var, TermList term)
{
  ASS(_varLits);
  if (_varLits->get(var) == -1) {
    return term.isVar() && !term.isSpecialVar() && term.var() == var;
  }
  TermList* bound;
  if (_bindings.getValuePtr(var, bound)) {
    *bound = term;
    return true;
  }
  return *bound == term;
}

namespace {

/** Li onto Lj with the arguments of the equality Lj crossed. */
bool matchCrossed(Literal* li, Literal* lj, FastCondensation::CondensationBinder& binder)
{
  return MatchingUtils::matchTerms(*li->nthArgument(0), *lj->nthArgument(1), binder)
         && MatchingUtils::matchTerms(*li->nthArgument(1), *lj->nthArgument(0), binder);
}

} // namespace

Clause* FastCondensation::simplify(Clause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::CONDENSATION);

  unsigned n = cl->length();
  if (n < 2) {
    return cl;
  }

  static Lib::DHMap<unsigned, int> varLits;
  static CondensationBinder cbinder;
  varLits.reset();
  for (unsigned k = 0; k < n; k++) {
    Kernel::VariableIterator vit((*cl)[k]);
    while (vit.hasNext()) {
      unsigned var = vit.next().var();
      int* pos;
      if (varLits.getValuePtr(var, pos)) {
        *pos = static_cast<int>(k);
      } else if (*pos != static_cast<int>(k)) {
        *pos = -1;
      }
    }
  }
  cbinder.init(&varLits);

  for (unsigned i = 0; i < n; i++) {
    Literal* li = (*cl)[i];
    if (li->ground()) {
      continue;
    }
    for (unsigned j = 0; j < n; j++) {
      if (j == i) {
        continue;
      }
      Literal* lj = (*cl)[j];
      if (!Literal::headersMatch(li, lj, false)) {
        continue;
      }
      cbinder.reset();
      bool matched = MatchingUtils::matchArgs(li, lj, cbinder);
      if (!matched && li->commutative()) {
        cbinder.reset();
        matched = matchCrossed(li, lj, cbinder);
      }
      if (!matched) {
        continue;
      }
      Clause* res = new (n - 1) Clause(n - 1, cl->inputType(), new Kernel::Inference1(Inference::CONDENSATION, cl));
      unsigned next = 0;
      for (unsigned k = 0; k < n; k++) {
        if (k != i) {
          (*res)[next++] = (*cl)[k];
        }
      }
      res->setAge(cl->age());
      Lib::env.statistics->condensations++;
      return res;
    }
  }
  return cl;
}

} // namespace Inferences
