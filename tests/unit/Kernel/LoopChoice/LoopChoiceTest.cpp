// Kernel::MainLoop::createFromOptions and createISE build through the builders
// that the folders above the kernel register at start-up. This binary refers to
// none of those folders (it names the loops only by their class names), so it
// also shows that the build keeps every registration in a program that links
// the library without referring to a loop.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"

#include "Inferences/InferenceEngine.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using Kernel::MainLoop;
using Kernel::Problem;

/** The demangled name of the dynamic class of @b obj. */
template<class T>
std::string classOf(const T& obj)
{
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(obj).name(), nullptr, nullptr, &status);
  std::string res = status == 0 ? name : typeid(obj).name();
  std::free(name);
  return res;
}

TEST(LoopChoice, OptionsChooseTheLoop)
{
  struct Case {
    std::vector<std::pair<const char*, const char*>> options;
    const char* loop;
  } cases[] = {
      {{}, "Saturation::LRS"},
      {{{"saturation_algorithm", "discount"}}, "Saturation::Discount"},
      {{{"saturation_algorithm", "otter"}}, "Saturation::Otter"},
      {{{"saturation_algorithm", "inst_gen"}}, "InstGen::IGAlgorithm"},
      {{{"saturation_algorithm", "fmb"}}, "FMB::FiniteModelBuilderNonIncremental"},
      // bfnt wins over every saturation_algorithm.
      {{{"saturation_algorithm", "fmb"}, {"bfnt", "on"}}, "Shell::BFNTMainLoop"},
      {{{"saturation_algorithm", "inst_gen"}, {"bfnt", "on"}}, "Shell::BFNTMainLoop"},
  };
  for (const Case& c : cases) {
    Problem prb(units({clause({lit("lc_p", true, {t("lc_a")})})}));
    Shell::Options opt;
    opt.set("splitting", "off");
    for (const auto& o : c.options) {
      opt.set(o.first, o.second);
    }
    MainLoop* loop = MainLoop::createFromOptions(prb, opt);
    ASSERT_NE(loop, nullptr) << c.loop;
    EXPECT_EQ(classOf(*loop), c.loop);
    delete loop;
  }
}

TEST(LoopChoice, ImmediateSimplifiersAreOneComposite)
{
  Problem prb(units({clause({lit("lc_r", true, {t("lc_c")})})}));
  Shell::Options opt;
  Inferences::ImmediateSimplificationEngine* ise = MainLoop::createISE(prb, opt);
  ASSERT_NE(ise, nullptr);
  EXPECT_EQ(classOf(*ise), "Inferences::CompositeISE");
  delete ise;
}

} // namespace
