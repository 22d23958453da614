// The rig of the tabulation tests: a problem read from TPTP text and put
// through the whole preprocessing, a tabulation loop over it with options set
// before it is built, a recorder of what the loop does (goals and lemmas taken,
// clauses entering and leaving the producer's active set), and the hooks that
// reach the loop's private parts and the options that no name reaches.
#ifndef TESTS_UNIT_TABULATION_TABULATIONTESTSUPPORT_HPP
#define TESTS_UNIT_TABULATION_TABULATIONTESTSUPPORT_HPP

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Event.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Term.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"

#include "Tabulation/TabulationAlgorithm.hpp"

namespace Shell {

/** The tabulation options are not registered by name: tests set them here. */
struct OptionsTesting {
  static void setTabulation(Options& o, const char* goalLemmaRatio, bool instantiate = true, bool fwSR = true,
                            bool bwSR = true, const char* goalAwr = "1/1", const char* lemmaAwr = "1/1")
  {
    o._tabulationGoalLemmaRatio.setValue(goalLemmaRatio);
    o._tabulationInstantiateProducingRules.actualValue = instantiate;
    o._tabulationFwRuleSubsumptionResolutionByLemmas.actualValue = fwSR;
    o._tabulationBwRuleSubsumptionResolutionByLemmas.actualValue = bwSR;
    o._tabulationGoalAwr.setValue(goalAwr);
    o._tabulationLemmaAwr.setValue(lemmaAwr);
  }
};

} // namespace Shell

namespace Tabulation {

/** Reaches the private parts of the loop, its producer and its goal producer. */
struct TabulationTesting {
  static Producer& producer(TabulationAlgorithm& t) { return t._producer; }
  static GoalProducer& goalProducer(TabulationAlgorithm& t) { return t._goalProducer; }
  static GoalLiteralContainer& goalLiterals(TabulationAlgorithm& t) { return t._goalLiterals; }
  static Saturation::AWClauseContainer& goals(TabulationAlgorithm& t) { return t._goalContainer; }
  static void init(TabulationAlgorithm& t) { t.init(); }

  static Saturation::AWClauseContainer& lemmaContainer(Producer& p) { return p._lemmaContainer; }
  static Saturation::ClauseContainer& activeContainer(Producer& p) { return p._activeContainer; }
  static Lib::Deque<Kernel::Clause*>& newLemmas(Producer& p) { return p._newLemmas; }
  static Lib::Deque<Kernel::Clause*>& rulesToAdd(Producer& p) { return p._rulesToAdd; }
  static void removeRule(Producer& p, Kernel::Clause* c) { p.removeRule(c); }
  /** Whether an active clause is indexed under a selected literal that unifies with the complement of @b l. */
  static bool activeNonUnitPartner(Producer& p, Kernel::Literal* l)
  {
    return p._activeNonUnitIndex.getUnifications(l, true, false).hasNext();
  }
  static bool subsumedByLemma(Producer& p, Kernel::Literal* l) { return p.subsumedByLemma(l); }
  /** Whether @b l is an instance of the literal of an active unit clause. */
  static bool activeUnitCovers(Producer& p, Kernel::Literal* l)
  {
    return p._activeUnitIndex.getGeneralizations(l, false, false).hasNext();
  }

  /** The (trigger, rest) entries of the goal producer's rules. */
  static std::vector<std::pair<Kernel::Literal*, Kernel::Clause*>> rules(GoalProducer& g)
  {
    std::vector<std::pair<Kernel::Literal*, Kernel::Clause*>> res;
    Indexing::SLQueryResultIterator it = g._rules.getAll();
    while (it.hasNext()) {
      Indexing::SLQueryResult r = it.next();
      res.emplace_back(r.literal, r.clause);
    }
    return res;
  }
};

} // namespace Tabulation

namespace TabulationTest {

using Kernel::Clause;
using Kernel::Literal;
using Tabulation::TabulationAlgorithm;
using Tabulation::TabulationTesting;

/** The literals of @b c in order, joined by " | "; "$false" for the empty clause. */
inline std::string litsOf(Clause* c)
{
  if (c->isEmpty()) {
    return "$false";
  }
  std::string res;
  for (unsigned i = 0; i < c->length(); i++) {
    if (i) {
      res += " | ";
    }
    res += (*c)[i]->toString().c_str();
  }
  return res;
}

/**
 * Logs, in order, each goal taken ("goal L"), each lemma taken ("lemma L"),
 * and each clause that enters ("active L") or leaves ("removed L") the
 * producer's active set.
 */
class Recorder {
public:
  explicit Recorder(TabulationAlgorithm& alg)
  {
    Tabulation::Producer& p = TabulationTesting::producer(alg);
    _sd.push_back(TabulationTesting::goals(alg).clauseSelectedEvent.subscribe(this, &Recorder::onGoal));
    _sd.push_back(TabulationTesting::lemmaContainer(p).clauseSelectedEvent.subscribe(this, &Recorder::onLemma));
    _sd.push_back(TabulationTesting::activeContainer(p).clauseAddedEvent.subscribe(this, &Recorder::onActive));
    _sd.push_back(TabulationTesting::activeContainer(p).clauseRemovedEvent.subscribe(this, &Recorder::onRemoved));
  }
  ~Recorder()
  {
    for (Lib::SubscriptionData& sd : _sd) {
      sd->unsubscribe();
    }
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  /** The entries that start with @b prefix, the prefix cut off. */
  std::vector<std::string> only(const std::string& prefix) const
  {
    std::vector<std::string> res;
    for (const std::string& e : log) {
      if (e.compare(0, prefix.size(), prefix) == 0) {
        res.push_back(e.substr(prefix.size()));
      }
    }
    return res;
  }
  /** One letter per step: g for a goal taken, l for a lemma. */
  std::string steps() const
  {
    std::string res;
    for (const std::string& e : log) {
      if (e.compare(0, 5, "goal ") == 0) {
        res += 'g';
      } else if (e.compare(0, 6, "lemma ") == 0) {
        res += 'l';
      }
    }
    return res;
  }

  std::vector<std::string> log;

private:
  void onGoal(Clause* c) { log.push_back("goal " + litsOf(c)); }
  void onLemma(Clause* c) { log.push_back("lemma " + litsOf(c)); }
  void onActive(Clause* c) { log.push_back("active " + litsOf(c)); }
  void onRemoved(Clause* c) { log.push_back("removed " + litsOf(c)); }

  std::vector<Lib::SubscriptionData> _sd;
};

/** A tabulation loop over the preprocessed problem of a TPTP text. */
struct Rig {
  explicit Rig(const char* tptp, std::function<void(Shell::Options&)> set = {})
  {
    if (set) {
      set(opts);
    }
    std::istringstream in(tptp);
    problem.reset(new Kernel::Problem(Parse::TPTP::parse(in)));
    Shell::Preprocess(opts).preprocess(*problem);
    Kernel::Unit::onPreprocessingEnd();
    alg.reset(new TabulationAlgorithm(*problem, opts));
    recorder.reset(new Recorder(*alg));
  }

  Kernel::MainLoopResult run() { return alg->run(); }

  /** The preprocessed input clause whose literals read @b lits. */
  Clause* input(const std::string& lits)
  {
    Lib::VirtualIterator<Clause*> it = problem->clauseIterator();
    while (it.hasNext()) {
      Clause* c = it.next();
      if (litsOf(c) == lits) {
        return c;
      }
    }
    return nullptr;
  }

  Shell::Options opts;
  std::unique_ptr<Kernel::Problem> problem;
  std::unique_ptr<TabulationAlgorithm> alg;
  std::unique_ptr<Recorder> recorder;
};

/** The tabulation options as a setter for the rig. */
inline std::function<void(Shell::Options&)> tabulation(const char* goalLemmaRatio, bool instantiate = true,
                                                       bool fwSR = true, bool bwSR = true)
{
  return [=](Shell::Options& o) { Shell::OptionsTesting::setTabulation(o, goalLemmaRatio, instantiate, fwSR, bwSR); };
}

} // namespace TabulationTest

#endif // TESTS_UNIT_TABULATION_TABULATIONTESTSUPPORT_HPP
