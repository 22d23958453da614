// Kernel::MainLoop::createFromOptions and createISE build through the builders
// that the folders above the kernel define. This binary refers to none of those
// folders (it names the loops only by their class names), so it also shows that
// a program linking the library without referring to a loop gets every one.
// And every value of saturation_algorithm runs the built program to its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"

#include "Inferences/InferenceEngine.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/Shell/RunTolmara.hpp"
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

// The value names come from the options, so a value added without its row
// here fails the test. PUZ030-2 is a small EPR problem that every procedure
// refutes at once; each row names a line only its procedure prints.
TEST(LoopChoice, EverySaturationAlgorithmRunsToItsResult)
{
  struct Case {
    const char* value;
    std::vector<std::string> options;
    const char* procedureLine;
  } cases[] = {
      {"discount", {}, "Initial clauses: 63"},
      {"fmb", {}, "Checked all constants of an EPR problem"},
      // Instance generation refuses AVATAR splitting.
      {"inst_gen", {"--splitting", "off"}, "InstGen iterations: 1"},
      {"lrs", {}, "Initial clauses: 63"},
      {"otter", {}, "Initial clauses: 63"},
  };
  const std::string problem = std::string(TOLMARA_SOURCE_DIR) + "/tests/problems/Problems/PUZ030-2.p";
  Shell::Options::OptionChoiceValues values = Shell::Options::choiceNames<Shell::Options::SaturationAlgorithm>();
  EXPECT_EQ(values.length(), sizeof(cases) / sizeof(cases[0]));
  for (size_t i = 0; i < values.length(); i++) {
    const std::string value(values[i].c_str());
    const Case* c = std::find_if(std::begin(cases), std::end(cases),
                                 [&](const Case& k) { return value == k.value; });
    if (c == std::end(cases)) {
      ADD_FAILURE() << "no row for saturation_algorithm " << value;
      continue;
    }
    std::vector<std::string> args = {"--time_limit", "2", "--saturation_algorithm", value};
    args.insert(args.end(), c->options.begin(), c->options.end());
    args.push_back(problem);
    TestUtil::TolmaraRun run = TestUtil::runTolmara(args);
    std::vector<std::string> lines = TestUtil::linesOf(run.out);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_EQ(run.exitValue, 0) << value << "\n" << run.out << run.err;
    EXPECT_TRUE(has("Termination reason: Refutation")) << value << "\n" << run.out << run.err;
    EXPECT_TRUE(has(c->procedureLine)) << value << "\n" << run.out;
  }
}

} // namespace
