// The extensionality clause store on its own: which clauses it accepts under
// "filter", "known" and "tagged" (the equality literals a clause may hold, the
// length bound), that a clause is stored and counted once, and that iteration
// yields only active clauses, newest first, dropping the others so that they
// are tested afresh when given again.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Kernel/Sorts.hpp"
#include "Saturation/ExtensionalityClauseContainer.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Lib::env;
using Saturation::ExtensionalityClause;
using Saturation::ExtensionalityClauseContainer;

namespace {

// Gives hand-built clauses to extensionality clause stores and checks which are accepted, what is
// returned and what iteration later yields. A store accepts a clause by returning its variable
// equality, marks the clause as extensionality and raises a global statistic; a refusal returns
// null. The clause carries that mark from store to store, so tests that reuse a clause clear it
// first. Iteration also changes the store, as it drops the clauses it meets that are no longer
// active.
unsigned sortNamed(const char* name)
{
  return env.sorts->addSort(name);
}

Literal* eqOf(bool positive, TermList s, TermList t, unsigned sort)
{
  return Literal::createEquality(positive, s, t, sort);
}

/** A store under "filter" with the given bound and positive-equality allowance. */
ExtensionalityClauseContainer filterStore(unsigned maxLength = 0, bool allowPosEq = false)
{
  return ExtensionalityClauseContainer(false, false, maxLength, allowPosEq);
}

// Walks the iterator to its end, so a call also removes every inactive clause of that sort from
// the store. Size checks placed after a call see the result of this.
std::vector<Clause*> active(ExtensionalityClauseContainer& store, unsigned sort)
{
  std::vector<Clause*> res;
  Lib::VirtualIterator<ExtensionalityClause> it = store.activeIterator(sort);
  while (it.hasNext()) {
    res.push_back(it.next().clause);
  }
  return res;
}

} // namespace

TEST(ExtensionalityClauseContainer, FilterAcceptsOneVariableEqualityWithoutOtherEqualitiesOfItsSort)
{
  unsigned arr = sortNamed("ecc_arr");
  unsigned idx = sortNamed("ecc_idx");
  unsigned elt = sortNamed("ecc_elt");
  // The functions are typed before terms are built from them. ecc_upd returns arr, the sort of x
  // and y, and ecc_sel returns elt, so the cases can put a second equality inside or outside the
  // sort of the variable equality.
  typeFunction("ecc_d", {arr, arr}, idx);
  typeFunction("ecc_sel", {arr, idx}, elt);
  typeFunction("ecc_upd", {arr, idx}, arr);
  typeFunction("ecc_c", {}, elt);
  TermList x = X(0), y = X(1);
  TermList d = t("ecc_d", {x, y});
  Literal* varEq = eqOf(true, x, y, arr);
  Literal* p = lit("ecc_p", true, {x});
  Literal* notP = lit("ecc_p", false, {y});

  struct Case {
    const char* what;
    Clause* cl;
    bool stored;
  };
  // One positive equality between variables is required, plus at least one other literal. A
  // further equality is accepted only if it is negative and of another sort, as in x = y or sel(x,
  // d(x,y)) != sel(y, d(x,y)). Offending literals are placed both before and after the variable
  // equality, since a single pass over the clause must catch them either way.
  std::vector<Case> cases = {
      {"unit", clause({varEq}), false},
      {"non-equality literals are free", clause({varEq, p, notP}), true},
      {"array extensionality", clause({varEq, eqOf(false, t("ecc_sel", {x, d}), t("ecc_sel", {y, d}), elt)}), true},
      {"negative equality of the variables' sort after",
       clause({varEq, eqOf(false, t("ecc_upd", {x, d}), t("ecc_upd", {y, d}), arr)}), false},
      {"negative equality of the variables' sort before",
       clause({eqOf(false, t("ecc_upd", {x, d}), t("ecc_upd", {y, d}), arr), varEq}), false},
      {"negative two-variable equality of the sort before", clause({eqOf(false, X(2), X(3), arr), varEq}), false},
      {"two variable equalities of one sort", clause({varEq, eqOf(true, X(2), X(3), arr), p}), false},
      {"two variable equalities of two sorts", clause({varEq, eqOf(true, X(2), X(3), elt), p}), false},
      {"positive equality of another sort", clause({varEq, eqOf(true, t("ecc_sel", {x, d}), t("ecc_c"), elt)}),
       false},
      {"no variable equality", clause({p, notP}), false},
      {"non-variable positive equality of the sort only", clause({eqOf(true, t("ecc_upd", {x, d}), y, arr), p}),
       false},
  };
  for (const Case& c : cases) {
    ExtensionalityClauseContainer store = filterStore();
    // The statistic is global and grows across stores and tests, so only its difference means
    // anything; the size can be compared directly because the store is new.
    unsigned before = env.statistics->extensionalityClauses;
    Literal* res = store.addIfExtensionality(c.cl);
    EXPECT_EQ(res, c.stored ? varEq : nullptr) << c.what;
    EXPECT_EQ(c.cl->isExtensionality(), c.stored) << c.what;
    EXPECT_EQ(store.size(), c.stored ? 1u : 0u) << c.what;
    EXPECT_EQ(env.statistics->extensionalityClauses - before, c.stored ? 1u : 0u) << c.what;
  }
}

TEST(ExtensionalityClauseContainer, PositiveEqualitiesAndLengthFollowTheOptions)
{
  unsigned elt = sortNamed("ecc_elt2");
  typeFunction("ecc_c2", {}, elt);
  typeFunction("ecc_e2", {}, elt);
  TermList x = X(0), y = X(1);
  Literal* varEq = eq(true, x, y);
  Literal* otherPosEq = eqOf(true, t("ecc_c2"), t("ecc_e2"), elt);
  Clause* withPosEq = clause({varEq, otherPosEq});
  {
    ExtensionalityClauseContainer allowing = filterStore(0, true);
    // The default store refuses a second positive equality even of another sort. With the
    // allowance it passes, and the literal returned must still be the one between variables.
    EXPECT_EQ(allowing.addIfExtensionality(withPosEq), varEq);
  }
  Clause* four = clause({varEq, lit("ecc_q", true, {x}), lit("ecc_q", false, {y}), lit("ecc_r", true, {x, y})});
  struct Case {
    unsigned maxLength;
    bool stored;
  };
  // The clause has four literals. A bound of 3 refuses it and 4 admits it, so the bound is
  // inclusive; with 0 and 1 it is accepted as well.
  for (Case c : std::initializer_list<Case>{{3, false}, {4, true}, {0, true}, {1, true}}) {
    // The clause keeps its mark from the store of the previous round. Without clearing it, a new
    // store could take the clause for one it already holds and never test it.
    four->setExtensionality(false);
    ExtensionalityClauseContainer store = filterStore(c.maxLength);
    EXPECT_EQ(store.addIfExtensionality(four) != nullptr, c.stored) << c.maxLength;
  }
}

TEST(ExtensionalityClauseContainer, KnownAndTaggedModes)
{
  TermList x = X(0), y = X(1);
  TermList el = t("ecc_el", {x, y});
  Literal* varEq = eq(true, y, x);
  // Set extensionality, a known pattern; the variable equality stands last.
  Clause* known = clause({lit("ecc_in", false, {el, x}), lit("ecc_in", false, {el, y}), varEq});
  // Passes the filter but matches no known pattern.
  Clause* unknown = clause({varEq, lit("ecc_s", true, {x}), lit("ecc_s", false, {y})});
  // Has the same literals as unknown and differs only in input type, so the two "tagged" cases on
  // them show that the tag decides.
  Clause* tagged = clause({varEq, lit("ecc_s", true, {x}), lit("ecc_s", false, {y})}, Unit::EXTENSIONALITY);
  // Tagged, but fails the filter that tagging still applies.
  Clause* taggedTwoVarEqs = clause({varEq, eq(true, X(2), X(3)), lit("ecc_s", true, {x})}, Unit::EXTENSIONALITY);
  ASSERT_TRUE(tagged->isTaggedExtensionality());

  struct Case {
    const char* mode;
    Clause* cl;
    bool stored;
  };
  for (const Case& c : std::initializer_list<Case>{{"known", known, true},
                                                   {"known", unknown, false},
                                                   {"tagged", tagged, true},
                                                   {"tagged", unknown, false},
                                                   {"tagged", taggedTwoVarEqs, false},
                                                   {"filter", unknown, true}}) {
    Shell::Options opts;
    // Set before the store is built from these options. The clause called unknown is refused under
    // "known" and "tagged" but accepted under "filter", which shows that the mode makes the
    // difference.
    opts.set("extensionality_resolution", c.mode);
    c.cl->setExtensionality(false);
    ExtensionalityClauseContainer store(opts);
    EXPECT_EQ(store.addIfExtensionality(c.cl), c.stored ? varEq : nullptr) << c.mode << " " << c.cl->toString();
  }
}

TEST(ExtensionalityClauseContainer, StoresOnceAndYieldsActiveClausesNewestFirst)
{
  unsigned s = sortNamed("ecc_s3");
  TermList x = X(0), y = X(1);
  Literal* varEq = eqOf(true, x, y, s);
  Clause* c1 = clause({varEq, lit("ecc_p3", true, {x}), lit("ecc_p3", false, {y})});
  Clause* c2 = clause({varEq, lit("ecc_q3", true, {x}), lit("ecc_q3", false, {y})});
  Clause* c3 = clause({varEq, lit("ecc_r3", true, {x}), lit("ecc_r3", false, {y})});
  ExtensionalityClauseContainer store = filterStore();
  unsigned before = env.statistics->extensionalityClauses;
  for (Clause* c : {c1, c2, c3}) {
    // Acceptance does not depend on this, as the earlier tests store clauses without it, but
    // iteration would drop a clause that is not active.
    c->setStore(Clause::ACTIVE);
    ASSERT_EQ(store.addIfExtensionality(c), varEq);
  }
  // A second offer returns the literal as if newly accepted, yet leaves both size and statistic at
  // 3.
  EXPECT_EQ(store.addIfExtensionality(c2), varEq);
  EXPECT_EQ(store.size(), 3u);
  EXPECT_EQ(env.statistics->extensionalityClauses - before, 3u);

  EXPECT_EQ(active(store, s), (std::vector<Clause*>{c3, c2, c1}));
  // Clauses are kept by the sort of their variable equality, so another sort's iteration finds
  // none of them.
  EXPECT_TRUE(active(store, Kernel::Sorts::SORT_INDIVIDUAL).empty());

  // c2 leaves the active container: the next iteration drops it.
  c2->setStore(Clause::PASSIVE);
  // Changing the clause's state does not touch the store; the record goes when iteration meets it.
  // The mark is cleared with it, but the statistic counts acceptances and does not go down.
  EXPECT_EQ(active(store, s), (std::vector<Clause*>{c3, c1}));
  EXPECT_EQ(store.size(), 2u);
  EXPECT_FALSE(c2->isExtensionality());
  EXPECT_EQ(env.statistics->extensionalityClauses - before, 3u);

  // Given again, it is tested afresh, stored and counted once more.
  c2->setStore(Clause::ACTIVE);
  EXPECT_EQ(store.addIfExtensionality(c2), varEq);
  // Its old place is gone, so c2 now comes first as the newest.
  EXPECT_EQ(active(store, s), (std::vector<Clause*>{c2, c3, c1}));
  EXPECT_EQ(env.statistics->extensionalityClauses - before, 4u);

  // Records behind the point where an iteration stops are not tested.
  c1->setStore(Clause::PASSIVE);
  {
    // The newest record, c2, is active, so the iterator stops there and never reaches the passive
    // c1 at the far end. The size remains 3 and c1 keeps its mark until the full walk below. The
    // iterator cannot know its size, since that depends on tests not yet made.
    Lib::VirtualIterator<ExtensionalityClause> it = store.activeIterator(s);
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next().clause, c2);
    EXPECT_FALSE(it.knowsSize());
  }
  EXPECT_EQ(store.size(), 3u);
  EXPECT_TRUE(c1->isExtensionality());
  EXPECT_EQ(active(store, s), (std::vector<Clause*>{c2, c3}));
  EXPECT_EQ(store.size(), 2u);
}

TEST(ExtensionalityClauseContainer, SortsMadeAfterTheStoreAreCovered)
{
  // Built before the sort exists, so the store has to make room for sort numbers that were unknown
  // at its construction.
  ExtensionalityClauseContainer store = filterStore();
  unsigned late = sortNamed("ecc_late_sort");
  Literal* varEq = eqOf(true, X(0), X(1), late);
  Clause* c = clause({varEq, lit("ecc_p4", true, {X(0)}), lit("ecc_p4", false, {X(1)})});
  c->setStore(Clause::ACTIVE);
  EXPECT_EQ(store.addIfExtensionality(c), varEq);
  EXPECT_EQ(active(store, late), (std::vector<Clause*>{c}));
}

TEST(ExtensionalityClauseContainer, PrintsRecordsBetweenRulers)
{
  unsigned s = sortNamed("ecc_s5");
  Literal* varEq = eqOf(true, X(0), X(1), s);
  // The variable equality stands in the middle, so the printed literal must come from the record
  // and not from a fixed position.
  Clause* c = clause({lit("ecc_p5", true, {X(0)}), varEq, lit("ecc_p5", false, {X(1)})});
  ExtensionalityClauseContainer store = filterStore();
  std::ostringstream empty;
  store.print(empty);
  // An empty store still prints both rulers, with nothing between them.
  EXPECT_EQ(empty.str(), "#####################\n#####################\n");
  ASSERT_EQ(store.addIfExtensionality(c), varEq);
  std::ostringstream out;
  store.print(out);
  std::ostringstream expected;
  // A record takes three lines: the clause, its variable equality and the number of the sort.
  expected << "#####################\n" << c->toString() << "\n" << varEq->toString() << "\n" << s
           << "\n#####################\n";
  EXPECT_EQ(out.str(), expected.str());
}
