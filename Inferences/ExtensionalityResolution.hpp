// Inferences/ExtensionalityResolution.hpp
//
// Extensionality resolution: a negative equality s != t of one clause is
// resolved against the variable equality X = Y of an extensionality clause
// X = Y | C, giving C and the rest of the other clause under the unifier.
// Forward, the given clause's selected negative equalities meet the stored
// extensionality clauses of their sort; backward, a given extensionality
// clause meets the selected negative equalities of its sort in the active
// clauses. The store of extensionality clauses belongs to the loop; this
// engine feeds it with every given clause.
#ifndef INFERENCES_EXTENSIONALITYRESOLUTION_HPP
#define INFERENCES_EXTENSIONALITYRESOLUTION_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
class RobSubstitution;
}

namespace Inferences {

class ExtensionalityResolution : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(ExtensionalityResolution);

  ExtensionalityResolution() {}

  /** Forward conclusions, then backward ones; the premise is first offered to the store. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  /**
   * The resolvent of @b extCl (its variable equality @b extLit, bank 0) and
   * @b otherCl (its negative equality @b otherLit, bank 1) under @b subst, with
   * age 0; null when the clauses' colours are incompatible. Increments
   * @b counter for a conclusion.
   */
  static Kernel::Clause* performExtensionalityResolution(Kernel::Clause* extCl, Kernel::Literal* extLit,
                                                         Kernel::Clause* otherCl, Kernel::Literal* otherLit,
                                                         Kernel::RobSubstitution* subst, unsigned& counter,
                                                         const Shell::Options& opts);

  struct ForwardPairingFn;
  struct ForwardUnificationsFn;
  struct ForwardResultFn;
  struct NegEqSortFn;
  struct BackwardPairingFn;
  struct BackwardUnificationsFn;
  struct BackwardResultFn;
};

} // namespace Inferences

#endif // INFERENCES_EXTENSIONALITYRESOLUTION_HPP
