// Kernel/RobSubstitution.cpp
//
// Bindings, chain following, unification with occurs check, one-sided matching,
// application with fresh output variables and the literal iterators. Every walk
// uses explicit stacks held in function-local statics (created once, emptied on
// every way out), so deep terms cannot exhaust the call stack and a warm call
// allocates only its undo objects and its record cell. Each unify or match call
// opens a record of its own: on failure it undoes everything it bound, on
// success it hands its undo objects to the caller's innermost open record, or
// keeps the bindings for good when the caller records nothing.
#include "Kernel/RobSubstitution.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Int.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/Random.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

using Lib::BacktrackData;
using Lib::DHMap;
using Lib::EmptyStruct;
using Lib::Stack;
using Lib::VirtualIterator;

static_assert(sizeof(RobSubstitution::VarSpec) == 8, "a variable in a bank is two 32-bit words");

namespace {

/** Marks a term on the application stacks that is no variable's binding. */
const RobSubstitution::VarSpec NO_REF_VAR(0xFFFFFFFFu, 0);

/** The variable the special variables' tops default to. */
const TermList auxVarTerm = TermList::makeVar(1);

void putWord(unsigned char* bytes, unsigned word)
{
  for (int i = 0; i < 4; i++) {
    bytes[i] = static_cast<unsigned char>(word >> (8 * i));
  }
}

} // namespace

// ---------------------------------------------------------------- hashing

unsigned RobSubstitution::TTPairHash2::hash(const TTPair& p)
{
  unsigned char bytes[24];
  uint64_t w1 = p.first.term.content();
  uint64_t w2 = p.second.term.content();
  putWord(bytes, static_cast<unsigned>(w1));
  putWord(bytes + 4, static_cast<unsigned>(w1 >> 32));
  putWord(bytes + 8, static_cast<unsigned>(p.first.index));
  putWord(bytes + 12, static_cast<unsigned>(w2));
  putWord(bytes + 16, static_cast<unsigned>(w2 >> 32));
  putWord(bytes + 20, static_cast<unsigned>(p.second.index));
  return Lib::Hash::hash(bytes, 24);
}

// ---------------------------------------------------------------- term specs

vstring RobSubstitution::VarSpec::toString() const
{
  vstring name = index == SPECIAL_INDEX ? "S" + Lib::Int::toString(var) : "X" + Lib::Int::toString(var);
  return name + "/" + Lib::Int::toString(index);
}

vstring RobSubstitution::TermSpec::toString() const
{
  return term.toString() + "/" + Lib::Int::toString(index);
}

// ---------------------------------------------------------------- bindings

void RobSubstitution::bind(const VarSpec& v, const TermSpec& t) const
{
  // Fresh output variables end every chain and are never bound themselves; an
  // empty term would read as "unbound" to the undo objects.
  ASS_REP(v.index != UNBOUND_INDEX, v.toString());
  ASS(!t.term.isEmpty());
  if (isRecording()) {
    TermSpec old;
    if (!_bindings.find(v, old)) {
      old = TermSpec(TermList::makeEmpty(), 0);
    }
    recordStack.innermost().addBacktrackObject(new BindingBacktrackObject(this, v, old));
  }
  _bindings.set(v, t);
}

void RobSubstitution::BindingBacktrackObject::backtrack()
{
  if (_old.term.isEmpty()) {
    _subst->_bindings.remove(_var);
  } else {
    _subst->_bindings.set(_var, _old);
  }
}

RobSubstitution::VarSpec RobSubstitution::root(VarSpec v) const
{
  for (;;) {
    TermSpec b;
    if (!findBinding(v, b) || b.index == UNBOUND_INDEX || !b.term.isVar()) {
      return v;
    }
    v = b.varSpec();
  }
}

bool RobSubstitution::isUnbound(VarSpec v) const
{
  for (;;) {
    TermSpec b;
    if (!findBinding(v, b) || b.index == UNBOUND_INDEX) {
      return true;
    }
    if (!b.term.isVar()) {
      return false;
    }
    v = b.varSpec();
  }
}

RobSubstitution::TermSpec RobSubstitution::derefBound(TermSpec t) const
{
  if (!t.term.isVar()) {
    return t;
  }
  VarSpec v = t.varSpec();
  for (;;) {
    TermSpec b;
    if (!findBinding(v, b) || b.index == UNBOUND_INDEX) {
      return TermSpec(v);
    }
    if (!b.term.isVar()) {
      return b;
    }
    v = b.varSpec();
  }
}

RobSubstitution::TermSpec RobSubstitution::deref(VarSpec v) const
{
  for (;;) {
    TermSpec b;
    if (!findBinding(v, b)) {
      TermSpec fresh(TermList::makeVar(_nextFreshVar++), UNBOUND_INDEX);
      bind(v, fresh);
      return fresh;
    }
    if (b.index == UNBOUND_INDEX || !b.term.isVar()) {
      return b;
    }
    v = b.varSpec();
  }
}

TermList RobSubstitution::getSpecialVarTop(unsigned specialVar) const
{
  VarSpec v(specialVar, SPECIAL_INDEX);
  for (;;) {
    TermSpec b;
    if (!findBinding(v, b) || b.index == UNBOUND_INDEX) {
      return auxVarTerm;
    }
    if (!b.term.isVar()) {
      return b.term;
    }
    v = b.varSpec();
  }
}

// ---------------------------------------------------------------- occurs check

bool RobSubstitution::occurs(VarSpec v, TermSpec t) const
{
  if (t.term.isVar()) {
    t = derefBound(t);
    if (t.term.isVar()) {
      return false;
    }
  }
  static DHMap<VarSpec, EmptyStruct, VarSpec::Hash1, VarSpec::Hash2> encountered;
  static Stack<TermSpec> toDo(8);
  static VariableIterator vit;
  // Most bindings are to ground terms (constants above all): nothing to walk.
  // (Tested after the statics, which are thus made at the same moment as ever.)
  if (t.term.term()->ground()) {
    return false;
  }
  v = root(v);
  encountered.reset();
  toDo.reset();
  for (;;) {
    vit.reset(t.term.term());
    while (vit.hasNext()) {
      TermList x = vit.next();
      VarSpec w = root(TermSpec(x, t.index).varSpec());
      if (w == v) {
        return true;
      }
      if (encountered.find(w)) {
        continue;
      }
      TermSpec b = derefBound(TermSpec(w));
      if (b.term.isVar()) {
        continue;
      }
      encountered.insert(w, EmptyStruct());
      toDo.push(b);
    }
    if (toDo.isEmpty()) {
      return false;
    }
    t = toDo.pop();
  }
}

// ---------------------------------------------------------------- unification

bool RobSubstitution::unify(TermSpec t1, TermSpec t2)
{
  if (t1.sameTermContent(t2)) {
    return true;
  }

  BacktrackData localBD;
  openRecord(localBD);

  static Stack<TTPair> toDo(64);
  static Stack<TermList*> subterms(64);
  // Pairs without an unbound variable already queued in this call. Kept as a
  // static and reset per call: the same set, without an allocation per call.
  static DHMap<TTPair, EmptyStruct, TTPairHash, TTPairHash2> encountered;
  encountered.reset();
  // Empty on every normal way out; emptied here too in case a table exception
  // left a call half-way.
  toDo.reset();
  subterms.reset();

  bool mismatch = false;
  for (;;) {
    TermSpec dt1 = derefBound(t1);
    TermSpec dt2 = derefBound(t2);
    if (dt1.sameTermContent(dt2)) {
      // nothing to do
    } else if (dt1.term.isVar()) {
      VarSpec va = dt1.varSpec();
      if (occurs(va, dt2)) {
        mismatch = true;
        break;
      }
      bind(va, dt2);
    } else if (dt2.term.isVar()) {
      VarSpec vb = dt2.varSpec();
      if (occurs(vb, dt1)) {
        mismatch = true;
        break;
      }
      bind(vb, dt1);
    } else {
      TermList* ss = &dt1.term;
      TermList* tt = &dt2.term;
      for (;;) {
        TermSpec s(*ss, dt1.index);
        TermSpec t(*tt, dt2.index);
        if (TermList::sameTopFunctor(*ss, *tt)) {
          // Equal functors of constants need nothing more.
          if (!s.sameTermContent(t) && ss->term()->arity() > 0) {
            ss = ss->term()->args();
            tt = tt->term()->args();
            if (!ss->next()->isEmpty()) {
              subterms.push(ss->next());
              subterms.push(tt->next());
            }
            continue;
          }
        } else if (ss->isTerm() && tt->isTerm()) {
          mismatch = true;
          break;
        } else {
          TTPair pair(s, t);
          if ((s.term.isVar() && isUnbound(s.varSpec())) || (t.term.isVar() && isUnbound(t.varSpec()))) {
            toDo.push(pair);
          } else if (encountered.insert(pair, EmptyStruct())) {
            toDo.push(pair);
          }
        }
        if (subterms.isEmpty()) {
          break;
        }
        tt = subterms.pop();
        ss = subterms.pop();
        if (!ss->next()->isEmpty()) {
          subterms.push(ss->next());
          subterms.push(tt->next());
        }
      }
      if (mismatch) {
        break;
      }
    }
    if (toDo.isEmpty()) {
      break;
    }
    TTPair next = toDo.pop();
    t1 = next.first;
    t2 = next.second;
  }

  if (mismatch) {
    toDo.reset();
    subterms.reset();
  }
  return recordStack.endLocal(localBD, !mismatch);
}

// ---------------------------------------------------------------- matching

bool RobSubstitution::match(TermSpec base, TermSpec instance)
{
  if (base.sameTermContent(instance)) {
    return true;
  }

  BacktrackData localBD;
  openRecord(localBD);

  static Stack<TermList*> subterms(64);
  subterms.reset();
  const int baseIndex = base.index;
  const int instIndex = instance.index;

  // The given terms and the followed bindings of special variables are held in
  // these locals, so that the walk has positions for them; nothing looks at the
  // slot after such a position.
  TermList baseTop = base.term;
  TermList instTop = instance.term;
  TermList baseFollowed;
  TermList instFollowed;
  TermList* bt = &baseTop;
  TermList* it = &instTop;

  bool mismatch = false;
  for (;;) {
    TermSpec bs(*bt, baseIndex);
    TermSpec is(*it, instIndex);
    bool sameContent = bs.sameTermContent(is);
    if (TermList::sameTopFunctor(*bt, *it)) {
      if (!sameContent && bt->term()->arity() > 0) {
        bt = bt->term()->args();
        it = it->term()->args();
        if (!bt->next()->isEmpty()) {
          subterms.push(it->next());
          subterms.push(bt->next());
        }
        continue;
      }
    } else if (!sameContent) {
      // (A special variable facing itself has the same content: binding it
      // there would make a cycle.)
      TermSpec b;
      if (bt->isSpecialVar()) {
        VarSpec sv(bt->var(), SPECIAL_INDEX);
        if (findBinding(sv, b)) {
          baseFollowed = b.term;
          bt = &baseFollowed;
          continue;
        }
        bind(sv, is);
      } else if (it->isSpecialVar()) {
        VarSpec sv(it->var(), SPECIAL_INDEX);
        if (findBinding(sv, b)) {
          instFollowed = b.term;
          it = &instFollowed;
          continue;
        }
        bind(sv, bs);
      } else if (bt->isOrdinaryVar()) {
        VarSpec v(bt->var(), baseIndex);
        if (findBinding(v, b)) {
          if (!TermList::equals(b.term, *it)) {
            mismatch = true;
            break;
          }
        } else {
          bind(v, is);
        }
      } else {
        mismatch = true;
        break;
      }
    }
    if (subterms.isEmpty()) {
      break;
    }
    bt = subterms.pop();
    it = subterms.pop();
    if (!bt->next()->isEmpty()) {
      subterms.push(it->next());
      subterms.push(bt->next());
    }
  }

  subterms.reset();
  return recordStack.endLocal(localBD, !mismatch);
}

void RobSubstitution::unifyUnbound(VarSpec v, TermSpec t)
{
  v = root(v);
  if (t.term.isVar()) {
    VarSpec w = root(t.varSpec());
    if (w != v) {
      makeEqual(v, w, deref(w));
    }
  } else {
    bind(v, t);
  }
}

void RobSubstitution::makeEqual(VarSpec va, VarSpec vb, TermSpec target)
{
  VarSpec r1 = root(va);
  VarSpec r2 = root(vb);
  if (r1 == r2) {
    bind(r2, target);
    return;
  }
  if (!Lib::Random::getBit()) {
    bind(r2, TermSpec(r1));
    bind(r1, target);
  } else {
    bind(r1, TermSpec(r2));
    bind(r2, target);
  }
}

// ---------------------------------------------------------------- application

/**
 * The bottom-up walk that apply and getApplicationResultWeight share. It visits
 * the instance of @b trm read in bank @b index without recursion and folds it
 * into Visitor::Value: Visitor::variable(v) for an output variable,
 * Visitor::ground(t) for a ground term (which stays as it is),
 * Visitor::compound(t, args) for a term with variables, which pops the values
 * of its arguments from the top of args (the last argument on top). A
 * variable's binding is walked once per call: its value is remembered for the
 * variable's root, in a memo emptied when the walk starts and, when
 * Visitor::EMPTIES_MEMO_AT_END, when it ends.
 */
template<class Visitor>
typename Visitor::Value RobSubstitution::applyWalk(TermList trm, int index) const
{
  typedef typename Visitor::Value Value;
  // One set per visitor, empty between calls; emptied here too in case an
  // exception (a table error while building) left a call half-way.
  static Stack<TermList*> toDo(8);
  static Stack<int> toDoIndex(8);
  static Stack<Term*> terms(8);
  static Stack<VarSpec> termRefVars(8);
  static Stack<Value> args(8);
  static DHMap<VarSpec, Value, VarSpec::Hash1, VarSpec::Hash2> known;
  toDo.reset();
  toDoIndex.reset();
  terms.reset();
  termRefVars.reset();
  args.reset();
  known.reset();

  TermList top = trm;
  toDo.push(&top);
  toDoIndex.push(index);
  while (!toDo.isEmpty()) {
    TermList* tt = toDo.pop();
    int idx = toDoIndex.pop();
    if (tt->isEmpty()) {
      Value built = Visitor::compound(terms.pop(), args);
      args.push(built);
      VarSpec ref = termRefVars.pop();
      if (ref != NO_REF_VAR) {
        known.insert(ref, built);
      }
      continue;
    }
    if (tt != &top) {
      toDo.push(tt->next());
      toDoIndex.push(idx);
    }
    TermSpec ts(*tt, idx);
    VarSpec ref = NO_REF_VAR;
    if (ts.term.isVar()) {
      VarSpec v = root(ts.varSpec());
      Value found;
      if (known.find(v, found)) {
        args.push(found);
        continue;
      }
      ts = deref(v);
      if (ts.term.isVar()) {
        args.push(Visitor::variable(ts.term));
        continue;
      }
      ref = v;
    }
    Term* t = ts.term.term();
    if (t->ground()) {
      args.push(Visitor::ground(t));
      continue;
    }
    terms.push(t);
    termRefVars.push(ref);
    toDo.push(t->args());
    toDoIndex.push(ts.index);
  }
  if (Visitor::EMPTIES_MEMO_AT_END) {
    known.reset();
  }
  return args.pop();
}

/** Builds the instance: shared where its parts allow. */
struct RobSubstitution::BuildInstance {
  typedef TermList Value;
  static constexpr bool EMPTIES_MEMO_AT_END = true;
  static TermList variable(TermList var) { return var; }
  static TermList ground(Term* t) { return TermList(t); }
  static TermList compound(Term* orig, Stack<TermList>& args)
  {
    unsigned arity = orig->arity();
    Term* built = Term::create(orig, arity ? &args[args.size() - arity] : nullptr);
    for (unsigned i = 0; i < arity; i++) {
      args.pop();
    }
    return TermList(built);
  }
};

/** Weighs the instance without building it: 1 per symbol and variable occurrence. */
struct RobSubstitution::WeighInstance {
  typedef uint64_t Value;
  static constexpr bool EMPTIES_MEMO_AT_END = false;
  static uint64_t variable(TermList) { return 1; }
  static uint64_t ground(Term* t) { return t->weight(); }
  static uint64_t compound(Term* orig, Stack<uint64_t>& args)
  {
    uint64_t size = 1;
    for (unsigned i = orig->arity(); i > 0; i--) {
      size += args.pop();
    }
    return size;
  }
};

TermList RobSubstitution::apply(TermList trm, int index) const
{
  ASS_NEQ(index, UNBOUND_INDEX);
  return applyWalk<BuildInstance>(trm, index);
}

Literal* RobSubstitution::apply(Literal* lit, int index) const
{
  if (!lit->isTwoVarEquality() && lit->vars() == 0) {
    return lit;
  }
  static Lib::DArray<TermList> ts(32);
  unsigned arity = lit->arity();
  ts.ensure(arity);
  for (unsigned i = 0; i < arity; i++) {
    ts[i] = apply(*lit->nthArgument(i), index);
  }
  return Literal::create(lit, ts.array());
}

uint64_t RobSubstitution::getApplicationResultWeight(TermList trm, int index) const
{
  ASS_NEQ(index, UNBOUND_INDEX);
  return applyWalk<WeighInstance>(trm, index);
}

uint64_t RobSubstitution::getApplicationResultWeight(Literal* lit, int index) const
{
  if (!lit->isTwoVarEquality() && lit->vars() == 0) {
    return lit->weight();
  }
  uint64_t res = 1;
  for (unsigned i = 0; i < lit->arity(); i++) {
    res += getApplicationResultWeight(*lit->nthArgument(i), index);
  }
  return res;
}

void RobSubstitution::denormalize(const Renaming& normalizer, int normalIndex, int denormalizedIndex)
{
  VirtualIterator<std::pair<unsigned, unsigned>> it = normalizer.items();
  while (it.hasNext()) {
    std::pair<unsigned, unsigned> p = it.next();
    TermList image = normalIndex == SPECIAL_INDEX ? TermList::makeSpecialVar(p.second) : TermList::makeVar(p.second);
    bind(VarSpec(p.first, denormalizedIndex), TermSpec(image, normalIndex));
  }
}

// ---------------------------------------------------------------- literal iterators

template<class Fn>
VirtualIterator<RobSubstitution*> RobSubstitution::getAssocIterator(Literal* l1, int l1Index, Literal* l2,
                                                                    int l2Index, bool complementary)
{
  if (!Literal::headersMatch(l1, l2, complementary)) {
    return VirtualIterator<RobSubstitution*>::getEmpty();
  }
  if (l1->commutative()) {
    return VirtualIterator<RobSubstitution*>(new AssocIterator<Fn>(this, l1, l1Index, l2, l2Index));
  }
  return Lib::getVirtualIterator(Lib::getContextualIterator(Lib::SingletonIterator<RobSubstitution*>(this),
                                                            AssocContext<Fn>(l1, l1Index, l2, l2Index)));
}

VirtualIterator<RobSubstitution*> RobSubstitution::unifiers(Literal* l1, int l1Index, Literal* l2, int l2Index,
                                                            bool complementary)
{
  return getAssocIterator<UnificationFn>(l1, l1Index, l2, l2Index, complementary);
}

VirtualIterator<RobSubstitution*> RobSubstitution::matches(Literal* base, int baseIndex, Literal* instance,
                                                           int instanceIndex, bool complementary)
{
  return getAssocIterator<MatchingFn>(base, baseIndex, instance, instanceIndex, complementary);
}

vstring RobSubstitution::toString() const
{
  vstring res;
  DHMap<VarSpec, TermSpec, VarSpec::Hash1, VarSpec::Hash2>::Iterator it(_bindings);
  while (it.hasNext()) {
    VarSpec v;
    TermSpec t = it.next(v);
    res += v.toString() + " -> " + t.toString() + "\n";
  }
  return res;
}

} // namespace Kernel
