// Inferences/InterpretedEvaluation.hpp
//
// Evaluates the interpreted (arithmetic) parts of a clause's literals with a
// Kernel::InterpretedLiteralEvaluator: a literal that evaluates to true deletes
// the clause, one that evaluates to false is dropped, and a literal that can
// be simplified is replaced, possibly together with side conditions that
// become further literals of the clause.
#ifndef INFERENCES_INTERPRETEDEVALUATION_HPP
#define INFERENCES_INTERPRETEDEVALUATION_HPP

#include "Lib/Stack.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class InterpretedLiteralEvaluator;
class Literal;
}

namespace Inferences {

class InterpretedEvaluation : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(InterpretedEvaluation);

  InterpretedEvaluation();
  ~InterpretedEvaluation() override;

  Kernel::Clause* simplify(Kernel::Clause* cl) override;

  /**
   * The evaluation of one literal: false for a literal without arguments or
   * without interpreted constants, else what the evaluator answers.
   */
  bool simplifyLiteral(Kernel::Literal* lit, bool& isConstant, Kernel::Literal*& result, bool& constantTrue,
                       Lib::Stack<Kernel::Literal*>& sideConditions);

private:
  Kernel::InterpretedLiteralEvaluator* _simpl;
};

} // namespace Inferences

#endif // INFERENCES_INTERPRETEDEVALUATION_HPP
