// Clauses: the header a clause starts with, when a clause is freed (the store,
// the references and the end of preprocessing), the iterative release of long
// premise chains, literal positions, the auxiliary epoch, copies, split sets,
// variable queries, weights and the text forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Inference2;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Lib::env;
using Lib::Stack;
using TestBuilders::clause;

namespace {

typedef Lib::SharedSet<unsigned> SplitSet;

Clause* inputClause(Unit::InputType type = Unit::AXIOM)
{
  return clause({}, new Inference(Inference::INPUT), type);
}

/** Distinct literal addresses for the code that only compares literal pointers. */
Literal* fakeLiteral(uintptr_t n)
{
  // Multiples of 64 counted from 1 are distinct and never null, but there is no object behind
  // them. Clauses built from them must not be asked for text, weight, variables or anything else
  // that reads a literal.
  return reinterpret_cast<Literal*>(n * 64);
}

const SplitSet* splitsOf(std::initializer_list<unsigned> levels)
{
  Stack<unsigned> st;
  for (unsigned l : levels) {
    st.push(l);
  }
  return SplitSet::create(st);
}

unsigned predicate(const char* name, unsigned arity)
{
  bool added;
  return env.signature->addPredicate(name, arity, added);
}

Literal* prop(const char* name, bool positive = true)
{
  // A propositional literal has arity 0, so there is no argument array to pass.
  return Literal::create(predicate(name, 0), 0, positive, false, nullptr);
}

/** Addresses of the records whose clauses were freed since the last clear. */
std::set<const void*> freedRecords;

/** An inference record that notes when its clause frees it. */
template<class Base>
struct Watched : Base {
  // Passes its arguments on to the base constructor, so a watched record behaves like a plain one
  // until it is deleted.
  template<typename... Args>
  explicit Watched(Args... args) : Base(args...) {}
  // Stores the address of the whole record, while the tests look it up through an Inference
  // pointer. The two agree because the base is the first thing in the object.
  ~Watched() override { freedRecords.insert(this); }
};

/** A clause without literals whose freeing shows in freedRecords. */
Clause* watchedInput()
{
  return clause({}, new Watched<Inference>(Inference::INPUT));
}

Clause* watchedFrom(Clause* premise)
{
  return clause({}, new Watched<Inference1>(Inference::FACTORING, premise));
}

// Compares addresses only, so it may be asked about a record that no longer exists. An address can
// be reused after a free, so stale entries must be cleared before new records are watched.
bool isFreed(const void* record)
{
  return freedRecords.count(record) != 0;
}

/** Keeps the unit counters of the process as a test found them. */
class ClauseTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Tests set _lastNumber to choose clause numbers and move the preprocessing boundary, and both
    // are static, so both are saved.
    savedLast = Unit::_lastNumber;
    savedFirst = Unit::_firstNonPreprocessingNumber;
    Unit::_firstNonPreprocessingNumber = 0;
    freedRecords.clear();
  }
  void TearDown() override
  {
    Unit::_lastNumber = savedLast;
    Unit::_firstNonPreprocessingNumber = savedFirst;
  }
  unsigned savedLast;
  unsigned savedFirst;
};

} // namespace

TEST_F(ClauseTest, StartsWithAnEmptyHeader)
{
  Literal* a = fakeLiteral(1);
  Literal* b = fakeLiteral(2);
  Clause* c = clause({a, b}, new Inference(Inference::INPUT), Unit::CONJECTURE);
  EXPECT_TRUE(c->isClause());
  EXPECT_EQ(c->length(), 2u);
  EXPECT_EQ((*c)[0], a);
  EXPECT_EQ((*c)[1], b);
  EXPECT_EQ(c->inputType(), Unit::CONJECTURE);
  EXPECT_FALSE(c->isTaggedExtensionality());
  // The stored colour stays invalid until it is computed. getColor, unlike this accessor, gives a
  // real colour for a fresh clause, as TheEmptyClause shows.
  EXPECT_EQ(c->color(), Kernel::COLOR_INVALID);
  EXPECT_EQ(c->store(), Clause::NONE);
  EXPECT_EQ(c->refCnt(), 0u);
  EXPECT_EQ(c->age(), 0u);
  EXPECT_EQ(c->numSelected(), 0u);
  EXPECT_EQ(c->splits(), nullptr);
  EXPECT_TRUE(c->noSplits());
  EXPECT_FALSE(c->isInput() || c->isExtensionality() || c->isComponent() || c->inActive());
  EXPECT_EQ(c->getReductionTimestamp(), 0u);
  EXPECT_EQ(c->getNumActiveSplits(), 0);
  c->destroy();

  // The extensionality input type is not kept as such: the clause becomes an axiom with a tag, so
  // code that looks at inputType alone cannot see the difference.
  Clause* ext = inputClause(Unit::EXTENSIONALITY);
  EXPECT_EQ(ext->inputType(), Unit::AXIOM);
  EXPECT_TRUE(ext->isTaggedExtensionality());
  ext->destroy();
}

TEST_F(ClauseTest, SetStoreNoneFreesOnlyClausesMadeAfterPreprocessing)
{
  // Before the end of preprocessing nothing is freed by the rule.
  Clause* early = watchedInput();
  // The record's address is taken while the clause is alive, since the clause cannot be asked for
  // it once it has been freed.
  Inference* earlyRecord = early->inference();
  early->setStore(Clause::PASSIVE);
  early->setStore(Clause::NONE);
  EXPECT_FALSE(isFreed(earlyRecord));

  Clause* during = watchedInput();
  Inference* duringRecord = during->inference();
  Unit::onPreprocessingEnd();
  // The boundary is the first number that may be freed. If this clause had number 2 the boundary
  // would be 3, leaving it just on the kept side.
  EXPECT_EQ(Unit::_firstNonPreprocessingNumber, during->number() + 1);
  // Made during preprocessing: kept even now.
  during->setStore(Clause::NONE);
  early->setStore(Clause::NONE);
  EXPECT_FALSE(isFreed(duringRecord));
  EXPECT_FALSE(isFreed(earlyRecord));
  EXPECT_FALSE(early->shouldBeDestroyed());
  EXPECT_FALSE(during->shouldBeDestroyed());

  Clause* late = watchedInput();
  Inference* lateRecord = late->inference();
  late->setStore(Clause::UNPROCESSED);
  EXPECT_FALSE(isFreed(lateRecord));
  EXPECT_TRUE(late->store() == Clause::UNPROCESSED);
  // Now all the conditions hold together: a number past the boundary, no container and no
  // references. The clause is gone after this call, so only its record's address may be used.
  late->setStore(Clause::NONE);
  EXPECT_TRUE(isFreed(lateRecord));

  // The rule never frees these two, so the test has to do it by hand.
  early->destroy();
  during->destroy();
}

TEST_F(ClauseTest, WhicheverComesLastOfStoreAndReferenceFrees)
{
  Unit::onPreprocessingEnd();

  // Last reference released while in no container.
  Clause* c = watchedInput();
  Inference* cRecord = c->inference();
  // The reference alone has to keep the clause alive through the next call, which would otherwise
  // free it.
  c->incRefCnt();
  c->setStore(Clause::NONE);
  EXPECT_FALSE(isFreed(cRecord));
  EXPECT_EQ(c->refCnt(), 1u);
  c->decRefCnt();
  EXPECT_TRUE(isFreed(cRecord));

  // Released while in a container: freed only when the container drops it.
  freedRecords.clear();
  Clause* d = watchedInput();
  Inference* dRecord = d->inference();
  // Entering the container first means that the count can drop back to 0 without the clause being
  // freed.
  d->setStore(Clause::ACTIVE);
  d->incRefCnt();
  d->decRefCnt();
  EXPECT_FALSE(isFreed(dRecord));
  EXPECT_FALSE(d->shouldBeDestroyed());
  d->setStore(Clause::NONE);
  EXPECT_TRUE(isFreed(dRecord));
}

TEST_F(ClauseTest, FreeingReleasesPremisesThatAreNoLongerNeeded)
{
  Unit::onPreprocessingEnd();
  Clause* grand = watchedInput();
  Inference* grandRecord = grand->inference();
  // Each derived clause holds a reference to its premise, so grand now stays alive only through
  // middle, and middle below only through top.
  Clause* middle = watchedFrom(grand);
  Inference* middleRecord = middle->inference();
  Clause* held = watchedInput();
  Inference* heldRecord = held->inference();
  held->setStore(Clause::PASSIVE);
  Clause* top = clause({}, new Watched<Inference2>(Inference::RESOLUTION, middle, held));
  Inference* topRecord = top->inference();
  EXPECT_EQ(held->refCnt(), 1u);

  // Nothing refers to top, so it is freed at once. Its release takes middle's count to 0, and
  // freeing middle does the same to grand.
  top->setStore(Clause::NONE);
  // top, middle and grand went; held is in a container and only lost a reference.
  EXPECT_TRUE(isFreed(topRecord));
  EXPECT_TRUE(isFreed(middleRecord));
  EXPECT_TRUE(isFreed(grandRecord));
  EXPECT_FALSE(isFreed(heldRecord));
  // Still readable because held survived: its count went from 1 to 0 while the passive container
  // kept it.
  EXPECT_EQ(held->refCnt(), 0u);
  held->setStore(Clause::NONE);
  EXPECT_TRUE(isFreed(heldRecord));
}

// Its shared literals, over a hundred megabytes, stay until the process ends.
TEST_F(ClauseTest, AMillionLongPremiseChainFreesWithoutDeepRecursion)
{
  RUN_IN_A_FRESH_PROCESS();
  Unit::onPreprocessingEnd();
  const unsigned chain = 1000000;
  Clause* last = watchedInput();
  // Each new clause takes a reference to the one before, so only the newest is unreferenced and
  // nothing is freed while the chain grows.
  for (unsigned i = 0; i < chain; i++) {
    last = watchedFrom(last);
  }
  // Only the end of the chain is released directly; the other clauses must follow as their counts
  // reach 0. One nested call per premise would need a million stack frames.
  last->destroyIfUnnecessary();
  // The input clause adds one to the million derived ones. No record is freed before the last is
  // made, so their addresses are all different and the set counts each of them.
  EXPECT_EQ(freedRecords.size(), chain + 1);
}

TEST_F(ClauseTest, LiteralPositionsFollowTheFirstOccurrence)
{
  Literal* l[5] = { fakeLiteral(1), fakeLiteral(2), fakeLiteral(3), fakeLiteral(4), fakeLiteral(5) };
  Clause* three = clause({l[0], l[1], l[2]}, new Inference(Inference::INPUT));
  EXPECT_EQ(three->getLiteralPosition(l[0]), 0u);
  EXPECT_EQ(three->getLiteralPosition(l[1]), 1u);
  EXPECT_EQ(three->getLiteralPosition(l[2]), 2u);
  three->destroy();

  // Five literals, the one at 1 repeated at 3.
  Clause* c = clause({l[0], l[1], l[2], l[1], l[4]}, new Inference(Inference::INPUT));
  EXPECT_EQ(c->getLiteralPosition(l[1]), 1u);
  EXPECT_EQ(c->getLiteralPosition(l[4]), 4u);
  EXPECT_EQ(c->getLiteralPosition(l[0]), 0u);
  // Permute to l4, l2, l1, l0, l1.
  (*c)[0] = l[4];
  (*c)[1] = l[2];
  (*c)[2] = l[1];
  (*c)[3] = l[0];
  (*c)[4] = l[1];
  // The writes above go straight into the literal array, so the clause has to be told before
  // positions are asked for again. The repeated literal now stands at 2 and 4, and the answer must
  // move from 1 to 2.
  c->notifyLiteralReorder();
  EXPECT_EQ(c->getLiteralPosition(l[1]), 2u);
  EXPECT_EQ(c->getLiteralPosition(l[0]), 3u);
  EXPECT_EQ(c->getLiteralPosition(l[4]), 0u);
  EXPECT_EQ(c->getLiteralPosition(l[2]), 1u);
  c->destroy();
}

TEST_F(ClauseTest, AuxiliaryValuesLiveForOneEpoch)
{
  Clause* c = inputClause();
  // Starts a new epoch first, so the clause cannot count as marked because of anything done
  // earlier.
  Clause::newAuxEpoch();
  EXPECT_FALSE(c->hasAuxInEpoch());
  int value = 7;
  // The clause keeps just the pointer, so value has to outlive its use. Starting the next epoch is
  // enough to make the mark stale, with no visit to the clause.
  c->attachAux(&value);
  EXPECT_TRUE(c->hasAuxInEpoch());
  EXPECT_EQ(c->auxValue(), &value);
  Clause::newAuxEpoch();
  EXPECT_FALSE(c->hasAuxInEpoch());
  c->destroy();

  uint64_t saved = Clause::_auxCurrTimestamp;
  // One step below wrapping: the next increment gives 0, which would make old stamps look current
  // again, hence the exception.
  Clause::_auxCurrTimestamp = UINT64_MAX;
  try {
    Clause::newAuxEpoch();
    ADD_FAILURE() << "no exception on overflow";
  } catch (const Lib::InvalidOperationException& e) {
    EXPECT_EQ(e.msg(), "Auxiliary clause value timestamp overflow!");
  }
  // The counter has already wrapped when the exception leaves, so the saved value must be put back
  // for later users of the epoch.
  EXPECT_EQ(Clause::_auxCurrTimestamp, 0u);
  Clause::_auxCurrTimestamp = saved;
}

TEST_F(ClauseTest, FromClauseCopiesLiteralsAgeAndSplitsAndReferencesTheSource)
{
  Literal* a = fakeLiteral(1);
  Literal* b = fakeLiteral(2);
  Clause* src = clause({a, b}, new Inference(Inference::INPUT), Unit::NEGATED_CONJECTURE);
  src->setAge(4);
  const SplitSet* splits = splitsOf({3, 8});
  src->setSplits(splits);

  Clause* copy = Clause::fromClause(src);
  EXPECT_GT(copy->number(), src->number());
  ASSERT_EQ(copy->length(), 2u);
  EXPECT_EQ((*copy)[0], a);
  EXPECT_EQ((*copy)[1], b);
  EXPECT_EQ(copy->age(), 4u);
  // Compares pointers: the copy shares the very same split set instead of building an equal one.
  EXPECT_EQ(copy->splits(), splits);
  EXPECT_EQ(copy->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(copy->inference()->rule(), Inference::LITERAL_REORDERING);
  EXPECT_EQ(src->refCnt(), 1u);
  // The copy's inference record holds a reference to src, so the copy must go first; destroying it
  // brings the count back to 0.
  copy->destroy();
  EXPECT_EQ(src->refCnt(), 0u);
  src->destroy();
}

TEST_F(ClauseTest, SplitSetQueries)
{
  Clause* c = inputClause();
  EXPECT_TRUE(c->noSplits());
  EXPECT_EQ(c->splitWeight(), 0u);
  // A null split set and the empty set must give the same answers, so callers need not tell them
  // apart.
  c->setSplits(SplitSet::getEmpty());
  EXPECT_TRUE(c->noSplits());
  EXPECT_EQ(c->splitWeight(), 0u);
  c->setSplits(splitsOf({2, 5, 9}));
  EXPECT_FALSE(c->noSplits());
  EXPECT_EQ(c->splitWeight(), 3u);
  c->destroy();
}

TEST_F(ClauseTest, TheEmptyClause)
{
  Clause* c = inputClause();
  EXPECT_TRUE(c->isEmpty());
  EXPECT_TRUE(c->isGround());
  EXPECT_TRUE(c->isPropositional());
  // Horn means at most one positive literal, so a clause with no literals qualifies, just as it is
  // trivially ground and propositional.
  EXPECT_TRUE(c->isHorn());
  EXPECT_TRUE(c->skip());
  EXPECT_EQ(c->varCnt(), 0u);
  EXPECT_FALSE(c->getVariableIterator().hasNext());
  EXPECT_EQ(c->weight(), 0u);
  EXPECT_EQ(c->getColor(), Kernel::COLOR_TRANSPARENT);
  EXPECT_EQ(c->nonPropToString(), "$false");
  EXPECT_EQ(c->toNiceString(), "$false");

  c->setSplits(splitsOf({1, 4}));
  EXPECT_EQ(c->toNiceString(), "$false {1, 4}");
  // Split levels count towards the weight only under nonliterals_in_clause_weight.
  EXPECT_EQ(c->weight(), 0u);
  env.options->setNonliteralsInClauseWeight(true);
  // No literals, plus one for each of the levels 1 and 4. The weight of 0 returned earlier must
  // not stick once the option changes.
  EXPECT_EQ(c->weight(), 2u);
  // The options are global, so the flag is switched off again before other tests compute weights.
  env.options->setNonliteralsInClauseWeight(false);
  c->destroy();
}

TEST_F(ClauseTest, QueriesOverLiterals)
{
  Literal* p = prop("clause_p");
  Literal* notQ = prop("clause_q", false);
  Literal* r = prop("clause_r");
  unsigned f2 = predicate("clause_f", 2);
  Literal* withVars = Literal::create2(f2, true, TermList::makeVar(0), TermList::makeVar(3));
  Literal* withRepeat = Literal::create2(f2, false, TermList::makeVar(3), TermList::makeVar(3));

  Clause* horn = clause({p, notQ}, new Inference(Inference::INPUT));
  EXPECT_TRUE(horn->isHorn());
  EXPECT_TRUE(horn->isGround());
  EXPECT_TRUE(horn->isPropositional());
  horn->destroy();

  Clause* twoPositive = clause({p, notQ, r}, new Inference(Inference::INPUT));
  EXPECT_FALSE(twoPositive->isHorn());
  twoPositive->destroy();

  Clause* vars = clause({withVars, p, withRepeat}, new Inference(Inference::INPUT));
  EXPECT_FALSE(vars->isGround());
  EXPECT_FALSE(vars->isPropositional());
  // Four argument places hold only X0 and X3, and repeats count once, both within a literal and
  // across literals.
  EXPECT_EQ(vars->varCnt(), 2u);
  // A multiset rather than a set, so that an iterator returning X3 twice would fail the
  // comparison.
  std::multiset<unsigned> seen;
  Lib::VirtualIterator<unsigned> it = vars->getVariableIterator();
  while (it.hasNext()) {
    seen.insert(it.next());
  }
  EXPECT_EQ(seen, std::multiset<unsigned>({0, 3}));
  vars->destroy();
}

TEST_F(ClauseTest, FullTextShowsNumberLiteralsSplitsAgeWeightSelectionAndInference)
{
  // Numbers are handed out by counting up from the last one, so setting 6 makes the next clause 7.
  // The expected texts below depend on these exact numbers.
  Unit::_lastNumber = 6;
  Clause* c7 = inputClause();
  Unit::_lastNumber = 8;
  Clause* c9 = inputClause();
  Unit::_lastNumber = 11;
  Clause* c12 = clause({prop("p"), prop("q", false)}, new Inference2(Inference::RESOLUTION, c7, c9));
  c12->setAge(3);
  c12->setSelected(1);
  // Weight 4: two literals of weight 1 at priority 2.
  auto* priorities = new Lib::DHMap<Unit*, unsigned>();
  priorities->insert(c12, 2);
  env.clausePriorities = priorities;
  // The brackets hold age 3, weight 4 and one selected literal; the premises appear by number
  // after the rule name.
  EXPECT_EQ(c12->toString(), "12. p | ~q (3:4:1) [resolution 7,9]");
  // The global pointer is cleared before the map is deleted, so nothing later can look up a
  // priority in freed memory.
  env.clausePriorities = nullptr;
  delete priorities;
  EXPECT_EQ(c12->toNiceString(), "p | ~q");
  EXPECT_EQ(c12->toTPTPString(), c12->nonPropToString());
  Lib::VirtualIterator<vstring> simple = c12->toSimpleClauseStrings();
  ASSERT_TRUE(simple.hasNext());
  EXPECT_EQ(simple.next(), "p | ~q");
  EXPECT_FALSE(simple.hasNext());

  Unit::_lastNumber = 38;
  Clause* c39 = inputClause();
  Clause* c40 = clause({}, new Inference1(Inference::EQUALITY_RESOLUTION, c39));
  c40->setAge(6);
  c40->setSplits(splitsOf({2, 5}));
  // With no selected literals the third figure is left out, and the weight is 0 as the clause has
  // no literals.
  EXPECT_EQ(c40->toString(), "40. $false {2, 5} (6:0) [equality resolution 39]");
  c40->setSplits(SplitSet::getEmpty());
  EXPECT_EQ(c40->toString(), "40. $false (6:0) [equality resolution 39]");

  // Derived clauses go before their premises, because freeing them releases references that the
  // premises must still be there to lose.
  c40->destroy();
  c12->destroy();
  c39->destroy();
  c9->destroy();
  c7->destroy();
}

TEST_F(ClauseTest, ColoursShowOnlyWhenInUse)
{
  unsigned pl = predicate("clause_left", 0);
  // The symbol must have its colour before the literal is created, since sharing is the moment
  // when the literal takes it.
  env.signature->predicateSymbol(pl)->addColor(Kernel::COLOR_LEFT);
  // Literals take their colour when they are shared while colours are in use.
  env.colorsInUse = true;
  Literal* left = Literal::create(pl, 0, true, false, nullptr);
  env.colorsInUse = false;
  Unit::_lastNumber = 2;
  Clause* c = clause({left}, new Inference(Inference::INPUT));
  // The literal is coloured already, yet the text leaves that out while the flag is off. The same
  // clause shows C1 once the flag is on.
  EXPECT_EQ(c->toString(), "3. clause_left (0:1) [input]");
  env.colorsInUse = true;
  EXPECT_EQ(c->getColor(), Kernel::COLOR_LEFT);
  EXPECT_EQ(c->toString(), "3. clause_left C1  (0:1) [input]");
  env.colorsInUse = false;
  c->destroy();
}

namespace {

TermList constant(const char* name)
{
  bool added;
  unsigned f = env.signature->addFunction(name, 0, added);
  return TermList(Kernel::Term::create(f, 0, nullptr));
}

TermList integer(int value)
{
  unsigned f = env.signature->addIntegerConstant(Kernel::IntegerConstantType(value));
  return TermList(Kernel::Term::create(f, 0, nullptr));
}

TermList rational(int num, int den)
{
  unsigned f = env.signature->addRationalConstant(Kernel::RationalConstantType(num, den));
  return TermList(Kernel::Term::create(f, 0, nullptr));
}

// The arity comes from the number of arguments given, so one name used with two different counts
// makes two different predicates.
Literal* atom(const char* pred, std::initializer_list<TermList> args)
{
  std::vector<TermList> v(args);
  return Literal::create(predicate(pred, static_cast<unsigned>(v.size())), static_cast<unsigned>(v.size()),
                         true, false, v.data());
}

} // namespace

// The expected values fit one rule: each numeral adds the whole part of its base 2 logarithm less
// one, never below 0. So 3, 4 and 100 give 0 + 1 + 5 = 6, and 7/8 adds its numerator and
// denominator as 1 + 2 = 3.
TEST_F(ClauseTest, NumeralWeightGrowsWithTheLogarithmOfNumerals)
{
  struct Case { Literal* lit; unsigned weight; };
  // An uninterpreted numeral, as cnf and fof input make them.
  unsigned uninterpreted = env.signature->addIntegerConstant("23456", true);
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int. Its
  // magnitude of 2 to the power 31 gives 30, so the negation must not overflow either.
  for (Case c : std::initializer_list<Case>{
         {atom("nw_p", {integer(3), integer(4), integer(100)}), 6},
         {atom("nw_p", {integer(100), integer(100), constant("nw_a")}), 10},
         {atom("nw_q", {integer(-2147483647 - 1)}), 30},
         {atom("nw_q", {rational(1, 2)}), 0},
         {atom("nw_q", {rational(7, 8)}), 3},
         {atom("nw_q", {TermList(Kernel::Term::create(uninterpreted, 0, nullptr))}), 0},
         {atom("nw_q", {constant("nw_b")}), 0}}) {
    Clause* cl = clause({c.lit}, new Inference(Inference::INPUT));
    EXPECT_EQ(cl->getNumeralWeight(), c.weight) << c.lit->toString();
    cl->destroy();
  }
}

TEST_F(ClauseTest, EffectiveWeightScalesAxiomsByTheNonGoalCoefficient)
{
  Shell::Options opts;
  // The first value read in the process is the one that stays, so this must be set before anything
  // asks for an effective weight.
  opts.set("nongoal_weight_coefficient", "2.0");
  Literal* plain = atom("ew_p", {constant("ew_a"), constant("ew_b"), constant("ew_c"), constant("ew_d")});
  Literal* numeric = atom("ew_p", {integer(16), constant("ew_a"), constant("ew_b"), constant("ew_c")});
  // One for the predicate and one for each of four constants. All the figures below are multiples
  // of this 5, so the test stops if it is wrong.
  ASSERT_EQ(plain->weight(), 5u);
  ASSERT_EQ(numeric->weight(), 5u);

  Clause* axiom = clause({plain}, new Inference(Inference::INPUT), Unit::AXIOM);
  Clause* goal = clause({plain}, new Inference(Inference::INPUT), Unit::NEGATED_CONJECTURE);
  Clause* ext = clause({plain}, new Inference(Inference::INPUT), Unit::EXTENSIONALITY);
  EXPECT_FLOAT_EQ(axiom->getEffectiveWeight(opts), 10.0f);
  EXPECT_FLOAT_EQ(goal->getEffectiveWeight(opts), 5.0f);
  // An extensionality clause is stored as an axiom, so it is scaled like one: 5 * 2.
  EXPECT_FLOAT_EQ(ext->getEffectiveWeight(opts), 10.0f);

  // Numeral weight 3 under increased_numeral_weight: 2 * 5 + 3.
  Clause* numAxiom = clause({numeric}, new Inference(Inference::INPUT), Unit::AXIOM);
  Clause* numGoal = clause({numeric}, new Inference(Inference::INPUT), Unit::CONJECTURE);
  ASSERT_EQ(numAxiom->getNumeralWeight(), 3u);
  // Turned on only after the plain checks, which expect the weight without the numeral part.
  opts.setIncreasedNumeralWeight(true);
  // The coefficient applies to the whole sum, (2 * 5 + 3) * 2 = 26, while the conjecture below
  // keeps the unscaled 13.
  EXPECT_FLOAT_EQ(numAxiom->getEffectiveWeight(opts), 26.0f);
  EXPECT_FLOAT_EQ(numGoal->getEffectiveWeight(opts), 13.0f);

  // The coefficient is read once per process.
  Shell::Options other;
  other.set("nongoal_weight_coefficient", "3.0");
  // Reading the new 3.0 would give 15; the result stays at 10 because the earlier 2.0 is still
  // used.
  EXPECT_FLOAT_EQ(axiom->getEffectiveWeight(other), 10.0f);

  for (Clause* c : {axiom, goal, ext, numAxiom, numGoal}) {
    c->destroy();
  }
}
