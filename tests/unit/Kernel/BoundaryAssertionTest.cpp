// The debug assertions at the kernel's boundaries: in the build with assertions
// (the sanitizer build) a broken precondition aborts with the condition, the
// file and the line instead of corrupting memory; in the release build the
// macros vanish together with their arguments.
#include <gtest/gtest.h>

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"
#include "Indexing/TermSharing.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

#include "tests/unit/AssertionCases.hpp"

#include "../Kernel/TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

#if TOLMARA_ASSERTIONS

namespace {

/** f(g(a)) with g(a) left unshared, as Term::create gives it when an argument is unshared. */
Term* termWithUnsharedArgument()
{
  TermList a = t("assert_a");
  // t() yields a shared g(a), so an unshared copy is made of it to serve as the argument.
  Term* inner = Term::createNonShared(t("assert_g", {a}).term());
  EXPECT_FALSE(inner->shared());
  TermList arg(inner);
  Term* outer = Term::create(fn("assert_f", 1), 1, &arg);
  // Confirms the starting state: the insertion under test is meant to fail on the argument, with
  // the outer term itself not yet shared.
  EXPECT_FALSE(outer->shared());
  return outer;
}

// Builds a new clause on each call, so a case can change the store or the reference count without
// touching the clause of another case.
Clause* unitClause()
{
  Lib::Stack<Literal*> lits;
  lits.push(lit("assert_p", true, {t("assert_a")}));
  return Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
}

} // namespace

// Each entry holds a label, the offending action and a regular expression for the message. Most
// patterns fix the source file and the condition but accept any line number, so edits that shift
// lines in the kernel do not break them.
TEST(BoundaryAssertionDeathTest, BrokenPreconditionAbortsWithItsCondition)
{
  TestUtil::expectEachAborts({
      {"shared term with an unshared argument",
       [] { env.sharing->insert(termWithUnsharedArgument()); },
       "Assertion violated at .*TermSharing\\.cpp:[0-9]+: r->shared\\(\\)"},
      {"term() of a variable",
       [] { (void)X(3).term(); },
       "Assertion violated at .*Term\\.hpp:[0-9]+: isTerm\\(\\)"},
      {"var() of a term",
       [] { (void)t("assert_a").var(); },
       "Assertion violated at .*Term\\.hpp:[0-9]+: isVar\\(\\)"},
      {"argument beyond the arity",
       [] { (void)t("assert_g", {X(0)}).term()->nthArgument(1); },
       "Assertion violated at .*Term\\.hpp:[0-9]+: n < _arity"},
      {"literal beyond the clause length",
       [] { (void)(*unitClause())[1]; },
       "Assertion violated at .*Clause\\.hpp:[0-9]+: index < _length"},
      {"store outside the enumeration",
       [] { unitClause()->setStore(static_cast<Clause::Store>(7)); },
       "Assertion violated at .*Clause\\.cpp:[0-9]+: store <= SELECTED"},
      {"clause freed while a container holds it",
       [] {
         Clause* cl = unitClause();
         // Marks the clause as held by a container; destroy() requires the store to be NONE.
         cl->setStore(Clause::PASSIVE);
         cl->destroy();
       },
       "Assertion violated at .*Clause\\.cpp:[0-9]+: _store == NONE"},
      {"reference released twice",
       [] {
         Clause* cl = unitClause();
         cl->incRefCnt();
         cl->decRefCnt();
         // The first release undoes the single increment, so this second one finds the count at 0
         // and violates the condition.
         cl->decRefCnt();
       },
       "Assertion violated at .*Unit\\.cpp:[0-9]+: cl->_refCnt > 0u"},
      {"application read in the output bank",
       [] {
         // An empty substitution is enough, because the bank index is checked and not the
         // bindings. The pattern names the condition alone, without file or line.
         RobSubstitution subst;
         (void)subst.apply(X(0), RobSubstitution::UNBOUND_INDEX);
       },
       "index != UNBOUND_INDEX"},
      {"binding of an output variable",
       [] {
         RobSubstitution subst;
         // Here the forbidden index belongs to the variable being bound; the term on the other
         // side is in the ordinary bank 0.
         subst.bind(RobSubstitution::VarSpec(0, RobSubstitution::UNBOUND_INDEX),
                    RobSubstitution::TermSpec(t("assert_a"), 0));
       },
       "v.index != UNBOUND_INDEX"},
      {"pop of an empty stack",
       [] {
         Lib::Stack<int> st;
         (void)st.pop();
       },
       "Assertion violated at .*Stack\\.hpp:[0-9]+: !isEmpty\\(\\)"},
      {"stack element above the top",
       [] {
         Lib::Stack<int> st;
         // With one element the only valid index is 0, so index 1 tests the exact boundary: 1 < 1
         // is false.
         st.push(1);
         (void)st[1];
       },
       "Assertion violated at .*Stack\\.hpp:[0-9]+: i < size\\(\\)"},
      {"array slot beyond the capacity",
       [] {
         Lib::DArray<int> arr(4);
         // Asking for 2 slots when 4 exist must leave the capacity at 4. The access to slot 4 is
         // then the first one out of range.
         arr.ensure(2);
         (void)arr[4];
       },
       "Assertion violated at .*DArray\\.hpp:[0-9]+: index < _capacity"},
  });
}

TEST(BoundaryAssertionDeathTest, ComparisonReportsBothValues)
{
  // The threadsafe style makes the child start the test binary afresh and run this test up to the
  // death statement, instead of continuing from a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Lib::Stack<int> st;
  st.push(7);
  // The message must give the condition and then each operand with its value on a line of its own:
  // index 5 against a size of 1 after the single push. The parentheses are escaped because the
  // text is a regular expression.
  EXPECT_DEATH((void)st[5], "i < size\\(\\)\n  i = 5\n  size\\(\\) = 1");
}

#else

TEST(BoundaryAssertion, ReleaseBuildEvaluatesNothing)
{
  // Counts evaluations of the macro arguments. Each of the three checks would also fail if it were
  // live: the first increment gives 1, which is not 0, the second compares 2 with 0, and the third
  // has a false condition. A final count of 0 therefore shows that neither conditions nor report
  // values were computed, so code must not rely on side effects inside these macros.
  int evaluated = 0;
  ASS(++evaluated == 0);
  ASS_EQ(++evaluated, 0);
  ASS_REP(false, ++evaluated);
  EXPECT_EQ(evaluated, 0);
}

#endif
