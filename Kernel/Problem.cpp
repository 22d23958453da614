// Kernel/Problem.cpp
//
// The problem's property cache.
#include "Kernel/Problem.hpp"

#include "Shell/Property.hpp"

namespace Kernel {

Problem::Problem(UnitList* units)
  : _units(units), _hadIncompleteTransformation(false), _propertyValid(false),
    _property(nullptr)
{
}

Problem::~Problem()
{
  delete _property;
}

Shell::Property* Problem::getProperty() const
{
  if (!_propertyValid) {
    refreshProperty();
  }
  return _property;
}

void Problem::refreshProperty() const
{
  delete _property;
  _property = nullptr;
  _property = new Shell::Property();
  _propertyValid = true;
}

} // namespace Kernel
