// Kernel/InterpretedLiteralEvaluator.hpp
//
// Computes the interpreted arithmetic in a literal: an interpreted function
// applied to numerals becomes the numeral of its value, an equality between a
// numeral and an arithmetic term with one non-numeral argument is solved for
// that argument (balanced), and a ground literal of an interpreted predicate
// over numerals is decided. Arithmetic failures (overflow, division by zero)
// leave the expression as it was.
//
// The work is split among one evaluator per numeric sort, one for the
// conversions between sorts and one for equality. Which evaluator handles a
// symbol is looked up once per symbol number and cached in two arrays indexed
// by function and predicate number, so on the hot path the choice is one
// array read. The caller (a simplification rule) owns one instance.
#ifndef KERNEL_INTERPRETEDLITERALEVALUATOR_HPP
#define KERNEL_INTERPRETEDLITERALEVALUATOR_HPP

#include "Lib/DArray.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"
#include "Kernel/TermTransformer.hpp"
#include "Kernel/Theory.hpp"

namespace Kernel {

class InterpretedLiteralEvaluator : private TermTransformer {
public:
  /** Evaluates the operations of some interpretations. */
  class Evaluator {
  public:
    virtual ~Evaluator() {}
    virtual bool canEvaluate(Theory::Interpretation interp) = 0;
    /** True with @b res when @b trm could be computed. */
    virtual bool tryEvaluateFunc(Term* trm, TermList& res);
    /** True with the truth value @b res of @b lit when it could be decided. */
    virtual bool tryEvaluatePred(Literal* lit, bool& res);
  };

  InterpretedLiteralEvaluator();
  ~InterpretedLiteralEvaluator() override;
  InterpretedLiteralEvaluator(const InterpretedLiteralEvaluator&) = delete;
  InterpretedLiteralEvaluator& operator=(const InterpretedLiteralEvaluator&) = delete;

  /**
   * Simplifies @b lit; true when something changed. Then either @b isConstant
   * holds and @b constTrue is the literal's truth value, or @b res is the
   * simplified literal. Balancing may push literals onto @b sideConditions,
   * which the caller adds to the clause as further disjuncts. On false, @b res
   * is @b lit.
   */
  bool evaluate(Literal* lit, bool& isConstant, Literal*& res, bool& constTrue,
                Lib::Stack<Literal*>& sideConditions);

  /** An interpreted binary predicate between a numeral and an interpreted function term. */
  bool balancable(Literal* lit);
  /** Solves a balancable equality for its single non-numeral argument; true with @b res on success. */
  bool balance(Literal* lit, Literal*& res, Lib::Stack<Literal*>& sideConditions);

  /** The evaluator responsible for a function or predicate symbol, or null. */
  Evaluator* getFuncEvaluator(unsigned func);
  Evaluator* getPredEvaluator(unsigned pred);

private:
  class EqualityEvaluator;
  class ConversionEvaluator;
  template<class T>
  class TypedEvaluator;
  class IntEvaluator;
  class RatEvaluator;
  class RealEvaluator;

  TermList transformSubterm(TermList trm) override;

  /** balance without the balancable test. */
  bool doBalance(Literal* lit, Literal*& res, Lib::Stack<Literal*>& sideConditions);

  /** Fills @b table up to @b symbol (see the .cpp) and returns its entry. */
  Evaluator* getEvaluator(Lib::DArray<Evaluator*>& table, unsigned symbol, bool predicate);

  /** Owned, in creation order. */
  Lib::Stack<Evaluator*> _evals;
  /** By function number: the responsible evaluator (not owned) or null. */
  Lib::DArray<Evaluator*> _funEvaluators;
  /** By predicate number: the same. */
  Lib::DArray<Evaluator*> _predEvaluators;
};

} // namespace Kernel

#endif // KERNEL_INTERPRETEDLITERALEVALUATOR_HPP
