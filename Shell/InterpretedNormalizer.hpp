// Shell/InterpretedNormalizer.hpp
//
// Rewrites the interpreted arithmetic of a problem into a small core, so that
// the theory axioms need to know only $lesseq, $sum, $uminus, $quotient,
// $floor and $truncate: strict and reversed inequalities become (negated)
// $lesseq, binary minus becomes addition of the negation, the integer
// successor becomes addition of one, and the truncating and flooring rational
// and real quotients become a rounding of $quotient. Predicates that hold of
// every value of their sort and identity conversions are removed.
//
// Translators are registered only for symbols the signature already has, so a
// problem that never mentions an operation gets no new symbols for it.
#ifndef SHELL_INTERPRETEDNORMALIZER_HPP
#define SHELL_INTERPRETEDNORMALIZER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/List.hpp"

#include "Kernel/FormulaTransformer.hpp"
#include "Kernel/TermTransformer.hpp"
#include "Kernel/Theory.hpp"

namespace Kernel {
class Clause;
class Formula;
class Problem;
class Unit;
}

namespace Shell {

class InterpretedNormalizer
{
public:
  InterpretedNormalizer();
  ~InterpretedNormalizer();
  InterpretedNormalizer(const InterpretedNormalizer&) = delete;
  InterpretedNormalizer& operator=(const InterpretedNormalizer&) = delete;

  /** Normalises the units; the problem forgets its cached facts when something changed. */
  void apply(Kernel::Problem& prb);
  /** True when some unit was replaced or removed. */
  bool apply(Lib::List<Kernel::Unit*>*& units);
  /** @b cl itself when unchanged, null when it is true, else a new clause. */
  Kernel::Clause* apply(Kernel::Clause* cl);

  /** The predicates true of every value of their sort and the identity conversions. */
  static bool isTrivialInterpretation(Kernel::Theory::Interpretation interp);

  /** A strict or reversed inequality as a (negated, swapped) less-or-equal. */
  struct IneqTranslator
  {
    USE_ALLOCATOR(IneqTranslator);
    IneqTranslator(unsigned src, unsigned tgt, bool swap, bool negate)
      : srcPred(src), tgtPred(tgt), swap(swap), negate(negate)
    {
    }
    unsigned srcPred;
    unsigned tgtPred;
    bool swap;
    bool negate;
  };

  class FunctionTranslator
  {
  public:
    USE_ALLOCATOR(FunctionTranslator);
    explicit FunctionTranslator(unsigned srcFun) : _srcFun(srcFun) {}
    virtual ~FunctionTranslator() {}
    /** The replacement of @b trm, whose top symbol is the source function. */
    virtual Kernel::TermList translate(Kernel::Term* trm) = 0;

  protected:
    unsigned _srcFun;
  };

  /** a - b as a + (-b). */
  class BinaryMinusTranslator : public FunctionTranslator
  {
  public:
    USE_ALLOCATOR(BinaryMinusTranslator);
    BinaryMinusTranslator(unsigned srcFun, unsigned plus, unsigned uminus)
      : FunctionTranslator(srcFun), _plus(plus), _uminus(uminus)
    {
    }
    Kernel::TermList translate(Kernel::Term* trm) override;

  private:
    unsigned _plus;
    unsigned _uminus;
  };

  /** The successor of a as a + 1. */
  class SuccessorTranslator : public FunctionTranslator
  {
  public:
    USE_ALLOCATOR(SuccessorTranslator);
    SuccessorTranslator(unsigned srcFun, unsigned plus, Kernel::TermList one)
      : FunctionTranslator(srcFun), _plus(plus), _one(one)
    {
    }
    Kernel::TermList translate(Kernel::Term* trm) override;

  private:
    unsigned _plus;
    Kernel::TermList _one;
  };

  /** A rounded quotient as the rounding of the exact quotient. */
  class RoundingFunctionTranslator : public FunctionTranslator
  {
  public:
    USE_ALLOCATOR(RoundingFunctionTranslator);
    RoundingFunctionTranslator(unsigned srcFun, unsigned div, unsigned round)
      : FunctionTranslator(srcFun), _div(div), _round(round)
    {
    }
    Kernel::TermList translate(Kernel::Term* trm) override;

  private:
    unsigned _div;
    unsigned _round;
  };

  /** Rewrites the subterms of a literal and then its inequality predicate. */
  class NLiteralTransformer : public Kernel::TermTransformer
  {
  public:
    USE_ALLOCATOR(NLiteralTransformer);
    NLiteralTransformer();
    ~NLiteralTransformer() override;
    NLiteralTransformer(const NLiteralTransformer&) = delete;
    NLiteralTransformer& operator=(const NLiteralTransformer&) = delete;

    Kernel::TermList transformSubterm(Kernel::TermList trm) override;
    /** The literal with its subterms and its inequality translated. */
    Kernel::Literal* apply(Kernel::Literal* lit);

  private:
    friend class InterpretedNormalizer;

    void addIneqTranslator(Kernel::Theory::Interpretation src, Kernel::Theory::Interpretation tgt, bool swap,
                           bool negate);
    void addMinusTranslator(Kernel::Theory::Interpretation src, Kernel::Theory::Interpretation plus,
                            Kernel::Theory::Interpretation uminus);
    void addSuccessorTranslator();
    void addRoundingTranslator(Kernel::Theory::Interpretation src, Kernel::Theory::Interpretation div,
                               Kernel::Theory::Interpretation round);
    void setFunctionTranslator(unsigned fun, FunctionTranslator* translator);

    /** Per predicate number. */
    Lib::DArray<IneqTranslator*> _ineqTransl;
    /** Per function number. */
    Lib::DArray<FunctionTranslator*> _fnTransl;
  };

  /** Rewrites the atoms of a formula with the literal transformer. */
  class NFormulaTransformer : public Kernel::FormulaTransformer
  {
  public:
    explicit NFormulaTransformer(NLiteralTransformer* litTransf) : _litTransf(litTransf) {}

  protected:
    Kernel::Formula* applyLiteral(Kernel::Formula* f) override;

  private:
    NLiteralTransformer* _litTransf;
  };

private:
  NLiteralTransformer* _litTransf;
};

} // namespace Shell

#endif // SHELL_INTERPRETEDNORMALIZER_HPP
