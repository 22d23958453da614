// Shell/SymCounter.hpp
//
// Occurrence counts of the predicate and function symbols of a unit list:
// per predicate its positive, negative and both-polarity occurrences, per
// function its occurrences. The normaliser orders literals and terms by these
// counts. The tables are sized from the signature when the counter is made;
// symbols added later are not counted. Terms and formulas are walked with
// explicit work stacks, so deep input costs no call-stack depth.
#ifndef SHELL_SYMCOUNTER_HPP
#define SHELL_SYMCOUNTER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"

namespace Kernel {
class Clause;
class Formula;
class Literal;
class Signature;
class TermList;
class Unit;
}

namespace Shell {

class SymCounter
{
public:
  class Pred
  {
  public:
    Pred() : _pocc(0), _nocc(0), _docc(0) {}
    /** Adds @b add to the positive (polarity 1), negative (-1) or both-polarity (0) count. */
    void add(int polarity, int add);
    int pocc() const { return _pocc; }
    int nocc() const { return _nocc; }
    int docc() const { return _docc; }

  private:
    int _pocc;
    int _nocc;
    int _docc;
  };

  class Fun
  {
  public:
    Fun() : _occ(0) {}
    void add(int add) { _occ += add; }
    int occ() const { return _occ; }

  private:
    int _occ;
  };

  explicit SymCounter(Kernel::Signature& sig);
  ~SymCounter();
  SymCounter(const SymCounter&) = delete;
  SymCounter& operator=(const SymCounter&) = delete;

  void count(Lib::List<Kernel::Unit*> const* units, int add);
  void count(Kernel::Unit const* unit, int add);
  void count(Kernel::Clause const* clause, int add);
  /** Counts the literal at @b polarity, negated when the literal is negative. */
  void count(Kernel::Literal const* lit, int polarity, int add);
  /** Every non-variable term of the argument list starting at @b ts, to any depth. */
  void count(Kernel::TermList const* ts, int add);
  void count(Kernel::Formula const* f, int polarity, int add);
  void count(Kernel::Formula const* f, int add);

  /** The counts of predicate @b p; null for a predicate made after the counter. */
  const Pred* getPred(unsigned p) const { return p < _noOfPreds ? &_preds[p] : nullptr; }
  const Fun* getFun(unsigned f) const { return f < _noOfFuns ? &_funs[f] : nullptr; }

private:
  unsigned _noOfPreds;
  unsigned _noOfFuns;
  Pred* _preds;
  Fun* _funs;
};

} // namespace Shell

#endif // SHELL_SYMCOUNTER_HPP
