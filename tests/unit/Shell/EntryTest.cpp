// The built program: version and help requests, exit values and messages of
// user errors (no statistics) and of other program errors (with statistics),
// the bpa and program_analysis modes, the output mode on every problem of the
// test corpus (its output must read back as the same units), reading from the
// standard input (named stdin in its reports and errors), and the profile line
// checked against the property computed here from the same problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Lib/List.hpp"

#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Property.hpp"
#include "Shell/TheoryFinder.hpp"

#include "RunTolmara.hpp"
#include "tests/unit/TestProcess.hpp"

using TestUtil::linesOf;
using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

// Runs the built program through runTolmara and compares its exit value, standard output and
// standard error with fixed texts or with values computed here. Output-mode text goes through
// digest, which reduces it to declaration lines and a unit count, so that a first run can be
// compared with a second run fed by it. The profile test instead computes the expected line in a
// forked child and receives it through a pipe. Temporary problem files come from writeTemp and are
// removed by the test that made them.
const std::string PROBLEMS = std::string(TOLMARA_SOURCE_DIR) + "/tests/problems";
const std::string RULE = "------------------------------";
const std::string HINT = "Hint: use head -n <line> <problem> | tail -n 1 to see the line where parsing fails";

// One phrase stands for the whole statistics block. The line printed by --version begins with
// "Tolmara" alone and does not count as statistics.
bool hasStatistics(const std::string& out)
{
  return out.find("Version: Tolmara") != std::string::npos;
}

std::string writeTemp(const std::string& text)
{
  // mkstemp overwrites the six X in place, so this has to be a writable array and not a pointer to
  // a literal.
  char path[] = "/tmp/tolmara_entry_XXXXXX";
  int fd = mkstemp(path);
  if (fd >= 0) {
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      // After an incomplete write the caller gets an empty name instead of the path of a truncated
      // problem.
      path[0] = 0;
    }
    close(fd);
  }
  return path;
}

TEST(Entry, VersionIsOneLineAndEndsTheRun)
{
  // The second list puts --version between two --mode options: neither the bpa mode before it nor
  // the mode x after it may change the output or the exit value.
  for (std::vector<std::string> args : {std::vector<std::string>{"--version"},
                                        std::vector<std::string>{"--mode", "bpa", "--version", "--mode", "x"}}) {
    TolmaraRun r = runTolmara(args);
    EXPECT_EQ(r.exitValue, 0);
    std::vector<std::string> ls = linesOf(r.out);
    ASSERT_EQ(ls.size(), 1u) << r.out;
    EXPECT_TRUE(std::regex_match(ls[0], std::regex("Tolmara [0-9][^ ]* \\(commit [^ ]+ on [^ ]+ [^ ]+ [^ ]+\\)")))
      << ls[0];
    EXPECT_EQ(r.err, "");
  }
}

TEST(Entry, HelpRequestsPrintTheSameHelpAndExitZero)
{
  TolmaraRun help = runTolmara({"--help"});
  EXPECT_EQ(help.exitValue, 0);
  // rfind with start position 0 can only match at the very beginning, so comparing its result with
  // 0 is a prefix test; the same idiom is used throughout these tests.
  EXPECT_EQ(help.out.rfind("=========== Usage ==========", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("=========== End =========="), std::string::npos);
  // The unknown option after --help must not be reported, and the optional value "on" must make no
  // difference: each run has to print exactly the text of the first.
  for (std::vector<std::string> args : {std::vector<std::string>{"-h"}, std::vector<std::string>{"-h", "on"},
                                        std::vector<std::string>{"--mode", "bpa", "--help", "--no_such", "1"},
                                        std::vector<std::string>{"--help", "on"}}) {
    TolmaraRun r = runTolmara(args);
    EXPECT_EQ(r.exitValue, 0) << args[0];
    EXPECT_EQ(r.out, help.out) << args[0];
  }
  TolmaraRun explain = runTolmara({"--explain_option", "memory_limit", "--mode", "bpa"});
  EXPECT_EQ(explain.exitValue, 0);
  EXPECT_NE(explain.out.find("--memory_limit"), std::string::npos) << explain.out;
  EXPECT_FALSE(hasStatistics(explain.out));
}

TEST(Entry, UserAndParseErrorsPrintTheirExplanationOnly)
{
  // In the second line the closing parenthesis after "& " is character 23, where a formula should
  // begin; the cases below expect that position in the message.
  std::string syntaxError = writeTemp("fof(a, axiom, p(a)).\nfof(b, axiom, (p(b) & )).\n");
  struct Case { std::vector<std::string> args; std::vector<std::string> lines; };
  for (const Case& c : std::initializer_list<Case>{
         {{"-t"}, {"User error: no value specified for option -t"}},
         {{"--mode", "output", "a.p", "b.p"}, {"User error: two input file names specified"}},
         {{"--mode", "output", "/nonexistent_tolmara/x.p"}, {"User error: Cannot open problem file: /nonexistent_tolmara/x.p: No such file or directory"}},
         {{"/nonexistent_tolmara/x.p"}, {"User error: Cannot open problem file: /nonexistent_tolmara/x.p: No such file or directory"}},
         {{"--mode", "output", syntaxError},
          {"formula or term expected at line 2, column 23 of " + syntaxError + " (text: ))", HINT}},
         {{syntaxError}, {"formula or term expected at line 2, column 23 of " + syntaxError + " (text: ))", HINT}}}) {
    TolmaraRun r = runTolmara(c.args);
    EXPECT_EQ(r.exitValue, 4) << c.args[0];
    // The complete output is compared, so statistics printed after the message would fail the case
    // as well.
    EXPECT_EQ(linesOf(r.out), c.lines) << r.out;
  }
  std::remove(syntaxError.c_str());

  TolmaraRun unknown = runTolmara({"--no_such_option", "1"});
  EXPECT_EQ(unknown.exitValue, 4);
  // Only the start is fixed here, which leaves room for further text after the message.
  EXPECT_EQ(unknown.out.rfind("User error: no_such_option is not a valid option", 0), 0u) << unknown.out;
  EXPECT_FALSE(hasStatistics(unknown.out));
}

TEST(Entry, BpaModeIsNotImplementedWithStatistics)
{
  TolmaraRun r = runTolmara({"--mode", "bpa", PROBLEMS + "/Problems/SET044+1.p"});
  EXPECT_EQ(r.exitValue, 4);
  std::vector<std::string> ls = linesOf(r.out);
  // ASSERT stops the test here; with fewer than three lines the indexing below would run past the
  // end.
  ASSERT_GE(ls.size(), 3u) << r.out;
  EXPECT_EQ(ls[0], "Not implemented at tolmara:867");
  EXPECT_EQ(ls[1], RULE);
  EXPECT_EQ(ls[2].rfind("Version: Tolmara ", 0), 0u);
  EXPECT_EQ(ls.back(), RULE);
}

TEST(Entry, ProgramAnalysisModeIsAnInvalidOperation)
{
  TolmaraRun r = runTolmara({"--mode", "program_analysis"});
  EXPECT_EQ(r.exitValue, 4);
  std::vector<std::string> ls = linesOf(r.out);
  ASSERT_GE(ls.size(), 3u) << r.out;
  // The trailing space belongs to the expected line.
  EXPECT_EQ(ls[0], "Program analysis mode ");
  EXPECT_EQ(ls[1], "Invalid operation: program analysis currently not supported");
  EXPECT_EQ(ls[2], RULE);
  EXPECT_TRUE(hasStatistics(r.out));
}

// ---- output mode ----

std::vector<std::string> corpus()
{
  std::vector<std::string> files;
  for (const char* sub : {"Problems", "Axioms"}) {
    std::string dir = PROBLEMS + "/" + sub;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened is passed over; the minimum file count in the corpus test
    // catches a corpus that is missing altogether.
    if (!d) {
      continue;
    }
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") {
        // Names stay relative to PROBLEMS, as in "Problems/SET044+1.p", and the corpus test hands
        // PROBLEMS to runTolmara along with them.
        files.push_back(std::string(sub) + "/" + name);
      }
    }
    closedir(d);
  }
  // readdir promises no order; sorting makes the runs follow the same sequence everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// The result of digest. When wellFormed is false, reading stopped at the first group of lines that
// did not fit, and units counts only those before it.
struct Printed {
  std::vector<std::string> declarations;
  size_t units = 0;
  bool wellFormed = true;
};

// Splits output-mode text into declaration lines and units (a unit is a line
// "cnf(" or "tff(" without a type declaration, its body line, and an empty line).
Printed digest(const std::string& out)
{
  Printed p;
  std::vector<std::string> ls = linesOf(out);
  size_t i = 0;
  // Declarations are accepted only at the front. One standing after a unit ends in "." and not
  // ",", so it fails the head test below and makes the text malformed.
  while (i < ls.size() && (ls[i].rfind("tff(type_def_", 0) == 0 || ls[i].rfind("tff(func_def_", 0) == 0 ||
                           ls[i].rfind("tff(pred_def_", 0) == 0)) {
    p.declarations.push_back(ls[i++]);
  }
  while (i < ls.size()) {
    // back() is reached only after a prefix has matched, so it is not called on an empty line.
    bool head = (ls[i].rfind("cnf(", 0) == 0 || ls[i].rfind("tff(", 0) == 0) && ls[i].back() == ',';
    // Four spaces and the closing ")." take 6 characters, so a size above 6 demands at least one
    // character of formula: "    r(a))." has 10.
    bool body = i + 1 < ls.size() && ls[i + 1].rfind("    ", 0) == 0 && ls[i + 1].size() > 6 &&
                ls[i + 1].compare(ls[i + 1].size() - 2, 2, ").") == 0;
    // The empty line is required after the last unit too, so text that breaks off right after a
    // body is malformed.
    bool blank = i + 2 < ls.size() && ls[i + 2].empty();
    if (!head || !body || !blank) {
      p.wellFormed = false;
      return p;
    }
    p.units++;
    i += 3;
  }
  return p;
}

TEST(OutputMode, EveryCorpusProblemPrintsAndReadsBack)
{
  std::vector<std::string> files = corpus();
  // Without a lower bound, an empty corpus would let the loop pass without checking anything.
  ASSERT_GE(files.size(), 30u);
  for (const std::string& f : files) {
    TolmaraRun first = runTolmara({"--mode", "output", f}, "", PROBLEMS);
    ASSERT_EQ(first.exitValue, 0) << f << "\n" << first.out;
    EXPECT_EQ(first.err, "") << f;
    Printed p1 = digest(first.out);
    EXPECT_TRUE(p1.wellFormed) << f << "\n" << first.out.substr(0, 2000);
    EXPECT_GT(p1.units, 0u) << f;

    // The text is TPTP again: read from the standard input it gives the same
    // declarations and the same number of units.
    TolmaraRun second = runTolmara({"--mode", "output"}, first.out, PROBLEMS);
    ASSERT_EQ(second.exitValue, 0) << f << "\n" << second.out;
    Printed p2 = digest(second.out);
    // Declarations must agree as text and in order, units only in number; the text of the formulas
    // is not compared between the two runs.
    EXPECT_EQ(p2.declarations, p1.declarations) << f;
    EXPECT_EQ(p2.units, p1.units) << f;
  }
}

TEST(StandardInput, IsNamedStdinWhereTheProblemIsNamed)
{
  const std::string theorem = "fof(a,axiom,p).\nfof(c,conjecture,p).\n";
  // Making p true and q false satisfies both units, whereas the conjecture of the theorem above is
  // its own axiom.
  const std::string satisfiable = "fof(a,axiom,p).\nfof(b,axiom,~q).\n";
  // Only infinite models: the complete DISCOUNT loop runs to its time limit.
  const std::string endless = "fof(a1,axiom,![X]:p(X,f(X))).\nfof(a2,axiom,![X,Y,Z]:((p(X,Y) & p(Y,Z)) => p(X,Z))).\n"
                              "fof(a3,axiom,![X]:~p(X,X)).\n";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string line;
  };
  const Case cases[] = {
    {{"--szs_output", "on"}, theorem, "% SZS status Theorem for stdin"},
    {{"--szs_output", "on"}, theorem, "% SZS output start Proof for stdin"},
    {{"--mode", "casc"}, theorem, "% SZS status Theorem for stdin"},
    {{"--mode", "casc_sat"}, satisfiable, "% SZS status Satisfiable for stdin"},
    {{"--szs_output", "on", "-t", "1", "--saturation_algorithm", "discount"}, endless,
     "% SZS status Timeout for stdin"},
    {{"--mode", "output"}, "fof(a, axiom, p(a)).\nfof(b, axiom, (p(b) & )).\n",
     "formula or term expected at line 2, column 23 of stdin (text: ))"},
  };
  for (const Case& c : cases) {
    TolmaraRun r = runTolmara(c.args, c.input);
    std::vector<std::string> ls = linesOf(r.out);
    // The expected line must appear whole, but may stand anywhere in the output. Each case has at
    // least two arguments, so args[1] exists.
    EXPECT_NE(std::find(ls.begin(), ls.end(), c.line), ls.end()) << c.args[1] << "\n" << r.out;
  }
}

TEST(OutputMode, ReadsTheStandardInputWhenNoFileIsNamed)
{
  // The constant a is not declared here, yet its use in r(a) gives it a declaration line in the
  // output. Since the problem is typed, the clause b is printed as tff(u2; the untyped problem of
  // the LaTeX test keeps cnf.
  std::string text = "tff(s_type, type, srt: $tType).\n"
                     "tff(c_type, type, cst: srt).\n"
                     "tff(p_type, type, prd: (srt * $i) > $o).\n"
                     "tff(a, axiom, ![X: $i]: prd(cst, X)).\n"
                     "cnf(b, axiom, r(a)).\n";
  TolmaraRun r = runTolmara({"--mode", "output"}, text);
  EXPECT_EQ(r.exitValue, 0) << r.out;
  // A typed problem's functions of $i are declared too.
  std::vector<std::string> want{"tff(type_def_7, type, srt: $tType).",
                                "tff(func_def_2, type, cst: srt).",
                                "tff(func_def_3, type, a: $i).",
                                "tff(pred_def_1, type, prd: (srt * $i) > $o).",
                                "tff(u1,axiom,",
                                "    (![X0: $i] : (prd(cst,X0)) )).",
                                "",
                                "tff(u2,axiom,",
                                "    r(a)).",
                                ""};
  EXPECT_EQ(linesOf(r.out), want) << r.out;
}

TEST(OutputMode, LaTeXListingGoesToTheNamedFileOrIsReported)
{
  std::string problem = writeTemp("cnf(b, axiom, r(a)).\n");
  // An empty file is made first just to have a writable name, so whatever is found in it
  // afterwards was written by the run.
  std::string tex = writeTemp("");
  TolmaraRun r = runTolmara({"--mode", "output", "--latex_output", tex, problem});
  EXPECT_EQ(r.exitValue, 0) << r.out << r.err;
  // The listing must not leak into the standard output, which holds the plain unit alone.
  EXPECT_EQ(linesOf(r.out), (std::vector<std::string>{"cnf(u1,axiom,", "    r(a)).", ""})) << r.out;
  std::ifstream in(tex);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("\\documentclass"), std::string::npos) << content.str();
  EXPECT_NE(content.str().find("\\end{document}"), std::string::npos) << content.str();
  std::remove(tex.c_str());

  // A file that cannot be opened is reported with its reason and the run ends
  // with 4, as the file asked for is lost; what it printed stays.
  TolmaraRun bad = runTolmara({"--mode", "output", "--latex_output", "/nonexistent_tolmara/p.tex", problem});
  EXPECT_EQ(bad.exitValue, 4) << bad.out << bad.err;
  EXPECT_EQ(bad.out, r.out);
  EXPECT_EQ(bad.err, "Cannot open LaTeX output file: /nonexistent_tolmara/p.tex: No such file or directory\n");
  std::remove(problem.c_str());
}

// ---- profile mode ----

TEST(ProfileMode, PrintsCategoryBitsAndAtomsOfTheProperty)
{
  // The children below read each problem into the signature this process has.
  RUN_IN_A_FRESH_PROCESS();
  for (const char* f : {"Problems/PUZ052-1.p", "Problems/SET044+1.p", "Problems/ARI595=1.p", "Problems/COL113-2.p"}) {
    TolmaraRun r = runTolmara({"--mode", "profile", f}, "", PROBLEMS);
    EXPECT_EQ(r.exitValue, 0) << f;

    // The property is computed in a fresh child, so that the symbols of other
    // problems read by this test do not show in it.
    int fds[2];
    // The pipe has to exist before the fork so that both processes inherit its ends.
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // Whatever happens, the child ends here and runs no further tests.
      try {
        std::ifstream in(PROBLEMS + "/" + f);
        Parse::TPTP parser(in);
        parser.parse();
        Kernel::Problem prb(parser.units());
        Shell::Property* property = prb.getProperty();
        // The return value is not used: what the search finds can reach the line only through
        // property, so it must run before the line is put together.
        Shell::TheoryFinder(prb.units(), property).search();
        std::ostringstream line;
        line << property->categoryString() << " " << property->props() << " " << property->atoms() << "\n";
        std::string text = line.str();
        ssize_t w = write(fds[1], text.data(), text.size());
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
        // which could otherwise print the test output twice. A short write ends with 1, an
        // exception with 2.
        _exit(w == static_cast<ssize_t>(text.size()) ? 0 : 1);
      } catch (...) {
        _exit(2);
      }
    }
    // The parent must give up its own write end, or read would never report the end of the data
    // and the loop below would hang.
    close(fds[1]);
    std::string want;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof(buf))) > 0) {
      // read adds no terminating zero, so exactly n bytes are appended; a line longer than 256
      // bytes arrives in several pieces.
      want.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status;
    // Waiting comes after the pipe is drained, as a child blocked on a full pipe could not exit.
    waitpid(pid, &status, 0);
    // A failed child is reported as such here and not as a puzzling difference in the text below.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << f;
    EXPECT_EQ(r.out, want) << f;
  }
}

} // namespace
