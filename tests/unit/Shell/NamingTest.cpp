// Formula naming: which subformulas reach the threshold and get names, the
// shape of the definitions (implication-style and equivalence), their order,
// the new unit's inference, and the cases that are left alone.
#include <gtest/gtest.h>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"

#include "Shell/Naming.hpp"
#include "Shell/Options.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Lib::env;
using Shell::Naming;

namespace {

typedef Lib::List<Unit*> UnitList;

Formula* conj3(const char* a, const char* b, const char* c) { return And({prop(a), prop(b), prop(c)}); }

// Looks the name up through the literal's functor, so expected texts can be built around names
// that are chosen only while naming runs. The formula must be an atom, as its literal is read
// without a check.
vstring predicateName(Formula* atomFormula)
{
  return env.signature->predicateSymbol(atomFormula->literal()->functor())->name();
}

TEST(Naming, DisjunctionOfConjunctionsNamesTheFirstTwo)
{
  Formula* c1 = conj3("na", "nb", "nc");
  Formula* c2 = conj3("nd", "ne", "nf");
  Formula* c3 = conj3("ng", "nh", "ni");
  FormulaUnit* in = unitOf(Or({c1, c2, c3}));
  // Distributing the input would give 3*3*3 = 27 clauses. One name leaves 1*3*3 = 9, still above
  // 8; a second leaves 1*1*3 = 3, so the third conjunction can stay.
  Naming naming(8, false);
  UnitList* defs = nullptr;
  FormulaUnit* out = naming.apply(in, defs);
  ASSERT_NE(out, in);
  ASSERT_EQ(UnitList::length(defs), 2u);

  Formula* g = out->formula();
  ASSERT_EQ(g->connective(), OR);
  ASSERT_EQ(length(g->args()), 3u);
  Formula* n1 = g->args()->head();
  Formula* n2 = g->args()->tail()->head();
  EXPECT_EQ(g->args()->tail()->tail()->head(), c3);
  ASSERT_EQ(n1->connective(), LITERAL);
  ASSERT_EQ(n2->connective(), LITERAL);
  EXPECT_EQ(predicateName(n1).substr(0, 2), "sP");
  EXPECT_EQ(n1->literal()->arity(), 0u);

  // Newest first: the second name's definition heads the list.
  FormulaUnit* d2 = static_cast<FormulaUnit*>(defs->head());
  FormulaUnit* d1 = static_cast<FormulaUnit*>(defs->tail()->head());
  // The conjunction occurs only positively, so the direction from name to conjunction is enough
  // and the definition is a disjunction, not an equivalence.
  EXPECT_EQ(d1->formula()->toString(), "~" + predicateName(n1) + " | (na & nb & nc)");
  EXPECT_EQ(d2->formula()->toString(), "~" + predicateName(n2) + " | (nd & ne & nf)");
  EXPECT_EQ(d1->inference()->rule(), Inference::PREDICATE_DEFINITION_INTRODUCTION);
  EXPECT_EQ(d1->inputType(), Unit::AXIOM);
  // The definitions exist before the unit they serve.
  EXPECT_LT(d1->number(), out->number());
  EXPECT_LT(d2->number(), out->number());

  EXPECT_EQ(out->inference()->rule(), Inference::DEFINITION_FOLDING);
  Inference* inf = out->inference();
  Inference::Iterator it = inf->iterator();
  std::vector<Unit*> premises;
  while (inf->hasNext(it)) {
    premises.push_back(inf->next(it));
  }
  // The original unit comes first, then the definitions in the same newest-first order as the defs
  // list.
  EXPECT_EQ(premises, (std::vector<Unit*>{in, d2, d1}));
}

TEST(Naming, NamesOverFreeVariablesAreQuantified)
{
  Formula* big = Or({And({pa("nv", {X(0)}), pa("nw", {X(0)}), pa("nx", {X(0)})}),
                     And({pa("nv", {X(1)}), pa("nw", {X(1)}), pa("nx", {X(1)})}),
                     And({prop("na"), prop("nb"), prop("nc")})});
  FormulaUnit* in = unitOf(Forall({0, 1}, big));
  Naming naming(8, false);
  UnitList* defs = nullptr;
  FormulaUnit* out = naming.apply(in, defs);
  ASSERT_EQ(UnitList::length(defs), 2u);
  Formula* first = out->formula()->qarg()->args()->head();
  // The quantifier binds X0 and X1, but the first disjunct uses only X0, so its name takes one
  // argument.
  EXPECT_EQ(first->literal()->arity(), 1u);
  Formula* def = static_cast<FormulaUnit*>(defs->tail()->head())->formula();
  EXPECT_EQ(def->toString(),
            "! [X0] : (~" + predicateName(first) + "(X0) | (nv(X0) & nw(X0) & nx(X0)))");
}

TEST(Naming, EquivalenceSidesGetEquivalenceDefinitions)
{
  // Below the equivalence both the disjunction and its negation count:
  // pos = 1*3 + 4*1 reaches 4 with threshold 3.
  Formula* left = Or({prop("ea"), prop("eb"), prop("ec"), prop("ed")});
  FormulaUnit* in = unitOf(Iff(left, conj3("ee", "ef", "eg")));
  Naming naming(3, false);
  UnitList* defs = nullptr;
  FormulaUnit* out = naming.apply(in, defs);
  ASSERT_NE(out, in);
  ASSERT_GE(UnitList::length(defs), 1u);
  Formula* def = static_cast<FormulaUnit*>(defs->head())->formula();
  // A side of an equivalence is used both as it stands and negated, so a one-way definition would
  // not be enough here.
  EXPECT_EQ(def->connective(), IFF);
  ASSERT_EQ(def->left()->connective(), LITERAL);
  EXPECT_EQ(predicateName(def->left()).substr(0, 2), "sP");
}

TEST(Naming, CasesLeftAlone)
{
  Naming naming(8, false);
  // Starts as a non-null dummy to show that apply resets the list even when it names nothing. The
  // pointer is only compared, never followed.
  UnitList* defs = reinterpret_cast<UnitList*>(1);
  std::vector<Formula*> big;
  // A conjunction adds up the clauses of its operands: 20 disjunctions give 20 clauses, more than
  // the threshold of 8, yet no operand multiplies another, so nothing is to be named.
  for (int i = 0; i < 20; i++) {
    big.push_back(Or({prop("la"), prop("lb")}));
  }
  FormulaList* args = nullptr;
  for (Formula* f : big) {
    args = FormulaList::push(f, args);
  }
  // The cast gives all entries of the braced list one type, without which the loop would not
  // compile.
  for (Formula* f : {static_cast<Formula*>(new JunctionFormula(AND, args)), Iff(prop("la"), prop("lb")), True(),
                     False(), And({prop("la"), Forall({0}, pa("lp", {X(0)}))})}) {
    FormulaUnit* u = unitOf(f);
    EXPECT_EQ(naming.apply(u, defs), u) << f->toString();
    EXPECT_EQ(defs, nullptr);
  }
}

TEST(Naming, TraceLinesAndPriorities)
{
  FormulaUnit* in = unitOf(Or({conj3("ta", "tb", "tc"), conj3("td", "te", "tf"), conj3("tg", "th", "ti")}));
  env.clausePriorities = new Lib::DHMap<Unit*, unsigned>();
  env.options->set("show_preprocessing", "on");
  testing::internal::CaptureStdout();
  Naming naming(8, false);
  UnitList* defs = nullptr;
  naming.apply(in, defs);
  std::string printed = testing::internal::GetCapturedStdout();
  env.options->set("show_preprocessing", "off");
  // The list holds the newest definition first, while the trace prints them as they are made, so
  // the expected text takes them from the back. The input has the 3*3*3 shape that yields two
  // definitions.
  Unit* newest = defs->head();
  Unit* oldest = defs->tail()->head();
  std::string expected = std::string("[PP] naming args: ") + in->toString().c_str() + "\n" +
                         "[PP] naming defs: " + oldest->toString().c_str() + "\n" +
                         "[PP] naming defs: " + newest->toString().c_str() + "\n";
  EXPECT_EQ(printed, expected);
  unsigned p = 0;
  EXPECT_TRUE(env.clausePriorities->find(newest, p));
  EXPECT_EQ(p, in->getPriority());
  EXPECT_TRUE(env.clausePriorities->find(oldest, p));
  // The environment is shared with the other tests, so the map must not stay behind as a dangling
  // pointer.
  delete env.clausePriorities;
  env.clausePriorities = nullptr;
}

TEST(Naming, EprPreservingModeKeepsQuantifiedFormulasWithFreeVariables)
{
  Naming epr(8, true);
  Formula* existential = Exists({1}, pa("ep", {X(0), X(1)}));
  Formula* universal = Forall({1}, pa("ep", {X(0), X(1)}));
  // X0 is free here, so Skolemising X1 in the definition would need a function of X0, which leaves
  // the EPR fragment.
  EXPECT_FALSE(epr.canBeInDefinition(existential, Naming::NAMING_TOP));
  // An equivalence also needs the direction in which the universal is negated, and there it acts
  // as an existential. Under a disjunction only the harmless direction is needed.
  EXPECT_FALSE(epr.canBeInDefinition(universal, Naming::NAMING_UNDER_EQUIVALENCE));
  EXPECT_TRUE(epr.canBeInDefinition(universal, Naming::NAMING_UNDER_DISJUNCTION));
  // With no free variables, Skolemisation yields constants only, so the existential may be named.
  EXPECT_TRUE(epr.canBeInDefinition(Exists({0, 1}, pa("ep", {X(0), X(1)})), Naming::NAMING_TOP));
  Naming plain(8, false);
  EXPECT_TRUE(plain.canBeInDefinition(existential, Naming::NAMING_TOP));
}

TEST(Naming, OperandCountsOfAJunction)
{
  Naming naming(8, false);
  FormulaList* ops = flist({prop("oa"), And({prop("ob"), prop("oc")}), Or({prop("od"), prop("oe")})});
  int pos[3];
  int neg[3];
  EXPECT_EQ(naming.apply_list(ops, Naming::NAMING_UNDER_EQUIVALENCE, pos, neg), ops);
  // One slot per operand, so the arrays must be as long as the list. Negation swaps the roles: ob
  // & oc gives 2 clauses but ~ob | ~oc only 1, and od | oe the reverse.
  EXPECT_EQ(std::vector<int>(pos, pos + 3), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(std::vector<int>(neg, neg + 3), (std::vector<int>{1, 1, 2}));
  int p = 0;
  int n = 0;
  Formula* f = Or({prop("oa"), And({prop("ob"), prop("oc")})});
  EXPECT_EQ(naming.apply_sub(f, Naming::NAMING_UNDER_DISJUNCTION, p, n), f);
  // Distributing gives (oa | ob) & (oa | oc), that is 1*2 = 2 clauses.
  EXPECT_EQ(p, 2);
}

} // namespace
