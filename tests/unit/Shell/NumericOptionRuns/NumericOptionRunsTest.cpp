// tests/unit/Shell/NumericOptionRuns/NumericOptionRunsTest.cpp
//
// Every numeric option the options object registers, run by the built program
// at the edges of the number types. The options are found by the value classes
// of the registered options (integers of every width, floats, time limits,
// ratios), so a new option is run without a step of its own. The values are 0,
// 1, -1, the largest and smallest 32-bit values, the largest unsigned 32-bit
// and the largest and smallest 64-bit values, each also one beyond, and the
// largest whole number the option takes; for a float the values one beyond
// those edges, its own largest values, a tiny one and values past its range;
// for a ratio each integer edge on either side and on both. Each value runs
// under a short time limit in every loop and in the casc portfolio mode on a
// tiny problem (the theorem, or for the finite model builder the satisfiable
// one); a value the program refuses is run once. Each run must end with a
// refusal naming the option (exit value 4) or with a result, or none within
// the limit (0 or 1), that does not contradict the problem's status: never by
// a signal, a sanitizer report or a violated assertion. In the sanitizer
// build this finds a value that overflows where it is read. One test per
// option, so that ctest runs them side by side; a few runs of a test go at
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"
#include "tests/unit/Shell/OptionsTesting.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"

namespace {

using Shell::Options;
using std::string;
using TestUtil::TolmaraRun;
typedef Options::AbstractOptionValue Option;

enum class Kind { INTEGER, FLOAT, TIME_LIMIT, RATIO };

struct NumericOption {
  string name;
  Kind kind;
  // The separator of a ratio.
  char separator;
};

void PrintTo(const NumericOption& o, std::ostream* os)
{
  *os << o.name;
}

/** Whether @b option holds a number, and of which kind. */
bool numericKind(Option* option, Kind& kind, char& separator)
{
  separator = 0;
  if (Options::RatioOptionValue* ratio = dynamic_cast<Options::RatioOptionValue*>(option)) {
    kind = Kind::RATIO;
    separator = ratio->separator;
  } else if (dynamic_cast<Options::TimeLimitOptionValue*>(option)) {
    kind = Kind::TIME_LIMIT;
  } else if (dynamic_cast<Options::OptionValue<float>*>(option)) {
    kind = Kind::FLOAT;
  } else if (dynamic_cast<Options::OptionValue<int>*>(option) ||
             dynamic_cast<Options::OptionValue<unsigned>*>(option) ||
             dynamic_cast<Options::OptionValue<long>*>(option)) {
    kind = Kind::INTEGER;
  } else {
    return false;
  }
  return true;
}

/** The registered numeric options, by long name. */
std::vector<NumericOption> numericOptions()
{
  Options opts;
  std::vector<NumericOption> res;
  for (Option* o : Shell::OptionsTesting::registered(opts)) {
    NumericOption n{string(o->longName.c_str()), Kind::INTEGER, 0};
    if (numericKind(o, n.kind, n.separator)) {
      res.push_back(n);
    }
  }
  std::sort(res.begin(), res.end(), [](const NumericOption& a, const NumericOption& b) { return a.name < b.name; });
  return res;
}

const std::vector<NumericOption>& numericOptionsOnce()
{
  static const std::vector<NumericOption> options = numericOptions();
  return options;
}

const std::vector<string> EDGES = {"0",
                                   "1",
                                   "-1",
                                   "2147483647",
                                   "2147483648",
                                   "-2147483648",
                                   "-2147483649",
                                   "4294967295",
                                   "4294967296",
                                   "9223372036854775807",
                                   "9223372036854775808",
                                   "-9223372036854775808",
                                   "-9223372036854775809"};

/** Whether a fresh option of @b name reads @b value (a time limit refuses by a user error). */
bool accepts(const string& name, const string& value)
{
  Options opts;
  Option* option = opts.getOptionValueByName(name.c_str());
  try {
    return option && option->setValue(value.c_str());
  } catch (const Lib::Exception&) {
    return false;
  }
}

/**
 * The largest whole number the option reads, found by halving between 1 and
 * the largest 64-bit value; empty when it refuses 1 or reads the largest
 * 64-bit value already. For a time limit: the most seconds whose deciseconds
 * an int holds.
 */
string largestAccepted(const string& name)
{
  const unsigned long long top = 9223372036854775807ull;
  if (!accepts(name, "1") || accepts(name, std::to_string(top))) {
    return "";
  }
  unsigned long long lo = 1;
  unsigned long long hi = top;
  while (hi - lo > 1) {
    unsigned long long mid = lo + (hi - lo) / 2;
    (accepts(name, std::to_string(mid)) ? lo : hi) = mid;
  }
  return std::to_string(lo);
}

std::vector<string> valuesOf(const NumericOption& o)
{
  std::vector<string> res;
  if (o.kind == Kind::RATIO) {
    for (const string& e : EDGES) {
      res.push_back(e + o.separator + "1");
      res.push_back(string("1") + o.separator + e);
      res.push_back(e + o.separator + e);
    }
    return res;
  }
  if (o.kind == Kind::FLOAT) {
    // A float reads every whole number above: those one past the integer
    // types' edges, the float's own largest values, a tiny one and texts past
    // its range.
    return {"0", "1", "-1", "2147483648", "-2147483649", "4294967296", "18446744073709551616", "3.4028234e38",
            "-3.4028234e38", "1e-45", "1e39", "inf", "nan"};
  }
  res = EDGES;
  string largest = largestAccepted(o.name);
  if (!largest.empty() && std::find(res.begin(), res.end(), largest) == res.end()) {
    res.push_back(largest);
  }
  return res;
}

const string PROBLEMS = string(TOLMARA_SOURCE_DIR) + "/tests/problems/Problems/";

/** Where a value runs: the options that choose it and the problem with its status. */
struct Context {
  string name;
  std::vector<string> options;
  string problem;
  bool theorem;
};

/**
 * Every loop (the values of saturation_algorithm, from the options) and the
 * casc mode. Instance generation refuses AVATAR splitting and reads its
 * resolution ratio only with resolution on; the finite model builder gets the
 * satisfiable problem, on which it ends at once.
 */
std::vector<Context> contexts()
{
  std::vector<Context> res;
  Options::OptionChoiceValues loops = Options::choiceNames<Options::SaturationAlgorithm>();
  for (size_t i = 0; i < loops.length(); i++) {
    string loop(loops[i].c_str());
    Context c{loop, {"--saturation_algorithm", loop}, PROBLEMS + "numeric-options-theorem.p", true};
    if (loop == "inst_gen") {
      c.options.insert(c.options.end(), {"--splitting", "off", "--inst_gen_with_resolution", "on"});
    } else if (loop == "fmb") {
      c.problem = PROBLEMS + "numeric-options-satisfiable.p";
      c.theorem = false;
    }
    res.push_back(c);
  }
  res.push_back({"casc", {"--mode", "casc"}, PROBLEMS + "numeric-options-theorem.p", true});
  return res;
}

/** What is wrong with run @b r of @b value in @b c, or empty. */
string faultOf(const NumericOption& o, const string& value, const Context& c, const TolmaraRun& r)
{
  for (const char* report : {"runtime error:", "AddressSanitizer", "Assertion violated"}) {
    if (r.err.find(report) != string::npos) {
      return string("a report \"") + report + "\"";
    }
  }
  if (r.endingSignal != 0) {
    return "ended by signal " + std::to_string(r.endingSignal);
  }
  if (r.exitValue == 4) {
    size_t error = r.out.find("User error: ");
    string message = error == string::npos ? string() : r.out.substr(error);
    // The time-limit parser calls time_limit "time limit"; any other option it reads it names.
    bool named = message.find(o.name) != string::npos ||
                 (o.name == "time_limit" && message == "User error: wrong value for time limit: " + value + "\n");
    return named ? "" : "exit value 4 without a refusal naming the option";
  }
  if (r.exitValue != 0 && r.exitValue != 1) {
    return "exit value " + std::to_string(r.exitValue);
  }
  const std::vector<const char*> contradictions =
      c.theorem ? std::vector<const char*>{"Termination reason: Satisfiable", "SZS status Satisfiable",
                                           "SZS status CounterSatisfiable"}
                : std::vector<const char*>{"Termination reason: Refutation", "SZS status Theorem",
                                           "SZS status Unsatisfiable", "SZS status ContradictoryAxioms"};
  for (const char* line : contradictions) {
    if (r.out.find(line) != string::npos) {
      return string("a wrong answer \"") + line + "\"";
    }
  }
  return "";
}

struct ValueRun {
  string value;
  const Context* context;
  TolmaraRun result;
};

/** Runs every entry of @b runs, a few at once. */
void runAll(const NumericOption& o, std::vector<ValueRun>& runs)
{
  const unsigned RUNS_AT_ONCE = 4;
  std::atomic<size_t> next(0);
  auto work = [&]() {
    for (size_t i = next++; i < runs.size(); i = next++) {
      ValueRun& run = runs[i];
      std::vector<string> args = {"-t", "1"};
      args.insert(args.end(), run.context->options.begin(), run.context->options.end());
      args.insert(args.end(), {"--" + o.name, run.value, run.context->problem});
      run.result = TestUtil::runTolmara(args);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < RUNS_AT_ONCE; i++) {
    workers.emplace_back(work);
  }
  for (std::thread& w : workers) {
    w.join();
  }
}

class NumericOptionRun : public ::testing::TestWithParam<NumericOption> {};

TEST_P(NumericOptionRun, EveryEdgeValueIsRefusedByNameOrRuns)
{
  const NumericOption& o = GetParam();
  const std::vector<Context> all = contexts();
  std::vector<string> values = valuesOf(o);
  // Each value in the first context; those read there in every other one.
  std::vector<ValueRun> first;
  for (const string& v : values) {
    first.push_back({v, &all[0], {}});
  }
  runAll(o, first);
  std::vector<ValueRun> rest;
  for (const ValueRun& r : first) {
    if (r.result.exitValue != 4) {
      for (size_t i = 1; i < all.size(); i++) {
        rest.push_back({r.value, &all[i], {}});
      }
    }
  }
  runAll(o, rest);
  for (const std::vector<ValueRun>* runs : {&first, &rest}) {
    for (const ValueRun& r : *runs) {
      string fault = faultOf(o, r.value, *r.context, r.result);
      EXPECT_EQ(fault, "") << "--" << o.name << " " << r.value << " in " << r.context->name << ": exit value "
                           << r.result.exitValue << "\n"
                           << r.result.out << r.result.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryNumericOption, NumericOptionRun, ::testing::ValuesIn(numericOptionsOnce()),
                         [](const ::testing::TestParamInfo<NumericOption>& info) { return info.param.name; });

// The walk finds the options of every kind and no other, the largest value
// of a time limit is the last one whose deciseconds an int holds, and every
// loop gets its context.
TEST(NumericOptionRuns, TheWalkFindsEveryKindAndTheLargestValues)
{
  std::vector<string> names;
  for (const NumericOption& o : numericOptionsOnce()) {
    names.push_back(o.name);
  }
  for (const char* name : {"naming", "memory_limit", "max_weight", "age_weight_ratio", "inst_gen_resolution_ratio",
                           "time_limit", "simulated_time_limit", "nongoal_weight_coefficient", "fmb_symmetry_ratio",
                           "selection"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const char* name : {"proof", "splitting", "input_file", "forced_options"}) {
    EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  string seconds = largestAccepted("time_limit");
  ASSERT_FALSE(seconds.empty());
  EXPECT_TRUE(accepts("time_limit", seconds));
  EXPECT_FALSE(accepts("time_limit", std::to_string(std::stoll(seconds) + 1)));
  // 214748352 s are 2147483520 ds, the largest float below 2^31.
  EXPECT_GE(std::stoll(seconds), 214748352);
  EXPECT_EQ(largestAccepted("naming"), "2147483647");
  EXPECT_EQ(largestAccepted("fmb_symmetry_ratio"), "");
  EXPECT_EQ(contexts().size(), Options::choiceNames<Options::SaturationAlgorithm>().length() + 1);
}

} // namespace
