// Shell/Property.cpp
//
// Construction and registration of problem properties, and category names.
#include "Shell/Property.hpp"

#include "Lib/Environment.hpp"

namespace Shell {

using namespace Lib;

Property::Property()
  : _goalClauses(0), _axiomClauses(0), _equalityAtoms(0), _atoms(0),
    _unitGoals(0), _unitAxioms(0), _props(0), _category(UEQ),
    _hasInterpretedOperations(false)
{
  env.property = this;
}

Property::~Property()
{
  if (env.property == this) {
    env.property = nullptr;
  }
}

vstring Property::categoryToString(Category cat)
{
  switch (cat) {
  case NEQ: return "NEQ";
  case HEQ: return "HEQ";
  case PEQ: return "PEQ";
  case HNE: return "HNE";
  case NNE: return "NNE";
  case FEQ: return "FEQ";
  case FNE: return "FNE";
  case EPR: return "EPR";
  case UEQ: return "UEQ";
  }
  return "";
}

} // namespace Shell
