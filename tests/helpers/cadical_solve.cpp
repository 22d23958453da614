// tests/helpers/cadical_solve.cpp
//
// The reference answer for the SAT-solver tests: solves each DIMACS file named
// on the command line with CaDiCaL and prints one line per file, "SATISFIABLE"
// or "UNSATISFIABLE". Exit value 0, or 2 when a file cannot be read.
#include <cstdio>
#include <iostream>

#include <cadical.hpp>

#include "tests/helpers/HelperProcess.hpp"


int main(int argc, char* argv[])
{
  HelperProcess::start();
  for (int i = 1; i < argc; i++) {
    CaDiCaL::Solver solver;
    solver.set("quiet", 1);
    int vars = 0;
    const char* err = solver.read_dimacs(argv[i], vars, 0);
    if (err) {
      std::cerr << argv[i] << ": " << err << std::endl;
      return 2;
    }
    int res = solver.solve();
    std::cout << (res == 10 ? "SATISFIABLE" : res == 20 ? "UNSATISFIABLE" : "UNKNOWN") << std::endl;
  }
  return 0;
}
