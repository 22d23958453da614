// Shell/UIHelper.cpp
//
// Reading the input problem and reporting how a run ended. The proof goes
// through the inference store's printers, units through the TPTP printer and
// the proof document through the LaTeX renderer.
#include "Lib/Allocator.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/Stack.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/LispParser.hpp"
#include "Parse/SMTLIB.hpp"
#include "Parse/SMTLIB2.hpp"
#include "Parse/SimplifyProver.hpp"
#include "Parse/TPTP.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/InterpolantMinimizer.hpp"
#include "Shell/Interpolants.hpp"
#include "Shell/LaTeX.hpp"
#include "Shell/LaTeXOutput.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/SymCounter.hpp"
#include "Shell/TPTPPrinter.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;

bool UIHelper::szsOutput = false;
bool UIHelper::cascModeChild = false;
bool UIHelper::szsStatusOnEveryEnding = false;
bool UIHelper::s_haveConjecture = false;
bool UIHelper::satisfiableStatusWasAlreadyOutput = false;

namespace {

// The prefix of result lines under SZS output.
void prefix(std::ostream& out)
{
  if (UIHelper::szsOutput) {
    out << "% ";
  }
}

// The default mode under SZS output prints one status line for every ending,
// including those that found no answer.
void statusOnEveryEnding(std::ostream& out, const char* status)
{
  if (UIHelper::szsStatusOnEveryEnding) {
    out << "% SZS status " << status << " for " << env.options->problemName() << std::endl;
  }
}

} // namespace

Problem* UIHelper::getInputProblem(const Options& opts)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::PARSING);
  env.statistics->phase = Statistics::PARSING;

  vstring inputFile = opts.inputFile();
  // A directory or a device would read as an empty problem, a FIFO could block:
  // all are refused on the descriptor opened. A read that fails is a user error.
  Lib::CheckedInput* stream =
      Lib::CheckedInput::open(inputFile, "Cannot open problem file: " + Lib::StringUtils::escape(inputFile));
  std::istream& input = *stream;

  Lib::List<Unit*>* units = nullptr;
  try {
    switch (opts.inputSyntax()) {
    case Options::InputSyntax::TPTP: {
      // Errors name the file as the user gave it.
      Parse::TPTP parser(input, inputFile.empty() ? vstring("stdin") : inputFile);
      parser.parse();
      units = parser.units();
      s_haveConjecture = parser.containsConjecture();
      break;
    }
    case Options::InputSyntax::SIMPLIFY: {
      Parse::LispLexer lexer(input);
      Parse::LispParser parser(lexer);
      Parse::LispParser::Expression* root = parser.parse();
      Parse::SimplifyProver simplify;
      units = simplify.units(root);
      // A formula to prove is a goal: a refutation shows it valid.
      s_haveConjecture = simplify.hasConjecture();
      break;
    }
    case Options::InputSyntax::SMTLIB: {
      Parse::SMTLIB reader(opts, Parse::SMTLIB::BUILD_FORMULA);
      reader.parse(input);
      units = reader.units();
      // The benchmark's formula is refuted with its assumptions as it stands.
      s_haveConjecture = false;
      break;
    }
    case Options::InputSyntax::SMTLIB2: {
      Parse::SMTLIB2 reader(opts, Parse::SMTLIB2::BUILD_FORMULA);
      reader.parse(input);
      for (Lib::List<Unit*>* u = reader.units(); u; u = u->tail()) {
        std::cout << u->head()->toString() << std::endl;
      }
      s_haveConjecture = false;
      // SMT-LIB 2 scripts are read and shown, not proved.
      throw Lib::NotImplementedException("Shell/UIHelper", 212);
    }
    }
  } catch (...) {
    delete stream;
    throw;
  }

  delete stream;

  Problem* res = new Problem(units);
  env.statistics->phase = Statistics::UNKNOWN_PHASE;
  return res;
}

namespace {

/**
 * @b interpolant of @b refutation with the symbols of colour unblocking
 * quantified away; null, with @b why saying why, when one of them cannot be or
 * when it names a symbol that not both sides share.
 */
Formula* sharedInterpolant(Unit* refutation, Formula* interpolant, vstring& why)
{
  Formula* res = Interpolants::quantifyUnblockingSymbols(refutation, interpolant, why);
  return res && Interpolants::namesSharedSymbolsOnly(res, why) ? res : nullptr;
}

/**
 * The interpolant of @b refutation, or with @b minimized the minimiser's four
 * interpolants. None is printed from a refutation with a step that rests on
 * both sides, nor one that keeps a symbol of colour unblocking which cannot be
 * quantified away or names a symbol of one side only; a line says why instead.
 */
void outputInterpolants(std::ostream& out, Unit* refutation, bool minimized)
{
  Interpolants::beatifyRefutation(refutation);
  vstring why;
  if (Unit* joining = Interpolants::stepJoiningSides(refutation)) {
    why = "step " + InferenceStore::instance()->getUnitIdStr(joining) + " of the refutation rests on both sides";
  }
  if (!minimized) {
    Formula* interpolant = nullptr;
    if (why.empty()) {
      interpolant = sharedInterpolant(refutation, Interpolants().getInterpolant(refutation), why);
    }
    if (interpolant) {
      out << "Interpolant: " << interpolant->toString() << std::endl;
    } else {
      out << "Interpolant not extracted: " << why << std::endl;
    }
    return;
  }
  struct Run {
    InterpolantMinimizer::OptimizationTarget target;
    bool noSlicing;
    const char* prefix;
    const char* heading;
  };
  static const Run runs[] = {
      {InterpolantMinimizer::OT_WEIGHT, true, "Original interpolant weight", "Old interpolant (without minimization)"},
      {InterpolantMinimizer::OT_WEIGHT, false, "Minimized interpolant weight", "Symbol-weight minimized interpolant"},
      {InterpolantMinimizer::OT_COUNT, true, "Original interpolant count", nullptr},
      {InterpolantMinimizer::OT_COUNT, false, "Minimized interpolant count", "Atom-count minimized interpolant"},
      {InterpolantMinimizer::OT_QUANTIFIERS, false, "Minimized interpolant quantifiers",
       "Quantifiers minimized interpolant"}};
  Formula* results[5];
  vstring whys[5];
  for (unsigned i = 0; i < 5; i++) {
    InterpolantMinimizer minimizer(runs[i].target, runs[i].noSlicing, true, runs[i].prefix);
    Formula* interpolant = minimizer.getInterpolant(refutation);
    whys[i] = why;
    results[i] = why.empty() ? sharedInterpolant(refutation, interpolant, whys[i]) : nullptr;
  }
  for (unsigned i = 0; i < 5; i++) {
    if (!runs[i].heading) {
      continue;
    }
    if (results[i]) {
      out << runs[i].heading << ": " << TPTPPrinter::toString(results[i]) << std::endl << std::endl;
    } else {
      out << runs[i].heading << " not extracted: " << whys[i] << std::endl << std::endl;
    }
  }
}

} // namespace

void UIHelper::outputResult(std::ostream& out)
{
  Statistics& stats = *env.statistics;
  const Options& opts = *env.options;
  switch (stats.terminationReason) {
  case Statistics::REFUTATION: {
    prefix(out);
    out << "Refutation found. Thanks to ";
    // Refused when it holds a control character; escaped for a byte no part of UTF-8.
    Lib::StringUtils::writeEscaped(out, opts.thanks());
    out << "!" << std::endl;
    if (szsOutput) {
      out << "% SZS status " << (s_haveConjecture ? "Theorem" : "Unsatisfiable") << " for "
          << opts.problemName() << std::endl;
    }
    if (opts.questionAnswering() != Options::QuestionAnsweringMode::OFF && stats.refutation &&
        stats.refutation->isClause()) {
      AnswerExtractor::tryOutputAnswer(static_cast<Clause*>(stats.refutation), out);
    }
    if (opts.proof() != Options::Proof::OFF) {
      if (szsOutput) {
        out << "% SZS output start Proof for " << opts.problemName() << std::endl;
      }
      InferenceStore::instance()->outputProof(out, stats.refutation);
      if (szsOutput) {
        out << "% SZS output end Proof for " << opts.problemName() << std::endl;
      }
    }
    if (opts.showInterpolant() != Options::InterpolantMode::OFF && stats.refutation) {
      outputInterpolants(out, stats.refutation, opts.showInterpolant() == Options::InterpolantMode::MINIMIZED);
    }
    if (opts.latexOutput() != "off") {
      writeLaTeXOutputFile(opts.latexOutput(), [&stats](std::ostream& latexOut) {
        latexOut << LaTeX().refutationToString(stats.refutation);
      });
    }
    break;
  }
  case Statistics::SAT_SATISFIABLE:
  case Statistics::SATISFIABLE:
    outputSatisfiableResult(out);
    break;
  case Statistics::SAT_UNSATISFIABLE:
    out << "good job" << std::endl;
    break;
  case Statistics::REFUTATION_NOT_FOUND:
    prefix(out);
    if (stats.discardedNonRedundantClauses) {
      out << "Refutation not found, non-redundant clauses discarded" << std::endl;
    } else {
      out << "Refutation not found, incomplete strategy" << std::endl;
    }
    statusOnEveryEnding(out, "GaveUp");
    break;
  case Statistics::UNKNOWN:
    prefix(out);
    out << "Unknown reason of termination!" << std::endl;
    statusOnEveryEnding(out, "GaveUp");
    break;
  case Statistics::TIME_LIMIT:
    if (szsOutput) {
      out << "% (" << Lib::System::getPID() << ")";
    }
    out << "Time limit reached!" << std::endl;
    statusOnEveryEnding(out, "Timeout");
    break;
  case Statistics::MEMORY_LIMIT:
    prefix(out);
    out << "Memory limit exceeded!" << std::endl;
    statusOnEveryEnding(out, "MemoryOut");
    break;
  default:
    break;
  }
  stats.print(out);
}

void UIHelper::outputSatisfiableResult(std::ostream& out)
{
  const Statistics& stats = *env.statistics;
  const vstring& name = env.options->problemName();
  out << "Satisfiable!" << std::endl;
  if (szsOutput && !satisfiableStatusWasAlreadyOutput) {
    out << "% SZS status " << (s_haveConjecture ? "CounterSatisfiable" : "Satisfiable") << " for " << name
        << std::endl;
  }
  if (!stats.model.empty()) {
    if (szsOutput) {
      out << "% SZS output start FiniteModel for " << name << std::endl;
    }
    out << stats.model;
    if (szsOutput) {
      out << "% SZS output end FiniteModel for " << name << std::endl;
    }
    return;
  }
  if (stats.saturatedSet) {
    outputSaturatedSet(out, Lib::getVirtualIterator(Lib::List<Unit*>::Iterator(stats.saturatedSet)));
  }
}

void UIHelper::outputSaturatedSet(std::ostream& out, Lib::VirtualIterator<Unit*> units)
{
  prefix(out);
  out << "# SZS output start Saturation." << std::endl;
  bool typed = env.statistics->hasTypes;
  if (typed) {
    outputSortDeclarations(out);
    outputSymbolDeclarations(out);
  }
  while (units.hasNext()) {
    out << TPTPPrinter::toString(units.next(), typed) << std::endl;
  }
  prefix(out);
  out << "# SZS output end Saturation." << std::endl;
}

bool UIHelper::typedOutput(Problem& prb)
{
  if (!env.statistics->hasTypes) {
    // The scan sets the flag.
    prb.getProperty();
  }
  return env.statistics->hasTypes;
}

void UIHelper::outputSortDeclarations(std::ostream& out)
{
  const Sorts& sorts = *env.sorts;
  unsigned count = sorts.sortCount();
  for (unsigned sort = Sorts::SORT_BOOLEAN; sort < count; sort++) {
    if (sort == Sorts::SORT_BOOLEAN && !env.options->showFool()) {
      continue;
    }
    if (sort == Sorts::SORT_FUS || sorts.sortInfo(sort)->hasStructuredSort(Sorts::ARRAY)) {
      continue;
    }
    out << "tff(type_def_" << sort << ", type, " << sorts.sortName(sort) << ": $tType)." << std::endl;
  }
}

void UIHelper::outputSymbolDeclarations(std::ostream& out, bool unitsAsRead)
{
  Signature& sig = *env.signature;
  unsigned funcs = sig.functionCount();
  // Functions 0 and 1 are the boolean constants.
  for (unsigned i = env.options->showFool() ? 0 : 2; i < funcs; i++) {
    if (!(unitsAsRead && sig.isLetSymbol(false, i))) {
      outputSymbolTypeDeclarationIfNeeded(out, true, i);
    }
  }
  unsigned preds = sig.predicateCount();
  for (unsigned i = 0; i < preds; i++) {
    if (!(unitsAsRead && sig.isLetSymbol(true, i))) {
      outputSymbolTypeDeclarationIfNeeded(out, false, i);
    }
  }
}

namespace {

/** @b group (function numbers of constants) as one "$distinct" unit named after group number @b number. */
void outputDistinctUnit(std::ostream& out, unsigned number, const Lib::Stack<unsigned>& group)
{
  Formula::TptpText tptpText;
  bool typed = false;
  vstring args;
  for (size_t i = 0; i < group.size(); i++) {
    Kernel::Term* c = Kernel::Term::create(group[i], 0, nullptr);
    typed = typed || Kernel::SortHelper::getResultSort(c) != Sorts::SORT_INDIVIDUAL;
    args += (i ? "," : "") + Kernel::TermList(c).toString();
  }
  out << (typed ? "tff" : "fof") << "(distinct_group_" << number << ",axiom,\n    $distinct(" << args;
  out << ")).\n\n";
}

} // namespace

void UIHelper::outputDistinctGroups(std::ostream& out, const SymCounter& printed, bool preprocessed)
{
  Signature& sig = *env.signature;
  unsigned groups = sig.distinctGroupCount();
  constexpr unsigned strings = Signature::STRING_DISTINCT_GROUP;
  // Without preprocessing no group became disequalities among the units.
  bool builtIn = !preprocessed || DistinctGroupExpansion::leftToInferenceRules(strings);
  if (!builtIn && groups <= Signature::LAST_BUILT_IN_DISTINCT_GROUP + 1) {
    return;
  }
  // The signature keeps only the first members of a long group; each constant
  // knows all its groups, so one pass over the functions finds every member.
  Lib::Stack<Lib::Stack<unsigned>> members(groups);
  for (unsigned g = 0; g < groups; g++) {
    members.push(Lib::Stack<unsigned>());
  }
  unsigned funcs = sig.functionCount();
  for (unsigned f = 0; f < funcs; f++) {
    for (Lib::List<unsigned>* l = sig.functionSymbol(f)->distinctGroups(); l; l = l->tail()) {
      members[l->head()].push(f);
    }
  }
  // Every member of $i of the built-in groups is in the string group; their
  // other members are numerals of the arithmetic sorts, which their values
  // keep apart in any text. Each member was read in a unit of the problem,
  // though maybe in one that no unit holds any more (a clause with $true).
  auto object = [&sig](unsigned f) {
    const Signature::Symbol* sym = sig.functionSymbol(f);
    bool string = false;
    for (Lib::List<unsigned>* l = sym->distinctGroups(); l; l = l->tail()) {
      string = string || l->head() == strings;
    }
    return string && !sym->interpreted();
  };
  bool objectsPrinted = false;
  if (builtIn) {
    Lib::Stack<unsigned> objects;
    bool lost = false;
    const Lib::Stack<unsigned>& group = members[strings];
    for (size_t i = 0; i < group.size(); i++) {
      if (object(group[i])) {
        objects.push(group[i]);
        const SymCounter::Fun* occurrences = printed.getFun(group[i]);
        lost = lost || !occurrences || !occurrences->occ();
      }
    }
    if (lost && objects.size() > 1) {
      outputDistinctUnit(out, strings, objects);
      objectsPrinted = true;
    }
  }
  for (unsigned g = Signature::LAST_BUILT_IN_DISTINCT_GROUP + 1; g < groups; g++) {
    const Lib::Stack<unsigned>& group = members[g];
    // A group of objects says no more than the unit of all objects (each of
    // its members is one of them), which a text read back would have twice otherwise.
    bool implied = objectsPrinted;
    for (size_t i = 0; implied && i < group.size(); i++) {
      implied = object(group[i]);
    }
    if (group.size() > 1 && !implied) {
      outputDistinctUnit(out, g, group);
    }
  }
}

void UIHelper::outputSymbolTypeDeclarationIfNeeded(std::ostream& out, bool function, unsigned symbolNumber)
{
  Signature& sig = *env.signature;
  Signature::Symbol* sym = function ? sig.functionSymbol(symbolNumber) : sig.predicateSymbol(symbolNumber);
  if (sym->interpreted() || sym->numeralWithoutValue()) {
    return;
  }
  BaseType* type = function ? sym->fnType() : sym->predType();
  // Typed output declares the functions of $i too, for readers that do not infer their type.
  if (type->isSingleSortType(Sorts::SORT_INDIVIDUAL) &&
      !(function && env.statistics->hasTypes && sig.declaredWhenIndividual(symbolNumber))) {
    return;
  }
  const Sorts& sorts = *env.sorts;
  out << "tff(" << (function ? "func" : "pred") << "_def_" << symbolNumber << ", type, " << sym->name() << ": ";
  unsigned arity = type->arity();
  if (arity > 0) {
    if (arity == 1) {
      out << sorts.sortName(type->arg(0));
    } else {
      out << "(";
      for (unsigned i = 0; i < arity; i++) {
        if (i > 0) {
          out << " * ";
        }
        out << sorts.sortName(type->arg(i));
      }
      out << ")";
    }
    out << " > ";
  }
  if (function) {
    out << sorts.sortName(static_cast<FunctionType*>(type)->result());
  } else {
    out << "$o";
  }
  out << ")." << std::endl;
}

void UIHelper::outputAllPremises(std::ostream&, Lib::List<Unit*>* units, vstring)
{
  InferenceStore::instance()->outputProof(std::cerr, units);
}

void UIHelper::addCommentIfCASC(std::ostream& out)
{
  prefix(out);
}

bool UIHelper::unitNumberComparator(Unit* u1, Unit* u2)
{
  return u1->number() < u2->number();
}

} // namespace Shell
