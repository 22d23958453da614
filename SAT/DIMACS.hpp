// SAT/DIMACS.hpp
//
// Reading and writing propositional problems in the DIMACS CNF text format.
// The reader ends the process with exit value 1 on input it cannot use, after a
// message and a line with the place of the fault on the standard output, since
// the SAT-solver mode has nothing to do without it. A named file that is missing
// or no regular file is a user error, as for the other input syntaxes. It takes comment lines
// ("c ...") anywhere, and a line "%" (with a line "0" after it, as in SATLIB's
// files) as the end of the clauses. The grounding mode's text ends with its
// last clause, as SAT solvers expect.
#ifndef SAT_DIMACS_HPP
#define SAT_DIMACS_HPP

#include <ostream>

#include "Lib/MapToLIFO.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATClause.hpp"

namespace Kernel {
class Clause;
} // namespace Kernel

namespace SAT {

class DIMACS {
public:
  /** The clauses of the file (the standard input for null), the last read first; @b varCnt the largest variable. */
  static SATClauseList* parse(const char* fname, unsigned& varCnt);
  /**
   * The same, refusing the file at the first variable above @b maxVar, before
   * anything is sized by it (the caller's solver would not fit the memory limit).
   */
  static SATClauseList* parse(const char* fname, unsigned& varCnt, unsigned maxVar);
  static void getStats(SATClauseIterator clauses, unsigned& clauseCnt, unsigned& maxVar);
  static void outputProblem(SATClauseList* clauses, std::ostream& out);
  /** The header and the SAT clauses of the instance map (keys in the map's slot order), nothing after them. */
  static void outputGroundedProblem(Lib::MapToLIFO<Kernel::Clause*, SATClause*>& insts,
                                    SATClause::NamingContext& nameCtx, std::ostream& out);
  /**
   * The same with the keys taken in the order of @b keys (a key listed twice is
   * written once), so that the text does not depend on where the clauses lie in
   * memory; keys missing from @b keys are not written.
   */
  static void outputGroundedProblem(const Lib::Stack<Kernel::Clause*>& keys,
                                    Lib::MapToLIFO<Kernel::Clause*, SATClause*>& insts,
                                    SATClause::NamingContext& nameCtx, std::ostream& out);
};

} // namespace SAT

#endif
