// Term walks: the element orders of each iterator, right() skipping, shared
// ground subterms left unentered and the disagreement set with and without
// disjoint variables.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;

namespace {

// Drains the iterator into the text of its elements. It takes a reference because the walk
// advances the caller's own object, so an iterator that has already been stepped gives just what
// is left, and an exhausted one gives an empty vector.
template<class It>
std::vector<vstring> texts(It& it)
{
  std::vector<vstring> res;
  while (it.hasNext()) {
    res.push_back(it.next().toString());
  }
  return res;
}

// The macros split their arguments at commas, even inside braces, so a Texts list in a check needs
// parentheses around it.
typedef std::vector<vstring> Texts;

} // namespace

TEST(SubtermIterator, PreOrderWithVariables)
{
  // The walk gives proper subterms only: f(g(X0),a) itself does not come out, and g(X0) comes
  // before the X0 inside it.
  Term* fga = t("f", {t("g", {X(0)}), t("a")}).term();
  SubtermIterator it(fga);
  EXPECT_EQ(texts(it), (Texts{ "g(X0)", "X0", "a" }));

  SubtermIterator skipping(fga);
  ASSERT_TRUE(skipping.hasNext());
  EXPECT_EQ(skipping.next().toString(), "g(X0)");
  // Called straight after g(X0) was returned, right() drops the arguments of g, so X0 is passed
  // over and a is next.
  skipping.right();
  EXPECT_EQ(texts(skipping), (Texts{ "a" }));

  // right() after a variable is an ordinary step.
  SubtermIterator onVars(t("f", {X(0), X(1)}).term());
  ASSERT_TRUE(onVars.hasNext());
  EXPECT_EQ(onVars.next(), X(0));
  onVars.right();
  EXPECT_EQ(texts(onVars), (Texts{ "X1" }));

  SubtermIterator constant(t("a").term());
  EXPECT_FALSE(constant.hasNext());
}

TEST(SubtermIterator, WorksAsStream)
{
  Lib::VirtualIterator<TermList> vi(new SubtermIterator(t("f", {X(0), X(1)}).term()));
  EXPECT_EQ(texts(vi), (Texts{ "X0", "X1" }));
}

// Arguments come out before the term that holds them: X0 and b, then g(X0,b), then a. The outer f
// is not returned, so a constant gives nothing.
TEST(PolishSubtermIterator, PostOrder)
{
  PolishSubtermIterator it(t("f", {t("g", {X(0), t("b")}), t("a")}).term());
  EXPECT_EQ(texts(it), (Texts{ "X0", "b", "g(X0,b)", "a" }));
  PolishSubtermIterator constant(t("a").term());
  EXPECT_FALSE(constant.hasNext());
}

TEST(NonVariableIterator, LastArgumentFirst)
{
  Term* fga = t("f", {t("g", {X(0)}), t("a")}).term();
  NonVariableIterator without(fga);
  EXPECT_EQ(texts(without), (Texts{ "a", "g(X0)" }));
  // The second constructor argument puts the starting term itself at the front of the walk.
  NonVariableIterator with(fga, true);
  EXPECT_EQ(texts(with), (Texts{ "f(g(X0),a)", "a", "g(X0)" }));

  NonVariableIterator skipping(t("f", {t("g", {t("h", {t("b")})}), X(0)}).term(), true);
  ASSERT_TRUE(skipping.hasNext());
  skipping.next();
  // The element just returned is the whole term, so skipping its arguments leaves out g, h and b
  // together and ends the walk.
  skipping.right();
  EXPECT_FALSE(skipping.hasNext());

  NonVariableIterator varsOnly(t("f", {X(0), X(1)}).term());
  EXPECT_FALSE(varsOnly.hasNext());
}

TEST(TermVarIterator, NumbersWithRepeats)
{
  Term* term = t("f", {X(0), t("g", {X(1), X(0)})}).term();
  TermVarIterator it(term);
  std::vector<unsigned> vars;
  while (it.hasNext()) {
    vars.push_back(it.next());
  }
  EXPECT_EQ(vars, (std::vector<unsigned>{ 0, 1, 0 }));

  // From a position: that position and the ones after it.
  TermVarIterator fromSecond(term->nthArgument(1));
  // The second argument is g(X1,X0), which is entered, so the walk gives 1 and then 0 without the
  // X0 of the first argument.
  vars.clear();
  while (fromSecond.hasNext()) {
    vars.push_back(fromSecond.next());
  }
  EXPECT_EQ(vars, (std::vector<unsigned>{ 1, 0 }));
}

TEST(TermFunIterator, SymbolsInPreOrder)
{
  unsigned f = fn("f", 2);
  unsigned g = fn("g", 2);
  TermFunIterator it(t("f", {X(0), t("g", {X(1), X(0)})}).term());
  std::vector<unsigned> syms;
  while (it.hasNext()) {
    syms.push_back(it.next());
  }
  EXPECT_EQ(syms, (std::vector<unsigned>{ f, g }));

  // On a literal the first number is a predicate number and the later ones are function numbers.
  // The two come from separate tables, so a caller has to treat the first element apart.
  Literal* l = lit("p", true, {t("a")});
  TermFunIterator onLiteral(l);
  ASSERT_TRUE(onLiteral.hasNext());
  EXPECT_EQ(onLiteral.next(), pred("p", 1));
  ASSERT_TRUE(onLiteral.hasNext());
  EXPECT_EQ(onLiteral.next(), fn("a", 0));
  EXPECT_FALSE(onLiteral.hasNext());
}

TEST(VariableIterator, OccurrencesAndGroundSubterms)
{
  VariableIterator ground(t("f", {t("a"), t("b")}).term());
  EXPECT_FALSE(ground.hasNext());

  VariableIterator fxa(t("f", {X(0), t("a")}).term());
  EXPECT_EQ(texts(fxa), (Texts{ "X0" }));

  // Special variables are returned like ordinary ones and repeats are kept. The ground k(a) adds
  // nothing.
  VariableIterator all(t("h", {X(2), t("g", {S(1), X(2)}), t("k", {t("a")})}).term());
  EXPECT_EQ(texts(all), (Texts{ "X2", "S1", "X2" }));

  // A two-variable equality keeps its sort in the variable field, yet is walked.
  VariableIterator eq(Literal::createEquality(true, X(4), X(3), 2));
  // Created as X4 = X3, the equality stores its arguments in canonical order, hence X3 first.
  EXPECT_EQ(texts(eq), (Texts{ "X3", "X4" }));

  // A non-shared term (variable count 0) is entered.
  Term* copy = Term::cloneNonShared(t("f", {X(7), t("a")}).term());
  VariableIterator nonShared(copy);
  EXPECT_EQ(texts(nonShared), (Texts{ "X7" }));
  // The copy is not in the sharing structure, so the test releases it, and only after the walk
  // over its arguments has ended.
  copy->destroy();

  VariableIterator restarted;
  restarted.reset(t("g", {X(5), X(6)}).term());
  EXPECT_EQ(texts(restarted), (Texts{ "X5", "X6" }));
}

TEST(DisagreementSetIterator, OutermostDifferingPairs)
{
  typedef std::vector<std::pair<vstring, vstring>> Pairs;
  auto pairs = [](DisagreementSetIterator& it) {
    Pairs res;
    while (it.hasNext()) {
      std::pair<TermList, TermList> p = it.next();
      res.emplace_back(p.first.toString(), p.second.toString());
    }
    return res;
  };
  Term* s = t("f", {X(0), t("g", {t("a")})}).term();
  Term* u = t("f", {X(0), t("g", {t("b")})}).term();
  DisagreementSetIterator it;
  it.reset(s, u, false);
  EXPECT_EQ(pairs(it), (Pairs{ { "a", "b" } }));
  // With the last argument true the two sides count as having disjoint variables, so X0 on the
  // left and X0 on the right are a differing pair. With false, above, they agree.
  it.reset(s, u, true);
  EXPECT_EQ(pairs(it), (Pairs{ { "X0", "X0" }, { "a", "b" } }));
  it.reset(t("a").term(), t("a").term(), true);
  EXPECT_FALSE(it.hasNext());

  Term* v = t("f", {t("h", {X(1)}), X(2)}).term();
  it.reset(s, v, false);
  // The walk stops at the first difference on each path: X0 against h(X1) is reported whole, and
  // so is g(a) against X2.
  EXPECT_EQ(pairs(it), (Pairs{ { "X0", "h(X1)" }, { "g(a)", "X2" } }));

  it.reset(TermList(s), X(3), false);
  EXPECT_EQ(pairs(it), (Pairs{ { "f(X0,g(a))", "X3" } }));
  it.reset(TermList(s), TermList(u), false);
  EXPECT_EQ(pairs(it), (Pairs{ { "a", "b" } }));
}
