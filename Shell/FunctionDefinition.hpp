// Shell/FunctionDefinition.hpp
//
// Function definitions: unit equations f(X1,...,Xn) = t that fix the value of
// a function symbol f for all arguments. This holds the record of one
// definition, the recognition of definitions (also used by the property scan,
// which only asks whether some unit is one), and the removal of definitions
// whose function is used nowhere else. The elimination of definitions by
// unfolding builds on the same record.
#ifndef SHELL_FUNCTIONDEFINITION_HPP
#define SHELL_FUNCTIONDEFINITION_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Kernel {
class Unit;
class Clause;
class FormulaUnit;
class Literal;
class Term;
class Problem;
}

namespace Shell {

class FunctionDefinition
{
public:
  /** Processing state of a definition. */
  enum Mark : unsigned {
    UNTOUCHED = 0,
    SAFE = 1,
    CHECKING = 2,
    BLOCKED = 3,
    UNFOLDED = 4,
    REMOVED = 5
  };

  /** One recognised definition lhs = rhs of the function fun. */
  struct Def {
    USE_ALLOCATOR(Def);

    /** The unit clause stating the definition; filled in by the scan that found it. */
    Kernel::Unit* unit;
    unsigned fun;
    /** f(X1,...,Xn), shared. */
    Kernel::Term* lhs;
    /** The defining side, a shared non-variable term. */
    Kernel::Term* rhs;
    unsigned mark;
    /** Per argument of lhs: its variable matters in rhs; null until computed. */
    unsigned char* argOccurs;
  };

  /** A new record when lhs = rhs defines the function of lhs, else null. */
  static Def* defines(Kernel::Term* lhs, Kernel::Term* rhs);
  /** A positive equality between two non-variable terms that defines one side by the other. */
  static Def* isFunctionDefinition(Kernel::Literal* lit);
  static Def* isFunctionDefinition(Kernel::Clause* clause);
  static Def* isFunctionDefinition(Kernel::FormulaUnit& unit);
  static Def* isFunctionDefinition(Kernel::Unit& unit);
  /** Whether @b fun is the functor of @b t or of a subterm of it. */
  static bool occurs(unsigned fun, Kernel::Term& t);
  /** Frees a record returned by defines or isFunctionDefinition; null is ignored. */
  static void deleteDef(Def* def);

  /** Removes the unused definitions of the problem's clauses; invalidates the problem on a change. */
  static void removeUnusedDefinitions(Kernel::Problem& problem);
  /** Removes unused definitions from @b units; true when one was removed. @b problem may be null. */
  static bool removeUnusedDefinitions(Lib::List<Kernel::Unit*>*& units, Kernel::Problem* problem);

  // ---- Elimination of all definitions by unfolding (Shell/FunctionDefinitionElimination.cpp) ----

  FunctionDefinition();
  ~FunctionDefinition();
  FunctionDefinition(const FunctionDefinition&) = delete;
  FunctionDefinition& operator=(const FunctionDefinition&) = delete;

  /** Eliminates the problem's definitions; invalidates the problem on a change. */
  void removeAllDefinitions(Kernel::Problem& prb);
  /** Unfolds every definition that cannot loop into @b units; true when one was eliminated. */
  bool removeAllDefinitions(Lib::List<Kernel::Unit*>*& units);

  /** @b lit with the unfoldable definitions unfolded; each definition used is pushed on @b usedDefs. */
  Kernel::Literal* applyDefinitions(Kernel::Literal* lit, Lib::Stack<Def*>* usedDefs);
  /** A new clause when some literal changed, else @b cl. */
  Kernel::Clause* applyDefinitions(Kernel::Clause* cl);

private:
  /** The cycle check that starts at @b def. */
  void checkDefinitions(Def* def);
  /** Fills @b def's argOccurs. */
  void assignArgOccursData(Def* def);

  /** The recognised definitions by function, at most one each; owns its records. */
  Lib::DHMap<int, Def*> _defs;
  /** Definitions that close a cycle, in the order found. */
  Lib::Stack<Def*> _blockedDefs;
  /** Definitions checked safe, each after every definition its right side uses. */
  Lib::Stack<Def*> _safeDefs;
  Kernel::Problem* _processedProblem;
};

} // namespace Shell

#endif // SHELL_FUNCTIONDEFINITION_HPP
