// tests/unit/CASC/SpawningCMTest.cpp
//
// The spawning portfolio runner, run through the portfolio driver with a stub
// in place of the program: the arguments each started process receives, the
// exit-value protocol, and the user error for a missing input file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

using CascTest::lines;
using CascTest::readFile;

// Instantiating X with a in the first clause gives f(a) = a, which contradicts the second, so the
// set is unsatisfiable and a run of the real program on it can end with 0.
const char* const kProblem = "cnf(fixed_point, axiom, f(X) = X).\ncnf(goal, negated_conjecture, f(a) != a).\n";
// Spaces, quotes and a command substitution that a shell would run.
const char* const kAwkwardName = "a b 'c' \"d\" $(touch x)";

// Outcome of one driver run: what the driver itself returned and printed, and what the processes
// it started were given.
struct Spawn {
  CascTest::Run run;
  // The arguments of each started process.
  std::vector<std::vector<std::string>> starts;
};

// Runs the driver in its "spawn" mode on the given executable and rebuilds the argument lists from
// the record file in the scratch directory. The stub's ending is chosen by stubExit, e.g. "0", "1"
// or "sigint". Use a new directory for each call, so that starts recorded by an earlier run cannot
// be counted again.
Spawn spawn(const CascTest::ScratchDir& dir, const std::string& executable, const std::vector<std::string>& options,
            const std::string& stubExit)
{
  std::vector<std::string> args = {"spawn", executable};
  args.insert(args.end(), options.begin(), options.end());
  Spawn res;
  res.run = CascTest::runProgram(CascTest::helperPath("portfolio_driver"), args, dir.path(),
                                 {{"SPAWN_STUB_RECORD", dir.file("record")}, {"SPAWN_STUB_EXIT", stubExit}});
  std::vector<std::string> current;
  for (const std::string& line : lines(readFile(dir.file("record")))) {
    // The record holds one argument per line and "--end" after each start: the lines "--decode",
    // "X", "--end" become one entry of two arguments. An argument holding a line break would be
    // split in two.
    if (line == "--end") {
      res.starts.push_back(current);
      current.clear();
    } else {
      current.push_back(line);
    }
  }
  return res;
}

// Used with regex_match, so the whole argument has to be a strategy code. In
// dis+1_5:1_bs=unit_only_27 the middle part takes 5:1_bs=unit_only, underscores included, and 27
// is the closing number. A space anywhere makes the match fail.
const std::regex kCode("(dis|ott|lrs|ins|fmb)[+-]\\d+_\\S*_\\d+");

TEST(SpawningCM, EachValueArrivesAsOneArgument)
{
  CascTest::ScratchDir dir;
  std::string problem = dir.file(std::string(kAwkwardName) + ".p");
  std::string include = dir.file("axioms $(touch x) 'q'");
  CascTest::writeFile(problem, kProblem);
  ASSERT_EQ(mkdir(include.c_str(), 0700), 0);

  Spawn s = spawn(dir, CascTest::helperPath("spawn_stub"),
                  {"--input_file", problem, "--include", include, "-t", "10"}, "0");
  EXPECT_EQ(s.run.exitValue, 0) << s.run.out;
  ASSERT_EQ(s.starts.size(), 1u) << s.run.out;
  const std::vector<std::string>& a = s.starts[0];
  // Checked before the indexing below. The six are the decode pair and the two option pairs; the
  // -t pair stays with the driver.
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[0], "--decode");
  EXPECT_TRUE(std::regex_match(a[1], kCode)) << a[1];
  EXPECT_EQ(a[2], "--input_file");
  EXPECT_EQ(a[3], problem);
  EXPECT_EQ(a[4], "--include");
  EXPECT_EQ(a[5], include);
  // No shell ran the substitution.
  EXPECT_FALSE(CascTest::exists(dir.file("x")));

  // Without --include the started process gets just four arguments, so no empty include pair is
  // passed on.
  CascTest::ScratchDir plain;
  CascTest::writeFile(plain.file("p.p"), kProblem);
  s = spawn(plain, CascTest::helperPath("spawn_stub"), {"--input_file", plain.file("p.p"), "-t", "10"}, "0");
  EXPECT_EQ(s.run.exitValue, 0) << s.run.out;
  ASSERT_EQ(s.starts.size(), 1u);
  ASSERT_EQ(s.starts[0].size(), 4u);
  EXPECT_EQ(s.starts[0][3], plain.file("p.p"));
}

TEST(SpawningCM, EndingsOfTheStartedProcess)
{
  // One ending of the stub and what the driver makes of it: its own exit value, whether it reports
  // the status User, and whether it goes on to further slices.
  struct Case {
    const char* stubExit;
    int exitValue;
    bool user;
    bool severalStarts;
  };
  // Endings 0 and 3 stop the portfolio at the first start, and an interrupt counts like 3. Ending
  // 1 means that this slice failed, so more are started, and the driver returns 1 once none has
  // succeeded.
  for (Case c : std::initializer_list<Case>{
           {"0", 0, false, false}, {"3", 3, true, false}, {"sigint", 3, true, false}, {"1", 1, false, true}}) {
    CascTest::ScratchDir dir;
    std::string problem = dir.file(std::string(kAwkwardName) + ".p");
    CascTest::writeFile(problem, kProblem);
    Spawn s = spawn(dir, CascTest::helperPath("spawn_stub"), {"--input_file", problem, "-t", "10"}, c.stubExit);
    SCOPED_TRACE(c.stubExit);
    EXPECT_EQ(s.run.exitValue, c.exitValue) << s.run.out;
    // The status line names the problem by its file name without directory and ".p", spaces and
    // quotes unchanged.
    bool user = TextLines::statusLine(s.run.out) == "% SZS status User for " + std::string(kAwkwardName);
    EXPECT_EQ(user, c.user) << s.run.out;
    EXPECT_EQ(s.starts.size() > 1, c.severalStarts) << s.starts.size();
  }
}

TEST(SpawningCM, AProgramThatCannotStartIsAFailedSlice)
{
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("p.p"), kProblem);
  Spawn s = spawn(dir, dir.file("no such program"), {"--input_file", dir.file("p.p"), "-t", "10"}, "0");
  // Same result as when each started process ends with 1: a failed start is no user interrupt.
  EXPECT_EQ(s.run.exitValue, 1) << s.run.out;
  EXPECT_EQ(s.run.out.find("SZS status User"), std::string::npos);
}

TEST(SpawningCM, TheProgramItselfProvesTheSlice)
{
  CascTest::ScratchDir dir;
  std::string problem = dir.file(std::string(kAwkwardName) + ".p");
  CascTest::writeFile(problem, kProblem);
  // The real program runs here in place of the stub, so the awkward path must also survive its own
  // option parsing and file opening.
  Spawn s = spawn(dir, TOLMARA_BINARY, {"--input_file", problem, "-t", "10"}, "0");
  EXPECT_EQ(s.run.exitValue, 0) << s.run.out;
  EXPECT_EQ(TextLines::ownStatus(s.run.out).second, "Unsatisfiable") << s.run.out;
  EXPECT_FALSE(CascTest::exists(dir.file("x")));
}

TEST(SpawningCM, InputFileMustBeGiven)
{
  CascTest::ScratchDir dir;
  Spawn s = spawn(dir, CascTest::helperPath("spawn_stub"), {"-t", "10"}, "0");
  EXPECT_EQ(s.run.exitValue, 4);
  // Compared whole, so the message must be the driver's entire output.
  EXPECT_EQ(s.run.out,
            "User error: Value of the --input_file option must be specified for the CASC mode in Windows.\n");
  EXPECT_TRUE(s.starts.empty());
}

} // namespace
