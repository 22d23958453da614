// Lib/MapToLIFO.hpp
//
// Maps each key to a last-in-first-out list of values: a thin layer over a
// DHMap whose values are the first cells of List chains (null for an empty
// list). Pushing a list onto a key puts the whole list in front of the key's
// old one, so values come out newest first. The map owns the list cells, not the
// values in them. Keys are visited in the map's slot order.
#ifndef LIB_MAPTOLIFO_HPP
#define LIB_MAPTOLIFO_HPP

#include "Lib/DHMap.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Metaiterators.hpp"

namespace Lib {

template<typename K, typename V, class H1 = typename FirstHashTypeInfo<K>::Type, class H2 = Hash>
class MapToLIFO {
public:
  typedef List<V> ValList;
  typedef DHMap<K, ValList*, H1, H2> InnerMap;

  MapToLIFO() {}
  MapToLIFO(const MapToLIFO&) = delete;
  MapToLIFO& operator=(const MapToLIFO&) = delete;

  ~MapToLIFO() { makeEmpty(); }

  // Puts @b lst in front of the key's list; its cells pass to this map. An
  // empty list still adds a new key, without values.
  void pushManyToKey(K key, ValList* lst)
  {
    ValList** keyList;
    _data.getValuePtr(key, keyList);
    *keyList = ValList::concat(lst, *keyList);
  }

  // Frees every list (the values are left alone) and empties the map; the
  // map's capacity stays.
  void makeEmpty()
  {
    typename InnerMap::Iterator it(_data);
    while (it.hasNext()) {
      ValList::destroy(it.next());
    }
    _data.reset();
  }

  // The keys of the live slots, in slot order.
  class KeyIterator {
  public:
    DECL_ELEMENT_TYPE(K);
    explicit KeyIterator(const MapToLIFO& parent) : _it(parent._data) {}
    bool hasNext() { return _it.hasNext(); }
    K next() { return _it.nextKey(); }

  private:
    typename InnerMap::Iterator _it;
  };

  // Maps a key to an iterator over its values, newest first; a key that is not
  // present gives an empty iterator.
  class KeyToIterFn {
  public:
    typedef typename ValList::Iterator _ReturnType;
    explicit KeyToIterFn(const MapToLIFO& parent) : _parent(&parent) {}
    _ReturnType operator()(const K& key)
    {
      ValList* lst = nullptr;
      _parent->_data.find(key, lst);
      return _ReturnType(lst);
    }

  private:
    const MapToLIFO* _parent;
  };

  typedef FlatteningIterator<MappingIterator<KeyIterator, KeyToIterFn>> AllValIterator;

  // The values of all keys: keys in slot order, each key's values newest first.
  AllValIterator allValIterator() const
  {
    return getFlattenedIterator(getMappingIterator(KeyIterator(*this), KeyToIterFn(*this)));
  }

private:
  InnerMap _data;
};

} // namespace Lib

#endif // LIB_MAPTOLIFO_HPP
