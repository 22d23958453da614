// Kernel/KBOForEPR.hpp
//
// The ordering of problems in which no function symbol takes arguments: every
// term is a constant or a variable, so weights decide nothing. Constants
// compare by precedence alone, variables are incomparable with everything but
// themselves, and literals compare by predicate level, arity, precedence and
// then by their first differing argument (there is no variable condition).
#ifndef KERNEL_KBOFOREPR_HPP
#define KERNEL_KBOFOREPR_HPP

#include "Kernel/KBO.hpp"

namespace Kernel {

class KBOForEPR : public KBOBase {
public:
  KBOForEPR(Problem& problem, const Shell::Options& options);

  Result compare(Literal* l1, Literal* l2) const override;
  Result compare(TermList t1, TermList t2) const override;
};

} // namespace Kernel

#endif // KERNEL_KBOFOREPR_HPP
