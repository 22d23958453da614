// bench/cc_bench.cpp
//
// Times the congruence-closure check the splitter runs after each SAT model,
// on generated ground literal sets of growing size: mostly equalities between
// shallow terms over a pool of constants and two function symbols, with some
// disequalities and atoms. For each size it prints, per check, the first
// check of a fresh procedure (converting every term), then the steady state
// the splitter sees (every term known): adding the literals, the status with
// every core (propagation and the constraint checks), explaining one core
// (the mean over the first 200 cores),
// and the model of the positive equalities (what --splitting_congruence_closure
// model builds). A measurement tool: nothing is checked against a threshold.
//
//   cc_bench [-r ROUNDS] [-n LARGEST]     (defaults 20 and 100000 literals)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Shell/Options.hpp"

#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "DP/SimpleCongruenceClosure.hpp"

namespace {

using DP::DecisionProcedure;
using DP::LiteralStack;
using DP::SimpleCongruenceClosure;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;

// Each core builds a union-find over every constant, so the largest sets
// explain only their first cores.
const unsigned MAX_CORES = 200;

double nowUs()
{
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

unsigned function(const std::string& name, unsigned arity)
{
  bool added;
  return Lib::env.signature->addFunction(name.c_str(), arity, added);
}

/** A ground literal set of @b n literals over n / 4 constants: 80 % equalities, 12 % disequalities, 8 % atoms. */
void generate(unsigned n, std::mt19937& rng, LiteralStack& lits, LiteralStack& positive)
{
  unsigned constCount = std::max(4u, n / 4);
  std::vector<TermList> consts;
  for (unsigned i = 0; i < constCount; i++) {
    consts.push_back(TermList(Term::create(function("ccb_c" + std::to_string(i), 0), 0, nullptr)));
  }
  unsigned f = function("ccb_f", 1);
  unsigned g = function("ccb_g", 2);
  bool added;
  unsigned p = Lib::env.signature->addPredicate("ccb_p", 1, added);
  auto randomTerm = [&]() {
    TermList t = consts[rng() % constCount];
    for (unsigned depth = rng() % 3; depth > 0; depth--) {
      if (rng() % 2) {
        t = TermList(Term::create(f, 1, &t));
      } else {
        TermList args[2] = {t, consts[rng() % constCount]};
        t = TermList(Term::create(g, 2, args));
      }
    }
    return t;
  };
  for (unsigned i = 0; i < n; i++) {
    unsigned kind = rng() % 100;
    TermList s = randomTerm();
    if (kind < 92) {
      Literal* l = Literal::createEquality(kind < 80, s, randomTerm(), Kernel::Sorts::SORT_INDIVIDUAL);
      lits.push(l);
      if (kind < 80) {
        positive.push(l);
      }
    } else {
      lits.push(Literal::create(p, 1, kind < 96, false, &s));
    }
  }
}

Lib::VirtualIterator<Literal*> iterate(const LiteralStack& st)
{
  return Lib::getVirtualIterator(LiteralStack::BottomFirstIterator(st));
}

void run(unsigned n, unsigned rounds, Kernel::Ordering& ordering)
{
  std::mt19937 rng(n);
  LiteralStack lits;
  LiteralStack positive;
  generate(n, rng, lits, positive);

  SimpleCongruenceClosure cc(ordering);
  double t0 = nowUs();
  cc.reset();
  cc.addLiterals(iterate(lits), false);
  double convert = nowUs() - t0;
  DecisionProcedure::Status status = cc.getStatus(true);

  double add = 0, check = 0, cores = 0;
  size_t coreLits = 0;
  unsigned coreCount = 0;
  unsigned explained = 0;
  LiteralStack core;
  for (unsigned r = 0; r < rounds; r++) {
    double a = nowUs();
    cc.reset();
    cc.addLiterals(iterate(lits), false);
    double b = nowUs();
    status = cc.getStatus(true);
    double c = nowUs();
    coreCount = cc.getUnsatCoreCount();
    explained = std::min(coreCount, MAX_CORES);
    coreLits = 0;
    for (unsigned i = 0; i < explained; i++) {
      core.reset();
      cc.getUnsatCore(core, i);
      coreLits += core.size();
    }
    double d = nowUs();
    add += b - a;
    check += c - b;
    cores += explained ? (d - c) / explained : 0;
  }

  SimpleCongruenceClosure modelCc(ordering);
  LiteralStack model;
  double modelTime = 0;
  for (unsigned r = 0; r < rounds; r++) {
    double a = nowUs();
    modelCc.reset();
    modelCc.addLiterals(iterate(positive), true);
    modelCc.getStatus(false);
    model.reset();
    modelCc.getModel(model);
    modelTime += nowUs() - a;
  }

  std::printf("%7u %8u %10.1f %10.1f %10.1f %10.1f %10.1f %7s %6u %9.1f %7zu\n", n, cc.constCount(), convert,
              add / rounds, check / rounds, cores / rounds, modelTime / rounds,
              status == DecisionProcedure::UNSATISFIABLE ? "unsat" : status == DecisionProcedure::SATISFIABLE ? "sat" : "unknown",
              coreCount, explained ? static_cast<double>(coreLits) / explained : 0.0, model.size());
}

} // namespace

int main(int argc, char** argv)
{
  unsigned rounds = 20;
  unsigned largest = 100000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "-r")) {
      rounds = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    } else if (!std::strcmp(argv[i], "-n")) {
      largest = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    } else {
      std::fprintf(stderr, "usage: cc_bench [-r ROUNDS] [-n LARGEST]\n");
      return 1;
    }
  }
  Lib::env.options->set("time_limit", "0");
  Kernel::Problem problem;
  Kernel::KBO kbo(problem, *Lib::env.options);
  std::printf("DP::SimpleCongruenceClosure, microseconds per check (steady state: mean of %u rounds)\n", rounds);
  std::printf("%7s %8s %10s %10s %10s %10s %10s %7s %6s %9s %7s\n", "lits", "consts", "1st add", "add", "status",
              "per core", "model", "result", "cores", "core lits", "model");
  for (unsigned n = 10; n <= largest; n *= 10) {
    run(n, rounds, kbo);
  }
  return 0;
}
