// SAT/SATInference.cpp
//
// Copying and release of the inference records of SAT clauses.
#include "SAT/SATInference.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Unit.hpp"

namespace SAT {

PropInference::~PropInference()
{
  while (_premises) {
    SATClauseList::pop(_premises);
  }
}

FOConversionInference::FOConversionInference(Kernel::Unit* origin) : _origin(origin)
{
  _origin->incRefCnt();
}

FOConversionInference::FOConversionInference(Kernel::Clause* origin) : _origin(origin)
{
  _origin->incRefCnt();
}

FOConversionInference::~FOConversionInference()
{
  _origin->decRefCnt();
}

SATInference* SATInference::copy(const SATInference* inf)
{
  switch (inf->getType()) {
  case PROP_INF: {
    SATClauseList* src = static_cast<const PropInference*>(inf)->premises();
    SATClauseList* res = nullptr;
    SATClauseList* last = nullptr;
    for (; src; src = src->tail()) {
      SATClauseList* cell = new SATClauseList(src->head());
      if (last) {
        last->setTail(cell);
      } else {
        res = cell;
      }
      last = cell;
    }
    return new PropInference(res);
  }
  case FO_CONVERSION:
    return new FOConversionInference(static_cast<const FOConversionInference*>(inf)->origin());
  case ASSUMPTION:
    return new AssumptionInference();
  }
  ASSERTION_VIOLATION;
  return nullptr;
}

} // namespace SAT
