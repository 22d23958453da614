// Kernel/Ordering.hpp
//
// The simplification ordering that every inference asks which term or literal
// is the bigger one. Ordering is the abstract interface with the results of a
// comparison; Ordering::create picks the concrete ordering for a problem
// (Kernel::KBO, or Kernel::KBOForEPR when no function symbol takes arguments).
//
// One ordering per run is installed as the global ordering. Only for that one
// is the orientation of an equality (its first argument against its second)
// cached in the shared literal, which is unique for the whole run, so the
// cached value stays valid and is never cleared.
//
// Two equality literals are compared as the multisets of their sides by the
// EqCmp scratch object, asking as few term comparisons as the relations
// already known allow.
#ifndef KERNEL_ORDERING_HPP
#define KERNEL_ORDERING_HPP

#include "Lib/Comparison.hpp"
#include "Lib/List.hpp"
#include "Lib/SmartPtr.hpp"

#include "Kernel/Term.hpp"

namespace Shell {
class Options;
}

namespace Kernel {

class Problem;

class Ordering {
public:
  /** The outcome of comparing a first argument with a second; no value is 0. */
  enum Result : unsigned {
    GREATER = 1,
    LESS = 2,
    GREATER_EQ = 3,
    LESS_EQ = 4,
    EQUAL = 5,
    INCOMPARABLE = 6
  };

  Ordering();
  virtual ~Ordering();

  Ordering(const Ordering&) = delete;
  Ordering& operator=(const Ordering&) = delete;

  virtual Result compare(Literal* l1, Literal* l2) const = 0;
  virtual Result compare(TermList t1, TermList t2) const = 0;
  virtual Lib::Comparison compareFunctors(unsigned fun1, unsigned fun2) const = 0;

  /** The ordering for @b problem: a KBO when some function symbol of arity 1 or more occurs in it. */
  static Lib::SmartPtr<Ordering> create(Problem& problem, const Shell::Options& options);
  /** Installs @b ordering as the global ordering unless one is installed already. */
  static bool trySetGlobalOrdering(Lib::SmartPtr<Ordering> ordering);
  /** The global ordering, or null. */
  static Ordering* tryGetGlobalOrdering() { return s_globalOrdering.ptr(); }

  static Result fromComparison(Lib::Comparison c)
  {
    return c == Lib::GREATER ? GREATER : (c == Lib::LESS ? LESS : EQUAL);
  }
  /** GREATER and LESS exchanged, GREATER_EQ and LESS_EQ exchanged, the others kept. */
  static Result reverse(Result r)
  {
    switch (r) {
    case GREATER:
      return LESS;
    case LESS:
      return GREATER;
    case GREATER_EQ:
      return LESS_EQ;
    case LESS_EQ:
      return GREATER_EQ;
    default:
      return r;
    }
  }
  /** The name of @b r, null for a value that is no Result. */
  static const char* resultToString(Result r);

  /** Removes from @b literals every literal smaller than (or equal to an earlier) other one. */
  void removeNonMaximal(Lib::List<Literal*>*& literals) const;

  /** The order of the two arguments of @b literal, cached in the literal under the global ordering. */
  Result getEqualityArgumentOrder(Literal* literal) const;

protected:
  /** Compares two equality literals as the multisets of their sides. */
  Result compareEqualities(Literal* l1, Literal* l2) const;

private:
  class EqCmp;

  EqCmp* _equalityComparator;

  static Lib::SmartPtr<Ordering> s_globalOrdering;
};

/**
 * Comparison of two equalities s1 = s2 and t1 = t2 through the owner's term
 * comparison. Each case function is named by the relations known on entry
 * (Gt greater, Lt less, It incomparable) and asks only what they leave open.
 */
class Ordering::EqCmp {
public:
  explicit EqCmp(const Ordering* ordering) : _ordering(ordering) {}

  Result compareEqualities(Literal* l1, Literal* l2);

  Result compare_s1Gt1(TermList s1, TermList s2, TermList t1, TermList t2) const;
  Result compare_s1It1(TermList s1, TermList s2, TermList t1, TermList t2) const;
  Result compare_s1Gt1_s2Lt2(TermList s1, TermList s2, TermList t1, TermList t2) const;
  Result compare_s1Gt1_s2It2(TermList s1, TermList s2, TermList t1, TermList t2) const;
  Result compare_s1It1_s2It2(TermList s1, TermList s2, TermList t1, TermList t2) const;

private:
  Result cmp(TermList a, TermList b) const { return _ordering->compare(a, b); }

  TermList _s1;
  TermList _s2;
  TermList _t1;
  TermList _t2;
  const Ordering* _ordering;
};

} // namespace Kernel

#endif // KERNEL_ORDERING_HPP
