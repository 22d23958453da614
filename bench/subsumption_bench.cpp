// bench/subsumption_bench.cpp
//
// Times the literal-index subsumption engines on random clause sets: keeping
// a few tens of thousands of clauses (the simplifying indexes follow), then
// backward subsumption, backward subsumption resolution, forward subsumption
// with resolution and forward subsumption over all literals, each on the same
// random query clauses. Prints the time per call and the number of results,
// so that a change shows both in speed and in what is found. A measurement
// tool, not a test; inputs come from fixed seeds, so runs compare.
//
//   subsumption_bench [-n KEPT] [-q QUERIES]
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
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/ForwardSubsumptionAndResolution.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/SLQueryForwardSubsumption.hpp"

#include "tests/unit/EngineHarness.hpp"

using namespace Kernel;
using Lib::env;

namespace {

// Steady, so a change of the system time during a run cannot distort a measured interval.
typedef std::chrono::steady_clock Clock;

double elapsedMs(Clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// All randomness comes from one stream, so the order of the draws is part of the input: an extra
// or moved pick changes every later clause and makes results incomparable with earlier runs.
struct Gen {
  explicit Gen(unsigned seed) : rng(seed)
  {
    bool added;
    for (unsigned i = 0; i < 12; i++) {
      consts.push_back(env.signature->addFunction(("sb_c" + std::to_string(i)).c_str(), 0, added));
    }
    f = env.signature->addFunction("sb_f", 1, added);
    g = env.signature->addFunction("sb_g", 2, added);
    // Even indexes give unary predicates and odd ones binary, twelve of each.
    for (unsigned i = 0; i < 24; i++) {
      preds.push_back(env.signature->addPredicate(("sb_p" + std::to_string(i)).c_str(), 1 + i % 2, added));
    }
  }
  // Needs n > 0, since n - 1 would wrap at zero. Both bounds are inclusive, so the result lies in
  // 0 to n - 1.
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng); }

  TermList term(unsigned depth, unsigned varPct)
  {
    // With varPct 15 the draws 0 to 14 give a variable, at every depth of the term.
    if (pick(100) < varPct) {
      return TermList::makeVar(pick(4));
    }
    // Depth 0 forces a constant, which ends the recursion and keeps depth - 1 from wrapping. Above
    // it, half of the non-variable terms are constants, a quarter unary and a quarter binary.
    unsigned k = depth == 0 ? 0 : pick(4);
    if (k <= 1) {
      return TermList(Term::create(consts[pick(12)], 0, nullptr));
    }
    if (k == 2) {
      TermList a = term(depth - 1, varPct);
      return TermList(Term::create(f, 1, &a));
    }
    // A braced list is evaluated left to right, so the two subterms take their draws in a fixed
    // order.
    TermList args[2] = {term(depth - 1, varPct), term(depth - 1, varPct)};
    return TermList(Term::create(g, 2, args));
  }
  Literal* literal(unsigned varPct)
  {
    unsigned p = preds[pick(24)];
    unsigned arity = env.signature->predicateArity(p);
    // Two arguments are drawn even for a unary predicate, whose arity then covers just the first.
    TermList args[2] = {term(2, varPct), term(2, varPct)};
    return Literal::create(p, arity, pick(2) == 0, false, args);
  }
  Clause* clause(unsigned maxLen, unsigned varPct)
  {
    Lib::Stack<Literal*> st;
    unsigned len = 1 + pick(maxLen);
    for (unsigned i = 0; i < len; i++) {
      Literal* l = literal(varPct);
      // Repeats are found by comparing pointers and dropped without a new draw, so a clause can be
      // shorter than len. The first literal always goes in, so no clause is empty.
      bool repeated = false;
      for (unsigned j = 0; j < st.size(); j++) {
        repeated = repeated || st[j] == l;
      }
      if (!repeated) {
        st.push(l);
      }
    }
    return Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
  }

  std::mt19937 rng;
  std::vector<unsigned> consts;
  std::vector<unsigned> preds;
  unsigned f, g;
};

struct CountingPerformer : Inferences::ForwardSimplificationPerformer {
  // A null replacement counts as a subsumption, a non-null one as a resolution.
  void perform(Inferences::ClauseIterator, Clause* replacement) override { replacement ? resolved++ : subsumed++; }
  bool clauseKept() override { return true; }
  unsigned long subsumed = 0, resolved = 0;
};

void report(const char* what, double ms, unsigned calls, unsigned long results)
{
  // Milliseconds become microseconds per call: 600 ms over 3000 calls print as 200.00.
  std::printf("%-40s %9.1f ms  %8.2f us/call  %8lu results\n", what, ms, 1000.0 * ms / calls, results);
}

} // namespace

int main(int argc, char** argv)
{
  unsigned kept = 30000;
  unsigned queries = 3000;
  // Arguments are taken in pairs: an unknown flag is skipped with its value, and a last argument
  // without a partner is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "-n")) {
      kept = static_cast<unsigned>(std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "-q")) {
      queries = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
  }

  EngineTest::EngineHarness h;
  Inferences::SLQueryBackwardSubsumption bs(false);
  Inferences::BackwardSubsumptionResolution bsr(false);
  Inferences::ForwardSubsumptionAndResolution fsr(true);
  Inferences::SLQueryForwardSubsumption sfs;
  // The engines are attached before the first clause is kept, so that their indexes are filled by
  // the keeping loop.
  bs.attach(&h.alg);
  bsr.attach(&h.alg);
  fsr.attach(&h.alg);
  sfs.attach(&h.alg);

  // One generator makes the kept clauses first and then the queries, so another -n also changes
  // the queries.
  Gen gen(12345);
  std::vector<Clause*> keptClauses;
  for (unsigned i = 0; i < kept; i++) {
    keptClauses.push_back(gen.clause(5, 15));
  }
  std::vector<Clause*> bwQueries, fwQueries;
  for (unsigned i = 0; i < queries; i++) {
    // Backward queries are short and richer in variables, which suits them to subsume kept
    // clauses; forward queries are longer and nearly ground, which suits them to be subsumed.
    // Drawing both in each round means a larger -q only extends the two lists.
    bwQueries.push_back(gen.clause(3, 25));
    fwQueries.push_back(gen.clause(5, 5));
  }

  Clock::time_point start = Clock::now();
  for (Clause* c : keptClauses) {
    h.keep(c);
  }
  report("keeping (three simplifying indexes)", elapsedMs(start), kept, kept);

  // Results are only counted and no kept clause is removed on their account, so all four
  // measurements run against the same set.
  Lib::VirtualIterator<Inferences::BwSimplificationRecord> it;
  unsigned long results = 0;
  start = Clock::now();
  for (Clause* q : bwQueries) {
    bs.perform(q, it);
    // Draining belongs to the timed work, as an iterator may find its results only when asked for
    // them.
    while (it.hasNext()) {
      it.next();
      results++;
    }
  }
  report("backward subsumption", elapsedMs(start), queries, results);

  results = 0;
  start = Clock::now();
  for (Clause* q : bwQueries) {
    bsr.perform(q, it);
    while (it.hasNext()) {
      it.next();
      results++;
    }
  }
  report("backward subsumption resolution", elapsedMs(start), queries, results);

  CountingPerformer perf;
  start = Clock::now();
  for (Clause* q : fwQueries) {
    fsr.perform(q, &perf);
  }
  report("forward subsumption and resolution", elapsedMs(start), queries, perf.subsumed + perf.resolved);
  std::printf("  of which subsumptions %lu, resolutions %lu\n", perf.subsumed, perf.resolved);

  // A fresh performer starts from zero, apart from the counts of the previous engine.
  CountingPerformer sperf;
  start = Clock::now();
  for (Clause* q : fwQueries) {
    sfs.perform(q, &sperf);
  }
  report("forward subsumption over all literals", elapsedMs(start), queries, sperf.subsumed);

  // Clauses leave while the engines are still attached, so the indexes can follow the removal; the
  // engines are then detached in reverse order.
  for (Clause* c : keptClauses) {
    h.unkeep(c);
  }
  sfs.detach();
  fsr.detach();
  bsr.detach();
  bs.detach();
  return 0;
}
