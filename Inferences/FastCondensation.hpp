// Inferences/FastCondensation.hpp
//
// Cheap condensation: a literal L of a clause C goes when it matches onto
// another literal of C by a substitution that binds only variables occurring
// in L alone. That substitution leaves the rest of C as it is, so it maps C
// onto C without L, which therefore subsumes C; no subsumption test is needed.
// One call removes at most one literal.
#ifndef INFERENCES_FASTCONDENSATION_HPP
#define INFERENCES_FASTCONDENSATION_HPP

#include "Lib/DHMap.hpp"

#include "Kernel/Term.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class FastCondensation : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(FastCondensation);

  FastCondensation() {}
  /** @b cl itself, or @b cl without one literal; never null. */
  Kernel::Clause* simplify(Kernel::Clause* cl) override;

  /**
   * The binder of one match attempt: a variable of the clause's other literals
   * must stay itself; a variable of the matched literal alone may be bound,
   * consistently.
   */
  class CondensationBinder
  {
  public:
    CondensationBinder() : _varLits(nullptr) {}
    /** Maps each variable to the position of its only literal, or -1 when it occurs in several. */
    void init(Lib::DHMap<unsigned, int>* varLits) { _varLits = varLits; }
    void reset() { _bindings.reset(); }
    bool bind(unsigned var, Kernel::TermList term);
    void bindSpecial(unsigned, Kernel::TermList) {}

  private:
    Lib::DHMap<unsigned, int>* _varLits;
    Lib::DHMap<unsigned, Kernel::TermList> _bindings;
  };
};

} // namespace Inferences

#endif // INFERENCES_FASTCONDENSATION_HPP
