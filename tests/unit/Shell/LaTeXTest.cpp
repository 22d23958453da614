// LaTeX rendering: symbol names (subscripted digits, escapes, numerals, the
// length cut), variables, terms and templates, literals, formulas and their
// parentheses, clauses, the preamble, inference blocks and refutation
// documents (order of steps, each step once), and terms and formulas nested a
// hundred thousand levels deep.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/LaTeX.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Lib::env;
using Shell::LaTeX;

namespace {

// Renders hand-built symbols, terms, literals, formulas, units and proofs and compares them with
// the exact LaTeX text, spaces and line breaks included. The helpers convert the prover's strings
// to std::string, on which comparison and concatenation run. Small pieces are spelled out in full,
// while a whole refutation is expected to be the preamble, the blocks from toStringAsInference and
// the footer strung together. The signature and the registered templates outlive a single test, so
// templates are registered under names with a prefix of their own.
std::string s(const vstring& v) { return v.c_str(); }

// The false picks the function with this number; true would pick the predicate.
std::string fnName(unsigned f) { return s(LaTeX().symbolToString(f, false)); }

// The true limits the output to the one term pointed to. With false the call prints an argument
// list from that point on, and t is a lone local with no list behind it.
std::string term(TermList t) { return s(LaTeX().toString(&t, true)); }

// A unit's number depends on how many units were made before it, so expected texts ask the unit
// instead of fixing a number.
std::string n(Unit* u) { return std::to_string(u->number()); }

} // namespace

TEST(LaTeXSymbols, NamesSubscriptTrailingDigitsAndEscapeTeXSpecials)
{
  struct Case { unsigned symbol; const char* text; };
  // Digits at the end of a name become a subscript, after the rest has been escaped: a_1 gives an
  // escaped underscore followed by _{1}. Unsigned numerals such as 42 and 3.14 are printed bare,
  // but -5 and 1/2 go through the rule for names, so their last digits are subscripted.
  for (Case c : std::initializer_list<Case>{
         {fn("f", 0), "\\mathit{f}"},
         {fn("sK12", 0), "\\mathit{sK_{12}}"},
         {fn("a_1", 0), "\\mathit{a\\__{1}}"},
         {env.signature->getInterpretingSymbol(Theory::INT_SUM), "\\mathit{\\$sum}"},
         {env.signature->addIntegerConstant(IntegerConstantType(42)), "42"},
         {env.signature->addIntegerConstant(IntegerConstantType(-5)), "\\mathit{-_{5}}"},
         {env.signature->addRationalConstant(RationalConstantType(1, 2)), "\\mathit{1/_{2}}"},
         {env.signature->addRealConstant("3.14", false), "3.14"}}) {
    EXPECT_EQ(fnName(c.symbol), c.text) << env.signature->functionName(c.symbol);
  }
  EXPECT_EQ(s(LaTeX().symbolToString(pred("p_7", 0), true)), "\\mathit{p\\__{7}}");

  // Every TeX special character of a name prints as itself; a blank is a tie.
  for (Case c : std::initializer_list<Case>{
         {fn("a%b&c#d{e}f", 0), "\\mathit{'a\\%b\\&c\\#d\\{e\\}f'}"},
         {fn("x^y~z", 1), "\\mathit{'x\\mbox{\\textasciicircum}y\\mbox{\\textasciitilde}z'}"},
         {fn("a\\\\b", 0), "\\mathit{'a\\backslash{}\\backslash{}b'}"},
         {fn("a b 12", 0), "\\mathit{'a~b~12'}"},
         {fn("c$%2", 0), "\\mathit{'c\\$\\%2'}"},
         {env.signature->addStringConstant("s#{}_^~"), "\\mathit{\"s\\#\\{\\}\\_\\mbox{\\textasciicircum}\\mbox{\\textasciitilde}\"}"}}) {
    // Names with special characters carry quotes, and the closing quote is then the last
    // character. The digits of 'a b 12' are therefore not at the end and stay on the line.
    EXPECT_EQ(fnName(c.symbol), c.text) << env.signature->functionName(c.symbol);
  }
  // Here the escapes are those for running text: a blank stays a blank, and the backslash, caret
  // and tilde become text commands instead of the math forms expected above.
  EXPECT_EQ(s(LaTeX::escapeSpecials("a_b %x\\ ^~", false)), "a\\_b \\%x\\textbackslash{} \\textasciicircum{}\\textasciitilde{}");

  // Only the first 8000 characters count.
  std::string longName(8500, 'a');
  // The digits land at positions 8500 and 8501, behind the cut, so the expected text has neither
  // them nor a subscript.
  longName += "12";
  EXPECT_EQ(fnName(fn(longName.c_str(), 0)), "\\mathit{" + std::string(8000, 'a') + "}");
}

TEST(LaTeXSymbols, VariablesAreLettersThenSubscripts)
{
  const char* letters[] = {"x", "y", "z", "u", "v", "w"};
  for (unsigned i = 0; i < 6; i++) {
    EXPECT_EQ(s(LaTeX().varToString(i)), letters[i]);
  }
  // Index 6 is the first without a letter of its own; from there the name is x with the index as
  // subscript, so it cannot clash with the plain x of index 0.
  EXPECT_EQ(s(LaTeX().varToString(6)), "x_{6}");
  EXPECT_EQ(s(LaTeX().varToString(10)), "x_{10}");
}

TEST(LaTeXTerms, ApplicationsTemplatesAndArgumentLists)
{
  EXPECT_EQ(term(t("f", {t("a"), X(0)})), "\\mathit{f} (\\mathit{a},x)");
  EXPECT_EQ(term(t("a")), "\\mathit{a}");
  TermList args = t("f", {t("a"), X(1)});
  // With false the output starts at the first argument and covers the whole list, with the leading
  // blank and the parentheses but without the function's name.
  EXPECT_EQ(s(LaTeX().toString(args.term()->args(), false)), " (\\mathit{a},y)");

  // In a template a0 and a1 stand for the rendered arguments. One may occur twice, so a0a0 turns z
  // into zz, or not at all, and then the argument is not printed. Registration goes through Theory
  // and not through a LaTeX object, so the fresh object made by each call of term() finds it.
  Theory::registerLaTeXFuncName(fn("lt_star", 2), "a0 \\star a1");
  Theory::registerLaTeXFuncName(fn("lt_twice", 1), "a0a0");
  Theory::registerLaTeXFuncName(fn("lt_drop", 1), "\\bullet");
  EXPECT_EQ(term(t("lt_star", {X(0), t("a")})), "x \\star \\mathit{a}");
  EXPECT_EQ(term(t("lt_twice", {X(2)})), "zz");
  EXPECT_EQ(term(t("lt_drop", {X(2)})), "\\bullet");
  // The theory's own table: integer sum.
  unsigned sum = env.signature->getInterpretingSymbol(Theory::INT_SUM);
  TermList xy[] = {X(0), X(1)};
  // No template is registered here for the sum, yet it prints infix.
  EXPECT_EQ(term(TermList(Term::create(sum, 2, xy))), "x + y");
}

TEST(LaTeXLiterals, EqualitiesTemplatesAndNegations)
{
  LaTeX l;
  // Sharing may orient an equality either way; the text follows the stored order.
  Literal* eq = Literal::createEquality(true, X(0), t("a"), Sorts::SORT_INDIVIDUAL);
  // Both sides are read back from the stored literal, so the expectation holds for either
  // orientation.
  std::string lhs = term(*eq->nthArgument(0));
  std::string rhs = term(*eq->nthArgument(1));
  EXPECT_EQ(s(l.toString(eq)), lhs + " = " + rhs);
  // The complement is expected to keep the argument order, hence the same lhs and rhs.
  EXPECT_EQ(s(l.toString(Literal::complementaryLiteral(eq))), lhs + " \\neq " + rhs);
  EXPECT_EQ(s(l.toString(lit("p", true))), "\\mathit{p}");
  EXPECT_EQ(s(l.toString(lit("p", false))), "\\neg \\mathit{p}");
  EXPECT_EQ(s(l.toString(lit("q", false, {X(0), t("a")}))), "\\neg \\mathit{q} (x,\\mathit{a})");

  unsigned less = env.signature->getInterpretingSymbol(Theory::INT_LESS);
  EXPECT_EQ(s(l.toString(Literal::create2(less, true, X(0), X(1)))), "x < y");
  // The negative form of INT_LESS has a template of its own; the two blanks before \not are part
  // of its text.
  EXPECT_EQ(s(l.toString(Literal::create2(less, false, X(0), X(1)))), "x  \\not < y");
  // Only the positive polarity gets a template. The negative literal falls back on it, wrapped in
  // parentheses behind \neg, so that the negation covers the whole relation.
  Theory::registerLaTeXPredName(pred("ll_in", 2), true, "a0 \\in a1");
  EXPECT_EQ(s(l.toString(lit("ll_in", true, {X(0), X(1)}))), "x \\in y");
  EXPECT_EQ(s(l.toString(lit("ll_in", false, {X(0), X(1)}))), "\\neg (x \\in y)");
}

TEST(LaTeXFormulas, ConnectivesQuantifiersAndParentheses)
{
  LaTeX l;
  Formula* imp = new BinaryFormula(IMP, atom(lit("p", true, {X(0)})), atom(lit("q", true, {X(0), t("a")})));
  // A compound body is put in parentheses after the quantifier, while the single literal in the
  // next check is not. The quantifier sign is repeated for each variable.
  EXPECT_EQ(s(l.toString(new QuantifiedFormula(FORALL, new VarList(0), imp))),
            "(\\forall x )(\\mathit{p} (x) \\Timp \\mathit{q} (x,\\mathit{a}))");
  EXPECT_EQ(s(l.toString(new QuantifiedFormula(EXISTS, new VarList(0, new VarList(1)), atom(lit("p", true, {X(0)}))))),
            "(\\exists x \\exists y )\\mathit{p} (x)");

  Formula* a = atom(lit("la", true));
  Formula* b = atom(lit("lb", true));
  Formula* c = atom(lit("lc", true));
  // Nested conjunctions are not flattened: ab keeps its parentheses inside another AND, although
  // the connective is the same, so the text shows the tree as built.
  Formula* ab = new JunctionFormula(AND, new FormulaList(a, new FormulaList(b)));
  EXPECT_EQ(s(l.toString(new JunctionFormula(AND, new FormulaList(ab, new FormulaList(c))))),
            "(\\mathit{la} \\Tand \\mathit{lb}) \\Tand \\mathit{lc}");
  // A negation binds tighter than the connectives, so as an argument it needs no parentheses.
  EXPECT_EQ(s(l.toString(new JunctionFormula(OR, new FormulaList(a, new FormulaList(new NegatedFormula(b)))))),
            "\\mathit{la} \\Tor \\neg \\mathit{lb}");
  EXPECT_EQ(s(l.toString(new BinaryFormula(IFF, a, new BinaryFormula(XOR, b, c)))),
            "\\mathit{la} \\Tiff (\\mathit{lb} \\Txor \\mathit{lc})");
  EXPECT_EQ(s(l.toString(new NegatedFormula(ab))), "\\neg (\\mathit{la} \\Tand \\mathit{lb})");
  // A negated equality atom is folded into \neq and comes out like a negative equality literal.
  EXPECT_EQ(s(l.toString(new NegatedFormula(atom(Literal::createEquality(true, X(0), X(1), Sorts::SORT_INDIVIDUAL))))),
            "x \\neq y");
  EXPECT_EQ(s(l.toString(new Formula(TRUE))), "\\top");
  EXPECT_EQ(s(l.toString(new Formula(FALSE))), "\\bot");
}

TEST(LaTeXClauses, LiteralsJoinedByOr)
{
  LaTeX l;
  EXPECT_EQ(s(l.toString(clause({}))), "\\TEmptyClause");
  EXPECT_EQ(s(l.toString(clause({lit("p", true)}))), "\\mathit{p}");
  EXPECT_EQ(s(l.toString(clause({lit("p", true), lit("q", false, {X(0)})}))), "\\mathit{p} \\Tor \\neg \\mathit{q} (x)");
  // The static type is now Unit*, so this call has to find out for itself that the unit is a
  // clause.
  Unit* u = clause({lit("p", true)});
  EXPECT_EQ(s(l.toString(u)), "\\mathit{p}");
  EXPECT_EQ(s(l.getClauseLatexId(u)), n(u));
}

TEST(LaTeXDocuments, ThePreambleAndTheFooter)
{
  // The raw string takes backslashes and line breaks literally, so the comparison covers the whole
  // preamble. It defines the macros and environments that the other tests expect in formulas and
  // inference blocks; renaming one means changing both places.
  EXPECT_EQ(s(LaTeX().header()),
            R"(\documentclass[fleqn]{article}
\usepackage{fullpage,latexsym}
\newenvironment{TolmaraProof}{%
   \section{Proof}}{}
\newenvironment{TolmaraInference}{%
   \begin{array}{c}}{\end{array}}
\newenvironment{TolmaraInferencePremises}{}{}
\newenvironment{TolmaraPremise}%
   {\begin{array}{l}}%
   {\end{array}}
\newenvironment{TolmaraConclusion}%
   {\begin{array}{l}}%
   {\end{array}}
\newcommand{\TolmaraUnit}[3]{%
   #1.~#2~[#3]}
\newcommand{\TPremiseSeparator}{\\}
\newcommand{\TConclusionSeparator}{\\ \hline}
\newcommand{\Tor}{\vee}
\newcommand{\Tand}{\wedge}
\newcommand{\Timp}{\rightarrow}
\newcommand{\Tiff}{\leftrightarrow}
\newcommand{\Txor}{\not\Tiff}
\newcommand{\TEmptyClause}{\Box}
\begin{document}
)");
  EXPECT_EQ(s(LaTeX().footer()), "\\end{document}\n");
}

TEST(LaTeXDocuments, InferenceBlocksListPremisesAboveTheConclusion)
{
  LaTeX l;
  Clause* p3 = clause({lit("p", true)});
  FormulaUnit* f5 = new FormulaUnit(atom(lit("q", true)), new Inference(Inference::INPUT), Unit::AXIOM);
  // One premise is a clause and the other a formula unit, so the block has to render both kinds.
  // The heading lists their numbers in premise order, and the separator stands only between
  // premises.
  Clause* c8 = clause({}, new Inference2(Inference::RESOLUTION, p3, f5));
  EXPECT_EQ(s(l.toStringAsInference(c8)),
            "[$" + n(p3) + "," + n(f5) + "\\rightarrow " + n(c8) + "$, resolution]\\\\*[-2ex]\n"
            "\\[\\begin{TolmaraInference}\n"
            "\\begin{TolmaraPremise}%\n"
            "~~\\mathit{p}\n"
            "\\end{TolmaraPremise}\n"
            "\\TPremiseSeparator\n"
            "\\begin{TolmaraPremise}%\n"
            "~~\\mathit{q}\n"
            "\\end{TolmaraPremise}\n"
            "\\TConclusionSeparator\n"
            "\\begin{TolmaraConclusion}\n"
            "~~\\TEmptyClause\n"
            "\\end{TolmaraConclusion}\n"
            "\\end{TolmaraInference}\n"
            "\\]\n");
  // Without premises the arrow, the premise blocks and both separators disappear; only the
  // conclusion is left.
  EXPECT_EQ(s(l.toStringAsInference(p3)),
            "[$" + n(p3) + "$, input]\\\\*[-2ex]\n"
            "\\[\\begin{TolmaraInference}\n"
            "\\begin{TolmaraConclusion}\n"
            "~~\\mathit{p}\n"
            "\\end{TolmaraConclusion}\n"
            "\\end{TolmaraInference}\n"
            "\\]\n");

  // The count is given twice: in the placement argument, which sizes the allocation for the
  // premise array, and to the constructor. The operator delete below needs the same count.
  InferenceStore::FullInference* full = new (1) InferenceStore::FullInference(1);
  full->rule = Inference::FACTORING;
  full->premises[0] = p3;
  Clause* c9 = clause({lit("r", true)});
  // The rule and premises come from the inference passed in and not from the one stored in c9,
  // hence factoring and the number of p3.
  EXPECT_EQ(s(l.toStringAsInference(c9, full)),
            "[$" + n(p3) + "\\rightarrow " + n(c9) + "$, factoring]\\\\*[-2ex]\n"
            "\\[\\begin{TolmaraInference}\n"
            "\\begin{TolmaraPremise}%\n"
            "~~\\mathit{p}\n"
            "\\end{TolmaraPremise}\n"
            "\\TConclusionSeparator\n"
            "\\begin{TolmaraConclusion}\n"
            "~~\\mathit{r}\n"
            "\\end{TolmaraConclusion}\n"
            "\\end{TolmaraInference}\n"
            "\\]\n");
  InferenceStore::FullInference::operator delete(full, 1);

  // A rule's name is text after the math: its dollar ends no math mode.
  Clause* c10 = clause({lit("r", true)}, new Inference1(Inference::FOOL_ITE_ELIMINATION, p3));
  // Only the heading, up to the first line break, is compared here.
  EXPECT_EQ(s(l.toStringAsInference(c10)).substr(0, s(l.toStringAsInference(c10)).find('\n')),
            "[$" + n(p3) + "\\rightarrow " + n(c10) + "$, FOOL \\$ite elimination]\\\\*[-2ex]");
}

TEST(LaTeXDocuments, RefutationsWriteEachStepOnceClausesBeforeFormulas)
{
  LaTeX l;
  FormulaUnit* f = new FormulaUnit(atom(lit("rf_p", true)), new Inference(Inference::INPUT), Unit::AXIOM);
  Clause* a = clause({lit("rf_p", true)}, new Inference1(Inference::CNF_TRANSFORMATION, f));
  // b is a premise of both c and ref, so the walk reaches it by two paths, and a second visit must
  // not write it again.
  Clause* b = clause({lit("rf_p", false)});
  Clause* c = clause({lit("rf_q", true)}, new Inference2(Inference::RESOLUTION, a, b));
  Clause* ref = clause({}, new Inference2(Inference::RESOLUTION, c, b));

  std::string doc = s(l.refutationToString(ref));
  std::string head = s(l.header()) + "\\begin{TolmaraProof}\n";
  // This check has to come before the one on the tail. Once the document is known to hold head, it
  // is longer than tail, so the subtraction below cannot wrap around.
  ASSERT_EQ(doc.substr(0, head.size()), head);
  std::string tail = "\\end{TolmaraProof}\n\\end{document}\n";
  ASSERT_EQ(doc.substr(doc.size() - tail.size()), tail);

  // The refutation first; of its premises c and b the last one (b) next; then c
  // and its premise a; the formula unit last. b is written once.
  std::vector<std::string> order;
  for (Unit* u : {static_cast<Unit*>(ref), static_cast<Unit*>(b), static_cast<Unit*>(c), static_cast<Unit*>(a),
                  static_cast<Unit*>(f)}) {
    order.push_back(s(l.toStringAsInference(u)));
  }
  std::string expected = head;
  for (const std::string& step : order) {
    expected += step;
  }
  // Comparing the whole document catches missing, repeated and misplaced steps alike.
  EXPECT_EQ(doc, expected + tail);

  // A formula refutation walks everything on the formula side.
  FormulaUnit* g = new FormulaUnit(atom(lit("rf_r", true)), new Inference1(Inference::RECTIFY, a), Unit::AXIOM);
  EXPECT_EQ(s(l.refutationToString(g)),
            head + s(l.toStringAsInference(g)) + s(l.toStringAsInference(a)) + s(l.toStringAsInference(f)) + tail);
}

// Its shared terms, tens of megabytes, stay until the process ends.
TEST(LaTeXDeepNesting, TermsAndFormulasAHundredThousandLevelsDeep)
{
  RUN_IN_A_FRESH_PROCESS();
  const int depth = 100000;
  LaTeX l;
  TermList deep = X(0);
  for (int i = 0; i < depth; i++) {
    // The nesting is in the first argument, so the openings pile up on the left and the closings
    // on the right. Two levels, with names shortened, give f (f (x,a),a).
    deep = t("ld_f", {deep, t("a")});
  }
  std::string expected;
  for (int i = 0; i < depth; i++) {
    expected += "\\mathit{ld\\_f} (";
  }
  expected += "x";
  for (int i = 0; i < depth; i++) {
    expected += ",\\mathit{a})";
  }
  EXPECT_EQ(term(deep), expected);

  // Templates in templates: each argument's text is substituted into its own
  // template. (Every level copies the text below it, so fewer levels here.)
  Theory::registerLaTeXFuncName(fn("ld_neg", 1), "-a0");
  TermList negs = X(1);
  // Level k writes k minus signs and the y, so 2000 levels copy about two million characters in
  // total; the cost grows with the square of the depth.
  for (int i = 0; i < 2000; i++) {
    negs = t("ld_neg", {negs});
  }
  EXPECT_EQ(term(negs), std::string(2000, '-') + "y");

  Formula* nots = atom(lit("ld_p", true));
  Formula* ands = atom(lit("ld_p", true));
  for (int i = 0; i < depth; i++) {
    nots = new NegatedFormula(nots);
    // The nesting is in the second conjunct here, so the opening parentheses are spread through
    // the text and the closing ones gather at the end.
    ands = new JunctionFormula(AND, new FormulaList(atom(lit("ld_q", true)), new FormulaList(ands)));
  }
  std::string negated;
  for (int i = 0; i < depth; i++) {
    negated += "\\neg ";
  }
  EXPECT_EQ(s(l.toString(nots)), negated + "\\mathit{ld\\_p}");
  std::string conjunction;
  for (int i = 0; i < depth; i++) {
    // The outermost conjunction has no parentheses, so the first round adds none and depth - 1 are
    // closed. Three levels, with names shortened, give q \Tand (q \Tand (q \Tand p)).
    conjunction += i == 0 ? "\\mathit{ld\\_q} \\Tand " : "(\\mathit{ld\\_q} \\Tand ";
  }
  conjunction += "\\mathit{ld\\_p}" + std::string(depth - 1, ')');
  EXPECT_EQ(s(l.toString(ands)), conjunction);
}
