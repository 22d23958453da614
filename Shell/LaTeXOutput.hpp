// Shell/LaTeXOutput.hpp
//
// LaTeX listings of a problem, written to the file that option latex_output
// names: the units as they are, or the clauses after the light simplification
// the clausify mode applies. Each listing is a complete document with one
// two-column array of numbered rows; a long unit text continues in further
// rows, broken at blanks only.
#ifndef SHELL_LATEXOUTPUT_HPP
#define SHELL_LATEXOUTPUT_HPP

#include <iosfwd>

namespace Kernel {
class Problem;
class Unit;
}

namespace Shell {

class LaTeX;

/** The row group of @b unit with row number @b index. */
void outputUnitToLaTeX(LaTeX& latex, std::ostream& out, Kernel::Unit* unit, unsigned index);
/** The document listing every unit of @b prb in list order. */
void outputProblemToLaTeX(Kernel::Problem& prb);
/** The document listing the clauses of @b prb after simplification; deleted clauses take no row. */
void outputClausesToLaTeX(Kernel::Problem& prb);

} // namespace Shell

#endif // SHELL_LATEXOUTPUT_HPP
