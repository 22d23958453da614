// tests/unit/DP/CCTestSupport.hpp
//
// What the decision-procedure tests share: ground terms and literals over
// symbols of their own, an iterator over a literal list, and a term ordering
// whose order the test sets (smaller terms first, then the ranks of the
// symbols in preorder), so that models do not depend on KBO's defaults.
#ifndef TESTS_UNIT_DP_CCTESTSUPPORT_HPP
#define TESTS_UNIT_DP_CCTESTSUPPORT_HPP

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Lib/Comparison.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Ordering.hpp"
#include "Kernel/Term.hpp"

#include "DP/DecisionProcedure.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace CCTest {

using namespace TestBuilders;

/** The literals of @b lits, in this order, as the procedures take them. */
inline Lib::VirtualIterator<Literal*> literals(std::initializer_list<Literal*> lits)
{
  static Lib::Stack<Literal*> st;
  st.reset();
  for (Literal* l : lits) {
    st.push(l);
  }
  return Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st));
}

inline std::vector<Literal*> toVector(const DP::LiteralStack& st)
{
  std::vector<Literal*> res;
  for (size_t i = 0; i < st.size(); i++) {
    res.push_back(st[i]);
  }
  return res;
}

inline std::set<Literal*> toSet(const DP::LiteralStack& st)
{
  std::vector<Literal*> v = toVector(st);
  return std::set<Literal*>(v.begin(), v.end());
}

/** Orders ground terms by size, then by the ranks of their symbols in preorder (unranked ones rank 0). */
class RankOrdering : public Kernel::Ordering {
public:
  void rank(TermList constant, int r) { _ranks[constant.term()->functor()] = r; }
  void rankSymbol(unsigned functor, int r) { _ranks[functor] = r; }

  Result compare(TermList t1, TermList t2) const override
  {
    std::vector<int> k1 = key(t1);
    std::vector<int> k2 = key(t2);
    if (k1 == k2) {
      return EQUAL;
    }
    return k1 < k2 ? LESS : GREATER;
  }
  Result compare(Literal*, Literal*) const override { return INCOMPARABLE; }
  Lib::Comparison compareFunctors(unsigned f, unsigned g) const override
  {
    return f == g ? Lib::EQUAL : (f < g ? Lib::LESS : Lib::GREATER);
  }

private:
  void walk(TermList t, std::vector<int>& out) const
  {
    Kernel::Term* trm = t.term();
    auto it = _ranks.find(trm->functor());
    out.push_back(it == _ranks.end() ? 0 : it->second);
    for (unsigned i = 0; i < trm->arity(); i++) {
      walk(*trm->nthArgument(i), out);
    }
  }
  std::vector<int> key(TermList t) const
  {
    std::vector<int> preorder;
    walk(t, preorder);
    preorder.insert(preorder.begin(), static_cast<int>(preorder.size()));
    return preorder;
  }

  std::map<unsigned, int> _ranks;
};

} // namespace CCTest

#endif // TESTS_UNIT_DP_CCTESTSUPPORT_HPP
