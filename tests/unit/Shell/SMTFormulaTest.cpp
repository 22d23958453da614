// SMTFormula and SMTBenchmark: formula texts with true and false folded away
// by whole-text tests, and the benchmark written as SMT-LIB 1 and as the
// SMT-LIB 2 script that z3 reads.
#include <gtest/gtest.h>

#include <sstream>

#include "Shell/SMTFormula.hpp"

using Shell::SMTBenchmark;
using Shell::SMTConstant;
using Shell::SMTFormula;

namespace {

// The characters are copied into the returned string before the full expression ends, so a
// temporary returned by toString() may die right after.
std::string text(const SMTFormula& f) { return f.toString().c_str(); }

// Takes the benchmark by non-const reference, yet writing must leave it unchanged: SmtLib1Text
// writes the same object three times and expects the same content.
std::string smt1(SMTBenchmark& b)
{
  std::ostringstream out;
  b.output(out);
  return out.str();
}

std::string smt2(SMTBenchmark& b)
{
  std::ostringstream out;
  b.outputSmtLib2(out);
  return out.str();
}

TEST(SMTFormula, Texts)
{
  SMTConstant x = SMTFormula::name("x");
  SMTConstant y = SMTFormula::name("y");
  SMTFormula t = SMTFormula::getTrue();
  SMTFormula f = SMTFormula::getFalse();
  struct Case {
    SMTFormula formula;
    const char* expected;
  };
  // The arrows are overloaded operators: x-- > y parses as (x--) > y, and x -= -y as x -= (-y).
  // Later rows use x again and still expect a plain x, so neither operator may alter its operand.
  const Case cases[] = {
      {SMTFormula::conjunction(t, t), "true"},
      {SMTFormula::conjunction(f, t), "false"},
      {SMTFormula::conjunction(x, f), "false"},
      {SMTFormula::conjunction(x, y), "(and x y)"},
      {SMTFormula::disjunction(f, f), "false"},
      {SMTFormula::disjunction(x, t), "true"},
      {SMTFormula::disjunction(x, y), "(or x y)"},
      // Only whole texts are recognised.
      {SMTFormula::conjunction(!f, x), "(and (not false) x)"},
      {SMTFormula::condNumber(SMTFormula::name("s", "3"), 0), "(ite s_3 0.0 0.0)"},
      {SMTFormula::unsignedValue(0), "0.0"},
      {SMTFormula::unsignedValue(7), "7.0"},
      {SMTFormula::name("s", "12"), "s_12"},
      {x-- > y, "(implies x y)"},
      {x -= -y, "(= x y)"},
      {x + y, "(+ x y)"},
      {x < SMTFormula::unsignedValue(8), "(< x 8.0)"},
      {SMTFormula::equals(x, y), "(= x y)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.formula), c.expected);
  }
}

TEST(SMTBenchmark, SmtLib1Text)
{
  SMTBenchmark b;
  b.declareRealConstant(SMTFormula::name("cost"));
  b.declarePropositionalConstant(SMTFormula::name("r", "5"));
  b.declarePropositionalConstant(SMTFormula::name("g", "5"));
  b.declarePropositionalConstant(SMTFormula::name("r", "5"));  // once only
  b.declareRealConstant(SMTFormula::name("cost"));
  b.addFormula(!SMTFormula::name("r", "5"), "leaf");
  b.addFormula(SMTFormula::equals(SMTFormula::name("cost"), SMTFormula::unsignedValue(0)));
  // The text does not follow declaration order: r_5 was declared before g_5 but is listed after
  // it. The second argument of addFormula becomes the trailing comment, and a formula added
  // without one gets no semicolon.
  const char* expected =
      "(benchmark TolmaraGeneratedBenchmark\n"
      ":extrafuns ((cost Real))\n"
      ":extrapreds ((g_5))\n"
      ":extrapreds ((r_5))\n"
      ":formula ( (and \n"
      "  (not r_5) ; leaf\n"
      "  (= cost 0.0)\n"
      ") )\n"
      ")\n";
  EXPECT_EQ(smt1(b), expected);

  // A formula added and removed again leaves the text as it was.
  b.addFormula(SMTFormula::name("cost") < SMTFormula::unsignedValue(4), "bound");
  // Takes off the formula added last, together with its "bound" comment.
  b.popFormula();
  EXPECT_EQ(smt1(b), expected);

  // The same benchmark in the other syntax: each formula gets its own assert instead of a place in
  // one conjunction, and its comment follows the closing parenthesis because a semicolon hides the
  // rest of the line.
  EXPECT_EQ(smt2(b),
            "(set-option :produce-models true)\n"
            "(declare-fun cost () Real)\n"
            "(declare-fun g_5 () Bool)\n"
            "(declare-fun r_5 () Bool)\n"
            "(assert (not r_5)) ; leaf\n"
            "(assert (= cost 0.0))\n"
            "(check-sat)\n"
            "(get-value (cost g_5 r_5))\n");
}

TEST(SMTBenchmark, EmptyBenchmark)
{
  SMTBenchmark b;
  // With no formulas the conjunction still needs an operand, and true leaves its meaning
  // unchanged.
  EXPECT_EQ(smt1(b), "(benchmark TolmaraGeneratedBenchmark\n:formula ( (and \n  true\n) )\n)\n");
  // get-value refuses an empty list, so there is none.
  EXPECT_EQ(smt2(b), "(set-option :produce-models true)\n(check-sat)\n");
}

TEST(SMTBenchmark, SmtLib2WritesImplicationsAndOneLineComments)
{
  SMTBenchmark b;
  SMTConstant d = SMTFormula::name("d", "4");
  b.declarePropositionalConstant(d);
  // The inner parentheses are needed, since > groups to the left. The line break in the comment
  // must become a blank, or q would land on a line of its own and be read as script. v_c0 is never
  // declared, so get-value lists d_4 alone.
  b.addFormula(d-- > (d-- > SMTFormula::name("v", "c0")), "atom implications for 4. p\nq");
  EXPECT_EQ(smt2(b),
            "(set-option :produce-models true)\n"
            "(declare-fun d_4 () Bool)\n"
            "(assert (=> d_4 (=> d_4 v_c0))) ; atom implications for 4. p q\n"
            "(check-sat)\n"
            "(get-value (d_4))\n");
}

} // namespace
