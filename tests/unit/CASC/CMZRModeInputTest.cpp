// tests/unit/CASC/CMZRModeInputTest.cpp
//
// The process-pool batch mode in this process: the batch text and its user
// errors, the loading of include and problem files, named files that are no
// regular file or whose reads fail, the entry's errors, and the slice times
// and their caps.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <sys/stat.h>

#include "CASC/CMZRMode.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/InChild.hpp"

namespace {

using CASC::CMZRMode;

// Holds both mandatory settings, the category and the problem time limit, for texts whose point
// lies in the later blocks. The line feed at the end is needed, because the next block is appended
// directly.
const char* const kConfig =
    "% SZS start BatchConfiguration\n"
    "division.category LTB.SMO\n"
    "output.required Assurance\n"
    "limit.time.problem.wc 60\n"
    "% SZS end BatchConfiguration\n";
// An empty block still needs both of its marker lines; the format error cases below show what
// happens when one is absent.
const char* const kNoIncludes = "% SZS start BatchIncludes\n% SZS end BatchIncludes\n";
const char* const kNoProblems = "% SZS start BatchProblems\n% SZS end BatchProblems\n";

// The message of the user error that reading @b text raises, or "no error".
std::string readError(const std::string& text)
{
  // A new mode for each text, since readInput fills its members. Nothing is loaded here, so the
  // files that a text names need not exist.
  CMZRMode mode;
  Lib::vistringstream in(text.c_str());
  try {
    mode.readInput(in);
  } catch (Lib::UserErrorException& e) {
    return e.msg().c_str();
  }
  return "no error";
}

// Wraps the given lines in a batch that is otherwise complete, so that an error can come from
// these lines alone. Each line has to bring its own line feed, or the end marker would be joined
// to it.
std::string configWith(const std::string& lines)
{
  return "% SZS start BatchConfiguration\n" + lines + "% SZS end BatchConfiguration\n" + kNoIncludes + kNoProblems;
}

TEST(CMZRInput, FormatErrorsAreUserErrors)
{
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string cat = "division.category X\n";
  const std::string time = "limit.time.problem.wc 10\n";
  // A complete configuration block for the cases that go wrong in a later block.
  const std::string config = std::string("% SZS start BatchConfiguration\n") + cat + time +
                             "% SZS end BatchConfiguration\n";
  // The end of the input is quoted as an empty line. In the include and problem blocks a line
  // starting with % is held against the end marker, while a blank line counts as a malformed
  // entry, so a blank line and the end of the text give different messages. A limit of -1 is
  // reported like a missing one, but "ten" is a malformed specification.
  const Case cases[] = {
    {"% SZS start Batch\n", "\"% SZS start BatchConfiguration\" expected, \"% SZS start Batch\" found."},
    {"", "\"% SZS start BatchConfiguration\" expected, \"\" found."},
    {configWith("division.category  X\n" + time),
     "unexpected \"division.category\" specification: \"division.category  X\""},
    {configWith(cat + "limit.time.problem.wc ten\n"),
     "unexpected \"limit.time.problem.wc\" specification: \"limit.time.problem.wc ten\""},
    {configWith(cat + "limit.time.problem.wc 10 20\n"),
     "unexpected \"limit.time.problem.wc\" specification: \"limit.time.problem.wc 10 20\""},
    {configWith(cat + time + "limit.memory 100\n"), "unknown batch configuration parameter: \"limit.memory 100\""},
    {configWith(cat + time + "\n"), "unknown batch configuration parameter: \"\""},
    {configWith(time), "category must be specified"},
    {configWith(cat + "limit.time.problem.wc -1\n"), "problem time limit must be specified"},
    {configWith(cat), "problem time limit must be specified"},
    // The missing category is named before the missing end line.
    {"% SZS start BatchConfiguration\n" + time, "category must be specified"},
    {"% SZS start BatchConfiguration\n" + cat + time,
     "\"% SZS end BatchConfiguration\" expected, \"\" found."},
    {config + kNoProblems, "\"% SZS start BatchIncludes\" expected, \"% SZS start BatchProblems\" found."},
    {config + "% SZS start BatchIncludes\ninclude(Axioms/SET001-0.ax).\n",
     "Include specification must contain the file name enclosed in the ' characters:"
     "\"include(Axioms/SET001-0.ax).\"."},
    {config + "% SZS start BatchIncludes\ninclude('Axioms/SET001-0.ax).\n",
     "Include specification must contain the file name enclosed in the ' characters:"
     "\"include('Axioms/SET001-0.ax).\"."},
    {config + "% SZS start BatchIncludes\n\n",
     "Include specification must contain the file name enclosed in the ' characters:\"\"."},
    {config + "% SZS start BatchIncludes\n% an axiom file\n% SZS end BatchIncludes\n" + kNoProblems,
     "\"% SZS end BatchIncludes\" expected, \"% an axiom file\" found."},
    {config + "% SZS start BatchIncludes\n", "\"% SZS end BatchIncludes\" expected, \"\" found."},
    {config + kNoIncludes, "\"% SZS start BatchProblems\" expected, \"\" found."},
    {config + kNoIncludes + "% SZS start BatchProblems\np.p\n",
     "Two file names separated by a single space expected:\"p.p\"."},
    {config + kNoIncludes + "% SZS start BatchProblems\n p.p p.out\n",
     "Two file names separated by a single space expected:\" p.p p.out\"."},
    {config + kNoIncludes + "% SZS start BatchProblems\np.p \n",
     "Two file names separated by a single space expected:\"p.p \"."},
    {config + kNoIncludes + "% SZS start BatchProblems\n\n",
     "Two file names separated by a single space expected:\"\"."},
    {config + kNoIncludes + "% SZS start BatchProblems\np.p p.out\n",
     "\"% SZS end BatchProblems\" expected, \"\" found."},
    {config + kNoIncludes + "% SZS start BatchProblems\n% SZS end\n",
     "\"% SZS end BatchProblems\" expected, \"% SZS end\" found."},
  };
  for (const Case& c : cases) {
    // The rows carry no names, so the batch text itself identifies a failing one.
    EXPECT_EQ(readError(c.text), c.message) << c.text;
  }
}

TEST(CMZRInput, ReadsTheConfigurationIncludesAndProblems)
{
  CMZRMode mode;
  std::string text = configWith("division.category LTB.SMO\n"
                                "output.desired Proof answer\n"
                                "execution.order ordered\n"
                                "limit.time.problem.wc 60\n");
  // configWith has appended empty include and problem blocks; they are cut off here and replaced
  // by filled ones.
  text = text.substr(0, text.find("% SZS start BatchIncludes")) +
         "% SZS start BatchIncludes\n"
         "include('Axioms/CSR002+0.ax').\n"
         "include('Axioms/CSR002+1.ax',[a,b]).\n"
         "% SZS end BatchIncludes\n"
         "% SZS start BatchProblems\n"
         "Problems/CSR/CSR083+2.p out/CSR083+2\n"
         "Problems/CSR/CSR084+2.p out/CSR084+2 ignored\n"
         "% SZS end BatchProblems\n";
  Lib::vistringstream in(text.c_str());
  mode.readInput(in);

  EXPECT_EQ(mode.category(), "LTB.SMO");
  // The limit is kept as written, in the unit of the batch text.
  EXPECT_EQ(mode.problemTimeLimit(), 60);
  // "answer" in lower case is not the word Answer.
  EXPECT_FALSE(mode.answersRequested());
  // The list holds the includes in reverse, so the file of the last line is the head. The formula
  // selection [a,b] after the second file name is dropped.
  ASSERT_EQ(Lib::List<vstring>::length(mode.includes()), 2u);
  EXPECT_EQ(mode.includes()->head(), "Axioms/CSR002+1.ax");
  EXPECT_EQ(mode.includes()->tail()->head(), "Axioms/CSR002+0.ax");
  // Unlike the includes, the problems keep the order of the batch text, and they are addressed by
  // index.
  ASSERT_EQ(mode.problems().size(), 2u);
  EXPECT_EQ(mode.problems()[0].inputFile, "Problems/CSR/CSR083+2.p");
  EXPECT_EQ(mode.problems()[0].outputFile, "out/CSR083+2");
  // A third word on a problem line is no error: "ignored" does not become part of the output file
  // name.
  EXPECT_EQ(mode.problems()[1].outputFile, "out/CSR084+2");
  // Reading starts no process, so a problem begins without a slice, shown by -1, and unsolved.
  EXPECT_EQ(mode.problems()[1].slicePid, -1);
  EXPECT_FALSE(mode.problems()[1].solved);

  // The counterpart to the check above: the exact word Answer sets the flag, here in
  // output.required rather than output.desired.
  CMZRMode answers;
  Lib::vistringstream in2(configWith("division.category X\nlimit.time.problem.wc 1\noutput.required Answer Proof\n")
                              .c_str());
  answers.readInput(in2);
  EXPECT_TRUE(answers.answersRequested());
}

// A batch text over files of @b dir: the includes and the problem lines given.
std::string batchText(const std::string& includes, const std::string& problems)
{
  // Either argument may be empty. Otherwise it consists of whole lines with their line feeds:
  // include('file'). for an include, and input and output file separated by one space for a
  // problem.
  return std::string(kConfig) + "% SZS start BatchIncludes\n" + includes + "% SZS end BatchIncludes\n" +
         "% SZS start BatchProblems\n" + problems + "% SZS end BatchProblems\n";
}

// Goes further than readError and opens the files. The order of the three calls matters: readInput
// fills the lists that the two loaders work through, and the includes are loaded before the
// problems that build on them. The first user error ends the sequence and becomes the result.
std::string loadError(const std::string& text)
{
  CMZRMode mode;
  Lib::vistringstream in(text.c_str());
  try {
    mode.readInput(in);
    mode.loadIncludes();
    mode.loadProblems();
  } catch (Lib::UserErrorException& e) {
    return e.msg().c_str();
  }
  return "no error";
}

TEST(CMZRInput, LoadingErrorsAreUserErrors)
{
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("axioms.ax"), "fof(a, axiom, p).\n");
  CascTest::writeFile(dir.file("goal.ax"), "fof(g, conjecture, p).\n");
  CascTest::writeFile(dir.file("p.p"), "fof(g, conjecture, p).\n");
  // Include names are looked up in this directory, whereas the batch gives problem and output
  // files with their full path. The option is global, so each test that loads files sets it to its
  // own directory.
  Lib::env.options->set("include", dir.path().c_str());

  // With an empty problem block the include is the one file that can fail. The message shows the
  // resolved path and not the name as written in the batch.
  EXPECT_EQ(loadError(batchText("include('missing.ax').\n", "")),
            "Cannot open included file: " + dir.file("missing.ax") + ": No such file or directory");
  // The conjecture is what is refused here: p.p holds the same formula and loads without error as
  // a problem in the last case.
  EXPECT_EQ(loadError(batchText("include('axioms.ax').\ninclude('goal.ax').\n", "")),
            "Axiom file " + dir.file("goal.ax") + " contains a conjecture.");
  EXPECT_EQ(loadError(batchText("include('axioms.ax').\n", dir.file("nothere.p") + " " + dir.file("o") + "\n")),
            "Cannot open problem file: " + dir.file("nothere.p") + ": No such file or directory");
  // The same include with an existing problem loads, so the errors above come from the named files
  // and not from the set-up.
  EXPECT_EQ(loadError(batchText("include('axioms.ax').\n", dir.file("p.p") + " " + dir.file("p.out") + "\n")),
            "no error");
}

TEST(CMZRInput, LoadingReadsProblemsFromTheLastAndTruncatesTheirOutputFiles)
{
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("axioms.ax"), "cnf(a, axiom, f(X) = X).\n");
  // The two goals differ in kind: this one is a cnf negated_conjecture, which does not set
  // hasConjecture, while the fof conjecture of second.p does.
  CascTest::writeFile(dir.file("first.p"), "include('axioms.ax').\ncnf(g, negated_conjecture, f(a) != a).\n");
  CascTest::writeFile(dir.file("second.p"), "fof(g, conjecture, f(a) = a).\n");
  // Old content that must be gone after loading; second.out does not exist yet and has to be
  // created.
  CascTest::writeFile(dir.file("first.out"), "old text\n");
  Lib::env.options->set("include", dir.path().c_str());

  CMZRMode mode;
  Lib::vistringstream in(batchText("include('axioms.ax').\n", dir.file("first.p") + " " + dir.file("first.out") +
                                                                 "\n" + dir.file("second.p") + " " +
                                                                 dir.file("second.out") + "\n")
                             .c_str());
  mode.readInput(in);
  mode.loadIncludes();
  // Started just before loadProblems, because the status lines that it prints are compared below.
  testing::internal::CaptureStdout();
  mode.loadProblems();
  std::string out = testing::internal::GetCapturedStdout();

  // Loading runs from the last problem to the first, so second.p is announced first, while
  // problems() still has first.p at index 0.
  EXPECT_EQ(out, "% SZS status Started for " + dir.file("second.p") + "\n% SZS status Started for " +
                     dir.file("first.p") + "\n");
  // The output file is emptied during loading, before a slice runs, so nothing from an earlier run
  // can be taken for a result.
  EXPECT_EQ(CascTest::readFile(dir.file("first.out")), "");
  EXPECT_TRUE(CascTest::exists(dir.file("second.out")));
  const CMZRMode::ProblemInfo& first = mode.problems()[0];
  const CMZRMode::ProblemInfo& second = mode.problems()[1];
  EXPECT_FALSE(first.hasConjecture);
  EXPECT_TRUE(second.hasConjecture);
  // The include directive of the problem names a batch include: it is skipped.
  EXPECT_EQ(Lib::List<Kernel::Unit*>::length(first.units), 1u);
  EXPECT_EQ(Lib::List<Kernel::Unit*>::length(second.units), 1u);
  // Unit equalities with the batch's axiom: the UEQ codes.
  ASSERT_NE(first.property, nullptr);
  EXPECT_EQ(first.property->category(), Shell::Property::UEQ);
  // Loading also fills the list of strategies. A lower bound is enough here, so the exact length
  // of the schedule may change without touching this test.
  EXPECT_GT(first.strategies.size(), 20u);
}

TEST(CMZRInput, LargeNumeralsOfTheIncludesAndProblemsAreOneConstantEach)
{
  // Each include and each problem is read by a reader of its own into the one
  // signature: tff numerals beyond the numeral types (an integer, a negative
  // one, a rational, a real) that several of them use are one constant each.
  CascTest::ScratchDir dir;
  // 2147483688 is 41 above the largest signed 32-bit value and -2147483689 is 41 below the
  // smallest. The numerator 4294967326 exceeds 2^32 by 30, and a double would round the real to
  // 1.5 and lose its last digits.
  const std::string numerals =
      "pczi(2147483688) & pczi(-2147483689) & pczq(4294967326/3) & pczr(1.50000000000000000000041)";
  // The include written last is read first.
  CascTest::writeFile(dir.file("types.ax"), "tff(ti,type,pczi: $int > $o). tff(tq,type,pczq: $rat > $o). "
                                            "tff(tr,type,pczr: $real > $o).\n");
  CascTest::writeFile(dir.file("first.ax"), "tff(a1,axiom," + numerals + ").\n");
  CascTest::writeFile(dir.file("second.ax"), "tff(a2,axiom," + numerals + ").\n");
  CascTest::writeFile(dir.file("first.p"), "include('first.ax').\ntff(b,axiom," + numerals + ").\n");
  CascTest::writeFile(dir.file("second.p"), "tff(b,axiom," + numerals + ").\n");
  Lib::env.options->set("include", dir.path().c_str());
  std::string problems = dir.file("first.p") + " " + dir.file("first.out") + "\n" + dir.file("second.p") + " " +
                         dir.file("second.out") + "\n";
  // types.ax has to stay last: the includes are read from the end, so its declarations of pczi,
  // pczq and pczr come before the axioms that use them.
  std::string text = batchText("include('first.ax').\ninclude('second.ax').\ninclude('types.ax').\n", problems);

  CMZRMode mode;
  Lib::vistringstream in(text.c_str());
  mode.readInput(in);
  testing::internal::CaptureStdout();
  // The capture has to end before FAIL leaves the test, because gtest permits one stdout capture
  // at a time and a later test starts its own.
  try {
    mode.loadIncludes();
    mode.loadProblems();
  } catch (Lib::UserErrorException& e) {
    testing::internal::GetCapturedStdout();
    FAIL() << e.msg();
  }
  testing::internal::GetCapturedStdout();
  // The problems' formulas are one conjunction of shared literals.
  const CMZRMode::ProblemInfo& first = mode.problems()[0];
  const CMZRMode::ProblemInfo& second = mode.problems()[1];
  // Fatal checks, since head() below needs a unit in each list. The include directive of first.p
  // adds none, as first.ax belongs to the batch.
  ASSERT_EQ(Lib::List<Kernel::Unit*>::length(first.units), 1u);
  ASSERT_EQ(Lib::List<Kernel::Unit*>::length(second.units), 1u);
  // The cast relies on tff input being kept as formula units and not as clauses. args() then gives
  // the conjuncts, one for each of the four numerals.
  Kernel::FormulaList* a = static_cast<Kernel::FormulaUnit*>(first.units->head())->formula()->args();
  Kernel::FormulaList* b = static_cast<Kernel::FormulaUnit*>(second.units->head())->formula()->args();
  ASSERT_EQ(Kernel::FormulaList::length(a), 4u);
  ASSERT_EQ(Kernel::FormulaList::length(b), 4u);
  // Shared literals that are equal are one object, so comparing pointers is enough. If two readers
  // had made separate constants from one numeral, the literals would be two objects and differ
  // here.
  for (unsigned i = 0; i < 4; i++, a = a->tail(), b = b->tail()) {
    EXPECT_EQ(a->head()->literal(), b->head()->literal()) << i;
  }
}

// Every file the batch names is used only when it is a regular file, and a
// read that fails is no end of it: a directory, a FIFO without a writer (or a
// reader, for an output file) and a file whose reads fail, as the batch file,
// an include, a problem and an output file, each a user error naming it. Each
// in a child with a deadline: a FIFO opened by name would block it.
TEST(CMZRInput, NamedFilesAreRegularFilesReadWhole)
{
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("p.p"), "fof(g, conjecture, p).\n");
  mkdir(dir.file("folder").c_str(), 0755);
  mkfifo(dir.file("lonely.fifo").c_str(), 0644);
  Lib::env.options->set("include", dir.path().c_str());
  // On Linux this file has the type of a regular file, but a read at offset 0 fails because no
  // memory is mapped there. It thus gets past the check of the file type and exercises the
  // handling of a failed read.
  const std::string unreadable = "/proc/self/mem";
  const std::string readError = "cannot read " + unreadable + ": Input/output error";
  // The values index the array places below, so the two must keep the same order.
  enum Place { BATCH, INCLUDE, PROBLEM, OUTPUT };
  struct Case {
    Place place;
    std::string file;
    std::string message;
  };
  // Batch file, include and problem share this wording; an output file has a message of its own.
  auto notRegular = [](const std::string& f) { return "cannot open file " + f + ": not a regular file"; };
  auto notWritable = [](const std::string& f) { return "Cannot write the output file " + f + ": not a regular file"; };
  const Case cases[] = {
      {BATCH, dir.file("folder"), notRegular(dir.file("folder"))},
      {BATCH, dir.file("lonely.fifo"), notRegular(dir.file("lonely.fifo"))},
      {BATCH, unreadable, readError},
      {INCLUDE, dir.file("folder"), notRegular(dir.file("folder"))},
      {INCLUDE, dir.file("lonely.fifo"), notRegular(dir.file("lonely.fifo"))},
      {INCLUDE, unreadable, readError},
      {PROBLEM, dir.file("folder"), notRegular(dir.file("folder"))},
      {PROBLEM, dir.file("lonely.fifo"), notRegular(dir.file("lonely.fifo"))},
      {PROBLEM, unreadable, readError},
      {OUTPUT, dir.file("folder"), notWritable(dir.file("folder"))},
      {OUTPUT, dir.file("lonely.fifo"), notWritable(dir.file("lonely.fifo"))},
  };
  const char* places[] = {"batch file", "include", "problem", "output file"};
  for (const Case& c : cases) {
    std::string got;
    // Both streams are redirected before the child starts, so the child inherits the redirection
    // and the parent can read what it wrote.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The exit code carries the verdict: 10 for the expected message, 11 for another user error,
    // 12 for another exception and 13 for no error. After 5 seconds the child counts as blocked.
    int exit = TestUtil::exitInChild(5, [&] {
      try {
        if (c.place == BATCH) {
          // The batch file is opened by perform() itself, so this case has to go through it. The
          // other places take the batch from a string and call the steps one by one.
          Lib::env.options->setInputFile(c.file.c_str());
          CMZRMode::perform();
        } else {
          // One name is replaced by the file of the case while the include is left out or the
          // other files are ordinary ones, so the error can come from one place alone.
          std::string include = c.place == INCLUDE ? "include('" + c.file + "').\n" : "";
          std::string problem = c.place == PROBLEM ? c.file : dir.file("p.p");
          std::string output = c.place == OUTPUT ? c.file : dir.file("p.out");
          CMZRMode mode;
          Lib::vistringstream in(batchText(include, problem + " " + output + "\n").c_str());
          mode.readInput(in);
          mode.loadIncludes();
          mode.loadProblems();
        }
      } catch (Lib::UserErrorException& e) {
        // The exit code cannot say which message came instead of the expected one; this text
        // reaches the failure report through the captured stderr.
        std::cerr << "@" << e.msg() << "@";
        return std::string(e.msg().c_str()) == c.message ? 10 : 11;
      } catch (...) {
        return 12;
      }
      return 13;
    });
    // Both captures must end before the next round begins new ones. The stdout text, such as
    // status lines, is not needed.
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit, 10) << places[c.place] << " " << c.file << ": expected " << c.message << ", got " << err
                        << (exit == TestUtil::CHILD_TIMED_OUT ? " (no end within 5 s)" : "");
  }
}

TEST(CMZRInput, EntryErrors)
{
  // The calls run in this process without a child, as perform() is expected to throw over the
  // input file before it gets to the batch. The option is global and is set anew before each call.
  Lib::env.options->setInputFile("");
  try {
    CMZRMode::perform();
    // Reached when perform() returns without throwing; FAIL records that and leaves the test.
    FAIL() << "no error";
  } catch (Lib::UserErrorException& e) {
    EXPECT_EQ(std::string(e.msg().c_str()), "Input file must be specified for CMZR mode");
  }
  Lib::env.options->setInputFile("/nonexistent/batch.txt");
  try {
    CMZRMode::perform();
    FAIL() << "no error";
  } catch (Lib::UserErrorException& e) {
    EXPECT_EQ(std::string(e.msg().c_str()),
              "Cannot open input file: /nonexistent/batch.txt: No such file or directory");
  }
}

TEST(CMZRSliceTime, FromTheCodesTime)
{
  struct Case {
    const char* code;
    unsigned ms;
  };
  // The expected time is 150 * suffix + 100, with another 100 if that is below 1000: 5 gives 850 +
  // 100 = 950, while 6 gives exactly 1000 and no extra. The list type is spelled out because
  // nested braces alone give the loop nothing to deduce.
  for (Case c : std::initializer_list<Case>{{"dis+10_1_nwc=1_5", 950},
                                            {"dis+10_1_nwc=1_6", 1000},
                                            {"dis+10_1_nwc=1_10", 1600},
                                            {"dis+10_1_nwc=1_1", 350},
                                            {"ott+1_5:1_sos=on_300", 45100}}) {
    EXPECT_EQ(CMZRMode::getSliceTime(c.code), c.ms) << c.code;
  }
}

TEST(CMZRSliceTime, CappedByTheShareOfTheRemainingTime)
{
  struct Case {
    unsigned t;
    // Signed and 64 bits wide: the remaining time can fall below 0 once the limit has passed, and
    // 864000000 * 30 = 25920000000 does not fit into 32 bits.
    long long remaining;
    unsigned parallel;
    unsigned unsolved;
    unsigned ms;
  };
  // 150 * 300 + 100 = 45100, long enough to be cut by the first two rows and left whole by those
  // with limits of days.
  unsigned t300 = CMZRMode::getSliceTime("dis+10_1_nwc=1_300");
  // The result is the least of the slice, the remaining time and the share remaining * parallel /
  // unsolved, and 0 when no time remains. In the first row 60000 * 4 / 10 = 24000 is below 45100.
  // In the fourth the share is 500 * 13 / 1 = 6500, so the remaining 500 decides.
  for (Case c : std::initializer_list<Case>{
           {t300, 60000, 4, 10, 24000},
           {t300, 1000, 4, 10, 400},
           // The share is more than the slice: the slice, unless less time remains.
           {950, 60000, 4, 10, 950},
           {950, 500, 13, 1, 500},
           // Limits of days: 32-bit products would wrap (330382100 * 13 is 2^32 + 4).
           {t300, 330382100, 13, 1, t300},
           {t300, 864000000, 13, 3, t300},
           {t300, 864000000LL * 30, 200, 5000, t300},
           // Past the limit a slice is never negative, nor wrapped into a long one.
           {t300, 0, 4, 10, 0},
           {t300, -250, 4, 10, 0},
       }) {
    // A share computed in 32 bits would show here: for 330382100 it would come out as 4 and cut
    // the slice of 45100 down to 4.
    EXPECT_EQ(CMZRMode::capSliceTime(c.t, c.remaining, c.parallel, c.unsolved), c.ms)
        << c.t << " " << c.remaining << " " << c.parallel << " " << c.unsolved;
  }
}

} // namespace
