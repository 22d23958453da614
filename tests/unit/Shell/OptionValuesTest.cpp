// Option values: what each value class accepts, what a refused text leaves
// behind (always the old value), the printed forms and that they read back,
// and the choice options' names.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"

using Shell::Options;

namespace {

// Gives the message of a user error, or "no error" when f returns normally. A value class that
// refuses a text by returning false, without throwing, also ends up as "no error", since the
// result is dropped.
vstring userError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Lib::UserErrorException& e) {
    return e.msg();
  }
  return "no error";
}

} // namespace

TEST(TimeLimitOption, ParsesUnitsIntoDeciseconds)
{
  struct Case { const char* text; int deciseconds; };
  // A bare number means seconds and the result is in tenths: "1.5m" is 1.5 * 60 * 10 = 900. Case
  // matters, as D is a day and d a tenth of a second. A positive time below one tenth becomes 1,
  // not 0: "0.04" is 0.4 tenths and gives 1. A unit without a number counts as 0.
  for (auto c : std::initializer_list<Case>{{"60", 600}, {"60s", 600}, {"5m", 3000}, {"2h", 72000},
                                            {"1D", 864000}, {"15d", 15}, {"600d", 600}, {"1.5m", 900},
                                            {"0", 0}, {"0.05", 1}, {"s", 0}, {"0.04", 1}, {"0.4d", 1},
                                            {"0.01", 1}, {"1e-30", 1}, {"0.0001m", 1}, {"0d", 0}, {"0.0", 0}}) {
    Options::TimeLimitOptionValue v("time_limit", "t", 600);
    ASSERT_TRUE(v.setValue(c.text)) << c.text;
    EXPECT_EQ(v.actualValue, c.deciseconds) << c.text;
  }
}

TEST(TimeLimitOption, RefusesBadTextsWithUserErrorAndKeepsValue)
{
  // Besides malformed texts this covers values that cannot be stored: "1e12" seconds would be 1e13
  // tenths, far beyond an int. Negative times are refused even where they would round to zero, as
  // with "-0.04".
  for (const char* text : {"abc", "", "5x", "inf", "nan", "1e12", "-1e12", "-1", "-0.04", "-1d", "-2m"}) {
    Options::TimeLimitOptionValue v("time_limit", "t", 600);
    // Unlike the other value classes tested here, this one reports a bad text by throwing, not by
    // returning false.
    EXPECT_EQ(userError([&] { v.setValue(text); }), vstring("wrong value for time limit: ") + text) << text;
    EXPECT_EQ(v.actualValue, 600) << text;
  }
  Options::TimeLimitOptionValue v("time_limit", "t", 600);
  vstring tooLong(128, '1');
  EXPECT_EQ(userError([&] { v.setValue(tooLong); }), "wrong value for time limit: " + tooLong);
}

TEST(TimeLimitOption, PrintsDecisecondsWithUnitLetterThatReadsBack)
{
  Options::TimeLimitOptionValue v("time_limit", "t", 600);
  EXPECT_EQ(v.getStringOfActual(), "600d");
  ASSERT_TRUE(v.setValue("90"));
  EXPECT_EQ(v.getStringOfActual(), "900d");
  Options::TimeLimitOptionValue w("time_limit", "t", 0);
  // The unit letter is what makes the printed form readable again: "900d" gives 900, while "900"
  // would be taken as seconds and give 9000.
  ASSERT_TRUE(w.setValue(v.getStringOfActual()));
  EXPECT_EQ(w.actualValue, 900);
}

TEST(BoolOption, AcceptsExactlyOnTrueOffFalse)
{
  struct Case { const char* text; bool ok; bool value; };
  for (auto c : std::initializer_list<Case>{{"on", true, true}, {"true", true, true}, {"off", true, false},
                                            {"false", true, false}, {"On", false, false}, {"1", false, false},
                                            {"TRUE", false, false}, {"yes", false, false}, {"", false, false}}) {
    Options::BoolOptionValue v("b", "", false);
    // Starting from the opposite value shows that an accepted text really writes the value. For a
    // refused text it gives something to find unchanged.
    v.actualValue = !c.value;
    bool before = v.actualValue;
    EXPECT_EQ(v.setValue(c.text), c.ok) << c.text;
    EXPECT_EQ(v.actualValue, c.ok ? c.value : before) << c.text;
  }
  Options::BoolOptionValue v("b", "", true);
  EXPECT_EQ(v.getStringOfActual(), "on");
  v.actualValue = false;
  EXPECT_EQ(v.getStringOfActual(), "off");
}

TEST(NumberOptions, AcceptAndRefuseByTheirRange)
{
  Options::IntOptionValue i("i", "", 7);
  EXPECT_TRUE(i.setValue("+10"));
  EXPECT_EQ(i.actualValue, 10);
  // Blanks before a number are accepted, while blanks after it are refused, as "10 " in the loop
  // below shows.
  EXPECT_TRUE(i.setValue(" 10"));
  EXPECT_TRUE(i.setValue("-2147483648"));
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the smallest int
  // cannot be written as one negated int literal.
  EXPECT_EQ(i.actualValue, -2147483647 - 1);
  for (const char* bad : {"10 ", "1e3", "2147483648", "", "x"}) {
    i.actualValue = 5;
    EXPECT_FALSE(i.setValue(bad)) << bad;
    EXPECT_EQ(i.actualValue, 5) << bad;
  }

  Options::UnsignedOptionValue u("u", "", 3);
  // The largest accepted value is that of a signed int, not of an unsigned one: 2147483648 is
  // refused below.
  EXPECT_TRUE(u.setValue("2147483647"));
  EXPECT_EQ(u.actualValue, 2147483647u);
  EXPECT_FALSE(u.setValue("-1"));
  EXPECT_FALSE(u.setValue("2147483648"));
  EXPECT_EQ(u.actualValue, 2147483647u);

  Options::LongOptionValue l("l", "", 0);
  // Nine billion does not fit in 32 bits, so this shows that the value is not cut down to an int
  // on the way.
  EXPECT_TRUE(l.setValue("9000000000"));
  EXPECT_FALSE(l.setValue("12x"));
  EXPECT_EQ(l.actualValue, 9000000000L);

  Options::FloatOptionValue f("f", "", 1.0f);
  EXPECT_TRUE(f.setValue("1e3"));
  EXPECT_EQ(f.actualValue, 1000.0f);
  // An empty text is read as 0 here, whereas the int option above refuses it.
  EXPECT_TRUE(f.setValue(""));
  EXPECT_EQ(f.actualValue, 0.0f);
  f.actualValue = 2.5f;
  for (const char* bad : {"inf", "nan", "1e300", "1.5x"}) {
    EXPECT_FALSE(f.setValue(bad)) << bad;
    EXPECT_EQ(f.actualValue, 2.5f) << bad;
  }
  f.actualValue = 1234567.0f;
  // Printing keeps six significant digits, so a float with more digits does not read back exactly:
  // this text stands for 1234570.
  EXPECT_EQ(f.getStringOfActual(), "1.23457e+06");
}

TEST(StringOption, EmptyMarker)
{
  Options::StringOptionValue s("s", "", "x");
  EXPECT_TRUE(s.setValue("<empty>"));
  EXPECT_EQ(s.actualValue, "");
  EXPECT_EQ(s.getStringOfActual(), "<empty>");
  // Blanks at both ends belong to the value and are not trimmed.
  EXPECT_TRUE(s.setValue(" a b "));
  EXPECT_EQ(s.actualValue, " a b ");
}

TEST(SelectionOption, AcceptsExactlyTheSelectionNumbersAndTheirNegations)
{
  const int valid[] = {0, 1, 2, 3, 4, 10, 11, 1002, 1003, 1004, 1010, 1011};
  // The range goes past the largest valid number, 1011, on both sides, so the gaps between valid
  // numbers and the values beyond them are all tried.
  for (int n = -1100; n <= 1100; n++) {
    bool expected = false;
    for (int v : valid) {
      expected = expected || n == v || n == -v;
    }
    Options::SelectionOptionValue s("selection", "s", 10);
    EXPECT_EQ(s.setValue(Lib::Int::toString(n)), expected) << n;
    EXPECT_EQ(s.actualValue, expected ? n : 10) << n;
  }
  Options::SelectionOptionValue s("selection", "s", 10);
  // The smallest int has no positive counterpart in the same type, so it is an edge case for a
  // check that looks at the number without its sign.
  EXPECT_FALSE(s.setValue("-2147483648"));
  EXPECT_FALSE(s.setValue("ten"));
  EXPECT_EQ(s.actualValue, 10);
}

TEST(RatioOption, ReadsBothNumbersOrNothing)
{
  struct Case { const char* text; bool ok; int left; int right; };
  // A single number is the right side, with 1 on the left: "5" gives 1:5. Zero is allowed on one
  // side but not on both, and a negative number on neither. For refused texts the expected pair is
  // 7 and 8, the values put in beforehand.
  for (auto c : std::initializer_list<Case>{{"2:3", true, 2, 3}, {"5", true, 1, 5}, {"0", true, 1, 0},
                                            {"0:1", true, 0, 1}, {"1:0", true, 1, 0}, {"-0:1", true, 0, 1},
                                            {"2147483647:2147483647", true, 2147483647, 2147483647},
                                            {":3", false, 7, 8}, {"2:", false, 7, 8}, {"1:2:3", false, 7, 8},
                                            {"abc", false, 7, 8}, {"", false, 7, 8}, {"0:0", false, 7, 8},
                                            {"-0:+0", false, 7, 8}, {"-1:0", false, 7, 8}, {"-1:1", false, 7, 8},
                                            {"1:-1", false, 7, 8}, {"0:-1", false, 7, 8}, {"-2:-3", false, 7, 8},
                                            {"-1", false, 7, 8}, {"-2147483648:1", false, 7, 8}}) {
    Options::RatioOptionValue r("age_weight_ratio", "awr", 1, 1, ':');
    // Neither 7 nor 8 is a default, so a text that fails halfway, such as "2:", would be noticed
    // if it had already written its left number.
    r.actualValue = 7;
    r.actualRightValue = 8;
    EXPECT_EQ(r.setValue(c.text), c.ok) << c.text;
    EXPECT_EQ(r.actualValue, c.left) << c.text;
    EXPECT_EQ(r.actualRightValue, c.right) << c.text;
  }
  Options::RatioOptionValue r("age_weight_ratio", "awr", 1, 1, ':');
  EXPECT_EQ(r.getStringOfActual(), "1:1");
  EXPECT_TRUE(r.isDefault());
  ASSERT_TRUE(r.setValue("5"));
  EXPECT_FALSE(r.isDefault());
  Options::RatioOptionValue slash("inst_gen_resolution_ratio", "igrr", 1, 1, '/');
  ASSERT_TRUE(slash.setValue("2/3"));
  EXPECT_EQ(slash.getStringOfActual(), "2/3");
  // The separator is fixed for each option, so a ratio written with the other one is refused.
  EXPECT_FALSE(slash.setValue("2:3"));
  EXPECT_FALSE(slash.setValue("0/0"));
  EXPECT_EQ(slash.getStringOfActual(), "2/3");
  EXPECT_FALSE(slash.setValue("-1/1"));
  EXPECT_EQ(slash.getStringOfActual(), "2/3");
  // Of the refused texts only two numbers that are no ratio (two zeros, a
  // negative one) are a value no list may pass over.
  for (const char* unusable : {"0/0", "-1/1", "1/-1", "0/-1", "-5"}) {
    EXPECT_TRUE(slash.isUnusableValue(unusable)) << unusable;
  }
  // With "/" as separator "0:0" is simply unreadable, not an unusable pair. The option that uses
  // ":" judges the same text the other way, as the last two checks show.
  for (const char* other : {"0:0", "-1:1", "abc", "0/1", "1/0", "1/2/3"}) {
    EXPECT_FALSE(slash.isUnusableValue(other)) << other;
  }
  EXPECT_TRUE(r.isUnusableValue("0:0"));
  EXPECT_TRUE(r.isUnusableValue("-1:1"));
}

TEST(NonGoalWeightOption, KeepsHundredthsFraction)
{
  Options::NonGoalWeightOptionValue w("nongoal_weight_coefficient", "nwc", 1.0f);
  EXPECT_EQ(w.numerator, 1);
  EXPECT_EQ(w.denominator, 1);
  ASSERT_TRUE(w.setValue("1.5"));
  EXPECT_EQ(w.actualValue, 1.5f);
  // The fraction is the value in hundredths and is not reduced: 1.5 gives 150/100. Only the
  // untouched default above is held as 1/1.
  EXPECT_EQ(w.numerator, 150);
  EXPECT_EQ(w.denominator, 100);
  EXPECT_EQ(w.getStringOfActual(), "1.5");
  // Zero and negative numbers are refused along with unreadable ones, and "1e30" would overflow
  // the numerator. After each refusal fraction and value both have to be the old ones, so they
  // cannot drift apart.
  for (const char* bad : {"0", "-1", "abc", "nan", "inf", "1e30"}) {
    EXPECT_FALSE(w.setValue(bad)) << bad;
    EXPECT_EQ(w.numerator, 150) << bad;
    EXPECT_EQ(w.actualValue, 1.5f) << bad;
  }
}

TEST(InputFileOption, SetsProblemNameFromFileName)
{
  struct Case { const char* path; const char* name; };
  // The name is what follows the last slash, cut at its last dot: "dir/a.b.p" gives "a.b". A path
  // ending in a slash gives an empty name, which still replaces the old one.
  for (auto c : std::initializer_list<Case>{{"Problems/PUZ/PUZ001+1.p", "PUZ001+1"},
                                            {"x.p", "x"},
                                            {"dir/a.b.p", "a.b"},
                                            {"dir/", ""},
                                            {"foo", "foo"}}) {
    Options opts;
    opts.setProblemName("old");
    opts.set("input_file", c.path);
    EXPECT_EQ(opts.inputFile(), c.path);
    EXPECT_EQ(opts.problemName(), c.name) << c.path;
  }
  Options opts;
  opts.setProblemName("old");
  // An empty path, unlike "dir/", leaves the problem name as it was.
  opts.set("input_file", "");
  EXPECT_EQ(opts.problemName(), "old");
}

TEST(ChoiceOption, MatchesNamesExactly)
{
  Options::ChoiceOptionValue<Options::Condensation> c("condensation", "cond", Options::Condensation::OFF);
  // Set to ON so that a refused text that reset the option to its default, OFF, would be noticed.
  c.actualValue = Options::Condensation::ON;
  for (const char* bad : {"Off", "of", " off", ""}) {
    EXPECT_FALSE(c.setValue(bad)) << bad;
    EXPECT_EQ(c.actualValue, Options::Condensation::ON);
  }
  EXPECT_TRUE(c.setValue("off"));
  EXPECT_EQ(static_cast<unsigned>(c.actualValue), 1u);

  Options::ChoiceOptionValue<Options::EqualityProxy> ep("equality_proxy", "ep", Options::EqualityProxy::OFF);
  // One name is the beginning of the other, so a match by prefix could pick the wrong value. Both
  // are tried to rule this out.
  EXPECT_TRUE(ep.setValue("RS"));
  EXPECT_EQ(ep.actualValue, Options::EqualityProxy::RS);
  EXPECT_TRUE(ep.setValue("R"));
  EXPECT_EQ(ep.actualValue, Options::EqualityProxy::R);

  Options::ChoiceOptionValue<Options::Mode> m("mode", "", Options::Mode::TOLMARA);
  EXPECT_EQ(m.getStringOfValue(Options::Mode::TOLMARA), "tolmara");
  // The position of a name in the list is the number of its enumerator, so "tolmara" at 15 has to
  // agree with Mode::TOLMARA.
  EXPECT_EQ(m.choices.find("tolmara"), 15);
  EXPECT_EQ(m.choices.find("axiom_selection"), 0);
  EXPECT_TRUE(m.setValue("tarvex"));
  EXPECT_EQ(static_cast<unsigned>(m.actualValue), 14u);
}

TEST(ChoiceNames, EveryEnumerationHasItsNamesInOrder)
{
  // Spot checks of the orders that are not alphabetical, and list lengths.
  EXPECT_EQ(Options::choiceNames<Options::RandomStrategy>()[0], "on");
  EXPECT_EQ(Options::choiceNames<Options::RandomStrategy>()[3], "nocheck");
  EXPECT_EQ(Options::choiceNames<Options::LTBLearning>()[1], "off");
  EXPECT_EQ(Options::choiceNames<Options::ExtensionalityResolution>()[3], "off");
  EXPECT_EQ(Options::choiceNames<Options::CCUnsatCores>()[2], "all");
  EXPECT_EQ(Options::choiceNames<Options::SplittingMinimizeModel>()[2], "all");
  EXPECT_EQ(Options::choiceNames<Options::FMBSymbolOrders>()[0], "occurence");
  EXPECT_EQ(Options::choiceNames<Options::Mode>().length(), 16u);
  EXPECT_EQ(Options::choiceNames<Options::BPAssignmentSelector>().length(), 10u);
  EXPECT_EQ(Options::choiceNames<Options::BPVariableSelector>().length(), 8u);
  EXPECT_EQ(Options::choiceNames<Options::EqualityProxy>().length(), 5u);
  EXPECT_EQ(Options::choiceNames<Options::Instantiation>().length(), 2u);
  EXPECT_EQ(Options::choiceNames<Options::URResolution>()[0], "ec_only");
  EXPECT_EQ(Options::choiceNames<Options::SplittingLiteralPolarityAdvice>()[1], "true");
}
