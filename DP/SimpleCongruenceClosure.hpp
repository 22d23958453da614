// DP/SimpleCongruenceClosure.hpp
//
// Congruence closure over ground literals with uninterpreted function and
// predicate symbols and "$distinct" constraints. Terms become internal
// constants through a curried signature table: f(t1, t2) is the pair constant
// pair(pair(sig(f), c(t1)), c(t2)), so congruence is only ever checked on
// pairs. An atom is equated with the constant true or false, and true != false
// is always present. Merging keeps a proof forest whose edges carry the
// equality that joined them, so each violated constraint can be explained as
// an unsat core of input literals; a model gives every class of terms its
// least member in the term ordering (rebuilt from the normal forms of its
// arguments) and rewrites the other members to it.
//
// The constant table survives reset: a term or literal seen before keeps its
// constant, and only equivalences and their consequences are cleared, since
// the splitter asks about mostly the same literals at every check.
#ifndef DP_SIMPLECONGRUENCECLOSURE_HPP
#define DP_SIMPLECONGRUENCECLOSURE_HPP

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Deque.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Term.hpp"

#include "DP/DecisionProcedure.hpp"

namespace Kernel {
class Ordering;
} // namespace Kernel

namespace DP {

class SimpleCongruenceClosure : public DecisionProcedure {
public:
  USE_ALLOCATOR(SimpleCongruenceClosure);

  static const unsigned NO_SIG_SYMBOL = 0xFFFFFFFF;

  /** @b ordering (kept by reference) only orders the members of a class when a model is built. */
  explicit SimpleCongruenceClosure(Kernel::Ordering& ordering);
  ~SimpleCongruenceClosure() override;

  SimpleCongruenceClosure(const SimpleCongruenceClosure&) = delete;
  SimpleCongruenceClosure& operator=(const SimpleCongruenceClosure&) = delete;

  void addLiterals(Lib::VirtualIterator<Kernel::Literal*> lits, bool onlyPositiveEqualities) override;
  Status getStatus(bool severalCores) override;
  void getModel(LiteralStack& model) override;
  unsigned getUnsatCoreCount() override { return static_cast<unsigned>(unsatEqs.size()); }
  void getUnsatCore(LiteralStack& core, unsigned index) override;
  void reset() override;

  /** The literal's predicate is a "$distinct" one. */
  static bool isDistinctPred(Kernel::Literal* lit);

  /** The number of constants made so far, the reserved constant 0 included. */
  unsigned constCount() const { return static_cast<unsigned>(constInfos.size()); }

  /** An equality between two constants and where it comes from. */
  struct CEq {
    CEq() : c1(0), c2(0), foOrigin(false), foPremise(nullptr) {}
    CEq(unsigned c1, unsigned c2, bool foOrigin, Kernel::Literal* foPremise)
      : c1(c1), c2(c2), foOrigin(foOrigin), foPremise(foPremise) {}

    /** "c1=c2 implied by " and the premise, "built-in true!=false" or "congruence". */
    vstring toString() const;
    /** The same, with a congruence shown by the components of its two pairs. */
    vstring toString(SimpleCongruenceClosure& parent) const;

    unsigned c1;
    unsigned c2;
    /** From an input literal (foPremise), or the built-in true != false (no premise); false for a congruence. */
    bool foOrigin;
    Kernel::Literal* foPremise;
  };

private:
  typedef std::pair<unsigned, unsigned> CPair;

  struct ConstInfo {
    void init();
    /** Back to a singleton class; the use list keeps the pairs that have @b self as a direct component, once each. */
    void resetEquivalences(SimpleCongruenceClosure& parent, unsigned self);

    /** The symbol of a signature constant, else NO_SIG_SYMBOL. */
    unsigned sigSymbol;
    /** The ground term this constant stands for, when it stands for one. */
    Kernel::TermList term;
    /** The components of a pair constant; (0, 0) for the others. */
    CPair namedPair;
    /** The representative of the class; 0 when the constant is one. */
    unsigned reprConst;
    /** The neighbour towards the root of the proof tree; 0 at the root. */
    unsigned proofPredecessor;
    /** The equality labelling the edge to proofPredecessor. */
    CEq proofEdge;
    /** At a representative: the other members of the class. */
    Lib::Stack<unsigned> classList;
    /** Pair constants with this constant (at a representative: with a member) as a component. */
    Lib::Stack<unsigned> useList;

    // Used only while a model is built.
    bool classProcessed;
    Lib::Stack<unsigned> waitingPairs;
    bool componentSeen;
    Kernel::TermList normalForm;
  };

  struct DistinctEntry {
    Kernel::Literal* literal;
    Lib::Stack<unsigned> consts;
  };

  class FOConversionWorker;
  class ConstOrderingComparator;
  friend class FOConversionWorker;
  friend class ConstOrderingComparator;

  unsigned getFreshConst();
  unsigned getSignatureConst(unsigned symbol, bool isFunction);
  unsigned getPairName(CPair pair);
  unsigned convertFO(Kernel::TermList t);
  CEq convertFOEquality(Kernel::Literal* equality);
  unsigned convertFONonEquality(Kernel::Literal* lit);
  void readDistinct(Kernel::Literal* lit);
  void addPendingEquality(CEq eq) { pendingEqs.pushBack(eq); }
  void makeProofRepresentant(unsigned c);
  void propagate();
  bool checkPositiveDistincts(bool severalCores);
  Status checkNegativeDistincts(bool severalCores);

  void collectUnifyingPath(unsigned x, unsigned y, Lib::Stack<unsigned>& path);
  unsigned getProofDepth(unsigned c);
  void computeConstsNormalForm(unsigned c, Lib::DHMap<unsigned, Kernel::TermList, Lib::IdentityHash>& normalForms);

  /** The representative of @b c's class: one lookup, as members name it directly. */
  unsigned deref(unsigned c) const
  {
    unsigned r = constInfos[c].reprConst;
    return r ? r : c;
  }

  Kernel::Ordering& ordering;
  // A growable array of records indexed by constant; entry 0 is reserved.
  // Records move when it grows, so no reference into it outlives a new constant.
  Lib::Stack<ConstInfo> constInfos;
  unsigned trueConst;
  unsigned falseConst;
  Lib::DHMap<std::pair<unsigned, unsigned>, unsigned, Lib::GeneralPairSimpleHash> sigConsts;
  /** Pair constants by their components, and by representative components after propagation. */
  Lib::DHMap<CPair, unsigned, Lib::IntPairSimpleHash> pairNames;
  Lib::DHMap<Kernel::TermList, unsigned, Kernel::TermListHash> termNames;
  /** The atom constant of each converted non-equality literal; a literal and its complement share it. */
  Lib::DHMap<Kernel::Literal*, unsigned, Lib::PtrIdentityHash> literalNames;
  /** The violated constraints found by the last getStatus, one core each. */
  Lib::Stack<CEq> unsatEqs;
  /** Taken at the back: the latest equality is merged first. */
  Lib::Deque<CEq> pendingEqs;
  /** The negative equalities; entry 0 is the built-in true != false. */
  Lib::Stack<CEq> disequalities;
  Lib::Stack<DistinctEntry> posDistinctGroups;
  Lib::Stack<DistinctEntry> negDistinctGroups;
};

} // namespace DP

#endif // DP_SIMPLECONGRUENCECLOSURE_HPP
