// Kernel/ColorHelper.hpp
//
// Colour unblocking for interpolation. When a generating inference refuses two
// premises of opposite colours, a premise without coloured predicates can still
// take part once every outermost term headed by a coloured function symbol is
// replaced by a term of a fresh transparent Skolem symbol over the term's own
// variables; tryUnblock derives that clause and hands it to the running loop.
// The helpers keep their scratch containers in function-local statics, so they
// are not re-entrant.
#ifndef KERNEL_COLORHELPER_HPP
#define KERNEL_COLORHELPER_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

namespace Saturation {
class SaturationAlgorithm;
}

namespace Kernel {

class Clause;
class Term;

class ColorHelper
{
public:
  /** Normalised coloured term -> fresh symbol over the variables 0..k-1. */
  typedef Lib::DHMap<Term*, Term*> ReplacementMap;

  /** Whether predicate (@b predicate true) or function symbol @b symbol is transparent. */
  static bool isTransparent(bool predicate, unsigned symbol);
  /** Whether the predicate symbol of some literal of @b cl is coloured. */
  static bool hasColoredPredicates(Clause* cl);
  /** Pushes the coloured constants of @b cl onto @b acc, literal by literal, top-down. */
  static void collectColoredConstants(Clause* cl, Lib::Stack<Term*>& acc);
  /** @b cl with each coloured constant replaced by a fresh constant; null when there is none. */
  static Clause* skolemizeColoredConstants(Clause* cl);

  /** Registers a fresh replacement for the normalised form of @b t unless it has one. */
  static void ensureSkolemReplacement(Term* t, ReplacementMap& map);
  /** Registers replacements for every outermost coloured-topped proper subterm of @b cl. */
  static void collectSkolemReplacements(Clause* cl, ReplacementMap& map);
  /** The replacement of @b t (registered before), over @b t's own variables. */
  static Term* applyReplacement(Term* t, ReplacementMap& map);
  /** @b cl with every outermost coloured-topped term replaced; null when it has none. */
  static Clause* skolemizeColoredTerms(Clause* cl);

  /** Adds the unblocked form of @b cl to @b sa, unless cl has coloured predicates or no coloured terms. */
  static void tryUnblock(Clause* cl, Saturation::SaturationAlgorithm* sa);
};

} // namespace Kernel

#endif // KERNEL_COLORHELPER_HPP
