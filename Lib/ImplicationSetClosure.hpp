// Lib/ImplicationSetClosure.hpp
//
// A set kept closed at all times under a growing collection of implications
// (premise => conclusion): adding an element adds everything it implies, and
// registering an implication whose premise is a member adds its conclusion the
// same way. Closure is a depth-first walk with an explicit work stack, a static
// one reused by every call (so add is not re-entrant); elements join the set
// when they are popped, which makes every element enter once and every
// implication be followed at most once per processing of its premise.
#ifndef LIB_IMPLICATIONSETCLOSURE_HPP
#define LIB_IMPLICATIONSETCLOSURE_HPP

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

template<typename T>
class ImplicationSetClosure {
public:
  typedef DHSet<T, IdentityHash, Hash> ItemSet;

  ImplicationSetClosure() {}
  ImplicationSetClosure(const ImplicationSetClosure&) = delete;
  ImplicationSetClosure& operator=(const ImplicationSetClosure&) = delete;

  ~ImplicationSetClosure()
  {
    typename ImplicationMap::Iterator it(_implications);
    while (it.hasNext()) {
      List<T>::destroy(it.next());
    }
  }

  // Makes @b x and everything it implies members.
  void add(const T& x)
  {
    if (_set.find(x)) {
      return;
    }
    static Stack<T> todo;
    todo.reset();
    todo.push(x);
    while (!todo.isEmpty()) {
      T v = todo.pop();
      _set.insert(v);
      List<T>* conclusions;
      if (_implications.find(v, conclusions)) {
        // The conclusion registered last is pushed first.
        typename List<T>::Iterator cit(conclusions);
        while (cit.hasNext()) {
          const T& c = cit.next();
          if (!_set.find(c)) {
            todo.push(c);
          }
        }
      }
    }
  }

  // Registers premise => conclusion and keeps the set closed under it.
  void addImplication(T premise, T conclusion)
  {
    List<T>** conclusions;
    _implications.getValuePtr(premise, conclusions);
    *conclusions = List<T>::push(conclusion, *conclusions);
    if (_set.find(premise) && !_set.find(conclusion)) {
      add(conclusion);
    }
  }

  bool contains(const T& x) const { return _set.find(x); }
  int size() const { return _set.size(); }
  // The members, in the set's slot order.
  typename ItemSet::Iterator iterator() const { return _set.iterator(); }

private:
  typedef DHMap<T, List<T>*, IdentityHash, Hash> ImplicationMap;

  ItemSet _set;
  // Premise to its conclusions, the most recently registered first.
  ImplicationMap _implications;
};

} // namespace Lib

#endif // LIB_IMPLICATIONSETCLOSURE_HPP
