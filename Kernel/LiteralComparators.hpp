// Kernel/LiteralComparators.hpp
//
// The criteria by which best-literal selection ranks literals: each comparator
// answers GREATER when its first literal is the better one, LESS when the
// second is, EQUAL when it cannot tell them apart. Composite chains two of
// them, the second deciding only where the first cannot, so the chains of the
// selection functions are composed at compile time and compare without any
// virtual call; only the lexicographic last resort is out of line.
//
// NormalizedLinearComparatorByWeight orders literals up to a renaming of
// variables (variants compare EQUAL), for the indexes that must pick one
// literal of a clause independently of variable names.
#ifndef KERNEL_LITERALCOMPARATORS_HPP
#define KERNEL_LITERALCOMPARATORS_HPP

#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DHMap.hpp"

#include "Kernel/LiteralSelector.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {
namespace LiteralComparators {

using Lib::Comparison;

/** The better of two answers: GREATER when only the first has the property. */
inline Comparison preferring(bool first, bool second)
{
  return first == second ? Lib::EQUAL : (first ? Lib::GREATER : Lib::LESS);
}

/** The smaller of two counts is the better. */
inline Comparison preferringFewer(unsigned first, unsigned second)
{
  return first == second ? Lib::EQUAL : (first < second ? Lib::GREATER : Lib::LESS);
}

class LiteralComparator {
public:
  LiteralComparator() : _selector(nullptr) {}
  virtual ~LiteralComparator() {}
  virtual void attachSelector(LiteralSelector* selector) { _selector = selector; }

protected:
  LiteralSelector* _selector;
};

/** First C1, then C2 where C1 cannot tell. */
template<class C1, class C2>
class Composite : public LiteralComparator {
public:
  void attachSelector(LiteralSelector* selector) override
  {
    LiteralComparator::attachSelector(selector);
    _c1.attachSelector(selector);
    _c2.attachSelector(selector);
  }
  Comparison compare(Literal* l1, Literal* l2) const
  {
    Comparison res = _c1.compare(l1, l2);
    return res != Lib::EQUAL ? res : _c2.compare(l1, l2);
  }

private:
  C1 _c1;
  C2 _c2;
};

/** A coloured literal before a transparent one. */
class ColoredFirst : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferring(l1->color() != COLOR_TRANSPARENT, l2->color() != COLOR_TRANSPARENT);
  }
};

/** Anything before a positive equality (the literal's own polarity). */
class NoPositiveEquality : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferring(!(l1->isEquality() && l1->isPositive()), !(l2->isEquality() && l2->isPositive()));
  }
};

/** A negative equality before anything else (the literal's own polarity). */
class NegativeEquality : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferring(l1->isEquality() && l1->isNegative(), l2->isEquality() && l2->isNegative());
  }
};

/** A literal negative for selection before a positive one. */
class Negative : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferring(!_selector->isPositiveForSelection(l1), !_selector->isPositiveForSelection(l2));
  }
};

/** The heavier literal first. */
class MaximalSize : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    unsigned w1 = l1->weight();
    unsigned w2 = l2->weight();
    return w1 == w2 ? Lib::EQUAL : (w1 > w2 ? Lib::GREATER : Lib::LESS);
  }
};

/** Fewer variable occurrences first (a two-variable equality counts 2). */
class LeastVariables : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const { return preferringFewer(l1->vars(), l2->vars()); }
};

/** Fewer distinct variables first. */
class LeastDistinctVariables : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferringFewer(l1->distinctVars(), l2->distinctVars());
  }
};

/** Fewer arguments that are variables first. */
class LeastTopLevelVariables : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const
  {
    return preferringFewer(topLevelVariables(l1), topLevelVariables(l2));
  }

private:
  static unsigned topLevelVariables(Literal* l)
  {
    unsigned res = 0;
    for (const TermList* a = l->args(); !a->isEmpty(); a = a->next()) {
      if (a->isVar()) {
        res++;
      }
    }
    return res;
  }
};

/**
 * The last resort: the larger predicate (for one predicate the positive
 * literal), then the first differing subterm in pre-order: a term before a
 * variable, the larger function number, the larger variable number.
 */
class LexComparator : public LiteralComparator {
public:
  Comparison compare(Literal* l1, Literal* l2) const;
};

/** Orders literals (as terms) up to a renaming of their variables; see the file head. */
template<bool ignorePolarity>
class NormalizedLinearComparatorByWeight : public LiteralComparator {
public:
  Comparison compare(Term* t1, Term* t2) const
  {
    if (t1->weight() != t2->weight()) {
      return t1->weight() > t2->weight() ? Lib::GREATER : Lib::LESS;
    }
    if (t1->functor() != t2->functor()) {
      return t1->functor() > t2->functor() ? Lib::GREATER : Lib::LESS;
    }
    if (!ignorePolarity && t1->isLiteral() && t1->polarity() != t2->polarity()) {
      return t1->polarity() ? Lib::GREATER : Lib::LESS;
    }
    if (t1->commutative()) {
      ASS(t1->isLiteral() && t2->isLiteral());
      t1 = Renaming::normalize(static_cast<Literal*>(t1));
      t2 = Renaming::normalize(static_cast<Literal*>(t2));
      if (t1 == t2) {
        return Lib::EQUAL;
      }
    }
    static Lib::DHMap<unsigned, unsigned> firstNums;
    static Lib::DHMap<unsigned, unsigned> secondNums;
    static DisagreementSetIterator dsit;
    firstNums.reset();
    secondNums.reset();
    dsit.reset(t1, t2, true);
    while (dsit.hasNext()) {
      std::pair<TermList, TermList> dp = dsit.next();
      TermList a = dp.first;
      TermList b = dp.second;
      if (a.isVar() != b.isVar()) {
        return a.isVar() ? Lib::LESS : Lib::GREATER;
      }
      if (!a.isVar()) {
        return a.term()->functor() > b.term()->functor() ? Lib::GREATER : Lib::LESS;
      }
      unsigned n1 = number(firstNums, a.var());
      unsigned n2 = number(secondNums, b.var());
      if (n1 != n2) {
        return n1 < n2 ? Lib::GREATER : Lib::LESS;
      }
    }
    return Lib::EQUAL;
  }

private:
  static unsigned number(Lib::DHMap<unsigned, unsigned>& nums, unsigned var)
  {
    unsigned* val;
    if (nums.getValuePtr(var, val)) {
      *val = static_cast<unsigned>(nums.size()) - 1;
    }
    return *val;
  }
};

} // namespace LiteralComparators
} // namespace Kernel

#endif // KERNEL_LITERALCOMPARATORS_HPP
