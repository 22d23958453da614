// The TPTP text of a finite model, read from runs of the built program: the
// sections and their order, and where the domain and distinctness lines
// break for sizes around five elements.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/Shell/RunTolmara.hpp"

using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

/** The model text: from the line after "Satisfiable!" to the statistics. */
std::string modelOf(const std::string& out)
{
  size_t from = out.find("Satisfiable!\n");
  size_t to = out.find("------------------------------", from);
  if (from == std::string::npos || to == std::string::npos) {
    return "";
  }
  from += 13;
  return out.substr(from, to - from);
}

/** Pairwise distinct constants c1..cn: the smallest model has n elements. */
std::string distinctConstants(unsigned n)
{
  std::string res;
  for (unsigned i = 1; i <= n; i++) {
    for (unsigned j = i + 1; j <= n; j++) {
      res += "cnf(d" + std::to_string(i) + "_" + std::to_string(j) + ",axiom,c" + std::to_string(i) + " != c" +
             std::to_string(j) + ").\n";
    }
  }
  return res;
}

} // namespace

TEST(FiniteModelOutput, AllSectionsOfASizeTwoModel)
{
  TolmaraRun r = runTolmara({"--saturation_algorithm", "fmb"},
      "cnf(c1,axiom,a != b).\ncnf(c2,axiom,f(a) = b).\ncnf(c3,axiom,f(b) = a).\n"
      "cnf(c4,axiom,~q).\ncnf(c5,axiom,p(a)).\ncnf(c6,axiom,~p(b)).\n");
  EXPECT_EQ(r.exitValue, 0) << r.out;
  EXPECT_EQ(modelOf(r.out),
      "fof(domain,interpretation_domain,\n"
      "      ! [X] : (\n"
      "         X = fmb1 | X = fmb2\n"
      "      ) ).\n"
      "\n"
      "fof(distinct_domain,interpreted_domain,\n"
      "         fmb1 != fmb2\n"
      ").\n"
      "\n"
      "fof(constant_a,functors,a = fmb1).\n"
      "fof(constant_b,functors,b = fmb2).\n"
      "\n"
      "fof(function_f,functors,\n"
      "         f(fmb1) = fmb2 & \n"
      "         f(fmb2) = fmb1\n"
      ").\n"
      "\n"
      "fof(predicate_q,predicates,~q).\n"
      "\n"
      "fof(predicate_p,predicates,\n"
      "         p(fmb1)  & \n"
      "         ~p(fmb2) \n"
      ").\n"
      "\n");
}

TEST(FiniteModelOutput, LineBreaksAfterEveryFifthItem)
{
  struct Case {
    unsigned n;
    const char* domain;
    const char* distinct;
  } cases[] = {
      {4, "         X = fmb1 | X = fmb2 | X = fmb3 | X = fmb4\n      ) ).\n",
       "         fmb1 != fmb2 & fmb1 != fmb3 & fmb1 != fmb4 & fmb2 != fmb3 & fmb2 != fmb4 & \n"
       "         fmb3 != fmb4\n).\n"},
      {5, "         X = fmb1 | X = fmb2 | X = fmb3 | X = fmb4 | X = fmb5\n      ) ).\n",
       "         fmb1 != fmb2 & fmb1 != fmb3 & fmb1 != fmb4 & fmb1 != fmb5 & fmb2 != fmb3 & \n"
       "         fmb2 != fmb4 & fmb2 != fmb5 & fmb3 != fmb4 & fmb3 != fmb5 & fmb4 != fmb5\n).\n"},
      {6, "         X = fmb1 | X = fmb2 | X = fmb3 | X = fmb4 | X = fmb5 | \n         X = fmb6\n      ) ).\n", ""},
  };
  for (const Case& c : cases) {
    TolmaraRun r = runTolmara({"--saturation_algorithm", "fmb"}, distinctConstants(c.n));
    std::string model = modelOf(r.out);
    EXPECT_NE(model.find("      ! [X] : (\n" + std::string(c.domain)), std::string::npos) << c.n << "\n" << r.out;
    EXPECT_NE(model.find("fof(distinct_domain,interpreted_domain,\n" + std::string(c.distinct)), std::string::npos)
        << c.n << "\n" << r.out;
  }
}

TEST(FiniteModelOutput, SameAnswersWithEverySolverAndWidgetOrder)
{
  struct Problem {
    const char* text;
    const char* answer;
  } problems[] = {
      {"cnf(a,axiom,p(a)).\ncnf(b,axiom,~p(b)).\n", "Found model of size 2\n"},
      {"cnf(c1,axiom,f(a) != a).\ncnf(c2,axiom,f(f(a)) = a).\n", "         f(fmb2) = fmb1\n"},
      {"cnf(c1,axiom,X = Y | X = Z | Y = Z).\ncnf(c2,axiom,f(a) != a).\ncnf(c3,axiom,f(f(a)) != a).\n"
       "cnf(c4,axiom,f(f(a)) != f(a)).\n",
       "All further models will be UNSAT due to variable constraint\n"},
      {"cnf(a,axiom,p(a)).\ncnf(b,axiom,~p(a)).\n", "Checked all constants of an EPR problem\n"},
  };
  for (const char* solver : {"tolmara", "minisat", "lingeling"}) {
    for (const char* order : {"function_first", "argument_first", "diagonal"}) {
      for (const Problem& p : problems) {
        TolmaraRun r = runTolmara(
            {"--saturation_algorithm", "fmb", "--sat_solver", solver, "--fmb_symmetry_widget_order", order}, p.text);
        EXPECT_EQ(r.exitValue, 0) << solver << " " << order << "\n" << r.out;
        EXPECT_NE(r.out.find(p.answer), std::string::npos) << solver << " " << order << "\n" << r.out;
      }
    }
  }
}
