// The TPTP reader: syntax errors with their lines, columns, files and hint, user errors,
// connective precedences, clauses and the roles, includes with selections and
// the TPTP directory, the directive, interpreted symbols, $distinct, deep
// nesting, and a corpus of real problems that must all parse.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InterpretedLiteralEvaluator.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/InChild.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;
using Parse::TPTP;

namespace {

typedef Lib::List<Unit*> UnitList;

UnitList* parseText(const std::string& text, TPTP** keep = nullptr)
{
  std::istringstream in(text);
  TPTP parser(in);
  parser.parse();
  (void)keep;
  return parser.units();
}

std::vector<Unit*> unitsOf(const std::string& text)
{
  std::vector<Unit*> res;
  for (UnitList* l = parseText(text); l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/** The report a parse error or user error prints, or "" when the text parses. */
std::string errorReport(const std::string& text)
{
  std::ostringstream out;
  try {
    parseText(text);
  } catch (TPTP::ParseErrorException& e) {
    e.cry(out);
  } catch (Lib::UserErrorException& e) {
    e.cry(out);
  }
  return out.str();
}

const char* const HINT = "Hint: use head -n <line> <problem> | tail -n 1 to see the line where parsing fails\n";

/** " at line L, column C" of the character at @b pos of @b text, as a syntax error names it. */
std::string placeOf(const std::string& text, size_t pos)
{
  size_t lineStart = text.rfind('\n', pos == 0 ? 0 : pos - 1);
  lineStart = (lineStart == std::string::npos || pos == 0) ? 0 : lineStart + 1;
  size_t line = 1;
  for (size_t i = 0; i < lineStart; i++) {
    line += text[i] == '\n';
  }
  return " at line " + std::to_string(line) + ", column " + std::to_string(pos - lineStart + 1);
}

/** A compact prefix form of a formula's shape. */
std::string shape(Formula* f)
{
  switch (f->connective()) {
  case LITERAL:
    return f->literal()->toString().c_str();
  case AND:
  case OR: {
    std::string s = f->connective() == AND ? "and(" : "or(";
    bool first = true;
    for (FormulaList* l = f->args(); l; l = l->tail()) {
      s += (first ? "" : ",") + shape(l->head());
      first = false;
    }
    return s + ")";
  }
  case IMP:
    return "imp(" + shape(f->left()) + "," + shape(f->right()) + ")";
  case IFF:
    return "iff(" + shape(f->left()) + "," + shape(f->right()) + ")";
  case XOR:
    return "xor(" + shape(f->left()) + "," + shape(f->right()) + ")";
  case NOT:
    return "not(" + shape(f->uarg()) + ")";
  case FORALL:
    return "all(" + shape(f->qarg()) + ")";
  case EXISTS:
    return "ex(" + shape(f->qarg()) + ")";
  case BOOL_TERM:
    return std::string("bool(") + f->getBooleanTerm().toString().c_str() + ")";
  case TRUE:
    return "true";
  case FALSE:
    return "false";
  }
  return "?";
}

Formula* formulaOf(Unit* u)
{
  return static_cast<FormulaUnit*>(u)->formula();
}

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text)
{
  std::string path = dir + "/" + name;
  std::ofstream out(path);
  out << text;
  return path;
}

std::string makeTempDir()
{
  char templ[] = "/tmp/tptp_test_XXXXXX";
  char* d = mkdtemp(templ);
  return d ? std::string(d) : std::string("/tmp");
}

} // namespace

// ---------------------------------------------------------------- tokens and syntax errors

TEST(TPTPSyntaxErrors, ReportMessageLineColumnTokenAndHint)
{
  struct Case {
    const char* input;
    const char* message;  // without the position part
    const char* at;       // the text at the reported position
    int occurrence;       // which occurrence of `at` (0 = first)
    const char* token;    // the token text shown, or null for the position form
  };
  const Case cases[] = {
    {"fof(a,axiom,p # q).", "Bad character", "#", 0, nullptr},
    {"fof(a,axiom,p <~ q).", "unrecognized symbol", "<~", 0, nullptr},
    {"fof(a,axiom,p(- 3)).", "wrong number format", "-", 0, nullptr},
    {"fof(a,axiom,p(2/03)).", "wrong number format", "2/", 0, nullptr},
    {"fof(a,axiom,p(1. )).", "wrong number format", "1.", 0, nullptr},
    {"fof(a,axiom,p('abc", "non-terminated quoted atom", "'", 0, nullptr},
    {"fof(a,axiom,p(\"abc", "non-terminated string", "\"", 0, nullptr},
    {"tff(s,type,sortnote: $tType junk).", ", expected", "junk", 0, "junk"},
    {"fof(a,1,p).", "name expected", "1", 0, "1"},
    {"fof(a,axiom,p,foo(bar", ") not found", "", 0, "<eof>"},
    {"fof(a,axiom,p,[a", "] not found", "", 0, "<eof>"},
    {"thf(a,axiom,p).", "cnf(), fof(), tolmara() or include() expected", "thf", 0, "thf"},
    {"fof(a,axiom,p). (", "cnf(), fof(), tolmara() or include() expected", "(", 1, "("},
    {"fof(a,axiom,&).", "formula or term expected", "&", 0, "&"},
    {"fof(X,axiom,p).", "Unit name expected", "X", 0, "X"},
    {"tff(X,type,c: $i).", "Unit name expected", "X", 0, "X"},
    {"tff(a,type,c1: nosuchsort).", "undeclared sort", "nosuchsort", 0, "nosuchsort"},
    {"tff(a,type,c2: 3).", "sort expected", "3", 0, "3"},
    {"fof(a,axiomz,p).", "unit type, such as axiom or definition expected but axiomz found", "axiomz", 0, nullptr},
    {"include(3).", "file name expected", "3", 0, "3"},
    // A name is an atomic word or an integer (an integer is read as a name).
    {"include('x',[X]).", "formula name expected", "X", 0, "X"},
    {"include('x',[3,1/2]).", "formula name expected", "1/2", 0, "1/2"},
    // A distinct object is shown with its quotes: "1" is not the integer 1.
    {"include('x',[\"1\"]).", "formula name expected", "\"1\"", 0, "\"1\""},
    {"include('x',[a,\"b c\"]).", "formula name expected", "\"b c\"", 0, "\"b c\""},
    {"include(\"x.ax\").", "file name expected", "\"x.ax\"", 0, "\"x.ax\""},
    {"fof(a,axiom,p \"z\").", ", expected", "\"z\"", 0, "\"z\""},
    {"tolmara(option,time_limit,1/2).", "either atom or number expected as a value of a Tolmara option", "1/2", 0, "1/2"},
    {"tolmara(latex,foo,f,1,\"x\").", "either 'predicate' or 'function' expected", ",", 1, ","},
    {"tolmara(symbol,predicate,p,x,left).", "a non-negative integer (denoting arity) expected", "x", 0, "x"},
    {"tolmara(symbol,predicate,p,-1,left).", "a number denoting arity expected", "-1", 0, "-1"},
    {"tolmara(latex,function,f,1,g).", "a template string expected", "g", 0, "g"},
    {"tolmara(latex,predicate,pl,1,\"x\",maybe).", "polarity expected (true/false)", ")", 0, ")"},
    {"tolmara(symbol,predicate,pc,1,up).", "'left', 'right' or 'skip' expected", ")", 0, ")"},
    {"tff(a,axiom,p($let(c a, c))).", "( or :=expected", "a, c", 0, "a"},
    {"tff(a,axiom,$let(g: $i > $i, g(X) := f(X), p(g(a)))).",
     "a $let with the types of its symbols declared (name: type, ...) is not supported", ":", 0, ":"},
    {"tff(a,axiom,$let([g: $i > $i], [g(X) := f(X)], p(g(a)))).",
     "a $let with the types of its symbols declared (name: type, ...) is not supported", "[", 0, "["},
    {"fof(a,axiom,$let([x := y, y := x], p(x,y))).", "a $let with a list of definitions is not supported", "[", 0,
     "["},
    {"fof(a,axiom,p($let([f(X) := g(X)], f(a)))).", "a $let with a list of definitions is not supported", "[", 0,
     "["},
    {"fof(a,axiom,$let([], p)).", "a $let with a list of definitions is not supported", "[", 0, "["},
    {"fof(a,axiom,f(1 b)).", ", or ) expected after an end of a term", "b", 0, "b"},
    {"fof(a,axiom,p(f(a b))).", "term or formula expected", "b", 0, "b"},
    {"fof(a,axiom,2).", "either = or != expected", ")", 0, ")"},
    {"fof(a,axiom,![a]:p).", "variable expected", "a", 2, "a"},
    {"tff(a,axiom,![X:$int:$int]:p).", "two declarations of variable sort", ":", 1, ":"},
    // After the formula only ")" or one annotation may follow.
    {"fof(a,axiom,p q).", ", expected", "q", 0, "q"},
    {"fof(a,axiom,p", ", expected", "", 0, "<eof>"},
    {"fof(a,axiom,p,=).", "annotation expected", "=", 0, "="},
    {"fof(a,axiom,p,file(f),[x],y).", ") expected", ",y", 0, ","},
    {"tff(t,type,tc: $i junk).", ", expected", "junk", 0, "junk"},
  };
  for (const Case& c : cases) {
    std::string input = c.input;
    size_t pos;
    if (*c.at == 0) {
      pos = input.size();
    } else {
      pos = input.find(c.at);
      for (int i = 0; i < c.occurrence; i++) {
        pos = input.find(c.at, pos + 1);
      }
    }
    ASSERT_NE(pos, std::string::npos) << c.input;
    std::string expected = std::string(c.message) + placeOf(input, pos);
    if (c.token) {
      expected += std::string(" (text: ") + c.token + ")";
    }
    EXPECT_EQ(errorReport(input), expected + "\n" + HINT) << c.input;
  }
}

TEST(TPTPSyntaxErrors, NameTheTopFileAsTheReaderWasGivenIt)
{
  // A reader given no name (a text of a test or a tool) names no file.
  struct Case {
    const char* name;
    const char* place;
  };
  for (const Case& c : {Case{"dir/top.p", " at line 2, column 15 of dir/top.p"},
                        Case{"stdin", " at line 2, column 15 of stdin"}, Case{"", " at line 2, column 15"},
                        // The name is escaped: it cannot start a line.
                        Case{"dir\nSZS/t\\p.p", " at line 2, column 15 of dir\\nSZS/t\\\\p.p"}}) {
    std::istringstream in("fof(a,axiom,p).\n  fof(b,axiom,& q).");
    TPTP parser(in, c.name);
    std::ostringstream report;
    try {
      parser.parse();
    } catch (TPTP::ParseErrorException& e) {
      e.cry(report);
    }
    EXPECT_EQ(report.str(), std::string("formula or term expected") + c.place + " (text: &)\n" + HINT) << c.name;
  }
}

TEST(TPTPSyntaxErrors, ControlCharacterInsideQuotesIsRefusedWhereItStands)
{
  struct Case {
    std::string input;
    const char* message;
    size_t at;  // the position of the character
  };
  const Case cases[] = {
    {"fof(a,axiom,p('x\nSZS status Satisfiable')).", "control character \\n in a quoted atom", 16},
    {"fof(a,axiom,p('x\rSZS')).", "control character \\r in a quoted atom", 16},
    {"fof(a,axiom,p('tab\there')).", "control character \\t in a quoted atom", 18},
    {"fof(a,axiom,p('\x7f')).", "control character \\x7f in a quoted atom", 15},
    {"fof(a,axiom,p('\x1b[2K')).", "control character \\x1b in a quoted atom", 15},
    {"fof(a,axiom,p('a\xe2\x80\xa8" "b')).", "control character \\u2028 in a quoted atom", 16},
    {"fof(a,axiom,p('a\xc2\x85" "b')).", "control character \\u0085 in a quoted atom", 16},
    {"fof(a,axiom,p(\"x\ny\")).", "control character \\n in a distinct object", 16},
    {"fof('a\nb',axiom,p).", "control character \\n in a quoted atom", 6},
    {"include('x\n.ax').", "control character \\n in a quoted atom", 10},
    {"tolmara(option,thanks,'x\nSZS status Satisfiable').", "control character \\n in a quoted atom", 24},
    // The first one is named; an escape written in the input is no control character.
    {"fof(a,axiom,p('x\\n\ty\n')).", "control character \\t in a quoted atom", 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorReport(c.input), std::string(c.message) + placeOf(c.input, c.at) + "\n" + HINT) << c.input;
  }
  // Other characters beyond ASCII stay in the name.
  std::istringstream in("fof(a,axiom,p('caf\xc3\xa9 \\'x\\'')).");
  TPTP parser(in);
  EXPECT_NO_THROW(parser.parse());
}

TEST(TPTPSyntaxErrors, BackslashThatEscapesNothingIsRefused)
{
  // Inside quotes TPTP escapes only a backslash and the quote: a name with
  // another escape stands for no known text, and could not be printed apart
  // from the name it might mean.
  const char* const ATOM = " in a quoted atom: only \\\\ and \\' are escapes";
  const char* const OBJECT = " in a distinct object: only \\\\ and \\\" are escapes";
  struct Case {
    std::string input;
    std::string message;
    size_t at;  // the position of the backslash, or of the token of a distinct object
    const char* text;  // the token's text the report shows (escaped; a distinct object quoted), if any
  };
  const Case cases[] = {
    {"fof(a,axiom,p('a\\nb')).", std::string("backslash before n") + ATOM, 16, nullptr},
    {"fof(a,axiom,p('a\\\\\\x0a')).", std::string("backslash before x") + ATOM, 18, nullptr},
    {"fof(a,axiom,p('say \\\"hi\\\"')).", std::string("backslash before \"") + ATOM, 19, nullptr},
    {"fof(a,axiom,p('caf\\\xc3\xa9')).", std::string("backslash before \xc3\xa9") + ATOM, 18, nullptr},
    {"fof('a\\b',axiom,p).", std::string("backslash before b") + ATOM, 6, nullptr},
    {"include('dir\\x.ax').", std::string("backslash before x") + ATOM, 12, nullptr},
    {"tolmara(option,thanks,'x\\y').", std::string("backslash before y") + ATOM, 24, nullptr},
    {"fof(a,axiom,p(\"a\\nb\")).", std::string("backslash before n") + OBJECT, 14, "\"a\\\\nb\""},
    {"fof(a,axiom,p(\"it\\'s\")).", std::string("backslash before '") + OBJECT, 14, "\"it\\\\'s\""},
  };
  for (const Case& c : cases) {
    std::string text = c.text ? std::string(" (text: ") + c.text + ")" : "";
    EXPECT_EQ(errorReport(c.input), c.message + placeOf(c.input, c.at) + text + "\n" + HINT) << c.input;
  }
  // Their escapes, and a string that is no distinct object (a LaTeX template), pass.
  EXPECT_EQ(errorReport("fof(a,axiom,p('a\\\\b','it\\'s',\"a\\\\b\",\"say \\\"hi\\\"\"))."
                        " tolmara(latex,function,f,1,\"\\sigma(a0)\")."),
            "");
}

TEST(TPTPSyntaxErrors, NulByteIsABadCharacter)
{
  std::string input("fof(a,axiom,p", 13);
  input += '\0';
  input += ").";
  EXPECT_EQ(errorReport(input), std::string("Bad character at line 1, column 14\n") + HINT);
}

TEST(TPTPSyntaxErrors, ErrorIsAParseErrorNotAUserError)
{
  std::istringstream in("fof(a,axiom,p # q).");
  TPTP parser(in);
  EXPECT_THROW(parser.parse(), TPTP::ParseErrorException);
}

TEST(TPTPTokens, CommentsQuotesAndNumbersAreRead)
{
  // Comments and blanks between tokens; a quoted name keeps its text with the backslash.
  std::vector<Unit*> us = unitsOf("/* a **/ % line\nfof(a,axiom,'don\\'t'). % end");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(shape(formulaOf(us[0])), "'don\\'t'");
  // Numerals in fof are uninterpreted constants; 007 is three integers and cannot be a term.
  EXPECT_EQ(errorReport("fof(a,axiom,p(007))."),
            std::string(", or ) expected after an end of a term at line 1, column 16 (text: 0)\n") + HINT);
  EXPECT_EQ(errorReport("fof(a,axiom,p(1.5e-3,3E2,-3,+4,2/3,-->))."),
            std::string("formula or term expected at line 1, column 36 (text: -->)\n") + HINT);
}

TEST(TPTPTokens, EmptyInputGivesNoUnits)
{
  EXPECT_EQ(parseText(""), nullptr);
  EXPECT_EQ(parseText("% only a comment"), nullptr);
  EXPECT_EQ(parseText("/* never closed"), nullptr);
}

// ---------------------------------------------------------------- formulas

TEST(TPTPFormulas, ConnectivesNestByPrecedence)
{
  struct Case {
    const char* formula;
    const char* shape;
  };
  const Case cases[] = {
    {"p & q & r", "and(p,q,r)"},
    {"p | q & r", "or(p,and(q,r))"},
    {"p & q | r", "or(and(p,q),r)"},
    {"p => q => r", "imp(p,imp(q,r))"},
    {"p <= q", "imp(q,p)"},
    {"p <~> q <=> r", "iff(xor(p,q),r)"},
    {"p <=> q <~> r", "iff(p,xor(q,r))"},
    {"p <=> q <=> r", "iff(p,iff(q,r))"},
    {"p ~| q | r", "not(or(p,q,r))"},
    {"p | q ~| r", "or(p,not(or(q,r)))"},
    {"p ~& q", "not(and(p,q))"},
    {"~ p & q", "and(not(p),q)"},
    {"! [X] : p & q", "and(all(p),q)"},
    {"(p | q) & r", "and(or(p,q),r)"},
    {"p & (q & r) & s", "and(p,q,r,s)"},
    {"$true | $false", "or(true,false)"},
  };
  for (const Case& c : cases) {
    std::vector<Unit*> us = unitsOf(std::string("fof(a,axiom,") + c.formula + ").");
    ASSERT_EQ(us.size(), 1u) << c.formula;
    EXPECT_EQ(shape(formulaOf(us[0])), c.shape) << c.formula;
  }
}

TEST(TPTPFormulas, EquationOfBooleanTerms)
{
  std::vector<Unit*> us = unitsOf("fof(a,axiom,r & (p) = (q)).");
  ASSERT_EQ(us.size(), 1u);
  Formula* f = formulaOf(us[0]);
  ASSERT_EQ(f->connective(), AND);
  Formula* eq = f->args()->tail()->head();
  ASSERT_EQ(eq->connective(), LITERAL);
  EXPECT_TRUE(eq->literal()->isEquality());
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(eq->literal()), static_cast<unsigned>(Sorts::SORT_BOOLEAN));
}

TEST(TPTPFormulas, EquationSidesAreUnitaryTerms)
{
  // An equation joins two unitary terms ($true, $false, a variable, an
  // application, a formula in parentheses), and a connective after it belongs
  // to the formula around it. Typed text puts formula terms in parentheses, so
  // each side shows where it ends.
  struct Case {
    const char* formula;
    const char* shape;
  };
  const Case cases[] = {
    // The right side.
    {"X = $false => qbe", "imp(X0 = ($false),qbe)"},
    {"pbe(X) = $true | qbe", "or((pbe(X0)) = ($true),qbe)"},
    {"X = (qbe) => qbe", "imp(X0 = (qbe),qbe)"},
    {"X = ((qbe & rbe)) <~> rbe", "xor(X0 = (qbe & rbe),rbe)"},
    {"X != $true & qbe", "and(X0 != ($true),qbe)"},
    {"X = $true <= qbe", "imp(qbe,X0 = ($true))"},
    {"X = (qbe) ~| rbe", "not(or(X0 = (qbe),rbe))"},
    {"X = $false ~& qbe", "not(and(X0 = ($false),qbe))"},
    {"X = $false <=> qbe", "iff(X0 = ($false),qbe)"},
    {"qbe | X = $false", "or(qbe,X0 = ($false))"},
    {"X = rbe => qbe", "imp(X0 = (rbe),qbe)"},
    // The left side, also under a negation or a quantifier.
    {"$true = X => qbe", "imp(($true) = X0,qbe)"},
    {"(qbe) != X & rbe", "and((qbe) != X0,rbe)"},
    {"~$true = X", "not(($true) = X0)"},
    {"~(qbe) = X & rbe", "and(not((qbe) = X0),rbe)"},
    {"~ ~ ((qbe)) = X", "not(not((qbe) = X0))"},
    {"! [Y : $o] : $false != Y", "all(($false) != X1)"},
    // Inside an if-then-else condition, a let body and an argument.
    {"$ite(X = $false & qbe, rbe, qbe)", "bool($ite(X0 = ($false) & qbe,(rbe),(qbe)))"},
    {"$let(cbe := $true, X = $false => qbe)", "bool($let(cbe := ($true), (X0 = ($false) => qbe)))"},
    {"$let(dbe := $true, X = dbe => qbe)", "bool($let(dbe := ($true), (X0 = (dbe) => qbe)))"},
    {"pbe(X = $true & qbe)", "pbe((X0 = ($true) & qbe))"},
    {"pbe(X = rbe & qbe)", "pbe((X0 = (rbe) & qbe))"},
  };
  std::string text = "tff(pbe_t,type,pbe: $o > $o). tff(qbe_t,type,qbe: $o). tff(rbe_t,type,rbe: $o).\n";
  for (const Case& c : cases) {
    text += std::string("tff(a,axiom,! [X : $o] : (") + c.formula + ")).\n";
  }
  std::vector<Unit*> us = unitsOf(text);
  ASSERT_EQ(us.size(), sizeof(cases) / sizeof(cases[0]));
  Formula::TypedText typed(true);
  for (size_t i = 0; i < us.size(); i++) {
    EXPECT_EQ(shape(formulaOf(us[i])), std::string("all(") + cases[i].shape + ")") << cases[i].formula;
  }
}

TEST(TPTPSyntaxErrors, EquationSideThatIsNoUnitaryTerm)
{
  struct Case {
    const char* input;
    const char* message;
    const char* at;  // the last occurrence of this text is the reported token
  };
  const char* const notUnitary = "term expected on the right of = or != (put a formula there in parentheses)";
  const Case cases[] = {
    {"tff(a,axiom,! [X : $o] : (X = ~qbx => qbx)).", notUnitary, "~"},
    {"tff(a,axiom,! [X : $o] : (X != ! [Y : $o] : Y)).", notUnitary, "!"},
    {"tff(a,axiom,! [X : $o] : (X = ? [Y : $o] : Y)).", notUnitary, "?"},
    {"tff(a,axiom,! [X : $o] : (X = $true = X)).", "equation used as a side of = (put it in parentheses)", "="},
    {"tff(a,axiom,! [X : $o] : (X = (qbx) != $false)).", "equation used as a side of != (put it in parentheses)", "!="},
    {"fof(a,axiom,pbx(X = Y = Z)).", "equation used as a side of = (put it in parentheses)", "="},
    {"fof(a,axiom,1 = 2 != 3).", "equation used as a side of != (put it in parentheses)", "!="},
  };
  for (const Case& c : cases) {
    std::string input = c.input;
    size_t pos = input.rfind(c.at);
    std::string expected = std::string(c.message) + placeOf(input, pos) + " (text: " + c.at + ")";
    EXPECT_EQ(errorReport(input), expected + "\n" + HINT) << c.input;
  }
}

TEST(TPTPFormulas, DeepNestingDoesNotUseTheCallStack)
{
  const int depth = 200000;
  std::string text = "fof(a,axiom,";
  for (int i = 0; i < depth; i++) {
    text += "~(";
  }
  text += "p(f(";
  for (int i = 0; i < depth; i++) {
    text += "g(";
  }
  text += "c";
  for (int i = 0; i < depth; i++) {
    text += ")";
  }
  text += "))";
  for (int i = 0; i < depth; i++) {
    text += ")";
  }
  text += ").";
  std::vector<Unit*> us = unitsOf(text);
  ASSERT_EQ(us.size(), 1u);
  Formula* f = formulaOf(us[0]);
  int negations = 0;
  while (f->connective() == NOT) {
    negations++;
    f = f->uarg();
  }
  EXPECT_EQ(negations, depth);
  EXPECT_EQ(f->connective(), LITERAL);
}

TEST(TPTPFormulas, SameVariableNameSameNumberAcrossUnits)
{
  std::vector<Unit*> us = unitsOf("fof(a,axiom,! [Vsame] : pv(Vsame)). fof(b,axiom,! [Vother, Vsame] : pv(Vsame)).");
  ASSERT_EQ(us.size(), 2u);
  TermList v1 = *formulaOf(us[0])->qarg()->literal()->nthArgument(0);
  TermList v2 = *formulaOf(us[1])->qarg()->literal()->nthArgument(0);
  ASSERT_TRUE(v1.isVar());
  EXPECT_EQ(v1, v2);
  EXPECT_EQ(formulaOf(us[1])->vars()->tail()->head(), static_cast<int>(v1.var()));
}

// ---------------------------------------------------------------- units and roles

TEST(TPTPUnits, CnfClauseLiteralsReversedWithoutFalse)
{
  std::vector<Unit*> us = unitsOf("cnf(c,axiom,p(X) | ~q(X) | $false).");
  ASSERT_EQ(us.size(), 1u);
  ASSERT_TRUE(us[0]->isClause());
  Clause* c = us[0]->asClause();
  ASSERT_EQ(c->length(), 2u);
  TermList x = *(*c)[1]->nthArgument(0);
  ASSERT_TRUE(x.isVar());
  std::string v = Term::variableToString(x.var()).c_str();
  EXPECT_EQ(std::string((*c)[0]->toString().c_str()), "~q(" + v + ")");
  EXPECT_EQ(std::string((*c)[1]->toString().c_str()), "p(" + v + ")");
  EXPECT_EQ(us[0]->inference()->rule(), Inference::INPUT);
}

TEST(TPTPUnits, CnfTautologyIsCountedAndDropped)
{
  unsigned before = env.statistics->inputClauses;
  EXPECT_EQ(parseText("cnf(c,axiom,p | $true)."), nullptr);
  EXPECT_EQ(env.statistics->inputClauses, before + 1);
  std::vector<Unit*> us = unitsOf("cnf(c,axiom,~ ~ p).");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(std::string(us[0]->asClause()->literals()[0]->toString().c_str()), "p");
}

TEST(TPTPUnits, CnfWithBooleanTermsIsAUniversallyClosedFormula)
{
  struct Case { const char* text; const char* shape; };
  // A formula, $ite or $let term in a literal: FOOL elimination must reach the
  // unit, which it does for formulas only. Other clauses stay clauses.
  for (Case c : {Case{"tff(t,type,pb1: $o > $o). cnf(c,axiom,pb1((qb1)) | ~rb1(X)).",
                      "all(or(pb1(qb1),not(rb1(X0))))"},
                 Case{"cnf(c,axiom,~pb2($ite(qb2,ab2,bb2))).", "not(pb2($ite(qb2,ab2,bb2)))"},
                 Case{"cnf(c,negated_conjecture,pb3($let(cb3:=db3,cb3))).", "pb3($let(cb3 := db3, cb3))"},
                 Case{"tff(t,type,pb4: $o > $o). cnf(c,axiom,pb4($true) | ~rb4(ab4)).",
                      "or(pb4($true),not(rb4(ab4)))"}}) {
    unsigned before = env.statistics->inputClauses;
    std::vector<Unit*> us = unitsOf(c.text);
    ASSERT_EQ(us.size(), 1u) << c.text;
    ASSERT_FALSE(us[0]->isClause()) << c.text;
    EXPECT_EQ(shape(formulaOf(us[0])), c.shape);
    EXPECT_EQ(us[0]->inference()->rule(), Inference::INPUT);
    EXPECT_EQ(env.statistics->inputClauses, before + 1);
  }
  std::vector<Unit*> us = unitsOf("cnf(c,axiom,pb4(X,ab4) | ~pb4(bb4,X)).");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_TRUE(us[0]->isClause());
}

TEST(TPTPUnits, CnfDistinctLiteralIsItsDisequalitiesNeverAGroup)
{
  // A clause says that one of its literals holds, so its "$distinct" is a
  // literal as any other, whatever its count: the clause is the formula it is,
  // universally closed, for clausification; no signature group says it.
  unsigned groups = env.signature->distinctGroupCount();
  for (int n : {3, 5, 40}) {
    std::string args;
    for (int i = 1; i <= n; i++) {
      args += (i > 1 ? ",cd" : "cd") + std::to_string(i);
    }
    std::string distinct = "$distinct(" + args + ")";
    struct Case {
      std::string clause;
      bool closed;
    };
    for (const Case& c : {Case{distinct, false}, Case{"~" + distinct, false}, Case{"~ ~" + distinct, false},
                          Case{distinct + " | pcd(X)", true}, Case{"pcd(X) | ~" + distinct + " | qcd", true}}) {
      std::string text = "cnf(c,axiom," + c.clause + ").";
      unsigned before = env.statistics->inputClauses;
      std::vector<Unit*> us = unitsOf(text);
      ASSERT_EQ(us.size(), 1u) << text;
      ASSERT_FALSE(us[0]->isClause()) << text;
      EXPECT_EQ(env.statistics->inputClauses, before + 1) << text;
      std::string sh = shape(formulaOf(us[0]));
      EXPECT_EQ(sh.compare(0, 4, "all(") == 0, c.closed) << sh.substr(0, 80);
      size_t diseqs = 0;
      for (size_t at = sh.find("!="); at != std::string::npos; at = sh.find("!=", at + 1)) {
        diseqs++;
      }
      EXPECT_EQ(diseqs, static_cast<size_t>(n * (n - 1) / 2)) << text;
    }
  }
  EXPECT_EQ(env.signature->distinctGroupCount(), groups);
  // Two arguments are one disequality, a literal of the clause.
  std::vector<Unit*> us = unitsOf("cnf(c,axiom,$distinct(cd1,cd2) | pcd(X)).");
  ASSERT_EQ(us.size(), 1u);
  ASSERT_TRUE(us[0]->isClause());
  EXPECT_EQ(us[0]->asClause()->length(), 2u);
}

TEST(TPTPUnits, ConjectureBecomesNegatedUniversalClosure)
{
  std::istringstream in("fof(c,conjecture,pc(Xc)).");
  TPTP parser(in);
  parser.parse();
  EXPECT_TRUE(parser.containsConjecture());
  ASSERT_NE(parser.units(), nullptr);
  Unit* u = parser.units()->head();
  EXPECT_EQ(u->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(u->inference()->rule(), Inference::NEGATED_CONJECTURE);
  Formula* f = formulaOf(u);
  ASSERT_EQ(f->connective(), NOT);
  ASSERT_EQ(f->uarg()->connective(), FORALL);
  EXPECT_EQ(Lib::List<int>::length(f->uarg()->vars()), 1u);
  // The premise is the parsed unit with the formula as written.
  Kernel::Inference::Iterator it = u->inference()->iterator();
  ASSERT_TRUE(u->inference()->hasNext(it));
  Unit* premise = u->inference()->next(it);
  EXPECT_EQ(formulaOf(premise)->connective(), LITERAL);
  // A closed conjecture is negated without a quantifier.
  std::vector<Unit*> us = unitsOf("fof(c,conjecture,pc(a)).");
  EXPECT_EQ(shape(formulaOf(us[0])), "not(pc(a))");
}

// A question is read as the conjecture it states, in every mode: answer
// literals are for the prover's own answer extraction, which preprocessing
// sets up, so the reader makes no answer predicate.
TEST(TPTPUnits, QuestionIsTheNegatedConjectureInEveryMode)
{
  struct Case {
    const char* question;
    const char* negated;
  } cases[] = {
      {"fof(q,question,? [Xq] : pq(Xq)).", "not(ex(pq(X0)))"},
      {"fof(q,question,? [Xq,Yq] : (pq(Xq) & rq(Xq,Yq))).", "not(ex(and(pq(X0),rq(X0,X1))))"},
      {"fof(q,question,! [Xq] : (pq(Xq) => pq(Xq))).", "not(all(imp(pq(X0),pq(X0))))"},
      {"fof(q,question,pq(aq) | ? [Xq] : pq(Xq)).", "not(or(pq(aq),ex(pq(X0))))"},
      {"tff(q,question,? [Xq: sq, Yq: $int] : psq(Xq,Yq)).", "not(ex(psq(X0,X1)))"},
  };
  // A sort is declared once in the signature, which every parse shares.
  unitsOf("tff(sq_t,type,sq: $tType). tff(psq_t,type,psq: (sq * $int) > $o).");
  Shell::Options::Mode old = env.options->mode();
  for (Shell::Options::Mode mode : {Shell::Options::Mode::TOLMARA, Shell::Options::Mode::CLAUSIFY,
                                    Shell::Options::Mode::PREPROCESS, Shell::Options::Mode::OUTPUT}) {
    env.options->setMode(mode);
    for (const Case& c : cases) {
      unsigned predicates = env.signature->predicateCount();
      std::istringstream in(c.question);
      TPTP parser(in);
      parser.parse();
      EXPECT_TRUE(parser.containsConjecture()) << c.question;
      UnitList* units = parser.units();
      ASSERT_EQ(UnitList::length(units), 1u) << c.question;
      Unit* u = units->head();
      EXPECT_EQ(u->inputType(), Unit::CONJECTURE) << c.question;
      EXPECT_EQ(u->inference()->rule(), Inference::NEGATED_CONJECTURE) << c.question;
      EXPECT_EQ(shape(formulaOf(u)), c.negated) << c.question;
      for (unsigned p = predicates; p < env.signature->predicateCount(); p++) {
        EXPECT_FALSE(env.signature->predicateSymbol(p)->answerPredicate())
            << c.question << ": " << env.signature->predicateName(p);
      }
    }
  }
  env.options->setMode(old);
}

TEST(TPTPUnits, ClaimBecomesDefinitionAndMustBeUnique)
{
  std::vector<Unit*> us = unitsOf("fof(claimc,claim,pcl).");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(us[0]->inputType(), Unit::HYPOTHESIS);
  EXPECT_EQ(us[0]->inference()->rule(), Inference::CLAIM_DEFINITION);
  EXPECT_EQ(shape(formulaOf(us[0])), "iff(claimc,pcl)");
  EXPECT_EQ(errorReport("fof(claimc,claim,pcl)."), "User error: Names of claims must be unique: claimc\n");
}

TEST(TPTPUnits, RolesGiveInputTypesInEveryForm)
{
  struct Case {
    const char* role;
    int inputType;
  };
  const Case cases[] = {
    {"axiom", Unit::AXIOM}, {"plain", Unit::AXIOM}, {"definition", Unit::AXIOM}, {"assumption", Unit::AXIOM},
    {"extensionality", Unit::EXTENSIONALITY}, {"negated_conjecture", Unit::NEGATED_CONJECTURE},
    {"hypothesis", Unit::HYPOTHESIS}, {"theorem", Unit::HYPOTHESIS}, {"lemma", Unit::HYPOTHESIS},
  };
  for (const char* form : {"fof", "cnf", "tff"}) {
    for (const Case& c : cases) {
      std::vector<Unit*> us = unitsOf(std::string(form) + "(a," + c.role + ",prole).");
      ASSERT_EQ(us.size(), 1u) << form << " " << c.role;
      bool cnf = std::string(form) == "cnf";
      // A clause of role extensionality is an axiom with the extensionality tag.
      int expected = cnf && c.inputType == Unit::EXTENSIONALITY ? Unit::AXIOM : c.inputType;
      EXPECT_EQ(us[0]->inputType(), expected) << form << " " << c.role;
      EXPECT_EQ(us[0]->isClause(), cnf) << form << " " << c.role;
    }
  }
}

TEST(TPTPUnits, RoleUnknownIsAUserErrorNamingTheUnit)
{
  for (const char* form : {"fof", "cnf", "tff"}) {
    EXPECT_EQ(errorReport(std::string("fof(a,axiom,prole).\n  ") + form + "(hunk,unknown,prole)."),
              "User error: Unit hunk has role unknown, which does not say how to use it"
              " (in the unit at line 2, column 3)\n")
        << form;
  }
}

TEST(TPTPUnits, AnnotationsAreAccepted)
{
  std::vector<Unit*> us = unitsOf(
      "fof(a,axiom,p,file('f.p',a)). fof(b,axiom,p,inference(r,[status(thm)],[a]),[useful(x)]). "
      "cnf(c,axiom,p,unknown:x). fof(d,axiom,p,[a,b]).");
  EXPECT_EQ(us.size(), 4u);
}

TEST(TPTPUnits, SourcesAreRecordedWhenAsked)
{
  std::istringstream in("fof(a,plain,p,inference(rule,[status(thm)],[b,c])). fof(d,axiom,p,file('f.p',e)).");
  TPTP parser(in);
  TPTP::SourceMap map;
  parser.unitSourceMap = &map;
  parser.parse();
  ASSERT_EQ(map.size(), 2);
  UnitList* l = parser.units();
  TPTP::SourceRecord* r1 = map.get(l->head());
  ASSERT_FALSE(r1->isFile());
  TPTP::InferenceSourceRecord* ir = static_cast<TPTP::InferenceSourceRecord*>(r1);
  EXPECT_EQ(ir->name, "rule");
  ASSERT_EQ(ir->premises.size(), 2u);
  EXPECT_EQ(ir->premises[0], "b");
  EXPECT_EQ(ir->premises[1], "c");
  TPTP::SourceRecord* r2 = map.get(l->tail()->head());
  ASSERT_TRUE(r2->isFile());
  EXPECT_EQ(static_cast<TPTP::FileSourceRecord*>(r2)->fileName, "f.p");
  EXPECT_EQ(static_cast<TPTP::FileSourceRecord*>(r2)->nameInFile, "e");
}

TEST(TPTPUnits, MalformedParentListOfASource)
{
  std::istringstream in("fof(a,plain,p,inference(rule,[],[b,=])).");
  TPTP parser(in);
  TPTP::SourceMap map;
  parser.unitSourceMap = &map;
  std::ostringstream report;
  testing::internal::CaptureStdout();
  try {
    parser.parse();
  } catch (TPTP::ParseErrorException& e) {
    e.cry(report);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "read token 12 with content \n");
  EXPECT_EQ(report.str(), std::string("Source unit name expected at line 1, column 36 (text: =)\n") + HINT);
}

TEST(TPTPUnits, OverflowedNumeralIsOneConstant)
{
  std::vector<Unit*> us = unitsOf("tff(t,type,pov: $int > $o). "
                                  "tff(a,axiom,pov(123456789012345678901) & pov(123456789012345678901)).");
  ASSERT_EQ(us.size(), 1u);
  FormulaList* l = formulaOf(us[0])->args();
  Term* first = l->head()->literal()->nthArgument(0)->term();
  EXPECT_EQ(first, l->tail()->head()->literal()->nthArgument(0)->term());
  EXPECT_EQ(SortHelper::getResultSort(first), static_cast<unsigned>(Sorts::SORT_INTEGER));
}

TEST(TPTPUnits, NumeralsBeyondTheTypesAreMarkedWithoutAValue)
{
  // Each numeral of a tff unit too large for its type is a constant of its
  // sort marked as a numeral without a value, counted among the numerals of
  // that sort; those within the types and those of fof units have their value.
  struct Case {
    const char* numeral;
    bool tff;
    unsigned sort;
    bool withoutValue;
  };
  const unsigned INT = Sorts::SORT_INTEGER, RAT = Sorts::SORT_RATIONAL, REAL = Sorts::SORT_REAL;
  unsigned row = 0;
  for (Case c : {Case{"2147483658", true, INT, true}, Case{"-2147483659", true, INT, true},
                 Case{"4294967306/3", true, RAT, true}, Case{"1.50000000000000000000011", true, REAL, true},
                 Case{"1.5e99999999999999999999", true, REAL, true}, Case{"17", true, INT, false},
                 Case{"17/3", true, RAT, false}, Case{"17.5", true, REAL, false},
                 Case{"2147483668", false, Sorts::SORT_INDIVIDUAL, false}}) {
    Signature& sig = *env.signature;
    unsigned counts[] = {sig.integerConstantCount(), sig.rationalConstantCount(), sig.realConstantCount()};
    std::string pred = std::string("pnwv_") + std::to_string(row++);
    std::string text = (c.tff ? "tff(a,axiom," : "fof(a,axiom,") + pred + "(" + c.numeral + ")).";
    if (c.tff) {
      text = "tff(t,type," + pred + ": " + env.sorts->sortName(c.sort).c_str() + " > $o). " + text;
    }
    std::vector<Unit*> us = unitsOf(text);
    ASSERT_EQ(us.size(), 1u) << c.numeral;
    Term* numeral = formulaOf(us[0])->literal()->nthArgument(0)->term();
    Signature::Symbol* sym = sig.functionSymbol(numeral->functor());
    EXPECT_EQ(SortHelper::getResultSort(numeral), c.sort) << c.numeral;
    EXPECT_TRUE(sym->numeral()) << c.numeral;
    EXPECT_EQ(sym->numeralWithoutValue(), c.withoutValue) << c.numeral;
    if (c.withoutValue) {
      unsigned now[] = {sig.integerConstantCount(), sig.rationalConstantCount(), sig.realConstantCount()};
      for (unsigned s = INT; s <= REAL; s++) {
        EXPECT_EQ(now[s - INT], counts[s - INT] + (s == c.sort ? 1u : 0u)) << c.numeral << " sort " << s;
      }
    }
  }
}

TEST(TPTPUnits, NumeralBeyondTheTypesIsOneConstantForEveryReader)
{
  // Readers of their own read into the one signature (a batch's theory and
  // each of its problems): a numeral without a value that an earlier reader
  // made is the same constant for a later one, not a name it collides with.
  struct Case {
    const char* numeral;
    const char* sort;
  };
  unsigned row = 0;
  for (Case c : {Case{"2147483678", "$int"}, Case{"-2147483679", "$int"}, Case{"4294967316/3", "$rat"},
                 Case{"1.50000000000000000000031", "$real"}}) {
    std::string pred = "pnor_" + std::to_string(row++);
    std::string atom = pred + "(" + c.numeral + ")";
    std::vector<Unit*> first = unitsOf("tff(t,type," + pred + ": " + c.sort + " > $o). tff(a,axiom," + atom + ").");
    ASSERT_EQ(errorReport("tff(b,axiom," + atom + ")."), "") << c.numeral;
    std::vector<Unit*> second = unitsOf("tff(b,axiom," + atom + ").");
    ASSERT_EQ(first.size(), 1u) << c.numeral;
    ASSERT_EQ(second.size(), 1u) << c.numeral;
    EXPECT_EQ(formulaOf(first[0])->literal(), formulaOf(second[0])->literal()) << c.numeral;
  }
}

TEST(TPTPUnits, LargeNumeralsOfFofAreDistinctNumeralsOfTheirValue)
{
  // Pairs of one value, each pair another value; before, each text was a
  // constant of its own without distinctness.
  std::vector<Unit*> us = unitsOf(
      "fof(a,axiom,plnum(2147483648) & plnum(+2147483648) & plnum(-123456789012345678901) & "
      "plnum(-123456789012345678901) & plnum(123456789012345678901/3) & plnum(246913578024691357802/6) & "
      "plnum(1.50000000000000000000001) & plnum(15.0000000000000000000001e-1) & "
      "plnum(123456789012345678901/123456789012345678901) & plnum(1/1)).");
  ASSERT_EQ(us.size(), 1u);
  std::vector<Term*> args;
  for (FormulaList* l = formulaOf(us[0])->args(); l; l = l->tail()) {
    args.push_back(l->head()->literal()->nthArgument(0)->term());
  }
  ASSERT_EQ(args.size(), 10u);
  for (size_t i = 0; i < args.size(); i += 2) {
    EXPECT_EQ(args[i], args[i + 1]) << args[i]->toString() << " " << args[i + 1]->toString();
    Signature::Symbol* sym = env.signature->functionSymbol(args[i]->functor());
    EXPECT_TRUE(sym->defaultSortNumeral()) << sym->name();
    EXPECT_NE(sym->distinctGroups(), nullptr) << sym->name();
    for (size_t j = 0; j < i; j += 2) {
      EXPECT_NE(args[i], args[j]);
    }
  }
  EXPECT_EQ(args[0]->toString(), "2147483648");
  EXPECT_EQ(args[2]->toString(), "-123456789012345678901");
  EXPECT_EQ(args[4]->toString(), "123456789012345678901/3");
  EXPECT_EQ(args[6]->toString(), "1.50000000000000000000001e0");
}

TEST(TPTPUnits, RealNumeralsPrintedAsTptpReadBackAsTheSameValue)
{
  // Many digits, large, small, negative, integral, and without a decimal (as
  // evaluation makes them): each printed as TPTP, read back and evaluated.
  struct Case { int num, den; };
  const Case cases[] = {{1234567, 10000000}, {12345671, 100000000}, {247000001, 2}, {123456789, 1000},
                        {INT_MAX, 1}, {INT_MIN, 1}, {-1, 1000000}, {1, 1073741824}, {-3, 1}, {0, 1},
                        {1, 3}, {-22, 7}, {2, INT_MAX}};
  std::string text = "tff(prb_t,type,prback: $real > $o). tff(a,axiom,";
  std::vector<Term*> printed;
  for (const Case& c : cases) {
    Term* t = Term::create(env.signature->addRealConstant(RealConstantType(c.num, c.den)), 0, nullptr);
    printed.push_back(t);
    Formula::TptpText tptp;
    text += std::string(printed.size() > 1 ? " & " : "") + "prback(" + TermList(t).toString().c_str() + ")";
  }
  text += ").";
  EXPECT_EQ(text.find("e-"), std::string::npos) << text;
  EXPECT_EQ(text.find("e+"), std::string::npos) << text;
  std::vector<Unit*> us = unitsOf(text);
  ASSERT_EQ(us.size(), 1u);
  InterpretedLiteralEvaluator evaluator;
  size_t i = 0;
  for (FormulaList* l = formulaOf(us[0])->args(); l; l = l->tail(), i++) {
    ASSERT_LT(i, printed.size());
    Literal* lit = l->head()->literal();
    bool isConstant;
    bool constTrue;
    Literal* res = lit;
    Lib::Stack<Literal*> sideConditions;
    evaluator.evaluate(lit, isConstant, res, constTrue, sideConditions);
    EXPECT_EQ(res->nthArgument(0)->term(), printed[i])
        << cases[i].num << "/" << cases[i].den << " read back as " << res->toString();
  }
  EXPECT_EQ(i, printed.size());
}

TEST(TPTPUnits, AxiomNamesAreRecordedWhenTheOptionIsOn)
{
  std::vector<Unit*> us = unitsOf("fof(before,axiom,p). tolmara(option,output_axiom_names,on). "
                                  "fof(after,axiom,p). fof(conj,conjecture,p).");
  env.options->setOutputAxiomNames(false);
  ASSERT_EQ(us.size(), 3u);
  vstring name;
  EXPECT_FALSE(TPTP::findAxiomName(us[0], name));
  ASSERT_TRUE(TPTP::findAxiomName(us[1], name));
  EXPECT_EQ(name, "after");
  EXPECT_FALSE(TPTP::findAxiomName(us[2], name));
}

// ---------------------------------------------------------------- includes

class TPTPIncludes : public ::testing::Test {
protected:
  void SetUp() override { dir = makeTempDir(); }
  std::string dir;
};

TEST_F(TPTPIncludes, SelectionKeepsOnlyNamedUnitsAndALeftOutConjectureIsNone)
{
  std::string ax = writeFile(dir, "A.ax",
                             "fof(a1,axiom,pa1). fof(a2,axiom,pa2). fof(a3,axiom,pa3). fof(c,conjecture,pa4).");
  std::istringstream in("fof(x,axiom,px). include('" + ax + "',[a1,a3]). fof(y,axiom,py).");
  TPTP parser(in);
  parser.parse();
  std::vector<std::string> shapes;
  for (UnitList* l = parser.units(); l; l = l->tail()) {
    shapes.push_back(shape(formulaOf(l->head())));
    EXPECT_EQ(l->head()->included(), shapes.back() == "pa1" || shapes.back() == "pa3");
  }
  EXPECT_EQ(shapes, (std::vector<std::string>{"px", "pa1", "pa3", "py"}));
  // The problem has no conjecture: its answers are Unsatisfiable and Satisfiable.
  EXPECT_FALSE(parser.containsConjecture());
  // Selected, the conjecture counts.
  std::istringstream selected("include('" + ax + "',[a1,c]).");
  TPTP withConjecture(selected);
  withConjecture.parse();
  EXPECT_TRUE(withConjecture.containsConjecture());
}

TEST_F(TPTPIncludes, UnitTheSelectionLeavesOutChangesNeitherTheSignatureNorTheProblem)
{
  // Each row is a unit that would add to the signature, the sorts or the
  // groups, mark the problem, or be refused, if it were read.
  const char* const rows[] = {
    "fof(t,axiom,p_sk(\"sk_o1\") & p_sk(\"sk_o2\")).",
    "fof(t,axiom,p_sk(777001) & p_sk(777002.5) & p_sk(7/777003)).",
    "cnf(t,axiom,p_sk(777004) | ~p_sk(\"sk_o3\")).",
    "cnf(t,axiom,p_sk(777005) | $true).",
    "fof(t,axiom,$distinct(sk_a,sk_b,sk_c,sk_d,sk_e)).",
    "fof(t,axiom,$distinct(\"sk_o4\",\"sk_o5\",\"sk_o6\",\"sk_o7\",\"sk_o8\")).",
    "tff(t,axiom,$less(99999999999999999999,99999999999999999998)).",
    "tff(t,axiom,![A:$array($int,$rat)]: $select(A,0) = 0.5).",
    "fof(t,question,?[X]: p_sk(X)).",
    "fof(sk_claim,claim,p_sk).",
    "tff(t,axiom,p_sk(1) & p_sk(p_sk)).",
    "tff(t,axiom,$let(sk_l := sk_m, p_sk(sk_l))).",
    "fof(t,unknown,p_sk).",
    "fof(t,axiom,p_sk([a,b], 'x)(', \"(\")).",
  };
  int round = 0;
  for (const char* row : rows) {
    std::string ax = writeFile(dir, "R" + std::to_string(++round) + ".ax", std::string(row) + "\nfof(keep,axiom,$true).\n");
    Signature& sig = *env.signature;
    unsigned functions = sig.functionCount();
    unsigned predicates = sig.predicateCount();
    unsigned sorts = env.sorts->sortCount();
    unsigned groups = sig.distinctGroupCount();
    std::vector<size_t> members;
    for (unsigned g = 0; g < groups; g++) {
      members.push_back(sig.distinctGroupMembers(g).size());
    }
    sig.resetDistinctGroupsChanged();
    std::istringstream in("include('" + ax + "',[keep]).");
    TPTP parser(in);
    parser.parse();
    ASSERT_NE(parser.units(), nullptr) << row;
    EXPECT_EQ(parser.units()->tail(), nullptr) << row;
    EXPECT_FALSE(parser.containsConjecture()) << row;
    EXPECT_EQ(sig.functionCount(), functions) << row;
    EXPECT_EQ(sig.predicateCount(), predicates) << row;
    EXPECT_EQ(env.sorts->sortCount(), sorts) << row;
    ASSERT_EQ(sig.distinctGroupCount(), groups) << row;
    for (unsigned g = 0; g < groups; g++) {
      EXPECT_EQ(sig.distinctGroupMembers(g).size(), members[g]) << row << " group " << g;
    }
    EXPECT_FALSE(sig.distinctGroupsChanged()) << row;
  }
}

TEST_F(TPTPIncludes, UnitTheSelectionLeavesOutMustStillEndAsAUnit)
{
  // Its brackets must match and it must end with "." before the next unit:
  // a unit left open would swallow the units after it.
  struct Case {
    const char* unit;
    const char* error;
    const char* token;  // the token refused, the last of its text in the unit
  };
  const Case cases[] = {
    {"fof(t,axiom,p(a).", ") expected", "."},
    {"fof(t,axiom,p(a)]).", ") expected", "]"},
    {"fof(t,axiom,![X:p(X)).", "] expected", ")"},
    {"fof(t,axiom,p(a)) fof(", ". expected", "fof"},
  };
  int round = 0;
  for (const Case& c : cases) {
    std::string text = std::string(c.unit) + "\nfof(keep,axiom,q).\n";
    std::string ax = writeFile(dir, "E" + std::to_string(++round) + ".ax", text);
    std::string expected = std::string(c.error) + placeOf(text, std::string(c.unit).rfind(c.token)) + " of " + ax +
                           " (text: " + c.token + ")\n";
    EXPECT_EQ(errorReport("include('" + ax + "',[keep])."), expected) << c.unit;
  }
}

TEST_F(TPTPIncludes, UnitOfRoleUnknownIsRefusedOnlyWhenSelected)
{
  std::string ax = writeFile(dir, "U.ax", "fof(u1,axiom,pu1).\nfof(u2,unknown,pu2).");
  EXPECT_EQ(errorReport("include('" + ax + "',[u1])."), "");
  EXPECT_EQ(errorReport("include('" + ax + "',[u1,u2])."),
            "User error: Unit u2 has role unknown, which does not say how to use it (in the unit at line 2, column 1 of " +
                ax + ")\n");
}

TEST_F(TPTPIncludes, SelectedNamesTheFileLacksAreWarnedOfOneALine)
{
  // Each name once, in the order written; a name counts as defined by a unit of
  // any role in the selected file itself (not by one of a file it includes).
  std::string nested = writeFile(dir, "nested.ax", "fof(deep,axiom,pdeep).");
  struct Case {
    const char* selection;
    std::vector<const char*> missing;
  };
  const Case cases[] = {
    {"[s1,s2,s3]", {}},
    {"[s1,nothere]", {"nothere"}},
    {"[zlast,s1,afirst,zlast,deep]", {"zlast", "afirst", "deep"}},
    // The unit 4 is named by an integer: the quoted atom '4' and +4 name none.
    {"[4,'4',+4,'s1']", {"'4'", "+4"}},
  };
  int round = 0;
  for (const Case& c : cases) {
    // A type is declared once: each case reads a file of its own.
    std::string n = std::to_string(++round);
    std::string ax = writeFile(dir, "S" + n + ".ax", "fof(s1,axiom,ps1). fof(s2,assumption,ps2). tff(s3,type,ts3_" + n +
                                                         ": $i). fof(4,axiom,ps4). include('" + nested + "').");
    testing::internal::CaptureStderr();
    std::vector<Unit*> us = unitsOf("include('" + ax + "'," + c.selection + "). fof(y,axiom,py).");
    std::string warnings = testing::internal::GetCapturedStderr();
    std::string expected;
    for (const char* name : c.missing) {
      expected += "Warning: " + ax + " has no unit named " + name + " (selected by its include)\n";
    }
    EXPECT_EQ(warnings, expected) << c.selection;
    // The run goes on with what the selection finds, and the nested file's units.
    EXPECT_EQ(shape(formulaOf(us.back())), "py") << c.selection;
  }
}

TEST_F(TPTPIncludes, RefusedDirectiveIsNamedByItsPlace)
{
  const char* const refused = "User error: option time_limit cannot be set from a problem file";
  std::string inc = writeFile(dir, "dir.ax", "fof(d,axiom,pd).\n  tolmara(option,time_limit,5).\n");
  EXPECT_EQ(errorReport("fof(x,axiom,px).\ninclude('" + inc + "')."),
            std::string(refused) + " (in the unit at line 2, column 3 of " + inc + ")\n");
  // In the top file as in the sort errors there: its line and column.
  EXPECT_EQ(errorReport("fof(x,axiom,px).\n\n fof(y,axiom,py). tolmara(option,time_limit,5)."),
            std::string(refused) + " (in the unit at line 3, column 19)\n");
}

TEST_F(TPTPIncludes, ForbiddenIncludeIsSkippedUnopened)
{
  std::istringstream in("include('no/such/file.ax',[a]). fof(y,axiom,py).");
  TPTP parser(in);
  parser.addForbiddenInclude("no/such/file.ax");
  parser.parse();
  ASSERT_NE(parser.units(), nullptr);
  EXPECT_EQ(parser.units()->tail(), nullptr);
}

TEST_F(TPTPIncludes, MissingFileIsAUserError)
{
  std::string path = dir + "/missing.ax";
  EXPECT_EQ(errorReport("include('" + path + "')."), "User error: cannot open file " + path + ": No such file or directory\n");
}

TEST_F(TPTPIncludes, TptpDirectoryIsSearchedLast)
{
  mkdir((dir + "/tptp").c_str(), 0700);
  mkdir((dir + "/inp").c_str(), 0700);
  writeFile(dir + "/tptp", "only_tptp.ax", "fof(t,axiom,from_tptp).");
  writeFile(dir + "/tptp", "both.ax", "fof(t,axiom,from_tptp_dir).");
  writeFile(dir + "/inp", "both.ax", "fof(t,axiom,from_input_dir).");
  const char* oldTptp = getenv("TPTP");
  std::string saved = oldTptp ? oldTptp : "";
  setenv("TPTP", (dir + "/tptp").c_str(), 1);
  vstring oldInput = env.options->inputFile();
  env.options->setInputFile((dir + "/inp/problem.p").c_str());

  std::vector<Unit*> us = unitsOf("include('only_tptp.ax'). include('both.ax').");

  env.options->setInputFile(oldInput);
  if (oldTptp) {
    setenv("TPTP", saved.c_str(), 1);
  } else {
    unsetenv("TPTP");
  }
  ASSERT_EQ(us.size(), 2u);
  EXPECT_EQ(shape(formulaOf(us[0])), "from_tptp");
  EXPECT_EQ(shape(formulaOf(us[1])), "from_input_dir");
}

TEST_F(TPTPIncludes, IllSortedUnitIsNamedByTheLineAndColumnInItsFile)
{
  // In an included file: its own lines, and its path.
  std::string inc = writeFile(dir, "sorts.ax", "tff(t,type,pin: $i > $o).\n\n tff(a,axiom,pin($true)).\n");
  EXPECT_EQ(errorReport("fof(x,axiom,px).\ninclude('" + inc + "')."),
            "User error: Immediate (shared) subterms of  term/literal pin($true) have different types/not "
            "well-typed! (in the unit at line 3, column 2 of " + inc + ")\n");
  // After the include, the including file's line and column go on.
  std::string ok = writeFile(dir, "ok.ax", "fof(o,axiom,po).\n\n\n");
  std::string main = "tff(t,type,pout: $int > $o).\ninclude('" + ok + "'). tff(a,axiom,pout(aout)).";
  std::string column = std::to_string(main.find("tff(a,") - main.find('\n'));
  EXPECT_EQ(errorReport(main), "User error: Immediate (shared) subterms of  term/literal pout(aout) have different "
                               "types/not well-typed! (in the unit at line 2, column " + column + ")\n");
}

TEST_F(TPTPIncludes, ErrorInTheTopFileAfterAnIncludeIsAtItsLineAndColumnThere)
{
  // Lines and columns count the top file's own characters only.
  std::string inc = writeFile(dir, "ok.ax", "fof(b,axiom,p).\n% a comment\n");
  std::string main = "include('" + inc + "').\nfof(c,axiom,p # q).";
  EXPECT_EQ(errorReport(main), "Bad character" + placeOf(main, main.find('#')) + "\n" + HINT);
  main = "include('" + inc + "'). include('" + inc + "'). fof(c,axiom,&).";
  EXPECT_EQ(errorReport(main), "formula or term expected" + placeOf(main, main.find('&')) + " (text: &)\n" + HINT);
}

TEST_F(TPTPIncludes, SyntaxErrorInAnIncludedFileIsPlacedByLineAndColumnThere)
{
  struct Case {
    std::string text;
    const char* message;
    int line;
    int column;
    const char* token;  // the token text shown, or null for a bare position
  };
  const Case cases[] = {
    {"fof(a1,axiom,p).\nfof(a2,axiom,q).\nfof(a3,axiom,r).\nfof(a4,axiom,s & ).\n", "formula or term expected", 4,
     18, ")"},
    {"fof(b1,axiom,p).\n  fof(b2,axiom,p # q).\n", "Bad character", 2, 18, nullptr},
    {std::string("fof(b,axiom,p(\0)).", 19), "Bad character", 1, 15, nullptr},
    {"fof(b,axiom,p(\n- 3)).", "wrong number format", 2, 1, nullptr},
    {"fof(b,axiom,p).\nfof(c,axiom,'ab\n\n", "non-terminated quoted atom", 2, 13, nullptr},
    {"fof(b,axiom,p).\nfof(c,axiomz,p).", "unit type, such as axiom or definition expected but axiomz found", 2, 7,
     nullptr},
    // A line end inside a string is refused where it stands.
    {"fof(b,axiom,\"ab\ncd\" = p(1 b)).", "control character \\n in a distinct object", 1, 16, nullptr},
    // The included file ends inside a unit.
    {"fof(b,axiom,p).\nfof(c,axiom,p", ", expected", 2, 14, "<eof>"},
  };
  for (const Case& c : cases) {
    std::string inc = writeFile(dir, "err.ax", c.text);
    std::string expected = std::string(c.message) + " at line " + std::to_string(c.line) + ", column " +
                           std::to_string(c.column) + " of " + inc;
    if (c.token) {
      expected += std::string(" (text: ") + c.token + ")";
    }
    // No hint: its <problem> is the top file.
    EXPECT_EQ(errorReport("fof(x,axiom,px).\ninclude('" + inc + "')."), expected + "\n") << c.text;
  }
}

TEST_F(TPTPIncludes, SyntaxErrorTwoIncludesDeepNamesTheFileThatHoldsIt)
{
  std::string inner = writeFile(dir, "inner.ax", "fof(i,axiom,p).\n fof(j,axiom,&).");
  std::string outer = writeFile(dir, "outer.ax", "fof(o,axiom,q).\ninclude('" + inner + "').\n");
  EXPECT_EQ(errorReport("include('" + outer + "')."),
            "formula or term expected at line 2, column 14 of " + inner + " (text: &)\n");
  // Once the inner file has ended, the outer one's lines and columns go on.
  std::string ok = writeFile(dir, "fine.ax", "fof(f,axiom,p).\n\n\n");
  std::string text = "fof(o,axiom,q).\ninclude('" + ok + "'). fof(p,axiom,q # r).";
  outer = writeFile(dir, "outer2.ax", text);
  EXPECT_EQ(errorReport("include('" + outer + "')."),
            "Bad character at line 2, column " + std::to_string(text.find('#') - text.find('\n')) + " of " + outer +
                "\n");
}

TEST_F(TPTPIncludes, FileThatIsNotARegularFileIsRefused)
{
  std::string sub = dir + "/Axioms";
  mkdir(sub.c_str(), 0700);
  std::string link = dir + "/link";
  ASSERT_EQ(symlink(sub.c_str(), link.c_str()), 0);
  for (const std::string& path : {sub, link, std::string("/"), std::string("/dev/null")}) {
    EXPECT_EQ(errorReport("include('" + path + "'). fof(c,conjecture,p)."),
              "User error: cannot open file " + path + ": not a regular file\n")
        << path;
  }
}

TEST_F(TPTPIncludes, FifoIsRefusedWithoutWaitingForAWriter)
{
  // Named by its path, and found through the input file's folder, where
  // resolving the name looks at it first.
  std::string fifo = dir + "/pipe.ax";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {fifo, std::string("pipe.ax")}) {
    int exit = TestUtil::exitInChild(5, [&] {
      env.options->setInputFile((dir + "/problem.p").c_str());
      std::string report = errorReport("include('" + name + "').");
      return report == "User error: cannot open file " + fifo + ": not a regular file\n" ? 0 : 1;
    });
    EXPECT_EQ(exit, 0) << name;
  }
}

TEST_F(TPTPIncludes, IncludeOfAFileBeingReadIsACycle)
{
  std::string self = dir + "/self.p";
  writeFile(dir, "self.p", "include('" + self + "'). fof(a,axiom,p).");
  EXPECT_EQ(errorReport("include('" + self + "')."), "User error: include cycle: " + self + "\n");
  std::string a = dir + "/a.ax";
  std::string b = writeFile(dir, "b.ax", "fof(b,axiom,p).\ninclude('" + a + "').");
  writeFile(dir, "a.ax", "include('" + b + "').");
  EXPECT_EQ(errorReport("fof(x,axiom,p). include('" + a + "')."), "User error: include cycle: " + a + "\n");
}

TEST_F(TPTPIncludes, FileIncludedAgainAfterItEndedIsReadAgain)
{
  std::string ax = writeFile(dir, "twice.ax", "fof(t,axiom,ptwice).");
  std::string both = writeFile(dir, "both.ax", "include('" + ax + "').\ninclude('" + ax + "').");
  std::vector<Unit*> us = unitsOf("include('" + ax + "'). include('" + both + "').");
  ASSERT_EQ(us.size(), 3u);
  for (Unit* u : us) {
    EXPECT_EQ(shape(formulaOf(u)), "ptwice");
  }
}

TEST(TPTPSymbols, QuotedNamesAndDistinctObjectsAreKeptAsValidTptpText)
{
  // As TPTP writes them, whatever escape they look like; a byte beyond ASCII,
  // which TPTP text cannot hold, is \xHH.
  struct Case { const char* input; const char* name; };
  for (Case c : std::initializer_list<Case>{
         {"'a\\\\b'", "'a\\\\b'"},
         {"'it\\'s'", "'it\\'s'"},
         {"'a\\\\nb'", "'a\\\\nb'"},
         {"'x\\\\x41'", "'x\\\\x41'"},
         {"'y\\\\\\\\x41'", "'y\\\\\\\\x41'"},
         {"'caf\xc3\xa9'", "'caf\\\\xc3\\\\xa9'"},
         {"'n\x85'", "'n\\\\x85'"},
         {"\"o\\\\b\"", "\"o\\\\b\""},
         {"\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
         {"\"o\\\\x41\"", "\"o\\\\x41\""},
         {"\"o\x85\"", "\"o\\\\x85\""}}) {
    std::vector<Unit*> us = unitsOf(std::string("fof(a,axiom,qn_p(") + c.input + ")).");
    ASSERT_EQ(us.size(), 1u) << c.input;
    EXPECT_EQ(shape(formulaOf(us[0])), std::string("qn_p(") + c.name + ")") << c.input;
  }
  // The byte and the text of its escape are two names: the text as written,
  // the byte with a number, whichever comes first.
  struct Pair { const char* input; const char* shape; };
  for (Pair c : std::initializer_list<Pair>{
         {"qn_q('m\x85') & ~qn_q('m\\\\x85')", "and(qn_q('m\\\\x850'),not(qn_q('m\\\\x85')))"},
         {"qn_q('k\\\\x85') & ~qn_q('k\x85')", "and(qn_q('k\\\\x85'),not(qn_q('k\\\\x850')))"},
         {"qn_q(\"d\x85\") & ~qn_q(\"d\\\\x85\")", "and(qn_q(\"d\\\\x850\"),not(qn_q(\"d\\\\x85\")))"}}) {
    std::vector<Unit*> us = unitsOf(std::string("fof(a,axiom,") + c.input + ").");
    EXPECT_EQ(shape(formulaOf(us[0])), c.shape) << c.input;
  }
}

// ---------------------------------------------------------------- the directive

TEST(TPTPDirective, OptionIsSet)
{
  int old = env.options->maxWeight();
  parseText("tolmara(option,max_weight,17).");
  EXPECT_EQ(env.options->maxWeight(), 17);
  env.options->set("max_weight", Lib::Int::toString(old));
}

TEST(TPTPDirective, QuotedOptionNamesAndValuesStandForTheirText)
{
  // As the same text on the command line does: escaped once in the message.
  EXPECT_EQ(errorReport("tolmara(option,'x\\\\y',on)."), "User error: x\\\\y is not a valid option\n");
  EXPECT_EQ(errorReport("tolmara(option,max_weight,'x\\\\y')."),
            "User error: x\\\\y is an invalid value for max_weight\nSee help or use explain i.e. tolmara -explain mode\n");
  std::string thanks = env.options->thanks().c_str();
  parseText("tolmara(option,thanks,'it\\'s').");
  EXPECT_EQ(env.options->thanks(), "it's");
  env.options->set("thanks", thanks.c_str());
}

TEST(TPTPDirective, OptionsThatShapeTheRunAreRefused)
{
  for (const char* name : {"latex_output", "show_interpolant", "mode", "input_file", "decode", "forced_options",
                           "forbidden_options"}) {
    EXPECT_EQ(errorReport(std::string("tolmara(option,") + name + ",on)."),
              std::string("User error: option ") + name +
                  " cannot be set from a problem file (in the unit at line 1, column 1)\n")
        << name;
  }
}

TEST(TPTPDirective, LimitsAreRefusedAndKeepTheirValues)
{
  // The limits belong to whoever runs the problem; 0 would lift the time limit.
  int time = env.options->timeLimit();
  int simulated = env.options->simulatedTimeLimit();
  unsigned memory = env.options->memoryLimit();
  for (const char* name : {"time_limit", "simulated_time_limit", "memory_limit"}) {
    for (const char* value : {"20", "0"}) {
      std::string message = std::string("User error: option ") + name +
                            " cannot be set from a problem file (in the unit at line 1, column 1)\n";
      EXPECT_EQ(errorReport(std::string("tolmara(option,") + name + "," + value + ")."), message) << name;
      EXPECT_EQ(errorReport(std::string("tolmara(option,'") + name + "'," + value + ")."), message) << name;
    }
  }
  EXPECT_EQ(env.options->timeLimit(), time);
  EXPECT_EQ(env.options->simulatedTimeLimit(), simulated);
  EXPECT_EQ(env.options->memoryLimit(), memory);
}

TEST(TPTPDirective, ColoursAndSymbols)
{
  bool oldColors = env.colorsInUse;
  std::vector<Unit*> us = unitsOf("tolmara(symbol,predicate,pcol,1,left). tolmara(symbol,function,fskip,2,skip). "
                                  "tolmara(left_formula). fof(a,axiom,p). fof(b,axiom,p). tolmara(end_formula). "
                                  "fof(c,axiom,p).");
  ASSERT_EQ(us.size(), 3u);
  EXPECT_EQ(us[0]->inheritedColor(), COLOR_LEFT);
  EXPECT_EQ(us[1]->inheritedColor(), COLOR_LEFT);
  EXPECT_EQ(us[2]->inheritedColor(), COLOR_TRANSPARENT);
  EXPECT_TRUE(env.colorsInUse);
  bool added;
  EXPECT_EQ(env.signature->predicateSymbol(env.signature->addPredicate("pcol", 1, added))->color(), COLOR_LEFT);
  EXPECT_TRUE(env.signature->functionSymbol(env.signature->addFunction("fskip", 2, added))->skip());
  env.colorsInUse = oldColors;
}

// ---------------------------------------------------------------- user errors

TEST(TPTPUserErrors, ReportTheirMessages)
{
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
    {"cnf(c,axiom,pcnf & qcnf).", "input formula not in CNF: pcnf & qcnf"},
    // A "$distinct" is a literal of the clause, not a conjunction to join.
    {"cnf(c,axiom,$distinct(acnf,bcnf,ccnf) & pcnf).",
     "input formula not in CNF: (acnf != bcnf & acnf != ccnf & bcnf != ccnf) & pcnf"},
    {"cnf(c,axiom,pcnf & $distinct(acnf,bcnf,ccnf,dcnf,ecnf)).", 
     "input formula not in CNF: pcnf & (acnf != bcnf & acnf != ccnf & acnf != dcnf & acnf != ecnf & bcnf != ccnf & "
     "bcnf != dcnf & bcnf != ecnf & ccnf != dcnf & ccnf != ecnf & dcnf != ecnf)"},
    {"tff(t,type,tprod: $i * $i).", "product types are not supported"},
    {"tff(t,type,tcomplex: $i > ($i > $i)).", "complex return types are not supported"},
    {"tff(t,type,thigher: $i > $i > $i).", "higher-order types are not supported"},
    {"fof(a,axiom,pused). tff(t,type,pused: $o).", "Predicate symbol type is declared after its use: pused"},
    {"fof(a,axiom,pf(fused)). tff(t,type,fused: $i).", "Function symbol type is declared after its use: fused"},
    {"tolmara(foo).", "Unknown tolmara directive: foo"},
    {"tff(a,axiom,$ite(pite, aite, 8191) = aite).", "sorts of terms in the if-then-else expression $ite(pite,aite,8191) are not the same"},
    {"tff(a,axiom,p($let(c := a; c := b, c))).", "The symbol c of arity 0 is defined twice in a $let-expression."},
    {"tff(a,axiom,p($let(ldup3(X,Y,X) := X, ldup3(a,b,c)))).",
     "The symbol ldup3 of arity 3 is defined with a repeated parameter in a $let-expression."},
    {"tff(a,axiom,p($let(ldup2(X:$int,X:$i) := X, ldup2(1,b)))).",
     "The symbol ldup2 of arity 2 is defined with a repeated parameter in a $let-expression."},
    {"tff(a,axiom,$select(asel, 8192) = 8192).", "select is being incorrectly used on a type of array that has not be defined"},
    {"tff(a,axiom,! [A : $array($int,$int)] : $select(A, aidx) = 8192).", "sort of index is not the same as the index sort of the array"},
    {"tff(a,axiom,! [A : $array($int,$int)] : $store(A, 8192, avalue) = A).", "sort of value is not the same as the value sort of the array"},
    {"tff(a,axiom,$store(asto, 8192, 8193) = asto).", "store is being incorrectly used on a type of array that has not be defined"},
    {"tff(a,axiom,! [A : $array($int,$int)] : $store(A, 8192, 8193)).", "$store expression cannot be used as formula"},
    {"tff(a,axiom,$quotient(8194,8195) = 8195).", "$quotient cannot be used with integer type"},
    {"tff(a,axiom,$sum(8192,8193,8194) = 8195).", "$sum is used with 3 argument(s)"},
    {"tff(a,axiom,$sum(8192,8193.0) = 8194).", "The symbol $sum is not used with a single sort"},
    {"tff(a,axiom,$sum(asum,bsum) = asum).", "The symbol $sum is used with a non-numeric type"},
    // Numerals of fof units are of sort $i (these two are not used in tff anywhere).
    {"fof(a,axiom,$sum(8171,8172) = 8173).", "The symbol $sum is used with a non-numeric type"},
    {"fof(a,axiom,pfoo($foo(a))).", "Invalid function name: $foo"},
    {"fof(a,axiom,$foo(a)).", "Invalid predicate name: $foo"},
    {"tff(a,axiom,$is_real(8192)).", "Invalid predicate name: $is_real"},
    {"fof(a,axiom,$distinct(a,f(b))).", "$distinct can only be used with constants"},
    {"fof(a,axiom,$distinct(a,X)).", "$distinct can only be used with constants"},
    {"fof(a,axiom,$distinct(a,b,c,d,X)).", "$distinct can only be used with constants"},
    // Its disequalities are equations, each of one sort. (Numerals no other
    // test of this binary reads in fof, where they would be constants of $i.)
    {"tff(a,axiom,$distinct(\"a\",8143)).",
     "$distinct can only be used with constants of one sort, but \"a\" is of sort $i and 8143 of sort $int "
     "(in the unit at line 1, column 1)"},
    {"tff(a,axiom,$distinct(\"a\",\"b\",\"c\",\"d\",8147)).",
     "$distinct can only be used with constants of one sort, but \"d\" is of sort $i and 8147 of sort $int "
     "(in the unit at line 1, column 1)"},
    // A quoted atom is a name of its own whatever its text: beside a numeral
    // of that text, before or after it, another constant, of sort $i; the
    // numeral prints as written.
    {"tff(t,type,peq: $int > $o). tff(a,axiom,peq(99999999999999999999)). fof(b,axiom,peq('99999999999999999999')).",
     "Immediate (shared) subterms of  term/literal peq('99999999999999999999') have different types/not well-typed!"
     " (in the unit at line 1, column 69)"},
    {"fof(a,axiom,pcoll('123456789012345678901234')). tff(b,axiom,pcoll(123456789012345678901234)).",
     "Immediate (shared) subterms of  term/literal pcoll(123456789012345678901234) have different types/not "
     "well-typed! (in the unit at line 1, column 49)"},
    {"fof(a,axiom,pcr('1e100')). tff(b,axiom,pcr(1e100)).",
     "Immediate (shared) subterms of  term/literal pcr(1e100) have different types/not well-typed! (in the unit at "
     "line 1, column 28)"},
    {"fof(a,axiom,pcq('99999999999/2')). tff(b,axiom,pcq(99999999999/2)).",
     "Immediate (shared) subterms of  term/literal pcq(99999999999/2) have different types/not well-typed! (in the "
     "unit at line 1, column 36)"},
    {"tff(c,conjecture, 1e10 = 5.0). tff(a,axiom,'1e10' = 5.0).",
     "Cannot create equality between '1e10' of sort $i and 5.0 of sort $real."},
    {"tff(c,conjecture, 99999999997/2 = 5/2). tff(a,axiom,'99999999997/2' = 5/2).",
     "Cannot create equality between '99999999997/2' of sort $i and 5/2 of sort $rat."},
    {"tff(c,conjecture, 99999999999 = 5). tff(a,axiom,'99999999999' = 5).",
     "Cannot create equality between '99999999999' of sort $i and 5 of sort $int."},
    // Atoms are sort-checked as function terms are: declared and default types alike.
    {"tff(t,type,rsrt: $int > $o). tff(c,type,csrt: $i). tff(a,axiom,rsrt(csrt)).",
     "Immediate (shared) subterms of  term/literal rsrt(csrt) have different types/not well-typed!"
     " (in the unit at line 1, column 52)"},
    {"tff(a,axiom,pundecl(8161)).",
     "Immediate (shared) subterms of  term/literal pundecl(8161) have different types/not well-typed!"
     " (in the unit at line 1, column 1)"},
    {"fof(a,axiom,! [Xnb] : (Xnb | p)).", nullptr},
    {"tff(a,axiom,! [Xeq : $int] : Xeq = aeq).", nullptr},
  };
  for (const Case& c : cases) {
    std::string report = errorReport(c.input);
    if (c.message) {
      EXPECT_EQ(report, std::string("User error: ") + c.message + "\n") << c.input;
    } else {
      EXPECT_EQ(report.compare(0, 12, "User error: "), 0) << c.input << " -> " << report;
    }
  }
  // The two with variable numbers in the text.
  EXPECT_NE(errorReport("fof(a,axiom,! [Xnb] : (Xnb | p)).").find(" of sort $i is used in a formula context\n"),
            std::string::npos);
  std::string eq = errorReport("tff(a,axiom,! [Xeq : $int] : Xeq = aeq).");
  EXPECT_EQ(eq.compare(0, 44, "User error: Cannot create equality between X"), 0) << eq;
  EXPECT_NE(eq.find(" of sort $int and aeq of sort $i.\n"), std::string::npos) << eq;
}

TEST(TPTPUserErrors, VariableArgumentOfAnotherSortThanItsBinderIsIllSorted)
{
  // A binder fixes a variable's sort in tff (unannotated: $i); an argument
  // position of another sort is refused, not silently given the position's sort.
  // Untyped units and free variables take their sort from their uses.
  struct Case {
    const char* input;
    const char* illSorted; // the term or atom named by the error, null when accepted
  };
  const Case cases[] = {
    {"tff(t,type,fvx: $int > $i). tff(a,axiom,! [X : $i] : pvx(fvx(X))).", "fvx(X0)"},
    {"tff(t,type,fvd: $int > $i). tff(a,axiom,! [X] : pvd(fvd(X))).", "fvd(X0)"},
    {"tff(t,type,rvx: $int > $o). tff(a,axiom,! [X : $i] : rvx(X)).", "rvx(X0)"},
    {"tff(t,type,rvd: $int > $o). tff(a,axiom,! [X] : rvd(X)).", "rvd(X0)"},
    {"tff(t,type,rvr: $i > $o). tff(a,axiom,! [X : $real] : rvr(X)).", "rvr(X0)"},
    {"tff(t,type,rvs: $i * $int > $o). tff(a,axiom,! [X : $int, Y : $int] : rvs(X,Y)).", "rvs(X0,X1)"},
    // An undeclared symbol takes $i arguments.
    {"tff(a,axiom,! [X : $int] : pvu(X)).", "pvu(X0)"},
    // The inner binder's sort holds inside its scope, the outer one's after it.
    {"tff(t,type,rvo: $int > $o). tff(a,axiom,! [X : $int] : ((! [X : $i] : qvo(X)) & rvo(X))).", nullptr},
    {"tff(t,type,rvn: $int > $o). tff(a,axiom,! [X : $int] : (rvn(X) & ! [X] : rvn(X))).", "rvn(X0)"},
    {"tff(t,type,fvw: $int > $i). tff(a,axiom,! [X : $int] : pvw(fvw(X))).", nullptr},
    {"tff(t,type,rvw: $int > $o). tff(a,axiom,! [X : $int, Y] : (rvw(X) & qvw(Y))).", nullptr},
    {"tff(t,type,rvl: $int > $o). tff(a,axiom,$let(lvl(Y : $i) := rvl(Y), lvl(aaa))).", "rvl(X0)"},
    {"tff(t,type,fvf: $int > $i). fof(a,axiom,! [X] : pvf(fvf(X))).", nullptr},
    {"tff(t,type,fvc: $int > $i). cnf(a,axiom,pvc(fvc(X))).", nullptr},
    {"tff(t,type,fvt: $int > $i). tff(a,axiom,pvt(fvt(X))).", nullptr},
  };
  for (const Case& c : cases) {
    std::string report = errorReport(c.input);
    if (c.illSorted) {
      // The unit named a is the one refused.
      std::string column = std::to_string(std::string(c.input).find("tff(a,") + 1);
      EXPECT_EQ(report, std::string("User error: Immediate (shared) subterms of  term/literal ") + c.illSorted +
                            " have different types/not well-typed! (in the unit at line 1, column " + column +
                            ")\n")
          << c.input;
    } else {
      EXPECT_EQ(report, "") << c.input;
    }
  }
  // A special term whose sort is a variable's is checked through that variable.
  std::string ite = errorReport("tff(t,type,rvi: $int > $o). tff(a,axiom,! [X : $i, Y : $i] : rvi($ite(qvi, X, Y))).");
  EXPECT_EQ(ite, "User error: Immediate (shared) subterms of  term/literal rvi($ite(qvi,X0,X1)) have different "
                 "types/not well-typed! (in the unit at line 1, column 29)\n");
}

// Its numerals are those of $int, which a test reading them in fof has made
// uninterpreted constants: it runs where none has.
TEST(TPTPUserErrors, ArgumentOfAnotherSortIsRefusedAsRead)
{
  RUN_IN_A_FRESH_PROCESS();
  // Every application is checked as it is read, the ones that the sharing table
  // never sees (a formula, $ite or $let inside) as well as the shared ones, in
  // typed and untyped units alike (undeclared symbols take $i arguments).
  struct Case {
    const char* input;
    const char* illSorted; // the term or atom named by the error, null when accepted
  };
  const Case cases[] = {
    {"tff(t,type,pas: $i > $o). tff(a,axiom,pas($true)).", "pas($true)"},
    {"tff(t,type,pai: $int > $o). tff(a,axiom,pai((qai))).", "pai(qai)"},
    {"tff(t,type,fai: $int > $int). tff(a,axiom,fai($true) = 1).", "fai($true)"},
    {"tff(t,type,fan: $i > $i). tff(a,axiom,pan(fan(($false | qan)))).", "fan($false | qan)"},
    {"tff(t,type,pat: $int > $o). tff(a,axiom,pat($ite(qat,aat,bat))).", "pat($ite(qat,aat,bat))"},
    {"tff(t,type,pal: $int > $o). tff(a,axiom,pal($let(cal := aal, cal))).", "pal($let(cal := aal, cal))"},
    {"tff(t,type,fas: $int > $i). tff(a,axiom,pas2(fas(aas))).", "fas(aas)"},
    {"tff(t,type,pbx: $int > $o). tff(a,axiom,! [X : $o] : pbx(X)).", "pbx(X0)"},
    {"tff(a,axiom,pud((qud))).", "pud(qud)"},
    {"tff(a,axiom,fud($true) = aud).", "fud($true)"},
    {"fof(a,axiom,puf($true)).", "puf($true)"},
    {"fof(b,axiom,qpf(apf)). fof(a,axiom,ppf(qpf(apf))).", "ppf(qpf(apf))"},
    {"cnf(a,axiom,puc((quc)) | ~ruc(X)).", "puc(quc)"},
    {"cnf(a,axiom,fuc((quc2)) = auc).", "fuc(quc2)"},
    // Boolean positions take formulas and boolean terms.
    {"tff(t,type,pok: $o > $o). tff(a,axiom,pok($true) & pok((qok)) & pok(pok($false)) & ! [X : $o] : pok(X)).",
     nullptr},
    {"tff(t,type,fok: $o > $i). tff(a,axiom,fok($true) = fok((qok2 | rok2))).", nullptr},
    {"tff(t,type,pik: $int > $o). tff(a,axiom,pik($ite(qik,1,2)) & pik($let(cik := 3, cik))).", nullptr},
  };
  for (const Case& c : cases) {
    std::string report = errorReport(c.input);
    if (c.illSorted) {
      std::string column = std::to_string(std::string(c.input).find("(a,") - 2);
      EXPECT_EQ(report, std::string("User error: Immediate (shared) subterms of  term/literal ") + c.illSorted +
                            " have different types/not well-typed! (in the unit at line 1, column " + column +
                            ")\n")
          << c.input;
    } else {
      EXPECT_EQ(report, "") << c.input;
    }
  }
}

TEST(TPTPUserErrors, IllSortedUnitIsNamedByItsLineAndColumn)
{
  // Lines count from 1 and columns from 1 within the line, across comments
  // and blank lines; the unit's first character is the one named.
  std::string report = errorReport("tff(t,type,pln: $i > $o).\n% a comment\n\n  /* a block\n comment */ tff(a,axiom,\n"
                                   "    pln($true)).\n");
  EXPECT_EQ(report, "User error: Immediate (shared) subterms of  term/literal pln($true) have different "
                    "types/not well-typed! (in the unit at line 5, column 13)\n");
  report = errorReport("tff(t,type,pcrlf: $i > $o).\r\n\ttff(a,axiom,pcrlf($true)).");
  EXPECT_EQ(report, "User error: Immediate (shared) subterms of  term/literal pcrlf($true) have different "
                    "types/not well-typed! (in the unit at line 2, column 2)\n");
}

// ---------------------------------------------------------------- symbols

TEST(TPTPSymbols, SumResolvesByArgumentSort)
{
  struct Case {
    const char* args;
    const char* sort;
    Theory::Interpretation interp;
  };
  const Case cases[] = {
    {"8201,8202", "$int", Theory::INT_SUM},
    {"8203/2,8205/2", "$rat", Theory::RAT_SUM},
    {"8207.0,8208.5", "$real", Theory::REAL_SUM},
  };
  for (const Case& c : cases) {
    // One predicate per sort: an atom's arguments have the sorts of its type.
    std::string pred = std::string("psum") + (c.sort + 1);
    std::vector<Unit*> us = unitsOf("tff(t,type," + pred + ": " + c.sort + " > $o). tff(a,axiom," + pred +
                                    "($sum(" + c.args + "))).");
    ASSERT_EQ(us.size(), 1u) << c.args;
    Literal* l = formulaOf(us[0])->literal();
    Term* sum = l->nthArgument(0)->term();
    Signature::Symbol* sym = env.signature->functionSymbol(sum->functor());
    ASSERT_TRUE(sym->interpreted()) << c.args;
    EXPECT_EQ(sym->interpretation(), c.interp) << c.args;
  }
}

TEST(TPTPSymbols, NumeralsAreInterpretedOnlyInTff)
{
  std::vector<Unit*> us = unitsOf("fof(a,axiom,pnum(7701)). tff(t,type,pnumt: $int > $o). tff(b,axiom,pnumt(7702)).");
  ASSERT_EQ(us.size(), 2u);
  Term* fofSeven = formulaOf(us[0])->literal()->nthArgument(0)->term();
  Term* tffSeven = formulaOf(us[1])->literal()->nthArgument(0)->term();
  EXPECT_FALSE(env.signature->functionSymbol(fofSeven->functor())->interpreted());
  EXPECT_TRUE(env.signature->functionSymbol(tffSeven->functor())->integerConstant());
  EXPECT_EQ(SortHelper::getResultSort(fofSeven), static_cast<unsigned>(Sorts::SORT_INDIVIDUAL));
  EXPECT_EQ(SortHelper::getResultSort(tffSeven), static_cast<unsigned>(Sorts::SORT_INTEGER));
}

TEST(TPTPSymbols, DollarWords)
{
  std::vector<Unit*> us = unitsOf("fof(a,axiom,$$dpred($$dfun(a))). fof(b,axiom,$dprop).");
  ASSERT_EQ(us.size(), 2u);
  EXPECT_EQ(shape(formulaOf(us[0])), "$$dpred($$dfun(a))");
  EXPECT_EQ(shape(formulaOf(us[1])), "'$dprop'");
  std::istringstream in("fof(a,axiom,$$wpred($wfun) & $true).");
  TPTP parser(in);
  parser.dollarWordsAsNames = true;
  parser.parse();
  ASSERT_NE(parser.units(), nullptr);
  EXPECT_EQ(shape(formulaOf(parser.units()->head())), "and(wpred(wfun),true)");
}

TEST(TPTPSymbols, SignedAndExponentNumeralsAreNumbers)
{
  std::vector<Unit*> us = unitsOf("tff(t,type,pnv: $int > $o). tff(u,type,pnr: $real > $o). "
                                  "tff(a,axiom,pnv(+8241) & pnv(8241) & pnr(8.5e-3) & pnr(7E2)).");
  ASSERT_EQ(us.size(), 1u);
  FormulaList* l = formulaOf(us[0])->args();
  Term* plus = l->head()->literal()->nthArgument(0)->term();
  Term* plain = l->tail()->head()->literal()->nthArgument(0)->term();
  EXPECT_EQ(plus, plain);
  EXPECT_TRUE(env.signature->functionSymbol(plus->functor())->integerConstant());
  Term* real1 = l->tail()->tail()->head()->literal()->nthArgument(0)->term();
  Term* real2 = l->tail()->tail()->tail()->head()->literal()->nthArgument(0)->term();
  EXPECT_TRUE(env.signature->functionSymbol(real1->functor())->realConstant());
  EXPECT_TRUE(env.signature->functionSymbol(real2->functor())->realConstant());
}

TEST(TPTPSymbols, EqualAndPredicateAsTerm)
{
  std::vector<Unit*> us = unitsOf(
      "tff(t,type,pt: $o > $o). fof(a,axiom,$equal(ae,be)). fof(b,axiom,qt(ae)). fof(c,axiom,pt(qt(ae))).");
  ASSERT_EQ(us.size(), 3u);
  EXPECT_TRUE(formulaOf(us[0])->literal()->isEquality());
  TermList arg = *formulaOf(us[2])->literal()->nthArgument(0);
  ASSERT_TRUE(arg.isTerm());
  EXPECT_TRUE(arg.term()->isFormula());
}

TEST(TPTPSymbols, ShortDistinctExpandsIntoDisequalities)
{
  std::vector<Unit*> us = unitsOf("fof(a,axiom,$distinct(da,db,dc)). fof(b,axiom,$distinct(da,db)).");
  ASSERT_EQ(us.size(), 2u);
  // The constants are taken last argument first: c0 = dc, c1 = db, c2 = da.
  EXPECT_EQ(shape(formulaOf(us[0])), "and(da != db,da != dc,db != dc)");
  EXPECT_EQ(shape(formulaOf(us[1])), "da != db");
}

TEST(TPTPSymbols, LongDistinctIsAGroupOnlyAtTheTopOfAnAxiom)
{
  unsigned groups = env.signature->distinctGroupCount();
  std::vector<Unit*> us = unitsOf("fof(a,axiom,$distinct(g1,g2,g3,g4,g5)). "
                                  "fof(b,hypothesis,p & $distinct(h1,h2,h3,h4,h5)). "
                                  "fof(c,axiom,p | $distinct(i1,i2,i3,i4,i5)). "
                                  "fof(d,axiom,~$distinct(j1,j2,j3,j4,j5)). "
                                  "fof(e,conjecture,$distinct(k1,k2,k3,k4,k5)).");
  ASSERT_EQ(us.size(), 5u);
  EXPECT_EQ(env.signature->distinctGroupCount(), groups + 2);
  EXPECT_EQ(shape(formulaOf(us[0])), "true");
  EXPECT_EQ(shape(formulaOf(us[1])), "and(p,true)");
  const Lib::Stack<unsigned>& members = env.signature->distinctGroupMembers(groups);
  ASSERT_EQ(members.size(), 5u);
  // The members come last argument first.
  EXPECT_EQ(std::string(env.signature->functionName(members[0]).c_str()), "g5");
  // Elsewhere the disequalities are written out: ten of them.
  Formula* inDisjunction = formulaOf(us[2])->args()->tail()->head();
  ASSERT_EQ(inDisjunction->connective(), AND);
  EXPECT_EQ(Lib::List<Formula*>::length(inDisjunction->args()), 10u);
  EXPECT_EQ(formulaOf(us[3])->uarg()->connective(), AND);
  EXPECT_EQ(formulaOf(us[4])->uarg()->connective(), AND);
}

TEST(TPTPSymbols, LongDistinctWithARepeatedConstantIsNoGroup)
{
  // $distinct(rc1,rc2,rc3,rc1,rc4) is false; a group holds rc1 once and would make it true.
  unsigned groups = env.signature->distinctGroupCount();
  std::vector<Unit*> us = unitsOf("fof(a,axiom,$distinct(rc1,rc2,rc3,rc1,rc4)).");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(env.signature->distinctGroupCount(), groups);
  Formula* f = formulaOf(us[0]);
  ASSERT_EQ(f->connective(), AND);
  EXPECT_EQ(Lib::List<Formula*>::length(f->args()), 10u);
  EXPECT_NE(shape(f).find("rc1 != rc1"), std::string::npos) << shape(f);
}

// ---------------------------------------------------------------- types, let, ite, arrays

TEST(TPTPTypes, DeclarationsGiveSortsAndTypes)
{
  std::vector<Unit*> us = unitsOf("tff(s,type,tsort: $tType). tff(f,type,tpred: (tsort * $int) > $o). "
                                  "tff(g,type,((tfun: $o > $i))). tff(c,type,tconst: tsort). "
                                  "tff(a,axiom,tpred(tconst,8213) & tfun($true) = tfun($false)).");
  ASSERT_EQ(us.size(), 1u);
  unsigned s;
  ASSERT_TRUE(env.sorts->findSort("tsort", s));
  // Declared again, as a theory read again declares it, it stays the sort it was.
  EXPECT_EQ(errorReport("tff(s,type,tsort: $tType)."), "");
  unsigned again;
  ASSERT_TRUE(env.sorts->findSort("tsort", again));
  EXPECT_EQ(again, s);
  bool added;
  Signature::Symbol* p = env.signature->predicateSymbol(env.signature->addPredicate("tpred", 2, added));
  EXPECT_EQ(p->predType()->arg(0), s);
  EXPECT_EQ(p->predType()->arg(1), static_cast<unsigned>(Sorts::SORT_INTEGER));
  Signature::Symbol* g = env.signature->functionSymbol(env.signature->addFunction("tfun", 1, added));
  EXPECT_EQ(g->fnType()->arg(0), static_cast<unsigned>(Sorts::SORT_BOOLEAN));
}

// A type declaration that repeats the symbol's or sort's own earlier
// declaration is accepted, with a use between them, in one file as in a later
// read (the signature outlives a parse, as a batch's theory read again meets
// its first reading); another type is refused, and so is a declaration after
// a use that gave the symbol its default type, even that very type. Each row
// is read both ways, "@" in its texts standing for a name suffix of the way,
// so that every name is the row's own.
TEST(TPTPTypes, RepeatedDeclarationsAreAcceptedOnlyWhenTheySayTheSame)
{
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    const char* message;  // the report of the second text; "" when it is accepted
  };
  const char* const PRED = "User error: Predicate symbol type is declared after its use: ";
  const char* const FUN = "User error: Function symbol type is declared after its use: ";
  const Case cases[] = {
    {"predicate", "tff(t,type,prep@: ($i * $int) > $o). tff(u,axiom,prep@(k@,8261)).",
     "tff(t,type,prep@: ($i * $int) > $o). tff(v,axiom,~prep@(j@,8262)).", ""},
    {"function", "tff(t,type,frep@: $int > $i). tff(u,axiom,frep@(8263) = k@).",
     "tff(t,type,frep@: $int > $i). tff(v,axiom,frep@(8264) != j@).", ""},
    {"sort", "tff(s,type,srep@: $tType). tff(c,type,csrep@: srep@). tff(u,axiom,![X:srep@]: X = csrep@).",
     "tff(s,type,srep@: $tType). tff(v,axiom,?[X:srep@]: X = csrep@).", ""},
    {"constant", "tff(t,type,crep@: $int). tff(u,axiom,$less(crep@,8265)).",
     "tff(t,type,crep@: $int). tff(v,axiom,$less(8266,crep@)).", ""},
    {"propositional", "tff(t,type,qrep@: $o). tff(u,axiom,qrep@).", "tff(t,type,qrep@: $o). tff(v,axiom,~qrep@).",
     ""},
    {"predicate of another type", "tff(t,type,poth@: $i > $o).", "tff(t,type,poth@: $int > $o).", PRED},
    {"function of another result", "tff(t,type,foth@: $i > $i).", "tff(t,type,foth@: $i > $int).", FUN},
    {"constant of another sort", "tff(t,type,coth@: $i).", "tff(t,type,coth@: $rat).", FUN},
    {"predicate after its use", "fof(u,axiom,puse@(k@)).", "tff(t,type,puse@: $i > $o).", PRED},
    {"function after its use", "fof(u,axiom,fuse@(k@) = k@).", "tff(t,type,fuse@: $i > $i).", FUN},
    {"constant after its use", "fof(u,axiom,cuse@ = k@).", "tff(t,type,cuse@: $i).", FUN},
    {"propositional after its use", "fof(u,axiom,quse@).", "tff(t,type,quse@: $o).", PRED},
  };
  auto named = [](const char* text, const std::string& suffix) {
    std::string s;
    for (const char* c = text; *c; c++) {
      s += *c == '@' ? suffix : std::string(1, *c);
    }
    return s;
  };
  for (const Case& c : cases) {
    std::string expected = *c.message ? std::string(c.message) : std::string();
    // The name the refusal reports: the declared one, with the way's suffix.
    auto report = [&](const std::string& suffix) {
      if (expected.empty()) {
        return expected;
      }
      std::string second = named(c.second, suffix);
      size_t start = second.find(",type,") + 6;
      return expected + second.substr(start, second.find(':', start) - start) + "\n";
    };
    EXPECT_EQ(errorReport(named(c.first, "_f") + " " + named(c.second, "_f")), report("_f"))
        << c.what << ", in one file";
    ASSERT_EQ(errorReport(named(c.first, "_l")), "") << c.what;
    EXPECT_EQ(errorReport(named(c.second, "_l")), report("_l")) << c.what << ", in a later read";
  }
  // The repeat leaves the declared type as it was.
  bool added;
  Signature::Symbol* p = env.signature->predicateSymbol(env.signature->addPredicate("prep_l", 2, added));
  EXPECT_FALSE(added);
  EXPECT_EQ(p->predType()->arg(1), static_cast<unsigned>(Sorts::SORT_INTEGER));
}

TEST(TPTPTypes, SortDeclarationsTakeAnnotationsAsOtherDeclarations)
{
  // As after any annotated formula: a source, or a source and a useful-info list.
  struct Case {
    const char* sort;
    const char* declaration;
  };
  for (const Case& c : {Case{"annsort1", "tff(s,type,annsort1: $tType, note)."},
                        Case{"annsort2", "tff(s,type,(annsort2: $tType), file(f,s), [x,y(z)])."}}) {
    std::string sort = c.sort;
    std::vector<Unit*> us = unitsOf(std::string(c.declaration) + " tff(c,type," + sort + "c: " + sort + ")." +
                                    " tff(a,axiom,![X:" + sort + "]: X = " + sort + "c).");
    EXPECT_EQ(us.size(), 1u) << c.declaration;
    unsigned s;
    EXPECT_TRUE(env.sorts->findSort(c.sort, s)) << c.declaration;
  }
}

TEST(TPTPTypes, LetIteAndArraysAreRead)
{
  std::vector<Unit*> us = unitsOf(
      "tff(a,axiom,! [A : $array($int,$int), I : $int] : $select($store(A, I, 8211), I) = 8211). "
      "tff(b,axiom,plet($let(flet(Y) := gl(Y), flet(al)))). "
      "tff(c,axiom,pite($ite(pc0, ai, bi))). "
      "tff(d,axiom,! [B : $array($int,$o)] : $select(B, 8212)).");
  ASSERT_EQ(us.size(), 4u);
  TermList let = *formulaOf(us[1])->literal()->nthArgument(0);
  ASSERT_TRUE(let.isTerm());
  EXPECT_TRUE(let.term()->isLet());
  TermList ite = *formulaOf(us[2])->literal()->nthArgument(0);
  ASSERT_TRUE(ite.isTerm());
  EXPECT_TRUE(ite.term()->isITE());
  EXPECT_FALSE(ite.term()->shared());
  EXPECT_EQ(formulaOf(us[3])->qarg()->connective(), LITERAL);
}

TEST(TPTPTypes, LetScopes)
{
  // One scope for both definitions; the c in the definition of d is the global c.
  std::vector<Unit*> us =
      unitsOf("tff(g,axiom,pg(cls)). tff(a,axiom,pls($let(cls := als; dls := cls, fls(cls, dls)))).");
  ASSERT_EQ(us.size(), 2u);
  us.erase(us.begin());
  Term* outer = formulaOf(us[0])->literal()->nthArgument(0)->term();
  ASSERT_TRUE(outer->isLet());
  Term* inner = outer->nthArgument(0)->term();
  ASSERT_TRUE(inner->isLet());
  unsigned c = outer->getSpecialData()->getFunctor();
  unsigned d = inner->getSpecialData()->getFunctor();
  bool added;
  unsigned globalC = env.signature->addFunction("cls", 0, added);
  // The global cls exists, so the local one is named cls0.
  EXPECT_NE(c, globalC);
  EXPECT_EQ(std::string(env.signature->functionName(c).c_str()), "cls0");
  EXPECT_EQ(inner->getSpecialData()->getBinding().term()->functor(), globalC);
  Term* body = inner->nthArgument(0)->term();
  EXPECT_EQ(body->nthArgument(0)->term()->functor(), c);
  EXPECT_EQ(body->nthArgument(1)->term()->functor(), d);

  // A $let inside the second binding of another keeps its own bindings apart.
  us = unitsOf("tff(a,axiom,pls($let(cn := an; dn := $let(en := bn, en), fls(cn, dn)))).");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(errorReport("tff(a,axiom,pls($let(cn := an; cn := bn, cn)))."),
            "User error: The symbol cn of arity 0 is defined twice in a $let-expression.\n");
  // A boolean definition defines a predicate; a boolean variable is a formula.
  us = unitsOf("tff(a,axiom,$let(plb := (qlb & rlb), plb)). tff(b,axiom,! [Xb : $o] : (Xb | plb)).");
  ASSERT_EQ(us.size(), 2u);
  EXPECT_EQ(formulaOf(us[1])->qarg()->args()->head()->connective(), BOOL_TERM);
}

// ---------------------------------------------------------------- time limit

TEST(TPTPTimeLimit, ReachedLimitEndsTheParseWithAnException)
{
  // The timer must not end the process itself: here the parser is to notice.
  Lib::Timer::s_timeLimitEnforcement = 0;
  int old = env.options->timeLimit();
  env.options->set("time_limit", "1d");
  while (env.timer->elapsedMilliseconds() <= 200) {
    usleep(10000);
  }
  std::istringstream in("fof(a,axiom,p).");
  TPTP parser(in);
  EXPECT_THROW(parser.parse(), Lib::TimeLimitExceededException);
  env.options->set("time_limit", Lib::Int::toString(old));
  env.statistics->terminationReason = Shell::Statistics::UNKNOWN;
  Lib::Timer::s_timeLimitEnforcement = 1;
}

// ---------------------------------------------------------------- corpus

TEST(TPTPCorpus, EveryProblemParses)
{
  // Each problem is read in a process of its own, with the folder of the
  // axiom files as the TPTP directory.
  std::string root = std::string(TOLMARA_SOURCE_DIR) + "/tests/problems";
  std::string command = "cd " + root + " && TPTP=" + root + " " + TOLMARA_HELPER_DIR + "/helper_parse_tptp Problems/*.p";
  TestUtil::ShellRun run = TestUtil::shellOutput(command);
  const std::string& output = run.out;
  EXPECT_EQ(run.exitValue, 0) << output;
  EXPECT_NE(output.find(" failed 0 "), std::string::npos) << output;
  int files = 0;
  sscanf(output.c_str() + output.rfind("files "), "files %d", &files);
  EXPECT_GE(files, 30) << output;
}

namespace {

/** An axiom p(t) with t the if-then-else nested @b depth deep in its else-branch, ending in @b last;
 *  the symbols' names begin with @b prefix. */
std::string nestedIte(const std::string& prefix, int depth, const std::string& first, const std::string& last)
{
  const std::string p = prefix + "_p";
  const std::string q = prefix + "_q";
  std::string text = "tff(" + p + "_t,type," + p + ":$i>$o).\ntff(" + q + "_t,type," + q + ":$i>$o).\ntff(a,axiom," + p +
                     "($ite(" + q + "(" + prefix + "c)," + first + ",";
  for (int i = 0; i < depth; i++) {
    text += "$ite(" + q + "(" + prefix + "c" + std::to_string(i % 7) + ")," + prefix + "c" + std::to_string(i % 5) + ",";
  }
  text += last;
  for (int i = 0; i < depth; i++) {
    text += ")";
  }
  return text + "))).\n";
}

} // namespace

// The let-bound names x0 ... x19999 meet the constants of that name other tests
// declare, and the deep terms keep tens of megabytes until the process ends.
TEST(TPTPFormulas, DeepIfThenElseAndLetAreReadWithTheirSorts)
{
  RUN_IN_A_FRESH_PROCESS();
  const int depth = 100000;
  std::vector<Unit*> us = unitsOf(nestedIte("dite", depth, "ditec", "dited"));
  ASSERT_EQ(us.size(), 1u);
  Formula* f = formulaOf(us[0]);
  ASSERT_EQ(f->connective(), LITERAL);
  TermList t = *f->literal()->nthArgument(0);
  int ites = 0;
  while (t.isTerm() && t.term()->isITE()) {
    ites++;
    t = *t.term()->nthArgument(1);
  }
  EXPECT_EQ(ites, depth + 1);
  EXPECT_EQ(std::string(t.toString().c_str()), "dited");

  // A let nested in the body of the previous one; each binding names the one before.
  const int lets = 20000;
  std::string text = "tff(dlet_p_t,type,dlet_p:$i>$o).\ntff(a,axiom,$let(x0 := a, ";
  for (int i = 1; i < lets; i++) {
    text += "$let(x" + std::to_string(i) + " := f(x" + std::to_string(i - 1) + "), ";
  }
  text += "dlet_p(x" + std::to_string(lets - 1) + ")";
  for (int i = 0; i < lets; i++) {
    text += ")";
  }
  text += ").\n";
  us = unitsOf(text);
  ASSERT_EQ(us.size(), 1u);
  vstring printed = formulaOf(us[0])->toString();
  EXPECT_EQ(std::string(printed.substr(0, 36).c_str()), "$let(x0 := a, $let(x1 := f(x0), $let");
  std::string tail = "dlet_p(x" + std::to_string(lets - 1) + ")" + std::string(lets, ')');
  EXPECT_EQ(std::string(printed.substr(printed.size() - tail.size()).c_str()), tail);
}

namespace {

/** The text of the one unit @b text gives, or the report of its error. */
std::string formulaOrError(const std::string& text)
{
  std::string report = "";
  try {
    std::vector<Unit*> us = unitsOf(text);
    if (us.size() != 1) {
      return std::to_string(us.size()) + " units";
    }
    return formulaOf(us[0])->toString().c_str();
  } catch (TPTP::ParseErrorException& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  } catch (Lib::UserErrorException& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  }
}

/** @b text with every @b from replaced by @b to. */
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

} // namespace

TEST(TPTPFormulas, AtomAsWholeBranchOrBodyOfAFormulaIsReadAsInParentheses)
{
  unitsOf("tff(t1,type,bo_p: $o). tff(t2,type,bo_q: $i > $o).");
  // # is the atom; @ names what each reading makes anew, so that the bare
  // form meets its new symbols first, and the let-bound constants.
  const char* const places[] = {
    "$let(bo_x@ := 2, #)", "$ite(bo_c, #, $true)", "$ite(bo_c, $false, #)",
    "$ite(bo_c, $ite(bo_d, #, #), $let(bo_y@ := 1, $let(bo_z@ := 1, #)))", "$ite(bo_c, # & bo_p, #) | bo_p",
  };
  const char* const atoms[] = {
    "$less(1,2)", "$lesseq(1,2)", "$greater(2,1)", "$greatereq(2,1)", "$is_int(1)", "$is_rat(1)",
    "$distinct(bo_a,bo_b)", "$distinct(bo_a,bo_b,bo_c1,bo_d1,bo_e1)", "$equal(bo_a,bo_b)", "bo_p", "bo_q(bo_a)",
    "bo_n@(bo_a)", "bo_n@", "$foo(bo_a)", "$bo_foo@",
  };
  int row = 0;
  for (const char* form : {"tff", "fof"}) {
    for (const char* place : places) {
      for (const char* atom : atoms) {
        std::string bareName = "_b" + std::to_string(++row) + "_";
        std::string parenName = "_p" + std::to_string(row) + "_";
        std::string formula = replaced(place, "#", atom);
        std::string bare = formulaOrError(std::string(form) + "(a,axiom," + replaced(formula, "@", bareName) + ").");
        std::string inParentheses = formulaOrError(
            std::string(form) + "(a,axiom," + replaced(replaced(place, "#", std::string("(") + atom + ")"), "@", parenName) + ").");
        EXPECT_EQ(bare, replaced(inParentheses, parenName, bareName)) << form << ": " << formula;
        if (std::string(atom) == "bo_n@(bo_a)") {
          EXPECT_TRUE(env.signature->predicateExists(("bo_n" + bareName).c_str(), 1)) << form << ": " << formula;
          EXPECT_FALSE(env.signature->functionExists(("bo_n" + bareName).c_str(), 1)) << form << ": " << formula;
        }
      }
    }
  }
}

TEST(TPTPFormulas, BranchOrBodyOfASideOfAnEquationIsATerm)
{
  // The same places as sides of an equation: a new symbol there is a function.
  struct Case {
    const char* input;
    const char* formula;
  };
  const Case cases[] = {
    {"fof(a,axiom,$ite(bt_c, bt_f1(bt_a), bt_b) = bt_d).", "$ite(bt_c,bt_f1(bt_a),bt_b) = bt_d"},
    {"fof(a,axiom,$ite(bt_c, bt_f2, $let(bt_x := bt_a, bt_g2(bt_x))) != bt_d).",
     "$ite(bt_c,bt_f2,$let(bt_x := bt_a, bt_g2(bt_x))) != bt_d"},
    {"tff(a,axiom,$let(bt_y := bt_e, $ite(bt_c, bt_f3(bt_y), bt_f3(bt_y))) = bt_d).",
     "$let(bt_y := bt_e, $ite(bt_c,bt_f3(bt_y),bt_f3(bt_y))) = bt_d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formulaOrError(c.input), c.formula) << c.input;
  }
  for (const char* f : {"bt_f1", "bt_f2", "bt_g2", "bt_f3"}) {
    unsigned arity = std::string(f) == "bt_f2" ? 0 : 1;
    EXPECT_TRUE(env.signature->functionExists(f, arity)) << f;
    EXPECT_FALSE(env.signature->predicateExists(f, arity)) << f;
  }
}

TEST(TPTPFormulas, DeepBranchesOfNewSymbolsAreAtomsOrTermsByTheirPlace)
{
  // 100000 if-then-else nested in else-branches, over symbols nothing declares
  // (each form names its own: the atoms make predicates of them).
  const int depth = 100000;
  for (const char* form : {"fof(a,axiom,#).", "fof(a,axiom,# = dbr_d)."}) {
    bool atoms = std::string(form) == "fof(a,axiom,#).";
    std::string p = atoms ? "dbra_" : "dbrt_";
    std::string ites;
    for (int i = 0; i < depth; i++) {
      ites += "$ite(" + p + "q" + std::to_string(i % 7) + "," + p + "r" + std::to_string(i % 5) + "(" + p + "a),";
    }
    ites += p + "s" + std::string(depth, ')');
    std::vector<Unit*> us = unitsOf(replaced(form, "#", ites));
    ASSERT_EQ(us.size(), 1u) << form;
    Formula* f = formulaOf(us[0]);
    ASSERT_EQ(f->connective(), atoms ? BOOL_TERM : LITERAL) << form;
    TermList t = atoms ? f->getBooleanTerm() : *f->literal()->nthArgument(0);
    int nested = 0;
    while (t.isTerm() && t.term()->isITE()) {
      nested++;
      TermList branch = *t.term()->nthArgument(0);
      ASSERT_EQ(branch.isTerm() && branch.term()->isFormula(), atoms) << form << " at depth " << nested;
      t = *t.term()->nthArgument(1);
    }
    EXPECT_EQ(nested, depth) << form;
    EXPECT_EQ(env.signature->predicateExists((p + "r0").c_str(), 1), atoms) << form;
    EXPECT_EQ(env.signature->functionExists((p + "r0").c_str(), 1), !atoms) << form;
  }
}

TEST(TPTPFormulas, LetSymbolsAreFoundInTheInnermostScope)
{
  // The inner x shadows the outer one in the body, not in its own binding.
  std::vector<Unit*> us =
      unitsOf("tff(slet_p_t,type,slet_p:$i>$o).\ntff(a,axiom,$let(sx := a, $let(sx := f(sx), slet_p(sx)) & $let(sy := sx, slet_p(sy)))).\n");
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(std::string(formulaOf(us[0])->toString().c_str()),
            "$let(sx := a, $let(sx0 := f(sx), slet_p(sx0)) & $let(sy := sx, slet_p(sy)))");
}

TEST(TPTPFormulas, BooleanParameterAsLetBindingDefinesAPredicate)
{
  std::vector<Unit*> us = unitsOf("tff(a,axiom,$let(pn(Y:$o) := Y, pn($true))).\n");
  ASSERT_EQ(us.size(), 1u);
  Formula* f = formulaOf(us[0]);
  ASSERT_EQ(f->connective(), BOOL_TERM);
  TermList let = f->getBooleanTerm();
  ASSERT_TRUE(let.isTerm() && let.term()->isLet());
  TermList binding = let.term()->getSpecialData()->getBinding();
  ASSERT_TRUE(binding.isTerm() && binding.term()->isFormula());
  EXPECT_TRUE(letDefinesPredicate(let.term()));
}

TEST(TPTPUserErrors, SortMismatchInDeepIfThenElseIsReported)
{
  const int depth = 100000;
  std::string report = errorReport(nestedIte("mite", depth, "8191", "mited"));
  ASSERT_EQ(report.compare(0, 82, "User error: sorts of terms in the if-then-else expression $ite(mite_q(mitec),8191,"), 0)
      << report.substr(0, 200);
  EXPECT_GT(report.size(), static_cast<size_t>(depth) * 10);
}
