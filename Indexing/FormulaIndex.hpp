// Indexing/FormulaIndex.hpp
//
// Formula indexes store formulas with the units that contain them and answer
// which stored entries hold a formula equivalent to a query. The string kind
// takes the simplest equivalence: two formulas are equivalent when they print
// to the same text, so bound-variable names and the order of conjuncts count.
// No proving run builds a formula index; it belongs to the indexing library.
#ifndef INDEXING_FORMULAINDEX_HPP
#define INDEXING_FORMULAINDEX_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/SmartPtr.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Indexing/ResultSubstitution.hpp"

namespace Kernel {
class Formula;
class FormulaUnit;
}

namespace Indexing {

/** A stored formula, its unit and the substitution (always the identity). */
struct FormulaQueryResult {
  FormulaQueryResult() : unit(nullptr), formula(nullptr) {}
  FormulaQueryResult(Kernel::FormulaUnit* u, Kernel::Formula* f, ResultSubstitutionSP s)
      : unit(u), formula(f), substitution(s)
  {
  }

  Kernel::FormulaUnit* unit;
  Kernel::Formula* formula;
  ResultSubstitutionSP substitution;
};

class FormulaIndex
{
public:
  USE_ALLOCATOR(FormulaIndex);

  FormulaIndex() = default;
  virtual ~FormulaIndex() = default;
  FormulaIndex(const FormulaIndex&) = delete;
  FormulaIndex& operator=(const FormulaIndex&) = delete;

  /** The stored entries whose formula is equivalent to @b f, the most recently inserted first. */
  virtual Lib::VirtualIterator<FormulaQueryResult> getEquivalent(Kernel::Formula* f) = 0;
  virtual void insert(Kernel::FormulaUnit* unit, Kernel::Formula* f) = 0;
  /** Removes one entry of exactly (@b unit, @b f), if there is one. */
  virtual void remove(Kernel::FormulaUnit* unit, Kernel::Formula* f) = 0;
};

/**
 * Entries under the text of their formula. A stream of getEquivalent reads the
 * entry list as it was made; it must not be used after a removal of its key.
 */
class StringFormulaIndex : public FormulaIndex
{
public:
  StringFormulaIndex() = default;
  ~StringFormulaIndex() override;

  Lib::VirtualIterator<FormulaQueryResult> getEquivalent(Kernel::Formula* f) override;
  void insert(Kernel::FormulaUnit* unit, Kernel::Formula* f) override;
  void remove(Kernel::FormulaUnit* unit, Kernel::Formula* f) override;

  struct Entry {
    Entry(Kernel::FormulaUnit* u, Kernel::Formula* f) : unit(u), formula(f) {}
    bool operator==(const Entry& o) const { return unit == o.unit && formula == o.formula; }

    Kernel::FormulaUnit* unit;
    Kernel::Formula* formula;
  };

  struct Entry2QR {
    typedef FormulaQueryResult _ReturnType;
    FormulaQueryResult operator()(const Entry& e) const;
  };

private:
  typedef Lib::List<Entry> EntryList;

  static vstring getKey(Kernel::Formula* f);

  /** A key is present exactly when its list is not empty. */
  Lib::DHMap<vstring, EntryList*, Lib::Hash> _map;
};

} // namespace Indexing

#endif // INDEXING_FORMULAINDEX_HPP
