// Normalisation: the literal, clause and unit orders, the symbol counts they
// read, and that the normal form of a problem without ties does not depend on
// the order in which its units and literals were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Signature.hpp"

#include "Shell/Normalisation.hpp"
#include "Shell/SymCounter.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "FormulaBuilders.hpp"

using namespace TestBuilders;
using Lib::env;
using Shell::Normalisation;
using Shell::SymCounter;

namespace {

typedef Lib::List<Unit*> UnitList;

UnitList* listOf(const std::vector<Unit*>& units)
{
  UnitList* res = nullptr;
  for (size_t i = units.size(); i > 0; i--) {
    res = UnitList::push(units[i - 1], res);
  }
  return res;
}

std::vector<Unit*> vectorOf(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

} // namespace

TEST(SymCounter, CountsPredicatesByPolarityAndFunctionsToAnyDepth)
{
  using namespace FormulaBuilders;
  unsigned p = pred("sc_p", 1);
  unsigned q = pred("sc_q", 0);
  unsigned f = fn("sc_f", 1);
  TermList deep = t("sc_a");
  for (int i = 0; i < 10000; i++) {
    deep = t("sc_f", {deep});
  }
  Clause* cl = clause({lit("sc_p", true, {deep}), lit("sc_p", false, {X(0)})});
  // (q => p(a)) <=> ~q, and ~(q & ~p(a))
  Formula* f1 = Iff(Imp(prop("sc_q"), pa("sc_p", {t("sc_a")})), Not(prop("sc_q")));
  Formula* f2 = Forall({0}, Not(And({prop("sc_q"), Not(pa("sc_p", {t("sc_a")}))})));
  UnitList* units = listOf({cl, unitOf(f1), unitOf(f2)});

  SymCounter counter(*env.signature);
  counter.count(units, 1);
  const SymCounter::Pred* pc = counter.getPred(p);
  const SymCounter::Pred* qc = counter.getPred(q);
  EXPECT_EQ(pc->pocc(), 2);
  EXPECT_EQ(pc->nocc(), 1);
  EXPECT_EQ(pc->docc(), 1);
  EXPECT_EQ(qc->pocc(), 0);
  EXPECT_EQ(qc->nocc(), 1);
  EXPECT_EQ(qc->docc(), 2);
  EXPECT_EQ(counter.getFun(f)->occ(), 10000);
  EXPECT_EQ(counter.getFun(fn("sc_a", 0))->occ(), 3);
  // A symbol made after the counter has no counter.
  unsigned late = pred("sc_late", 0);
  EXPECT_EQ(counter.getPred(late), nullptr);
  counter.count(lit("sc_late", true), 1, 1);
  UnitList::destroy(units);
}

TEST(Normalisation, LiteralOrder)
{
  Normalisation norm;
  Literal* pX = lit("no_p", true, {X(0)});
  Literal* qa = lit("no_q", true, {t("no_a")});
  // Same weight, polarity and arity: fewer variable occurrences first.
  EXPECT_TRUE(norm.lessThan(qa, pX));
  EXPECT_FALSE(norm.lessThan(pX, qa));
  // Lighter first, then negative before positive.
  EXPECT_TRUE(norm.lessThan(lit("no_r", true), qa));
  EXPECT_TRUE(norm.lessThan(lit("no_q", false, {t("no_b")}), qa));
  // Equalities first among literals of one weight and sign.
  EXPECT_TRUE(norm.lessThan(eq(true, t("no_a"), X(0)), lit("no_s", true, {t("no_a"), X(0)})));
  // Argument positions holding two non-variable terms decide nothing.
  EXPECT_EQ(norm.compare(lit("no_q", true, {t("no_f", {t("no_a")})}), lit("no_q", true, {t("no_f", {t("no_b")})})),
            Lib::EQUAL);
  EXPECT_EQ(norm.compare(qa, qa), Lib::EQUAL);
  // A variable is less than a term in the first position that differs in kind.
  EXPECT_EQ(norm.compare(lit("no_t", true, {X(1), t("no_a")}), lit("no_t", true, {t("no_a"), X(1)})), Lib::LESS);
}

TEST(Normalisation, FewerPositiveOccurrencesComeFirst)
{
  Literal* rare = lit("no_rare", false, {t("no_c")});
  Literal* common = lit("no_common", false, {t("no_c")});
  std::vector<Unit*> units = {clause({common, rare}), clause({lit("no_common", true, {X(0)})}),
                              clause({lit("no_common", true, {X(1)})})};
  Normalisation norm;
  UnitList* res = norm.normalise(listOf(units));
  EXPECT_EQ(literalsOf(static_cast<Clause*>(units[0])), (std::vector<Literal*>{rare, common}));
  UnitList::destroy(res);
}

TEST(Normalisation, ClauseLiteralsAreSortedInPlace)
{
  Literal* pX = lit("no_p", true, {X(0)});
  Literal* qa = lit("no_q", true, {t("no_a")});
  Clause* c1 = clause({pX, qa});
  Clause* c2 = clause({qa, pX});
  Normalisation norm;
  UnitList* res = norm.normalise(listOf({c1, c2}));
  EXPECT_EQ(literalsOf(c1), (std::vector<Literal*>{qa, pX}));
  EXPECT_EQ(literalsOf(c2), (std::vector<Literal*>{qa, pX}));
  // Literals that compare equal: one-literal clauses and formula units are untouched anyway.
  Clause* single = clause({pX});
  norm.normalise(single);
  EXPECT_EQ(literalsOf(single), (std::vector<Literal*>{pX}));
  UnitList::destroy(res);
}

TEST(Normalisation, UnitOrder)
{
  using namespace FormulaBuilders;
  Clause* axiomLong = clause({lit("nu_a", true), lit("nu_b", true)});
  Clause* axiomShort = clause({lit("nu_c", true, {X(0)})});
  Unit* axiomFormula = unitOf(prop("nu_d"));
  Clause* goal = clause({lit("nu_e", true), lit("nu_f", true), lit("nu_g", true)}, Unit::NEGATED_CONJECTURE);
  Unit* goalFormula = unitOf(prop("nu_h"), Unit::CONJECTURE);

  Normalisation norm;
  UnitList* res = norm.normalise(listOf({axiomFormula, axiomLong, goalFormula, axiomShort, goal}));
  EXPECT_EQ(vectorOf(res), (std::vector<Unit*>{goal, goalFormula, axiomShort, axiomLong, axiomFormula}));
  UnitList::destroy(res);

  EXPECT_EQ(norm.normalise(static_cast<UnitList*>(nullptr)), nullptr);
}

TEST(Normalisation, FormulaOrderWalksSubformulasInStep)
{
  using namespace FormulaBuilders;
  Normalisation norm;
  // The connective numbers decide first: an atom before a conjunction.
  EXPECT_EQ(norm.compare(prop("nf_p"), And({prop("nf_p"), prop("nf_q")})), Lib::LESS);
  // Fewer bound variables first.
  EXPECT_EQ(norm.compare(Forall({0}, pa("nf_r", {X(0), X(0)})), Forall({0, 1}, pa("nf_r", {X(0), X(1)}))),
            Lib::LESS);
  // The second subformulas decide: an atom before a negation.
  EXPECT_EQ(norm.compare(Not(prop("nf_p")), Not(Not(prop("nf_p")))), Lib::LESS);
  Formula* same = And({prop("nf_p"), prop("nf_q")});
  EXPECT_EQ(norm.compare(same, same), Lib::EQUAL);
}

TEST(Normalisation, NormalFormDoesNotDependOnTheInputOrder)
{
  // Clauses that the orders tell apart completely: every unit position and
  // every literal position of the result is decided without a tie.
  std::vector<std::vector<Literal*>> axioms = {
    {lit("ni_p", true, {X(0)}), lit("ni_q", true, {t("ni_a")})},
    {lit("ni_r", false, {t("ni_f", {X(0)}), X(1)})},
    {lit("ni_s", true), lit("ni_t", false, {t("ni_a"), t("ni_b")}), eq(true, t("ni_g", {X(2)}), X(3))},
    {lit("ni_u", true, {t("ni_b"), X(0), X(1)}), lit("ni_u", false, {X(1), t("ni_b"), X(0)}),
     lit("ni_v", true, {t("ni_f", {t("ni_f", {t("ni_a")})})}), lit("ni_w", false)},
  };
  std::vector<std::vector<Literal*>> goals = {
    {lit("ni_q", false, {t("ni_b")}), lit("ni_p", false, {t("ni_f", {X(0)})})},
  };

  auto normalForm = [&](unsigned rotation, bool reverseLiterals) {
    std::vector<Unit*> units;
    auto add = [&](std::vector<Literal*> lits, Unit::InputType type) {
      if (reverseLiterals) {
        std::reverse(lits.begin(), lits.end());
      } else {
        std::rotate(lits.begin(), lits.begin() + (rotation % lits.size()), lits.end());
      }
      Lib::Stack<Literal*> st;
      for (Literal* l : lits) {
        st.push(l);
      }
      units.push_back(Clause::fromStack(st, type, new Inference(Inference::INPUT)));
    };
    for (auto& a : axioms) {
      add(a, Unit::AXIOM);
    }
    for (auto& g : goals) {
      add(g, Unit::NEGATED_CONJECTURE);
    }
    std::rotate(units.begin(), units.begin() + (rotation % units.size()), units.end());
    if (reverseLiterals) {
      std::reverse(units.begin(), units.end());
    }
    Normalisation norm;
    UnitList* res = norm.normalise(listOf(units));
    std::vector<std::vector<Literal*>> form;
    for (Unit* u : vectorOf(res)) {
      form.push_back(literalsOf(static_cast<Clause*>(u)));
    }
    UnitList::destroy(res);
    return form;
  };

  std::vector<std::vector<Literal*>> expected = normalForm(0, false);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(expected[0], (std::vector<Literal*>{lit("ni_q", false, {t("ni_b")}), lit("ni_p", false, {t("ni_f", {X(0)})})}));
  for (unsigned rotation = 1; rotation < 5; rotation++) {
    EXPECT_EQ(normalForm(rotation, false), expected) << rotation;
  }
  EXPECT_EQ(normalForm(0, true), expected);
}

TEST(Normalisation, DeepFormulasAreCountedAndComparedWithoutRecursion)
{
  using namespace FormulaBuilders;
  const int depth = 200000;
  auto deep = [&](const char* leaf) {
    Formula* f = pa("nd_p", {t(leaf)});
    for (int i = 0; i < depth; i++) {
      f = (i % 2) ? Not(f) : Or({f, prop("nd_q")});
    }
    return f;
  };
  Formula* f1 = deep("nd_a");
  Formula* f2 = deep("nd_b");
  UnitList* units = listOf({unitOf(f1), unitOf(f2)});
  SymCounter counter(*env.signature);
  counter.count(units, 1);
  const SymCounter::Pred* q = counter.getPred(pred("nd_q", 0));
  // Under the alternating negations the disjuncts sit at both polarities in turn.
  EXPECT_EQ(q->pocc() + q->nocc(), 2 * depth / 2);
  Normalisation norm;
  EXPECT_EQ(norm.compare(f1, f2), Lib::EQUAL);
  UnitList::destroy(units);
}
