// Option help: the explanation of one option (name line, wrapped description,
// default), the usage text, and the listing of the options by group under
// banners, sorted by long name and filtered by the experimental flag.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "Shell/Options.hpp"

using Shell::Options;

namespace {

// What output() writes depends on the values held at the moment of the call, so a test sets its
// options first and may call this again on the same object after changing them.
std::string help(Options& opts)
{
  std::ostringstream out;
  opts.output(out);
  return out.str();
}

// Compared as a whole, and also used to measure where the listing starts, so each blank and
// newline counts. It ends in one newline; the blank line before a banner comes from the banner
// itself.
const char* const USAGE =
    "=========== Usage ==========\n"
    "Call tolmara using\n"
    "  tolmara [options] [problem]\n"
    "For example,\n"
    "  tolmara --mode casc --include ~/TPTP ~/TPTP/Problems/ALG/ALG150+1.p\n"
    "=========== Hints ==========\n"
    "=========== Options ==========\n"
    "To see a list of all options use\n  --show_options on\n"
    "Options will only be displayed for the current mode (Tolmara by default)\n"
    " use --mode to change mode\n"
    "=========== End ==========\n";

// The wrapped first line keeps the blank at which it was broken, in front of the newline. The
// default carries the suffix d because the value is held in deciseconds: 600d is 60 seconds.
const char* const TIME_LIMIT_ENTRY =
    "--time_limit (-t)\n"
    "\tTime limit in wall clock seconds, you can use d,s,m,h,D suffixes also i.e. \n"
    "\t60s, 5m. Setting it to 0 effectively gives no time limit.\n"
    "\tdefault: 600d\n";

// Expected banner of a group: the title between two rows of 60 stars. The name may have at most 57
// characters, because the pad length below is an unsigned subtraction.
std::string banner(const std::string& name)
{
  std::string stars(60, '*');
  std::string title = "  " + name + "  ";
  // Halving rounds down, so an odd title makes the row one wider: "  Global  " has 10 characters
  // and gets 25 stars a side, 60 in all; "  Input  " has 9 and gets 26 a side, 61 in all.
  std::string pad(30 - title.size() / 2, '*');
  return "\n" + stars + "\n" + pad + title + pad + "\n" + stars + "\n\n";
}

} // namespace

// The long and the short name must lead to the same entry, byte for byte.
TEST(OptionsHelp, ExplainsOneOption)
{
  Options opts;
  opts.set("explain_option", "time_limit");
  EXPECT_EQ(help(opts), TIME_LIMIT_ENTRY);

  Options byShort;
  byShort.set("explain_option", "t");
  EXPECT_EQ(help(byShort), TIME_LIMIT_ENTRY);

  // The short name of explain_option itself.
  Options self;
  self.set("explain_option", "explain");
  EXPECT_EQ(help(self).substr(0, 27), "--explain_option (-explain)");
}

// One object serves all cases: setting explain_option again replaces the name asked for before.
TEST(OptionsHelp, EntriesShowDefaultsByType)
{
  Options opts;
  opts.set("explain_option", "splitting");
  EXPECT_EQ(help(opts), "--splitting (-spl)\n\tUse AVATAR splitting.\n\tdefault: on\n");
  opts.set("explain_option", "age_weight_ratio");
  // A ratio option holds two numbers, so its entry has two default lines instead of one.
  std::string awr = help(opts);
  EXPECT_NE(awr.find("\tdefault left: 1\n\tdefault right: 1\n"), std::string::npos) << awr;
  // An option may print a marker for an empty default, as include does with <empty>; input_file
  // below ends in a bare blank after the colon. The 18 and 11 characters cut off are exactly those
  // last lines.
  opts.set("explain_option", "include");
  EXPECT_EQ(help(opts).substr(help(opts).size() - 18), "\tdefault: <empty>\n");
  opts.set("explain_option", "input_file");
  std::string input = help(opts);
  EXPECT_NE(input.find("\t[experimental]\n"), std::string::npos);
  EXPECT_EQ(input.substr(input.size() - 11), "\tdefault: \n");
  // A short name equal to the long one is still printed, and a missing description leaves a
  // placeholder line.
  opts.set("explain_option", "bfnt");
  EXPECT_EQ(help(opts), "--bfnt (-bfnt)\n\t[experimental]\n\tno description provided!\n\tdefault: off\n");
  opts.set("explain_option", "mode");
  // Continuation lines of the value list are indented by a tab and eight blanks, the width of
  // "values: ", so the names line up.
  std::string mode = help(opts);
  EXPECT_NE(mode.find("\tdefault: tolmara\n"
                      "\tvalues: axiom_selection,bpa,casc,casc_ltb,casc_sat,clausify,consequence_elimination,\n"
                      "\t        grounding,output,preprocess,profile,program_analysis,\n"
                      "\t        random_strategy,sat_solver,tarvex,tolmara\n"),
            std::string::npos)
      << mode;
  // Line ends inside a description are followed by a tab.
  EXPECT_EQ(mode.substr(0, 59), "--mode\n\tSelect the mode of operation. Choices are:\n\t  -tolm");
}

// In help output an unknown name is reported as text in the stream, whereas set() with an unknown
// name throws a user error.
TEST(OptionsHelp, UnknownNameIsReportedWithSuggestions)
{
  Options opts;
  opts.set("explain_option", "qqqqqqqqqqqq");
  EXPECT_EQ(help(opts), "qqqqqqqqqqqq not a known option\n");
  opts.set("explain_option", "time_limt");
  EXPECT_EQ(help(opts), "time_limt not a known option\n\tMaybe you meant time_limit\n");
  // A one-letter name: the one-letter short names, one per line.
  opts.set("explain_option", "q");
  std::string q = help(opts);
  // Several suggestions use the plural heading with the names below it; a single one follows on
  // the same line, as for time_limt above.
  const std::string head = "q not a known option\n\tMaybe you meant one of:\n";
  ASSERT_EQ(q.substr(0, head.size()), head);
  // Then one line per name, each after two tabs, ending the text.
  std::istringstream rest(q.substr(head.size()));
  std::string line;
  int names = 0;
  while (std::getline(rest, line)) {
    EXPECT_EQ(line.substr(0, 2), "\t\t");
    // Two tabs plus a name of at most two characters: nothing longer is one edit away from "q".
    EXPECT_LE(line.size(), 4u) << line;
    names++;
  }
  // A lower bound, so that adding another one-letter short name does not break the test.
  EXPECT_GE(names, 5);
  // getline drops line ends, so the loop cannot tell whether the last name was followed by a
  // newline.
  EXPECT_EQ(q.back(), '\n');
}

TEST(OptionsHelp, WritesExplanationUsageAndListingInOrder)
{
  Options opts;
  opts.set("help", "on");
  EXPECT_EQ(help(opts), USAGE);
  opts.set("explain_option", "time_limit");
  opts.set("show_options", "on");
  std::string all = help(opts);
  EXPECT_EQ(all.substr(0, std::string(TIME_LIMIT_ENTRY).size()), TIME_LIMIT_ENTRY);
  size_t usage = all.find(USAGE);
  size_t listing = all.find(banner("Global"));
  // Together the two offsets show that the parts touch: the usage starts where the explanation
  // ends, and the listing where the usage ends.
  EXPECT_EQ(usage, std::string(TIME_LIMIT_ENTRY).size());
  EXPECT_EQ(listing, usage + std::string(USAGE).size());
}

TEST(OptionsHelp, ListingGroupsSortsAndFilters)
{
  Options opts;
  opts.set("show_options", "on");
  std::string listing = help(opts);
  // Checks the helper itself before it is used for searching. Offset 62 skips the leading newline,
  // 60 stars and their newline.
  EXPECT_EQ(banner("Global").substr(62, 60), std::string(25, '*') + "  Global  " + std::string(25, '*'));
  EXPECT_EQ(banner("Input").substr(62, 61), std::string(26, '*') + "  Input  " + std::string(26, '*'));
  // Groups from Global down, no banner for an empty group.
  size_t last = 0;
  // The Global banner may stand at position 0, which is not greater than the initial value of
  // last, so the first comparison is skipped.
  bool first = true;
  for (const char* group : {"Global", "Help", "Input", "Preprocessing", "Saturation", "LRS Specific",
                            "Inferences", "AVATAR", "SAT Solving", "Instance Generation", "Output",
                            "Development", "Other"}) {
    // The whole banner is searched, since a bare word such as Help or Output can also occur in a
    // description.
    size_t pos = listing.find(banner(group));
    ASSERT_NE(pos, std::string::npos) << group;
    if (!first) {
      EXPECT_GT(pos, last) << group;
    }
    first = false;
    last = pos;
  }
  EXPECT_EQ(listing.find("  Unused  "), std::string::npos);  // row_variable_max_length is experimental
  EXPECT_EQ(listing.find("--show_interpolant"), std::string::npos);  // experimental
  // Sorted by long name inside a group; experimental options hidden.
  size_t helpPos = listing.find("\n--help (-h)\n");
  // The newline in front ties the name to the start of a line, so a mention inside a description
  // does not match.
  size_t bad = listing.find("\n--bad_option\n");
  size_t explain = listing.find("\n--explain_option (-explain)\n");
  size_t show = listing.find("\n--show_options\n");
  EXPECT_LT(bad, explain);
  EXPECT_LT(explain, helpPos);
  EXPECT_LT(helpPos, show);
  EXPECT_EQ(listing.find("--show_experimental_options"), std::string::npos);
  EXPECT_EQ(listing.find("--test_id"), std::string::npos);

  Options experimental;
  // Without show_options this lists the experimental options alone, hence no time_limit; with both
  // on, the two kinds appear together.
  experimental.set("show_experimental_options", "on");
  std::string exp = help(experimental);
  EXPECT_NE(exp.find("--test_id\n\t[experimental]\n"), std::string::npos);
  EXPECT_NE(exp.find("--show_interpolant\n"), std::string::npos);
  EXPECT_EQ(exp.find("--time_limit"), std::string::npos);
  EXPECT_NE(exp.find(banner("Other")), std::string::npos);

  experimental.set("show_options", "on");
  std::string both = help(experimental);
  EXPECT_NE(both.find("--test_id\n"), std::string::npos);
  EXPECT_NE(both.find("--time_limit (-t)\n"), std::string::npos);
}

TEST(OptionsHelp, WrappingCountsCharactersNotBytesAndOnlyBlanksBreak)
{
  struct Case { std::string description; std::string body; };
  std::string e60;
  for (int i = 0; i < 60; i++) {
    // One e with acute accent, two bytes in UTF-8, so the byte length is twice the character
    // count.
    e60 += "\xC3\xA9";
  }
  const std::string a71(71, 'a');
  for (const Case& c : std::initializer_list<Case>{
         // 120 bytes but 60 characters before the blank: no break.
         {e60 + " xyz", "\t" + e60 + " xyz\n"},
         // A no-break space past 70 characters does not break; the next blank does.
         {a71 + "\xC2\xA0" + "b c", "\t" + a71 + "\xC2\xA0" + "b \n\tc\n"},
         // The 71st character is a blank: the break comes right after it.
         {std::string(70, 'x') + " y", "\t" + std::string(70, 'x') + " \n\ty\n"},
         // The 70th character is a blank: no break yet.
         {std::string(69, 'x') + " y", "\t" + std::string(69, 'x') + " y\n"}}) {
    Options::BoolOptionValue o("wrap_test", "", false);
    o.description = c.description.c_str();
    std::ostringstream out;
    // The qualified call runs the base class version even where a subclass overrides it, so the
    // expected text has the name line and description but no default line.
    o.AbstractOptionValue::output(out);
    EXPECT_EQ(out.str(), "--wrap_test\n" + c.body) << c.description;
  }
}
