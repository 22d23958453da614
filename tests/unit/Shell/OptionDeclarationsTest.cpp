// Option declarations: every option's names, default, group, flags and value
// names from one table; the defaults of a fresh options object; the options no
// name reaches; the constraints the declarations attach, soft and hard; and the
// option listing by group, filtered by mode and by the experimental flag.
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
#include "Lib/VirtualIterator.hpp"
#include "Shell/Options.hpp"

namespace Shell {

/** Reaches what no name reaches: the options that are not registered, the tables. */
struct OptionsTesting {
  static std::vector<Options::AbstractOptionValue*> unregistered(Options& o)
  {
    return {&o._forceIncompleteness,
            &o._equivalentVariableRemoval,
            &o._backjumpTargetIsDecisionPoint,
            &o._selectUnusedVariablesFirst,
            &o._problemName,
            &o._logFile,
            &o._xmlOutput,
            &o._showNewPropositional,
            &o._fmbIncremental,
            &o._fmbNongroundDefs,
            &o._fmbSortInference,
            &o._tabulationBwRuleSubsumptionResolutionByLemmas,
            &o._tabulationFwRuleSubsumptionResolutionByLemmas,
            &o._tabulationGoalAwr,
            &o._tabulationGoalLemmaRatio,
            &o._tabulationInstantiateProducingRules,
            &o._tabulationLemmaAwr,
            &o._maxActive,
            &o._maxAnswers,
            &o._maxInferenceDepth,
            &o._maxPassive,
            &o._weightIncrement};
  }
  static std::vector<Options::AbstractOptionValue*> registered(const Options& o)
  {
    std::vector<Options::AbstractOptionValue*> res;
    Lib::VirtualIterator<Options::AbstractOptionValue*> it = o._lookup.values();
    while (it.hasNext()) {
      res.push_back(it.next());
    }
    return res;
  }
  static Options::AbstractOptionValue* byShortName(const Options& o, const vstring& name)
  {
    return o._lookup.findShort(name);
  }
  static std::vector<vstring> tagNames(const Options& o)
  {
    std::vector<vstring> res;
    for (size_t i = 0; i < o._tagNames.size(); i++) {
      res.push_back(o._tagNames[i]);
    }
    return res;
  }
};

} // namespace Shell

using Shell::Options;
using Tag = Options::OptionTag;

namespace {

struct Declared {
  const char* longName;
  const char* shortName;
  /** The text of the default; null where it is not a constant (random_seed). */
  const char* defaultText;
  Tag tag;
  bool experimental;
  bool registered;
  /** The one mode the option belongs to, or empty. */
  const char* mode;
  /** A choice option's value names joined by ",", in value order; empty for other types. */
  const char* values;
};

// Every option, in declaration order.
const Declared DECLARED[] = {
    {"force_incompleteness", "", "off", Tag::GLOBAL, false, false, "", ""},
    {"equivalentVariableRemoval", "", "on", Tag::GLOBAL, false, false, "", ""},
    {"backjump_target_is_decision_point", "", "on", Tag::GLOBAL, false, false, "", ""},
    {"_selectUnusedVariablesFirst", "", "off", Tag::GLOBAL, false, false, "", ""},
    {"memory_limit", "m", "3000", Tag::GLOBAL, false, true, "", ""},
    {"mode", "", "tolmara", Tag::GLOBAL, false, true, "", "axiom_selection,bpa,casc,casc_ltb,casc_sat,clausify,consequence_elimination,grounding,output,preprocess,profile,program_analysis,random_strategy,sat_solver,tarvex,tolmara"},
    {"ltb_learning", "ltbl", "off", Tag::GLOBAL, true, true, "", "on,off,biased"},
    {"decode", "", "", Tag::DEVELOPMENT, false, true, "", ""},
    {"encode", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"random_strategy", "", "off", Tag::DEVELOPMENT, false, true, "", "on,off,sat,nocheck"},
    {"forbidden_options", "", "<empty>", Tag::INPUT, false, true, "", ""},
    {"forced_options", "", "<empty>", Tag::INPUT, false, true, "", ""},
    {"help", "h", "off", Tag::HELP, false, true, "", ""},
    {"show_options", "", "off", Tag::HELP, false, true, "", ""},
    {"show_experimental_options", "", "off", Tag::HELP, true, true, "", ""},
    {"explain_option", "explain", "<empty>", Tag::HELP, false, true, "", ""},
    {"ignore_missing", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"bad_option", "", "soft", Tag::HELP, false, true, "", "hard,forced,off,soft"},
    {"name_prefix", "", "<empty>", Tag::OUTPUT, false, true, "", ""},
    {"problem_name", "", "<empty>", Tag::GLOBAL, false, false, "", ""},
    {"proof", "p", "on", Tag::OUTPUT, false, true, "", "off,on,proofcheck,tptp"},
    {"proof_checking", "", "off", Tag::GLOBAL, true, true, "", ""},
    {"protected_prefix", "", "<empty>", Tag::PREPROCESSING, true, true, "", ""},
    {"statistics", "stat", "full", Tag::OUTPUT, false, true, "", "brief,full,none"},
    {"test_id", "", "unspecified_test", Tag::GLOBAL, true, true, "", ""},
    {"szs_output", "szs", "off", Tag::GLOBAL, true, true, "", ""},
    {"thanks", "", "Mira", Tag::GLOBAL, true, true, "", ""},
    {"time_limit", "t", "600d", Tag::GLOBAL, false, true, "", ""},
    {"time_statistics", "tstat", "off", Tag::OUTPUT, false, true, "", ""},
    {"include", "", "<empty>", Tag::INPUT, false, true, "", ""},
    {"input_file", "", "", Tag::INPUT, true, true, "", ""},
    {"input_syntax", "", "tptp", Tag::INPUT, false, true, "", "simplify,smtlib,smtlib2,tptp"},
    {"smtlib_consider_ints_real", "", "off", Tag::INPUT, true, true, "", ""},
    {"smtlib_flet_as_definition", "", "off", Tag::INPUT, true, true, "", ""},
    {"inequality_splitting", "ins", "0", Tag::PREPROCESSING, false, true, "", ""},
    {"sos", "sos", "off", Tag::PREPROCESSING, false, true, "", "all,off,on,theory"},
    {"equality_proxy", "ep", "off", Tag::PREPROCESSING, false, true, "", "R,RS,RST,RSTC,off"},
    {"equality_resolution_with_deletion", "erd", "input_only", Tag::PREPROCESSING, false, true, "", "input_only,off,on"},
    {"arity_check", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"function_definition_elimination", "fde", "all", Tag::PREPROCESSING, false, true, "", "all,none,unused"},
    {"general_splitting", "gsp", "off", Tag::PREPROCESSING, false, true, "", "input_only,off,on"},
    {"unused_predicate_definition_removal", "updr", "on", Tag::PREPROCESSING, false, true, "", ""},
    {"theory_axioms", "tha", "on", Tag::PREPROCESSING, false, true, "", ""},
    {"theory_flattening", "thf", "off", Tag::PREPROCESSING, true, true, "", ""},
    {"sine_depth", "sd", "0", Tag::PREPROCESSING, false, true, "", ""},
    {"sine_generality_threshold", "sgt", "0", Tag::PREPROCESSING, false, true, "", ""},
    {"sine_selection", "ss", "off", Tag::PREPROCESSING, false, true, "", "axioms,included,off,priority"},
    {"sine_tolerance", "st", "1", Tag::PREPROCESSING, false, true, "", ""},
    {"naming", "nm", "8", Tag::PREPROCESSING, false, true, "", ""},
    {"log_file", "", "off", Tag::OUTPUT, false, false, "", ""},
    {"xml_output", "", "off", Tag::OUTPUT, false, false, "", ""},
    {"latex_output", "", "off", Tag::OUTPUT, false, true, "", ""},
    {"latex_use_default_symbols", "", "on", Tag::OUTPUT, false, true, "", ""},
    {"output_axiom_names", "", "off", Tag::OUTPUT, false, true, "", ""},
    {"print_clausifier_premises", "", "off", Tag::OUTPUT, false, true, "", ""},
    {"show_active", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_blocked", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_definitions", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_new", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_new_propositional", "", "off", Tag::DEVELOPMENT, false, false, "", ""},
    {"show_nonconstant_skolem_function_trace", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_passive", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_reductions", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_preprocessing", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_skolemisations", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_symbol_elimination", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_theory_axioms", "", "off", Tag::DEVELOPMENT, false, true, "", ""},
    {"show_fool", "", "off", Tag::OUTPUT, false, true, "", ""},
    {"saturation_algorithm", "sa", "lrs", Tag::SATURATION, false, true, "", "discount,fmb,inst_gen,lrs,otter"},
    {"fmb_start_with_constants", "fmbswc", "off", Tag::GLOBAL, true, true, "", ""},
    {"fmb_incremental", "fmbi", "off", Tag::GLOBAL, true, false, "", ""},
    {"fmb_nonground_defs", "fmbngd", "off", Tag::GLOBAL, true, false, "", ""},
    {"fmb_sort_inference", "fmbsi", "off", Tag::GLOBAL, true, false, "", ""},
    {"fmb_start_size", "fmbss", "1", Tag::GLOBAL, true, true, "", ""},
    {"fmb_symmetry_ratio", "fmbsr", "1", Tag::GLOBAL, true, true, "", ""},
    {"fmb_symmetry_symbol_order", "fmbsso", "occurence", Tag::GLOBAL, true, true, "", "occurence,input_usage,preprocessed_usage"},
    {"fmb_symmetry_widget_order", "fmbswo", "diagonal", Tag::GLOBAL, true, true, "", "function_first,argument_first,diagonal"},
    {"selection", "s", "10", Tag::SATURATION, false, true, "", ""},
    {"age_weight_ratio", "awr", "1:1", Tag::SATURATION, false, true, "", ""},
    {"lrs_first_time_check", "", "5", Tag::LRS, false, true, "", ""},
    {"lrs_weight_limit_only", "lwlo", "off", Tag::LRS, false, true, "", ""},
    {"simulated_time_limit", "stl", "0d", Tag::LRS, false, true, "", ""},
    {"instantiation", "inst", "off", Tag::INFERENCES, true, true, "", "off,on"},
    {"backward_demodulation", "bd", "all", Tag::INFERENCES, false, true, "", "all,off,preordered"},
    {"backward_subsumption", "bs", "off", Tag::INFERENCES, false, true, "", "off,on,unit_only"},
    {"backward_subsumption_resolution", "bsr", "off", Tag::INFERENCES, false, true, "", "off,on,unit_only"},
    {"binary_resolution", "br", "on", Tag::INFERENCES, false, true, "", ""},
    {"condensation", "cond", "off", Tag::INFERENCES, false, true, "", "fast,off,on"},
    {"demodulation_redundancy_check", "drc", "on", Tag::INFERENCES, false, true, "", ""},
    {"extensionality_allow_pos_eq", "", "off", Tag::INFERENCES, false, true, "", ""},
    {"extensionality_max_length", "", "0", Tag::INFERENCES, false, true, "", ""},
    {"extensionality_resolution", "er", "off", Tag::INFERENCES, false, true, "", "filter,known,tagged,off"},
    {"fool_ordering", "", "off", Tag::SATURATION, false, true, "", ""},
    {"fool_paramodulation", "", "off", Tag::INFERENCES, false, true, "", ""},
    {"forward_demodulation", "fd", "all", Tag::INFERENCES, false, true, "", "all,off,preordered"},
    {"forward_literal_rewriting", "flr", "off", Tag::INFERENCES, false, true, "", ""},
    {"forward_subsumption", "fs", "on", Tag::INFERENCES, false, true, "", ""},
    {"forward_subsumption_resolution", "fsr", "on", Tag::INFERENCES, false, true, "", ""},
    {"hyper_superposition", "", "off", Tag::INFERENCES, false, true, "", ""},
    {"unit_resulting_resolution", "urr", "off", Tag::INFERENCES, false, true, "", "ec_only,off,on"},
    {"superposition_from_variables", "sfv", "on", Tag::INFERENCES, false, true, "", ""},
    {"global_subsumption", "gs", "off", Tag::INFERENCES, false, true, "", ""},
    {"global_subsumption_sat_solver_power", "gsssp", "propagation_only", Tag::INFERENCES, true, true, "", "propagation_only,full"},
    {"global_subsumption_explicit_minim", "gsem", "randomized", Tag::INFERENCES, true, true, "", "off,on,randomized"},
    {"global_subsumption_avatar_assumptions", "gsaa", "off", Tag::INFERENCES, true, true, "", "off,from_current,full_model"},
    {"inst_gen_big_restart_ratio", "igbrr", "0", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_passive_reactivation", "igpr", "off", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_resolution_ratio", "igrr", "1/1", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_restart_period", "igrp", "1000", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_restart_period_quotient", "igrpq", "1", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_selection", "igs", "0", Tag::INST_GEN, false, true, "", ""},
    {"inst_gen_with_resolution", "igwr", "off", Tag::INST_GEN, false, true, "", ""},
    {"use_hashing_clause_variant_index", "uhcvi", "off", Tag::OTHER, true, true, "", ""},
    {"use_dismatching", "dm", "off", Tag::INST_GEN, false, true, "", ""},
    {"niceness_option", "none", "none", Tag::INST_GEN, true, true, "", "average,none,sum,top"},
    {"splitting", "spl", "on", Tag::AVATAR, false, true, "", ""},
    {"split_at_activation", "sac", "off", Tag::AVATAR, false, true, "", ""},
    {"splitting_add_complementary", "ssac", "ground", Tag::AVATAR, true, true, "", "ground,none"},
    {"splitting_congruence_closure", "sscc", "off", Tag::AVATAR, false, true, "", "model,off,on"},
    {"cc_unsat_cores", "ccuc", "all", Tag::AVATAR, true, true, "", "first,small_ones,all"},
    {"splitting_literal_polarity_advice", "slpa", "none", Tag::AVATAR, true, true, "", "false,true,none"},
    {"splitting_minimize_model", "smm", "all", Tag::AVATAR, false, true, "", "off,sco,all"},
    {"splitting_eager_removal", "sser", "on", Tag::AVATAR, false, true, "", ""},
    {"splitting_fast_restart", "sfr", "off", Tag::AVATAR, true, true, "", ""},
    {"splitting_buffered_solver", "sbs", "off", Tag::AVATAR, true, true, "", ""},
    {"splitting_delete_deactivated", "sdd", "on", Tag::AVATAR, true, true, "", "on,large,off"},
    {"splitting_flush_period", "ssfp", "0", Tag::AVATAR, true, true, "", ""},
    {"splitting_flush_quotient", "ssfq", "1.5", Tag::AVATAR, true, true, "", ""},
    {"splitting_nonsplittable_components", "ssnc", "known", Tag::AVATAR, false, true, "", "all,all_dependent,known,none"},
    {"nonliterals_in_clause_weight", "nicw", "off", Tag::AVATAR, false, true, "", ""},
    {"sat_clause_activity_decay", "", "1.001", Tag::SAT, true, true, "", ""},
    {"sat_clause_disposer", "", "minisat", Tag::SAT, true, true, "", "growing,minisat"},
    {"sat_learnt_minimization", "", "on", Tag::SAT, true, true, "", ""},
    {"sat_learnt_subsumption_resolution", "", "on", Tag::SAT, true, true, "", ""},
    {"sat_restart_fixed_count", "", "16000", Tag::SAT, true, true, "", ""},
    {"sat_restart_geometric_increase", "", "1.1", Tag::SAT, true, true, "", ""},
    {"sat_restart_geometric_init", "", "32", Tag::SAT, true, true, "", ""},
    {"sat_restart_luby_factor", "", "100", Tag::SAT, true, true, "", ""},
    {"sat_restart_minisat_increase", "", "1.1", Tag::SAT, true, true, "", ""},
    {"sat_restart_minisat_init", "", "100", Tag::SAT, true, true, "", ""},
    {"sat_restart_strategy", "", "luby", Tag::SAT, true, true, "", "fixed,geometric,luby,minisat"},
    {"sat_solver", "sas", "tolmara", Tag::SAT, false, true, "", "lingeling,minisat,tolmara"},
    {"sat_var_activity_decay", "", "1.05", Tag::SAT, true, true, "", ""},
    {"sat_var_selector", "svs", "active", Tag::SAT, true, true, "", "active,niceness,recently_learnt"},
    {"sat_lingeling_similar_models", "", "on", Tag::SAT, true, true, "", ""},
    {"sat_lingeling_incremental", "", "off", Tag::SAT, true, true, "", ""},
    {"tabulation_bw_rule_subsumption_resolution_by_lemmas", "tbsr", "on", Tag::GLOBAL, false, false, "", ""},
    {"tabulation_fw_rule_subsumption_resolution_by_lemmas", "tfsr", "on", Tag::GLOBAL, false, false, "", ""},
    {"tabulation_goal_awr", "tgawr", "1/1", Tag::GLOBAL, false, false, "", ""},
    {"tabulation_goal_lemma_ratio", "tglr", "1/1", Tag::GLOBAL, false, false, "", ""},
    {"tabulation_instantiate_producing_rules", "tipr", "on", Tag::GLOBAL, false, false, "", ""},
    {"tabulation_lemma_awr", "tlawr", "1/1", Tag::GLOBAL, false, false, "", ""},
    {"bfnt", "bfnt", "off", Tag::SATURATION, true, true, "", ""},
    {"increased_numeral_weight", "inw", "off", Tag::SATURATION, false, true, "", ""},
    {"interpreted_simplification", "", "off", Tag::OTHER, true, true, "", ""},
    {"literal_comparison_mode", "lcm", "standard", Tag::SATURATION, false, true, "", "predicate,reverse,standard"},
    {"max_active", "", "0", Tag::OTHER, false, false, "", ""},
    {"max_answers", "", "1", Tag::OTHER, false, false, "", ""},
    {"max_inference_depth", "", "0", Tag::OTHER, false, false, "", ""},
    {"max_passive", "", "0", Tag::OTHER, false, false, "", ""},
    {"max_weight", "", "0", Tag::SATURATION, false, true, "", ""},
    {"nongoal_weight_coefficient", "nwc", "1", Tag::SATURATION, false, true, "", ""},
    {"normalize", "norm", "off", Tag::PREPROCESSING, false, true, "", ""},
    {"question_answering", "", "off", Tag::OTHER, false, true, "", "answer_literal,from_proof,off"},
    {"random_seed", "", nullptr, Tag::INPUT, false, true, "", ""},
    {"symbol_precedence", "sp", "arity", Tag::SATURATION, false, true, "", "arity,occurrence,reverse_arity"},
    {"weight_increment", "", "off", Tag::OTHER, false, false, "", ""},
    {"row_variable_max_length", "", "2", Tag::UNUSED, true, true, "", ""},
    {"color_unblocking", "", "off", Tag::OTHER, true, true, "", ""},
    {"show_interpolant", "", "off", Tag::OTHER, true, true, "", "minimized,off,on"},
    {"dremsa_additional_invariants", "", "<empty>", Tag::GLOBAL, true, true, "program_analysis", ""},
    {"while_number", "", "1", Tag::GLOBAL, false, true, "bpa", ""},
    {"function_number", "", "1", Tag::PREPROCESSING, false, true, "bpa", ""},
    {"bp_add_collapsing_inequalities", "", "off", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_allowed_fm_balance", "", "0", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_almost_half_bounding_removal", "", "on", Tag::GLOBAL, false, true, "bpa", "bounds_on,off,on"},
    {"bp_assignment_selector", "", "random", Tag::GLOBAL, false, true, "bpa", "alternating,bmp,lower_bound,middle,random,rational,smallest,tight,tightish,upper_bound"},
    {"bp_bound_improvement_limit", "", "3", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_conflict_selector", "", "most_recent", Tag::GLOBAL, false, true, "bpa", "least_recent,most_recent,shortest"},
    {"bp_conservative_assignment_selection", "", "on", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_fm_elimination", "", "on", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_max_prop_length", "", "5", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_propagate_after_conflict", "", "on", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_start_with_precise", "", "off", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_start_with_rational", "", "off", Tag::GLOBAL, false, true, "bpa", ""},
    {"bp_variable_selector", "", "tightest_bound", Tag::GLOBAL, false, true, "bpa", "conflicting,conflicting_and_collapsing,first,look_ahead,random,recent_collapsing,recent_conflicting,tightest_bound"},
};

const size_t DECLARED_COUNT = sizeof(DECLARED) / sizeof(DECLARED[0]);

vstring userError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Lib::UserErrorException& e) {
    return e.msg();
  }
  return "no error";
}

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
  std::string rest = entry.substr(start + 9);
  std::string res;
  for (size_t i = 0; i < rest.size(); i++) {
    if (rest.compare(i, 10, "\n\t        ") == 0) {
      i += 9;
      continue;
    }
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
  testing::internal::CaptureStdout();
  bool ok = opts.checkGlobalOptionConstraints();
  std::istringstream out(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(out, line)) {
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return {lines, ok};
}

typedef std::vector<std::pair<const char*, const char*>> Settings;

void setAll(Options& opts, const Settings& settings)
{
  for (const auto& s : settings) {
    opts.set(s.first, s.second);
  }
}

} // namespace

TEST(OptionDeclarations, TableHoldsEveryOptionOnce)
{
  ASSERT_EQ(DECLARED_COUNT, 186u);
  std::set<std::string> names;
  size_t registered = 0;
  for (const Declared& d : DECLARED) {
    EXPECT_TRUE(names.insert(d.longName).second) << d.longName;
    registered += d.registered;
  }
  EXPECT_EQ(registered, 164u);

  testing::internal::CaptureStdout();
  Options opts;
  // No declaration clashes with an earlier registration.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  std::vector<Options::AbstractOptionValue*> all = Shell::OptionsTesting::registered(opts);
  EXPECT_EQ(all.size(), 164u);
  for (Options::AbstractOptionValue* o : all) {
    EXPECT_EQ(names.count(o->longName.c_str()), 1u) << o->longName;
  }
}

TEST(OptionDeclarations, NamesDefaultsGroupsFlagsAndValueNames)
{
  Options opts;
  std::vector<Options::AbstractOptionValue*> unregistered = Shell::OptionsTesting::unregistered(opts);
  size_t nextUnregistered = 0;
  for (const Declared& d : DECLARED) {
    SCOPED_TRACE(d.longName);
    Options::AbstractOptionValue* o;
    if (d.registered) {
      o = opts.getOptionValueByName(d.longName);
      ASSERT_NE(o, nullptr);
      if (*d.shortName) {
        EXPECT_EQ(Shell::OptionsTesting::byShortName(opts, d.shortName), o);
      }
    } else {
      // The hook lists them in declaration order.
      ASSERT_LT(nextUnregistered, unregistered.size());
      o = unregistered[nextUnregistered++];
      EXPECT_EQ(opts.getOptionValueByName(d.longName), nullptr);
      if (*d.shortName) {
        EXPECT_EQ(opts.getOptionValueByName(d.shortName), nullptr);
      }
    }
    EXPECT_EQ(o->longName, d.longName);
    EXPECT_EQ(o->shortName, d.shortName);
    if (d.defaultText) {
      EXPECT_EQ(o->getStringOfActual(), d.defaultText);
    }
    EXPECT_TRUE(o->isDefault());
    EXPECT_FALSE(o->isSet);
    EXPECT_EQ(o->tag, d.tag);
    EXPECT_EQ(o->experimental, d.experimental);
    if (*d.mode) {
      ASSERT_EQ(o->supportedModes.size(), 1u);
      Options probe;
      probe.set("mode", d.mode);
      EXPECT_EQ(o->supportedModes[0], probe.mode());
    } else {
      EXPECT_TRUE(o->supportedModes.isEmpty());
    }
    std::ostringstream entry;
    o->output(entry);
    EXPECT_EQ(listedValues(entry.str()), d.values);
  }
  EXPECT_EQ(nextUnregistered, unregistered.size());
}

TEST(OptionDeclarations, FreshObjectHoldsTheDefaults)
{
  // The global object was built before anything reseeded the generator.
  EXPECT_EQ(Lib::env.options->randomSeed(), 1);

  int saved = Lib::Random::getSeed();
  Lib::Random::setSeed(4711);
  Options opts;
  Lib::Random::setSeed(saved);
  EXPECT_EQ(opts.randomSeed(), 4711);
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
  std::vector<vstring> expected = {"Unused", "Other", "Development", "Output", "Instance Generation",
                                   "SAT Solving", "AVATAR", "Inferences", "LRS Specific", "Saturation",
                                   "Preprocessing", "Input", "Help", "Global"};
  EXPECT_EQ(groups, expected);
  EXPECT_EQ(Shell::OptionsTesting::tagNames(copy), expected);
}

TEST(OptionDeclarations, UnregisteredOptionsAreRefusedByName)
{
  Options opts;
  size_t refused = 0;
  for (const Declared& d : DECLARED) {
    if (d.registered) {
      continue;
    }
    refused++;
    vstring msg = userError([&] { opts.set(d.longName, "on"); });
    EXPECT_EQ(msg.substr(0, msg.find('\n')), vstring(d.longName) + " is not a valid option");
  }
  EXPECT_EQ(refused, 22u);
  // The placeholder name of bp_add_collapsing_inequalities reaches nothing either.
  vstring msg = userError([&] { opts.set("bp_collapsing_propagation", "on"); });
  EXPECT_EQ(msg.substr(0, msg.find('\n')), "bp_collapsing_propagation is not a valid option");
  opts.set("bp_add_collapsing_inequalities", "on");
  EXPECT_TRUE(opts.bpAddCollapsingInequalities());
}

TEST(OptionDeclarations, SoftConstraintsWarnWithTheirMessages)
{
  GlobalReactions restore;
  Lib::env.options->setBadOption(Options::BadOption::SOFT);
  const std::string W = "WARNING Broken Constraint: ";
  struct Case {
    Settings settings;
    std::vector<std::string> expected;
  };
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
    EXPECT_EQ(res.second, expected.empty()) << label;
  }
}

TEST(OptionDeclarations, HardConstraintsAreUserErrors)
{
  GlobalReactions restore;
  Lib::env.options->setBadOption(Options::BadOption::OFF);
  Lib::env.options->setRandomStrategy(Options::RandomStrategy::OFF);
  {
    Options opts;
    opts.set("saturation_algorithm", "inst_gen");
    EXPECT_EQ(userError([&] { opts.checkGlobalOptionConstraints(); }),
              "\nBroken Constraint: if saturation_algorithm(inst_gen) is equal to inst_gen then splitting(on) is not "
              "equal to on");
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
    opts.set("splitting_congruence_closure", "on");
    opts.set("splitting_minimize_model", "sco");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  {
    Options opts;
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
    opts.set("memory_limit", "2147483647");
    vstring msg = userError([&] { opts.checkGlobalOptionConstraints(); });
    EXPECT_EQ(msg.substr(0, 44), "\nBroken Constraint: memory_limit(2147483647)");
    opts.set("memory_limit", "1");
    EXPECT_TRUE(opts.checkGlobalOptionConstraints());
  }
  // While a random strategy is drawn a broken hard constraint only fails the check.
  Lib::env.options->setRandomStrategy(Options::RandomStrategy::ON);
  Options opts;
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
    if (line == stars) {
      std::string title;
      std::getline(in, title);
      std::getline(in, line);
      size_t first = title.find("  ");
      size_t last = title.rfind("  ");
      groups.emplace_back(title.substr(first + 2, last - first - 2), std::vector<std::string>());
      continue;
    }
    if (line.compare(0, 2, "--") == 0 && !groups.empty()) {
      groups.back().second.push_back(line.substr(2, line.find(' ') == std::string::npos ? std::string::npos
                                                                                         : line.find(' ') - 2));
    }
  }
  return groups;
}

/** The listing the table predicts for the mode and the two help switches. */
std::vector<std::pair<std::string, std::vector<std::string>>> predicted(const std::string& mode, bool normal,
                                                                         bool experimental)
{
  static const char* const names[] = {"Unused", "Other", "Development", "Output", "Instance Generation",
                                      "SAT Solving", "AVATAR", "Inferences", "LRS Specific", "Saturation",
                                      "Preprocessing", "Input", "Help", "Global"};
  std::map<unsigned, std::vector<std::string>> byTag;
  for (const Declared& d : DECLARED) {
    if (!d.registered || (*d.mode && mode != d.mode) || !(d.experimental ? experimental : normal)) {
      continue;
    }
    byTag[static_cast<unsigned>(d.tag)].push_back(d.longName);
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (unsigned t = 14; t-- > 0;) {
    if (byTag.count(t)) {
      std::vector<std::string> sorted = byTag[t];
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
  for (const Case& c : {Case{"tolmara", true, false}, Case{"tolmara", false, true}, Case{"tolmara", true, true},
                        Case{"bpa", true, false}, Case{"program_analysis", true, true}}) {
    Options opts;
    opts.set("mode", c.mode);
    opts.set("show_options", c.normal ? "on" : "off");
    opts.set("show_experimental_options", c.experimental ? "on" : "off");
    std::string text = help(opts);
    auto got = listing(text);
    auto want = predicted(c.mode, c.normal, c.experimental);
    EXPECT_EQ(got, want) << c.mode << " " << c.normal << " " << c.experimental;
  }

  // The plain listing: Global first, no banner for Unused, no bound-propagation options.
  Options plain;
  plain.set("show_options", "on");
  auto groups = listing(help(plain));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front().first, "Global");
  EXPECT_EQ(groups.back().first, "Other");
  std::string text = help(plain);
  for (const char* hidden : {"--bp_fm_elimination", "--while_number", "--function_number", "--row_variable_max_length",
                             "--test_id", "--dremsa_additional_invariants"}) {
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
  }
  // Everything: all fourteen groups, Global down to Unused.
  Options all;
  all.set("show_options", "on");
  all.set("show_experimental_options", "on");
  groups = listing(help(all));
  ASSERT_EQ(groups.size(), 14u);
  EXPECT_EQ(groups.front().first, "Global");
  EXPECT_EQ(groups.back().first, "Unused");
}

TEST(OptionDeclarations, HelpTextsKeepTheirCharacters)
{
  Options opts;
  opts.set("explain_option", "backward_demodulation");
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
  opts.set("simulated_time_limit", "30");
  EXPECT_EQ(opts.simulatedTimeLimit(), 300);
  opts.set("nongoal_weight_coefficient", "1.25");
  EXPECT_EQ(opts.nongoalWeightCoefficientNumerator(), 125);
  EXPECT_EQ(opts.nongoalWeightCoefficientDenominator(), 100);
  EXPECT_NE(userError([&] { opts.set("fmb_symmetry_symbol_order", "occurrence"); }), "no error");
  EXPECT_NE(userError([&] { opts.set("saturation_algorithm", "tabulation"); }), "no error");
  // Options without a short name are found by their long names only.
  EXPECT_NE(userError([&] { opts.setShort("lrs_first_time_check", "5"); }), "no error");
  EXPECT_NE(userError([&] { opts.setShort("sat_restart_luby_factor", "5"); }), "no error");
}
