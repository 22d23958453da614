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

#include "Lib/DHMap.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class BaseType;
class Clause;
class Formula;
class Unit;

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
  /** The user error of an ill-sorted term or literal unless areImmediateSortsValid holds. */
  static void checkImmediateSorts(Term* t);
  /** The text of the user error of an ill-sorted term or literal whose text is @b termText. */
  static vstring illSortedMessage(const vstring& termText);
  /** The user error of an ill-sorted term or literal @b t. */
  [[noreturn]] static void reportIllSorted(Term* t);

  // ---- Sorts of variables and sort validity ----
  // Maps from variable numbers to sorts are filled insert-if-absent: the first
  // sort recorded for a variable wins.

  /** The sort of a term or variable, variables' sorts taken from @b varSorts (they must be there). */
  static unsigned getResultSort(TermList t, Lib::DHMap<unsigned, unsigned>& varSorts);
  /** True with the sort expected where @b var first occurs in @b t (Kernel/SortHelperVariables.cpp). */
  static bool tryGetVariableSort(TermList var, Term* t, unsigned& result);
  /** As tryGetVariableSort, for a variable known to occur in @b t. */
  static unsigned getVariableSort(TermList var, Term* t);
  /** The sort of a variable from its occurrences in @b lit, or the sort of a term. */
  static unsigned getTermSort(TermList t, Literal* lit);
  /** True with the sort of @b var in the first atom of @b f that contains it (Kernel/SortHelperFormulas.cpp). */
  static bool tryGetVariableSort(unsigned var, Formula* f, unsigned& result);
  /** All argument sorts of @b t fit the symbol types, each variable at one sort (recorded in @b varSorts). */
  static bool areSortsValid(Term* t, Lib::DHMap<unsigned, unsigned>& varSorts);
  /** All literals fit, each variable at one sort throughout the clause. Not re-entrant. */
  static bool areSortsValid(Clause* cl);
  /** Record a sort for every variable found (formula and unit forms: Kernel/SortHelperFormulas.cpp). */
  static void collectVariableSorts(Unit* u, Lib::DHMap<unsigned, unsigned>& map);
  static void collectVariableSorts(Formula* f, Lib::DHMap<unsigned, unsigned>& map);
  static void collectVariableSorts(Term* t, Lib::DHMap<unsigned, unsigned>& map);
  static void collectVariableSorts(TermList t, unsigned contextSort, Lib::DHMap<unsigned, unsigned>& map);
  /** The same for an if-then-else, let or formula term standing where @b contextSort is expected. */
  static void collectVariableSortsSpecialTerm(Term* t, unsigned contextSort, Lib::DHMap<unsigned, unsigned>& map);
};

/** Whether the let term @b let defines a predicate (else a function). */
bool letDefinesPredicate(const Term* let);

} // namespace Kernel

#endif // KERNEL_SORTHELPER_HPP
