// tests/unit/Saturation/SplittingRunTest.cpp
//
// Whole runs of the built program with splitting: a problem that needs a case
// split is proved under every splitting option variant, with the split counted
// and the proof naming the components and the SAT refutation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

// p(X) | q(Y) splits into p(X) and q(Y); each branch is refuted by one unit.
const char* const SPLIT_PROBLEM = "cnf(c1, axiom, p(X) | q(Y)).\n"
                                  "cnf(c2, axiom, ~p(a)).\n"
                                  "cnf(c3, axiom, ~q(b)).\n";

// Every variant runs with the default engines and again with the forward
// simplifiers off, so that the splitter alone has to find the case split.
const std::vector<std::string> BARE{"--forward_subsumption", "off", "--forward_subsumption_resolution", "off"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& extra = {})
{
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

unsigned counter(const std::string& out, const std::string& label)
{
  size_t at = out.find(label + ": ");
  return at == std::string::npos ? 0 : static_cast<unsigned>(std::stoul(out.substr(at + label.size() + 2)));
}

TEST(SplittingRun, ProvesTheSplitProblemUnderEveryVariant)
{
  for (std::vector<std::string> variant : std::vector<std::vector<std::string>>{
           {}, {"-sdd", "off"}, {"-sdd", "large"}, {"-ssnc", "all"}, {"-ssnc", "all_dependent"},
           {"-ssnc", "none"}, {"-sfr", "on"}, {"-sac", "on"}, {"-smm", "off"}, {"-smm", "sco"},
           {"-sser", "off"}, {"-sas", "tolmara"}, {"-sas", "minisat"}, {"-sas", "lingeling"},
           {"-sbs", "on"}, {"-slpa", "true"}, {"-slpa", "false"},
           {"-ssac", "none"}, {"-ssfp", "10"}, {"--saturation_algorithm", "otter"},
           {"-gs", "on"}, {"-gs", "on", "-gsaa", "from_current"}, {"-gs", "on", "-gsaa", "full_model"},
           {"-gs", "on", "-gsaa", "full_model", "-sas", "minisat"},
           {"-gs", "on", "-gsaa", "full_model", "-sas", "lingeling"}, {"-gs", "on", "-gsssp", "full"},
           {"-gs", "on", "-gsem", "off"}, {"-gs", "on", "-gsem", "on"}}) {
    for (bool bare : {false, true}) {
      std::string name = (variant.empty() ? "default" : variant[0] + " " + variant[1]) + (bare ? " bare" : "");
      TestUtil::TolmaraRun run = TestUtil::runTolmara(with(variant, bare ? BARE : std::vector<std::string>{}),
                                                      SPLIT_PROBLEM);
      EXPECT_EQ(run.exitValue, 0) << name << "\n" << run.out << run.err;
      EXPECT_EQ(TextLines::ownStatus(run.out).second, "Unsatisfiable") << name << "\n" << run.out;
      EXPECT_TRUE(has(run.out, "sat splitting component")) << name;
      EXPECT_TRUE(has(run.out, "sat splitting refutation")) << name;
      EXPECT_EQ(counter(run.out, "Split clauses"), 1u) << name;
      EXPECT_EQ(counter(run.out, "Split components"), 2u) << name;
      EXPECT_GE(counter(run.out, "Sat splitting refutations"), 1u) << name;
    }
  }
}

TEST(SplittingRun, WithoutSplittingNothingIsSplit)
{
  TestUtil::TolmaraRun run = TestUtil::runTolmara(with({"--splitting", "off"}), SPLIT_PROBLEM);
  EXPECT_EQ(run.exitValue, 0) << run.out << run.err;
  EXPECT_EQ(TextLines::ownStatus(run.out).second, "Unsatisfiable") << run.out;
  EXPECT_FALSE(has(run.out, "sat splitting")) << run.out;
  EXPECT_EQ(counter(run.out, "Split clauses"), 0u);
}

} // namespace
