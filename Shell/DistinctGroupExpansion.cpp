// Shell/DistinctGroupExpansion.cpp
//
// Group expansion walks the groups in number order and prepends each new
// axiom, so the axiom of the highest group ends up first. The signature's flag
// that groups changed stays set while any group is left for the inference
// rules (one member, too many members, or a built-in numeric group, which can
// still grow as numerals are made later). The signature records how many
// members each expanded group had, so that a group that grew after its
// expansion is seen as left to the inference rules.
#include "Shell/DistinctGroupExpansion.hpp"

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

using namespace Lib;
using namespace Kernel;

namespace Shell {

void DistinctGroupExpansion::apply(Problem& prb)
{
  if (apply(prb.units())) {
    prb.invalidateProperty();
    prb.reportFormulasAdded();
    prb.reportEqualityAdded();
  }
}

bool DistinctGroupExpansion::apply(List<Unit*>*& units)
{
  Signature* sig = env.signature;
  bool added = false;
  bool keepFlag = false;
  unsigned groups = sig->distinctGroupCount();
  for (unsigned i = 0; i < groups; i++) {
    const Stack<unsigned>& members = sig->distinctGroupMembers(i);
    size_t n = members.size();
    if (n == 0) {
      continue;
    }
    if (i == Signature::INTEGER_DISTINCT_GROUP || i == Signature::RATIONAL_DISTINCT_GROUP
        || i == Signature::REAL_DISTINCT_GROUP) {
      keepFlag = true;
    }
    if (n == 1 || !expanded(n)) {
      keepFlag = true;
      continue;
    }
    Formula* f = expand(members);
    if (f->connective() == TRUE) {
      // Members of different sorts only: distinct by their sorts.
      f->destroy();
      sig->markDistinctGroupExpanded(i);
      continue;
    }
    if (env.options->showPreprocessing()) {
      env.out() << "  expansion adding " << f->toString() << std::endl;
    }
    Unit* u = new FormulaUnit(f, new Inference(Inference::INPUT), Unit::AXIOM);
    units = new List<Unit*>(u, units);
    sig->markDistinctGroupExpanded(i);
    added = true;
  }
  if (!keepFlag) {
    sig->resetDistinctGroupsChanged();
  }
  return added;
}

bool DistinctGroupExpansion::expanded(size_t members)
{
  return alwaysExpanded(members) || Signature::everyDistinctGroupExpanded();
}

bool DistinctGroupExpansion::leavesGroupsToInferenceRules()
{
  unsigned groups = env.signature->distinctGroupCount();
  for (unsigned i = 0; i < groups; i++) {
    if (leftToInferenceRules(i)) {
      return true;
    }
  }
  return false;
}

bool DistinctGroupExpansion::leftToInferenceRules(unsigned group)
{
  Signature* sig = env.signature;
  size_t n = sig->distinctGroupMembers(group).size();
  size_t done = sig->distinctGroupExpandedMembers(group);
  // A small group never expanded is taken as expanded: preprocessing expands
  // every group it finds, so only one made after it (by arithmetic, which is
  // incomplete anyway) or by a caller that skips preprocessing can be one.
  return n > 1 && (done ? n > done : !expanded(n));
}

Formula* DistinctGroupExpansion::expand(Stack<unsigned> constants)
{
  static Stack<TermList> terms;
  static Stack<unsigned> sorts;
  terms.reset();
  sorts.reset();
  for (size_t i = 0; i < constants.size(); i++) {
    terms.push(TermList(Term::create(constants[i], 0, nullptr)));
    sorts.push(SortHelper::getResultSort(terms.top().term()));
  }
  // The sort is read only for an equality of two variables.
  return conjunction(disequalityList(terms, Sorts::SORT_INDIVIDUAL, &sorts));
}

FormulaList* DistinctGroupExpansion::disequalityList(const Stack<TermList>& terms, unsigned sort,
                                                     const Stack<unsigned>* sorts)
{
  FormulaList* res = nullptr;
  for (size_t i = 1; i < terms.size(); i++) {
    for (size_t j = 0; j < i; j++) {
      if (sorts && (*sorts)[i] != (*sorts)[j]) {
        continue;
      }
      res = new FormulaList(new AtomicFormula(Literal::createEquality(false, terms[i], terms[j], sort)), res);
    }
  }
  return res;
}

Formula* DistinctGroupExpansion::disequalities(const Stack<TermList>& terms, unsigned sort)
{
  return conjunction(disequalityList(terms, sort));
}

Formula* DistinctGroupExpansion::conjunction(FormulaList* members)
{
  if (!members) {
    return new Formula(TRUE);
  }
  if (!members->tail()) {
    Formula* single = members->head();
    delete members;
    return single;
  }
  return new JunctionFormula(AND, members);
}

bool DistinctGroupExpansion::allDifferent(const Stack<unsigned>& constants)
{
  Lib::DHSet<unsigned> seen;
  for (size_t i = 0; i < constants.size(); i++) {
    if (!seen.insert(constants[i])) {
      return false;
    }
  }
  return true;
}

bool DistinctGroupExpansion::groupConstants(const Stack<TermList>& terms)
{
  if (alwaysExpanded(terms.size())) {
    return false;
  }
  static Stack<unsigned> constants;
  constants.reset();
  for (size_t i = 0; i < terms.size(); i++) {
    TermList t = terms[i];
    if (t.isVar() || t.term()->isSpecial() || t.term()->arity() != 0) {
      return false;
    }
    constants.push(t.term()->functor());
  }
  if (!allDifferent(constants)) {
    return false;
  }
  env.signature->createDistinctGroup(nullptr, constants);
  return true;
}

} // namespace Shell
