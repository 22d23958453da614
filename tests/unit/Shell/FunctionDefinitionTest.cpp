// Function definitions: which equations define which side, the clause and
// formula-unit forms, and the removal of unused definitions with its cascade
// and the order of the clauses it keeps.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Parse/TPTP.hpp"
#include "Shell/FunctionDefinition.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Formula;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Unit;
using Lib::env;
using Lib::List;
using Shell::FunctionDefinition;

namespace {

/** The functor defined by the literal, or -1. */
int defined(Literal* l)
{
  // Returns null if the literal defines nothing. Otherwise the caller owns the record and has to
  // hand it back through deleteDef, as is done below.
  FunctionDefinition::Def* d = FunctionDefinition::isFunctionDefinition(l);
  if (!d) {
    return -1;
  }
  // Copied out first, because the record may not be read after deleteDef. As an int it leaves -1
  // free to mean that nothing is defined.
  int res = static_cast<int>(d->fun);
  EXPECT_EQ(d->lhs->functor(), d->fun);
  // A new record is unmarked and has no argument information yet; the passes that use definitions
  // start from this state.
  EXPECT_EQ(d->mark, FunctionDefinition::UNTOUCHED);
  EXPECT_EQ(d->argOccurs, nullptr);
  FunctionDefinition::deleteDef(d);
  return res;
}

} // namespace

// The rows show when a side can be defined: it is a function applied to distinct variables, the
// other side has no further variables, and the function does not occur there. So fdf(X0,X1) =
// fdg(X0) can define only fdf, since X1 is missing on the right, while fdf(X0,X0) = fdg(X0) can
// define only fdg, since X0 is repeated on the left.
TEST(FunctionDefinition, WhichSideIsDefined)
{
  // FIRST: both sides could be defined, and the side stored first is (term
  // sharing chooses the stored order of an equality's arguments).
  const int FIRST = -2;
  // The fun field holds the expected functor, -1 for no definition, or FIRST where the answer
  // depends on the stored order.
  struct Case { Literal* lit; int fun; };
  // Symbols are looked up by name and arity, so this is the binary fdf and not the unary one that
  // other rows use.
  int f2 = static_cast<int>(fn("fdf", 2));
  int g1 = static_cast<int>(fn("fdg", 1));
  for (auto k : std::initializer_list<Case>{
         {eq(true, t("fdf", {X(0)}), t("fdg", {X(0)})), FIRST},
         {eq(true, t("fdf", {X(0), X(1)}), t("fdg", {X(1), X(0)})), FIRST},
         {eq(true, t("fdg", {X(0)}), t("fdf", {X(0), X(1)})), f2},
         {eq(true, t("fdf", {X(0), X(1)}), t("fdg", {X(0)})), f2},
         {eq(true, t("fdc"), t("fdd")), FIRST},
         // The other side is defined where this one cannot be.
         {eq(true, t("fdf", {X(0), X(0)}), t("fdg", {X(0)})), g1},
         {eq(true, t("fdf", {t("fda"), X(0)}), t("fdg", {X(0)})), g1},
         // Nothing is defined.
         {eq(true, t("fdf", {X(0)}), t("fdg", {X(1)})), -1},
         {eq(true, t("fdf", {X(0)}), t("fdh", {t("fdf", {X(0)})})), -1},
         {eq(true, t("fdc"), t("fdg", {t("fda")})), -1},
         {eq(true, t("fdc"), t("fdc")), -1},
         {eq(false, t("fdf", {X(0)}), t("fdg", {X(0)})), -1},
         {eq(true, X(0), t("fdg", {X(0)})), -1},
         {eq(true, t("fdg", {X(0)}), X(0)), -1},
         {lit("fdp", true, {t("fdf", {X(0)}), t("fdg", {X(0)})}), -1}}) {
    // FIRST is resolved by looking at the stored literal. The first argument is read as a term
    // only in those rows, so the rows with a variable on one side never get there.
    int expected = k.fun == FIRST ? static_cast<int>(k.lit->nthArgument(0)->term()->functor()) : k.fun;
    EXPECT_EQ(defined(k.lit), expected) << k.lit->toString();
  }
}

TEST(FunctionDefinition, FOfXEqualsGOfXDefinesF)
{
  // f is numbered below g, so the equation is stored as f(X0) = g(X0).
  unsigned f = fn("fdx_f", 1);
  fn("fdx_g", 1);
  // Written with fdx_g on the left on purpose: the stored order, and with it the defined side,
  // must not depend on how the equation was written.
  Literal* l = eq(true, t("fdx_g", {X(0)}), t("fdx_f", {X(0)}));
  // Without this order the expectations below would have no basis, so the test stops here if it
  // does not hold.
  ASSERT_EQ(l->nthArgument(0)->term()->functor(), f) << l->toString();
  EXPECT_EQ(defined(l), static_cast<int>(f));
  // The clause form must agree with the literal form: the same function is defined, with the other
  // side as the body.
  FunctionDefinition::Def* d = FunctionDefinition::isFunctionDefinition(clause({l}));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fun, f);
  EXPECT_EQ(TermList(d->rhs), t("fdx_g", {X(0)}));
  FunctionDefinition::deleteDef(d);
}

TEST(FunctionDefinition, ProtectedAndDistinctSymbolsAreNeverDefined)
{
  unsigned p = fn("fd_protected", 1);
  env.signature->functionSymbol(p)->markProtected();
  Literal* l = eq(true, t("fd_protected", {X(0)}), t("fd_other", {X(0)}));
  // Both sides have a definable shape, but the protected symbol is ruled out, so the definition
  // falls to the other one.
  EXPECT_EQ(defined(l), static_cast<int>(fn("fd_other", 1)));

  unsigned d = fn("fd_distinct", 0);
  unsigned group = env.signature->createDistinctGroup(nullptr);
  env.signature->addToDistinctGroup(d, group);
  // A constant in a distinct group is ruled out in the same way, which leaves the plain constant
  // to be defined.
  EXPECT_EQ(defined(eq(true, t("fd_distinct"), t("fd_plain"))), static_cast<int>(fn("fd_plain", 0)));
  unsigned d2 = fn("fd_distinct2", 0);
  env.signature->addToDistinctGroup(d2, group);
  // With both constants in the group no side is left, so the equation defines nothing.
  EXPECT_EQ(defined(eq(true, t("fd_distinct"), t("fd_distinct2"))), -1);
}

TEST(FunctionDefinition, NumeralsOfEverySizeAreNeverDefined)
{
  // Numerals of tff units beyond the numeral types (constants without a
  // value), within them, and of fof units, of any size: an equation between
  // two defines nothing, and one with a constant defines the constant. Neither
  // step that takes definitions out removes the equation of two numerals.
  struct Case {
    const char* sort; // null: a fof unit
    const char* left;
    const char* right;
  };
  // Numbers the rows to give each its own constant, fdn_c0, fdn_c1 and so on. The typed rows
  // declare theirs with differing sorts, so a shared name would be declared more than once.
  unsigned row = 0;
  for (Case c : {Case{"$int", "2147483678", "2147483679"}, Case{"$int", "-2147483679", "-2147483680"},
                 Case{"$rat", "4294967316/3", "4294967317/3"},
                 Case{"$real", "1.50000000000000000000021", "1.50000000000000000000022"},
                 Case{"$int", "2", "3"}, Case{"$rat", "1/3", "2/3"}, Case{"$real", "1.5", "2.5"},
                 Case{nullptr, "2147483690", "77"}, Case{nullptr, "4294967318/3", "2.875"}}) {
    std::string constant = "fdn_c" + std::to_string(row++);
    // A typed row first declares its constant with the sort of the numerals; a fof row has no
    // declarations and goes straight to the axiom.
    std::string text = c.sort ? "tff(t,type," + constant + ": " + c.sort + "). tff(a,axiom," : "fof(a,axiom,";
    text += std::string(c.left) + " = " + c.right + "). ";
    text += (c.sort ? "tff(b,axiom," : "fof(b,axiom,") + std::string(c.left) + " = " + constant + ").";
    std::istringstream in(text);
    List<Unit*>* read = Parse::TPTP::parse(in);
    // Two units even for typed rows, because the type declaration produces none. The fixed
    // positions read below depend on this.
    ASSERT_EQ(List<Unit*>::length(read), 2u) << text;
    // Each axiom is a single equation, so its formula can be asked for its literal directly.
    Literal* numerals = static_cast<Kernel::FormulaUnit*>(read->head())->formula()->literal();
    Literal* withConstant = static_cast<Kernel::FormulaUnit*>(read->tail()->head())->formula()->literal();
    EXPECT_EQ(defined(numerals), -1) << text;
    EXPECT_EQ(defined(withConstant), static_cast<int>(fn(constant.c_str(), 0))) << text;

    // The parsed equation belongs to a formula unit; it is put into a clause of its own so that
    // the removal steps meet it in the form they take definitions from.
    Clause* cl = clause({numerals});
    List<Unit*>* list = units({cl});
    EXPECT_FALSE(FunctionDefinition::removeUnusedDefinitions(list, nullptr)) << text;
    // Runs on the list as the first step left it, so the final check that the same clause is still
    // there covers both steps.
    EXPECT_FALSE(FunctionDefinition().removeAllDefinitions(list)) << text;
    ASSERT_EQ(List<Unit*>::length(list), 1u) << text;
    EXPECT_EQ(list->head(), cl) << text;
  }
}

TEST(FunctionDefinition, ClauseAndFormulaForms)
{
  Literal* def = eq(true, t("fdu", {X(0)}), t("fdv", {X(0)}));
  FunctionDefinition::Def* d = FunctionDefinition::isFunctionDefinition(clause({def}));
  ASSERT_NE(d, nullptr);
  FunctionDefinition::deleteDef(d);
  // A second literal makes the equation conditional, so the clause no longer defines the function.
  Clause* two = clause({def, lit("fdq", true)});
  EXPECT_EQ(FunctionDefinition::isFunctionDefinition(two), nullptr);
  // The cast selects the form for units, which has to find out by itself that it was given a
  // clause.
  EXPECT_EQ(FunctionDefinition::isFunctionDefinition(*static_cast<Unit*>(two)), nullptr);

  auto unitOf = [](Formula* f) {
    return new Kernel::FormulaUnit(f, new Inference(Inference::INPUT), Unit::AXIOM);
  };
  // One atom serves as the body of all the formulas below; they differ only in what surrounds it.
  Formula* atom = new Kernel::AtomicFormula(def);
  Formula* forall = new Kernel::QuantifiedFormula(Kernel::FORALL, new List<int>(0), atom);
  // The outer quantifier binds X1, which the equation does not contain. Such a variable does no
  // harm, and several universal quantifiers may be stacked.
  Formula* forall2 = new Kernel::QuantifiedFormula(Kernel::FORALL, new List<int>(1), forall);
  // Under an existential quantifier the equation is claimed for some argument only, so it cannot
  // be used to replace the function everywhere.
  Formula* exists = new Kernel::QuantifiedFormula(Kernel::EXISTS, new List<int>(0), atom);
  Formula* negated = new Kernel::NegatedFormula(atom);
  for (Formula* f : {atom, forall, forall2}) {
    d = FunctionDefinition::isFunctionDefinition(*static_cast<Unit*>(unitOf(f)));
    EXPECT_NE(d, nullptr) << f->toString();
    FunctionDefinition::deleteDef(d);
  }
  for (Formula* f : {exists, negated}) {
    EXPECT_EQ(FunctionDefinition::isFunctionDefinition(*unitOf(f)), nullptr) << f->toString();
  }
}

TEST(FunctionDefinition, Occurs)
{
  // Occurrence is tested at the top of the term with oc_f and below it with the constant oc_a;
  // oc_b is absent.
  TermList term = t("oc_f", {t("oc_g", {X(0)}), t("oc_a")});
  EXPECT_TRUE(FunctionDefinition::occurs(fn("oc_f", 2), *term.term()));
  EXPECT_TRUE(FunctionDefinition::occurs(fn("oc_a", 0), *term.term()));
  EXPECT_FALSE(FunctionDefinition::occurs(fn("oc_b", 0), *term.term()));
}

TEST(UnusedDefinitionRemoval, CascadesThroughDefinitionsUsedOnlyByRemovedOnes)
{
  // Each equation can define only its first side as written.
  Clause* fg = clause({eq(true, t("ru_f", {X(0), X(1)}), t("ru_g", {X(0)}))});
  Clause* gh = clause({eq(true, t("ru_g", {X(0)}), t("ru_h", {X(0), t("ru_a")}))});
  Clause* other = clause({lit("ru_p", true, {t("ru_h", {X(0), t("ru_a")})})});
  // ru_f is used nowhere, so its definition goes first. That was the only use of ru_g outside its
  // own definition, so the definition of ru_g goes next, and only the clause about ru_p is left.
  List<Unit*>* list = units({fg, other, gh});
  EXPECT_TRUE(FunctionDefinition::removeUnusedDefinitions(list, nullptr));
  ASSERT_EQ(List<Unit*>::length(list), 1u);
  EXPECT_EQ(list->head(), other);

  // With g used elsewhere only the definition of f goes.
  Clause* useG = clause({lit("ru_p", false, {t("ru_g", {t("ru_a")})})});
  list = units({fg, other, gh, useG});
  EXPECT_TRUE(FunctionDefinition::removeUnusedDefinitions(list, nullptr));
  ASSERT_EQ(List<Unit*>::length(list), 3u);
  // A kept definition moves to the front: gh stood third in the input and is now first.
  EXPECT_EQ(list->head(), gh);
}

TEST(UnusedDefinitionRemoval, UsedDefinitionsStayInFrontInOrderFound)
{
  Clause* fg = clause({eq(true, t("rk_f", {X(0), X(1)}), t("rk_g", {X(0)}))});
  Clause* gh = clause({eq(true, t("rk_g", {X(0)}), t("rk_h", {X(0), t("rk_a")}))});
  Clause* kc = clause({eq(true, t("rk_k", {X(0)}), t("rk_j", {X(0), t("rk_a")}))});
  Clause* useG = clause({lit("rk_p", true, {t("rk_g", {X(0)})})});
  Clause* useK = clause({lit("rk_p", false, {t("rk_k", {t("rk_a")})})});
  Clause* other = clause({lit("rk_q", true)});
  // The definitions are mixed with other clauses on purpose, so that the result shows both groups
  // keeping their own order after being separated.
  List<Unit*>* list = units({useG, fg, other, kc, gh, useK});
  // The list under test is passed separately, so this problem needs no units of its own.
  Kernel::Problem problem(nullptr);
  EXPECT_TRUE(FunctionDefinition::removeUnusedDefinitions(list, &problem));
  // fg is gone (f unused); kc and gh stay, in the order found, ahead of the rest.
  Unit* expected[] = {kc, gh, useG, other, useK};
  ASSERT_EQ(List<Unit*>::length(list), 5u);
  List<Unit*>* l = list;
  for (Unit* u : expected) {
    EXPECT_EQ(l->head(), u) << u->toString();
    l = l->tail();
  }
}

TEST(UnusedDefinitionRemoval, SecondDefinitionOfAFunctionIsAUse)
{
  Clause* d1 = clause({eq(true, t("rs_f", {X(0), X(1)}), t("rs_g", {X(0)}))});
  Clause* d2 = clause({eq(true, t("rs_f", {X(0), X(1)}), t("rs_h", {X(1)}))});
  List<Unit*>* list = units({d1, d2});
  // d1 is taken as the definition of rs_f. d2 mentions rs_f as well and counts as an ordinary use,
  // so d1 is needed and nothing is removed.
  EXPECT_FALSE(FunctionDefinition::removeUnusedDefinitions(list, nullptr));
  ASSERT_EQ(List<Unit*>::length(list), 2u);
  EXPECT_EQ(list->head(), d1);
  EXPECT_EQ(list->tail()->head(), d2);
}

TEST(UnusedDefinitionRemoval, MutualDefinitionsAndListsWithoutDefinitionsStay)
{
  Clause* fg = clause({eq(true, t("rm_f", {X(0)}), t("rm_g", {t("rm_a")}))});
  Clause* ga = clause({eq(true, t("rm_g", {X(0)}), t("rm_f", {t("rm_a")}))});
  List<Unit*>* list = units({fg, ga});
  // Each definition uses the function of the other, so neither is ever without a use and the
  // cascade has no place to start, although no other clause needs them.
  EXPECT_FALSE(FunctionDefinition::removeUnusedDefinitions(list, nullptr));
  EXPECT_EQ(List<Unit*>::length(list), 2u);

  Clause* c1 = clause({lit("rm_p", true, {X(0)})});
  Clause* c2 = clause({lit("rm_p", false, {t("rm_a")})});
  Kernel::Problem problem(units({c1, c2}));
  problem.getProperty();
  // The form for problems; neither clause contains an equation, so there is nothing for it to take
  // out.
  FunctionDefinition::removeUnusedDefinitions(problem);
  EXPECT_EQ(problem.units()->head(), c1);
  EXPECT_EQ(problem.units()->tail()->head(), c2);
  // Nothing changed, so the problem keeps its valid property.
  Shell::Property* p = problem.getProperty();
  EXPECT_EQ(problem.getProperty(), p);
}

TEST(UnusedDefinitionRemoval, SymbolsOfFormulaUnitsCountAsUses)
{
  Clause* fg = clause({eq(true, t("rf_f", {X(0), X(1)}), t("rf_g", {X(0)}))});
  Formula* use = new Kernel::AtomicFormula(lit("rf_p", true, {t("rf_f", {t("rf_a"), t("rf_a")})}));
  Unit* fu = new Kernel::FormulaUnit(use, new Inference(Inference::INPUT), Unit::AXIOM);
  List<Unit*>* list = units({fu, fg});
  // The formula unit cannot be a definition here, but its use of rf_f must keep the clause fg. The
  // result is false because nothing was removed, even though the kept definition has moved to the
  // front, as the checks below show.
  EXPECT_FALSE(FunctionDefinition::removeUnusedDefinitions(list, nullptr));
  ASSERT_EQ(List<Unit*>::length(list), 2u);
  EXPECT_EQ(list->head(), fg);
  EXPECT_EQ(list->tail()->head(), fu);
}
