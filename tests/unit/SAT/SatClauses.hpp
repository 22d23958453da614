// tests/unit/SAT/SatClauses.hpp
//
// Shorthand for writing SAT literals and clauses in the SAT tests: a literal is
// a non-zero int, its sign the polarity and its absolute value the variable, as
// in DIMACS. lits and asVector turn literal stacks into and out of such lists.
#ifndef TESTS_UNIT_SAT_SATCLAUSES_HPP
#define TESTS_UNIT_SAT_SATCLAUSES_HPP

#include <vector>

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"

namespace SatClauses {

inline SAT::SATLiteral lit(int l)
{
  return SAT::SATLiteral(static_cast<unsigned>(l < 0 ? -l : l), l > 0 ? 1 : 0);
}

inline SAT::SATClause* clause(std::vector<int> lits)
{
  SAT::SATLiteralStack st;
  for (int l : lits) {
    st.push(lit(l));
  }
  return SAT::SATClause::fromStack(st);
}

inline SAT::SATLiteralStack lits(std::vector<int> ls)
{
  SAT::SATLiteralStack st;
  for (int l : ls) {
    st.push(lit(l));
  }
  return st;
}

/** The literals of @b st, bottom first, for comparing with EXPECT_EQ. */
inline std::vector<SAT::SATLiteral> asVector(const SAT::SATLiteralStack& st)
{
  std::vector<SAT::SATLiteral> res;
  for (size_t i = 0; i < st.size(); i++) {
    res.push_back(st[i]);
  }
  return res;
}

} // namespace SatClauses

#endif // TESTS_UNIT_SAT_SATCLAUSES_HPP
