// The option table of the wrong-answer hunt (tests/helpers/HuntOptionTable.hpp):
// the table helper_option_table prints draws every registered option that can
// change the search, a boolean or choice option from all its values, and leaves
// out only the options of its list, each with a reason; an option with no values
// to draw, and every stale or contradicting entry, fails the table by name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Shell/Options.hpp"

#include "tests/helpers/HuntOptionTable.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TextLines.hpp"

using Shell::Options;

namespace {

/** The table as the helper prints it: each line's fields by the option it names, and the exit value. */
struct PrintedTable {
  // Keyed by long name; the value starts with the kind of drawing ("values", "hunt" or "random"),
  // followed by the values themselves if there are any.
  std::map<std::string, std::vector<std::string>> draw;
  // The reason by long name, empty when the line gives none.
  std::map<std::string, std::string> leftOut;
  int exitValue = -1;
};

// Runs the built helper and splits its tab-separated lines. Lines of another shape are passed over
// without an error here; the tests notice the option that is then absent from both maps.
PrintedTable printedTable()
{
  PrintedTable res;
  TestUtil::ShellRun run = TestUtil::shellOutput(std::string(TOLMARA_HELPER_DIR) + "/helper_option_table");
  res.exitValue = run.exitValue;
  for (const std::string& line : TextLines::lines(run.out)) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    // getline yields no field after a trailing tab, so a left_out line whose reason is empty has
    // just two fields.
    while (std::getline(in, field, '\t')) {
      fields.push_back(field);
    }
    // The third field is skipped. The fourth is the kind of drawing, so a line with a kind but no
    // values is still kept, as {"hunt"} for example, and can be reported by name later.
    if (fields.size() >= 4 && fields[0] == "draw") {
      res.draw[fields[1]] = std::vector<std::string>(fields.begin() + 3, fields.end());
    } else if (fields.size() >= 2 && fields[0] == "left_out") {
      res.leftOut[fields[1]] = fields.size() > 2 ? fields[2] : "";
    }
  }
  return res;
}

} // namespace

// Compares the printed table with the options registered in this process. Each registered option
// must be in exactly one of the two maps, and the sizes at the end show that the maps hold no
// other names.
TEST(HuntOptionTable, EveryRegisteredOptionIsDrawnOrLeftOutWithItsReason)
{
  PrintedTable table = printedTable();
  ASSERT_EQ(table.exitValue, 0);
  Options opts;
  size_t registered = 0;
  for (const HuntOptionTable::Row& r : HuntOptionTable::rows(opts)) {
    // A row without an option stands for nothing that could be set, so its name must not be
    // printed, and it does not count as registered.
    if (!r.option) {
      EXPECT_EQ(table.draw.count(r.longName) + table.leftOut.count(r.longName), 0u) << r.longName;
      continue;
    }
    registered++;
    bool drawn = table.draw.count(r.longName) != 0;
    bool left = table.leftOut.count(r.longName) != 0;
    // Two booleans that differ mean exactly one is true, so this fails both for an option in
    // neither map and for one in both.
    EXPECT_NE(drawn, left) << r.longName << " must be drawn or left out, not both";
    if (left) {
      // Indexing a map with a name it lacks would add an entry and spoil the sizes compared at the
      // end, so the maps are indexed only for names already found in them.
      EXPECT_FALSE(table.leftOut[r.longName].empty()) << r.longName << " is left out without a reason";
    }
    if (drawn && !r.allValues.empty()) {
      // Boolean and choice options: every value, whatever their random choices.
      std::vector<std::string> all = {"values"};
      for (const vstring& v : r.allValues) {
        all.push_back(v.c_str());
      }
      EXPECT_EQ(table.draw[r.longName], all) << r.longName;
    } else if (drawn) {
      // The kind "hunt" alone means that nothing follows to draw from. The kind "random" does
      // stand alone, as its values are not listed.
      EXPECT_TRUE(table.draw[r.longName] != std::vector<std::string>{"hunt"}) << r.longName << " has no value";
    }
  }
  // Each registered option was found once above, so a surplus here is a printed name that no
  // registered option has.
  EXPECT_EQ(table.draw.size() + table.leftOut.size(), registered);
}

// Pins the exact lines of some options, with one or more for each kind of drawing, and a list of
// names that must be left out. A changed value list or a changed order of values fails here.
TEST(HuntOptionTable, DrawsTheOptionsThatSteerTheSearchAndLeavesOutTheRest)
{
  PrintedTable table = printedTable();
  ASSERT_EQ(table.exitValue, 0);
  struct Case {
    const char* name;
    std::vector<std::string> drawn;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"hyper_superposition", {"values", "on", "off"}},
           {"theory_axioms", {"values", "on", "off"}},
           {"saturation_algorithm", {"values", "discount", "fmb", "inst_gen", "lrs", "otter"}},
           // A theorem it answers CounterSatisfiable is a wrong answer like any other.
           {"question_answering", {"values", "answer_literal", "from_proof", "off"}},
           {"inequality_splitting", {"hunt", "0", "1", "2", "3", "5", "10"}},
           {"naming", {"hunt", "0", "1", "2", "3", "4", "8", "16", "32", "1000"}},
           {"max_weight", {"hunt", "0", "5", "10", "15", "20", "30", "50", "100"}},
           {"lrs_first_time_check", {"hunt", "1", "2", "5", "10", "20", "50", "99"}},
           {"simulated_time_limit", {"hunt", "0d", "5d", "10d", "20d", "50d", "100d", "600d"}},
           {"selection", {"random"}},
           {"age_weight_ratio", {"random"}},
       }) {
    // An option missing from the table gives an empty vector here, which equals none of the
    // expected lists, so it fails under its name.
    EXPECT_EQ(table.draw[c.name], c.drawn) << c.name;
  }
  for (const char* name : {"decode", "forced_options", "forbidden_options", "random_strategy", "input_syntax",
                           "include", "smtlib_consider_ints_real", "smtlib_flet_as_definition", "time_limit",
                           "memory_limit", "mode", "proof", "show_new", "bp_fm_elimination"}) {
    EXPECT_EQ(table.draw.count(name), 0u) << name;
    EXPECT_EQ(table.leftOut.count(name), 1u) << name;
  }
}

// Each case puts one fault into copies of the real lists and expects write to return false and
// name it. Hunt values are listed by identifiers such as maxWeight, left-out options by long names
// such as max_weight, so the cases use both spellings.
TEST(HuntOptionTable, AFaultOfTheListsFailsTheTableByName)
{
  typedef std::vector<HuntOptionTable::HuntValues> Hunt;
  typedef std::vector<HuntOptionTable::LeftOut> LeftOut;
  struct Case {
    const char* what;
    std::function<void(Hunt&, LeftOut&)> change;
    const char* error;
  };
  // Removes the entry of the given identifier. If there is none, the case would change nothing and
  // prove nothing, so that is a failure of its own; FAIL leaves only the lambda, and the checks
  // after it still run.
  auto dropHuntValues = [](Hunt& hunt, const char* id) {
    for (size_t i = 0; i < hunt.size(); i++) {
      // Building a string makes this a comparison of the characters and not of two pointers.
      if (std::string(hunt[i].id) == id) {
        hunt.erase(hunt.begin() + static_cast<long>(i));
        // The erase moves the later entries down, so the search ends here.
        return;
      }
    }
    FAIL() << "no hunt values for " << id;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a numeric option without hunt values or random choices",
            [&](Hunt& h, LeftOut&) { dropHuntValues(h, "maxWeight"); },
            "max_weight (IntOptionValue) has no values for the hunt: give it an OPTION_HUNT_VALUES(maxWeight, ...)"},
           {"a text option without hunt values", [&](Hunt& h, LeftOut&) { dropHuntValues(h, "protectedPrefix"); },
            "protected_prefix (StringOptionValue) has no values for the hunt"},
           {"hunt values for a boolean option", [](Hunt& h, LeftOut&) { h.push_back({"hyperSuperposition", {"on"}}); },
            "hyper_superposition (BoolOptionValue) is drawn from all its values: it takes no hunt values"},
           {"a hunt value the option refuses", [](Hunt& h, LeftOut&) { h.push_back({"naming", {"many"}}); },
            "naming refuses its hunt value \"many\""},
           {"hunt values of no registered option", [](Hunt& h, LeftOut&) { h.push_back({"maxPassive", {"1"}}); },
            "OPTION_HUNT_VALUES(maxPassive, ...) names no registered option"},
           {"a left-out option with hunt values", [](Hunt&, LeftOut& l) { l.push_back({"a reason", {"max_weight"}}); },
            "max_weight is left out of the hunt (a reason) but has hunt values"},
           {"a left-out name of no registered option",
            [](Hunt&, LeftOut& l) { l.push_back({"a reason", {"no_such_option"}}); },
            "no_such_option, left out of the hunt, is no registered option"},
       }) {
    Options opts;
    std::vector<HuntOptionTable::Row> rows = HuntOptionTable::rows(opts);
    // Fresh copies for each case keep the fault of one case out of the next.
    Hunt hunt = HuntOptionTable::huntValues();
    LeftOut leftOut = HuntOptionTable::leftOut();
    std::ostringstream table;
    std::ostringstream errors;
    // The unchanged lists must pass without any message first; only then does a failure after the
    // change come from the change.
    ASSERT_TRUE(HuntOptionTable::write(rows, hunt, leftOut, table, errors)) << errors.str();
    ASSERT_EQ(errors.str(), "");
    c.change(hunt, leftOut);
    // New streams, so that the text searched below comes from the second write alone.
    std::ostringstream table2;
    std::ostringstream errors2;
    EXPECT_FALSE(HuntOptionTable::write(rows, hunt, leftOut, table2, errors2)) << c.what;
    // A search for part of the text, because some cases give just the beginning of the message and
    // other messages may stand beside it.
    EXPECT_NE(errors2.str().find(c.error), std::string::npos) << c.what << ":\n" << errors2.str();
  }
}
