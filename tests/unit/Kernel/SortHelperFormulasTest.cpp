// Sorts of formula variables: the sort a quantified variable prints with, and
// the variable-sort maps collected from formulas, formula units and clauses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

namespace {

typedef Lib::DHMap<unsigned, unsigned> VarSorts;

const unsigned INT = Sorts::SORT_INTEGER;
const unsigned RAT = Sorts::SORT_RATIONAL;

// Types two one-argument predicates and builds formulas over them. Since fs_int and fs_rat ask for
// different sorts, the sort a test gets back shows which occurrence of a variable was used.
class FormulaVariableSorts : public ::testing::Test {
protected:
  void SetUp() override
  {
    typePredicate("fs_int", INT);
    typePredicate("fs_rat", RAT);
  }

  static void typePredicate(const char* name, unsigned argSort)
  {
    Signature::Symbol* sym = env.signature->predicateSymbol(pred(name, 1));
    // The signature is global and outlives one test, so in a shared process a later SetUp finds
    // the type already there and leaves it alone.
    if (!sym->type()) {
      sym->setType(BaseType::makeType1(argSort, Sorts::SORT_FORMULA));
    }
  }

  static Formula* atom(const char* name, TermList arg) { return new AtomicFormula(lit(name, true, { arg })); }
  static Formula* both(Formula* a, Formula* b)
  {
    // Built from the end: b alone, then a pushed in front. So a is the first conjunct, which the
    // tests on the first occurrence rely on.
    return new JunctionFormula(AND, FormulaList::push(a, new FormulaList(b)));
  }
  static Formula* forall(int var, Formula* f) { return new QuantifiedFormula(FORALL, new VarList(var), f); }
};

} // namespace

TEST_F(FormulaVariableSorts, FirstAtomInSubformulaOrderDecides)
{
  unsigned sort = 77;
  // X0 stands under fs_rat and fs_int. The search passes through the quantifier and the negation
  // and stops at fs_rat, so the answer is RAT.
  Formula* f = forall(0, both(new NegatedFormula(atom("fs_rat", X(0))), atom("fs_int", X(0))));
  EXPECT_TRUE(SortHelper::tryGetVariableSort(0, f, sort));
  EXPECT_EQ(sort, RAT);
  EXPECT_TRUE(SortHelper::tryGetVariableSort(1, both(atom("fs_int", t("a")), atom("fs_int", X(1))), sort));
  EXPECT_EQ(sort, INT);
}

TEST_F(FormulaVariableSorts, VariablesOutsideAtomsHaveNoSort)
{
  unsigned sort = 77;
  // X2 stands as a formula by itself and not as an argument of an atom, so the lookup fails,
  // whereas collectVariableSorts records such a variable as boolean.
  EXPECT_FALSE(SortHelper::tryGetVariableSort(2, both(new BoolTermFormula(X(2)), atom("fs_int", X(3))), sort));
  EXPECT_FALSE(SortHelper::tryGetVariableSort(0, forall(0, atom("fs_int", t("a"))), sort));
  // A failed lookup leaves the output argument as it was.
  EXPECT_EQ(sort, 77u);
}

TEST_F(FormulaVariableSorts, CollectedFromAtomsAndBooleanTerms)
{
  VarSorts map;
  // X0 keeps RAT from the first atom, X4 is boolean, and variable 5 is quantified but never used,
  // so it gets no entry: two entries in all.
  Formula* f = both(both(atom("fs_rat", X(0)), atom("fs_int", X(0))),
                    both(new BoolTermFormula(X(4)), forall(5, atom("fs_int", t("a")))));
  SortHelper::collectVariableSorts(f, map);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.get(0), RAT);
  EXPECT_EQ(map.get(4), static_cast<unsigned>(Sorts::SORT_BOOLEAN));
  EXPECT_FALSE(map.find(5));
}

TEST_F(FormulaVariableSorts, CollectedThroughIfThenElseNodes)
{
  VarSorts map;
  SortHelper::collectVariableSorts(Formula::createITE(atom("fs_int", X(1)), atom("fs_rat", X(2)), Formula::trueFormula()), map);
  EXPECT_EQ(map.get(1), INT);
  EXPECT_EQ(map.get(2), RAT);
}

TEST_F(FormulaVariableSorts, CollectedFromUnits)
{
  VarSorts fromFormula;
  FormulaUnit* fu = new FormulaUnit(forall(0, atom("fs_int", X(0))), new Inference(Inference::INPUT), Unit::AXIOM);
  SortHelper::collectVariableSorts(fu, fromFormula);
  EXPECT_EQ(fromFormula.size(), 1u);
  EXPECT_EQ(fromFormula.get(0), INT);

  Lib::Stack<Literal*> lits;
  // X3 occurs in two literals; the one pushed first decides, and its negative polarity makes no
  // difference.
  lits.push(lit("fs_rat", false, { X(3) }));
  lits.push(lit("fs_int", true, { X(3) }));
  lits.push(lit("fs_int", true, { X(6) }));
  Clause* cl = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  VarSorts fromClause;
  SortHelper::collectVariableSorts(cl, fromClause);
  EXPECT_EQ(fromClause.size(), 2u);
  EXPECT_EQ(fromClause.get(3), RAT);
  EXPECT_EQ(fromClause.get(6), INT);
}
