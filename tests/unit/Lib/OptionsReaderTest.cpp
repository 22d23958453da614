// OptionsReader: lists of name=value pairs, the acceptance rules of each kind of
// option, and the printed listing with its default marks.
#include <gtest/gtest.h>

#include <sstream>

#include "Lib/OptionsReader.hpp"

using Lib::EnumReaderBase;
using Lib::OptionsReader;

namespace {

// Targets for one option of each kind, with starting values that the tests use to see whether a
// read took effect. The reader is given the address of each field and a name, and writes through
// that address when it accepts a value. Tests then look at the returned flag, the variable, or the
// text the reader prints from it. The variables must therefore live as long as the reader is used.
struct Vars {
  int a = 0;
  bool b = false;
  unsigned u = 1;
  vstring s = "init";
  float f = 0.5f;
  int e = 0;
};

// The numbers given here are what ends up in the int variable: reading "blue" stores 2.
EnumReaderBase colourReader()
{
  EnumReaderBase rdr;
  rdr.addVal("red", 0);
  rdr.addVal("green", 1);
  rdr.addVal("blue", 2);
  return rdr;
}

void registerAll(OptionsReader& r, Vars& v)
{
  r.registerIntOption(&v.a, "a");
  r.registerBoolOption(&v.b, "b");
  r.registerUnsignedOption(&v.u, "u");
  r.registerStringOption(&v.s, "s");
  r.registerFloatOption(&v.f, "f");
  r.registerEnumOption(&v.e, colourReader(), "e");
}

class OptionsReaderTest : public ::testing::Test {
protected:
  // Each test gets a new fixture, so values read in one do not reach another.
  void SetUp() override { registerAll(reader, vars); }
  OptionsReader reader;
  Vars vars;
};

} // namespace

TEST_F(OptionsReaderTest, AppliesAWholeList)
{
  EXPECT_TRUE(reader.readOptions("a=3:b=on"));
  EXPECT_EQ(vars.a, 3);
  EXPECT_TRUE(vars.b);
}

TEST_F(OptionsReaderTest, MalformedListAppliesNothing)
{
  // The second item has no "=". The valid a=3 in front of it is not applied either, so the whole
  // list must be split before the first value is stored.
  EXPECT_FALSE(reader.readOptions("a=3:b"));
  EXPECT_EQ(vars.a, 0);
  EXPECT_FALSE(vars.b);
}

TEST_F(OptionsReaderTest, RejectsAnInvalidValueInTheList)
{
  // This list is well formed, so it fails on the value of b. Only b is checked afterwards, since
  // the test leaves open whether a was already set.
  EXPECT_FALSE(reader.readOptions("a=3:b=yes"));
  EXPECT_FALSE(vars.b);
  EXPECT_FALSE(reader.readOptions("a=3:zz=1"));
}

TEST_F(OptionsReaderTest, NameGivenTwiceTakesItsFirstValue)
{
  EXPECT_TRUE(reader.readOptions("a=1:a=2"));
  EXPECT_EQ(vars.a, 1);
}

TEST_F(OptionsReaderTest, AcceptanceRulesOfEachKind)
{
  struct Case { const char* name; const char* value; bool ok; };
  // For u, the largest unsigned value is accepted by name or in digits, while 4294967294, one
  // less, is refused. For a, 2147483648 is one above the largest 32-bit int. Strings may contain
  // "=" and ":" because readOption gets name and value separately and has nothing to split.
  for (const Case& c : std::initializer_list<Case>{
         {"u", "7", true}, {"u", "UINT_MAX", true}, {"u", "4294967295", true},
         {"u", "-1", false}, {"u", "4294967294", false},
         {"a", "-12", true}, {"a", "2147483648", false}, {"a", "4x", false},
         {"b", "on", true}, {"b", "off", true}, {"b", "On", false}, {"b", "true", false},
         {"s", "", true}, {"s", "any text=with:marks", true},
         {"f", "2.5", true}, {"f", "x", false},
         {"e", "green", true}, {"e", "purple", false},
         {"unknown", "1", false}}) {
    EXPECT_EQ(reader.readOption(c.name, c.value), c.ok) << c.name << "=" << c.value;
  }
}

TEST_F(OptionsReaderTest, RejectedValueLeavesTheVariable)
{
  // A good value goes in first, so the check can tell a variable left alone from one reset to its
  // starting value.
  ASSERT_TRUE(reader.readOption("u", "7"));
  EXPECT_FALSE(reader.readOption("u", "-1"));
  EXPECT_EQ(vars.u, 7u);
  ASSERT_TRUE(reader.readOption("e", "blue"));
  EXPECT_FALSE(reader.readOption("e", "purple"));
  EXPECT_EQ(vars.e, 2);
  ASSERT_TRUE(reader.readOption("b", "on"));
  EXPECT_FALSE(reader.readOption("b", "yes"));
  EXPECT_TRUE(vars.b);
}

TEST_F(OptionsReaderTest, PrintsValuesAsTheyAreRead)
{
  ASSERT_TRUE(reader.readOption("u", "UINT_MAX"));
  ASSERT_TRUE(reader.readOption("e", "green"));
  ASSERT_TRUE(reader.readOption("a", "-5"));
  // The number is printed even though the word was read; readOption accepts both forms.
  EXPECT_EQ(reader.getOptionStringValue("u"), "4294967295");
  EXPECT_EQ(reader.getOptionStringValue("e"), "green");
  EXPECT_EQ(reader.getOptionStringValue("a"), "-5");
  EXPECT_EQ(reader.getOptionStringValue("b"), "off");
  EXPECT_EQ(reader.getOptionStringValue("f"), "0.5");
  EXPECT_EQ(reader.getOptionStringValue("s"), "init");
  // An unregistered name gives an empty string instead of an error.
  EXPECT_EQ(reader.getOptionStringValue("unknown"), "");
}

TEST(OptionsReaderListing, MarksValuesEqualToTheDefaults)
{
  // Two readers with the same names write to separate variables, so the defaults can be set
  // through readOptions like any other values.
  Vars cur, def;
  OptionsReader current, defaults;
  current.registerIntOption(&cur.a, "a");
  current.registerBoolOption(&cur.b, "b");
  defaults.registerIntOption(&def.a, "a");
  defaults.registerBoolOption(&def.b, "b");
  ASSERT_TRUE(current.readOptions("a=3:b=on"));
  ASSERT_TRUE(defaults.readOptions("b=on"));

  std::ostringstream out;
  current.printOptionValues(out, &defaults, "% ");
  // b is on in both readers and gets the mark, although it differs from its initial false: the
  // comparison is with the second reader. a is 3 against 0 and gets none.
  EXPECT_EQ(out.str(), "% a: 3\n% b: on [default]\n");

  std::ostringstream plain;
  current.printOptionValues(plain);
  EXPECT_EQ(plain.str(), "a: 3\nb: on\n");
}

TEST(EnumReader, CopiesShareTheirNames)
{
  EnumReaderBase rdr = colourReader();
  EnumReaderBase copy = rdr;
  // Added after the copy was made, yet visible through it, so the copy refers to the same names
  // and is no snapshot.
  rdr.addVal("black", 7);
  EXPECT_EQ(copy.getValName(7), "black");
  EXPECT_EQ(copy.getValName(1), "green");
}
