// Lib/SafeRecursion.hpp
//
// Bottom-up computation over a tree (terms) with explicit stacks in place of
// native recursion, so that very deep terms cannot exhaust the call stack. The
// worker says which children an argument has and how an argument's result is
// made from its children's results; the stacks keep their storage between calls.
//
// A worker provides
//   void pushChildren(Arg arg, Stack<Arg>& toDo);   // none for a leaf
//   Result combine(Arg arg, size_t childCount, Result* childResults);
// where the child results come in the order in which the children were pushed.

#ifndef LIB_SAFERECURSION_HPP
#define LIB_SAFERECURSION_HPP

#include <algorithm>
#include <cstddef>

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

template<typename Arg, typename Result, class Worker>
class SafeRecursion
{
public:
  USE_ALLOCATOR(SafeRecursion);

  explicit SafeRecursion(Worker& worker) : _worker(worker) {}

  SafeRecursion(const SafeRecursion&) = delete;
  SafeRecursion& operator=(const SafeRecursion&) = delete;

  /** The result for @b argument. The last child pushed is processed first. */
  Result apply(Arg argument)
  {
    _toDo.push(argument);
    for (;;) {
      Arg current = _toDo.pop();
      size_t before = _toDo.size();
      _worker.pushChildren(current, _toDo);
      size_t childCount = _toDo.size() - before;
      _inProgress.push(current);
      _childCounts.push(childCount);
      _childrenToFinish.push(childCount);

      while (_childrenToFinish.top() == 0) {
        size_t count = _childCounts.top();
        // The children's results lie on the result stack in reverse order.
        Result* first = count ? &_results[_results.size() - count] : nullptr;
        std::reverse(first, first + count);
        Result result = _worker.combine(_inProgress.top(), count, first);
        for (size_t i = 0; i < count; i++) {
          _results.pop();
        }
        _results.push(result);

        _inProgress.pop();
        _childCounts.pop();
        _childrenToFinish.pop();
        if (_inProgress.isEmpty()) {
          return _results.pop();
        }
        _childrenToFinish.top()--;
      }
    }
  }

private:
  Worker& _worker;
  Stack<Arg> _toDo;
  Stack<Arg> _inProgress;
  Stack<size_t> _childCounts;
  Stack<size_t> _childrenToFinish;
  Stack<Result> _results;
};

} // namespace Lib

#endif // LIB_SAFERECURSION_HPP
