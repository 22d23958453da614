// The three variants run with the real equality engines attached through the
// index manager: superposition and equality resolution generate, immediate
// simplifiers, forward subsumption and demodulation simplify new clauses, and
// backward demodulation simplifies kept ones. They agree on a refutation and
// on a saturated problem, whichever clauses their simplifying indexes follow.
// With real resolution, a forward simplifier that deletes clauses without
// premises, or with the deleted clause itself as its premise, makes an
// unsatisfiable set run out: never a satisfiable answer.
#include <gtest/gtest.h>

#include "Lib/Assertion.hpp"

#include "Inferences/BackwardDemodulation.hpp"
#include "Inferences/BinaryResolution.hpp"
#include "Inferences/CTFwSubsAndRes.hpp"
#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/EqualityResolution.hpp"
#include "Inferences/Factoring.hpp"
#include "Inferences/ForwardDemodulation.hpp"
#include "Inferences/Superposition.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"
#include "Saturation/Discount.hpp"
#include "Saturation/LRS.hpp"
#include "Saturation/Otter.hpp"

#include "tests/unit/AssertionCases.hpp"
#include "tests/unit/Saturation/LoopTestSupport.hpp"

using namespace LoopTest;
using Shell::Statistics;

namespace {

/** Runs variant Alg with the equality engines over the clauses that @b make builds. */
template<class Alg>
MainLoopResult runWithEqualityEngines(const std::function<std::vector<Unit*>()>& make)
{
  Rig<Alg> r(make(), {});
  auto* gie = new Inferences::CompositeGIE();
  gie->addFront(new Inferences::EqualityResolution());
  gie->addFront(new Inferences::Superposition());
  r.alg->setGeneratingInferenceEngine(gie);
  auto* ise = new Inferences::CompositeISE();
  ise->addFront(new Inferences::TrivialInequalitiesRemovalISE());
  ise->addFront(new Inferences::TautologyDeletionISE(true));
  ise->addFront(new Inferences::DuplicateLiteralRemovalISE());
  r.alg->setImmediateSimplificationEngine(ise);
  r.alg->addForwardSimplifierToFront(new Inferences::ForwardDemodulation());
  r.alg->addForwardSimplifierToFront(new Inferences::CTFwSubsAndRes(true));
  r.alg->addBackwardSimplifierToFront(new Inferences::BackwardDemodulation());
  return r.run();
}

/** How the dropper deletes: it drops clauses, it shows no redundancy. */
enum class Drop { NOTHING, WITHOUT_PREMISES, BY_ITSELF };

/**
 * Deletes every clause of more than two literals, naming no premise or, as a
 * slip in a new engine would, the deleted clause itself.
 */
class LongClauseDropper : public Inferences::ForwardSimplificationEngine {
public:
  explicit LongClauseDropper(Drop how) : _how(how) {}
  void perform(Clause* cl, ForwardSimplificationPerformer* performer) override
  {
    if (cl->length() <= 2) {
      return;
    }
    if (_how == Drop::BY_ITSELF) {
      performer->perform(cl, nullptr);
    } else {
      performer->perform(ClauseIterator::getEmpty(), nullptr);
    }
  }

private:
  Drop _how;
};

/**
 * Runs variant Alg with resolution and factoring over p | q | r, ~p, ~q, ~r
 * (unsatisfiable), with the dropper unless @b drop is NOTHING; returns the
 * reason and how many clauses it counted as discarded non-redundant.
 */
template<class Alg>
std::pair<Statistics::TerminationReason, unsigned> runResolution(Drop drop)
{
  Literal* p = lit("re_dl_p", true);
  Literal* q = lit("re_dl_q", true);
  Literal* r = lit("re_dl_r", true);
  Rig<Alg> rig({clause({p, q, r}), clause({Literal::complementaryLiteral(p)}),
                clause({Literal::complementaryLiteral(q)}), clause({Literal::complementaryLiteral(r)})});
  auto* gie = new Inferences::CompositeGIE();
  gie->addFront(new Inferences::Factoring());
  gie->addFront(new Inferences::BinaryResolution());
  rig.alg->setGeneratingInferenceEngine(gie);
  rig.alg->addForwardSimplifierToFront(new Inferences::CTFwSubsAndRes(false));
  if (drop != Drop::NOTHING) {
    rig.alg->addForwardSimplifierToFront(new LongClauseDropper(drop));
  }
  unsigned discarded = env.statistics->discardedNonRedundantClauses;
  Statistics::TerminationReason reason = rig.run().terminationReason;
  return {reason, env.statistics->discardedNonRedundantClauses - discarded};
}

template<class... Algs>
std::vector<Statistics::TerminationReason> endings(const std::function<std::vector<Unit*>()>& make)
{
  return {runWithEqualityEngines<Algs>(make).terminationReason...};
}

} // namespace

TEST(SaturationWithRealEngines, TheVariantsAgree)
{
  TermList a = t("re_a"), b = t("re_b"), c = t("re_c");
  TermList fa = t("re_f", {a});
  // f(a) = b, g(f(a)) = c, g(b) != c: demodulation and superposition meet.
  auto refutable = [&]() {
    return std::vector<Unit*>{clause({eq(true, fa, b)}), clause({eq(true, t("re_g", {fa}), c)}),
                              clause({eq(false, t("re_g", {b}), c)})};
  };
  EXPECT_EQ((endings<Saturation::Discount, Saturation::Otter, Saturation::LRS>(refutable)),
            std::vector<Statistics::TerminationReason>(3, Statistics::REFUTATION));

  // f(a) = b, g(a) != c | p(b), ~p(f(a)) | q: nothing closes.
  auto open = [&]() {
    return std::vector<Unit*>{clause({eq(true, fa, b)}),
                              clause({eq(false, t("re_g", {a}), c), lit("re_p", true, {b})}),
                              clause({lit("re_p", false, {fa}), lit("re_q", true)})};
  };
  EXPECT_EQ((endings<Saturation::Discount, Saturation::Otter, Saturation::LRS>(open)),
            std::vector<Statistics::TerminationReason>(3, Statistics::SATISFIABLE));
}

TEST(SaturationWithRealEngines, AForwardDeletionWithoutPremisesNeverEndsSatisfiable)
{
  typedef std::pair<Statistics::TerminationReason, unsigned> Ending;
  // Without the dropper resolution refutes the set; with it the passive set
  // runs out, and the one clause lost makes that "Refutation not found".
  EXPECT_EQ(runResolution<Saturation::Discount>(Drop::NOTHING), Ending(Statistics::REFUTATION, 0));
  EXPECT_EQ(runResolution<Saturation::Discount>(Drop::WITHOUT_PREMISES), Ending(Statistics::REFUTATION_NOT_FOUND, 1));
  EXPECT_EQ(runResolution<Saturation::Otter>(Drop::WITHOUT_PREMISES), Ending(Statistics::REFUTATION_NOT_FOUND, 1));
  EXPECT_EQ(runResolution<Saturation::LRS>(Drop::WITHOUT_PREMISES), Ending(Statistics::REFUTATION_NOT_FOUND, 1));
}

// A clause is never redundant with respect to itself. Without assertions the
// deletion counts as a discard, as one without premises does; with them the
// engine's fault stops the run at the deletion.
TEST(SaturationWithRealEngines, ADeletionNamingTheClauseItselfNeverEndsSatisfiable)
{
#if TOLMARA_ASSERTIONS
  const char* message = "Assertion violated at .*SaturationAlgorithm\\.cpp:[0-9]+: premises\\[i\\] != _cl";
  TestUtil::expectEachAborts({
      {"discount", [] { runResolution<Saturation::Discount>(Drop::BY_ITSELF); }, message},
      {"otter", [] { runResolution<Saturation::Otter>(Drop::BY_ITSELF); }, message},
      {"lrs", [] { runResolution<Saturation::LRS>(Drop::BY_ITSELF); }, message},
  });
#else
  typedef std::pair<Statistics::TerminationReason, unsigned> Ending;
  std::vector<Ending> endings = {runResolution<Saturation::Discount>(Drop::BY_ITSELF),
                                 runResolution<Saturation::Otter>(Drop::BY_ITSELF),
                                 runResolution<Saturation::LRS>(Drop::BY_ITSELF)};
  EXPECT_EQ(endings, std::vector<Ending>(3, Ending(Statistics::REFUTATION_NOT_FOUND, 1)));
#endif
}
