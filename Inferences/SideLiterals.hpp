// Inferences/SideLiterals.hpp
//
// The side literals of a binary generating inference: every literal of a
// premise except the one the inference works on, carried into the conclusion
// under the unifier. Resolution and superposition bound the conclusion's weight
// while they instantiate them, so that an over-limit conclusion is dropped
// before it is built. Inline templates: the instantiation and the caller's
// handling of each instance are called directly.
#ifndef INFERENCES_SIDELITERALS_HPP
#define INFERENCES_SIDELITERALS_HPP

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

namespace Inferences {

class SideLiterals {
public:
  SideLiterals() = delete;

  /** A running conclusion weight against a limit; an inactive bound never stops. */
  struct WeightBound {
    bool active;
    long long limit;
    long long weight;

    /** Adds @b w; false when the weight now exceeds the limit. */
    bool add(long long w)
    {
      if (!active) {
        return true;
      }
      weight += w;
      return weight <= limit;
    }
    bool exceeded() const { return active && weight > limit; }
  };

  /** The summed weight of the literals of @b cl other than @b skip, as they stand. */
  static long long weight(Kernel::Clause* cl, Kernel::Literal* skip)
  {
    long long sum = 0;
    for (unsigned i = 0; i < cl->length(); i++) {
      if ((*cl)[i] != skip) {
        sum += (*cl)[i]->weight();
      }
    }
    return sum;
  }

  /**
   * Instantiates the literals of @b cl other than @b skip, in clause order, with
   * @b apply (Literal* -> Literal*) and hands each original and its instance to
   * @b take, which returns false to stop. False when take stopped.
   */
  template<class Apply, class Take>
  static bool instantiate(Kernel::Clause* cl, Kernel::Literal* skip, Apply apply, Take take)
  {
    for (unsigned i = 0; i < cl->length(); i++) {
      Kernel::Literal* l = (*cl)[i];
      if (l == skip) {
        continue;
      }
      if (!take(l, apply(l))) {
        return false;
      }
    }
    return true;
  }
};

} // namespace Inferences

#endif // INFERENCES_SIDELITERALS_HPP
