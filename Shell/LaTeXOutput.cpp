// Shell/LaTeXOutput.cpp
//
// The document is written straight to the file, row by row. A file that cannot
// be opened, or is no regular file, is reported on the standard error and
// nothing is written; the calling mode carries on with its result unchanged.
#include "Shell/LaTeXOutput.hpp"

#include <cerrno>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Unit.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Shell/LaTeX.hpp"
#include "Shell/Options.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Problem;
using Kernel::Unit;
using Lib::env;

namespace {

/** Characters after which a row may break at the next blank. */
const unsigned ROW_WIDTH = 80;

void writeHead(LaTeX& latex, std::ostream& out)
{
  out << latex.header() << std::endl;
  out << "\\section{Problem " << LaTeX::escapeSpecials(env.options->problemName(), false) << "}" << std::endl;
  out << "\\[\n\\begin{array}{ll}" << std::endl;
}

void writeEnd(LaTeX& latex, std::ostream& out)
{
  out << "\\end{array}\n\\]" << latex.footer() << "\n";
}

} // namespace

std::ostream* openLaTeXOutputFile(const vstring& name)
{
  std::ostream* out = Lib::RegularFileOutput::open(name, true);
  if (!out) {
    bool notRegular = Lib::RegularFile::isNotRegularError(errno);
    std::cerr << "Cannot open LaTeX output file: " << Lib::StringUtils::escape(name);
    if (notRegular) {
      std::cerr << ": not a regular file";
    }
    std::cerr << std::endl;
  }
  return out;
}

void outputUnitToLaTeX(LaTeX& latex, std::ostream& out, Unit* unit, unsigned index)
{
  out << index << " & ";
  vstring text = latex.toString(unit);
  unsigned count = 0;
  for (char c : text) {
    out << c;
    count++;
    if (count > ROW_WIDTH && c == ' ') {
      out << "\\\\ \n & ~~~~~";
      count = 0;
    }
  }
  out << "\\\\" << std::endl;
}

void outputProblemToLaTeX(Problem& prb)
{
  Lib::ScopedPtr<std::ostream> file(openLaTeXOutputFile(env.options->latexOutput()));
  if (file.isEmpty()) {
    return;
  }
  std::ostream& out = *file;
  LaTeX latex;
  writeHead(latex, out);
  unsigned index = 0;
  for (Lib::List<Unit*>* l = prb.units(); l; l = l->tail()) {
    outputUnitToLaTeX(latex, out, l->head(), index++);
  }
  writeEnd(latex, out);
}

void outputClausesToLaTeX(Problem& prb)
{
  Lib::ScopedPtr<std::ostream> file(openLaTeXOutputFile(env.options->latexOutput()));
  if (file.isEmpty()) {
    return;
  }
  std::ostream& out = *file;
  LaTeX latex;
  writeHead(latex, out);

  // Each simplifier goes in front of the earlier ones: duplicate literals are
  // tried first, then tautologies, then trivial inequalities.
  Inferences::CompositeISE simplifier;
  simplifier.addFront(new Inferences::TrivialInequalitiesRemovalISE());
  simplifier.addFront(new Inferences::TautologyDeletionISE(true));
  simplifier.addFront(new Inferences::DuplicateLiteralRemovalISE());

  unsigned index = 0;
  Lib::VirtualIterator<Clause*> clauses = prb.clauseIterator();
  while (clauses.hasNext()) {
    Clause* cl = simplifier.simplify(clauses.next());
    if (!cl) {
      continue;
    }
    outputUnitToLaTeX(latex, out, cl, index++);
  }
  writeEnd(latex, out);
}

} // namespace Shell
