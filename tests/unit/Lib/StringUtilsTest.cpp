// StringUtils: splitting, equalities and lists of them, numeral recognition,
// character replacement and suffix sanitising.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/VString.hpp"

using Lib::StringUtils;

namespace {

typedef Lib::DHMap<vstring, vstring, Lib::Hash, Lib::Hash> PairMap;

std::vector<vstring> contents(const Lib::Stack<vstring>& s)
{
  std::vector<vstring> res;
  for (size_t i = 0; i < s.size(); i++) {
    res.push_back(s[i]);
  }
  return res;
}

} // namespace

TEST(StringUtilsSplit, GivesOnePartMoreThanDelimiters)
{
  struct Case { const char* text; std::vector<vstring> parts; };
  for (const Case& c : std::initializer_list<Case>{
         {"a,b,,c", {"a", "b", "", "c"}},
         {"", {""}},
         {",a,", {"", "a", ""}},
         {"abc", {"abc"}},
         {",", {"", ""}}}) {
    Lib::Stack<vstring> parts;
    StringUtils::splitStr(c.text, ',', parts);
    EXPECT_EQ(contents(parts), c.parts) << c.text;
  }
}

TEST(StringUtilsSplit, AppendsAfterWhatTheStackHeld)
{
  Lib::Stack<vstring> parts;
  parts.push("old");
  StringUtils::splitStr("x:y", ':', parts);
  EXPECT_EQ(contents(parts), (std::vector<vstring>{"old", "x", "y"}));
}

TEST(StringUtilsEquality, ReadsExactlyOneSign)
{
  struct Case { const char* text; bool ok; const char* left; const char* right; };
  for (const Case& c : std::initializer_list<Case>{
         {"x=1", true, "x", "1"},
         {"=1", true, "", "1"},
         {"x=", true, "x", ""},
         {"x", false, "L", "R"},
         {"x=1=2", false, "L", "R"}}) {
    vstring left = "L";
    vstring right = "R";
    EXPECT_EQ(StringUtils::readEquality(c.text, '=', left, right), c.ok) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
    EXPECT_EQ(right, c.right) << c.text;
  }
}

TEST(StringUtilsEqualities, ReadsEveryPair)
{
  PairMap map;
  ASSERT_TRUE(StringUtils::readEqualities("a=1:b=2", ':', '=', map));
  EXPECT_EQ(map.size(), 2);
  EXPECT_EQ(map.get("a"), "1");
  EXPECT_EQ(map.get("b"), "2");
}

TEST(StringUtilsEqualities, NameGivenTwiceKeepsFirstValue)
{
  PairMap map;
  ASSERT_TRUE(StringUtils::readEqualities("a=1:a=2", ':', '=', map));
  EXPECT_EQ(map.size(), 1);
  EXPECT_EQ(map.get("a"), "1");
}

TEST(StringUtilsEqualities, FailureKeepsPairsAfterTheFaultyPart)
{
  PairMap map;
  EXPECT_FALSE(StringUtils::readEqualities("a=1:b", ':', '=', map));
  EXPECT_EQ(map.size(), 0);

  EXPECT_FALSE(StringUtils::readEqualities("a=1:b:c=3", ':', '=', map));
  EXPECT_FALSE(map.find("a"));
  EXPECT_EQ(map.get("c"), "3");
}

TEST(StringUtilsNumerals, PositiveInteger)
{
  for (const char* s : {"0", "120", "7"}) {
    EXPECT_TRUE(StringUtils::isPositiveInteger(s)) << s;
  }
  for (const char* s : {"007", "-1", "1.5", "+1", " 1", "1 ", "00", ""}) {
    EXPECT_FALSE(StringUtils::isPositiveInteger(s)) << s;
  }
}

TEST(StringUtilsNumerals, PositiveDecimal)
{
  for (const char* s : {"0", "0.", "0.25", "5.", "17", "12.75"}) {
    EXPECT_TRUE(StringUtils::isPositiveDecimal(s)) << s;
  }
  for (const char* s : {"00.5", "05", ".5", "1.2.3", "1e5", "-1", "0.5.", ""}) {
    EXPECT_FALSE(StringUtils::isPositiveDecimal(s)) << s;
  }
}

TEST(StringUtilsReplace, ReplacesEveryOccurrence)
{
  EXPECT_EQ(StringUtils::replaceChar("a-b-c", '-', '_'), "a_b_c");
  EXPECT_EQ(StringUtils::replaceChar("", '-', '_'), "");
  // A long string after a short one grows the shared buffer.
  vstring longText(1000, '-');
  EXPECT_EQ(StringUtils::replaceChar(longText, '-', '+'), vstring(1000, '+'));
  EXPECT_EQ(StringUtils::replaceChar("x-y", '-', '.'), "x.y");
}

TEST(StringUtilsSanitize, ReplacesTheEightCharacters)
{
  EXPECT_EQ(StringUtils::sanitizeSuffix("f(a,b).x"), "f_a_b__x");
  EXPECT_EQ(StringUtils::sanitizeSuffix("\"$%'(),."), "________");
  EXPECT_EQ(StringUtils::sanitizeSuffix("a-b#c_d"), "a-b#c_d");
}

TEST(StringUtilsReplace, ZeroCharactersAreCopiedToo)
{
  // A longer string first leaves other characters in the shared buffer.
  StringUtils::replaceChar("zzzzzzzz", 'q', 'q');
  vstring withZero("a\0b-c", 5);
  EXPECT_EQ(StringUtils::replaceChar(withZero, '-', '_'), vstring("a\0b_c", 5));
  StringUtils::sanitizeSuffix("zzzzzzzz");
  EXPECT_EQ(StringUtils::sanitizeSuffix(vstring("(\0)", 3)), vstring("_\0_", 3));
}
