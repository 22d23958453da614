// The TPTP printer: unit and formula texts (names, roles, conjectures,
// parenthesised equalities, sorted quantifiers, typed tff texts with every
// variable sorted and formula arguments parenthesised, equations with $true and
// $false written as the term or its negation, nesting a hundred thousand
// levels deep), and the printer object's declarations (only once, only what is
// not $i, argument sorts only, the interpreted symbols it declares), tff
// wrappers and claims.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/TPTPPrinter.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/TptpReadBack.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Lib::env;
using Shell::TPTPPrinter;

namespace {

void typePredicate(const char* name, std::initializer_list<unsigned> argSorts)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  env.signature->predicateSymbol(pred(name, arity))
      ->setType(BaseType::makeType(arity, a.empty() ? nullptr : a.data(), Sorts::SORT_FORMULA));
}

std::string num(unsigned n) { return Lib::Int::toString(n).c_str(); }

std::string txt(const vstring& v) { return v.c_str(); }

} // namespace

// The printer declares every typed symbol of the signature: this test needs one
// of untyped symbols only, that of a fresh process.
TEST(TPTPPrinterDeclarations, AnUntypedSignatureGetsNoDeclarations)
{
  RUN_IN_A_FRESH_PROCESS();
  lit("tp_untyped", true, {t("tp_ua", {}), X(0)});
  std::ostringstream out;
  TPTPPrinter printer(&out);
  Clause* c = clause({lit("tp_untyped", true, {t("tp_ua"), X(0)})});
  printer.print(c);
  EXPECT_EQ(out.str(), "tff(u_" + num(c->number()) + ", axiom, \n    ![X0 : $i]: (tp_untyped(tp_ua,X0)) ).\n");
}

TEST(TPTPPrinterText, UnitTextsCarryKindNameRoleAndBody)
{
  Clause* c = clause({lit("tx_p", true, {X(0)}), lit("tx_q", false)});
  EXPECT_EQ(txt(TPTPPrinter::toString(c)), "cnf(u" + num(c->number()) + ",axiom,\n    tx_p(X0) | ~tx_q).\n");
  Clause* goal = clause({lit("tx_q", true)}, Unit::CONJECTURE);
  EXPECT_EQ(txt(TPTPPrinter::toString(goal)), "cnf(u" + num(goal->number()) + ",negated_conjecture,\n    tx_q).\n");
  Clause* empty = clause({}, Unit::HYPOTHESIS);
  vstring name = "hyp_1";
  Parse::TPTP::assignAxiomName(empty, name);
  EXPECT_EQ(txt(TPTPPrinter::toString(empty)), "cnf(hyp_1,hypothesis,\n    $false).\n");

  struct Case { Unit::InputType type; const char* role; };
  for (Case k : std::initializer_list<Case>{{Unit::AXIOM, "axiom"}, {Unit::HYPOTHESIS, "hypothesis"},
                                            {Unit::NEGATED_CONJECTURE, "negated_conjecture"},
                                            {Unit::CLAIM, "axiom"}, {Unit::EXTENSIONALITY, "extensionality"}}) {
    FormulaUnit* u = unitOf(atom(lit("tx_q", true)), k.type);
    EXPECT_EQ(txt(TPTPPrinter::toString(u)), "tff(u" + num(u->number()) + "," + k.role + ",\n    tx_q).\n") << k.role;
  }
}

TEST(TPTPPrinterText, ConjecturesPrintWithoutTheirStoredNegation)
{
  // The reader stores a conjecture as its negation.
  FormulaUnit* negated = unitOf(new NegatedFormula(atom(lit("tc_p", true, {t("tc_a")}))), Unit::CONJECTURE);
  EXPECT_EQ(txt(TPTPPrinter::toString(negated)), "tff(u" + num(negated->number()) + ",conjecture,\n    tc_p(tc_a)).\n");
  FormulaUnit* plain = unitOf(atom(lit("tc_p", true, {X(0)})), Unit::CONJECTURE);
  EXPECT_EQ(txt(TPTPPrinter::toString(plain)),
            "tff(u" + num(plain->number()) + ",conjecture,\n    (~(![X0] : (tc_p(X0)) ))).\n");
  // The unit's formula is left as it was.
  EXPECT_EQ(plain->formula()->connective(), LITERAL);

  // The printer object keeps the stored negation, with the same role.
  std::ostringstream out;
  TPTPPrinter printer(&out);
  printer.print(negated);
  EXPECT_NE(out.str().find(", conjecture, \n    ~tc_p(tc_a) ).\n"), std::string::npos) << out.str();
}

TEST(TPTPPrinterText, FormulaTextsParenthesiseEveryConnective)
{
  unsigned intSort = Sorts::SORT_INTEGER;
  env.signature->predicateSymbol(pred("tpp_p", 1))->setType(BaseType::makeType(1, &intSort, Sorts::SORT_FORMULA));
  Formula* imp = new BinaryFormula(IMP, atom(lit("tpp_p", true, {X(0)})),
                                   atom(Literal::createEquality(true, X(0), X(0), Sorts::SORT_INTEGER)));
  EXPECT_EQ(txt(TPTPPrinter::toString(new QuantifiedFormula(FORALL, new VarList(0), imp))),
            "(![X0: $int] : ((tpp_p(X0) => (X0 = X0))) )");

  Formula* a = atom(lit("tpp_a", true));
  Formula* b = atom(lit("tpp_b", false));
  Formula* ne = atom(Literal::createEquality(false, X(1), X(2), Sorts::SORT_INDIVIDUAL));
  EXPECT_EQ(txt(TPTPPrinter::toString(new JunctionFormula(AND, new FormulaList(a, new FormulaList(b, new FormulaList(ne)))))),
            "(tpp_a & ~tpp_b & (X1 != X2))");
  EXPECT_EQ(txt(TPTPPrinter::toString(new JunctionFormula(OR, new FormulaList(a, new FormulaList(b))))), "(tpp_a | ~tpp_b)");
  EXPECT_EQ(txt(TPTPPrinter::toString(new BinaryFormula(IFF, a, b))), "(tpp_a <=> ~tpp_b)");
  EXPECT_EQ(txt(TPTPPrinter::toString(new BinaryFormula(XOR, a, b))), "(tpp_a <~> ~tpp_b)");
  EXPECT_EQ(txt(TPTPPrinter::toString(new NegatedFormula(a))), "(~tpp_a)");
  EXPECT_EQ(txt(TPTPPrinter::toString(new QuantifiedFormula(EXISTS, new VarList(1, new VarList(2)), ne))),
            "(?[X1, X2] : ((X1 != X2)) )");
  EXPECT_EQ(txt(TPTPPrinter::toString(new Formula(TRUE))), "$true");
  EXPECT_EQ(txt(TPTPPrinter::toString(new Formula(FALSE))), "$false");
}

TEST(TPTPPrinterText, TypedTextsAreTffWithEveryBoundVariableSorted)
{
  unsigned s = env.sorts->addSort("tt_s");
  typePredicate("tt_p", {s, Sorts::SORT_INDIVIDUAL});
  typePredicate("tt_b", {Sorts::SORT_BOOLEAN});
  Clause* c = clause({lit("tt_p", true, {X(0), X(1)})});
  Clause* ground = clause({lit("tt_p", false, {t("tt_c"), t("tt_d")})}, Unit::CONJECTURE);
  // $i variables beside a variable of another sort; a boolean variable standing
  // as a formula; a variable bound but not used.
  Formula* nested = new QuantifiedFormula(
      FORALL, new VarList(0, new VarList(2)),
      new JunctionFormula(OR, new FormulaList(atom(lit("tt_p", true, {X(0), X(2)})),
                                              new FormulaList(new QuantifiedFormula(
                                                  EXISTS, new VarList(3, new VarList(4)),
                                                  new BoolTermFormula(X(3)))))));
  FormulaUnit* f = unitOf(nested);
  // A formula in an argument position.
  FormulaUnit* arg = unitOf(atom(lit("tt_b", true, {TermList(Term::createFormula(atom(lit("tt_q", true))))})));
  struct Case {
    const Unit* unit;
    const char* untyped;
    const char* typed;
  };
  const Case cases[] = {
    {c, "cnf(u%,axiom,\n    tt_p(X0,X1)).\n", "tff(u%,axiom,\n    ( ! [X0:tt_s,X1:$i] : (tt_p(X0,X1)) )).\n"},
    {ground, "cnf(u%,negated_conjecture,\n    ~tt_p(tt_c,tt_d)).\n", "tff(u%,negated_conjecture,\n    ~tt_p(tt_c,tt_d)).\n"},
    {f, "tff(u%,axiom,\n    (![X0: tt_s, X2] : ((tt_p(X0,X2) | (?[X3: $o, X4] : (X3) ))) )).\n",
     "tff(u%,axiom,\n    (![X0: tt_s, X2: $i] : ((tt_p(X0,X2) | (?[X3: $o, X4: $i] : (X3) ))) )).\n"},
    {arg, "tff(u%,axiom,\n    tt_b(tt_q)).\n", "tff(u%,axiom,\n    tt_b((tt_q))).\n"},
  };
  for (const Case& k : cases) {
    for (bool typed : {false, true}) {
      std::string want = typed ? k.typed : k.untyped;
      want.replace(want.find('%'), 1, num(k.unit->number()));
      EXPECT_EQ(txt(TPTPPrinter::toString(k.unit, typed)), want);
    }
  }
  // X1 and X0 may come in either order in the closed clause.
  Clause* swapped = clause({lit("tt_p", true, {X(1), X(0)})});
  std::string text = txt(TPTPPrinter::toString(swapped, true));
  EXPECT_TRUE(text.find("[X1:tt_s,X0:$i]") != std::string::npos || text.find("[X0:$i,X1:tt_s]") != std::string::npos)
      << text;
  // Nothing is left switched on.
  EXPECT_FALSE(Formula::TypedText::on());
}

TEST(TPTPPrinterText, BooleanEquationsPrintAsTheTermOrItsNegation)
{
  // TPTP has no equation of a formula with $true or $false: E refuses
  // "g(a) | $true != bG0" with "Closing bracket expected".
  typeFunction("tb_c", {}, Sorts::SORT_BOOLEAN);
  typePredicate("tb_p", {Sorts::SORT_BOOLEAN});
  TermList tru(Term::create(Signature::FOOL_TRUE, 0, nullptr));
  TermList fls(Term::create(Signature::FOOL_FALSE, 0, nullptr));
  TermList c = t("tb_c");
  auto beq = [](bool positive, TermList l, TermList r) {
    return Literal::createEquality(positive, l, r, Sorts::SORT_BOOLEAN);
  };
  struct Case {
    Literal* lit;
    const char* text;
    /** The other reading when both sides are constants and either may come first. */
    const char* orText;
  };
  const Case cases[] = {
    {beq(true, tru, c), "tb_c", nullptr},
    {beq(false, tru, c), "~tb_c", nullptr},
    {beq(true, fls, c), "~tb_c", nullptr},
    {beq(false, fls, c), "tb_c", nullptr},
    {beq(true, c, tru), "tb_c", nullptr},
    {beq(false, c, fls), "tb_c", nullptr},
    {beq(true, X(0), fls), "~X0", nullptr},
    {beq(false, tru, X(0)), "~X0", nullptr},
    {beq(false, fls, tru), "$true", "~$false"},
    {beq(true, tru, tru), "$true", nullptr},
    {beq(true, fls, tru), "~$true", "~$false"},
  };
  for (const Case& k : cases) {
    for (bool typed : {false, true}) {
      Clause* cl = clause({lit("tb_p", true, {tru}), k.lit});
      std::string text = txt(TPTPPrinter::toString(cl, typed));
      std::string body = text.substr(text.find("\n    ") + 5);
      bool quantified = body.find("X0") != std::string::npos;
      std::string want = "tb_p($true) | " + std::string(k.text);
      std::string other = k.orText ? "tb_p($true) | " + std::string(k.orText) : want;
      if (quantified && typed) {
        want = "( ! [X0:$o] : (" + want + ") )";
        other = "( ! [X0:$o] : (" + other + ") )";
      }
      EXPECT_TRUE(body == want + ").\n" || body == other + ").\n") << "typed " << typed << ": " << body;
    }
    // In a formula an equation atom keeps its parentheses.
    std::string f = txt(TPTPPrinter::toString(atom(k.lit)));
    EXPECT_TRUE(f == "(" + std::string(k.text) + ")" || (k.orText && f == "(" + std::string(k.orText) + ")")) << f;
    // Outside the printers, plain texts and traces keep the equation.
    std::string plain = txt(k.lit->toString());
    EXPECT_TRUE(plain.find(" = ") != std::string::npos || plain.find(" != ") != std::string::npos) << plain;
  }

  // The printer object's body and claim.
  std::ostringstream out;
  TPTPPrinter printer(&out);
  printer.printAsClaim("tb1", clause({beq(false, tru, c)}));
  EXPECT_NE(out.str().find("tff(tb1, claim, ~tb_c)."), std::string::npos) << out.str();

  // A formula as the term stands in parentheses, typed or not, so that the
  // negation covers the whole of it.
  Literal* formulaEq = beq(true, fls, TermList(Term::createFormula(Or({prop("tb_a"), prop("tb_b")}))));
  EXPECT_EQ(txt(TPTPPrinter::toString(atom(formulaEq))), "(~(tb_a | tb_b))");
  FormulaUnit* fu = unitOf(atom(formulaEq));
  EXPECT_EQ(txt(TPTPPrinter::toString(fu, true)), "tff(u" + num(fu->number()) + ",axiom,\n    (~(tb_a | tb_b))).\n");

  // With show_fool the constants print under their own names, and the equation stays.
  env.options->setShowFool(true);
  std::string shown = txt(TPTPPrinter::toString(atom(beq(true, tru, c))));
  env.options->setShowFool(false);
  EXPECT_NE(shown.find(" = "), std::string::npos) << shown;
}

TEST(TPTPPrinterText, TermsAndLiteralsHaveNoTextOfTheirOwn)
{
  Literal* l = lit("tn_p", true);
  EXPECT_THROW(TPTPPrinter::toString(static_cast<const Term*>(t("tn_a").term())), Lib::NotImplementedException);
  EXPECT_THROW(TPTPPrinter::toString(static_cast<const Literal*>(l)), Lib::NotImplementedException);
}

// In a fresh process, where the declarations are those of this test's symbols.
TEST(TPTPPrinterDeclarations, TypedSymbolsAreDeclaredOnceBeforeTheFirstUnit)
{
  RUN_IN_A_FRESH_PROCESS();
  unsigned s = env.sorts->addSort("td_s");
  unsigned r = env.sorts->addSort("td_r");  // only ever a result sort
  typeFunction("td_f", {Sorts::SORT_INTEGER, s}, s);
  typeFunction("td_g", {s}, r);
  typeFunction("td_c", {}, s);
  typePredicate("td_p", {s, Sorts::SORT_INTEGER});
  unsigned succ = env.signature->getInterpretingSymbol(Theory::INT_SUCCESSOR);
  unsigned sum = env.signature->getInterpretingSymbol(Theory::INT_SUM);
  unsigned less = env.signature->getInterpretingSymbol(Theory::INT_LESS);
  env.signature->addIntegerConstant(IntegerConstantType(7));

  std::ostringstream out;
  TPTPPrinter printer(&out);
  Clause* c = clause({lit("td_p", true, {X(0), X(1)})});
  Lib::Stack<unsigned> three;
  three.push(3);
  c->setSplits(Clause::SplitSet::create(three));
  printer.print(c);
  std::string text = out.str();

  EXPECT_NE(text.find("tff(sort_def_" + num(s) + ",type, td_s: $tType ).\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("td_r: $tType"), std::string::npos) << text;
  EXPECT_NE(text.find("tff(func_def_" + num(fn("td_f", 2)) + ",type, td_f: ($int * td_s) > td_s ).\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("tff(func_def_" + num(fn("td_g", 1)) + ",type, td_g: (td_s) > td_r ).\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("tff(func_def_" + num(fn("td_c", 0)) + ",type, td_c: td_s ).\n"), std::string::npos) << text;
  EXPECT_NE(text.find("tff(pred_def_" + num(pred("td_p", 2)) + ",type, td_p: (td_s * $int) > $o ).\n"),
            std::string::npos) << text;
  // Of the interpreted symbols only successor and the divisions are declared.
  EXPECT_NE(text.find("tff(func_def_" + num(succ) + ",type, "), std::string::npos) << text;
  EXPECT_EQ(text.find("func_def_" + num(sum) + ","), std::string::npos) << text;
  EXPECT_EQ(text.find("pred_def_" + num(less) + ","), std::string::npos) << text;
  EXPECT_EQ(text.find(": $int )"), std::string::npos) << text;  // no numeral
  EXPECT_EQ(text.find("$false:"), std::string::npos) << text;
  EXPECT_EQ(text.find("tff(tp_untyped"), std::string::npos) << text;

  // Declarations come first, then the unit; the body names every sort but $i.
  size_t unitAt = text.find("tff(u_" + num(c->number()) + ", axiom, \n    ![");
  ASSERT_NE(unitAt, std::string::npos) << text;
  EXPECT_EQ(text.find("_def_", unitAt), std::string::npos) << text;
  std::string body = text.substr(unitAt + text.substr(unitAt).find("    ") + 4);
  EXPECT_TRUE(body == "![X0 : td_s,X1 : $int]: (td_p(X0,X1)) | $splitLevel3 ).\n" ||
              body == "![X1 : $int,X0 : td_s]: (td_p(X0,X1)) | $splitLevel3 ).\n")
      << body;

  // No second round of declarations; claims close without a blank.
  out.str("");
  Clause* ground = clause({lit("td_p", true, {t("td_c"), t("td_c")})});
  printer.printAsClaim("cl1", ground);
  EXPECT_EQ(out.str(), "tff(cl1, claim, td_p(td_c,td_c)).\n");
  out.str("");
  Clause* empty = clause({});
  Lib::Stack<unsigned> levels;
  levels.push(1);
  levels.push(2);
  empty->setSplits(Clause::SplitSet::create(levels));
  printer.print(empty);
  EXPECT_EQ(out.str(), "tff(u_" + num(empty->number()) + ", axiom, \n    $false | $splitLevel1 | $splitLevel2 ).\n");

  // A new printer declares again.
  std::ostringstream again;
  TPTPPrinter second(&again);
  second.printAsClaim("cl2", ground);
  EXPECT_EQ(again.str().find("tff(sort_def_"), 0u) << again.str();
}

TEST(TPTPPrinterText, NestedAndVeryDeepFormulas)
{
  Formula* a = atom(lit("td_a", true));
  Formula* b = atom(lit("td_b", true));
  Formula* c = atom(lit("td_c", false));
  Formula* nested = new NegatedFormula(new JunctionFormula(
      AND, new FormulaList(a, new FormulaList(new BinaryFormula(IMP, b, new NegatedFormula(c)), new FormulaList(b)))));
  EXPECT_EQ(txt(TPTPPrinter::toString(nested)), "(~(td_a & (td_b => (~~td_c)) & td_b))");
  EXPECT_EQ(txt(TPTPPrinter::toString(new QuantifiedFormula(FORALL, new VarList(3), new BinaryFormula(XOR, a, nested)))),
            "(![X3] : ((td_a <~> (~(td_a & (td_b => (~~td_c)) & td_b)))) )");

  // A hundred thousand levels of negations and conjunctions print in full.
  const unsigned depth = 100000;
  Formula* deep = b;
  for (unsigned i = 0; i < depth; i++) {
    deep = i % 2 ? static_cast<Formula*>(new NegatedFormula(deep))
                 : new JunctionFormula(AND, new FormulaList(a, new FormulaList(deep)));
  }
  std::string text = txt(TPTPPrinter::toString(deep));
  std::string expected;
  for (unsigned i = 0; i < depth / 2; i++) {
    expected += "(~(td_a & ";
  }
  expected += "td_b";
  for (unsigned i = 0; i < depth / 2; i++) {
    expected += "))";
  }
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

TEST(TPTPPrinterText, EquationsOfBooleanTermsStandInParenthesesOnce)
{
  // Readers take "X0 = ($false) => p" for "X0 = (($false) => p)" or refuse it:
  // an equation of boolean terms is parenthesised beside connectives and other
  // literals, in formula arguments too, and an equality atom gets one pair.
  typePredicate("tbq_p", {Sorts::SORT_BOOLEAN});
  typeFunction("tbq_f", {Sorts::SORT_INDIVIDUAL}, Sorts::SORT_BOOLEAN);
  Formula* xIsFalse = atom(Literal::createEquality(true, X(0), TermList(Term::createFormula(False())), Sorts::SORT_BOOLEAN));
  Formula* px = atom(lit("tbq_p", true, {X(0)}));
  Formula* imp = Forall({0}, Imp(xIsFalse, px));
  EXPECT_EQ(txt(TPTPPrinter::toString(xIsFalse)), "(X0 = $false)");
  EXPECT_EQ(txt(TPTPPrinter::toString(imp)), "(![X0: $o] : (((X0 = $false) => tbq_p(X0))) )");
  Formula* argument = atom(lit("tbq_p", true, {TermList(Term::createFormula(Imp(xIsFalse, prop("tbq_q"))))}));
  EXPECT_EQ(txt(TPTPPrinter::toString(argument)), "tbq_p((X0 = $false) => tbq_q)");
  {
    // As the unit texts of typed problems print them.
    Formula::TypedText typed(true);
    EXPECT_EQ(txt(TPTPPrinter::toString(xIsFalse)), "(X0 = ($false))");
    EXPECT_EQ(txt(TPTPPrinter::toString(argument)), "tbq_p(((X0 = ($false)) => tbq_q))");
  }

  // The printer object's body of a formula unit, and the unit text of a clause.
  std::ostringstream out;
  TPTPPrinter printer(&out);
  printer.print(unitOf(imp));
  EXPECT_NE(out.str().find("\n    ! [X0 : $o] : ((X0 = ($false)) => tbq_p(X0)) ).\n"), std::string::npos) << out.str();
  Literal* fx = Literal::createEquality(true, X(0), t("tbq_f", {X(1)}), Sorts::SORT_BOOLEAN);
  std::string text = txt(TPTPPrinter::toString(clause({lit("tbq_p", true, {X(0)}), fx}), true));
  EXPECT_NE(text.find(" : (tbq_p(X0) | (tbq_f(X1) = X0)) )).\n"), std::string::npos) << text;
}

namespace {

/** The units of TPTP @b text, read with the program's reader. */
std::vector<Unit*> parsed(const std::string& text)
{
  std::istringstream in(text);
  Parse::TPTP parser(in);
  std::vector<Unit*> res;
  try {
    parser.parse();
  } catch (Lib::Exception& e) {
    ADD_FAILURE() << e.msg() << "\n" << text;
    return res;
  }
  for (Lib::List<Unit*>* l = parser.units(); l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/** The unit texts of @b units, each as the output modes print it. */
std::string printed(const std::vector<Unit*>& units, bool typed)
{
  std::string res;
  for (Unit* u : units) {
    res += txt(TPTPPrinter::toString(u, typed));
  }
  return res;
}

} // namespace

// Reads fof numerals, which become uninterpreted constants under the keys of
// the $int numerals other tests use: a process of its own.
TEST(TPTPPrinterText, NumeralsOfFofAndCnfPrintAsDistinctObjects)
{
  RUN_IN_A_FRESH_PROCESS();
  // In a tff unit a bare numeral is one of $int, $rat or $real: a numeral of
  // fof or cnf, distinct from the others and from the distinct objects, is
  // written as a distinct object of its exact text, in every kind of unit.
  std::vector<Unit*> units = parsed("fof(a,axiom,p(1) & p(2.5) & p(3/4) & p(-7) & p(6/3) & p(2/1) & p(1.0)).\n"
                                    "fof(b,axiom,q(123456.7) & ~q(123457) & q(0.12345671) & ~q(0.1234567)).\n"
                                    "cnf(c,axiom,~p(-0.5) | p(1)).\n"
                                    "fof(d,conjecture,?[X]: (p(X) & X != 1)).\n");
  ASSERT_EQ(units.size(), 4u);
  struct Case {
    size_t unit;
    bool typed;
    const char* text;
  };
  // % stands for the unit's number. The reader puts a clause's literals and
  // an equation's sides in its own order.
  const Case cases[] = {
    {0, false, "tff(u%,axiom,\n    (p(\"1\") & p(\"2.5\") & p(\"3/4\") & p(\"-7\") & p(\"2/1\") & p(\"2/1\") & p(\"1.0\"))).\n"},
    {1, false, "tff(u%,axiom,\n    (q(\"123456.7\") & (~q(\"123457\")) & q(\"0.12345671\") & (~q(\"0.1234567\")))).\n"},
    {2, false, "cnf(u%,axiom,\n    p(\"1\") | ~p(\"-0.5\")).\n"},
    {2, true, "tff(u%,axiom,\n    p(\"1\") | ~p(\"-0.5\")).\n"},
    {3, false, "tff(u%,conjecture,\n    (?[X0] : ((p(X0) & (\"1\" != X0))) )).\n"},
  };
  for (const Case& c : cases) {
    std::string want = c.text;
    want.replace(want.find('%'), 1, num(units[c.unit]->number()));
    EXPECT_EQ(txt(TPTPPrinter::toString(units[c.unit], c.typed)), want);
  }
  // Plain text keeps the numerals as read.
  EXPECT_NE(txt(units[2]->asClause()->toString()).find(" p(1) | ~p(-0.5) "), std::string::npos);

  std::string out;
  for (bool typed : {false, true}) {
    std::string text = printed(units, typed);
    out.clear();
    EXPECT_EQ(TptpReadBack::readBack(text, out), 0) << out << "\n" << text;
  }

  // A string constant of the same text: the numeral gets a prime, and another
  // while the primed text is a string constant too.
  std::vector<Unit*> strings = parsed("fof(e,axiom,q(\"1\") & ~q(1) & q(\"1'\") & q(\"2.5\")).\n");
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_EQ(txt(TPTPPrinter::toString(strings[0])), "tff(u" + num(strings[0]->number()) +
                                                        ",axiom,\n    (q(\"1\") & (~q(\"1''\")) & q(\"1'\") & q(\"2.5\"))).\n");
  EXPECT_EQ(txt(TPTPPrinter::toString(units[0])),
            "tff(u" + num(units[0]->number()) +
                ",axiom,\n    (p(\"1''\") & p(\"2.5'\") & p(\"3/4\") & p(\"-7\") & p(\"2/1\") & p(\"2/1\") & p(\"1.0\"))).\n");
  out.clear();
  std::string text = printed(strings, false) + printed(units, false);
  EXPECT_EQ(TptpReadBack::readBack(text, out), 0) << out << "\n" << text;
}

// Declares its sorts and symbols in the reader: a process of its own.
TEST(TPTPPrinterText, VariablesInsideSpecialTermsPrintWithTheirSorts)
{
  RUN_IN_A_FRESH_PROCESS();
  // Each variable occurs only inside an if-then-else or let term, or under a
  // binder of another sort with its number.
  const std::string declarations = "tff(s_t,type,s:$tType).\n"
                                   "tff(k_t,type,k:s > $i).\n"
                                   "tff(ps_t,type,ps:s > $o).\n"
                                   "tff(pi_t,type,pi:$int > $o).\n"
                                   "tff(pr_t,type,pr:$rat > $o).\n"
                                   "tff(f_t,type,f:$i > $i).\n"
                                   "tff(a_t,type,a:$i).\n"
                                   "tff(b_t,type,b:$i).\n"
                                   "tff(q_t,type,q:$o).\n";
  struct Case {
    const char* formula;
    /**
     * The sorts of the read-back unit's variables, sorted by name; null where
     * two binders share a number, which the list shows only once.
     */
    const char* sorts;
  };
  const Case cases[] = {
    {"![Y:s]: (f($ite(k(Y) = a, a, b)) = a)", "s"},
    {"![X:$o]: (f($ite(X = $true => q, a, b)) = f(a))", "$o"},
    {"![Y:s]: (f($let(z := k(Y), z)) = a)", "s"},
    {"![Y:s]: $ite(ps(Y), q, ~q)", "s"},
    {"![Y:s]: $let(pl(Z:s) := ps(Z), pl(Y))", "s s"},
    {"![Y:s]: $let(pq := ps(Y), pq)", "s"},
    {"![Y:s]: (f($ite(f($let(z := $ite(ps(Y), a, b), z)) = a, a, b)) = a)", "s"},
    {"![X:$int]: ((?[X:$rat]: pr(X)) & pi(X))", nullptr},
    {"![X:$int]: $let(g(X:$rat) := X, pi(X))", nullptr},
  };
  std::string input = declarations;
  for (const Case& c : cases) {
    input += std::string("tff(u,axiom,") + c.formula + ").\n";
  }
  std::vector<Unit*> units = parsed(input);
  ASSERT_EQ(units.size(), sizeof(cases) / sizeof(cases[0]));
  for (size_t i = 0; i < units.size(); i++) {
    const Case& c = cases[i];
    for (bool typed : {false, true}) {
      std::string text = declarations + printed({units[i]}, typed);
      std::string out;
      EXPECT_EQ(TptpReadBack::readBack(text, out), 0) << out << "\n" << text;
      if (c.sorts) {
        EXPECT_EQ(out, std::string("units 1\n") + c.sorts + "\n") << text;
      }
    }
  }
}
