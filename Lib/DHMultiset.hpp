// Lib/DHMultiset.hpp
//
// Double-hashing multiset: each distinct element takes one slot, its multiplicity
// kept in the slot header, so counting an occurrence allocates nothing. Probing
// and capacities are those of Lib::DHMap (home slot by the first hash, step by
// the second, prime capacities from the shared tables, growth tested before every
// insertion), but the header holds the multiplicity in place of a generation
// stamp (so there is no constant-time reset) and insertion reuses the first free
// slot its probe passes. Iteration follows the slots, hence the table history.

#ifndef LIB_DHMULTISET_HPP
#define LIB_DHMULTISET_HPP

#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Hash.hpp"

namespace Lib {

/** Test access to the internals; defined only by tests. */
struct DHMultisetTesting;

template<typename T, class H1 = Hash, class H2 = Hash>
class DHMultiset
{
  friend struct DHMultisetTesting;

public:
  USE_ALLOCATOR(DHMultiset);

  DHMultiset()
    : _size(0), _extraOccurrences(0), _deleted(0), _capacityIndex(0), _capacity(0),
      _nextExpansionOccupancy(0), _entries(nullptr), _afterLast(nullptr)
  {
    expand();
  }

  ~DHMultiset()
  {
    if (_entries) {
      DEALLOC_KNOWN(_entries, _capacity * sizeof(Entry), "DHMultiset::Entry");
    }
  }

  DHMultiset(const DHMultiset&) = delete;
  DHMultiset& operator=(const DHMultiset&) = delete;

  /** Adds @b multiplicity occurrences of @b element (at least 1). */
  void insert(T element, int multiplicity = 1)
  {
    ASS_GE(multiplicity, 1);
    if (_size + _deleted >= _nextExpansionOccupancy) {
      expand();
    }
    place(element, multiplicity);
    ASS_LE(_size + _deleted, _nextExpansionOccupancy);
  }

  bool find(T element) const
  {
    const Entry* entry = findEntry(element);
    return entry && !(entry->_info & DELETED);
  }

  /** How often @b element was inserted; 0 when absent. */
  unsigned multiplicity(T element) const
  {
    const Entry* entry = findEntry(element);
    if (!entry || (entry->_info & DELETED)) {
      return 0;
    }
    return entry->multiplicity();
  }

  /** Number of distinct elements. */
  int size() const { return _size; }
  /** Number of occurrences: distinct elements plus repeats. */
  int occurrences() const { return _size + _extraOccurrences; }
  bool isEmpty() const { return _size == 0; }
  int capacity() const { return _capacity; }

  struct Entry
  {
    unsigned multiplicity() const { return _info >> 2; }

    /** Bit 0 collision, bit 1 deleted, bits 2 to 31 multiplicity. */
    unsigned _info;
    T _element;
  };

  /** Each distinct element once, in slot order. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(T);
    explicit Iterator(const DHMultiset& set) : _entry(set._entries), _end(set._afterLast) {}

    bool hasNext()
    {
      while (_entry != _end && _entry->multiplicity() == 0) {
        _entry++;
      }
      return _entry != _end;
    }

    T next() { return (_entry++)->_element; }

  private:
    const Entry* _entry;
    const Entry* _end;
  };

  /** Moves every element into the next table capacity. */
  void expand()
  {
    if (_capacityIndex > 28) {
      throw Exception("Lib::DHMultiset::expand: MaxCapacityIndex reached.");
    }
    int newCapacity = DHMapTableCapacities[_capacityIndex + 1];
    Entry* newEntries = static_cast<Entry*>(ALLOC_KNOWN(newCapacity * sizeof(Entry), "DHMultiset::Entry"));

    int oldCapacity = _capacity;
    [[maybe_unused]] int oldSize = _size;
    [[maybe_unused]] int oldOccurrences = occurrences();
    Entry* oldEntries = _entries;
    Entry* oldAfterLast = _afterLast;

    _size = 0;
    _extraOccurrences = 0;
    _deleted = 0;
    _capacity = newCapacity;
    _capacityIndex++;
    _nextExpansionOccupancy = DHMapTableNextExpansions[_capacityIndex];

    for (int i = 0; i < newCapacity; i++) {
      newEntries[i]._info = 0;
    }
    _entries = newEntries;
    _afterLast = newEntries + newCapacity;

    for (Entry* entry = oldEntries; entry != oldAfterLast; entry++) {
      if (entry->multiplicity() > 0) {
        place(entry->_element, static_cast<int>(entry->multiplicity()));
      }
    }
    // Every element moved with its multiplicity.
    ASS_EQ(_size, oldSize);
    ASS_EQ(occurrences(), oldOccurrences);
    if (oldCapacity != 0) {
      DEALLOC_KNOWN(oldEntries, oldCapacity * sizeof(Entry), "DHMultiset::Entry");
    }
  }

private:
  static const unsigned COLLISION = 1;
  static const unsigned DELETED = 2;

  unsigned modCapacity(unsigned value) const { return value % static_cast<unsigned>(_capacity); }

  unsigned stepOf(const T& element) const
  {
    unsigned step = modCapacity(H2::hash(element));
    return step ? step : 1;
  }

  unsigned nextPosition(unsigned position, unsigned step) const { return modCapacity(position + step); }

  /** Insertion without the growth test. */
  void place(const T& element, int multiplicity)
  {
    // A slot never taken is left, at which every probe sequence ends.
    ASS_L(_size + _deleted, _capacity);
    unsigned position = modCapacity(H1::hash(element));
    Entry* home = _entries + position;
    unsigned header = home->_info;
    if ((header & ~DELETED) == 0) {
      takeSlot(home, element, multiplicity);
      return;
    }
    if (home->_element == element) {
      addOrTake(home, element, multiplicity);
      return;
    }
    home->_info |= COLLISION;
    unsigned step = stepOf(element);
    if (!(header & COLLISION)) {
      // No element with this home was ever placed further on.
      Entry* entry;
      do {
        position = nextPosition(position, step);
        entry = _entries + position;
      } while (entry->multiplicity() != 0);
      takeSlot(entry, element, multiplicity);
      return;
    }
    Entry* firstFree = nullptr;
    for (;;) {
      position = nextPosition(position, step);
      Entry* entry = _entries + position;
      if (entry->_info == 0) {
        takeSlot(firstFree ? firstFree : entry, element, multiplicity);
        return;
      }
      if (entry->_element == element) {
        addOrTake(entry, element, multiplicity);
        return;
      }
      if (!firstFree && entry->multiplicity() == 0) {
        firstFree = entry;
      }
    }
  }

  void addOrTake(Entry* entry, const T& element, int multiplicity)
  {
    if (entry->multiplicity() == 0) {
      takeSlot(entry, element, multiplicity);
    } else {
      entry->_info += static_cast<unsigned>(multiplicity) << 2;
      _extraOccurrences += multiplicity;
    }
  }

  /** Makes @b entry hold @b element with @b multiplicity, keeping its collision bit. */
  void takeSlot(Entry* entry, const T& element, int multiplicity)
  {
    unsigned flags = entry->_info & (COLLISION | DELETED);
    if (flags & DELETED) {
      flags &= ~DELETED;
      _deleted--;
    }
    entry->_info = (static_cast<unsigned>(multiplicity) << 2) | flags;
    ::new (static_cast<void*>(&entry->_element)) T(element);
    _size++;
    _extraOccurrences += multiplicity - 1;
  }

  const Entry* findEntry(const T& element) const
  {
    ASS_L(_size + _deleted, _capacity);
    unsigned position = modCapacity(H1::hash(element));
    const Entry* entry = _entries + position;
    if (entry->_info == 0) {
      return nullptr;
    }
    if (entry->_element == element) {
      return entry;
    }
    if (!(entry->_info & COLLISION)) {
      return nullptr;
    }
    unsigned step = stepOf(element);
    for (;;) {
      position = nextPosition(position, step);
      entry = _entries + position;
      if (entry->_info == 0) {
        return nullptr;
      }
      if (entry->_element == element) {
        return entry;
      }
    }
  }

  int _size;
  int _extraOccurrences;
  int _deleted;
  int _capacityIndex;
  int _capacity;
  int _nextExpansionOccupancy;
  Entry* _entries;
  Entry* _afterLast;
};

} // namespace Lib

#endif // LIB_DHMULTISET_HPP
