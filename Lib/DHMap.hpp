// Lib/DHMap.hpp
//
// Double-hashing map used wherever the prover keys data by numbers, pointers,
// strings or shared terms. All entries live in one slot array: the first hash
// functor gives a key's home slot, the second the step of its probe sequence.
// Capacities come from a fixed table of primes and the map grows before a search
// once live plus deleted slots reach about 70 % of the capacity, so iteration
// order, which decides the order in which later code meets its elements, is the
// same on every run. Deleted slots keep their keys; reset is constant-time
// through a 30-bit generation stamp in every slot header.
//
// A first hash functor may take the capacity as a second argument (key types
// that spread their keys by it); Lib::Hash is always called with the key alone.

#ifndef LIB_DHMAP_HPP
#define LIB_DHMAP_HPP

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Hash.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

/** Slot counts by capacity index: the largest prime below 2^(k+2); entry 0 is 0. */
extern const int DHMapTableCapacities[];
/** Occupancy at which a map of capacity index k grows: capacity x 7 / 10. */
extern const int DHMapTableNextExpansions[];
/** The last capacity index; a map there cannot grow. */
constexpr int DHMapMaxCapacityIndex = 29;

/** The value type of maps used as sets. */
struct EmptyStruct {};

/** Opens the internals of maps to the unit tests. */
struct DHMapTesting;

namespace DHMapDetail {

// Whether H::hash accepts the key together with the capacity. Lib::Hash's
// two-argument form is the byte hash, so it never counts.
template<class H, class K, class = void>
struct TakesCapacity : std::false_type {};
template<class H, class K>
struct TakesCapacity<H, K, std::void_t<decltype(H::hash(std::declval<const K&>(), 0))>>
  : std::integral_constant<bool, !std::is_same<H, Hash>::value> {};

} // namespace DHMapDetail

template<typename K, typename V,
         class H1 = typename FirstHashTypeInfo<K>::Type, class H2 = Hash>
class DHMap
{
public:
  USE_ALLOCATOR(DHMap);

  static constexpr int MaxCapacityIndex = DHMapMaxCapacityIndex;

  /** A slot: header (bit 0 deleted, bit 1 collision, bits 2-31 generation), key, value. */
  struct Entry
  {
    Entry() : _info(0) {}

    bool deleted() const { return _info & DELETED_BIT; }
    bool collision() const { return _info & COLLISION_BIT; }
    unsigned timestamp() const { return _info >> 2; }

    unsigned _info;
    K _key;
    V _val;
  };

  DHMap()
    : _timestamp(1), _size(0), _deleted(0), _capacityIndex(0), _capacity(0),
      _nextExpansionOccupancy(0), _entries(nullptr), _afterLast(nullptr)
  {
    expand();
  }

  DHMap(const DHMap& other) : DHMap()
  {
    for (Entry* e = other._entries; e != other._afterLast; e++) {
      if (other.isLive(e)) {
        insert(e->_key, e->_val);
      }
    }
  }

  DHMap& operator=(const DHMap&) = delete;

  ~DHMap()
  {
    if (!_entries) {
      return;
    }
    for (Entry* e = _afterLast; e != _entries;) {
      (--e)->~Entry();
    }
    DEALLOC_KNOWN(_entries, static_cast<size_t>(_capacity) * sizeof(Entry), "DHMap::Entry");
  }

  /** Adds @b key with @b val unless the key is present (its value is then kept). */
  bool insert(K key, V val)
  {
    bool added;
    Entry* e = place(key, added);
    if (added) {
      e->_val = std::move(val);
    }
    return added;
  }

  /** Afterwards @b key is present with @b val. True when the key was added. */
  bool set(K key, V val)
  {
    bool added;
    Entry* e = place(key, added);
    e->_val = std::move(val);
    return added;
  }

  /**
   * Points @b pval at the value of @b key. A key that was absent is added with a
   * default-constructed value and true is returned.
   */
  bool getValuePtr(K key, V*& pval)
  {
    bool added;
    Entry* e = place(key, added);
    if (added) {
      e->_val.~V();
      ::new (static_cast<void*>(&e->_val)) V();
    }
    pval = &e->_val;
    return added;
  }

  /** The live slot of @b key, or null. */
  Entry* findEntry(const K& key) const
  {
    ASS(hasStaleSlot());
    unsigned capacity = static_cast<unsigned>(_capacity);
    unsigned pos = firstHash(key) % capacity;
    Entry* e = _entries + pos;
    if (isStale(e)) {
      return nullptr;
    }
    if (e->_key == key) {
      return e->deleted() ? nullptr : e;
    }
    if (!e->collision()) {
      return nullptr;
    }
    unsigned step = probeStep(key);
    for (;;) {
      pos = nextProbe(pos, step, capacity);
      e = _entries + pos;
      if (isStale(e)) {
        return nullptr;
      }
      if (e->_key == key) {
        return e->deleted() ? nullptr : e;
      }
    }
  }

  bool find(const K& key) const { return findEntry(key) != nullptr; }

  /** When @b key is present, copies its value to @b val. */
  bool find(const K& key, V& val) const
  {
    Entry* e = findEntry(key);
    if (!e) {
      return false;
    }
    val = e->_val;
    return true;
  }

  /**
   * The value of @b key, which callers know to be present. An absent key throws
   * ValueNotFoundException rather than reading through a null slot.
   */
  V& get(const K& key) { return presentEntry(key)->_val; }
  const V& get(const K& key) const { return presentEntry(key)->_val; }

  /** Marks the slot of @b key deleted; it keeps its key, value and collision bit. */
  bool remove(const K& key)
  {
    Entry* e = findEntry(key);
    if (!e) {
      return false;
    }
    ASS_G(_size, 0);
    e->_info |= DELETED_BIT;
    _size--;
    _deleted++;
    return true;
  }

  /** Removes every key in constant time by starting a new generation. */
  void reset()
  {
    int old = _timestamp;
    _size = 0;
    _deleted = 0;
    _timestamp++;
    if ((_timestamp & TIMESTAMP_MASK) < old) {
      // The stamp would reach 2^30: start again at 1, so old stamps must go.
      _timestamp = 1;
      for (Entry* e = _afterLast; e != _entries;) {
        (--e)->_info &= FLAG_BITS;
      }
    }
  }

  int size() const { return _size; }
  bool isEmpty() const { return _size == 0; }

  /** Growth step to the next capacity of the table; the live entries move. */
  void expand();

  /** Plain iterator over the live slots in slot order. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(V);

    explicit Iterator(const DHMap& map)
      : _next(map._entries), _last(map._afterLast), _timestamp(map._timestamp) {}

    bool hasNext()
    {
      while (_next != _last && !liveIn(_next, _timestamp)) {
        _next++;
      }
      return _next != _last;
    }
    // Each step follows a hasNext() that answered true.
    /** The value of the next live slot. */
    V next()
    {
      ASS(_next != _last && liveIn(_next, _timestamp));
      return (_next++)->_val;
    }
    /** The value of the next live slot; its key goes to @b key. */
    V next(K& key)
    {
      ASS(_next != _last && liveIn(_next, _timestamp));
      key = _next->_key;
      return (_next++)->_val;
    }
    /** The key of the next live slot. */
    K nextKey()
    {
      ASS(_next != _last && liveIn(_next, _timestamp));
      return (_next++)->_key;
    }

  private:
    Entry* _next;
    Entry* _last;
    int _timestamp;
  };

  class DomainIteratorCore;
  class ItemIteratorCore;
  class RangeIteratorCore;

  VirtualIterator<K> domain() const;
  VirtualIterator<std::pair<K, V>> items() const;
  VirtualIterator<V> range() const;

private:
  friend struct DHMapTesting;

  static constexpr unsigned DELETED_BIT = 1;
  static constexpr unsigned COLLISION_BIT = 2;
  static constexpr unsigned FLAG_BITS = 3;
  static constexpr int TIMESTAMP_MASK = 0x3FFFFFFF;

  static bool liveIn(const Entry* e, int timestamp)
  {
    return (e->_info & ~COLLISION_BIT) == static_cast<unsigned>(timestamp) << 2;
  }
  bool isLive(const Entry* e) const { return liveIn(e, _timestamp); }
  bool isStale(const Entry* e) const { return e->timestamp() != static_cast<unsigned>(_timestamp); }

#if TOLMARA_ASSERTIONS
  /** Live and deleted slots leave a stale one, at which every probe sequence ends. */
  bool hasStaleSlot() const { return _size >= 0 && _deleted >= 0 && _size + _deleted < _capacity; }
#endif

  Entry* presentEntry(const K& key) const
  {
    Entry* e = findEntry(key);
    if (!e) {
      throw ValueNotFoundException();
    }
    return e;
  }

  unsigned firstHash(const K& key) const
  {
    if constexpr (DHMapDetail::TakesCapacity<H1, K>::value) {
      return H1::hash(key, _capacity);
    } else {
      return H1::hash(key);
    }
  }

  unsigned probeStep(const K& key) const
  {
    unsigned step = H2::hash(key) % static_cast<unsigned>(_capacity);
    return step ? step : 1;
  }

  /**
   * (pos + step) % capacity without a division: both are below the capacity,
   * so one subtraction is enough.
   */
  static unsigned nextProbe(unsigned pos, unsigned step, unsigned capacity)
  {
    pos += step;
    return pos >= capacity ? pos - capacity : pos;
  }

  /** Takes the stale slot @b e for @b key in the current generation. */
  void take(Entry* e, K& key)
  {
    e->_info = static_cast<unsigned>(_timestamp) << 2;
    e->_key = std::move(key);
    _size++;
  }

  /**
   * The slot where @b key is current after the call, growing the map first when
   * it is full. @b added tells whether the key was added (a stale slot taken or
   * its deleted slot revived); the caller deals with the value.
   */
  Entry* place(K& key, bool& added)
  {
    // Grow before probing, even when the key is already present: the growth
    // points must not depend on which keys are present.
    if (_size + _deleted >= _nextExpansionOccupancy) {
      expand();
    }
    Entry* e = placeNoGrowth(key, added);
    ASS_LE(_size + _deleted, _nextExpansionOccupancy);
    return e;
  }

  Entry* placeNoGrowth(K& key, bool& added)
  {
    ASS(hasStaleSlot());
    unsigned capacity = static_cast<unsigned>(_capacity);
    unsigned pos = firstHash(key) % capacity;
    Entry* e = _entries + pos;
    if (isStale(e)) {
      take(e, key);
      added = true;
      return e;
    }
    if (!(e->_key == key)) {
      e->_info |= COLLISION_BIT;
      unsigned step = probeStep(key);
      for (;;) {
        pos = nextProbe(pos, step, capacity);
        e = _entries + pos;
        if (isStale(e)) {
          take(e, key);
          added = true;
          return e;
        }
        if (e->_key == key) {
          break;
        }
      }
    }
    if (e->deleted()) {
      // The key's own deleted slot is revived in place; its collision bit stays.
      _deleted--;
      e->_info &= ~DELETED_BIT;
      e->_key = std::move(key);
      _size++;
      added = true;
    } else {
      added = false;
    }
    return e;
  }

  /** Current generation, 1 to 2^30 - 1. */
  int _timestamp;
  /** Live slots. */
  int _size;
  /** Deleted slots of the current generation. */
  int _deleted;
  int _capacityIndex;
  int _capacity;
  /** Occupancy (live plus deleted) at which the next inserting operation grows first. */
  int _nextExpansionOccupancy;
  Entry* _entries;
  Entry* _afterLast;
};

template<typename K, typename V, class H1, class H2>
void DHMap<K, V, H1, H2>::expand()
{
  if (_capacityIndex >= MaxCapacityIndex) {
    throw Exception("Lib::DHMap::expand: MaxCapacityIndex reached.");
  }
  int newCapacity = DHMapTableCapacities[_capacityIndex + 1];
  void* mem = ALLOC_KNOWN(static_cast<size_t>(newCapacity) * sizeof(Entry), "DHMap::Entry");

  int oldTimestamp = _timestamp;
  [[maybe_unused]] int oldSize = _size;
  int oldCapacity = _capacity;
  Entry* oldEntries = _entries;
  Entry* oldAfterLast = _afterLast;

  _timestamp = 1;
  _size = 0;
  _deleted = 0;
  _capacity = newCapacity;
  _capacityIndex++;
  _nextExpansionOccupancy = DHMapTableNextExpansions[_capacityIndex];
  // The live entries fit below the new threshold, which leaves stale slots.
  ASS_L(oldSize, _nextExpansionOccupancy);
  ASS_L(_nextExpansionOccupancy, _capacity);

  Entry* entries = static_cast<Entry*>(mem);
  for (int i = 0; i < newCapacity; i++) {
    ::new (static_cast<void*>(entries + i)) Entry();
  }
  _entries = entries;
  _afterLast = entries + newCapacity;

  // Deleted slots and slots of generations before a reset are dropped.
  for (Entry* e = oldEntries; e != oldAfterLast; e++) {
    if (liveIn(e, oldTimestamp)) {
      bool added;
      Entry* moved = placeNoGrowth(e->_key, added);
      moved->_val = std::move(e->_val);
    }
    e->~Entry();
  }
  // Every live entry moved, none twice.
  ASS_EQ(_size, oldSize);
  if (oldCapacity) {
    DEALLOC_KNOWN(oldEntries, static_cast<size_t>(oldCapacity) * sizeof(Entry), "DHMap::Entry");
  }
}

/** Iterator core over the keys of the live slots. */
template<typename K, typename V, class H1, class H2>
class DHMap<K, V, H1, H2>::DomainIteratorCore : public IteratorCore<K>
{
public:
  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "DHMap::DomainIteratorCore"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "DHMap::DomainIteratorCore"); }

  explicit DomainIteratorCore(const DHMap& map)
    : _next(map._entries), _last(map._afterLast), _timestamp(map._timestamp) {}

  bool hasNext() override
  {
    while (_next != _last && !liveIn(_next, _timestamp)) {
      _next++;
    }
    return _next != _last;
  }
  K next() override { return (_next++)->_key; }

private:
  Entry* _next;
  Entry* _last;
  int _timestamp;
};

/** Iterator core over the key and value of the live slots. */
template<typename K, typename V, class H1, class H2>
class DHMap<K, V, H1, H2>::ItemIteratorCore : public IteratorCore<std::pair<K, V>>
{
public:
  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "DHMap::ItemIteratorCore"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "DHMap::ItemIteratorCore"); }

  explicit ItemIteratorCore(const DHMap& map)
    : _next(map._entries), _last(map._afterLast), _timestamp(map._timestamp) {}

  bool hasNext() override
  {
    while (_next != _last && !liveIn(_next, _timestamp)) {
      _next++;
    }
    return _next != _last;
  }
  std::pair<K, V> next() override
  {
    Entry* e = _next++;
    return std::pair<K, V>(e->_key, e->_val);
  }

private:
  Entry* _next;
  Entry* _last;
  int _timestamp;
};

/** Iterator core over the values of the live slots. */
template<typename K, typename V, class H1, class H2>
class DHMap<K, V, H1, H2>::RangeIteratorCore : public IteratorCore<V>
{
public:
  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "DHMap::RangeIteratorCore"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "DHMap::RangeIteratorCore"); }

  explicit RangeIteratorCore(const DHMap& map)
    : _next(map._entries), _last(map._afterLast), _timestamp(map._timestamp) {}

  bool hasNext() override
  {
    while (_next != _last && !liveIn(_next, _timestamp)) {
      _next++;
    }
    return _next != _last;
  }
  V next() override { return (_next++)->_val; }

private:
  Entry* _next;
  Entry* _last;
  int _timestamp;
};

template<typename K, typename V, class H1, class H2>
VirtualIterator<K> DHMap<K, V, H1, H2>::domain() const
{
  return VirtualIterator<K>(new DomainIteratorCore(*this));
}

template<typename K, typename V, class H1, class H2>
VirtualIterator<std::pair<K, V>> DHMap<K, V, H1, H2>::items() const
{
  return VirtualIterator<std::pair<K, V>>(new ItemIteratorCore(*this));
}

template<typename K, typename V, class H1, class H2>
VirtualIterator<V> DHMap<K, V, H1, H2>::range() const
{
  return VirtualIterator<V>(new RangeIteratorCore(*this));
}

} // namespace Lib

#endif // LIB_DHMAP_HPP
