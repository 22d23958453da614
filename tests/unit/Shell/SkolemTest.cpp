// Skolemisation: Skolem terms over the universal variables in scope, innermost
// first, with their sorts; one function per existential variable in creation
// order; units without existentials; the premise and the recorded symbols of
// the new unit; the typed functions offered to other code; the colour a Skolem
// function takes from its formula when colours are in use.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"
#include "Shell/Skolem.hpp"

#include "FormulaBuilders.hpp"

namespace Kernel {
// Lets the tests read the symbols the inference store recorded under a unit's number. The result
// starts as null, and the test that uses it checks for null before reading an entry.
struct InferenceStoreTesting {
  static InferenceStore::SymbolStack* symbols(Unit* u)
  {
    InferenceStore::SymbolStack* st = nullptr;
    InferenceStore::instance()->_introducedSymbols.getValuePtr(u->number(), st);
    return st;
  }
};
} // namespace Kernel

using namespace FormulaBuilders;
using Kernel::InferenceStoreTesting;
using Lib::env;
using Shell::Skolem;

namespace {

// The number of sorts is also the arity, so three sorts select the predicate of that name with
// three arguments. Call it before building the formula, as the variables' sorts in the result come
// from this type.
void typePredicate(const char* name, std::initializer_list<unsigned> sorts)
{
  std::vector<unsigned> s(sorts);
  env.signature->predicateSymbol(pred(name, static_cast<unsigned>(s.size())))
      ->setType(new PredicateType(static_cast<unsigned>(s.size()), s.data()));
}

/** The Skolem term that replaced the last argument of the literal under @b quantifiers universal quantifiers. */
Term* skolemTermIn(Formula* f, unsigned quantifiers, unsigned argument)
{
  // Peels one FORALL per round, so two nested quantifiers need 2, while one quantifier over two
  // variables needs 1. EXPECT is used because the ASSERT macros return without a value, which a
  // function returning a pointer does not allow; a wrong shape is therefore reported, but the walk
  // goes on.
  for (unsigned i = 0; i < quantifiers; i++) {
    EXPECT_EQ(f->connective(), FORALL);
    f = f->qarg();
  }
  EXPECT_EQ(f->connective(), LITERAL);
  // The argument position counts from zero, so the third argument of sk_p is 2. The argument must
  // be a term and not a variable.
  return f->literal()->nthArgument(argument)->term();
}

// Colours are put on the predicate symbols first, and each case then checks the colour of the
// Skolem symbol and that of the term built from it. The coloured predicates stay coloured in the
// shared signature, so their names are kept apart from those of the other tests.
TEST(Skolem, FunctionsTakeTheColourOfTheirFormula)
{
  // The flag is global to the test program. The checks below are all EXPECT, which do not leave
  // the function, so a failed check still reaches the line that puts the flag back.
  bool wasInUse = env.colorsInUse;
  env.colorsInUse = true;
  env.signature->predicateSymbol(pred("skc_l", 1))->addColor(COLOR_LEFT);
  env.signature->predicateSymbol(pred("skc_r", 2))->addColor(COLOR_RIGHT);
  struct Case {
    const char* what;
    bool colorsInUse;
    Formula* formula;
    // Number of universal quantifiers that remain in front of the skolemised body and have to be
    // stepped over.
    unsigned quantifiers;
    Color expected;
  };
  // The table is filled while the flag is on, including the last case, which is only skolemised
  // with the flag off.
  const Case cases[] = {
      {"a constant of a left formula", true, Exists({0}, pa("skc_l", {X(0)})), 0, COLOR_LEFT},
      {"a function of a right formula, beside a shared atom", true,
       Forall({0}, Exists({1}, Or({pa("skc_s", {X(0)}), pa("skc_r", {X(0), X(1)})}))), 1, COLOR_RIGHT},
      {"a constant of shared atoms only", true, Exists({0}, pa("skc_s", {X(0)})), 0, COLOR_TRANSPARENT},
      {"a function of shared atoms only", true, Forall({0}, Exists({1}, pa("skc_q", {X(0), X(1)}))), 1,
       COLOR_TRANSPARENT},
      {"without colours in use", false, Exists({0}, pa("skc_l", {X(0)})), 0, COLOR_TRANSPARENT},
  };
  for (const Case& c : cases) {
    env.colorsInUse = c.colorsInUse;
    FormulaUnit* out = Skolem::skolemise(unitOf(c.formula));
    Formula* f = out->formula();
    for (unsigned i = 0; i < c.quantifiers; i++) {
      f = f->qarg();
    }
    // In the disjunction the existential variable occurs in the second operand only, so the
    // literal is taken from there; in the other cases the body is the literal itself. The Skolem
    // term is the last argument: for skc_r with arity 2 that is index 1, behind X0.
    Literal* l = f->connective() == OR ? f->args()->tail()->head()->literal() : f->literal();
    Term* sk = l->nthArgument(l->arity() - 1)->term();
    EXPECT_EQ(env.signature->functionSymbol(sk->functor())->color(), c.expected) << c.what;
    // The colour is the symbol's before its first term is shared, so the term has it too.
    EXPECT_EQ(sk->color(), c.colorsInUse ? c.expected : COLOR_TRANSPARENT) << c.what;
  }
  env.colorsInUse = wasInUse;
}

TEST(Skolem, ArgumentsRunFromTheInnermostUniversalVariableOutwards)
{
  // Three different sorts make a swapped argument order visible in the function's type as well as
  // in the printed term.
  typePredicate("sk_p", {Sorts::SORT_INTEGER, Sorts::SORT_RATIONAL, Sorts::SORT_REAL});
  // Functions are numbered consecutively, so the count before the call is the number the first new
  // Skolem function gets.
  unsigned before = env.signature->functionCount();
  // The variables are already numbered 0, 1, 2 from the outside in, so rectification leaves the
  // unit as it is and the premise checked at the end is this very unit.
  FormulaUnit* in = unitOf(Forall({0}, Forall({1}, Exists({2}, pa("sk_p", {X(0), X(1), X(2)})))));
  FormulaUnit* out = Skolem::skolemise(in);
  ASSERT_NE(out, in);
  Term* sk = skolemTermIn(out->formula(), 2, 2);
  vstring name = env.signature->functionName(sk->functor());
  EXPECT_EQ(sk->functor(), before);
  EXPECT_EQ(out->formula()->toString(), "! [X0 : $int] : ! [X1 : $rat] : sk_p(X0,X1," + name + "(X1,X0))");
  EXPECT_EQ(name.substr(0, 2), "sK");
  FunctionType* type = static_cast<FunctionType*>(env.signature->functionSymbol(sk->functor())->type());
  ASSERT_EQ(type->arity(), 2u);
  // X1 is the inner variable and has sort $rat, so rational comes before integer; the result has
  // the sort of X2, the variable replaced.
  EXPECT_EQ(type->arg(0), static_cast<unsigned>(Sorts::SORT_RATIONAL));
  EXPECT_EQ(type->arg(1), static_cast<unsigned>(Sorts::SORT_INTEGER));
  EXPECT_EQ(type->result(), static_cast<unsigned>(Sorts::SORT_REAL));
  EXPECT_EQ(out->inference()->rule(), Inference::SKOLEMISATION);
  EXPECT_EQ(onlyPremise(out), in);
}

// Within one quantifier the later variable counts as the inner one: the list 0, 1 gives (X1,X0),
// just as two nested quantifiers do.
TEST(Skolem, OneQuantifierOverTwoVariablesGivesTheSameOrder)
{
  FormulaUnit* out = Skolem::skolemise(unitOf(Forall({0, 1}, Exists({2}, pa("sk_q", {X(0), X(1), X(2)})))));
  Term* sk = skolemTermIn(out->formula(), 1, 2);
  EXPECT_EQ(TermList(sk).toString(), env.signature->functionName(sk->functor()) + "(X1,X0)");
}

TEST(Skolem, EveryUniversalVariableInScopeIsAnArgument)
{
  // X0 occurs, but not below the existential quantifier.
  FormulaUnit* out = Skolem::skolemise(
      unitOf(Forall({0, 1}, Or({pa("sk_q", {X(0)}), Exists({2}, pa("sk_r", {X(1), X(2)}))}))));
  Formula* disj = out->formula()->qarg();
  // The second disjunct is sk_r(X1, sK(X1,X0)), so the Skolem term is argument 1. X0 appears in it
  // although sk_r itself never mentions X0.
  Term* sk = disj->args()->tail()->head()->literal()->nthArgument(1)->term();
  EXPECT_EQ(TermList(sk).toString(), env.signature->functionName(sk->functor()) + "(X1,X0)");
}

TEST(Skolem, TopExistentialGivesAConstantAndNoNonconstantTrace)
{
  env.options->set("show_nonconstant_skolem_function_trace", "on");
  testing::internal::CaptureStdout();
  FormulaUnit* out = Skolem::skolemise(unitOf(Exists({0}, pa("sk_s", {X(0)}))));
  std::string printed = testing::internal::GetCapturedStdout();
  // The option is switched off before the first ASSERT, which could leave the test early and keep
  // the trace on for later tests.
  env.options->set("show_nonconstant_skolem_function_trace", "off");
  ASSERT_EQ(out->formula()->connective(), LITERAL);
  EXPECT_EQ(out->formula()->literal()->nthArgument(0)->term()->arity(), 0u);
  EXPECT_EQ(printed, "");
}

TEST(Skolem, TwoExistentialVariablesMakeTwoFunctionsInListOrderRecordedNewestFirst)
{
  unsigned before = env.signature->functionCount();
  FormulaUnit* out =
      Skolem::skolemise(unitOf(Forall({0}, Exists({1, 2}, pa("sk_t", {X(0), X(1), X(2)})))));
  Literal* l = out->formula()->qarg()->literal();
  Term* first = l->nthArgument(1)->term();
  Term* second = l->nthArgument(2)->term();
  // X1 comes first in the quantifier's list and gets the lower number; X2 gets the next one. Both
  // depend on X0 alone and not on each other.
  EXPECT_EQ(first->functor(), before);
  EXPECT_EQ(second->functor(), before + 1);
  EXPECT_EQ(*first->nthArgument(0), X(0));
  EXPECT_EQ(*second->nthArgument(0), X(0));
  InferenceStore::SymbolStack* recorded = InferenceStoreTesting::symbols(out);
  ASSERT_NE(recorded, nullptr);
  ASSERT_EQ(recorded->size(), 2u);
  // The newest function is at index 0, so the recorded order is the reverse of the creation order.
  EXPECT_EQ((*recorded)[0], InferenceStore::SymbolId(true, before + 1));
  EXPECT_EQ((*recorded)[1], InferenceStore::SymbolId(true, before));
}

// An existential gets its function before those nested below it, and a whole operand is finished
// before the next one starts. X0 gets the first number, X1 inside its body the second, and X2 in
// the right conjunct the third.
TEST(Skolem, FunctionsAreNumberedDepthFirstOperandsInOrder)
{
  unsigned before = env.signature->functionCount();
  Formula* f = And({Exists({0}, Or({pa("sk_u", {X(0)}), Exists({1}, pa("sk_u", {X(1)}))})),
                    Exists({2}, pa("sk_u", {X(2)}))});
  FormulaUnit* out = Skolem::skolemise(unitOf(f));
  Formula* g = out->formula();
  FormulaList* conj = g->args();
  Formula* disj = conj->head();
  EXPECT_EQ(disj->args()->head()->literal()->nthArgument(0)->term()->functor(), before);
  EXPECT_EQ(disj->args()->tail()->head()->literal()->nthArgument(0)->term()->functor(), before + 1);
  EXPECT_EQ(conj->tail()->head()->literal()->nthArgument(0)->term()->functor(), before + 2);
}

TEST(Skolem, UnitsWithoutExistentialsOrWithConstantsStayTheRectifiedUnit)
{
  FormulaUnit* plain = unitOf(Forall({0}, Or({pa("sk_v", {X(0)}), prop("sk_w")})));
  // Pointers are compared: with nothing to replace and variables already numbered from 0, the
  // input unit itself comes back and no new inference is made.
  EXPECT_EQ(Skolem::skolemise(plain), plain);
  FormulaUnit* truth = unitOf(True());
  EXPECT_EQ(Skolem::skolemise(truth), truth);
}

TEST(Skolem, PremiseIsTheRectifiedUnit)
{
  // With the numbers 5 and 7 rectification makes a new unit, unlike the formulas above that count
  // from 0. The chain of premises is then input, rectified unit, skolemised unit.
  FormulaUnit* in = unitOf(Forall({5}, Exists({7}, pa("sk_x", {X(5), X(7)}))));
  FormulaUnit* out = Skolem::skolemise(in);
  Unit* premise = onlyPremise(out);
  ASSERT_NE(premise, nullptr);
  EXPECT_NE(premise, in);
  EXPECT_EQ(premise->inference()->rule(), Inference::RECTIFY);
  EXPECT_EQ(onlyPremise(premise), in);
}

TEST(Skolem, SkolemisingTrace)
{
  FormulaUnit* in = unitOf(Exists({0}, pa("sk_y", {X(0)})));
  env.options->set("show_skolemisations", "on");
  testing::internal::CaptureStdout();
  // The input is built before the capture starts, so the captured text holds only what
  // skolemisation prints.
  FormulaUnit* out = Skolem::skolemise(in);
  std::string printed = testing::internal::GetCapturedStdout();
  env.options->set("show_skolemisations", "off");
  vstring sk = out->formula()->literal()->nthArgument(0)->toString();
  // One line is expected per replaced variable: the Skolem term, the variable, the existential
  // subformula and then the whole input unit. The term's name is read from the result, as it
  // depends on how many functions exist already.
  std::string expected =
      std::string("Skolemising: ") + sk.c_str() + " for X0 in ? [X0] : sk_y(X0) in formula " + in->toString().c_str() + "\n";
  EXPECT_EQ(printed, expected);
}

TEST(Skolem, TypedFunctionWithSuffix)
{
  unsigned sorts[2] = {Sorts::SORT_INTEGER, Sorts::SORT_INDIVIDUAL};
  unsigned f = Skolem::addSkolemFunction(2, sorts, Sorts::SORT_REAL, "arrayDiff");
  vstring name = env.signature->functionName(f);
  EXPECT_EQ(name.substr(0, 2), "sK");
  // The suffix is passed without the underscore but appears with it, hence ten characters: the
  // underscore and the nine of arrayDiff.
  EXPECT_EQ(name.substr(name.size() - 10), "_arrayDiff");
  FunctionType* type = static_cast<FunctionType*>(env.signature->functionSymbol(f)->type());
  EXPECT_EQ(type->arg(0), static_cast<unsigned>(Sorts::SORT_INTEGER));
  EXPECT_EQ(type->result(), static_cast<unsigned>(Sorts::SORT_REAL));
}

} // namespace
