// Program/LoopAnalyzer.hpp
//
// Turns one while loop of a program tree into first-order loop properties for
// invariant generation by symbol elimination: the classification of the loop's
// variables (counters among them), the paths through the body, let-in
// next-state formulas, array update predicates, counter axioms, the relations
// between value functions and the values before and after the loop, the loop
// condition and the definition of the iteration predicate. The value
// functions, "$counter", "iter" and the update predicates are coloured left so
// that symbol elimination removes them; the variables' own symbols and their
// initial values stay transparent.
#ifndef PROGRAM_LOOPANALYZER_HPP
#define PROGRAM_LOOPANALYZER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Map.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Term.hpp"

#include "Program/Path.hpp"
#include "Program/Statement.hpp"

namespace Kernel {
class Formula;
class Literal;
class Unit;
} // namespace Kernel

namespace Program {

class LoopAnalyzer {
public:
  USE_ALLOCATOR(LoopAnalyzer);

  struct VariableInfo {
    USE_ALLOCATOR(VariableInfo);
    bool counter;
    bool scalar;
    unsigned variableSymbol;
    unsigned valueSymbol;
    Kernel::TermList variableTerm;
  };
  typedef Lib::Map<Variable*, VariableInfo*, Lib::PtrIdentityHash> VariableInfoMap;

  /** @b loop must be linked (Program::Analyze); declares "$counter". */
  explicit LoopAnalyzer(WhileDo* loop);
  ~LoopAnalyzer();
  LoopAnalyzer(const LoopAnalyzer&) = delete;
  LoopAnalyzer& operator=(const LoopAnalyzer&) = delete;

  /** The whole analysis, with its progress on the standard output; afterwards units() holds the properties. */
  void analyze();
  /** Symbol elimination over the properties (a proof attempt of 1 second unless a time limit is set). */
  void runSEI();

  /** The properties made so far, the newest first. */
  Lib::List<Kernel::Unit*>* units() const { return _units; }
  const Lib::Stack<Path*>& paths() const { return _paths; }

  void analyzeVariables();
  /** Fills the paths; refuses (Lib::InvalidOperationException) a body with an if-then or a nested loop. */
  void collectPaths();
  void generateAxiomsForCounters();
  void generateLetExpressions();
  void generateUpdatePredicates();
  void generateValueFunctionRelationsOfVariables();
  void generateLoopConditionProperty();
  void generateIterationDefinition();

  /** The constant by which @b a adds to its variable (x = x + c, c + x or x - c), 0 for anything else. */
  static int isScalarIncrement(const Assignment* a);
  /** The variable @b s assigns when it is an assignment to a variable; null otherwise. */
  static Variable* isScalarAssignment(const Statement* s);
  static bool arrayIsUpdatedOnPath(Path* p, Variable* v);
  /** Arrays are the variables of function types. */
  static bool isArray(const Variable* v);

  static unsigned getIntFunction(const vstring& name, unsigned arity, bool coloured);
  static unsigned getIntPredicate(const vstring& name, unsigned arity, bool coloured);
  static unsigned getIntConstant(const vstring& name);

  Kernel::TermList expressionToTerm(Expression* e, bool atIteration);
  Kernel::Formula* expressionToPred(Expression* e, bool atIteration);
  /** The condition of the first path (newest first) that assigns @b v, up to that assignment. */
  Kernel::Formula* getBranchCondition(Variable* v);

  Kernel::TermList letTranslationOfPath(Path::Iterator& it, Kernel::TermList t);
  Kernel::TermList arrayUpdateValue(Path::Iterator& it, Kernel::TermList t, int k, int i);
  Kernel::TermList arrayUpdatePosition(Path::Iterator& it, Kernel::TermList t, int k, int i);
  Kernel::Formula* letCondition(Path::Iterator& it, Kernel::Formula* f, int k, int i);
  /** The conjunction of the guards among the first @b k statements of @b p; $true when there is none. */
  Kernel::Formula* arrayUpdateCondition(Path* p, Path::Iterator& it, int k);
  Kernel::Formula* letTranslationOfGuards(Path* p, Path::Iterator& it, Kernel::Formula* f);
  Kernel::Formula* getGeneralUpdateCondition(Path* p, Path::Iterator& it, int k);
  Kernel::Formula* letTranslationOfVar(VariableInfoMap::Iterator& it, Kernel::Formula* f);
  Kernel::Formula* letTranslationOfArray(VariableMap::Iterator& it, Kernel::Formula* f);
  Kernel::Formula* relativePathCondition(Kernel::Formula* f);
  Kernel::Formula* updPredicateStack(Lib::Stack<Kernel::Formula*>& s);
  Kernel::Formula* updatePredicateOfArray2(Path* p, Path::Iterator& it, Variable* a);
  Kernel::Formula* updatePredicateOfArray3(Path* p, Path::Iterator& it, Variable* a);
  Kernel::Formula* stabilityProperty(Kernel::Literal* upd, const vstring& name, Kernel::TermList t1,
                                     Kernel::TermList t2);
  Kernel::Formula* lastUpdateProperty(Kernel::Literal* upd, const vstring& name, Kernel::TermList t1,
                                      Kernel::TermList t2);
  void generateCounterAxiom(const vstring& name, int min, int max, int gcd, Kernel::Formula* branchCondition);

private:
  /** The let of assignment @b s around a term or a formula; the argument itself when @b s has none. */
  Kernel::TermList letOfStatement(Statement* s, Kernel::TermList body);
  Kernel::Formula* letOfStatement(Statement* s, Kernel::Formula* body);
  /** The guard of a conditional whose branch is @b branch. */
  Kernel::Formula* guardOf(Statement* conditional, Statement* branch, bool atIteration);
  Kernel::Formula* updatePredicateOfArray(Path* p, Path::Iterator& it, Variable* a, bool withValue);
  void addFormula(Kernel::Formula* f, bool axiom = false);
  void addClause(Kernel::Literal* l);

  VariableInfoMap _variableInfo;
  WhileDo* _loop;
  Lib::Stack<Path*> _paths;
  Lib::List<Kernel::Unit*>* _units;
  Kernel::TermList _iterationCounter;
};

} // namespace Program

#endif // PROGRAM_LOOPANALYZER_HPP
