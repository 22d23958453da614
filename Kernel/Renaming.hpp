// Kernel/Renaming.hpp
//
// A map from variables to variables with a next free number and an identity
// flag. Its main service is normalisation: numbering the variables of a term or
// literal 0, 1, 2, ... in the order of their first occurrence, so that all
// variants have one normalised form, which the indexes store and query.
// Applying a renaming extends it: a variable not yet mapped receives the next
// free number. While the identity flag is set every mapped variable maps to
// itself, and application returns its input without looking at the map, so a
// renaming that never numbered anything costs nothing. Special variables are
// never mapped.
#ifndef KERNEL_RENAMING_HPP
#define KERNEL_RENAMING_HPP

#include <utility>

#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Renaming {
public:
  Renaming() : _nextVar(0), _identity(true) {}
  Renaming(const Renaming&) = delete;
  Renaming& operator=(const Renaming&) = delete;

  /** Back to the empty identity renaming, in constant time. */
  void reset()
  {
    _data.reset();
    _nextVar = 0;
    _identity = true;
  }

  /** Numbers the not yet mapped ordinary variables of @b t in order of first occurrence. */
  void normalizeVariables(const Term* t);
  void normalizeVariables(TermList t);

  /** @b l with its variables renamed 0, 1, ... by first occurrence; @b l itself when that is the identity. */
  static Literal* normalize(Literal* l);
  static Term* normalize(Term* t);

  /** Adds the inverse of @b other to this renaming. */
  void makeInverse(const Renaming& other);

  Literal* apply(Literal* l);
  Term* apply(Term* t);
  /** An ordinary variable gives its image (numbered first when unmapped); the empty marker is no input. */
  TermList apply(TermList t);

  bool identity() const { return _identity; }
  /** Every (variable, number) pair, in the map's slot order. */
  Lib::VirtualIterator<std::pair<unsigned, unsigned>> items() const { return _data.items(); }

  vstring toString() const;

  /** The variable mapper handed to Kernel::SubstHelper. */
  class Applicator {
  public:
    explicit Applicator(Renaming* parent) : _parent(parent) {}
    TermList apply(unsigned var) { return TermList::makeVar(_parent->getOrBind(var)); }

  private:
    Renaming* _parent;
  };

private:
  /** The image of @b var, mapping it to the next free number when unmapped. */
  unsigned getOrBind(unsigned var)
  {
    unsigned* image;
    if (_data.getValuePtr(var, image)) {
      *image = _nextVar++;
      if (*image != var) {
        _identity = false;
      }
    }
    return *image;
  }

  Lib::DHMap<unsigned, unsigned, Lib::IdentityHash, Lib::Hash> _data;
  unsigned _nextVar;
  bool _identity;
};

} // namespace Kernel

#endif // KERNEL_RENAMING_HPP
