// Parse/SMTLIB2.cpp
//
// The SMT-LIB 2 command layer over the SMT-LIB 1 reader's stages.
#include "Parse/SMTLIB2.hpp"

#include <istream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/ListBuilder.hpp"

#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

namespace Parse {

using Lib::env;
using Expression = LispParser::Expression;
using LList = LispParser::List;

// Reads a script command by command, recording declarations and the asserted expression in fields
// inherited from the base reader, whose later stages do the rest. The asserted expression is kept
// as a pointer into the script's tree, so the tree must live until the formula has been read.
// parse and readBenchmark hide the base versions and are not virtual, so a call through the base
// class would read the SMT-LIB 1 form.
SMTLIB2::SMTLIB2(const Shell::Options& opts, Mode mode) : SMTLIB(opts, mode, true), _logicSet(false) {}

void SMTLIB2::parse(std::istream& input)
{
  LispLexer lexer(input);
  LispParser parser(lexer);
  parse(parser.parse());
}

void SMTLIB2::parse(Expression* script)
{
  readBenchmark(script->list);
  // buildFormula raises an error when there is no formula, so the mode is lowered for this one
  // call and then restored.
  if (_mode == BUILD_FORMULA && !_formulaExpr) {
    // A script without assert: the stages declare what it declares, and no unit is made.
    _mode = DECLARE_SYMBOLS;
    runLaterStages();
    _mode = BUILD_FORMULA;
    return;
  }
  runLaterStages();
}

void SMTLIB2::readBenchmark(LList* commands)
{
  for (LList* c = commands; c; c = c->tail()) {
    tryLispReading(c->head());
  }
}

bool SMTLIB2::isEmpty(const Expression* e)
{
  if (e->isAtom()) {
    return false;
  }
  for (const LList* l = e->list; l; l = l->tail()) {
    const Expression* el = l->head();
    if (el->isAtom() && el->str != "(" && el->str != ")") {
      return false;
    }
  }
  return true;
}

bool SMTLIB2::tryLispReading(Expression* e)
{
  if (e->isAtom()) {
    LispListReader::lispError(e, "list expected");
  }
  LispListReader rdr(e);
  // A match also consumes the command name, so each branch starts at the command's first argument.
  if (rdr.tryAcceptAtom("set-logic")) {
    if (_logicSet) {
      USER_ERROR("set-logic can appear only once in a problem");
    }
    rdr.readAtom();
    _logicSet = true;
  } else if (rdr.tryAcceptAtom("set-info")) {
    readSetInfo(rdr);
  } else if (rdr.tryAcceptAtom("set-option")) {
    rdr.readAtom();
  } else if (rdr.tryAcceptAtom("define-sort")) {
    LispListReader names(rdr.readList());
    while (names.hasNext()) {
      readSort(names.readAtom());
    }
  } else if (rdr.tryAcceptAtom("declare-sort")) {
    vstring name = rdr.readAtom();
    bool added;
    // Entered at once whatever the mode, unlike the names given to readSort, which wait for
    // doSortDeclarations.
    env.sorts->addSort(Kernel::Signature::ordinaryName(name), added);
    if (!added) {
      throw Lib::Exception("Sort name must be unique");
    }
  } else if (rdr.tryAcceptAtom("declare-fun")) {
    readDeclareFun(rdr, e);
  } else if (rdr.tryAcceptAtom("assert")) {
    if (!rdr.hasNext()) {
      USER_ERROR("assert without a formula: " + e->toString(true));
    }
    if (_formulaExpr && _mode == READ_BENCHMARK) {
      USER_ERROR("two assert in a benchmark. This is not conform with standards");
    }
    _formulaExpr = rdr.readNext();
  }
  // check-sat, exit and every other command are passed over.
  return true;
}

void SMTLIB2::readSetInfo(LispListReader& rdr)
{
  if (rdr.tryAcceptAtom(":authors") || rdr.tryAcceptAtom(":status") || rdr.tryAcceptAtom(":source")) {
    rdr.readAtom();
    rdr.acceptEOL();
    return;
  }
  // The first read takes the key and the second its value; unlike above, further elements may
  // follow.
  rdr.readAtom();
  rdr.readAtom();
}

void SMTLIB2::readDeclareFun(LispListReader& rdr, Expression* command)
{
  if (!rdr.hasNext()) {
    USER_ERROR("declare-fun without a name: " + command->toString(true));
  }
  Lib::ListBuilder<Expression*> elements;
  elements.push(rdr.readNext());
  while (rdr.hasNext()) {
    Expression* el = rdr.readNext();
    // Drops the empty argument list to get the flat form that readFunction reads: (declare-fun c
    // () Int) becomes (c Int).
    if (isEmpty(el)) {
      continue;
    }
    elements.push(el);
  }
  LList* decl = elements.list();
  if (!decl->tail()) {
    // USER_ERROR leaves the method, so the list is freed first. Only its cells were made here; the
    // expressions belong to the script's tree.
    LList::destroy(decl);
    USER_ERROR("declare-fun without a sort: " + command->toString(true));
  }
  readFunction(decl);
  LList::destroy(decl);
}

} // namespace Parse
