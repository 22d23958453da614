// Shell/LaTeXOutput.hpp
//
// LaTeX listings of a problem, written to the file that option latex_output
// names: the units as they are, or the clauses after the light simplification
// the clausify mode applies. Each listing is a complete document with one
// two-column array of numbered rows; a long unit text continues in further
// rows, broken at blanks only. The file is opened (for these listings and for
// the proof document) only when it is a regular file: a FIFO or a device would
// block the run or swallow the text, a directory cannot take it.
#ifndef SHELL_LATEXOUTPUT_HPP
#define SHELL_LATEXOUTPUT_HPP

#include <functional>
#include <iosfwd>

#include "Lib/VString.hpp"

namespace Kernel {
class Problem;
class Unit;
}

namespace Shell {

class LaTeX;

/**
 * Replaces the content of the file @b name (the value of option latex_output)
 * by what @b fill writes into the stream it is given. When the file cannot be
 * opened or is no regular file, the standard error gets the line "Cannot open
 * LaTeX output file: NAME: REASON" (REASON "not a regular file", or the
 * system's text) and @b fill is not called; when a write or the close fails,
 * "Cannot write LaTeX output file: NAME: REASON". Either way the run then ends
 * with exit value 4 (Lib::System::noteOutputFileLost) and goes on until then
 * as it would. Whether the file took the whole text.
 */
bool writeLaTeXOutputFile(const vstring& name, const std::function<void(std::ostream&)>& fill);

/** The row group of @b unit with row number @b index. */
void outputUnitToLaTeX(LaTeX& latex, std::ostream& out, Kernel::Unit* unit, unsigned index);
/** The document listing every unit of @b prb in list order. */
void outputProblemToLaTeX(Kernel::Problem& prb);
/** The document listing the clauses of @b prb after simplification; deleted clauses take no row. */
void outputClausesToLaTeX(Kernel::Problem& prb);

} // namespace Shell

#endif // SHELL_LATEXOUTPUT_HPP
