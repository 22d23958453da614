// Lib/Map.hpp
//
// Small open-addressing hash map with linear probing, keyed mostly by names (the
// signature, the sort table, the readers). Each entry keeps its key's 32-bit
// hash code, 0 marking an empty entry (a key hashing to 0 is stored with 1), so
// growth never hashes again and most mismatches cost no key comparison. 32
// entries at first, doubled whenever 80 % of them are taken; iteration follows
// the entries. The first value inserted for a key stays unless set() replaces it.

#ifndef LIB_MAP_HPP
#define LIB_MAP_HPP

#include <cstddef>
#include <type_traits>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/ArrayNew.hpp"
#include "Lib/Hash.hpp"
#include "Lib/HashEquality.hpp"

namespace Lib {

template<typename K, typename V, class H = Hash>
class Map
{
public:
  USE_ALLOCATOR(Map);

  struct Entry
  {
    unsigned code;
    K key;
    V value;
  };

  Map()
    : _capacity(0), _count(0), _entries(nullptr), _entriesEnd(nullptr), _growLimit(0)
  {
    expand();
  }

  ~Map()
  {
    freeEntries(_entries, _capacity);
  }

  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  /**
   * Find-or-insert: a present key keeps its value, which is returned (@b value
   * is ignored); otherwise the pair is stored and @b value returned.
   */
  V insert(const K& key, const V& value)
  {
    return entryFor(key, value)->value;
  }

  /** Copies the value of @b key into @b value when the key is present. */
  bool find(const K& key, V& value) const
  {
    unsigned code = codeOf(key);
    const Entry* entry = _entries + (code % static_cast<unsigned>(_capacity));
    while (entry->code != 0) {
      if (entry->code == code && HashEquality<H, K>::equals(entry->key, key)) {
        value = entry->value;
        return true;
      }
      if (++entry == _entriesEnd) {
        entry = _entries;
      }
    }
    return false;
  }

  /** Afterwards @b key has @b value, whether it was present or not. */
  void set(const K& key, const V& value)
  {
    entryFor(key, value)->value = value;
  }

  int size() const { return _count; }
  bool isEmpty() const { return _count == 0; }
  int capacity() const { return _capacity; }

  /** Occupied entries in array order. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(V);
    explicit Iterator(const Map& map) : _entry(map._entries), _end(map._entriesEnd) {}

    bool hasNext()
    {
      while (_entry != _end && _entry->code == 0) {
        _entry++;
      }
      return _entry != _end;
    }

    /** The next value. */
    V next() { return (_entry++)->value; }

    /** The next value, its key copied into @b key. */
    V next(K& key)
    {
      key = _entry->key;
      return (_entry++)->value;
    }

  private:
    const Entry* _entry;
    const Entry* _end;
  };

  /** Grows to 32 entries, or to twice the entries, keeping the stored codes. */
  void expand()
  {
    int oldCapacity = _capacity;
    int oldCount = _count;
    Entry* oldEntries = _entries;
    int newCapacity = oldCapacity ? 2 * oldCapacity : 32;

    _entries = allocateEntries(newCapacity);
    _entriesEnd = _entries + newCapacity;
    _capacity = newCapacity;
    _count = 0;
    _growLimit = static_cast<int>(newCapacity * 0.8);

    for (Entry* entry = oldEntries; _count < oldCount; entry++) {
      // The old entries hold exactly oldCount keys.
      ASS(entry < oldEntries + oldCapacity);
      if (entry->code != 0) {
        place(entry->key, entry->value, entry->code);
      }
    }
    freeEntries(oldEntries, oldCapacity);
  }

private:
  static unsigned codeOf(const K& key)
  {
    unsigned code = H::hash(key);
    return code ? code : 1;
  }

  /** The entry of @b key, made with @b value when absent; grows first when full. */
  Entry* entryFor(const K& key, const V& value)
  {
    if (_count >= _growLimit) {
      // The key or value may live in the entries that growth frees.
      K keyCopy(key);
      V valueCopy(value);
      expand();
      return place(keyCopy, valueCopy, codeOf(keyCopy));
    }
    return place(key, value, codeOf(key));
  }

  Entry* place(const K& key, const V& value, unsigned code)
  {
    // An empty entry is left, at which every probe sequence ends.
    ASS_L(_count, _capacity);
    ASS_NEQ(code, 0u);
    Entry* entry = _entries + (code % static_cast<unsigned>(_capacity));
    for (;;) {
      if (entry->code == 0) {
        entry->code = code;
        entry->key = key;
        entry->value = value;
        _count++;
        ASS_LE(_count, _growLimit);
        return entry;
      }
      if (entry->code == code && HashEquality<H, K>::equals(entry->key, key)) {
        return entry;
      }
      if (++entry == _entriesEnd) {
        entry = _entries;
      }
    }
  }

  // Strings need constructed entries even while empty; plain keys and values
  // only need cleared codes.
  static constexpr bool plainEntries =
    std::is_trivially_default_constructible<K>::value && std::is_trivially_destructible<K>::value &&
    std::is_trivially_default_constructible<V>::value && std::is_trivially_destructible<V>::value;

  static Entry* allocateEntries(int n)
  {
    void* memory = ALLOC_KNOWN(n * sizeof(Entry), "Map::Entry");
    Entry* entries;
    if (plainEntries) {
      entries = static_cast<Entry*>(memory);
    } else {
      entries = array_new<Entry>(memory, n);
    }
    for (int i = 0; i < n; i++) {
      entries[i].code = 0;
    }
    return entries;
  }

  static void freeEntries(Entry* entries, int n)
  {
    if (!entries) {
      return;
    }
    if (!plainEntries) {
      array_delete(entries, n);
    }
    DEALLOC_KNOWN(entries, n * sizeof(Entry), "Map::Entry");
  }

  int _capacity;
  /** Occupied entries. */
  int _count;
  Entry* _entries;
  Entry* _entriesEnd;
  /** capacity * 0.8, truncated. */
  int _growLimit;
};

} // namespace Lib

#endif // LIB_MAP_HPP
