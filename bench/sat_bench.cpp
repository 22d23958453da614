// bench/sat_bench.cpp
//
// Times the SAT engines on the same DIMACS files: the own CDCL solver, the
// MiniSat core adapter and the adapter over CaDiCaL (what --sat_solver tolmara,
// minisat and lingeling run), and plain CaDiCaL as the reference. Each file is
// read once into memory, then solved by every engine, and one line per file
// gives each answer and time in milliseconds (the fastest of a few rounds). A measurement tool, not a test: a differing answer is flagged but
// nothing is checked against a threshold. Without file arguments it generates a
// fixed set (random 3-CNF at the threshold, pigeonhole, Tseitin parity and
// colouring problems) in a temporary folder, so two runs do the same work.
//
//   sat_bench [-r ROUNDS] [FILE.cnf...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <cadical.hpp>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATSolver.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/CnfFamilies.hpp"

namespace {

typedef std::vector<std::vector<int>> Clauses;

bool readDimacs(const std::string& path, int& vars, Clauses& clauses)
{
  std::ifstream in(path);
  if (!in) {
    return false;
  }
  std::string tok;
  std::vector<int> cur;
  vars = 0;
  while (in >> tok) {
    if (tok == "c") {
      std::getline(in, tok);
      continue;
    }
    if (tok == "p") {
      std::string fmt;
      int nc;
      in >> fmt >> vars >> nc;
      continue;
    }
    int l = std::atoi(tok.c_str());
    if (l == 0) {
      clauses.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(l);
      vars = std::max(vars, std::abs(l));
    }
  }
  return true;
}

double nowMs()
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/** 10 satisfiable, 20 unsatisfiable. */
int solveCadical(const Clauses& clauses)
{
  CaDiCaL::Solver s;
  s.set("quiet", 1);
  for (const std::vector<int>& cl : clauses) {
    for (int l : cl) {
      s.add(l);
    }
    s.add(0);
  }
  return s.solve();
}

/** Through the solver interface, as the sat_solver mode runs an engine. */
int solveThrough(SAT::SATSolver& s, int vars, const Clauses& clauses)
{
  s.ensureVarCount(static_cast<unsigned>(vars));
  for (const std::vector<int>& cl : clauses) {
    // The bench files hold no repeated literal and no tautology.
    SAT::SATLiteralStack lits;
    for (int l : cl) {
      lits.push(SAT::SATLiteral(static_cast<unsigned>(std::abs(l)), l > 0 ? 1 : 0));
    }
    s.addClause(SAT::SATClause::fromStack(lits));
  }
  SAT::SATSolver::Status st = s.solve(SAT::SATSolver::UNLIMITED);
  return st == SAT::SATSolver::SATISFIABLE ? 10 : st == SAT::SATSolver::UNSATISFIABLE ? 20 : 0;
}

struct Engine {
  const char* name;
  int (*solve)(int vars, const Clauses& clauses);
};

const Engine engines[] = {
    {"own",
     [](int vars, const Clauses& cs) {
       SAT::TWLSolver s(*Lib::env.options, false);
       return solveThrough(s, vars, cs);
     }},
    {"minisat",
     [](int vars, const Clauses& cs) {
       SAT::MinisatInterfacing s(*Lib::env.options, false);
       return solveThrough(s, vars, cs);
     }},
    {"lingeling",
     [](int vars, const Clauses& cs) {
       SAT::LingelingInterfacing s(*Lib::env.options, false);
       return solveThrough(s, vars, cs);
     }},
    {"cadical", [](int, const Clauses& cs) { return solveCadical(cs); }},
};
const size_t ENGINES = sizeof(engines) / sizeof(engines[0]);

std::vector<std::string> generated(std::string& dir)
{
  char tmpl[] = "/tmp/sat_bench_XXXXXX";
  dir = mkdtemp(tmpl);
  std::vector<CnfFamilies::Cnf> fs;
  for (unsigned seed = 1; seed <= 4; seed++) {
    fs.push_back(CnfFamilies::randomKCnf(3, 150, 639, seed));
    fs.push_back(CnfFamilies::randomKCnf(3, 200, 852, seed));
  }
  fs.push_back(CnfFamilies::pigeonhole(8, 7));
  fs.push_back(CnfFamilies::pigeonhole(9, 8));
  fs.push_back(CnfFamilies::tseitin(30, 15, false, 1));
  fs.push_back(CnfFamilies::tseitin(60, 40, true, 1));
  fs.push_back(CnfFamilies::colouring(100, 230, 3, 1));
  std::vector<std::string> res;
  for (const CnfFamilies::Cnf& f : fs) {
    std::string path = dir + "/" + f.name + ".cnf";
    CnfFamilies::writeDimacs(f, path);
    res.push_back(path);
  }
  return res;
}

} // namespace

int main(int argc, char* argv[])
{
  int rounds = 3;
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      files.push_back(argv[i]);
    }
  }
  std::string generatedDir;
  if (files.empty()) {
    files = generated(generatedDir);
  }
  std::printf("%-28s", "file");
  for (const Engine& e : engines) {
    std::printf(" %9s %9s", e.name, "ms");
  }
  std::printf("\n");
  std::vector<double> totals(ENGINES, 0);
  for (const std::string& f : files) {
    int vars;
    Clauses clauses;
    if (!readDimacs(f, vars, clauses)) {
      std::printf("%-28s cannot be read\n", f.c_str());
      continue;
    }
    std::vector<double> best(ENGINES, 1e300);
    std::vector<int> res(ENGINES, 0);
    for (int r = 0; r < rounds; r++) {
      for (size_t e = 0; e < ENGINES; e++) {
        double t0 = nowMs();
        res[e] = engines[e].solve(vars, clauses);
        best[e] = std::min(best[e], nowMs() - t0);
      }
    }
    const char* name = std::strrchr(f.c_str(), '/') ? std::strrchr(f.c_str(), '/') + 1 : f.c_str();
    auto answer = [](int r) { return r == 10 ? "sat" : r == 20 ? "unsat" : "?"; };
    std::printf("%-28s", name);
    bool same = true;
    for (size_t e = 0; e < ENGINES; e++) {
      totals[e] += best[e];
      same = same && res[e] == res[0];
      std::printf(" %9s %9.2f", answer(res[e]), best[e]);
    }
    std::printf("%s\n", same ? "" : "  DIFFERENT ANSWERS");
  }
  std::printf("%-28s", "total");
  for (size_t e = 0; e < ENGINES; e++) {
    std::printf(" %9s %9.2f", "", totals[e]);
  }
  std::printf("\n");
  if (!generatedDir.empty()) {
    for (const std::string& f : files) {
      unlink(f.c_str());
    }
    rmdir(generatedDir.c_str());
  }
  return 0;
}
