// The derivation printout: the unit first, then depth-first with the premise
// pushed last next, each unit once.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Refutation.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;

namespace {

std::string derivation(Unit* u)
{
  std::ostringstream out;
  Shell::Refutation(u, true).output(out);
  return out.str();
}

std::string line(Unit* u) { return std::string(u->toString().c_str()) + "\n"; }

} // namespace

TEST(Refutation, AUnitWithoutPremisesIsOneLine)
{
  Clause* a = clause({lit("rt_a", true)}, new Inference(Inference::INPUT));
  EXPECT_EQ(derivation(a), line(a));
}

TEST(Refutation, LastPremiseFirstAndSharedPremisesOnce)
{
  Clause* a = clause({lit("rt_a", true)}, new Inference(Inference::INPUT));
  Clause* b = clause({lit("rt_b", true)}, new Inference(Inference::INPUT));
  Clause* c = clause({lit("rt_c", true)}, new Inference2(Inference::RESOLUTION, a, b));
  Clause* d = clause({}, new Inference2(Inference::RESOLUTION, a, c));
  // d, then its last premise c with c's derivation (b, then a), and a only once.
  EXPECT_EQ(derivation(d), line(d) + line(c) + line(b) + line(a));
}

TEST(Refutation, HashesUnitsByAddress)
{
  Clause* a = clause({}, new Inference(Inference::INPUT));
  Clause* b = clause({}, new Inference(Inference::INPUT));
  EXPECT_EQ(Shell::Refutation::hash(a), Shell::Refutation::hash(a));
  EXPECT_NE(Shell::Refutation::hash(a), Shell::Refutation::hash(b));
}
