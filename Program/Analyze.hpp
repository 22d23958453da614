// Program/Analyze.hpp
//
// The driver of program analysis: links every statement of a program tree to
// its parent, its successor and its innermost enclosing loop, records the
// variables each statement reads and assigns, collects the while loops and
// hands each to the loop analyser.
#ifndef PROGRAM_ANALYZE_HPP
#define PROGRAM_ANALYZE_HPP

#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"

#include "Program/Statement.hpp"

namespace Kernel {
class Unit;
}

namespace Program {

class Analyze {
public:
  explicit Analyze(Statement* root) : _program(root) {}

  /** Links the tree, then analyses every loop and runs symbol elimination on its properties. */
  void analyze();
  /** Links the tree and returns the properties of the first loop (no proof attempt); null without loops. */
  Lib::List<Kernel::Unit*>* getUnits();

  void analyzeSubstatements(Statement* s);
  /** Records the variables of @b e as read in @b s and in the statements around it. */
  void addExpressionVariables(Expression* e, Statement* s);
  /** Whether @b s or a statement inside it is a conditional. */
  bool checkForIf(Statement* s);
  void preprocessStatement(Statement* s);
  /** A new block of the statements of @b list followed by those of @b b. */
  Block* concatenateStatements(Block* b, Lib::List<Statement*>* list);
  Lib::List<Statement*>* treatCondition(Expression* condition, Lib::List<Statement*>* list);

  const Lib::Set<Statement*, Lib::PtrIdentityHash>& loops() const { return _whileStatements; }

private:
  void linkChild(Statement* child, Statement* parent, Statement* next);

  Statement* _program;
  Lib::Set<Statement*, Lib::PtrIdentityHash> _whileStatements;
};

} // namespace Program

#endif // PROGRAM_ANALYZE_HPP
