// The batch driver's reading of the division word: each LTB division names its
// category, two of them under a second name; any other word is unknown.
#include <gtest/gtest.h>

#include "CASC/CLTBMode.hpp"

using CASC::Category;
using CASC::CLTBMode;

namespace {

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

} // namespace
