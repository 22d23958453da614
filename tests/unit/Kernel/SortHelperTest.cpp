// Sorts read from symbol types: result sorts through special terms and their
// master variables, argument and equality sorts, and the immediate sort check.
#include <gtest/gtest.h>

#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;

namespace {

class SortHelperTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Types are set before terms are built from these names, because the sorts the tests expect
    // come from the symbol types; the untyped constant further down counts as SORT_INDIVIDUAL.
    typeFunction("ci", {}, Sorts::SORT_INTEGER);
    typeFunction("cr", {}, Sorts::SORT_RATIONAL);
    typeFunction("fir", {Sorts::SORT_INTEGER}, Sorts::SORT_REAL);
    ci = t("ci");
    cr = t("cr");
  }
  TermList ci;
  TermList cr;
};

} // namespace

TEST_F(SortHelperTest, OrdinaryTermsAndVariables)
{
  unsigned sort = 99;
  EXPECT_TRUE(SortHelper::tryGetResultSort(ci, sort));
  EXPECT_EQ(sort, Sorts::SORT_INTEGER);
  EXPECT_EQ(SortHelper::getResultSort(t("fir", {ci}).term()), Sorts::SORT_REAL);
  EXPECT_EQ(SortHelper::getResultSort(t("untyped").term()), Sorts::SORT_INDIVIDUAL);

  sort = 99;
  EXPECT_FALSE(SortHelper::tryGetResultSort(X(0), sort));
  EXPECT_EQ(sort, 99u);
  TermList master;
  // Without a sort to report, the call returns false and hands back the variable on which the sort
  // depends, here the term itself.
  EXPECT_FALSE(SortHelper::getResultSortOrMasterVariable(X(4), sort, master));
  EXPECT_EQ(master, X(4));
}

TEST_F(SortHelperTest, SpecialTermsAndMasterVariables)
{
  unsigned sort = 99;
  TermList master;

  // A formula used as a term is boolean whatever it contains, so a null formula is enough here.
  Term* formula = Term::createFormula(nullptr);
  EXPECT_TRUE(SortHelper::tryGetResultSort(formula, sort));
  EXPECT_EQ(sort, Sorts::SORT_BOOLEAN);

  // The sort of a let is that of its body X3. The binding ci is an integer, yet it does not make
  // the lookup succeed.
  Term* letVar = Term::createLet(fn("ldef", 0), nullptr, ci, X(3));
  EXPECT_FALSE(SortHelper::tryGetResultSort(letVar, sort));
  EXPECT_FALSE(SortHelper::getResultSortOrMasterVariable(letVar, sort, master));
  EXPECT_EQ(master, X(3));

  // With variables in both branches the else-branch supplies the master variable, X2 and not X1.
  Term* iteVars = Term::createITE(nullptr, X(1), X(2));
  EXPECT_FALSE(SortHelper::getResultSortOrMasterVariable(iteVars, sort, master));
  EXPECT_EQ(master, X(2));

  Term* iteMixed = Term::createITE(nullptr, X(1), cr);
  EXPECT_TRUE(SortHelper::getResultSortOrMasterVariable(TermList(iteMixed), sort, master));
  EXPECT_EQ(sort, Sorts::SORT_RATIONAL);

  // The else-branch is looked at first, depth first.
  Term* nested = Term::createITE(nullptr, ci, TermList(Term::createLet(fn("ldef", 0), nullptr, ci, cr)));
  // The then-branch ci would give SORT_INTEGER. The else-branch is a let whose body is cr, so
  // SORT_RATIONAL shows that the search went there first.
  EXPECT_TRUE(SortHelper::tryGetResultSort(nested, sort));
  EXPECT_EQ(sort, Sorts::SORT_RATIONAL);

  for (Term* x : {formula, letVar, iteVars, iteMixed, nested}) {
    x->destroyNonShared();
  }
}

TEST_F(SortHelperTest, ArgumentAndEqualitySorts)
{
  typeFunction("gs3", {Sorts::SORT_INTEGER, Sorts::SORT_RATIONAL, Sorts::SORT_REAL}, Sorts::SORT_INDIVIDUAL);
  // The arguments are variables with no sort of their own, so the sorts can only come from the
  // type of gs3, with positions counted from 0.
  Term* g = t("gs3", {X(0), X(1), X(2)}).term();
  EXPECT_EQ(SortHelper::getArgSort(g, 0), Sorts::SORT_INTEGER);
  EXPECT_EQ(SortHelper::getArgSort(g, 2), Sorts::SORT_REAL);

  // The sort passed in is SORT_INTEGER, but cr has a known sort and that one wins. The passed sort
  // counts when neither side has one, as in the equality of X0 and X1 below.
  Literal* xeq = Literal::createEquality(true, X(0), cr, Sorts::SORT_INTEGER);
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(xeq), Sorts::SORT_RATIONAL);
  EXPECT_EQ(SortHelper::getArgSort(xeq, 0), Sorts::SORT_RATIONAL);
  Literal* vars = Literal::createEquality(true, X(0), X(1), Sorts::SORT_REAL);
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(vars), Sorts::SORT_REAL);

  // A side of undeterminable sort: the equality keeps the given sort, unshared.
  Term* ite = Term::createITE(nullptr, X(1), X(2));
  Literal* special = Literal::createEquality(true, TermList(ite), X(0), Sorts::SORT_INTEGER);
  EXPECT_FALSE(special->shared());
  // This holds although one side is an if-then-else term: its sort comes down to a variable, so
  // the literal itself has to carry the sort.
  EXPECT_TRUE(special->isTwoVarEquality());
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(special), Sorts::SORT_INTEGER);
  special->destroyNonShared();
}

TEST_F(SortHelperTest, ImmediateSortCheck)
{
  typeFunction("h2", {Sorts::SORT_INTEGER, Sorts::SORT_RATIONAL}, Sorts::SORT_INDIVIDUAL);
  TermList good[2] = { ci, cr };
  EXPECT_TRUE(SortHelper::areImmediateSortsValid(Term::createNonShared(t("h2", {ci, cr}).term(), good)));

  // A wrong argument gives false and prints nothing: the caller's error names
  // the term, and the sort and symbol numbers mean nothing to a user.
  TermList bad[2] = { cr, ci };
  // Swapping the arguments puts a rational where h2 expects an integer. The term is built
  // non-shared because sharing refuses ill-sorted terms.
  Term* wrong = Term::createNonShared(t("h2", {ci, cr}).term(), bad);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SortHelper::areImmediateSortsValid(wrong));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  wrong->destroy();

  // A wrong side of an equality fails silently.
  Literal* eq = Literal::create2(0, true, ci, cr);
  // Predicate 0 is equality, here between an integer and a rational constant. A new capture may
  // start because GetCapturedStdout ended the previous one.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SortHelper::areImmediateSortsValid(eq));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The sort given is 0, SORT_INDIVIDUAL, but ci makes this an integer equality, and the variable
  // X0 fits it.
  EXPECT_TRUE(SortHelper::areImmediateSortsValid(Literal::createEquality(true, X(0), ci, 0)));
}
