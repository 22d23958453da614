// Shell/DistinctGroupExpansion.hpp
//
// Distinct groups as explicit axioms. A distinct group is a set of constants
// that are pairwise different, kept by the signature: the built-in groups of
// string and numeric constants and those made from "$distinct" atoms of the
// input. Small groups (two to four members; any size with bfnt and in the
// grounding mode) are turned into one axiom each, the conjunction of the
// pairwise disequalities; larger ones stay in the signature, where inference
// rules use them directly. The input readers build their "$distinct" formulas
// and groups with the operations here, so that every reader has the same
// limit, the same disequalities and the same groups.
#ifndef SHELL_DISTINCTGROUPEXPANSION_HPP
#define SHELL_DISTINCTGROUPEXPANSION_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {
class Formula;
class TermList;
class Problem;
class Unit;
} // namespace Kernel

namespace Shell {

class DistinctGroupExpansion {
public:
  /**
   * A group of @b members constants becomes its disequalities in every mode:
   * at most four. The readers write a "$distinct" of so few terms out at once,
   * and make a group only of more.
   */
  static bool alwaysExpanded(size_t members) { return members <= 4; }
  /** Expands the groups of the signature into axioms of @b prb. */
  void apply(Kernel::Problem& prb);
  /** Puts one axiom per expanded group at the head of @b units; true when one was added. */
  bool apply(Lib::List<Kernel::Unit*>*& units);
  /**
   * The pairwise disequalities of @b constants (function numbers of constants)
   * of one sort: one negative equality for a single pair, else their
   * conjunction, the last pair made first. Constants of two sorts denote
   * different objects by their sorts alone and get none (the string group
   * also holds the numerals of $int). No pair: a new TRUE node.
   */
  static Kernel::Formula* expand(Lib::Stack<unsigned> constants);
  /**
   * The pairwise disequalities of @b terms, of sort @b sort: one negative
   * equality for two, else their conjunction (of t_i != t_j for every j < i,
   * the last pair made first). Fewer than two terms: a new TRUE node.
   */
  static Kernel::Formula* disequalities(const Lib::Stack<Kernel::TermList>& terms, unsigned sort);
  /**
   * The members of that conjunction, in its order, for a caller that states
   * each apart; with @b sorts (the sort of each term) only the pairs of one sort.
   */
  static Lib::List<Kernel::Formula*>* disequalityList(const Lib::Stack<Kernel::TermList>& terms, unsigned sort,
                                                      const Lib::Stack<unsigned>* sorts = nullptr);
  /**
   * No constant occurs twice in @b constants. A distinct group holds each member
   * once, so the readers make one only of such constants: a repeated constant
   * makes "$distinct" false, which the disequalities show.
   */
  static bool allDifferent(const Lib::Stack<unsigned>& constants);
  /**
   * When @b terms are too many to be always expanded, every one a constant
   * and none twice, makes them a new distinct group of the signature and
   * returns true; else changes nothing. The SMT-LIB and Simplify readers give
   * an asserted "distinct" this meaning.
   */
  static bool groupConstants(const Lib::Stack<Kernel::TermList>& terms);
  /**
   * Some group of the signature has two members whose disequality is no axiom
   * of the problem: the group was too large to be expanded, or grew after its
   * expansion. Only the simplification of equations between constants knows
   * such a group, and it only deletes or shortens clauses, so a saturated set
   * may have a model in which two members are equal.
   */
  static bool leavesGroupsToInferenceRules();
  /** Group @b group of the signature is such a group. */
  static bool leftToInferenceRules(unsigned group);

private:
  /** Whether a group of @b members recorded members becomes an axiom. */
  static bool expanded(size_t members);
  /** @b members as one formula: a new TRUE node for none, the one member, or their conjunction. */
  static Kernel::Formula* conjunction(Lib::List<Kernel::Formula*>* members);
};

} // namespace Shell

#endif // SHELL_DISTINCTGROUPEXPANSION_HPP
