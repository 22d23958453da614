// The producer of the tabulation loop: subsumption between rules, subsumption
// resolution of rules by lemmas, the lemmas a new lemma and its rules make
// redundant, and the deferral of every rule addition and removal to the safe
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MainLoop.hpp"

#include "tests/unit/Tabulation/TabulationTestSupport.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TabulationTest;
using namespace TestBuilders;
using Tabulation::Producer;

namespace {

/** A clause of @b lits with the first @b selected of them selected. */
Clause* rule(std::initializer_list<Literal*> lits, unsigned selected)
{
  Clause* c = clause(lits, Unit::AXIOM);
  c->setSelected(selected);
  c->notifyLiteralReorder();
  return c;
}

Literal* P(const char* name, std::initializer_list<TermList> args) { return lit(name, true, args); }
Literal* N(const char* name, std::initializer_list<TermList> args) { return lit(name, false, args); }

/** An otherwise empty loop, the owner of the producer under test. */
struct Owner {
  Owner(bool bwSR = true) : rig("cnf(a, axiom, tp_z(a) | ~tp_z(b)).\n", tabulation("1/1", true, true, bwSR)) {}
  Producer& p() { return TabulationTesting::producer(*rig.alg); }
  Rig rig;
};

std::vector<Clause*> drain(Lib::Deque<Clause*>& q)
{
  std::vector<Clause*> res;
  while (!q.isEmpty()) {
    res.push_back(q.popFront());
  }
  return res;
}

} // namespace

TEST(RuleSubsumption, TheCandidateMapsSelectedOntoSelectedAndItsProducedLiteralOntoTheLast)
{
  TermList a = t("a");
  TermList x = X(0);
  TermList y = X(1);
  struct Case {
    const char* name;
    Clause* clause;
    Clause* candidate;
    bool subsumed;
  } cases[] = {
      {"conditions into conditions, produced onto produced",
       rule({P("tp_p", {a}), N("tp_r", {a}), P("tp_q", {a})}, 2), rule({P("tp_p", {x}), P("tp_q", {x})}, 1), true},
      {"produced literal would map onto a condition", rule({P("tp_p", {a}), P("tp_q", {a})}, 1),
       rule({P("tp_q", {x}), P("tp_p", {x})}, 1), false},
      {"a candidate with two unselected literals",
       rule({P("tp_p", {a}), P("tp_q", {a}), P("tp_s", {a})}, 1),
       rule({P("tp_p", {x}), P("tp_q", {x}), P("tp_s", {x})}, 1), false},
      {"an all-selected candidate into conditions", rule({P("tp_p", {a}), N("tp_r", {a}), P("tp_q", {a})}, 2),
       rule({P("tp_p", {x}), N("tp_r", {y})}, 2), true},
      {"an all-selected candidate onto the produced literal", rule({P("tp_p", {a}), P("tp_q", {a})}, 1),
       rule({P("tp_p", {x}), P("tp_q", {y})}, 2), false},
      {"an all-selected clause, an all-selected candidate", rule({P("tp_p", {a}), P("tp_q", {a})}, 2),
       rule({P("tp_q", {x}), P("tp_p", {x})}, 2), true},
      {"an all-selected clause, a producing candidate", rule({P("tp_p", {a}), P("tp_q", {a})}, 2),
       rule({P("tp_p", {x}), P("tp_q", {x})}, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Producer::isRuleSubsumedBy(c.clause, c.candidate), c.subsumed) << c.name;
  }
}

TEST(LemmaSubsumptionResolution, DropsEverySelectedLiteralTheLemmaContradicts)
{
  Owner o;
  TermList a = t("a");
  Clause* lem = rule({P("tp_p", {X(0)})}, 1);

  // Both selected literals in one inference of the rule and the lemma.
  Clause* two = rule({N("tp_p", {a}), N("tp_p", {t("b")}), N("tp_r", {a}), P("tp_q", {a})}, 3);
  Clause* res = o.p().performLemmaSubsumptionResolution(two, lem);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(litsOf(res), "~tp_r(a) | tp_q(a)");
  EXPECT_EQ(res->numSelected(), 1u);
  EXPECT_EQ(res->inference()->rule(), Kernel::Inference::SUBSUMPTION_RESOLUTION);
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{two, lem}));

  // One selected and two unselected literals: two literals, none selected.
  res = o.p().performLemmaSubsumptionResolution(rule({N("tp_p", {a}), P("tp_q", {a}), P("tp_s", {a})}, 1), lem);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(litsOf(res), "tp_q(a) | tp_s(a)");
  EXPECT_EQ(res->numSelected(), 0u);

  // A unit left: queued as a lemma, null returned.
  EXPECT_EQ(o.p().performLemmaSubsumptionResolution(rule({N("tp_p", {a}), P("tp_q", {a})}, 1), lem), nullptr);
  std::vector<Clause*> lemmas = drain(TabulationTesting::newLemmas(o.p()));
  ASSERT_EQ(lemmas.size(), 1u);
  EXPECT_EQ(litsOf(lemmas[0]), "tp_q(a)");
  EXPECT_EQ(lemmas[0]->numSelected(), 1u);

  // Nothing left: the refutation.
  Clause* all = rule({N("tp_p", {a}), N("tp_p", {t("c")})}, 2);
  try {
    o.p().performLemmaSubsumptionResolution(all, lem);
    ADD_FAILURE() << "no refutation";
  } catch (const Kernel::MainLoop::RefutationFoundException& e) {
    EXPECT_TRUE(e.refutation->isEmpty());
  }
}

TEST(LemmaSubsumptionResolution, ARuleWithOneConditionBecomesALemmaForwardAndBackward)
{
  TermList a = t("a");
  {
    // Forward: a waiting lemma, else an active one, contradicts the condition.
    for (bool active : {false, true}) {
      Owner o;
      o.p().onLemma(rule({P("tp_p", {X(0)})}, 1));
      if (active) {
        o.p().processLemma();
      }
      EXPECT_EQ(o.p().doForwardLemmaSubsumptionResolution(rule({N("tp_p", {a}), P("tp_q", {a})}, 1)), nullptr)
          << active;
      std::vector<Clause*> lemmas = drain(TabulationTesting::newLemmas(o.p()));
      ASSERT_EQ(lemmas.size(), 1u) << active;
      EXPECT_EQ(litsOf(lemmas[0]), "tp_q(a)") << active;
    }
  }
  {
    // Backward: the active rule goes at the safe point, no shortened rule is queued.
    Owner o;
    Clause* r = rule({N("tp_p", {a}), P("tp_q", {a})}, 1);
    o.p().addRule(r);
    o.p().onSafePoint();
    ASSERT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_p", {a})));
    o.p().onLemma(rule({P("tp_p", {X(0)})}, 1));
    EXPECT_TRUE(TabulationTesting::rulesToAdd(o.p()).isEmpty());
    EXPECT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_p", {a})));
    // The lemma tp_q(a) reaches the loop at the safe point.
    EXPECT_FALSE(TabulationTesting::subsumedByLemma(o.p(), P("tp_q", {a})));
    o.p().onSafePoint();
    EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_p", {a})));
    EXPECT_TRUE(TabulationTesting::subsumedByLemma(o.p(), P("tp_q", {a})));
  }
}

TEST(Producer, RuleChangesWaitForTheSafePoint)
{
  Owner o;
  TermList a = t("a");
  Clause* r = rule({N("tp_s", {a}), P("tp_t", {a})}, 1);
  o.p().addRule(r);
  EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_s", {a})));
  o.p().onSafePoint();
  EXPECT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_s", {a})));

  // Scheduled twice, removed once, at the safe point.
  TabulationTesting::removeRule(o.p(), r);
  TabulationTesting::removeRule(o.p(), r);
  EXPECT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_s", {a})));
  o.p().onSafePoint();
  EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_s", {a})));

  // A rule an active rule subsumes as a rule is not added; one that subsumes active rules removes them.
  Clause* general = rule({N("tp_s", {X(0)}), P("tp_t", {X(0)})}, 1);
  Clause* special = rule({N("tp_s", {t("b")}), N("tp_u", {t("b")}), P("tp_t", {t("b")})}, 2);
  o.p().addRule(special);
  o.p().onSafePoint();
  ASSERT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_u", {t("b")})));
  o.p().addRule(general);
  o.p().onSafePoint();
  EXPECT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_s", {t("c")})));
  EXPECT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_u", {t("b")})));
  o.p().onSafePoint();
  EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_u", {t("b")})));
  o.p().addRule(rule({N("tp_s", {t("d")}), N("tp_u", {t("d")}), P("tp_t", {t("d")})}, 2));
  o.p().onSafePoint();
  EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_u", {t("d")})));
}

TEST(Producer, ANewLemmaMakesMoreSpecialRulesAndActiveLemmasRedundant)
{
  Owner o;
  // The lemma tp_p(b) active, tp_p(c) waiting, a rule producing tp_p(a) active.
  o.p().onLemma(rule({P("tp_p", {t("b")})}, 1));
  o.p().processLemma();
  o.p().onLemma(rule({P("tp_p", {t("c")})}, 1));
  o.p().addRule(rule({N("tp_w", {t("a")}), P("tp_p", {t("a")})}, 1));
  o.p().onSafePoint();
  ASSERT_TRUE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_w", {t("a")})));

  // A lemma equal to a known one, or an instance of one, changes nothing.
  unsigned waiting = TabulationTesting::lemmaContainer(o.p()).size();
  o.p().onLemma(rule({P("tp_p", {t("c")})}, 1));
  o.p().onLemma(rule({P("tp_p", {t("b")})}, 1));
  EXPECT_EQ(TabulationTesting::lemmaContainer(o.p()).size(), waiting);

  o.p().onLemma(rule({P("tp_p", {X(0)})}, 1));
  EXPECT_EQ(TabulationTesting::lemmaContainer(o.p()).size(), waiting + 1);
  EXPECT_TRUE(TabulationTesting::activeUnitCovers(o.p(), P("tp_p", {t("b")})));
  o.p().onSafePoint();
  // The rule and the active lemma are gone; the waiting lemma stays.
  EXPECT_FALSE(TabulationTesting::activeNonUnitPartner(o.p(), P("tp_w", {t("a")})));
  EXPECT_FALSE(TabulationTesting::activeUnitCovers(o.p(), P("tp_p", {t("b")})));
  Saturation::AWClauseContainer& lc = TabulationTesting::lemmaContainer(o.p());
  std::vector<std::string> left;
  while (!lc.isEmpty()) {
    left.push_back(litsOf(lc.popSelected()));
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"tp_p(X0)", "tp_p(c)"}));
}

TEST(Producer, AComplementaryLemmaRefutesWhenProcessed)
{
  Owner o;
  o.p().onLemma(rule({P("tp_v", {X(0)})}, 1));
  o.p().processLemma();
  o.p().onLemma(rule({N("tp_v", {t("a")})}, 1));
  try {
    o.p().processLemma();
    ADD_FAILURE() << "no refutation";
  } catch (const Kernel::MainLoop::RefutationFoundException& e) {
    EXPECT_TRUE(e.refutation->isEmpty());
    EXPECT_EQ(e.refutation->inference()->rule(), Kernel::Inference::UNIT_RESULTING_RESOLUTION);
  }
}
