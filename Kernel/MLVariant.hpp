// Kernel/MLVariant.hpp
//
// Multi-literal variant test: can the literals of a base array be paired one to
// one with the literals of an instance clause of the same length, and the
// base's variables renamed one to one onto the instance's, so that every base
// literal becomes its partner (equalities possibly with their arguments
// swapped)? The list form receives each base literal's candidates (the instance
// literals that are variants of it alone) and searches for a consistent choice,
// the scheme of the multi-literal matcher: alternatives built lazily per base
// literal, forward checking through nested windows, storage sized once per call
// in function-local statics. A binding here is an instance variable number, and
// two choices must together form an injective renaming, tested through an
// inverse map. The flag form builds the candidate lists itself. The time limit
// is checked every 50000 search steps. Neither form is re-entrant.
#ifndef KERNEL_MLVARIANT_HPP
#define KERNEL_MLVARIANT_HPP

#include "Lib/List.hpp"
#include "Lib/TriangularArray.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Clause;

class MLVariant {
public:
  MLVariant() = delete;

  /**
   * True when @b base (as many literals as @b instance has) is a variant of
   * @b instance, base literal j taking one of @b alts[j] (null: none). May throw
   * Lib::TimeLimitExceededException.
   */
  static bool isVariant(Literal* const* base, Clause* instance, Lib::List<Literal*>** alts);
  /** The same, the candidates found by the pairwise variant test; @b complementary asks for opposite polarities. */
  static bool isVariant(Literal* const* base, Clause* instance, bool complementary);
};

namespace MLVariant_AUX {

/** The view of the working storage for one call. */
struct MatchingData {
  unsigned len;
  unsigned* varCnts;
  unsigned** boundVarNums;
  unsigned*** altPtrs;
  Lib::TriangularArray<unsigned>* remaining;
  unsigned* nextAlts;
  Literal** baseLits;
  Lib::List<Literal*>** altsArr;
  Clause* instance;
  unsigned* varNumCursor;
  unsigned** altPtrCursor;
  unsigned* bindingCursor;

  unsigned getRemaining(unsigned l, unsigned k) const { return remaining->get(k, l); }
  void setRemaining(unsigned l, unsigned k, unsigned value) { remaining->set(k, l, value); }
  unsigned* currentChoice(unsigned l) const { return altPtrs[l][nextAlts[l] - 1]; }

  /** Whether alternative @b a of base literal @b l and alternative @b m of @b k rename injectively together. */
  bool compatible(unsigned l, unsigned* a, unsigned k, unsigned m) const;
};

MatchingData* getMatchingData(Literal* const* baseLits, unsigned len, Clause* instance,
                              Lib::List<Literal*>** alts);

bool createLiteralBindings(Literal* baseLit, Lib::List<Literal*>* alts, Clause* instance,
                           unsigned*& varNumCursor, unsigned**& altPtrCursor, unsigned*& bindingCursor);

} // namespace MLVariant_AUX

} // namespace Kernel

#endif // KERNEL_MLVARIANT_HPP
