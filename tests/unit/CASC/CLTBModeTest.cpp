// The batch driver's reading of the division word: each LTB division names its
// category, two of them under a second name; any other word is unknown. Reading
// a batch file without solving it: every batch is read and its includes loaded,
// and no problem process starts; the training solutions it learns from, read
// or not, leave nothing in the signature. Solving a batch: the driver's lines leave the
// process whole, since its problem processes write to the same output.
#include <gtest/gtest.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "CASC/CLTBMode.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"
#include "Shell/UIHelper.hpp"

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/TestProcess.hpp"

using CASC::Category;
using CASC::CLTBMode;

namespace {

std::string batch(const std::string& include, const std::string& problem, const std::string& training = "absent")
{
  return "division.category LTB.MZR\n"
         "training_directory " + training + "\n"
         "% SZS start BatchConfiguration\n"
         "limit.time.problem.wc 10\n"
         "% SZS end BatchConfiguration\n"
         "% SZS start BatchIncludes\n"
         "include('" + include + "').\n"
         "% SZS end BatchIncludes\n"
         "% SZS start BatchProblems\n" +
         problem +
         "\n"
         "% SZS end BatchProblems\n";
}

TEST(CLTBModeTest, DivisionWordsNameTheirCategories)
{
  struct Case {
    const char* word;
    Category category;
  } cases[] = {
    {"LTB.HH4", Category::HH4}, {"LTB.HL4", Category::HH4}, {"LTB.ISA", Category::ISA},
    {"LTB.HLL", Category::HLL}, {"LTB.HOL", Category::HLL}, {"LTB.MZR", Category::MZR},
    {"LTB.mzr", Category::UNKNOWN}, {"MZR", Category::UNKNOWN}, {"LTB.MZR ", Category::UNKNOWN},
    {"", Category::UNKNOWN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CLTBMode::categoryFromWord(c.word), c.category) << '"' << c.word << '"';
  }
}

TEST(CLTBModeTest, ReadingBatchesLoadsEveryBatchAndRunsNoProblem)
{
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("theory.ax"), "fof(a, axiom, p).\n");
  CascTest::writeFile(dir.file("provable.p"), "fof(c, conjecture, p).\n");
  const std::string problem = dir.file("provable.p") + " " + dir.file("provable.out");
  // The first batch is sound; the second names an include that is not there.
  CascTest::writeFile(dir.file("batch.txt"),
                      batch(dir.file("theory.ax"), problem) + batch(dir.file("absent.ax"), problem));

  Shell::Options& opts = *Lib::env.options;
  const Shell::Options saved = opts;
  const bool savedSzs = Shell::UIHelper::szsOutput;
  opts.setInputFile(dir.file("batch.txt").c_str());
  std::string error = "no error";
  testing::internal::CaptureStdout();
  try {
    CLTBMode::readBatches();
  } catch (Lib::UserErrorException& e) {
    error = e.msg().c_str();
  }
  std::string out = testing::internal::GetCapturedStdout();
  opts = saved;
  Shell::UIHelper::szsOutput = savedSzs;

  EXPECT_EQ(error, "Cannot open included file: " + dir.file("absent.ax") + ": No such file or directory");
  size_t batches = 0;
  for (size_t at = out.find("read category LTB.MZR"); at != std::string::npos;
       at = out.find("read category LTB.MZR", at + 1)) {
    batches++;
  }
  EXPECT_EQ(batches, 2u) << out;
  EXPECT_EQ(out.find("SZS status Started"), std::string::npos) << out;
  EXPECT_FALSE(CascTest::exists(dir.file("provable.out")));
}

// Learning reads the training solutions and learns their axiom names, but
// what they declare stays out of the signature that the batch's problems
// inherit: a solution read whole and one that cannot be parsed after its
// declarations alike.
TEST(CLTBModeTest, LearningLeavesNothingOfTheSolutionsInTheSignature)
{
  RUN_IN_A_FRESH_PROCESS();
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("theory.ax"), "fof(a, axiom, p).\n");
  CascTest::writeFile(dir.file("provable.p"), "fof(c, conjecture, p).\n");
  const std::string solutions = dir.file("training") + "/Solutions";
  ASSERT_EQ(system(("mkdir -p '" + solutions + "'").c_str()), 0);
  CascTest::writeFile(solutions + "/read.s",
                      "tff(s_type, type, lsort: $tType).\ntff(w_type, type, lread: $int > $o).\n"
                      "tff(c_type, type, lconst: lsort).\ntff(f1, axiom, lread(3), file('theory.ax', a)).\n");
  CascTest::writeFile(solutions + "/broken.s", "tff(w_type, type, lbroken: $int > $o).\ntff(f1, axiom, lbroken(3) &).\n");
  CascTest::writeFile(dir.file("batch.txt"), batch(dir.file("theory.ax"), dir.file("provable.p") + " " +
                                                                        dir.file("provable.out"), dir.file("training")));

  Shell::Options& opts = *Lib::env.options;
  const Shell::Options saved = opts;
  const bool savedSzs = Shell::UIHelper::szsOutput;
  opts.setInputFile(dir.file("batch.txt").c_str());
  opts.set("ltb_learning", "on");
  testing::internal::CaptureStdout();
  CLTBMode::readBatches();
  std::string out = testing::internal::GetCapturedStdout();
  opts = saved;
  Shell::UIHelper::szsOutput = savedSzs;

  EXPECT_NE(out.find("Reading solutions " + solutions + "/read.s\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Couldn't parse " + solutions + "/broken.s\n"), std::string::npos) << out;
  EXPECT_TRUE(Lib::env.signature->predicateExists("p", 0));
  EXPECT_FALSE(Lib::env.signature->predicateExists("lread", 1));
  EXPECT_FALSE(Lib::env.signature->predicateExists("lbroken", 1));
  EXPECT_FALSE(Lib::env.signature->functionExists("lconst", 0));
  EXPECT_FALSE(Lib::env.sorts->haveSort("lsort"));
}

// Keeps what is written to it, and where it was flushed: a flush is where the
// text leaves the process in one write.
class FlushRecorder : public std::streambuf {
public:
  std::string text;
  std::vector<size_t> flushes;

protected:
  int_type overflow(int_type c) override
  {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override
  {
    text.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override
  {
    flushes.push_back(text.size());
    return 0;
  }
};

TEST(CLTBModeTest, DriverFlushesItsOutputAtLineEndsOnly)
{
  // The driver bounds the process's output by its batch and drops it when it
  // stalls: no other test is to find that.
  RUN_IN_A_FRESH_PROCESS();
  // The problem processes write to the same output as the driver; a line of
  // the driver flushed before its end leaves in two writes, and a line of
  // another process can land between them.
  CascTest::ScratchDir dir;
  CascTest::writeFile(dir.file("theory.ax"), "fof(a, axiom, p).\n");
  // The problem files are missing: each problem process gives up at once.
  CascTest::writeFile(dir.file("batch.txt"),
                      batch(dir.file("theory.ax"), dir.file("first.p") + " " + dir.file("first.out") + "\n" +
                                                       dir.file("second.p") + " " + dir.file("second.out")));

  Shell::Options& opts = *Lib::env.options;
  const Shell::Options saved = opts;
  const bool savedSzs = Shell::UIHelper::szsOutput;
  opts.setInputFile(dir.file("batch.txt").c_str());
  FlushRecorder recorder;
  std::cout.flush();
  std::streambuf* standard = std::cout.rdbuf(&recorder);
  testing::internal::CaptureStderr();
  std::string error = "no error";
  try {
    CLTBMode::perform();
  } catch (Lib::Exception& e) {
    error = e.msg().c_str();
  }
  std::cout.flush();
  std::cout.rdbuf(standard);
  testing::internal::GetCapturedStderr();
  opts = saved;
  Shell::UIHelper::szsOutput = savedSzs;

  ASSERT_EQ(error, "no error");
  const std::string& out = recorder.text;
  ASSERT_NE(out.find("SZS status Started for " + dir.file("second.p") + "\n"), std::string::npos) << out;
  ASSERT_NE(out.find("Solved 0 out of 2\n"), std::string::npos) << out;
  for (size_t at : recorder.flushes) {
    if (at > 0 && out[at - 1] != '\n') {
      size_t start = out.rfind('\n', at - 1);
      start = start == std::string::npos ? 0 : start + 1;
      ADD_FAILURE() << "flushed after \"" << out.substr(start, at - start) << "\" of the line \""
                    << out.substr(start, out.find('\n', at) - start) << "\"";
    }
  }
}

} // namespace
