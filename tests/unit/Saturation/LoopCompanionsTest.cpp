// The loop with its extensionality clause store and its symbol-elimination
// output: the store exists exactly when extensionality resolution is on and its
// size ends up as the final count; the output hears of conclusions,
// replacements and survivors at the loop's fixed points, so a symbol-eliminating
// clause is printed when it enters the passive set.
#include <gtest/gtest.h>

#include <string>

#include "Inferences/ExtensionalityResolution.hpp"
#include "Saturation/Discount.hpp"
#include "Saturation/ExtensionalityClauseContainer.hpp"
#include "Saturation/Otter.hpp"
#include "Saturation/SymElOutput.hpp"

#include "tests/unit/Saturation/LoopTestSupport.hpp"

using namespace LoopTest;
using Kernel::Clause;
using Saturation::Discount;
using Saturation::Otter;
using Shell::Statistics;

namespace {

/** Colours in use, with lc_left left-coloured, for the life of the object. */
struct Colours {
  Colours() : _saved(env.colorsInUse)
  {
    env.colorsInUse = true;
    Kernel::Signature::Symbol* sym = env.signature->predicateSymbol(pred("lc_left", 1));
    if (sym->color() == Kernel::COLOR_TRANSPARENT) {
      sym->addColor(Kernel::COLOR_LEFT);
    }
  }
  ~Colours() { env.colorsInUse = _saved; }
  bool _saved;
};

std::vector<std::string> withoutDeclarations(const std::vector<std::string>& lines)
{
  std::vector<std::string> res;
  for (const std::string& l : lines) {
    if (l.find(",type, ") == std::string::npos) {
      res.push_back(l);
    }
  }
  return res;
}

} // namespace

TEST(LoopCompanions, ExtensionalityStoreExistsWithTheRuleAndReportsItsFinalSize)
{
  TermList a = t("lc_a"), b = t("lc_b"), x = X(0), y = X(1);
  for (const char* mode : {"off", "filter"}) {
    Clause* ext = clause({eq(true, x, y), lit("lc_p", true, {x}), lit("lc_p", false, {y})});
    Clause* neq = clause({eq(false, a, b)});
    Rig<Otter> r({ext, neq}, [&](Shell::Options& o) { o.set("extensionality_resolution", mode); });
    bool on = std::string(mode) != "off";
    EXPECT_EQ(r.alg->getExtensionalityClauseContainer() != nullptr, on) << mode;
    if (!on) {
      continue;
    }
    r.gie(new Inferences::ExtensionalityResolution());
    env.statistics->finalExtensionalityClauses = 0;
    unsigned fw = env.statistics->forwardExtensionalityResolution;
    unsigned bw = env.statistics->backwardExtensionalityResolution;
    MainLoopResult res = r.run();
    EXPECT_NE(res.terminationReason, Statistics::REFUTATION);
    EXPECT_EQ(env.statistics->finalExtensionalityClauses, 1u);
    // Whichever of the two is given first, the pair is resolved once, in both argument orders.
    EXPECT_EQ(env.statistics->forwardExtensionalityResolution - fw + env.statistics->backwardExtensionalityResolution -
                  bw,
              2u);
  }
}

TEST(LoopCompanions, SymbolEliminatingSurvivorsArePrinted)
{
  Colours colours;
  TermList c = t("lc_c");
  Literal* left = lit("lc_left", true, {c});
  Literal* pc = lit("lc_pc", true, {c});
  Literal* qc = lit("lc_qc", true, {c});
  Literal* rc = lit("lc_rc", true, {c});
  {
    // A conclusion of the coloured clause, and a replacement that a coloured clause made.
    Clause* leftCl = clause({left});
    Clause* qr = clause({qc, rc});
    Rig<Discount> r({leftCl, qr});
    r.alg->setSymElOutput(new Saturation::SymElOutput());
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    g->rules = {{{left}, {{pc}}}};
    ScriptedFSE* f = r.fse(new ScriptedFSE());
    f->addReplacement({qc, rc}, {qc}, leftCl);
    CapturedOutput out;
    MainLoopResult res = r.run();
    EXPECT_NE(res.terminationReason, Statistics::REFUTATION);
    std::vector<std::string> lines = withoutDeclarations(out.lines());
    ASSERT_EQ(lines.size(), 4u) << out.text.str();
    EXPECT_EQ(lines[0], "%Left symbol elimination");
    EXPECT_EQ(lines[1], "tff(inv0, claim, lc_qc(lc_c)).");
    EXPECT_EQ(lines[2], "%Left symbol elimination");
    EXPECT_EQ(lines[3], "tff(inv1, claim, lc_pc(lc_c)).");
  }
  {
    Clause* leftCl = clause({left});
    Rig<Otter> r({leftCl});
    r.alg->setSymElOutput(new Saturation::SymElOutput());
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    g->rules = {{{left}, {{}}}};
    CapturedOutput out;
    MainLoopResult res = r.run();
    EXPECT_EQ(res.terminationReason, Statistics::REFUTATION);
    // The refutation is reported as a survivor, but a clause without literals
    // counts as skipped (the skip test holds of each of its no literals), so
    // nothing is printed.
    EXPECT_EQ(out.text.str(), "");
  }
}
