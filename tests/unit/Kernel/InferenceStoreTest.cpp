// The inference store: one instance, premises read after minimisation in record
// order without touching counts, unit identifiers, and the two side tables.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Unit.hpp"

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference2;
using Kernel::InferenceMany;
using Kernel::InferenceStore;
using Kernel::Literal;
using Kernel::Unit;

namespace Kernel {

// Lookups for the side-table test. Both go to the one store the whole process shares, so entries
// recorded by earlier tests are still there.
struct InferenceStoreTesting {
  // This table is searched by the unit pointer itself, while symbols() searches by unit number.
  // The result tells whether an entry exists.
  static bool nameLiteral(Unit* u, Literal*& lit)
  {
    return InferenceStore::instance()->_splittingNameLiterals.find(u, lit);
  }
  static InferenceStore::SymbolStack* symbols(Unit* u)
  {
    InferenceStore::SymbolStack* st = nullptr;
    InferenceStore::instance()->_introducedSymbols.getValuePtr(u->number(), st);
    return st;
  }
};

} // namespace Kernel

using Kernel::InferenceStoreTesting;

namespace {

typedef Lib::List<Unit*> UnitList;

// The clause has no literals, so only its inference record matters here. The tests never free the
// record themselves, they only destroy the clause.
Clause* clauseBy(Inference* inf)
{
  return Clause::fromStack(Lib::Stack<Literal*>(), Unit::AXIOM, inf);
}

Clause* input()
{
  return clauseBy(new Inference(Inference::INPUT));
}

/** Keeps only its first two premises when asked to minimise, as SAT-derived records may. */
struct ShrinkingInference : InferenceMany {
  ShrinkingInference(Rule rule, UnitList* premises) : InferenceMany(rule, premises) {}
  // Cuts the list after its second cell and gives back the reference held on each premise cut off.
  // For [a, b, c] the list becomes [a, b] and c loses one reference; with exactly two premises
  // nothing is left to release.
  void minimizePremises() override
  {
    minimized++;
    // Lists of zero or one premise stop here, because the next step follows the tail of the tail.
    if (!_premises || !_premises->tail()) {
      return;
    }
    // The remainder must be taken before the cut, or its cells could no longer be reached.
    UnitList* rest = _premises->tail()->tail();
    _premises->tail()->setTail(nullptr);
    while (rest) {
      // The reference goes first, since pop() drops the cell through which the premise is reached.
      rest->head()->decRefCnt();
      UnitList::pop(rest);
    }
  }
  unsigned minimized = 0;
};

std::vector<Unit*> drain(Lib::VirtualIterator<Unit*> it)
{
  std::vector<Unit*> out;
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

class InferenceStoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // With zero here, clauses stay allocated when their count falls to zero. The tests rely on
    // that: they read counts afterwards and destroy each clause by hand.
    savedFirst = Unit::_firstNonPreprocessingNumber;
    Unit::_firstNonPreprocessingNumber = 0;
  }
  void TearDown() override { Unit::_firstNonPreprocessingNumber = savedFirst; }
  unsigned savedFirst;
};

} // namespace

TEST_F(InferenceStoreTest, OneStoreForTheProcess)
{
  EXPECT_NE(InferenceStore::instance(), nullptr);
  EXPECT_EQ(InferenceStore::instance(), InferenceStore::instance());
}

TEST_F(InferenceStoreTest, ParentsInRecordOrderWithRuleAndUntouchedCounts)
{
  InferenceStore* store = InferenceStore::instance();
  Clause* a = input();
  Clause* b = input();
  // The later clause comes first, so a store that sorted premises by age or number would give {a,
  // b} and fail.
  Clause* r = clauseBy(new Inference2(Inference::RESOLUTION, b, a));
  // Starts as a rule the record does not have, so the check for RESOLUTION shows that getParents
  // wrote it.
  Inference::Rule rule = Inference::INPUT;
  EXPECT_EQ(drain(store->getParents(r, rule)), std::vector<Unit*>({b, a}));
  EXPECT_EQ(rule, Inference::RESOLUTION);
  EXPECT_EQ(drain(store->getParents(r)), std::vector<Unit*>({b, a}));
  // The single reference is the one the record of r took; the two full walks above added none.
  EXPECT_EQ(a->refCnt(), 1u);
  EXPECT_EQ(b->refCnt(), 1u);

  EXPECT_TRUE(drain(store->getParents(a, rule)).empty());
  EXPECT_EQ(rule, Inference::INPUT);

  // Dropping the iterator early leaves nothing behind to trip over.
  Lib::VirtualIterator<Unit*> partial = store->getParents(r);
  EXPECT_EQ(partial.next(), b);

  // The conclusion goes before its premises, because its record still refers to them.
  for (Clause* c : {r, b, a}) {
    c->destroy();
  }
}

TEST_F(InferenceStoreTest, RecordsMinimiseBeforeTheirPremisesAreRead)
{
  Clause* a = input();
  Clause* b = input();
  Clause* c = input();
  auto* inf = new ShrinkingInference(Inference::SAT_SPLITTING_REFUTATION,
      new UnitList(a, new UnitList(b, new UnitList(c))));
  Clause* refutation = clauseBy(inf);
  EXPECT_EQ(drain(InferenceStore::instance()->getParents(refutation)), std::vector<Unit*>({a, b}));
  EXPECT_EQ(inf->minimized, 1u);
  // The record held the only reference to c. The clause itself is still allocated and is destroyed
  // below.
  EXPECT_EQ(c->refCnt(), 0u);
  // The premises are printed by unit number after the rule name: numbers 5 and 6 would give "[sat
  // splitting refutation 5,6]".
  EXPECT_EQ(refutation->inferenceAsString(), "[sat splitting refutation " +
            Lib::Int::toString(a->number()) + "," + Lib::Int::toString(b->number()) + "]");
  for (Clause* x : {refutation, c, b, a}) {
    x->destroy();
  }
}

TEST_F(InferenceStoreTest, UnitIdentifierIsTheNumber)
{
  // The next unit takes the last number plus one, here 42.
  Unit::_lastNumber = 41;
  Clause* c = input();
  EXPECT_EQ(InferenceStore::instance()->getUnitIdStr(c), "42");
  c->destroy();
}

TEST_F(InferenceStoreTest, SideTablesKeepTheFirstNameLiteralAndEverySymbol)
{
  InferenceStore* store = InferenceStore::instance();
  Clause* comp = input();
  // Made-up addresses that stand for two different literals. They are only stored and compared,
  // and must never be dereferenced.
  Literal* first = reinterpret_cast<Literal*>(64);
  Literal* second = reinterpret_cast<Literal*>(128);
  Literal* found = nullptr;
  EXPECT_FALSE(InferenceStoreTesting::nameLiteral(comp, found));
  store->recordSplittingNameLiteral(comp, first);
  // A second name for the same unit does not replace the first one.
  store->recordSplittingNameLiteral(comp, second);
  ASSERT_TRUE(InferenceStoreTesting::nameLiteral(comp, found));
  EXPECT_EQ(found, first);

  store->recordIntroducedSymbol(comp, true, 7);
  store->recordIntroducedSymbol(comp, false, 3);
  InferenceStore::SymbolStack* symbols = InferenceStoreTesting::symbols(comp);
  // Stops the test on a wrong size, since the checks below index both entries, in the order they
  // were recorded.
  ASSERT_EQ(symbols->size(), 2u);
  EXPECT_EQ((*symbols)[0], InferenceStore::SymbolId(true, 7));
  EXPECT_EQ((*symbols)[1], InferenceStore::SymbolId(false, 3));
  comp->destroy();
}
