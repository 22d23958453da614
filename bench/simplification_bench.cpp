// bench/simplification_bench.cpp
//
// Times forward subsumption and subsumption resolution over the clause code
// tree, and the two condensation engines, on random clauses from fixed seeds.
// The subsumption section keeps a few tens of thousands of short clauses in a
// simplifying container (so the tree follows it as in a run) and simplifies
// longer, mostly ground clauses against them, once stopping at the first result
// (as the loop does) and once taking every result. Prints the time per
// operation and what was found, so that a change to the tree or the engines
// shows both in speed and in results. A measurement tool, not a test.
//
//   simplification_bench [-k KEPT] [-q QUERIES] [-c CLAUSES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/IndexManager.hpp"

#include "Inferences/CTFwSubsAndRes.hpp"
#include "Inferences/Condensation.hpp"
#include "Inferences/FastCondensation.hpp"

#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"

using namespace Kernel;

namespace {

typedef std::chrono::steady_clock Clock;

double elapsedMs(Clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, size_t ops, double ms, const char* found, uint64_t count)
{
  std::printf("  %-36s %9zu ops %10.1f ms %10.1f ns/op %10llu %s\n", what, ops, ms, ms * 1e6 / ops,
              static_cast<unsigned long long>(count), found);
}

/** Random literals over 12 predicates of arity 1 to 3, 10 constants, 4 unary and 3 binary symbols. */
class ClauseGen {
public:
  ClauseGen() : _rng(20261227)
  {
    bool added;
    for (int i = 0; i < 10; i++) {
      _consts.push_back(Lib::env.signature->addFunction(("sc" + std::to_string(i)).c_str(), 0, added));
    }
    for (int i = 0; i < 4; i++) {
      _unary.push_back(Lib::env.signature->addFunction(("sf" + std::to_string(i)).c_str(), 1, added));
    }
    for (int i = 0; i < 3; i++) {
      _binary.push_back(Lib::env.signature->addFunction(("sg" + std::to_string(i)).c_str(), 2, added));
    }
    for (unsigned i = 0; i < 12; i++) {
      unsigned arity = 1 + i % 3;
      _preds.push_back(Lib::env.signature->addPredicate(("sp" + std::to_string(i)).c_str(), arity, added));
      _arities.push_back(arity);
    }
  }

  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(_rng); }

  /** A term in which a variable stands with probability about @b varShare percent at each position. */
  TermList term(unsigned depth, unsigned varShare)
  {
    if (pick(100) < varShare) {
      return TermList::makeVar(pick(4));
    }
    unsigned k = pick(depth == 0 ? 1 : 4);
    if (k == 0) {
      return TermList(Term::create(_consts[pick(10)], 0, nullptr));
    }
    if (k < 3) {
      TermList arg = term(depth - 1, varShare);
      return TermList(Term::create(_unary[pick(4)], 1, &arg));
    }
    TermList args[2] = {term(depth - 1, varShare), term(depth - 1, varShare)};
    return TermList(Term::create(_binary[pick(3)], 2, args));
  }

  Literal* literal(unsigned varShare)
  {
    unsigned p = pick(12);
    TermList args[3];
    for (unsigned i = 0; i < _arities[p]; i++) {
      args[i] = term(2, varShare);
    }
    return Literal::create(_preds[p], _arities[p], pick(3) != 0, false, args);
  }

  Clause* clause(unsigned minLen, unsigned maxLen, unsigned varShare)
  {
    Lib::Stack<Literal*> lits;
    unsigned n = minLen + pick(maxLen - minLen + 1);
    for (unsigned i = 0; i < n; i++) {
      lits.push(literal(varShare));
    }
    return Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  }

private:
  std::mt19937 _rng;
  std::vector<unsigned> _consts;
  std::vector<unsigned> _unary;
  std::vector<unsigned> _binary;
  std::vector<unsigned> _preds;
  std::vector<unsigned> _arities;
};

/** A container that only fires the events its indexes follow. */
class EventContainer : public Saturation::ClauseContainer {
public:
  void add(Clause* c) override { clauseAddedEvent.fire(c); }
};

/** Just enough of a saturation algorithm to attach an engine and hand out indexes. */
class BenchAlgorithm : public Saturation::SaturationAlgorithm {
public:
  BenchAlgorithm(Problem& prb, const Shell::Options& opt) : SaturationAlgorithm(prb, opt) {}
  Saturation::ClauseContainer* getSimplifyingClauseContainer() override { return &simplifying; }
  Saturation::ClauseContainer* getGeneratingClauseContainer() override { return &generating; }
  void init() override {}
  void runImpl() override {}
  EventContainer simplifying;
  EventContainer generating;
};

/** Counts reports; @b keep decides whether the engine goes on after one. */
class CountingPerformer : public Inferences::ForwardSimplificationPerformer {
public:
  explicit CountingPerformer(bool keep) : _keep(keep) {}
  void perform(Inferences::ClauseIterator, Clause* replacement) override
  {
    if (!replacement) {
      subsumed++;
      return;
    }
    resolved++;
    // Made after the inputs, unreferenced and in no container: freed at once.
    replacement->destroyIfUnnecessary();
  }
  bool clauseKept() override { return _keep; }
  uint64_t subsumed = 0;
  uint64_t resolved = 0;

private:
  bool _keep;
};

void benchSubsumption(ClauseGen& gen, size_t keptCount, size_t queryCount)
{
  std::printf("forward subsumption and subsumption resolution (%zu kept, %zu queries)\n", keptCount, queryCount);
  Shell::Options opts;
  Problem problem;
  BenchAlgorithm alg(problem, opts);
  Indexing::IndexManager imgr(&alg);
  alg.setIndexManager(&imgr);
  Inferences::CTFwSubsAndRes engine(true);
  engine.attach(&alg);

  std::vector<Clause*> kept;
  for (size_t i = 0; i < keptCount; i++) {
    kept.push_back(gen.clause(2, 4, 25));
  }
  std::vector<Clause*> queries;
  for (size_t i = 0; i < queryCount; i++) {
    queries.push_back(gen.clause(3, 7, 5));
  }

  // Resolvents are made after this point and can be freed again.
  Unit::onPreprocessingEnd();

  Clock::time_point start = Clock::now();
  for (Clause* c : kept) {
    alg.simplifying.add(c);
  }
  report("insert into the code tree", kept.size(), elapsedMs(start), "", 0);

  for (bool keep : {false, true}) {
    CountingPerformer perf(keep);
    start = Clock::now();
    for (Clause* q : queries) {
      engine.perform(q, &perf);
    }
    double ms = elapsedMs(start);
    report(keep ? "perform, every result" : "perform, first result", queries.size(), ms, "subsumed", perf.subsumed);
    report("", queries.size(), ms, "resolved", perf.resolved);
  }
  engine.detach();
}

void benchCondensation(ClauseGen& gen, size_t clauseCount)
{
  std::printf("condensation (%zu clauses)\n", clauseCount);
  std::vector<Clause*> clauses;
  for (size_t i = 0; i < clauseCount; i++) {
    clauses.push_back(gen.clause(2, 6, 30));
  }
  Unit::onPreprocessingEnd();
  Inferences::FastCondensation fast;
  Inferences::Condensation full;
  struct Run {
    Inferences::ImmediateSimplificationEngine* engine;
    const char* name;
  };
  for (const Run& run : {Run{&fast, "fast condensation"}, Run{&full, "condensation"}}) {
    uint64_t changed = 0;
    Clock::time_point start = Clock::now();
    for (Clause* c : clauses) {
      Clause* res = run.engine->simplify(c);
      if (res != c) {
        changed++;
        res->destroyIfUnnecessary();
      }
    }
    report(run.name, clauses.size(), elapsedMs(start), "condensed", changed);
  }
}

} // namespace

int main(int argc, char** argv)
{
  size_t keptCount = 30000;
  size_t queryCount = 30000;
  size_t clauseCount = 100000;
  for (int i = 1; i + 1 < argc; i += 2) {
    size_t v = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "-k")) {
      keptCount = v;
    } else if (!std::strcmp(argv[i], "-q")) {
      queryCount = v;
    } else if (!std::strcmp(argv[i], "-c")) {
      clauseCount = v;
    }
  }
  ClauseGen gen;
  benchSubsumption(gen, keptCount, queryCount);
  benchCondensation(gen, clauseCount);
  return 0;
}
