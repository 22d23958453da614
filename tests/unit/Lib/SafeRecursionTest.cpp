// Lib::SafeRecursion: the order in which a term's nodes are combined and the
// order of the child results each combination receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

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

} // namespace
