// tests/unit/SAT/CnfFamilies.hpp
//
// Generated propositional problems for the SAT tests and the SAT benchmark:
// random k-CNF (near the 3-SAT threshold these are a mix of satisfiable and
// unsatisfiable instances), pigeonhole problems, Tseitin parity formulas on
// random graphs, graph colouring and chains of equivalences. Each is a plain
// clause list over variables 1..n, with a DIMACS writer, so that the own solver
// and the reference solver read the very same problem.
#ifndef TESTS_UNIT_SAT_CNFFAMILIES_HPP
#define TESTS_UNIT_SAT_CNFFAMILIES_HPP

#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace CnfFamilies {

struct Cnf {
  std::string name;
  int vars = 0;
  std::vector<std::vector<int>> clauses;
};

/** m clauses of k distinct variables each over 1..n, random polarities. */
inline Cnf randomKCnf(int k, int n, int m, unsigned seed)
{
  std::mt19937 rng(seed);
  Cnf f;
  f.name = "rnd" + std::to_string(k) + "_" + std::to_string(n) + "_" + std::to_string(m) + "_" + std::to_string(seed);
  f.vars = n;
  std::uniform_int_distribution<int> var(1, n);
  for (int c = 0; c < m; c++) {
    std::vector<int> cl;
    while (static_cast<int>(cl.size()) < k) {
      int v = var(rng);
      bool fresh = true;
      for (int l : cl) {
        fresh = fresh && (l != v && l != -v);
      }
      if (fresh) {
        cl.push_back((rng() & 1) ? v : -v);
      }
    }
    f.clauses.push_back(cl);
  }
  return f;
}

/** Pigeons 1..p into holes 1..h: unsatisfiable when p > h. */
inline Cnf pigeonhole(int p, int h)
{
  Cnf f;
  f.name = "php" + std::to_string(p) + "_" + std::to_string(h);
  f.vars = p * h;
  auto x = [h](int i, int j) { return (i - 1) * h + j; };
  for (int i = 1; i <= p; i++) {
    std::vector<int> cl;
    for (int j = 1; j <= h; j++) {
      cl.push_back(x(i, j));
    }
    f.clauses.push_back(cl);
  }
  for (int j = 1; j <= h; j++) {
    for (int i = 1; i <= p; i++) {
      for (int k = i + 1; k <= p; k++) {
        f.clauses.push_back({-x(i, j), -x(k, j)});
      }
    }
  }
  return f;
}

/**
 * Tseitin parity formula of a random connected graph with @b nodes nodes and
 * about @b extraEdges edges beyond a spanning tree: each edge is a variable,
 * each node says that the parity of its edges is its charge. Satisfiable exactly
 * when the total charge is even.
 */
inline Cnf tseitin(int nodes, int extraEdges, bool satisfiable, unsigned seed)
{
  std::mt19937 rng(seed);
  std::vector<std::pair<int, int>> edges;
  for (int v = 1; v < nodes; v++) {
    edges.push_back({static_cast<int>(rng() % v), v});
  }
  for (int e = 0; e < extraEdges; e++) {
    int a = static_cast<int>(rng() % nodes);
    int b = static_cast<int>(rng() % nodes);
    if (a != b) {
      edges.push_back({a, b});
    }
  }
  std::vector<std::vector<int>> incident(nodes);
  for (size_t e = 0; e < edges.size(); e++) {
    incident[edges[e].first].push_back(static_cast<int>(e) + 1);
    incident[edges[e].second].push_back(static_cast<int>(e) + 1);
  }
  Cnf f;
  f.name = std::string("tseitin") + (satisfiable ? "S" : "U") + std::to_string(nodes) + "_" + std::to_string(seed);
  f.vars = static_cast<int>(edges.size());
  for (int v = 0; v < nodes; v++) {
    int charge = (v == 0 && !satisfiable) ? 1 : 0;
    const std::vector<int>& es = incident[v];
    unsigned combos = 1u << es.size();
    for (unsigned mask = 0; mask < combos; mask++) {
      // Exclude every assignment of the edges whose parity differs from the charge.
      int parity = __builtin_popcount(mask) & 1;
      if (parity == charge) {
        continue;
      }
      std::vector<int> cl;
      for (size_t i = 0; i < es.size(); i++) {
        cl.push_back((mask >> i) & 1 ? -es[i] : es[i]);
      }
      f.clauses.push_back(cl);
    }
  }
  return f;
}

/** Colouring a random graph with @b colours colours. */
inline Cnf colouring(int nodes, int edgeCount, int colours, unsigned seed)
{
  std::mt19937 rng(seed);
  Cnf f;
  f.name = "col" + std::to_string(nodes) + "_" + std::to_string(edgeCount) + "_" + std::to_string(colours) + "_" +
           std::to_string(seed);
  f.vars = nodes * colours;
  auto x = [colours](int n, int c) { return n * colours + c + 1; };
  for (int n = 0; n < nodes; n++) {
    std::vector<int> cl;
    for (int c = 0; c < colours; c++) {
      cl.push_back(x(n, c));
    }
    f.clauses.push_back(cl);
  }
  for (int e = 0; e < edgeCount; e++) {
    int a = static_cast<int>(rng() % nodes);
    int b = static_cast<int>(rng() % nodes);
    if (a == b) {
      continue;
    }
    for (int c = 0; c < colours; c++) {
      f.clauses.push_back({-x(a, c), -x(b, c)});
    }
  }
  return f;
}

/** x1 <-> x2 <-> ... <-> xn, with x1 and (when @b contradict) not xn. */
inline Cnf equivalenceChain(int n, bool contradict)
{
  Cnf f;
  f.name = std::string("chain") + (contradict ? "U" : "S") + std::to_string(n);
  f.vars = n;
  for (int i = 1; i < n; i++) {
    f.clauses.push_back({-i, i + 1});
    f.clauses.push_back({i, -(i + 1)});
  }
  f.clauses.push_back({1});
  if (contradict) {
    f.clauses.push_back({-n});
  }
  return f;
}

inline void writeDimacs(const Cnf& f, const std::string& path)
{
  std::ofstream out(path);
  out << "c " << f.name << "\n";
  out << "p cnf " << f.vars << " " << f.clauses.size() << "\n";
  for (const std::vector<int>& cl : f.clauses) {
    for (int l : cl) {
      out << l << " ";
    }
    out << "0\n";
  }
}

} // namespace CnfFamilies

#endif
