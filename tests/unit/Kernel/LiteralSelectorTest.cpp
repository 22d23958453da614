// Literal selection: the factory's table (lookahead numbers included) and its
// errors, the priority groups (answer literals last), reversed polarity, maximal selection, best and
// complete best selection with their comparator chains, the colour guarantee,
// and the comparators, NormalizedLinearComparatorByWeight included.
#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>
#include <vector>

#include "Kernel/BestLiteralSelector.hpp"
#include "Kernel/KBO.hpp"
#include "Kernel/LiteralComparators.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Kernel/Problem.hpp"
#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Kernel::LiteralComparators;
using namespace SubstTest;
using Lib::env;

namespace {

/** A KBO over the symbols made so far and a selector of a given number over it. */
struct Selection {
  // The number goes to the factory unchanged, so a negative one gives a selector with reversed
  // polarity.
  explicit Selection(int number) : kbo(problem, opts), selector(LiteralSelector::getSelector(kbo, opts, number)) {}
  // The selector was built over kbo, so it is deleted here in the destructor body, before the
  // members are destroyed.
  ~Selection() { delete selector; }

  /** Selects in @b c and returns the selected literals, in order. */
  std::vector<Literal*> select(Clause* c, unsigned eligible = 0)
  {
    // Selection works in place: it reorders the clause and sets its selected count, so the result
    // is the prefix of that length. Passing 0 for eligible puts no limit on the candidates.
    selector->select(c, eligible);
    return std::vector<Literal*>(c->literals(), c->literals() + c->numSelected());
  }

  // Members are initialised in declaration order, and kbo needs opts and problem while selector
  // needs kbo, so this order must stay.
  Shell::Options opts;
  Problem problem;
  KBO kbo;
  LiteralSelector* selector;
};

std::vector<Literal*> literals(Clause* c) { return std::vector<Literal*>(c->literals(), c->literals() + c->length()); }

/** The first positions of the whole clause, with the selected count. */
struct Outcome {
  // Holding the order of all literals, not just the selected ones, lets a test also notice when
  // the unselected rest is shuffled.
  std::vector<Literal*> order;
  unsigned selected;
  bool operator==(const Outcome& o) const { return order == o.order && selected == o.selected; }
};

} // namespace

TEST(LiteralSelectorFactory, EveryNumberOfTheTable)
{
  Shell::Options opts;
  Problem problem;
  KBO kbo(problem, opts);
  struct Case {
    int number;
    // A reference is needed because type_info objects cannot be copied; the objects that typeid
    // refers to live until the program ends.
    const std::type_info& type;
  };
  for (const Case& c : std::vector<Case>{
         {0, typeid(TotalLiteralSelector)},
         {1, typeid(MaximalLiteralSelector)},
         {2, typeid(CompleteBestLiteralSelector<Chain2>)},
         {3, typeid(CompleteBestLiteralSelector<Chain3>)},
         {4, typeid(CompleteBestLiteralSelector<Chain4>)},
         {10, typeid(CompleteBestLiteralSelector<Chain10>)},
         {1002, typeid(BestLiteralSelector<Chain2>)},
         {1003, typeid(BestLiteralSelector<Chain3>)},
         {1004, typeid(BestLiteralSelector<Chain4>)},
         {1010, typeid(BestLiteralSelector<Chain10>)},
       }) {
    for (int sign : {1, -1}) {
      LiteralSelector* s = LiteralSelector::getSelector(kbo, opts, sign * c.number);
      // Applied to the dereferenced pointer, typeid gives the dynamic type, and the comparison
      // demands exactly that class, where a dynamic_cast would also accept a derived one.
      EXPECT_EQ(typeid(*s), c.type) << sign * c.number;
      // Zero has no negative, so its second round asks for number 0 again and must still report
      // normal polarity.
      EXPECT_EQ(s->reversePolarity(), sign < 0 && c.number != 0) << sign * c.number;
      delete s;
    }
  }
}

TEST(LiteralSelectorFactory, UndefinedAndLookaheadNumbers)
{
  Shell::Options opts;
  Problem problem;
  KBO kbo(problem, opts);
  // Most of these sit next to defined numbers. INT_MIN is included because its negation does not
  // fit an int, yet it must end in the same exception.
  for (int n : {5, 12, 1000, 1005, -5, 2000, INT_MIN, INT_MAX}) {
    try {
      // The delete runs only if a selector is wrongly returned, so that failure does not leak it.
      delete LiteralSelector::getSelector(kbo, opts, n);
      ADD_FAILURE() << n << " was accepted";
    } catch (const Lib::InvalidOperationException& e) {
      EXPECT_EQ(e.msg(), "Undefined selection function") << n;
    }
  }
  for (int n : {11, 1011, -11, -1011}) {
    LiteralSelector* s = LiteralSelector::getSelector(kbo, opts, n);
    auto* lookahead = dynamic_cast<LookaheadLiteralSelector*>(s);
    ASSERT_NE(lookahead, nullptr) << n;
    // The sign affects polarity alone: 11 and -11 are both complete, 1011 and -1011 both
    // incomplete.
    EXPECT_EQ(lookahead->isComplete(), n == 11 || n == -11) << n;
    EXPECT_EQ(s->reversePolarity(), n < 0) << n;
    delete s;
  }
}

TEST(LiteralSelectorSelect, EmptyUnitAndEligiblePrefix)
{
  Selection total(0);
  Clause* empty = clause({});
  EXPECT_TRUE(total.select(empty).empty());
  Literal* pa = lit("ls_p", {t("ls_a")});
  EXPECT_EQ(total.select(clause({pa})), std::vector<Literal*>{pa});

  Literal* l0 = neg("ls_q", {t("ls_a")});
  Literal* l1 = lit("ls_q", {t("ls_b")});
  Literal* l2 = neg("ls_r", {t("ls_f", {t("ls_a")})});
  Literal* l3 = neg("ls_r", {t("ls_f", {t("ls_f", {t("ls_a")})})});
  // With a limit of 2 only l0 and l1 may move or be selected. The literals behind them are
  // negative and heavier, which gives a selector that ignored the limit a reason to pick them.
  for (int number : {0, 1, 2, 10, 1002, 1010}) {
    Selection s(number);
    Clause* c = clause({l0, l1, l2, l3});
    s.select(c, 2);
    EXPECT_EQ((*c)[2], l2) << number;
    EXPECT_EQ((*c)[3], l3) << number;
    // Only an upper bound is checked, since the selectors differ in how many of the two eligible
    // literals they take.
    EXPECT_LE(c->numSelected(), 2u) << number;
  }
}

TEST(LiteralSelectorSelect, AnswerLiteralsOnlyWhenNothingElse)
{
  unsigned ans = pred("ls_ans", 1);
  // The mark is set on the symbol in the shared signature and is not undone, so other tests should
  // not reuse ls_ans as an ordinary predicate.
  env.signature->predicateSymbol(ans)->markAnswerPredicate();
  Literal* a1 = lit("ls_ans", {X(0)});
  Literal* a2 = lit("ls_ans", {t("ls_a")});
  Literal* a3 = neg("ls_ans", {X(1)});
  Literal* ordinary = lit("ls_p", {t("ls_a")});
  for (int number : {0, 1, 2, 1002}) {
    Selection s(number);
    // The ordinary literal stands between two answer literals, so it has to be moved to the front.
    // Even number 0, which otherwise takes everything, leaves the answer literals out.
    Clause* c = clause({a1, ordinary, a2});
    EXPECT_EQ(s.select(c), std::vector<Literal*>{ordinary}) << number;
    EXPECT_EQ((*c)[0], ordinary);
  }
  Selection total(0);
  Clause* onlyAnswers = clause({a1, a2, a3});
  EXPECT_EQ(total.select(onlyAnswers).size(), 3u);
}

TEST(LiteralSelectorPolarity, NegativeNumbersReverseNonEqualityLiterals)
{
  Literal* pX = lit("lp_p", {X(0)});
  Literal* qY = lit("lp_q", {X(1)});
  Literal* npX = neg("lp_p", {X(0)});
  Literal* eqab = eq(t("lp_a"), t("lp_b"));
  {
    Selection reversed(-1);
    // Reversed, p(X) and q(Y) both count as negative, so one of them is enough. With the plain
    // selector at the end of the test they are positive and both maximal, and both are selected.
    EXPECT_EQ(reversed.select(clause({pX, qY})), std::vector<Literal*>{pX});
    EXPECT_FALSE(reversed.selector->isPositiveForSelection(pX));
    EXPECT_TRUE(reversed.selector->isPositiveForSelection(npX));
    // Equalities keep their own polarity under a negative number.
    EXPECT_TRUE(reversed.selector->isPositiveForSelection(eqab));
    // Both count as positive: the maximal one is taken, not the equality as a negative literal.
    EXPECT_EQ(reversed.select(clause({eqab, npX})), std::vector<Literal*>{npX});
  }
  Selection plain(1);
  EXPECT_EQ(plain.select(clause({pX, qY})), (std::vector<Literal*>{pX, qY}));
}

TEST(LiteralSelectorMaximal, OneNegativeElseAllMaximal)
{
  TermList a = t("lm_a");
  Literal* npa = neg("lm_p", {a});
  Literal* nqa = neg("lm_q", {a});
  Literal* rfa = lit("lm_r", {t("lm_f", {a})});
  Literal* pX = lit("lm_p", {X(0)});
  Literal* qY = lit("lm_q", {X(1)});
  Literal* pfa = lit("lm_p", {t("lm_f", {a})});
  Selection s(1);
  std::vector<Literal*> sel = s.select(clause({npa, nqa, rfa}));
  ASSERT_EQ(sel.size(), 1u);
  // Either negative literal is acceptable, as the test does not fix which one wins. The point is
  // that the heavier positive r(f(a)) is passed over.
  EXPECT_TRUE(sel[0] == npa || sel[0] == nqa);
  // The two literals have different variables, so neither is greater than the other in the
  // ordering and both are maximal.
  EXPECT_EQ(s.select(clause({pX, qY})), (std::vector<Literal*>{pX, qY}));
  // p(a) is below p(f(a)); the maximal literal moves to the front.
  Clause* c = clause({lit("lm_p", {a}), pfa});
  EXPECT_EQ(s.select(c), std::vector<Literal*>{pfa});
}

TEST(LiteralSelectorBest, SelectsTheBestAloneAtTheFront)
{
  TermList a = t("lb_a");
  TermList b = t("lb_b");
  Literal* pa = lit("lb_p", {a});
  Literal* pfa = lit("lb_p", {t("lb_f", {a})});
  Selection s1002(1002);
  Clause* c = clause({pa, pfa});
  EXPECT_EQ(s1002.select(c), std::vector<Literal*>{pfa});
  EXPECT_EQ(literals(c), (std::vector<Literal*>{pfa, pa}));

  // Chain 10: a negative equality beats every transparent non-equality literal.
  TermList heavy = t("lb_f", {t("lb_f", {t("lb_f", {a})})});
  Literal* neqab = eq(a, b, false);
  Literal* ph = lit("lb_p", {heavy});
  Literal* nqh = neg("lb_q", {heavy});
  // The negative signs change nothing here because an equality is not flipped. The complete
  // variants may also select it alone, as it is negative.
  for (int number : {10, 1010, -10, -1010}) {
    Selection s(number);
    EXPECT_EQ(s.select(clause({ph, nqh, neqab})), std::vector<Literal*>{neqab}) << number;
  }
  // Under -1010 the Negative criterion sees flipped polarity.
  Literal* npa = neg("lb_p", {a});
  Literal* qa = lit("lb_q", {a});
  Selection straight(1010);
  EXPECT_EQ(straight.select(clause({npa, qa})), std::vector<Literal*>{npa});
  Selection flipped(-1010);
  // With flipped polarity q(a) counts as negative and ~p(a) as positive, so the choice is the
  // opposite of the one under 1010.
  EXPECT_EQ(flipped.select(clause({npa, qa})), std::vector<Literal*>{qa});
}

TEST(LiteralSelectorCompleteBest, NegativeBeforeTheLastMaximalElseTheMaximal)
{
  TermList a = t("lc_a");
  Literal* pfa = lit("lc_p", {t("lc_f", {a})});
  Literal* nqa = neg("lc_q", {a});
  Literal* A = lit("lc_p", {t("lc_f", {t("lc_f", {X(0)})})});
  Literal* B = neg("lc_q", {t("lc_f", {X(1)})});
  Literal* C = lit("lc_r", {X(2)});
  Literal* pX = lit("lc_p", {X(0)});
  Literal* qY = lit("lc_q", {X(1)});
  Literal* small = lit("lc_p", {a});
  Literal* m1 = lit("lc_q", {t("lc_f", {X(0)})});
  Literal* m2 = lit("lc_s", {t("lc_f", {X(1)})});
  struct Case {
    const char* what;
    std::vector<Literal*> clause;
    Outcome expected;
  };
  // In the first row p(f(a)) is selected alone although ~q(a) is negative, because it is the only
  // maximal literal. In the second, A, B and C have different variables and are all maximal, yet
  // the negative B suffices alone. Without such a negative literal, all maximal ones are selected,
  // as in the last two rows.
  for (const Case& c : std::vector<Case>{
         {"the only maximal literal ranks first", {nqa, pfa}, {{pfa, nqa}, 1}},
         {"a negative literal ranked before the last maximal one", {C, A, B}, {{B, A, C}, 1}},
         {"every literal maximal and positive: nothing moves", {pX, qY}, {{pX, qY}, 2}},
         {"maximal literals to the front in ranking order", {small, m1, m2}, {{m2, m1, small}, 2}},
       }) {
    Selection s(2);
    Clause* cl = Kernel::Clause::fromStack(
        [&] {
          Lib::Stack<Literal*> st;
          for (Literal* l : c.clause) {
            st.push(l);
          }
          return st;
        }(),
        Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    s.select(cl);
    EXPECT_EQ((Outcome{literals(cl), cl->numSelected()}), c.expected) << c.what;
  }
}

TEST(LiteralSelectorColour, SomeColouredLiteralIsSelected)
{
  // The flag is global, so it is put back at the end. Checks in between should stay non-fatal,
  // since a failing ASSERT would return before the restore and leave colours on for later tests.
  bool saved = env.colorsInUse;
  env.colorsInUse = true;
  unsigned left = pred("lk_left", 1);
  env.signature->predicateSymbol(left)->addColor(COLOR_LEFT);
  TermList a = t("lk_a");
  Literal* coloured = lit("lk_left", {a});
  Literal* nqa = neg("lk_q", {a});
  Literal* pa = lit("lk_p", {a});
  {
    Selection maximal(1);
    Clause* c = clause({nqa, pa, coloured});
    // The negative literal alone would do, as the transparent clause below shows. The coloured one
    // is added behind it, ahead of p(a), which stays unselected.
    EXPECT_EQ(maximal.select(c), (std::vector<Literal*>{nqa, coloured}));
    Clause* transparent = clause({nqa, pa});
    EXPECT_EQ(maximal.select(transparent), std::vector<Literal*>{nqa});
    // Beyond the eligible prefix nothing is added.
    Clause* late = clause({nqa, pa, coloured});
    EXPECT_EQ(maximal.select(late, 2), std::vector<Literal*>{nqa});
    // The best selectors rank coloured literals first.
    Selection best(1010);
    EXPECT_EQ(best.select(clause({nqa, pa, coloured})), std::vector<Literal*>{coloured});
  }
  env.colorsInUse = saved;
}

TEST(LiteralComparatorsLex, PredicateThenFirstDifferingSubterm)
{
  LexComparator lex;
  Literal* pX = lit("lx_p", {X(0)});
  Literal* qX = lit("lx_q", {X(0)});
  struct Case {
    Literal *l1, *l2;
    Lib::Comparison expected;
  };
  // The predicate decides first, then polarity with positive above negative, then the arguments
  // from the left. In the fifth row the equal f(X0) is passed and X1 against X2 decides; in the
  // sixth g against f decides before their arguments are looked at.
  for (const Case& c : std::vector<Case>{
         {qX, pX, Lib::GREATER},
         {pX, neg("lx_p", {X(0)}), Lib::GREATER},
         {lit("lx_p", {t("lx_f", {X(0)})}), lit("lx_p", {X(1)}), Lib::GREATER},
         {pX, lit("lx_p", {X(1)}), Lib::LESS},
         {lit("lx_r", {t("lx_f", {X(0)}), X(1)}), lit("lx_r", {t("lx_f", {X(0)}), X(2)}), Lib::LESS},
         {lit("lx_r", {t("lx_g", {X(0)}), X(1)}), lit("lx_r", {t("lx_f", {X(3)}), X(1)}), Lib::GREATER},
         {pX, pX, Lib::EQUAL},
       }) {
    EXPECT_EQ(lex.compare(c.l1, c.l2), c.expected) << c.l1->toString() << " vs " << c.l2->toString();
    // Swapping the arguments must negate the result. This relies on LESS and GREATER being
    // opposite values and EQUAL being zero.
    EXPECT_EQ(lex.compare(c.l2, c.l1), static_cast<Lib::Comparison>(-c.expected));
  }
}

TEST(LiteralComparatorsChains, CriteriaInChainOrder)
{
  Chain3 chain3;
  Literal* xEqA = eq(X(0), t("lh_a"));
  Literal* nr = neg("lh_r", {X(0), X(1)});
  // The literal ~lh_r(X0, X1) wins despite having two top-level variables against one, so a
  // criterion ahead of that count decides.
  EXPECT_EQ(chain3.compare(xEqA, nr), Lib::LESS);
  // Both literals contain one variable, but in the first it is a direct argument and in the second
  // it is inside f, which ranks higher.
  EXPECT_EQ(chain3.compare(lit("lh_p", {X(0), t("lh_a")}), lit("lh_p", {t("lh_f", {X(0)}), t("lh_a")})), Lib::LESS);

  LeastVariables leastVariables;
  Literal* xEqY = eq(X(0), X(1));
  EXPECT_EQ(leastVariables.compare(xEqY, lit("lh_t", {X(0), X(1), X(2)})), Lib::GREATER);
  // Occurrences are counted, not distinct variables: t(X0, X0, a) has two, just like X0 = X1.
  EXPECT_EQ(leastVariables.compare(xEqY, lit("lh_t", {X(0), X(0), t("lh_a")})), Lib::EQUAL);
  EXPECT_EQ(leastVariables.compare(xEqY, lit("lh_u", {X(0)})), Lib::LESS);

  LeastDistinctVariables distinct;
  // Here repeats do not count: three occurrences of X0 are one distinct variable, which beats the
  // two in q2(X0, X1).
  EXPECT_EQ(distinct.compare(lit("lh_t", {X(0), X(0), X(0)}), lit("lh_q2", {X(0), X(1)})), Lib::GREATER);
}

TEST(LiteralComparatorsNormalized, VariantsCompareEqual)
{
  NormalizedLinearComparatorByWeight<false> withPolarity;
  NormalizedLinearComparatorByWeight<true> ignoringPolarity;
  Literal* pXY = lit("ln_p", {X(0), X(1)});
  Literal* pYX = lit("ln_p", {X(1), X(0)});
  Literal* pXX = lit("ln_p", {X(0), X(0)});
  // Variables are compared by order of first occurrence, not by number, so p(X0, X1) and p(X1, X0)
  // look the same.
  EXPECT_EQ(withPolarity.compare(pXY, pYX), Lib::EQUAL);
  // The first arguments agree after renaming; at the second, a new variable ranks below a repeated
  // one.
  EXPECT_EQ(withPolarity.compare(pXY, pXX), Lib::LESS);
  EXPECT_EQ(withPolarity.compare(pXX, pXY), Lib::GREATER);
  Literal* npXY = neg("ln_p", {X(3), X(4)});
  EXPECT_EQ(withPolarity.compare(pXY, npXY), Lib::GREATER);
  // With the flag set to true the sign is ignored, and the different variables X3 and X4 do not
  // matter either.
  EXPECT_EQ(ignoringPolarity.compare(pXY, npXY), Lib::EQUAL);
  // Heavier first, then the larger functor.
  EXPECT_EQ(withPolarity.compare(lit("ln_p", {t("ln_f", {X(0)}), X(1)}), pXY), Lib::GREATER);
  EXPECT_EQ(withPolarity.compare(lit("ln_q", {X(0), X(1)}), pXY), Lib::GREATER);
  // Equalities are compared in their variable-normalised forms.
  TermList fa = t("ln_f", {t("ln_a")});
  EXPECT_EQ(withPolarity.compare(eq(X(0), fa), eq(X(5), fa)), Lib::EQUAL);
  // The comparator takes plain terms as well as literals, with the same treatment of variables.
  EXPECT_EQ(withPolarity.compare(t("ln_f", {X(2)}).term(), t("ln_f", {X(7)}).term()), Lib::EQUAL);
}
