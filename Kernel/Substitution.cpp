// Kernel/Substitution.cpp
//
// Assignment of plain substitutions: the bindings of the source, entry by entry.
#include "Kernel/Substitution.hpp"

namespace Kernel {

Substitution& Substitution::operator=(const Substitution& other)
{
  if (this == &other) {
    return *this;
  }
  _map.reset();
  Lib::DHMap<unsigned, TermList, Lib::IdentityHash, Lib::Hash>::Iterator it(other._map);
  while (it.hasNext()) {
    unsigned var;
    TermList value = it.next(var);
    _map.insert(var, value);
  }
  return *this;
}

} // namespace Kernel
