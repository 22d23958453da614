// SAT/SATClause.cpp
//
// Creation, release, printing and sorting of SAT clauses, and the naming of
// ground first-order literals as SAT literals.
#include "SAT/SATClause.hpp"

#include <algorithm>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

#include "SAT/SATInference.hpp"

namespace SAT {

using Lib::env;


vstring SATLiteral::toString() const
{
  vstring res;
  if (isNegative()) {
    res += '~';
  }
  res += Lib::Int::toString(var());
  return res;
}

std::ostream& operator<<(std::ostream& out, const SATLiteral& lit)
{
  return out << lit.toString();
}

// The class already holds one literal, so lengths 0 and 1 take the same size and length 3 adds two
// more. Allocation and release must both use this formula with the same length.
size_t SATClause::blockSize(unsigned length)
{
  return sizeof(SATClause) + (length > 1 ? length - 1 : 0) * sizeof(SATLiteral);
}

void* SATClause::operator new(size_t, unsigned length)
{
  return ALLOC_KNOWN(blockSize(length), "SATClause");
}

void SATClause::operator delete(void* ptr, unsigned length)
{
  DEALLOC_KNOWN(ptr, blockSize(length), "SATClause");
}

SATClause::SATClause(unsigned length, bool kept)
  : _activity(0.0), _length(length), _kept(kept ? 1 : 0), _nonDestroyable(0), _inference(nullptr)
{
  Shell::Statistics& stats = *env.statistics;
  stats.satClauses++;
  if (length == 1) {
    stats.unitSatClauses++;
  } else if (length == 2) {
    stats.binarySatClauses++;
  }
}

SATClause* SATClause::fromStack(const SATLiteralStack& lits)
{
  unsigned len = static_cast<unsigned>(lits.size());
  SATClause* cl = new (len) SATClause(len, true);
  for (unsigned i = 0; i < len; i++) {
    cl->_literals[i] = lits[i];
  }
  return cl;
}

// The copy gets its own inference record, so destroying one clause leaves the other's intact.
// Activity restarts at 0, the kept flag is set, and the non-destroyable mark is not carried over.
SATClause* SATClause::copy(SATClause* cl)
{
  unsigned len = cl->length();
  SATClause* res = new (len) SATClause(len, true);
  for (unsigned i = 0; i < len; i++) {
    res->_literals[i] = cl->_literals[i];
  }
  if (cl->inference()) {
    res->setInference(SATInference::copy(cl->inference()));
  }
  return res;
}

void SATClause::destroy()
{
  if (_nonDestroyable) {
    return;
  }
  if (_inference) {
    delete _inference;
  }
  // The length lives inside the block being freed, so it is read first; it must still equal the
  // length used at allocation.
  unsigned len = _length;
  DEALLOC_KNOWN(this, blockSize(len), "SATClause");
}

// May be called once per clause, since an earlier inference would be overwritten without being
// freed. Premises must be complete in the list by now, because only those present are marked.
void SATClause::setInference(SATInference* inf)
{
  ASS(!_inference);
  _inference = inf;
  if (inf->getType() == SATInference::PROP_INF) {
    for (SATClauseList* l = static_cast<PropInference*>(inf)->premises(); l; l = l->tail()) {
      l->head()->setNonDestroyable();
    }
  }
}

void SATClause::sort()
{
  std::sort(_literals, _literals + _length, litComparator);
}

// Compares variables without polarity, so x | ~x fails just as x | x does. An empty clause passes.
bool SATClause::hasUniqueVariables() const
{
  static Lib::DHSet<unsigned> seen;
  seen.reset();
  for (unsigned i = 0; i < _length; i++) {
    if (!seen.insert(_literals[i].var())) {
      return false;
    }
  }
  return true;
}

vstring SATClause::toString() const
{
  if (_length == 0) {
    return "#";
  }
  vstring res;
  for (unsigned i = 0; i < _length; i++) {
    if (i > 0) {
      res += " | ";
    }
    res += _literals[i].toString();
  }
  return res;
}

// Variables are written as signed numbers closed by 0: a clause of 2 and ~3 gives "2 -3 0", and
// the empty clause gives "0".
vstring SATClause::toDIMACSString() const
{
  vstring res;
  for (unsigned i = 0; i < _length; i++) {
    if (_literals[i].isNegative()) {
      res += "-";
    }
    res += Lib::Int::toString(_literals[i].var());
    res += " ";
  }
  res += "0";
  return res;
}

std::ostream& operator<<(std::ostream& out, const SATClause& cl)
{
  return out << cl.toString();
}

// The sign of the stored number carries the polarity, which is why numbering starts at 1. With a
// fresh context, ~p stores p as 1 and ~p as -1, then returns variable 1 with polarity 0.
SATLiteral SATClause::litToSAT(NamingContext& context, Kernel::Literal* lit)
{
  int u;
  if (context.map.find(lit, u)) {
    return u > 0 ? SATLiteral(static_cast<unsigned>(u), 1) : SATLiteral(static_cast<unsigned>(-u), 0);
  }
  // Naming a negative literal always enters its positive form too, so a positive literal missing
  // from the map belongs to an atom without a name.
  if (lit->isPositive()) {
    int v = context.nextVar++;
    context.map.insert(lit, v);
    return SATLiteral(static_cast<unsigned>(v), 1);
  }
  Kernel::Literal* pos = Kernel::Literal::complementaryLiteral(lit);
  int w;
  if (context.map.find(pos, w)) {
    ASS_G(w, 0);
    // Caches the negative form, so the next lookup succeeds without building the complement.
    context.map.insert(lit, -w);
    return SATLiteral(static_cast<unsigned>(w), 0);
  }
  int v = context.nextVar++;
  context.map.insert(pos, v);
  context.map.insert(lit, -v);
  return SATLiteral(static_cast<unsigned>(v), 0);
}

// Literals are translated one for one: repeated or complementary ones stay, and no inference is
// attached.
SATClause* SATClause::fromFOClause(NamingContext& context, Kernel::Clause* cl)
{
  unsigned len = cl->length();
  SATClause* res = new (len) SATClause(len, true);
  for (unsigned i = 0; i < len; i++) {
    res->_literals[i] = litToSAT(context, (*cl)[i]);
  }
  return res;
}

SATClauseList* SATClause::fromFOClauses(NamingContext& context, Lib::VirtualIterator<Kernel::Clause*> clauses)
{
  SATClauseList* res = nullptr;
  while (clauses.hasNext()) {
    // Prepending reverses the order of the clauses, and so the first one read ends up last.
    res = SATClauseList::push(fromFOClause(context, clauses.next()), res);
  }
  return res;
}

SATClauseList* SATClause::fromFOClauses(Lib::VirtualIterator<Kernel::Clause*> clauses)
{
  // The names vanish on return and numbering restarts at 1 with each call, so variables from
  // separate calls are unrelated. Pass a shared context to keep them consistent.
  NamingContext context;
  return fromFOClauses(context, clauses);
}

} // namespace SAT
