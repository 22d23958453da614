// Kernel/Substitution.hpp
//
// The plain substitution: a map from variable numbers to TermLists that its user
// fills by hand and applies to terms, literals and formulas through
// Kernel::SubstHelper, for which it is the applicator. Bindings are stored as
// given: never composed, normalised or occurs-checked. A value type: copies have
// their own map. It owns the map only, never the terms it maps to.
#ifndef KERNEL_SUBSTITUTION_HPP
#define KERNEL_SUBSTITUTION_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Substitution {
public:
  USE_ALLOCATOR(Substitution);

  Substitution() {}
  Substitution(const Substitution& other) : _map(other._map) {}
  Substitution& operator=(const Substitution& other);

  /** Binds @b var to @b value unless it is bound already (then the old binding stays). */
  void bind(int var, TermList value) { _map.insert(static_cast<unsigned>(var), value); }
  void bind(int var, Term* term) { bind(var, TermList(term)); }
  /** Removes the binding of @b var, if any. */
  void unbind(int var) { _map.remove(static_cast<unsigned>(var)); }
  /** Removes every binding in constant time. */
  void reset() { _map.reset(); }

  /** The binding of @b var, or the ordinary variable @b var when it has none. */
  TermList apply(unsigned var) const
  {
    TermList res;
    if (_map.find(var, res)) {
      return res;
    }
    return TermList::makeVar(var);
  }

  /** True with the binding in @b res when @b var is bound; @b res is untouched otherwise. */
  bool findBinding(int var, TermList& res) const { return _map.find(static_cast<unsigned>(var), res); }

private:
  Lib::DHMap<unsigned, TermList, Lib::IdentityHash, Lib::Hash> _map;
};

} // namespace Kernel

#endif // KERNEL_SUBSTITUTION_HPP
