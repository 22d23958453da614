// Shell/LaTeXOutput.cpp
//
// The document is written straight to the file, row by row. A file that cannot
// be opened, is no regular file, or does not take the whole text (a write or
// the close fails: a full disk, a file size limit) is reported on the
// standard error with the system's reason and the run ends with exit value
// 4: the user asked for the file and would otherwise take a part for the
// whole, or miss that there is none. The calling mode's own output stays.
#include "Shell/LaTeXOutput.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/System.hpp"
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

bool writeLaTeXOutputFile(const vstring& name, const std::function<void(std::ostream&)>& fill)
{
  const char* failure = "Cannot open LaTeX output file: ";
  vstring reason;
  Lib::ScopedPtr<Lib::RegularFileOutput> out(Lib::RegularFileOutput::open(name, true));
  if (out.isEmpty()) {
    int err = errno;
    reason = Lib::RegularFile::isNotRegularError(err) ? "not a regular file" : std::strerror(err);
  } else {
    errno = 0;
    fill(*out);
    out->flush();
    // A failed write leaves the stream failed and errno as that write set it.
    int err = out->fail() ? (errno ? errno : EIO) : 0;
    errno = 0;
    if (!out->close() && !err) {
      err = errno ? errno : EIO;
    }
    if (err) {
      failure = "Cannot write LaTeX output file: ";
      reason = std::strerror(err);
    }
  }
  if (reason.empty()) {
    return true;
  }
  std::cerr << failure << Lib::StringUtils::escape(name) << ": " << reason << std::endl;
  Lib::System::noteOutputFileLost();
  return false;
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
  writeLaTeXOutputFile(env.options->latexOutput(), [&prb](std::ostream& out) {
    LaTeX latex;
    writeHead(latex, out);
    unsigned index = 0;
    for (Lib::List<Unit*>* l = prb.units(); l; l = l->tail()) {
      outputUnitToLaTeX(latex, out, l->head(), index++);
    }
    writeEnd(latex, out);
  });
}

void outputClausesToLaTeX(Problem& prb)
{
  writeLaTeXOutputFile(env.options->latexOutput(), [&prb](std::ostream& out) {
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
  });
}

} // namespace Shell
