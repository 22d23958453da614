// tests/unit/SAT/SatSolverModeTest.cpp
//
// The sat_solver run mode as a user meets it: its answers on generated DIMACS
// files agree with CaDiCaL's under every option of the own solver, and with the
// minisat program's under every engine; its reports and exit values, the
// reader's messages (with the place of the fault) and warnings, comment lines
// anywhere and SATLIB's trailer, the refusal of variables that the memory limit
// cannot hold, and the time limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/unit/SAT/CnfFamilies.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

using TestUtil::execTolmara;
using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

// Gives each test a temporary directory of its own for the DIMACS files it writes. The file
// methods return the full path, ready to be passed as an argument to tolmara.
class SatSolverMode : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal. The name is copied into _dir only after the call.
    char tmpl[] = "/tmp/tolmara_sat_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + _dir).c_str()); }

  std::string file(const std::string& name, const std::string& content)
  {
    std::string path = _dir + "/" + name;
    // The stream is a temporary that is destroyed at the end of this statement. The content is
    // thus flushed and the file closed before the path is returned and another process reads it.
    // An existing file of that name is overwritten.
    std::ofstream(path) << content;
    return path;
  }
  std::string file(const CnfFamilies::Cnf& f)
  {
    // The formula's own name becomes the file name, so formulas used side by side in one test need
    // different names.
    std::string path = _dir + "/" + f.name + ".cnf";
    CnfFamilies::writeDimacs(f, path);
    return path;
  }

  std::string _dir;
};

// The helper answers for the whole list of files in one run, one line per file in the order of its
// arguments. Each configuration is then run on each file, 9 times 8 runs of tolmara, and compared
// by index.
TEST_F(SatSolverMode, AnswersAgreeWithCadicalUnderEveryOptionValue)
{
  std::string helper = std::string(TOLMARA_HELPER_DIR) + "/helper_cadical_solve";
  if (access(helper.c_str(), X_OK) != 0) {
    GTEST_SKIP() << "CaDiCaL is not installed";
  }
  std::vector<std::string> files = {
      file(CnfFamilies::randomKCnf(3, 40, 170, 11)), file(CnfFamilies::randomKCnf(3, 40, 170, 12)),
      file(CnfFamilies::randomKCnf(3, 60, 256, 13)), file(CnfFamilies::randomKCnf(3, 60, 256, 14)),
      file(CnfFamilies::pigeonhole(6, 5)),           file(CnfFamilies::tseitin(12, 6, false, 4)),
      file(CnfFamilies::tseitin(12, 6, true, 4)),    file(CnfFamilies::colouring(20, 45, 3, 2)),
  };
  std::string cmd = helper;
  for (const std::string& f : files) {
    cmd += " " + f;
  }
  std::vector<std::string> expected;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[64];
  while (fgets(buf, sizeof buf, p)) {
    std::string s(buf);
    // fgets keeps the newline, which is cut off here so that the line can be compared with
    // tolmara's first output line.
    expected.push_back(s.substr(0, s.size() - 1));
  }
  // A helper that failed or stopped early must not be used as reference. The equal sizes also make
  // expected[i] valid for each file below.
  ASSERT_EQ(pclose(p), 0);
  ASSERT_EQ(expected.size(), files.size());

  // Each entry is empty, for the defaults, or holds one option and its value. The message below
  // relies on that form when it reads c[0] and c[1], so an entry with two options would be
  // described only in part.
  std::vector<std::vector<std::string>> configs = {
      {},
      {"--sat_var_selector", "niceness"},
      {"--sat_var_selector", "recently_learnt"},
      {"--sat_restart_strategy", "fixed"},
      {"--sat_restart_strategy", "geometric"},
      {"--sat_restart_strategy", "minisat"},
      {"--sat_clause_disposer", "growing"},
      {"--sat_learnt_minimization", "off"},
      {"--sat_learnt_subsumption_resolution", "off"},
  };
  for (const std::vector<std::string>& c : configs) {
    for (size_t i = 0; i < files.size(); i++) {
      std::vector<std::string> args = {"--mode", "sat_solver"};
      args.insert(args.end(), c.begin(), c.end());
      args.push_back(files[i]);
      TolmaraRun r = runTolmara(args);
      std::vector<std::string> lines = TextLines::lines(r.out);
      std::string opts = c.empty() ? "defaults" : c[0] + " " + c[1];
      // An ASSERT and not an EXPECT, because the next checks index lines[0] and lines[1]. It also
      // prints the standard error, where the cause of a missing answer may be.
      ASSERT_GE(lines.size(), 2u) << files[i] << " " << opts << "\n" << r.out << r.err;
      EXPECT_EQ(lines[0], expected[i]) << files[i] << " " << opts;
      EXPECT_EQ(lines[1], expected[i] == "SATISFIABLE" ? "Satisfiable!" : "good job") << files[i] << " " << opts;
      EXPECT_EQ(r.exitValue, 0) << files[i] << " " << opts;
    }
  }
}

TEST_F(SatSolverMode, ReportsAndExitValues)
{
  // The four clauses exclude the four assignments of two variables one by one, so no model is
  // left.
  TolmaraRun unsat = runTolmara({"--mode", "sat_solver", file("u.cnf", "c four\np cnf 2 4\n1 2 0\n-1 2 0\n1 -2 0\n-1 -2 0\n")});
  std::vector<std::string> u = TextLines::lines(unsat.out);
  ASSERT_GE(u.size(), 3u) << unsat.out;
  EXPECT_EQ(u[0], "UNSATISFIABLE");
  EXPECT_EQ(u[1], "good job");
  EXPECT_NE(unsat.out.find("Termination reason: SAT Unsatisfiable"), std::string::npos) << unsat.out;
  EXPECT_EQ(unsat.exitValue, 0);

  // From the standard input, with repeated literals and a tautology.
  TolmaraRun sat = runTolmara({"--mode", "sat_solver"}, "p cnf 3 3\n1 1 -2 0\n2 -2 3 0\n-1 0\n");
  // Clause -1 makes 1 false, and 1 1 -2 then makes 2 false. The tautology 2 -2 3 holds anyway and
  // 3 is free, so the problem is satisfiable.
  std::vector<std::string> s = TextLines::lines(sat.out);
  ASSERT_GE(s.size(), 2u) << sat.out;
  EXPECT_EQ(s[0], "SATISFIABLE");
  EXPECT_EQ(s[1], "Satisfiable!");
  EXPECT_NE(sat.out.find("Termination reason: SAT Satisfiable"), std::string::npos) << sat.out;
  EXPECT_EQ(sat.exitValue, 0);
}

// Runs tolmara on one small file per case. For refused input the whole output must match. For
// accepted input only its beginning must, since other report lines follow the answer.
TEST_F(SatSolverMode, ReaderMessagesAndWarnings)
{
  struct Case {
    const char* name;
    const char* content;
    // The expected lines from the top of the output, or the complete output when refused is set.
    std::vector<std::string> lines;
    int exitValue;
    // The output is exactly these lines: a refused file gets no answer.
    bool refused;
  };
  const std::string noZero = "At line 2, column 1: the clause that begins here has no 0 at its end.";
  std::vector<Case> cases = {
      {"clause without its 0", "p cnf 2 1\n1 2\n", {"Invalid input.", noZero}, 1, true},
      {"header without counts",
       "p cnf\n",
       {"Invalid input.", "At line 2, column 1: the header \"p cnf VARIABLES CLAUSES\" lacks the number of variables."},
       1,
       true},
      {"a word in a clause",
       "p cnf 2 1\n1 x 0\n",
       {"Invalid input.", "At line 2, column 3: a literal, 0 or a comment line expected."},
       1,
       true},
      {"a literal glued to a word", "p cnf 2 1\n\n  -2x 0\n", {"Invalid input.", "At line 3, column 3: a literal, 0 or a comment line expected."}, 1, true},
      {"a variable beyond every literal",
       "p cnf 1 1\n2147483648 0\n",
       {"Invalid input.", "At line 2, column 1: a variable number above 2147483647."},
       1,
       true},
      {"miscounted header",
       "p cnf 5 3\n1 0\n2 0\n",
       {"Warning: DIMACS input mis-specifies the number of variables (5 specified and 2 read).",
        "Warning: DIMACS input mis-specifies the number of clauses (3 specified and 2 read).", "SATISFIABLE"},
       0,
       false},
      // Without the header the first clause would be read as one and the last 0 as an empty clause.
      {"no header",
       "1 2 0\n-1 0\n",
       {"Invalid input: 'p' expected.",
        "At line 1, column 1: a DIMACS file begins with its header \"p cnf VARIABLES CLAUSES\" (after comment lines)."},
       1,
       true},
      {"missing p",
       "c first\nx cnf 1 1\n1 0\n",
       {"Invalid input: 'p' expected.",
        "At line 2, column 1: a DIMACS file begins with its header \"p cnf VARIABLES CLAUSES\" (after comment lines)."},
       1,
       true},
      {"empty file",
       "",
       {"Invalid input: 'p' expected.",
        "At line 1, column 1: a DIMACS file begins with its header \"p cnf VARIABLES CLAUSES\" (after comment lines)."},
       1,
       true},
      {"two empty clauses", "p cnf 0 2\n0\n0\n", {"UNSATISFIABLE", "good job"}, 0, false},
      {"header alone", "p cnf 0 0\n", {"SATISFIABLE", "Satisfiable!"}, 0, false},
      // Comment lines anywhere, as other solvers and SATLIB's files have them.
      {"comment after the clauses", "p cnf 2 2\n1 2 0\n-1 0\nc end of file\n", {"SATISFIABLE", "Satisfiable!"}, 0, false},
      {"comments between and inside clauses",
       "c a\np cnf 3 3\nc b\n1 0 c after a clause\n-1\nc inside a clause\n3 0\n-3 0\n",
       {"UNSATISFIABLE", "good job"},
       0,
       false},
      // SATLIB's trailer: its 0 is no empty clause.
      {"trailer", "p cnf 2 2\n1 2 0\n-1 0\n%\n0\n\n", {"SATISFIABLE", "Satisfiable!"}, 0, false},
      {"trailer without its 0", "p cnf 2 2\n1 2 0\n-1 0\n%\n", {"SATISFIABLE", "Satisfiable!"}, 0, false},
      {"trailer inside a clause",
       "p cnf 2 2\n1 2 0\n-1\n%\n0\n",
       {"Invalid input.", "At line 3, column 1: the clause that begins here has no 0 before \"%\"."},
       1,
       true},
      {"a clause after the trailer",
       "p cnf 2 2\n1 2 0\n%\n0\n-1 0\n",
       {"Invalid input.", "At line 5, column 1: only a line \"0\" may follow the line \"%\" that ends the clauses."},
       1,
       true},
  };
  for (const Case& c : cases) {
    // The same file name serves each case, as its content is replaced before each run.
    TolmaraRun r = runTolmara({"--mode", "sat_solver", file("case.cnf", c.content)});
    std::vector<std::string> lines = TextLines::lines(r.out);
    if (c.refused) {
      EXPECT_EQ(lines, c.lines) << c.name;
    } else {
      // Guards the indexing below, as a shorter output would be read past its end.
      ASSERT_GE(lines.size(), c.lines.size()) << c.name << "\n" << r.out;
      for (size_t i = 0; i < c.lines.size(); i++) {
        EXPECT_EQ(lines[i], c.lines[i]) << c.name;
      }
    }
    EXPECT_EQ(r.exitValue, c.exitValue) << c.name;
  }

  // A missing file is named as for the other input syntaxes, a user error.
  TolmaraRun missing = runTolmara({"--mode", "sat_solver", _dir + "/no_such.cnf"});
  // The comparison is with the complete output, so nothing else may be printed. The exit value 4
  // sets a file that cannot be opened apart from the value 1 of a file with faulty content.
  EXPECT_EQ(missing.out, "User error: Cannot open problem file: " + _dir + "/no_such.cnf: No such file or directory\n");
  EXPECT_EQ(missing.exitValue, 4);
}

// Under AddressSanitizer (the sanitizer build of the tests, whose tolmara has it
// too) the shadow memory makes resident sizes say nothing of the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RESIDENT_SIZES_COUNT = false;
#else
// Switches off only the comparisons of peak sizes. The exit values and messages are checked in
// either build.
constexpr bool RESIDENT_SIZES_COUNT = true;
#endif

/** The exit value and the peak resident size in KB of tolmara run on @b args, its output dropped. */
std::pair<int, long> exitAndPeakKb(const std::vector<std::string>& args)
{
  // The child is started by hand because its resource usage is wanted along with its exit value,
  // and wait4 delivers both for exactly this process.
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    // Descriptors 1 and 2 are the standard output and error. They are redirected before tolmara
    // starts, so its output does not mix with that of the tests.
    dup2(null, 1);
    dup2(null, 2);
    execTolmara(args);
  }
  int status = 0;
  struct rusage ru;
  // A failed fork, a failed wait and a child ended by a signal all give the exit value -1. No
  // caller expects that value, so each of these shows up as a failed check.
  if (pid < 0 || wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status)) {
    return {-1, 0};
  }
  // On Linux ru_maxrss is in kilobytes, which is why the callers multiply their megabytes by 1024.
  return {WEXITSTATUS(status), ru.ru_maxrss};
}

// First checks that a tiny file with a huge variable number is refused cheaply. Then it takes the
// bound that the refusal message states and tests it from both sides: the bound itself must run
// and the next number must be refused.
TEST_F(SatSolverMode, VariablesTheMemoryLimitCannotHoldAreRefusedBeforeTheSolverIsSized)
{
  const std::string refusal = "Too many variables for the memory limit.";
  for (const char* solver : {"tolmara", "minisat", "lingeling"}) {
    // 21 bytes that would ask for gigabytes.
    std::string tiny = file("tiny.cnf", "p cnf 1 1\n58658681 0\n");
    TolmaraRun r = runTolmara({"--mode", "sat_solver", "--sat_solver", solver, tiny});
    std::vector<std::string> lines = TextLines::lines(r.out);
    // Exactly two lines, the refusal and its place, so no answer and no statistics may follow.
    ASSERT_EQ(lines.size(), 2u) << solver << "\n" << r.out;
    EXPECT_EQ(lines[0], refusal) << solver;
    // rfind with position 0 can match only at the start, so this tests a prefix. The bound after
    // it is left open, since it is not fixed by the test.
    EXPECT_EQ(lines[1].rfind("At line 2, column 1: variable 58658681 is above ", 0), 0u) << solver << ": " << lines[1];
    EXPECT_EQ(r.exitValue, 1) << solver;
    // A second run of the same command, this time for its peak memory. Staying below 100 MB shows
    // that nothing was allocated in proportion to the variable number.
    std::pair<int, long> run = exitAndPeakKb({"--mode", "sat_solver", "--sat_solver", solver, tiny});
    EXPECT_EQ(run.first, 1) << solver;
    if (RESIDENT_SIZES_COUNT) {
      EXPECT_LT(run.second, 100 * 1024L) << solver;
    }

    // The largest variable that the message allows runs within the limit and its tenth.
    TolmaraRun probe = runTolmara(
        {"--mode", "sat_solver", "--sat_solver", solver, "-m", "200", file("probe.cnf", "p cnf 1 1\n2147483647 0\n")});
    std::vector<std::string> probeLines = TextLines::lines(probe.out);
    ASSERT_EQ(probeLines.size(), 2u) << solver << "\n" << probe.out;
    EXPECT_EQ(probeLines[0], refusal);
    // Skips the nine characters of "is above " and reads the number there. With "is above 700000,
    // the largest" stoul stops at the comma and returns 700000.
    unsigned long bound = std::stoul(probeLines[1].substr(probeLines[1].find("is above ") + 9));
    // Without this lower limit, a reader that refused nearly everything would pass the other
    // checks.
    ASSERT_GT(bound, 500000ul) << solver << ": the limit leaves room for far more";
    std::string b = std::to_string(bound);
    std::pair<int, long> fits = exitAndPeakKb(
        {"--mode", "sat_solver", "--sat_solver", solver, "-m", "200", file("fits.cnf", "p cnf 1 1\n" + b + " 0\n")});
    EXPECT_EQ(fits.first, 0) << solver << " variable " << b;
    if (RESIDENT_SIZES_COUNT) {
      // 220 MB is the limit of 200 MB given by -m plus its tenth.
      EXPECT_LE(fits.second, 220 * 1024L) << solver << " variable " << b;
    }
    TolmaraRun over = runTolmara({"--mode", "sat_solver", "--sat_solver", solver, "-m", "200",
                                  file("over.cnf", "p cnf 1 1\n-" + std::to_string(bound + 1) + " 0\n")});
    // The literal in the file is negative, but the message names the variable without its sign. It
    // must also repeat the same bound b that the probe run reported.
    EXPECT_EQ(TextLines::lines(over.out), (std::vector<std::string>{refusal, "At line 2, column 1: variable " +
                                                                        std::to_string(bound + 1) + " is above " + b +
                                                                        ", the largest that option memory_limit "
                                                                        "leaves room for."}))
        << solver;
  }
}

// Pigeonhole formulas are known to need exponentially long resolution proofs, so the engines
// cannot finish this one within a second. A smaller instance could be answered in time and would
// fail the test.
TEST_F(SatSolverMode, TimeLimitOnAHardProblem)
{
  std::string f = file(CnfFamilies::pigeonhole(12, 11));
  // The adapters' engines do not look at the clock: the timer ends the run.
  for (const char* solver : {"tolmara", "minisat", "lingeling"}) {
    TolmaraRun r = runTolmara({"--mode", "sat_solver", "--sat_solver", solver, "-t", "1", f});
    std::vector<std::string> lines = TextLines::lines(r.out);
    ASSERT_FALSE(lines.empty()) << solver;
    // The time limit must be the first line, so no answer may have been printed before it.
    EXPECT_EQ(lines[0], "Time limit reached!") << solver << "\n" << r.out;
    EXPECT_NE(r.out.find("Termination reason: Time limit"), std::string::npos) << solver << "\n" << r.out;
    EXPECT_EQ(r.exitValue, 1) << solver;
  }
}

/** The minisat program's answer ("SATISFIABLE" or "UNSATISFIABLE"), "" when it cannot be run. */
std::string minisatProgramAnswer(const std::string& file)
{
  // The output is dropped, as the answer is taken from the exit value alone: 10 for satisfiable,
  // 20 for unsatisfiable.
  int st = std::system(("minisat -verb=0 " + file + " > /dev/null 2>&1").c_str());
  if (st == -1 || !WIFEXITED(st)) {
    return "";
  }
  // Any other value gives "", including the shell's 127 for a command that it cannot find.
  return WEXITSTATUS(st) == 10 ? "SATISFIABLE" : WEXITSTATUS(st) == 20 ? "UNSATISFIABLE" : "";
}

TEST_F(SatSolverMode, EveryEngineAgreesWithTheOwnSolverAndTheMinisatProgram)
{
  // A trivially satisfiable file shows whether the program can be run at all. Later an empty
  // answer is a failure and no reason to skip.
  if (minisatProgramAnswer(file("probe.cnf", "p cnf 1 1\n1 0\n")) != "SATISFIABLE") {
    GTEST_SKIP() << "the minisat program is not installed (scripts/install-deps.sh)";
  }
  std::vector<std::string> files = {
      file(CnfFamilies::randomKCnf(3, 40, 170, 11)), file(CnfFamilies::randomKCnf(3, 40, 170, 12)),
      file(CnfFamilies::randomKCnf(3, 60, 256, 13)), file(CnfFamilies::randomKCnf(3, 60, 256, 14)),
      file(CnfFamilies::pigeonhole(6, 5)),           file(CnfFamilies::tseitin(12, 6, false, 4)),
      file(CnfFamilies::tseitin(12, 6, true, 4)),    file(CnfFamilies::colouring(20, 45, 3, 2)),
      // Repeated literals and a tautology, which the mode cleans away before any engine sees them.
      file("messy.cnf", "p cnf 3 4\n1 1 -2 0\n2 -2 3 0\n-1 0\n-1 2 2 0\n"),
  };
  int satCount = 0;
  for (const std::string& f : files) {
    std::string expected = minisatProgramAnswer(f);
    ASSERT_NE(expected, "") << f;
    // The comparison counts as 1 or 0, so this adds up the satisfiable files.
    satCount += expected == "SATISFIABLE";
    for (const char* solver : {"tolmara", "minisat", "lingeling"}) {
      TolmaraRun r = runTolmara({"--mode", "sat_solver", "--sat_solver", solver, f});
      std::vector<std::string> lines = TextLines::lines(r.out);
      ASSERT_GE(lines.size(), 2u) << f << " " << solver << "\n" << r.out << r.err;
      EXPECT_EQ(lines[0], expected) << f << " " << solver;
      EXPECT_EQ(lines[1], expected == "SATISFIABLE" ? "Satisfiable!" : "good job") << f << " " << solver;
      EXPECT_EQ(r.exitValue, 0) << f << " " << solver;
      if (std::string(solver) == "lingeling") {
        // Shows that the option really reached that engine, as the right answer alone could come
        // from another. The newlines on both sides match the whole line, so a count of 10 would
        // not pass.
        EXPECT_NE(r.out.find("\nLingeling calls for satisfiability: 1\n"), std::string::npos) << r.out;
      }
    }
  }
  // With nine files, two to seven must be satisfiable, so at least two of each answer are
  // compared.
  EXPECT_GT(satCount, 1);
  EXPECT_LT(satCount, static_cast<int>(files.size()) - 1);
}

} // namespace
