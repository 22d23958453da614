// Ordering: result names, the choice of the concrete ordering by the problem,
// the one global ordering with the orientation cache it alone uses, removal
// of non-maximal literals, and the multiset comparison of equality literals,
// checked with the exact term comparisons it asks of a table-driven ordering.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "Kernel/KBO.hpp"
#include "Kernel/KBOForEPR.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Problem.hpp"
#include "Lib/List.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::List;
using Lib::SmartPtr;

namespace {

typedef Ordering::Result Result;

/**
 * An ordering given by a table of term relations (missing pairs are
 * incomparable) that records every term comparison asked of it. Literal
 * comparison is the multiset comparison of equalities; literal relations for
 * removeNonMaximal come from a second table.
 */
class TableOrdering : public Ordering {
public:
  // One direction is enough, as compare also looks up the swapped pair and reverses the result. If
  // both are set, the entry matching the order of the question wins.
  void setTerms(TermList a, TermList b, Result r) { _terms[{a.content(), b.content()}] = r; }
  void setLiterals(Literal* a, Literal* b, Result r) { _literals[{a, b}] = r; }

  Result compare(TermList a, TermList b) const override
  {
    // Recorded before the test for identical terms, so that comparing a term with itself counts as
    // a question too.
    asked.push_back({a, b});
    if (a == b) {
      return EQUAL;
    }
    auto it = _terms.find({a.content(), b.content()});
    if (it != _terms.end()) {
      return it->second;
    }
    // With a > b in the table, the question (b, a) misses above, finds the entry here and gives
    // LESS.
    it = _terms.find({b.content(), a.content()});
    return it != _terms.end() ? reverse(it->second) : INCOMPARABLE;
  }
  Result compare(Literal* l1, Literal* l2) const override
  {
    // Two equalities go to the inherited multiset comparison, which puts its questions to the term
    // version above; the literal table is not consulted for them.
    if (l1->isEquality() && l2->isEquality()) {
      return compareEqualities(l1, l2);
    }
    auto it = _literals.find({l1, l2});
    if (it != _literals.end()) {
      return it->second;
    }
    it = _literals.find({l2, l1});
    return it != _literals.end() ? reverse(it->second) : INCOMPARABLE;
  }
  Lib::Comparison compareFunctors(unsigned f, unsigned g) const override
  {
    return f == g ? Lib::EQUAL : (f < g ? Lib::LESS : Lib::GREATER);
  }

  // Mutable because compare is const but still has to record. Entries pile up until cleared, so
  // each check needs a new ordering or a clear.
  mutable std::vector<std::pair<TermList, TermList>> asked;

private:
  std::map<std::pair<uint64_t, uint64_t>, Result> _terms;
  // Keyed by address: a relation is found only for the very literal pointers it was set with.
  std::map<std::pair<Literal*, Literal*>, Result> _literals;
};

std::vector<Literal*> toVector(List<Literal*>* l)
{
  std::vector<Literal*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// Pushing puts an element in front, so going from last to first keeps the clauses in the order
// given.
Lib::List<Kernel::Unit*>* units(std::initializer_list<Clause*> cs)
{
  Lib::List<Kernel::Unit*>* res = nullptr;
  std::vector<Clause*> v(cs);
  for (size_t i = v.size(); i > 0; i--) {
    res = Lib::List<Kernel::Unit*>::push(v[i - 1], res);
  }
  return res;
}

} // namespace

TEST(OrderingResults, NamesAndComparisons)
{
  // Numbers without a result name give a null pointer instead of a text, so a caller has to check
  // before printing.
  EXPECT_EQ(Ordering::resultToString(static_cast<Result>(0)), nullptr);
  EXPECT_EQ(Ordering::resultToString(static_cast<Result>(7)), nullptr);
  EXPECT_STREQ(Ordering::resultToString(Ordering::EQUAL), "EQUAL");
  EXPECT_STREQ(Ordering::resultToString(Ordering::INCOMPARABLE), "INCOMPARABLE");
  EXPECT_EQ(Ordering::fromComparison(Lib::LESS), Ordering::LESS);
  EXPECT_EQ(Ordering::fromComparison(Lib::EQUAL), Ordering::EQUAL);
  EXPECT_EQ(Ordering::fromComparison(Lib::GREATER), Ordering::GREATER);
}

TEST(OrderingCreate, PrecedenceOnlyExactlyWithoutNonConstantFunctions)
{
  Shell::Options opts;
  // Only constants and variables occur as arguments here, which is the case that selects the
  // precedence-only ordering.
  Clause* constantsOnly = clause({lit("cr_p", {t("cr_a"), X(0)}), neg("cr_q", {t("cr_b")})});
  Problem epr(units({constantsOnly}));
  SmartPtr<Ordering> o1 = Ordering::create(epr, opts);
  EXPECT_NE(dynamic_cast<KBOForEPR*>(o1.ptr()), nullptr);

  Clause* unary = clause({lit("cr_p", {t("cr_f", {t("cr_a")}), X(0)})});
  Clause* constantsAgain = clause({lit("cr_p", {t("cr_a"), X(0)})});
  // The clause with the unary function stands second, so the choice cannot be made from the first
  // clause alone.
  Problem withFunction(units({constantsAgain, unary}));
  SmartPtr<Ordering> o2 = Ordering::create(withFunction, opts);
  EXPECT_NE(dynamic_cast<KBO*>(o2.ptr()), nullptr);
}

// The global ordering is installed once per process, so installation and the
// cache it enables are one test, in a process where no loop has installed one.
TEST(OrderingGlobal, InstalledOnceAndAloneCachesTheArgumentOrder)
{
  RUN_IN_A_FRESH_PROCESS();
  // The raw pointer stays in use for filling the table and reading the record, while the SmartPtr
  // holds the object.
  TableOrdering* global = new TableOrdering();
  SmartPtr<Ordering> globalPtr(global);
  ASSERT_TRUE(Ordering::trySetGlobalOrdering(globalPtr));
  SmartPtr<Ordering> other(new TableOrdering());
  // A refused installation must leave the first ordering in place, which the next line confirms.
  EXPECT_FALSE(Ordering::trySetGlobalOrdering(other));
  EXPECT_EQ(Ordering::tryGetGlobalOrdering(), global);

  Literal* e = eq(t("gl_a"), t("gl_b"));
  // The sides are read back from the literal because it may store them in either order, and the
  // cached result refers to the stored order.
  TermList s = *e->nthArgument(0);
  TermList u = *e->nthArgument(1);
  global->setTerms(s, u, Ordering::GREATER);
  EXPECT_EQ(global->getEqualityArgumentOrder(e), Ordering::GREATER);
  EXPECT_EQ(global->getEqualityArgumentOrder(e), Ordering::GREATER);
  // One recorded question for two calls shows that the second answer came from the cache.
  EXPECT_EQ(global->asked.size(), 1u);

  TableOrdering* local = static_cast<TableOrdering*>(other.ptr());
  // The opposite relation is set on purpose: if this ordering read the result cached in the
  // literal, it would answer GREATER.
  local->setTerms(s, u, Ordering::LESS);
  EXPECT_EQ(local->getEqualityArgumentOrder(e), Ordering::LESS);
  EXPECT_EQ(local->getEqualityArgumentOrder(e), Ordering::LESS);
  // Two questions for two calls: an ordering that is not the global one computes afresh each time
  // and writes nothing for itself.
  EXPECT_EQ(local->asked.size(), 2u);
}

TEST(OrderingRemoveNonMaximal, KeepsTheMaximalInOrder)
{
  Literal* a = lit("rm_a");
  Literal* b = lit("rm_b");
  Literal* c = lit("rm_c");
  // A relation reads as first, second, result. Of two equal literals the earlier one stays. In the
  // third case c > a > b, but the table has no entry for b and c, so they count as incomparable; b
  // must still fall to a, even though a is itself removed by c.
  struct Case {
    std::vector<std::pair<std::pair<Literal*, Literal*>, Result>> relations;
    std::vector<Literal*> input;
    std::vector<Literal*> expected;
  };
  for (const Case& cs : std::vector<Case>{
         {{{{b, a}, Ordering::GREATER}}, {a, b, c}, {b, c}},
         {{{{a, b}, Ordering::EQUAL}}, {a, b}, {a}},
         {{{{a, b}, Ordering::GREATER}, {{c, a}, Ordering::GREATER}}, {a, b, c}, {c}},
         {{}, {a, b, c}, {a, b, c}},
         {{}, {a}, {a}},
         {{}, {}, {}},
       }) {
    TableOrdering ord;
    for (auto& r : cs.relations) {
      ord.setLiterals(r.first.first, r.first.second, r.second);
    }
    List<Literal*>* l = nullptr;
    // Built from the back, since push adds at the front and the result is checked for order.
    for (size_t i = cs.input.size(); i > 0; i--) {
      l = List<Literal*>::push(cs.input[i - 1], l);
    }
    // The list variable itself is updated, as the head may be among the removed: in the first case
    // a goes and the list then starts at b.
    ord.removeNonMaximal(l);
    EXPECT_EQ(toVector(l), cs.expected);
    List<Literal*>::destroy(l);
  }
}

namespace {

// The values double as indices into the array of sides, so their order must match the way that
// array is filled.
enum Role { S1, S2, T1, T2 };

// The asked pairs are the exact sequence of questions, including which term is passed first, so a
// row fixes the course of the comparison as well as its result.
struct EqCase {
  const char* name;
  std::vector<std::pair<std::pair<Role, Role>, Result>> relations;
  Result expected;
  std::vector<std::pair<Role, Role>> asked;
};

} // namespace

TEST(OrderingCompareEqualities, MultisetOfSidesWithTheFewestComparisons)
{
  // Four distinct sides; roles are read from the literals as stored.
  Literal* l1 = eq(t("eqc_a"), t("eqc_b"));
  Literal* l2 = eq(t("eqc_c"), t("eqc_d"));
  TermList side[4] = {*l1->nthArgument(0), *l1->nthArgument(1), *l2->nthArgument(0), *l2->nthArgument(1)};
  const Result G = Ordering::GREATER;
  const Result L = Ordering::LESS;
  const Result I = Ordering::INCOMPARABLE;
  // A literal is greater when each side of the other, after cancelling equal ones, lies below one
  // of its own. In the second row s1 and s2 are both below t1, so the first literal is less. In
  // the row on transitivity, s1 < t2 and s2 incomparable to t2 leave nothing above t2; and t1 > s2
  // would give t2 > s1 > t1 > s2, against that incomparability. The result is settled without
  // asking for s2 and t1.
  for (const EqCase& c : std::vector<EqCase>{
         {"s1>t1 s2>t2", {{{S1, T1}, G}, {{S2, T2}, G}}, G, {{S1, T1}, {S2, T2}}},
         {"s1<t1 s2>t2 s2<t1", {{{S1, T1}, L}, {{S2, T2}, G}, {{S2, T1}, L}}, L, {{S1, T1}, {T2, S2}, {T1, S2}}},
         {"s1<t1 s2>t2 s2>t1", {{{S1, T1}, L}, {{S2, T2}, G}, {{S2, T1}, G}}, G, {{S1, T1}, {T2, S2}, {T1, S2}}},
         {"all incomparable", {}, I, {{S1, T1}, {S2, T2}, {S1, T2}}},
         {"crosswise greater", {{{S1, T2}, G}, {{S2, T1}, G}}, G, {{S1, T1}, {S2, T2}, {S1, T2}, {S2, T1}}},
         {"crosswise less", {{{S1, T2}, L}, {{S2, T1}, L}}, L, {{S1, T1}, {S2, T2}, {S1, T2}, {T1, S2}}},
         {"s1>t1 s2 I t2 s1<t2: transitivity spares s2 vs t1", {{{S1, T1}, G}, {{S1, T2}, L}}, I,
          {{S1, T1}, {S2, T2}, {S1, T2}}},
         {"s1>t1 s2 I t2 s1>t2", {{{S1, T1}, G}, {{S1, T2}, G}}, G, {{S1, T1}, {S2, T2}, {S1, T2}}},
         {"s1>t1 s2<t2 s1>t2", {{{S1, T1}, G}, {{S2, T2}, L}, {{S1, T2}, G}}, G, {{S1, T1}, {S2, T2}, {S1, T2}}},
         {"s1>t1 s2<t2 s1<t2", {{{S1, T1}, G}, {{S2, T2}, L}, {{S1, T2}, L}}, L, {{S1, T1}, {S2, T2}, {S1, T2}}},
         {"s1 I t1 s2>t2 s2>t1", {{{S2, T2}, G}, {{S2, T1}, G}}, G, {{S1, T1}, {S2, T2}, {S2, T1}}},
         {"s1 I t1 s2>t2 s2 I t1", {{{S2, T2}, G}}, I, {{S1, T1}, {S2, T2}, {S2, T1}}},
         {"s1 I t1 s2<t2 t2>s1", {{{S2, T2}, L}, {{T2, S1}, G}}, L, {{S1, T1}, {S2, T2}, {T2, S1}}},
       }) {
    for (bool secondPositive : {true, false}) {
      // The same sides with negative polarity must give the same result through the same
      // questions.
      Literal* second = secondPositive ? l2 : eq(side[T1], side[T2], false);
      // The roles are tied to stored positions, so the negated literal has to keep its sides in
      // the order of the positive one.
      ASSERT_EQ(*second->nthArgument(0), side[T1]);
      TableOrdering ord;
      for (auto& r : c.relations) {
        ord.setTerms(side[r.first.first], side[r.first.second], r.second);
      }
      EXPECT_EQ(ord.compare(l1, second), c.expected) << c.name;
      std::vector<std::pair<TermList, TermList>> expectedAsked;
      for (auto& p : c.asked) {
        expectedAsked.push_back({side[p.first], side[p.second]});
      }
      EXPECT_EQ(ord.asked, expectedAsked) << c.name;
    }
  }
}

TEST(OrderingCompareEqualities, ASharedSideLeavesOneComparison)
{
  TermList a = t("eqs_a");
  TermList b = t("eqs_b");
  TermList c = t("eqs_c");
  // The shared side takes different positions, and in the last pair it is c instead of a. An equal
  // side cancels from both multisets, so only the two remaining sides matter.
  for (auto& pair : std::vector<std::pair<Literal*, Literal*>>{
         {eq(a, b), eq(a, c)}, {eq(a, b), eq(c, a)}, {eq(b, a), eq(a, c)}, {eq(b, c), eq(c, a, false)}}) {
    Literal* l1 = pair.first;
    Literal* l2 = pair.second;
    TermList s1 = *l1->nthArgument(0), s2 = *l1->nthArgument(1);
    TermList t1 = *l2->nthArgument(0), t2 = *l2->nthArgument(1);
    TableOrdering ord;
    ord.setTerms(b, c, Ordering::GREATER);
    ord.setTerms(a, b, Ordering::LESS);
    ord.setTerms(a, c, Ordering::LESS);
    // Exactly one side is shared, so if s1 occurs in the second literal, s2 is what remains, and
    // otherwise s1 remains. For b = c against c = a this leaves b and a, and the expected result
    // is GREATER.
    TermList restL = (s1 == t1 || s1 == t2) ? s2 : s1;
    TermList restR = (s1 == t1 || s2 == t1) ? t2 : t1;
    Result expected = ord.compare(restL, restR);
    // Working out the expected result has itself asked a question, which must not count toward the
    // single one allowed.
    ord.asked.clear();
    EXPECT_EQ(ord.compare(l1, l2), expected);
    ASSERT_EQ(ord.asked.size(), 1u);
    EXPECT_EQ(ord.asked[0], std::make_pair(restL, restR));
  }
  // One atom in both polarities: the remaining sides are identical.
  TableOrdering ord;
  // The table is empty, so EQUAL can only come from comparing the remaining side with itself.
  EXPECT_EQ(ord.compare(eq(a, b), eq(b, a, false)), Ordering::EQUAL);
  // That comparison is still asked once rather than skipped, and the record includes questions
  // about identical terms.
  EXPECT_EQ(ord.asked.size(), 1u);
}
