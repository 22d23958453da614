// Inferences/URResolution.hpp
//
// Unit-resulting resolution: the literals of a clause are resolved one after
// another against active unit clauses until at most one literal is left, which
// becomes a unit conclusion (or none is left: the empty clause). A unit given
// clause also serves as one of the units of the active non-unit clauses it
// resolves with. All conclusions of one given clause are built inside
// generateClauses, under one time counter, and handed back as a finished list.
//
// Besides the loop's instance (default constructor, indexes from attach), a
// second form works without a saturation algorithm: it gets its two indexes at
// construction and resolves only the selected literals of a clause, leaving the
// literals beyond them in the conclusion.
#ifndef INFERENCES_URRESOLUTION_HPP
#define INFERENCES_URRESOLUTION_HPP

#include "Lib/List.hpp"

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class UnitClauseLiteralIndex;
class NonUnitClauseLiteralIndex;
} // namespace Indexing

namespace Inferences {

class URResolution : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(URResolution);

  /** The loop's form: every literal is resolved; the indexes come with attach. */
  URResolution();
  /**
   * Without a saturation algorithm (never attached): resolves only the
   * selected literals of a clause when @b selectedOnly, over the two indexes
   * given, which stay the caller's.
   */
  URResolution(bool selectedOnly, Indexing::UnitClauseLiteralIndex* unitIndex,
               Indexing::NonUnitClauseLiteralIndex* nonUnitIndex);

  /** Requests the unit and the non-unit generating literal indexes; reads option unit_resulting_resolution. */
  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;

  /**
   * Every conclusion for @b premise, finished when this returns: those of a
   * unit premise with the active non-unit clauses first, then those of the
   * premise resolved against the active units; within each group the one
   * built last comes first.
   */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

private:
  struct Item;
  typedef Lib::List<Item*> ItemList;
  typedef Lib::List<Kernel::Clause*> ClauseList;

  Item* newItem(Kernel::Clause* cl);
  /** Resolves position @b idx of every item of @b items, replacing each item by its branches. */
  void processLiteral(ItemList*& items, unsigned idx);
  /** Processes @b item from position @b startIdx on and pushes its conclusions onto the front of @b acc. */
  void processAndGetClauses(Item* item, unsigned startIdx, ClauseList*& acc);
  /** The conclusions of the unit @b cl used on the active non-unit clauses, pushed onto the front of @b acc. */
  void doBackwardInferences(Kernel::Clause* cl, ClauseList*& acc);
  /** Processes @b items from position @b startIdx on and pushes the conclusions onto the front of @b acc. */
  void finishItems(ItemList*& items, unsigned startIdx, ClauseList*& acc);

  bool _emptyClauseOnly;
  bool _selectedOnly;
  Indexing::IndexHandle<Indexing::UnitClauseLiteralIndex, Indexing::GENERATING_UNIT_CLAUSE_INDEX> _unitIndex;
  Indexing::IndexHandle<Indexing::NonUnitClauseLiteralIndex, Indexing::GENERATING_NON_UNIT_CLAUSE_INDEX> _nonUnitIndex;
};

} // namespace Inferences

#endif // INFERENCES_URRESOLUTION_HPP
