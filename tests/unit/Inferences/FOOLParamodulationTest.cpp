// FOOL paramodulation: which boolean subterm is split (pre-order, last
// argument first, selected literals only, never a variable or a truth
// constant), that positive equalities with $$false are skipped, and the shape
// of the one conclusion (literal order, every occurrence in the literal
// replaced, the added t = $$false, age, input type, premise).
#include <gtest/gtest.h>

#include <vector>

#include "Inferences/FOOLParamodulation.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::FOOLParamodulation;
using Kernel::Signature;
using Kernel::Sorts;

namespace {

// Comparing two of these compares pointers, so the expectations below rely on equal literals being
// one shared object.
typedef std::vector<Literal*> Lits;

const unsigned BOOL = Sorts::SORT_BOOLEAN;
const unsigned IND = Sorts::SORT_INDIVIDUAL;

TermList troo() { return TermList(Kernel::Term::create(Signature::FOOL_TRUE, 0, nullptr)); }
TermList fols() { return TermList(Kernel::Term::create(Signature::FOOL_FALSE, 0, nullptr)); }
// The literal a conclusion gains for the subterm t that was split, with $$false on the right.
Literal* isFalse(TermList t) { return Literal::createEquality(true, t, fols(), BOOL); }

// Selection covers a prefix, so a case puts the literals to be examined first in its list.
Clause* selected(std::initializer_list<Literal*> lits, unsigned sel)
{
  Clause* c = clause(lits);
  c->setSelected(sel);
  return c;
}

// Runs the rule on an engine that is not attached to any algorithm and drains the iterator while
// the engine is still alive.
std::vector<Clause*> conclusions(Clause* premise)
{
  FOOLParamodulation fp;
  std::vector<Clause*> res;
  Inferences::ClauseIterator it = fp.generateClauses(premise);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

// Constructed for its effect alone: it gives the symbols their boolean sorts, and has to run
// before a test builds terms with them.
struct Symbols {
  Symbols()
  {
    typeFunction("fp_g", {IND}, BOOL);
    typeFunction("fp_h", {IND}, BOOL);
    typeFunction("fp_k", {IND}, BOOL);
    // Boolean arguments under an individual result let a case place boolean subterms one level
    // below a predicate's argument.
    typeFunction("fp_f", {BOOL, BOOL}, IND);
    typeFunction("fp_bc", {}, BOOL);
  }
};

} // namespace

TEST(FOOLParamodulation, SplitsTheFirstBooleanSubtermOfTheSelectedLiterals)
{
  Symbols sym;
  TermList a = t("fp_a"), b = t("fp_b");
  TermList ga = t("fp_g", {a}), hb = t("fp_h", {b}), bc = t("fp_bc");
  TermList ha = t("fp_h", {a}), kb = t("fp_k", {b});
  TermList f = t("fp_f", {ha, kb});
  struct Case {
    const char* what;
    Clause* premise;
    Lits expected;  // empty: no conclusion
  };
  // In the fp_r case f is fp_f(fp_h(a), fp_k(b)); the walk meets fp_k(b) first, which gives
  // fp_r(fp_f(fp_h(a), $$true)) | fp_k(b) = $$false. With three selected literals, fp_q(b) has no
  // boolean subterm, fp_p(fp_h(b)) is split, and fp_p(fp_g(a)) stays as it is although selected.
  // The premises that yield a conclusion are ground, so the expected literals can be given
  // exactly.
  std::vector<Case> cases = {
      {"the example", selected({lit("fp_p", true, {ga}), lit("fp_q", true, {b})}, 1),
       {lit("fp_p", true, {troo()}), lit("fp_q", true, {b}), isFalse(ga)}},
      {"the last argument's subterm first", selected({lit("fp_r", true, {f})}, 1),
       {lit("fp_r", true, {t("fp_f", {ha, troo()})}), isFalse(kb)}},
      {"every occurrence in the literal, none elsewhere",
       selected({lit("fp_p2", true, {ga, ga}), lit("fp_p", false, {ga})}, 1),
       {lit("fp_p2", true, {troo(), troo()}), lit("fp_p", false, {ga}), isFalse(ga)}},
      {"one conclusion, from the first literal that has a subterm",
       selected({lit("fp_q", true, {b}), lit("fp_p", true, {hb}), lit("fp_p", true, {ga})}, 3),
       {lit("fp_q", true, {b}), lit("fp_p", true, {troo()}), lit("fp_p", true, {ga}), isFalse(hb)}},
      {"a negative equality with $$false is examined", selected({Literal::createEquality(false, bc, fols(), BOOL)}, 1),
       {Literal::createEquality(false, troo(), fols(), BOOL), isFalse(bc)}},
      {"b = $$false is skipped", selected({isFalse(bc), lit("fp_p", true, {ga})}, 2),
       {isFalse(bc), lit("fp_p", true, {troo()}), isFalse(ga)}},
      {"$$false = b is skipped", selected({Literal::createEquality(true, fols(), bc, BOOL)}, 1), {}},
      {"a positive equality with $$true is split", selected({Literal::createEquality(true, bc, troo(), BOOL)}, 1),
       {Literal::createEquality(true, troo(), troo(), BOOL), isFalse(bc)}},
      {"unselected literals are not looked at", selected({lit("fp_q", true, {b}), lit("fp_p", true, {ga})}, 1), {}},
      {"truth constants and variables are not split",
       selected({lit("fp_p2", true, {troo(), fols()}), lit("fp_p", true, {X(0)})}, 2), {}},
      {"a boolean literal's own atom is not a subterm", selected({lit("fp_q", true, {a})}, 1), {}},
  };
  for (const Case& c : cases) {
    // A nonzero age makes the expected 4 show that the conclusion is one older than its premise.
    c.premise->setAge(3);
    std::vector<Clause*> res = conclusions(c.premise);
    // An empty list can stand for no conclusion because an expected conclusion has at least the
    // added equality.
    if (c.expected.empty()) {
      EXPECT_TRUE(res.empty()) << c.what;
      continue;
    }
    // Stops the test on a wrong count, before res[0] is read.
    ASSERT_EQ(res.size(), 1u) << c.what;
    // Order counts here: the premise's literals keep their positions and the added equality comes
    // last.
    EXPECT_EQ(literalsOf(res[0]), c.expected) << c.what << ": " << res[0]->toString();
    EXPECT_EQ(res[0]->age(), 4u) << c.what;
    EXPECT_EQ(res[0]->inference()->rule(), Inference::FOOL_PARAMODULATION) << c.what;
    EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{c.premise})) << c.what;
  }
}

TEST(FOOLParamodulation, ConclusionKeepsThePremisesInputType)
{
  Symbols sym;
  // Built with clause() directly because the local selected() takes no input type. The literal
  // must then be selected by hand, as unselected literals yield nothing.
  Clause* premise = clause({lit("fp_p", true, {t("fp_g", {t("fp_a")})})}, Unit::CONJECTURE);
  premise->setSelected(1);
  std::vector<Clause*> res = conclusions(premise);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(res[0]->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(Kernel::Inference::ruleName(Inference::FOOL_PARAMODULATION), "FOOL paramodulation");
}
