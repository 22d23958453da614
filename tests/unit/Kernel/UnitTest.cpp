// Units: numbering in order of creation and the end of preprocessing, input
// types, ancestors, the inference text, clause views by kind, and priorities
// computed from the environment's priority map, which forgets destroyed units.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Inference2;
using Kernel::InferenceMany;
using Kernel::Literal;
using Kernel::Unit;
using Lib::env;

namespace {

typedef Lib::List<Unit*> UnitList;

// The clause has no literals, since most tests here look only at numbers, input types, inferences
// and priorities.
Clause* clauseBy(Inference* inf, Unit::InputType type = Unit::AXIOM)
{
  return Clause::fromStack(Lib::Stack<Literal*>(), type, inf);
}

Clause* input(Unit::InputType type = Unit::AXIOM)
{
  return clauseBy(new Inference(Inference::INPUT), type);
}

/** Keeps the unit counters and the priority map of the process as a test found them. */
class UnitTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    savedLast = Unit::_lastNumber;
    savedFirst = Unit::_firstNonPreprocessingNumber;
    // Starting from 0 lets a test see that onPreprocessingEnd is what sets the number.
    Unit::_firstNonPreprocessingNumber = 0;
  }
  void TearDown() override
  {
    // By now the test has destroyed its units, which take their entries out of the map while it
    // still exists. Resetting the pointer to null matters as much as the delete, because a null
    // map is the state in which every unit has priority 1.
    if (env.clausePriorities) {
      delete env.clausePriorities;
      env.clausePriorities = nullptr;
    }
    // Tests move the counter to get known numbers; without this the units made afterwards would
    // continue from whatever value the last test chose.
    Unit::_lastNumber = savedLast;
    Unit::_firstNonPreprocessingNumber = savedFirst;
  }
  unsigned savedLast;
  unsigned savedFirst;
};

} // namespace

TEST_F(UnitTest, NumbersFollowCreationAndMarkTheEndOfPreprocessing)
{
  // The counter holds the last number given out, so 0 makes the next unit number 1, and 9 below
  // makes it 10.
  Unit::_lastNumber = 0;
  Clause* first = input();
  Clause* second = input();
  EXPECT_EQ(first->number(), 1u);
  EXPECT_EQ(second->number(), 2u);
  Unit::_lastNumber = 9;
  Clause* tenth = input();
  EXPECT_EQ(tenth->number(), 10u);
  EXPECT_EQ(Unit::_firstNonPreprocessingNumber, 0u);
  Unit::onPreprocessingEnd();
  // The first number after preprocessing is the last one given plus one: 10 + 1 = 11.
  EXPECT_EQ(Unit::_firstNonPreprocessingNumber, 11u);
  for (Clause* c : {first, second, tenth}) {
    c->destroy();
  }
}

TEST_F(UnitTest, InputTypesCombineToTheLargest)
{
  EXPECT_EQ(Unit::getInputType(Unit::AXIOM, Unit::CONJECTURE), Unit::CONJECTURE);
  EXPECT_EQ(Unit::getInputType(Unit::NEGATED_CONJECTURE, Unit::HYPOTHESIS), Unit::NEGATED_CONJECTURE);
  Clause* h = input(Unit::HYPOTHESIS);
  Clause* c = input(Unit::CLAIM);
  Clause* a = input(Unit::AXIOM);
  // The largest type sits in the middle, so taking just the first or the last element of the list
  // would not pass.
  UnitList* list = new UnitList(h, new UnitList(c, new UnitList(a)));
  EXPECT_EQ(Unit::getInputType(list), Unit::CLAIM);
  // This frees only the list cells; the clauses are still alive and are destroyed one by one
  // below.
  UnitList::destroy(list);
  for (Clause* x : {h, c, a}) {
    x->destroy();
  }
}

TEST_F(UnitTest, FreshUnitFields)
{
  Clause* c = input(Unit::CONJECTURE);
  Unit* u = c;
  EXPECT_EQ(u->kind(), Unit::CLAUSE);
  EXPECT_TRUE(u->isClause());
  EXPECT_EQ(u->asClause(), c);
  EXPECT_EQ(u->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(u->inheritedColor(), Kernel::COLOR_INVALID);
  EXPECT_FALSE(u->included());
  u->markIncluded();
  EXPECT_TRUE(u->included());
  u->setInheritedColor(Kernel::COLOR_RIGHT);
  EXPECT_EQ(u->inheritedColor(), Kernel::COLOR_RIGHT);
  // Checked again after the other setters, to show that marking the unit as included and setting
  // its colour leave the input type alone.
  EXPECT_EQ(u->inputType(), Unit::CONJECTURE);
  u->destroy();
}

TEST_F(UnitTest, AncestorIsTheRootOfTheFirstPremiseChain)
{
  Clause* in = input();
  Clause* neg = clauseBy(new Inference(Inference::NEGATED_CONJECTURE));
  Clause* axiom = clauseBy(new Inference(Inference::THEORY_AXIOM));
  // ancestor() is signed because -1 stands for no ancestor, so the unsigned number is cast for the
  // comparison.
  EXPECT_EQ(in->ancestor(), static_cast<int>(in->number()));
  EXPECT_EQ(neg->ancestor(), static_cast<int>(neg->number()));
  EXPECT_EQ(axiom->ancestor(), -1);
  Clause* r = clauseBy(new Inference2(Inference::RESOLUTION, in, neg));
  Clause* f = clauseBy(new Inference1(Inference::FACTORING, r));
  // Only the first premise is followed. It is a theory axiom here, so the result is -1 although
  // the second premise is an input clause; in r above, neg is passed over in the same way.
  Clause* g = clauseBy(new Inference2(Inference::RESOLUTION, axiom, in));
  EXPECT_EQ(r->ancestor(), static_cast<int>(in->number()));
  EXPECT_EQ(f->ancestor(), static_cast<int>(in->number()));
  EXPECT_EQ(g->ancestor(), -1);
  // Derived clauses go before their premises, so no live clause has an inference that points to a
  // destroyed one.
  for (Clause* c : {g, f, r, axiom, neg, in}) {
    c->destroy();
  }
}

TEST_F(UnitTest, InferenceTextListsRuleAndPremiseNumbers)
{
  Clause* in = input();
  EXPECT_EQ(in->inferenceAsString(), "[input]");
  // Sets the number of the next clause to 12, and 33 below gives 34, so that the expected text can
  // be written out.
  Unit::_lastNumber = 11;
  Clause* c12 = input();
  Unit::_lastNumber = 33;
  Clause* c34 = input();
  Clause* res = clauseBy(new Inference2(Inference::RESOLUTION, c12, c34));
  EXPECT_EQ(res->inferenceAsString(), "[resolution 12,34]");

  // Starting again from 0 repeats numbers that live clauses may already have. That does no harm
  // here, since the text prints the numbers and looks nothing up by them.
  Unit::_lastNumber = 0;
  Clause* u1 = input();
  Clause* u2 = input();
  Clause* u3 = input();
  Clause* sup = clauseBy(new InferenceMany(Inference::SUPERPOSITION,
      new UnitList(u1, new UnitList(u2, new UnitList(u3)))));
  EXPECT_EQ(sup->inferenceAsString(), "[superposition 1,2,3]");
  // 99 is a value without a rule name; the text must then be the fixed message and not fail.
  Clause* unknown = clauseBy(new Inference(static_cast<Inference::Rule>(99)));
  EXPECT_EQ(unknown->inferenceAsString(), "[!UNKNOWN INFERENCE RULE!]");
  for (Clause* c : {unknown, sup, u3, u2, u1, res, c34, c12, in}) {
    c->destroy();
  }
}

TEST_F(UnitTest, TextAndAtomsOfAClause)
{
  bool added;
  unsigned p = env.signature->addPredicate("unit_p", 0, added);
  unsigned q = env.signature->addPredicate("unit_q", 0, added);
  // Both predicates have arity 0, so there is no argument array to pass and nullptr is enough.
  Literal* notP = Literal::create(p, 0, false, false, nullptr);
  Literal* pos = Literal::create(p, 0, true, false, nullptr);
  Literal* posQ = Literal::create(q, 0, true, false, nullptr);
  Lib::Stack<Literal*> lits;
  lits.push(notP);
  lits.push(posQ);
  Clause* c = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  Unit* u = c;

  Lib::Stack<Literal*> atoms;
  u->collectAtoms(atoms);
  ASSERT_EQ(atoms.size(), 2u);
  // An atom is the positive form of its literal, so the negated p is collected as p. Comparing
  // pointers works because equal literals are shared: creating p again gives the same object.
  EXPECT_EQ(atoms[0], pos);
  EXPECT_EQ(atoms[1], posQ);
  Lib::Stack<unsigned> preds;
  u->collectPredicates(preds);
  ASSERT_EQ(preds.size(), 2u);
  EXPECT_EQ(preds[0], p);
  EXPECT_EQ(preds[1], q);

  EXPECT_EQ(u->toString(), c->toString());
  std::ostringstream out;
  out << *u;
  EXPECT_EQ(out.str(), c->toString().c_str());
  EXPECT_EQ(u->varCnt(), 0u);
  u->destroy();
}

TEST_F(UnitTest, PrioritiesComeFromTheMapAndThePremises)
{
  // These two are made and asked before the map exists, so the later checks also show that the
  // early answer of 1 was not kept.
  Clause* in = input();
  Clause* derived = clauseBy(new Inference1(Inference::FACTORING, in));
  // Without a map every unit has priority 1.
  EXPECT_EQ(in->getPriority(), 1u);
  EXPECT_EQ(derived->getPriority(), 1u);

  env.clausePriorities = new Lib::DHMap<Unit*, unsigned>();
  env.maxClausePriority = 9;
  Clause* p3 = input();
  Clause* p4 = input();
  env.clausePriorities->insert(p3, 3);
  env.clausePriorities->insert(p4, 4);
  Clause* avg = clauseBy(new Inference2(Inference::RESOLUTION, p3, p4));
  Clause* theory = clauseBy(new Inference(Inference::THEORY_AXIOM));
  Clause* skolem = clauseBy(new Inference(Inference::SKOLEM_PREDICATE_INTRODUCTION));
  Clause* nothing = clauseBy(new Inference(Inference::EQUALITY_AXIOM));

  EXPECT_EQ(in->getPriority(), 2u);
  // A theory axiom gets the largest priority, as set above, while the other units without premises
  // and without an entry get 2.
  EXPECT_EQ(theory->getPriority(), 9u);
  EXPECT_EQ(skolem->getPriority(), 2u);
  EXPECT_EQ(nothing->getPriority(), 2u);
  // The default of 2 is only returned; asking for it leaves no entry in the map.
  EXPECT_FALSE(env.clausePriorities->find(nothing));
  // The average of the premises is rounded down: (3 + 4) / 2 = 3.
  EXPECT_EQ(avg->getPriority(), 3u);
  // Memoised: later changes of the premises' entries do not show.
  env.clausePriorities->set(p4, 100);
  // Computing it anew would give (3 + 100) / 2 = 51.
  EXPECT_EQ(avg->getPriority(), 3u);

  // Deeper: (avg 3, in 2) -> 2; with a premise-less, unmapped sibling 2 -> (2 + 2) / 2.
  Clause* deep = clauseBy(new Inference2(Inference::RESOLUTION, avg, in));
  Clause* deeper = clauseBy(new Inference2(Inference::SUPERPOSITION, deep, nothing));
  EXPECT_EQ(deeper->getPriority(), 2u);
  unsigned stored;
  // Only deeper was asked for, so the entry of deep shows that priorities computed on the way are
  // stored too.
  ASSERT_TRUE(env.clausePriorities->find(deep, stored));
  EXPECT_EQ(stored, 2u);

  // A long chain is computed without deep recursion and stored all along.
  Clause* last = in;
  Lib::Stack<Clause*> chain;
  // Each clause has the previous one as its only premise, so the average stays 2 along the whole
  // chain. At this length, one nested call per premise could exhaust the call stack.
  for (unsigned i = 0; i < 200000; i++) {
    last = clauseBy(new Inference1(Inference::FACTORING, last));
    chain.push(last);
  }
  EXPECT_EQ(last->getPriority(), 2u);
  // chain[0] is the bottom of the stack, the clause made first and so the farthest from the one
  // that was asked.
  EXPECT_TRUE(env.clausePriorities->find(chain[0]));

  // Popping yields the newest clause first, which again destroys each clause before its premise.
  while (!chain.isEmpty()) {
    chain.pop()->destroy();
  }
  for (Clause* c : {deeper, deep, nothing, skolem, theory, avg, p4, p3, derived, in}) {
    c->destroy();
  }
}

TEST_F(UnitTest, DestroyedUnitsLeaveThePriorityMap)
{
  env.clausePriorities = new Lib::DHMap<Unit*, unsigned>();
  Clause* p = input();
  env.clausePriorities->insert(p, 3);
  // Many derived clauses get their priorities stored and are destroyed again;
  // the map then grows over live units only.
  for (unsigned i = 0; i < 2000; i++) {
    Clause* derived = clauseBy(new Inference1(Inference::FACTORING, p));
    // The entry is made by this call and not by creating the clause. The value is that of the only
    // premise, 3.
    EXPECT_EQ(derived->getPriority(), 3u);
    EXPECT_TRUE(env.clausePriorities->find(derived));
    derived->destroy();
  }
  // Only p is left. The map is keyed by address, so a stale entry could be taken for that of a new
  // unit placed at the same address.
  EXPECT_EQ(env.clausePriorities->size(), 1);
  Kernel::FormulaUnit* f = new Kernel::FormulaUnit(Kernel::Formula::trueFormula(), new Inference(Inference::INPUT),
                                                   Unit::AXIOM);
  // Formula units are keys of the same map, so destroying one has to remove its entry just as for
  // clauses.
  env.clausePriorities->insert(f, 5);
  f->destroy();
  EXPECT_EQ(env.clausePriorities->size(), 1);
  p->destroy();
  EXPECT_EQ(env.clausePriorities->size(), 0);
}
