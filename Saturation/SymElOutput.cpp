// Saturation/SymElOutput.cpp
//
// Two maps follow the derivations of one pass: a clause to the premise it was
// derived from (null for a root, the clause that eliminated a colour) and a
// root to its colour. Every entry points to a clause entered before it, so a
// chain always ends at a root. Clauses are printed only when they survive,
// since most derived clauses are simplified away within the same pass.
#include "Saturation/SymElOutput.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"

namespace Saturation {

using namespace Kernel;
using Lib::env;

namespace {

Color colorOf(Clause* cl)
{
  if (cl->color() == COLOR_INVALID) {
    cl->computeColor();
  }
  return cl->color();
}

bool isTransparent(Clause* cl)
{
  return colorOf(cl) == COLOR_TRANSPARENT;
}

} // namespace

SymElOutput::SymElOutput() : _symElNextClauseNumber(0), _sa(nullptr) {}

void SymElOutput::init(SaturationAlgorithm* sa)
{
  _sa = sa;
}

void SymElOutput::onAllProcessed()
{
  _symElRoots.reset();
  _symElColors.reset();
}

void SymElOutput::onInputClause(Clause* cl)
{
  checkForPreprocessorSymbolElimination(cl);
}

void SymElOutput::checkForPreprocessorSymbolElimination(Clause* cl)
{
  if (!env.colorsInUse || !isTransparent(cl) || cl->skip()) {
    return;
  }
  static Lib::DHMap<Unit*, Color, Lib::PtrIdentityHash, Lib::Hash> inputFormulaColors;
  static Lib::Stack<Unit*> units;
  units.reset();
  units.push(cl);
  while (!units.isEmpty()) {
    Unit* u = units.pop();
    Inference* inf = u->inference();
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      units.push(inf->next(it));
    }
    Color color;
    if (u->isClause()) {
      color = colorOf(u->asClause());
    } else if (!inputFormulaColors.find(u, color)) {
      color = static_cast<FormulaUnit*>(u)->getColor();
      inputFormulaColors.insert(u, color);
    }
    if (color != COLOR_TRANSPARENT) {
      onSymbolElimination(color, cl, false);
      return;
    }
  }
}

void SymElOutput::onParenthood(Clause* child, Clause* premise)
{
  Color premiseColor = colorOf(premise);
  if (premiseColor != COLOR_TRANSPARENT) {
    if (isTransparent(child)) {
      onSymbolElimination(premiseColor, child, false);
    }
    return;
  }
  if (_symElRoots.find(premise)) {
    _symElRoots.insert(child, premise);
  }
}

void SymElOutput::onSymbolElimination(Color eliminated, Clause* cl, bool nonRedundant)
{
  if (cl->skip() || !cl->noSplits()) {
    return;
  }
  if (!_symElColors.insert(cl, eliminated)) {
    return;
  }
  if (nonRedundant) {
    outputSymbolElimination(eliminated, cl);
    return;
  }
  // A clause already linked to a premise keeps its link.
  _symElRoots.insert(cl, nullptr);
}

void SymElOutput::onNonRedundantClause(Clause* cl)
{
  if (!isTransparent(cl) || cl->skip()) {
    return;
  }
  Clause* current = cl;
  Clause* premise;
  for (;;) {
    if (!_symElRoots.find(current, premise)) {
      return;
    }
    if (!premise) {
      break;
    }
    current = premise;
  }
  outputSymbolElimination(_symElColors.get(current), cl);
}

void SymElOutput::outputSymbolElimination(Color eliminated, Clause* cl)
{
  Lib::OutputSection section;
  env.out() << "%" << (eliminated == COLOR_LEFT ? "Left" : "Right") << " symbol elimination" << std::endl;
  vstring name;
  for (;;) {
    name = "inv" + Lib::Int::toString(_symElNextClauseNumber);
    if (!env.signature->predicateExists(name, 0)) {
      break;
    }
    _symElNextClauseNumber++;
  }
  _printer.printAsClaim(name, cl);
  _symElNextClauseNumber++;
}

} // namespace Saturation
