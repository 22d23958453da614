// Interpolants: refutation reshaping (negated conjectures lose their premise,
// transparent units read in a block get a coloured empty premise), the sorted
// merge of pair lists, premises seen through sliced-off units, the
// interpolants of small hand-made refutations, the refusal of an interpolant
// that names a symbol not both sides share, and how the fresh symbols of
// colour unblocking are quantified out of an interpolant (or refused).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Signature.hpp"
#include "Lib/Environment.hpp"
#include "Shell/Interpolants.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Shell::Interpolants;
using Shell::UIPair;
using Shell::UIPairList;

namespace {

// Colours are switched on for the duration of a test, and the previous flag is put back
// afterwards. The predicates ip_l and ip_r carry the left and right colour; symbols left
// uncoloured count as shared by both sides.
class InterpolantsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    _wasInUse = Lib::env.colorsInUse;
    Lib::env.colorsInUse = true;
    Lib::env.signature->predicateSymbol(pred("ip_l", 0))->addColor(COLOR_LEFT);
    Lib::env.signature->predicateSymbol(pred("ip_r", 0))->addColor(COLOR_RIGHT);
  }
  void TearDown() override { Lib::env.colorsInUse = _wasInUse; }

  // A premiseless unit as read from the input. Its block is recorded as the inherited colour,
  // independently of the colours of its symbols; COLOR_INVALID stands for no inherited colour.
  static Clause* input(std::initializer_list<Literal*> lits, Color block)
  {
    Clause* c = clause(lits, new Inference(Inference::INPUT));
    c->setInheritedColor(block);
    return c;
  }
  // The resolution step is only recorded, not checked, so the tests can join any premises under
  // any conclusion.
  static Clause* derived(std::initializer_list<Literal*> lits, Unit* p1, Unit* p2)
  {
    return clause(lits, new Inference2(Inference::RESOLUTION, p1, p2));
  }
  static std::string interpolant(Unit* refutation, Interpolants::UnitSet* slicedOff = nullptr)
  {
    // The temporaries live until the end of the return expression, so the characters are copied
    // into the result before they are freed.
    return Interpolants(slicedOff).getInterpolant(refutation)->toString().c_str();
  }
  // Reads the premises from the InferenceStore, so it shows the derivation as it stands after a
  // reshaping.
  static std::vector<Unit*> parents(Unit* u)
  {
    std::vector<Unit*> res;
    Lib::VirtualIterator<Unit*> it = InferenceStore::instance()->getParents(u);
    while (it.hasNext()) {
      res.push_back(it.next());
    }
    return res;
  }

  bool _wasInUse = false;
};

TEST(InterpolantsMergeCopy, SortedWithoutDuplicates)
{
  // Formula identities in ascending order.
  Formula* f[4];
  // The merge orders pairs by formula address, which need not follow the order of allocation.
  // std::less gives a total order even on unrelated pointers, where the built-in < does not
  // promise one.
  std::vector<Formula*> made = {prop("ip_m0"), prop("ip_m1"), prop("ip_m2"), prop("ip_m3")};
  std::sort(made.begin(), made.end(), std::less<Formula*>());
  for (int i = 0; i < 4; i++) {
    f[i] = made[i];
  }
  auto pairs = [](UIPairList* l) {
    std::vector<UIPair> v;
    for (; l; l = l->tail()) {
      v.push_back(l->head());
    }
    return v;
  };
  struct Case {
    std::vector<UIPair> dest, src, expected;
  };
  // In ascending order these are a, b, c, d: the first formula decides, and b comes before c
  // because f[0] is below f[2].
  UIPair a(f[0], f[1]), b(f[1], f[0]), c(f[1], f[2]), d(f[3], f[3]);
  // In the third case a goes in front of b, the b found in both lists is kept once, c stays, and d
  // is appended behind it.
  const Case cases[] = {
      {{}, {a, c}, {a, c}},
      {{a, d}, {c}, {a, c, d}},
      {{b, c}, {a, b, d}, {a, b, c, d}},  // b is there once
      {{a}, {}, {a}},
      {{c}, {a, b}, {a, b, c}},           // same first formula: by the second
  };
  for (const Case& cs : cases) {
    UIPairList* dest = nullptr;
    // Pushing puts an element in front, so the vector is walked from its end to keep the order.
    // Counting i down to 1 and reading i - 1 avoids wrapping the unsigned index; an empty vector
    // leaves the list null.
    for (size_t i = cs.dest.size(); i > 0; i--) {
      dest = UIPairList::push(cs.dest[i - 1], dest);
    }
    UIPairList* src = nullptr;
    for (size_t i = cs.src.size(); i > 0; i--) {
      src = UIPairList::push(cs.src[i - 1], src);
    }
    // The head of the destination may change, as when it starts out empty or when a smaller pair
    // goes in front.
    Shell::mergeCopy(dest, src);
    EXPECT_EQ(pairs(dest), cs.expected);
    EXPECT_EQ(pairs(src), cs.src) << "the source is not changed";
    // Both lists are freed separately, which requires that the merge copied the source nodes
    // instead of linking them in.
    UIPairList::destroy(dest);
    UIPairList::destroy(src);
  }
}

TEST_F(InterpolantsTest, InterpolantsNamingSymbolsNotSharedAreRefused)
{
  Lib::env.signature->functionSymbol(fn("ip_rc", 0))->addColor(COLOR_RIGHT);
  Lib::env.signature->functionSymbol(fn("ip_lf", 1))->addColor(COLOR_LEFT);
  // The signature picks the names of introduced symbols, so they are read back for the expected
  // messages.
  unsigned skolem = Lib::env.signature->addSkolemFunction(1);
  unsigned name = Lib::env.signature->addNamePredicate(0);
  std::string skolemName = Lib::env.signature->functionSymbol(skolem)->name().c_str();
  std::string namePredicate = Lib::env.signature->predicateSymbol(name)->name().c_str();
  // The Skolem function is given no colour; it must be refused for being introduced, not for
  // belonging to a side.
  TermList sk = TermList(Term::create1(skolem, X(0)));
  struct Case {
    const char* what;
    Formula* interpolant;
    std::string why;
  };
  // Each refused formula contains a single offending symbol, so the message does not depend on the
  // order in which the formula is searched.
  const Case cases[] = {
      {"shared symbols", Forall({0}, Or({pa("ip_s", {t("ip_g", {X(0)})}), Not(prop("ip_p"))})), ""},
      {"a left predicate", And({prop("ip_p"), Not(prop("ip_l"))}), "the interpolant would name ip_l, a symbol of the left side"},
      {"a right constant deep in a term", Forall({0}, Iff(prop("ip_p"), pa("ip_s", {t("ip_g", {t("ip_rc")})}))),
       "the interpolant would name ip_rc, a symbol of the right side"},
      {"a left function", Exists({0}, pa("ip_s", {t("ip_lf", {X(0)})})),
       "the interpolant would name ip_lf, a symbol of the left side"},
      {"a transparent Skolem function", Forall({0}, Or({prop("ip_p"), pa("ip_s", {sk})})),
       "the interpolant would name " + skolemName + ", a symbol the prover introduced"},
      {"a name predicate", Imp(prop("ip_p"), atom(namePredicate.c_str())),
       "the interpolant would name " + namePredicate + ", a symbol the prover introduced"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so an accepted formula must leave it empty and no reason can
    // carry over from the case before.
    vstring why;
    EXPECT_EQ(Interpolants::namesSharedSymbolsOnly(c.interpolant, why), c.why.empty()) << c.what;
    EXPECT_EQ(why.c_str(), c.why) << c.what;
  }
}

TEST_F(InterpolantsTest, UncolouredRefutationGivesTrue)
{
  Clause* p = input({lit("ip_p", true)}, COLOR_TRANSPARENT);
  Clause* np = input({lit("ip_p", false)}, COLOR_TRANSPARENT);
  Clause* refutation = derived({}, p, np);
  Interpolants::beatifyRefutation(refutation);
  EXPECT_EQ(parents(p).size(), 0u) << "a transparent input read outside a block is not reshaped";
  EXPECT_EQ(interpolant(refutation), "$true");
}

TEST_F(InterpolantsTest, OneSidedRefutations)
{
  // Only left premises: the refutation's side is left, no pair reaches it from the right.
  Clause* l = input({lit("ip_l", true)}, COLOR_LEFT);
  Clause* nl = input({lit("ip_l", false)}, COLOR_LEFT);
  // The left premises contradict each other by themselves, so $false already follows from the left
  // side.
  EXPECT_EQ(interpolant(derived({}, l, nl)), "$false");
  Clause* r = input({lit("ip_r", true)}, COLOR_RIGHT);
  Clause* nr = input({lit("ip_r", false)}, COLOR_RIGHT);
  // The right premises are contradictory alone and need nothing from the left, so $true is enough.
  EXPECT_EQ(interpolant(derived({}, r, nr)), "$true");
}

TEST_F(InterpolantsTest, TransparentUnitsOfBlocksAreReshapedAndPaired)
{
  // s read on the left and ~s read on the right, both of shared symbols only.
  Clause* s = input({lit("ip_s", true)}, COLOR_LEFT);
  Clause* ns = input({lit("ip_s", false)}, COLOR_RIGHT);
  Clause* refutation = derived({}, s, ns);
  Interpolants::beatifyRefutation(refutation);

  // The block's colour has moved from the unit to its new premise: s keeps the rule INPUT but
  // loses its inherited colour, and the empty clause above it carries the left colour instead.
  std::vector<Unit*> sp = parents(s);
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(s->inference()->rule(), Inference::INPUT);
  EXPECT_EQ(s->inheritedColor(), COLOR_INVALID);
  ASSERT_TRUE(sp[0]->isClause());
  EXPECT_EQ(sp[0]->asClause()->length(), 0u);
  EXPECT_EQ(sp[0]->getColor(), COLOR_LEFT);
  EXPECT_EQ(sp[0]->inheritedColor(), COLOR_LEFT);
  EXPECT_EQ(parents(ns)[0]->getColor(), COLOR_RIGHT);

  // s contributes (s, ~$true) on the left; the interpolant is s itself.
  EXPECT_EQ(interpolant(refutation), "ip_s");

  // Reshaping twice changes nothing more.
  Interpolants::beatifyRefutation(refutation);
  // The same premise object is expected, so a second pass must neither replace it nor stack
  // another coloured clause on top.
  EXPECT_EQ(parents(s), sp);
}

TEST_F(InterpolantsTest, PremiselessUnitsWithAnInheritedColourAreSides)
{
  // Not reshaped: a left unit's pair is (F, F), a right unit's (F, ~F); the
  // refutation's interpolant is then (F | F) from the left pair.
  Clause* s = input({lit("ip_t", true)}, COLOR_LEFT);
  Clause* ns = input({lit("ip_t", false)}, COLOR_RIGHT);
  // The result is logically ip_t, but the disjunction is expected unsimplified, which shows that
  // the unit was counted twice.
  EXPECT_EQ(interpolant(derived({}, s, ns)), "ip_t | ip_t");
}

TEST_F(InterpolantsTest, NegatedConjectureOfTheRightBlock)
{
  // The chain is conjecture, negated conjecture, clause. The block's colour sits on the conjecture
  // alone, so reshaping has to carry it over when the negated conjecture loses that premise.
  FormulaUnit* conjecture = new FormulaUnit(prop("ip_goal"), new Inference(Inference::INPUT), Unit::CONJECTURE);
  conjecture->setInheritedColor(COLOR_RIGHT);
  FormulaUnit* negated = new FormulaUnit(Not(prop("ip_goal")), new Inference1(Inference::NEGATED_CONJECTURE, conjecture),
                                         Unit::NEGATED_CONJECTURE);
  Clause* goal = input({lit("ip_goal", true)}, COLOR_LEFT);
  Clause* cl = clause({lit("ip_goal", false)}, new Inference1(Inference::CNF_TRANSFORMATION, negated));
  Clause* refutation = derived({}, goal, cl);
  Interpolants::beatifyRefutation(refutation);

  // Its formula is transparent, so it is reshaped again: rule input over an empty right clause.
  std::vector<Unit*> np = parents(negated);
  ASSERT_EQ(np.size(), 1u);
  EXPECT_EQ(negated->inference()->rule(), Inference::INPUT);
  EXPECT_EQ(np[0]->getColor(), COLOR_RIGHT);
  // The left side gives ip_goal and the right side its negation, so the shared atom itself
  // separates them.
  EXPECT_EQ(interpolant(refutation), "ip_goal");

  // With a right symbol in it, it keeps only the colour of its conjecture.
  FormulaUnit* conjecture2 = new FormulaUnit(prop("ip_r"), new Inference(Inference::INPUT), Unit::CONJECTURE);
  conjecture2->setInheritedColor(COLOR_RIGHT);
  FormulaUnit* negated2 = new FormulaUnit(Not(prop("ip_r")), new Inference1(Inference::NEGATED_CONJECTURE, conjecture2),
                                          Unit::NEGATED_CONJECTURE);
  // Reshaping is started at the negated conjecture itself here; the unit passed need not be an
  // empty clause.
  Interpolants::beatifyRefutation(negated2);
  EXPECT_EQ(parents(negated2).size(), 0u);
  EXPECT_EQ(negated2->inference()->rule(), Inference::NEGATED_CONJECTURE);
  EXPECT_EQ(negated2->inheritedColor(), COLOR_RIGHT);
}

TEST_F(InterpolantsTest, SlicedOffUnitsAreLookedThrough)
{
  Clause* a = input({lit("ip_a", true)}, COLOR_TRANSPARENT);
  Clause* b = input({lit("ip_b", true)}, COLOR_TRANSPARENT);
  Clause* c = input({lit("ip_c", true)}, COLOR_TRANSPARENT);
  Clause* ab = derived({lit("ip_x", true)}, a, b);
  Clause* bc = derived({lit("ip_y", true)}, b, c);
  Clause* top = derived({}, ab, bc);

  // The set is handed over by address and looked up while premises are collected, so it must
  // outlive the Interpolants object that uses it.
  Interpolants::UnitSet sliced;
  sliced.insert(ab);
  sliced.insert(bc);
  Interpolants through(&sliced);
  std::vector<Unit*> seen;
  // Neither ab nor bc may be reported: each is replaced by its own premises. They are handled as
  // on a stack, so bc yields b and c before ab yields a and b.
  Lib::VirtualIterator<Unit*> it = through.getParents(top);
  while (it.hasNext()) {
    seen.push_back(it.next());
  }
  // The premises of the last sliced-off unit pushed come first; b twice.
  EXPECT_EQ(seen, (std::vector<Unit*>{b, c, a, b}));
  // No premise of the derivation is coloured, so looking through the sliced-off units still gives
  // $true.
  EXPECT_EQ(interpolant(top, &sliced), "$true");
}

TEST_F(InterpolantsTest, StepsRestingOnBothSides)
{
  // Components ip_l (left, level 1) and ip_r (right, level 2); s and ~s rest on them.
  auto component = [](const char* name, unsigned level) {
    Clause* c = input({lit(name, true)}, COLOR_INVALID);
    c->setComponent(true);
    c->setSplits(Clause::SplitSet::getFromArray(&level, 1));
    return c;
  };
  // Marks a clause as depending on the components of the given levels and returns it, so that the
  // call can wrap the construction.
  auto resting = [](Clause* cl, std::initializer_list<unsigned> levels) {
    std::vector<unsigned> l(levels);
    cl->setSplits(Clause::SplitSet::getFromArray(l.data(), l.size()));
    return cl;
  };
  Clause* left = component("ip_l", 1);
  Clause* right = component("ip_r", 2);
  Clause* s = resting(clause({lit("ip_s", true)}, new Inference1(Inference::RESOLUTION, left)), {1});
  Clause* ns = resting(clause({lit("ip_s", false)}, new Inference1(Inference::RESOLUTION, right)), {2});
  // The literals of both premises are transparent, so the sides show only through the levels:
  // level 1 belongs to the left component and level 2 to the right one.
  Clause* joined = resting(derived({}, s, ns), {1, 2});
  EXPECT_EQ(Interpolants::stepJoiningSides(joined), joined) << "transparent literals, components of both sides";

  // The same two steps without split levels. Each has passed from one side to shared symbols and
  // rests on nothing more, so joining them is allowed.
  Clause* sFree = clause({lit("ip_s", true)}, new Inference1(Inference::RESOLUTION, left));
  Clause* nsFree = clause({lit("ip_s", false)}, new Inference1(Inference::RESOLUTION, right));
  EXPECT_EQ(Interpolants::stepJoiningSides(derived({}, sFree, nsFree)), nullptr) << "transparent steps of each side";

  Clause* mixed = derived({lit("ip_s", true)}, left, right);
  // The offending step lies above the refutation, so the search has to go through the premises and
  // return that inner step, not the root.
  Clause* refutation = derived({}, mixed, nsFree);
  EXPECT_EQ(Interpolants::stepJoiningSides(refutation), mixed) << "a left and a right premise";

  // The premises are the same left and right components as in the mixed step; the rule alone makes
  // the difference.
  Clause* eliminated = clause({}, new Inference2(Inference::SAT_COLOR_ELIMINATION, left, right));
  EXPECT_EQ(Interpolants::stepJoiningSides(eliminated), nullptr) << "the splitter's colour elimination joins them soundly";

  Clause* fromLeft = input({lit("ip_s", true)}, COLOR_LEFT);
  Clause* fromRight = input({lit("ip_s", false)}, COLOR_RIGHT);
  Clause* reshaped = derived({}, fromLeft, fromRight);
  // After reshaping, both inputs are transparent and the colours sit on their separate premises,
  // so the last step no longer joins coloured units.
  Interpolants::beatifyRefutation(reshaped);
  EXPECT_EQ(Interpolants::stepJoiningSides(reshaped), nullptr) << "units of the blocks with their coloured premises";
}

// The symbols of colour unblocking: c1 made from a right clause, then f (unary)
// and c2 from left ones, then c3 from a clause of both colours, then the
// binary f2 from a left one and c4 from a right one; an
// interpolant over them comes back with each quantified in creation order
// (left: exists, right: forall), f un-Skolemised in its clause formula, or
// refused with the symbol named.
class UnblockingSymbolsTest : public InterpolantsTest {
protected:
  void SetUp() override
  {
    // This override replaces the base version, so it has to call it for the colours to be switched
    // on and the flag to be saved.
    InterpolantsTest::SetUp();
    Lib::env.signature->functionSymbol(fn("iu_g", 1))->addColor(COLOR_LEFT);
    Lib::env.signature->functionSymbol(fn("iu_lc", 0))->addColor(COLOR_LEFT);
    Lib::env.signature->functionSymbol(fn("iu_d", 0))->addColor(COLOR_RIGHT);
    // The order of these calls is part of the test: it decides which quantifier goes outside when
    // an interpolant names several of the symbols.
    c1 = made(0);
    f = made(1);
    c2 = made(0);
    c3 = made(0);
    f2 = made(2);
    c4 = made(0);
    // The first list is the clause before unblocking and the second the clause after it. The right
    // constant iu_d gives way to c1 here, so c1 belongs to the right side.
    Clause* u1 = unblocked({lit("iu_r", false, {t("iu_d"), X(0)})}, {lit("iu_r", false, {sym(c1), X(0)})});
    Clause* u2 = unblocked({lit("iu_r", true, {X(0), t("iu_g", {X(0)})})}, {lit("iu_r", true, {X(0), sym(f, {X(0)})})});
    Clause* u3 = unblocked({lit("iu_q", true, {t("iu_lc")})}, {lit("iu_q", true, {sym(c2)})});
    // The blocked clause holds the left iu_lc and the right iu_d, and c3 stands in for both, so it
    // cannot be given to one side.
    Clause* u4 = unblocked({lit("iu_r", true, {t("iu_lc"), t("iu_d")})}, {lit("iu_r", true, {sym(c3), sym(c3)})});
    Clause* u5 = unblocked({lit("iu_q", true, {t("iu_g", {X(0)})})}, {lit("iu_q", true, {sym(f2, {X(0), X(1)})})});
    Clause* u6 = unblocked({lit("iu_q", false, {t("iu_d")})}, {lit("iu_q", false, {sym(c4)})});
    // The resolution steps merely tie the six unblocking steps together, so that each can be found
    // by walking up from the refutation.
    refutation = derived({}, derived({}, u1, u2), derived({}, derived({}, u3, u6), derived({}, u4, u5)));
  }

  static unsigned made(unsigned arity) { return Lib::env.signature->addSkolemFunction(arity, "CU"); }
  // The arity is taken from the number of arguments, so the caller must pass as many as the symbol
  // was made with; none gives a constant.
  static TermList sym(unsigned fn, std::initializer_list<TermList> args = {})
  {
    std::vector<TermList> a(args);
    return TermList(Term::create(fn, static_cast<unsigned>(a.size()), a.data()));
  }
  static Clause* unblocked(std::initializer_list<Literal*> blocked, std::initializer_list<Literal*> lits)
  {
    // The premise inherits no colour, so its side has to be read from the coloured symbols in its
    // literals.
    return clause(lits, new Inference1(Inference::COLOR_UNBLOCKING, input(blocked, COLOR_INVALID)));
  }
  static std::string name(unsigned fn) { return Lib::env.signature->functionSymbol(fn)->name().c_str(); }
  /** The quantified interpolant, or "refused: " and the reason. */
  std::string quantified(Formula* interpolant)
  {
    vstring why;
    // A null result means refusal, with the reason left in why. Both branches point into
    // temporaries, which last until the returned string has been built.
    Formula* res = Interpolants::quantifyUnblockingSymbols(refutation, interpolant, why);
    return res ? res->toString().c_str() : ("refused: " + why).c_str();
  }
  Formula* r(TermList a, TermList b) { return pa("iu_r", {a, b}); }
  Formula* q(TermList a) { return pa("iu_q", {a}); }

  unsigned c1 = 0, f = 0, c2 = 0, c3 = 0, f2 = 0, c4 = 0;
  Unit* refutation = nullptr;
};

TEST_F(UnblockingSymbolsTest, QuantifiedInCreationOrder)
{
  // Builds a new formula at each call, so a case that uses it twice holds two equal formulas and
  // not one shared object.
  auto rf = [this]() { return Forall({0}, r(X(0), sym(f, {X(0)}))); };
  struct Case {
    const char* what;
    Formula* interpolant;
    std::string expected;
  };
  // For rf(), ! [X0] : iu_r(X0,f(X0)) becomes ! [X0] : ? [X1] : iu_r(X0,X1), where a new variable
  // replaces f(X0) right behind the variable it depends on. Under a negation the quantifier is
  // turned round, so there X1 is universal. In the last case c2 may move outside f although it was
  // made later, because both are existential and such quantifiers can change places.
  const Case cases[] = {
      {"right constant", Not(Forall({0}, Not(r(sym(c1), X(0))))), "! [X1] : ~! [X0] : ~iu_r(X1,X0)"},
      {"left constant", q(sym(c2)), "? [X0] : iu_q(X0)"},
      {"c1 before c2: forall outside", And({q(sym(c2)), Not(Forall({0}, Not(r(sym(c1), X(0)))))}),
       "! [X2] : ? [X1] : (iu_q(X1) & ~! [X0] : ~iu_r(X2,X0))"},
      {"left function, positive", rf(), "! [X0] : ? [X1] : iu_r(X0,X1)"},
      {"left function, negative", Not(rf()), "~! [X0,X1] : iu_r(X0,X1)"},
      {"the same clause formula twice", Or({rf(), And({q(t("iu_a")), rf()})}),
       "! [X0] : ? [X1] : iu_r(X0,X1) | (iu_q(iu_a) & ! [X0] : ? [X1] : iu_r(X0,X1))"},
      {"one argument tuple, other variables inside",
       Forall({0, 1}, Or({r(X(1), sym(f, {X(0)})), q(sym(f, {X(0)}))})),
       "! [X0] : ? [X2] : ! [X1] : (iu_r(X1,X2) | iu_q(X2))"},
      {"f inside, c1 made before it outside", Forall({0}, Or({r(sym(c1), sym(f, {X(0)})), q(X(0))})),
       "! [X2,X0] : ? [X1] : (iu_r(X2,X1) | iu_q(X0))"},
      {"f inside, c2 made after it on the same side outside", Forall({0}, r(sym(c2), sym(f, {X(0)}))),
       "? [X2] : ! [X0] : ? [X1] : iu_r(X2,X1)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quantified(c.interpolant), c.expected) << c.what;
  }
}

TEST_F(UnblockingSymbolsTest, RefusedWhereNoQuantifierIsSound)
{
  auto rf = [this]() { return Forall({0}, r(X(0), sym(f, {X(0)}))); };
  // The refusal expected wherever f is the symbol that cannot be removed.
  std::string cannot = "refused: colour unblocking made " + name(f) + ", which cannot be quantified out of it";
  struct Case {
    const char* what;
    Formula* interpolant;
    std::string expected;
  };
  // One quantifier has to replace the symbol throughout. Both polarities, or an equivalence, would
  // need it existential and universal at once. For f(X0) beside f(X1), or f in two clause
  // formulas, separate quantifiers would no longer force a single function. With c4, a universal
  // quantifier made after f would have to move outside f's existential one, which is not
  // equivalent.
  const Case cases[] = {
      {"at both polarities", And({rf(), Not(rf())}), cannot},
      {"under an equivalence", Iff(rf(), q(t("iu_a"))), cannot},
      {"two argument tuples", Forall({0, 1}, r(sym(f, {X(0)}), sym(f, {X(1)}))), cannot},
      {"a repeated argument", Forall({0}, q(sym(f2, {X(0), X(0)}))),
       "refused: colour unblocking made " + name(f2) + ", which cannot be quantified out of it"},
      {"an argument that is no variable", Forall({0}, r(X(0), sym(f, {t("iu_a")}))), cannot},
      {"in two clause formulas", And({rf(), Forall({0}, q(sym(f, {X(0)})))}), cannot},
      {"with c4, made after it from the other side, in its clause formula", Forall({0}, r(sym(c4), sym(f, {X(0)}))),
       cannot},
      {"outside a universal formula", q(sym(f, {t("iu_a")})), cannot},
      {"from a clause of both colours", q(sym(c3)),
       "refused: colour unblocking made " + name(c3) + " from a clause of both colours"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quantified(c.interpolant), c.expected) << c.what;
  }
}

TEST_F(UnblockingSymbolsTest, InterpolantsWithoutThemAreKept)
{
  // Names none of the made symbols, so the same formula object must come back even though the
  // refutation has unblocking steps.
  Formula* plain = Forall({0}, r(X(0), t("iu_a")));
  vstring why;
  EXPECT_EQ(Interpolants::quantifyUnblockingSymbols(refutation, plain, why), plain);
  Clause* alone = derived({}, input({lit("iu_q", true, {t("iu_a")})}, COLOR_LEFT),
                          input({lit("iu_q", false, {t("iu_a")})}, COLOR_RIGHT));
  EXPECT_EQ(Interpolants::quantifyUnblockingSymbols(alone, plain, why), plain) << "no unblocking in the derivation";
  // Checked after both calls on the same string, so neither may have written a reason.
  EXPECT_EQ(why, "");
}

} // namespace
