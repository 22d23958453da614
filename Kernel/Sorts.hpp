// Kernel/Sorts.hpp
//
// The global sort table (Lib::env.sorts): the seven built-in sorts, the sorts
// that typed input declares, and array sorts made from an index and a value
// sort. Everything else names a sort by its number, an index into this table,
// so lookups by number are one stack access and lookups by name one hash-map
// probe. Sorts are only ever added; a number keeps its meaning for the run.
// Making an array sort also numbers its select and store operations in the
// theory object, which is how the array theory learns about new array sorts.
// A quoted sort name holding a byte that TPTP text cannot hold is found by its
// bytes and printed with them written \xHH (and a number when a sort prints so
// already); it gives that text up to a sort that the input names so later.
#ifndef KERNEL_SORTS_HPP
#define KERNEL_SORTS_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Map.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {

class Sorts {
public:
  USE_ALLOCATOR(Sorts);

  /** The built-in sorts, made in this order by the constructor. */
  enum DefaultSorts : unsigned {
    SORT_INDIVIDUAL = 0,  // "$i"
    SORT_FORMULA = 1,     // "$o", the result of predicates
    SORT_INTEGER = 2,     // "$int"
    SORT_RATIONAL = 3,    // "$rat"
    SORT_REAL = 4,        // "$real"
    SORT_BOOLEAN = 5,     // "$bool", boolean terms; printed "$o" unless show_fool
    SORT_FUS = 6          // "$fus"
  };

  enum StructuredSort : unsigned { ARRAY = 0 };

  class SortInfo {
  public:
    USE_ALLOCATOR(SortInfo);

    SortInfo(const vstring& name, unsigned id) : _name(name), _id(id), _declared(false) {}
    SortInfo(const SortInfo&) = delete;
    SortInfo& operator=(const SortInfo&) = delete;
    virtual ~SortInfo() {}

    virtual bool hasStructuredSort(StructuredSort) const { return false; }

    /** The stored name (for the output name use Sorts::sortName). */
    const vstring& name() const { return _name; }
    unsigned id() const { return _id; }
    /** Made by a sort declaration of the input (a TPTP tff unit of type $tType), which a later one repeats. */
    bool declared() const { return _declared; }
    void markDeclared() { _declared = true; }

  private:
    vstring _name;
    unsigned _id;
    bool _declared;

    // Encodes and renames the name.
    friend class Sorts;
  };

  class StructuredSortInfo : public SortInfo {
  public:
    USE_ALLOCATOR(StructuredSortInfo);

    StructuredSortInfo(const vstring& name, unsigned id, StructuredSort kind) : SortInfo(name, id), _kind(kind) {}

    StructuredSort kind() const { return _kind; }

  private:
    StructuredSort _kind;
  };

  class ArraySort : public StructuredSortInfo {
  public:
    USE_ALLOCATOR(ArraySort);

    ArraySort(const vstring& name, unsigned id, unsigned indexSort, unsigned valueSort)
      : StructuredSortInfo(name, id, ARRAY), _indexSort(indexSort), _valueSort(valueSort) {}

    bool hasStructuredSort(StructuredSort sort) const override { return sort == ARRAY; }

    unsigned indexSort() const { return _indexSort; }
    unsigned valueSort() const { return _valueSort; }

  private:
    unsigned _indexSort;
    unsigned _valueSort;
  };

  Sorts();
  ~Sorts();
  Sorts(const Sorts&) = delete;
  Sorts& operator=(const Sorts&) = delete;

  /**
   * The number of the sort named @b name, made if absent; @b added tells
   * which. A quoted name is given in the form a quoted symbol name is
   * (Signature::addFunction).
   */
  unsigned addSort(const vstring& name, bool& added);
  unsigned addSort(const vstring& name);
  bool haveSort(const vstring& name) const;
  /** True with @b number set when the sort exists; otherwise @b number is untouched. */
  bool findSort(const vstring& name, unsigned& number) const;

  /** The name to print: "$o" for $bool while show_fool is off, else the stored name. */
  const vstring& sortName(unsigned sort) const;

  /** The number of the array sort from @b indexSort to @b valueSort, made if absent. */
  unsigned addArraySort(unsigned indexSort, unsigned valueSort);
  /**
   * The numbers of all array sorts, newest first. The iterator reads the table
   * itself, so no sort may be added while it is in use.
   */
  Lib::VirtualIterator<unsigned> getArraySorts() const;

  unsigned sortCount() const { return static_cast<unsigned>(_sortInfos.size()); }
  SortInfo* sortInfo(unsigned sort) const { return _sortInfos[sort]; }

  /** Whether a sort was made after the built-in ones (a declared or an array sort). */
  bool userSortAdded() const { return _userSortAdded; }

private:
  /** @b text, or @b text with the first number before its closing quote that is no printed name. */
  vstring freeText(const vstring& text) const;

  Lib::Map<vstring, unsigned> _sortNumbers;
  /** Every name of a sort, and every name a sort prints as. */
  Lib::Set<vstring> _printedNames;
  /** The name an encoded sort prints as -> its number, under every name it has had. */
  Lib::Map<vstring, unsigned> _encodedSorts;
  /** Owning; index = sort number. */
  Lib::Stack<SortInfo*> _sortInfos;
  bool _userSortAdded;
};

} // namespace Kernel

#endif // KERNEL_SORTS_HPP
