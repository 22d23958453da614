// Shell/SineUtils.hpp
//
// SInE axiom selection: a candidate unit (normally an axiom) is kept only when
// the initially selected units (normally the goal) reach it through a chain of
// symbols, each symbol "triggering" the units in which it is among the least
// general symbols. Generality is the number of units a symbol occurs in.
//
// Predicates and functions share one space of symbol ids (predicate p is 2p,
// function f is 2f+1), so one array indexed by id serves both. SineSelector
// builds its trigger lists for one run and consumes them while selecting;
// SineTheorySelector keeps a structure that stores, per entry, the least
// tolerance at which it fires, so that many problems can be selected against one
// theory without rebuilding it.
#ifndef SHELL_SINEUTILS_HPP
#define SHELL_SINEUTILS_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {
class Formula;
class Literal;
class Problem;
class Unit;
} // namespace Kernel

namespace Shell {

class Options;

/** Numbers all symbols into one id space and lists the symbol ids of units. */
class SineSymbolExtractor
{
public:
  typedef unsigned SymId;
  typedef Lib::VirtualIterator<SymId> SymIdIterator;

  /** max(2P - 1, 2F) for the signature's current P predicates and F functions. */
  static SymId getSymIdBound();
  static void decodeSymId(SymId id, bool& isPredicate, unsigned& number);
  static bool validSymId(SymId id);

  /** Pushes the predicate id of @b lit and, for a shared literal, the id of every
   *  non-variable subterm occurrence. */
  void addSymIds(Kernel::Literal* lit, Lib::Stack<SymId>& ids) const;
  void extractFormulaSymbols(Kernel::Formula* f, Lib::Stack<SymId>& ids);
  /** The distinct ids of @b u; each comes once, by the position of its last occurrence. */
  SymIdIterator extractSymIds(Kernel::Unit* u);
};

/** What both selectors share: the generality of every symbol id. */
class SineBase
{
public:
  typedef SineSymbolExtractor::SymId SymId;
  typedef Lib::List<Kernel::Unit*> UnitList;

protected:
  /** Recounts the generality of every symbol over @b units. */
  void initGeneralityFunction(UnitList* units);

  /** generality[s]: the number of units in which symbol s occurs. */
  Lib::DArray<unsigned> generality;
  SineSymbolExtractor symbolExtractor;
};

class SineSelector : public SineBase
{
public:
  USE_ALLOCATOR(SineSelector);

  explicit SineSelector(const Options& opt);
  SineSelector(bool includedMode, float tolerance, unsigned maxDepth, unsigned generalityThreshold);
  ~SineSelector();

  SineSelector(const SineSelector&) = delete;
  SineSelector& operator=(const SineSelector&) = delete;

  void perform(UnitList*& units);
  /** Selects among the problem's units; cached yes-answers become unknown. */
  void perform(Kernel::Problem& prb);

  /** The trigger limit for least generality @b leastGenerality: the product with
   *  the tolerance, truncated; no bound for tolerance -1. */
  static unsigned triggerLimit(unsigned leastGenerality, float tolerance);

private:
  void init();
  void updateDefRelation(Kernel::Unit* u);

  bool includedMode;
  bool strictTolerance;
  unsigned generalityThreshold;
  float tolerance;
  unsigned maxDepth;
  Lib::DArray<UnitList*> triggers;
  Lib::Stack<Kernel::Unit*> symbolFreeUnits;
};

class SineTheorySelector : public SineBase
{
public:
  USE_ALLOCATOR(SineTheorySelector);

  explicit SineTheorySelector(const Options& opt);
  ~SineTheorySelector();

  SineTheorySelector(const SineTheorySelector&) = delete;
  SineTheorySelector& operator=(const SineTheorySelector&) = delete;

  void initSelectionStructure(UnitList* units);
  void perform(UnitList*& units);

  /** ceil(10 * tolerance) as the 16-bit value trigger entries are compared with. */
  static uint16_t toleranceInTenths(float tolerance);

private:
  struct TriggerEntry
  {
    /** The least tolerance, times ten, at which the symbol triggers the unit. */
    uint16_t toleranceTenths;
    Kernel::Unit* unit;
  };
  typedef Lib::List<TriggerEntry> TriggerList;

  void handlePossibleSignatureChange();
  void updateDefRelation(Kernel::Unit* u);

  unsigned generalityThreshold;
  Lib::DArray<TriggerList*> triggers;
  Lib::Stack<Kernel::Unit*> symbolFreeUnits;
  const Options& options;
};

} // namespace Shell

#endif // SHELL_SINEUTILS_HPP
