// The plain substitution and its application through SubstHelper: bindings
// kept as given, unbinding and reset, copies, and rebuilt terms that are shared,
// identical when unchanged, and fresh around special terms.
#include <gtest/gtest.h>

#include "Lib/Exception.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Substitution.hpp"
#include "Kernel/Term.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;

TEST(Substitution, BindingsAreKeptAsGiven)
{
  Substitution s;
  // The first binding of a variable wins: the second bind, which passes a Term* instead of a
  // TermList, leaves f(a) in place.
  s.bind(3, t("f", {t("a")}));
  s.bind(3, t("g", {t("b")}).term());
  EXPECT_EQ(s.apply(3), t("f", {t("a")}));

  // Unbinding a variable that has no binding is allowed, and an unbound variable maps to itself.
  s.unbind(7);
  EXPECT_EQ(s.apply(7), X(7));

  // Application is a single step. X1 goes to X2 and stops there, although X2 is itself bound to a;
  // the literal shows the same through SubstHelper.
  s.bind(1, X(2));
  s.bind(2, t("a"));
  EXPECT_EQ(s.apply(1), X(2));
  EXPECT_EQ(lit("p", true, {X(1)})->apply(s), lit("p", true, {X(2)}));

  s.bind(4, S(9));
  EXPECT_EQ(s.apply(4), S(9));

  TermList found;
  EXPECT_TRUE(s.findBinding(2, found));
  EXPECT_EQ(found, t("a"));
  // The output argument is written only when a binding is found, so a caller's earlier value
  // survives a failed lookup.
  TermList untouched = X(42);
  EXPECT_FALSE(s.findBinding(8, untouched));
  EXPECT_EQ(untouched, X(42));
}

TEST(Substitution, UnbindAndReset)
{
  Substitution s;
  s.bind(5, t("a"));
  s.unbind(5);
  // Since an existing binding is kept, a new value for a variable takes effect only after unbind,
  // or after reset as below.
  s.bind(5, t("b"));
  EXPECT_EQ(s.apply(5), t("b"));

  s.bind(6, t("a"));
  s.reset();
  TermList out;
  EXPECT_FALSE(s.findBinding(5, out));
  EXPECT_EQ(s.apply(5), X(5));
  EXPECT_EQ(s.apply(6), X(6));
  // A binding to b that had outlived the reset would win here, so getting c shows that the old
  // entry is really gone.
  s.bind(5, t("c"));
  EXPECT_EQ(s.apply(5), t("c"));
}

TEST(Substitution, CopiesAreIndependent)
{
  Substitution s;
  s.bind(0, t("a"));
  Substitution copy(s);
  // One bind on each side after the copy, so that a table shared between the two would show up in
  // either direction.
  s.bind(1, t("b"));
  copy.bind(2, t("c"));
  EXPECT_EQ(copy.apply(0), t("a"));
  EXPECT_EQ(copy.apply(1), X(1));
  EXPECT_EQ(s.apply(2), X(2));

  Substitution assigned;
  assigned.bind(9, t("b"));
  // Assignment replaces the old contents instead of merging them: the earlier binding of 9 is
  // lost.
  assigned = s;
  EXPECT_EQ(assigned.apply(0), t("a"));
  EXPECT_EQ(assigned.apply(1), t("b"));
  EXPECT_EQ(assigned.apply(9), X(9));
}

TEST(SubstitutionApplication, RebuildsOnlyWhatChanged)
{
  Substitution s;
  s.bind(0, t("a"));

  Term* fx0b = t("f", {X(0), t("b")}).term();
  Term* result = fx0b->apply(s);
  // Shared terms are unique per structure, so the rebuilt f(a,b) must be the very object that the
  // builder returns, and comparing pointers is enough.
  EXPECT_TRUE(result->shared());
  EXPECT_EQ(result, t("f", {t("a"), t("b")}).term());

  // X1 has no binding in s, so nothing changes and the input object itself comes back.
  Term* fx1b = t("f", {X(1), t("b")}).term();
  EXPECT_EQ(fx1b->apply(s), fx1b);

  Substitution empty;
  Term* deep = t("g", {t("f", {X(1), X(2)}), X(3)}).term();
  EXPECT_EQ(deep->apply(empty), deep);

  Literal* eq = Literal::createEquality(true, X(0), X(1), 0);
  Literal* applied = eq->apply(s);
  EXPECT_TRUE(applied->shared());
  EXPECT_EQ(applied->toString(), "a = X1");
  // The input equates two variables, but binding X0 to a leaves only one, so this property has to
  // be determined anew for the rebuilt literal.
  EXPECT_FALSE(applied->isTwoVarEquality());

  // Nested: only the changed path is rebuilt.
  Term* nested = t("g", {t("f", {X(0), t("b")}), t("h", {X(1)})}).term();
  EXPECT_EQ(TermList(nested->apply(s)), t("g", {t("f", {t("a"), t("b")}), t("h", {X(1)})}));
}

TEST(SubstitutionApplication, NonSharedResults)
{
  Substitution s;
  // A special variable brought in by a binding makes the rebuilt term non-shared. The caller then
  // has to destroy it, as is done after each check here.
  s.bind(0, S(2));
  Term* fx0 = t("f", {X(0), t("b")}).term();
  Term* withSpecial = fx0->apply(s);
  EXPECT_FALSE(withSpecial->shared());
  EXPECT_EQ(withSpecial->toString(), "f(S2,b)");
  withSpecial->destroy();

  Substitution t2;
  t2.bind(0, t("a"));
  // The last argument asks for a non-shared result even though f(a,b) could be shared. It is then
  // a separate object, so the comparison below goes by structure and not by pointer.
  Term* unshared = SubstHelper::applyImpl<false>(fx0, t2, true);
  EXPECT_FALSE(unshared->shared());
  EXPECT_TRUE(TermList::equals(TermList(unshared), t("f", {t("a"), t("b")})));
  unshared->destroy();

  // Special variables stay unless they are processed too; a rebuilt term over
  // one is not shared.
  Term* withS = t("f", {S(1), X(0)}).term();
  Term* keptS = withS->apply(t2);
  EXPECT_FALSE(keptS->shared());
  EXPECT_EQ(keptS->toString(), "f(S1,a)");
  keptS->destroy();
}

namespace {

// The two offsets differ so that a result tells which method produced it: X0 becomes X10 through
// apply, S1 becomes X21 through applyToSpecVar.
struct SpecialVarApplicator {
  TermList apply(unsigned var) { return X(var + 10); }
  TermList applyToSpecVar(unsigned var) { return X(var + 20); }
};

} // namespace

TEST(SubstitutionApplication, SpecialVariablesWhenProcessed)
{
  SpecialVarApplicator a;
  Term* term = t("f", {S(1), X(0)}).term();
  // With the template argument true both kinds of variable are replaced, no special variable
  // remains, and the result equals a shared term. Plain apply below leaves S1 in place, and its
  // result is not shared.
  EXPECT_EQ(TermList(SubstHelper::applyImpl<true>(term, a, false)), t("f", {X(21), X(10)}));
  Term* kept = SubstHelper::apply(term, a);
  EXPECT_FALSE(kept->shared());
  EXPECT_EQ(kept->toString(), "f(S1,X10)");
  kept->destroy();
  EXPECT_EQ(SubstHelper::apply(S(3), a), S(3));
  EXPECT_EQ(SubstHelper::applyImpl<true>(S(3), a, false), X(23));
}

TEST(SubstitutionApplication, SpecialTermsAreAlwaysRebuilt)
{
  Substitution empty;
  // A definition without parameters: arity 0 goes with a null parameter list.
  Term* let = Term::createLet(fn("sdef", 0), nullptr, t("a"), X(0));
  TermList arg(let);
  Term* outer = Term::create(fn("f", 1), 1, &arg);
  Term* applied = outer->apply(empty);
  // The substitution is empty, yet both the let and the term around it are new objects, which is
  // why applied needs its own cleanup at the end.
  EXPECT_NE(applied, outer);
  EXPECT_FALSE(applied->shared());
  Term* newLet = applied->nthArgument(0)->term();
  EXPECT_NE(newLet, let);
  EXPECT_TRUE(newLet->isLet());
  EXPECT_EQ(applied->toString(), "f($let(sdef := a, X0))");

  Substitution s;
  s.bind(0, t("b"));
  Term* substituted = outer->apply(s);
  EXPECT_EQ(substituted->toString(), "f($let(sdef := a, b))");

  // The parameter list object is kept, and parameters are substituted like other variables.
  Lib::List<int>* params = new Lib::List<int>(1);
  unsigned k = fn("sdef1", 1);
  Term* let1 = Term::createLet(k, params, t("g", {X(1)}), t("h", {X(1)}));
  Substitution r;
  r.bind(1, X(5));
  Term* let1r = let1->apply(r);
  EXPECT_EQ(let1r->getSpecialData()->getVariables(), params);
  EXPECT_EQ(let1r->toString(), "$let(sdef1(X1) := g(X5), h(X5))");

  // The inner lets are arguments of outer and applied and are not listed on their own. The
  // parameter list is freed separately, once and last, because let1 and let1r both point to it.
  for (Term* x : {applied, substituted, outer, let1, let1r}) {
    x->destroyNonShared();
  }
  Lib::List<int>::destroy(params);
}
