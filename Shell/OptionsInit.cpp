// Shell/OptionsInit.cpp
//
// The declaration of every option: name, short name, type, default, help text,
// group, flags, value and problem constraints and random-choice lists, in
// declaration order. Registration order fixes the slot order of the long-name
// table and with it the order of every walk over all options (copying, checks,
// encoding, random drawing). A constraint may name an option declared later: it
// points to that option's member, which exists before init runs.
#include "Shell/Options.hpp"

#include <climits>

#include "Lib/System.hpp"
#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

template<typename T>
Options::OptionValueConstraint<T>* Options::instGenCondition()
{
  return _saturationAlgorithm.is(notEqual(SaturationAlgorithm::INST_GEN))
      ->Or<T, bool>(_instGenWithResolution.is(equal(true)));
}

Options::OptionProblemConstraint* Options::satAndInstGenGuard()
{
  return And(isRandSat(), saNotInstGen(),
             Or(new UsesEquality(), isBfnt(), new CategoryCondition(Property::HNE, true)));
}

void Options::init()
{
  // ---- Global, help and development options ----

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

  _mode = ChoiceOptionValue<Mode>("mode", "", Mode::TOLMARA, choiceNames<Mode>());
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

  _decode = DecodeOptionValue("decode", "", this);
  _decode.description = "Decodes an encoded strategy. Can be used to replay a strategy. To make Tolmara output "
      "an encoded version of the strategy use the encode option.";
  _lookup.insert(&_decode);
  _decode.tag = OptionTag::DEVELOPMENT;

  _encode = BoolOptionValue("encode", "", false);
  _encode.description = "Output an encoding of the strategy to be used with the decode option";
  _lookup.insert(&_encode);
  _encode.tag = OptionTag::DEVELOPMENT;

  _randomStrategy = ChoiceOptionValue<RandomStrategy>("random_strategy", "", RandomStrategy::OFF,
                                                      choiceNames<RandomStrategy>());
  _randomStrategy.description = "Create a random strategy. Randomisation will occur after all other options have been "
      "set, whatever order they have been given in. A random number of options will be "
      "selected  and set with a safe (possibly default) value.";
  _lookup.insert(&_randomStrategy);
  _randomStrategy.tag = OptionTag::DEVELOPMENT;
  {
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

  _badOption = ChoiceOptionValue<BadOption>("bad_option", "", BadOption::SOFT, choiceNames<BadOption>());
  _badOption.description = "What should be done if a bad option value (wrt hard and soft constraints) is "
      "encountered:\n"
      " - hard: will cause a user error\n"
      " - soft: will only report the error (unless it is unsafe)\n"
      " - forced: <under development> \n"
      " - off: will ignore safe errors\n"
      "Note that unsafe errors will aways lead to a user error";
  _lookup.insert(&_badOption);
  _badOption.tag = OptionTag::HELP;

  // Not registered: set only from input_file.
  _problemName = StringOptionValue("problem_name", "", "");

  _proof = ChoiceOptionValue<Proof>("proof", "p", Proof::ON, choiceNames<Proof>());
  _proof.description = "Specifies whether proof will be output. 'proofcheck' will output proof as a sequence "
      "of TPTP problems to allow for proof-checking.";
  _lookup.insert(&_proof);
  _proof.tag = OptionTag::OUTPUT;

  _protectedPrefix = StringOptionValue("protected_prefix", "", "");
  _protectedPrefix.description = "Symbols with this prefix are immune against elimination during preprocessing";
  _lookup.insert(&_protectedPrefix);
  _protectedPrefix.tag = OptionTag::PREPROCESSING;
  _protectedPrefix.experimental = true;

  _testId = StringOptionValue("test_id", "", "unspecified_test");
  _lookup.insert(&_testId);
  _testId.experimental = true;

  _timeLimit = TimeLimitOptionValue("time_limit", "t", 600);
  _timeLimit.description = "Time limit in wall clock seconds, you can use d,s,m,h,D suffixes also i.e. 60s, 5m. "
      "Setting it to 0 effectively gives no time limit.";
  _lookup.insert(&_timeLimit);

  _timeStatistics = BoolOptionValue("time_statistics", "tstat", false);
  _timeStatistics.description = "Show how much running time was spent in each part of Tolmara";
  _lookup.insert(&_timeStatistics);
  _timeStatistics.tag = OptionTag::OUTPUT;

  // ---- Input and preprocessing options ----

  _include = StringOptionValue("include", "", "");
  _include.description = "Path prefix for the 'include' TPTP directive";
  _lookup.insert(&_include);
  _include.tag = OptionTag::INPUT;

  _inputFile = InputFileOptionValue("input_file", "", "", this);
  _inputFile.description = "Problem file to be solved (if not specified, standard input is used)";
  _lookup.insert(&_inputFile);
  _inputFile.tag = OptionTag::INPUT;
  _inputFile.experimental = true;

  _sos = ChoiceOptionValue<Sos>("sos", "sos", Sos::OFF, choiceNames<Sos>());
  _sos.description = "Set of support strategy. All formulas annotated as axioms are put directly among "
      "active clauses, without performing any inferences between them. If all, select all "
      "literals of set-of-support clauses, ortherwise use the default literal selector.";
  _lookup.insert(&_sos);
  _sos.tag = OptionTag::PREPROCESSING;
  _sos.setRandomChoices(And(isRandSat(), saNotInstGen()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(And(isRandOn(), new HasNonUnits()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(isRandOn(), {"all", "off", "on"});

  _equalityProxy = ChoiceOptionValue<EqualityProxy>("equality_proxy", "ep", EqualityProxy::OFF,
                                                    choiceNames<EqualityProxy>());
  _equalityProxy.description = "Aplies the equality proxy transformation to the problem. It works as follows:\n"
      " - All literals s=t are replaced by E(s,t)\n"
      " - All literals s!=t are replaced by ~E(s,t)\n"
      " - If S the symmetry clause ~E(x,y) \\/ E(y,x) is added\n"
      " - If T the transitivity clause ~E(x,y) \\/ ~E(y,z) \\/ E(x,z) is added\n"
      " - If C the congruence clauses are added as follows:\n"
      "    for predicates p that are not E or equality add\n"
      "     ~E(x1,y1) \\/ ... \\/ ~E(xN,yN) \\/ ~p(x1,...,xN) \\/ p(y1,...,yN)\n"
      "    for non-constant functions f add\n"
      "     ~E(x1,y1) \\/ ... \\/ ~E(xN,yN) \\/ E(f(x1,...,xN),f(y1,...,yN))\n"
      " R stands for reflexivity";
  _lookup.insert(&_equalityProxy);
  _equalityProxy.tag = OptionTag::PREPROCESSING;
  _equalityProxy.addProblemConstraint(new UsesEquality());
  _equalityProxy.setRandomChoices(isRandOn(), {"R", "RS", "RST", "RSTC", "off", "off", "off", "off", "off"});

  _equalityResolutionWithDeletion = ChoiceOptionValue<RuleActivity>(
      "equality_resolution_with_deletion", "erd", RuleActivity::INPUT_ONLY, choiceNames<RuleActivity>());
  _equalityResolutionWithDeletion.description = "Perform equality resolution with deletion. Only input_only and off are valid options.";
  _lookup.insert(&_equalityResolutionWithDeletion);
  _equalityResolutionWithDeletion.tag = OptionTag::PREPROCESSING;
  _equalityResolutionWithDeletion.addConstraint(notEqual(RuleActivity::ON));
  _equalityResolutionWithDeletion.setRandomChoices({"input_only", "off"});

  _arityCheck = BoolOptionValue("arity_check", "", false);
  _arityCheck.description = "Enforce the condition that the same symbol name cannot be used with multiple "
      "arities.This also ensures a symbol is not used as a function and predicate.";
  _lookup.insert(&_arityCheck);
  _arityCheck.tag = OptionTag::DEVELOPMENT;

  _sineSelection = ChoiceOptionValue<SineSelection>("sine_selection", "ss", SineSelection::OFF,
                                                    choiceNames<SineSelection>());
  _sineSelection.description = "If 'axioms', all formulas that are not annotated as 'axiom' (i.e. conjectures and "
      "hypotheses) are initially selected, and the SInE selection is performed on those "
      "annotated as 'axiom'. If 'included', all formulas that are directly in the problem "
      "file are initially selected, and the SInE selection is performed on formulas from "
      "included files. The 'included' value corresponds to the behaviour of the original "
      "SInE implementation. The 'priority' value acts like 'axioms' except a clauses weight "
      "is multiplied by 1+ the depth at which it was selected.";
  _lookup.insert(&_sineSelection);
  _sineSelection.tag = OptionTag::PREPROCESSING;
  _sineSelection.setRandomChoices(new AtomConstraint(100000, true), {"axioms", "axioms", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(30000, true), {"axioms", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(10000, true), {"axioms", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(3000, true),
                                  {"axioms", "off", "off", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(1000, true),
                                  {"axioms", "off", "off", "off", "off", "off", "off", "off"});

  _naming = IntOptionValue("naming", "nm", 8);
  _naming.description = "Introduce names for subformulas. Given a subformula F(x1,..,xk) of formula G a new "
      "predicate symbol is introduced as a name for F(x1,..,xk) by adding the axiom "
      "n(x1,..,xk) <=> F(x1,..,xk) and replacing F(x1,..,xk) with n(x1,..,xk) in G. The "
      "value indicates how many times a subformula must be used before it is named.";
  _lookup.insert(&_naming);
  _naming.tag = OptionTag::PREPROCESSING;
  _naming.addConstraint(new LessThan<int>(32768, false));

  // ---- Output and trace options ----

  _outputAxiomNames = BoolOptionValue("output_axiom_names", "", false);
  _outputAxiomNames.description = "Preserve names of axioms from the problem file in the proof output";
  _lookup.insert(&_outputAxiomNames);
  _outputAxiomNames.tag = OptionTag::OUTPUT;

  // ---- Saturation options ----

  _saturationAlgorithm = ChoiceOptionValue<SaturationAlgorithm>(
      "saturation_algorithm", "sa", SaturationAlgorithm::LRS, choiceNames<SaturationAlgorithm>());
  _saturationAlgorithm.description = "Select the saturation algorithm:\n"
      " - discount:\n"
      " - otter:\n"
      " - limited resource:\n"
      " - instance generation: a simple implementation of instantiation calculus\n"
      "    (global_subsumption, unit_resulting_resolution and age_weight_ratio)\n"
      " - tabulation: a special goal-oriented mode for large theories.\n"
      " - fmb : finite model building for satisfiable problems.\n"
      "inst_gen, tabulation and fmb aren't influenced by options for the saturation "
      "algorithm, apart from those under the relevant heading";
  _lookup.insert(&_saturationAlgorithm);
  _saturationAlgorithm.tag = OptionTag::SATURATION;
  _saturationAlgorithm.addHardConstraint(new IfThenConstraint<SaturationAlgorithm>(
      equal(SaturationAlgorithm::INST_GEN),
      new UnWrappedConstraint<SaturationAlgorithm, bool>(_splitting.is(notEqual(true)))));
  _saturationAlgorithm.setRandomChoices(isRandSat(), {"discount", "otter", "inst_gen", "fmb"});
  {
    ManyOptionProblemConstraints* ueqOrSmall = new ManyOptionProblemConstraints(false);
    ueqOrSmall->add(new CategoryCondition(Property::UEQ, true));
    ueqOrSmall->add(new AtomConstraint(4000, false));
    _saturationAlgorithm.setRandomChoices(ueqOrSmall, {"lrs", "discount", "otter", "inst_gen"});
  }
  _saturationAlgorithm.setRandomChoices({"discount", "inst_gen", "lrs", "otter"});

  _selection = SelectionOptionValue("selection", "s", 10);
  _selection.description = "Selection methods 2,3,4,10,11 are complete by virtue of extending Maximal i.e. they "
      "select the best among maximal. Methods 1002,1003,1004,1010,1011 relax this "
      "restriction and are therefore not complete.\n"
      " 0     - Total (select everything)\n"
      " 1     - Maximal\n"
      " 2     - ColoredFirst, MaximalSize then Lexigraphical\n"
      " 3     - ColoredFirst, NoPositiveEquality, LeastTopLevelVariables,\n"
      "          LeastDistinctVariables then Lexigraphical\n"
      " 4     - ColoredFirst, NoPositiveEquality, LeastTopLevelVariables,\n"
      "          LeastVariables, MaximalSize then Lexigraphical\n"
      " 10    - ColoredFirst, NegativeEquality, MaximalSize, Negative then Lexigraphical\n"
      " 11    - Lookahead\n"
      " 1002  - Incomplete version of 2\n"
      " 1003  - Incomplete version of 3\n"
      " 1004  - Incomplete version of 4\n"
      " 1010  - Incomplete version of 10\n"
      " 1011  - Incomplete version of 11\n"
      "Or negated, which means that reversePolarity is true (?)\n";
  _lookup.insert(&_selection);
  _selection.tag = OptionTag::SATURATION;
  _selection.reliesOn(instGenCondition<int>());
  _selection.setRandomChoices(And(isRandSat(), saNotInstGen()),
                              {"0", "1", "2", "3", "4", "10", "11", "-1", "-2", "-3", "-4", "-10", "-11"});
  _selection.setRandomChoices({"0", "1", "2", "3", "4", "10", "11", "1002", "1003", "1004", "1010", "1011",
                               "-1", "-2", "-3", "-4", "-10", "-11", "-1002", "-1003", "-1004", "-1010",
                               "-1011"});

  _ageWeightRatio = RatioOptionValue("age_weight_ratio", "awr", 1, 1, ':');
  _ageWeightRatio.description = "Ratio in which clauses are being selected for activation i.e. a:w means that for "
      "every a clauses selected based on age there will be w selected based on weight.";
  _lookup.insert(&_ageWeightRatio);
  _ageWeightRatio.tag = OptionTag::SATURATION;
  _ageWeightRatio.reliesOn(instGenCondition<int>());
  _ageWeightRatio.setRandomChoices({"8:1", "5:1", "4:1", "3:1", "2:1", "3:2", "5:4", "1", "2:3", "2", "3",
                                    "4", "5", "6", "7", "8", "10", "12", "14", "16", "20", "24", "28",
                                    "32", "40", "50", "64", "128", "1024"});

  _increasedNumeralWeight = BoolOptionValue("increased_numeral_weight", "inw", false);
  _increasedNumeralWeight.description =
      "This option only applies if the problem has interpreted numbers. The weight of integer constants "
      "depends on the logarithm of their absolute value (instead of being 1)";
  _lookup.insert(&_increasedNumeralWeight);
  _increasedNumeralWeight.tag = OptionTag::SATURATION;

  _nongoalWeightCoefficient = NonGoalWeightOptionValue("nongoal_weight_coefficient", "nwc", 1.0f);
  _nongoalWeightCoefficient.description =
      "coefficient that will multiply the weight of theory clauses (those marked as 'axiom' in TPTP)";
  _lookup.insert(&_nongoalWeightCoefficient);
  _nongoalWeightCoefficient.tag = OptionTag::SATURATION;

  // ---- Inference options ----

  _binaryResolution = BoolOptionValue("binary_resolution", "br", true);
  _binaryResolution.description = "Standard binary resolution i.e.\n"
      "C \\/ t     D \\/ s\n"
      "---------------------\n"
      "(C \\/ D)θ\n"
      "where θ = mgu(t,-s) and t selected";
  _lookup.insert(&_binaryResolution);
  _binaryResolution.tag = OptionTag::INFERENCES;
  _binaryResolution.addConstraint(new IfThenConstraint<bool>(
      equal(false), new UnWrappedConstraint<bool, URResolution>(
                        _unitResultingResolution.is(notEqual(URResolution::OFF)))));
  _binaryResolution.setRandomChoices(satAndInstGenGuard(), {"on"});
  _binaryResolution.setRandomChoices({"on", "off"});

  _condensation = ChoiceOptionValue<Condensation>("condensation", "cond", Condensation::OFF,
                                                  choiceNames<Condensation>());
  _condensation.description = "Perform condensation. If 'fast' is specified, we only perform condensations that are "
      "easy to check for.";
  _lookup.insert(&_condensation);
  _condensation.tag = OptionTag::INFERENCES;
  _condensation.reliesOn(instGenCondition<Condensation>());
  _condensation.setRandomChoices({"on", "off", "fast"});

  _demodulationRedundancyCheck = BoolOptionValue("demodulation_redundancy_check", "drc", true);
  _demodulationRedundancyCheck.description = "Avoids the following cases of backward and forward demodulation, as they do not "
      "preserve completeness:\n"
      "s = t \u00a0 \u00a0\u00a0s = t1 \\/ C \t s = t \u00a0 \u00a0\u00a0s != t1 \\/ C\n"
      "--------------------- \t ---------------------\n"
      "t = t1 \\/ C \t\t t != t1 \\/ C\n"
      "where t > t1 and s = t > C (RHS replaced)";
  _lookup.insert(&_demodulationRedundancyCheck);
  _demodulationRedundancyCheck.tag = OptionTag::INFERENCES;
  _demodulationRedundancyCheck.reliesOn(instGenCondition<bool>());
  _demodulationRedundancyCheck.addProblemConstraint(new UsesEquality());
  _demodulationRedundancyCheck.setRandomChoices({"on", "off"});

  _forwardLiteralRewriting = BoolOptionValue("forward_literal_rewriting", "flr", false);
  _forwardLiteralRewriting.description = "Perform forward literal rewriting.";
  _lookup.insert(&_forwardLiteralRewriting);
  _forwardLiteralRewriting.tag = OptionTag::INFERENCES;
  _forwardLiteralRewriting.reliesOn(instGenCondition<bool>());
  _forwardLiteralRewriting.addProblemConstraint(new HasNonUnits());
  _forwardLiteralRewriting.setRandomChoices({"on", "off"});

  _unitResultingResolution = ChoiceOptionValue<URResolution>("unit_resulting_resolution", "urr",
                                                             URResolution::OFF, choiceNames<URResolution>());
  _unitResultingResolution.description = "Uses unit resulting resolution only to derive empty clauses (may be useful for "
      "splitting)";
  _lookup.insert(&_unitResultingResolution);
  _unitResultingResolution.tag = OptionTag::INFERENCES;
  _unitResultingResolution.addProblemConstraint(new HasPredicates());
  _unitResultingResolution.setRandomChoices(satAndInstGenGuard(), {"on", "off"});
  _unitResultingResolution.setRandomChoices(isRandSat(), {});
  _unitResultingResolution.setRandomChoices({"on", "on", "off"});

  _superpositionFromVariables = BoolOptionValue("superposition_from_variables", "sfv", true);
  _superpositionFromVariables.description = "Perform superposition from variables.";
  _lookup.insert(&_superpositionFromVariables);
  _superpositionFromVariables.tag = OptionTag::INFERENCES;
  _superpositionFromVariables.reliesOn(instGenCondition<bool>());
  _superpositionFromVariables.addProblemConstraint(new UsesEquality());
  _superpositionFromVariables.setRandomChoices({"on", "off"});

  // ---- Instance-generation options ----

  _instGenWithResolution = BoolOptionValue("inst_gen_with_resolution", "igwr", false);
  _instGenWithResolution.description = "Performs instantiation together with resolution (global subsumption index is shared, "
      "also clauses generated by the resolution are added to the instance SAT problem)";
  _lookup.insert(&_instGenWithResolution);
  _instGenWithResolution.tag = OptionTag::INST_GEN;
  _instGenWithResolution.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _instGenWithResolution.setRandomChoices({"on", "off"});

  // ---- AVATAR splitting options ----

  _splitting = BoolOptionValue("splitting", "spl", true);
  _splitting.description = "Use AVATAR splitting.";
  _lookup.insert(&_splitting);
  _splitting.tag = OptionTag::AVATAR;
  _splitting.setRandomChoices({"on", "off"});

  _nonliteralsInClauseWeight = BoolOptionValue("nonliterals_in_clause_weight", "nicw", false);
  _nonliteralsInClauseWeight.description =
      "Non-literal parts of clauses (such as its split history) will also contribute to the weight";
  _lookup.insert(&_nonliteralsInClauseWeight);
  _nonliteralsInClauseWeight.tag = OptionTag::AVATAR;

  // ---- Further search options ----

  _bfnt = BoolOptionValue("bfnt", "bfnt", false);
  _lookup.insert(&_bfnt);
  _bfnt.tag = OptionTag::SATURATION;
  _bfnt.experimental = true;
  _bfnt.addProblemConstraint(new CategoryCondition(Property::EPR, false));
  _bfnt.setRandomChoices(isRandOn(), {});
  _bfnt.setRandomChoices(isRandSat(), {"on", "off", "off", "off", "off", "off"});

  _literalComparisonMode = ChoiceOptionValue<LiteralComparisonMode>(
      "literal_comparison_mode", "lcm", LiteralComparisonMode::STANDARD, choiceNames<LiteralComparisonMode>());
  _literalComparisonMode.description = "Tolmara uses KBO which uses an ordering of predicates. Standard places equality (and "
      "certain other special predicates) first and all others second. Predicate depends on "
      "symbol precedence (see symbol_precedence). Reverse reverses the order.";
  _lookup.insert(&_literalComparisonMode);
  _literalComparisonMode.tag = OptionTag::SATURATION;
  _literalComparisonMode.addProblemConstraint(new HasNonUnits());
  _literalComparisonMode.addProblemConstraint(new HasPredicates());
  _literalComparisonMode.setRandomChoices({"predicate", "reverse", "standard"});

  _normalize = BoolOptionValue("normalize", "norm", false);
  _normalize.description = "Normalize the problem so that the ordering of clauses etc does not effect proof "
      "search.";
  _lookup.insert(&_normalize);
  _normalize.tag = OptionTag::PREPROCESSING;

  _showInterpolant = ChoiceOptionValue<InterpolantMode>("show_interpolant", "", InterpolantMode::OFF,
                                                        choiceNames<InterpolantMode>());
  _showInterpolant.description = "minimized tries to find a nicer interpolant than the default algorithm does";
  _lookup.insert(&_showInterpolant);
  _showInterpolant.tag = OptionTag::OTHER;
  _showInterpolant.experimental = true;

  // ---- The names of the help groups, indexed by OptionTag ----

  Stack<vstring> tagNames;
  for (const char* name : {"Unused", "Other", "Development", "Output", "Instance Generation", "SAT Solving",
                           "AVATAR", "Inferences", "LRS Specific", "Saturation", "Preprocessing", "Input",
                           "Help", "Global"}) {
    tagNames.push(name);
  }
  _tagNames = tagNames;
}

} // namespace Shell
