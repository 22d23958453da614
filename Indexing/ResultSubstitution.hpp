// Indexing/ResultSubstitution.hpp
//
// The substitution that comes with every index query result. Inference code
// instantiates the query side (the queried term or literal and the rest of its
// clause) and the result side (the stored item and the rest of its clause)
// through this one interface, whatever the retrieval computed: a Robinson
// substitution over variable banks (RSProxy), a matcher's bindings, a renaming
// that only keeps the two sides' variables apart, or nothing at all.
#ifndef INDEXING_RESULTSUBSTITUTION_HPP
#define INDEXING_RESULTSUBSTITUTION_HPP

#include "Lib/Allocator.hpp"
#include "Lib/SmartPtr.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

namespace Indexing {

class ResultSubstitution;
typedef Lib::SmartPtr<ResultSubstitution> ResultSubstitutionSP;

class ResultSubstitution {
public:
  virtual ~ResultSubstitution() {}

  virtual Kernel::TermList applyToQuery(Kernel::TermList t);
  virtual Kernel::Literal* applyToQuery(Kernel::Literal* l);
  virtual Kernel::TermList applyToResult(Kernel::TermList t);
  virtual Kernel::Literal* applyToResult(Kernel::Literal* l);

  /** The weight of the application, computed without building it; 0 when not known. */
  virtual unsigned getQueryApplicationWeight(Kernel::TermList) { return 0; }
  virtual unsigned getQueryApplicationWeight(Kernel::Literal*) { return 0; }
  virtual unsigned getResultApplicationWeight(Kernel::TermList) { return 0; }
  virtual unsigned getResultApplicationWeight(Kernel::Literal*) { return 0; }

  /** A result-side term in the query's own terms, for retrievals that bind the result side. */
  virtual Kernel::TermList applyToBoundResult(Kernel::TermList t) { return applyToResult(t); }
  virtual Kernel::Literal* applyToBoundResult(Kernel::Literal* l) { return applyToResult(l); }
  /** True when the query side needs no instantiation after applyToBoundResult. */
  virtual bool isIdentityOnQueryWhenResultBound() { return false; }

  /** A query-side term in the result's own terms, for retrievals that bind the query side. */
  virtual Kernel::TermList applyToBoundQuery(Kernel::TermList t) { return applyToQuery(t); }
  /** True when the result side needs no instantiation after applyToBoundQuery. */
  virtual bool isIdentityOnResultWhenQueryBound() { return false; }

  /** The Robinson substitution behind this object, or null. */
  virtual Kernel::RobSubstitution* tryGetRobSubstitution() { return nullptr; }

  /** A new proxy over @b subst reading the query in @b queryBank and results in @b resultBank. */
  static ResultSubstitutionSP fromSubstitution(Kernel::RobSubstitution* subst, int queryBank, int resultBank);
};

/** A Robinson substitution of its own for a result stream, allocated through Lib::Allocator. */
class StreamRobSubstitution : public Kernel::RobSubstitution {
public:
  USE_ALLOCATOR(StreamRobSubstitution);
};
typedef Lib::SmartPtr<StreamRobSubstitution> StreamRobSubstitutionSP;

/** A view of a Robinson substitution with fixed query and result banks; copies no bindings. */
class RSProxy : public ResultSubstitution {
public:
  USE_ALLOCATOR(RSProxy);

  RSProxy(Kernel::RobSubstitution* subst, int queryBank, int resultBank)
    : _subst(subst), _queryBank(queryBank), _resultBank(resultBank) {}

  Kernel::TermList applyToQuery(Kernel::TermList t) override { return _subst->apply(t, _queryBank); }
  Kernel::Literal* applyToQuery(Kernel::Literal* l) override { return _subst->apply(l, _queryBank); }
  Kernel::TermList applyToResult(Kernel::TermList t) override { return _subst->apply(t, _resultBank); }
  Kernel::Literal* applyToResult(Kernel::Literal* l) override { return _subst->apply(l, _resultBank); }

  unsigned getQueryApplicationWeight(Kernel::TermList t) override
  {
    return static_cast<unsigned>(_subst->getApplicationResultWeight(t, _queryBank));
  }
  unsigned getQueryApplicationWeight(Kernel::Literal* l) override
  {
    return static_cast<unsigned>(_subst->getApplicationResultWeight(l, _queryBank));
  }
  unsigned getResultApplicationWeight(Kernel::TermList t) override
  {
    return static_cast<unsigned>(_subst->getApplicationResultWeight(t, _resultBank));
  }
  unsigned getResultApplicationWeight(Kernel::Literal* l) override
  {
    return static_cast<unsigned>(_subst->getApplicationResultWeight(l, _resultBank));
  }

  Kernel::RobSubstitution* tryGetRobSubstitution() override { return _subst; }

private:
  Kernel::RobSubstitution* _subst;
  int _queryBank;
  int _resultBank;
};

/** The substitution that changes nothing; the program has one. */
class IdentitySubstitution : public ResultSubstitution {
public:
  USE_ALLOCATOR(IdentitySubstitution);

  static ResultSubstitutionSP instance();

  Kernel::TermList applyToQuery(Kernel::TermList t) override { return t; }
  Kernel::Literal* applyToQuery(Kernel::Literal* l) override { return l; }
  Kernel::TermList applyToResult(Kernel::TermList t) override { return t; }
  Kernel::Literal* applyToResult(Kernel::Literal* l) override { return l; }
  bool isIdentityOnQueryWhenResultBound() override { return true; }
};

/**
 * A renaming into one numbering shared by both sides: query variable v is the
 * key 2v, result variable v the key 2v+1, and keys get numbers 0, 1, ... in the
 * order first met, so the two sides never share a variable. Results of queries
 * on propositional predicates carry it: no unification happens there, yet the
 * clauses combined by the inference must not share variables.
 */
class DisjunctQueryAndResultVariablesSubstitution : public ResultSubstitution {
public:
  USE_ALLOCATOR(DisjunctQueryAndResultVariablesSubstitution);

  DisjunctQueryAndResultVariablesSubstitution() {}

  Kernel::TermList applyToQuery(Kernel::TermList t) override;
  Kernel::Literal* applyToQuery(Kernel::Literal* l) override;
  Kernel::TermList applyToResult(Kernel::TermList t) override;
  Kernel::Literal* applyToResult(Kernel::Literal* l) override;
  bool isIdentityOnQueryWhenResultBound() override { return true; }

  /** The variable mapper of one side. */
  class Applicator {
  public:
    Applicator(bool querySide, Kernel::Renaming& renaming) : _querySide(querySide), _renaming(renaming) {}
    Kernel::TermList apply(unsigned var);

  private:
    bool _querySide;
    Kernel::Renaming& _renaming;
  };

private:
  Kernel::TermList applyTerm(Kernel::TermList t, bool querySide);
  Kernel::Literal* applyLiteral(Kernel::Literal* l, bool querySide);

  Kernel::Renaming _renaming;
};

} // namespace Indexing

#endif // INDEXING_RESULTSUBSTITUTION_HPP
