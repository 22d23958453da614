// The composite immediate simplifier: null handling, stopping at the first
// change, front-first order, attaching and ownership; and the chain that the
// clausify mode passes every clause through once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::CompositeISE;
using Inferences::ImmediateSimplificationEngine;
using Lib::env;

namespace {

/** Records its calls in a shared log and answers with a fixed result (or the clause itself). */
class Recorder : public ImmediateSimplificationEngine
{
public:
  // The three outcomes the composite has to tell apart: the same pointer back, null, or a
  // different clause.
  enum Answer { SAME, DELETE, REPLACE };

  // The log is held by reference and written to even by the destructor, so the vector has to
  // outlive the recorder.
  Recorder(const char* name, Answer answer, std::vector<std::string>& log)
    : _name(name), _answer(answer), _log(log), _replacement(nullptr)
  {
  }
  ~Recorder() override { _log.push_back(std::string("~") + _name); }

  Clause* simplify(Clause* cl) override
  {
    _log.push_back(_name);
    switch (_answer) {
    case DELETE:
      return nullptr;
    case REPLACE:
      // Built at the time of the call and remembered, so that a test can compare it by pointer
      // with what the composite returns; until then replacement() is null.
      _replacement = clause({lit("replacement", true)});
      return _replacement;
    default:
      return cl;
    }
  }
  void attach(Saturation::SaturationAlgorithm* salg) override
  {
    ImmediateSimplificationEngine::attach(salg);
    _log.push_back(std::string("attach ") + _name);
  }
  // Logged before the base class clears its state, the mirror image of attach.
  void detach() override
  {
    _log.push_back(std::string("detach ") + _name);
    ImmediateSimplificationEngine::detach();
  }

  Clause* replacement() const { return _replacement; }

private:
  const char* _name;
  Answer _answer;
  std::vector<std::string>& _log;
  Clause* _replacement;
};

/** A composite whose stored algorithm can be read. */
struct ProbeComposite : public CompositeISE {
  Saturation::SaturationAlgorithm* salg() const { return _salg; }
};

/** Runs in the order a, b, c: the composite puts each new engine in front. */
ProbeComposite* chain(std::vector<std::string>& log, Recorder::Answer a, Recorder::Answer b, Recorder::Answer c,
                      Recorder** second = nullptr)
{
  // Engines are added last to first: c, then b in front of it, then a in front of both.
  ProbeComposite* ise = new ProbeComposite();
  ise->addFront(new Recorder("c", c, log));
  Recorder* rb = new Recorder("b", b, log);
  ise->addFront(rb);
  ise->addFront(new Recorder("a", a, log));
  if (second) {
    *second = rb;
  }
  return ise;
}

} // namespace

TEST(CompositeISE, NullClauseAsksNobody)
{
  std::vector<std::string> log;
  CompositeISE* ise = chain(log, Recorder::SAME, Recorder::SAME, Recorder::SAME);
  EXPECT_EQ(ise->simplify(nullptr), nullptr);
  EXPECT_TRUE(log.empty());
  delete ise;
}

TEST(CompositeISE, AsksInFrontFirstOrderAndKeepsAnUntouchedClause)
{
  std::vector<std::string> log;
  CompositeISE* ise = chain(log, Recorder::SAME, Recorder::SAME, Recorder::SAME);
  Clause* cl = clause({lit("p", true)});
  EXPECT_EQ(ise->simplify(cl), cl);
  // Compared before the delete, since the destructors would add "~a", "~b" and "~c" to the log.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  delete ise;
}

TEST(CompositeISE, StopsAtTheFirstChange)
{
  {
    std::vector<std::string> log;
    CompositeISE* ise = chain(log, Recorder::DELETE, Recorder::SAME, Recorder::SAME);
    // The null from a ends the run, so b and c are never handed a null clause.
    EXPECT_EQ(ise->simplify(clause({lit("p", true)})), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    delete ise;
  }
  {
    std::vector<std::string> log;
    Recorder* second;
    CompositeISE* ise = chain(log, Recorder::SAME, Recorder::REPLACE, Recorder::SAME, &second);
    Clause* res = ise->simplify(clause({lit("p", true)}));
    EXPECT_EQ(res, second->replacement());
    // The third engine sees neither the clause nor the replacement.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    delete ise;
  }
}

TEST(CompositeISE, AttachesAndDetachesFrontToBackAndDeletesItsEngines)
{
  std::vector<std::string> log;
  ProbeComposite* ise = chain(log, Recorder::SAME, Recorder::SAME, Recorder::SAME);
  // A marker that is not null, made from the log's address. It may be stored and compared but
  // never dereferenced, as no algorithm object lies behind it.
  Saturation::SaturationAlgorithm* fakeAlg = reinterpret_cast<Saturation::SaturationAlgorithm*>(&log);
  ise->attach(fakeAlg);
  EXPECT_EQ(ise->salg(), fakeAlg);
  ise->detach();
  EXPECT_EQ(ise->salg(), nullptr);
  delete ise;
  // Read after the delete because the destructor entries are part of the expected order; log is a
  // local of the test and still alive.
  EXPECT_EQ(log, (std::vector<std::string>{"attach a", "attach b", "attach c", "detach a", "detach b", "detach c",
                                           "~a", "~b", "~c"}));
}

TEST(CompositeISE, EmptyChainLeavesTheClause)
{
  CompositeISE ise;
  Clause* cl = clause({lit("p", true)});
  EXPECT_EQ(ise.simplify(cl), cl);
}

// The clausify mode's chain: duplicate removal, tautology deletion with the
// reflexive-equality check, trivial-inequality removal, each clause once.
TEST(ClausifyChain, OnePassRemovesOnlyTheDuplicate)
{
  // The composite deletes its engines, so they are allocated with new although the composite
  // itself is a local. Being added in front, they run in reverse: duplicate removal, tautology
  // deletion, trivial-inequality removal.
  CompositeISE ise;
  ise.addFront(new Inferences::TrivialInequalitiesRemovalISE());
  ise.addFront(new Inferences::TautologyDeletionISE(true));
  ise.addFront(new Inferences::DuplicateLiteralRemovalISE());

  Literal* pa = lit("p", true, {t("a")});
  Literal* neq = eq(false, t("t"), t("t"));
  Clause* cl = clause({pa, neq, pa});
  // The counters are global and other tests may have raised them, so only differences are checked.
  unsigned dups = env.statistics->duplicateLiterals;
  unsigned trivial = env.statistics->trivialInequalities;

  // Duplicate removal turns {pa, t != t, pa} into {pa, t != t}, and that change ends the pass. The
  // third engine is not reached, so its counter stays as it was.
  Clause* res = ise.simplify(cl);
  ASSERT_NE(res, nullptr);
  ASSERT_NE(res, cl);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{pa, neq}));
  EXPECT_EQ(res->inference()->rule(), Inference::DUPLICATE_LITERAL_REMOVAL);
  EXPECT_EQ(env.statistics->duplicateLiterals, dups + 1);
  EXPECT_EQ(env.statistics->trivialInequalities, trivial);

  // Fed in again, the trivial inequality goes next.
  Clause* again = ise.simplify(res);
  ASSERT_NE(again, nullptr);
  // In this pass the first two engines find nothing to change, so the clause reaches the third,
  // which drops t != t and leaves pa.
  EXPECT_EQ(literalsOf(again), (std::vector<Literal*>{pa}));
  EXPECT_EQ(env.statistics->trivialInequalities, trivial + 1);
}

TEST(ClausifyChain, DeletesReflexiveEqualitiesAndTautologies)
{
  CompositeISE ise;
  ise.addFront(new Inferences::TrivialInequalitiesRemovalISE());
  ise.addFront(new Inferences::TautologyDeletionISE(true));
  ise.addFront(new Inferences::DuplicateLiteralRemovalISE());

  // Neither clause repeats a literal, so duplicate removal passes it on and tautology deletion
  // answers null: here for a = a, below for q(X) next to ~q(X) over the same variable.
  EXPECT_EQ(ise.simplify(clause({lit("q", true), eq(true, t("a"), t("a"))})), nullptr);
  EXPECT_EQ(ise.simplify(clause({lit("q", true, {X(0)}), lit("q", false, {X(0)})})), nullptr);
}
