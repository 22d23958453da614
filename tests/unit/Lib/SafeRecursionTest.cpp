// Lib::SafeRecursion: the order in which a term's nodes are combined and the
// order of the child results each combination receives. Lib::FrameRecursion,
// the machine under it: a frame's moves see their children's results in call
// order, walks nest, and a step that throws leaves the machine usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

using Lib::FrameCall;
using Lib::FrameRecursion;
using Lib::SafeRecursion;
using Lib::Stack;

namespace {

struct Node {
  std::string name;
  std::vector<const Node*> args;
};

// Builds the printed form of a term and logs each combination.
struct Printer {
  std::vector<std::string> combined;

  void pushChildren(const Node* n, Stack<const Node*>& toDo)
  {
    for (const Node* a : n->args) {
      toDo.push(a);
    }
  }

  std::string combine(const Node* n, size_t count, std::string* results)
  {
    std::string out = n->name;
    if (count) {
      out += "(";
      for (size_t i = 0; i < count; i++) {
        out += (i ? ", " : "") + results[i];
      }
      out += ")";
    }
    combined.push_back(out);
    return out;
  }
};

TEST(SafeRecursion, CombinesLastListedChildFirstAndPassesResultsInListedOrder)
{
  Node a{"a", {}};
  Node b{"b", {}};
  Node g{"g", {&a}};
  Node f{"f", {&g, &b}};
  Printer printer;
  SafeRecursion<const Node*, std::string, Printer> rec(printer);
  EXPECT_EQ(rec.apply(&f), "f(g(a), b)");
  EXPECT_EQ(printer.combined, (std::vector<std::string>{"b", "a", "g(a)", "f(g(a), b)"}));

  // The stacks are empty again: a second call works from scratch.
  printer.combined.clear();
  EXPECT_EQ(rec.apply(&a), "a");
  EXPECT_EQ(printer.combined, (std::vector<std::string>{"a"}));
}

TEST(SafeRecursion, VeryDeepTermsNeedNoNativeRecursion)
{
  const int depth = 200000;
  std::vector<Node> nodes(depth);
  nodes[0].name = "c";
  for (int i = 1; i < depth; i++) {
    nodes[i].name = "s";
    nodes[i].args.push_back(&nodes[i - 1]);
  }
  struct Depth {
    void pushChildren(const Node* n, Stack<const Node*>& toDo)
    {
      for (const Node* a : n->args) {
        toDo.push(a);
      }
    }
    int combine(const Node*, size_t count, int* results) { return count ? results[0] + 1 : 0; }
  } worker;
  SafeRecursion<const Node*, int, Depth> rec(worker);
  EXPECT_EQ(rec.apply(&nodes[depth - 1]), depth - 1);
}

// Evaluates a sum tree; a node named "throw" throws when reached, one named
// "nested" is worth the value of a walk of its first argument started from
// within the step.
struct Summer {
  struct Frame {
    const Node* node;
    size_t next;
    int sum;
  };
  typedef int Result;
  std::vector<std::string> order;

  bool step(Frame& frame, int& result, FrameCall<Frame>& call)
  {
    const Node* n = frame.node;
    if (frame.next == 0) {
      order.push_back(n->name);
      if (n->name == "throw") {
        throw std::string("thrown");
      }
      if (n->name == "nested") {
        result = 100 + FrameRecursion<Summer>::run(*this, Frame{n->args[0], 0, 0});
        return false;
      }
    } else {
      frame.sum += result;
    }
    if (frame.next < n->args.size()) {
      return call(Frame{n->args[frame.next++], 0, 0});
    }
    result = frame.sum + (n->args.empty() ? 1 : 0);
    return false;
  }
};

TEST(FrameRecursion, ChildrenRunInCallOrderAndWalksNest)
{
  Node a{"a", {}};
  Node b{"b", {}};
  Node g{"g", {&a, &b}};
  Node nested{"nested", {&g}};
  Node f{"f", {&g, &nested, &a}};
  Summer summer;
  EXPECT_EQ(FrameRecursion<Summer>::run(summer, Summer::Frame{&f, 0, 0}), 2 + 102 + 1);
  EXPECT_EQ(summer.order, (std::vector<std::string>{"f", "g", "a", "b", "nested", "g", "a", "b", "a"}));
}

TEST(FrameRecursion, AStepThatThrowsLeavesTheMachineUsable)
{
  Node a{"a", {}};
  Node bad{"throw", {}};
  Node g{"g", {&a, &a, &bad}};
  Node f{"f", {&g, &a}};
  Node h{"h", {&a, &a}};
  Summer summer;
  EXPECT_THROW(FrameRecursion<Summer>::run(summer, Summer::Frame{&f, 0, 0}), std::string);
  // A fresh walk starts from an empty stack, not from the frames left behind.
  summer.order.clear();
  EXPECT_EQ(FrameRecursion<Summer>::run(summer, Summer::Frame{&h, 0, 0}), 2);
  EXPECT_EQ(summer.order, (std::vector<std::string>{"h", "a", "a"}));
}

} // namespace
