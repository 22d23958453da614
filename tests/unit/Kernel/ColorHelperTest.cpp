// ColorHelper: the unblocked form of a clause. Every outermost term headed by
// a coloured function symbol becomes a fresh transparent symbol over the
// term's distinct variables, shared by all terms equal up to renaming within
// one call; coloured predicates are never replaced; coloured constants alone
// can be replaced too.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/ColorHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;

namespace {

class ColorHelperTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    _wasInUse = Lib::env.colorsInUse;
    Lib::env.colorsInUse = true;
    // Colours are taken into the terms when they are shared, so they come first.
    color(false, "ch_c", 0, COLOR_LEFT);
    color(false, "ch_f", 2, COLOR_LEFT);
    color(false, "ch_f1", 1, COLOR_LEFT);
    color(false, "ch_h", 1, COLOR_LEFT);
    color(true, "ch_lp", 1, COLOR_LEFT);
  }
  void TearDown() override { Lib::env.colorsInUse = _wasInUse; }

  static void color(bool predicate, const char* name, unsigned arity, Color c)
  {
    Signature::Symbol* sym = predicate ? Lib::env.signature->predicateSymbol(pred(name, arity))
                                       : Lib::env.signature->functionSymbol(fn(name, arity));
    sym->addColor(c);
  }

  static Clause* clause(std::initializer_list<Literal*> lits, Unit::InputType type = Unit::AXIOM)
  {
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    return Clause::fromStack(st, type, new Inference(Inference::INPUT));
  }

  static vstring lits(Clause* cl)
  {
    vstring res;
    for (unsigned i = 0; i < cl->length(); i++) {
      res += (i ? " | " : "") + (*cl)[i]->toString();
    }
    return res;
  }

  /** The symbol name of the top of argument @b arg of literal @b i. */
  static vstring topName(Clause* cl, unsigned i, unsigned arg)
  {
    return (*cl)[i]->nthArgument(arg)->term()->functionName();
  }

  bool _wasInUse = false;
};

TEST_F(ColorHelperTest, ColouredConstantBecomesFreshTransparentConstant)
{
  Clause* cl = clause({lit("ch_p", true, {t("ch_c")})});
  Clause* nc = ColorHelper::skolemizeColoredTerms(cl);
  ASSERT_NE(nc, nullptr);
  vstring name = topName(nc, 0, 0);
  EXPECT_EQ(name.substr(0, 2), "sK");
  EXPECT_EQ(name.substr(name.size() - 3), "_CU");
  EXPECT_EQ((*nc)[0]->nthArgument(0)->term()->arity(), 0u);
  nc->computeColor();
  EXPECT_EQ(nc->color(), COLOR_TRANSPARENT);
}

// Each case: the clause's literals and the literals of its unblocked form,
// fresh symbols written as s1, s2, ... in order of first occurrence.
TEST_F(ColorHelperTest, OutermostColouredTermsAreReplacedOverTheirVariables)
{
  struct Case {
    const char* what;
    std::initializer_list<Literal*> input;
    const char* expected;
  };
  TermList x = X(0), y = X(1);
  const Case cases[] = {
      {"variants share one binary symbol", {lit("ch_p", true, {t("ch_f", {x, y})}), lit("ch_q", false, {t("ch_f", {y, x})})},
       "ch_p(s1(X0,X1)) | ~ch_q(s1(X1,X0))"},
      {"a repeated variable counts once", {lit("ch_p", true, {t("ch_f", {x, x})})}, "ch_p(s1(X0))"},
      {"a transparent top is kept", {lit("ch_p", true, {t("ch_g", {t("ch_f1", {x})})})}, "ch_p(ch_g(s1(X0)))"},
      {"only the outermost coloured term", {lit("ch_p", true, {t("ch_f1", {t("ch_h", {x})})})}, "ch_p(s1(X0))"},
      {"different terms get different symbols", {lit("ch_p", true, {t("ch_f1", {x})}), lit("ch_q", true, {t("ch_c")})},
       "ch_p(s1(X0)) | ch_q(s2)"},
  };
  for (const Case& c : cases) {
    Clause* cl = clause(c.input, Unit::CONJECTURE);
    Clause* nc = ColorHelper::skolemizeColoredTerms(cl);
    ASSERT_NE(nc, nullptr) << c.what;
    // Rename the fresh symbols by first occurrence.
    vstring text = lits(nc);
    vstring renamed;
    std::vector<vstring> seen;
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, 2, "sK") == 0) {
        size_t end = text.find("_CU", i) + 3;
        vstring sym = text.substr(i, end - i);
        size_t k = std::find(seen.begin(), seen.end(), sym) - seen.begin();
        if (k == seen.size()) {
          seen.push_back(sym);
        }
        renamed += "s" + Lib::Int::toString(static_cast<unsigned>(k + 1));
        i = end;
      } else {
        renamed += text[i++];
      }
    }
    EXPECT_EQ(renamed, c.expected) << c.what;
    EXPECT_EQ(nc->inputType(), Unit::CONJECTURE) << c.what;
    EXPECT_EQ(nc->inference()->rule(), Inference::COLOR_UNBLOCKING) << c.what;
    Inference::Iterator it = nc->inference()->iterator();
    ASSERT_TRUE(nc->inference()->hasNext(it));
    EXPECT_EQ(nc->inference()->next(it), cl) << c.what;
    EXPECT_FALSE(nc->inference()->hasNext(it));
  }
}

TEST_F(ColorHelperTest, SeparateCallsNeverShareSymbols)
{
  Clause* cl = clause({lit("ch_p", true, {t("ch_f1", {X(0)})})});
  Clause* first = ColorHelper::skolemizeColoredTerms(cl);
  Clause* second = ColorHelper::skolemizeColoredTerms(cl);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(topName(first, 0, 0), topName(second, 0, 0));
}

TEST_F(ColorHelperTest, NothingToReplace)
{
  Clause* transparent = clause({lit("ch_p", true, {t("ch_g", {X(0)})})});
  EXPECT_EQ(ColorHelper::skolemizeColoredTerms(transparent), nullptr);
  EXPECT_EQ(ColorHelper::skolemizeColoredConstants(transparent), nullptr);
  EXPECT_FALSE(ColorHelper::hasColoredPredicates(transparent));

  // A coloured predicate blocks unblocking before the loop is ever reached
  // (there is none here), also with coloured terms in the clause.
  Clause* colouredPred = clause({lit("ch_lp", true, {t("ch_c")})});
  EXPECT_TRUE(ColorHelper::hasColoredPredicates(colouredPred));
  unsigned before = Lib::env.signature->functionCount();
  ColorHelper::tryUnblock(colouredPred, nullptr);
  EXPECT_EQ(Lib::env.signature->functionCount(), before);
}

TEST_F(ColorHelperTest, ColouredConstantsAloneAreReplaced)
{
  Clause* cl = clause({lit("ch_p", true, {t("ch_g", {t("ch_c")})}), lit("ch_q", true, {t("ch_f1", {X(0)}), t("ch_c")})});
  Lib::Stack<Term*> constants;
  ColorHelper::collectColoredConstants(cl, constants);
  ASSERT_EQ(constants.size(), 2u);  // once under each literal
  Clause* nc = ColorHelper::skolemizeColoredConstants(cl);
  ASSERT_NE(nc, nullptr);
  vstring fresh = (*nc)[0]->nthArgument(0)->term()->nthArgument(0)->term()->functionName();
  EXPECT_EQ(fresh.substr(0, 2), "sK");
  EXPECT_EQ(fresh.find("_CU"), vstring::npos);
  // The coloured function above a variable stays: only constants are replaced.
  EXPECT_EQ(topName(nc, 1, 0), "ch_f1");
  EXPECT_EQ(nc->inference()->rule(), Inference::COLOR_UNBLOCKING);
}

} // namespace
