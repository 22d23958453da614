// Shell/OptionsInitOutput.cpp
//
// Declarations of the output and trace options: extra output files, how names
// and proofs are printed, and the switches that trace clauses and preprocessing
// steps. The file options hold "off" when no such file is to be written.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

// Fills in the option members that control what is written out, giving each a name, a default and
// a tag. Each option is first assigned as a whole and only then has its fields set, because the
// assignment replaces what the member held before, so a description or tag set ahead of it would
// be lost. Most are then handed to _lookup by address, which means that the tag set after the
// insertion still lands on the registered object.
void Options::declareOutputOptions()
{
  // Not registered: nothing writes these files.
  _logFile = StringOptionValue("log_file", "", "off");
  _logFile.tag = OptionTag::OUTPUT;

  // This option has a description but, like _logFile, no insertion into _lookup, so this method
  // leaves it at "off" and out of the table.
  _xmlOutput = StringOptionValue("xml_output", "", "off");
  _xmlOutput.description = "File to put XML output in.";
  _xmlOutput.tag = OptionTag::OUTPUT;

  // The word "off" itself stands for no file, so a proof cannot be sent to a file of exactly that
  // name.
  _latexOutput = StringOptionValue("latex_output", "", "off");
  _latexOutput.description = "File that will contain proof in the LaTeX format.";
  _lookup.insert(&_latexOutput);
  _latexOutput.tag = OptionTag::OUTPUT;

  // The one switch in this method that starts out true; the other switches default to false.
  _latexUseDefaultSymbols = BoolOptionValue("latex_use_default_symbols", "", true);
  _latexUseDefaultSymbols.description = "Interpretted symbols such as product have default LaTeX symbols that can be used. They "
      "can be overriden in the normal way. This option can turn them off";
  _lookup.insert(&_latexUseDefaultSymbols);
  _latexUseDefaultSymbols.tag = OptionTag::OUTPUT;

  // With the default of false, a proof that has to be matched against the axiom names of the input
  // needs this switched on.
  _outputAxiomNames = BoolOptionValue("output_axiom_names", "", false);
  _outputAxiomNames.description = "Preserve names of axioms from the problem file in the proof output";
  _lookup.insert(&_outputAxiomNames);
  _outputAxiomNames.tag = OptionTag::OUTPUT;

  _printClausifierPremises = BoolOptionValue("print_clausifier_premises", "", false);
  _printClausifierPremises.description = "Output how the clausified problem was derived.";
  _lookup.insert(&_printClausifierPremises);
  _printClausifierPremises.tag = OptionTag::OUTPUT;

  // The switches from here on trace single steps of the run; those tagged DEVELOPMENT are kept
  // apart by that tag from the options that shape the normal output.
  _showActive = BoolOptionValue("show_active", "", false);
  _showActive.description = "Print activated clauses.";
  _lookup.insert(&_showActive);
  _showActive.tag = OptionTag::DEVELOPMENT;

  _showBlocked = BoolOptionValue("show_blocked", "", false);
  _showBlocked.description = "Show generating inferences blocked due to coloring of symbols";
  _lookup.insert(&_showBlocked);
  _showBlocked.tag = OptionTag::DEVELOPMENT;

  _showDefinitions = BoolOptionValue("show_definitions", "", false);
  _showDefinitions.description = "Show definition introductions.";
  _lookup.insert(&_showDefinitions);
  _showDefinitions.tag = OptionTag::DEVELOPMENT;

  _showNew = BoolOptionValue("show_new", "", false);
  _showNew.description = "Show new (generated) clauses";
  _lookup.insert(&_showNew);
  _showNew.tag = OptionTag::DEVELOPMENT;

  // Not registered.
  _showNewPropositional = BoolOptionValue("show_new_propositional", "", false);
  _showNewPropositional.tag = OptionTag::DEVELOPMENT;

  _showNonconstantSkolemFunctionTrace = BoolOptionValue("show_nonconstant_skolem_function_trace", "", false);
  _showNonconstantSkolemFunctionTrace.description = "Show introduction of non-constant skolem functions.";
  _lookup.insert(&_showNonconstantSkolemFunctionTrace);
  _showNonconstantSkolemFunctionTrace.tag = OptionTag::DEVELOPMENT;

  _showPassive = BoolOptionValue("show_passive", "", false);
  _showPassive.description = "Show clauses added to the passive set.";
  _lookup.insert(&_showPassive);
  _showPassive.tag = OptionTag::DEVELOPMENT;

  _showReductions = BoolOptionValue("show_reductions", "", false);
  _showReductions.description = "Show reductions.";
  _lookup.insert(&_showReductions);
  _showReductions.tag = OptionTag::DEVELOPMENT;

  // PredicateDefinition tests this switch before it prints its occurrence counts, the definitions
  // it removes and the pure predicates it replaces.
  _showPreprocessing = BoolOptionValue("show_preprocessing", "", false);
  _showPreprocessing.description = "Show preprocessing.";
  _lookup.insert(&_showPreprocessing);
  _showPreprocessing.tag = OptionTag::DEVELOPMENT;

  _showSkolemisations = BoolOptionValue("show_skolemisations", "", false);
  _showSkolemisations.description = "Show Skolemisations.";
  _lookup.insert(&_showSkolemisations);
  _showSkolemisations.tag = OptionTag::DEVELOPMENT;

  _showSymbolElimination = BoolOptionValue("show_symbol_elimination", "", false);
  _showSymbolElimination.description = "Show symbol elimination.";
  _lookup.insert(&_showSymbolElimination);
  _showSymbolElimination.tag = OptionTag::DEVELOPMENT;

  _showTheoryAxioms = BoolOptionValue("show_theory_axioms", "", false);
  _showTheoryAxioms.description = "Show the added theory axioms.";
  _lookup.insert(&_showTheoryAxioms);
  _showTheoryAxioms.tag = OptionTag::DEVELOPMENT;

  _showFool = BoolOptionValue("show_fool", "", false);
  _showFool.description = "Reveal the internal representation of FOOL terms";
  _lookup.insert(&_showFool);
  // Tagged OUTPUT, unlike the other show_ options, which carry DEVELOPMENT.
  _showFool.tag = OptionTag::OUTPUT;
}

} // namespace Shell
