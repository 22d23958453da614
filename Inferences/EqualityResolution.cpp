// Inferences/EqualityResolution.cpp
//
// One Robinson substitution, reset before every attempt, serves every
// resolvent: a conclusion is finished before the lazy stream starts the next.
#include "Inferences/EqualityResolution.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;

struct EqualityResolution::IsNegativeEqualityFn {
  bool operator()(Literal* l) { return l->isEquality() && l->isNegative(); }
};

// Turns one literal into its resolvent, or null when its sides do not unify. Both sides are
// unified in bank 0 because they share the clause's variables, and the remaining literals are
// instantiated in that same bank: X != a | p(X) gives p(a).
struct EqualityResolution::ResultFn {
  typedef Clause* _ReturnType;
  explicit ResultFn(Clause* cl) : _cl(cl) {}
  Clause* operator()(Literal* lit)
  {
    static RobSubstitution subst;
    subst.reset();
    if (!subst.unify(*lit->nthArgument(0), 0, *lit->nthArgument(1), 0)) {
      return nullptr;
    }
    unsigned len = _cl->length();
    // The lengths are unsigned, so len - 1 would wrap around for an empty clause.
    ASS_G(len, 0u);
    Inference* inf = new Inference1(Inference::EQUALITY_RESOLUTION, _cl);
    Clause* res = new (len - 1) Clause(len - 1, _cl->inputType(), inf);
    unsigned next = 0;
    for (unsigned i = 0; i < len; i++) {
      Literal* curr = (*_cl)[i];
      if (curr != lit) {
        // A clause holding lit twice keeps the second copy rather than leave a slot unfilled.
        if (next == len - 1) {
          // Reached only when lit was never met, since leaving out one literal makes the remaining
          // ones fit exactly.
          break;
        }
        (*res)[next++] = subst.apply(curr, 0);
      } else {
        lit = nullptr;
      }
    }
    ASS_EQ(next, len - 1);
    res->setAge(_cl->age() + 1);
    // Counted here, so conclusions made through tryResolveEquality count too.
    env.statistics->equalityResolution++;
    return res;
  }
  Clause* _cl;
};

ClauseIterator EqualityResolution::generateClauses(Clause* premise)
{
  if (premise->isEmpty()) {
    return ClauseIterator::getEmpty();
  }
  return getVirtualIterator(getFilteredIterator(
      getMappingIterator(getFilteredIterator(ArrayishObjectIterator<Clause>(*premise, premise->numSelected()),
                                             IsNegativeEqualityFn()),
                         ResultFn(premise)),
      NonzeroFn()));
}

// The literal is found by pointer, so lit must be one of the literals stored in cl; otherwise the
// copy would lose the last literal instead.
Clause* EqualityResolution::tryResolveEquality(Clause* cl, Literal* lit)
{
  return ResultFn(cl)(lit);
}

} // namespace Inferences
