// The batch driver's reading of the division word: each LTB division names its
// category, two of them under a second name; any other word is unknown. Reading
// a batch file without solving it: every batch is read and its includes loaded,
// and no problem process starts.
#include <gtest/gtest.h>

#include <string>

#include "CASC/CLTBMode.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"
#include "Shell/UIHelper.hpp"

#include "tests/unit/CASC/DriverRun.hpp"

using CASC::Category;
using CASC::CLTBMode;

namespace {

std::string batch(const std::string& include, const std::string& problem)
{
  return "division.category LTB.MZR\n"
         "training_directory absent\n"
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

  EXPECT_EQ(error, "Cannot open included file: " + dir.file("absent.ax"));
  size_t batches = 0;
  for (size_t at = out.find("read category LTB.MZR"); at != std::string::npos;
       at = out.find("read category LTB.MZR", at + 1)) {
    batches++;
  }
  EXPECT_EQ(batches, 2u) << out;
  EXPECT_EQ(out.find("SZS status Started"), std::string::npos) << out;
  EXPECT_FALSE(CascTest::exists(dir.file("provable.out")));
}

} // namespace
