// Small builders for the formula-transformation tests: atoms over the global
// signature, junctions, binary formulas, negations and quantifiers, and formula
// units with an input inference.
#ifndef TESTS_UNIT_SHELL_FORMULABUILDERS_HPP
#define TESTS_UNIT_SHELL_FORMULABUILDERS_HPP

#include <initializer_list>
#include <vector>

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

#include "../Kernel/TermBuilders.hpp"

namespace FormulaBuilders {

using namespace Kernel;
using namespace TermBuilders;

inline Formula* atom(Literal* l) { return new AtomicFormula(l); }
/** The positive propositional atom @b name. */
inline Formula* prop(const char* name) { return atom(lit(name, true)); }
/** The positive atom name(args...). */
inline Formula* pa(const char* name, std::initializer_list<TermList> args) { return atom(lit(name, true, args)); }

inline FormulaList* flist(std::initializer_list<Formula*> fs)
{
  std::vector<Formula*> v(fs);
  FormulaList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = FormulaList::push(v[i - 1], res);
  }
  return res;
}

inline VarList* vlist(std::initializer_list<int> vs)
{
  std::vector<int> v(vs);
  VarList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = VarList::push(v[i - 1], res);
  }
  return res;
}

inline Formula* And(std::initializer_list<Formula*> fs) { return new JunctionFormula(AND, flist(fs)); }
inline Formula* Or(std::initializer_list<Formula*> fs) { return new JunctionFormula(OR, flist(fs)); }
inline Formula* Imp(Formula* a, Formula* b) { return new BinaryFormula(IMP, a, b); }
inline Formula* Iff(Formula* a, Formula* b) { return new BinaryFormula(IFF, a, b); }
inline Formula* Xor(Formula* a, Formula* b) { return new BinaryFormula(XOR, a, b); }
inline Formula* Not(Formula* a) { return new NegatedFormula(a); }
inline Formula* Forall(std::initializer_list<int> vs, Formula* body) { return new QuantifiedFormula(FORALL, vlist(vs), body); }
inline Formula* Exists(std::initializer_list<int> vs, Formula* body) { return new QuantifiedFormula(EXISTS, vlist(vs), body); }
inline Formula* True() { return new Formula(TRUE); }
inline Formula* False() { return new Formula(FALSE); }

inline FormulaUnit* unitOf(Formula* f, Unit::InputType type = Unit::AXIOM)
{
  return new FormulaUnit(f, new Inference(Inference::INPUT), type);
}

/** The only premise of a unit's inference, or null when it has none or several. */
inline Unit* onlyPremise(Unit* u)
{
  Inference* inf = u->inference();
  Inference::Iterator it = inf->iterator();
  if (!inf->hasNext(it)) {
    return nullptr;
  }
  Unit* p = inf->next(it);
  return inf->hasNext(it) ? nullptr : p;
}

inline size_t length(FormulaList* l) { return FormulaList::length(l); }

} // namespace FormulaBuilders

#endif // TESTS_UNIT_SHELL_FORMULABUILDERS_HPP
