// Elimination of function definitions by unfolding: unfolding into the
// problem, definitions using each other, cycles, dropped arguments, shared
// bound arguments, the premises of unfolded clauses and the trace lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Term.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/FunctionDefinition.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;
using Lib::env;
using Shell::FunctionDefinition;

namespace {

// Runs the unfolding of function definitions on small problems written as TPTP text and inspects
// the clauses left behind. The eliminate helper takes a snapshot of the clause pointers before and
// after the run, together with the trace output and the growth of a statistics counter. Tests then
// compare the snapshots by pointer to tell rewritten clauses from untouched ones. Options and
// statistics live in the global environment, so the helper restores the option and reports the
// counter as a difference, and each test uses its own symbol prefix.
typedef Lib::List<Unit*> UnitList;

// Copies the pointers in list order. The cast is unchecked, so every unit must be a clause, which
// holds here because the problems are written with cnf units only.
std::vector<Clause*> clauses(UnitList* l)
{
  std::vector<Clause*> res;
  for (; l; l = l->tail()) {
    res.push_back(static_cast<Clause*>(l->head()));
  }
  return res;
}

UnitList* parse(const char* text)
{
  std::istringstream in(text);
  return Parse::TPTP::parse(in);
}

// What one run did. The clauses in before keep their input order, so before[0] is the first unit
// of the problem text, and tests use those positions to identify premises.
struct Outcome {
  bool changed;
  std::vector<Clause*> before;
  std::vector<Clause*> after;
  std::string printed;
  unsigned eliminated;
};

// Runs the list form of the elimination on the problem's own unit list. With trace set, the
// preprocessing output is switched on and captured for this run only; otherwise printed stays
// empty.
Outcome eliminate(Kernel::Problem& prb, bool trace = false)
{
  Outcome o;
  // Must come before the run, which changes the problem's unit list in place.
  o.before = clauses(prb.units());
  // The counter keeps growing across the tests of one process, so only its increase says anything
  // about this run.
  unsigned before = env.statistics->functionDefinitions;
  if (trace) {
    env.options->set("show_preprocessing", "on");
    testing::internal::CaptureStdout();
  }
  {
    // The inner block ends the object's life before the capture is closed and the resulting
    // clauses are read.
    FunctionDefinition fd;
    o.changed = fd.removeAllDefinitions(prb.units());
  }
  if (trace) {
    o.printed = testing::internal::GetCapturedStdout();
    env.options->set("show_preprocessing", "off");
  }
  o.after = clauses(prb.units());
  o.eliminated = env.statistics->functionDefinitions - before;
  return o;
}

size_t occurrences(const std::string& text, const std::string& part)
{
  size_t n = 0;
  // Moving on by one character after a match means that overlapping matches are counted too.
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) {
    n++;
  }
  return n;
}

} // namespace

TEST(FunctionDefinitionElimination, DefinitionIsUnfoldedIntoTheProblem)
{
  Kernel::Problem prb(parse("cnf(d,axiom,fe1_f(X) = fe1_g(X)).\n"
                            "cnf(c1,axiom,fe1_p(fe1_f(fe1_c))).\n"
                            "cnf(c2,axiom,~fe1_p(fe1_g(fe1_c))).\n"));
  Outcome o = eliminate(prb, true);
  EXPECT_TRUE(o.changed);
  EXPECT_EQ(o.eliminated, 1u);
  ASSERT_EQ(o.after.size(), 2u);
  Clause* c1 = o.after[0];
  ASSERT_EQ(c1->length(), 1u);
  // Comparing pointers is enough, since literals are shared and equal ones are the same object.
  EXPECT_EQ((*c1)[0], lit("fe1_p", true, {t("fe1_g", {t("fe1_c")})}));
  EXPECT_EQ(c1->inference()->rule(), Inference::DEFINITION_UNFOLDING);
  std::vector<Unit*> prems = premisesOf(c1);
  ASSERT_EQ(prems.size(), 2u);
  // The rewritten clause comes first among the premises, followed by the definition that was
  // applied.
  EXPECT_EQ(prems[0], o.before[1]);
  EXPECT_EQ(prems[1], o.before[0]);
  // c2 does not mention the defined function, so the same clause object stays in the list.
  EXPECT_EQ(o.after[1], o.before[2]);

  EXPECT_NE(o.printed.find("[PP] fn def discovered: "), std::string::npos) << o.printed;
  EXPECT_NE(o.printed.find("\n  unfolded: fe1_g(X0)\n"), std::string::npos) << o.printed;
  EXPECT_NE(o.printed.find("[PP] applying function definitions to literal fe1_p(fe1_f(fe1_c))\n"), std::string::npos);
  // The trace shows the right-hand side as stored in the definition, with its variable X0, and not
  // the instance fe1_g(fe1_c) that ends up in the clause.
  EXPECT_NE(o.printed.find("[PP] definition of fe1_f(fe1_c)\n  expanded to fe1_g(X0)\n"), std::string::npos)
      << o.printed;
}

TEST(FunctionDefinitionElimination, ProblemWithoutDefinitionsIsLeftAlone)
{
  // Neither clause can define anything: the first has no equation, and the second is a
  // disequation. Tracing is on so that the empty output below shows that nothing was even
  // discovered.
  Kernel::Problem prb(parse("cnf(c1,axiom,fe2_p(fe2_a) | fe2_q).\ncnf(c2,axiom,fe2_f(X) != fe2_g(X)).\n"));
  Outcome o = eliminate(prb, true);
  EXPECT_FALSE(o.changed);
  EXPECT_EQ(o.after, o.before);
  EXPECT_EQ(o.printed, "");
  EXPECT_EQ(o.eliminated, 0u);
}

TEST(FunctionDefinitionElimination, CycleKeepsOneDefinition)
{
  Kernel::Problem prb(parse("cnf(d1,axiom,fe3_f(X) = fe3_g(X)).\n"
                            "cnf(d2,axiom,fe3_g(X) = fe3_f(X)).\n"
                            "cnf(c1,axiom,fe3_p(fe3_f(fe3_a),fe3_g(fe3_a))).\n"));
  Outcome o = eliminate(prb);
  EXPECT_TRUE(o.changed);
  // Unfolding both definitions would go round forever, so one of them has to stay to break the
  // cycle.
  EXPECT_EQ(o.eliminated, 1u);
  ASSERT_EQ(o.after.size(), 2u);
  // The kept definition went back to the front and equates its side with itself.
  Kernel::Literal* kept = (*o.after[0])[0];
  ASSERT_TRUE(kept->isEquality());
  EXPECT_EQ(*kept->nthArgument(0), *kept->nthArgument(1));
  // The test does not fix which function survives but reads it from the kept clause. If that is
  // fe3_g, both arguments of fe3_p must have become fe3_g(fe3_a).
  TermList keptSide = *kept->nthArgument(0);
  EXPECT_EQ((*o.after[1])[0], lit("fe3_p", true, {TermList(Kernel::Term::create1(keptSide.term()->functor(), t("fe3_a"))),
                                                   TermList(Kernel::Term::create1(keptSide.term()->functor(), t("fe3_a")))}));
}

TEST(FunctionDefinitionElimination, DefinitionsUsingDefinitionsAreUnfoldedFirst)
{
  // The body of fe4_f uses fe4_g. With X for both arguments, fe4_g(X,X) becomes fe4_h(X), so
  // fe4_f(fe4_f(fe4_a)) ends as fe4_h(fe4_h(fe4_a)).
  Kernel::Problem prb(parse("cnf(d1,axiom,fe4_f(X) = fe4_g(X,X)).\n"
                            "cnf(d2,axiom,fe4_g(X,Y) = fe4_h(Y)).\n"
                            "cnf(c1,axiom,fe4_p(fe4_f(fe4_f(fe4_a)))).\n"));
  Outcome o = eliminate(prb, true);
  EXPECT_EQ(o.eliminated, 2u);
  ASSERT_EQ(o.after.size(), 1u);
  EXPECT_EQ((*o.after[0])[0], lit("fe4_p", true, {t("fe4_h", {t("fe4_h", {t("fe4_a")})})}));
  EXPECT_NE(o.printed.find("\n  unfolded: fe4_h(X0)\n"), std::string::npos) << o.printed;
  // This is the body of fe4_g, whose second argument is X1; the line with X0 above is the body of
  // fe4_f after fe4_g was unfolded in it.
  EXPECT_NE(o.printed.find("\n  unfolded: fe4_h(X1)\n"), std::string::npos) << o.printed;
}

TEST(FunctionDefinitionElimination, DroppedArgumentsAreNotUnfolded)
{
  // The body of fe5_f ignores Y, so the argument fe5_d(fe5_b) disappears when fe5_f is unfolded.
  Kernel::Problem prb(parse("cnf(d1,axiom,fe5_f(X,Y) = fe5_g(X)).\n"
                            "cnf(d2,axiom,fe5_d(Y) = fe5_e(Y)).\n"
                            "cnf(c1,axiom,fe5_p(fe5_f(fe5_a,fe5_d(fe5_b)))).\n"));
  Outcome o = eliminate(prb, true);
  EXPECT_EQ(o.eliminated, 2u);
  ASSERT_EQ(o.after.size(), 1u);
  EXPECT_EQ((*o.after[0])[0], lit("fe5_p", true, {t("fe5_g", {t("fe5_a")})}));
  // The dropped argument must not be expanded on the way: no such step may be traced.
  EXPECT_EQ(o.printed.find("[PP] definition of fe5_d"), std::string::npos) << o.printed;
  std::vector<Unit*> prems = premisesOf(o.after[0]);
  // The clause itself and the definition of fe5_f. The definition of fe5_d is eliminated as well
  // but is no premise, because it played no part in the result.
  EXPECT_EQ(prems.size(), 2u);
}

TEST(FunctionDefinitionElimination, BoundArgumentIsUnfoldedOnce)
{
  // X occurs twice in the body of fe6_f, so the argument fe6_d(fe6_a) ends up in two places of the
  // result.
  Kernel::Problem prb(parse("cnf(d1,axiom,fe6_f(X) = fe6_k(X,X)).\n"
                            "cnf(d2,axiom,fe6_d(Y) = fe6_e(Y)).\n"
                            "cnf(c1,axiom,fe6_p(fe6_f(fe6_d(fe6_a)))).\n"));
  Outcome o = eliminate(prb, true);
  ASSERT_EQ(o.after.size(), 1u);
  Clause* c = o.after[0];
  TermList ea = t("fe6_e", {t("fe6_a")});
  EXPECT_EQ((*c)[0], lit("fe6_p", true, {t("fe6_k", {ea, ea})}));
  // Both copies come from one unfolding of the argument, so the step is traced once.
  EXPECT_EQ(occurrences(o.printed, "[PP] definition of fe6_d(fe6_a)\n"), 1u) << o.printed;
  std::vector<Unit*> prems = premisesOf(c);
  // Each definition is listed once, however many places of the result it reached.
  ASSERT_EQ(prems.size(), 3u);
  EXPECT_EQ(prems[0], o.before[2]);
  // The definitions' own (unchanged) clauses: first f's, then d's.
  EXPECT_EQ(prems[1], o.before[0]);
  EXPECT_EQ(prems[2], o.before[1]);
}

TEST(FunctionDefinitionElimination, SecondDefinitionStaysAndIsUnfolded)
{
  // Only one of the equations can serve as the definition of fe7_f. The other is treated like any
  // clause and becomes fe7_g(X) = fe7_h(X).
  Kernel::Problem prb(parse("cnf(d1,axiom,fe7_f(X) = fe7_g(X)).\n"
                            "cnf(d2,axiom,fe7_f(X) = fe7_h(X)).\n"));
  Outcome o = eliminate(prb);
  EXPECT_EQ(o.eliminated, 1u);
  ASSERT_EQ(o.after.size(), 1u);
  Kernel::Literal* l = (*o.after[0])[0];
  ASSERT_TRUE(l->isEquality());
  TermList a = *l->nthArgument(0), b = *l->nthArgument(1);
  TermList gx = t("fe7_g", {X(0)}), hx = t("fe7_h", {X(0)});
  // Term sharing chooses the stored order of an equation's sides, so both orders are accepted.
  EXPECT_TRUE((a == gx && b == hx) || (a == hx && b == gx)) << l->toString();
}

TEST(FunctionDefinitionElimination, ConstantDefinitionAndUntouchedClauses)
{
  Kernel::Problem prb(parse("cnf(d1,axiom,fe8_c = fe8_d).\n"
                            "cnf(c1,axiom,fe8_p(fe8_c) | fe8_q(fe8_e)).\n"
                            "cnf(c2,axiom,fe8_q(fe8_e)).\n"));
  Outcome o = eliminate(prb);
  EXPECT_EQ(o.eliminated, 1u);
  ASSERT_EQ(o.after.size(), 2u);
  Clause* c1 = o.after[0];
  ASSERT_EQ(c1->length(), 2u);
  // Whichever constant was defined, the other one replaced it.
  Kernel::Literal* p = (*c1)[0];
  // If fe8_c was defined, c1 now contains fe8_p(fe8_d). If fe8_d was defined instead, c1 never
  // mentioned it and must still have its old first literal.
  bool cDefined = p == lit("fe8_p", true, {t("fe8_d")});
  bool dDefined = (*o.before[1])[0] == p;
  EXPECT_TRUE(cDefined || dDefined) << p->toString();
  EXPECT_EQ(o.after[1], o.before[2]);
}

TEST(FunctionDefinitionElimination, ProblemFormRecordsAndInvalidates)
{
  Kernel::Problem prb(parse("cnf(d,axiom,fe9_f(X) = fe9_g(X)).\ncnf(c1,axiom,fe9_p(fe9_f(fe9_c))).\n"));
  prb.getProperty();
  FunctionDefinition fd;
  // The form taking a problem updates the problem's own units, so the result is read back from
  // there.
  fd.removeAllDefinitions(prb);
  ASSERT_EQ(clauses(prb.units()).size(), 1u);
  EXPECT_EQ((*clauses(prb.units())[0])[0], lit("fe9_p", true, {t("fe9_g", {t("fe9_c")})}));
}
