// Shell/FOOLElimination.hpp
//
// FOOL elimination: rewrites formula units that use boolean terms (formulas as
// terms, if-then-else, let-in, boolean-sorted terms as formulas) into plain
// first-order form. Every if-then-else and every formula used as a term is
// replaced by a new symbol applied to its free variables, and a definition of
// the symbol becomes a new axiom; a let becomes a definition of its symbol.
//
// The rewrite is a mutual recursion between formulas and terms. It runs on an
// explicit stack of frames, each frame a suspended call that resumes at its
// step when its child call has left a result, so that deeply nested input does
// not exhaust the machine stack; the frames work in exactly the order of the
// recursive formulation, which fixes the order in which the new symbols are
// numbered and the definitions are listed.
#ifndef SHELL_FOOLELIMINATION_HPP
#define SHELL_FOOLELIMINATION_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"

#include "Shell/FOOLFreeVariables.hpp"

namespace Kernel {
class FormulaUnit;
class Problem;
class Unit;
} // namespace Kernel

class FOOLElimination
{
public:
  USE_ALLOCATOR(FOOLElimination);

  FOOLElimination();
  ~FOOLElimination();

  FOOLElimination(const FOOLElimination&) = delete;
  FOOLElimination& operator=(const FOOLElimination&) = delete;

  /** Rewrites every formula unit; the definitions, newest first, go in front. */
  void apply(Kernel::Problem& prb);
  /** The same over a bare unit list, without the problem's flags. */
  void apply(Lib::List<Kernel::Unit*>*& units);
  /** The unit itself when it has nothing to eliminate, else its rewritten form. */
  Kernel::FormulaUnit* apply(Kernel::FormulaUnit* unit);

  /** Whether the unit has a boolean-term formula or an atom that is not shared. */
  static bool needsElimination(Kernel::FormulaUnit* unit);

  static const char* BOOL_PREFIX;
  static const char* LET_PREFIX;
  static const char* ITE_PREFIX;

  /** Replaces the occurrences of a let-bound symbol by a new one with the given
   *  variables in front of its arguments; rebuilds the whole expression. */
  class SymbolOccurrenceReplacement
  {
  public:
    SymbolOccurrenceReplacement(bool isPredicate, unsigned symbol, unsigned freshSymbol, Kernel::VarList* freeVars)
      : _isPredicate(isPredicate), _symbol(symbol), _freshSymbol(freshSymbol), _freeVars(freeVars)
    {
    }

    Kernel::Term* process(Kernel::Term* term);
    Kernel::TermList process(Kernel::TermList ts);
    Kernel::Formula* process(Kernel::Formula* formula);
    Kernel::FormulaList* process(Kernel::FormulaList* formulas);

    // The worker protocol of Lib::SafeRecursion, over formulas and term lists.
    struct Item
    {
      Kernel::Formula* formula; // null for a term list
      Kernel::TermList term;
    };
    void pushChildren(Item item, Lib::Stack<Item>& toDo);
    Item combine(Item item, size_t childCount, Item* childResults);

  private:
    Item run(Item item);
    /** Whether an occurrence of @b functor (a predicate or a function) is replaced. */
    bool replaces(unsigned functor, bool predicate) const
    {
      return functor == _symbol && predicate == _isPredicate;
    }
    /** The new arguments into _args: the free variables first when @b replaced. */
    void collectArguments(bool replaced, size_t childCount, Item* childResults);

    bool _isPredicate;
    unsigned _symbol;
    unsigned _freshSymbol;
    Kernel::VarList* _freeVars;
    Lib::Stack<Kernel::TermList> _args;
  };

private:
  /** Term position (the result is a term) and formula position. */
  static constexpr bool TERM_CONTEXT = true;
  static constexpr bool FORMULA_CONTEXT = false;

  Kernel::Formula* process(Kernel::Formula* formula);
  Kernel::FormulaList* process(Kernel::FormulaList* formulas);
  void process(Kernel::Term* term, bool context, Kernel::TermList& termResult, Kernel::Formula*& formulaResult);
  void process(Kernel::TermList ts, bool context, Kernel::TermList& termResult, Kernel::Formula*& formulaResult);
  Kernel::TermList process(Kernel::Term* term);
  Kernel::TermList process(Kernel::TermList ts);
  Kernel::Formula* processAsFormula(Kernel::Term* term);
  Kernel::Formula* processAsFormula(Kernel::TermList ts);

  void addDefinition(Kernel::FormulaUnit* def);
  Lib::Stack<unsigned> collectSorts(Kernel::VarList* vars);

  static unsigned introduceFreshSymbol(bool function, const char* prefix, const Lib::Stack<unsigned>& sorts,
                                       unsigned resultSort);
  static void buildApplication(unsigned symbol, Kernel::VarList* vars, bool function, Kernel::TermList& termResult,
                               Kernel::Formula*& formulaResult);
  static Kernel::TermList buildFunctionApplication(unsigned function, Kernel::VarList* vars);
  static Kernel::Formula* buildPredicateApplication(unsigned predicate, Kernel::VarList* vars);
  static Kernel::Formula* buildEq(bool context, Kernel::Formula* lhsFormula, Kernel::Formula* rhsFormula,
                                  Kernel::TermList lhsTerm, Kernel::TermList rhsTerm, unsigned sort);
  static Kernel::Formula* toEquality(Kernel::TermList booleanTerm);
  static void reportProcessed(const vstring& inputRepr, const vstring& outputRepr);

  // ---- the explicit-stack evaluation of the process functions ----

  /** A result: a formula in formula position, a term in term position. */
  struct Value
  {
    Kernel::Formula* formula;
    Kernel::TermList term;
  };

  /** A suspended call of process on a formula or on a term. */
  struct Frame
  {
    bool isFormula;
    /** The position a term is processed in. */
    bool context;
    /** Where the call resumes. */
    unsigned step;
    /** Arguments or operands handled so far. */
    unsigned index;
    Kernel::Formula* formula;
    Kernel::Term* term;
    /** Operands of a junction still to process. */
    Kernel::FormulaList* rest;
    // Let-in: the new symbol, its kind and sort, the extra and all its parameters.
    bool isPredicate;
    unsigned symbol;
    unsigned sort;
    Kernel::VarList* extraVars;
    Kernel::VarList* allVars;
  };

  Value evaluate(Kernel::Formula* formula);
  Value evaluate(Kernel::TermList ts, bool context);
  void run(size_t base);
  void pushFormula(Kernel::Formula* formula);
  void pushTermList(Kernel::TermList ts, bool context);
  void stepFormula(size_t index);
  void stepTerm(size_t index);
  void stepSpecialTerm(size_t index);
  /** Pops the frame and leaves its result. */
  void finish(Value v);
  void finishFormula(Kernel::Formula* result);
  /** Finishes a formula call with the processed trace. */
  void finishReported(Kernel::Formula* input, Kernel::Formula* result);
  /** Finishes a special-term call with the processed trace. */
  void finishSpecial(Kernel::Term* input, bool context, Value result);
  Kernel::Formula* popFormula();
  Kernel::TermList popTerm();
  /** Moves the last @b count results (terms) into _args, first argument first. */
  void popArguments(unsigned count);
  Kernel::Literal* rebuildLiteral(Kernel::Literal* lit);

  /** The rectified unit being processed; premise of its definitions. */
  Kernel::FormulaUnit* _unit;
  /** The definitions made so far, newest first. */
  Lib::List<Kernel::Unit*>* _defs;
  /** The sorts of all variables of the unit being processed. */
  Lib::DHMap<unsigned, unsigned> _varSorts;
  /** The free variables of the special terms of the unit being processed. */
  Shell::FOOLFreeVariables _freeVariables;

  Lib::Stack<Frame> _frames;
  Lib::Stack<Value> _results;
  Lib::Stack<Kernel::TermList> _args;
};

#endif // SHELL_FOOLELIMINATION_HPP
