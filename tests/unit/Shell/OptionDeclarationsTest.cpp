// Option declarations, checked through what the options do: every registered
// option is reached by both its names, takes its own default text back and has
// a help entry; no name is taken twice; defaults of a fresh options object; the
// options no name reaches; the constraints the declarations attach, soft and
// hard; and the option listing by group, filtered by mode and by the
// experimental flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Random.hpp"
#include "Shell/Options.hpp"

#include "tests/unit/Shell/OptionsTesting.hpp"
#include "tests/unit/TextLines.hpp"

using Shell::Options;

namespace {

// Turns the outcome of f into a string that tests can compare: the message of a user error, or "no
// error". Other exception types pass through and fail the test. A result returned by f is dropped,
// so a check that merely returns false also reads as "no error".
vstring userError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Lib::UserErrorException& e) {
    return e.msg();
  }
  return "no error";
}

// What gets printed depends on the options set beforehand: explain_option asks for one entry,
// show_options and show_experimental_options for the listing. Callers therefore set these first.
std::string help(const Options& opts)
{
  std::ostringstream out;
  opts.output(out);
  return out.str();
}

/** The value names as the help entry of a choice option lists them, joined by ",". */
std::string listedValues(const std::string& entry)
{
  size_t start = entry.find("\tvalues: ");
  if (start == std::string::npos) {
    return "";
  }
  // The marker is nine characters long, counting its tab and its trailing space, so the text kept
  // starts at the first value name.
  std::string rest = entry.substr(start + 9);
  std::string res;
  for (size_t i = 0; i < rest.size(); i++) {
    // A long value list is wrapped onto lines indented by a tab and eight spaces. This
    // ten-character break is dropped: nine here and one by the loop's own step. It has to be
    // tested before the plain newline below, or the list would end at its first wrap.
    if (rest.compare(i, 10, "\n\t        ") == 0) {
      i += 9;
      continue;
    }
    // A newline without that indentation ends the list; what follows belongs to another part of
    // the entry.
    if (rest[i] == '\n') {
      break;
    }
    res += rest[i];
  }
  return res;
}

/** Restores the global options object's reactions after a test changed them. */
struct GlobalReactions {
  GlobalReactions() : badOption(Lib::env.options->badOption()), randomStrategy(Lib::env.options->randomStrategy()) {}
  // Runs on every way out of a test, including a failed ASSERT or an exception. The global options
  // object is shared by the tests of the process, so a reaction left changed would alter the
  // outcome of later ones.
  ~GlobalReactions()
  {
    Lib::env.options->setBadOption(badOption);
    Lib::env.options->setRandomStrategy(randomStrategy);
  }
  Options::BadOption badOption;
  Options::RandomStrategy randomStrategy;
};

/** The warning lines a constraint check prints, sorted, and its result. */
std::pair<std::vector<std::string>, bool> warnings(Options& opts)
{
  // The check prints its warnings to standard output, so the capture has to start before the check
  // runs.
  testing::internal::CaptureStdout();
  bool ok = opts.checkGlobalOptionConstraints();
  std::vector<std::string> lines = TextLines::lines(testing::internal::GetCapturedStdout());
  // Sorting makes the comparison independent of the order in which constraints are checked.
  // Callers have to sort their expected lines as well.
  std::sort(lines.begin(), lines.end());
  return {lines, ok};
}

// A vector of pairs rather than a map, so that settings are applied in the order they are written.
typedef std::vector<std::pair<const char*, const char*>> Settings;

// Uses long names and lets a user error from a refused name or value escape to the caller.
void setAll(Options& opts, const Settings& settings)
{
  for (const auto& s : settings) {
    opts.set(s.first, s.second);
  }
}

/** The text that reads back as the option's default (a string's "<empty>" is the empty text). */
vstring defaultText(const Options::AbstractOptionValue* o)
{
  vstring text = o->getStringOfActual();
  // Without this step a string option with an empty default would hand out the marker instead of
  // the value it stands for. Callers that cannot use an empty text have to test for it themselves.
  return text == "<empty>" ? vstring() : text;
}

/** The registered options of a fresh object; decode, which keeps no value, left out. */
std::vector<Options::AbstractOptionValue*> valued(const Options& o)
{
  // The pointers lead into the options object passed in, so that object has to outlive the
  // returned vector.
  std::vector<Options::AbstractOptionValue*> res;
  for (Options::AbstractOptionValue* v : Shell::OptionsTesting::registered(o)) {
    if (v->shouldCopy) {
      res.push_back(v);
    }
  }
  return res;
}

} // namespace

TEST(OptionDeclarations, NoNameIsTakenTwice)
{
  // Registration happens while the object is built, so the capture has to surround the
  // constructor.
  testing::internal::CaptureStdout();
  Options opts;
  // A clash with an earlier registration prints "Bad <name>".
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  std::set<std::string> longNames;
  std::map<std::string, std::string> shortNames;
  for (Options::AbstractOptionValue* o : Shell::OptionsTesting::registered(opts)) {
    // The second part of the insert result is false when the name was already there, which makes
    // the failing line name the repeated option.
    EXPECT_TRUE(longNames.insert(o->longName.c_str()).second) << o->longName;
    if (!o->shortName.empty()) {
      // On a clash emplace keeps the earlier entry and returns it, so the message can name both
      // options that claim the short name.
      auto known = shortNames.emplace(o->shortName.c_str(), o->longName.c_str());
      EXPECT_TRUE(known.second) << o->shortName << " of " << o->longName << " and " << known.first->second;
    }
  }
  // A short name that is another option's long name would be read as that option
  // in option lists and strategy strings.
  for (const auto& s : shortNames) {
    // The one overlap allowed is an option whose short name equals its own long name, since both
    // then lead to the same option.
    EXPECT_TRUE(!longNames.count(s.first) || s.first == s.second) << s.first << " of " << s.second;
  }
}

TEST(OptionDeclarations, EveryOptionTakesItsDefaultTextByBothNames)
{
  Options fresh;
  for (Options::AbstractOptionValue* o : valued(fresh)) {
    SCOPED_TRACE(o->longName);
    EXPECT_TRUE(o->isDefault());
    EXPECT_FALSE(o->isSet);
    // The text is taken from the untouched object, and its printed form is compared with that of
    // the changed object at the end of the loop.
    vstring text = defaultText(o);
    for (bool byShort : {false, true}) {
      std::string name = (byShort ? o->shortName : o->longName).c_str();
      if (name.empty()) {
        continue;
      }
      // A new object for each name: otherwise isSet would still be true from the round with the
      // long name and the check of the short name would prove nothing.
      Options opts;
      // The pointer is fetched before the value is set and read afterwards, so the test also shows
      // that set and setShort reach the same option as the lookup by name.
      Options::AbstractOptionValue* mine = opts.getOptionValueByName(name.c_str());
      ASSERT_NE(mine, nullptr) << name;
      EXPECT_EQ(mine->longName, o->longName) << name;
      vstring error = userError([&] {
        // The two setters are not interchangeable: setShort finds options by short name only, as
        // the last test of this file shows for options without one.
        if (byShort) {
          opts.setShort(name.c_str(), text.c_str());
        } else {
          opts.set(name.c_str(), text.c_str());
        }
      });
      EXPECT_EQ(error, "no error") << name << "=" << text;
      EXPECT_TRUE(mine->isSet) << name;
      // isSet and isDefault are independent: giving an option its default text marks it as set but
      // leaves it at its default.
      EXPECT_TRUE(mine->isDefault()) << name << "=" << text;
      EXPECT_EQ(mine->getStringOfActual(), o->getStringOfActual()) << name;
    }
    if (!o->shortName.empty()) {
      // Compares addresses, not names: the lookup has to return the very option held by the same
      // object.
      EXPECT_EQ(Shell::OptionsTesting::byShortName(fresh, o->shortName), o);
    }
  }
}

TEST(OptionDeclarations, DefaultsDecodeToNothingToEncode)
{
  // Every option given its default text, as an option list and as a strategy:
  // nothing is away from its default, so the encoding is that of a fresh object.
  Options fresh;
  vstring list;
  for (Options::AbstractOptionValue* o : valued(fresh)) {
    // input_file would also set problem_name; neither the empty text nor one
    // holding the separator ":" (age_weight_ratio's 1:1) can stand in a list.
    vstring text = defaultText(o);
    if (o->longName == "input_file" || text.empty() || text.find(':') != vstring::npos) {
      continue;
    }
    // Builds entries of the form name=text joined by ":", using the short name where there is one.
    // backward_demodulation, whose default is all, adds "bd=all".
    list += (list.empty() ? "" : ":") + (o->shortName.empty() ? o->longName : o->shortName) + "=" + text;
  }
  Options byList;
  byList.readOptionsString(list, true);
  EXPECT_EQ(byList.generateEncodedOptions(), fresh.generateEncodedOptions());

  // The fresh encoding is head_time; the list goes between them.
  vstring encoded = fresh.generateEncodedOptions();
  // The last underscore separates the time from the head. It is searched from the end because the
  // head may hold underscores of its own.
  size_t last = encoded.rfind('_');
  Options decoded;
  // The tail keeps its leading underscore, so the parts join as head, "_", list, "_", time.
  decoded.readFromEncodedOptions(encoded.substr(0, last) + "_" + list + encoded.substr(last));
  for (Options::AbstractOptionValue* o : valued(decoded)) {
    // Decoding switches normalize on and stores the strategy in test_id.
    if (o->longName != "normalize" && o->longName != "test_id") {
      EXPECT_TRUE(o->isDefault()) << o->longName << " " << o->getStringOfActual();
    }
  }
}

TEST(OptionDeclarations, EveryOptionHasAHelpEntry)
{
  Options fresh;
  for (Options::AbstractOptionValue* o : Shell::OptionsTesting::registered(fresh)) {
    SCOPED_TRACE(o->longName);
    Options opts;
    // The entry is requested by long name first; the end of the loop asks again by short name and
    // expects the same text.
    opts.set("explain_option", o->longName);
    std::string entry = help(opts);
    // The expected first line, for example "--backward_demodulation (-bd)". Without a short name
    // the part in parentheses is absent.
    std::string head = "--" + std::string(o->longName.c_str()) +
                       (o->shortName.empty() ? "" : " (-" + std::string(o->shortName.c_str()) + ")") + "\n";
    EXPECT_EQ(entry.compare(0, head.size(), head), 0) << entry;
    EXPECT_EQ(entry.find(" not a known option"), std::string::npos);
    // Comparing the search result with the flag tests both directions: an experimental option has
    // to carry the line and an ordinary one must not. The description check below works the same
    // way.
    EXPECT_EQ(entry.find("\t[experimental]\n") != std::string::npos, o->experimental) << entry;
    EXPECT_EQ(entry.find("\tno description provided!\n") != std::string::npos, o->description.empty()) << entry;
    EXPECT_NE(entry.find("\tdefault"), std::string::npos) << entry;
    // A choice option lists its value names, among them its default.
    std::string values = "," + listedValues(entry) + ",";
    // Two bare commas mean that the entry had no list of values, so there is no name to look for.
    if (values != ",,") {
      EXPECT_NE(values.find("," + std::string(o->getStringOfActual().c_str()) + ","), std::string::npos) << entry;
    }
    if (!o->shortName.empty()) {
      Options byShort;
      byShort.set("explain_option", o->shortName);
      EXPECT_EQ(help(byShort), entry);
    }
  }
}

TEST(OptionDeclarations, FreshObjectHoldsTheDefaults)
{
  // The global object was built before anything reseeded the generator.
  EXPECT_EQ(Lib::env.options->randomSeed(), 1);

  // The seed is remembered and put back right after the construction below, so that 4711 does not
  // stay behind as the generator's seed for later tests.
  int saved = Lib::Random::getSeed();
  Lib::Random::setSeed(4711);
  // A new object takes its default random seed from the generator at construction, which is why
  // the generator is seeded before this line.
  Options opts;
  Lib::Random::setSeed(saved);
  EXPECT_EQ(opts.randomSeed(), 4711);
  // By now the generator has its former seed back, so 4711 can reach the copy only from the object
  // being copied.
  Options copy(opts);
  EXPECT_EQ(copy.randomSeed(), 4711);

  EXPECT_EQ(opts.mode(), Options::Mode::TOLMARA);
  EXPECT_EQ(opts.saturationAlgorithm(), Options::SaturationAlgorithm::LRS);
  EXPECT_EQ(opts.selection(), 10);
  EXPECT_TRUE(opts.splitting());
  EXPECT_EQ(opts.satSolver(), Options::SatSolver::TOLMARA);
  EXPECT_EQ(opts.proof(), Options::Proof::ON);
  EXPECT_EQ(opts.statistics(), Options::Statistics::FULL);
  EXPECT_EQ(opts.memoryLimit(), 3000u);
  EXPECT_EQ(opts.timeLimit(), 600);
  // The limit is held in tenths of a second: 600 is one minute, and the letter d marks the unit in
  // the printed form.
  EXPECT_EQ(opts.getOptionValueByName("time_limit")->getStringOfActual(), "600d");
  EXPECT_EQ(opts.naming(), 8);
  EXPECT_EQ(opts.inputSyntax(), Options::InputSyntax::TPTP);
  EXPECT_EQ(opts.testId(), "unspecified_test");
  EXPECT_EQ(opts.thanks(), "Mira");
  EXPECT_EQ(opts.ageWeightRatioLeft(), 1);
  EXPECT_EQ(opts.ageWeightRatioRight(), 1);
  EXPECT_EQ(opts.instGenResolutionRatioLeft(), 1);
  EXPECT_EQ(opts.instGenResolutionRatioRight(), 1);
  EXPECT_EQ(opts.nongoalWeightCoefficientNumerator(), 1);
  EXPECT_EQ(opts.nongoalWeightCoefficientDenominator(), 1);
  EXPECT_EQ(opts.simulatedTimeLimit(), 0);
  // 1.001 has no exact binary form, so this comparison allows for a few units of rounding in the
  // last place.
  EXPECT_FLOAT_EQ(opts.satClauseActivityDecay(), 1.001f);
  EXPECT_FLOAT_EQ(opts.splittingFlushQuotient(), 1.5f);
  EXPECT_EQ(opts.latexOutput(), "off");
  EXPECT_EQ(opts.logFile(), "off");
  EXPECT_EQ(opts.xmlOutput(), "off");
  EXPECT_TRUE(opts.latexUseDefaultSymbols());
  EXPECT_TRUE(opts.equivalentVariableRemoval());
  EXPECT_FALSE(opts.bpAddCollapsingInequalities());
  EXPECT_EQ(opts.maxAnswers(), 1);
  EXPECT_EQ(opts.rowVariableMaxLength(), 2);

  std::vector<vstring> groups = Shell::OptionsTesting::tagNames(opts);
  // The position in this list is the number of the group's tag, and predicted() further down
  // relies on the same order. The help listing prints the groups the other way round, from Global
  // down.
  std::vector<vstring> expected = {"Unused", "Other", "Development", "Output", "Instance Generation",
                                   "SAT Solving", "AVATAR", "Inferences", "LRS Specific", "Saturation",
                                   "Preprocessing", "Input", "Help", "Global"};
  EXPECT_EQ(groups, expected);
  // A copy has to bring the group names along, not just the option values.
  EXPECT_EQ(Shell::OptionsTesting::tagNames(copy), expected);
}

TEST(OptionDeclarations, UnregisteredOptionsAreRefusedByName)
{
  Options opts;
  // Both flags are switched on so that the listing holds ordinary and experimental options alike;
  // a name absent from it is then not merely filtered out.
  opts.set("show_options", "on");
  opts.set("show_experimental_options", "on");
  std::string listing = help(opts);
  // The internal switches, problem_name, the tabulation options, the placeholder
  // name of bp_add_collapsing_inequalities and the options read nowhere.
  for (const char* name : {"force_incompleteness", "equivalentVariableRemoval", "backjump_target_is_decision_point",
                           "_selectUnusedVariablesFirst", "problem_name", "bp_collapsing_propagation", "log_file",
                           "xml_output", "show_new_propositional", "fmb_incremental", "fmb_nonground_defs",
                           "fmb_sort_inference", "tabulation_bw_rule_subsumption_resolution_by_lemmas",
                           "tabulation_goal_awr", "tabulation_lemma_awr", "max_active", "max_answers",
                           "max_inference_depth", "max_passive", "weight_increment"}) {
    // The value "on" would not suit the numeric options among these, but the expected message
    // concerns the name, so the name has to be rejected before the value is looked at.
    vstring msg = userError([&] { opts.set(name, "on"); });
    // Only the first line is compared, since further text may follow it. If there is no newline,
    // find returns npos and substr keeps the whole message.
    EXPECT_EQ(msg.substr(0, msg.find('\n')), vstring(name) + " is not a valid option");
    // A listed name is followed by a newline, or by a space when a short name comes after it.
    // Testing both endings avoids a false match with a longer name that starts the same way.
    EXPECT_EQ(listing.find("--" + std::string(name) + "\n"), std::string::npos) << name;
    EXPECT_EQ(listing.find("--" + std::string(name) + " "), std::string::npos) << name;
  }
  // Their short names reach nothing either; a value decoded for them is refused.
  for (const char* name : {"tbsr", "tfsr", "tgawr", "tglr", "tipr", "tlawr", "fmbi", "fmbngd", "fmbsi"}) {
    EXPECT_EQ(opts.getOptionValueByName(name), nullptr) << name;
  }
  // The counterpart to the refusals above: the option registered under its own name still works,
  // and the accessor sees the new value.
  opts.set("bp_add_collapsing_inequalities", "on");
  EXPECT_TRUE(opts.bpAddCollapsingInequalities());
}

TEST(OptionDeclarations, SoftConstraintsWarnWithTheirMessages)
{
  GlobalReactions restore;
  // The reaction to a broken constraint is read from the global options object, not from the
  // object being checked, so it is set there.
  Lib::env.options->setBadOption(Options::BadOption::SOFT);
  const std::string W = "WARNING Broken Constraint: ";
  struct Case {
    Settings settings;
    std::vector<std::string> expected;
  };
  // A message states the condition that should hold, with current values in parentheses:
  // "naming(40000) is less than 32768". Bounds are tried on both sides where they matter, such as
  // 32767 for naming or 99 and 100 for lrs_first_time_check. Cases with inst_gen also switch
  // splitting off, because the two together break a hard constraint, while this test is about
  // warnings.
  const std::vector<Case> cases = {
      {{}, {}},
      {{{"naming", "40000"}}, {W + "naming(40000) is less than 32768"}},
      {{{"naming", "32767"}}, {}},
      {{{"equality_resolution_with_deletion", "on"}},
       {W + "equality_resolution_with_deletion(on) is not equal to on"}},
      {{{"general_splitting", "on"}}, {W + "general_splitting(on) is not equal to on"}},
      {{{"sine_depth", "2"}}, {W + "if sine_depth(2) is not default(0) then sine_selection(off) is not equal to off"}},
      {{{"sine_depth", "2"}, {"sine_selection", "axioms"}}, {}},
      {{{"sine_generality_threshold", "0"}}, {}},
      {{{"sine_tolerance", "0.5"}},
       {W + "if sine_tolerance(0.5) is not default(1) then sine_selection(off) is not equal to off"}},
      {{{"sine_tolerance", "0.5"}, {"sine_selection", "axioms"}},
       {W + "sine_tolerance(0.5) is equal to 0 or sine_tolerance(0.5) is greater than or equal to 1"}},
      {{{"sine_tolerance", "0"}, {"sine_selection", "axioms"}}, {}},
      {{{"lrs_first_time_check", "100"}}, {W + "lrs_first_time_check(100) is less than 100"}},
      {{{"lrs_first_time_check", "-1"}}, {W + "lrs_first_time_check(-1) is greater than or equal to 0"}},
      {{{"lrs_first_time_check", "99"}}, {}},
      {{{"selection", "1002"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}},
       {W + "if selection(1002) is not default(10) then saturation_algorithm(inst_gen) is not equal to inst_gen "
            "or inst_gen_with_resolution(off) is equal to on"}},
      {{{"selection", "10"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}}, {}},
      {{{"binary_resolution", "off"}},
       {W + "if binary_resolution(off) is equal to off then unit_resulting_resolution(off) is not equal to off"}},
      {{{"binary_resolution", "off"}, {"unit_resulting_resolution", "ec_only"}}, {}},
      {{{"extensionality_max_length", "1"}, {"extensionality_resolution", "filter"}},
       {W + "extensionality_max_length(1) is not equal to 1"}},
      {{{"extensionality_max_length", "2"}},
       {W + "if extensionality_max_length(2) is not default(0) then extensionality_resolution(off) is not equal "
            "to off"}},
      {{{"extensionality_allow_pos_eq", "on"}, {"extensionality_resolution", "known"}},
       {W + "if extensionality_allow_pos_eq(on) is not default(off) then extensionality_resolution(known) is "
            "equal to filter"}},
      {{{"extensionality_resolution", "filter"}, {"inequality_splitting", "1"}},
       {W + "if extensionality_resolution(filter) is not default(off) then inequality_splitting(1) is equal to 0"}},
      {{{"global_subsumption_avatar_assumptions", "from_current"}},
       {W + "if global_subsumption_avatar_assumptions(from_current) is not default(off) then "
            "global_subsumption(off) is equal to on"}},
      {{{"global_subsumption_avatar_assumptions", "from_current"}, {"global_subsumption", "on"}, {"splitting", "off"}},
       {W + "if global_subsumption_avatar_assumptions(from_current) is not default(off) then splitting(off) is "
            "equal to on"}},
      {{{"inst_gen_resolution_ratio", "4/1"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}},
       {W + "if inst_gen_resolution_ratio(4/1) is not default then inst_gen_with_resolution(off) is equal to on"}},
      {{{"inst_gen_resolution_ratio", "1"}}, {}},
      {{{"inst_gen_big_restart_ratio", "1.5"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}},
       {W + "inst_gen_big_restart_ratio(1.5) is greater than or equal to 0 and inst_gen_big_restart_ratio(1.5) "
            "is less than or equal to 1"}},
      {{{"inst_gen_restart_period_quotient", "0.99"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}},
       {W + "inst_gen_restart_period_quotient(0.99) is greater than or equal to 1"}},
      {{{"use_dismatching", "on"}},
       {W + "if use_dismatching(on) is not default(off) then saturation_algorithm(lrs) is equal to inst_gen"}},
      {{{"niceness_option", "top"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}, {"sat_solver", "minisat"}},
       {W + "if niceness_option(top) is not default(none) then sat_solver(minisat) is equal to tolmara"}},
      {{{"cc_unsat_cores", "first"}},
       {W + "if cc_unsat_cores(first) is not default(all) then splitting_congruence_closure(off) is not equal to off"}},
      {{{"splitting_eager_removal", "off"}, {"splitting_minimize_model", "sco"}},
       {W + "if splitting_eager_removal(off) is not default(on) then splitting_minimize_model(sco) is equal to all"}},
      {{{"split_at_activation", "on"}, {"splitting", "off"}},
       {W + "if split_at_activation(on) is not default(off) then splitting(off) is equal to on"}},
      {{{"nonliterals_in_clause_weight", "on"}, {"saturation_algorithm", "inst_gen"}, {"splitting", "off"}},
       {W + "if nonliterals_in_clause_weight(on) is not default(off) then splitting(off) is not equal to off"}},
      {{{"splitting_flush_quotient", "0.5"}}, {W + "splitting_flush_quotient(0.5) is greater than or equal to 1"}},
      {{{"sat_var_activity_decay", "1.0"}}, {W + "sat_var_activity_decay(1) is greater than 1"}},
      {{{"sat_var_activity_decay", "1.0001"}}, {}},
      {{{"sat_restart_fixed_count", "5"}}, {}},
      {{{"bp_fm_elimination", "off"}},
       {W + "if bp_fm_elimination(off) is not default(on) then mode(tolmara) is equal to bpa"}},
      {{{"bp_fm_elimination", "off"}, {"mode", "bpa"}}, {}},
      {{{"bp_variable_selector", "tightest_bound"}, {"while_number", "7"}, {"function_number", "3"}}, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from defaults, so a warning can come only from the settings listed with it.
    Options opts;
    setAll(opts, c.settings);
    std::string label;
    for (const auto& s : c.settings) {
      label += std::string(s.first) + "=" + s.second + " ";
    }
    std::pair<std::vector<std::string>, bool> res = warnings(opts);
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(res.first, expected) << label;
    // The check returns true exactly when no warning is expected.
    EXPECT_EQ(res.second, expected.empty()) << label;
  }
}

TEST(OptionDeclarations, HardConstraintsAreUserErrors)
{
  GlobalReactions restore;
  // Turning the reaction to soft constraints off shows that hard ones raise an error regardless.
  // The random strategy is turned off as well, because it changes how hard constraints are
  // treated, as the end of this test shows.
  Lib::env.options->setBadOption(Options::BadOption::OFF);
  Lib::env.options->setRandomStrategy(Options::RandomStrategy::OFF);
  {
    Options opts;
    opts.set("saturation_algorithm", "inst_gen");
    EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
              "\nBroken Constraint: if saturation_algorithm(inst_gen) is equal to inst_gen then splitting(on) is not "
              "equal to on");
    // The same object is checked again after one change, which ties the error to that one setting.
    opts.set("splitting", "off");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  {
    Options opts;
    setAll(opts, {{"splitting_congruence_closure", "model"}, {"splitting_minimize_model", "sco"}});
    EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
              "\nBroken Constraint: if splitting_congruence_closure(model) is equal to model then "
              "splitting_minimize_model(sco) is not equal to sco");
    opts.set("splitting_minimize_model", "all");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
    // The constraint concerns the value model alone: with "on", the setting sco that was refused
    // above is accepted.
    opts.set("splitting_congruence_closure", "on");
    opts.set("splitting_minimize_model", "sco");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  {
    Options opts;
    // Here random_strategy is set on the object being checked and so takes part in the constraint.
    // The global one stays off, which is why the broken constraint still raises an error.
    setAll(opts, {{"random_strategy", "on"}, {"mode", "casc"}});
    EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
              "\nBroken Constraint: if random_strategy(on) is not default(off) then mode(casc) is equal to tolmara "
              "or mode(casc) is equal to random_strategy");
    opts.set("mode", "random_strategy");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  {
    // The memory limit is compared in megabytes with the physical memory.
    Options opts;
    // That many megabytes is about two pebibytes, chosen to exceed the physical memory of the
    // machine running the test, whereas one megabyte below fits.
    opts.set("memory_limit", "2147483647");
    vstring msg = userError([&] { opts.checkGlobalOptionConstraints(); });
    // The first 44 characters end right after the option and its value. The rest is not compared,
    // since the bound depends on the machine.
    EXPECT_EQ(msg.substr(0, 44), "\nBroken Constraint: memory_limit(2147483647)");
    opts.set("memory_limit", "1");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  // While a random strategy is drawn a broken hard constraint only fails the check.
  Lib::env.options->setRandomStrategy(Options::RandomStrategy::ON);
  Options opts;
  // The same combination raised an error in the first block. Now the check has to return false
  // without throwing and without printing; an exception here would fail the test.
  opts.set("saturation_algorithm", "inst_gen");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

namespace {

/** The names listed under each banner, in listing order. */
std::vector<std::pair<std::string, std::vector<std::string>>> listing(const std::string& text)
{
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  std::istringstream in(text);
  std::string line;
  const std::string stars(60, '*');
  while (std::getline(in, line)) {
    // A banner is three lines: sixty stars, the title, sixty stars. The two reads that follow
    // consume the title and the closing stars, which would otherwise be taken for the start of
    // another banner.
    if (line == stars) {
      std::string title;
      std::getline(in, title);
      std::getline(in, line);
      // The name stands between the first and the last pair of spaces. In "****  Global  ****"
      // these are at 4 and 12, so six characters from position 6 are taken. Names with single
      // spaces, such as "SAT Solving", stay whole.
      size_t first = title.find("  ");
      size_t last = title.rfind("  ");
      groups.emplace_back(title.substr(first + 2, last - first - 2), std::vector<std::string>());
      continue;
    }
    // Option lines before the first banner are skipped, as there is no group yet to add them to.
    if (line.compare(0, 2, "--") == 0 && !groups.empty()) {
      // The name runs from after the dashes to the first space or the end of the line. In
      // "--backward_demodulation (-bd)" the space is at 23, which gives 21 characters.
      groups.back().second.push_back(line.substr(2, line.find(' ') == std::string::npos ? std::string::npos
                                                                                         : line.find(' ') - 2));
    }
  }
  return groups;
}

/** The listing the registered options' groups, modes and flags call for. */
std::vector<std::pair<std::string, std::vector<std::string>>> predicted(const Options& opts, bool normal,
                                                                         bool experimental)
{
  // Indexed by the number of an option's tag, so the order has to match that of the tags.
  static const char* const names[] = {"Unused", "Other", "Development", "Output", "Instance Generation",
                                      "SAT Solving", "AVATAR", "Inferences", "LRS Specific", "Saturation",
                                      "Preprocessing", "Input", "Help", "Global"};
  std::map<unsigned, std::vector<std::string>> byTag;
  for (Options::AbstractOptionValue* o : Shell::OptionsTesting::registered(opts)) {
    // An option without any supported modes counts as available in every mode; otherwise the
    // current mode has to be among them.
    bool inMode = o->supportedModes.isEmpty();
    for (size_t i = 0; i < o->supportedModes.size(); i++) {
      inMode |= o->supportedModes[i] == opts.mode();
    }
    // The two flags are separate filters: experimental options depend on the second alone and all
    // others on the first alone. With only the second set, ordinary options are left out.
    if (!inMode || !(o->experimental ? experimental : normal)) {
      continue;
    }
    byTag[static_cast<unsigned>(o->tag)].push_back(o->longName.c_str());
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  // Counts from 13 down to 0. The test comes before the decrement, so the unsigned counter ends
  // the loop at zero instead of running on after wrapping round.
  for (unsigned t = 14; t-- > 0;) {
    // A group with no matching option gets no entry, just as the listing prints no banner for it.
    if (byTag.count(t)) {
      std::vector<std::string> sorted = byTag[t];
      // Registration order need not be alphabetical, but within a group the listing is expected to
      // be.
      std::sort(sorted.begin(), sorted.end());
      groups.emplace_back(names[t], sorted);
    }
  }
  return groups;
}

} // namespace

TEST(OptionDeclarations, ListingFollowsGroupsModesAndFlags)
{
  struct Case {
    const char* mode;
    bool normal;
    bool experimental;
  };
  // The cases cover each flag alone and both together, and vary the mode, since the mode decides
  // which options are eligible at all.
  for (const Case& c : {Case{"tolmara", true, false}, Case{"tolmara", false, true}, Case{"tolmara", true, true},
                        Case{"bpa", true, false}, Case{"program_analysis", true, true}}) {
    Options opts;
    opts.set("mode", c.mode);
    opts.set("show_options", c.normal ? "on" : "off");
    opts.set("show_experimental_options", c.experimental ? "on" : "off");
    std::string text = help(opts);
    auto got = listing(text);
    // The prediction takes the mode from the object and the flags from the case, and is computed
    // from the registered options, so a newly declared option needs no change here.
    auto want = predicted(opts, c.normal, c.experimental);
    EXPECT_EQ(got, want) << c.mode << " " << c.normal << " " << c.experimental;
  }

  // The plain listing: Global first, no banner for Unused, no bound-propagation options.
  Options plain;
  plain.set("show_options", "on");
  auto groups = listing(help(plain));
  // Stops the test when nothing was parsed, because front() and back() must not be called on an
  // empty vector.
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front().first, "Global");
  EXPECT_EQ(groups.back().first, "Other");
  std::string text = help(plain);
  // These are hidden for different reasons, such as the mode or the experimental flag. A plain
  // search is enough because not even the beginning of a line may appear.
  for (const char* hidden : {"--bp_fm_elimination", "--while_number", "--function_number", "--row_variable_max_length",
                             "--test_id", "--dremsa_additional_invariants"}) {
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
  }
  // Everything: all fourteen groups, Global down to Unused.
  Options all;
  all.set("show_options", "on");
  all.set("show_experimental_options", "on");
  groups = listing(help(all));
  // A group that lost its last option would drop out of the listing and show up here as a smaller
  // count.
  ASSERT_EQ(groups.size(), 14u);
  EXPECT_EQ(groups.front().first, "Global");
  EXPECT_EQ(groups.back().first, "Unused");
}

TEST(OptionDeclarations, HelpTextsKeepTheirCharacters)
{
  Options opts;
  opts.set("explain_option", "backward_demodulation");
  // The text is compared byte by byte. The escapes are UTF-8: C2 A0 is a no-break space and CE B8
  // the letter theta. A hex escape also takes in hex digits that directly follow it, so text
  // starting with such a digit would need the literal to be split after the escape.
  EXPECT_EQ(help(opts),
            "--backward_demodulation (-bd)\n"
            "\tOriented rewriting of kept clauses by newly derived unit equalities\n"
            "\ts = t \xC2\xA0 \xC2\xA0\xC2\xA0L[s\xCE\xB8] \\/ C\n"
            "\t---------------------   where s\xCE\xB8 > t\xCE\xB8 (replaces RHS)\n"
            "\t\xC2\xA0L[t\xCE\xB8] \\/ C\n"
            "\t\n"
            "\tdefault: all\n"
            "\tvalues: all,off,preordered\n");
  // Every option the table marks described has a text, the others none.
  for (const char* undescribed : {"test_id", "szs_output", "thanks", "proof_checking", "bfnt", "niceness_option",
                                  "sat_var_selector", "bp_fm_elimination", "while_number"}) {
    EXPECT_EQ(opts.getOptionValueByName(undescribed)->description, "") << undescribed;
  }
  for (const char* described : {"time_limit", "splitting_nonsplittable_components", "sat_solver",
                                "random_seed", "show_fool", "fool_paramodulation"}) {
    EXPECT_NE(opts.getOptionValueByName(described)->description, "") << described;
  }
}

TEST(OptionDeclarations, ShortNamesShareTheirWordsSafely)
{
  Options opts;
  // The word "none" is both the short name of niceness_option and one of its values. As a name it
  // selects the option here, and as a value it resets it two lines below.
  opts.setShort("none", "sum");
  EXPECT_EQ(opts.nicenessOption(), Options::Niceness::SUM);
  opts.set("niceness_option", "none");
  EXPECT_EQ(opts.nicenessOption(), Options::Niceness::NONE);
  opts.setShort("sos", "all");
  EXPECT_EQ(opts.sos(), Options::Sos::ALL);
  opts.setShort("bfnt", "on");
  EXPECT_TRUE(opts.bfnt());
  opts.set("inst_gen_resolution_ratio", "4/1");
  EXPECT_EQ(opts.instGenResolutionRatioLeft(), 4);
  EXPECT_EQ(opts.instGenResolutionRatioRight(), 1);
  // A number without a unit is read as seconds and stored in tenths: 30 becomes 300.
  opts.set("simulated_time_limit", "30");
  EXPECT_EQ(opts.simulatedTimeLimit(), 300);
  // The coefficient is kept as a fraction over 100 that is not reduced, so 1.25 gives 125/100 and
  // not 5/4.
  opts.set("nongoal_weight_coefficient", "1.25");
  EXPECT_EQ(opts.nongoalWeightCoefficientNumerator(), 125);
  EXPECT_EQ(opts.nongoalWeightCoefficientDenominator(), 100);
  // The value list spells this name "occurence", and matching is exact, so the spelling used here
  // is refused.
  EXPECT_NE(userError([&] { opts.set("fmb_symmetry_symbol_order", "occurrence"); }), "no error");
  EXPECT_NE(userError([&] { opts.set("saturation_algorithm", "tabulation"); }), "no error");
  // Options without a short name are found by their long names only.
  EXPECT_NE(userError([&] { opts.setShort("lrs_first_time_check", "5"); }), "no error");
  EXPECT_NE(userError([&] { opts.setShort("sat_restart_luby_factor", "5"); }), "no error");
}
