// Kernel/MatchingUtils.hpp
//
// One-sided matching of a pattern (the base) onto an instance, and variant
// tests. Only base variables are bound, and each to the instance subterm
// opposite it; base and instance variables are never identified, and bindings
// compare terms by their TermList word, so shared terms compare by identity.
//
// The heart is one argument walk, matchArgs, written once as a template over a
// binder: the object told each base variable with the instance subterm opposite
// it (bind, which may refuse) and each special variable on either side
// (bindSpecial). Every matcher of the prover reuses this walk with a binder of
// its own. The walk is a pre-order over the base with an explicit stack in a
// function-local static per binder type, so it allocates nothing once warm and
// must not be re-entered from inside a binder.
#ifndef KERNEL_MATCHINGUTILS_HPP
#define KERNEL_MATCHINGUTILS_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Formula;

class MatchingUtils {
public:
  MatchingUtils() = delete;

  /**
   * Walks the arguments of @b base and @b instance, which have the same
   * functor; the base has at least one argument. The binder is not reset.
   */
  template<class Binder>
  static bool matchArgs(Term* base, Term* instance, Binder& binder);

  /** Matches a whole term; the base is a term or a variable. The binder is not reset. */
  template<class Binder>
  static bool matchTerms(TermList base, TermList instance, Binder& binder)
  {
    if (base.isVar()) {
      return binder.bind(base.var(), instance);
    }
    if (!instance.isTerm() || base.term()->functor() != instance.term()->functor()) {
      return false;
    }
    Term* b = base.term();
    Term* i = instance.term();
    if (b->shared() && i->shared()) {
      if (b->ground()) {
        return b == i;
      }
      if (b->weight() > i->weight()) {
        return false;
      }
    }
    // A constant facing the same functor has nothing more to match.
    if (b->arity() == 0) {
      return true;
    }
    return matchArgs(b, i, binder);
  }

  /** Literal match; @b complementary asks for the opposite polarity. */
  static bool match(Literal* base, Literal* instance, bool complementary);
  static bool matchArgs(Term* base, Term* instance);
  static bool matchTerms(TermList base, TermList instance);
  /** Matches a two-argument base onto @b instance with the arguments crossed. */
  static bool matchReversedArgs(Literal* base, Literal* instance);

  /** Whether the literals are equal up to a one-to-one renaming of variables. */
  static bool isVariant(Literal* l1, Literal* l2, bool complementary);
  static bool haveVariantArgs(Term* t1, Term* t2);
  static bool haveReversedVariantArgs(Term* t1, Term* t2);

  /**
   * Matches @b base onto @b instance and applies the bindings to @b target;
   * unbound variables stay. The match is not checked: the caller guarantees it.
   */
  static TermList getInstanceFromMatch(TermList base, TermList instance, TermList target);
  /** The same for two literals (same polarity) and a formula. */
  static Formula* getInstanceFromMatch(Literal* base, Literal* instance, Formula* target);

  /** Binds base variables in a map: a bound variable accepts only the same word again. */
  class MapBinder {
  public:
    bool bind(unsigned var, TermList term)
    {
      TermList* bound;
      if (_map.getValuePtr(var, bound)) {
        *bound = term;
        return true;
      }
      return *bound == term;
    }
    void bindSpecial(unsigned, TermList) {}
    void reset() { _map.reset(); }

  protected:
    Lib::DHMap<unsigned, TermList> _map;
  };

private:
  /** Crossed arguments of two two-argument terms into @b binder. */
  template<class Binder>
  static bool matchCrossed(Term* base, Term* instance, Binder& binder)
  {
    return matchTerms(*base->nthArgument(0), *instance->nthArgument(1), binder)
           && matchTerms(*base->nthArgument(1), *instance->nthArgument(0), binder);
  }
};

namespace __MU_Aux {

/** A map binder that is also an applicator: bound variables give their binding. */
class MapBinderAndApplicator : public MatchingUtils::MapBinder {
public:
  TermList apply(unsigned var)
  {
    TermList res;
    if (_map.find(var, res)) {
      return res;
    }
    return TermList::makeVar(var);
  }
};

} // namespace __MU_Aux

template<class Binder>
bool MatchingUtils::matchArgs(Term* base, Term* instance, Binder& binder)
{
  if (base->shared() && instance->shared() && base->weight() > instance->weight()) {
    return false;
  }
  static Lib::Stack<TermList*> subterms(32);
  subterms.reset();

  TermList* bt = base->args();
  TermList* it = instance->args();
  for (;;) {
    if (!bt->next()->isEmpty()) {
      subterms.push(it->next());
      subterms.push(bt->next());
    }
    if (bt->isSpecialVar()) {
      binder.bindSpecial(bt->var(), *it);
    } else if (it->isSpecialVar()) {
      binder.bindSpecial(it->var(), *bt);
    } else if (bt->isVar()) {
      if (!binder.bind(bt->var(), *it)) {
        return false;
      }
    } else {
      if (it->isVar()) {
        return false;
      }
      Term* s = bt->term();
      Term* t = it->term();
      if (s->functor() != t->functor()) {
        return false;
      }
      bool enter = s->arity() > 0;
      if (s->shared() && t->shared()) {
        if (s->ground()) {
          if (s != t) {
            return false;
          }
          // The very same ground term: nothing below it can bind or differ.
          enter = false;
        } else if (s->weight() > t->weight()) {
          return false;
        }
      }
      if (enter) {
        bt = s->args();
        it = t->args();
        continue;
      }
    }
    if (subterms.isEmpty()) {
      return true;
    }
    bt = subterms.pop();
    it = subterms.pop();
  }
}

} // namespace Kernel

#endif // KERNEL_MATCHINGUTILS_HPP
