// Theory instantiation: which terms become candidates and in which order they
// are used, the enumeration over several variables, the substitutions that
// make an interpreted literal false (with the numeral successor and its
// overflow), and what a conclusion carries. Each test has an engine of its
// own, so the candidates of one do not reach another.
#include <gtest/gtest.h>

#include <vector>

#include "Kernel/NumericConstants.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Substitution.hpp"
#include "Kernel/Theory.hpp"

#include "Inferences/Instantiation.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::Instantiation;
using Kernel::IntegerConstantType;
using Kernel::RationalConstantType;
using Kernel::RealConstantType;
using Kernel::Sorts;
using Kernel::Substitution;
using Kernel::Theory;
using Lib::env;

namespace {

TermList num(int n) { return TermList(Theory::representConstant(IntegerConstantType(n))); }
TermList rat(int n, int d) { return TermList(Theory::representConstant(RationalConstantType(n, d))); }
TermList real(int n, int d) { return TermList(Theory::representConstant(RealConstantType(n, d))); }

/** The predicate @b name over arguments of @b sorts. */
unsigned typedPred(const char* name, std::initializer_list<unsigned> sorts)
{
  // The copy gives makeType a contiguous array, since it takes the argument sorts as a pointer; s
  // must stay alive until that call returns.
  std::vector<unsigned> s(sorts);
  unsigned arity = static_cast<unsigned>(s.size());
  unsigned p = pred(name, arity);
  env.signature->predicateSymbol(p)->setType(Kernel::BaseType::makeType(arity, s.data(), Sorts::SORT_FORMULA));
  return p;
}

// The sort is passed explicitly because the sides may both be variables, as in X0 = X1, and then
// neither of them shows it. Rational and real cases must override the integer default.
Literal* ieq(bool positive, TermList a, TermList b, unsigned sort = Sorts::SORT_INTEGER)
{
  return Literal::createEquality(positive, a, b, sort);
}

// Keeps the clause order outside and the literal order inside, so comparing two results checks
// both. Literals are compared as pointers, which works only because equal literals are one shared
// object.
std::vector<std::vector<Literal*>> literalsOfAll(const std::vector<Clause*>& cs)
{
  std::vector<std::vector<Literal*>> res;
  for (Clause* c : cs) {
    res.push_back(literalsOf(c));
  }
  return res;
}

} // namespace

TEST(Instantiation, CandidatesAreDistinctGroundTermsOfSortsOtherThanIndividuals)
{
  typedPred("ins_p", {Sorts::SORT_INTEGER});
  typedPred("ins_r", {Sorts::SORT_INTEGER});
  typedPred("ins_q", {Sorts::SORT_INDIVIDUAL});
  // The integer result sort is what makes f(1) a candidate. The constant ins_a gets no such
  // declaration and stays an individual.
  typeFunction("ins_f", {Sorts::SORT_INTEGER}, Sorts::SORT_INTEGER);
  auto p = [](TermList a) { return lit("ins_p", true, {a}); };
  auto r = [](TermList a) { return lit("ins_r", true, {a}); };

  Instantiation inst;
  // Registered in order of first occurrence, outer terms first: f(1), 1, 2;
  // f(X), X and the $i constant a are no candidates.
  inst.registerClause(clause({r(t("ins_f", {num(1)})), r(num(2)), r(num(1)), lit("ins_q", true, {t("ins_a")})}));
  inst.registerClause(clause({r(t("ins_f", {X(0)}))}));

  // The variable is X3 rather than X0, so a substitution that assumed numbering from zero would
  // show. The input type is not the default either, so the check below proves that it is
  // inherited.
  Clause* given = clause({p(X(3))}, Unit::NEGATED_CONJECTURE);
  // Instantiation is a generating inference, so its conclusions are one older than the premise: 6
  // becomes 7.
  given->setAge(6);
  EngineTest::EngineHarness h(units({given}));
  inst.attach(&h.alg);
  std::vector<Clause*> res = collect(inst.generateClauses(given));
  inst.detach();
  // Candidates were registered as f(1), 1, 2 and are used from the newest back, which gives 2, 1,
  // f(1). Exactly three results also shows that f(X) and X added nothing.
  EXPECT_EQ(literalsOfAll(res), (std::vector<std::vector<Literal*>>{{p(num(2))}, {p(num(1))}, {p(t("ins_f", {num(1)}))}}));
  for (Clause* c : res) {
    EXPECT_EQ(c->age(), 7u);
    EXPECT_EQ(c->inputType(), Unit::NEGATED_CONJECTURE);
    EXPECT_EQ(c->inference()->rule(), Inference::INSTANTIATION);
    EXPECT_EQ(premisesOf(c), (std::vector<Unit*>{given}));
  }

  // Later registrations come first; repeats are not registered again.
  inst.registerClause(clause({r(num(7)), r(num(2))}));
  // The candidates belong to inst and outlast detach, so this call still sees the three old ones.
  // With 7 added there are four; a second entry for 2 would make five.
  res = collect(inst.generateClauses(given));
  ASSERT_EQ(res.size(), 4u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{p(num(7))}));
}

// Checks the exact sequence of instances when a premise has several variables, including the
// number of results when there are no candidates or no variables.
TEST(Instantiation, VariablesAdvanceOneAfterTheOther)
{
  typedPred("inv_p", {Sorts::SORT_INTEGER, Sorts::SORT_INTEGER});
  typedPred("inv_r", {Sorts::SORT_INTEGER});
  // The only candidates registered here are integers, so the real-sorted variables of inv_s find
  // none.
  typedPred("inv_s", {Sorts::SORT_REAL, Sorts::SORT_REAL});
  typedPred("inv_g", {Sorts::SORT_INTEGER});
  Instantiation inst;
  // Candidate positions: 0 is 2 (registered last), 1 is 1.
  inst.registerClause(clause({lit("inv_r", true, {num(1)}), lit("inv_r", true, {num(2)})}));
  auto p = [](TermList a, TermList b) { return lit("inv_p", true, {a, b}); };

  struct Case {
    const char* what;
    Clause* given;
    std::vector<std::vector<Literal*>> expected;
  };
  // Built once and used as both input and expectation: without candidates each of its two
  // variables yields the premise's literal unchanged, the very same pointer.
  Literal* sXY = lit("inv_s", true, {X(0), X(1)});
  for (const Case& c : std::vector<Case>{
         {"positions (0,0), (1,0), (1,0), (1,1)",
          clause({p(X(0), X(1))}),
          {{p(num(2), num(2))}, {p(num(1), num(2))}, {p(num(1), num(2))}, {p(num(1), num(1))}}},
         {"variables without candidates: one copy per variable", clause({sXY}), {{sXY}, {sXY}}},
         {"ground premise: nothing", clause({lit("inv_g", true, {num(3)})}), {}},
       }) {
    EXPECT_EQ(literalsOfAll(collect(inst.generateClauses(c.given))), c.expected) << c.what;
  }
}

// tryMakeLiteralFalse is first called on single literals to see the raw substitutions, then used
// through generateClauses to see how they are ordered in conclusions.
TEST(Instantiation, InterpretedLiteralsAreMadeFalse)
{
  typedPred("inf_p", {Sorts::SORT_INTEGER});
  typedPred("inf_q", {Sorts::SORT_INTEGER});
  typeFunction("inf_f", {Sorts::SORT_INTEGER}, Sorts::SORT_INTEGER);
  auto le = [](bool pos, TermList a, TermList b) { return Theory::pred2(Theory::INT_LESSEQ, pos, a, b); };
  // The largest 32-bit signed value. Its successor cannot be represented, so that case expects the
  // numeral itself and no second binding.
  const int maxInt = 2147483647;
  struct Case {
    Literal* lit;
    std::vector<TermList> bindings; // of X0, in push order
  };
  // The term opposite the variable is always bound first. A positive literal with a numeral adds
  // that numeral plus one: 5 gives 5 and 6, 1/2 gives 1/2 and 3/2. Negative literals and
  // non-numerals such as f(1) get the single binding.
  std::vector<Case> cases{
      {ieq(true, X(0), num(5)), {num(5), num(6)}},
      {ieq(true, num(5), X(0)), {num(5), num(6)}},
      {ieq(false, X(0), num(5)), {num(5)}},
      {le(true, X(0), num(5)), {num(5), num(6)}},
      {le(true, num(5), X(0)), {num(5), num(6)}},
      {le(false, X(0), num(5)), {num(5)}},
      {ieq(true, X(0), t("inf_f", {num(1)})), {t("inf_f", {num(1)})}},
      {ieq(true, X(0), num(maxInt)), {num(maxInt)}},
      {ieq(true, X(0), rat(1, 2), Sorts::SORT_RATIONAL), {rat(1, 2), rat(3, 2)}},
      {ieq(true, X(0), real(5, 2), Sorts::SORT_REAL), {real(5, 2), real(7, 2)}},
      {Theory::pred2(Theory::REAL_LESSEQ, true, X(0), real(1, 1)), {real(1, 1), real(2, 1)}},
      // Nothing: $i sides, the variable inside the term, two variables, no variable, other predicates.
      {eq(true, X(0), t("inf_a")), {}},
      {ieq(true, X(0), t("inf_f", {X(0)})), {}},
      {ieq(true, X(0), X(1)), {}},
      {ieq(true, num(5), num(6)), {}},
      {Theory::pred2(Theory::INT_LESS, true, X(0), num(5)), {}},
      {lit("inf_p", true, {X(0)}), {}},
  };
  Instantiation inst;
  for (const Case& c : cases) {
    // A fresh stack for each literal, since substitutions are pushed onto whatever it already
    // holds and the size is compared exactly.
    Lib::Stack<Substitution> subs;
    inst.tryMakeLiteralFalse(c.lit, subs);
    // This has to be an assertion that stops the test, because the loop below indexes the expected
    // bindings by the number of substitutions found.
    ASSERT_EQ(subs.size(), c.bindings.size()) << c.lit->toString();
    for (size_t i = 0; i < subs.size(); i++) {
      EXPECT_EQ(subs[i].apply(0), c.bindings[i]) << c.lit->toString() << " " << i;
    }
  }

  // In a clause: 6 before 5 from X = 5, then the candidate stream (no candidates: one copy).
  Literal* pX = lit("inf_q", true, {X(0)});
  Clause* given = clause({ieq(true, X(0), num(5)), pX});
  // Substitutions are taken from the top of the stack, so the push order 5, 6 becomes 6, 5. The
  // instantiated literal 6 = 5 stays in the conclusion; removing it is left to other inferences.
  EXPECT_EQ(literalsOfAll(collect(inst.generateClauses(given))),
            (std::vector<std::vector<Literal*>>{{ieq(true, num(6), num(5)), lit("inf_q", true, {num(6)})},
                                                {ieq(true, num(5), num(5)), lit("inf_q", true, {num(5)})},
                                                {ieq(true, X(0), num(5)), pX}}));
  // The last literal's substitutions come first.
  Clause* two = clause({ieq(false, X(0), num(1)), ieq(false, X(0), num(2))});
  // X != 1 pushes 1, then X != 2 pushes 2. Taking 2 first turns the first literal into 2 != 1, and
  // the next conclusion has 1 != 1. The third result comes from the candidate stream.
  std::vector<Clause*> res = collect(inst.generateClauses(two));
  ASSERT_EQ(res.size(), 3u);
  EXPECT_EQ(literalsOf(res[0])[0], ieq(false, num(2), num(1)));
  EXPECT_EQ(literalsOf(res[1])[0], ieq(false, num(1), num(1)));
}

// A null result means there is no successor: either the value would overflow, or the term is not
// itself a numeral. f(1) counts as the latter although it contains one. The step from -1 to 0
// covers the change of sign.
TEST(Instantiation, SuccessorOfNumeralsOnly)
{
  typeFunction("ind_f", {Sorts::SORT_INTEGER}, Sorts::SORT_INTEGER);
  EXPECT_EQ(TermList(Instantiation::tryGetDifferentValue(num(-1).term())), num(0));
  EXPECT_EQ(Instantiation::tryGetDifferentValue(num(2147483647).term()), nullptr);
  EXPECT_EQ(Instantiation::tryGetDifferentValue(t("ind_f", {num(1)}).term()), nullptr);
  EXPECT_EQ(Instantiation::tryGetDifferentValue(t("ind_a").term()), nullptr);
}
