// Kernel/RobSubstitution.hpp
//
// The substitution in which unification and one-sided matching between terms of
// different clauses happen. Every variable is read in a numbered variable bank,
// so X3 of bank 0 and X3 of bank 1 are different variables and two clauses can
// be unified without renaming either apart. A binding maps a (variable, bank)
// pair to a (term, bank) pair; chains of variable-to-variable bindings are
// followed on demand, never compressed, so that every binding can be undone in
// exactly the reverse order in which it was made, through the Lib::BacktrackData
// records the substitution fills while a record is open.
//
// The table is one double-hashed map without per-binding allocation, reset in
// constant time; callers keep one substitution and reset it between uses. Banks
// -1 (fresh output variables of applications), -2 (all special variables) and
// -3 are reserved. Unification, matching and application work over explicit
// stacks kept in function-local statics: none of them is re-entrant.
#ifndef KERNEL_ROBSUBSTITUTION_HPP
#define KERNEL_ROBSUBSTITUTION_HPP

#include <cstdint>
#include <utility>

#include "Lib/Backtrackable.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/RecordStack.hpp"
#include "Lib/TwoWayIterator.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Renaming;

class RobSubstitution {
public:
  /** Bank of the fresh output variables that unbound variables receive. */
  static constexpr int UNBOUND_INDEX = -1;
  /** Bank of every special variable, whatever bank a term gives it. */
  static constexpr int SPECIAL_INDEX = -2;
  /** Reserved for auxiliary variables; no treatment of its own. */
  static constexpr int AUX_INDEX = -3;

  /** A variable read in a bank: 8 bytes, number first. */
  struct VarSpec {
    VarSpec() : var(0), index(0) {}
    VarSpec(unsigned v, int i) : var(v), index(i) {}

    bool operator==(const VarSpec& o) const { return var == o.var && index == o.index; }
    bool operator!=(const VarSpec& o) const { return !(*this == o); }

    vstring toString() const;

    // Both hashes are inline: every binding lookup computes the first.
    /** First hash of the maps keyed by VarSpec; spreads banks by their parity. */
    struct Hash1 {
      static unsigned hash(const VarSpec& v, int capacity)
      {
        unsigned c = static_cast<unsigned>(capacity);
        unsigned r = v.var % (2 * c);
        int d = static_cast<int>(r - c);
        unsigned h = static_cast<unsigned>(d ^ (d >> 31));
        if (v.index & 1) {
          return c - h - static_cast<unsigned>(v.index);
        }
        return h;
      }
    };
    /** Second hash: the byte hash of the number and the bank, little-endian. */
    struct Hash2 {
      static unsigned hash(const VarSpec& v)
      {
        unsigned char bytes[8];
        for (int i = 0; i < 4; i++) {
          bytes[i] = static_cast<unsigned char>(v.var >> (8 * i));
          bytes[4 + i] = static_cast<unsigned char>(static_cast<unsigned>(v.index) >> (8 * i));
        }
        return Lib::Hash::hash(bytes, 8);
      }
    };

    unsigned var;
    int index;
  };

  /** A term (or variable) whose ordinary variables are read in bank @b index. */
  struct TermSpec {
    TermSpec() : term(TermList::makeEmpty()), index(0) {}
    TermSpec(TermList t, int i) : term(t), index(i) {}
    /** The variable term of @b v: special in the special bank, else ordinary. */
    explicit TermSpec(const VarSpec& v)
      : term(v.index == SPECIAL_INDEX ? TermList::makeSpecialVar(v.var) : TermList::makeVar(v.var)),
        index(v.index) {}

    bool operator==(const TermSpec& o) const { return term == o.term && index == o.index; }
    bool operator!=(const TermSpec& o) const { return !(*this == o); }

    bool isVar() const { return term.isVar(); }
    /** The variable this TermSpec stands for; it must be a variable. */
    VarSpec varSpec() const
    {
      return VarSpec(term.var(), term.isSpecialVar() ? SPECIAL_INDEX : index);
    }
    /** True when both denote the same term whatever their banks. */
    inline bool sameTermContent(const TermSpec& o) const;

    vstring toString() const;

    TermList term;
    int index;
  };

  typedef std::pair<TermSpec, TermSpec> TTPair;

  /** First hash of the set of queued pairs in unification. */
  struct TTPairHash {
    static unsigned hash(const TTPair& p)
    {
      unsigned a = static_cast<unsigned>(p.first.term.content()) ^ static_cast<unsigned>(p.first.index);
      unsigned b = static_cast<unsigned>(p.second.term.content()) ^ static_cast<unsigned>(p.second.index);
      return a ^ (2 * b);
    }
  };
  /** Second hash of that set: the byte hash of both term words and banks. */
  struct TTPairHash2 {
    static unsigned hash(const TTPair& p);
  };

  RobSubstitution() : _nextFreshVar(0) {}
  RobSubstitution(const RobSubstitution&) = delete;
  RobSubstitution& operator=(const RobSubstitution&) = delete;

  /** Removes every binding and restarts the fresh numbers; open records are untouched. */
  void reset()
  {
    _bindings.reset();
    _nextFreshVar = 0;
  }

  // ---- unification and matching ----

  bool unify(TermSpec t1, TermSpec t2);
  bool unify(TermList t1, int index1, TermList t2, int index2)
  {
    return unify(TermSpec(t1, index1), TermSpec(t2, index2));
  }
  /** Unifies the arguments of two terms or literals with the same top; polarity plays no part. */
  bool unifyArgs(Term* t1, int index1, Term* t2, int index2)
  {
    return unify(TermSpec(TermList(t1), index1), TermSpec(TermList(t2), index2));
  }
  /** Binds variables of @b base only, so that it becomes @b instance. */
  bool match(TermSpec base, TermSpec instance);
  bool match(TermList base, int baseIndex, TermList instance, int instanceIndex)
  {
    return match(TermSpec(base, baseIndex), TermSpec(instance, instanceIndex));
  }
  bool matchArgs(Term* base, int baseIndex, Term* instance, int instanceIndex)
  {
    return match(TermSpec(TermList(base), baseIndex), TermSpec(TermList(instance), instanceIndex));
  }

  /** All unifiers of two literals, both argument orders of equalities included. */
  Lib::VirtualIterator<RobSubstitution*> unifiers(Literal* l1, int l1Index, Literal* l2, int l2Index,
                                                  bool complementary);
  /** All matchers of @b base onto @b instance. */
  Lib::VirtualIterator<RobSubstitution*> matches(Literal* base, int baseIndex, Literal* instance,
                                                 int instanceIndex, bool complementary);

  // ---- application ----

  /** The instance of @b t read in bank @b index, with fresh output variables. */
  TermList apply(TermList t, int index) const;
  Literal* apply(Literal* lit, int index) const;
  /** The weight apply(t, index) would have; hands out the same fresh variables. */
  uint64_t getApplicationResultWeight(TermList t, int index) const;
  uint64_t getApplicationResultWeight(Literal* lit, int index) const;
  /** Binds every variable @b normalizer maps, in bank @b denormalizedIndex, to its image in @b normalIndex. */
  void denormalize(const Renaming& normalizer, int normalIndex, int denormalizedIndex);

  // ---- elementary operations ----

  void bind(const VarSpec& v, const TermSpec& t) const;
  void bindVar(const VarSpec& v, const VarSpec& w) { bind(v, TermSpec(w)); }
  /** What @b v stands for; an unbound chain end first gets a fresh output variable. */
  TermSpec deref(VarSpec v) const;
  /** Like deref, but an unbound chain end comes back as its own variable and nothing is bound. */
  TermSpec derefBound(TermSpec t) const;
  /** The last variable of the chain of variable-to-variable bindings from @b v. */
  VarSpec root(VarSpec v) const;
  bool isUnbound(VarSpec v) const;
  /** The non-variable term special variable @b specialVar stands for, else the variable X1. */
  TermList getSpecialVarTop(unsigned specialVar) const;
  /** True when the root of @b v occurs in @b t under the current bindings. */
  bool occurs(VarSpec v, TermSpec t) const;
  /** Binds the root of @b v to @b t without an occurs check. */
  void unifyUnbound(VarSpec v, TermSpec t);
  /** Joins the roots of @b va and @b vb and binds the result to @b target. */
  void makeEqual(VarSpec va, VarSpec vb, TermSpec target);

  static void swap(TermSpec& a, TermSpec& b) { std::swap(a, b); }

  // ---- records ----

  void openRecord(Lib::BacktrackData& bd) { recordStack.open(bd); }
  void closeRecord() { recordStack.close(); }
  bool isRecording() const { return recordStack.isRecording(); }
  /** Moves the undo objects of @b local in front of those of the innermost open record. */
  void commitRecord(Lib::BacktrackData& local) { recordStack.commit(local); }
  /** Closes @b local, the innermost record, as Lib::RecordStack::endLocal does; returns @b success. */
  bool endLocalRecord(Lib::BacktrackData& local, bool success) { return recordStack.endLocal(local, success); }

  /** Undo object of one binding: restores the previous value (empty term: unbound). */
  class BindingBacktrackObject : public Lib::BacktrackObject {
  public:
    BindingBacktrackObject(const RobSubstitution* subst, const VarSpec& v, const TermSpec& old)
      : _subst(subst), _var(v), _old(old) {}
    void backtrack() override;

  private:
    const RobSubstitution* _subst;
    VarSpec _var;
    TermSpec _old;
  };

  struct UnificationFn {
    static bool associate(RobSubstitution* subst, TermSpec a, TermSpec b) { return subst->unify(a, b); }
  };
  struct MatchingFn {
    static bool associate(RobSubstitution* subst, TermSpec a, TermSpec b) { return subst->match(a, b); }
  };

  template<class Fn>
  struct AssocWays;
  template<class Fn>
  class AssocContext;
  template<class Fn>
  class AssocIterator;

  vstring toString() const;

private:
  template<class Fn>
  Lib::VirtualIterator<RobSubstitution*> getAssocIterator(Literal* l1, int l1Index, Literal* l2, int l2Index,
                                                          bool complementary);

  struct BuildInstance;
  struct WeighInstance;
  /** The walk of apply and getApplicationResultWeight; Visitor says what a position yields. */
  template<class Visitor>
  typename Visitor::Value applyWalk(TermList trm, int index) const;

  /** The binding of @b v, when it has one. */
  bool findBinding(const VarSpec& v, TermSpec& res) const { return _bindings.find(v, res); }

  /** The open records, innermost first. */
  Lib::RecordStack recordStack;
  mutable Lib::DHMap<VarSpec, TermSpec, VarSpec::Hash1, VarSpec::Hash2> _bindings;
  mutable unsigned _nextFreshVar;
};

// Inline: unification and matching ask this for every pair of positions.
bool RobSubstitution::TermSpec::sameTermContent(const TermSpec& o) const
{
  if (term == o.term) {
    if (index == o.index || term.isSpecialVar()) {
      return true;
    }
    if (term.isOrdinaryVar()) {
      return false;
    }
    return term.term()->ground() || term.term()->arity() == 0;
  }
  // Propositional literals are the same atom whatever their polarities.
  return term.isTerm() && o.term.isTerm() && term.term()->isLiteral() && o.term.term()->isLiteral()
         && term.term()->functor() == o.term.term()->functor() && term.term()->arity() == 0;
}

/** The two ways of associating two commutative literals: arguments in order, then crossed. */
template<class Fn>
struct RobSubstitution::AssocWays {
  Literal* l1;
  int l1i;
  Literal* l2;
  int l2i;

  bool direct(RobSubstitution* subst) const
  {
    return Fn::associate(subst, TermSpec(TermList(l1), l1i), TermSpec(TermList(l2), l2i));
  }
  bool crossed(RobSubstitution* subst) const
  {
    return Fn::associate(subst, TermSpec(*l1->nthArgument(0), l1i), TermSpec(*l2->nthArgument(1), l2i))
           && Fn::associate(subst, TermSpec(*l1->nthArgument(1), l1i), TermSpec(*l2->nthArgument(0), l2i));
  }
};

/**
 * The results of one unifier (or matcher) of two commutative literals: the
 * arguments in order first, then crossed. While a result is in force its
 * bindings sit in the iterator's record, the substitution's innermost one.
 */
template<class Fn>
class RobSubstitution::AssocIterator : public Lib::TwoWayIterator<RobSubstitution, AssocWays<Fn>> {
public:
  AssocIterator(RobSubstitution* subst, Literal* l1, int l1Index, Literal* l2, int l2Index)
    : Lib::TwoWayIterator<RobSubstitution, AssocWays<Fn>>(subst, AssocWays<Fn>{l1, l1Index, l2, l2Index}) {}
};

/** Context of the one association of two non-commutative literals. */
template<class Fn>
class RobSubstitution::AssocContext {
public:
  AssocContext(Literal* l1, int l1Index, Literal* l2, int l2Index)
    : _l1(l1), _l1i(l1Index), _l2(l2), _l2i(l2Index) {}

  bool enter(RobSubstitution* subst)
  {
    subst->openRecord(_bdata);
    if (Fn::associate(subst, TermSpec(TermList(_l1), _l1i), TermSpec(TermList(_l2), _l2i))) {
      return true;
    }
    subst->closeRecord();
    return false;
  }
  void leave(RobSubstitution* subst)
  {
    subst->closeRecord();
    _bdata.backtrack();
  }

private:
  Literal* _l1;
  int _l1i;
  Literal* _l2;
  int _l2i;
  Lib::BacktrackData _bdata;
};

} // namespace Kernel

#endif // KERNEL_ROBSUBSTITUTION_HPP
