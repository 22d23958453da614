// Kernel/Grounder.cpp
//
// The literal-to-SAT-variable map of the grounders and their two normalisations.
#include "Kernel/Grounder.hpp"

#include <algorithm>

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace Kernel {

using SAT::SATClause;
using SAT::SATLiteral;
using SAT::SATLiteralStack;

namespace {

// One buffer shared by the clause-building methods. Each of them resets it before filling it, so
// its contents last only until the next clause is grounded.
SATLiteralStack& groundLiterals()
{
  static SATLiteralStack gndLits;
  return gndLits;
}

} // namespace

// Expects a literal that normalize has already handled. The map is keyed by the positive form
// alone, so p(X0) and its negation find the same entry and differ only in the sign of the returned
// SAT literal.
SATLiteral Grounder::groundNormalized(Literal* lit)
{
  bool positive = lit->isPositive();
  Literal* pos = positive ? lit : Literal::complementaryLiteral(lit);
  unsigned* var;
  // A true result means the key was just inserted and its slot holds no variable yet. An existing
  // entry keeps its number, which is what makes equal normalised literals share a variable.
  if (_literalVars.getValuePtr(pos, var)) {
    *var = _solver->newVar();
  }
  return SATLiteral(*var, positive ? 1 : 0);
}

// Works on a copy of the clause's literals, because normalize rewrites its array in place and the
// clause must stay as it is. New literals are appended to acc without clearing it, so callers
// wanting only this clause reset it first.
void Grounder::groundNonProp(Clause* cl, SATLiteralStack& acc, bool recordSources, Literal** normLits)
{
  static Lib::DArray<Literal*> lits;
  unsigned len = cl->length();
  if (!normLits) {
    if (lits.size() < len) {
      lits.ensure(len);
    }
    // An empty clause has no element to point at, so it passes null; the loops and normalize then
    // run over zero literals.
    normLits = len ? &lits[0] : nullptr;
  }
  for (unsigned i = 0; i < len; i++) {
    normLits[i] = (*cl)[i];
  }
  normalize(len, normLits);
  for (unsigned i = 0; i < len; i++) {
    SATLiteral sl = groundNormalized(normLits[i]);
    if (recordSources) {
      // The source is the literal as it stood, not its normalised form.
      _solver->recordSource(sl.var(), (*cl)[i]);
    }
    acc.push(sl);
  }
}

SATClause* Grounder::groundNonProp(Clause* cl, bool recordSources, Literal** normLits)
{
  SATLiteralStack& gndLits = groundLiterals();
  gndLits.reset();
  groundNonProp(cl, gndLits, recordSources, normLits);
  return SATClause::fromStack(gndLits);
}

SATClause* Grounder::ground(Clause* cl, bool recordSources)
{
  if (!cl->noSplits()) {
    NOT_IMPLEMENTED;
  }
  SATLiteralStack& gndLits = groundLiterals();
  gndLits.reset();
  groundNonProp(cl, gndLits, recordSources, nullptr);
  SATClause* res = SATClause::fromStack(gndLits);
  res->setInference(new SAT::FOConversionInference(cl));
  return res;
}

// The literal is normalised without clause context, so under joint renumbering it can get another
// variable than it does inside a clause. In p(X2) | q(X5,X2) the literal p sorts first and X2 is
// numbered before X5, whereas q(X5,X2) alone does not see p.
SATLiteral Grounder::groundLiteral(Literal* lit, bool recordSources)
{
  Literal* norm = lit;
  normalize(1, &norm);
  SATLiteral res = groundNormalized(norm);
  if (recordSources) {
    _solver->recordSource(res.var(), lit);
  }
  return res;
}

IGGrounder::IGGrounder(SAT::SATSolver* solver) : Grounder(solver), _collapseTarget(TermList::makeVar(0)) {}

Literal* IGGrounder::collapseVars(Literal* lit)
{
  CollapsingApplicator applicator(_collapseTarget);
  return SubstHelper::apply(lit, applicator);
}

// Each literal is collapsed independently, so their order does not matter: p(X1,X2) and p(X3,X3)
// both become p(X0,X0).
void IGGrounder::normalize(unsigned literalCount, Literal** literals)
{
  CollapsingApplicator applicator(_collapseTarget);
  for (unsigned i = 0; i < literalCount; i++) {
    literals[i] = SubstHelper::apply(literals[i], applicator);
  }
}

bool GlobalSubsumptionGrounder::OrderNormalizingComparator::operator()(unsigned a, unsigned b) const
{
  Literal* l1 = _literals[a];
  Literal* l2 = _literals[b];
  // std::sort needs an irreflexive order, and a clause position may also be compared with itself.
  if (l1 == l2) {
    return false;
  }
  // vars() counts a two-variable equality as 2 (its count field holds the sort).
  if (l1->vars() != l2->vars()) {
    return l1->vars() < l2->vars();
  }
  if (l1->weight() != l2->weight()) {
    return l1->weight() < l2->weight();
  }
  // Doubling the functor leaves the low bit for polarity: functor 3 gives 6 or 7 and functor 4
  // starts at 8, so polarity only decides between equal functors.
  unsigned h1 = 2 * l1->functor() + l1->polarity();
  unsigned h2 = 2 * l2->functor() + l2->polarity();
  if (h1 != h2) {
    return h1 < h2;
  }
  // Only literals with the same functor and polarity get here, and their first disagreement
  // decides: a variable goes before a term, two variables compare by number, two terms by functor.
  static DisagreementSetIterator dsit;
  dsit.reset(l1, l2, false);
  if (!dsit.hasNext()) {
    return false;
  }
  std::pair<TermList, TermList> diff = dsit.next();
  TermList s = diff.first;
  TermList t = diff.second;
  if (s.isVar() != t.isVar()) {
    return s.isVar();
  }
  if (s.isVar()) {
    return s.var() < t.var();
  }
  return s.term()->functor() < t.term()->functor();
}

void GlobalSubsumptionGrounder::normalize(unsigned literalCount, Literal** literals)
{
  if (!_normalizationOn || literalCount == 0) {
    return;
  }
  if (literalCount == 1) {
    literals[0] = Renaming::normalize(literals[0]);
    return;
  }
  // Positions are sorted instead of the literals, since groundNonProp pairs entry i of the array
  // with literal i of the clause.
  static Lib::Stack<unsigned> litOrder;
  litOrder.reset();
  for (unsigned i = 0; i < literalCount; i++) {
    litOrder.push(i);
  }
  std::sort(&litOrder[0], &litOrder[0] + literalCount, OrderNormalizingComparator(literals));
  // One renaming serves the whole clause, so a variable shared by several literals gets the same
  // new number in each. Resetting it drops the numbering of the previous clause.
  static Renaming normalizer;
  normalizer.reset();
  for (unsigned i = 0; i < literalCount; i++) {
    unsigned pos = litOrder[i];
    normalizer.normalizeVariables(literals[pos]);
    literals[pos] = normalizer.apply(literals[pos]);
  }
}

} // namespace Kernel
