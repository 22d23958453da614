// Shell/TheoryAxioms.cpp
//
// Axioms use the variables X0 to X3. Symbols come from the signature's
// interpreting symbols, made under their TPTP names on first use. The array
// operations of a sort are found among the registered array interpretations
// without creating symbols for operations the problem does not use.
#include "Shell/TheoryAxioms.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Sorts;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Theory;
using Kernel::Unit;

namespace {

TermList var(unsigned n)
{
  return TermList::makeVar(n);
}

// Asking for the symbol may create it in the signature. Building an axiom can therefore add
// function symbols that the problem itself did not contain.
unsigned fnSym(Theory::Interpretation op)
{
  return Lib::env.signature->getInterpretingSymbol(op);
}

TermList fn1(Theory::Interpretation op, TermList a)
{
  return TermList(Term::create1(fnSym(op), a));
}

TermList fn2(Theory::Interpretation op, TermList a, TermList b)
{
  return TermList(Term::create2(fnSym(op), a, b));
}

TermList fn3(Theory::Interpretation op, TermList a, TermList b, TermList c)
{
  TermList args[3] = {a, b, c};
  return TermList(Term::create(fnSym(op), 3, args));
}

// Builds a literal of a binary relation. With polarity false it is the negation, which the axioms
// below use both for premises and to express strict order: ~(b <= a) says a < b.
Literal* pred2(Theory::Interpretation rel, bool polarity, TermList a, TermList b)
{
  return Literal::create2(Lib::env.signature->getInterpretingSymbol(rel), polarity, a, b);
}

/** The equality of two terms of the sort of the single-sort operation @b op. */
Literal* opEq(Theory::Interpretation op, bool polarity, TermList a, TermList b)
{
  return Literal::createEquality(polarity, a, b, Theory::getOperationSort(op));
}

/** The registered array operation @b kind of @b arraySort; false when it has none. */
bool findArrayOperation(unsigned arraySort, Theory::StructuredSortInterpretation kind,
                        Theory::Interpretation& res)
{
  // Array interpretations are numbered consecutively above the fixed ones.
  for (unsigned i = Theory::LAST_FIXED_INTERPRETATION + 1;; i++) {
    // The loop has no bound of its own. It relies on the numbers of the array operations having no
    // gaps, so the first number that is not an array operation ends the search without a result.
    Theory::Interpretation interp = static_cast<Theory::Interpretation>(i);
    if (!Theory::isArrayOperation(interp)) {
      return false;
    }
    // The type is handed over to the caller, so it is deleted here, after the sort has been read
    // from it. The first argument of both select and store is the array, which makes its sort the
    // one to compare.
    Kernel::BaseType* type = Theory::getArrayOperationType(interp);
    unsigned sort = type->arg(0);
    delete type;
    if (sort != arraySort) {
      continue;
    }
    Theory::StructuredSortInterpretation k;
    // The kind is recovered from the shape: store takes array, index and value, while select takes
    // two arguments and is a function, or a predicate when the values are boolean.
    if (Theory::getArity(interp) == 3) {
      k = Theory::ARRAY_STORE;
    } else if (Theory::isFunction(interp)) {
      k = Theory::ARRAY_SELECT;
    } else {
      k = Theory::ARRAY_BOOL_SELECT;
    }
    // The result parameter is written only on a match, so after a false return it still holds what
    // the caller put there.
    if (k == kind) {
      res = interp;
      return true;
    }
  }
}

// Each unit gets a fresh inference object of its own.
Kernel::Inference* theoryAxiomInference()
{
  return new Inference(Inference::THEORY_AXIOM);
}

FormulaUnit* theoryFormula(Formula* f)
{
  return new FormulaUnit(f, theoryAxiomInference(), Unit::AXIOM);
}

} // namespace

// Every unit made by this class is added here. It is pushed at the front, so the old units stay as
// an untouched tail of the list; apply on a problem relies on this to tell new units from old.
void TheoryAxioms::addAndOutputTheoryUnit(Unit* unit, UnitList*& units)
{
  if (Lib::env.options->showTheoryAxioms()) {
    Lib::OutputSection section;
    std::cout << "% Theory " << (unit->isClause() ? "clause" : "formula") << ": " << unit->toString() << "\n";
  }
  units = UnitList::push(unit, units);
}

void TheoryAxioms::addTheoryUnitClause(Literal* lit, UnitList*& units)
{
  // The number given to new reserves room for the literals and must agree with the length passed
  // to the constructor, here 1 for both.
  Clause* cl = new (1) Clause(1, Unit::AXIOM, theoryAxiomInference());
  (*cl)[0] = lit;
  addAndOutputTheoryUnit(cl, units);
}

void TheoryAxioms::addTheoryNonUnitClause(UnitList*& units, Literal* lit1, Literal* lit2, Literal* lit3)
{
  // The third literal may be null, which gives a clause of two. The stack is shared by all calls,
  // so it is reset before literals are pushed.
  static Lib::Stack<Literal*> lits;
  lits.reset();
  lits.push(lit1);
  lits.push(lit2);
  if (lit3) {
    lits.push(lit3);
  }
  addAndOutputTheoryUnit(Clause::fromStack(lits, Unit::AXIOM, theoryAxiomInference()), units);
}

// ---- Algebraic laws ----

void TheoryAxioms::addCommutativity(Interpretation op, UnitList*& units)
{
  // Gives X0 + X1 = X1 + X0 when the operation is a sum. As in the other laws, the variables are
  // implicitly universal in the clause.
  addTheoryUnitClause(opEq(op, true, fn2(op, var(0), var(1)), fn2(op, var(1), var(0))), units);
}

void TheoryAxioms::addAssociativity(Interpretation op, UnitList*& units)
{
  TermList lhs = fn2(op, var(0), fn2(op, var(1), var(2)));
  TermList rhs = fn2(op, fn2(op, var(0), var(1)), var(2));
  addTheoryUnitClause(opEq(op, true, lhs, rhs), units);
}

// This states that the unary operation returns its argument, op(x) = x. It is not about a neutral
// element, which addRightIdentity handles.
void TheoryAxioms::addIdentity(Interpretation op, UnitList*& units)
{
  addTheoryUnitClause(opEq(op, true, fn1(op, var(0)), var(0)), units);
}

// Only e on the right is covered. The callers also add commutativity for the same operation, from
// which the case with e on the left follows.
void TheoryAxioms::addRightIdentity(Interpretation op, TermList e, UnitList*& units)
{
  addTheoryUnitClause(opEq(op, true, fn2(op, var(0), e), var(0)), units);
}

void TheoryAxioms::addCommutativeGroupAxioms(Interpretation plus, Interpretation inverse, TermList zero,
                                             UnitList*& units)
{
  // The inverse law below is likewise given for one side only, because commutativity supplies the
  // other. All equalities here use the sort of the sum.
  addCommutativity(plus, units);
  addAssociativity(plus, units);
  addRightIdentity(plus, zero, units);
  // -(x + y) = -y + -x
  TermList lhs = fn1(inverse, fn2(plus, var(0), var(1)));
  TermList rhs = fn2(plus, fn1(inverse, var(1)), fn1(inverse, var(0)));
  addTheoryUnitClause(opEq(plus, true, lhs, rhs), units);
  // x + -x = 0
  addTheoryUnitClause(opEq(plus, true, fn2(plus, var(0), fn1(inverse, var(0))), zero), units);
}

void TheoryAxioms::addReflexivity(Interpretation rel, UnitList*& units)
{
  addTheoryUnitClause(pred2(rel, true, var(0), var(0)), units);
}

void TheoryAxioms::addTransitivity(Interpretation rel, UnitList*& units)
{
  // The clause form of x <= y & y <= z => x <= z: the two premises appear negated and the
  // conclusion positive.
  addTheoryNonUnitClause(units, pred2(rel, false, var(0), var(1)), pred2(rel, false, var(1), var(2)),
                         pred2(rel, true, var(0), var(2)));
}

void TheoryAxioms::addOrderingTotality(Interpretation rel, UnitList*& units)
{
  // For any two values at least one direction holds. No third literal is passed, so the clause has
  // two.
  addTheoryNonUnitClause(units, pred2(rel, true, var(0), var(1)), pred2(rel, true, var(1), var(0)));
}

// Antisymmetry is not among these three laws, because it needs an equality of the right sort;
// addAdditionAndOrderingAxioms adds it.
void TheoryAxioms::addTotalOrderAxioms(Interpretation rel, UnitList*& units)
{
  addReflexivity(rel, units);
  addTransitivity(rel, units);
  addOrderingTotality(rel, units);
}

void TheoryAxioms::addMonotonicity(Interpretation rel, Interpretation op, UnitList*& units)
{
  // From x <= y follows x + z <= y + z. Only the left argument varies, and commutativity of the
  // operation carries the law over to the right one.
  addTheoryNonUnitClause(units, pred2(rel, false, var(0), var(1)),
                         pred2(rel, true, fn2(op, var(0), var(2)), fn2(op, var(1), var(2))));
}

// ---- Arithmetic ----

void TheoryAxioms::addAdditionAndOrderingAxioms(Interpretation plus, Interpretation uminus, TermList zero,
                                                TermList one, Interpretation lesseq, UnitList*& units)
{
  // The base set shared by integers, rationals and reals: the sum as a commutative group, the
  // order as a total one, and the two tied together by monotonicity. Nothing here assumes that
  // values are whole numbers.
  addCommutativeGroupAxioms(plus, uminus, zero, units);
  addTotalOrderAxioms(lesseq, units);
  addMonotonicity(lesseq, plus, units);

  // 0 < 1
  addTheoryUnitClause(pred2(lesseq, false, one, zero), units);
  // x < y => x + 1 > y is false: ~(y <= x) | ~(x + 1 <= y)
  addTheoryNonUnitClause(units, pred2(lesseq, false, var(1), var(0)),
                         pred2(lesseq, false, fn2(plus, var(0), one), var(1)));
  // antisymmetry
  addTheoryNonUnitClause(units, pred2(lesseq, false, var(1), var(0)), pred2(lesseq, false, var(0), var(1)),
                         Literal::createEquality(true, var(0), var(1), Theory::getOperationSort(plus)));
}

void TheoryAxioms::addAdditionOrderingAndMultiplicationAxioms(Interpretation plus, Interpretation uminus,
                                                              TermList zero, TermList one, Interpretation lesseq,
                                                              Interpretation multiply, UnitList*& units)
{
  // The product laws refer to the sum, zero and one, so the complete addition and ordering set
  // goes in with them and callers must not add it a second time.
  addAdditionAndOrderingAxioms(plus, uminus, zero, one, lesseq, units);

  addCommutativity(multiply, units);
  addAssociativity(multiply, units);
  addRightIdentity(multiply, one, units);
  // x * 0 = 0
  addTheoryUnitClause(opEq(multiply, true, fn2(multiply, var(0), zero), zero), units);
  // x * (y + 1) = x * y + x
  TermList lhs = fn2(multiply, var(0), fn2(plus, var(1), one));
  TermList rhs = fn2(plus, fn2(multiply, var(0), var(1)), var(0));
  addTheoryUnitClause(opEq(multiply, true, lhs, rhs), units);
  // (x + y) * (z + w) = (x * z + x * w) + (y * z + y * w)
  TermList prod = fn2(multiply, fn2(plus, var(0), var(1)), fn2(plus, var(2), var(3)));
  TermList sum = fn2(plus, fn2(plus, fn2(multiply, var(0), var(2)), fn2(multiply, var(0), var(3))),
                     fn2(plus, fn2(multiply, var(1), var(2)), fn2(multiply, var(1), var(3))));
  addTheoryUnitClause(opEq(multiply, true, prod, sum), units);
}

// This holds for integers only and must not be added for rationals or reals: with x = 0 and y =
// 0.5, neither y <= x nor x + 1 <= y is true.
void TheoryAxioms::addExtraIntegerOrderingAxiom(Interpretation plus, TermList one, Interpretation lesseq,
                                                UnitList*& units)
{
  // No integer lies strictly between x and x + 1.
  addTheoryNonUnitClause(units, pred2(lesseq, true, var(1), var(0)),
                         pred2(lesseq, true, fn2(plus, var(0), one), var(1)));
}

void TheoryAxioms::addFloorAxioms(Interpretation floor, Interpretation lesseq, Interpretation uminus,
                                  Interpretation plus, TermList one, UnitList*& units)
{
  // Together the two clauses place floor(x) above x - 1 and at most at x. For x = 2.5 that is the
  // range from 1.5, excluded, to 2.5, included, in which 2 is the only whole number.
  addTheoryUnitClause(pred2(lesseq, true, fn1(floor, var(0)), var(0)), units);
  addTheoryUnitClause(pred2(lesseq, false, fn1(floor, var(0)), fn2(plus, var(0), fn1(uminus, one))), units);
}

void TheoryAxioms::addCeilingAxioms(Interpretation ceiling, Interpretation lesseq, Interpretation plus,
                                    TermList one, UnitList*& units)
{
  // The mirror image of the floor bounds: ceiling(x) is at least x and below x + 1. For x = 2.5
  // the result lies from 2.5 up to but excluding 3.5, which leaves 3 as the only whole number.
  addTheoryUnitClause(pred2(lesseq, true, var(0), fn1(ceiling, var(0))), units);
  addTheoryUnitClause(pred2(lesseq, false, fn2(plus, var(0), one), fn1(ceiling, var(0))), units);
}

void TheoryAxioms::addRoundAxioms(Interpretation, Interpretation, Interpretation, UnitList*&) {}

void TheoryAxioms::addTruncateAxioms(Interpretation truncate, Interpretation lesseq, Interpretation uminus,
                                     Interpretation plus, TermList zero, TermList one, UnitList*& units)
{
  // Truncation goes towards zero, so the bounds depend on the sign. The first two clauses give the
  // floor bounds when 0 <= x, the last two the ceiling bounds when x is negative. For x = -2.5 the
  // result is at least -2.5 and below -1.5, so -2 fits.
  TermList tr = fn1(truncate, var(0));
  addTheoryNonUnitClause(units, pred2(lesseq, false, zero, var(0)), pred2(lesseq, true, tr, var(0)));
  addTheoryNonUnitClause(units, pred2(lesseq, false, zero, var(0)),
                         pred2(lesseq, false, tr, fn2(plus, var(0), fn1(uminus, one))));
  // The positive literal 0 <= x is the negated premise: the clause is already satisfied for
  // non-negative x and says something only about negative x.
  addTheoryNonUnitClause(units, pred2(lesseq, true, zero, var(0)), pred2(lesseq, true, var(0), tr));
  addTheoryNonUnitClause(units, pred2(lesseq, true, zero, var(0)),
                         pred2(lesseq, false, fn2(plus, var(0), one), tr));
}

// ---- Arrays ----

void TheoryAxioms::addArrayExtensionalityAxioms(Interpretation select, Interpretation store, unsigned skolemFn,
                                                UnitList*& units)
{
  // The operation sort of store is the array sort and that of select is the value sort. The two
  // equalities below need one of each.
  unsigned arraySort = Theory::getArrayOperationSort(store);
  unsigned valueSort = Theory::getArrayOperationSort(select);
  unsigned sel = fnSym(select);
  // The Skolem function maps two arrays to an index at which they differ if they are not equal.
  // Hence the clause: the arrays are equal, or their values at that index are different.
  TermList diff(Term::create2(skolemFn, var(0), var(1)));
  TermList sel0(Term::create2(sel, var(0), diff));
  TermList sel1(Term::create2(sel, var(1), diff));
  addTheoryNonUnitClause(units, Literal::createEquality(true, var(0), var(1), arraySort),
                         Literal::createEquality(false, sel0, sel1, valueSort));
}

void TheoryAxioms::addBooleanArrayExtensionalityAxioms(Interpretation select, Interpretation store,
                                                       unsigned skolemFn, UnitList*& units)
{
  // Boolean select is a predicate, so its results cannot be compared by an equality of terms. The
  // axiom is stated as a formula instead of a clause.
  unsigned arraySort = Theory::getArrayOperationSort(store);
  unsigned sel = Lib::env.signature->getInterpretingSymbol(select);
  TermList diff(Term::create2(skolemFn, var(0), var(1)));
  Formula* sel0 = new Kernel::AtomicFormula(Literal::create2(sel, true, var(0), diff));
  Formula* sel1 = new Kernel::AtomicFormula(Literal::create2(sel, true, var(1), diff));
  Formula* neq = new Kernel::AtomicFormula(Literal::createEquality(false, var(0), var(1), arraySort));
  // Exclusive or plays the part of the disequality: when the arrays differ, exactly one of the two
  // reads at the chosen index is true.
  Formula* body = new Kernel::BinaryFormula(Kernel::IMP, neq, new Kernel::BinaryFormula(Kernel::XOR, sel0, sel1));
  // Both variables are bound explicitly: X0 and X1 are the two arrays.
  Kernel::VarList* vars = Kernel::VarList::push(0, Kernel::VarList::push(1, nullptr));
  addAndOutputTheoryUnit(theoryFormula(new Kernel::QuantifiedFormula(Kernel::FORALL, vars, body)), units);
}

void TheoryAxioms::addArrayWriteAxioms(Interpretation select, Interpretation store, UnitList*& units)
{
  unsigned valueSort = Theory::getArrayOperationSort(select);
  unsigned indexSort = Theory::getArrayDomainSort(select);
  unsigned sel = fnSym(select);
  // In the write axioms X3 is the array, X0 the written index, X2 the written value and X1 some
  // other index to read.
  TermList written = fn3(store, var(3), var(0), var(2));

  // select(store(a, i, v), i) = v
  TermList readWritten(Term::create2(sel, written, var(0)));
  addTheoryUnitClause(Literal::createEquality(true, readWritten, var(2), valueSort), units);

  // i = j | select(store(a, i, v), j) = select(a, j)
  TermList readOther(Term::create2(sel, written, var(1)));
  TermList readOld(Term::create2(sel, var(3), var(1)));
  addTheoryNonUnitClause(units, Literal::createEquality(true, var(0), var(1), indexSort),
                         Literal::createEquality(true, readOther, readOld, valueSort));
}

void TheoryAxioms::addBooleanArrayWriteAxioms(Interpretation select, Interpretation store, UnitList*& units)
{
  // The value sort is known to be boolean here, so only the index sort is looked up, for the
  // comparison of the two indices.
  unsigned indexSort = Theory::getArrayDomainSort(select);
  unsigned sel = Lib::env.signature->getInterpretingSymbol(select);
  TermList written = fn3(store, var(3), var(0), var(2));
  // The written value is a term while the read is an atom, so the two are linked by comparing the
  // value with $true rather than directly.
  TermList trueTerm(Term::create(Kernel::Signature::FOOL_TRUE, 0, nullptr));

  // ($true = v) <=> select(store(a, i, v), i)
  Formula* isTrue = new Kernel::AtomicFormula(Literal::createEquality(true, trueTerm, var(2), Sorts::SORT_BOOLEAN));
  Formula* readWritten = new Kernel::AtomicFormula(Literal::create2(sel, true, written, var(0)));
  addAndOutputTheoryUnit(theoryFormula(new Kernel::BinaryFormula(Kernel::IFF, isTrue, readWritten)), units);

  // i != j => (select(store(a, i, v), j) <=> select(a, j))
  Formula* neq = new Kernel::AtomicFormula(Literal::createEquality(false, var(0), var(1), indexSort));
  Formula* readOther = new Kernel::AtomicFormula(Literal::create2(sel, true, written, var(1)));
  Formula* readOld = new Kernel::AtomicFormula(Literal::create2(sel, true, var(3), var(1)));
  // The equivalence replaces the equality of values in the non-boolean version: at any other index
  // both reads have the same truth value.
  Formula* body = new Kernel::BinaryFormula(Kernel::IMP, neq, new Kernel::BinaryFormula(Kernel::IFF, readOther, readOld));
  addAndOutputTheoryUnit(theoryFormula(body), units);
}

// ---- Choosing the axioms ----

bool TheoryAxioms::apply(UnitList*& units, Property* prop)
{
  // The choice of axioms depends on which interpretations the property reports as occurring. The
  // return value tells whether at least one group was added.
  auto occ = [prop](Theory::Interpretation i) { return prop->hasInterpretation(i); };
  bool modified = false;

  // Integers.
  {
    bool arith = occ(Theory::INT_SUM) || occ(Theory::INT_UMINUS) || occ(Theory::INT_LESSEQ) ||
                 occ(Theory::INT_PRODUCT);
    // A rounding function alone is enough to bring in the sum and order axioms for integers, even
    // if no other arithmetic occurs.
    if (arith || occ(Theory::INT_FLOOR) || occ(Theory::INT_CEILING) || occ(Theory::INT_ROUND) ||
        occ(Theory::INT_TRUNCATE)) {
      TermList zero(Theory::representConstant(Kernel::IntegerConstantType(0)));
      TermList one(Theory::representConstant(Kernel::IntegerConstantType(1)));
      // One call or the other, never both, as the multiplication variant already includes the
      // addition and ordering axioms.
      if (occ(Theory::INT_PRODUCT)) {
        addAdditionOrderingAndMultiplicationAxioms(Theory::INT_SUM, Theory::INT_UMINUS, zero, one,
                                                   Theory::INT_LESSEQ, Theory::INT_PRODUCT, units);
      } else {
        addAdditionAndOrderingAxioms(Theory::INT_SUM, Theory::INT_UMINUS, zero, one, Theory::INT_LESSEQ, units);
      }
      addExtraIntegerOrderingAxiom(Theory::INT_SUM, one, Theory::INT_LESSEQ, units);
      // Rounding an integer gives the integer itself.
      for (Theory::Interpretation r : {Theory::INT_FLOOR, Theory::INT_CEILING, Theory::INT_ROUND, Theory::INT_TRUNCATE}) {
        // Only the rounding functions that occur get their law, such as floor(x) = x.
        if (occ(r)) {
          addIdentity(r, units);
        }
      }
      modified = true;
    }
  }

  // Rationals and reals. Rounding on rationals brings the multiplication
  // axioms too; on reals only multiplication itself does.
  struct FieldSorts {
    Theory::Interpretation plus, uminus, lesseq, product, floor, ceiling, round, truncate;
    bool real;
  };
  // The members are filled by position, so each row must follow the order of the struct's
  // declaration. The last one tells reals from rationals.
  const FieldSorts fields[2] = {
    {Theory::RAT_SUM, Theory::RAT_UMINUS, Theory::RAT_LESSEQ, Theory::RAT_PRODUCT, Theory::RAT_FLOOR,
     Theory::RAT_CEILING, Theory::RAT_ROUND, Theory::RAT_TRUNCATE, false},
    {Theory::REAL_SUM, Theory::REAL_UMINUS, Theory::REAL_LESSEQ, Theory::REAL_PRODUCT, Theory::REAL_FLOOR,
     Theory::REAL_CEILING, Theory::REAL_ROUND, Theory::REAL_TRUNCATE, true},
  };
  for (const FieldSorts& s : fields) {
    bool arith = occ(s.plus) || occ(s.uminus) || occ(s.lesseq) || occ(s.product);
    bool rounding = occ(s.floor) || occ(s.ceiling) || occ(s.round) || occ(s.truncate);
    // A sort whose operations do not occur gets no axioms. A problem with rationals only therefore
    // passes over the row for reals.
    if (!arith && !rounding) {
      continue;
    }
    Kernel::RationalConstantType zeroValue(0, 1);
    Kernel::RationalConstantType oneValue(1, 1);
    TermList zero, one;
    // The constants must have the sort of the operations. A real zero or one is built by wrapping
    // the same rational value.
    if (s.real) {
      zero = TermList(Theory::representConstant(Kernel::RealConstantType(zeroValue)));
      one = TermList(Theory::representConstant(Kernel::RealConstantType(oneValue)));
    } else {
      zero = TermList(Theory::representConstant(zeroValue));
      one = TermList(Theory::representConstant(oneValue));
    }
    // With round as the only operation, a rational problem gets the product axioms and a real one
    // does not.
    if (occ(s.product) || (!s.real && occ(s.round))) {
      addAdditionOrderingAndMultiplicationAxioms(s.plus, s.uminus, zero, one, s.lesseq, s.product, units);
    } else {
      addAdditionAndOrderingAxioms(s.plus, s.uminus, zero, one, s.lesseq, units);
    }
    // Round brings the bounds of both floor and ceiling with it, even when neither of these occurs
    // in the problem.
    if (occ(s.floor) || occ(s.round)) {
      addFloorAxioms(s.floor, s.lesseq, s.uminus, s.plus, one, units);
    }
    if (occ(s.ceiling) || occ(s.round)) {
      addCeilingAxioms(s.ceiling, s.lesseq, s.plus, one, units);
    }
    if (occ(s.round)) {
      addRoundAxioms(s.round, s.floor, s.ceiling, units);
    }
    if (occ(s.truncate)) {
      addTruncateAxioms(s.truncate, s.lesseq, s.uminus, s.plus, zero, one, units);
    }
    modified = true;
  }

  // Arrays.
  Lib::VirtualIterator<unsigned> arraySorts = Lib::env.sorts->getArraySorts();
  while (arraySorts.hasNext()) {
    unsigned sort = arraySorts.next();
    // The cast is valid because the iterator yields array sorts only.
    const Sorts::ArraySort* info = static_cast<const Sorts::ArraySort*>(Lib::env.sorts->sortInfo(sort));
    bool isBool = info->valueSort() == Sorts::SORT_BOOLEAN;
    // EQUAL is merely an initial value. It is overwritten when the lookup succeeds, and otherwise
    // the sort is skipped before either variable is used.
    Theory::Interpretation select = Theory::EQUAL;
    Theory::Interpretation store = Theory::EQUAL;
    bool hasSelect = findArrayOperation(sort, isBool ? Theory::ARRAY_BOOL_SELECT : Theory::ARRAY_SELECT, select);
    bool hasStore = findArrayOperation(sort, Theory::ARRAY_STORE, store);
    // Registering an array sort registers its operations together; the axioms
    // need both.
    if (!hasSelect || !hasStore) {
      continue;
    }
    bool selectOccurs = occ(select);
    bool storeOccurs = occ(store);
    // A sort that is registered but whose operations do not occur gets no axioms, and its Skolem
    // function is not asked for.
    if (!selectOccurs && !storeOccurs) {
      continue;
    }
    unsigned skolem = Theory::getArrayExtSkolemFunction(sort);
    if (isBool) {
      addBooleanArrayExtensionalityAxioms(select, store, skolem, units);
      // Extensionality is added when either operation occurs, the write axioms only when store
      // does, since without a store term they have nothing to describe.
      if (storeOccurs) {
        addBooleanArrayWriteAxioms(select, store, units);
      }
    } else {
      addArrayExtensionalityAxioms(select, store, skolem, units);
      if (storeOccurs) {
        addArrayWriteAxioms(select, store, units);
      }
    }
    modified = true;
  }

  return modified;
}

bool TheoryAxioms::apply(Kernel::Problem& prb)
{
  Property* prop = prb.getProperty();
  // Remembers the old head. New units are pushed in front of it, so the list from the new head up
  // to this pointer holds exactly the added axioms.
  UnitList* before = prb.units();
  bool modified = apply(prb.units(), prop);
  if (modified) {
    // Each group that apply can add contains an equality, commutativity of the sum or
    // extensionality of arrays for instance, so the report is right whichever group was chosen.
    prb.reportEqualityAdded();
    // The axioms go in front of the old units; some of them are formulas.
    for (UnitList* l = prb.units(); l != before; l = l->tail()) {
      // Only the boolean array axioms are formulas; the others are clauses. One formula is enough
      // for the report, so the search stops there.
      if (!l->head()->isClause()) {
        prb.reportFormulasAdded();
        break;
      }
    }
  }
  return modified;
}

void TheoryAxioms::applyFOOL(Kernel::Problem& prb)
{
  // The two constants are made on the first call and kept for later ones.
  static TermList fTrue(Term::create(Kernel::Signature::FOOL_TRUE, 0, nullptr));
  static TermList fFalse(Term::create(Kernel::Signature::FOOL_FALSE, 0, nullptr));

  // A reference to the problem's own list, so that pushing a unit changes the problem and not a
  // local copy of the head.
  UnitList*& units = prb.units();

  // $true != $false
  Formula* distinct = new Kernel::AtomicFormula(Literal::createEquality(false, fTrue, fFalse, Sorts::SORT_BOOLEAN));
  addAndOutputTheoryUnit(new FormulaUnit(distinct, new Inference(Inference::FOOL_AXIOM), Unit::AXIOM), units);
  // A problem of clauses gets its first formulas here.
  prb.reportFormulasAdded();

  if (Kernel::MainLoop::runsFoolParamodulation(*Lib::env.options)) {
    // FOOL paramodulation stands in for the domain axiom.
    prb.reportBooleanDomainAxiomLeftOut();
    // The axiom $true != $false has already been added at this point and stays; only the domain
    // axiom below is skipped.
    return;
  }
  // ! [X0] : (X0 = $true | X0 = $false)
  Formula* isTrue = new Kernel::AtomicFormula(Literal::createEquality(true, var(0), fTrue, Sorts::SORT_BOOLEAN));
  Formula* isFalse = new Kernel::AtomicFormula(Literal::createEquality(true, var(0), fFalse, Sorts::SORT_BOOLEAN));
  Kernel::FormulaList* cases = Kernel::FormulaList::push(isTrue, Kernel::FormulaList::push(isFalse, nullptr));
  Formula* total = new Kernel::QuantifiedFormula(Kernel::FORALL, Kernel::VarList::push(0, nullptr),
                                                 new Kernel::JunctionFormula(Kernel::OR, cases));
  addAndOutputTheoryUnit(new FormulaUnit(total, new Inference(Inference::FOOL_AXIOM), Unit::AXIOM), units);
}

} // namespace Shell
