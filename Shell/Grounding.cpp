// Shell/Grounding.cpp
//
// The enumeration is an odometer over the variables of a clause in the order
// of their first occurrence, the last one changing fastest; it works in place
// and allocates nothing per instance. Instances are built through the generic
// substitution, so parts without variables are reused and everything new is
// shared.
#include "Shell/Grounding.hpp"

#include "Lib/Environment.hpp"
#include "Lib/ListBuilder.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::BaseType;
using Kernel::Clause;
using Kernel::FunctionType;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;
using Kernel::Sorts;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Unit;
using Lib::env;
using Lib::Stack;

namespace {

/** The result sort of constant @b f, as its type gives it ($o for a predicate type). */
unsigned constantSort(unsigned f)
{
  BaseType* type = env.signature->functionSymbol(f)->fnType();
  return type->isFunctionType() ? static_cast<FunctionType*>(type)->result()
                                : static_cast<unsigned>(Sorts::SORT_FORMULA);
}

// The length goes to the allocation because a clause stores its literals with itself, and the
// slots are filled after construction in the order of the list. The inference has no premises, so
// the result counts as an axiom without parents.
Clause* axiomClause(std::initializer_list<Literal*> lits)
{
  unsigned len = static_cast<unsigned>(lits.size());
  Clause* cl = new (len) Clause(len, Unit::AXIOM, new Inference(Inference::EQUALITY_AXIOM));
  unsigned i = 0;
  for (Literal* l : lits) {
    (*cl)[i++] = l;
  }
  return cl;
}

} // namespace

// ---------------------------------------------------------------------------
// The assignments

Grounding::GroundingApplicator::GroundingApplicator() : _varCount(0), _beginning(true), _emptyProduct(false)
{
  // Each sort known now gets a stack, even an empty one, so that a sort number can index _domains
  // directly. The constants are then visited by rising symbol number, which fixes the order in
  // which assignments are enumerated.
  unsigned sortCnt = env.sorts->sortCount();
  for (unsigned s = 0; s < sortCnt; s++) {
    _domains.push(Stack<Term*>());
  }
  unsigned fnCnt = env.signature->functionCount();
  for (unsigned f = 0; f < fnCnt; f++) {
    if (env.signature->functionArity(f) != 0) {
      continue;
    }
    unsigned sort = constantSort(f);
    if (sort < sortCnt) {
      _domains[sort].push(Term::create(f, 0, nullptr));
    }
  }
}

const Stack<Term*>& Grounding::GroundingApplicator::domain(unsigned sort) const
{
  // The empty stack is a member and not a temporary because initForClause keeps the address of
  // whatever is returned here.
  return sort < _domains.size() ? _domains[sort] : _emptyDomain;
}

void Grounding::GroundingApplicator::initForClause(Clause* cl)
{
  // The map is shared by all calls to avoid building it anew, so it has to be emptied before the
  // sorts of this clause are collected.
  static Lib::DHMap<unsigned, unsigned> varSorts;
  varSorts.reset();
  Kernel::SortHelper::collectVariableSorts(cl, varSorts);

  _variableIndex.reset();
  _varCount = 0;
  _emptyProduct = false;
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    Kernel::VariableIterator vit((*cl)[i]);
    while (vit.hasNext()) {
      TermList v = vit.next();
      if (!v.isOrdinaryVar()) {
        continue;
      }
      unsigned* pos;
      // getValuePtr reports true when the variable was not yet in the map, so a later occurrence
      // keeps its first position. For p(X5,X2,X5), X5 gets position 0, X2 gets position 1 and
      // _varCount ends at 2.
      if (_variableIndex.getValuePtr(v.var(), pos)) {
        *pos = static_cast<unsigned>(_varCount++);
      }
    }
  }

  // The arrays may stay longer than this clause needs after an earlier, larger one, so _varCount
  // and not their size bounds the positions in use.
  _assignment.ensure(static_cast<size_t>(_varCount));
  _varDomains.ensure(static_cast<size_t>(_varCount));
  Lib::DHMap<unsigned, unsigned>::Iterator it(_variableIndex);
  while (it.hasNext()) {
    unsigned var;
    unsigned pos = it.next(var);
    // The individual sort stands in for a variable that has no entry in the sort map.
    unsigned sort = Sorts::SORT_INDIVIDUAL;
    varSorts.find(var, sort);
    const Stack<Term*>& dom = domain(sort);
    // Keeping a pointer into _domains works because that stack grows in the constructor alone, so
    // its elements do not move afterwards.
    _varDomains[pos] = &dom;
    _assignment[pos] = 0;
    if (dom.isEmpty()) {
      _emptyProduct = true;
    }
  }
  _beginning = true;
}

// With two variables over domains of 2 and 3 constants the indexes run (0,0), (0,1), (0,2), (1,0),
// (1,1), (1,2), and the seventh call returns false. By then the indexes are back at 0 and a
// further call would start counting again, so the caller has to stop at the first false.
bool Grounding::GroundingApplicator::newAssignment()
{
  if (_beginning) {
    _beginning = false;
    // A ground clause has its one instance; a variable without constants leaves none.
    return !_emptyProduct;
  }
  int i = _varCount - 1;
  while (i >= 0) {
    unsigned pos = static_cast<unsigned>(i);
    // Adding 1 on the left, rather than subtracting 1 from the size, keeps the unsigned comparison
    // right for an empty domain.
    if (_assignment[pos] + 1 < _varDomains[pos]->size()) {
      _assignment[pos]++;
      return true;
    }
    _assignment[pos] = 0;
    i--;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Instances

Grounding::ClauseList* Grounding::ground(Clause* cl)
{
  // The applicator is both the generator and the substitution: each newAssignment changes what its
  // apply returns for the same variable. The number of instances is the product of the domain
  // sizes, so three variables over 10 constants each give 1000 clauses.
  GroundingApplicator& gen = _substitutionSource;
  gen.initForClause(cl);
  ClauseList* res = nullptr;
  unsigned len = cl->length();
  while (gen.newAssignment()) {
    // An instance records the clause it came from as its parent and keeps its length, input type
    // and age. Equal literals are not merged: p(X) | p(Y) with both variables at a gives p(a)
    // twice.
    Clause* inst = new (len) Clause(len, cl->inputType(), new Inference1(Inference::GROUNDING, cl));
    inst->setAge(cl->age());
    for (unsigned i = 0; i < len; i++) {
      (*inst)[i] = Kernel::SubstHelper::apply((*cl)[i], gen);
    }
    res = ClauseList::push(inst, res);
  }
  return res;
}

Grounding::ClauseList* Grounding::simplyGround(Lib::VirtualIterator<Clause*> clauses)
{
  // One grounder serves the whole sequence, so the constants are collected once, and constants
  // added to the signature during the loop would not be used.
  Grounding grounding;
  Lib::ListBuilder<Clause*> res;
  while (clauses.hasNext()) {
    res.append(grounding.ground(clauses.next()));
  }
  return res.list();
}

// The search stops at the first hit, leaving the rest of the iterator unread, and functor is
// written only when the result is true.
bool Grounding::findFunctionWithArguments(Lib::VirtualIterator<Clause*> clauses, unsigned& functor)
{
  while (clauses.hasNext()) {
    Clause* cl = clauses.next();
    for (unsigned i = 0; i < cl->length(); i++) {
      Kernel::NonVariableIterator it((*cl)[i]);
      while (it.hasNext()) {
        Term* t = it.next().term();
        if (t->arity() > 0) {
          functor = t->functor();
          return true;
        }
      }
    }
  }
  return false;
}

// The signature is scanned first, then the variables of the clauses are checked against the
// result.
unsigned Grounding::addMissingConstants(Lib::VirtualIterator<Clause*> clauses)
{
  unsigned sortCnt = env.sorts->sortCount();
  Lib::DArray<bool> hasConstant(sortCnt);
  for (unsigned s = 0; s < sortCnt; s++) {
    hasConstant[s] = false;
  }
  unsigned fnCnt = env.signature->functionCount();
  for (unsigned f = 0; f < fnCnt; f++) {
    if (env.signature->functionArity(f) == 0) {
      unsigned sort = constantSort(f);
      if (sort < sortCnt) {
        hasConstant[sort] = true;
      }
    }
  }

  unsigned added = 0;
  Lib::DHMap<unsigned, unsigned> varSorts;
  while (clauses.hasNext()) {
    varSorts.reset();
    Kernel::SortHelper::collectVariableSorts(clauses.next(), varSorts);
    Lib::DHMap<unsigned, unsigned>::Iterator it(varSorts);
    while (it.hasNext()) {
      unsigned sort = it.next();
      if (sort < sortCnt && !hasConstant[sort]) {
        unsigned c = env.signature->addFreshFunction(0, "sG");
        // The type has to be set, since constantSort reads it to decide which domain the new
        // constant joins when a grounder is made.
        env.signature->functionSymbol(c)->setType(BaseType::makeType0(sort));
        // Marking the sort at once keeps a second variable of it, in this clause or a later one,
        // from getting another constant.
        hasConstant[sort] = true;
        added++;
      }
    }
  }
  return added;
}

// ---------------------------------------------------------------------------
// Equality axioms

void Grounding::getLocalEqualityAxioms(unsigned sort, bool otherAxioms, ClauseList*& list)
{
  // The three-literal clause is x0 != x1 | x0 != x2 | x2 = x1. Putting x0 for x1 and using
  // reflexivity leaves x0 != x2 | x2 = x0, which is symmetry; together with symmetry the clause
  // gives transitivity.
  TermList x0 = TermList::makeVar(0);
  TermList x1 = TermList::makeVar(1);
  TermList x2 = TermList::makeVar(2);
  list = ClauseList::push(axiomClause({Literal::createEquality(true, x0, x0, sort)}), list);
  if (otherAxioms) {
    list = ClauseList::push(axiomClause({Literal::createEquality(false, x0, x1, sort),
                                         Literal::createEquality(false, x0, x2, sort),
                                         Literal::createEquality(true, x2, x1, sort)}),
                            list);
  }
}

Grounding::ClauseList* Grounding::getEqualityAxioms(bool otherAxioms)
{
  ClauseList* res = nullptr;
  unsigned sortCnt = env.sorts->sortCount();
  for (unsigned s = 0; s < sortCnt; s++) {
    getLocalEqualityAxioms(s, otherAxioms, res);
  }
  if (!otherAxioms) {
    return res;
  }

  Stack<TermList> args;
  unsigned predCnt = env.signature->predicateCount();
  for (unsigned p = 1; p < predCnt; p++) {
    unsigned arity = env.signature->predicateArity(p);
    if (arity == 0) {
      continue;
    }
    BaseType* type = env.signature->predicateSymbol(p)->predType();
    args.reset();
    for (unsigned j = 0; j < arity; j++) {
      // Variables 0 and 1 are kept for the argument that changes, so the unchanged ones start at
      // 2.
      args.push(TermList::makeVar(j + 2));
    }
    // One clause is made per argument position. For a p of arity 2, position 0 gives x0 != x1 |
    // ~p(x0,x3) | p(x1,x3) and position 1 gives x0 != x1 | ~p(x2,x0) | p(x2,x1). Changes in
    // several arguments follow by chaining these clauses.
    for (unsigned j = 0; j < arity; j++) {
      Literal* eq = Literal::createEquality(false, TermList::makeVar(0), TermList::makeVar(1), type->arg(j));
      args[j] = TermList::makeVar(0);
      Literal* before = Literal::create(p, arity, false, false, &args[0]);
      args[j] = TermList::makeVar(1);
      Literal* after = Literal::create(p, arity, true, false, &args[0]);
      // Puts the position's own variable back, as the next round changes a different argument in
      // the same array.
      args[j] = TermList::makeVar(j + 2);
      res = ClauseList::push(axiomClause({eq, before, after}), res);
    }
  }
  return res;
}

} // namespace Shell
