// ResultSubstitution: the proxy over a live Robinson substitution, the shared
// identity, the renaming that keeps query and result variables apart, and the
// base operations that are not provided.
#include <gtest/gtest.h>

#include "Indexing/ResultSubstitution.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Indexing;
using namespace SubstTest;

TEST(ResultSubstitution, ProxyReadsTheLiveSubstitutionInItsBanks)
{
  // Query terms are read in bank 0 and result terms in bank 1, so X0 in q and X0 in r are two
  // different variables.
  RobSubstitution subst;
  ResultSubstitutionSP proxy = ResultSubstitution::fromSubstitution(&subst, 0, 1);
  TermList q = t("f2", {X(0), X(1)});
  TermList r = t("f2", {t("a"), X(0)});
  // Binds the query's X0 to a and joins the query's X1 with the result's X0. That last variable
  // stays unbound, which leaves room for the later binding to b.
  ASSERT_TRUE(subst.unify(q, 0, r, 1));
  EXPECT_EQ(proxy->applyToResult(r), subst.apply(r, 1));
  EXPECT_EQ(proxy->applyToQuery(q), proxy->applyToResult(r));
  EXPECT_EQ(proxy->applyToBoundQuery(q), proxy->applyToQuery(q));
  EXPECT_EQ(proxy->applyToBoundResult(r), proxy->applyToResult(r));
  EXPECT_EQ(proxy->getQueryApplicationWeight(q), proxy->applyToQuery(q).term()->weight());
  EXPECT_EQ(proxy->tryGetRobSubstitution(), &subst);
  // A binding made after the proxy shows in later applications.
  ASSERT_TRUE(subst.unify(X(0), 1, t("b"), 1));
  // The proxy was built before both unifications, so b can show up here only if the substitution
  // is read at the time of the call.
  EXPECT_EQ(proxy->applyToResult(X(0)), t("b"));
  EXPECT_FALSE(proxy->isIdentityOnQueryWhenResultBound());
}

TEST(ResultSubstitution, IdentityIsOneSharedObjectThatChangesNothing)
{
  ResultSubstitutionSP a = IdentitySubstitution::instance();
  ResultSubstitutionSP b = IdentitySubstitution::instance();
  EXPECT_EQ(a.ptr(), b.ptr());
  Literal* l = lit("p", {X(3)});
  EXPECT_EQ(a->applyToResult(l), l);
  EXPECT_EQ(a->applyToQuery(X(3)), X(3));
  // The identity reports 0 instead of working out the weight of p(X3).
  EXPECT_EQ(a->getResultApplicationWeight(l), 0u);
  EXPECT_EQ(a->tryGetRobSubstitution(), nullptr);
  EXPECT_TRUE(a->isIdentityOnQueryWhenResultBound());
}

TEST(ResultSubstitution, DisjunctRenamingKeepsTheSidesApart)
{
  DisjunctQueryAndResultVariablesSubstitution s;
  // Variables are renumbered by first occurrence: X1 comes first and becomes X0, then X0 becomes
  // X1.
  EXPECT_EQ(s.applyToQuery(t("f2", {X(1), X(0)})), t("f2", {X(0), X(1)}));
  // The result's numbers continue after the two taken by the query, so this expectation depends on
  // the query call having run first.
  EXPECT_EQ(s.applyToResult(t("g2", {X(0), X(1)})), t("g2", {X(2), X(3)}));
  // The renaming is remembered between calls: X1 maps to X0 again and gets no fresh number.
  EXPECT_EQ(s.applyToQuery(X(1)), X(0));
  EXPECT_EQ(s.applyToResult(S(2)), S(2));
  Literal* ground = lit("p", {t("a")});
  EXPECT_EQ(s.applyToResult(ground), ground);
  EXPECT_TRUE(s.isIdentityOnQueryWhenResultBound());
}

TEST(ResultSubstitution, PlainApplicationsOfTheBaseAreNotProvided)
{
  struct Bare : public ResultSubstitution {
  } bare;
  // The loop value selects the overload and is also what e.line must hold: 35 and 36 for the query
  // overloads, 37 and 38 for the result ones, the term overload first in both pairs.
  for (int line = 35; line <= 38; line++) {
    try {
      switch (line) {
        case 35: bare.applyToQuery(X(0)); break;
        case 36: bare.applyToQuery(lit("p", {X(0)})); break;
        case 37: bare.applyToResult(X(0)); break;
        default: bare.applyToResult(lit("p", {X(0)})); break;
      }
      ADD_FAILURE() << "no exception for line " << line;
    } catch (const Lib::NotImplementedException& e) {
      EXPECT_EQ(e.line, line);
      EXPECT_EQ(std::string(e.file), "./Indexing/ResultSubstitution");
    }
  }
  // Unlike the applications, the weight has a default in the base and does not throw.
  EXPECT_EQ(bare.getQueryApplicationWeight(X(0)), 0u);
  EXPECT_FALSE(bare.isIdentityOnResultWhenQueryBound());
}
