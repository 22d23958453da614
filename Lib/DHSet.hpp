// Lib/DHSet.hpp
//
// Double-hashing set: a DHMap from the elements to an empty value, so it probes,
// grows, resets and iterates exactly like the map (slot order, not insertion
// order).

#ifndef LIB_DHSET_HPP
#define LIB_DHSET_HPP

#include "Lib/DHMap.hpp"

namespace Lib {

template<typename T,
         class H1 = typename FirstHashTypeInfo<T>::Type, class H2 = Hash>
class DHSet
{
public:
  USE_ALLOCATOR(DHSet);

  /** True when @b val was absent and has been added. */
  bool insert(T val) { return _map.insert(std::move(val), EmptyStruct()); }
  bool find(const T& val) const { return _map.find(val); }
  /** True when @b val was present and has been removed. */
  bool remove(const T& val) { return _map.remove(val); }
  void reset() { _map.reset(); }
  int size() const { return _map.size(); }

  /** Plain iterator over the elements in slot order. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(T);

    explicit Iterator(const DHSet& set) : _it(set._map) {}

    bool hasNext() { return _it.hasNext(); }
    T next() { return _it.nextKey(); }

  private:
    typename DHMap<T, EmptyStruct, H1, H2>::Iterator _it;
  };

  Iterator iterator() const { return Iterator(*this); }

private:
  DHMap<T, EmptyStruct, H1, H2> _map;
};

} // namespace Lib

#endif // LIB_DHSET_HPP
