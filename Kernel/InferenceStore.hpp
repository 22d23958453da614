// Kernel/InferenceStore.hpp
//
// The one place that reads derivations as a whole. It hands out the premises of
// a unit (after the unit's record has minimised them), names units in proofs,
// and keeps two side tables that preprocessing fills for the TPTP proof output:
// the name literals of splitting components and the symbols each derivation
// step introduced. The proof printers work on top of these services.
//
// There is one store per process, made on first use and deleted at exit. Its
// tables only grow: entries describe units that are printed at the very end.
#ifndef KERNEL_INFERENCESTORE_HPP
#define KERNEL_INFERENCESTORE_HPP

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Inference.hpp"

namespace Kernel {

class Literal;
class Unit;

/** Test access to the side tables; defined only by tests. */
struct InferenceStoreTesting;

class InferenceStore
{
public:
  USE_ALLOCATOR(InferenceStore);

  /** One inference with its premises stored inline. */
  struct FullInference
  {
    /** A block for the record and @b premiseCount premises. */
    void* operator new(size_t, unsigned premiseCount);
    void operator delete(void* ptr, unsigned premiseCount);

    explicit FullInference(unsigned premiseCount) : csize(premiseCount), rule(Inference::INPUT) {}

    /** Gives every premise that is a clause one more reference, in array order. */
    void increasePremiseRefCounters();

    unsigned csize;
    Inference::Rule rule;
    Unit* premises[1];
  };

  /** A symbol that a derivation step introduced: (is a function, its number). */
  typedef std::pair<bool, unsigned> SymbolId;
  typedef Lib::Stack<SymbolId> SymbolStack;

  static InferenceStore* instance();

  /**
   * The premises of @b unit in its record's order, after the record has had the
   * chance to minimise them; @b rule receives the record's rule. The iterator
   * owns a fresh list and frees each cell as it passes it. Reference counts of
   * the premises are not touched.
   */
  Lib::VirtualIterator<Unit*> getParents(Unit* unit, Inference::Rule& rule);
  Lib::VirtualIterator<Unit*> getParents(Unit* unit);

  /** The identifier of a unit in plain and proof-check proofs: its number. */
  vstring getUnitIdStr(Unit* unit);

  /** Records the name literal of a splitting component; the first record for a unit stays. */
  void recordSplittingNameLiteral(Unit* unit, Literal* lit);
  /** Appends a symbol to those that the step deriving @b unit introduced. */
  void recordIntroducedSymbol(Unit* unit, bool func, unsigned number);

  InferenceStore() {}
  InferenceStore(const InferenceStore&) = delete;
  InferenceStore& operator=(const InferenceStore&) = delete;

private:
  friend struct InferenceStoreTesting;

  Lib::DHMap<Unit*, Literal*, Lib::PtrIdentityHash> _splittingNameLiterals;
  Lib::DHMap<unsigned, SymbolStack, Lib::IdentityHash> _introducedSymbols;
};

} // namespace Kernel

#endif // KERNEL_INFERENCESTORE_HPP
