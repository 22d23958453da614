// Kernel/EqHelper.hpp
//
// What the equality inferences (superposition, equality factoring, forward and
// backward demodulation, FOOL paramodulation) and the term indexes share: which
// sides of an equality may rewrite, by the ordering; which subterms of a
// literal may be rewritten; the other side of an equality; and replacement of
// a subterm by another.
//
// A stream of one or two sides is one small iterator object holding the sides;
// every empty answer is the one shared empty stream. replace returns the very
// object it was given when nothing was replaced, so callers test identity.
#ifndef KERNEL_EQHELPER_HPP
#define KERNEL_EQHELPER_HPP

#include <utility>

#include "Lib/VirtualIterator.hpp"

#include "Kernel/Ordering.hpp"
#include "Kernel/Term.hpp"

namespace Shell {
class Options;
}

namespace Kernel {

class EqHelper {
public:
  /** The second argument of @b literal when @b side is its first, else the first. */
  static TermList getOtherEqualitySide(Literal* literal, TermList side)
  {
    return *literal->nthArgument(0) == side ? *literal->nthArgument(1) : *literal->nthArgument(0);
  }

  /** @b term with every occurrence of @b what among its proper subterms replaced by @b by. */
  static Term* replace(Term* term, TermList what, TermList by);
  static Literal* replace(Literal* literal, TermList what, TermList by)
  {
    return static_cast<Literal*>(replace(static_cast<Term*>(literal), what, by));
  }

  /** The sides of a positive equality that are not smaller than the other side. */
  static Lib::VirtualIterator<TermList> getLHSIterator(Literal* literal, const Ordering& ordering);
  /** The same, without variable sides when superposition_from_variables is off. */
  static Lib::VirtualIterator<TermList> getSuperpositionLHSIterator(Literal* literal, const Ordering& ordering,
                                                                     const Shell::Options& options);
  /** The sides of a positive equality that may be the left-hand side of a rewrite rule. */
  static Lib::VirtualIterator<TermList> getDemodulationLHSIterator(Literal* literal, bool forward,
                                                                    const Ordering& ordering,
                                                                    const Shell::Options& options);
  /** Both arguments, the first first. */
  static Lib::VirtualIterator<TermList> getEqualityArgumentIterator(Literal* literal);
  /** The distinct non-variable subterms of @b literal that an equation may rewrite. */
  static Lib::VirtualIterator<TermList> getRewritableSubtermIterator(Literal* literal, const Ordering& ordering);

  struct IsNonVariable {
    bool operator()(TermList t) { return !t.isVar(); }
  };

  typedef std::pair<Literal*, TermList> LitSide;

  /** A literal to its (literal, side) pairs of getLHSIterator. */
  struct LHSIteratorFn {
    typedef Lib::VirtualIterator<LitSide> _ReturnType;
    explicit LHSIteratorFn(const Ordering& ordering) : _ordering(&ordering) {}
    _ReturnType operator()(Literal* literal) { return pairWith(literal, getLHSIterator(literal, *_ordering)); }
    const Ordering* _ordering;
  };

  /** A literal to its (literal, side) pairs of getSuperpositionLHSIterator. */
  struct SuperpositionLHSIteratorFn {
    typedef Lib::VirtualIterator<LitSide> _ReturnType;
    SuperpositionLHSIteratorFn(const Ordering& ordering, const Shell::Options& options)
      : _ordering(&ordering), _options(&options) {}
    _ReturnType operator()(Literal* literal)
    {
      return pairWith(literal, getSuperpositionLHSIterator(literal, *_ordering, *_options));
    }
    const Ordering* _ordering;
    const Shell::Options* _options;
  };

  /** A literal to its (literal, side) pairs of getEqualityArgumentIterator. */
  struct EqualityArgumentIteratorFn {
    typedef Lib::VirtualIterator<LitSide> _ReturnType;
    _ReturnType operator()(Literal* literal) { return pairWith(literal, getEqualityArgumentIterator(literal)); }
  };

private:
  static Lib::VirtualIterator<LitSide> pairWith(Literal* literal, Lib::VirtualIterator<TermList> sides);
};

} // namespace Kernel

#endif // KERNEL_EQHELPER_HPP
