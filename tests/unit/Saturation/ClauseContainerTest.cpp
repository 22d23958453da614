// Clause containers: the selection order of the age/weight containers for
// several ratios, their refusal of two ratios of 0 (which would drop every
// clause), the queues' tie-breaks and the non-goal coefficient (also one whose
// products need more than 32 bits), the unprocessed container's
// last-in-first-out order, the active flag, and the limit passes that discard
// kept clauses and turn an estimate of reachable clauses into limits (an int
// at most).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "Lib/Exception.hpp"

#include "Kernel/LiteralSelector.hpp"
#include "Saturation/AWPassiveClauseContainer.hpp"
#include "Saturation/Discount.hpp"

#include "tests/unit/Saturation/LoopTestSupport.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace LoopTest;
using Kernel::Clause;
using Saturation::AWClauseContainer;
using Saturation::AWPassiveClauseContainer;

namespace {

/** Records the clauses an event reports. */
struct Recorder {
  void onClause(Clause* c) { seen.push_back(c); }
  Lib::SubscriptionData follow(Lib::SingleParamEvent<Clause*>& ev) { return ev.subscribe(this, &Recorder::onClause); }
  std::vector<Clause*> seen;
};

/** A clause p(f^depth(a)) of the given age and input type: weight depth + 2. */
Clause* aged(unsigned depth, unsigned age, Unit::InputType type = Unit::NEGATED_CONJECTURE)
{
  Clause* c = clause({deep("cc_p", depth)}, type);
  c->setAge(age);
  return c;
}

/** Clause i is the i-th oldest and the i-th heaviest of @b n. */
std::vector<Clause*> ageAgainstWeight(unsigned n)
{
  std::vector<Clause*> cs;
  for (unsigned i = 0; i < n; i++) {
    cs.push_back(aged(n - i, i));
  }
  return cs;
}

} // namespace

TEST(AgeWeightSelection, TakesByAgeAndByWeightInTheRatio)
{
  struct Case {
    const char* ratio;
    std::vector<unsigned> order;
  };
  // Clause i is the i-th by age and the (7-i)-th by weight.
  for (auto c : std::initializer_list<Case>{{"1:1", {7, 0, 6, 1, 5, 2, 4, 3}},
                                            {"5:1", {0, 7, 1, 2, 3, 4, 5, 6}},
                                            {"1:0", {0, 1, 2, 3, 4, 5, 6, 7}},
                                            {"0:1", {7, 6, 5, 4, 3, 2, 1, 0}},
                                            {"1:3", {7, 0, 6, 5, 4, 1, 3, 2}}}) {
    Shell::Options opts;
    opts.set("age_weight_ratio", c.ratio);
    std::vector<Clause*> cs = ageAgainstWeight(8);
    AWPassiveClauseContainer passive(opts);
    AWClauseContainer plain(opts);
    plain.setAgeWeightRatio(opts.ageWeightRatioLeft(), opts.ageWeightRatioRight());
    Recorder selected;
    Lib::SubscriptionData sd = selected.follow(passive.clauseSelectedEvent);
    for (Clause* cl : cs) {
      passive.add(cl);
      plain.add(cl);
    }
    EXPECT_EQ(passive.size(), 8u);
    std::vector<unsigned> fromPassive, fromPlain;
    while (!passive.isEmpty()) {
      Clause* p = passive.popSelected();
      fromPassive.push_back(static_cast<unsigned>(std::find(cs.begin(), cs.end(), p) - cs.begin()));
      Clause* q = plain.popSelected();
      fromPlain.push_back(static_cast<unsigned>(std::find(cs.begin(), cs.end(), q) - cs.begin()));
    }
    EXPECT_EQ(fromPassive, c.order) << c.ratio;
    EXPECT_EQ(fromPlain, c.order) << c.ratio;
    EXPECT_EQ(selected.seen.size(), 8u);
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_EQ(passive.size(), 0u);
  }
}

TEST(AgeWeightSelection, BothRatiosZeroAreRefusedWhereAContainerIsBuilt)
{
  // Options whose ratio code set to 0:0 past the option's parser.
  Shell::Options zero;
  auto* awr = static_cast<Shell::Options::RatioOptionValue*>(zero.getOptionValueByName("age_weight_ratio"));
  awr->actualValue = 0;
  awr->actualRightValue = 0;
  EXPECT_THROW(AWPassiveClauseContainer passive(zero), Lib::InvalidOperationException);

  struct Case {
    int age;
    int weight;
  };
  for (auto c : std::initializer_list<Case>{{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {-2, -3}, {3, 2}}) {
    Shell::Options opts;
    AWClauseContainer plain(opts);
    EXPECT_THROW(plain.setAgeWeightRatio(0, 0), Lib::InvalidOperationException);
    plain.setAgeWeightRatio(c.age, c.weight);
    // Every clause added is selected again, none dropped.
    std::vector<Clause*> cs = ageAgainstWeight(3);
    for (Clause* cl : cs) {
      plain.add(cl);
    }
    std::vector<Clause*> taken;
    while (!plain.isEmpty()) {
      taken.push_back(plain.popSelected());
    }
    std::sort(taken.begin(), taken.end());
    std::sort(cs.begin(), cs.end());
    EXPECT_EQ(taken, cs) << c.age << ":" << c.weight;
  }
}

TEST(AgeWeightSelection, TiesGoToTheLargerInputTypeAndAxiomsCountWithTheNonGoalCoefficient)
{
  Shell::Options plainOpts;
  Saturation::AgeQueue ageQ(plainOpts);
  Saturation::WeightQueue weightQ(plainOpts);
  Clause* axiom = aged(3, 2, Unit::AXIOM);
  Clause* goal = aged(3, 2, Unit::NEGATED_CONJECTURE);
  EXPECT_TRUE(ageQ.lessThan(goal, axiom));
  EXPECT_TRUE(weightQ.lessThan(goal, axiom));
  EXPECT_FALSE(weightQ.lessThan(axiom, goal));

  Shell::Options opts;
  opts.set("nongoal_weight_coefficient", "2");
  Saturation::WeightQueue coefQ(opts);
  Clause* axiom5 = aged(3, 1, Unit::AXIOM);                  // counts as 10
  Clause* goal9 = aged(7, 5, Unit::NEGATED_CONJECTURE);      // 9
  Clause* goal10old = aged(8, 0, Unit::NEGATED_CONJECTURE);  // 10, older
  Clause* goal10 = aged(8, 1, Unit::NEGATED_CONJECTURE);     // 10, same age
  EXPECT_TRUE(coefQ.lessThan(goal9, axiom5));
  EXPECT_EQ(AWPassiveClauseContainer::compareWeight(goal10, axiom5, opts), 0);
  EXPECT_TRUE(coefQ.lessThan(goal10old, axiom5));
  EXPECT_TRUE(coefQ.lessThan(goal10, axiom5));
  EXPECT_FALSE(coefQ.lessThan(axiom5, goal10));
  EXPECT_EQ(AWPassiveClauseContainer::compareWeight(axiom5, goal9, opts), 1);
}

TEST(AgeWeightSelection, WeightsTimesALargeNonGoalCoefficientAreComparedWhole)
{
  // 14316558 is the fraction 1431655808/100: three times the numerator is
  // 128 past 2^32, a count an unsigned product would take for 128.
  Shell::Options opts;
  opts.set("nongoal_weight_coefficient", "14316558");
  ASSERT_EQ(opts.nongoalWeightCoefficientNumerator(), 1431655808);
  Clause* axiom3 = aged(1, 0, Unit::AXIOM);
  Clause* goal2 = aged(0, 0, Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(AWPassiveClauseContainer::compareWeight(axiom3, goal2, opts), 1);
  EXPECT_EQ(AWPassiveClauseContainer::compareWeight(goal2, axiom3, opts), -1);
  Saturation::WeightQueue queue(opts);
  EXPECT_TRUE(queue.lessThan(goal2, axiom3));
}

TEST(ClauseContainers, UnprocessedIsLastInFirstOutAndActiveFiresOncePerFlag)
{
  Saturation::UnprocessedClauseContainer unprocessed;
  Recorder selected;
  Lib::SubscriptionData sd = selected.follow(unprocessed.clauseSelectedEvent);
  std::vector<Clause*> cs;
  // More than the first buffer holds, so that it grows.
  for (unsigned i = 0; i < 70; i++) {
    cs.push_back(aged(1, i));
    unprocessed.add(cs.back());
  }
  for (unsigned i = 70; i > 0; i--) {
    ASSERT_FALSE(unprocessed.isEmpty());
    EXPECT_EQ(unprocessed.pop(), cs[i - 1]);
  }
  EXPECT_TRUE(unprocessed.isEmpty());
  EXPECT_EQ(selected.seen.size(), 70u);
  EXPECT_EQ(selected.seen.front(), cs.back());

  Shell::Options opts;
  Saturation::ActiveClauseContainer active(opts);
  Recorder added, removed;
  Lib::SubscriptionData s1 = added.follow(active.clauseAddedEvent);
  Lib::SubscriptionData s2 = removed.follow(active.clauseRemovedEvent);
  Clause* c = aged(1, 0);
  active.add(c);
  active.add(c);
  EXPECT_EQ(active.size(), 2u);
  EXPECT_EQ(added.seen.size(), 1u);
  EXPECT_TRUE(c->inActive());
  active.remove(c);
  EXPECT_FALSE(c->inActive());
  EXPECT_EQ(removed.seen, std::vector<Clause*>{c});

  AWClauseContainer aw(opts);
  Recorder awRemoved;
  Lib::SubscriptionData s3 = awRemoved.follow(aw.clauseRemovedEvent);
  Clause* held = aged(1, 0);
  aw.add(held);
  EXPECT_FALSE(aw.remove(aged(2, 0)));
  EXPECT_TRUE(awRemoved.seen.empty());
  EXPECT_EQ(aw.size(), 1u);
  EXPECT_TRUE(aw.remove(held));
  EXPECT_EQ(aw.size(), 0u);
  EXPECT_EQ(awRemoved.seen, std::vector<Clause*>{held});
}

namespace {

/** A loop whose limits the containers follow; its own passive container is left empty. */
struct LimitsRig {
  explicit LimitsRig(const char* ratio = "1:1") : rig({}, [&](Shell::Options& o) { o.set("age_weight_ratio", ratio); })
  {
    passive = std::make_unique<AWPassiveClauseContainer>(rig.opts);
    passive->attach(rig.alg.get());
    removedSub = removed.follow(passive->clauseRemovedEvent);
  }
  ~LimitsRig() { passive->detach(); }
  Saturation::Limits& limits() { return *rig.alg->getLimits(); }

  Rig<Saturation::Discount> rig;
  std::unique_ptr<AWPassiveClauseContainer> passive;
  Recorder removed;
  Lib::SubscriptionData removedSub;
};

} // namespace

TEST(LimitPasses, PassiveDiscardsWhatTightenedLimitsExclude)
{
  LimitsRig lr;
  Clause* young = aged(20, 3);
  Clause* oldLight = aged(3, 5);  // weight 5
  Clause* oldHeavy = aged(4, 5);  // weight 6
  // At the age limit: weight minus the heaviest literal.
  Clause* atLimitUnit = aged(10, 4);
  Clause* atLimitPair = clause({deep("cc_p", 3), deep("cc_q", 4)}, Unit::NEGATED_CONJECTURE);  // 11 - 6 = 5
  atLimitPair->setAge(4);
  for (Clause* c : {young, oldLight, oldHeavy, atLimitUnit, atLimitPair}) {
    lr.passive->add(c);
  }
  unsigned discarded = env.statistics->discardedNonRedundantClauses;
  lr.limits().setLimits(4, 5);
  EXPECT_EQ(lr.removed.seen.size(), 2u);
  EXPECT_NE(std::find(lr.removed.seen.begin(), lr.removed.seen.end(), oldHeavy), lr.removed.seen.end());
  EXPECT_NE(std::find(lr.removed.seen.begin(), lr.removed.seen.end(), atLimitPair), lr.removed.seen.end());
  EXPECT_EQ(env.statistics->discardedNonRedundantClauses, discarded + 2);
  EXPECT_EQ(lr.passive->size(), 3u);

  // Loosening removes nothing; a weight limit of 0 takes the unit at the age limit.
  lr.limits().setLimits(4, 7);
  EXPECT_EQ(lr.removed.seen.size(), 2u);
  lr.limits().setLimits(4, 0);
  EXPECT_NE(std::find(lr.removed.seen.begin(), lr.removed.seen.end(), atLimitUnit), lr.removed.seen.end());
  EXPECT_EQ(std::find(lr.removed.seen.begin(), lr.removed.seen.end(), young), lr.removed.seen.end());
}

TEST(LimitPasses, ActiveDiscardsIndexedClausesByTheirSelectedLiterals)
{
  Rig<Saturation::Discount> r({});
  Saturation::ClauseContainer* active = r.alg->getGeneratingClauseContainer();
  Clause* oldHeavy = aged(6, 5);  // weight 8
  Clause* oldLight = aged(2, 5);  // weight 4
  // At the age limit, the lighter literal selected: 8 - 3 = 5 reaches the
  // limit 4, although 8 - 5, without the heaviest literal, would not.
  Clause* atLimit = clause({deep("cc_q", 1), deep("cc_p", 3)}, Unit::NEGATED_CONJECTURE);
  atLimit->setAge(4);
  Clause* young = aged(30, 3);
  for (Clause* c : {oldHeavy, oldLight, atLimit, young}) {
    c->incRefCnt();  // read after their removal
    c->setSelected(1);
    c->setStore(Clause::ACTIVE);
    active->add(c);
  }
  EXPECT_EQ(r.alg->activeClauseCount(), 4u);
  unsigned discarded = env.statistics->discardedNonRedundantClauses;
  r.alg->getLimits()->setLimits(4, 4);
  EXPECT_EQ(oldHeavy->store(), Clause::NONE);
  EXPECT_EQ(atLimit->store(), Clause::NONE);
  EXPECT_EQ(oldLight->store(), Clause::ACTIVE);
  EXPECT_EQ(young->store(), Clause::ACTIVE);
  EXPECT_EQ(r.alg->activeClauseCount(), 2u);
  EXPECT_EQ(env.statistics->discardedNonRedundantClauses, discarded + 2);
  EXPECT_FALSE(atLimit->inActive());
}

TEST(LimitPasses, AWeightLimitPastTheLargestIntStaysAtIt)
{
  // Clauses read the coefficient once per process, at their first effective weight.
  RUN_IN_A_FRESH_PROCESS();
  Rig<Saturation::Discount> rig({}, [](Shell::Options& o) {
    o.set("age_weight_ratio", "0:1");
    o.set("nongoal_weight_coefficient", "20000000");
  });
  AWPassiveClauseContainer passive(rig.opts);
  passive.attach(rig.alg.get());
  // Weights 200 to 202, 4e9 and more with the coefficient.
  for (unsigned depth : {198u, 199u, 200u}) {
    passive.add(aged(depth, 0, Unit::AXIOM));
  }
  passive.updateLimits(1);
  EXPECT_EQ(rig.alg->getLimits()->weightLimit(), INT_MAX);
  EXPECT_EQ(passive.size(), 3u);
  passive.detach();
}

TEST(LimitPasses, UpdateLimitsSimulatesTheSelectionsStillToCome)
{
  struct Case {
    const char* ratio;
    std::vector<std::pair<unsigned, unsigned>> clauses;  // depth, age
    long long estimate;
    int age;
    int weight;
  };
  const std::vector<std::pair<unsigned, unsigned>> five = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}};
  for (auto c : std::initializer_list<Case>{
         {"1:1", five, 6, -1, -1},
         {"1:1", five, 0, 0, 0},
         {"1:0", five, 3, 1, 0},
         {"1:0", five, 5, -1, 0},
         {"0:1", five, 2, 0, 4},
         // Weight order is the reverse of age order: the lightest is the youngest.
         {"1:1", {{5, 0}, {4, 1}, {3, 2}, {2, 3}}, 2, 0, 4},
         // The lightest is also the oldest: the age turn reaches it again and moves on.
         {"1:1", {{1, 0}, {5, 1}, {4, 2}, {3, 3}}, 2, 1, 3},
       }) {
    LimitsRig lr(c.ratio);
    for (auto dc : c.clauses) {
      lr.passive->add(aged(dc.first, dc.second));
    }
    lr.passive->updateLimits(c.estimate);
    EXPECT_EQ(lr.limits().ageLimit(), c.age) << c.ratio << " " << c.estimate;
    EXPECT_EQ(lr.limits().weightLimit(), c.weight) << c.ratio << " " << c.estimate;
  }
  // An empty container with estimate 0 changes nothing.
  LimitsRig lr;
  lr.limits().setLimits(7, 9);
  lr.passive->updateLimits(0);
  EXPECT_EQ(lr.limits().ageLimit(), 7);
  EXPECT_EQ(lr.limits().weightLimit(), 9);
}
