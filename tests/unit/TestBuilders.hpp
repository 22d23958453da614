// Builders shared by the unit tests: the term builders (symbols by name,
// variables, shared terms and literals), clauses and formula units with an
// input inference, equalities, lists of units, the clauses an iterator yields,
// formulas by connective (named after the connective: And, Or, Not, Imp, Iff,
// Xor, Forall, Exists), and a look at a clause's literals and a unit's premises.
// Everything is built in the global signature, so tests pick symbol names of
// their own.
#ifndef TESTS_UNIT_TESTBUILDERS_HPP
#define TESTS_UNIT_TESTBUILDERS_HPP

#include <initializer_list>
#include <vector>

#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "tests/unit/Kernel/TermBuilders.hpp"

namespace TestBuilders {

using namespace TermBuilders;
using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;

// ---- clauses and units ----

/** The clause of @b lits, in this order, derived by @b inf. */
inline Clause* clause(std::initializer_list<Literal*> lits, Inference* inf, Unit::InputType type = Unit::AXIOM)
{
  Lib::Stack<Literal*> st;
  for (Literal* l : lits) {
    st.push(l);
  }
  return Clause::fromStack(st, type, inf);
}

/** The input clause of @b lits, in this order. */
inline Clause* clause(std::initializer_list<Literal*> lits, Unit::InputType type = Unit::AXIOM)
{
  return clause(lits, new Inference(Inference::INPUT), type);
}

/** Every clause @b it yields, in order: the conclusions of a generating inference, say. */
inline std::vector<Clause*> collect(Lib::VirtualIterator<Clause*> it)
{
  std::vector<Clause*> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

/** A fresh list of @b us in this order. */
inline Lib::List<Unit*>* units(std::initializer_list<Unit*> us)
{
  Lib::ListBuilder<Unit*> res;
  for (Unit* u : us) {
    res.push(u);
  }
  return res.list();
}

/** s = t (or s != t) of sort $i. */
inline Literal* eq(bool positive, TermList s, TermList t)
{
  return Literal::createEquality(positive, s, t, Kernel::Sorts::SORT_INDIVIDUAL);
}

// ---- formulas ----

inline Formula* atom(Literal* l) { return new Kernel::AtomicFormula(l); }
/** The positive atom name(args...). */
inline Formula* atom(const char* name, std::initializer_list<TermList> args = {})
{
  return atom(lit(name, true, args));
}
/** The positive propositional atom @b name. */
inline Formula* prop(const char* name) { return atom(lit(name, true)); }
/** The positive atom name(args...). */
inline Formula* pa(const char* name, std::initializer_list<TermList> args) { return atom(lit(name, true, args)); }

inline Kernel::FormulaList* flist(std::initializer_list<Formula*> fs)
{
  std::vector<Formula*> v(fs);
  Kernel::FormulaList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = Kernel::FormulaList::push(v[i - 1], res);
  }
  return res;
}

inline Kernel::VarList* vlist(std::initializer_list<int> vs)
{
  std::vector<int> v(vs);
  Kernel::VarList* res = nullptr;
  for (size_t i = v.size(); i > 0; i--) {
    res = Kernel::VarList::push(v[i - 1], res);
  }
  return res;
}

inline Formula* And(std::initializer_list<Formula*> fs) { return new Kernel::JunctionFormula(Kernel::AND, flist(fs)); }
inline Formula* Or(std::initializer_list<Formula*> fs) { return new Kernel::JunctionFormula(Kernel::OR, flist(fs)); }
/** The binary formula of connective @b c (IMP, IFF or XOR). */
inline Formula* binary(Kernel::Connective c, Formula* a, Formula* b) { return new Kernel::BinaryFormula(c, a, b); }
inline Formula* Imp(Formula* a, Formula* b) { return binary(Kernel::IMP, a, b); }
inline Formula* Iff(Formula* a, Formula* b) { return binary(Kernel::IFF, a, b); }
inline Formula* Xor(Formula* a, Formula* b) { return binary(Kernel::XOR, a, b); }
inline Formula* Not(Formula* a) { return new Kernel::NegatedFormula(a); }
/** The quantification (@b c is FORALL or EXISTS) of @b vs, in this order, over @b body. */
inline Formula* quant(Kernel::Connective c, std::initializer_list<int> vs, Formula* body)
{
  return new Kernel::QuantifiedFormula(c, vlist(vs), body);
}
inline Formula* Forall(std::initializer_list<int> vs, Formula* body) { return quant(Kernel::FORALL, vs, body); }
inline Formula* Exists(std::initializer_list<int> vs, Formula* body) { return quant(Kernel::EXISTS, vs, body); }
/** Fresh constants, not the shared Formula::trueFormula() and falseFormula(). */
inline Formula* True() { return new Formula(Kernel::TRUE); }
inline Formula* False() { return new Formula(Kernel::FALSE); }

inline FormulaUnit* unitOf(Formula* f, Unit::InputType type = Unit::AXIOM)
{
  return new FormulaUnit(f, new Inference(Inference::INPUT), type);
}

inline size_t length(Kernel::FormulaList* l) { return Kernel::FormulaList::length(l); }

// ---- looking at results ----

inline std::vector<Literal*> literalsOf(Clause* cl)
{
  std::vector<Literal*> res;
  for (unsigned i = 0; i < cl->length(); i++) {
    res.push_back((*cl)[i]);
  }
  return res;
}

inline std::vector<Unit*> premisesOf(Unit* u)
{
  std::vector<Unit*> res;
  Inference* inf = u->inference();
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    res.push_back(inf->next(it));
  }
  return res;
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

} // namespace TestBuilders

#endif // TESTS_UNIT_TESTBUILDERS_HPP
