// Shell/OptionProblemConstraints.cpp
//
// Tests and messages of the problem constraints, and the ready-made constraints
// and combinators the option declarations build them with.
#include "Shell/OptionProblemConstraints.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"

namespace Shell {

using namespace Lib;

bool Options::CategoryCondition::check(Property* p)
{
  // One class serves both directions: hasCat set demands the stored category, hasCat clear accepts
  // every category except it.
  return hasCat ? p->category() == cat : p->category() != cat;
}

vstring Options::CategoryCondition::msg()
{
  vstring res = " not useful for property ";
  // The text describes the failing case, so the "not" appears when membership was required.
  if (hasCat) {
    res += "not";
  }
  return res + " in category " + Property::categoryToString(cat);
}

bool Options::UsesEquality::check(Property* p)
{
  return p->equalityAtoms() != 0;
}

vstring Options::UsesEquality::msg()
{
  return " only useful with equality";
}

// Compares all clauses with the unit ones: 2 goal and 10 axiom clauses with 1 unit goal and 9 unit
// axioms give 12 against 10, so the condition holds. Without clauses both sums are 0 and it fails.
bool Options::HasNonUnits::check(Property* p)
{
  // Widened: the sums of two counters must not overflow.
  long long clauses = static_cast<long long>(p->goalClauses()) + p->axiomClauses();
  long long units = static_cast<long long>(p->unitGoals()) + p->unitAxioms();
  return clauses != units;
}

vstring Options::HasNonUnits::msg()
{
  return " only useful with non-unit clauses";
}

bool Options::HasPredicates::check(Property* p)
{
  return p->category() != Property::PEQ && p->category() != Property::UEQ;
}

vstring Options::HasPredicates::msg()
{
  return " only useful with predicates";
}

bool Options::AtomConstraint::check(Property* p)
{
  // Both comparisons are strict, so a count equal to the bound fails either way: with a bound of
  // 100 and greater set, 101 passes and 100 does not.
  return greater ? p->atoms() > atoms : p->atoms() < atoms;
}

vstring Options::AtomConstraint::msg()
{
  return vstring(" not with ") + (greater ? "more" : "less") + " than " + Int::toString(atoms) + " atoms";
}

// The property is ignored; the value is read from the global options at the time of the check, so
// the answer can change as options are set. The comparison is on exact text, and a name that
// yields no option makes the condition false.
bool Options::OptionHasValue::check(Property*)
{
  AbstractOptionValue* option = env.options->getOptionValueByName(optionName);
  return option && option->getStringOfActual() == value;
}

vstring Options::OptionHasValue::msg()
{
  return optionName + " has value " + value;
}

bool Options::ManyOptionProblemConstraints::check(Property* p)
{
  // Starting from isAnd gives the neutral value: with no members a conjunction holds and a
  // disjunction does not.
  bool result = isAnd;
  Stack<OptionProblemConstraint*>::Iterator it(cons);
  while (it.hasNext()) {
    // Each member is checked before the result is combined, so no check is skipped once the
    // outcome is settled.
    bool holds = it.next()->check(p);
    result = isAnd ? (result && holds) : (result || holds);
  }
  return result;
}

vstring Options::ManyOptionProblemConstraints::msg()
{
  vstring res;
  bool first = true;
  Stack<OptionProblemConstraint*>::Iterator it(cons);
  while (it.hasNext()) {
    // The separator goes before every member but the first, so a single member's message stands
    // alone.
    if (!first) {
      res += ",and\n";
    }
    first = false;
    res += it.next()->msg();
  }
  return res;
}

// Building the condition reads no option; the lookup waits until check runs.
Options::OptionProblemConstraint* Options::isRandOn()
{
  return new OptionHasValue("random_strategy", "on");
}

Options::OptionProblemConstraint* Options::isRandSat()
{
  return new OptionHasValue("random_strategy", "sat");
}

Options::OptionProblemConstraint* Options::saNotInstGen()
{
  return new OptionHasValue("sa", "inst_gen");
}

Options::OptionProblemConstraint* Options::isBfnt()
{
  return new OptionHasValue("bfnt", "on");
}

// The result stores the pointers it is given, not copies, so the members must live as long as it
// does. The same goes for the three-member forms below.
Options::OptionProblemConstraint* Options::And(OptionProblemConstraint* a, OptionProblemConstraint* b)
{
  ManyOptionProblemConstraints* c = new ManyOptionProblemConstraints(true);
  c->add(a);
  c->add(b);
  return c;
}

Options::OptionProblemConstraint* Options::And(OptionProblemConstraint* a, OptionProblemConstraint* b,
                                               OptionProblemConstraint* c)
{
  ManyOptionProblemConstraints* res = new ManyOptionProblemConstraints(true);
  res->add(a);
  res->add(b);
  res->add(c);
  return res;
}

Options::OptionProblemConstraint* Options::Or(OptionProblemConstraint* a, OptionProblemConstraint* b,
                                              OptionProblemConstraint* c)
{
  // Passing false selects the disjunction, so one member that holds is enough.
  ManyOptionProblemConstraints* res = new ManyOptionProblemConstraints(false);
  res->add(a);
  res->add(b);
  res->add(c);
  return res;
}

} // namespace Shell
