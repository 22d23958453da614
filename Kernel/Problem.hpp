// Kernel/Problem.hpp
//
// The problem being solved: its units and cached facts about them, the main one
// being its Shell::Property, computed on demand and rebuilt once out of date.
//
// This form holds the unit list, the property cache and the mark of a
// transformation that lost completeness; the scanning of units and the reports
// of preprocessing are added in place.
#ifndef __Kernel_Problem__
#define __Kernel_Problem__

#include "Lib/Allocator.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Shell {
class Property;
}

namespace Kernel {

class Unit;

class Problem
{
public:
  USE_ALLOCATOR(Problem);

  typedef Lib::List<Unit*> UnitList;

  explicit Problem(UnitList* units = nullptr);
  ~Problem();

  Problem(const Problem&) = delete;
  Problem& operator=(const Problem&) = delete;

  UnitList*& units() { return _units; }

  /** The property of the current units, rebuilt when it is out of date. */
  Shell::Property* getProperty() const;
  void invalidateProperty() { _propertyValid = false; }

  bool hadIncompleteTransformation() const { return _hadIncompleteTransformation; }
  void reportIncompleteTransformation() { _hadIncompleteTransformation = true; }

protected:
  void refreshProperty() const;

  UnitList* _units;
  bool _hadIncompleteTransformation;
  mutable bool _propertyValid;
  mutable Shell::Property* _property;
};

} // namespace Kernel

#endif
