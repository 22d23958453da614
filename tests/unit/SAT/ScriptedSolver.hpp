// tests/unit/SAT/ScriptedSolver.hpp
//
// A SAT solver whose answers the test sets: it keeps every clause added (and
// whether it was added as ignored in partial models), answers solve with a
// set status, and getAssignment from a table (NOT_KNOWN for variables not in
// it), counting the queries. Refutation and premise list are set too.
#ifndef TESTS_UNIT_SAT_SCRIPTEDSOLVER_HPP
#define TESTS_UNIT_SAT_SCRIPTEDSOLVER_HPP

#include <map>
#include <vector>

#include "SAT/SATClause.hpp"
#include "SAT/SATSolver.hpp"

namespace SatClauses {

class ScriptedSolver : public SAT::SATSolver {
public:
  void addClause(SAT::SATClause* cl) override { added.push_back(cl); ignoredInPartialModel.push_back(false); }
  void addClauseIgnoredInPartialModel(SAT::SATClause* cl) override
  {
    added.push_back(cl);
    ignoredInPartialModel.push_back(true);
  }
  Status solve(unsigned) override
  {
    solves++;
    return status;
  }
  VarAssignment getAssignment(unsigned var) override
  {
    queries++;
    auto it = values.find(var);
    return it == values.end() ? NOT_KNOWN : it->second;
  }
  bool isZeroImplied(unsigned) override { return false; }
  void collectZeroImplied(SAT::SATLiteralStack&) override {}
  SAT::SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }
  void ensureVarCount(unsigned count) override { varCount = count; }
  unsigned newVar() override { return ++varCount; }
  void suggestPolarity(unsigned var, unsigned polarity) override { suggested[var] = polarity; }
  void randomizeForNextAssignment(unsigned) override { randomized++; }
  SAT::SATClause* getRefutation() override { return refutation; }
  SAT::SATClauseList* getRefutationPremiseList() override { return premiseList; }
  void recordSource(unsigned, Kernel::Literal*) override {}

  Status status = SATISFIABLE;
  std::map<unsigned, VarAssignment> values;
  std::vector<SAT::SATClause*> added;
  std::vector<bool> ignoredInPartialModel;
  std::map<unsigned, unsigned> suggested;
  SAT::SATClause* refutation = nullptr;
  SAT::SATClauseList* premiseList = nullptr;
  unsigned varCount = 0;
  unsigned queries = 0;
  unsigned solves = 0;
  unsigned randomized = 0;
};

} // namespace SatClauses

#endif // TESTS_UNIT_SAT_SCRIPTEDSOLVER_HPP
