// Inferences/DemodulationHelper.hpp
//
// What forward and backward demodulation share: the instance of a unit
// equation's other side under a retrieval's match, expressed in the variables
// of the clause being rewritten; the scan for a literal that makes rewriting a
// whole equality side redundant; and the rewritten clause itself, the new
// literal first and the other literals behind it in their order.
#ifndef INFERENCES_DEMODULATIONHELPER_HPP
#define INFERENCES_DEMODULATIONHELPER_HPP

#include "Kernel/Inference.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {
class Clause;
}
namespace Indexing {
class ResultSubstitution;
}

namespace Inferences {

class DemodulationHelper
{
public:
  /**
   * The instance of the side @b other of a unit equation whose side matched
   * @b rewritten, in the variables of @b rewritten. @b side is the matched side
   * as stored by the equation; @b equationIsResult tells on which side of the
   * retrieval the equation stands (forward: result, backward: query).
   */
  static Kernel::TermList otherSideInstance(Indexing::ResultSubstitution* subst, Kernel::TermList side,
                                            Kernel::TermList other, Kernel::TermList rewritten,
                                            bool equationIsResult);

  /**
   * Whether rewriting a whole side of the equality @b lit of @b cl into
   * @b rhsInstance is allowed: when the instance is below the other side
   * @b otherSide of @b lit, or when some literal of @b cl other than @b lit is
   * greater than the instance of the unit equation, which @b equationInstance
   * builds only when needed.
   */
  template<class EquationInstance>
  static bool redundancyCheckAllows(const Kernel::Ordering& ord, Kernel::TermList rhsInstance,
                                    Kernel::TermList otherSide, Kernel::Clause* cl, Kernel::Literal* lit,
                                    EquationInstance equationInstance)
  {
    Kernel::Ordering::Result r = ord.compare(rhsInstance, otherSide);
    if (r == Kernel::Ordering::LESS || r == Kernel::Ordering::LESS_EQ) {
      return true;
    }
    return someOtherLiteralGreater(ord, equationInstance(), cl, lit);
  }

  /** Whether a literal of @b cl other than @b skip (by identity) is greater than @b e. */
  static bool someOtherLiteralGreater(const Kernel::Ordering& ord, Kernel::Literal* e, Kernel::Clause* cl,
                                      Kernel::Literal* skip);

  /** Whether @b l is a positive equation whose two sides are the same term. */
  static bool isPositiveReflexiveEquality(Kernel::Literal* l)
  {
    return l->isEquality() && l->isPositive() && *l->nthArgument(0) == *l->nthArgument(1);
  }

  /**
   * A new clause of @b rewritten's length holding @b newLit and then the
   * literals of @b rewritten other than @b oldLit; derived by @b rule from
   * @b premise1 and @b premise2 (one of which is @b rewritten), with the larger
   * of their input types and the age of @b rewritten.
   */
  static Kernel::Clause* replaceLiteral(Kernel::Clause* rewritten, Kernel::Literal* oldLit, Kernel::Literal* newLit,
                                        Kernel::Inference::Rule rule, Kernel::Clause* premise1,
                                        Kernel::Clause* premise2);
};

} // namespace Inferences

#endif // INFERENCES_DEMODULATIONHELPER_HPP
