// Interpolants: refutation reshaping (negated conjectures lose their premise,
// transparent units read in a block get a coloured empty premise), the sorted
// merge of pair lists, premises seen through sliced-off units, and the
// interpolants of small hand-made refutations.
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

  static Clause* input(std::initializer_list<Literal*> lits, Color block)
  {
    Clause* c = clause(lits, new Inference(Inference::INPUT));
    c->setInheritedColor(block);
    return c;
  }
  static Clause* derived(std::initializer_list<Literal*> lits, Unit* p1, Unit* p2)
  {
    return clause(lits, new Inference2(Inference::RESOLUTION, p1, p2));
  }
  static std::string interpolant(Unit* refutation, Interpolants::UnitSet* slicedOff = nullptr)
  {
    return Interpolants(slicedOff).getInterpolant(refutation)->toString().c_str();
  }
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
  UIPair a(f[0], f[1]), b(f[1], f[0]), c(f[1], f[2]), d(f[3], f[3]);
  const Case cases[] = {
      {{}, {a, c}, {a, c}},
      {{a, d}, {c}, {a, c, d}},
      {{b, c}, {a, b, d}, {a, b, c, d}},  // b is there once
      {{a}, {}, {a}},
      {{c}, {a, b}, {a, b, c}},           // same first formula: by the second
  };
  for (const Case& cs : cases) {
    UIPairList* dest = nullptr;
    for (size_t i = cs.dest.size(); i > 0; i--) {
      dest = UIPairList::push(cs.dest[i - 1], dest);
    }
    UIPairList* src = nullptr;
    for (size_t i = cs.src.size(); i > 0; i--) {
      src = UIPairList::push(cs.src[i - 1], src);
    }
    Shell::mergeCopy(dest, src);
    EXPECT_EQ(pairs(dest), cs.expected);
    EXPECT_EQ(pairs(src), cs.src) << "the source is not changed";
    UIPairList::destroy(dest);
    UIPairList::destroy(src);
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
  EXPECT_EQ(interpolant(derived({}, l, nl)), "$false");
  Clause* r = input({lit("ip_r", true)}, COLOR_RIGHT);
  Clause* nr = input({lit("ip_r", false)}, COLOR_RIGHT);
  EXPECT_EQ(interpolant(derived({}, r, nr)), "$true");
}

TEST_F(InterpolantsTest, TransparentUnitsOfBlocksAreReshapedAndPaired)
{
  // s read on the left and ~s read on the right, both of shared symbols only.
  Clause* s = input({lit("ip_s", true)}, COLOR_LEFT);
  Clause* ns = input({lit("ip_s", false)}, COLOR_RIGHT);
  Clause* refutation = derived({}, s, ns);
  Interpolants::beatifyRefutation(refutation);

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
  EXPECT_EQ(parents(s), sp);
}

TEST_F(InterpolantsTest, PremiselessUnitsWithAnInheritedColourAreSides)
{
  // Not reshaped: a left unit's pair is (F, F), a right unit's (F, ~F); the
  // refutation's interpolant is then (F | F) from the left pair.
  Clause* s = input({lit("ip_t", true)}, COLOR_LEFT);
  Clause* ns = input({lit("ip_t", false)}, COLOR_RIGHT);
  EXPECT_EQ(interpolant(derived({}, s, ns)), "ip_t | ip_t");
}

TEST_F(InterpolantsTest, NegatedConjectureOfTheRightBlock)
{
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
  EXPECT_EQ(interpolant(refutation), "ip_goal");

  // With a right symbol in it, it keeps only the colour of its conjecture.
  FormulaUnit* conjecture2 = new FormulaUnit(prop("ip_r"), new Inference(Inference::INPUT), Unit::CONJECTURE);
  conjecture2->setInheritedColor(COLOR_RIGHT);
  FormulaUnit* negated2 = new FormulaUnit(Not(prop("ip_r")), new Inference1(Inference::NEGATED_CONJECTURE, conjecture2),
                                          Unit::NEGATED_CONJECTURE);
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

  Interpolants::UnitSet sliced;
  sliced.insert(ab);
  sliced.insert(bc);
  Interpolants through(&sliced);
  std::vector<Unit*> seen;
  Lib::VirtualIterator<Unit*> it = through.getParents(top);
  while (it.hasNext()) {
    seen.push_back(it.next());
  }
  // The premises of the last sliced-off unit pushed come first; b twice.
  EXPECT_EQ(seen, (std::vector<Unit*>{b, c, a, b}));
  EXPECT_EQ(interpolant(top, &sliced), "$true");
}

} // namespace
