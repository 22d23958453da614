// Kernel/InferenceStore.hpp
//
// The one place that reads derivations as a whole. It hands out the premises of
// a unit (after the unit's record has minimised them), names units in proofs,
// and keeps two side tables that preprocessing fills for the TPTP proof output:
// the name literals of splitting components and the symbols each derivation
// step introduced. The proof printers work on top of these services.
//
// There is one store per process, made on first use and deleted at exit. Its
// tables only grow: entries describe units that are printed at the very end.
//
// The proof printers (plain, proof-check, TPTP) share one traversal: every
// unit reachable through premises is scheduled once, and the collected steps
// are printed in ascending unit number, so premises come before their uses.
// The subclasses change only what a step looks like. They are defined in
// Kernel/InferenceStoreProofs.cpp.
#ifndef KERNEL_INFERENCESTORE_HPP
#define KERNEL_INFERENCESTORE_HPP

#include <iosfwd>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

namespace Kernel {

class Clause;
class Literal;
class Unit;

/** Orders units by their numbers, the smaller first (for Lib::sort). */
struct UnitNumberComparator
{
  static Lib::Comparison compare(Unit* a, Unit* b);
};

/** Test access to the side tables; defined only by tests. */
struct InferenceStoreTesting;

class InferenceStore
{
public:
  USE_ALLOCATOR(InferenceStore);

  /** One inference with its premises stored inline. */
  struct FullInference
  {
    /** A block for the record and @b premiseCount premises. */
    void* operator new(size_t, unsigned premiseCount);
    void operator delete(void* ptr, unsigned premiseCount);

    explicit FullInference(unsigned premiseCount) : csize(premiseCount), rule(Inference::INPUT) {}

    /** Gives every premise that is a clause one more reference, in array order. */
    void increasePremiseRefCounters();

    unsigned csize;
    Inference::Rule rule;
    Unit* premises[1];
  };

  /** A symbol that a derivation step introduced: (is a function, its number). */
  typedef std::pair<bool, unsigned> SymbolId;
  typedef Lib::Stack<SymbolId> SymbolStack;

  static InferenceStore* instance();

  /**
   * The premises of @b unit in its record's order, after the record has had the
   * chance to minimise them; @b rule receives the record's rule. The iterator
   * owns a fresh list and frees each cell as it passes it. Reference counts of
   * the premises are not touched.
   */
  Lib::VirtualIterator<Unit*> getParents(Unit* unit, Inference::Rule& rule);
  Lib::VirtualIterator<Unit*> getParents(Unit* unit);

  /** The identifier of a unit in plain and proof-check proofs: its number. */
  vstring getUnitIdStr(Unit* unit);

  /** Records the name literal of a splitting component; the first record for a unit stays. */
  void recordSplittingNameLiteral(Unit* unit, Literal* lit);
  /** Appends a symbol to those that the step deriving @b unit introduced. */
  void recordIntroducedSymbol(Unit* unit, bool func, unsigned number);

  class ProofPrinter;
  class ProofCheckPrinter;
  class TPTPProofPrinter;

  /**
   * The printer that option proof asks for, writing to @b out; null when proofs
   * are off. The caller owns it.
   */
  ProofPrinter* createProofPrinter(std::ostream& out);
  /** Prints the derivation of @b refutation in the form option proof asks for. */
  void outputProof(std::ostream& out, Unit* refutation);
  /** Prints the derivation of all units of @b units, each step once. */
  void outputProof(std::ostream& out, Lib::List<Unit*>* units);

  InferenceStore() {}
  InferenceStore(const InferenceStore&) = delete;
  InferenceStore& operator=(const InferenceStore&) = delete;

private:
  friend struct InferenceStoreTesting;

  Lib::DHMap<Unit*, Literal*, Lib::PtrIdentityHash> _splittingNameLiterals;
  Lib::DHMap<unsigned, SymbolStack, Lib::IdentityHash> _introducedSymbols;
};

/**
 * The plain proof: one line per step, "N. text (age:weight) [rule premises]".
 * Also the traversal that the other printers reuse.
 */
class InferenceStore::ProofPrinter
{
public:
  USE_ALLOCATOR(ProofPrinter);

  ProofPrinter(std::ostream& out, InferenceStore* is);
  virtual ~ProofPrinter() {}

  ProofPrinter(const ProofPrinter&) = delete;
  ProofPrinter& operator=(const ProofPrinter&) = delete;

  /** Schedules a starting unit; a unit already scheduled is pushed all the same. */
  void scheduleForDerivation(Unit* unit);

  /** Collects the derivation of the scheduled units and prints its steps. */
  virtual void print();

protected:
  virtual bool hideProofStep(Inference::Rule rule);
  virtual void printStep(Unit* unit);

  /** Schedules the unscheduled premises of @b unit and collects it unless hidden. */
  void handleStep(Unit* unit);
  /** Runs the traversal and sorts the collected steps by unit number. */
  void collectSteps();
  /** Prints the collected steps in their order. */
  void printSteps();

  Lib::Stack<Unit*> _outKernel;
  Lib::Set<Unit*> _handledKernel;
  Lib::Stack<Unit*> _proof;
  InferenceStore* _is;
  std::ostream& _out;
  bool _outputAxiomNames;
};

/** One small TPTP problem per step (conclusion as conjecture, premises as axioms). */
class InferenceStore::ProofCheckPrinter : public InferenceStore::ProofPrinter
{
public:
  USE_ALLOCATOR(ProofCheckPrinter);

  ProofCheckPrinter(std::ostream& out, InferenceStore* is) : ProofPrinter(out, is) {}

  void print() override;

protected:
  bool hideProofStep(Inference::Rule rule) override;
  void printStep(Unit* unit) override;
};

/** A TPTP derivation: one annotated formula per step, with its source. */
class InferenceStore::TPTPProofPrinter : public InferenceStore::ProofPrinter
{
public:
  USE_ALLOCATOR(TPTPProofPrinter);

  TPTPProofPrinter(std::ostream& out, InferenceStore* is);

  /** The sort and symbol declarations of a typed problem, then the steps. */
  void print() override;

  static vstring tptpRuleName(Inference::Rule rule);
  static vstring tptpUnitId(Unit* unit);
  static vstring tptpDefId(Unit* unit);
  /**
   * A name (a unit name as the TPTP reader kept it, the body of its quoted
   * atom, or a rule name) as a TPTP word: unchanged when it is a lower word,
   * else in single quotes, its text written by Lib::StringUtils::tptpQuote.
   */
  static vstring quoteAxiomName(const vstring& name);

protected:
  void printStep(Unit* unit) override;

  vstring getFofString(const vstring& id, const vstring& formula, const vstring& source,
                       Inference::Rule rule, Unit::InputType inputType);
  vstring getFormulaString(Unit* unit);
  vstring splitsToString(const Clause* clause);
  vstring getNewSymbols(const vstring& origin, const vstring& symbols);
  vstring getNewSymbols(const vstring& origin, Unit* unit);
  /** The closed text of a unit: typed problems annotate every variable with its sort. */
  vstring quantified(Unit* unit);

  void printSplitting(Unit* unit);
  void printSplittingComponentIntroduction(Unit* unit);
  void printGeneralSplittingComponent(Unit* unit);
  void printTypeDeclarations();

  /** The name of the fresh constant whose "_N" forms stand for split levels. */
  vstring _splitPrefix;
  /** tff kinds and sorted variables, for problems that use sorts other than $i. */
  bool _typed;
};

/**
 * The closed text of a unit: its free variables (all but @b nonQuantified)
 * universally quantified around the parenthesised matrix. Integer, rational and
 * real variables carry their sort; with @b allSorts every variable does.
 */
vstring getQuantifiedStr(Unit* unit, Lib::List<unsigned>* nonQuantified = nullptr, bool allSorts = false);
/**
 * "( ! [vars] : (inner) )", or with @b innerParentheses off "( ! [vars] : inner )";
 * @b inner unchanged when there are no variables. Sorts come from @b sorts.
 */
vstring getQuantifiedStr(const Lib::Set<unsigned>& vars, const vstring& inner,
                         const Lib::DHMap<unsigned, unsigned>& sorts, bool innerParentheses = true,
                         bool allSorts = false);
vstring getQuantifiedStr(Lib::List<unsigned>* vars, const vstring& inner,
                         const Lib::DHMap<unsigned, unsigned>& sorts, bool innerParentheses = true,
                         bool allSorts = false);
/** The list form without sorts. */
vstring getQuantifiedStr(Lib::List<unsigned>* vars, const vstring& inner, bool innerParentheses = true);

} // namespace Kernel

#endif // KERNEL_INFERENCESTORE_HPP
