// Saturation/ExtensionalityClauseContainer.hpp
//
// The store of extensionality clauses: clauses that state that two objects of
// a sort are equal (a positive equality X = Y between two variables) when they
// agree in some other respect. Extensionality resolution offers every given
// clause to the store and, for a negative equality, walks the stored clauses
// of its sort. Records are kept in one list per sort, newest first; a record
// whose clause has left the active container is dropped when an iteration
// meets it, so the store needs no container events.
#ifndef SATURATION_EXTENSIONALITYCLAUSECONTAINER_HPP
#define SATURATION_EXTENSIONALITYCLAUSECONTAINER_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/List.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {
class Clause;
class Literal;
}
namespace Shell {
class Options;
}

namespace Saturation {

/** A stored extensionality clause, its variable equality and the sort of the two variables. */
struct ExtensionalityClause {
  ExtensionalityClause() : clause(nullptr), literal(nullptr), sort(0) {}
  ExtensionalityClause(Kernel::Clause* clause, Kernel::Literal* literal, unsigned sort)
      : clause(clause), literal(literal), sort(sort)
  {
  }

  Kernel::Clause* clause;
  Kernel::Literal* literal;
  unsigned sort;
};

class ExtensionalityClauseContainer
{
public:
  USE_ALLOCATOR(ExtensionalityClauseContainer);

  typedef Lib::List<ExtensionalityClause> ExtClauseList;

  /**
   * An empty store over the sorts that exist now. @b maxLength of 2 or more
   * bounds the length of a stored clause; @b allowPosEq lets other positive
   * equalities stand in one.
   */
  ExtensionalityClauseContainer(bool onlyKnown, bool onlyTagged, unsigned maxLength, bool allowPosEq);
  /** The store as the options extensionality_resolution, _max_length and _allow_pos_eq ask. */
  explicit ExtensionalityClauseContainer(const Shell::Options& opt);
  ~ExtensionalityClauseContainer();

  ExtensionalityClauseContainer(const ExtensionalityClauseContainer&) = delete;
  ExtensionalityClauseContainer& operator=(const ExtensionalityClauseContainer&) = delete;

  /**
   * The variable equality of @b cl when @b cl is (or already was) stored as an
   * extensionality clause, else null; stores @b cl the first time it qualifies.
   */
  Kernel::Literal* addIfExtensionality(Kernel::Clause* cl);

  /** The stored records of @b sort whose clause is active, newest first; inactive ones met are dropped. */
  Lib::VirtualIterator<ExtensionalityClause> activeIterator(unsigned sort);

  /** The first positive two-variable equality of @b cl, which must have one. */
  static Kernel::Literal* getSingleVarEq(Kernel::Clause* cl);

  /** Puts @b rec at the front of its sort's list; neither the size nor the statistics change. */
  void add(ExtensionalityClause rec);

  /** The number of records in all lists. */
  unsigned size() const { return _size; }

  void print(std::ostream& out) const;

  struct ActiveFilterFn;
  class ActiveIterator;

private:
  /** Makes room for the lists of sorts up to @b sort (a sort made after the store). */
  void ensureSort(unsigned sort);

  unsigned _sortCnt;
  Lib::DArray<ExtClauseList*> _clausesBySort;
  unsigned _size;
  bool _onlyKnown;
  bool _onlyTagged;
  unsigned _maxLen;
  bool _allowPosEq;
};

} // namespace Saturation

#endif // SATURATION_EXTENSIONALITYCLAUSECONTAINER_HPP
