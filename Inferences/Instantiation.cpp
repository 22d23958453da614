// Inferences/Instantiation.cpp
//
// The candidate store, the substitutions that make an interpreted literal
// false, and the enumeration over the candidates: variables are advanced one
// after the other from their first candidate to their last, each keeping its
// last candidate once the next variable moves, so a clause with variables of
// k1, k2, ... candidates gives max(k1, 1) + max(k2, 1) + ... instances rather
// than their product. Every substitution gives one conclusion; nothing is
// filtered or counted.
#include "Inferences/Instantiation.hpp"

#include <algorithm>

#include "Lib/Metaiterators.hpp"
#include "Lib/PersistentIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Theory.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;

// Each map owns the containers it points to, so both are walked and their values deleted one by
// one. The terms inside are only pointed to and are left alone.
Instantiation::~Instantiation()
{
  DHMap<unsigned, TermSet*>::Iterator sets(_sortedCandidatesCheck);
  while (sets.hasNext()) {
    delete sets.next();
  }
  DHMap<unsigned, TermStack*>::Iterator stacks(_sortedCandidates);
  while (stacks.hasNext()) {
    delete stacks.next();
  }
}

void Instantiation::registerClause(Clause* cl)
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    SubtermIterator it((*cl)[i]);
    while (it.hasNext()) {
      TermList st = it.next();
      // The variable test must come first, since term() is meaningful only for a non-variable.
      // Skipping a non-ground term does not skip its arguments, which the iterator still visits:
      // in p(f(X,g(3))) the term f(X,g(3)) is passed over, while g(3) and 3 can still be recorded.
      if (st.isVar() || !st.term()->ground()) {
        continue;
      }
      Term* t = st.term();
      unsigned sort;
      if (!SortHelper::tryGetResultSort(t, sort) || sort == Sorts::SORT_INDIVIDUAL) {
        continue;
      }
      TermSet* set;
      TermStack* stack;
      // A sort enters both maps in the same step, so one found here also has a stack and the get()
      // below succeeds. Any new insertion has to keep the two maps paired.
      if (!_sortedCandidatesCheck.find(sort, set)) {
        set = new TermSet();
        stack = new TermStack();
        _sortedCandidatesCheck.insert(sort, set);
        _sortedCandidates.insert(sort, stack);
      } else {
        stack = _sortedCandidates.get(sort);
      }
      // The set answers membership quickly and the stack keeps the order for enumeration. A
      // repeated term reaches neither, so no candidate is listed twice.
      if (set->contains(t)) {
        continue;
      }
      set->insert(t);
      stack->push(t);
    }
  }
}

VirtualIterator<Term*> Instantiation::getCandidateTerms(Clause*, unsigned, unsigned sort)
{
  TermStack* stack;
  // A sort without registered terms is a normal case: the empty iterator makes
  // AllSubstitutionsIterator leave variables of that sort unbound.
  if (!_sortedCandidates.find(sort, stack)) {
    return VirtualIterator<Term*>::getEmpty();
  }
  return getVirtualIterator(TermStack::Iterator(*stack));
}

Term* Instantiation::tryGetDifferentValue(Term* t)
{
  try {
    // The sort selects the constant type in which one is added: the integer 7 gives 8, the
    // rational 1/2 gives 3/2. A non-numeral such as a + 1, or a term of another sort, leaves the
    // switch and yields null.
    switch (SortHelper::getResultSort(t)) {
    case Sorts::SORT_INTEGER: {
      IntegerConstantType val;
      if (Theory::tryInterpretConstant(t, val)) {
        return Theory::representConstant(val + IntegerConstantType(1));
      }
      break;
    }
    case Sorts::SORT_RATIONAL: {
      RationalConstantType val;
      if (Theory::tryInterpretConstant(t, val)) {
        return Theory::representConstant(val + RationalConstantType(1, 1));
      }
      break;
    }
    case Sorts::SORT_REAL: {
      RealConstantType val;
      if (Theory::tryInterpretConstant(t, val)) {
        return Theory::representConstant(val + RealConstantType(1, 1));
      }
      break;
    }
    default:
      break;
    }
  } catch (ArithmeticException&) {
    // The successor is beyond the numerals' range.
  }
  return nullptr;
}

void Instantiation::tryMakeLiteralFalse(Literal* lit, Stack<Substitution>& subs)
{
  if (!Theory::isInterpretedPredicate(lit)) {
    return;
  }
  switch (Theory::interpretPredicate(lit)) {
  case Theory::EQUAL:
  case Theory::INT_LESSEQ:
  case Theory::RAT_LESSEQ:
  case Theory::REAL_LESSEQ:
    break;
  default:
    return;
  }
  ASS_EQ(lit->arity(), 2u);
  TermList a0 = *lit->nthArgument(0);
  TermList a1 = *lit->nthArgument(1);
  // Exactly one side must be an ordinary variable. Equal answers mean either X = Y or two
  // non-variable sides, and neither offers a binding. With special variables excluded too, the
  // other side is a proper term, so term() below is valid.
  if (a0.isOrdinaryVar() == a1.isOrdinaryVar() || a0.isSpecialVar() || a1.isSpecialVar()) {
    return;
  }
  TermList var = a0.isOrdinaryVar() ? a0 : a1;
  Term* t = (a0.isOrdinaryVar() ? a1 : a0).term();
  VariableIterator vit(t);
  while (vit.hasNext()) {
    // Occurs check: for X = f(X), binding X to f(X) would leave X in the instance, so nothing is
    // pushed.
    if (vit.next() == var) {
      return;
    }
  }
  Substitution plain;
  plain.bind(static_cast<int>(var.var()), t);
  subs.push(plain);
  // X = 3 pushes X -> 3 and then X -> 4. The negative literal X != 3 needs only X -> 3, which
  // turns it into 3 != 3. Where the term has no successor, as in X = f(Y), the plain binding stays
  // alone.
  if (lit->isPositive()) {
    Term* successor = tryGetDifferentValue(t);
    if (successor) {
      Substitution other;
      other.bind(static_cast<int>(var.var()), successor);
      subs.push(other);
    }
  }
}

/**
 * The substitutions over the candidates of a clause's variables. Variables
 * are taken in increasing number; each starts at its first candidate (the one
 * registered last) and, once advanced past its last, keeps that one.
 */
class Instantiation::AllSubstitutionsIterator : public IteratorCore<Substitution> {
public:
  USE_ALLOCATOR(Instantiation::AllSubstitutionsIterator);

  AllSubstitutionsIterator(Clause* cl, Instantiation* inst) : _curr(0)
  {
    DHMap<unsigned, unsigned> sorts;
    SortHelper::collectVariableSorts(cl, sorts);
    Stack<unsigned> vars;
    DHMap<unsigned, unsigned>::Iterator vit(sorts);
    while (vit.hasNext()) {
      unsigned v;
      vit.next(v);
      vars.push(v);
    }
    // Map iteration order is not the variable order, so the numbers are sorted to fix which
    // variable advances first. A ground clause has none, and vars[0] would not exist.
    if (vars.size()) {
      std::sort(&vars[0], &vars[0] + vars.size());
    }
    for (size_t i = 0; i < vars.size(); i++) {
      VarCandidates& vc = _vars.emplace();
      vc.var = vars[i];
      vc.pos = 0;
      // The candidates are copied, so terms registered while this iterator is still being consumed
      // do not shift its positions.
      vc.candidates.loadFromIterator(inst->getCandidateTerms(cl, vars[i], sorts.get(vars[i])));
    }
    // A ground clause yields nothing here. One variable suffices for a substitution, even if it
    // has no candidates and the substitution is empty.
    _done = _vars.isEmpty();
  }

  bool hasNext() override { return !_done; }

  Substitution next() override
  {
    ASS(!_done);
    Substitution res;
    for (size_t i = 0; i < _vars.size(); i++) {
      const VarCandidates& vc = _vars[i];
      if (!vc.candidates.isEmpty()) {
        res.bind(static_cast<int>(vc.var), vc.candidates[vc.pos]);
      }
    }
    // The result is built before this step moves on. With candidates a, b for X and c, d, e for Y,
    // the calls give (a,c), (b,c), (b,c), (b,d), (b,e): 2 + 3 substitutions, the pair (b,c)
    // appearing once as the end of X's run and once as the start of Y's.
    VarCandidates& curr = _vars[_curr];
    if (curr.candidates.isEmpty() || curr.pos + 1 == curr.candidates.size()) {
      _curr++;
      _done = _curr == _vars.size();
    } else {
      curr.pos++;
    }
    return res;
  }

private:
  struct VarCandidates {
    unsigned var;
    size_t pos;
    Stack<Term*> candidates;
  };

  Stack<VarCandidates> _vars;
  // Index of the variable being advanced. Those before it rest on their last candidate, those
  // after it on their first.
  size_t _curr;
  bool _done;
};

struct Instantiation::ResultFn {
  typedef Clause* _ReturnType;
  explicit ResultFn(Clause* premise) : _premise(premise) {}
  // Runs once per substitution, when the caller asks for the next clause. Unbound variables stay
  // in the literals, and the conclusion is one generation older than its premise.
  Clause* operator()(Substitution subst)
  {
    unsigned len = _premise->length();
    Inference* inf = new Inference1(Inference::INSTANTIATION, _premise);
    Clause* res = new (len) Clause(len, _premise->inputType(), inf);
    for (unsigned i = 0; i < len; i++) {
      (*res)[i] = SubstHelper::apply((*_premise)[i], subst);
    }
    res->setAge(_premise->age() + 1);
    return res;
  }
  Clause* _premise;
};

ClauseIterator Instantiation::generateClauses(Clause* premise)
{
  // The stack is shared by all calls and reset by the next one, while the returned iterator is
  // consumed later. The persistent iterator therefore holds the substitutions itself instead of
  // reading this stack.
  static Stack<Substitution> subs;
  subs.reset();
  unsigned len = premise->length();
  for (unsigned i = 0; i < len; i++) {
    tryMakeLiteralFalse((*premise)[i], subs);
  }
  // Read from the top: the last literal's substitutions first, a successor before the plain one.
  VirtualIterator<Substitution> falsifying = getPersistentIterator(Stack<Substitution>::Iterator(subs));
  // The candidates are loaded now, but the substitutions and clauses are made on demand.
  VirtualIterator<Substitution> all(new AllSubstitutionsIterator(premise, this));
  return getVirtualIterator(
      getMappingIterator(getConcatenatedIterator(std::move(falsifying), std::move(all)), ResultFn(premise)));
}

} // namespace Inferences
