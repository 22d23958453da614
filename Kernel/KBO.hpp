// Kernel/KBO.hpp
//
// The Knuth-Bendix ordering: terms compare by weight, then by the precedence of
// their top symbols, then lexicographically by their arguments from the first,
// always under the variable condition (no variable may occur more often in the
// smaller side). Literals compare first by the level of their predicate.
//
// KBOBase holds what both Knuth-Bendix orderings share: the precedences of
// function and predicate symbols (fixed when the ordering is built; symbols
// added later rank above all known ones, by number), the predicate levels and
// the polarity rule of literal_comparison_mode "reverse".
//
// KBO compares in one simultaneous, non-recursive pass over both terms:
// identical subterms (shared terms, compared by identity) are skipped without
// being visited, and the weight difference, the variable balances and the
// lexicographic result are gathered together. The scratch state and the walk
// stacks are allocated once and reused, so a comparison allocates nothing once
// they have grown. Weights and levels are summed in 64 bits: a coloured symbol
// weighs 65536 times the default and many of them would overflow an int.
#ifndef KERNEL_KBO_HPP
#define KERNEL_KBO_HPP

#include <cstdint>

#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"

#include "Kernel/Ordering.hpp"

namespace Kernel {

class KBOBase : public Ordering {
public:
  KBOBase(Problem& problem, const Shell::Options& options);
  ~KBOBase() override;

  Lib::Comparison compareFunctors(unsigned fun1, unsigned fun2) const override;
  Result compareFunctionPrecedences(unsigned fun1, unsigned fun2) const;

  /** The level of predicate @b pred: interpreted ones below the others, coloured ones above all. */
  int64_t predicateLevel(unsigned pred) const;
  int predicatePrecedence(unsigned pred) const;

protected:
  /** @b l1 is the shared literal of the atom of @b l2 with the other polarity. */
  static bool areComplementary(Literal* l1, Literal* l2);
  /** Under "reverse": a positive literal above a negative one, two negative ones compared inversely. */
  Result adjustForPolarity(Literal* l1, Literal* l2, Result candidate) const
  {
    if (!_reverseLiteralComparison) {
      return candidate;
    }
    if (l1->isPositive()) {
      return l2->isPositive() ? candidate : GREATER;
    }
    return l2->isPositive() ? LESS : reverse(candidate);
  }

  unsigned _predicateCount;
  unsigned _functionCount;
  Lib::DArray<int> _predicateLevels;
  Lib::DArray<int> _predicatePrecedences;
  Lib::DArray<int> _functionPrecedences;
  bool _reverseLiteralComparison;
};

class KBO : public KBOBase {
public:
  KBO(Problem& problem, const Shell::Options& options);
  ~KBO() override;

  Result compare(Literal* l1, Literal* l2) const override;
  Result compare(TermList t1, TermList t2) const override;

  int functionSymbolWeight(unsigned fun) const;

private:
  class State;
  friend class State;

  /** The weight of @b fun through the table of symbols known at construction. */
  int64_t symbolWeight(unsigned fun) const
  {
    return fun < _functionCount ? _functionWeights[fun] : functionSymbolWeight(fun);
  }
  /** The stored weight of @b t is its weight here: no FOOL weights, nothing coloured inside. */
  bool storedWeightApplies(const Term* t) const
  {
    return _plainWeights && t->shared() && (!_colorsInUse || t->color() == COLOR_TRANSPARENT);
  }

  /**
   * When the stored weights apply and differ, the result by weight under the
   * variable condition: from the variable counts alone, or, when @b mayWalk,
   * by a walk over the variables that stops at the first excess; 0 when
   * undecided. (With one top symbol the parallel walk is cheaper: it skips the
   * shared parts.)
   */
  unsigned byStoredWeights(Term* s, Term* t, bool mayWalk) const;

  int _variableWeight;
  int _defaultSymbolWeight;
  /** Every symbol and variable weighs 1 (no FOOL weights). */
  bool _plainWeights;
  bool _colorsInUse;
  Lib::DArray<int> _functionWeights;
  State* _state;
};

/** The scratch record of one comparison (see the file head). */
class KBO::State {
public:
  explicit State(const KBO* owner) : _owner(owner) {}

  void reset()
  {
    _weightDifference = 0;
    _posBalances = 0;
    _negBalances = 0;
    _lexicalResult = EQUAL;
    if (++_stamp == 0) {
      for (unsigned i = 0; i < DIRECT_VARIABLES; i++) {
        _direct[i].stamp = 0;
      }
      _stamp = 1;
    }
    if (_mapUsed) {
      _varBalances.reset();
      _mapUsed = false;
    }
  }

  /** Adds @b coefficient times the weight and the variables of @b t. */
  void traverse(TermList t, int coefficient);
  /** Walks two terms (or literals) with the same top symbol in parallel. */
  void traverse(Term* s, Term* t);
  /** The result once both sides are traversed. */
  Result result(Term* s, Term* t);
  /** Every variable occurs in @b heavier at least as often as in @b lighter; stops at the first that does not. */
  bool coversVariables(Term* heavier, Term* lighter);

private:
  void recordVariable(unsigned var, int coefficient);
  void traverseFull(Term* t, int coefficient);
  /** Records the variables of @b t; with @b stopOnNegative it stops once a balance drops below 0. */
  void traverseVariables(Term* t, int coefficient, bool stopOnNegative = false);
  Result innerResult(TermList a, TermList b);
  Result applyVariableCondition(Result r) const
  {
    if (_posBalances > 0 && (r == LESS || r == LESS_EQ || r == EQUAL)) {
      return INCOMPARABLE;
    }
    if (_negBalances > 0 && (r == GREATER || r == GREATER_EQ || r == EQUAL)) {
      return INCOMPARABLE;
    }
    return r;
  }
  /** GREATER or LESS by the weight difference (non-zero), unless the variable condition forbids it. */
  Result byWeight() const
  {
    if (_weightDifference > 0) {
      return _negBalances > 0 ? INCOMPARABLE : GREATER;
    }
    return _posBalances > 0 ? INCOMPARABLE : LESS;
  }

  /** Balances of the variables below this number live in a stamped array, the others in the map. */
  static constexpr unsigned DIRECT_VARIABLES = 1024;
  struct Balance {
    int balance = 0;
    unsigned stamp = 0;
  };

  int64_t _weightDifference = 0;
  Lib::DArray<Balance> _direct{DIRECT_VARIABLES};
  unsigned _stamp = 1;
  bool _mapUsed = false;
  Lib::DHMap<unsigned, int> _varBalances;
  int _posBalances = 0;
  int _negBalances = 0;
  Result _lexicalResult = EQUAL;
  const KBO* _owner;
};

} // namespace Kernel

#endif // KERNEL_KBO_HPP
