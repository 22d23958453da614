// Inferences/Instantiation.hpp
//
// Theory instantiation: ground and partly ground instances of the given
// clause. The engine keeps, per sort other than $i, the distinct ground terms
// of the input clauses as candidates (the loop registers every input clause).
// For a given clause it yields first the instances that make one of its
// interpreted literals X = t or X <= t false (X bound to t and, for a positive
// literal, to the numeral after t), then instances that bind its variables,
// one variable after the other, to the candidates of their sorts. Needs no
// index.
#ifndef INFERENCES_INSTANTIATION_HPP
#define INFERENCES_INSTANTIATION_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Substitution.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
class Term;
} // namespace Kernel

namespace Inferences {

class Instantiation : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(Instantiation);

  Instantiation() {}
  ~Instantiation() override;

  /** Records the ground non-variable subterms of @b cl whose sort is known and not $i. */
  void registerClause(Kernel::Clause* cl);

  /** The candidates of @b sort, the one registered last first; @b cl and @b var do not matter. */
  Lib::VirtualIterator<Kernel::Term*> getCandidateTerms(Kernel::Clause* cl, unsigned var, unsigned sort);

  /** The numeral one greater than @b t, or null when @b t is no numeral or the sum overflows. */
  static Kernel::Term* tryGetDifferentValue(Kernel::Term* t);

  /**
   * For an equality or less-or-equal between a variable X and a term t without
   * X: pushes X -> t' (t' the successor of t, positive literals only, when t
   * has one) and then X -> t onto @b subs. Any other literal pushes nothing.
   */
  void tryMakeLiteralFalse(Kernel::Literal* lit, Lib::Stack<Kernel::Substitution>& subs);

  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  class AllSubstitutionsIterator;
  struct ResultFn;

private:
  typedef Lib::Set<Kernel::Term*> TermSet;
  typedef Lib::Stack<Kernel::Term*> TermStack;

  /** Per sort, for the test whether a term is registered. */
  Lib::DHMap<unsigned, TermSet*> _sortedCandidatesCheck;
  /** Per sort, the same terms in the order of registration. */
  Lib::DHMap<unsigned, TermStack*> _sortedCandidates;
};

} // namespace Inferences

#endif // INFERENCES_INSTANTIATION_HPP
