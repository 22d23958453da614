// Builders for the simplifier tests: input clauses over the term builders,
// equalities of sort $i, and a look at a derived clause's premises.
#ifndef TESTS_UNIT_INFERENCES_CLAUSEBUILDERS_HPP
#define TESTS_UNIT_INFERENCES_CLAUSEBUILDERS_HPP

#include <initializer_list>
#include <vector>

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "../Kernel/TermBuilders.hpp"

namespace ClauseBuilders {

using namespace TermBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;

inline Clause* clause(std::initializer_list<Literal*> lits, Unit::InputType type = Unit::AXIOM)
{
  Lib::Stack<Literal*> st;
  for (Literal* l : lits) {
    st.push(l);
  }
  return Clause::fromStack(st, type, new Inference(Inference::INPUT));
}

/** s = t (or s != t) of sort $i. */
inline Literal* eq(bool positive, TermList s, TermList t)
{
  return Literal::createEquality(positive, s, t, Kernel::Sorts::SORT_INDIVIDUAL);
}

inline std::vector<Literal*> literalsOf(Clause* cl)
{
  std::vector<Literal*> res;
  for (unsigned i = 0; i < cl->length(); i++) {
    res.push_back((*cl)[i]);
  }
  return res;
}

inline std::vector<Unit*> premisesOf(Unit* u)
{
  std::vector<Unit*> res;
  Inference* inf = u->inference();
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    res.push_back(inf->next(it));
  }
  return res;
}

} // namespace ClauseBuilders

#endif // TESTS_UNIT_INFERENCES_CLAUSEBUILDERS_HPP
