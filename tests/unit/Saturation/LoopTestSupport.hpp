// Test doubles and a rig for running the given-clause loop on a few clauses:
// engines that follow a script (a generating engine that yields given
// conclusions when a clause is activated, immediate, forward and backward
// simplifiers that delete or replace named clauses and record what they saw),
// captured trace output and a stand-in clock.
//
// Clauses are named by their literals (literals are shared, so pointer
// equality of the literal lists identifies a clause's content). The rig builds
// its input clauses before it marks the end of preprocessing, so derived
// clauses are freed as in a real run while the input stays.
#ifndef TESTS_UNIT_SATURATION_LOOPTESTSUPPORT_HPP
#define TESTS_UNIT_SATURATION_LOOPTESTSUPPORT_HPP

#include <csignal>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Event.hpp"
#include "Lib/Stack.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"

#include "Indexing/IndexManager.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/StandInClock.hpp"
#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TextLines.hpp"

namespace LoopTest {

using namespace TestBuilders;
using Inferences::BwSimplificationRecord;
using Inferences::ClauseIterator;
using Inferences::ForwardSimplificationPerformer;
using Kernel::MainLoopResult;
using Lib::env;
using Saturation::SaturationAlgorithm;

typedef std::vector<Literal*> Lits;

inline bool sameLits(Clause* c, const Lits& lits)
{
  if (c->length() != lits.size()) {
    return false;
  }
  for (unsigned i = 0; i < c->length(); i++) {
    if ((*c)[i] != lits[i]) {
      return false;
    }
  }
  return true;
}

/** A new clause of @b lits derived from @b premise (and @b premise2), one older than @b premise. */
inline Clause* derived(const Lits& lits, Clause* premise, Clause* premise2 = nullptr)
{
  Lib::Stack<Literal*> st;
  for (Literal* l : lits) {
    st.push(l);
  }
  Kernel::Inference* inf = premise2 ? static_cast<Kernel::Inference*>(
                                          new Kernel::Inference2(Kernel::Inference::RESOLUTION, premise, premise2))
                                    : new Kernel::Inference1(Kernel::Inference::RESOLUTION, premise);
  Clause* c = Clause::fromStack(st, premise->inputType(), inf);
  c->setAge(premise->age() + 1);
  return c;
}

/** The predicate symbol @b name applied @b depth times to f around a: weight depth + 2. */
inline Literal* deep(const char* name, unsigned depth, bool positive = true)
{
  TermList tm = t("a");
  for (unsigned i = 0; i < depth; i++) {
    tm = t("f", {tm});
  }
  return lit(name, positive, {tm});
}

/**
 * On activating a clause of the rule's premise literals, yields one new
 * clause per conclusion, made only when the loop asks for it. The hook runs
 * as each conclusion is handed out.
 */
class ScriptedGIE : public Inferences::GeneratingInferenceEngine {
public:
  struct Rule {
    Lits premise;
    std::vector<Lits> conclusions;
  };
  std::vector<Rule> rules;
  std::vector<Clause*> activated;
  std::function<void(Clause* premise, unsigned index)> onYield;

  ClauseIterator generateClauses(Clause* premise) override
  {
    activated.push_back(premise);
    for (const Rule& r : rules) {
      if (sameLits(premise, r.premise)) {
        return ClauseIterator(new Stream(this, premise, &r.conclusions));
      }
    }
    return ClauseIterator::getEmpty();
  }

private:
  class Stream : public Lib::IteratorCore<Clause*> {
  public:
    Stream(ScriptedGIE* gie, Clause* premise, const std::vector<Lits>* concs)
        : _gie(gie), _premise(premise), _concs(concs) {}
    bool hasNext() override { return _next < _concs->size(); }
    Clause* next() override
    {
      if (_gie->onYield) {
        _gie->onYield(_premise, _next);
      }
      return derived((*_concs)[_next++], _premise);
    }

  private:
    ScriptedGIE* _gie;
    Clause* _premise;
    const std::vector<Lits>* _concs;
    size_t _next = 0;
  };
};

/** Deletes clauses of the listed literals; records every clause it is given. */
class ScriptedISE : public Inferences::ImmediateSimplificationEngine {
public:
  std::vector<Lits> deleted;
  std::vector<Clause*> seen;
  Clause* simplify(Clause* cl) override
  {
    seen.push_back(cl);
    for (const Lits& l : deleted) {
      if (sameLits(cl, l)) {
        return nullptr;
      }
    }
    return cl;
  }
};

/**
 * On the call-th time it meets a clause of the target literals, deletes it
 * (no replacement literals) or replaces it, using the rule's premise.
 */
class ScriptedFSE : public Inferences::ForwardSimplificationEngine {
public:
  struct Rule {
    Lits target;
    bool replace;
    Lits replacement;
    Clause* premise;
    unsigned onCall;
    unsigned calls;
  };
  std::vector<Rule> rules;
  std::vector<Clause*> seen;

  void addRule(Lits target, Clause* premise, unsigned onCall = 1)
  {
    rules.push_back(Rule{std::move(target), false, {}, premise, onCall, 0});
  }
  void addReplacement(Lits target, Lits replacement, Clause* premise)
  {
    rules.push_back(Rule{std::move(target), true, std::move(replacement), premise, 1, 0});
  }

  void perform(Clause* cl, ForwardSimplificationPerformer* performer) override
  {
    seen.push_back(cl);
    for (Rule& r : rules) {
      if (!sameLits(cl, r.target) || ++r.calls != r.onCall || !performer->willPerform(r.premise)) {
        continue;
      }
      Clause* repl = r.replace ? (r.premise ? derived(r.replacement, cl, r.premise) : derived(r.replacement, cl))
                               : nullptr;
      if (repl) {
        repl->setAge(cl->age());
      }
      performer->perform(r.premise, repl);
      if (!performer->clauseKept()) {
        return;
      }
    }
  }
};

/**
 * Follows the loop's simplifying container as an index would and, when a
 * clause of the rule's premise literals arrives, deletes the kept clauses of
 * the victim literals. Records every premise it is given.
 */
class ScriptedBSE : public Inferences::BackwardSimplificationEngine {
public:
  struct Rule {
    Lits premise;
    Lits victim;
  };
  std::vector<Rule> rules;
  std::vector<Clause*> premises;
  std::vector<Clause*> kept;

  void attach(SaturationAlgorithm* salg) override
  {
    BackwardSimplificationEngine::attach(salg);
    Saturation::ClauseContainer* cont = salg->getSimplifyingClauseContainer();
    _added = cont->clauseAddedEvent.subscribe(this, &ScriptedBSE::onAdded);
    _removed = cont->clauseRemovedEvent.subscribe(this, &ScriptedBSE::onRemoved);
  }
  void detach() override
  {
    _added->unsubscribe();
    _removed->unsubscribe();
    BackwardSimplificationEngine::detach();
  }

  void perform(Clause* premise, Lib::VirtualIterator<BwSimplificationRecord>& simplifications) override
  {
    premises.push_back(premise);
    // The records outlive this call: the loop consumes them afterwards.
    _batch.reset();
    for (const Rule& r : rules) {
      if (!sameLits(premise, r.premise)) {
        continue;
      }
      for (Clause* k : kept) {
        if (sameLits(k, r.victim)) {
          _batch.push(BwSimplificationRecord(k));
        }
      }
    }
    simplifications = Lib::getVirtualIterator(Lib::Stack<BwSimplificationRecord>::Iterator(_batch));
  }

private:
  void onAdded(Clause* c) { kept.push_back(c); }
  void onRemoved(Clause* c)
  {
    for (size_t i = 0; i < kept.size(); i++) {
      if (kept[i] == c) {
        kept.erase(kept.begin() + static_cast<long>(i));
        return;
      }
    }
  }
  Lib::SubscriptionData _added;
  Lib::SubscriptionData _removed;
  Lib::Stack<BwSimplificationRecord> _batch;
};

/**
 * A loop of variant Alg over @b input, with options set by @b set before it is
 * built and an index manager of its own. The input is built before the rig
 * marks the end of preprocessing.
 */
template<class Alg>
struct Rig {
  Rig(std::initializer_list<Unit*> input, std::function<void(Shell::Options&)> set = {})
      : Rig(std::vector<Unit*>(input), std::move(set))
  {
  }
  Rig(const std::vector<Unit*>& input, std::function<void(Shell::Options&)> set) : problem(list(input))
  {
    if (set) {
      set(opts);
    }
    Unit::onPreprocessingEnd();
    alg = std::make_unique<Alg>(problem, opts);
    alg->setIndexManager(Lib::SmartPtr<Indexing::IndexManager>(new Indexing::IndexManager(alg.get())));
  }

  /** Installs the engine (the loop owns it) and returns it for inspection. */
  template<class E>
  E* gie(E* e)
  {
    alg->setGeneratingInferenceEngine(e);
    return e;
  }
  template<class E>
  E* ise(E* e)
  {
    alg->setImmediateSimplificationEngine(e);
    return e;
  }
  template<class E>
  E* fse(E* e)
  {
    alg->addForwardSimplifierToFront(e);
    return e;
  }
  template<class E>
  E* bse(E* e)
  {
    alg->addBackwardSimplifierToFront(e);
    return e;
  }

  MainLoopResult run() { return alg->run(); }

  /** Steps the loop until it ends and returns the reason. */
  Shell::Statistics::TerminationReason stepToEnd()
  {
    try {
      for (;;) {
        alg->doOneAlgorithmStep();
      }
    } catch (const Kernel::MainLoop::MainLoopFinishedException& e) {
      return e.result.terminationReason;
    }
  }

  static Lib::List<Unit*>* list(const std::vector<Unit*>& us)
  {
    Lib::List<Unit*>* res = nullptr;
    for (size_t i = us.size(); i > 0; i--) {
      res = new Lib::List<Unit*>(us[i - 1], res);
    }
    return res;
  }

  Shell::Options opts;
  Kernel::Problem problem;
  std::unique_ptr<Alg> alg;
};

/** Sends the environment's output into a string while alive. */
struct CapturedOutput {
  CapturedOutput() { env.setPriorityOutput(&text); }
  ~CapturedOutput() { env.setPriorityOutput(nullptr); }
  std::vector<std::string> lines() const { return TextLines::lines(text.str()); }
  std::ostringstream text;
};

using TestClock::StandInClock;

} // namespace LoopTest

#endif // TESTS_UNIT_SATURATION_LOOPTESTSUPPORT_HPP
