// Kernel/TermIterators.hpp
//
// Walks over the structure of a term or literal, without recursion: subterms in
// pre- and post-order, non-variable subterms, variable occurrences, variable
// numbers, function symbols and the disagreement set of two terms. Most keep
// argument positions (pointers into a term's argument words) on a work stack, so
// stepping to the next sibling is a pointer decrement and the end of a list is
// the info word's empty tag. Each is a Lib::IteratorCore, usable as a plain
// object or, wrapped in a Lib::VirtualIterator, as a stream. No walk looks inside
// the formulas, bindings or conditions of special terms: a special term is
// walked through its ordinary argument list like any other term.
#ifndef KERNEL_TERMITERATORS_HPP
#define KERNEL_TERMITERATORS_HPP

#include <utility>

#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

/**
 * All proper subterms, variables included, in pre-order from left to right.
 * The work stack comes from Lib::Recycler, as the iterator is made for many
 * short walks.
 */
class SubtermIterator : public Lib::IteratorCore<TermList> {
public:
  DECL_ELEMENT_TYPE(TermList);

  explicit SubtermIterator(const Term* t) : _used(false)
  {
    Lib::Recycler::obtain(_stack);
    _stack->reset();
    if (t->arity()) {
      _stack->push(t->args());
    }
  }
  ~SubtermIterator() override
  {
    _stack->reset();
    Lib::Recycler::recycle(_stack);
  }
  SubtermIterator(const SubtermIterator&) = delete;
  SubtermIterator& operator=(const SubtermIterator&) = delete;

  bool hasNext() override
  {
    if (_stack->isEmpty()) {
      return false;
    }
    if (!_used) {
      return true;
    }
    _used = false;
    const TermList* t = _stack->pop();
    pushNext(t);
    if (t->isTerm() && t->term()->arity()) {
      _stack->push(t->term()->args());
    }
    return !_stack->isEmpty();
  }

  TermList next() override
  {
    _used = true;
    return *_stack->top();
  }

  /** Skips the subterms of the element returned last. */
  void right()
  {
    _used = false;
    const TermList* t = _stack->pop();
    pushNext(t);
  }

private:
  void pushNext(const TermList* t)
  {
    if (!t->next()->isEmpty()) {
      _stack->push(t->next());
    }
  }

  Lib::Stack<const TermList*>* _stack;
  bool _used;
};

/** All proper subterms in post-order: the children of a term before the term, left to right. */
class PolishSubtermIterator : public Lib::IteratorCore<TermList> {
public:
  DECL_ELEMENT_TYPE(TermList);

  explicit PolishSubtermIterator(const Term* t) : _used(false)
  {
    if (t->arity()) {
      _stack.push(t->args());
      descend();
    }
  }

  bool hasNext() override
  {
    if (_stack.isEmpty()) {
      return false;
    }
    if (!_used) {
      return true;
    }
    _used = false;
    const TermList* t = _stack.pop();
    if (t->next()->isEmpty()) {
      return !_stack.isEmpty();
    }
    _stack.push(t->next());
    descend();
    return true;
  }

  TermList next() override
  {
    _used = true;
    return *_stack.top();
  }

private:
  /** Goes down to the leftmost deepest subterm below the top position. */
  void descend()
  {
    while (_stack.top()->isTerm() && _stack.top()->term()->arity()) {
      _stack.push(_stack.top()->term()->args());
    }
  }

  Lib::Stack<const TermList*> _stack;
  bool _used;
};

/**
 * All non-variable subterms in pre-order, the last argument first; with
 * @b includeSelf the term itself comes first.
 */
class NonVariableIterator : public Lib::IteratorCore<TermList> {
public:
  DECL_ELEMENT_TYPE(TermList);

  explicit NonVariableIterator(Term* t, bool includeSelf = false) : _stack(8), _added(0)
  {
    _stack.push(TermList(t));
    if (!includeSelf) {
      step();
    }
  }

  bool hasNext() override { return !_stack.isEmpty(); }
  TermList next() override { return step(); }

  /** Skips the subterms of the term returned last. */
  void right()
  {
    while (_added > 0) {
      _added--;
      _stack.pop();
    }
  }

private:
  TermList step()
  {
    TermList t = _stack.pop();
    _added = 0;
    for (const TermList* ts = t.term()->args(); !ts->isEmpty(); ts = ts->next()) {
      if (ts->isTerm()) {
        _stack.push(*ts);
        _added++;
      }
    }
    return t;
  }

  Lib::Stack<TermList> _stack;
  int _added;
};

/**
 * The numbers of all variable occurrences, left to right, repeats included,
 * ordinary and special variables alike. Every hasNext moves on: call it once
 * before each next.
 */
class TermVarIterator : public Lib::IteratorCore<unsigned> {
public:
  DECL_ELEMENT_TYPE(unsigned);

  explicit TermVarIterator(const Term* t) : _stack(64), _nextVar(0) { _stack.push(t->args()); }
  /** Walks @b ts and all the positions after it. */
  explicit TermVarIterator(const TermList* ts) : _stack(64), _nextVar(0) { _stack.push(ts); }

  bool hasNext() override
  {
    while (!_stack.isEmpty()) {
      const TermList* t = _stack.pop();
      if (t->isEmpty()) {
        continue;
      }
      _stack.push(t->next());
      if (t->isVar()) {
        _nextVar = t->var();
        return true;
      }
      _stack.push(t->term()->args());
    }
    return false;
  }

  unsigned next() override { return _nextVar; }

private:
  Lib::Stack<const TermList*> _stack;
  unsigned _nextVar;
};

/**
 * The function symbols of a term in pre-order, left to right, starting with
 * the term's own functor (the predicate of a literal); repeats included.
 */
class TermFunIterator : public Lib::IteratorCore<unsigned> {
public:
  DECL_ELEMENT_TYPE(unsigned);

  explicit TermFunIterator(const Term* t) : _stack(64), _hasNext(true), _next(t->functor())
  {
    _stack.push(t->args());
  }

  bool hasNext() override
  {
    if (_hasNext) {
      return true;
    }
    while (!_stack.isEmpty()) {
      const TermList* t = _stack.pop();
      if (t->isEmpty()) {
        continue;
      }
      _stack.push(t->next());
      if (t->isVar()) {
        continue;
      }
      _next = t->term()->functor();
      _stack.push(t->term()->args());
      _hasNext = true;
      return true;
    }
    return false;
  }

  unsigned next() override
  {
    _hasNext = false;
    return _next;
  }

private:
  Lib::Stack<const TermList*> _stack;
  bool _hasNext;
  unsigned _next;
};

/**
 * All variable occurrences (ordinary and special) of a term or literal, left to
 * right, repeats included. Shared subterms without variables are not entered.
 */
class VariableIterator : public Lib::IteratorCore<TermList> {
public:
  DECL_ELEMENT_TYPE(TermList);

  VariableIterator() : _stack(8), _used(false) {}
  explicit VariableIterator(const Term* t) : _stack(8), _used(false) { reset(t); }

  /** Restarts the walk on @b t. */
  void reset(const Term* t)
  {
    _stack.reset();
    _used = false;
    if (!skipped(t)) {
      _stack.push(t->args());
    }
  }

  bool hasNext() override
  {
    if (_stack.isEmpty()) {
      return false;
    }
    if (!_used && _stack.top()->isVar()) {
      return true;
    }
    while (!_stack.isEmpty()) {
      const TermList* t = _stack.pop();
      if (_used && t->isVar()) {
        _used = false;
        t = t->next();
      }
      if (t->isEmpty()) {
        continue;
      }
      if (t->isVar()) {
        _stack.push(t);
        return true;
      }
      _stack.push(t->next());
      if (!skipped(t->term())) {
        _stack.push(t->term()->args());
      }
    }
    return false;
  }

  TermList next() override
  {
    _used = true;
    return *_stack.top();
  }

private:
  /** A shared term without variables (two-variable equalities keep a sort in the count). */
  static bool skipped(const Term* t) { return t->shared() && !t->isTwoVarEquality() && t->vars() == 0; }

  Lib::Stack<const TermList*> _stack;
  bool _used;
};

/**
 * The disagreement set of two terms with the same top symbol: the outermost
 * pairs of corresponding subterms that differ, left to right, as (subterm of the
 * first, subterm of the second). With disjoint variables, a variable at the same
 * place in both is a pair too.
 */
class DisagreementSetIterator : public Lib::IteratorCore<std::pair<TermList, TermList>> {
public:
  typedef std::pair<TermList, TermList> Pair;
  DECL_ELEMENT_TYPE(Pair);

  DisagreementSetIterator() : _disjunctVariables(false), _arg1(TermList::makeEmpty()), _arg2(TermList::makeEmpty()) {}

  void reset(Term* s, Term* t, bool disjunctVariables)
  {
    _stack.reset();
    _disjunctVariables = disjunctVariables;
    _arg1 = TermList::makeEmpty();
    if (s->arity()) {
      _stack.push(s->args());
      _stack.push(t->args());
    }
  }

  /** Two term lists: the pair itself when their tops differ or the first is a variable, else their arguments. */
  void reset(TermList s, TermList t, bool disjunctVariables)
  {
    _stack.reset();
    _disjunctVariables = disjunctVariables;
    _arg1 = TermList::makeEmpty();
    if (!TermList::sameTop(s, t) || s.isVar()) {
      _arg1 = s;
      _arg2 = t;
      return;
    }
    if (s.term()->arity()) {
      _stack.push(s.term()->args());
      _stack.push(t.term()->args());
    }
  }

  bool hasNext() override
  {
    if (_arg1.isNonEmpty()) {
      return true;
    }
    while (!_stack.isEmpty()) {
      const TermList* r = _stack.pop();
      const TermList* p = _stack.pop();
      if (!p->next()->isEmpty()) {
        _stack.push(p->next());
        _stack.push(r->next());
      }
      if (_disjunctVariables || *p != *r) {
        if (!TermList::sameTopFunctor(*p, *r)) {
          _arg1 = *p;
          _arg2 = *r;
          return true;
        }
        if (p->term()->arity()) {
          _stack.push(p->term()->args());
          _stack.push(r->term()->args());
        }
      }
    }
    return false;
  }

  Pair next() override
  {
    Pair res(_arg1, _arg2);
    _arg1 = TermList::makeEmpty();
    return res;
  }

private:
  /** Positions, pushed in pairs: the first term's, then the second's. */
  Lib::Stack<const TermList*> _stack;
  bool _disjunctVariables;
  TermList _arg1;
  TermList _arg2;
};

} // namespace Kernel

#endif // KERNEL_TERMITERATORS_HPP
