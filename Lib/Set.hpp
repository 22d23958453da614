// Lib/Set.hpp
//
// Small open-addressing hash set with linear probing, for the few places that
// want a plain set of strings, numbers or pointers (readers, printers, the
// portfolio modes) and for the sharing structure of Lib::SharedSet. Each cell
// keeps the element's 32-bit hash code, which doubles as the cell state (0 empty,
// 1 deleted, 2 and above occupied), so growth never hashes again and most
// mismatches are rejected without comparing elements. 31 cells at first, doubled
// whenever the used cells reach 80 % of them; iteration follows the cells.

#ifndef LIB_SET_HPP
#define LIB_SET_HPP

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/ArrayNew.hpp"
#include "Lib/Hash.hpp"
#include "Lib/HashEquality.hpp"

namespace Lib {

template<typename T, class H = Hash>
class Set
{
public:
  USE_ALLOCATOR(Set);

  struct Cell
  {
    unsigned code;
    T element;
  };

  Set()
    : _capacity(0), _usedCells(0), _size(0), _cells(nullptr), _cellsEnd(nullptr), _growLimit(0), _modMagic(0)
  {
    expand();
  }

  ~Set()
  {
    freeCells(_cells, _capacity);
  }

  Set(const Set&) = delete;
  Set& operator=(const Set&) = delete;

  /** Adds @b element unless an equal one is present; returns the stored element. */
  const T& insert(const T& element)
  {
    unsigned code = H::hash(element);
    if (code < 2) {
      code = 2;
    }
    return insert(element, code);
  }

  /**
   * The same with the code computed by the caller (the element's hash, 2 when
   * below 2). A full set first grows, also when the element is present.
   */
  const T& insert(const T& element, unsigned code)
  {
    ASS_GE(code, 2u);
    if (_usedCells >= _growLimit) {
      // The element may live in the cells that growth frees.
      T copy(element);
      expand();
      return place(copy, code);
    }
    return place(element, code);
  }

  bool contains(const T& element) const
  {
    unsigned code = H::hash(element);
    if (code < 2) {
      code = 2;
    }
    const Cell* cell = homeCell(code);
    while (cell->code != 0) {
      if (cell->code == code && HashEquality<H, T>::equals(cell->element, element)) {
        return true;
      }
      if (++cell == _cellsEnd) {
        cell = _cells;
      }
    }
    return false;
  }

  /**
   * The stored element with hash code @b code (at least 2) for which
   * @b matches holds, or null; for callers that look a content up without
   * building an element for it.
   */
  template<class Pred>
  const T* find(unsigned code, Pred matches) const
  {
    ASS_GE(code, 2u);
    const Cell* cell = homeCell(code);
    while (cell->code != 0) {
      if (cell->code == code && matches(cell->element)) {
        return &cell->element;
      }
      if (++cell == _cellsEnd) {
        cell = _cells;
      }
    }
    return nullptr;
  }

  int size() const { return _size; }
  bool isEmpty() const { return _size == 0; }
  int capacity() const { return _capacity; }

  /** Elements in cell order. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(T);
    explicit Iterator(const Set& set) : _cell(set._cells), _end(set._cellsEnd) {}

    bool hasNext()
    {
      while (_cell != _end && _cell->code < 2) {
        _cell++;
      }
      return _cell != _end;
    }

    const T& next() { return (_cell++)->element; }

  private:
    const Cell* _cell;
    const Cell* _end;
  };

  /** Grows to 31 cells, or to twice the cells, keeping the stored codes. */
  void expand()
  {
    int oldCapacity = _capacity;
    int oldSize = _size;
    Cell* oldCells = _cells;
    int newCapacity = oldCapacity ? 2 * oldCapacity : 31;

    _cells = allocateCells(newCapacity);
    _cellsEnd = _cells + newCapacity;
    _capacity = newCapacity;
    _modMagic = ~uint64_t(0) / static_cast<unsigned>(newCapacity) + 1;
    _usedCells = 0;
    _size = 0;
    _growLimit = static_cast<int>(newCapacity * 0.8);

    for (Cell* cell = oldCells; _size < oldSize; cell++) {
      // The old cells hold exactly oldSize elements.
      ASS(cell < oldCells + oldCapacity);
      if (cell->code > 1) {
        place(cell->element, cell->code);
      }
    }
    freeCells(oldCells, oldCapacity);
  }

private:
  /**
   * The cell at code modulo capacity. The remainder comes from two
   * multiplications by a constant kept with the capacity (exact for every
   * 32-bit code and capacity), not from a division: every lookup starts here.
   */
  Cell* homeCell(unsigned code) const
  {
    uint64_t low = _modMagic * code;
    unsigned index = static_cast<unsigned>((static_cast<unsigned __int128>(low) * static_cast<unsigned>(_capacity)) >> 64);
    ASS_EQ(index, code % static_cast<unsigned>(_capacity));
    return _cells + index;
  }

  /** Probes from @b code and stores @b element unless an equal one is found. */
  const T& place(const T& element, unsigned code)
  {
    // An empty cell is left, at which every probe sequence ends.
    ASS_L(_usedCells, _capacity);
    ASS_LE(_size, _usedCells);
    Cell* cell = homeCell(code);
    Cell* firstDeleted = nullptr;
    for (;;) {
      if (cell->code == 0) {
        if (firstDeleted) {
          cell = firstDeleted;
        } else {
          _usedCells++;
        }
        cell->element = element;
        cell->code = code;
        _size++;
        ASS_LE(_usedCells, _growLimit);
        return cell->element;
      }
      if (cell->code == 1) {
        if (!firstDeleted) {
          firstDeleted = cell;
        }
      } else if (cell->code == code && HashEquality<H, T>::equals(cell->element, element)) {
        return cell->element;
      }
      if (++cell == _cellsEnd) {
        cell = _cells;
      }
    }
  }

  // Strings need constructed cells even while empty; plain elements only need
  // cleared codes.
  static constexpr bool plainElements =
    std::is_trivially_default_constructible<T>::value && std::is_trivially_destructible<T>::value;

  static Cell* allocateCells(int n)
  {
    void* memory = ALLOC_KNOWN(n * sizeof(Cell), "Set::Cell");
    Cell* cells;
    if (plainElements) {
      cells = static_cast<Cell*>(memory);
    } else {
      cells = array_new<Cell>(memory, n);
    }
    for (int i = 0; i < n; i++) {
      cells[i].code = 0;
    }
    return cells;
  }

  static void freeCells(Cell* cells, int n)
  {
    if (!cells) {
      return;
    }
    if (!plainElements) {
      array_delete(cells, n);
    }
    DEALLOC_KNOWN(cells, n * sizeof(Cell), "Set::Cell");
  }

  int _capacity;
  /** Cells whose code is not 0: occupied and deleted ones. */
  int _usedCells;
  int _size;
  Cell* _cells;
  Cell* _cellsEnd;
  /** capacity * 0.8, truncated. */
  int _growLimit;
  /** 2^64 / capacity rounded up, for homeCell. */
  uint64_t _modMagic;
};

} // namespace Lib

#endif // LIB_SET_HPP
