// Lib/SafeRecursion.hpp
//
// Recursions run with explicit stacks in place of native ones, so that very
// deep trees (terms, formulas) cannot exhaust the call stack.
//
// FrameRecursion is the machine: the worker's Frame stands for one pending
// call of the recursive formulation, and the worker's step() advances the top
// frame by one move. A move either calls a child (the frame is stepped again
// once the child's result is in) or finishes the frame with its result.
// Whatever the frame needs between moves (its stage, partial results) it
// keeps itself; operands that a frame collects may live on stacks of the
// worker, each frame remembering where its own part starts. A worker
// provides
//   typedef ... Frame; typedef ... Result;
//   bool step(Frame& frame, Result& result, FrameCall<Frame>& call);
// where @b result holds the result of the child finished last (on the first
// move of a frame: of the frame finished before it, or a value-initialised
// one); step returns call(childFrame) to call a child, or false with
// @b result set to the frame's own result. Frame stacks come from the
// recycler, so walks may nest (a step may start another walk).
//
// SafeRecursion is a bottom-up computation on this machine: the worker says
// which children an argument has and how an argument's result is made from
// its children's results. A worker provides
//   void pushChildren(Arg arg, Stack<Arg>& toDo);   // none for a leaf
//   Result combine(Arg arg, size_t childCount, Result* childResults);
// where the child results come in the order in which the children were
// pushed; the last child pushed is processed first.

#ifndef LIB_SAFERECURSION_HPP
#define LIB_SAFERECURSION_HPP

#include <algorithm>
#include <cstddef>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

/**
 * Where a step of a FrameRecursion calls a child: call(childFrame) pushes the
 * child's frame and returns true, the value the step then returns. A step
 * calls at most once, as its last act: the push may move the frames, so the
 * step's reference to its own frame is dead afterwards.
 */
template<class Frame>
class FrameCall
{
public:
  explicit FrameCall(Stack<Frame>& frames) : _frames(frames) {}
  /** The child's frame is built in place from @b args (a frame, or a constructor's arguments). */
  template<typename... Args>
  bool operator()(Args&&... args)
  {
    _frames.emplace(static_cast<Args&&>(args)...);
    return true;
  }

private:
  Stack<Frame>& _frames;
};

template<class Worker>
class FrameRecursion
{
public:
  typedef typename Worker::Frame Frame;
  typedef typename Worker::Result Result;

  FrameRecursion() = delete;

  /** The result of the call that @b root stands for. */
  static Result run(Worker& worker, const Frame& root)
  {
    // The stack goes back to its pool also when a step throws.
    struct Lease {
      Stack<Frame>* frames;
      Lease() { Recycler::obtain(frames); frames->reset(); }
      ~Lease() { Recycler::recycle(frames); }
    } lease;
    Stack<Frame>& frames = *lease.frames;
    FrameCall<Frame> call(frames);

    Result result = Result();
    frames.push(root);
    for (;;) {
      size_t height = frames.size();
      (void)height;
      if (worker.step(frames.top(), result, call)) {
        ASS_EQ(frames.size(), height + 1);  // one call per step, and it returned true
        continue;
      }
      ASS_EQ(frames.size(), height);  // a step that calls returns true
      frames.pop();
      if (frames.isEmpty()) {
        return result;
      }
    }
  }
};

template<typename Arg, typename Result_, class Worker>
class SafeRecursion
{
public:
  USE_ALLOCATOR(SafeRecursion);

  explicit SafeRecursion(Worker& worker) : _worker(worker) {}

  SafeRecursion(const SafeRecursion&) = delete;
  SafeRecursion& operator=(const SafeRecursion&) = delete;

  /** The result for @b argument. The last child pushed is processed first. */
  Result_ apply(Arg argument)
  {
    return FrameRecursion<SafeRecursion>::run(*this, Frame{argument, NOT_STARTED, 0});
  }

private:
  friend class FrameRecursion<SafeRecursion>;

  // The machine's side: a frame per argument whose children are being processed.
  typedef Result_ Result;
  struct Frame {
    Arg arg;
    /** Where the argument's children start on the to-do stack (NOT_STARTED before its first move); their count. */
    size_t toDoBase;
    size_t childCount;
  };

  bool step(Frame& frame, Result& result, FrameCall<Frame>& call)
  {
    if (frame.toDoBase == NOT_STARTED) {
      frame.toDoBase = _toDo.size();
      _worker.pushChildren(frame.arg, _toDo);
      frame.childCount = _toDo.size() - frame.toDoBase;
    } else {
      _results.push(result);
    }
    if (_toDo.size() > frame.toDoBase) {
      return call(Frame{_toDo.pop(), NOT_STARTED, 0});
    }
    size_t count = frame.childCount;
    // The children's results lie on the result stack in reverse order.
    Result* first = count ? &_results[_results.size() - count] : nullptr;
    std::reverse(first, first + count);
    result = _worker.combine(frame.arg, count, first);
    for (size_t i = 0; i < count; i++) {
      _results.pop();
    }
    return false;
  }

  static constexpr size_t NOT_STARTED = ~static_cast<size_t>(0);

  Worker& _worker;
  Stack<Arg> _toDo;
  Stack<Result> _results;
};

/**
 * One move of a frame through a list of operands, each a child call whose
 * result goes on @b results: the first move (stage 0) marks in @b fr.base
 * where the frame's results start, every later one keeps @b done, the result
 * of the operand just finished. True with @b operand the next one to call;
 * false once all are done, their results standing in order from @b fr.base.
 * The frame has `stage`, `base` and `next` (the operands still to call).
 */
template<class Frame, class List, class Result, class Operand>
bool stepThroughOperands(Frame& fr, List* operands, const Result& done, Stack<Result>& results, Operand& operand)
{
  if (fr.stage == 0) {
    fr.stage = 1;
    fr.base = results.size();
    fr.next = operands;
  } else {
    results.push(done);
  }
  if (!fr.next) {
    return false;
  }
  operand = fr.next->head();
  fr.next = fr.next->tail();
  return true;
}

} // namespace Lib

#endif // LIB_SAFERECURSION_HPP
