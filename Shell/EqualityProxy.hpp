// Shell/EqualityProxy.hpp
//
// The equality proxy takes equality out of a clausified problem: every equality
// of a sort becomes a literal of that sort's proxy predicate, and axioms make the
// proxy reflexive and, by mode, symmetric, transitive and a congruence. Each
// proxy predicate has a definition (proxy <=> equality) that is never part of
// the problem but is the recorded premise of every replacement and axiom.
//
// The proxy predicates are process-wide: instance generation keeps replacing
// equalities in derived clauses with the predicates the preprocessing made, so
// the tables are class statics that only ever grow.
#ifndef SHELL_EQUALITYPROXY_HPP
#define SHELL_EQUALITYPROXY_HPP

#include "Lib/Array.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

namespace Kernel {
class BaseType;
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class EqualityProxy
{
public:
  typedef Lib::List<Kernel::Unit*> UnitList;
  /** Function symbols a problem took out, keyed by symbol, with their defining equality. */
  typedef Lib::DHMap<unsigned, Kernel::Literal*> EliminatedFunctions;

  explicit EqualityProxy(Options::EqualityProxy opt) : _opt(opt) {}

  /** Replaces the equalities of a clausified problem and adds the proxy axioms. */
  void apply(Kernel::Problem& prb);
  /** The same on a bare unit list, without touching any problem flag. */
  void apply(UnitList*& units);
  /** @b cl with every equality replaced by its proxy literal; @b cl itself when it has none. */
  Kernel::Clause* apply(Kernel::Clause* cl);
  /** The proxy literal of an equality; any other literal as it is. */
  Kernel::Literal* apply(Kernel::Literal* lit);

  Kernel::Literal* makeProxyLiteral(bool polarity, Kernel::TermList arg0, Kernel::TermList arg1, unsigned sort);
  /** The proxy predicate of @b sort, made on first request. */
  unsigned getProxyPredicate(unsigned sort);
  bool haveProxyPredicate(unsigned sort) const;

private:
  /** Replaces the equalities of @b units and adds the axioms; @b eliminated may be null. */
  void apply(UnitList*& units, const EliminatedFunctions* eliminated);
  /** Puts the axioms of the mode in front of @b units; none names a function of @b eliminated. */
  void addAxioms(UnitList*& units, const EliminatedFunctions* eliminated);
  void addLocalAxioms(UnitList*& units, unsigned sort);
  void addCongruenceAxioms(UnitList*& units, const EliminatedFunctions* eliminated);
  Kernel::Clause* createEqProxyAxiom(const Lib::Stack<Kernel::Literal*>& literals);
  /**
   * The literals ~sQ(X(2i), X(2i+1)) for the first @b cnt arguments of @b type
   * and the two argument lists; with @b skipSortsWithoutEquality a sort without
   * a proxy predicate gets X(2i) on both sides. True when some literal was made.
   */
  bool getArgumentEqualityLiterals(unsigned cnt, Lib::Stack<Kernel::Literal*>& lits,
                                   Lib::Stack<Kernel::TermList>& vars1, Lib::Stack<Kernel::TermList>& vars2,
                                   Kernel::BaseType* symbolType, bool skipSortsWithoutEquality);

  Options::EqualityProxy _opt;

  static Lib::ZIArray<unsigned> s_proxyPredicates;
  static Lib::DHMap<unsigned, unsigned> s_proxyPredicateSorts;
  static Lib::ZIArray<Kernel::Unit*> s_proxyPremises;
};

} // namespace Shell

#endif // SHELL_EQUALITYPROXY_HPP
