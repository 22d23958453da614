// Subformulas in pre-order with their polarities, the formulas used as terms
// that the walk enters and those it leaves alone, and walks over lists.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "Lib/VirtualIterator.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;

namespace {

// One entry per visited formula, in the order of the visit: its text and the polarity reported
// with it. Comparing texts lets separately built but equal formulas match.
typedef std::vector<std::pair<vstring, int>> Walk;

// The source is a Formula* or a FormulaList*; its static type picks the SubformulaIterator
// constructor.
template<class Source>
Walk walk(Source s)
{
  SubformulaIterator it(s);
  Walk res;
  while (it.hasNext()) {
    int polarity;
    Formula* f = it.next(polarity);
    res.push_back(std::make_pair(f->toString(), polarity));
  }
  return res;
}

} // namespace

TEST(SubformulaIterator, PolaritiesInPreOrder)
{
  // The same two objects are reused across the cases and even within one formula. Polarity belongs
  // to the path, not to the object: in ~p => (q <~> p) the single p is reported once with 1 and
  // once with 0.
  Formula* p = prop("p");
  Formula* q = prop("q");
  struct Case {
    Formula* f;
    Walk expected;
  };
  // A negation and the left side of an implication flip the sign, both sides of <=> and <~> get 0,
  // and quantifiers and junctions pass the sign on. In ~p => (q <~> p) the left side ~p has -1, so
  // the p below it is back at 1.
  std::vector<Case> cases = {
    { new BinaryFormula(IMP, p, q), { { "p => q", 1 }, { "p", -1 }, { "q", 1 } } },
    { new BinaryFormula(IFF, p, q), { { "p <=> q", 1 }, { "p", 0 }, { "q", 0 } } },
    { new NegatedFormula(new JunctionFormula(AND, flist({ p, q }))),
      { { "~(p & q)", 1 }, { "p & q", -1 }, { "p", -1 }, { "q", -1 } } },
    { new BinaryFormula(IMP, new NegatedFormula(p), new BinaryFormula(XOR, q, p)),
      { { "~p => (q <~> p)", 1 }, { "~p", -1 }, { "p", 1 }, { "q <~> p", 1 }, { "q", 0 }, { "p", 0 } } },
    { new QuantifiedFormula(EXISTS, new VarList(0), new NegatedFormula(p)),
      { { "? [X0] : ~p", 1 }, { "~p", 1 }, { "p", -1 } } },
    { new JunctionFormula(OR, flist({ new BinaryFormula(IMP, p, q), Formula::trueFormula() })),
      { { "(p => q) | $true", 1 }, { "p => q", 1 }, { "p", -1 }, { "q", 1 }, { "$true", 1 } } },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk(c.f), c.expected) << c.f->toString();
  }
}

TEST(SubformulaIterator, FormulaTermsAsDirectAtomArguments)
{
  // Below the negation the atom has -1, and its formula argument q takes over that sign. The plain
  // constant a yields no entry.
  TermList qTerm(Term::createFormula(prop("q")));
  Formula* first = new NegatedFormula(new AtomicFormula(lit("s", true, { qTerm, t("a") })));
  EXPECT_EQ(walk(first), Walk({ { "~s(q,a)", 1 }, { "s(q,a)", -1 }, { "q", -1 } }));

  // A variable ends the walk over the arguments.
  Formula* second = new AtomicFormula(lit("s", true, { X(0), qTerm }));
  EXPECT_EQ(walk(second), Walk({ { "s(X0,q)", 1 } }));

  // Nested below an argument, inside an if-then-else: not visited.
  TermList nested = t("f", { qTerm });
  TermList ite(Term::createITE(prop("r"), qTerm, qTerm));
  EXPECT_EQ(walk(new AtomicFormula(lit("s", true, { nested, ite }))), Walk({ { "s(f(q),$ite(r,q,q))", 1 } }));
}

TEST(SubformulaIterator, BooleanTermNodes)
{
  TermList qTerm(Term::createFormula(prop("q")));
  // The text q comes twice because the boolean term node prints as its term: first the node
  // itself, then the formula held by that term, both with the sign left by the negation.
  EXPECT_EQ(walk(new NegatedFormula(new BoolTermFormula(qTerm))), Walk({ { "~q", 1 }, { "q", -1 }, { "q", -1 } }));
  EXPECT_EQ(walk(new BoolTermFormula(X(2))), Walk({ { "X2", 1 } }));
  // The formulas of an if-then-else node are not subformulas of the walk.
  EXPECT_EQ(walk(Formula::createITE(prop("p"), prop("q"), prop("r"))), Walk({ { "$ite(p,q,r)", 1 } }));
}

TEST(SubformulaIterator, Lists)
{
  // The cast is needed for the template to deduce a list pointer; an empty list gives an empty
  // walk.
  EXPECT_EQ(walk(static_cast<FormulaList*>(nullptr)), Walk());
  FormulaList* l = flist({ new NegatedFormula(prop("p")), prop("q") });
  // Each list element starts afresh at 1, so the -1 below ~p does not carry over to q.
  EXPECT_EQ(walk(l), Walk({ { "~p", 1 }, { "p", -1 }, { "q", 1 } }));
}

TEST(SubformulaIterator, ServesAsAVirtualIteratorCore)
{
  Lib::VirtualIterator<Formula*> vi(new SubformulaIterator(new NegatedFormula(prop("p"))));
  std::vector<vstring> texts;
  while (vi.hasNext()) {
    texts.push_back(vi.next()->toString());
  }
  EXPECT_EQ(texts, std::vector<vstring>({ "~p", "p" }));
}

TEST(SubformulaIterator, DeepFormula)
{
  const unsigned depth = 100000;
  Formula* f = prop("p");
  for (unsigned i = 0; i < depth; i++) {
    // The cast gives both branches a common type. Steps 0, 3, 6 and so on add an implication, the
    // others a negation.
    f = (i % 3) ? static_cast<Formula*>(new NegatedFormula(f)) : new BinaryFormula(IMP, f, prop("q"));
  }
  SubformulaIterator it(f);
  unsigned count = 0;
  int polarity = 0;
  Formula* last = nullptr;
  while (it.hasNext()) {
    last = it.next(polarity);
    count++;
  }
  // Each step adds one node on top of the initial p, and each implication also brings its own q.
  // Of the steps 0 to 99999, (100000 + 2) / 3 = 33334 are multiples of 3, so the walk has 133335
  // entries.
  EXPECT_EQ(count, depth + 1 + (depth + 2) / 3);
  // The left side is walked before the right, so the q of the outermost implication comes after
  // everything nested on its left.
  EXPECT_EQ(last->toString(), "q");
}
