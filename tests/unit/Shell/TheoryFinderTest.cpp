// The theory finder: each recognised law on an example (equations in both
// orientations, clause literals in any order), the near misses that differ in
// one symbol or arity, the property bits, and the counting of search().
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Property.hpp"
#include "Shell/TheoryFinder.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Formula;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Unit;
using Lib::List;
using Shell::Property;
using Shell::TheoryFinder;

namespace {

/** An equation with its sides stored exactly in the order given. */
Literal* eq(TermList a, TermList b, bool positive = true)
{
  // Symbol 0 with two arguments is equality. Filling the argument array by hand puts a at place 0
  // and b at place 1, and both the swapped-side cases and the refusals of the list constructor
  // test depend on that placing.
  TermList args[2] = {a, b};
  return Literal::create(0, 2, positive, false, args);
}

// A pointer to member lets each table row name the one matcher it is meant for, which the loops
// call as (finder.*c.test)(c.lit).
typedef bool (TheoryFinder::*LiteralTest)(const Literal*);

// The symbol names are made up, so a law found on them can only have been found from the shape of
// the terms: which symbols repeat and where the variables stand.
TermList f2(TermList a, TermList b) { return t("tf_f", {a, b}); }
TermList g2(TermList a, TermList b) { return t("tf_g", {a, b}); }
TermList app(TermList a, TermList b) { return t("tf_app", {a, b}); }

} // namespace

TEST(TheoryFinder, RecognisesTheAlgebraicLaws)
{
  TermList x = X(0), y = X(1), z = X(2);
  TermList e = t("tf_e");
  auto i = [](TermList a) { return t("tf_i", {a}); };
  auto n = [](TermList a) { return t("tf_n", {a}); };
  struct Case { const char* name; LiteralTest test; Literal* lit; };
  // Both pointers can be null because the matchers are called directly: there is no unit list to
  // search and no property object to mark.
  TheoryFinder finder(nullptr, nullptr);
  // Each row pairs a literal with its own matcher. For commutativity, f(x,y) = f(y,x) and the same
  // equation with its sides exchanged must both be accepted, and so must f(x,x) = f(x,x), where
  // the two variables coincide.
  for (auto c : std::initializer_list<Case>{
         {"commutativity", &TheoryFinder::matchC, eq(f2(x, y), f2(y, x))},
         {"commutativity, sides swapped", &TheoryFinder::matchC, eq(f2(y, x), f2(x, y))},
         {"commutativity of one variable", &TheoryFinder::matchC, eq(f2(x, x), f2(x, x))},
         {"associativity", &TheoryFinder::matchA, eq(f2(f2(x, y), z), f2(x, f2(y, z)))},
         {"associativity reversed", &TheoryFinder::matchA, eq(f2(x, f2(y, z)), f2(f2(x, y), z))},
         {"idempotence", &TheoryFinder::matchIdempotence, eq(f2(x, x), x)},
         {"left inverse", &TheoryFinder::matchLeftInverse, eq(f2(i(x), x), e)},
         {"right inverse", &TheoryFinder::matchRightInverse, eq(f2(x, i(x)), e)},
         {"left identity", &TheoryFinder::matchLeftIdentity, eq(f2(e, x), x)},
         {"right identity", &TheoryFinder::matchRightIdentity, eq(x, f2(x, e))},
         {"left distributivity", &TheoryFinder::matchLeftDistributivity,
          eq(f2(g2(x, y), z), g2(f2(x, z), f2(y, z)))},
         {"right distributivity", &TheoryFinder::matchRightDistributivity,
          eq(f2(x, g2(y, z)), g2(f2(x, y), f2(x, z)))},
         {"associator", &TheoryFinder::matchAssociator,
          eq(t("tf_as", {x, y, z}), g2(t("tf_h", {t("tf_h", {x, y}), z}), n(t("tf_h", {x, t("tf_h", {y, z})}))))},
         {"commutator", &TheoryFinder::matchCommutator, eq(f2(x, y), g2(t("tf_h", {y, x}), n(t("tf_h", {x, y}))))},
         {"absorption", &TheoryFinder::matchAbsorption, eq(f2(x, g2(x, y)), x)},
         {"left alternative", &TheoryFinder::matchAlternative, eq(f2(f2(x, x), y), f2(x, f2(x, y)))},
         {"right alternative", &TheoryFinder::matchAlternative, eq(f2(f2(x, y), y), f2(x, f2(y, y)))},
         {"Robbins", &TheoryFinder::matchRobbins, eq(n(g2(n(g2(x, y)), n(g2(x, n(y))))), x)},
         {"Robbins, second form", &TheoryFinder::matchRobbins, eq(n(g2(n(g2(x, y)), n(g2(n(x), y)))), y)}}) {
    // The named matcher must accept the literal itself. The matchAll check after it shows that the
    // law can also be reached through the common entry point, though its result does not tell
    // which law matched.
    EXPECT_TRUE((finder.*c.test)(c.lit)) << c.name << ": " << c.lit->toString();
    EXPECT_TRUE(finder.matchAll(c.lit)) << c.name << ": " << c.lit->toString();
  }
}

TEST(TheoryFinder, RefusesTheNearMisses)
{
  TermList x = X(0), y = X(1), z = X(2), w = X(3);
  struct Case { const char* name; LiteralTest test; Literal* lit; };
  TheoryFinder finder(nullptr, nullptr);
  // Each row spoils one condition of a law. In the self-distributivity row f(f(x,y),z) =
  // f(f(x,z),f(y,z)) has the right shape and variables, but f stands where a second symbol is
  // required; in the idempotence row f(x,x) = y has only the wrong variable on the right.
  for (auto c : std::initializer_list<Case>{
         {"ternary commutativity", &TheoryFinder::matchC, eq(t("tf_f", {x, y, w}), t("tf_f", {y, x, w}))},
         {"commutativity of two symbols", &TheoryFinder::matchC, eq(f2(x, y), g2(y, x))},
         {"associativity of two symbols", &TheoryFinder::matchA, eq(f2(f2(x, y), z), g2(x, g2(y, z)))},
         {"distributivity over itself", &TheoryFinder::matchLeftDistributivity,
          eq(f2(f2(x, y), z), f2(f2(x, z), f2(y, z)))},
         {"idempotence with another variable", &TheoryFinder::matchIdempotence, eq(f2(x, x), y)},
         {"a plain equation", &TheoryFinder::matchC, eq(f2(x, y), f2(x, y))}}) {
    // Only the matcher named in the row is asked, since refusal by one law says nothing about the
    // others. The ternary case is put to matchAll separately below.
    EXPECT_FALSE((finder.*c.test)(c.lit)) << c.name << ": " << c.lit->toString();
  }
  EXPECT_FALSE(finder.matchAll(eq(t("tf_f", {x, y, w}), t("tf_f", {y, x, w}))));
  // A negative literal is never offered to the literal programs.
  Literal* negated = eq(f2(x, y), f2(y, x), false);
  // The polarity is not tested by matchC, which accepts the negated equation for its shape alone.
  // The refusal comes from matchAll, so a caller that uses a matcher directly has to look at the
  // sign itself.
  EXPECT_TRUE(finder.matchC(negated));
  EXPECT_FALSE(finder.matchAll(negated));
}

TEST(TheoryFinder, CombinatorsSetTheirBits)
{
  TermList x = X(0), y = X(1), z = X(2);
  struct Case { const char* name; Literal* lit; unsigned long long bit; };
  // Application is the explicit binary symbol app, so the first row reads ((s x) y) z = (x z) (y
  // z). Only the B row expects a bit of its own; the other four share HAS_COMBINATORS.
  for (auto c : std::initializer_list<Case>{
         {"S", eq(app(app(app(t("tf_s"), x), y), z), app(app(x, z), app(y, z))), Property::HAS_COMBINATORS},
         {"B", eq(app(app(app(t("tf_b"), x), y), z), app(x, app(y, z))), Property::HAS_COMBINATOR_B},
         {"T", eq(app(app(t("tf_t"), x), y), app(y, x)), Property::HAS_COMBINATORS},
         {"O", eq(app(app(t("tf_o"), x), y), app(y, app(x, y))), Property::HAS_COMBINATORS},
         {"Q", eq(app(app(app(t("tf_q"), x), y), z), app(y, app(x, z))), Property::HAS_COMBINATORS}}) {
    // A new property object is needed for each row, because the bits are compared for equality and
    // one left by an earlier row would make the next comparison fail.
    Property p;
    List<Unit*>* units = new List<Unit*>(clause({c.lit}));
    TheoryFinder finder(units, &p);
    // The list holds a single clause, so a count of 1 means that this clause was recognised, and
    // the comparison after it shows that exactly the expected bit was set.
    EXPECT_EQ(finder.search(), 1) << c.name;
    EXPECT_EQ(p.props(), c.bit) << c.name;
  }
}

TEST(TheoryFinder, ClausePatterns)
{
  TermList x = X(0), y = X(1), z = X(2);
  // The three helpers differ only in predicate and sign: p and np build the two polarities of one
  // predicate, while q takes its sign as an argument.
  auto p = [](std::initializer_list<TermList> a) { return lit("tf_p", true, a); };
  auto np = [](std::initializer_list<TermList> a) { return lit("tf_p", false, a); };
  auto q = [](bool pos, std::initializer_list<TermList> a) { return lit("tf_q", pos, a); };
  TermList c = t("tf_c");
  TermList d = t("tf_d");
  struct Case { const char* name; Clause* clause; unsigned long long bit; };
  // The literals are deliberately shuffled. In the FLD1 row, for example, the only positive
  // literal stands second among three negative ones, so a matcher that paired literals by position
  // would miss it.
  for (auto k : std::initializer_list<Case>{
         {"subset", clause({q(true, {x, y}), p({f2(x, y), x})}), Property::HAS_SUBSET},
         {"extensionality", clause({eq(x, y), np({f2(x, y), x}), np({f2(x, y), y})}), Property::HAS_EXTENSIONALITY},
         {"condensed detachment 1", clause({np({y}), p({x}), np({f2(y, x)})}), Property::HAS_CONDENSED_DETACHMENT_1},
         {"condensed detachment 2", clause({p({x}), np({y}), np({f2(t("tf_n", {y}), x)})}),
          Property::HAS_CONDENSED_DETACHMENT_2},
         {"FLD1", clause({q(false, {x}), p({f2(g2(x, y), g2(z, y)), g2(f2(x, z), y)}), q(false, {z}), q(false, {y})}),
          Property::HAS_FLD1},
         {"FLD2", clause({lit("tf_r", true, {t("tf_u", {x}), x, c}), lit("tf_s", true, {d, x, d}), q(false, {x})}),
          Property::HAS_FLD2}}) {
    Property prop;
    List<Unit*>* units = new List<Unit*>(k.clause);
    TheoryFinder finder(units, &prop);
    EXPECT_EQ(finder.search(), 1) << k.name;
    EXPECT_EQ(prop.props(), k.bit) << k.name;
  }

  TheoryFinder finder(nullptr, nullptr);
  // FLD2 needs two different constants.
  EXPECT_FALSE(finder.matchAll(clause({lit("tf_r", true, {t("tf_u", {x}), x, c}), lit("tf_s", true, {c, x, c}),
                                       q(false, {x})})));
  // The clause length is tried on both sides of the patterns: no literals at all here, and five in
  // the next check, one more than the longest clause of the table, FLD1 with four.
  EXPECT_FALSE(finder.matchAll(clause({})));
  EXPECT_FALSE(finder.matchAll(clause({p({x}), p({y}), p({z}), p({c}), p({d})})));
  // A unit clause counts only through a positive literal.
  EXPECT_FALSE(finder.matchAll(clause({eq(f2(x, y), f2(y, x), false)})));
  // This is the same equation as in the check before with the sign turned, so the sign alone
  // decides between the two results.
  EXPECT_TRUE(finder.matchAll(clause({eq(f2(x, y), f2(y, x))})));
}

TEST(TheoryFinder, FormulaPatterns)
{
  auto p = [](TermList a, TermList b) { return atom(lit("tf_fp", true, {a, b})); };
  auto q = [](TermList a, TermList b) { return atom(lit("tf_fq", true, {a, b})); };
  // Only X0 is bound here. X1 and X2 stay free until the outer quantifiers of ext1 and ext2 bind
  // them, and both formulas share this one subformula.
  Formula* inner = Forall({0}, Iff(p(X(0), X(1)), p(X(0), X(2))));
  Formula* ext1 = Forall({1, 2}, Iff(inner, atom(eq(X(1), X(2)))));
  // Two things change against ext1: the outer connective is an implication, and the equation reads
  // X2 = X1 instead of X1 = X2. Both variants must set the same bit.
  Formula* ext2 = Forall({1, 2}, Imp(inner, atom(eq(X(2), X(1)))));
  Formula* subset = Forall({0, 1}, Iff(q(X(0), X(1)), Forall({2}, Imp(p(X(2), X(0)), p(X(2), X(1))))));
  // The last variable is the only difference from subset: p(X2,X0) => p(X2,X0) no longer mentions
  // X1, so the two sets are not compared and nothing may be reported.
  Formula* notSubset = Forall({0, 1}, Iff(q(X(0), X(1)), Forall({2}, Imp(p(X(2), X(0)), p(X(2), X(0))))));
  struct Case { const char* name; Formula* f; unsigned long long bits; };
  for (auto c : std::initializer_list<Case>{{"extensionality", ext1, Property::HAS_EXTENSIONALITY},
                                            {"extensionality by implication", ext2, Property::HAS_EXTENSIONALITY},
                                            {"subset", subset, Property::HAS_SUBSET},
                                            {"not subset", notSubset, 0}}) {
    Property prop;
    List<Unit*>* units = new List<Unit*>(new Kernel::FormulaUnit(c.f, new Inference(Inference::INPUT), Unit::AXIOM));
    TheoryFinder finder(units, &prop);
    // Zero expected bits also means a count of zero, so the refused formula must neither mark the
    // property nor be counted.
    EXPECT_EQ(finder.search(), c.bits ? 1 : 0) << c.name;
    EXPECT_EQ(prop.props(), c.bits) << c.name;
  }
}

TEST(TheoryFinder, ListConstructorsNeedTheVariableOnTheRight)
{
  TermList x = X(0);
  TermList nil = t("tf_nil");
  // This is cons(car(x), cdr(x)), the term that rebuilds x from its two parts.
  TermList cons = t("tf_cons", {t("tf_car", {x}), t("tf_cdr", {x})});
  TheoryFinder finder(nullptr, nullptr);
  // The leading quantifier is optional, as the next line shows without it. With the nil disjunct
  // first, x may stand on either side of that equation, but the cons equation needs x on its
  // right.
  EXPECT_TRUE(finder.matchListConstructors(Forall({0}, Or({atom(eq(x, nil)), atom(eq(cons, x))}))));
  EXPECT_TRUE(finder.matchListConstructors(Or({atom(eq(nil, x)), atom(eq(cons, x))})));
  EXPECT_FALSE(finder.matchListConstructors(Or({atom(eq(x, nil)), atom(eq(x, cons))})));
  // The second program has the disjuncts the other way round.
  EXPECT_TRUE(finder.matchListConstructors(Or({atom(eq(cons, x)), atom(eq(nil, x))})));
  // With the cons disjunct first, the nil equation too must have x on the right, so x = nil fails
  // here although it passes when it comes first.
  EXPECT_FALSE(finder.matchListConstructors(Or({atom(eq(cons, x)), atom(eq(x, nil))})));
  Property prop;
  TheoryFinder withProperty(nullptr, &prop);
  // The bit is set by matchAll itself, without a search and with a null unit list.
  EXPECT_TRUE(withProperty.matchAll(Or({atom(eq(x, nil)), atom(eq(cons, x))})));
  EXPECT_EQ(prop.props(), Property::HAS_LIST_CONSTRUCTORS);
}

TEST(TheoryFinder, KnownExtensionalityClauses)
{
  TermList x = X(0), y = X(1);
  TermList diff = t("tf_diff", {x, y});
  // Both reads use the same index diff(x,y), so the clause says that arrays which agree at that
  // index are equal.
  Clause* array = clause({eq(t("tf_sel", {x, diff}), t("tf_sel", {y, diff}), false), eq(x, y)});
  // The equation is written y = x here and x = y in the other two clauses; both orientations must
  // be accepted.
  Clause* set = clause({lit("tf_in", false, {t("tf_el", {x, y}), x}), lit("tf_in", false, {t("tf_el", {x, y}), y}),
                        eq(y, x)});
  Clause* subset = clause({lit("tf_sub", false, {x, y}), lit("tf_sub", false, {y, x}), eq(x, y)});
  EXPECT_TRUE(TheoryFinder::matchKnownExtensionality(array));
  EXPECT_TRUE(TheoryFinder::matchKnownExtensionality(set));
  EXPECT_TRUE(TheoryFinder::matchKnownExtensionality(subset));
  EXPECT_FALSE(TheoryFinder::matchKnownExtensionality(clause({eq(x, y)})));
  // A known clause with one literal added is refused, so the whole clause has to fit and not just
  // a part of it. The refusal after it has the right length but repeats sub(x,y) instead of
  // pairing it with sub(y,x).
  EXPECT_FALSE(TheoryFinder::matchKnownExtensionality(
      clause({lit("tf_sub", false, {x, y}), lit("tf_sub", false, {y, x}), eq(x, y), lit("tf_sub", true, {x, x})})));
  EXPECT_FALSE(TheoryFinder::matchKnownExtensionality(
      clause({lit("tf_sub", false, {x, y}), lit("tf_sub", false, {x, y}), eq(x, y)})));
}

TEST(TheoryFinder, SearchCountsEachUnitOnce)
{
  Property empty;
  // A null list is the empty problem: search must return 0 and leave the property untouched.
  TheoryFinder none(nullptr, &empty);
  EXPECT_EQ(none.search(), 0);
  EXPECT_EQ(empty.props(), 0u);

  TermList x = X(0), y = X(1);
  // Commutative and idempotent at once, and an unrelated clause.
  Property prop;
  // The list holds commutativity of f, then p(x), then idempotence of f, so the unrelated clause
  // stands between the two that count.
  List<Unit*>* units = new List<Unit*>(clause({eq(f2(x, y), f2(y, x))}),
                                       new List<Unit*>(clause({lit("tf_p", true, {x})}),
                                                       new List<Unit*>(clause({eq(f2(x, x), x)}))));
  TheoryFinder finder(units, &prop);
  // Two of the three units are recognised. The property stays 0 because neither of these laws has
  // a bit, so the count cannot be derived from the bits.
  EXPECT_EQ(finder.search(), 2);
  EXPECT_EQ(prop.props(), 0u);
}
