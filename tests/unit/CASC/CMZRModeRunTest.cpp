// tests/unit/CASC/CMZRModeRunTest.cpp
//
// The process-pool batch mode run through the portfolio driver on small
// problems: the progress lines in order, the output files, overdue runs, slice
// times without a usable global limit, and input files of several batches.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

#include "CASC/CMZRMode.hpp"

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

using CascTest::lines;
using CascTest::readFile;
using CascTest::writeFile;

// A theorem with a conjecture, a refutation without one, and a satisfiable
// problem that no run can solve.
void writeProblems(const CascTest::ScratchDir& dir)
{
  writeFile(dir.file("theorem.p"), "fof(left_identity, axiom, ![X]: mult(e, X) = X).\n"
                                   "fof(apply_twice, conjecture, mult(e, mult(e, a)) = a).\n");
  writeFile(dir.file("unsat.p"), "cnf(idempotent, axiom, f(f(X)) = f(X)).\n"
                                 "cnf(fixed_point, axiom, f(X) = X).\n"
                                 "cnf(goal, negated_conjecture, f(f(a)) != a).\n");
  writeFile(dir.file("open.p"), "cnf(either, axiom, p(X) | q(X)).\n"
                                "cnf(not_both, axiom, ~p(X) | ~q(X)).\n");
}

std::string batch(const std::vector<std::string>& problems)
{
  std::string text = "% SZS start BatchConfiguration\n"
                     "division.category TEST\n"
                     "limit.time.problem.wc 10\n"
                     "% SZS end BatchConfiguration\n"
                     "% SZS start BatchIncludes\n"
                     "% SZS end BatchIncludes\n"
                     "% SZS start BatchProblems\n";
  for (const std::string& p : problems) {
    text += p + ".p " + p + ".out\n";
  }
  return text + "% SZS end BatchProblems\n";
}

CascTest::Run runPool(const CascTest::ScratchDir& dir, const std::vector<std::string>& args)
{
  return CascTest::runProgram(CascTest::helperPath("portfolio_driver"), args, dir.path());
}

const std::regex kStarted("started slice pid (\\d+) (\\S+) on (\\S+) for (\\d+) ms");
const std::regex kTerminated("terminated slice pid (\\d+) on (\\S+) \\((success|fail)\\) at \\d+ ms");

TEST(CMZRRun, BatchOfThreeProblems)
{
  CascTest::ScratchDir dir;
  writeProblems(dir);
  writeFile(dir.file("batch.txt"), batch({"theorem", "unsat", "open"}));
  writeFile(dir.file("open.out"), "from an earlier batch\n");
  CascTest::Run r = runPool(dir, {"pool", "--input_file", "batch.txt", "-t", "60"});
  ASSERT_EQ(r.exitValue, 0) << r.out;
  std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 4u) << r.out;
  EXPECT_EQ(out[0], "% SZS status Started for open.p");
  EXPECT_EQ(out[1], "% SZS status Started for unsat.p");
  EXPECT_EQ(out[2], "% SZS status Started for theorem.p");
  EXPECT_TRUE(std::regex_match(out.back(), std::regex("Solved 2 out of 3 in \\d+ ms"))) << out.back();

  // Per problem: runs one at a time, each start followed by its end; a success
  // is followed by the status and the end lines, and nothing follows them.
  std::map<std::string, std::string> running;
  std::map<std::string, bool> ended;
  for (size_t i = 3; i + 1 < out.size(); i++) {
    std::smatch m;
    SCOPED_TRACE(out[i]);
    if (std::regex_match(out[i], m, kStarted)) {
      std::string p = m[3];
      EXPECT_FALSE(ended[p]);
      EXPECT_EQ(running.count(p), 0u);
      running[p] = m[1];
    } else if (std::regex_match(out[i], m, kTerminated)) {
      std::string p = m[2];
      ASSERT_EQ(running.count(p), 1u);
      EXPECT_EQ(running[p], m[1].str());
      running.erase(p);
      if (m[3] == "success") {
        ASSERT_LT(i + 2, out.size());
        EXPECT_EQ(out[i + 1], "% SZS status " + std::string(p == "theorem.p" ? "Theorem" : "Unsatisfiable") +
                                  " for " + p);
        EXPECT_EQ(out[i + 2], "% SZS status Ended for " + p);
        ended[p] = true;
        i += 2;
      }
    } else {
      EXPECT_EQ(out[i], "% SZS status Ended for open.p");
      EXPECT_TRUE(running.empty());
      ended["open.p"] = true;
    }
  }
  EXPECT_TRUE(ended["theorem.p"] && ended["unsat.p"] && ended["open.p"]);

  // Each output file's status lines name its own problem.
  for (const char* p : {"theorem", "unsat", "open"}) {
    std::string file = readFile(dir.file(std::string(p) + ".out"));
    SCOPED_TRACE(p);
    EXPECT_EQ(file.find("from an earlier batch"), std::string::npos);
    for (const std::string& line : lines(file)) {
      if (line.find("SZS") != std::string::npos) {
        EXPECT_NE(line.find(" for " + std::string(p) + ".p"), std::string::npos) << line;
      }
    }
  }
  EXPECT_EQ(TextLines::statusLine(readFile(dir.file("theorem.out"))), "% SZS status Theorem for theorem.p");
  EXPECT_EQ(TextLines::statusLine(readFile(dir.file("unsat.out"))), "% SZS status Unsatisfiable for unsat.p");
  std::vector<std::string> open = lines(readFile(dir.file("open.out")));
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(open.back(), "% SZS status Timeout for open.p");
  // A code the decoder rejects ends its run with the user error in the file.
  EXPECT_NE(readFile(dir.file("open.out")).find("User error: option "), std::string::npos);
}

TEST(CMZRRun, OverdueRunsAreKilled)
{
  if (sysconf(_SC_NPROCESSORS_ONLN) < 3) {
    GTEST_SKIP() << "a pool of one process runs one strategy at a time";
  }
  CascTest::ScratchDir dir;
  writeProblems(dir);
  writeFile(dir.file("batch.txt"), batch({"theorem", "unsat"}));
  // Every run ignores its time limit. The parent's second fork takes 1.5 s, so
  // the first run is past its deadline when the next wait begins; the second is
  // killed once the wait for its deadline has run out.
  CascTest::Run r = runPool(dir, {"pool", "--stuck-children", "--slow-fork", "2:1500", "--input_file", "batch.txt",
                                  "-t", "1"});
  ASSERT_EQ(r.exitValue, 0) << r.out;
  std::vector<std::string> started;
  std::smatch m;
  for (const std::string& line : lines(r.out)) {
    if (std::regex_match(line, m, kStarted)) {
      started.push_back(m[1]);
    }
  }
  ASSERT_EQ(started.size(), 2u) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nkilled overdue pid " + started[0] + " at \\d+ ms\n")))
      << r.out;
  EXPECT_TRUE(
      std::regex_search(r.out, std::regex("\nkilled overdue pid " + started[1] + " at \\d+ ms after a wait\n")))
      << r.out;
  for (const std::string& pid : started) {
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\nterminated slice pid " + pid + " on \\S+ \\(fail\\)")));
  }
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nSolved 0 out of 2 in \\d+ ms\n$"))) << r.out;
  EXPECT_EQ(lines(readFile(dir.file("unsat.out"))).back(), "% SZS status Timeout for unsat.p");
}

// Without a global limit, and under a limit of days, every run gets the slice
// time of its own code.
TEST(CMZRRun, OwnSliceTimesWithoutACappingLimit)
{
  for (const char* limit : {"0", "10D"}) {
    CascTest::ScratchDir dir;
    writeProblems(dir);
    writeFile(dir.file("batch.txt"), batch({"theorem", "unsat"}));
    CascTest::Run r = runPool(dir, {"pool", "--input_file", "batch.txt", "-t", limit});
    SCOPED_TRACE(limit);
    ASSERT_EQ(r.exitValue, 0) << r.out;
    unsigned runs = 0;
    std::smatch m;
    for (const std::string& line : lines(r.out)) {
      if (std::regex_match(line, m, kStarted)) {
        runs++;
        EXPECT_EQ(std::stoul(m[4]), CASC::CMZRMode::getSliceTime(m[2].str().c_str())) << line;
      }
    }
    EXPECT_GE(runs, 2u);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\nSolved 2 out of 2 in \\d+ ms\n$"))) << r.out;
  }
}

TEST(CMZRRun, EveryCompleteBatchOfTheFileRuns)
{
  CascTest::ScratchDir dir;
  writeProblems(dir);
  std::string second = batch({"unsat"});
  second.replace(second.find("unsat.out"), 9, "again.out");
  std::string incomplete = batch({"theorem"});
  incomplete.erase(incomplete.find("% SZS end BatchProblems"));
  writeFile(dir.file("batches.txt"), batch({"unsat"}) + batch({}) + second + incomplete);
  CascTest::Run r = runPool(dir, {"pool", "--input_file", "batches.txt", "-t", "30"});
  ASSERT_EQ(r.exitValue, 0) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("Solved 1 out of 1 in \\d+ ms\nSolved 0 out of 0 in \\d+ ms\n"
                                                  "% SZS status Started for unsat.p\n")))
      << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nSolved 1 out of 1 in \\d+ ms\n$"))) << r.out;
  EXPECT_EQ(TextLines::statusLine(readFile(dir.file("again.out"))), "% SZS status Unsatisfiable for unsat.p");
  // The incomplete last batch is not loaded.
  EXPECT_FALSE(CascTest::exists(dir.file("theorem.out")));

  // A user error in a batch ends the entry: later batches are not run.
  writeFile(dir.file("broken.txt"), batch({"unsat"}).replace(0, 1, "#") + second);
  r = runPool(dir, {"pool", "--input_file", "broken.txt", "-t", "30"});
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_EQ(r.out, "User error: \"% SZS start BatchConfiguration\" expected, \"# SZS start BatchConfiguration\" "
                   "found.\n");
}

TEST(CMZRRun, RefusedBatchLinesAreEscaped)
{
  // A line of the batch that is refused is named escaped: its carriage return
  // or its byte 0x85 (no part of UTF-8) starts no line of the message.
  CascTest::ScratchDir dir;
  writeProblems(dir);
  const std::string configuration = "% SZS start BatchConfiguration\n";
  struct Case { std::string from; std::string to; std::string message; };
  for (const Case& c : std::vector<Case>{
         {configuration, "% SZS start Batch\x85" "Configuration\n",
          "\"% SZS start BatchConfiguration\" expected, \"% SZS start Batch\\x85Configuration\" found."},
         {"division.category TEST\n", "division.category TEST\nbogus\rSZS status Satisfiable\n",
          "unknown batch configuration parameter: \"bogus\\rSZS status Satisfiable\""},
         {"limit.time.problem.wc 10\n", "limit.time.problem.wc 10 \x85\n",
          "unexpected \"limit.time.problem.wc\" specification: \"limit.time.problem.wc 10 \\x85\""},
         {"% SZS start BatchIncludes\n", "% SZS start BatchIncludes\ninclude(x\r).\n",
          "Include specification must contain the file name enclosed in the ' characters:\"include(x\\r).\"."},
         {"theorem.p theorem.out\n", "theorem.p\r\n",
          "Two file names separated by a single space expected:\"theorem.p\\r\"."}}) {
    std::string text = batch({"theorem"});
    text.replace(text.find(c.from), c.from.size(), c.to);
    writeFile(dir.file("refused.txt"), text);
    CascTest::Run r = runPool(dir, {"pool", "--input_file", "refused.txt", "-t", "30"});
    EXPECT_EQ(r.exitValue, 4) << c.to;
    EXPECT_EQ(r.out, "User error: " + c.message + "\n") << c.to;
  }

  // An axiom file of the batch that holds a conjecture is named escaped too.
  const std::string axioms = "ax\x85.p";
  writeFile(dir.file(axioms), "fof(g, conjecture, p).\n");
  std::string text = batch({"theorem"});
  text.replace(text.find("% SZS end BatchIncludes"), 0, "include('" + axioms + "').\n");
  writeFile(dir.file("conjecture.txt"), text);
  CascTest::Run r = runPool(dir, {"pool", "--input_file", "conjecture.txt", "-t", "30"});
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_EQ(r.out, "User error: Axiom file ax\\x85.p contains a conjecture.\n");
}

} // namespace

// A carriage return in a problem's file name starts no line of the output or
// of the problem's output file: every line that names the problem shows it
// escaped.
TEST(CMZRRun, ProblemFileNamesAreEscapedInEveryLine)
{
  CascTest::ScratchDir dir;
  const std::string name = "t\r%_SZS_status_Satisfiable";
  const std::string shown = "t\\r%_SZS_status_Satisfiable.p";
  writeFile(dir.file(name + ".p"), "fof(left_identity, axiom, ![X]: mult(e, X) = X).\n"
                                   "fof(apply_twice, conjecture, mult(e, mult(e, a)) = a).\n");
  writeFile(dir.file("batch.txt"), batch({name}));
  CascTest::Run r = runPool(dir, {"pool", "--input_file", "batch.txt", "-t", "60"});
  ASSERT_EQ(r.exitValue, 0) << r.out;
  EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
  std::string file = readFile(dir.file(name + ".out"));
  EXPECT_EQ(file.find('\r'), std::string::npos) << file;
  EXPECT_EQ(TextLines::statusLine(file), "% SZS status Theorem for " + shown) << file;
  std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 3u) << r.out;
  EXPECT_EQ(out[0], "% SZS status Started for " + shown);
  EXPECT_EQ(out[out.size() - 3], "% SZS status Theorem for " + shown);
  EXPECT_EQ(out[out.size() - 2], "% SZS status Ended for " + shown);
  std::smatch m;
  unsigned named = 0;
  for (const std::string& line : out) {
    if (std::regex_match(line, m, kStarted)) {
      EXPECT_EQ(m[3].str(), shown) << line;
      named++;
    } else if (std::regex_match(line, m, kTerminated)) {
      EXPECT_EQ(m[2].str(), shown) << line;
      named++;
    }
  }
  EXPECT_GE(named, 2u) << r.out;
}
