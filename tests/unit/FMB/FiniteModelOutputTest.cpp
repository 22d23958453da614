// The TPTP text of a finite model, read from runs of the built program: the
// sections and their order, where the domain and distinctness lines break
// for sizes around five elements, and element names beside the problem's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/Shell/RunTolmara.hpp"

using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

/** The model text: from the line after "Satisfiable!" to the statistics. */
std::string modelOf(const std::string& out)
{
  // When the first search fails, from is npos, and a search starting at npos fails as well, so one
  // test below covers both markers. The empty result makes the caller's comparison fail with the
  // program's output printed, where substr with npos would throw.
  size_t from = out.find("Satisfiable!\n");
  size_t to = out.find("------------------------------", from);
  if (from == std::string::npos || to == std::string::npos) {
    return "";
  }
  // 13 is the length of "Satisfiable!\n": eleven letters, the exclamation mark and the line feed.
  from += 13;
  return out.substr(from, to - from);
}

/** Pairwise distinct constants c1..cn: the smallest model has n elements. */
std::string distinctConstants(unsigned n)
{
  std::string res;
  // One clause for each pair i < j, so n constants give n(n-1)/2 clauses: 6 for n = 4, 10 for n =
  // 5 and 15 for n = 6. The clause name carries both indices, which keeps the names distinct.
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
  // a and b must differ, so one element is too few. f swaps the two elements, q gives a predicate
  // without arguments, and p is true of one element and false of the other, so each kind of
  // section is printed once.
  TolmaraRun r = runTolmara({"--saturation_algorithm", "fmb"},
      "cnf(c1,axiom,a != b).\ncnf(c2,axiom,f(a) = b).\ncnf(c3,axiom,f(b) = a).\n"
      "cnf(c4,axiom,~q).\ncnf(c5,axiom,p(a)).\ncnf(c6,axiom,~p(b)).\n");
  EXPECT_EQ(r.exitValue, 0) << r.out;
  // The whole text is compared, so blank lines and the blanks at line ends count too. With a =
  // fmb1 and b = fmb2, the clause f(a) = b has to come out as f(fmb1) = fmb2.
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
  // A line breaks after a fifth item only if another item follows. Four elements make six pairs,
  // so the distinctness line breaks once. Five elements fill one domain line without a break, and
  // their ten pairs break after the fifth but not after the tenth. The sixth element is the first
  // to open a second domain line.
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
    // The expected text runs from the opening line to the closing brackets, so an additional
    // element or a misplaced break makes the search fail.
    EXPECT_NE(model.find("      ! [X] : (\n" + std::string(c.domain)), std::string::npos) << c.n << "\n" << r.out;
    EXPECT_NE(model.find("fof(distinct_domain,interpreted_domain,\n" + std::string(c.distinct)), std::string::npos)
        << c.n << "\n" << r.out;
  }
}

TEST(FiniteModelOutput, SameAnswersWithEverySolverAndWidgetOrder)
{
  // The first two problems have models of size 2; in the second, f must swap a with another
  // element. The third allows at most two elements but needs a, f(a) and f(f(a)) pairwise
  // distinct. The fourth contradicts itself on a single constant. The last two thus check how the
  // search for a model gives up.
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
  // Three solvers, three orders and four problems make 36 runs. The exit value has to be 0 also
  // for the two problems without a model.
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

TEST(FiniteModelOutput, ElementNamesAreNoNamesOfSymbols)
{
  // The elements are fmb1, fmb2, ... unless a symbol of the problem, of any
  // arity or kind, has one of those names; then fmbK_1, fmbK_2, ... with the
  // first K for which no symbol does. Every mode that runs the model builder
  // prints its model so.
  struct Case {
    // In the row with two prefixes taken, fmb1 rules out the plain names and fmb1_1 rules out K =
    // 1, which leaves fmb2_1. The last row shows what is no clash: fmb3 names a symbol, but a
    // model of two elements needs just fmb1 and fmb2, and fmb1_1 matters only once a prefix is
    // used.
    const char* what;
    std::vector<std::string> args;
    const char* problem;
    const char* elements;
  } cases[] = {
      {"constants", {"-sa", "fmb"},
       "fof(a1,axiom,p(a)).\nfof(a2,axiom,~p(fmb1)).\nfof(a3,axiom,fmb2 != fmb1).\nfof(a4,axiom,q(fmb2) & ~q(a)).\n",
       "X = fmb1_1 | X = fmb1_2 | X = fmb1_3\n"},
      {"a function of arity 1", {"-sa", "fmb"}, "fof(a,axiom,fmb1(a) != a & fmb1(fmb1(a)) = a).\n",
       "X = fmb1_1 | X = fmb1_2\n"},
      {"a predicate", {"-sa", "fmb"}, "fof(a,axiom,fmb2(a) & ~fmb2(b)).\n", "X = fmb1_1 | X = fmb1_2\n"},
      {"a quoted name", {"-sa", "fmb"}, "fof(a,axiom,p('fmb2') & ~p(a)).\n", "X = fmb1_1 | X = fmb1_2\n"},
      {"the first two prefixes", {"-sa", "fmb"}, "fof(a,axiom,fmb1 != fmb1_1).\n", "X = fmb2_1 | X = fmb2_2\n"},
      {"a typed problem", {"-sa", "fmb"},
       "tff(u,type,u: $tType).\ntff(a,type,a: u).\ntff(c1,type,fmb1: u).\ntff(c2,type,fmb2: u).\n"
       "tff(p,type,p: u > $o).\ntff(x,axiom,p(a) & ~p(fmb1) & fmb1 != fmb2).\n",
       "X = fmb1_1 | X = fmb1_2\n"},
      {"casc_sat", {"--mode", "casc_sat"},
       "cnf(a1,axiom,X != a | p(X)).\ncnf(a2,axiom,~p(fmb1)).\ncnf(a3,axiom,q(fmb1)).\ncnf(a4,axiom,~q(a)).\n",
       "X = fmb1_1 | X = fmb1_2\n"},
      {"casc", {"--mode", "casc"},
       "cnf(a1,axiom,X != a | p(X)).\ncnf(a2,axiom,~p(fmb1)).\ncnf(a3,axiom,q(fmb1)).\ncnf(a4,axiom,~q(a)).\n",
       "X = fmb1_1 | X = fmb1_2\n"},
      {"no clash", {"-sa", "fmb"}, "fof(a,axiom,fmb != fmb01 & p(fmb3) & ~p(fmb) & q(fmb1_1)).\n",
       "X = fmb1 | X = fmb2\n"},
  };
  for (const Case& c : cases) {
    // The rows are const, so the additional arguments go onto a copy.
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-t", "30"});
    TolmaraRun r = runTolmara(args, c.problem);
    EXPECT_EQ(r.exitValue, 0) << c.what << "\n" << r.out;
    // The text before and after the list is part of the search, so a model with more elements than
    // expected does not match.
    EXPECT_NE(r.out.find("      ! [X] : (\n         " + std::string(c.elements) + "      ) ).\n"), std::string::npos)
        << c.what << "\n" << r.out;
  }
}
