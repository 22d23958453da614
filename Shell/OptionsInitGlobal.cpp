// Shell/OptionsInitGlobal.cpp
//
// Declarations of the options that set the run as a whole: internal switches no
// name reaches, the memory and time limits, the run mode, the strategy codec and
// random strategies, forbidden and forced option lists, the help options, the
// policy for broken constraints, names, proofs, statistics and SZS output.
#include "Shell/Options.hpp"

#include <climits>

#include "Lib/System.hpp"

namespace Shell {

using namespace Lib;

void Options::declareGlobalOptions()
{
  // Internal switches: not registered, so they keep these values for the whole run.
  _forceIncompleteness = BoolOptionValue("force_incompleteness", "", false);
  _equivalentVariableRemoval = BoolOptionValue("equivalentVariableRemoval", "", true);
  // A placeholder that the bound-propagation declarations replace whole later.
  _bpAddCollapsingInequalities = BoolOptionValue("bp_collapsing_propagation", "", false);
  _backjumpTargetIsDecisionPoint = BoolOptionValue("backjump_target_is_decision_point", "", true);
  _selectUnusedVariablesFirst = BoolOptionValue("_selectUnusedVariablesFirst", "", false);

  _memoryLimit = UnsignedOptionValue("memory_limit", "m", 3000);
  _memoryLimit.description = "Memory limit in MB";
  _lookup.insert(&_memoryLimit);
  {
    // Megabytes against the physical memory in megabytes, so the default holds
    // on any machine with more memory than the limit.
    uint64_t physicalMB = System::getSystemMemory() >> 20;
    unsigned bound = physicalMB > UINT_MAX ? UINT_MAX : static_cast<unsigned>(physicalMB);
    _memoryLimit.addHardConstraint(new LessThan<unsigned>(bound, true));
  }

  _mode = ChoiceOptionValue<Mode>("mode", "", Mode::TOLMARA);
  _mode.description = "Select the mode of operation. Choices are:\n"
      "  -tolmara: the standard mode of operation for first-order theorem proving\n"
      "  -casc,casc_ltb,casc_sat,: these are all portfolio modes\n"
      "   that use predefined  sets of strategies in tolmara mode.\n"
      "  -preprocess,axiom_select,clausify,grounding: modes for producing output\n"
      "   for other solvers.\n"
      "  -output,profile: output information about the problem\n"
      "  -sat_solver: accepts problems in DIMACS and uses the internal sat solver\n"
      "   directly\n"
      "Some modes are not currently maintained:\n"
      "  -program_analysis: run Dremsa\n"
      "  -bpa: perform bound propagation\n"
      "  -consequence_elimination: perform consequence elimination\n"
      "  -random_strategy: attempts to randomize the option values\n";
  _lookup.insert(&_mode);

  _ltbLearning = ChoiceOptionValue<LTBLearning>("ltb_learning", "ltbl", LTBLearning::OFF);
  _ltbLearning.description = "Perform learning in LTB mode";
  _lookup.insert(&_ltbLearning);
  _ltbLearning.experimental = true;

  _decode = DecodeOptionValue("decode", "", this);
  _decode.description = "Decodes an encoded strategy. Can be used to replay a strategy. To make Tolmara output "
      "an encoded version of the strategy use the encode option.";
  _lookup.insert(&_decode);
  _decode.tag = OptionTag::DEVELOPMENT;

  _encode = BoolOptionValue("encode", "", false);
  _encode.description = "Output an encoding of the strategy to be used with the decode option";
  _lookup.insert(&_encode);
  _encode.tag = OptionTag::DEVELOPMENT;

  _randomStrategy = ChoiceOptionValue<RandomStrategy>("random_strategy", "", RandomStrategy::OFF);
  _randomStrategy.description = "Create a random strategy. Randomisation will occur after all other options have been "
      "set, whatever order they have been given in. A random number of options will be "
      "selected  and set with a safe (possibly default) value.";
  _lookup.insert(&_randomStrategy);
  _randomStrategy.tag = OptionTag::DEVELOPMENT;
  {
    // Hard, so it is built by hand: reliesOn makes soft constraints only.
    OptionValueConstraint<Mode>* tolmaraOrRandom =
        new OrWrapper<Mode>(equal(Mode::TOLMARA), equal(Mode::RANDOM_STRATEGY));
    OptionValueConstraint<RandomStrategy>* modeOk =
        new UnWrappedConstraint<RandomStrategy, Mode>(_mode.is(tolmaraOrRandom));
    _randomStrategy.addHardConstraint(
        new IfThenConstraint<RandomStrategy>(_randomStrategy.getNotDefault(), modeOk));
  }

  _forbiddenOptions = StringOptionValue("forbidden_options", "", "");
  _forbiddenOptions.description = "If some of the specified options are set to a forbidden state, tolmara will fail to "
      "start, or in the CASC mode it will skip such strategies. The expected syntax is "
      "<opt1>=<val1>:<opt2>:<val2>:...:<optn>=<valN>";
  _lookup.insert(&_forbiddenOptions);
  _forbiddenOptions.tag = OptionTag::INPUT;

  _forcedOptions = StringOptionValue("forced_options", "", "");
  _forcedOptions.description = "Options in the format <opt1>=<val1>:<opt2>=<val2>:...:<optn>=<valN> that override the "
      "option values set by other means (also inside CASC mode strategies)";
  _lookup.insert(&_forcedOptions);
  _forcedOptions.tag = OptionTag::INPUT;

  _help = BoolOptionValue("help", "h", false);
  _help.description = "Display this help";
  _lookup.insert(&_help);
  _help.tag = OptionTag::HELP;

  _showOptions = BoolOptionValue("show_options", "", false);
  _showOptions.description = "List all available options";
  _lookup.insert(&_showOptions);
  _showOptions.tag = OptionTag::HELP;

  _showExperimentalOptions = BoolOptionValue("show_experimental_options", "", false);
  _showExperimentalOptions.description = "Include experimental options in showOption";
  _lookup.insert(&_showExperimentalOptions);
  _showExperimentalOptions.tag = OptionTag::HELP;
  _showExperimentalOptions.experimental = true;

  _explainOption = StringOptionValue("explain_option", "explain", "");
  _explainOption.description = "Use to explain a single option i.e. -explain explain";
  _lookup.insert(&_explainOption);
  _explainOption.tag = OptionTag::HELP;

  _ignoreMissing = BoolOptionValue("ignore_missing", "", false);
  _ignoreMissing.description = "Ignore any options that have been removed (useful in CASC mode where this can cause "
      "errors)";
  _lookup.insert(&_ignoreMissing);
  _ignoreMissing.tag = OptionTag::DEVELOPMENT;

  _badOption = ChoiceOptionValue<BadOption>("bad_option", "", BadOption::SOFT);
  _badOption.description = "What should be done if a bad option value (wrt hard and soft constraints) is "
      "encountered:\n"
      " - hard: will cause a user error\n"
      " - soft: will only report the error (unless it is unsafe)\n"
      " - forced: <under development> \n"
      " - off: will ignore safe errors\n"
      "Note that unsafe errors will aways lead to a user error";
  _lookup.insert(&_badOption);
  _badOption.tag = OptionTag::HELP;

  _namePrefix = StringOptionValue("name_prefix", "", "");
  _namePrefix.description = "Prefix for symbols introduced by Tolmara (naming predicates, Skolem functions)";
  _lookup.insert(&_namePrefix);
  _namePrefix.tag = OptionTag::OUTPUT;

  // Not registered: only assigning input_file sets it.
  _problemName = StringOptionValue("problem_name", "", "");

  _proof = ChoiceOptionValue<Proof>("proof", "p", Proof::ON);
  _proof.description = "Specifies whether proof will be output. 'proofcheck' will output proof as a sequence of "
      "TPTP problems to allow for proof-checking.";
  _lookup.insert(&_proof);
  _proof.tag = OptionTag::OUTPUT;

  _proofChecking = BoolOptionValue("proof_checking", "", false);
  _lookup.insert(&_proofChecking);
  _proofChecking.experimental = true;

  _protectedPrefix = StringOptionValue("protected_prefix", "", "");
  _protectedPrefix.description = "Symbols with this prefix are immune against elimination during preprocessing";
  _lookup.insert(&_protectedPrefix);
  _protectedPrefix.tag = OptionTag::PREPROCESSING;
  _protectedPrefix.experimental = true;

  _statistics = ChoiceOptionValue<Statistics>("statistics", "stat", Statistics::FULL);
  _statistics.description = "The level of statistics to report at the end of the run.";
  _lookup.insert(&_statistics);
  _statistics.tag = OptionTag::OUTPUT;

  _testId = StringOptionValue("test_id", "", "unspecified_test");
  _lookup.insert(&_testId);
  _testId.experimental = true;

  _szsOutput = BoolOptionValue("szs_output", "szs", false);
  _lookup.insert(&_szsOutput);
  _szsOutput.experimental = true;

  _thanks = StringOptionValue("thanks", "", "Mira");
  _lookup.insert(&_thanks);
  _thanks.experimental = true;

  // The default is in deciseconds: 600 is one minute.
  _timeLimit = TimeLimitOptionValue("time_limit", "t", 600);
  _timeLimit.description = "Time limit in wall clock seconds, you can use d,s,m,h,D suffixes also i.e. 60s, 5m. "
      "Setting it to 0 effectively gives no time limit.";
  _lookup.insert(&_timeLimit);

  _timeStatistics = BoolOptionValue("time_statistics", "tstat", false);
  _timeStatistics.description = "Show how much running time was spent in each part of Tolmara";
  _lookup.insert(&_timeStatistics);
  _timeStatistics.tag = OptionTag::OUTPUT;
}

} // namespace Shell
