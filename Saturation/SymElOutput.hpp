// Saturation/SymElOutput.hpp
//
// The symbol-elimination output of coloured (interpolation) problems: a clause
// without coloured symbols derived from a clause with them has eliminated
// those symbols. The output follows the derivations of one pass of the
// unprocessed loop, from the clause that eliminated a colour (a root) to the
// transparent clauses derived from it, and prints every such clause that
// survives as a TPTP claim "inv<n>" under a line naming the colour.
#ifndef SATURATION_SYMELOUTPUT_HPP
#define SATURATION_SYMELOUTPUT_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"

#include "Kernel/Color.hpp"

#include "Shell/TPTPPrinter.hpp"

namespace Kernel {
class Clause;
}

namespace Saturation {

class SaturationAlgorithm;

class SymElOutput
{
public:
  USE_ALLOCATOR(SymElOutput);

  SymElOutput();

  SymElOutput(const SymElOutput&) = delete;
  SymElOutput& operator=(const SymElOutput&) = delete;

  void init(SaturationAlgorithm* sa);

  /** An input clause: printed later if preprocessing derived it from a coloured unit. */
  void onInputClause(Kernel::Clause* cl);
  /** @b premise is a premise of @b child (a generated clause or a replacement). */
  void onParenthood(Kernel::Clause* child, Kernel::Clause* premise);
  /** @b cl survived (entered the passive set, was met passive again, or is the refutation). */
  void onNonRedundantClause(Kernel::Clause* cl);
  /** The end of one pass over the unprocessed clauses: the derivations followed so far are forgotten. */
  void onAllProcessed();

private:
  void checkForPreprocessorSymbolElimination(Kernel::Clause* cl);
  void onSymbolElimination(Kernel::Color eliminated, Kernel::Clause* cl, bool nonRedundant);
  void outputSymbolElimination(Kernel::Color eliminated, Kernel::Clause* cl);

  /** The number of the next name "inv<n>" to try. */
  unsigned _symElNextClauseNumber;
  /** A followed clause to the followed premise it was derived from; null for a root. */
  Lib::DHMap<Kernel::Clause*, Kernel::Clause*, Lib::PtrIdentityHash, Lib::Hash> _symElRoots;
  /** A root to the colour it eliminated. */
  Lib::DHMap<Kernel::Clause*, Kernel::Color, Lib::PtrIdentityHash, Lib::Hash> _symElColors;
  SaturationAlgorithm* _sa;
  Shell::TPTPPrinter _printer;
};

} // namespace Saturation

#endif // SATURATION_SYMELOUTPUT_HPP
