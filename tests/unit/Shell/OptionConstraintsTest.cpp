// Constraints on options: the value constraints and their texts, the combined
// and cross-option rules, the reactions to a broken constraint by the global
// bad_option / random_strategy / mode settings, problem constraints and their
// check, the completeness test of a strategy, and random strategies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Lib/Int.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Random.hpp"
#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/RunReporter.hpp"

using Lib::env;
using Shell::Options;
using Shell::Property;

namespace {

// The tarvex status line comes through the program's reporter, installed here
// as the entry installs it.
const bool s_reporterInstalled = (Shell::RunReporter::install(), true);

// Runs f and turns the outcome into one string: the message of the UserErrorException it throws,
// or "no error" if it returns. Tests can then compare both outcomes with a single equality. An
// exception of another type is not caught here and fails the test through gtest.
vstring userError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Lib::UserErrorException& e) {
    return e.msg();
  }
  return "no error";
}

/** A property with the counts a test gives it. */
class TestProperty : public Property {
public:
  // The totals are split into goal and axiom counts that add up to what was asked. The defaults
  // give 1 goal and 3 axiom clauses, with 1 unit goal and 1 unit axiom. With clauses = 0 the parts
  // are 1 and 0 - 1, which still sum to 0.
  explicit TestProperty(Category c, int atoms = 10, int equalityAtoms = 0, int clauses = 4, int unitClauses = 2)
  {
    _category = c;
    _atoms = atoms;
    _equalityAtoms = equalityAtoms;
    _goalClauses = 1;
    _axiomClauses = clauses - 1;
    _unitGoals = unitClauses > 0 ? 1 : 0;
    _unitAxioms = unitClauses > 0 ? unitClauses - 1 : 0;
  }
  void addProps(unsigned long long bits) { _props |= bits; }
  void setInterpreted() { _hasInterpretedOperations = true; }
};

/** A problem whose property is the one given; it does not own it. */
class TestProblem : public Kernel::Problem {
public:
  // The property is handed in ready and marked valid, as the problem gets no units from which one
  // could be worked out. The pointer is borrowed, so p must outlive the problem; tests declare the
  // property first for that reason.
  explicit TestProblem(Property* p)
  {
    _property = p;
    _propertyValid = true;
  }
  // The base destructor runs after this body and finds a null pointer, so it cannot release a
  // property that lives on the test's stack or in a unique_ptr.
  ~TestProblem() { _property = nullptr; }
};

/** Saves the registered options of the global object and puts them back. */
class GlobalOptionsGuard {
public:
  // Keeps each option as text, so options of different value types are saved and restored through
  // one interface. An option missing from NAMES is not put back, so a test that changes a further
  // global option must add its name there.
  GlobalOptionsGuard()
  {
    for (const char* name : NAMES) {
      Options::AbstractOptionValue* o = env.options->getOptionValueByName(name);
      _saved.push_back({o, o->getStringOfActual(), o->isSet});
    }
  }
  ~GlobalOptionsGuard()
  {
    for (auto& s : _saved) {
      s.option->setValue(s.text);
      // Written after setValue, so the saved flag wins whatever setting the value does to it. An
      // option that was unset before the test must be unset again, because problem checks and
      // random draws treat set and unset options differently.
      s.option->isSet = s.isSet;
    }
  }

private:
  // The options these tests and the random strategy may change.
  static constexpr const char* NAMES[] = {
      "memory_limit", "mode", "encode", "random_strategy", "forbidden_options", "forced_options", "help",
      "show_options", "show_experimental_options", "explain_option", "ignore_missing", "bad_option",
      "proof", "test_id", "time_limit", "time_statistics", "include", "input_file", "sos",
      "equality_proxy", "equality_resolution_with_deletion", "sine_selection", "naming",
      "output_axiom_names", "saturation_algorithm", "selection", "age_weight_ratio",
      "binary_resolution", "condensation", "demodulation_redundancy_check",
      "forward_literal_rewriting", "unit_resulting_resolution", "superposition_from_variables",
      "inst_gen_with_resolution", "splitting", "bfnt", "literal_comparison_mode", "normalize",
      "show_interpolant"};
  struct Saved {
    // Points into the options object that was global when the guard was built, so that object must
    // still exist when the guard is destroyed.
    Options::AbstractOptionValue* option;
    vstring text;
    bool isSet;
  };
  std::vector<Saved> _saved;
};

// gtest builds a new fixture for each test, so the guard saves before the body and restores after
// it, even if an ASSERT leaves the body early. Tests that write to env.options need this fixture;
// those that work on a local Options object can use plain TEST.
class OptionConstraints : public ::testing::Test {
protected:
  GlobalOptionsGuard _guard;
};

/** Counts its checks; holds as told. */
class CountingConstraint : public Options::OptionValueConstraint<int> {
public:
  explicit CountingConstraint(bool holds) : holds(holds) {}
  using Options::OptionValueConstraint<int>::check;
  using Options::OptionValueConstraint<int>::msg;
  // Counts calls so that a test can see whether a wrapper evaluated this part at all. An override
  // hides the base's other overloads of the same name, which is why the using declarations bring
  // them back.
  bool check(Options::OptionValue<int>*) override
  {
    calls++;
    return holds;
  }
  vstring msg(Options::OptionValue<int>*) override { return holds ? "yes" : "no"; }
  bool holds;
  int calls = 0;
};

} // namespace

TEST(ValueConstraints, ComparisonsAndTheirTexts)
{
  Options::IntOptionValue v("naming", "nm", 8);
  // Assigned directly, so the default stays 8 and the two can be told apart in the texts and by
  // getNotDefault().
  v.actualValue = 40000;
  // The value 40000 is compared with 40000 itself to separate the strict forms, which fail, from
  // the or-equal forms, which hold. The text is the same kind of statement whether the constraint
  // holds or not, so it can be put into both warnings and rule descriptions.
  struct Case { Options::OptionValueConstraint<int>* c; bool holds; const char* text; };
  for (auto c : std::initializer_list<Case>{
         {new Options::LessThan<int>(32768, false), false, "naming(40000) is less than 32768"},
         {new Options::LessThan<int>(40000, false), false, "naming(40000) is less than 40000"},
         {new Options::LessThan<int>(40000, true), true, "naming(40000) is less than or equal to 40000"},
         {new Options::GreaterThan<int>(40000, false), false, "naming(40000) is greater than 40000"},
         {new Options::GreaterThan<int>(40000, true), true, "naming(40000) is greater than or equal to 40000"},
         {Options::equal(40000), true, "naming(40000) is equal to 40000"},
         {new Options::NotEqual<int>(40000), false, "naming(40000) is not equal to 40000"},
         {v.getNotDefault(), true, "naming(40000) is not default(8)"}}) {
    EXPECT_EQ(c.c->check(&v), c.holds) << c.text;
    EXPECT_EQ(c.c->msg(&v), c.text);
    // None of these constraints can repair a value: force returns false and leaves 40000 in place.
    // This is why bad_option=forced ends in a "Could not force Constraint" error for naming.
    EXPECT_FALSE(c.c->force(&v));
    EXPECT_EQ(v.actualValue, 40000);
  }
  v.actualValue = -1;
  EXPECT_TRUE(Options::LessThan<int>(0, false).check(&v));
  Options::UnsignedOptionValue u("u", "", 0);
  // 4000000000 is above 2147483647, the largest signed 32-bit value. Read as signed it would be
  // -294967296 and pass as less than 5, so the comparison has to stay unsigned.
  u.actualValue = 4000000000u;
  EXPECT_FALSE(Options::LessThan<unsigned>(5, false).check(&u));
  // Two calls must give two distinct objects, so constraints built from them do not share a node.
  EXPECT_NE(v.getNotDefault(), v.getNotDefault());
}

TEST(ValueConstraints, NanBreaksComparisonsAndIsNotDefault)
{
  Options::FloatOptionValue f("sine_tolerance", "st", 1.0f);
  // Ordered comparisons and == are false for NaN, so even the or-equal forms fail. Since != is
  // true for NaN, it counts as different from the default 1.0.
  f.actualValue = std::nanf("");
  EXPECT_FALSE(Options::Equal<float>(1.0f).check(&f));
  EXPECT_FALSE(Options::LessThan<float>(2.0f, true).check(&f));
  EXPECT_FALSE(Options::GreaterThan<float>(0.0f, true).check(&f));
  EXPECT_TRUE(f.getNotDefault()->check(&f));
  EXPECT_FALSE(f.isDefault());
}

TEST(ValueConstraints, RatioNotDefaultComparesBothNumbers)
{
  Options::RatioOptionValue r("age_weight_ratio", "awr", 1, 1, ':');
  Options::OptionValueConstraint<int>* nd = r.getNotDefault();
  EXPECT_FALSE(nd->check(&r));
  // The left number stays at its default 1 and just the right one moves from 1 to 5. A check that
  // looked at the left number alone, as for a plain int option, would still report the default.
  r.actualRightValue = 5;
  EXPECT_TRUE(nd->check(&r));
  EXPECT_EQ(nd->msg(&r), "age_weight_ratio(1:5) is not default");
}

TEST(CombinedConstraints, ShortCircuitButTextShowsBothParts)
{
  Options::IntOptionValue v("x", "", 0);
  auto* yes = new CountingConstraint(true);
  auto* no = new CountingConstraint(false);
  // The first part already holds, so the second is not evaluated and its counter stays 0. The
  // message is built from both parts all the same.
  Options::OrWrapper<int> orC(yes, no);
  EXPECT_TRUE(orC.check(&v));
  EXPECT_EQ(no->calls, 0);
  EXPECT_EQ(orC.msg(&v), "yes or no");
  // The first part fails, so yes is not asked again: its counter is still the 1 left by the
  // OrWrapper check above. The order of these blocks therefore matters to the counts.
  Options::AndWrapper<int> andC(no, yes);
  EXPECT_FALSE(andC.check(&v));
  EXPECT_EQ(yes->calls, 1);
  EXPECT_EQ(andC.msg(&v), "no and yes");
  // A false condition makes the rule hold without a look at the consequence, so the counter of yes
  // remains 1.
  Options::IfThenConstraint<int> ifC(no, yes);
  EXPECT_TRUE(ifC.check(&v));
  EXPECT_EQ(yes->calls, 1);
  EXPECT_EQ(ifC.msg(&v), "if no then yes");
}

TEST(CombinedConstraints, CrossOptionRulesNameTheOtherOption)
{
  Options opts;
  // 1002 differs from the default 10, so the condition holds, while both alternatives of the
  // consequence fail: the algorithm is inst_gen and inst_gen_with_resolution is off. Switching the
  // latter on satisfies the rule without touching selection.
  opts.set("selection", "1002");
  opts.set("saturation_algorithm", "inst_gen");
  // The cast is unchecked and relies on selection being an option with an int value.
  auto* sel = static_cast<Options::OptionValue<int>*>(opts.getOptionValueByName("selection"));
  ASSERT_EQ(sel->valueConstraints.size(), 1u);
  EXPECT_EQ(sel->valueConstraints[0]->msg(sel),
      "if selection(1002) is not default(10) then saturation_algorithm(inst_gen) is not equal to inst_gen "
      "or inst_gen_with_resolution(off) is equal to on");
  EXPECT_FALSE(sel->valueConstraints[0]->check(sel));
  opts.set("inst_gen_with_resolution", "on");
  EXPECT_TRUE(sel->valueConstraints[0]->check(sel));

  auto* awr = static_cast<Options::OptionValue<int>*>(opts.getOptionValueByName("awr"));
  opts.set("inst_gen_with_resolution", "off");
  // The ratio is still at its default, so the condition is false and the rule holds although both
  // alternatives of the consequence fail.
  EXPECT_TRUE(awr->valueConstraints[0]->check(awr));
  // A single number is taken as the right side of the ratio: "5" becomes 1:5, as the expected
  // message shows.
  opts.set("age_weight_ratio", "5");
  EXPECT_FALSE(awr->valueConstraints[0]->check(awr));
  EXPECT_EQ(awr->valueConstraints[0]->msg(awr),
      "if age_weight_ratio(1:5) is not default then saturation_algorithm(inst_gen) is not equal to inst_gen "
      "or inst_gen_with_resolution(off) is equal to on");
}

TEST_F(OptionConstraints, BrokenSoftConstraintFollowsBadOption)
{
  Options opts;
  // Setting the value does not reject it; the constraint is tested later by
  // checkGlobalOptionConstraints. The values tested come from opts, but the reaction to a broken
  // one is read from env.options, which is why bad_option is set there.
  opts.set("naming", "40000");

  env.options->set("bad_option", "soft");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING Broken Constraint: naming(40000) is less than 32768\n");

  env.options->set("bad_option", "hard");
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
      "\nBroken Constraint: naming(40000) is less than 32768");

  env.options->set("bad_option", "forced");
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
      "\nCould not force Constraint: naming(40000) is less than 32768");

  // With off the check is silent but still returns false, so callers must look at the result and
  // not at the output.
  env.options->set("bad_option", "off");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // The limit 32768 is exclusive, which makes 32767 the largest value that passes.
  opts.set("naming", "32767");
  EXPECT_TRUE(opts.checkGlobalOptionConstraints());
}

TEST_F(OptionConstraints, OnlyTheLastBrokenConstraintOfAnOptionIsReported)
{
  Options::IntOptionValue v("x", "", 0);
  v.actualValue = 7;
  // The value 7 breaks both constraints, being neither below 5 nor above 10. The single warning
  // names the one added last, so the order of addConstraint calls decides what the user sees.
  v.addConstraint(new Options::LessThan<int>(5, false));
  v.addConstraint(new Options::GreaterThan<int>(10, false));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(v.checkConstraints());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING Broken Constraint: x(7) is greater than 10\n");

  Options opts;
  opts.set("naming", "40000");
  opts.set("equality_resolution_with_deletion", "on");
  testing::internal::CaptureStdout();
  // Two options are broken here. With true the check stops after the first one and prints one
  // line; with false it goes on and prints one line for each option.
  EXPECT_FALSE(opts.checkGlobalOptionConstraints(true));
  std::string early = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(early.begin(), early.end(), '\n'), 1) << early;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints(false));
  std::string all = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2) << all;
}

TEST_F(OptionConstraints, HardConstraintsIgnoreBadOption)
{
  Options opts;
  // Splitting is on by default, so choosing inst_gen alone is enough to break the hard rule. It
  // throws although bad_option is off.
  opts.set("saturation_algorithm", "inst_gen");
  env.options->set("bad_option", "off");
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
      "\nBroken Constraint: if saturation_algorithm(inst_gen) is equal to inst_gen then splitting(on) is not "
      "equal to on");
  // While a random strategy is drawn a broken hard constraint only fails.
  env.options->set("random_strategy", "on");
  env.options->set("bad_option", "hard");
  testing::internal::CaptureStdout();
  // Neither an exception nor output is expected even under bad_option=hard: the random_strategy
  // setting of the global options takes precedence, so a draw can be discarded and repeated.
  EXPECT_FALSE(opts.checkGlobalOptionConstraints());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  env.options->set("random_strategy", "off");

  opts.set("splitting", "off");
  EXPECT_TRUE(opts.checkGlobalOptionConstraints());

  Options casc;
  // This sets random_strategy on the local object alone. The global one was switched off above, so
  // the broken rule is fatal again and not just a false result.
  casc.set("random_strategy", "on");
  casc.set("mode", "casc");
  EXPECT_EQ(userError([&] { casc.checkGlobalOptionConstraints(); }),
      "\nBroken Constraint: if random_strategy(on) is not default(off) then mode(casc) is equal to tolmara or "
      "mode(casc) is equal to random_strategy");
  casc.set("mode", "random_strategy");
  EXPECT_TRUE(casc.checkGlobalOptionConstraints());
}

TEST_F(OptionConstraints, TarvexModeMakesEveryBrokenConstraintFatal)
{
  Options opts;
  opts.set("naming", "40000");
  env.options->set("bad_option", "off");
  // Under bad_option=off alone the same broken constraint would give a silent false. The global
  // mode overrides that and turns it into an error.
  env.options->set("mode", "tarvex");
  testing::internal::CaptureStdout();
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
      "\nBroken Constraint: naming(40000) is less than 32768");
  // The failure status line comes first (at most once per process).
  std::string out = testing::internal::GetCapturedStdout();
  // An earlier test in the same process may already have caused the status line, so empty output
  // has to be accepted as well. Otherwise the result would depend on which tests ran before.
  EXPECT_TRUE(out.empty() || out[0] == '!') << out;
}

TEST_F(OptionConstraints, ForbiddenValuesAreRejectedFirst)
{
  Options opts;
  // The test compares actual values, not just those the user set: naming was not touched and is
  // caught at its default 8.
  opts.set("forbidden_options", "naming=8");
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(true); }), "option naming uses forbidden value 8");
  // Values are matched as text, so 08 does not forbid 8 although both are the same number.
  opts.set("forbidden_options", "bfnt=true:naming=08");
  EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  opts.set("forbidden_options", "nosuch=1");
  EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }), "option nosuch not known");
  opts.set("ignore_missing", "on");
  EXPECT_TRUE(opts.checkGlobalOptionConstraints());
}

TEST_F(OptionConstraints, BfntDemandsCompletenessForNNE)
{
  Options opts;
  opts.set("sine_selection", "axioms");
  opts.set("naming", "40000");
  // The bfnt switch is read from the global options, while completeness is judged on opts, where
  // sine_selection=axioms makes completeForNNE() false. With the argument false this ends the
  // check before the broken naming constraint is reached; with true the value constraints do run
  // and warn.
  env.options->set("bfnt", "on");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints(false));
  // No value constraint was tested, so no warning.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkGlobalOptionConstraints(true));
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST(ProblemConstraints, ChecksAndMessages)
{
  // The counts sit on the edges of the checks below. The atom counts 4001, 4000 and 3999 surround
  // the limit 4000; ueq has 3 unit clauses out of 3, and feq has no clauses at all.
  TestProperty ueq(Property::UEQ, 10, 10, 3, 3);
  TestProperty epr(Property::EPR, 4001, 0, 5, 2);
  TestProperty peq(Property::PEQ, 4000, 4000, 5, 2);
  TestProperty feq(Property::FEQ, 3999, 1, 0, 0);

  // The flag says whether the category is required (true) or excluded (false). For an excluded one
  // the slot for "not" in the text stays empty, which leaves the two spaces in the expected
  // message.
  Options::CategoryCondition notUeq(Property::UEQ, false);
  EXPECT_FALSE(notUeq.check(&ueq));
  EXPECT_TRUE(notUeq.check(&epr));
  EXPECT_EQ(notUeq.msg(), " not useful for property  in category UEQ");
  Options::CategoryCondition isEpr(Property::EPR, true);
  EXPECT_TRUE(isEpr.check(&epr));
  EXPECT_FALSE(isEpr.check(&peq));
  EXPECT_EQ(isEpr.msg(), " not useful for property not in category EPR");

  Options::UsesEquality eq;
  EXPECT_TRUE(eq.check(&peq));
  EXPECT_FALSE(eq.check(&epr));
  EXPECT_EQ(eq.msg(), " only useful with equality");

  // Needs more clauses than unit clauses: 3 against 3 fails, 5 against 2 holds, and 0 against 0
  // fails, so a problem without clauses has no non-units.
  Options::HasNonUnits nonUnits;
  EXPECT_FALSE(nonUnits.check(&ueq));
  EXPECT_TRUE(nonUnits.check(&epr));
  EXPECT_FALSE(nonUnits.check(&feq));
  EXPECT_EQ(nonUnits.msg(), " only useful with non-unit clauses");

  // Needs an atom that is not an equality: 10 of 10 and 4000 of 4000 fail, while 1 of 3999 leaves
  // 3998 others.
  Options::HasPredicates preds;
  EXPECT_FALSE(preds.check(&ueq));
  EXPECT_FALSE(preds.check(&peq));
  EXPECT_TRUE(preds.check(&feq));
  EXPECT_EQ(preds.msg(), " only useful with predicates");

  // Both directions are strict, so exactly 4000 atoms satisfies neither.
  Options::AtomConstraint more(4000, true);
  Options::AtomConstraint less(4000, false);
  EXPECT_TRUE(more.check(&epr));
  EXPECT_FALSE(more.check(&peq));
  EXPECT_FALSE(less.check(&peq));
  EXPECT_TRUE(less.check(&feq));
  EXPECT_EQ(Options::AtomConstraint(100000, true).msg(), " not with more than 100000 atoms");
  EXPECT_EQ(less.msg(), " not with less than 4000 atoms");

  // The usual neutral results: an empty conjunction holds and an empty disjunction does not.
  Options::ManyOptionProblemConstraints emptyAnd(true);
  Options::ManyOptionProblemConstraints emptyOr(false);
  EXPECT_TRUE(emptyAnd.check(&ueq));
  EXPECT_FALSE(emptyOr.check(&ueq));
  EXPECT_EQ(emptyAnd.msg(), "");
}

TEST_F(OptionConstraints, OptionHasValueReadsTheGlobalOptions)
{
  TestProperty p(Property::NNE);
  Options::OptionProblemConstraint* randOn = Options::isRandOn();
  Options::OptionProblemConstraint* randSat = Options::isRandSat();
  // Go by the checks below: this constraint is false at the default algorithm and holds once
  // saturation_algorithm is inst_gen.
  Options::OptionProblemConstraint* instGen = Options::saNotInstGen();
  EXPECT_FALSE(randOn->check(&p));
  env.options->set("random_strategy", "sat");
  EXPECT_FALSE(randOn->check(&p));
  EXPECT_TRUE(randSat->check(&p));
  EXPECT_FALSE(instGen->check(&p));
  env.options->set("saturation_algorithm", "inst_gen");
  EXPECT_TRUE(instGen->check(&p));
  EXPECT_TRUE(Options::And(randSat, instGen)->check(&p));
  // The combined text lists the parts in reverse order of the arguments, joined by ",and" and a
  // line break.
  EXPECT_EQ(Options::And(Options::isRandSat(), Options::saNotInstGen())->msg(),
      "sa has value inst_gen,and\nrandom_strategy has value sat");
  EXPECT_TRUE(Options::Or(randOn, randOn, randSat)->check(&p));
  EXPECT_FALSE(Options::And(randOn, randSat, instGen)->check(&p));
  env.options->set("random_strategy", "nocheck");
  EXPECT_FALSE(randOn->check(&p));
  EXPECT_FALSE(randSat->check(&p));
}

TEST_F(OptionConstraints, ProblemCheckWarnsAboutSetOptionsOnly)
{
  TestProperty ueq(Property::UEQ, 10, 10, 3, 3);
  Options opts;
  testing::internal::CaptureStdout();
  // An equality-only problem would break the rule of literal_comparison_mode, but no option of
  // opts has been set, and unset options are skipped.
  EXPECT_TRUE(opts.checkProblemOptionConstraints(&ueq));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // Set, even to its default: checked; only the constraint added last is reported.
  opts.set("literal_comparison_mode", "standard");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkProblemOptionConstraints(&ueq));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
      "WARNING: literal_comparison_mode only useful with predicates\n");

  opts.set("unit_resulting_resolution", "on");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkProblemOptionConstraints(&ueq, true));
  std::string early = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(early.begin(), early.end(), '\n'), 1) << early;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkProblemOptionConstraints(&ueq, false));
  std::string all = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2) << all;

  env.options->set("bad_option", "off");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(opts.checkProblemOptionConstraints(&ueq));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  env.options->set("mode", "tarvex");
  testing::internal::CaptureStdout();
  // The global mode makes the warning text the message of an error, even though bad_option is
  // still off at this point.
  vstring err = userError([&] { opts.checkProblemOptionConstraints(&ueq); });
  // The text is dropped because a status line may or may not have been printed. The call itself is
  // needed to end the capture, since gtest allows one stdout capture at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(err.substr(0, 9), "WARNING: ");
}

/**
 * A fresh global signature for the test's lifetime: completeness depends on the
 * distinct groups of the signature, which other tests of the process fill.
 */
class FreshSignature {
public:
  // The old pointer is saved before the global one is replaced; the member order guarantees this,
  // as members are initialised in the order of their declaration.
  FreshSignature() : _saved(env.signature), _sig(new Kernel::Signature()) { env.signature = _sig; }
  ~FreshSignature()
  {
    // Restored before the delete, so the global pointer does not refer to a destroyed signature. A
    // copy of this object would delete the same signature twice, hence the deleted copy
    // operations.
    env.signature = _saved;
    delete _sig;
  }
  FreshSignature(const FreshSignature&) = delete;
  FreshSignature& operator=(const FreshSignature&) = delete;
  Kernel::Signature* get() const { return _sig; }

private:
  Kernel::Signature* _saved;
  Kernel::Signature* _sig;
};

TEST(Completeness, FollowsTheOptionsAndTheProblem)
{
  FreshSignature signature;
  struct Case {
    const char* options;
    Property::Category cat;
    int atoms;
    int equalityAtoms;
    bool complete;
  };
  // Rows pair up to show when an option matters. Without binary resolution UEQ stays complete, as
  // all 10 atoms are equalities, while HEQ with 3 of 10 does not. Selection 1002 costs HNE its
  // completeness but not UEQ, and inst_gen ignores sos and selection but not sine selection.
  for (auto c : std::initializer_list<Case>{
         {"", Property::NNE, 10, 0, true},
         {"", Property::HEQ, 10, 3, true},
         {"br=off", Property::UEQ, 10, 10, true},
         {"br=off", Property::HEQ, 10, 3, false},
         {"sa=inst_gen:sos=on:s=1002:br=off:splitting=off", Property::NNE, 10, 0, true},
         {"ss=axioms:sa=inst_gen", Property::NNE, 10, 0, false},
         {"s=1002", Property::HNE, 10, 0, false},
         {"s=-1002", Property::HNE, 10, 0, false},
         {"s=1002", Property::UEQ, 10, 10, true},
         {"s=-11", Property::HNE, 10, 0, true},
         {"lcm=reverse", Property::NNE, 10, 0, false},
         {"lcm=reverse", Property::UEQ, 10, 10, true},
         {"br=off:urr=on", Property::HNE, 10, 0, true},
         {"br=off:urr=on", Property::NNE, 10, 0, false},
         {"br=off:urr=ec_only", Property::HNE, 10, 0, false},
         {"br=off", Property::HNE, 10, 0, false},
         {"ep=RSTC", Property::HEQ, 10, 3, true},
         {"ep=RST", Property::HEQ, 10, 3, false},
         {"drc=off", Property::HEQ, 10, 3, false},
         {"erd=off", Property::HEQ, 10, 3, false},
         {"sfv=off", Property::HEQ, 10, 3, false},
         {"sos=on", Property::HEQ, 10, 3, false},
         {"flr=on", Property::HEQ, 10, 3, false},
         {"show_interpolant=on", Property::NNE, 10, 0, false}}) {
    Options opts;
    opts.readOptionsString(c.options, true);
    TestProperty prop(c.cat, c.atoms, c.equalityAtoms);
    TestProblem problem(&prop);
    EXPECT_EQ(opts.complete(problem), c.complete) << c.options << " " << Property::categoryToString(c.cat);
  }
}

TEST(Completeness, ArithmeticAndLostCompletenessAreNeverComplete)
{
  // Without groups that other tests left.
  FreshSignature signature;
  Options opts;
  TestProperty real(Property::NNE);
  real.addProps(Property::HAS_REALS);
  TestProblem p1(&real);
  EXPECT_FALSE(opts.complete(p1));
  TestProperty interpreted(Property::NNE);
  interpreted.setInterpreted();
  TestProblem p2(&interpreted);
  EXPECT_FALSE(opts.complete(p2));
  TestProperty plain(Property::NNE);
  TestProblem p3(&plain);
  EXPECT_TRUE(opts.complete(p3));
  // The loss is recorded in the problem, not in the property or the options, so the same pair that
  // was complete one line earlier no longer is.
  p3.reportIncompleteTransformation();
  EXPECT_FALSE(opts.complete(p3));

  EXPECT_TRUE(opts.completeForNNE());
  // completeForNNE() takes no problem and ignores both settings made here, though complete() would
  // reject the interpolant for every problem.
  opts.set("show_interpolant", "on");
  opts.set("equality_proxy", "R");
  EXPECT_TRUE(opts.completeForNNE());
  opts.setShort("s", "1003");
  EXPECT_FALSE(opts.completeForNNE());
  // The far selection 1003 stops mattering under inst_gen, so the answer returns to true. Sine
  // selection is tested before the algorithm and makes it false again.
  opts.setShort("sa", "inst_gen");
  EXPECT_TRUE(opts.completeForNNE());
  opts.setShort("ss", "axioms");
  EXPECT_FALSE(opts.completeForNNE());
}

TEST(Completeness, GroupsWithoutTheirDisequalitiesMakeEveryLoopIncomplete)
{
  // Distinct objects: three, expanded; a fourth after the expansion; expanded
  // again; a fifth, which makes the group too large to expand.
  FreshSignature signature;
  Kernel::Signature* sig = signature.get();
  TestProperty plain(Property::HEQ, 10, 3);
  TestProblem problem(&plain);
  const char* loops[] = {"", "sa=discount", "sa=otter", "ep=RSTC", "sa=fmb", "sa=inst_gen"};
  auto expectComplete = [&](bool complete, const char* stage) {
    for (const char* loop : loops) {
      // A new object for each loop keeps the settings of one entry from leaking into the next.
      Options opts;
      opts.readOptionsString(loop, true);
      EXPECT_EQ(opts.complete(problem), complete) << loop << " " << stage;
    }
  };
  Lib::List<Kernel::Unit*>* units = nullptr;
  for (const char* t : {"lga", "lgb", "lgc"}) {
    sig->addStringConstant(t);
  }
  Shell::DistinctGroupExpansion().apply(units);
  expectComplete(true, "three expanded");
  // Three members need 3 disequalities and four need 6. The new constant has none towards the
  // older three until the expansion runs again, so each loop must answer incomplete.
  sig->addStringConstant("lgd");
  expectComplete(false, "a fourth after the expansion");
  Shell::DistinctGroupExpansion().apply(units);
  expectComplete(true, "four expanded");
  sig->addStringConstant("lge");
  // A group of five would need 10 disequalities and is over the size limit of 4, so this call
  // leaves it unexpanded and the answer stays incomplete.
  Shell::DistinctGroupExpansion().apply(units);
  expectComplete(false, "five, not expanded");
  Lib::List<Kernel::Unit*>::destroy(units);
}

/** The completeness steps stated one by one over the options' texts: the reference for both answers. */
struct CompletenessReference {
  // A reference, not a copy: the walk over all combinations changes the options after this object
  // is built, and the answers must follow.
  const Options& o;
  // Reads the option's text by its long name, so the reference does not share the typed getters
  // with the code it is compared to.
  std::string v(const char* name) const { return o.getOptionValueByName(name)->getStringOfActual().c_str(); }
  bool on(const char* name) const { return v(name) == "on"; }
  bool farSelection() const { return std::abs(std::stoi(v("selection"))) > 99; }
  /** Splitting that keeps undecided components selected under a model minimised for the split clauses. */
  bool staleSplits() const
  {
    return on("splitting") && !on("splitting_eager_removal") && v("splitting_minimize_model") == "sco";
  }
  /** A distinct group of more than four members, which is not expanded without bfnt. */
  bool largeGroup() const
  {
    // Looks at the global signature and the global bfnt, not at o, so the result depends on what
    // has been added to env.signature before.
    for (unsigned g = 0; g < env.signature->distinctGroupCount(); g++) {
      if (env.signature->distinctGroupMembers(g).size() > 4 && !env.options->bfnt()) {
        return true;
      }
    }
    return false;
  }

  bool complete(const Property& p, bool lost) const
  {
    // These reasons apply to every algorithm and must come before the inst_gen exit. The loss of
    // completeness is passed in separately because the property does not hold it.
    if (v("show_interpolant") != "off" || lost || p.hasInterpretedOperations() ||
        p.hasProp(Property::HAS_INTEGERS | Property::HAS_RATIONALS | Property::HAS_REALS) ||
        largeGroup() ||
        v("sine_selection") != "off") {
      return false;
    }
    if (v("saturation_algorithm") == "inst_gen") {
      return true;
    }
    if (v("sos") != "off" || on("forward_literal_rewriting") || staleSplits()) {
      return false;
    }
    if (p.category() != Property::UEQ && (farSelection() || v("literal_comparison_mode") == "reverse")) {
      return false;
    }
    if (p.equalityAtoms() == 0) {
      // Without equality, binary resolution is enough. Unit resulting resolution can replace it
      // for HNE alone, and just with the value "on"; "ec_only" does not count.
      return on("binary_resolution") || (v("unit_resulting_resolution") == "on" && p.category() == Property::HNE);
    }
    std::string ep = v("equality_proxy");
    if (ep == "R" || ep == "RS" || ep == "RST" || !on("demodulation_redundancy_check") ||
        v("equality_resolution_with_deletion") != "input_only" || !on("superposition_from_variables")) {
      return false;
    }
    // Binary resolution can be missing if every atom is an equality: FEQ with 10 of 10 passes, HEQ
    // with 3 of 10 needs it.
    return p.atoms() == p.equalityAtoms() || on("binary_resolution");
  }

  bool completeForNNE() const
  {
    if (v("sine_selection") != "off") {
      return false;
    }
    if (v("saturation_algorithm") == "inst_gen") {
      return true;
    }
    return v("sos") == "off" && !on("forward_literal_rewriting") && !staleSplits() && !farSelection() &&
           on("binary_resolution");
  }
};

TEST(Completeness, BothAnswersFollowTheStepsInTheirOrderForEveryCombination)
{
  FreshSignature signature;
  struct Shape {
    Property::Category cat;
    int atoms;
    int equalityAtoms;
    unsigned long long props;
    bool interpreted;
    bool lost;
  };
  // The first seven shapes vary category and equality; the last four each add one reason for
  // incompleteness. FEQ with 10 of 10 equality atoms separates the test for the UEQ category from
  // the test for equality-only atoms.
  const std::vector<Shape> shapes = {
    {Property::NNE, 10, 0, 0, false, false}, {Property::HNE, 10, 0, 0, false, false},
    {Property::EPR, 10, 0, 0, false, false}, {Property::UEQ, 10, 10, 0, false, false},
    {Property::FEQ, 10, 10, 0, false, false}, {Property::HEQ, 10, 3, 0, false, false},
    {Property::NEQ, 10, 3, 0, false, false}, {Property::NNE, 10, 0, Property::HAS_INTEGERS, false, false},
    {Property::HEQ, 10, 3, Property::HAS_RATIONALS, false, false}, {Property::UEQ, 10, 10, 0, true, false},
    {Property::NNE, 10, 0, 0, false, true},
  };
  // Each option with a value that keeps completeness first, then the values that may not.
  const std::vector<std::pair<const char*, std::vector<const char*>>> values = {
    {"show_interpolant", {"off", "on"}},
    {"sine_selection", {"off", "axioms"}},
    {"saturation_algorithm", {"lrs", "inst_gen"}},
    {"sos", {"off", "on"}},
    {"forward_literal_rewriting", {"off", "on"}},
    {"splitting_eager_removal", {"on", "off"}},
    {"splitting_minimize_model", {"all", "sco"}},
    {"selection", {"10", "-11", "1002", "-1004"}},
    {"literal_comparison_mode", {"standard", "reverse"}},
    {"binary_resolution", {"on", "off"}},
    {"unit_resulting_resolution", {"ec_only", "off", "on"}},
    {"equality_proxy", {"off", "RSTC", "R", "RST"}},
    {"demodulation_redundancy_check", {"on", "off"}},
    {"equality_resolution_with_deletion", {"input_only", "on"}},
    {"superposition_from_variables", {"on", "off"}},
  };
  std::vector<std::unique_ptr<TestProperty>> props;
  for (const Shape& s : shapes) {
    props.emplace_back(new TestProperty(s.cat, s.atoms, s.equalityAtoms));
    props.back()->addProps(s.props);
    if (s.interpreted) {
      props.back()->setInterpreted();
    }
  }
  Options opts;
  CompletenessReference ref{opts};
  std::vector<size_t> at(values.size(), 0);
  // The counters in at start at 0, so every option must start at its first listed value, which
  // need not be its default.
  for (const auto& option : values) {
    opts.set(option.first, option.second[0]);
  }
  unsigned combinations = 0, completeAnswers = 0, nneAnswers = 0;
  for (;;) {
    combinations++;
    // An ASSERT, so the walk ends at the first mismatch instead of repeating it over many
    // combinations; the encoded options tell which one failed.
    ASSERT_EQ(opts.completeForNNE(), ref.completeForNNE()) << opts.generateEncodedOptions();
    nneAnswers += opts.completeForNNE();
    for (size_t k = 0; k < shapes.size(); k++) {
      // Built anew for each combination because a reported loss stays with the problem. The
      // property is shared and merely borrowed.
      TestProblem problem(props[k].get());
      if (shapes[k].lost) {
        problem.reportIncompleteTransformation();
      }
      bool expected = ref.complete(*props[k], shapes[k].lost);
      ASSERT_EQ(opts.complete(problem), expected)
          << opts.generateEncodedOptions() << " " << Property::categoryToString(shapes[k].cat) << " shape " << k;
      completeAnswers += expected;
    }
    // The next combination, the last option turning fastest.
    size_t i = values.size();
    // Works like an odometer. First superposition_from_variables goes from on to off; at the next
    // step it wraps back to on and equality_resolution_with_deletion moves to its second value.
    // When i reaches 0 every option has wrapped and the walk is done.
    while (i > 0 && ++at[i - 1] == values[i - 1].second.size()) {
      at[i - 1] = 0;
      opts.set(values[i - 1].first, values[i - 1].second[0]);
      i--;
    }
    if (i == 0) {
      break;
    }
    opts.set(values[i - 1].first, values[i - 1].second[at[i - 1]]);
  }
  // The factors are the lengths of the value lists in order, 196608 in all. Adding or removing a
  // value there means changing the matching factor here.
  EXPECT_EQ(combinations, 2u * 2 * 2 * 2 * 2 * 2 * 2 * 4 * 2 * 2 * 3 * 4 * 2 * 2 * 2);
  // Both answers occur often: the walk is not trivially one-sided.
  EXPECT_GT(completeAnswers, combinations / 20);
  EXPECT_GT(nneAnswers, combinations / 20);
}

TEST_F(OptionConstraints, RandomChoiceListSelection)
{
  TestProperty p(Property::NNE);
  // Guarded lists only: never drawn without a property.
  Options::BoolOptionValue guarded("g", "", false);
  // Lists with a single entry make the draw predictable, so the outcome can be tested without
  // fixing the seed.
  guarded.setRandomChoices(new Options::CategoryCondition(Property::NNE, true), {"on"});
  EXPECT_FALSE(guarded.randomize(nullptr));
  // With a property an option is drawn only when it has problem constraints.
  EXPECT_FALSE(guarded.randomize(&p));
  // The constraint holds for p, whose default counts are 4 clauses with 2 units, so the option now
  // becomes eligible.
  guarded.addProblemConstraint(new Options::HasNonUnits());
  EXPECT_TRUE(guarded.randomize(&p));
  EXPECT_TRUE(guarded.actualValue);
  EXPECT_TRUE(guarded.isSet);

  // A later unguarded list hides the earlier ones; an empty applicable list draws nothing.
  Options::BoolOptionValue hidden("h", "", true);
  hidden.addProblemConstraint(new Options::HasNonUnits());
  hidden.setRandomChoices(new Options::CategoryCondition(Property::NNE, true), {"on"});
  hidden.setRandomChoices({"off"});
  EXPECT_TRUE(hidden.randomize(&p));
  EXPECT_FALSE(hidden.actualValue);
  Options::BoolOptionValue empty("e", "", true);
  empty.setRandomChoices({"off"});
  // The empty list added last hides {"off"}, so there is nothing to draw and the value stays true.
  empty.setRandomChoices({});
  EXPECT_FALSE(empty.randomize(nullptr));
  EXPECT_TRUE(empty.actualValue);

  // A refused text still counts as a draw and changes nothing.
  Options::SelectionOptionValue sel("selection", "s", 10);
  sel.setRandomChoices({"5"});
  EXPECT_TRUE(sel.randomize(nullptr));
  EXPECT_EQ(sel.actualValue, 10);
  EXPECT_FALSE(sel.isSet);

  // nocheck: the last unguarded list, whatever the problem constraints.
  env.options->set("random_strategy", "nocheck");
  Options::BoolOptionValue nocheck("n", "", false);
  nocheck.addProblemConstraint(new Options::HasNonUnits());
  nocheck.setRandomChoices({"on"});
  EXPECT_TRUE(nocheck.randomize(nullptr));
  EXPECT_TRUE(nocheck.actualValue);
}

TEST_F(OptionConstraints, RandomStrategyDrawsUnsetOptionsAndRestoresSeed)
{
  // This is the global object itself, so everything drawn below is undone by the fixture's guard.
  Options& opts = *env.options;
  testing::internal::CaptureStdout();
  opts.randomizeStrategy(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(opts.getOptionValueByName("binary_resolution")->isSet);

  opts.set("random_strategy", "on");
  // An option the user has set must come through the draw unchanged, which is checked after it.
  opts.set("condensation", "fast");
  int seed = Lib::Random::getSeed();
  testing::internal::CaptureStdout();
  opts.randomizeStrategy(nullptr);
  std::string first = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Lib::Random::getSeed(), seed);
  EXPECT_EQ(opts.badOption(), Options::BadOption::SOFT);
  EXPECT_EQ(opts.condensation(), Options::Condensation::FAST);
  EXPECT_EQ(first.find("Random strategy: "), std::string::npos);
  // The hard constraint of inst_gen never survives a draw.
  EXPECT_FALSE(opts.saturationAlgorithm() == Options::SaturationAlgorithm::INST_GEN && opts.splitting());

  TestProperty p(Property::HEQ, 10, 3, 4, 1);
  testing::internal::CaptureStdout();
  // The second draw has a property, so lists and options that depend on the problem can take part,
  // and the strategy line is printed. Without a property it was not.
  opts.randomizeStrategy(&p);
  std::string second = testing::internal::GetCapturedStdout();
  vstring line = "Random strategy: " + opts.generateEncodedOptions() + "\n";
  // Protects the subtraction below: with shorter output the unsigned difference would wrap and
  // substr would throw. Only the end is compared, since other output may come before the strategy
  // line.
  ASSERT_GE(second.size(), line.size());
  EXPECT_EQ(second.substr(second.size() - line.size()), std::string(line.c_str()));
}
