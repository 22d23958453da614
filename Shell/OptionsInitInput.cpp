// Shell/OptionsInitInput.cpp
//
// Declarations of the input and preprocessing options: the problem file, include
// directory and input syntax, the optional preprocessing steps, SInE axiom
// selection and naming. The SInE parameters only matter while sine_selection is
// on, which their constraints say.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareInputOptions()
{
  _include = StringOptionValue("include", "", "");
  _include.description = "Path prefix for the 'include' TPTP directive";
  _lookup.insert(&_include);
  _include.tag = OptionTag::INPUT;

  _inputFile = InputFileOptionValue("input_file", "", "", this);
  _inputFile.description = "Problem file to be solved (if not specified, standard input is used)";
  _lookup.insert(&_inputFile);
  _inputFile.tag = OptionTag::INPUT;
  _inputFile.experimental = true;

  _inputSyntax = ChoiceOptionValue<InputSyntax>("input_syntax", "", InputSyntax::TPTP);
  _inputSyntax.description = "Input syntax. Only TPTP is actively maintained.";
  _lookup.insert(&_inputSyntax);
  _inputSyntax.tag = OptionTag::INPUT;

  _smtlibConsiderIntsReal = BoolOptionValue("smtlib_consider_ints_real", "", false);
  _smtlibConsiderIntsReal.description = "all integers will be considered to be reals by the SMTLIB parser";
  _lookup.insert(&_smtlibConsiderIntsReal);
  _smtlibConsiderIntsReal.tag = OptionTag::INPUT;
  _smtlibConsiderIntsReal.experimental = true;

  _smtlibFletAsDefinition = BoolOptionValue("smtlib_flet_as_definition", "", false);
  _lookup.insert(&_smtlibFletAsDefinition);
  _smtlibFletAsDefinition.tag = OptionTag::INPUT;
  _smtlibFletAsDefinition.experimental = true;

  _inequalitySplitting = IntOptionValue("inequality_splitting", "ins", 0);
  _inequalitySplitting.description = "Defines a weight threshold w such that any clause C \\/ s!=t where s (or conversely t) "
      "is ground and has weight less than w is replaced by C \\/ p(s) with the additional "
      "clause ~p(t) being added for fresh predicate p.";
  _lookup.insert(&_inequalitySplitting);
  _inequalitySplitting.tag = OptionTag::PREPROCESSING;

  _sos = ChoiceOptionValue<Sos>("sos", "sos", Sos::OFF);
  _sos.description = "Set of support strategy. All formulas annotated as axioms are put directly among active "
      "clauses, without performing any inferences between them. If all, select all literals of "
      "set-of-support clauses, ortherwise use the default literal selector.";
  _lookup.insert(&_sos);
  _sos.tag = OptionTag::PREPROCESSING;
  _sos.setRandomChoices(And(isRandSat(), saNotInstGen()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(And(isRandOn(), new HasNonUnits()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(isRandOn(), {"all", "off", "on"});

  _equalityProxy = ChoiceOptionValue<EqualityProxy>("equality_proxy", "ep", EqualityProxy::OFF);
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

  _equalityResolutionWithDeletion =
      ChoiceOptionValue<RuleActivity>("equality_resolution_with_deletion", "erd", RuleActivity::INPUT_ONLY);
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

  _functionDefinitionElimination = ChoiceOptionValue<FunctionDefinitionElimination>(
      "function_definition_elimination", "fde", FunctionDefinitionElimination::ALL);
  _functionDefinitionElimination.description = "Attempts to eliminate function definitions. A function definition is a unit clause of "
      "the form f(x1,..,xn) = t where x1,..,xn are the pairwise distinct free variables of t "
      "and f does not appear in t. If 'all', definitions are eliminated by replacing every "
      "occurence of f(s1,..,sn) by t{x1 -> s1, .., xn -> sn}. If 'unused' only unused "
      "definitions are removed.";
  _lookup.insert(&_functionDefinitionElimination);
  _functionDefinitionElimination.tag = OptionTag::PREPROCESSING;
  _functionDefinitionElimination.addProblemConstraint(new UsesEquality());
  _functionDefinitionElimination.setRandomChoices({"all", "none"});

  _generalSplitting = ChoiceOptionValue<RuleActivity>("general_splitting", "gsp", RuleActivity::OFF);
  _generalSplitting.description = "Splits clauses in order to reduce number of different variables in each clause. A "
      "clause C[X] \\/ D[Y] with subclauses C and D over non-equal sets of variables X and Y "
      "can be split into S(Z) \\/ C[X] and ~S(Z) \\/ D[Y] where Z is the intersection of X and "
      "Y.  Only input_only and off are valid values.";
  _lookup.insert(&_generalSplitting);
  _generalSplitting.tag = OptionTag::PREPROCESSING;
  _generalSplitting.addConstraint(notEqual(RuleActivity::ON));
  _generalSplitting.addProblemConstraint(new HasNonUnits());
  _generalSplitting.setRandomChoices({"off", "input_only"});

  _unusedPredicateDefinitionRemoval = BoolOptionValue("unused_predicate_definition_removal", "updr", true);
  _unusedPredicateDefinitionRemoval.description = "Attempt to remove predicate definitions. A predicate definition is a formula of the "
      "form ![X1,..,Xn] : (p(X1,..,XN) <=> F) where p is not equality and does not occur in F "
      "and X1,..,XN are the free variables of F. If p has only positive (negative) occurences "
      "then <=> in the definition can be replaced by => (<=). If p does not occur in the rest "
      "of the problem the definition can be removed.";
  _lookup.insert(&_unusedPredicateDefinitionRemoval);
  _unusedPredicateDefinitionRemoval.tag = OptionTag::PREPROCESSING;
  _unusedPredicateDefinitionRemoval.addProblemConstraint(new CategoryCondition(Property::UEQ, false));
  _unusedPredicateDefinitionRemoval.setRandomChoices({"on", "off"});

  _theoryAxioms = BoolOptionValue("theory_axioms", "tha", true);
  _theoryAxioms.description = "Include theory axioms for detected interpreted symbols";
  _lookup.insert(&_theoryAxioms);
  _theoryAxioms.tag = OptionTag::PREPROCESSING;

  _theoryFlattening = BoolOptionValue("theory_flattening", "thf", false);
  _theoryFlattening.description = "Flatten clauses to separate theory and non-theory parts";
  _lookup.insert(&_theoryFlattening);
  _theoryFlattening.tag = OptionTag::PREPROCESSING;
  _theoryFlattening.experimental = true;

  _sineDepth = UnsignedOptionValue("sine_depth", "sd", 0);
  _sineDepth.description = "Limit number of iterations of the transitive closure algorithm that selects formulas "
      "based on SInE's D-relation (see SInE description). 0 means no limit, 1 is a maximal "
      "limit (least selected axioms), 2 allows two iterations, etc...";
  _lookup.insert(&_sineDepth);
  _sineDepth.tag = OptionTag::PREPROCESSING;
  _sineDepth.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));
  _sineDepth.setRandomChoices({"0", "1", "2", "3", "4", "5", "7", "10"});

  _sineGeneralityThreshold = UnsignedOptionValue("sine_generality_threshold", "sgt", 0);
  _sineGeneralityThreshold.description = "Generality of a symbol is the number of input formulas in which a symbol appears. If "
      "the generality of a symbol is smaller than the threshold, it is always added into the "
      "D-relation with formulas in which it appears.";
  _lookup.insert(&_sineGeneralityThreshold);
  _sineGeneralityThreshold.tag = OptionTag::PREPROCESSING;
  _sineGeneralityThreshold.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));

  _sineSelection = ChoiceOptionValue<SineSelection>("sine_selection", "ss", SineSelection::OFF);
  _sineSelection.description = "If 'axioms', all formulas that are not annotated as 'axiom' (i.e. conjectures and "
      "hypotheses) are initially selected, and the SInE selection is performed on those "
      "annotated as 'axiom'. If 'included', all formulas that are directly in the problem file "
      "are initially selected, and the SInE selection is performed on formulas from included "
      "files. The 'included' value corresponds to the behaviour of the original SInE "
      "implementation. The 'priority' value acts like 'axioms' except a clauses weight is "
      "multiplied by 1+ the depth at which it was selected.";
  _lookup.insert(&_sineSelection);
  _sineSelection.tag = OptionTag::PREPROCESSING;
  // Narrower guards (more atoms) first.
  _sineSelection.setRandomChoices(new AtomConstraint(100000, true), {"axioms", "axioms", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(30000, true), {"axioms", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(10000, true), {"axioms", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(3000, true), {"axioms", "off", "off", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(1000, true),
                                  {"axioms", "off", "off", "off", "off", "off", "off", "off"});

  _sineTolerance = FloatOptionValue("sine_tolerance", "st", 1.0f);
  _sineTolerance.description = "SInE tolerance parameter (sometimes referred to as 'benevolence')";
  _lookup.insert(&_sineTolerance);
  _sineTolerance.tag = OptionTag::PREPROCESSING;
  _sineTolerance.addConstraint(new OrWrapper<float>(equal(0.0f), new GreaterThan<float>(1.0f, true)));
  _sineTolerance.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));
  _sineTolerance.setRandomChoices({"1.0", "1.2", "1.5", "2.0", "3.0", "5.0"});

  _naming = IntOptionValue("naming", "nm", 8);
  _naming.description = "Introduce names for subformulas. Given a subformula F(x1,..,xk) of formula G a new "
      "predicate symbol is introduced as a name for F(x1,..,xk) by adding the axiom "
      "n(x1,..,xk) <=> F(x1,..,xk) and replacing F(x1,..,xk) with n(x1,..,xk) in G. The value "
      "indicates how many times a subformula must be used before it is named.";
  _lookup.insert(&_naming);
  _naming.tag = OptionTag::PREPROCESSING;
  _naming.addConstraint(new LessThan<int>(32768, false));
}

} // namespace Shell
