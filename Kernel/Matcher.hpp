// Kernel/Matcher.hpp
//
// Backtrackable literal matcher: base literals are matched onto instance
// literals one after the other under one growing set of bindings, so that a
// backtracking search can ask whether several base literals match under a
// single substitution. matches() returns an iterator whose element is the
// matcher itself; while an element is current the binder holds that match's
// bindings on top of those of the matches before it, and advancing or
// destroying the iterator undoes exactly the bindings its match added.
//
// The undo objects go into a stack of open Lib::BacktrackData records
// (Lib::RecordStack, as in Kernel::RobSubstitution): iterators must be advanced
// to their end or destroyed in the reverse order of their creation. Only a
// binding that is new costs an undo object.
#ifndef KERNEL_MATCHER_HPP
#define KERNEL_MATCHER_HPP

#include "Lib/Backtrackable.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/RecordStack.hpp"
#include "Lib/TwoWayIterator.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Matcher {
public:
  Matcher() : _binder(this) {}
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  /** The ways @b base matches @b instance on top of the current bindings. */
  Lib::VirtualIterator<Matcher*> matches(Literal* base, Literal* instance, bool complementary);

  /** Adds the bindings that match the arguments in order; on failure adds nothing. */
  bool matchArgs(Literal* base, Literal* instance);
  /** The same with the two arguments crossed. */
  bool matchReversedArgs(Literal* base, Literal* instance);

  void openRecord(Lib::BacktrackData& bd) { recordStack.open(bd); }
  void closeRecord() { recordStack.close(); }
  bool isRecording() const { return recordStack.isRecording(); }
  void commitRecord(Lib::BacktrackData& local) { recordStack.commit(local); }

  /** Map binder whose new bindings are recorded in the matcher's innermost record. */
  class MapBinder {
  public:
    explicit MapBinder(Matcher* parent) : _parent(parent) {}

    bool bind(unsigned var, TermList term)
    {
      TermList* bound;
      if (_map.getValuePtr(var, bound)) {
        *bound = term;
        if (_parent->isRecording()) {
          _parent->recordStack.innermost().addBacktrackObject(new BindingBacktrackObject(&_map, var));
        }
        return true;
      }
      return *bound == term;
    }
    void bindSpecial(unsigned, TermList) {}

    /** Undoes one new binding: removes the variable's entry, if still there. */
    class BindingBacktrackObject : public Lib::BacktrackObject {
    public:
      BindingBacktrackObject(Lib::DHMap<unsigned, TermList>* map, unsigned var) : _map(map), _var(var) {}
      void backtrack() override { _map->remove(_var); }

    private:
      Lib::DHMap<unsigned, TermList>* _map;
      unsigned _var;
    };

  private:
    friend class Matcher;
    Lib::DHMap<unsigned, TermList> _map;
    Matcher* _parent;
  };

  class CommutativeMatchIterator;
  class MatchContext;

private:
  /** The open records, innermost first; the cells are the matcher's, the records their openers'. */
  Lib::RecordStack recordStack;
  MapBinder _binder;
};

/** The two ways of matching a commutative base: arguments in order, then crossed. */
struct CommutativeMatchWays {
  Literal* base;
  Literal* instance;

  bool direct(Matcher* matcher) const { return matcher->matchArgs(base, instance); }
  bool crossed(Matcher* matcher) const { return matcher->matchReversedArgs(base, instance); }
};

/** The matches of a commutative base: arguments in order first, then crossed. */
class Matcher::CommutativeMatchIterator : public Lib::TwoWayIterator<Matcher, CommutativeMatchWays> {
public:
  CommutativeMatchIterator(Matcher* matcher, Literal* base, Literal* instance)
    : TwoWayIterator(matcher, CommutativeMatchWays{base, instance}) {}
};

/** Context of the one match of a non-commutative base, for a contextual iterator. */
class Matcher::MatchContext {
public:
  MatchContext(Literal* base, Literal* instance) : _base(base), _instance(instance) {}

  bool enter(Matcher* matcher)
  {
    matcher->openRecord(_bdata);
    if (!matcher->matchArgs(_base, _instance)) {
      matcher->closeRecord();
      return false;
    }
    return true;
  }
  void leave(Matcher* matcher)
  {
    matcher->closeRecord();
    _bdata.backtrack();
  }

private:
  Literal* _base;
  Literal* _instance;
  Lib::BacktrackData _bdata;
};

} // namespace Kernel

#endif // KERNEL_MATCHER_HPP
