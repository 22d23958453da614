// Inferences/Condensation.cpp
//
// Pairs of literals are tried in order (0,1), (0,2), ..., (n-2,n-1), and each
// unifier in the order the substitution gives them (both argument pairings for
// two equalities). The candidate is Li·σ followed by the instances of the other
// literals except Lj, in clause order. A candidate literal without any
// alternative ends the attempt before the matcher is asked; the matcher runs
// without the multiset restriction, since the candidate only needs to map into
// C, not onto distinct literals of it.
#include "Inferences/Condensation.hpp"

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MLMatcher.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/LiteralMiniIndex.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::RobSubstitution;
typedef Lib::List<Literal*> LiteralList;

namespace {

/** Puts into @b alts the literals of C that @b lit matches onto; false when there is none. */
bool collectAlternatives(const Indexing::LiteralMiniIndex& index, Literal* lit, LiteralList*& alts)
{
  Indexing::LiteralMiniIndex::InstanceIterator it(index, lit);
  while (it.hasNext()) {
    alts = LiteralList::push(it.next(), alts);
  }
  return alts != nullptr;
}

} // namespace

Clause* Condensation::simplify(Clause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::CONDENSATION);

  unsigned n = cl->length();
  if (n < 2) {
    return cl;
  }

  static Lib::DArray<Literal*> newLits(32);
  static Lib::DArray<LiteralList*> alts(32);
  newLits.ensure(n - 1);
  alts.ensure(n - 1);
  unsigned m = n - 1;

  Indexing::LiteralMiniIndex index(cl);

  for (unsigned i = 0; i + 1 < n; i++) {
    Literal* li = (*cl)[i];
    for (unsigned j = i + 1; j < n; j++) {
      Literal* lj = (*cl)[j];
      RobSubstitution subst;
      Lib::VirtualIterator<RobSubstitution*> unifiers = subst.unifiers(li, 0, lj, 0, false);
      while (unifiers.hasNext()) {
        RobSubstitution* sigma = unifiers.next();
        for (unsigned k = 0; k < m; k++) {
          alts[k] = nullptr;
        }

        bool allHaveAlternatives = true;
        newLits[0] = sigma->apply(li, 0);
        if (!collectAlternatives(index, newLits[0], alts[0])) {
          allHaveAlternatives = false;
        }
        unsigned next = 1;
        for (unsigned k = 0; allHaveAlternatives && k < n; k++) {
          if (k == i || k == j) {
            continue;
          }
          newLits[next] = sigma->apply((*cl)[k], 0);
          if (!collectAlternatives(index, newLits[next], alts[next])) {
            allHaveAlternatives = false;
          }
          next++;
        }

        bool condensed = false;
        if (allHaveAlternatives) {
          try {
            condensed = Kernel::MLMatcher::canBeMatched(newLits.array(), m, cl, alts.array(), nullptr, false);
          } catch (...) {
            for (unsigned k = 0; k < m; k++) {
              LiteralList::destroy(alts[k]);
            }
            throw;
          }
        }
        for (unsigned k = 0; k < m; k++) {
          LiteralList::destroy(alts[k]);
          alts[k] = nullptr;
        }

        if (condensed) {
          Clause* res = new (m) Clause(m, cl->inputType(), new Kernel::Inference1(Inference::CONDENSATION, cl));
          for (unsigned k = 0; k < m; k++) {
            (*res)[k] = newLits[k];
          }
          res->setAge(cl->age());
          Lib::env.statistics->condensations++;
          return res;
        }
      }
    }
  }
  return cl;
}

} // namespace Inferences
