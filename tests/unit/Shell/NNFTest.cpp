// Negation normal forms: ENNF keeps equivalences and exclusive ors (a negated
// one turns into the other), NNF expands them; negations go into the literals,
// implications become disjunctions, unchanged formulas and units come back as
// themselves.
#include <gtest/gtest.h>

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/NNF.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Shell::NNF;

namespace {

TEST(NNF, NormalFormsOfEquivalencesAndExclusiveOrs)
{
  struct Case {
    Formula* input;
    bool extended;
    const char* text;
  };
  Formula* p = prop("p");
  Formula* q = prop("q");
  Formula* r = prop("r");
  for (const Case& c : {
           // The outer negation is absorbed by turning <=> into <~>, so neither side is negated;
           // only the inner q => r is rewritten, to ~q | r.
           Case{Not(Iff(p, Imp(q, r))), true, "p <~> (~q | r)"},
           Case{Iff(p, q), false, "(~p | q) & (~q | p)"},
           Case{Not(Xor(p, q)), true, "p <=> q"},
           Case{Not(Xor(p, q)), false, "(~p | q) & (~q | p)"},
           Case{Xor(p, q), false, "(p | q) & (~p | ~q)"},
           Case{Not(Imp(p, q)), true, "p & ~q"},
           Case{Not(And({p, Or({q, r})})), true, "~p | (~q & ~r)"},
       }) {
    // Passing true asks for the normal form of the formula itself. For ~(p <~> q), ennf stops at p
    // <=> q, while nnf goes on to the same conjunction it gives for p <=> q.
    Formula* out = c.extended ? NNF::ennf(c.input, true) : NNF::nnf(c.input, true);
    EXPECT_EQ(out->toString(), c.text) << c.input->toString();
  }
}

TEST(NNF, NegatedQuantifierSwapsAndKeepsTheVariableList)
{
  Formula* all = Forall({0}, pa("p", {X(0)}));
  Formula* out = NNF::ennf(Not(all), true);
  ASSERT_EQ(out->connective(), EXISTS);
  EXPECT_EQ(out->vars(), all->vars());
  EXPECT_EQ(out->toString(), "? [X0] : ~p(X0)");
}

TEST(NNF, FormulasAlreadyInNormalFormComeBackThemselves)
{
  Formula* iff = Iff(prop("p"), prop("q"));
  EXPECT_EQ(NNF::ennf(iff, true), iff);
  // Nothing inside this equivalence needs rewriting, so ennf can hand back the same pointer; nnf
  // has to expand it and therefore builds a new formula.
  EXPECT_NE(NNF::nnf(iff, true), iff);
  for (Formula* f : {prop("p"), And({prop("p"), prop("q")}), Forall({0}, Or({pa("p", {X(0)}), prop("q")})),
                     True(), False()}) {
    FormulaUnit* u = unitOf(f);
    EXPECT_EQ(NNF::ennf(u), u) << f->toString();
    EXPECT_EQ(NNF::nnf(u), u) << f->toString();
  }
  FormulaList* l = flist({prop("p"), prop("q")});
  EXPECT_EQ(NNF::ennf(l, true), l);
  // The cast picks the list overload; a bare nullptr would fit the Formula pointer overload
  // equally well.
  EXPECT_EQ(NNF::nnf(static_cast<FormulaList*>(nullptr), false), nullptr);
}

TEST(NNF, NegatedConstantsBecomeTheSharedOpposites)
{
  EXPECT_EQ(NNF::ennf(Not(True()), true), Formula::falseFormula());
  EXPECT_EQ(NNF::nnf(Not(False()), true), Formula::trueFormula());
}

TEST(NNF, ImplicationAlwaysGivesANewTwoElementDisjunction)
{
  Formula* imp = Imp(prop("p"), Or({prop("q"), prop("r")}));
  Formula* out = NNF::ennf(imp, true);
  ASSERT_EQ(out->connective(), OR);
  // A right side that is itself a disjunction is not merged: the arguments are ~p and q | r, not
  // three literals.
  EXPECT_EQ(length(out->args()), 2u);
  EXPECT_EQ(out->toString(), "~p | (q | r)");
}

TEST(NNF, ChangedUnitRecordsItsRule)
{
  // A negation node over an atom is not yet normal, because the negation belongs in the literal,
  // so both transformations build a new unit here.
  FormulaUnit* in = unitOf(Not(prop("p")), Unit::CONJECTURE);
  FormulaUnit* e = NNF::ennf(in);
  FormulaUnit* n = NNF::nnf(in);
  EXPECT_EQ(e->inference()->rule(), Inference::ENNF_TRANSFORMATION);
  EXPECT_EQ(n->inference()->rule(), Inference::NNF_TRANSFORMATION);
  EXPECT_EQ(onlyPremise(e), in);
  EXPECT_EQ(e->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(e->formula()->toString(), "~p");
}

} // namespace
