// The equality proxy: replacement of equality literals and their premises, the
// proxy predicates and definitions, the local and congruence axioms per mode,
// and the problem's flags afterwards. The proxy tables are process-wide, so
// tests count on the sorts proxied so far rather than on a fresh table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/EqualityProxy.hpp"
#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;
using Lib::env;
using Shell::EqualityProxy;
using Shell::Options;

namespace {

/** The input clause of @b lits with role hypothesis. */
Clause* hypothesis(std::initializer_list<Literal*> lits) { return clause(lits, Unit::HYPOTHESIS); }

typedef Lib::List<Unit*> UnitList;

// The cast is unchecked, so the list may hold clauses only. An empty list gives an empty vector,
// and the list itself is left as it was.
std::vector<Clause*> toVector(UnitList* l)
{
  std::vector<Clause*> res;
  for (; l; l = l->tail()) {
    res.push_back(static_cast<Clause*>(l->head()));
  }
  return res;
}

// Asks about every sort of the environment, because the proxy table outlives a test and sorts
// proxied by earlier tests count too. The result can be set against the number of clauses a test
// gets, but not against a constant.
unsigned proxiedSorts(EqualityProxy& ep)
{
  unsigned n = 0;
  for (unsigned s = 0; s < env.sorts->sortCount(); s++) {
    n += ep.haveProxyPredicate(s) ? 1 : 0;
  }
  return n;
}

// Opens _propertyValid to the tests, which shows whether a transformation marked the problem's
// property as out of date.
class ProbeProblem : public Kernel::Problem {
public:
  using Kernel::Problem::Problem;
  bool propertyValid() const { return _propertyValid; }
};

unsigned userSort(const char* name) { return env.sorts->addSort(name); }

/** A constant of sort @b sort. */
TermList constant(const char* name, unsigned sort)
{
  typeFunction(name, {}, sort);
  return t(name);
}

} // namespace

TEST(EqualityProxy, EqualitiesAreReplacedWithTheirDefinitionsAsPremises)
{
  unsigned s = userSort("ep_s1");
  TermList a = constant("ep_a1", s), b = constant("ep_b1", s);
  EqualityProxy ep(Options::EqualityProxy::RSTC);

  // Without an equality literal the same clause object comes back, and no proxy predicate is made
  // as a side effect.
  Clause* plain = hypothesis({lit("ep_p1", true, {X(0)})});
  EXPECT_EQ(ep.apply(plain), plain);
  EXPECT_FALSE(ep.haveProxyPredicate(s));

  Literal* ab = Literal::createEquality(true, a, b, s);
  Clause* one = hypothesis({ab});
  one->setAge(5);
  Clause* res = ep.apply(one);
  ASSERT_NE(res, one);
  unsigned q = ep.getProxyPredicate(s);
  EXPECT_TRUE(ep.haveProxyPredicate(s));
  // The expected arguments are read from ab, since creating an equality may swap its sides.
  // Literals are shared, so equal ones are the same object and comparing pointers is enough.
  EXPECT_EQ((*res)[0], Literal::create2(q, true, *ab->nthArgument(0), *ab->nthArgument(1)));
  EXPECT_EQ(res->age(), 5u);
  EXPECT_EQ(res->inputType(), Unit::HYPOTHESIS);
  EXPECT_EQ(res->inference()->rule(), Inference::EQUALITY_PROXY_REPLACEMENT);
  std::vector<Unit*> prems = premisesOf(res);
  ASSERT_EQ(prems.size(), 2u);
  EXPECT_EQ(prems[0], one);
  Unit* def = prems[1];
  ASSERT_FALSE(def->isClause());
  EXPECT_EQ(def->inference()->rule(), Inference::EQUALITY_PROXY_DEFINITION);
  EXPECT_EQ(def->inputType(), Unit::AXIOM);
  vstring name = env.signature->predicateName(q);
  EXPECT_EQ(name.substr(0, 2), "sQ");
  EXPECT_EQ(name.substr(name.size() - 8), "_eqProxy");
  EXPECT_TRUE(env.signature->predicateSymbol(q)->equalityProxy());
  EXPECT_EQ(env.signature->predicateSymbol(q)->predType()->arg(1), s);
  Kernel::Formula* df = static_cast<Kernel::FormulaUnit*>(def)->formula();
  ASSERT_EQ(df->connective(), Kernel::FORALL);
  ASSERT_EQ(df->qarg()->connective(), Kernel::IFF);
  EXPECT_EQ(df->qarg()->left()->literal(), Literal::create2(q, true, X(0), X(1)));
  EXPECT_EQ(df->qarg()->right()->literal(), Literal::createEquality(true, X(0), X(1), s));

  // A negative equality keeps its argument order; two equalities give three premises.
  Literal* nab = Literal::createEquality(false, a, b, s);
  // Two variables say nothing of their sort, so the sort given here is what leads to the same
  // proxy q as for nab.
  Literal* xy = Literal::createEquality(true, X(0), X(1), s);
  Clause* two = hypothesis({nab, lit("ep_p1", true, {X(0)}), xy});
  Clause* res2 = ep.apply(two);
  ASSERT_EQ(res2->length(), 3u);
  EXPECT_EQ((*res2)[0], Literal::create2(q, false, *nab->nthArgument(0), *nab->nthArgument(1)));
  EXPECT_EQ((*res2)[1], (*two)[1]);
  EXPECT_EQ((*res2)[2], Literal::create2(q, true, *xy->nthArgument(0), *xy->nthArgument(1)));
  // The definition is listed once per replaced equality, and it is the very unit the first clause
  // got: it is made once for a sort and then reused.
  EXPECT_EQ(premisesOf(res2), (std::vector<Unit*>{two, def, def}));
}

TEST(EqualityProxy, ModeROnAProblemAddsReflexivityAndMarksIncompleteness)
{
  unsigned s = userSort("ep_s2");
  TermList a = constant("ep_a2", s), b = constant("ep_b2", s);
  Clause* c = hypothesis({Literal::createEquality(true, a, b, s)});
  ProbeProblem prb(new UnitList(c, nullptr));
  ASSERT_TRUE(prb.hasEquality());
  EqualityProxy ep(Options::EqualityProxy::R);
  ep.apply(prb);
  unsigned sorts = proxiedSorts(ep);
  std::vector<Clause*> res = toVector(prb.units());
  // One reflexivity clause for each proxied sort, and the rewritten input clause. If an earlier
  // test left one sort proxied, sorts is 2 and the list has 3 clauses.
  ASSERT_EQ(res.size(), sorts + 1);
  // Reflexivity of the highest proxied sort comes first.
  unsigned q = ep.getProxyPredicate(s);
  bool found = false;
  for (unsigned i = 0; i < sorts; i++) {
    ASSERT_EQ(res[i]->length(), 1u);
    Literal* l = (*res[i])[0];
    EXPECT_EQ(*l->nthArgument(0), X(0));
    EXPECT_EQ(*l->nthArgument(1), X(0));
    EXPECT_EQ(res[i]->inference()->rule(), Inference::EQUALITY_PROXY_AXIOM);
    EXPECT_EQ(res[i]->inputType(), Unit::AXIOM);
    EXPECT_EQ(premisesOf(res[i]).size(), 1u);
    // The other reflexivity clauses belong to sorts of other tests, so it is enough that one of
    // them is over q.
    found = found || l->functor() == q;
  }
  EXPECT_TRUE(found);
  EXPECT_EQ((*res[sorts])[0]->functor(), q);
  // Reflexivity alone cannot stand in for equality reasoning, so the loss of completeness has to
  // be recorded on the problem.
  EXPECT_TRUE(prb.hadIncompleteTransformation());
  EXPECT_FALSE(prb.mayHaveEquality());
  EXPECT_FALSE(prb.hasEquality());
  EXPECT_FALSE(prb.propertyValid());
}

TEST(EqualityProxy, ModeRSTCAddsCongruenceAndStaysComplete)
{
  unsigned s1 = userSort("ep_s3a"), s2 = userSort("ep_s3b"), s3 = userSort("ep_s3c");
  unsigned sLone = userSort("ep_s3lone");
  typeFunction("ep_f3", {s1, s2}, s3);
  unsigned p = pred("ep_p3", 2);
  // The first argument of p has a sort without equality and the second the sort of the input's
  // equality, so one congruence clause shows both treatments.
  unsigned sorts[2] = {sLone, s3};
  env.signature->predicateSymbol(p)->setType(Kernel::BaseType::makeType(2, sorts, Kernel::Sorts::SORT_FORMULA));
  unsigned r = pred("ep_r3", 1);
  unsigned loneSort[1] = {sLone};
  env.signature->predicateSymbol(r)->setType(Kernel::BaseType::makeType(1, loneSort, Kernel::Sorts::SORT_FORMULA));
  TermList a = constant("ep_a3", s3);

  // The only equality is over s3. Proxies for s1 and s2 are still expected, as these are the
  // argument sorts of ep_f3, while sLone occurs in predicates only and must get none.
  ProbeProblem prb(new UnitList(hypothesis({Literal::createEquality(false, a, a, s3)}), nullptr));
  EqualityProxy ep(Options::EqualityProxy::RSTC);
  ep.apply(prb);
  EXPECT_FALSE(prb.hadIncompleteTransformation());
  EXPECT_FALSE(ep.haveProxyPredicate(sLone));
  unsigned q1 = ep.getProxyPredicate(s1), q2 = ep.getProxyPredicate(s2), q3 = ep.getProxyPredicate(s3);

  unsigned f = fn("ep_f3", 2);
  Literal* fCong = nullptr;
  Literal* pCong = nullptr;
  bool rCong = false;
  for (Clause* c : toVector(prb.units())) {
    Literal* last = (*c)[c->length() - 1];
    // Finds the congruence clause of ep_f3 by its shape. The test on the first literal keeps out
    // transitivity over s3, which also has three literals and ends in q3, but starts with q3 as
    // well.
    if (last->functor() == q3 && c->length() == 3 && (*c)[0]->functor() == q1) {
      fCong = last;
      EXPECT_EQ((*c)[0], Literal::create2(q1, false, X(0), X(1)));
      EXPECT_EQ((*c)[1], Literal::create2(q2, false, X(2), X(3)));
      EXPECT_EQ(premisesOf(c).size(), 3u);
    }
    if (last->functor() == p) {
      pCong = last;
      ASSERT_EQ(c->length(), 3u);
      // Argument i owns the variables X(2i) and X(2i+1). As sLone has no proxy, the first argument
      // stays X0 on both sides and X1 is not used: ~q3(X2, X3) | ~p(X0, X2) | p(X0, X3).
      EXPECT_EQ((*c)[0], Literal::create2(q3, false, X(2), X(3)));
      EXPECT_EQ((*c)[1], Literal::create2(p, false, X(0), X(2)));
      EXPECT_EQ(premisesOf(c).size(), 1u);
    }
    // The only argument of r is of sort sLone, so there is nothing to vary and no clause about r
    // is expected.
    rCong = rCong || last->functor() == r;
  }
  ASSERT_NE(fCong, nullptr);
  EXPECT_EQ(fCong, Literal::create2(q3, true, TermList(Kernel::Term::create2(f, X(0), X(2))),
                                    TermList(Kernel::Term::create2(f, X(1), X(3)))));
  ASSERT_NE(pCong, nullptr);
  EXPECT_EQ(pCong, Literal::create2(p, true, X(0), X(3)));
  EXPECT_FALSE(rCong);
}

TEST(EqualityProxy, ModeRSTCNamesNoFunctionTheProblemEliminated)
{
  // Function definition elimination runs first: the eliminated function occurs in
  // no clause, and the model builder gives it the value of its definition only.
  unsigned s = userSort("ep_s4");
  typeFunction("ep_f4", {s}, s);
  typeFunction("ep_g4", {s}, s);
  TermList a = constant("ep_a4", s);
  unsigned f = fn("ep_f4", 1), g = fn("ep_g4", 1);
  Literal* definition = Literal::createEquality(true, TermList(Kernel::Term::create1(f, X(0))),
                                                TermList(Kernel::Term::create1(g, X(0))), s);
  TermList ga(Kernel::Term::create1(g, a));

  ProbeProblem prb(new UnitList(hypothesis({Literal::createEquality(false, ga, a, s)}), nullptr));
  // The record must be in the problem before apply runs: the signature still lists ep_f4 like any
  // function in use.
  prb.addEliminatedFunction(f, definition);
  EqualityProxy(Options::EqualityProxy::RSTC).apply(prb);

  bool gCong = false;
  for (Clause* c : toVector(prb.units())) {
    EXPECT_EQ(c->toString().find("ep_f4"), std::string::npos) << c->toString();
    Literal* last = (*c)[c->length() - 1];
    gCong = gCong || (last->arity() == 2 && last->nthArgument(0)->isTerm() &&
                      last->nthArgument(0)->term()->functor() == g);
  }
  EXPECT_TRUE(gCong);
}

TEST(EqualityProxy, LiteralForm)
{
  unsigned s = userSort("ep_s4");
  TermList a = constant("ep_a4", s), b = constant("ep_b4", s);
  EqualityProxy ep(Options::EqualityProxy::RS);
  Literal* l = lit("ep_p4", true, {a});
  EXPECT_EQ(ep.apply(l), l);
  Literal* e = Literal::createEquality(false, a, b, s);
  EXPECT_EQ(ep.apply(e), ep.makeProxyLiteral(false, *e->nthArgument(0), *e->nthArgument(1), s));
  // Unlike an equality, a proxy literal keeps the order it is given, so the two are different
  // literals. This is why symmetry has to come from an axiom.
  EXPECT_NE(ep.makeProxyLiteral(true, a, b, s), ep.makeProxyLiteral(true, b, a, s));
}
