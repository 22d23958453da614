// Kernel/SortHelper.hpp
//
// Sort questions about terms and literals. Terms carry no sort of their own:
// every answer is read from the type of a symbol, walking into if-then-else and
// let terms until a symbol application answers; when only variables stand at
// the leaves, the caller gets the master variable through whose sort the term's
// sort has to be found. The walks keep their scratch in function-local statics,
// so these functions are not re-entrant.
#ifndef KERNEL_SORTHELPER_HPP
#define KERNEL_SORTHELPER_HPP

#include "Kernel/Term.hpp"

namespace Kernel {

class BaseType;

class SortHelper {
public:
  SortHelper() = delete;

  /** The predicate type of a literal, the function type of a term's functor. */
  static BaseType* getType(Term* t);
  /** The result sort of an ordinary (not special) term's functor. */
  static unsigned getResultSort(Term* t);
  /** True with @b result when the sort can be read from a symbol. */
  static bool tryGetResultSort(Term* t, unsigned& result);
  static bool tryGetResultSort(TermList t, unsigned& result);
  /** As tryGetResultSort; when false, @b masterVar is the variable whose sort decides. */
  static bool getResultSortOrMasterVariable(Term* t, unsigned& resultSort, TermList& masterVar);
  static bool getResultSortOrMasterVariable(TermList t, unsigned& resultSort, TermList& masterVar);
  /** The sort expected at argument @b argIndex of a term or literal. */
  static unsigned getArgSort(Term* t, unsigned argIndex);
  /** The sort of both sides of an equality literal. */
  static unsigned getEqualityArgumentSort(const Literal* lit);
  /** Whether the direct arguments of a term or literal have the sorts its type expects. */
  static bool areImmediateSortsValid(Term* t);
};

} // namespace Kernel

#endif // KERNEL_SORTHELPER_HPP
