// Inference records: the printed rule names, premise iteration per record kind,
// and how records hold and release references on their premise clauses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Inference2;
using Kernel::InferenceMany;
using Kernel::Unit;

namespace {

/** A unit of formula kind: records never count references on it. */
struct PlainFormulaUnit : Unit {
  explicit PlainFormulaUnit(Inference* inf) : Unit(Unit::FORMULA, inf, Unit::AXIOM) {}
};

Clause* emptyClause()
{
  return Clause::fromStack(Lib::Stack<Kernel::Literal*>(), Unit::AXIOM, new Inference(Inference::INPUT));
}

unsigned notedFrees = 0;

/** A premise-less record that counts how often one was freed. */
struct NotingRecord : Inference {
  explicit NotingRecord(Rule rule) : Inference(rule) {}
  ~NotingRecord() override { notedFrees++; }
};

std::vector<Unit*> premisesOf(Inference* inf)
{
  std::vector<Unit*> result;
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    result.push_back(inf->next(it));
  }
  return result;
}

/** Clauses made before preprocessing has ended are never freed by the counts. */
class InferenceRefs : public ::testing::Test {
protected:
  void SetUp() override
  {
    savedFirst = Unit::_firstNonPreprocessingNumber;
    Unit::_firstNonPreprocessingNumber = 0;
  }
  void TearDown() override { Unit::_firstNonPreprocessingNumber = savedFirst; }
  unsigned savedFirst;
};

} // namespace

TEST(InferenceRuleName, PrintsTheFixedNames)
{
  struct Case { unsigned rule; const char* name; };
  for (auto c : std::initializer_list<Case>{
         {0, "input"}, {1, "negated conjecture"}, {10, "cnf transformation"}, {13, "resolution"},
         {35, "equality resolution"}, {53, "FOOL elimination"}, {54, "FOOL $ite elimination"},
         {80, "flattening (finite model building)"}, {83, "Instantiation"},
         {84, "Finite model not found"}}) {
    EXPECT_EQ(Inference::ruleName(static_cast<Inference::Rule>(c.rule)), c.name) << c.rule;
  }
}

TEST(InferenceRuleName, EveryKnownRuleHasItsOwnNameAndOthersAreUnknown)
{
  std::set<vstring> names;
  for (unsigned r = 0; r <= 84; r++) {
    vstring name = Inference::ruleName(static_cast<Inference::Rule>(r));
    EXPECT_NE(name, "!UNKNOWN INFERENCE RULE!") << r;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 85u);
  for (unsigned r : {85u, 86u, 1000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Inference::ruleName(static_cast<Inference::Rule>(r)), "!UNKNOWN INFERENCE RULE!") << r;
  }
}

TEST_F(InferenceRefs, PremiseIterationPerRecordKind)
{
  Clause* a = emptyClause();
  Clause* b = emptyClause();

  Inference none(Inference::INPUT);
  EXPECT_TRUE(premisesOf(&none).empty());
  Inference::Iterator it = none.iterator();
  EXPECT_EQ(none.next(it), nullptr);

  Inference* one = new Inference1(Inference::FACTORING, a);
  EXPECT_EQ(premisesOf(one), std::vector<Unit*>({a}));

  Inference* two = new Inference2(Inference::RESOLUTION, a, b);
  EXPECT_EQ(premisesOf(two), std::vector<Unit*>({a, b}));

  Inference* same = new Inference2(Inference::RESOLUTION, b, b);
  EXPECT_EQ(premisesOf(same), std::vector<Unit*>({b, b}));

  Inference* empty = new InferenceMany(Inference::SUPERPOSITION, nullptr);
  EXPECT_TRUE(premisesOf(empty).empty());

  Inference* many = new InferenceMany(Inference::SUPERPOSITION,
      new Lib::List<Unit*>(b, new Lib::List<Unit*>(a, new Lib::List<Unit*>(b))));
  EXPECT_EQ(premisesOf(many), std::vector<Unit*>({b, a, b}));

  // Two walks over one record do not disturb each other.
  Inference::Iterator i1 = two->iterator();
  Inference::Iterator i2 = two->iterator();
  EXPECT_EQ(two->next(i1), a);
  EXPECT_EQ(two->next(i2), a);
  EXPECT_EQ(two->next(i1), b);
  EXPECT_TRUE(two->hasNext(i2));
  EXPECT_FALSE(two->hasNext(i1));

  EXPECT_EQ(a->refCnt(), 3u);
  EXPECT_EQ(b->refCnt(), 5u);
  for (Inference* inf : {one, two, same, empty, many}) {
    inf->destroy();
  }
  EXPECT_EQ(a->refCnt(), 0u);
  EXPECT_EQ(b->refCnt(), 0u);
  a->destroy();
  b->destroy();
}

TEST_F(InferenceRefs, PlainDestructorLeavesCountsAlone)
{
  Clause* a = emptyClause();
  Inference* inf = new Inference2(Inference::RESOLUTION, a, a);
  EXPECT_EQ(a->refCnt(), 2u);
  delete inf;
  EXPECT_EQ(a->refCnt(), 2u);
  a->destroy();
}

TEST_F(InferenceRefs, FormulaUnitPremisesAreNotCounted)
{
  Inference input(Inference::INPUT);
  PlainFormulaUnit f(&input);
  Clause* c = emptyClause();
  Inference* inf = new InferenceMany(Inference::CLAUSE_NAMING,
      new Lib::List<Unit*>(&f, new Lib::List<Unit*>(c)));
  EXPECT_EQ(c->refCnt(), 1u);
  inf->destroy();
  EXPECT_EQ(c->refCnt(), 0u);
  c->destroy();
}

TEST_F(InferenceRefs, DestroyFreesAPremiseThatLosesItsLastReference)
{
  Unit::onPreprocessingEnd();
  Clause* premise = Clause::fromStack(Lib::Stack<Kernel::Literal*>(), Unit::AXIOM,
                                      new NotingRecord(Inference::INPUT));
  Inference* inf = new Inference1(Inference::FACTORING, premise);
  inf->destroy();
  EXPECT_EQ(notedFrees, 1u);

  // A premise still referenced elsewhere only loses one reference.
  Clause* kept = emptyClause();
  kept->incRefCnt();
  Inference* inf2 = new Inference1(Inference::FACTORING, kept);
  inf2->destroy();
  EXPECT_EQ(kept->refCnt(), 1u);
  kept->decRefCnt();
}
