// StringUtils: splitting, equalities and lists of them, numeral recognition,
// character replacement, suffix sanitising, the escape of input text and its
// reverse, and the writing of bytes as TPTP quoted text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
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

/** Every text of up to four characters over a backslash, x, a, 0, a quote of each kind, LF and the bytes 0x85 and 0xC2. */
const std::vector<vstring>& allShortTexts()
{
  static std::vector<vstring> texts;
  if (texts.empty()) {
    const char alphabet[] = {'\\', 'x', 'a', '0', '\'', '"', '\n', '\x85', '\xc2'};
    texts.push_back("");
    for (size_t from = 0; texts.size() < 1 + 9 + 81 + 729 + 6561; ) {
      size_t to = texts.size();
      for (size_t i = from; i < to; i++) {
        for (char c : alphabet) {
          texts.push_back(texts[i] + c);
        }
      }
      from = to;
    }
  }
  return texts;
}

/** Whether @b body may stand between the quotes of a TPTP quoted atom (quote ') or distinct object (quote "). */
bool validTptpBody(const vstring& body, char quote)
{
  for (size_t i = 0; i < body.size(); i++) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (c < 32 || c > 126 || c == static_cast<unsigned char>(quote)) {
      return false;
    }
    if (c == '\\') {
      if (i + 1 == body.size() || (body[i + 1] != '\\' && body[i + 1] != quote)) {
        return false;
      }
      i++;
    }
  }
  return true;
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

TEST(StringUtilsEscape, WritesEveryLineBreakAndControlCharacterVisibly)
{
  struct Case { vstring text; char quote; const char* escaped; };
  for (const Case& c : std::initializer_list<Case>{
         {"plain text", 0, "plain text"},
         {"", 0, ""},
         {"a\nb", 0, "a\\nb"},
         {"a\rb", 0, "a\\rb"},
         {"a\tb", 0, "a\\tb"},
         {vstring("a\0b", 3), 0, "a\\x00b"},
         {"\x01\x1f\x7f", 0, "\\x01\\x1f\\x7f"},
         {"\x0b\x0c\x1b", 0, "\\x0b\\x0c\\x1b"},
         {"a\xc2\x85" "b", 0, "a\\u0085b"},
         {"a\xe2\x80\xa8" "b", 0, "a\\u2028b"},
         {"a\xe2\x80\xa9" "b", 0, "a\\u2029b"},
         // Other UTF-8 text stays; a byte that is no part of valid UTF-8 (of an
         // incomplete sequence, a lone continuation byte such as 0x85, which
         // Latin-1 reads as a line end, an overlong form or a surrogate) does not.
         {"caf\xc3\xa9 \xe2\x80\xa7 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", 0,
          "caf\xc3\xa9 \xe2\x80\xa7 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
         {"a \xc2", 0, "a \\xc2"},
         {"\xe2\x80", 0, "\\xe2\\x80"},
         {"ev\x85SZS", 0, "ev\\x85SZS"},
         {"\xc0\xaf \xe0\x9f\xbf \xed\xa0\x80 \xf4\x90\x80\x80 \xff", 0,
          "\\xc0\\xaf \\xe0\\x9f\\xbf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xff"},
         {"\xc3\xa9\x85\xc3\xa9", 0, "\xc3\xa9\\x85\xc3\xa9"},
         // A backslash is doubled, so no escape can be forged by the text.
         {"a\\nb", 0, "a\\\\nb"},
         {"\\", 0, "\\\\"},
         {"x\nSZS status Satisfiable", 0, "x\\nSZS status Satisfiable"},
         // Quotes are left alone unless the text is the body of a quoted form.
         {"it's \"so\"", 0, "it's \"so\""},
         {"it's \"so\"", '\'', "it\\'s \"so\""},
         {"it's \"so\"", '"', "it's \\\"so\\\""},
         {"a'\\\n", '\'', "a\\'\\\\\\n"}}) {
    vstring text = c.text;
    EXPECT_EQ(StringUtils::escape(text, c.quote), c.escaped) << text;
    EXPECT_EQ(StringUtils::needsEscape(text, c.quote), text != c.escaped) << text;
    Lib::vostringstream out;
    StringUtils::writeEscaped(out, text, c.quote);
    EXPECT_EQ(out.str(), c.escaped) << text;
    vstring escaped = c.escaped;
    EXPECT_EQ(StringUtils::findControlCharacter(escaped), vstring::npos) << escaped;
  }
}

TEST(StringUtilsEscape, FindsTheFirstControlCharacterAndItsLength)
{
  struct Case { vstring text; size_t index; size_t length; };
  for (const Case& c : std::initializer_list<Case>{
         {"plain", vstring::npos, 0},
         {"ab\ncd\n", 2, 1},
         {"\x7f", 0, 1},
         {"x\xc2\x85", 1, 2},
         {"xy\xe2\x80\xa8", 2, 3},
         {"\xe2\x80\xa9\n", 0, 3},
         {"caf\xc3\xa9\\", vstring::npos, 0}}) {
    EXPECT_EQ(StringUtils::findControlCharacter(c.text), c.index) << c.text;
    if (c.index != vstring::npos) {
      EXPECT_EQ(StringUtils::controlCharacterLength(c.text, c.index), c.length) << c.text;
    }
  }
}

TEST(StringUtilsEscape, DistinctTextsStayDistinct)
{
  // The texts a reader might be given for two different symbols.
  std::vector<vstring> texts = {"a\nb", "a\\nb", "a\\\\nb", "a\\\nb", "a\xe2\x80\xa8" "b", "a\\u2028b", "a\x0a" "b\\",
                                "a\x85", "a\\x85", "a\xc2\x85"};
  for (size_t i = 0; i < texts.size(); i++) {
    for (size_t j = i + 1; j < texts.size(); j++) {
      if (texts[i] != texts[j]) {
        EXPECT_NE(StringUtils::escape(texts[i]), StringUtils::escape(texts[j])) << texts[i] << " / " << texts[j];
      }
    }
  }
}

TEST(StringUtilsEscape, UnescapeGivesBackTheText)
{
  for (char quote : {'\0', '\'', '"'}) {
    for (const vstring& text : allShortTexts()) {
      EXPECT_EQ(StringUtils::unescape(StringUtils::escape(text, quote)), text) << text;
    }
  }
  // A backslash that begins no escape stands for itself.
  EXPECT_EQ(StringUtils::unescape("a\\qb\\x4\\u12"), "a\\qb\\x4\\u12");
}

TEST(StringUtilsTptpQuote, WritesAnyBytesAsValidQuotedText)
{
  struct Case { vstring text; char quote; const char* quoted; };
  for (const Case& c : std::initializer_list<Case>{
         // What TPTP can quote is quoted as TPTP quotes it, whatever it looks like.
         {"plain text", '\'', "plain text"},
         {"", '\'', ""},
         {"it's \"so\"", '\'', "it\\'s \"so\""},
         {"it's \"so\"", '"', "it's \\\"so\\\""},
         {"a\\b", '\'', "a\\\\b"},
         {"a\\\\b\\", '\'', "a\\\\\\\\b\\\\"},
         {"a\\nb", '\'', "a\\\\nb"},
         {"x\\x41", '\'', "x\\\\x41"},
         {"a\\x0ab", '\'', "a\\\\x0ab"},
         {"a\\\\xy", '\'', "a\\\\\\\\xy"},
         // A byte outside printable ASCII is the text \xHH, its backslash escaped.
         {"a\nb", '\'', "a\\\\x0ab"},
         {"\r\t\x7f", '\'', "\\\\x0d\\\\x09\\\\x7f"},
         {vstring("a\0b", 3), '\'', "a\\\\x00b"},
         {"caf\xc3\xa9", '\'', "caf\\\\xc3\\\\xa9"},
         {"a\x85", '"', "a\\\\x85"},
         {"a\\\n'", '\'', "a\\\\\\\\x0a\\'"}}) {
    EXPECT_EQ(StringUtils::tptpQuote(c.text, c.quote), c.quoted) << c.text;
    EXPECT_TRUE(validTptpBody(c.quoted, c.quote)) << c.quoted;
  }
}

TEST(StringUtilsTptpQuote, EscapeIsOneToOneAndTptpTextExactlyForPrintableText)
{
  // Every text of up to four characters over the ones that matter: tptpEscape
  // reads back as the text, no two alike; tptpQuote is valid TPTP text, the
  // same as tptpEscape for printable text, and tptpWritable of it.
  for (char quote : {'\'', '"'}) {
    std::set<vstring> seen;
    for (const vstring& text : allShortTexts()) {
      vstring escaped = StringUtils::tptpEscape(text, quote);
      ASSERT_EQ(StringUtils::tptpUnquote(escaped, quote), text) << escaped;
      ASSERT_TRUE(seen.insert(escaped).second) << text << " gives " << escaped << " again";
      bool printable = StringUtils::printableAscii(text);
      ASSERT_EQ(validTptpBody(escaped, quote), printable) << escaped;
      vstring quoted = StringUtils::tptpQuote(text, quote);
      ASSERT_TRUE(validTptpBody(quoted, quote)) << text << " gives " << quoted;
      ASSERT_EQ(quoted, StringUtils::tptpWritable(escaped)) << text;
      if (printable) {
        ASSERT_EQ(quoted, escaped) << text;
      }
    }
  }
}

TEST(StringUtilsTptpQuote, UnquoteResolvesOnlyTheEscapesOfTptp)
{
  struct Case { const char* body; char quote; const char* text; };
  for (const Case& c : std::initializer_list<Case>{
         {"plain", '\'', "plain"},
         {"a\\\\b", '\'', "a\\b"},
         {"it\\'s", '\'', "it's"},
         {"say \\\"hi\\\"", '"', "say \"hi\""},
         // Not an escape of that quote: the backslash stays.
         {"say \\\"hi\\\"", '\'', "say \\\"hi\\\""},
         {"x\\ny", '\'', "x\\ny"}}) {
    EXPECT_EQ(StringUtils::tptpUnquote(c.body, c.quote), c.text) << c.body;
  }
}
