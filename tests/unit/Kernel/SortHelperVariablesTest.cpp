// Sorts that involve variables: a variable's sort from where it occurs (also
// inside non-shared subterms and two-variable equalities), term sorts through
// a map of variable sorts, and the full sort check of terms and clauses.
#include <gtest/gtest.h>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Lib::env;

namespace {

typedef Lib::DHMap<unsigned, unsigned> VarSorts;

const unsigned INT = Sorts::SORT_INTEGER;
const unsigned RAT = Sorts::SORT_RATIONAL;
const unsigned IND = Sorts::SORT_INDIVIDUAL;

/** Gives predicate @b name the argument sorts @b argSorts. */
void typePredicate(const char* name, std::initializer_list<unsigned> argSorts)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  env.signature->predicateSymbol(pred(name, arity))
      ->setType(BaseType::makeType(arity, a.data(), Sorts::SORT_FORMULA));
}

/** Sorts used below: sv_p : $int x $i, sv_g : $rat -> $i, sv_h : $int -> $i, sv_c : $int. */
class SortHelperVariables : public ::testing::Test {
protected:
  void SetUp() override
  {
    typePredicate("sv_p", {INT, IND});
    typePredicate("sv_q", {RAT});
    typePredicate("sv_r", {IND});
    typeFunction("sv_g", {RAT}, IND);
    typeFunction("sv_h", {INT}, IND);
    typeFunction("sv_f", {IND, IND}, IND);
    typeFunction("sv_c", {}, INT);
  }
};

} // namespace

TEST_F(SortHelperVariables, FirstOccurrenceGivesTheSort)
{
  // In sv_p(X0, sv_g(X0)) the first position says $int, sv_g's says $rat.
  Literal* l = lit("sv_p", true, {X(0), t("sv_g", {X(0)})});
  unsigned sort = 99;
  ASSERT_TRUE(SortHelper::tryGetVariableSort(X(0), l, sort));
  EXPECT_EQ(sort, INT);
  EXPECT_EQ(SortHelper::getVariableSort(X(0), l), INT);
  EXPECT_EQ(SortHelper::getTermSort(X(0), l), INT);

  Literal* inner = lit("sv_r", true, {t("sv_f", {t("a"), t("sv_g", {X(3)})})});
  EXPECT_TRUE(SortHelper::tryGetVariableSort(X(3), inner, sort));
  EXPECT_EQ(sort, RAT);

  // Absent variables, also a special variable of the same number.
  sort = 99;
  EXPECT_FALSE(SortHelper::tryGetVariableSort(X(1), l, sort));
  EXPECT_FALSE(SortHelper::tryGetVariableSort(S(0), l, sort));
  EXPECT_EQ(sort, 99u);
  EXPECT_THROW(SortHelper::getVariableSort(X(1), l), Lib::InvalidOperationException);

  EXPECT_EQ(SortHelper::getTermSort(t("sv_c"), l), INT);
}

TEST_F(SortHelperVariables, VariablesInsideNonSharedSubtermsAreFound)
{
  // A non-shared subterm counts no variables, but it is searched all the same.
  Term* gx = Term::cloneNonShared(t("sv_g", {X(2)}).term());
  ASSERT_FALSE(gx->shared());
  TermList args[2] = {t("a"), TermList(gx)};
  Term* f = Term::create(fn("sv_f", 2), 2, args);
  ASSERT_FALSE(f->shared());
  unsigned sort = 99;
  ASSERT_TRUE(SortHelper::tryGetVariableSort(X(2), f, sort));
  EXPECT_EQ(sort, RAT);
}

TEST_F(SortHelperVariables, TwoVariableEqualityKeepsItsSort)
{
  Literal* eq = Literal::createEquality(true, X(0), X(1), RAT);
  ASSERT_TRUE(eq->isTwoVarEquality());
  unsigned sort = 99;
  ASSERT_TRUE(SortHelper::tryGetVariableSort(X(1), eq, sort));
  EXPECT_EQ(sort, RAT);
  EXPECT_EQ(SortHelper::getTermSort(X(0), eq), RAT);
}

TEST_F(SortHelperVariables, ResultSortThroughTheVariableMap)
{
  VarSorts map;
  map.insert(0, INT);
  EXPECT_EQ(SortHelper::getResultSort(X(0), map), INT);
  EXPECT_EQ(SortHelper::getResultSort(t("sv_g", {X(5)}), map), IND);
  EXPECT_THROW(SortHelper::getResultSort(X(5), map), Lib::InvalidOperationException);

  // An if-then-else with variables in both branches takes its else-branch's sort.
  Term* ite = Term::createITE(nullptr, X(7), X(0));
  EXPECT_EQ(SortHelper::getResultSort(TermList(ite), map), INT);
  Term* other = Term::createITE(nullptr, X(0), X(7));
  EXPECT_THROW(SortHelper::getResultSort(TermList(other), map), Lib::InvalidOperationException);
}

TEST_F(SortHelperVariables, IllSortedClauseIsDetected)
{
  // X0 at $int in sv_p and at $rat in sv_g: each literal alone is fine.
  Literal* l = lit("sv_p", true, {X(0), t("sv_g", {X(0)})});
  VarSorts map;
  EXPECT_FALSE(SortHelper::areSortsValid(l, map));
  EXPECT_FALSE(SortHelper::areSortsValid(clause({l})));

  // Across literals: sv_p(X0, a) | sv_q(X0).
  Literal* p = lit("sv_p", true, {X(0), t("a")});
  Literal* q = lit("sv_q", false, {X(0)});
  VarSorts alone;
  EXPECT_TRUE(SortHelper::areSortsValid(p, alone));
  EXPECT_FALSE(SortHelper::areSortsValid(clause({p, q})));
  EXPECT_FALSE(SortHelper::areSortsValid(clause({q, p})));

  // Renaming the variable apart makes it well sorted; the static map is emptied per clause.
  Literal* q1 = lit("sv_q", false, {X(1)});
  EXPECT_TRUE(SortHelper::areSortsValid(clause({p, q1})));
  EXPECT_TRUE(SortHelper::areSortsValid(clause({q})));
  EXPECT_TRUE(SortHelper::areSortsValid(clause({})));

  // Equalities: both sides at the equality sort.
  Literal* eq = Literal::createEquality(true, X(0), t("sv_c"), INT);
  EXPECT_TRUE(SortHelper::areSortsValid(clause({eq, p})));
  EXPECT_FALSE(SortHelper::areSortsValid(clause({eq, lit("sv_r", true, {X(0)})})));
  Literal* twoVar = Literal::createEquality(false, X(0), X(1), INT);
  EXPECT_FALSE(SortHelper::areSortsValid(clause({twoVar, q1})));
  EXPECT_TRUE(SortHelper::areSortsValid(clause({twoVar, p})));
}

TEST_F(SortHelperVariables, IllSortedTermArgumentIsDetected)
{
  // Sharing refuses such terms, so build them without it: sv_h(a) with a : $i.
  Term* a = Term::cloneNonShared(t("a").term());
  TermList arg(a);
  Term* h = Term::create(fn("sv_h", 1), 1, &arg);
  ASSERT_FALSE(h->shared());
  TermList harg(h);
  Literal* r = Literal::create(pred("sv_r", 1), 1, true, false, &harg);
  VarSorts map;
  EXPECT_FALSE(SortHelper::areSortsValid(r, map));

  TermList c = t("sv_c");
  Term* good = Term::create(fn("sv_h", 1), 1, &c);
  VarSorts fresh;
  EXPECT_TRUE(SortHelper::areSortsValid(good, fresh));
}

TEST_F(SortHelperVariables, CollectionKeepsTheFirstSortRecorded)
{
  // sv_p(X0, sv_g(X0)) gives X0 $int (first in argument order) and ignores $rat.
  Literal* l = lit("sv_p", true, {X(0), t("sv_g", {X(0)})});
  VarSorts map;
  SortHelper::collectVariableSorts(l, map);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.get(0), INT);

  // A clause, literal by literal; special variables are not recorded.
  Literal* q = lit("sv_q", false, {X(0)});
  Literal* eq = Literal::createEquality(true, X(4), t("sv_c"), INT);
  Literal* r = lit("sv_r", true, {S(5)});
  VarSorts fromClause;
  SortHelper::collectVariableSorts(clause({q, l, eq, r}), fromClause);
  EXPECT_EQ(fromClause.size(), 2u);
  EXPECT_EQ(fromClause.get(0), RAT);
  EXPECT_EQ(fromClause.get(4), INT);

  VarSorts fromTermList;
  SortHelper::collectVariableSorts(X(9), RAT, fromTermList);
  SortHelper::collectVariableSorts(S(8), RAT, fromTermList);
  SortHelper::collectVariableSorts(t("sv_h", {X(7)}), RAT, fromTermList);
  EXPECT_EQ(fromTermList.size(), 2u);
  EXPECT_EQ(fromTermList.get(9), RAT);
  EXPECT_EQ(fromTermList.get(7), INT);
}

TEST_F(SortHelperVariables, SpecialTermsGiveTheirLeavesTheContextSort)
{
  // sv_h($ite(sv_q(X3), X1, X2)): the branches stand where $int is expected,
  // the condition's variable has the sort of sv_q's argument.
  Formula* condition = new AtomicFormula(lit("sv_q", true, {X(3)}));
  Term* ite = Term::createITE(condition, X(1), X(2));
  TermList iteArg(ite);
  Term* h = Term::create(fn("sv_h", 1), 1, &iteArg);
  VarSorts map;
  SortHelper::collectVariableSorts(h, map);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.get(1), INT);
  EXPECT_EQ(map.get(2), INT);
  EXPECT_EQ(map.get(3), RAT);

  // A let of a function sv_l : $rat -> $int with parameter X4 and binding X5,
  // whose body X6 stands where $int is expected.
  typeFunction("sv_l", {RAT}, INT);
  Lib::List<int>* params = new Lib::List<int>(4, nullptr);
  Term* let = Term::createLet(fn("sv_l", 1), params, X(5), X(6));
  TermList letArg(let);
  Term* h2 = Term::create(fn("sv_h", 1), 1, &letArg);
  VarSorts letSorts;
  SortHelper::collectVariableSorts(h2, letSorts);
  EXPECT_EQ(letSorts.size(), 3u);
  EXPECT_EQ(letSorts.get(4), RAT);
  EXPECT_EQ(letSorts.get(5), INT);
  EXPECT_EQ(letSorts.get(6), INT);
}
