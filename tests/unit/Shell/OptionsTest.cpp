// The options object: lookup by long and short name, copying as text, setting by
// name with its user errors and suggestions, option lists and forced options,
// include path resolution, and strategy strings read and written back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"
#include "Shell/Options.hpp"

using Shell::Options;

namespace {

// Turns the outcome of a call into text that can be compared: the message of a user error, or "no
// error" if f returns. Other exceptions pass through and fail the test.
vstring userError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Lib::UserErrorException& e) {
    return e.msg();
  }
  return "no error";
}

/** The suggestion block as the message must show it: the names found, last first. */
vstring expectedSuggestions(const Lib::Stack<vstring>& found)
{
  // With no similar name the hint about -explain is left out as well, not just the list.
  if (found.isEmpty()) {
    return "";
  }
  vstring res = "\n\tMaybe you meant ";
  if (found.size() > 1) {
    res += "one of:\n\t\t";
  }
  // The index is unsigned, so the test compares before it decrements and the body sees size-1 down
  // to 0. For the names a, b the text is "one of:", then b, then a, with no separator after the
  // last.
  for (size_t i = found.size(); i-- > 0;) {
    res += found[i];
    if (i > 0) {
      res += "\n\t\t";
    }
  }
  return res + "\n\tYou can use -explain <option> to explain an option";
}

} // namespace

TEST(OptionsLookup, FindsByLongThenShortName)
{
  Options opts;
  EXPECT_EQ(opts.getOptionValueByName("sos")->longName, "sos");
  EXPECT_EQ(opts.getOptionValueByName("p")->longName, "proof");
  EXPECT_EQ(opts.getOptionValueByName("bfnt")->longName, "bfnt");
  // Some options have no short name, mode for one; an empty name must not find them.
  EXPECT_EQ(opts.getOptionValueByName(""), nullptr);
  EXPECT_EQ(opts.getOptionValueByName("no_such_option"), nullptr);
  // Declared but not registered: no name reaches it.
  EXPECT_EQ(opts.getOptionValueByName("problem_name"), nullptr);
}

TEST(OptionsLookup, FreshObjectHoldsDefaults)
{
  Options opts;
  EXPECT_EQ(opts.mode(), Options::Mode::TOLMARA);
  // Held in deciseconds, so 600 is one minute.
  EXPECT_EQ(opts.timeLimit(), 600);
  EXPECT_EQ(opts.memoryLimit(), 3000u);
  EXPECT_EQ(opts.testId(), "unspecified_test");
  // No input file: the problem is the standard input's.
  EXPECT_EQ(opts.problemName(), "stdin");
  EXPECT_EQ(opts.inputFile(), "");
  EXPECT_FALSE(opts.timeStatistics());
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::LRS);
  // Later tests lean on this default: a selection that is refused leaves 10 in place.
  EXPECT_EQ(opts.selection(), 10);
  EXPECT_EQ(opts.ageWeightRatioLeft(), 1);
  EXPECT_EQ(opts.ageWeightRatioRight(), 1);
  EXPECT_TRUE(opts.splitting());
  EXPECT_EQ(opts.proof(), Options::Proof::ON);
  EXPECT_EQ(opts.badOption(), Options::BadOption::SOFT);
  EXPECT_EQ(opts.randomStrategy(), Options::RandomStrategy::OFF);
  EXPECT_EQ(opts.naming(), 8);
}

// Because values travel as text, the text must carry its unit. The 90 seconds are held as 900
// deciseconds; if the copy read a bare 900 as seconds, it would hold 9000.
TEST(OptionsCopy, CopiesValuesAsTextAndMarksThemSet)
{
  Options a;
  a.set("time_limit", "90");
  a.set("saturation_algorithm", "otter");
  a.set("age_weight_ratio", "3:2");
  a.set("input_file", "dir/PRB001-1.p");
  Options b(a);
  EXPECT_EQ(b.timeLimit(), 900);
  EXPECT_EQ(b.saturationAlgorithm(), Options::SaturationAlgorithm::OTTER);
  EXPECT_EQ(b.ageWeightRatioLeft(), 3);
  EXPECT_EQ(b.ageWeightRatioRight(), 2);
  // Derived from the input file by dropping the directory and the extension: dir/PRB001-1.p gives
  // PRB001-1.
  EXPECT_EQ(b.problemName(), "PRB001-1");
  // Every option whose text was accepted counts as set, also those never set in a.
  EXPECT_TRUE(b.getOptionValueByName("naming")->isSet);
  EXPECT_FALSE(a.getOptionValueByName("naming")->isSet);

  Options c;
  // Assignment to itself must leave the object alone. Running the usual copy would mark naming as
  // set, which the next line rules out.
  c = c;
  EXPECT_FALSE(c.getOptionValueByName("naming")->isSet);
  c = a;
  EXPECT_EQ(c.timeLimit(), 900);
  // A change to the source after the assignment must not reach the copy, which keeps the default
  // 10.
  a.set("selection", "11");
  EXPECT_EQ(c.selection(), 10);
}

TEST(OptionsCopy, KeepsAProblemNameSetApartFromTheInputFile)
{
  Options a;
  a.set("input_file", "dir/PRB001-1.p");
  // This name keeps its directory and extension, so it differs from what the input file would
  // yield. A copy that derived the name again would hold PRB001-1.
  a.setProblemName("batch/PRB001-1.p");
  Options b(a);
  EXPECT_EQ(b.problemName(), "batch/PRB001-1.p");
  EXPECT_EQ(b.inputFile(), "dir/PRB001-1.p");
  Options c;
  c = a;
  EXPECT_EQ(c.problemName(), "batch/PRB001-1.p");
}

TEST(OptionsCopy, NeverRunsTheDecoder)
{
  Options a;
  a.set("decode", "dis+11_7_268");
  // decode keeps no text of its own; setting it acts on other options at once.
  EXPECT_EQ(a.getOptionValueByName("decode")->getStringOfActual(), "");
  // Decoding stores the strategy string as the test id. Changing it afterwards makes a second
  // decoding visible: the copy would then show the strategy string again instead of "changed".
  a.setTestId("changed");
  Options b(a);
  // test_id travels as any other option; the decode option does not.
  EXPECT_EQ(b.testId(), "changed");
  EXPECT_EQ(b.getOptionValueByName("decode")->getStringOfActual(), "");
}

TEST(SetByName, AssignsByLongAndShortName)
{
  Options opts;
  // A number without a suffix is read as seconds, so "10" is stored as 100 deciseconds.
  opts.set("time_limit", "10");
  EXPECT_EQ(opts.timeLimit(), 100);
  EXPECT_TRUE(opts.getOptionValueByName("time_limit")->isSet);
  Options other;
  other.setShort("t", "20");
  EXPECT_EQ(other.timeLimit(), 200);
  other.setShort("sos", "all");
  EXPECT_EQ(other.sos(), Options::Sos::ALL);
}

TEST(SetByName, StretchedSimulatedTimeLimitStaysAnInt)
{
  // As the portfolio modes stretch a slice's limit; the time-limit parser
  // takes up to 2147483520 deciseconds.
  struct Case {
    // The suffix d gives the limit in deciseconds, so the number is stored as it stands.
    // 2000000000 * 1.05 = 2100000000 still fits an int; 2147483520 * 1.05 is about 2254857696,
    // above INT_MAX, and is held at INT_MAX.
    const char* limit;
    double factor;
    int stretched;
  } cases[] = {{"100d", 1.5, 150},
               {"2000000000d", 1.05, 2100000000},
               {"2147483520d", 1.05, INT_MAX},
               {"2147483520d", 1.5, INT_MAX}};
  for (const Case& c : cases) {
    Options opts;
    opts.set("simulated_time_limit", c.limit);
    opts.stretchSimulatedTimeLimit(c.factor);
    EXPECT_EQ(opts.simulatedTimeLimit(), c.stretched) << c.limit << " " << c.factor;
  }
}

// Values are matched with their case: "off" is accepted for condensation, "Off" is not. A refused
// value leaves the option unset.
TEST(SetByName, RefusedValueIsAUserError)
{
  Options opts;
  EXPECT_EQ(userError([&] { opts.set("condensation", "Off"); }),
            "Off is an invalid value for condensation\nSee help or use explain i.e. tolmara -explain mode");
  EXPECT_FALSE(opts.getOptionValueByName("condensation")->isSet);
  // setShort repeats the name as it was given and ends with a shorter hint than set does.
  EXPECT_EQ(userError([&] { opts.setShort("cond", "Off"); }), "Off is an invalid value for cond, see help");
  // ignore_missing forgives unknown names, not bad values, so the message stays the same.
  opts.set("ignore_missing", "on");
  EXPECT_EQ(userError([&] { opts.set("condensation", "Off"); }),
            "Off is an invalid value for condensation\nSee help or use explain i.e. tolmara -explain mode");
  // This message comes from reading the time text and replaces the general one about an invalid
  // value.
  EXPECT_EQ(userError([&] { opts.set("time_limit", "abc"); }), "wrong value for time limit: abc");
}

TEST(SetByName, ValueWithAControlCharacterIsRefusedAndNamesAreEscaped)
{
  // shortName chooses setShort over set; error is the start of the expected message. Printed raw,
  // the first value would put "SZS status Satisfiable" on a line of its own, which looks like a
  // result.
  struct Case { const char* name; bool shortName; vstring value; const char* error; };
  for (const Case& c : std::initializer_list<Case>{
         {"thanks", false, "x\nSZS status Satisfiable", "x\\nSZS status Satisfiable is an invalid value for thanks: "
                                                          "it holds the control character \\n"},
         {"thanks", false, "x\rSZS", "x\\rSZS is an invalid value for thanks: it holds the control character \\r"},
         {"include", false, "dir\xe2\x80\xa8x", "dir\\u2028x is an invalid value for include: it holds the control "
                                                 "character \\u2028"},
         {"latex_output", false, "a\\b\x7f", "a\\\\b\\x7f is an invalid value for latex_output: it holds the "
                                               "control character \\x7f"},
         {"t", true, "1\n", "1\\n is an invalid value for t: it holds the control character \\n"},
         // Names and values are escaped in the other refusals too.
         {"mode", false, "a\\nb",
          "a\\\\nb is an invalid value for mode\nSee help or use explain i.e. tolmara -explain mode"},
         {"x\nSZS", false, "on", "x\\nSZS is not a valid option"},
         {"x\nSZS", true, "on", "x\\nSZS is not a valid short option (did you mean --?)"}}) {
    // A fresh object per row keeps one refusal from affecting the next. Backslashes are doubled in
    // messages so that a real newline, shown as \n, differs from a typed backslash and n, shown as
    // \\n.
    Options opts;
    vstring error = userError([&] {
      if (c.shortName) {
        opts.setShort(c.name, c.value.c_str());
      } else {
        opts.set(c.name, c.value.c_str());
      }
    });
    // Suggestions of similar names may follow.
    EXPECT_EQ(error.substr(0, std::strlen(c.error)), c.error) << c.name << " " << c.value;
  }
  Options opts;
  // The refusals above happened on other objects, so this is the plain default before a valid
  // value replaces it.
  EXPECT_EQ(opts.thanks(), "Mira");
  // A tab is a control character too; printable text beyond ASCII is not.
  EXPECT_NE(userError([&] { opts.set("thanks", "a\tb"); }), "");
  opts.set("thanks", "Mir\xc3\xa1");
  EXPECT_EQ(opts.thanks(), "Mir\xc3\xa1");
}

TEST(SetByName, UnknownNameSuggestsSimilarNames)
{
  Options opts;
  // Nothing is near enough to this name, so the message ends without a suggestion block.
  EXPECT_EQ(userError([&] { opts.set("zzzzzzzzzzzzzzzz", "1"); }), "zzzzzzzzzzzzzzzz is not a valid option");
  EXPECT_EQ(userError([&] { opts.set("problem_name", "x"); }), "problem_name is not a valid option");
  EXPECT_EQ(userError([&] { opts.set("time_limt", "1"); }),
            "time_limt is not a valid option\n\tMaybe you meant time_limit"
            "\n\tYou can use -explain <option> to explain an option");

  // A one-letter short name: every one-letter short name is one edit away.
  Lib::Stack<vstring> similar = opts.getSimilarOptionNames("q", true);
  // The bounds hold for whatever short names exist: at least five of them, and none longer than
  // two characters, since one edit adds at most one to "q".
  EXPECT_GE(similar.size(), 5u);
  for (size_t i = 0; i < similar.size(); i++) {
    EXPECT_LE(similar[i].size(), 2u) << similar[i];
  }
  EXPECT_EQ(userError([&] { opts.setShort("q", "1"); }),
            "q is not a valid short option (did you mean --?)" + expectedSuggestions(similar));

  // Long names of 8 bytes get suggestions up to distance 3, of 7 bytes up to 2.
  auto suggests = [&](const char* name, const char* candidate) {
    Lib::Stack<vstring> found = opts.getSimilarOptionNames(name, false);
    for (size_t i = 0; i < found.size(); i++) {
      if (found[i] == candidate) {
        return true;
      }
    }
    return false;
  };
  // From "naming", naminXXX takes one replacement and two insertions, 3 edits, which 8 bytes
  // allow. namiXXXX takes 4. With 7 bytes the limit is 2: naminXX takes 2 and passes, namiXXX
  // takes 3 and does not.
  EXPECT_TRUE(suggests("naminXXX", "naming"));
  EXPECT_FALSE(suggests("namiXXXX", "naming"));
  EXPECT_TRUE(suggests("naminXX", "naming"));
  EXPECT_FALSE(suggests("namiXXX", "naming"));
  EXPECT_EQ(opts.getSimilarOptionNames("", false).size(), 0u);

  // The names found are taken from the object and not written out, so the test checks the layout
  // of the message while the set of options may grow.
  Lib::Stack<vstring> several = opts.getSimilarOptionNames("hel", false);
  EXPECT_EQ(userError([&] { opts.set("hel", "on"); }), "hel is not a valid option" + expectedSuggestions(several));
}

TEST(SetByName, IgnoreMissingSkipsUnknownNamesAfterIt)
{
  Options opts;
  // The setting acts from the moment it is made: the same call fails here and passes two lines
  // below.
  EXPECT_NE(userError([&] { opts.set("no_such", "1"); }), "no error");
  opts.set("ignore_missing", "on");
  EXPECT_EQ(userError([&] { opts.set("no_such", "1"); }), "no error");
  EXPECT_EQ(userError([&] { opts.setShort("nosuch", "1"); }), "no error");
}

TEST(OptionLists, ApplyPairsLeftToRight)
{
  Options opts;
  // t and time_limit are the same option, so the later pair wins: 20 seconds, 200 deciseconds. The
  // flag true asks for assignment; false, used further down, asks for a comparison.
  opts.readOptionsString("t=10:time_limit=20:sa=otter", true);
  EXPECT_EQ(opts.timeLimit(), 200);
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::OTTER);
  EXPECT_TRUE(opts.getOptionValueByName("sa")->isSet);

  opts.readOptionsString("", true);
  // A colon at the very end is allowed, unlike one at the start or two in a row.
  opts.readOptionsString("t=30:", true);
  EXPECT_EQ(opts.timeLimit(), 300);
  // A pair is split at its first equals sign, so the value may hold more of them.
  opts.readOptionsString("forbidden_options=a=b", true);
  EXPECT_EQ(opts.forbiddenOptions(), "a=b");
  // A value the option refuses is passed over without a message.
  opts.readOptionsString("sa=bogus:t=40", true);
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::OTTER);
  EXPECT_EQ(opts.timeLimit(), 400);
}

TEST(OptionLists, ReportBadListsAfterApplyingEarlierPairs)
{
  Options opts;
  // The message quotes the rest of the list from where reading stopped. After "t=10:" that is
  // ":s=11", and the pair before it has already taken effect.
  EXPECT_EQ(userError([&] { opts.readOptionsString("t=10::s=11", true); }),
            "bad option specification ':s=11'");
  EXPECT_EQ(opts.timeLimit(), 100);
  EXPECT_EQ(userError([&] { opts.readOptionsString(":t=1", true); }), "bad option specification ':t=1'");
  EXPECT_EQ(userError([&] { opts.readOptionsString("abc", true); }), "bad option specification 'abc'");
  EXPECT_EQ(userError([&] { opts.readOptionsString("nosuch=1", true); }), "option nosuch not known");
  // An empty name counts as an unknown option, not as a malformed list, hence the two blanks in
  // the message.
  EXPECT_EQ(userError([&] { opts.readOptionsString("=1", true); }), "option  not known");
  opts.set("ignore_missing", "on");
  // The unknown pair is passed over and reading goes on, so t=5 still arrives as 50.
  EXPECT_EQ(userError([&] { opts.readOptionsString("nosuch=1:t=5", true); }), "no error");
  EXPECT_EQ(opts.timeLimit(), 50);
}

TEST(OptionLists, TestingFormRejectsHeldValues)
{
  Options opts;
  // With false nothing is assigned; each pair is compared with the value held, here the default
  // lrs, and a match is an error.
  EXPECT_EQ(userError([&] { opts.readOptionsString("sa=lrs", false); }), "option sa uses forbidden value lrs");
  // The comparison is by text: splitting is on, which is written "on", so "true" does not match
  // although it means the same.
  EXPECT_EQ(userError([&] { opts.readOptionsString("splitting=true", false); }), "no error");
  EXPECT_EQ(userError([&] { opts.readOptionsString("splitting=on", false); }),
            "option splitting uses forbidden value on");
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::LRS);
}

TEST(ForcedOptions, CascModesForceTptpProofsAndAxiomNames)
{
  Options opts;
  // In the default mode the proof setting is left as it was.
  opts.setForcedOptionValues();
  EXPECT_EQ(opts.proof(), Options::Proof::ON);
  opts.set("mode", "casc");
  opts.setForcedOptionValues();
  EXPECT_EQ(opts.proof(), Options::Proof::TPTP);
  EXPECT_TRUE(opts.outputAxiomNames());
  // A forced value changes the option without marking it as set by the user.
  EXPECT_FALSE(opts.getOptionValueByName("proof")->isSet);

  Options forced;
  forced.set("mode", "casc_sat");
  forced.set("forced_options", "p=off:t=5");
  forced.setForcedOptionValues();
  // The user's forced list overrides what the mode forces: casc_sat alone would ask for TPTP
  // proofs, but p=off wins.
  EXPECT_EQ(forced.proof(), Options::Proof::OFF);
  EXPECT_EQ(forced.timeLimit(), 50);
}

// Gives each test a scratch directory as its working directory and an unset TPTP variable. Both
// are state of the whole process, so they are saved before the change and put back afterwards.
class IncludeResolution : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp writes the generated name over the six X, so this must be a writable array, not a
    // pointer to a literal.
    char templ[] = "/tmp/tolmara_include_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    _dir = templ;
    // Must run before chdir, or the scratch directory itself would be remembered as the place to
    // return to.
    ASSERT_NE(getcwd(_oldCwd, sizeof(_oldCwd)), nullptr);
    ASSERT_EQ(chdir(_dir.c_str()), 0);
    // Relative paths, so these land in the scratch directory only because chdir came first.
    mkdirs("a/b/Axioms");
    touch("here.ax");
    touch("a/b/Axioms/X.ax");
    const char* tptp = std::getenv("TPTP");
    // An unset variable and an empty one lead to different include paths, so a copy of the text
    // alone would not be enough to restore it.
    _hadTptp = tptp != nullptr;
    if (tptp) {
      _oldTptp = tptp;
    }
    unsetenv("TPTP");
  }
  void TearDown() override
  {
    // Leaves the scratch directory before deleting it, so the process does not stay in a directory
    // that is gone.
    ASSERT_EQ(chdir(_oldCwd), 0);
    std::system(("rm -rf " + _dir).c_str());
    if (_hadTptp) {
      setenv("TPTP", _oldTptp.c_str(), 1);
    } else {
      unsetenv("TPTP");
    }
  }
  // The temporary stream is closed at the end of the statement, so the file is complete when touch
  // returns.
  static void touch(const std::string& path) { std::ofstream(path) << "x\n"; }
  static void mkdirs(const std::string& path) { std::system(("mkdir -p " + path).c_str()); }

  std::string _dir;
  char _oldCwd[4096];
  bool _hadTptp = false;
  std::string _oldTptp;
};

TEST_F(IncludeResolution, FollowsTheFiveStepsInOrder)
{
  Options opts;
  // 1. Absolute paths as written.
  opts.setInclude("/inc");
  // Include is already set here, yet it is not put in front of an absolute path.
  EXPECT_EQ(opts.includeFileName("/abs/X.ax"), "/abs/X.ax");
  // 2. A file under the path itself wins over include.
  EXPECT_EQ(opts.includeFileName("here.ax"), "here.ax");
  // 3. Under include, without testing.
  EXPECT_EQ(opts.includeFileName("Axioms/X.ax"), "/inc/Axioms/X.ax");

  // 4. Under the input file's directory when the file exists there.
  opts.setInclude("");
  // With include empty again, the search goes on to the input file's directory, a/b, which holds
  // Axioms/X.ax but no Axioms/Y.ax.
  opts.setInputFile("a/b/p.p");
  EXPECT_EQ(opts.includeFileName("Axioms/X.ax"), "a/b/Axioms/X.ax");

  // 5. Else under TPTP, or ".".
  EXPECT_EQ(opts.includeFileName("Axioms/Y.ax"), "./Axioms/Y.ax");
  setenv("TPTP", "/tptp", 1);
  EXPECT_EQ(opts.includeFileName("Axioms/Y.ax"), "/tptp/Axioms/Y.ax");
  // An empty variable still counts as given: the path becomes "" + "/" + "Axioms/Y.ax" and not the
  // "./" form used when it is unset.
  setenv("TPTP", "", 1);
  EXPECT_EQ(opts.includeFileName("Axioms/Y.ax"), "/Axioms/Y.ax");

  Options plain;
  // This input file names no directory. X.ax exists only under a/b, so the search falls through to
  // TPTP.
  plain.setInputFile("p.p");
  // The separating slash is added without looking at the end of the variable, hence the double
  // slash in the results.
  setenv("TPTP", "/tptp/", 1);
  EXPECT_EQ(plain.includeFileName("Axioms/X.ax"), "/tptp//Axioms/X.ax");
  Options root;
  root.setInputFile("/p.p");
  EXPECT_EQ(root.includeFileName("Axioms/X.ax"), "/tptp//Axioms/X.ax");
}

TEST(StrategyStrings, DecodeAndEncodeBack)
{
  Options opts;
  // Read from the left: algorithm ins, selection +10, ratio 1 meaning 1:1, the option list
  // spl=off, and time 300.
  opts.set("decode", "ins+10_1_spl=off_300");
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::INST_GEN);
  EXPECT_EQ(opts.selection(), 10);
  EXPECT_EQ(opts.ageWeightRatioLeft(), 1);
  EXPECT_EQ(opts.ageWeightRatioRight(), 1);
  EXPECT_FALSE(opts.splitting());
  // A bare number in the time field counts deciseconds, so 300 stays 300; set("time_limit", "300")
  // would read seconds and store 3000.
  EXPECT_EQ(opts.timeLimit(), 300);
  EXPECT_EQ(opts.testId(), "ins+10_1_spl=off_300");
  // Decoding also turns normalize on, without marking it as set, so it does not appear when the
  // string is written back.
  EXPECT_TRUE(opts.normalize());
  EXPECT_FALSE(opts.getOptionValueByName("normalize")->isSet);
  EXPECT_FALSE(opts.getOptionValueByName("saturation_algorithm")->isSet);
  EXPECT_EQ(opts.generateEncodedOptions(), "ins+10_1_spl=off_300");
}

TEST(StrategyStrings, DecodeFields)
{
  Options opts;
  // The minus sign belongs to the selection, giving -1010, and a ratio of a single number n stands
  // for 1:n, here 1:3.
  opts.readFromEncodedOptions("dis-1010_3_cond=fast:drc=off_19");
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::DISCOUNT);
  EXPECT_EQ(opts.selection(), -1010);
  EXPECT_EQ(opts.ageWeightRatioLeft(), 1);
  EXPECT_EQ(opts.ageWeightRatioRight(), 3);
  EXPECT_EQ(opts.condensation(), Options::Condensation::FAST);
  EXPECT_FALSE(opts.demodulationRedundancyCheck());
  EXPECT_EQ(opts.timeLimit(), 19);

  Options noList;
  noList.readFromEncodedOptions("dis+11_7_268");
  // A left weight of 1 is left out when writing, so 1:7 becomes 7 again, and an empty option list
  // leaves no field behind.
  EXPECT_EQ(noList.generateEncodedOptions(), "dis+11_7_268");

  // An unaccepted selection is ignored; a lone number is selection and ratio.
  Options odd;
  // Selection 5 is not accepted and the default 10 stays, with no error. The time field counts a
  // tenth of what set would read, with a suffix too: 60s gives 60, not 600.
  odd.readFromEncodedOptions("ott+5_2:3_60s");
  EXPECT_EQ(odd.selection(), 10);
  EXPECT_EQ(odd.ageWeightRatioLeft(), 2);
  EXPECT_EQ(odd.ageWeightRatioRight(), 3);
  EXPECT_EQ(odd.timeLimit(), 60);
  Options lone;
  lone.readFromEncodedOptions("lrs+1011_100");
  EXPECT_EQ(lone.selection(), 1011);
  EXPECT_EQ(lone.ageWeightRatioLeft(), 1);
  EXPECT_EQ(lone.ageWeightRatioRight(), 1011);
  // A lone negative number is a ratio with a negative weight, which no source may give.
  Options negative;
  // The message is in the wording of setShort and names awr: the lone number has to serve as the
  // ratio, and there it is refused.
  EXPECT_EQ(userError([&] { negative.readFromEncodedOptions("lrs-1011_100"); }),
            "-1011 is an invalid value for awr, see help");
  Options empty;
  // Two underscores in a row enclose an empty option list, which is accepted and dropped when the
  // string is written again.
  empty.readFromEncodedOptions("lrs+10_5:1__30");
  EXPECT_EQ(empty.generateEncodedOptions(), "lrs+10_5:1_30");
}

TEST(TimeLimits, APositiveLimitIsNeverNoLimitWhereverItIsGiven)
{
  // 0 means no limit; every positive text stores at least one decisecond.
  struct Case { const char* how; const char* text; int timeLimit; int simulatedTimeLimit; };
  // 0.04 seconds is 0.4 deciseconds; cut to an integer it would be 0, which means no limit, so it
  // becomes 1. In a strategy string the text counts a tenth: 19d is 1.9 deciseconds and gives 1,
  // while 268 is 26.8 seconds and gives 268. The untouched option keeps its default, 600 or 0.
  for (auto c : std::initializer_list<Case>{
         {"set", "t=0.04", 1, 0},                 {"set", "t=0.4d", 1, 0},
         {"set", "t=0.01", 1, 0},                 {"set", "t=0", 0, 0},
         {"set", "t=0.05", 1, 0},                 {"set", "stl=0.04", 600, 1},
         {"forced", "t=0.04", 1, 0},              {"forced", "stl=0.4d", 600, 1},
         {"decode", "dis+10_1_0.5", 1, 0},        {"decode", "dis+10_1_9d", 1, 0},
         {"decode", "dis+10_1_0.1", 1, 0},        {"decode", "dis+10_1_0.04", 1, 0},
         {"decode", "dis+10_1_0", 0, 0},          {"decode", "dis+10_1_268", 268, 0},
         {"decode", "dis+10_1_19d", 1, 0},        {"decode", "dis+10_1_stl=0.01_30", 30, 1}}) {
    Options opts;
    vstring text = c.text;
    vstring row = vstring(c.how) + " " + text;
    if (vstring(c.how) == "decode") {
      opts.set("decode", text);
    } else if (vstring(c.how) == "forced") {
      // Setting forced_options only stores the text; its pairs take effect in the call that
      // follows.
      opts.set("forced_options", text);
      opts.setForcedOptionValues();
    } else {
      opts.readOptionsString(text, true);
    }
    EXPECT_EQ(opts.timeLimit(), c.timeLimit) << row;
    EXPECT_EQ(opts.simulatedTimeLimit(), c.simulatedTimeLimit) << row;
  }
}

TEST(TimeLimits, ARefusedSimulatedTimeLimitNamesItsOption)
{
  Options opts;
  EXPECT_EQ(userError([&] { opts.set("simulated_time_limit", "abc"); }), "wrong value for simulated_time_limit: abc");
  // Even when reached by its short name, the option is reported under its long one.
  EXPECT_EQ(userError([&] { opts.setShort("stl", "-1"); }), "wrong value for simulated_time_limit: -1");
  EXPECT_EQ(userError([&] { opts.readFromEncodedOptions("dis+10_1_stl=5x_10"); }),
            "wrong value for simulated_time_limit: 5x");
  EXPECT_EQ(userError([&] { opts.set("forced_options", "stl=abc"); opts.setForcedOptionValues(); }),
            "wrong value for simulated_time_limit: abc");
  // time_limit keeps its own words.
  EXPECT_EQ(userError([&] { opts.setShort("t", "5x"); }), "wrong value for time limit: 5x");
}

TEST(StrategyStrings, MalformedStringsAreUserErrors)
{
  // The first two have all their fields but start with tab, which is not accepted here. The others
  // lack a field, a number or the sign, or are too short. In each case the message quotes the
  // complete string.
  for (const char* bad : {"tab+10_1_x=y_10", "tab+10_1_spl=off:tfsr=off:tgawr=4/1:tglr=1/20:tipr=off_112",
                          "dis+10", "dis_5", "dis+_10", "dis*10_1_5", "di"}) {
    Options opts;
    EXPECT_EQ(userError([&] { opts.readFromEncodedOptions(bad); }), vstring("bad test id ") + bad) << bad;
  }
  Options opts;
  EXPECT_EQ(userError([&] { opts.set("decode", "tab+10_1_x=y_10"); }), "bad test id tab+10_1_x=y_10");
  // Once the outline of the string is accepted, a bad time or an unknown option is reported in its
  // own words, without "bad test id".
  EXPECT_EQ(userError([&] { opts.readFromEncodedOptions("dis+10_1_abc"); }), "wrong value for time limit: abc");
  EXPECT_EQ(userError([&] { opts.readFromEncodedOptions("dis+10_1_nosuch=1_10"); }), "option nosuch not known");
}

TEST(StrategyStrings, EncodeWritesOnlySetNonDefaultOptions)
{
  Options opts;
  opts.set("selection", "-11");
  opts.set("age_weight_ratio", "5:1");
  opts.set("condensation", "off");
  opts.set("mode", "casc");
  opts.set("include", "/x");
  opts.set("time_limit", "7");
  opts.setNormalize(true);
  // Algorithm, selection, ratio and time have fixed places and are written even at their defaults,
  // as lrs is here. condensation was set, but to its default, so it is left out, as are mode,
  // include and normalize.
  EXPECT_EQ(opts.generateEncodedOptions(), "lrs-11_5:1_70");
  opts.set("condensation", "on");
  // The value is stored without being read, so a and b need not be options. Its colon and equals
  // signs go into the strategy string as they are.
  opts.set("forced_options", "a=1:b=2");
  vstring encoded = opts.generateEncodedOptions();
  // Pairs follow the order of the name table, which this test does not fix, so both orders are
  // accepted.
  EXPECT_TRUE(encoded == "lrs-11_5:1_cond=on:forced_options=a=1:b=2_70" ||
              encoded == "lrs-11_5:1_forced_options=a=1:b=2:cond=on_70")
      << encoded;
}

namespace Shell {

/** Reaches the long-name table, whose order the strategy encoder follows. */
struct OptionsTesting {
  // Walks the same table of options that the encoder follows and notes the long names in the order
  // met.
  static std::vector<vstring> longNamesInTableOrder(const Options& o)
  {
    std::vector<vstring> res;
    Lib::VirtualIterator<Options::AbstractOptionValue*> it = o._lookup.values();
    while (it.hasNext()) {
      res.push_back(it.next()->longName);
    }
    return res;
  }
};

} // namespace Shell

TEST(StrategyStrings, EncodedPairsFollowTheLongNameTableAndReadBack)
{
  // Set in an order unrelated to the table; defaults and carried options are left out.
  const std::vector<std::pair<const char*, const char*>> settings = {
      {"symbol_precedence", "reverse_arity"}, {"nongoal_weight_coefficient", "4"}, {"condensation", "fast"},
      {"backward_subsumption", "off"}, {"superposition_from_variables", "off"}, {"sos", "on"},
      {"demodulation_redundancy_check", "off"}, {"include", "/x"}, {"time_limit", "9"}};
  Options opts;
  for (const auto& s : settings) {
    opts.set(s.first, s.second);
  }
  vstring encoded = opts.generateEncodedOptions();
  ASSERT_EQ(encoded.substr(0, 9), "lrs+10_1_");
  ASSERT_EQ(encoded.substr(encoded.size() - 3), "_90");

  // Where each written option's pair starts in the text.
  std::vector<std::pair<size_t, vstring>> found;
  for (const vstring& name : Shell::OptionsTesting::longNamesInTableOrder(opts)) {
    Options::AbstractOptionValue* o = opts.getOptionValueByName(name);
    // A pair is written under the short name where the option has one, otherwise under the long
    // name.
    vstring key = (o->shortName.empty() ? o->longName : o->shortName) + "=";
    for (const char* sep : {"_", ":"}) {
      // The separator in front makes sure that a whole key is matched; a key s= would otherwise be
      // found at the end of sos= as well.
      size_t at = encoded.find(sep + key);
      if (at != vstring::npos) {
        found.emplace_back(at, name);
        break;
      }
    }
  }
  std::vector<vstring> names;
  for (const auto& f : found) {
    names.push_back(f.second);
  }
  // Exactly the six set non-default options, in table order.
  ASSERT_EQ(names.size(), 6u) << encoded;
  // The names were gathered in table order, so rising positions in the text show that the pairs
  // were written in that order.
  for (size_t i = 1; i < found.size(); i++) {
    EXPECT_LT(found[i - 1].first, found[i].first) << encoded;
  }
  // Decoding gives the same values and encoding them the same string again.
  Options back;
  back.readFromEncodedOptions(encoded);
  EXPECT_EQ(back.symbolPrecedence(), Options::SymbolPrecedence::REVERSE_ARITY);
  EXPECT_EQ(back.condensation(), Options::Condensation::FAST);
  EXPECT_EQ(back.sos(), Options::Sos::ON);
  EXPECT_FALSE(back.superpositionFromVariables());
  EXPECT_FALSE(back.demodulationRedundancyCheck());
  // The string ends in _90, deciseconds as stored, so the 9 seconds set above come back unchanged.
  EXPECT_EQ(back.timeLimit(), 90);
  EXPECT_EQ(back.generateEncodedOptions(), encoded);
}
