// Kernel/Term.cpp
//
// Headers, creation, destruction, hashing, text form and the queries that look
// into whole terms. Creation hands every term whose arguments are all variables
// or shared terms to the sharing table; everything else stays non-shared and
// belongs to its builder. Walks are iterative over explicit stacks; the ones that
// keep their stacks in function-local statics are not re-entrant.
#include "Kernel/Term.hpp"

#include <ostream>
#include <utility>

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Set.hpp"

#include "Indexing/TermSharing.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaVarIterator.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Substitution.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/TermText.hpp"

#include "Shell/Options.hpp"

namespace Kernel {

using Lib::env;

static_assert(sizeof(TermList) == 8, "a term position is one word");
static_assert(sizeof(Term) == 24, "header: four 32-bit words and the info word");
static_assert(sizeof(Literal) == sizeof(Term), "literals have the layout of terms");

// ---------------------------------------------------------------- headers

Term::Term()
  : _functor(0), _arity(0), _color(COLOR_TRANSPARENT), _hasInterpretedConstants(0), _isTwoVarEquality(0),
    _reservedBit(0), _weight(0), _vars(0)
{
  // The reserved upper half of the info word is cleared; nothing reads it.
  _args[0]._content = TermList::TAG_EMPTY | (static_cast<uint64_t>(DISTINCT_VARS_UNKNOWN) << DISTINCT_VARS_SHIFT);
}

Term::Term(const Term& t)
  : _functor(t._functor), _arity(t._arity), _color(COLOR_TRANSPARENT), _hasInterpretedConstants(0),
    _isTwoVarEquality(0), _reservedBit(0), _weight(0), _vars(0)
{
  // Tag, polarity, commutativity, the literal flag and the reserved bits come
  // from the source; sharing and the cached facts do not.
  uint64_t info = t.info();
  info &= ~(static_cast<uint64_t>(1) << SHARED_BIT);
  info &= ~(ORDER_MASK << ORDER_SHIFT);
  info |= DISTINCT_VARS_MASK << DISTINCT_VARS_SHIFT;
  _args[0]._content = info;
}

void* Term::operator new(size_t size, unsigned arity, size_t preData)
{
  size_t total = preData + size + arity * sizeof(TermList);
  char* block = static_cast<char*>(ALLOC_KNOWN(total, "Term"));
  return block + preData;
}

void Term::operator delete(void* obj, unsigned arity, size_t preData)
{
  char* block = static_cast<char*>(obj) - preData;
  DEALLOC_KNOWN(block, preData + sizeof(Term) + arity * sizeof(TermList), "Term");
}

void Term::checkNotSpecial(const Term* t)
{
  if (t->isSpecial()) {
    INVALID_OPERATION("A special term cannot be rebuilt without its special data");
  }
}

// ---------------------------------------------------------------- creation

namespace {

/** Copies @b arity arguments from an array in source order; whether all are safe. */
bool fillArguments(Term* t, unsigned arity, const TermList* args)
{
  bool share = true;
  TermList* ts = t->args();
  for (unsigned i = 0; i < arity; i++) {
    *ts = args[i];
    share = share && args[i].isSafe();
    ts = ts->next();
  }
  return share;
}

/** Copies the argument words of @b src into the fresh (unfilled) @b dest of the same arity. */
void copyArguments(Term* dest, const Term* src)
{
  const TermList* from = src->args();
  TermList* to = dest->args();
  for (unsigned i = src->arity(); i > 0; i--) {
    *to = *from;
    to = to->next();
    from = from->next();
  }
}

} // namespace

Term* Term::create(unsigned functor, unsigned arity, const TermList* args)
{
  // Everything that walks a term takes its symbol's arity for the argument count.
  ASS_EQ(arity, env.signature->functionArity(functor));
  Term* s = new (arity) Term();
  s->_functor = functor;
  s->_arity = arity;
  if (fillArguments(s, arity, args)) {
    return env.sharing->insert(s);
  }
  return s;
}

Term* Term::create(Term* t, const TermList* args)
{
  checkNotSpecial(t);
  unsigned arity = t->arity();
  Term* s = new (arity) Term(*t);
  if (fillArguments(s, arity, args)) {
    return env.sharing->insert(s);
  }
  return s;
}

Term* Term::create1(unsigned functor, TermList arg)
{
  return create(functor, 1, &arg);
}

Term* Term::create2(unsigned functor, TermList first, TermList second)
{
  TermList args[2] = { first, second };
  return create(functor, 2, args);
}

Term* Term::createConstant(const vstring& name)
{
  bool added;
  unsigned functor = env.signature->addFunction(name, 0, added);
  return create(functor, 0, nullptr);
}

Term* Term::createNonShared(Term* t, const TermList* args)
{
  checkNotSpecial(t);
  unsigned arity = t->arity();
  Term* s = new (arity) Term(*t);
  fillArguments(s, arity, args);
  return s;
}

Term* Term::createNonShared(Term* t)
{
  checkNotSpecial(t);
  unsigned arity = t->arity();
  Term* s = new (arity) Term(*t);
  TermList placeholder = TermList::makeSpecialVar(0);
  TermList* ts = s->args();
  for (unsigned i = 0; i < arity; i++, ts = ts->next()) {
    *ts = placeholder;
  }
  return s;
}

Term* Term::cloneNonShared(Term* t)
{
  checkNotSpecial(t);
  unsigned arity = t->arity();
  Term* s = new (arity) Term(*t);
  copyArguments(s, t);
  return s;
}

Term* Term::createITE(Formula* condition, TermList thenBranch, TermList elseBranch)
{
  Term* s = new (2, SPECIAL_DATA_SIZE) Term();
  s->_functor = SF_ITE;
  s->_arity = 2;
  s->getSpecialData()->_iteData.condition = condition;
  *s->nthArgument(0) = thenBranch;
  *s->nthArgument(1) = elseBranch;
  return s;
}

Term* Term::createLet(unsigned functor, Lib::List<int>* variables, TermList binding, TermList body)
{
  Term* s = new (1, SPECIAL_DATA_SIZE) Term();
  s->_functor = SF_LET;
  s->_arity = 1;
  SpecialTermData* sd = s->getSpecialData();
  sd->_letData.functor = functor;
  sd->_letData.variables = variables;
  sd->_letData.binding = binding.content();
  *s->nthArgument(0) = body;
  return s;
}

Term* Term::createFormula(Formula* formula)
{
  Term* s = new (0, SPECIAL_DATA_SIZE) Term();
  s->_functor = SF_FORMULA;
  s->_arity = 0;
  s->getSpecialData()->_formulaData.formula = formula;
  return s;
}

// ---------------------------------------------------------------- destruction

void Term::destroy()
{
  size_t pre = preDataSize();
  char* block = reinterpret_cast<char*>(this) - pre;
  DEALLOC_KNOWN(block, pre + blockSize(_arity), "Term");
}

void Term::destroyNonShared()
{
  if (shared()) {
    return;
  }
  static Lib::Stack<TermList*> toDo(4);
  static Lib::Stack<Term*> toFree(8);
  toDo.reset();
  toFree.reset();

  auto visit = [](Term* t) {
    if (!t->shared()) {
      toFree.push(t);
      if (t->arity()) {
        toDo.push(t->args());
      }
    }
  };
  visit(this);
  while (!toDo.isEmpty()) {
    TermList* p = toDo.pop();
    if (!p->next()->isEmpty()) {
      toDo.push(p->next());
    }
    if (p->isTerm()) {
      visit(p->term());
    }
  }
  while (!toFree.isEmpty()) {
    toFree.pop()->destroy();
  }
}

// ---------------------------------------------------------------- hashing

unsigned Term::hash() const
{
  unsigned h = Lib::Hash::hash(reinterpret_cast<const unsigned char*>(&_functor), sizeof(unsigned));
  if (_arity) {
    // The stored array runs from the last argument up to the first; hashing
    // from the last byte consumes the first argument first.
    h = Lib::Hash::hash(reinterpret_cast<const unsigned char*>(_args + 1),
                        static_cast<int>(_arity * sizeof(TermList)), h);
  }
  return h;
}

// ---------------------------------------------------------------- literals

Literal* Literal::fresh(unsigned predicate, unsigned arity, bool polarity, bool commutative)
{
  ASS_EQ(arity, env.signature->predicateArity(predicate));
  Literal* l = new (arity) Literal();
  l->_functor = predicate;
  l->_arity = arity;
  l->markLiteral();
  l->setPolarity(polarity);
  l->setCommutative(commutative);
  return l;
}

Literal* Literal::shareIfPossible(Literal* l)
{
  if (TermList::allShared(l->args())) {
    return env.sharing->insert(l);
  }
  return l;
}

Literal* Literal::create(unsigned predicate, unsigned arity, bool polarity, bool commutative,
                         const TermList* args)
{
  Literal* l = fresh(predicate, arity, polarity, commutative);
  if (fillArguments(l, arity, args)) {
    return env.sharing->insert(l);
  }
  return l;
}

Literal* Literal::create1(unsigned predicate, bool polarity, TermList arg)
{
  return create(predicate, 1, polarity, false, &arg);
}

Literal* Literal::create2(unsigned predicate, bool polarity, TermList first, TermList second)
{
  TermList args[2] = { first, second };
  return create(predicate, 2, polarity, false, args);
}

Literal* Literal::create(Literal* l, const TermList* args)
{
  if (l->isEquality()) {
    return createEquality(l->isPositive(), args[0], args[1], SortHelper::getEqualityArgumentSort(l));
  }
  unsigned arity = l->arity();
  Literal* m = new (arity) Literal(*l);
  if (fillArguments(m, arity, args)) {
    return env.sharing->insert(m);
  }
  return m;
}

Literal* Literal::create(Literal* l, bool polarity)
{
  if (l->isEquality()) {
    return createEquality(polarity, *l->nthArgument(0), *l->nthArgument(1),
                          SortHelper::getEqualityArgumentSort(l));
  }
  unsigned arity = l->arity();
  Literal* m = new (arity) Literal(*l);
  m->setPolarity(polarity);
  copyArguments(m, l);
  if (l->shared()) {
    return env.sharing->insert(m);
  }
  return m;
}

Literal* Literal::createEquality(bool polarity, TermList left, TermList right, unsigned sort)
{
  unsigned known;
  if (SortHelper::tryGetResultSort(left, known) || SortHelper::tryGetResultSort(right, known)) {
    Literal* l = fresh(0, 2, polarity, true);
    *l->nthArgument(0) = left;
    *l->nthArgument(1) = right;
    return shareIfPossible(l);
  }
  if (left.isVar() && right.isVar()) {
    return createVariableEquality(polarity, left, right, sort);
  }
  return createSpecialTermVariableEquality(polarity, left, right, sort);
}

Literal* Literal::createVariableEquality(bool polarity, TermList left, TermList right, unsigned sort)
{
  Literal* l = fresh(0, 2, polarity, true);
  *l->nthArgument(0) = left;
  *l->nthArgument(1) = right;
  return env.sharing->insertVariableEquality(l, sort);
}

Literal* Literal::createSpecialTermVariableEquality(bool polarity, TermList left, TermList right, unsigned sort)
{
  Literal* l = fresh(0, 2, polarity, true);
  *l->nthArgument(0) = left;
  *l->nthArgument(1) = right;
  l->markTwoVarEquality(sort);
  return l;
}

Literal* Literal::complementaryLiteral(Literal* l)
{
  Literal* opposite = env.sharing->tryGetOpposite(l);
  if (opposite) {
    return opposite;
  }
  return create(l, !l->isPositive());
}

bool Literal::headersMatch(Literal* l1, Literal* l2, bool complementary)
{
  if (l1->functor() != l2->functor() || (l1->polarity() != l2->polarity()) != complementary) {
    return false;
  }
  return !l1->isEquality() || SortHelper::getEqualityArgumentSort(l1) == SortHelper::getEqualityArgumentSort(l2);
}

Literal* Literal::flattenOnArgument(const Literal* lit, int n)
{
  const Term* t = lit->nthArgument(n)->term();
  vstring name = lit->predicateName() + "%" + Lib::Int::toString(n) + "%" + env.signature->functionName(t->functor());
  unsigned arity = lit->arity() - 1 + t->arity();
  bool added;
  unsigned predicate = env.signature->addPredicate(name, arity, added);

  Literal* l = fresh(predicate, arity, lit->isPositive(), false);
  TermList* ts = l->args();
  for (int i = 0; i < static_cast<int>(lit->arity()); i++) {
    if (i == n) {
      for (const TermList* inner = t->args(); !inner->isEmpty(); inner = inner->next()) {
        *ts = *inner;
        ts = ts->next();
      }
    } else {
      *ts = *lit->nthArgument(i);
      ts = ts->next();
    }
  }
  return env.sharing->insert(l);
}

unsigned Literal::hashWithHeader(unsigned headerValue) const
{
  unsigned h = Lib::Hash::hash(reinterpret_cast<const unsigned char*>(&headerValue), sizeof(unsigned));
  if (_arity == 0) {
    return h;
  }
  if (isTwoVarEquality()) {
    h ^= Lib::Hash::hash(reinterpret_cast<const unsigned char*>(&_vars), sizeof(unsigned));
  }
  return Lib::Hash::hash(reinterpret_cast<const unsigned char*>(_args + 1),
                         static_cast<int>(_arity * sizeof(TermList)), h);
}

unsigned Literal::hash() const
{
  return hashWithHeader(header());
}

unsigned Literal::oppositeHash() const
{
  return hashWithHeader(complementaryHeader());
}

const vstring& Literal::predicateName() const
{
  return env.signature->predicateName(_functor);
}

// ---------------------------------------------------------------- queries

bool TermList::allShared(TermList* args)
{
  for (; !args->isEmpty(); args = args->next()) {
    if (!args->isSafe()) {
      return false;
    }
  }
  return true;
}

bool TermList::equals(TermList s, TermList t)
{
  typedef std::pair<const TermList*, const TermList*> PositionPair;
  static Lib::Stack<PositionPair> toDo(8);

  for (;;) {
    bool equal;
    if (!s.isTerm()) {
      equal = s == t;
    } else if (!t.isTerm()) {
      equal = false;
    } else {
      Term* ss = s.term();
      Term* tt = t.term();
      if (ss->shared() && tt->shared()) {
        equal = ss == tt;
      } else {
        equal = ss->functor() == tt->functor();
        if (equal && ss->arity()) {
          toDo.push(PositionPair(ss->args(), tt->args()));
        }
      }
    }
    if (!equal) {
      toDo.reset();
      return false;
    }
    if (toDo.isEmpty()) {
      return true;
    }
    PositionPair p = toDo.pop();
    if (!p.second->next()->isEmpty()) {
      toDo.push(PositionPair(p.first->next(), p.second->next()));
    }
    s = *p.first;
    t = *p.second;
  }
}

bool TermList::containsSubterm(TermList sub) const
{
  if (isVar()) {
    return *this == sub;
  }
  return term()->containsSubterm(sub);
}

bool Term::containsSubterm(TermList sub)
{
  if (sub.isTerm() && sub.term() == this) {
    return true;
  }
  if (_arity == 0) {
    return false;
  }
  static Lib::Stack<const TermList*> toDo(4);
  toDo.reset();
  const TermList* p = args();
  for (;;) {
    if (*p == sub) {
      return true;
    }
    if (!p->next()->isEmpty()) {
      toDo.push(p->next());
    }
    if (p->isTerm() && p->term()->arity()) {
      toDo.push(p->term()->args());
    }
    if (toDo.isEmpty()) {
      return false;
    }
    p = toDo.pop();
  }
}

bool TermList::containsAllVariablesOf(TermList other) const
{
  Lib::Set<TermList> vars;
  Lib::VirtualIterator<TermList> mine = Term::getVariableIterator(*this);
  while (mine.hasNext()) {
    vars.insert(mine.next());
  }
  Lib::VirtualIterator<TermList> theirs = Term::getVariableIterator(other);
  while (theirs.hasNext()) {
    if (!vars.contains(theirs.next())) {
      return false;
    }
  }
  return true;
}

bool Term::containsAllVariablesOf(Term* other)
{
  static VariableIterator vit;
  static Lib::DHSet<TermList> vars;
  vars.reset();
  vit.reset(this);
  while (vit.hasNext()) {
    vars.insert(vit.next());
  }
  vit.reset(other);
  while (vit.hasNext()) {
    if (!vars.find(vit.next())) {
      return false;
    }
  }
  return true;
}

Lib::List<int>* TermList::freeVariables() const
{
  // Variables bound inside special terms (quantifiers, let parameters) are not
  // free; the formula variable iterator looks through them.
  Lib::ListBuilder<int> result;
  FormulaVarIterator fvi(this);
  while (fvi.hasNext()) {
    result.push(static_cast<int>(fvi.next()));
  }
  return result.list();
}

Lib::List<int>* Term::freeVariables()
{
  return TermList(this).freeVariables();
}

unsigned Term::computeDistinctVars()
{
  static Lib::DHSet<unsigned> seen;
  seen.reset();
  unsigned count = 0;
  VariableIterator vit(this);
  while (vit.hasNext()) {
    if (seen.insert(vit.next().var())) {
      count++;
    }
  }
  return count;
}

bool Term::isShallow() const
{
  for (const TermList* ts = args(); !ts->isEmpty(); ts = ts->next()) {
    if (ts->isTerm() && ts->term()->arity() != 0) {
      return false;
    }
  }
  return true;
}

bool Term::skip()
{
  // Special terms have no symbol record; a term containing one is not skippable.
  if (isSpecial()) {
    return false;
  }
  Signature::Symbol* own = isLiteral() ? env.signature->predicateSymbol(_functor)
                                       : env.signature->functionSymbol(_functor);
  if (!own->skip()) {
    return false;
  }
  NonVariableIterator nvi(this);
  while (nvi.hasNext()) {
    Term* t = nvi.next().term();
    if (t->isSpecial() || !env.signature->functionSymbol(t->functor())->skip()) {
      return false;
    }
  }
  return true;
}

Lib::VirtualIterator<TermList> Term::getVariableIterator(TermList t)
{
  if (t.isVar()) {
    return Lib::getVirtualIterator(Lib::SingletonIterator<TermList>(t));
  }
  return Lib::VirtualIterator<TermList>(new VariableIterator(t.term()));
}

// ---------------------------------------------------------------- substitution

Term* Term::apply(Substitution& subst)
{
  return SubstHelper::applyImpl<false>(this, subst, false);
}

Literal* Literal::apply(Substitution& subst)
{
  return static_cast<Literal*>(SubstHelper::applyImpl<false>(static_cast<Term*>(this), subst, false));
}

// ---------------------------------------------------------------- text

vstring Term::variableToString(unsigned var)
{
  vstring text(1, 'X');
  text += Lib::Int::toString(var);
  return text;
}

vstring Term::variableToString(TermList var)
{
  vstring text(1, var.isSpecialVar() ? 'S' : 'X');
  text += Lib::Int::toString(var.var());
  return text;
}

vstring TermList::toString() const
{
  vstring text;
  TermText::appendTerm(*this, text);
  return text;
}

const vstring& Term::functionName() const
{
  return env.signature->functionName(_functor);
}

vstring Term::toString() const
{
  vstring text;
  TermText::appendTerm(this, text);
  return text;
}

vstring Literal::toString() const
{
  vstring text;
  TermText::appendLiteral(this, text);
  return text;
}

vstring Term::specialTermToString() const
{
  ASS(isSpecial());
  vstring text;
  TermText::appendTerm(this, text);
  return text;
}

std::ostream& operator<<(std::ostream& out, TermList t)
{
  return out << t.toString();
}

std::ostream& operator<<(std::ostream& out, const Term& t)
{
  return out << t.toString();
}

std::ostream& operator<<(std::ostream& out, const Literal& l)
{
  return out << l.toString();
}

} // namespace Kernel
