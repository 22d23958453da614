// bench/substitution_tree_bench.cpp
//
// Times the substitution trees on random terms and literals: insertion of a
// few hundred thousand terms into a term tree and of literals into a literal
// tree, unification retrieval (with and without result substitutions), fast
// generalisation and instance retrieval, and removal. Prints the totals, the
// time per operation and the number of results, so that a change to the
// retrieval walks shows both in speed and in what is found. A measurement
// tool, not a test; inputs come from fixed seeds, so runs compare.
//
//   substitution_tree_bench [-n TERMS] [-q QUERIES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/TermSubstitutionTree.hpp"

using namespace Kernel;
using namespace Indexing;

namespace {

typedef std::chrono::steady_clock Clock;

double elapsedMs(Clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, size_t ops, double ms, uint64_t results)
{
  std::printf("  %-44s %9zu ops %10.1f ms %10.1f ns/op %12llu results\n", what, ops, ms, ms * 1e6 / ops,
              static_cast<unsigned long long>(results));
}

/** Random terms over 20 constants, 8 unary and 6 binary symbols and 6 variables. */
class TermGen {
public:
  TermGen() : _rng(20261227)
  {
    bool added;
    for (int i = 0; i < 20; i++) {
      _consts.push_back(Lib::env.signature->addFunction(("bc" + std::to_string(i)).c_str(), 0, added));
    }
    for (int i = 0; i < 8; i++) {
      _unary.push_back(Lib::env.signature->addFunction(("bf" + std::to_string(i)).c_str(), 1, added));
    }
    for (int i = 0; i < 6; i++) {
      _binary.push_back(Lib::env.signature->addFunction(("bg" + std::to_string(i)).c_str(), 2, added));
    }
    _pred = Lib::env.signature->addPredicate("bp", 2, added);
  }

  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(_rng); }

  TermList term(unsigned depth)
  {
    unsigned k = pick(depth == 0 ? 4 : 12);
    if (k == 0) {
      return TermList::makeVar(pick(6));
    }
    if (k < 4) {
      return TermList(Term::create(_consts[pick(20)], 0, nullptr));
    }
    if (k < 8) {
      TermList arg = term(depth - 1);
      return TermList(Term::create(_unary[pick(8)], 1, &arg));
    }
    TermList args[2] = {term(depth - 1), term(depth - 1)};
    return TermList(Term::create(_binary[pick(6)], 2, args));
  }

  /** A term with arguments. */
  TermList nonVarTerm(unsigned depth)
  {
    for (;;) {
      TermList t = term(depth);
      if (t.isTerm() && t.term()->arity() > 0) {
        return t;
      }
    }
  }

  Literal* literal()
  {
    TermList args[2] = {term(3), term(3)};
    return Literal::create(_pred, 2, pick(2), false, args);
  }

private:
  std::mt19937 _rng;
  std::vector<unsigned> _consts;
  std::vector<unsigned> _unary;
  std::vector<unsigned> _binary;
  unsigned _pred;
};

template<class It>
uint64_t drain(It it)
{
  uint64_t n = 0;
  while (it.hasNext()) {
    it.next();
    n++;
  }
  return n;
}

} // namespace

int main(int argc, char** argv)
{
  size_t termCount = 300000;
  size_t queryCount = 5000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "-n")) {
      termCount = std::strtoul(argv[i + 1], nullptr, 10);
    } else if (!std::strcmp(argv[i], "-q")) {
      queryCount = std::strtoul(argv[i + 1], nullptr, 10);
    }
  }
  TermGen gen;
  Literal* owner = Literal::createEquality(true, TermList::makeVar(0), TermList::makeVar(1), Sorts::SORT_INDIVIDUAL);

  std::vector<TermList> terms;
  terms.reserve(termCount);
  for (size_t i = 0; i < termCount; i++) {
    terms.push_back(gen.nonVarTerm(4));
  }
  std::vector<TermList> queries;
  for (size_t i = 0; i < queryCount; i++) {
    queries.push_back(gen.nonVarTerm(3));
  }

  std::printf("term substitution tree\n");
  TermSubstitutionTree tree;
  Clock::time_point start = Clock::now();
  for (TermList t : terms) {
    tree.insert(t, owner, nullptr);
  }
  report("insert", terms.size(), elapsedMs(start), 0);

  for (bool subst : {false, true}) {
    start = Clock::now();
    uint64_t found = 0;
    for (TermList q : queries) {
      found += drain(tree.getUnifications(q, subst));
    }
    report(subst ? "unifications with substitutions" : "unifications", queries.size(), elapsedMs(start), found);
  }
  start = Clock::now();
  uint64_t found = 0;
  for (TermList q : queries) {
    found += drain(tree.getGeneralizations(q, false));
  }
  report("generalisations (fast walk)", queries.size(), elapsedMs(start), found);
  start = Clock::now();
  found = 0;
  for (TermList q : queries) {
    found += drain(tree.getInstances(q, false));
  }
  report("instances (fast walk)", queries.size(), elapsedMs(start), found);
  start = Clock::now();
  for (TermList t : terms) {
    tree.remove(t, owner, nullptr);
  }
  report("remove", terms.size(), elapsedMs(start), 0);

  std::printf("literal substitution tree\n");
  std::vector<Literal*> lits;
  for (size_t i = 0; i < termCount / 2; i++) {
    lits.push_back(gen.literal());
  }
  LiteralSubstitutionTree ltree;
  start = Clock::now();
  for (Literal* l : lits) {
    ltree.insert(l, nullptr);
  }
  report("insert", lits.size(), elapsedMs(start), 0);
  std::vector<Literal*> lqueries;
  for (size_t i = 0; i < queryCount; i++) {
    lqueries.push_back(gen.literal());
  }
  for (bool subst : {false, true}) {
    start = Clock::now();
    found = 0;
    for (Literal* q : lqueries) {
      found += drain(ltree.getUnifications(q, true, subst));
    }
    report(subst ? "complementary unifications with substitutions" : "complementary unifications", lqueries.size(),
           elapsedMs(start), found);
  }
  return 0;
}
