// bench/kernel_bench.cpp
//
// Times the kernel paths that proof search spends its time in: allocation
// through Lib::Allocator, DHMap insert and find, hash-consing of terms in
// Indexing::TermSharing, unification and application in Kernel::RobSubstitution,
// comparison by the Knuth-Bendix ordering, and reading TPTP problems with Parse::TPTP. Each line gives nanoseconds per
// operation; the steady-state kernels run several rounds and report the fastest,
// which is the least disturbed by the rest of the machine. A measurement tool,
// not a test: nothing is checked against a threshold. Inputs are generated from
// fixed seeds, so two runs do the same work and their numbers compare.
//
//   kernel_bench [-r ROUNDS] [-p PROBLEM_DIR] [-n EVERY_NTH_PROBLEM] [SECTION...]
//
// Sections: alloc, dhmap, sharing, unify, kbo, sort, parse (all when none is named).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Sort.hpp"

#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"
#include "Shell/Options.hpp"

using Kernel::RobSubstitution;
using Kernel::Term;
using Kernel::TermList;
using Lib::Allocator;
using Lib::DHMap;
using Lib::env;

namespace {

typedef std::chrono::steady_clock Clock;

int g_rounds = 5;

// Keeps a computed value alive so that the optimiser cannot drop the work.
volatile uint64_t g_sink;

double elapsedNs(Clock::time_point start)
{
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void report(const char* what, double nsPerOp, const char* note = "")
{
  std::printf("  %-46s %10.2f ns/op %s\n", what, nsPerOp, note);
}

// Runs body (which does `ops` operations and may use setup state) g_rounds
// times after one warm-up round; reports the fastest round. setup runs before
// every round and is not timed.
template<class Setup, class Body>
void timeBest(const char* what, size_t ops, Setup setup, Body body)
{
  double best = 1e300;
  for (int r = 0; r <= g_rounds; r++) {
    setup();
    Clock::time_point start = Clock::now();
    body();
    double ns = elapsedNs(start);
    if (r > 0) {
      best = std::min(best, ns);
    }
  }
  report(what, best / ops);
}

template<class Body>
void timeBest(const char* what, size_t ops, Body body)
{
  timeBest(what, ops, [] {}, body);
}

// ---------------------------------------------------------------- allocator

void benchAllocator()
{
  std::printf("Lib::Allocator\n");
  const size_t N = 200000;
  std::vector<void*> blocks(N);
  Allocator* a = Allocator::current;

  // Fill then drain: the free lists and the reserve pages at work.
  for (size_t size : {16u, 24u, 48u, 200u}) {
    char name[80];
    std::snprintf(name, sizeof(name), "allocateKnown %zu B (batch of %zu)", size, N);
    bool filled = false;
    auto drain = [&] {
      if (filled) {
        for (size_t i = 0; i < N; i++) {
          a->deallocateKnown(blocks[i], size);
        }
      }
      filled = true;
    };
    timeBest(name, N, drain, [&] {
      for (size_t i = 0; i < N; i++) {
        blocks[i] = a->allocateKnown(size);
      }
    });
    drain();
    filled = false;
    std::snprintf(name, sizeof(name), "deallocateKnown %zu B (batch of %zu)", size, N);
    timeBest(
      name, N,
      [&] {
        for (size_t i = 0; i < N; i++) {
          blocks[i] = a->allocateKnown(size);
        }
      },
      [&] {
        for (size_t i = 0; i < N; i++) {
          a->deallocateKnown(blocks[i], size);
        }
      });
  }

  // A block freed right after use, as temporary objects are.
  timeBest("allocateKnown+deallocateKnown 32 B pair", N, [&] {
    for (size_t i = 0; i < N; i++) {
      void* p = a->allocateKnown(32);
      g_sink = reinterpret_cast<uintptr_t>(p);
      a->deallocateKnown(p, 32);
    }
  });

  // Mixed sizes, freed in another order than allocated.
  {
    std::mt19937 rng(7);
    std::vector<size_t> sizes(N);
    for (size_t i = 0; i < N; i++) {
      sizes[i] = 8 + 8 * (rng() % 32);
    }
    std::vector<size_t> order(N);
    for (size_t i = 0; i < N; i++) {
      order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), rng);
    timeBest("mixed 8..256 B, allocate all, free shuffled", 2 * N, [&] {
      for (size_t i = 0; i < N; i++) {
        blocks[i] = a->allocateKnown(sizes[i]);
      }
      for (size_t i = 0; i < N; i++) {
        size_t k = order[i];
        a->deallocateKnown(blocks[k], sizes[k]);
      }
    });
  }

  timeBest("allocateUnknown+deallocateUnknown 40 B pair", N, [&] {
    for (size_t i = 0; i < N; i++) {
      void* p = a->allocateUnknown(40);
      g_sink = reinterpret_cast<uintptr_t>(p);
      a->deallocateUnknown(p);
    }
  });

  // Large blocks (whole pages), 64 alive at a time.
  {
    const size_t L = 20000;
    const size_t live = 64;
    void* ring[live] = {};
    timeBest("large 100000 B allocate+deallocate (64 live)", L, [&] {
      for (size_t i = 0; i < L; i++) {
        void*& slot = ring[i % live];
        if (slot) {
          a->deallocateKnown(slot, 100000);
        }
        slot = a->allocateKnown(100000);
      }
    });
    for (void*& slot : ring) {
      if (slot) {
        a->deallocateKnown(slot, 100000);
      }
    }
  }
}

// ---------------------------------------------------------------- DHMap

void benchDHMap()
{
  std::printf("Lib::DHMap\n");
  const size_t N = 200000;
  std::mt19937 rng(11);
  std::vector<unsigned> keys(N);
  for (size_t i = 0; i < N; i++) {
    keys[i] = rng();
  }
  std::vector<unsigned> absent(N);
  for (size_t i = 0; i < N; i++) {
    absent[i] = rng();
  }

  {
    DHMap<unsigned, unsigned>* m = nullptr;
    timeBest(
      "unsigned: insert into fresh map (growing)", N,
      [&] {
        delete m;
        m = new DHMap<unsigned, unsigned>();
      },
      [&] {
        for (size_t i = 0; i < N; i++) {
          m->insert(keys[i], static_cast<unsigned>(i));
        }
      });
    timeBest("unsigned: find present", N, [&] {
      unsigned sum = 0;
      for (size_t i = 0; i < N; i++) {
        unsigned v;
        if (m->find(keys[i], v)) {
          sum += v;
        }
      }
      g_sink = sum;
    });
    timeBest("unsigned: find absent", N, [&] {
      unsigned hits = 0;
      for (size_t i = 0; i < N; i++) {
        hits += m->find(absent[i]);
      }
      g_sink = hits;
    });
    timeBest(
      "unsigned: reset + insert (grown map)", N, [&] { m->reset(); },
      [&] {
        for (size_t i = 0; i < N; i++) {
          m->insert(keys[i], static_cast<unsigned>(i));
        }
      });
    delete m;
  }

  // A small map reset per use, as the unifier's tables are.
  {
    DHMap<unsigned, unsigned> small;
    const size_t R = 50000;
    timeBest("unsigned: reset + 8 set + 8 find (small map)", R * 16, [&] {
      unsigned sum = 0;
      for (size_t r = 0; r < R; r++) {
        small.reset();
        for (unsigned k = 0; k < 8; k++) {
          small.set(k * 3 + (r & 1), k);
        }
        for (unsigned k = 0; k < 8; k++) {
          unsigned v;
          sum += small.find(k * 3, v) ? v : 0;
        }
      }
      g_sink = sum;
    });
  }

  // Pointer keys: addresses of allocator blocks, as terms and clauses are.
  {
    std::vector<void*> ptrs(N);
    for (size_t i = 0; i < N; i++) {
      ptrs[i] = ALLOC_KNOWN(24, "bench");
    }
    std::vector<void*> shuffled(ptrs);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    DHMap<void*, unsigned>* m = nullptr;
    timeBest(
      "pointer: insert into fresh map (growing)", N,
      [&] {
        delete m;
        m = new DHMap<void*, unsigned>();
      },
      [&] {
        for (size_t i = 0; i < N; i++) {
          m->insert(ptrs[i], static_cast<unsigned>(i));
        }
      });
    timeBest("pointer: find present (shuffled order)", N, [&] {
      unsigned sum = 0;
      for (size_t i = 0; i < N; i++) {
        unsigned v;
        if (m->find(shuffled[i], v)) {
          sum += v;
        }
      }
      g_sink = sum;
    });
    delete m;
    for (void* p : ptrs) {
      DEALLOC_KNOWN(p, 24, "bench");
    }
  }
}

// ---------------------------------------------------------------- term sharing

unsigned fn(const char* name, unsigned arity)
{
  bool added;
  return env.signature->addFunction(name, arity, added);
}

void benchSharing()
{
  std::printf("Indexing::TermSharing (Term::create)\n");
  unsigned f = fn("bench_f", 2);
  unsigned g = fn("bench_g", 1);
  unsigned a = fn("bench_a", 0);
  const size_t N = 200000;

  // The same f(g(X0),a) again and again: three lookups that all hit.
  timeBest("build f(g(X0),a), all hits (per term)", N, [&] {
    uint64_t acc = 0;
    for (size_t i = 0; i < N; i++) {
      TermList ga(Term::create1(g, TermList::makeVar(0)));
      TermList ca(Term::create(a, 0, nullptr));
      acc += reinterpret_cast<uintptr_t>(Term::create2(f, ga, ca));
    }
    g_sink = acc;
  });

  // f(g(Xi),a) with a new i each time: two misses and one hit per term. Every
  // round uses fresh variables, so misses stay misses; the table keeps growing.
  unsigned base = 1;
  timeBest("build f(g(Xi),a), new i (per term, 2 misses)", N, [&] {
    uint64_t acc = 0;
    for (size_t i = 0; i < N; i++) {
      TermList ga(Term::create1(g, TermList::makeVar(base++)));
      TermList ca(Term::create(a, 0, nullptr));
      acc += reinterpret_cast<uintptr_t>(Term::create2(f, ga, ca));
    }
    g_sink = acc;
  });

  // Hits again, now against the grown table.
  timeBest("build f(g(Xi),a), i seen before (per term)", N, [&] {
    uint64_t acc = 0;
    for (size_t i = 0; i < N; i++) {
      TermList ga(Term::create1(g, TermList::makeVar(1 + static_cast<unsigned>(i))));
      TermList ca(Term::create(a, 0, nullptr));
      acc += reinterpret_cast<uintptr_t>(Term::create2(f, ga, ca));
    }
    g_sink = acc;
  });
}

// ---------------------------------------------------------------- unification

struct TermGen {
  std::mt19937 rng;
  unsigned f2, g1, h3, a, b, c;
  unsigned maxVar;

  explicit TermGen(unsigned seed) : rng(seed), maxVar(6)
  {
    f2 = fn("bench_uf", 2);
    g1 = fn("bench_ug", 1);
    h3 = fn("bench_uh", 3);
    a = fn("bench_ua", 0);
    b = fn("bench_ub", 0);
    c = fn("bench_uc", 0);
  }

  TermList var() { return TermList::makeVar(rng() % maxVar); }

  TermList random(int depth)
  {
    unsigned r = rng() % 10;
    if (depth == 0 || r < 3) {
      if (r % 2 == 0) {
        return var();
      }
      unsigned k = rng() % 3;
      return TermList(Term::create(k == 0 ? a : k == 1 ? b : c, 0, nullptr));
    }
    TermList args[3];
    unsigned functor;
    unsigned arity;
    if (r < 5) {
      functor = g1;
      arity = 1;
    } else if (r < 8) {
      functor = f2;
      arity = 2;
    } else {
      functor = h3;
      arity = 3;
    }
    for (unsigned i = 0; i < arity; i++) {
      args[i] = random(depth - 1);
    }
    return TermList(Term::create(functor, arity, args));
  }

  // A term of the same shape as t in which some variables became random
  // subterms and some subterms became variables: a likely unification partner.
  TermList perturb(TermList t, int depth)
  {
    unsigned r = rng() % 10;
    if (t.isVar()) {
      return r < 5 ? random(depth) : var();
    }
    if (r == 0) {
      return var();
    }
    Term* tt = t.term();
    if (tt->arity() == 0) {
      return t;
    }
    TermList args[3];
    for (unsigned i = 0; i < tt->arity(); i++) {
      args[i] = perturb(*tt->nthArgument(i), depth > 0 ? depth - 1 : 0);
    }
    return TermList(Term::create(tt->functor(), tt->arity(), args));
  }
};

void benchUnification()
{
  std::printf("Kernel::RobSubstitution\n");
  TermGen gen(2024);
  const size_t P = 4000;
  std::vector<std::pair<TermList, TermList>> pairs;
  for (size_t i = 0; i < P; i++) {
    TermList s = gen.random(4);
    // Half fully random (mostly clash early), half perturbed copies.
    TermList t = (i % 2) ? gen.random(4) : gen.perturb(s, 3);
    pairs.push_back(std::make_pair(s, t));
  }

  RobSubstitution subst;
  size_t successes = 0;
  for (auto& p : pairs) {
    subst.reset();
    successes += subst.unify(p.first, 0, p.second, 1);
  }
  char note[80];
  std::snprintf(note, sizeof(note), "(%zu of %zu pairs unify)", successes, P);

  const size_t R = 25;
  timeBest("reset + unify (per pair)", P * R, [&] {
    size_t ok = 0;
    for (size_t r = 0; r < R; r++) {
      for (auto& p : pairs) {
        subst.reset();
        ok += subst.unify(p.first, 0, p.second, 1);
      }
    }
    g_sink = ok;
  });
  std::printf("  %s\n", note);

  // Unifiable pairs only, then both sides applied.
  std::vector<std::pair<TermList, TermList>> unifiable;
  for (auto& p : pairs) {
    subst.reset();
    if (subst.unify(p.first, 0, p.second, 1)) {
      unifiable.push_back(p);
    }
  }
  timeBest("reset + unify, unifiable pairs only (per pair)", unifiable.size() * R, [&] {
    size_t ok = 0;
    for (size_t r = 0; r < R; r++) {
      for (auto& p : unifiable) {
        subst.reset();
        ok += subst.unify(p.first, 0, p.second, 1);
      }
    }
    g_sink = ok;
  });
  timeBest("reset + unify + apply both sides (per pair)", unifiable.size() * R, [&] {
    uint64_t acc = 0;
    for (size_t r = 0; r < R; r++) {
      for (auto& p : unifiable) {
        subst.reset();
        subst.unify(p.first, 0, p.second, 1);
        acc += subst.apply(p.first, 0).content();
        acc += subst.apply(p.second, 1).content();
      }
    }
    g_sink = acc;
  });
  timeBest("reset + unify + weigh both sides (per pair)", unifiable.size() * R, [&] {
    uint64_t acc = 0;
    for (size_t r = 0; r < R; r++) {
      for (auto& p : unifiable) {
        subst.reset();
        subst.unify(p.first, 0, p.second, 1);
        acc += subst.getApplicationResultWeight(p.first, 0);
        acc += subst.getApplicationResultWeight(p.second, 1);
      }
    }
    g_sink = acc;
  });

  // One-sided matching of the first term of each pair onto the second.
  timeBest("reset + match (per pair)", P * R, [&] {
    size_t ok = 0;
    for (size_t r = 0; r < R; r++) {
      for (auto& p : pairs) {
        subst.reset();
        ok += subst.match(p.first, 0, p.second, 1);
      }
    }
    g_sink = ok;
  });
}

// ---------------------------------------------------------------- ordering

void benchKBO()
{
  std::printf("Kernel::KBO\n");
  TermGen gen(77);
  const size_t P = 4000;
  std::vector<std::pair<TermList, TermList>> pairs;
  for (size_t i = 0; i < P; i++) {
    TermList s = gen.random(5);
    TermList t = (i % 2) ? gen.random(5) : gen.perturb(s, 3);
    pairs.push_back(std::make_pair(s, t));
  }
  // Large terms that differ in one deep position only: the shared parts are
  // skipped by identity.
  std::vector<std::pair<TermList, TermList>> deep;
  for (size_t i = 0; i < 500; i++) {
    TermList big = gen.random(7);
    TermList x = gen.random(2);
    TermList y = gen.random(2);
    TermList sa[3] = {big, big, x};
    TermList ta[3] = {big, big, y};
    deep.push_back(std::make_pair(TermList(Term::create(gen.h3, 3, sa)), TermList(Term::create(gen.h3, 3, ta))));
  }

  // Literal pairs: three predicates, both polarities, an equality among them.
  unsigned preds[2] = {0, 0};
  {
    bool added;
    preds[0] = env.signature->addPredicate("bench_up", 2, added);
    preds[1] = env.signature->addPredicate("bench_uq", 2, added);
  }
  std::vector<std::pair<Kernel::Literal*, Kernel::Literal*>> litPairs;
  auto randomLiteral = [&](TermList a, TermList b) {
    unsigned k = gen.rng() % 3;
    bool positive = gen.rng() % 2;
    if (k == 2) {
      return Kernel::Literal::createEquality(positive, a, b, 0);
    }
    TermList args[2] = {a, b};
    return Kernel::Literal::create(preds[k], 2, positive, false, args);
  };
  for (size_t i = 0; i < P; i++) {
    litPairs.push_back(std::make_pair(randomLiteral(pairs[i].first, pairs[i].second),
                                      randomLiteral(pairs[(i + 1) % P].first, pairs[(i + 1) % P].second)));
  }

  Kernel::Problem problem;
  const size_t R = 25;
  for (bool fool : {false, true}) {
    env.options->set("fool_ordering", fool ? "on" : "off");
    Kernel::KBO kbo(problem, *env.options);
    size_t counts[7] = {0, 0, 0, 0, 0, 0, 0};
    for (auto& p : pairs) {
      counts[kbo.compare(p.first, p.second)]++;
    }
    timeBest(fool ? "compare terms, FOOL weights (per pair)" : "compare terms (per pair)", P * R, [&] {
      uint64_t acc = 0;
      for (size_t r = 0; r < R; r++) {
        for (auto& p : pairs) {
          acc += kbo.compare(p.first, p.second);
        }
      }
      g_sink = acc;
    });
    timeBest(fool ? "compare literals, FOOL weights (per pair)" : "compare literals (per pair)", P * R, [&] {
      uint64_t acc = 0;
      for (size_t r = 0; r < R; r++) {
        for (auto& p : litPairs) {
          acc += kbo.compare(p.first, p.second);
        }
      }
      g_sink = acc;
    });
    if (!fool) {
      std::printf("  (%zu greater, %zu less, %zu equal, %zu incomparable of %zu pairs)\n", counts[1], counts[2],
                  counts[5], counts[6], P);
    }
    timeBest(fool ? "compare large terms differing deep, FOOL weights" : "compare large terms differing deep",
             deep.size() * R, [&] {
               uint64_t acc = 0;
               for (size_t r = 0; r < R; r++) {
                 for (auto& p : deep) {
                   acc += kbo.compare(p.first, p.second);
                 }
               }
               g_sink = acc;
             });
  }
  env.options->set("fool_ordering", "off");
  std::printf("  (large terms weigh %u on average)\n",
              static_cast<unsigned>(std::accumulate(deep.begin(), deep.end(), uint64_t(0),
                                                    [](uint64_t acc, const std::pair<TermList, TermList>& p) {
                                                      return acc + p.first.term()->weight();
                                                    }) /
                                    deep.size()));
}

// ---------------------------------------------------------------- sorting

struct BenchIntComparator {
  static Lib::Comparison compare(int a, int b) { return a < b ? Lib::LESS : (a == b ? Lib::EQUAL : Lib::GREATER); }
};

// Lib::sort and DArray::sortGen on the same shuffled numbers (many repeats),
// the generator reseeded for every round so that each round draws alike.
void benchSorting()
{
  std::printf("Lib::sort, Lib::DArray::sortGen\n");
  const size_t N = 2000;
  const size_t R = 50;
  std::vector<int> input(N);
  std::mt19937 gen(7);
  for (size_t i = 0; i < N; i++) {
    input[i] = static_cast<int>(gen() % (N / 4));
  }
  std::vector<int> work(N);
  timeBest("Lib::sort of 2000 ints (per element)", N * R, [&] {
    std::srand(1);
    int acc = 0;
    for (size_t r = 0; r < R; r++) {
      work = input;
      Lib::sort<BenchIntComparator>(work.data(), work.data() + N);
      acc += work[N / 2];
    }
    g_sink = static_cast<uint64_t>(acc);
  });
  Lib::DArray<int> arr(N);
  BenchIntComparator cmp;
  timeBest("DArray::sortGen of 2000 ints (per element)", N * R, [&] {
    std::srand(1);
    int acc = 0;
    for (size_t r = 0; r < R; r++) {
      for (size_t i = 0; i < N; i++) {
        arr[i] = input[i];
      }
      arr.sortGen<false>(cmp);
      acc += arr[N / 2];
    }
    g_sink = static_cast<uint64_t>(acc);
  });
}

// ---------------------------------------------------------------- parsing

void benchParsing(const std::string& dir, size_t everyNth)
{
  std::printf("Parse::TPTP\n");
  std::vector<std::string> files;
  std::string problems = dir + "/Problems";
  if (DIR* d = opendir(problems.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 2 && name.compare(name.size() - 2, 2, ".p") == 0) {
        files.push_back(problems + "/" + name);
      }
    }
    closedir(d);
  }
  if (files.empty()) {
    std::printf("  no problems under %s\n", problems.c_str());
    return;
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> subset;
  for (size_t i = 0; i < files.size(); i += everyNth) {
    subset.push_back(files[i]);
  }
  // Included axiom files are found through TPTP.
  setenv("TPTP", dir.c_str(), 1);

  // Two passes: the first also creates the symbols and most shared terms, the
  // second finds them in place.
  for (int pass = 1; pass <= 2; pass++) {
    size_t bytes = 0;
    size_t units = 0;
    size_t failed = 0;
    double ns = 0;
    for (const std::string& path : subset) {
      std::ifstream in(path);
      struct stat st;
      if (stat(path.c_str(), &st) == 0) {
        bytes += static_cast<size_t>(st.st_size);
      }
      Clock::time_point start = Clock::now();
      try {
        Lib::List<Kernel::Unit*>* us = Parse::TPTP::parse(in);
        ns += elapsedNs(start);
        units += static_cast<size_t>(Lib::List<Kernel::Unit*>::length(us));
      } catch (Lib::Exception&) {
        ns += elapsedNs(start);
        failed++;
      }
    }
    char what[80];
    std::snprintf(what, sizeof(what), "pass %d: %zu files, per unit", pass, subset.size());
    char note[120];
    std::snprintf(note, sizeof(note), "(%zu units, %.1f MB/s, %.2f ms/file, %zu failed)", units,
                  bytes / (ns / 1e9) / 1e6, ns / 1e6 / subset.size(), failed);
    report(what, units ? ns / units : 0, note);
  }
}

bool wanted(const std::vector<std::string>& sections, const char* name)
{
  return sections.empty() || std::find(sections.begin(), sections.end(), name) != sections.end();
}

} // namespace

int main(int argc, char** argv)
{
  std::string problemDir = "/work/shared/tptp";
  size_t everyNth = 5;
  std::vector<std::string> sections;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "-r") && i + 1 < argc) {
      g_rounds = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "-p") && i + 1 < argc) {
      problemDir = argv[++i];
    } else if (!std::strcmp(argv[i], "-n") && i + 1 < argc) {
      everyNth = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
    } else {
      sections.push_back(argv[i]);
    }
  }
  // The benchmark keeps what it builds; the default limit would be in the way.
  Allocator::setMemoryLimit(size_t(4) << 30);

  try {
    if (wanted(sections, "alloc")) {
      benchAllocator();
    }
    if (wanted(sections, "dhmap")) {
      benchDHMap();
    }
    if (wanted(sections, "sharing")) {
      benchSharing();
    }
    if (wanted(sections, "unify")) {
      benchUnification();
    }
    if (wanted(sections, "kbo")) {
      benchKBO();
    }
    if (wanted(sections, "sort")) {
      benchSorting();
    }
    if (wanted(sections, "parse")) {
      benchParsing(problemDir, everyNth);
    }
  } catch (Lib::Exception& e) {
    e.cry(std::cout);
    return 1;
  }
  return 0;
}
