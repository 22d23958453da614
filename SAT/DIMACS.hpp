// SAT/DIMACS.hpp
//
// Reading and writing propositional problems in the DIMACS CNF text format.
// The reader ends the process on input it cannot use (after a message on the
// standard output), since the SAT-solver mode has nothing to do without it.
#ifndef SAT_DIMACS_HPP
#define SAT_DIMACS_HPP

#include <ostream>

#include "Lib/MapToLIFO.hpp"

#include "SAT/SATClause.hpp"

namespace Kernel {
class Clause;
} // namespace Kernel

namespace SAT {

class DIMACS {
public:
  /** The clauses of the file (the standard input for null), the last read first; @b varCnt the largest variable. */
  static SATClauseList* parse(const char* fname, unsigned& varCnt);
  static void getStats(SATClauseIterator clauses, unsigned& clauseCnt, unsigned& maxVar);
  static void outputProblem(SATClauseList* clauses, std::ostream& out);
  static void outputGroundedProblem(Lib::MapToLIFO<Kernel::Clause*, SATClause*>& insts,
                                    SATClause::NamingContext& nameCtx, std::ostream& out);
};

} // namespace SAT

#endif
