// The SMT-LIB printer: prefix terms, renamed interpreted symbols, the
// connectives (with the blank before a junction's closing parenthesis),
// quantified formulas, which print nothing, and terms and formulas nested a
// hundred thousand levels deep.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"

#include "Shell/SMTPrinter.hpp"

#include "tests/unit/Kernel/TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;
using Shell::SMTPrinter;

namespace {

std::string smt(Term* t)
{
  std::ostringstream out;
  SMTPrinter().smtPrint(t, out);
  return out.str();
}

std::string smt(Formula* f)
{
  std::ostringstream out;
  SMTPrinter().smtPrint(f, out);
  return out.str();
}

std::string smtFunction(unsigned f)
{
  std::ostringstream out;
  SMTPrinter().smtPrint(env.signature->functionSymbol(f), out);
  return out.str();
}

Formula* atom(Literal* l) { return new AtomicFormula(l); }

} // namespace

TEST(SMTPrinter, TermsArePrefixApplications)
{
  EXPECT_EQ(smt(t("f", {X(0), t("g", {X(1)})}).term()), "(f x0 (g x1))");
  EXPECT_EQ(smt(t("a").term()), "a");
  EXPECT_EQ(smt(t("h", {t("a"), X(12)}).term()), "(h a x12)");
}

TEST(SMTPrinter, InterpretedSymbolsUseTheirOperators)
{
  struct Case { Theory::Interpretation i; const char* text; };
  for (Case c : std::initializer_list<Case>{{Theory::INT_SUM, "+"}, {Theory::INT_UMINUS, "-"}, {Theory::INT_PRODUCT, "*"},
                                             {Theory::INT_DIFFERENCE, "$difference"}}) {
    EXPECT_EQ(smtFunction(env.signature->getInterpretingSymbol(c.i)), c.text);
  }
  TermList x = X(0);
  TermList y = X(1);
  Literal* less = Literal::create2(env.signature->getInterpretingSymbol(Theory::INT_LESS), true, x, y);
  EXPECT_EQ(smt(atom(less)), "(< x0 x1)");
  // A numeral is interpreted but keeps its name.
  unsigned seven = env.signature->addIntegerConstant(IntegerConstantType(7));
  EXPECT_EQ(smtFunction(seven), "7");
  // Sharing orients the equality; the text follows the stored argument order.
  Literal* eq = Literal::createEquality(true, t("a"), t("b"), Sorts::SORT_INDIVIDUAL);
  std::string lhs = smt(eq->nthArgument(0)->term());
  std::string rhs = smt(eq->nthArgument(1)->term());
  EXPECT_EQ(smt(atom(eq)), "(= " + lhs + " " + rhs + ")");
  EXPECT_TRUE((lhs == "a" && rhs == "b") || (lhs == "b" && rhs == "a")) << lhs << " " << rhs;
}

TEST(SMTPrinter, FormulasByConnective)
{
  Formula* pa = atom(lit("p", true, {t("a")}));
  Formula* q = atom(lit("q", true));
  EXPECT_EQ(smt(new JunctionFormula(AND, new FormulaList(pa, new FormulaList(q)))), "(and (p a) q )");
  EXPECT_EQ(smt(new JunctionFormula(OR, new FormulaList(q))), "(or q )");
  EXPECT_EQ(smt(new BinaryFormula(IMP, pa, q)), "(implies (p a) q)");
  EXPECT_EQ(smt(new BinaryFormula(IFF, pa, q)), "(= (p a) q)");
  EXPECT_EQ(smt(new NegatedFormula(q)), "(not q)");
  EXPECT_EQ(smt(new Formula(TRUE)), "true");
  EXPECT_EQ(smt(new Formula(FALSE)), "false");
  // Quantifiers print nothing, also inside a larger formula.
  Formula* all = new QuantifiedFormula(FORALL, new VarList(0), atom(lit("p", true, {X(0)})));
  EXPECT_EQ(smt(all), "");
  EXPECT_EQ(smt(new JunctionFormula(AND, new FormulaList(q, new FormulaList(all)))), "(and q  )");
  // A negative literal is its atom under a negation.
  EXPECT_EQ(smt(atom(lit("p", false, {t("a")}))), "(not (p a))");
}

TEST(SMTPrinter, TermsAndFormulasAHundredThousandLevelsDeep)
{
  const int depth = 100000;
  TermList deep = X(3);
  for (int i = 0; i < depth; i++) {
    deep = t("sd_f", {t("a"), deep});
  }
  std::string term;
  for (int i = 0; i < depth; i++) {
    term += "(sd_f a ";
  }
  term += "x3" + std::string(depth, ')');
  EXPECT_EQ(smt(deep.term()), term);

  // Negations around an atom whose argument is the deep term; implications
  // nested on the right.
  Formula* nots = atom(lit("sd_p", false, {deep}));
  Formula* imps = atom(lit("sd_q", true));
  for (int i = 0; i < depth; i++) {
    nots = new NegatedFormula(nots);
    imps = new BinaryFormula(IMP, atom(lit("sd_r", true)), imps);
  }
  std::string negated;
  for (int i = 0; i < depth; i++) {
    negated += "(not ";
  }
  EXPECT_EQ(smt(nots), negated + "(not (sd_p " + term + "))" + std::string(depth, ')'));
  std::string implications;
  for (int i = 0; i < depth; i++) {
    implications += "(implies sd_r ";
  }
  EXPECT_EQ(smt(imps), implications + "sd_q" + std::string(depth, ')'));
}
