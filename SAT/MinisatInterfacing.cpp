// SAT/MinisatInterfacing.cpp
//
// The MiniSat core adapter, premise-list minimisation and interpolation.
#include "SAT/MinisatInterfacing.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"

#include "SAT/MinisatInterfacingNewSimp.hpp"

namespace SAT {

using Minisat::Lit;
using Minisat::Var;

MinisatInterfacing::MinisatInterfacing(const Shell::Options&, bool) {}

void MinisatInterfacing::addClause(SATClause* cl)
{
  PrimitiveProofRecordingSATSolver::addClause(cl);
  MinisatAdapter::addClause(cl);
}

SATClauseList* MinisatInterfacing::minimizePremiseList(SATClauseList* premises, SATLiteralStack& assumptions)
{
  static Lib::DHMap<int, SATClause*> selectors;
  static Minisat::vec<Lit> assumps;
  static Minisat::vec<Lit> lits;
  selectors.reset();
  assumps.clear();

  SATClauseList* res = nullptr;
  try {
    Minisat::Solver solver;
    int n = 0;
    for (SATClauseList* it = premises; it; it = it->tail()) {
      selectors.insert(n, it->head());
      assumps.push(Minisat::mkLit(n));
      solver.newVar();
      n++;
    }
    // Premise j becomes "C or not selector j", with every variable v of C moved to v + n.
    auto shifted = [&solver, n](SATLiteral l) {
      Var v = static_cast<Var>(l.var()) + n;
      while (solver.nVars() <= v) {
        solver.newVar();
      }
      return Minisat::mkLit(v, l.isNegative());
    };
    int j = 0;
    for (SATClauseList* it = premises; it; it = it->tail(), j++) {
      SATClause* cl = it->head();
      lits.clear();
      for (unsigned i = 0; i < cl->length(); i++) {
        lits.push(shifted((*cl)[i]));
      }
      lits.push(~Minisat::mkLit(j));
      solver.addClause(lits);
    }
    // An assumption on a variable no premise mentions gets its own engine
    // variable, so that MiniSat is never asked about one it lacks.
    for (size_t i = assumptions.size(); i > 0; i--) {
      assumps.push(shifted(assumptions[i - 1]));
    }
    solver.budgetOff();
    solver.solveLimited(assumps);
    for (int i = 0; i < solver.conflict.size(); i++) {
      SATClause* premise;
      if (selectors.find(Minisat::var(solver.conflict[i]), premise)) {
        res = SATClauseList::push(premise, res);
      }
    }
  } catch (Minisat::OutOfMemoryException&) {
    MinisatInterfacingNewSimp::reportMinisatOutOfMemory();
  }
  return res;
}

void MinisatInterfacing::interpolateViaAssumptions(unsigned maxVar, const SATClauseStack& first,
                                                   const SATClauseStack& second, SATClauseStack& result)
{
  try {
    Minisat::Solver a;
    Minisat::Solver b;
    for (unsigned v = 0; v <= maxVar; v++) {
      a.newVar();
      b.newVar();
    }
    // Here variable v is MiniSat variable v itself.
    auto lit = [](SATLiteral l) { return Minisat::mkLit(static_cast<Var>(l.var()), l.isNegative()); };
    // Value-initialised: no variable of the first stack marked yet.
    Lib::DArray<char> inFirst(maxVar + 1);
    Minisat::vec<Lit> lits;
    for (size_t i = first.size(); i > 0; i--) {
      SATClause* cl = first[i - 1];
      lits.clear();
      for (unsigned k = 0; k < cl->length(); k++) {
        ASS_LE((*cl)[k].var(), maxVar);
        lits.push(lit((*cl)[k]));
        inFirst[(*cl)[k].var()] = 1;
      }
      a.addClause(lits);
    }
    for (size_t i = second.size(); i > 0; i--) {
      SATClause* cl = second[i - 1];
      lits.clear();
      for (unsigned k = 0; k < cl->length(); k++) {
        ASS_LE((*cl)[k].var(), maxVar);
        lits.push(lit((*cl)[k]));
      }
      b.addClause(lits);
    }

    Minisat::vec<Lit> noAssumptions;
    Minisat::vec<Lit> assumps;
    for (;;) {
      a.budgetOff();
      if (a.solveLimited(noAssumptions) != l_True) {
        break;
      }
      // A's model on the shared variables; B says which part of it is impossible.
      assumps.clear();
      for (unsigned v = 1; v <= maxVar; v++) {
        if (inFirst[v]) {
          assumps.push(Minisat::mkLit(static_cast<Var>(v), a.modelValue(static_cast<Var>(v)) == l_False));
        }
      }
      b.budgetOff();
      b.solveLimited(assumps);
      // B's final conflict is a clause B implies that A's model falsifies: it blocks that model.
      SATLiteralStack blocking;
      for (int i = 0; i < b.conflict.size(); i++) {
        Lit l = b.conflict[i];
        blocking.push(SATLiteral(static_cast<unsigned>(Minisat::var(l)), Minisat::sign(l) ? 0 : 1));
      }
      a.addClause(b.conflict);
      result.push(SATClause::fromStack(blocking));
    }
  } catch (Minisat::OutOfMemoryException&) {
    MinisatInterfacingNewSimp::reportMinisatOutOfMemory();
  }
}

} // namespace SAT
