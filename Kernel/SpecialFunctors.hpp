// Kernel/SpecialFunctors.hpp
//
// The functors of special terms: if-then-else, let-in and formulas used as
// terms. They sit at the very top of the unsigned range, above every symbol
// number the signature can hand out, so that one comparison tells a special
// term from an ordinary one. Kept apart from the term classes because the
// signature and the LaTeX templates need them before terms exist.
#ifndef KERNEL_SPECIALFUNCTORS_HPP
#define KERNEL_SPECIALFUNCTORS_HPP

namespace Kernel {

struct SpecialFunctors {
  /** If-then-else: condition formula in the special data, the two branches as arguments. */
  static constexpr unsigned SF_ITE = 0xFFFFFFFFu;      // -1
  /** Let-in: defined symbol, parameters and binding in the special data, the body as argument. */
  static constexpr unsigned SF_LET = 0xFFFFFFFEu;      // -2
  /** A formula used as a term: the formula in the special data, no arguments. */
  static constexpr unsigned SF_FORMULA = 0xFFFFFFFDu;  // -3
  /** Every functor at or above this one is special. */
  static constexpr unsigned SPECIAL_FUNCTOR_LOWER_BOUND = SF_FORMULA;

  static bool isSpecialFunctor(unsigned functor) { return functor >= SPECIAL_FUNCTOR_LOWER_BOUND; }
};

} // namespace Kernel

#endif // KERNEL_SPECIALFUNCTORS_HPP
