// Removal of unused predicate definitions and pure predicates: which units are
// definitions, deletion and weakening of unused ones, fixing pure predicates,
// the cascade between the two, the trace lines and the counters.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/PredicateDefinition.hpp"
#include "Shell/Statistics.hpp"

#include "FormulaBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace FormulaBuilders;
using Lib::env;
using Shell::PredicateDefinition;

namespace {

typedef Lib::List<Unit*> UnitList;

// Copies the unit pointers into a vector, so a snapshot taken before a run survives later changes
// to the list and can be compared by identity.
std::vector<Unit*> toVector(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

UnitList* parse(const char* text)
{
  std::istringstream in(text);
  return Parse::TPTP::parse(in);
}

/** The formula text of a formula unit. */
std::string formulaText(Unit* u)
{
  // The cast is unchecked, so callers must pass a unit that is not a clause.
  return static_cast<FormulaUnit*>(u)->formula()->toString().c_str();
}

// What one run did. The vectors hold pointers, so equal entries in before and after mean that the
// same unit object was kept, not a rebuilt copy. The two counts cover this run alone.
struct Outcome {
  std::vector<Unit*> before;
  std::vector<Unit*> after;
  std::string printed;
  unsigned unusedDefs;
  unsigned pure;
};

/** Runs the removal on the parsed problem, optionally with tracing. */
Outcome run(Kernel::Problem& prb, bool trace = false)
{
  Outcome r;
  // The snapshot has to be taken before the removal, which changes the problem's list.
  r.before = toVector(prb.units());
  // The counters in env.statistics add up over the whole process, so the result is the difference
  // across the run.
  unsigned unusedBefore = env.statistics->unusedPredicateDefinitions;
  unsigned pureBefore = env.statistics->purePredicates;
  if (trace) {
    env.options->set("show_preprocessing", "on");
    testing::internal::CaptureStdout();
  }
  {
    // The object is created and destroyed inside the capture, so trace lines from its construction
    // are recorded as well as those from the removal.
    PredicateDefinition pd(false);
    pd.removeUnusedDefinitionsAndPurePredicates(prb);
  }
  if (trace) {
    r.printed = testing::internal::GetCapturedStdout();
    // Tracing is switched off again because env.options is shared with the tests that follow.
    env.options->set("show_preprocessing", "off");
  }
  r.after = toVector(prb.units());
  r.unusedDefs = env.statistics->unusedPredicateDefinitions - unusedBefore;
  r.pure = env.statistics->purePredicates - pureBefore;
  return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(PredicateDefinition, UnusedDefinitionIsRemovedWithTrace)
{
  // pd1_p occurs nowhere outside its definition, so the definition can go. pd1_r occurs with both
  // signs, which keeps the clause. pd1_q loses its last occurrence with the definition but is not
  // counted as pure.
  Kernel::Problem prb(parse("fof(d,axiom,![X]:(pd1_p(X) <=> pd1_q(X))).\n"
                            "cnf(c1,axiom,pd1_r(a) | ~pd1_r(b)).\n"));
  Outcome r = run(prb, true);
  ASSERT_EQ(r.after.size(), 1u);
  EXPECT_EQ(r.after[0], r.before[1]);
  EXPECT_EQ(r.unusedDefs, 1u);
  EXPECT_EQ(r.pure, 0u);
  EXPECT_TRUE(contains(r.printed, "[PP] pred marked for removing unused predicate definition: pd1_p\n"));
  EXPECT_TRUE(contains(r.printed, "[PP] definition " + std::string(r.before[0]->toString().c_str()) + " removed\n"));
  EXPECT_TRUE(contains(r.printed, "[PP] pred marked as built-in: =\n"));
  // The counts before and after the queues ran.
  EXPECT_TRUE(contains(r.printed, "pd1_p: +(0) -(0) 0(1)\n"));
  EXPECT_TRUE(contains(r.printed, "pd1_p: +(0) -(0) 0(0)\n") == false);
}

// A cascade: pd2_p has no use, so d goes; that leaves pd2_q with its positive occurrence in c1, so
// it is fixed to true and c1 is satisfied. pd2_r still occurs with both signs in c2 and c3, which
// stay.
TEST(PredicateDefinition, RemovedDefinitionMakesItsBodyPure)
{
  Kernel::Problem prb(parse("fof(d,axiom,![X]:(pd2_p(X) <=> pd2_q(X))).\n"
                            "cnf(c1,axiom,pd2_q(a) | pd2_r(a)).\n"
                            "cnf(c2,axiom,~pd2_r(b)).\n"
                            "cnf(c3,axiom,pd2_r(c)).\n"));
  Outcome r = run(prb);
  EXPECT_EQ(r.unusedDefs, 1u);
  EXPECT_EQ(r.pure, 1u);
  ASSERT_EQ(r.after.size(), 2u);
  EXPECT_EQ(r.after[0], r.before[2]);
  EXPECT_EQ(r.after[1], r.before[3]);
  // Starts with the opposite of the expected value, so the check passes only if find really writes
  // the result.
  bool value = false;
  EXPECT_TRUE(prb.trivialPredicates().find(pred("pd2_q", 1), value));
  EXPECT_TRUE(value);
}

// When the head is used with one sign, one direction of the equivalence is enough. With pd3_p1(a)
// the kept half is p => q, with ~pd3_p2(a) it is q => p. For the head ~p used as p(a), q => ~p
// remains.
TEST(PredicateDefinition, DefinitionUsedWithOnePolarityIsWeakened)
{
  struct Case {
    bool headPositive;
    const char* use;
    const char* expected;
  };
  // The body predicate occurs both ways elsewhere, so it never becomes pure.
  int n = 0;
  for (auto c : std::initializer_list<Case>{
         {true, "pd3_p%d(a)", "! [X0] : (pd3_p%d(X0) => pd3_q%d(X0))"},
         {true, "~pd3_p%d(a)", "! [X0] : (pd3_q%d(X0) => pd3_p%d(X0))"},
         {false, "pd3_p%d(a)", "! [X0] : (pd3_q%d(X0) => ~pd3_p%d(X0))"}}) {
    // The number gives each row predicates of its own, so occurrences from one row never mix with
    // another's.
    n++;
    char p[40], q[40], use[200], expected[200];
    snprintf(p, sizeof(p), "pd3_p%d", n);
    snprintf(q, sizeof(q), "pd3_q%d", n);
    snprintf(use, sizeof(use), c.use, n);
    // The expected text names two predicates, hence the number is passed twice.
    snprintf(expected, sizeof(expected), c.expected, n, n);
    std::string text = std::string("cnf(c1,axiom,") + use + ").\ncnf(c2,axiom," + q + "(b)).\ncnf(c3,axiom,~" + q +
                       "(c)).\n";
    // The definition is built directly so that its head can be a negative literal; the clauses
    // around it come from text.
    FormulaUnit* def = unitOf(Forall({0}, Iff(atom(lit(p, c.headPositive, {X(0)})), pa(q, {X(0)}))));
    // Putting the definition at the front makes after[0] its replacement, followed by the three
    // clauses, four units in total.
    Kernel::Problem prb(new UnitList(def, parse(text.c_str())));
    Outcome r = run(prb);
    EXPECT_EQ(r.unusedDefs, 1u) << expected;
    EXPECT_EQ(r.pure, 0u) << expected;
    ASSERT_EQ(r.after.size(), 4u) << expected;
    Unit* impl = r.after[0];
    ASSERT_FALSE(impl->isClause());
    EXPECT_EQ(formulaText(impl), expected);
    EXPECT_EQ(impl->inference()->rule(), Inference::UNUSED_PREDICATE_DEFINITION_REMOVAL);
    // The weakened unit is a new object that records the definition as its single premise and
    // takes over its input type.
    EXPECT_EQ(onlyPremise(impl), def);
    EXPECT_EQ(impl->inputType(), def->inputType());
  }
}

TEST(PredicateDefinition, DefinitionUsedBothWaysOrTwiceIsKept)
{
  // pd4_p is used with both signs, so both directions of the equivalence are needed and the unit
  // stays untouched.
  Kernel::Problem both(parse("fof(d,axiom,![X]:(pd4_p(X) <=> pd4_q(X))).\n"
                             "cnf(c1,axiom,pd4_p(a) | ~pd4_p(b)).\n"
                             "cnf(c2,axiom,pd4_q(a) | ~pd4_q(b)).\n"));
  Outcome r = run(both);
  EXPECT_EQ(r.after, r.before);
  EXPECT_EQ(r.unusedDefs, 0u);

  // pd5_p has two defining equivalences and no other use. Neither is removed, since each is a use
  // of pd5_p as far as the other is concerned.
  Kernel::Problem twice(parse("fof(d1,axiom,![X]:(pd5_p(X) <=> pd5_q(X))).\n"
                              "fof(d2,axiom,![X]:(pd5_p(X) <=> pd5_r(X))).\n"
                              "cnf(c1,axiom,pd5_q(a) | ~pd5_q(b) | pd5_r(a) | ~pd5_r(b)).\n"));
  r = run(twice);
  EXPECT_EQ(r.after, r.before);
  EXPECT_EQ(r.unusedDefs, 0u);
}

TEST(PredicateDefinition, WhichFormulasAreDefinitions)
{
  // Head and body are handed to tryGetDef separately, together with the unit they come from.
  struct Case {
    Literal* head;
    Formula* body;
    bool isDef;
  };
  TermList x = X(0), y = X(1);
  // The third and fourth heads have a repeated and a compound argument. pd6_r(X0,X1) has X1 free,
  // which the head lacks; binding it with Exists makes the same body acceptable. The sixth body
  // mentions pd6_p itself, and the last head is an equality.
  std::vector<Case> cases{
         {lit("pd6_p", true, {x}), pa("pd6_q", {x}), true},
         {lit("pd6_p", false, {x}), pa("pd6_q", {x}), true},
         {lit("pd6_p", true, {x, x}), pa("pd6_q", {x}), false},
         {lit("pd6_p", true, {t("pd6_f", {x})}), pa("pd6_q", {x}), false},
         {lit("pd6_p", true, {x}), pa("pd6_r", {x, y}), false},
         {lit("pd6_p", true, {x}), Or({pa("pd6_q", {x}), Not(pa("pd6_p", {x}))}), false},
         {lit("pd6_p", true, {x}), Exists({1}, pa("pd6_r", {x, y})), true},
         {Literal::createEquality(true, x, y, 0), pa("pd6_q", {x, y}), false}};
  // Every predicate exists before the object is made.
  PredicateDefinition pd(false);
  for (const Case& c : cases) {
    // Both variables are quantified in every row, so X1 is bound even where the head does not use
    // it; that extra variable does not spoil a definition.
    Formula* f = Forall({0, 1}, Iff(atom(c.head), c.body));
    FormulaUnit* u = unitOf(f);
    EXPECT_EQ(pd.tryGetDef(c.head, c.body, u), c.isDef) << f->toString();
  }
}

TEST(PredicateDefinition, NestedOrConjoinedEquivalencesAreNoDefinitions)
{
  // pd7_p and pd7_r have no other use, yet their equivalences stay: one sits below a second
  // quantifier, the other inside a conjunction.
  Kernel::Problem prb(parse("fof(d1,axiom,![X]:![Y]:(pd7_p(X) <=> pd7_q(X))).\n"
                            "fof(d2,axiom,(![X]:(pd7_r(X) <=> pd7_s(X))) & pd7_t).\n"));
  Outcome r = run(prb);
  EXPECT_EQ(r.unusedDefs, 0u);
  EXPECT_EQ(r.pure, 1u); // only pd7_t: every other atom is neutral
  ASSERT_EQ(r.after.size(), 2u);
  EXPECT_EQ(r.after[0], r.before[0]);
  // The conjunction loses its true member and leaves the equivalence node itself.
  Formula* conj = static_cast<FormulaUnit*>(r.before[1])->formula();
  ASSERT_EQ(conj->connective(), AND);
  EXPECT_EQ(static_cast<FormulaUnit*>(r.after[1])->formula(), conj->args()->head());
}

TEST(PredicateDefinition, PurePredicateIsFixedInClausesAndFormulas)
{
  // pd8_p occurs positively in c1 and f1, so it becomes true: c1 is satisfied and f1 shrinks to
  // pd8_r(c). pd8_r has both signs through c2, and f2 keeps pd8_s from becoming pure.
  Kernel::Problem prb(parse("cnf(c1,axiom,pd8_p(a) | pd8_r(a)).\n"
                            "cnf(c2,axiom,~pd8_r(b)).\n"
                            "fof(f1,axiom,pd8_r(c) & (pd8_p(c) | pd8_s)).\n"
                            "fof(f2,axiom,pd8_s | ~pd8_s).\n"));
  Outcome r = run(prb);
  EXPECT_EQ(r.pure, 1u);
  EXPECT_EQ(r.unusedDefs, 0u);
  ASSERT_EQ(r.after.size(), 3u);
  EXPECT_EQ(r.after[0], r.before[1]);
  Unit* f1 = r.after[1];
  EXPECT_EQ(formulaText(f1), "pd8_r(c)");
  // The rewritten formula is a new unit with the rule for pure predicates, the input unit as its
  // single premise and an unchanged input type.
  EXPECT_EQ(f1->inference()->rule(), Inference::PURE_PREDICATE_REMOVAL);
  EXPECT_EQ(onlyPremise(f1), r.before[2]);
  EXPECT_EQ(f1->inputType(), r.before[2]->inputType());
  EXPECT_EQ(r.after[2], r.before[3]);
  bool value = false;
  EXPECT_TRUE(prb.trivialPredicates().find(pred("pd8_p", 1), value));
  EXPECT_TRUE(value);
}

TEST(PredicateDefinition, FormulaBecomingFalseStaysAndTrueGoes)
{
  // With pd9_p true, f1 folds to $false and must stay, because it makes the problem unsatisfiable;
  // f2 folds to $true and is dropped. f3 gives pd9_q both signs.
  Kernel::Problem prb(parse("fof(f1,axiom,pd9_p(a) & $false).\n"
                            "fof(f2,axiom,pd9_p(b) | pd9_q).\n"
                            "fof(f3,axiom,pd9_q | ~pd9_q).\n"));
  Outcome r = run(prb, true);
  EXPECT_EQ(r.pure, 1u);
  ASSERT_EQ(r.after.size(), 2u);
  EXPECT_EQ(formulaText(r.after[0]), "$false");
  EXPECT_EQ(r.after[1], r.before[2]);
  bool value = false;
  EXPECT_TRUE(prb.trivialPredicates().find(pred("pd9_p", 1), value));
  EXPECT_TRUE(value);
  // The count +(2) covers the occurrences in f1 and f2 before either is rewritten.
  EXPECT_TRUE(contains(r.printed, "[PP] pd9_p: +(2) -(0) 0(0) to be replaced by $true\n"));
  EXPECT_TRUE(contains(r.printed, "unit " + std::string(r.before[1]->toString().c_str()) + " replaced by "));
  EXPECT_TRUE(contains(r.printed, "unit " + std::string(r.before[0]->toString().c_str()) + " replaced by "));
}

TEST(PredicateDefinition, NeutralAndBuiltInPredicatesAreNeverPure)
{
  // pdx_r occurs with one sign and would be pure without the prefix, which stays set over both
  // parsing and removal. The <~> makes pd10_p and pd10_q neutral, and equality is built in.
  env.options->set("protected_prefix", "pdx_");
  Kernel::Problem prb(parse("fof(f1,axiom,pd10_p <~> pd10_q).\n"
                            "cnf(c1,axiom,pdx_r(a)).\n"
                            "cnf(c2,axiom,a = b).\n"));
  Outcome r = run(prb);
  env.options->set("protected_prefix", "");
  EXPECT_EQ(r.pure, 0u);
  EXPECT_EQ(r.after, r.before);
}

TEST(PredicateDefinition, EmptyProblemChangesNothing)
{
  Kernel::Problem prb;
  Outcome r = run(prb, true);
  EXPECT_TRUE(r.after.empty());
  // Position 0 means that the line about equality is the first output, even though there are no
  // units.
  EXPECT_EQ(r.printed.find("[PP] pred marked as built-in: ="), 0u);
  EXPECT_FALSE(contains(r.printed, "marked for removing"));
}

TEST(PredicateDefinition, StateText)
{
  // The negative count is not set here and prints as 0, so a fresh PredData starts from zero.
  PredicateDefinition::PredData d;
  d.pred = pred("pd11_p", 1);
  d.pos = 2;
  d.neutral = 1;
  EXPECT_EQ(d.stateToString(), "pd11_p: +(2) -(0) 0(1)");
}

// Its shared terms, tens of megabytes, stay until the process ends.
TEST(PredicateDefinition, DeepFormulasDoNotExhaustTheStack)
{
  RUN_IN_A_FRESH_PROCESS();
  Formula* f = pa("pd12_p", {t("pd12_a")});
  // Each round adds two negations, so 400000 of them end up around pd12_p(a). The number is even,
  // so the atom counts as positive and is pure.
  for (int i = 0; i < 200000; i++) {
    f = Not(Not(f));
  }
  FormulaUnit* u = unitOf(And({f, prop("pd12_q"), Not(prop("pd12_q"))}));
  UnitList* units = new UnitList(u, nullptr);
  PredicateDefinition pd(false);
  // This overload works on a bare unit list without a Problem and updates the caller's list.
  pd.removeUnusedDefinitionsAndPurePredicates(units);
  ASSERT_NE(units, nullptr);
  Formula* g = static_cast<FormulaUnit*>(units->head())->formula();
  // pd12_p becomes true and drops out of the conjunction; pd12_q and its negation remain, two of
  // the three members.
  EXPECT_EQ(g->connective(), AND);
  EXPECT_EQ(length(g->args()), 2u);
}

TEST(PredicateDefinition, NegativelyPurePredicateIsFixedToFalse)
{
  // ~pd13_p occurs in c1 and c3, so fixing pd13_p to false satisfies both. That removes the
  // positive occurrences of pd13_r, and c2 goes in the second step.
  Kernel::Problem prb(parse("cnf(c1,axiom,~pd13_p(a) | pd13_r(a)).\n"
                            "cnf(c2,axiom,~pd13_r(b)).\n"
                            "cnf(c3,axiom,pd13_r(c) | ~pd13_p(c)).\n"));
  Outcome o = run(prb, true);
  // pd13_r then occurs negatively only and goes as well.
  EXPECT_EQ(o.pure, 2u);
  EXPECT_TRUE(contains(o.printed, "[PP] pd13_p: +(0) -(2) 0(0) to be replaced by $false\n"));
  // Starts as true, so that the false expected below must come from find.
  bool value = true;
  EXPECT_TRUE(prb.trivialPredicates().find(pred("pd13_p", 1), value));
  EXPECT_FALSE(value);
  EXPECT_TRUE(contains(o.printed, "[PP] pd13_r: +(0) -(1) 0(0) to be replaced by $false\n"));
  EXPECT_TRUE(o.after.empty());
}

TEST(PredicateDefinition, RemovingAPurePredicateMakesADefinitionUnused)
{
  // pd14_s is pure, so c1 goes, and with it the positive use of pd14_p. The negative use in c2
  // remains, which needs q => p alone. pd14_q and pd14_r occur with both signs and stay.
  Kernel::Problem prb(parse("fof(d,axiom,![X]:(pd14_p(X) <=> pd14_q(X))).\n"
                            "cnf(c1,axiom,pd14_p(a) | pd14_s(a)).\n"
                            "cnf(c2,axiom,~pd14_p(b) | pd14_r(b)).\n"
                            "cnf(c3,axiom,~pd14_r(c)).\n"
                            "cnf(c4,axiom,pd14_q(d) | ~pd14_q(e)).\n"));
  Outcome o = run(prb);
  EXPECT_EQ(o.pure, 1u);
  EXPECT_EQ(o.unusedDefs, 1u);
  ASSERT_EQ(o.after.size(), 4u);
  EXPECT_EQ(formulaText(o.after[0]), "! [X0] : (pd14_q(X0) => pd14_p(X0))");
  EXPECT_EQ(o.after[1], o.before[2]);
  EXPECT_EQ(o.after[2], o.before[3]);
  EXPECT_EQ(o.after[3], o.before[4]);
}

TEST(PredicateDefinition, AUnitWithManyPurePredicatesIsRewrittenOnce)
{
  // 2000 pure atoms in one conjunction: the unit is rewritten once for all of
  // them, straight from the input unit, not once per predicate.
  std::string text = "fof(f1,axiom,pd14_q";
  for (int i = 0; i < 2000; i++) {
    text += " & pd14_p" + std::to_string(i);
  }
  // pd14_q gets a negative occurrence here and pd14_r occurs with both signs, so the 2000 numbered
  // atoms are the pure ones.
  text += ").\ncnf(c1,axiom,~pd14_q | pd14_r).\ncnf(c2,axiom,~pd14_r).\n";
  Kernel::Problem prb(parse(text.c_str()));
  Outcome r = run(prb);
  EXPECT_EQ(r.pure, 2000u);
  ASSERT_EQ(r.after.size(), 3u);
  EXPECT_EQ(formulaText(r.after[0]), "pd14_q");
  // The single premise is the input unit itself, which shows that no chain of intermediate units
  // was built.
  EXPECT_EQ(onlyPremise(r.after[0]), r.before[0]);
  EXPECT_EQ(r.after[1], r.before[1]);
  EXPECT_EQ(r.after[2], r.before[2]);
}
