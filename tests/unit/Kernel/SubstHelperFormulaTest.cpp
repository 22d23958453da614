// Substitution into formulas and into the special terms that carry formulas:
// rebuilt nodes only where something changed (unchanged subformulas and list
// suffixes shared with the input), quantified variables renamed through the
// applicator, if-then-else, let and formula terms always rebuilt, the order in
// which the applicator sees the variables, formulas and special terms nested
// far deeper than a recursive walk could go, and formula instances from a
// literal match.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Substitution.hpp"
#include "Kernel/Term.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using namespace TestBuilders;

namespace {

Formula* p1(const char* name, TermList arg) { return atom(lit(name, true, { arg })); }
Formula* p2(const char* name, TermList a1, TermList a2) { return atom(lit(name, true, { a1, a2 })); }

std::vector<int> elements(const VarList* l)
{
  std::vector<int> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/** Maps every variable to itself and records the order in which it is asked. */
struct Recorder {
  TermList apply(unsigned var)
  {
    seen.push_back(var);
    return X(var);
  }
  std::vector<unsigned> seen;
};

/** Numbers variables 0, 1, 2, ... in the order of first sight, as the renamings do. */
struct FirstSightNumbering {
  TermList apply(unsigned var)
  {
    for (size_t i = 0; i < order.size(); i++) {
      if (order[i] == var) {
        return X(static_cast<unsigned>(i));
      }
    }
    order.push_back(var);
    return X(static_cast<unsigned>(order.size() - 1));
  }
  std::vector<unsigned> order;
};

} // namespace

// ---------------------------------------------------------------- quantifiers and sharing

TEST(SubstHelperFormula, QuantifiedVariablesAreRenamedIntoAReversedList)
{
  Substitution s;
  s.bind(0, X(5));
  s.bind(1, X(6));
  Formula* f = Forall({ 0, 1 }, p2("p", X(0), X(1)));
  Formula* r = SubstHelper::apply(f, s);
  ASSERT_NE(r, f);
  EXPECT_EQ(r->connective(), FORALL);
  EXPECT_EQ(elements(r->vars()), std::vector<int>({ 6, 5 }));
  EXPECT_EQ(r->toString(), "! [X6,X5] : p(X5,X6)");
  // The input is untouched.
  EXPECT_EQ(f->toString(), "! [X0,X1] : p(X0,X1)");

  // A free variable changes below unchanged bound ones: a new node, a new list.
  Substitution free;
  free.bind(2, t("a"));
  Formula* g = Exists({ 0 }, p2("p", X(0), X(2)));
  Formula* rg = SubstHelper::apply(g, free);
  ASSERT_NE(rg, g);
  EXPECT_EQ(rg->connective(), EXISTS);
  EXPECT_NE(rg->vars(), g->vars());
  EXPECT_EQ(rg->toString(), "? [X0] : p(X0,a)");

  // Only a bound variable changes: still a new node over the same subformula.
  Substitution bound;
  bound.bind(3, X(4));
  Formula* h = Forall({ 3 }, prop("q"));
  Formula* rh = SubstHelper::apply(h, bound);
  ASSERT_NE(rh, h);
  EXPECT_EQ(rh->qarg(), h->qarg());
  EXPECT_EQ(elements(rh->vars()), std::vector<int>({ 4 }));
}

TEST(SubstHelperFormula, UnchangedFormulasComeBackAsTheSameObject)
{
  Substitution s;
  s.bind(9, t("a"));
  Formula* f = Forall({ 0 },
                      And({ p1("p", X(0)), new NegatedFormula(p1("q", X(1))),
                             new BinaryFormula(IFF, prop("r"), Formula::trueFormula()),
                             Formula::falseFormula() }));
  EXPECT_EQ(SubstHelper::apply(f, s), f);
  FormulaList* l = flist({ p1("p", X(0)), prop("r") });
  EXPECT_EQ(SubstHelper::applyImpl<false>(l, s, false), l);
  EXPECT_EQ(SubstHelper::applyImpl<false>(static_cast<FormulaList*>(nullptr), s, false), nullptr);
}

TEST(SubstHelperFormula, OnlyWhatChangedIsRebuilt)
{
  Substitution s;
  s.bind(1, t("a"));

  Formula* kept = prop("r");
  Formula* imp = new BinaryFormula(IMP, kept, p1("q", X(1)));
  Formula* ri = SubstHelper::apply(imp, s);
  ASSERT_NE(ri, imp);
  EXPECT_EQ(ri->connective(), IMP);
  EXPECT_EQ(ri->left(), kept);
  EXPECT_EQ(ri->toString(), "r => q(a)");

  Formula* n = new NegatedFormula(p1("q", X(1)));
  Formula* rn = SubstHelper::apply(n, s);
  ASSERT_NE(rn, n);
  EXPECT_EQ(rn->toString(), "~q(a)");

  // New cells up to the last changed element, the rest of the list shared.
  Formula* first = p1("p", X(0));
  Formula* last = prop("r");
  FormulaList* l = flist({ first, p1("q", X(1)), last });
  FormulaList* rl = SubstHelper::applyImpl<false>(l, s, false);
  ASSERT_NE(rl, l);
  EXPECT_EQ(rl->head(), first);
  EXPECT_NE(rl->tail(), l->tail());
  EXPECT_EQ(rl->tail()->head()->toString(), "q(a)");
  EXPECT_EQ(rl->tail()->tail(), l->tail()->tail());

  Formula* j = new JunctionFormula(OR, flist({ p1("q", X(1)), first, last }));
  Formula* rj = SubstHelper::apply(j, s);
  ASSERT_NE(rj, j);
  EXPECT_EQ(rj->connective(), OR);
  EXPECT_EQ(rj->args()->tail(), j->args()->tail());
  EXPECT_EQ(rj->toString(), "q(a) | p(X0) | r");

  // A boolean-term node is new after every application.
  Formula* bt = new BoolTermFormula(X(7));
  Formula* rbt = SubstHelper::apply(bt, s);
  EXPECT_NE(rbt, bt);
  EXPECT_EQ(rbt->getBooleanTerm(), X(7));
  s.bind(7, X(8));
  EXPECT_EQ(SubstHelper::apply(bt, s)->getBooleanTerm(), X(8));
}

TEST(SubstHelperFormula, QuantifiedVariableMappedToANonVariableIsRefused)
{
  Substitution s;
  s.bind(0, t("a"));
  Formula* f = Forall({ 0 }, p1("p", X(0)));
  EXPECT_THROW(SubstHelper::apply(f, s), Lib::InvalidOperationException);
  // The pooled work stacks are intact afterwards.
  Substitution ok;
  ok.bind(1, t("b"));
  EXPECT_EQ(SubstHelper::apply(Forall({ 0 }, p2("p", X(0), X(1))), ok)->toString(), "! [X0] : p(X0,b)");
}

// ---------------------------------------------------------------- special terms

TEST(SubstHelperFormula, IfThenElseTermsInFormulasAreSubstitutedThroughout)
{
  Substitution s;
  s.bind(0, t("a"));
  s.bind(1, t("b"));
  Term* ite = Term::createITE(p1("q", X(0)), X(0), t("f", { X(1) }));
  Formula* f = Forall({ 2 }, p2("p", TermList(ite), X(2)));
  Formula* r = SubstHelper::apply(f, s);
  EXPECT_EQ(r->toString(), "! [X2] : p($ite(q(a),a,f(b)),X2)");
  EXPECT_EQ(f->toString(), "! [X2] : p($ite(q(X0),X0,f(X1)),X2)");

  // Special terms are rebuilt even when nothing in them changes, and with them
  // the literal and formula around them.
  Substitution empty;
  Formula* same = SubstHelper::apply(f, empty);
  ASSERT_NE(same, f);
  EXPECT_NE(same->qarg(), f->qarg());
  Term* newIte = same->qarg()->literal()->nthArgument(0)->term();
  EXPECT_NE(newIte, ite);
  EXPECT_TRUE(newIte->isITE());
  EXPECT_FALSE(newIte->shared());
  // Its condition did not change, so it is the input's own formula.
  EXPECT_EQ(newIte->getSpecialData()->getCondition(), ite->getSpecialData()->getCondition());
  EXPECT_EQ(same->toString(), f->toString());
}

TEST(SubstHelperFormula, LetAndFormulaTermsCarryTheirFormulas)
{
  Substitution s;
  s.bind(1, t("a"));
  s.bind(5, X(6));

  // A predicate defined by a formula, used in a formula: both go through the helper.
  Formula* let = Formula::createLet(pred("lp", 1), vlist({ 3 }),
                                    Forall({ 5 }, atom(lit("q3", true, { X(5), X(3), X(1) }))), p1("lp", X(1)));
  Formula* r = SubstHelper::apply(let, s);
  ASSERT_NE(r, let);
  Term* letTerm = r->getBooleanTerm().term();
  ASSERT_TRUE(letTerm->isLet());
  // The parameter list object is kept.
  EXPECT_EQ(letTerm->getSpecialData()->getVariables(), let->getBooleanTerm().term()->getSpecialData()->getVariables());
  EXPECT_EQ(r->toString(), "$let(lp(X3) := ! [X6] : q3(X6,X3,a), lp(a))");

  // A formula term nested in an if-then-else condition, nested in a term.
  Formula* inner = new NegatedFormula(p1("q", X(1)));
  Term* ft = Term::createFormula(inner);
  Term* ite = Term::createITE(new BoolTermFormula(TermList(ft)), t("c"), X(1));
  Term* outer = Term::create(fn("g", 1), 1, std::vector<TermList>{ TermList(ite) }.data());
  Term* ro = SubstHelper::apply(outer, s);
  EXPECT_EQ(TermList(ro).toString(), "g($ite(~q(a),c,a))");
  EXPECT_EQ(TermList(outer).toString(), "g($ite(~q(X1),c,X1))");
}

TEST(SubstHelperFormula, ApplicatorSeesVariablesInWalkOrder)
{
  Formula* q0 = p1("q", X(0));
  struct Case {
    Formula* f;
    std::vector<unsigned> order;
  };
  for (const Case& c : std::initializer_list<Case>{
         // arguments depth first, left to right
         { atom(lit("p", true, { t("f", { X(0), X(1) }), X(2) })), { 0, 1, 2 } },
         // if-then-else: else branch, then branch, condition; between its siblings
         { atom(lit("p", true, { X(0), TermList(Term::createITE(p1("q", X(1)), X(2), X(3))), X(4) })),
           { 0, 3, 2, 1, 4 } },
         // let: body, then binding
         { new BoolTermFormula(
               TermList(Term::createLet(fn("lf", 1), vlist({ 3 }), t("g", { X(3), X(4) }), t("h", { X(5) })))),
           { 5, 3, 4 } },
         // quantified variables before the subformula
         { Forall({ 7, 8 }, p2("p", X(8), X(7))), { 7, 8, 8, 7 } },
         // left before right, junction elements in order
         { new BinaryFormula(XOR, q0, And({ p1("r", X(1)), p1("s", X(2)) })), { 0, 1, 2 } } }) {
    Recorder rec;
    SubstHelper::apply(c.f, rec);
    EXPECT_EQ(rec.seen, c.order) << c.f->toString();
  }

  // So an applicator that numbers variables as it meets them numbers the else
  // branch first.
  FirstSightNumbering num;
  Term* ite = Term::createITE(p1("q", X(9)), X(8), X(7));
  Formula* f = atom(lit("p", true, { TermList(ite) }));
  EXPECT_EQ(SubstHelper::apply(f, num)->toString(), "p($ite(q(X2),X1,X0))");
}

TEST(SubstHelperFormula, SpecialVariablesInFormulasWhenProcessed)
{
  struct Shift {
    TermList apply(unsigned var) { return X(var + 10); }
    TermList applyToSpecVar(unsigned var) { return X(var + 20); }
  } shift;
  Formula* f = Forall({ 0 }, atom(lit("p", true, { X(0), S(1) })));
  EXPECT_EQ(SubstHelper::applyImpl<true>(f, shift, false)->toString(), "! [X10] : p(X10,X21)");
  EXPECT_EQ(SubstHelper::apply(f, shift)->toString(), "! [X10] : p(X10,S1)");
}

// ---------------------------------------------------------------- depth

class DeepSubstitution : public ::testing::Test {
protected:
  static constexpr unsigned DEPTH = 100000;
};

TEST_F(DeepSubstitution, DeepFormulasAreRebuiltWithoutRecursion)
{
  Substitution s;
  s.bind(0, t("a"));
  Literal* expected = lit("p", true, { t("a") });

  struct Case {
    const char* name;
    Connective connective;
  };
  for (const Case& c : std::initializer_list<Case>{
         { "negations", NOT }, { "implications", IMP }, { "quantifiers", FORALL }, { "conjunctions", AND } }) {
    Formula* f = p1("p", X(0));
    for (unsigned i = 0; i < DEPTH; i++) {
      switch (c.connective) {
      case NOT:
        f = new NegatedFormula(f);
        break;
      case IMP:
        f = new BinaryFormula(IMP, prop("r"), f);
        break;
      case FORALL:
        f = Forall({ 1 }, f);
        break;
      default:
        f = And({ f, prop("r") });
        break;
      }
    }
    Formula* r = SubstHelper::apply(f, s);
    unsigned depth = 0;
    Formula* g = r;
    for (; g->connective() != LITERAL; depth++) {
      switch (g->connective()) {
      case NOT:
        g = g->uarg();
        break;
      case IMP:
        g = g->right();
        break;
      case FORALL:
        g = g->qarg();
        break;
      default:
        ASSERT_EQ(g->connective(), AND) << c.name;
        g = g->args()->head();
        break;
      }
    }
    EXPECT_EQ(depth, DEPTH) << c.name;
    EXPECT_EQ(g->literal(), expected) << c.name;
    // The unchanged parts along the way are the input's own.
    if (c.connective == IMP) {
      EXPECT_EQ(r->left(), f->left());
    }
    if (c.connective == AND) {
      EXPECT_EQ(r->args()->tail(), f->args()->tail());
    }
  }
}

// Its shared terms, tens of megabytes, stay until the process ends.
TEST_F(DeepSubstitution, DeepIfThenElseChainsAreRebuiltWithoutRecursion)
{
  RUN_IN_A_FRESH_PROCESS();
  // p($ite(q(X0), X0, $ite(q(X0), X0, ... X0))): the nesting runs through
  // terms, conditions and formulas alike.
  Substitution s;
  s.bind(0, t("a"));
  TermList term = X(0);
  for (unsigned i = 0; i < DEPTH; i++) {
    term = TermList(Term::createITE(p1("q", X(0)), X(0), term));
  }
  Formula* f = atom(lit("p", true, { term }));
  Formula* r = SubstHelper::apply(f, s);
  Literal* qa = lit("q", true, { t("a") });
  TermList cur = *r->literal()->nthArgument(0);
  unsigned depth = 0;
  while (cur.isTerm() && cur.term()->isITE()) {
    Term* ite = cur.term();
    ASSERT_EQ(ite->getSpecialData()->getCondition()->literal(), qa);
    ASSERT_EQ(*ite->nthArgument(0), t("a"));
    cur = *ite->nthArgument(1);
    depth++;
  }
  EXPECT_EQ(depth, DEPTH);
  EXPECT_EQ(cur, t("a"));
}

// ---------------------------------------------------------------- instances from a match

TEST(SubstHelperFormula, InstanceOfAFormulaFromALiteralMatch)
{
  TermList a = t("a");
  TermList b = t("b");
  Formula* target = Forall({ 2 }, atom(lit("r", true, { X(0), X(1), X(2) })));
  Formula* r = MatchingUtils::getInstanceFromMatch(lit("p", true, { X(0), t("f", { X(1) }) }),
                                                   lit("p", true, { a, t("f", { b }) }), target);
  EXPECT_EQ(r->toString(), "! [X2] : r(a,b,X2)");

  // Commutative literals: the crossed arrangement, from an empty binder, when
  // the direct one fails.
  Formula* t01 = atom(lit("r2", true, { X(0), X(1) }));
  struct Case {
    Literal* base;
    Literal* instance;
    const char* text;
  };
  TermList c = t("c");
  TermList d = t("d");
  for (const Case& k : std::initializer_list<Case>{
         { Literal::createEquality(true, t("f2", { X(0), a }), X(0), Sorts::SORT_INDIVIDUAL),
           Literal::createEquality(true, b, t("f2", { b, a }), Sorts::SORT_INDIVIDUAL), "r2(b,X1)" },
         { Literal::createEquality(true, t("h", { X(0), X(1) }), t("h", { X(1), c }), Sorts::SORT_INDIVIDUAL),
           Literal::createEquality(true, t("h", { c, d }), t("h", { d, c }), Sorts::SORT_INDIVIDUAL), "r2(c,d)" },
         { Literal::createEquality(true, t("h", { X(1), c }), t("h", { X(0), X(1) }), Sorts::SORT_INDIVIDUAL),
           Literal::createEquality(true, t("h", { d, c }), t("h", { c, d }), Sorts::SORT_INDIVIDUAL), "r2(c,d)" } }) {
    EXPECT_EQ(MatchingUtils::getInstanceFromMatch(k.base, k.instance, t01)->toString(), k.text)
        << k.base->toString() << " onto " << k.instance->toString();
  }

  // Headers that differ bind nothing, and nothing is left from an earlier call.
  EXPECT_EQ(MatchingUtils::getInstanceFromMatch(lit("p", true, { X(0), X(1) }), lit("p", false, { a, b }), t01), t01);
  EXPECT_EQ(MatchingUtils::getInstanceFromMatch(lit("s", true), lit("s", true), t01), t01);
}
