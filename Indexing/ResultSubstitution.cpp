// Indexing/ResultSubstitution.cpp
//
// The base behaviour of result substitutions (the plain applications are not
// provided and throw), the Robinson-substitution proxy factory, the shared
// identity substitution and the renaming that keeps query and result
// variables apart.
#include "Indexing/ResultSubstitution.hpp"

#include "Lib/Exception.hpp"

#include "Kernel/SubstHelper.hpp"

namespace Indexing {

using namespace Kernel;

// The plain applications name a fixed place: callers that reach them asked a
// substitution for a side it cannot instantiate.
static const char* const RESULT_SUBSTITUTION_SOURCE = "./Indexing/ResultSubstitution";

TermList ResultSubstitution::applyToQuery(TermList)
{
  throw Lib::NotImplementedException(RESULT_SUBSTITUTION_SOURCE, 35);
}

Literal* ResultSubstitution::applyToQuery(Literal*)
{
  throw Lib::NotImplementedException(RESULT_SUBSTITUTION_SOURCE, 36);
}

TermList ResultSubstitution::applyToResult(TermList)
{
  throw Lib::NotImplementedException(RESULT_SUBSTITUTION_SOURCE, 37);
}

Literal* ResultSubstitution::applyToResult(Literal*)
{
  throw Lib::NotImplementedException(RESULT_SUBSTITUTION_SOURCE, 38);
}

ResultSubstitutionSP ResultSubstitution::fromSubstitution(RobSubstitution* subst, int queryBank, int resultBank)
{
  return ResultSubstitutionSP(new RSProxy(subst, queryBank, resultBank));
}

ResultSubstitutionSP IdentitySubstitution::instance()
{
  // One object and one counter for the whole run; every call adds a reference.
  static ResultSubstitutionSP inst(new IdentitySubstitution());
  return inst;
}

TermList DisjunctQueryAndResultVariablesSubstitution::Applicator::apply(unsigned var)
{
  unsigned key = 2 * var + (_querySide ? 0 : 1);
  // Numbered in order of first use even while the numbering looks like the identity.
  return Renaming::Applicator(&_renaming).apply(key);
}

TermList DisjunctQueryAndResultVariablesSubstitution::applyTerm(TermList t, bool querySide)
{
  Applicator app(querySide, _renaming);
  if (t.isOrdinaryVar()) {
    return app.apply(t.var());
  }
  if (t.isSpecialVar()) {
    return t;
  }
  return SubstHelper::apply(t, app);
}

Literal* DisjunctQueryAndResultVariablesSubstitution::applyLiteral(Literal* l, bool querySide)
{
  Applicator app(querySide, _renaming);
  return SubstHelper::apply(l, app);
}

TermList DisjunctQueryAndResultVariablesSubstitution::applyToQuery(TermList t) { return applyTerm(t, true); }
Literal* DisjunctQueryAndResultVariablesSubstitution::applyToQuery(Literal* l) { return applyLiteral(l, true); }
TermList DisjunctQueryAndResultVariablesSubstitution::applyToResult(TermList t) { return applyTerm(t, false); }
Literal* DisjunctQueryAndResultVariablesSubstitution::applyToResult(Literal* l) { return applyLiteral(l, false); }

} // namespace Indexing
