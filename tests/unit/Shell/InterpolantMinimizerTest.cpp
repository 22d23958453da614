// InterpolantMinimizer: canonical atoms (sign and variable names do not
// matter, variant components share an atom), the formulas of a leaf node, and
// the benchmark of a refutation that reaches no colour.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"
#include "Shell/InterpolantMinimizer.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Shell::InterpolantMinimizer;

namespace {

// Renders the benchmark to a string, so the tests can compare the text that would be written out.
std::string benchmarkText(InterpolantMinimizer& m)
{
  std::ostringstream out;
  m.getBenchmark().output(out);
  return out.str();
}

// collectAtoms appends to a stack of vstring; the copy into std::string lets gtest compare and
// print the result.
std::vector<std::string> atomsOf(InterpolantMinimizer& m, Unit* u)
{
  Lib::Stack<vstring> acc;
  m.collectAtoms(u, acc);
  std::vector<std::string> res;
  for (size_t i = 0; i < acc.size(); i++) {
    res.push_back(acc[i].c_str());
  }
  return res;
}

TEST(InterpolantMinimizerAtoms, CanonicalAtoms)
{
  // One minimizer serves the whole test because atoms are numbered in order of first use: c0, c1
  // and c2 for clause components, while formulas count separately from f0. Reordering the checks
  // would change the expected names.
  InterpolantMinimizer m(InterpolantMinimizer::OT_WEIGHT, false, false, "");
  Clause* px = clause({lit("im_p", true, {X(0)})});
  Clause* npy = clause({lit("im_p", false, {X(1)})});
  EXPECT_EQ(atomsOf(m, px), std::vector<std::string>{"c0"});
  EXPECT_EQ(atomsOf(m, npy), std::vector<std::string>{"c0"}) << "sign and variable names do not matter";
  // Two variable-disjoint components that are variants share one atom.
  Clause* twoParts = clause({lit("im_q", true, {X(0)}), lit("im_r", true, {X(0)}), lit("im_q", true, {X(1)}),
                             lit("im_r", true, {X(1)})});
  // The clause falls apart into the literals over X0 and those over X1. Both parts map to c1, and
  // the atom is listed once per component, not once per clause.
  EXPECT_EQ(atomsOf(m, twoParts), (std::vector<std::string>{"c1", "c1"}));
  Clause* empty = clause({});
  // The empty clause has no literals to divide, yet it still gets an atom of its own.
  EXPECT_EQ(atomsOf(m, empty), std::vector<std::string>{"c2"});
  FormulaUnit* f1 = new FormulaUnit(prop("im_f"), new Inference(Inference::INPUT), Unit::AXIOM);
  FormulaUnit* f2 = new FormulaUnit(prop("im_f"), new Inference(Inference::INPUT), Unit::AXIOM);
  EXPECT_EQ(atomsOf(m, f1), std::vector<std::string>{"f0"});
  EXPECT_EQ(atomsOf(m, f2), std::vector<std::string>{"f0"}) << "formulas that print alike";
}

TEST(InterpolantMinimizerEncoding, UncolouredRefutationHasOnlyTheCost)
{
  // The flag is global, so its value is saved here and put back at the end.
  bool wasInUse = Lib::env.colorsInUse;
  Lib::env.colorsInUse = false;
  Clause* p = clause({lit("im_s", true)}, new Inference(Inference::INPUT));
  Clause* np = clause({lit("im_s", false)}, new Inference(Inference::INPUT));
  Clause* refutation = clause({}, new Inference2(Inference::RESOLUTION, p, np));
  InterpolantMinimizer m(InterpolantMinimizer::OT_COUNT, false, true, "x");
  m.traverse(refutation);
  m.addAllFormulas();
  // No coloured unit is reached, so no atom adds to the cost and the sum is 0.0. The comparison is
  // exact, line breaks and spaces included.
  EXPECT_EQ(benchmarkText(m),
            "(benchmark TolmaraGeneratedBenchmark\n:extrafuns ((cost Real))\n:formula ( (and \n"
            "  (= cost 0.0)\n) )\n)\n");
  Lib::env.colorsInUse = wasInUse;
}

TEST(InterpolantMinimizerEncoding, LeafFormulas)
{
  InterpolantMinimizer m(InterpolantMinimizer::OT_WEIGHT, false, false, "");
  // For a leaf named 7 this states that s_7 is false and that g_7 and d_7 are true.
  m.addLeafNodePropertiesFormula("7");
  m.addDistinctColorsFormula("8");
  std::string text = benchmarkText(m);
  EXPECT_NE(text.find("  (not s_7)\n  g_7\n  d_7\n"), std::string::npos) << text;
  // One of b_8, r_8 and g_8 must hold, and each of them excludes the other two, so exactly one
  // colour is chosen. With r_8 true, for instance, the first implication makes b_8 and g_8 false.
  EXPECT_NE(text.find("  (and (and (and (or (or b_8 r_8) g_8) (implies r_8 (and (not b_8) (not g_8)))) "
                      "(implies b_8 (and (not r_8) (not g_8)))) (implies g_8 (and (not r_8) (not b_8))))\n"),
            std::string::npos)
      << text;
}

} // namespace
