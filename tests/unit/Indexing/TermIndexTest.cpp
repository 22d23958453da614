// Term indexes: the terms each kind passes to its structure, in their order,
// for insertion and again for removal; and the code-tree structure of the
// demodulation left-hand sides with its generalisation retrieval and the
// substitution that rewrites a rule's other side into the query's subterms.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Shell/Options.hpp"

#include "Indexing/CodeTreeTIS.hpp"
#include "Indexing/TermIndex.hpp"
#include "Saturation/ClauseContainer.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

// Lets a test fire the add and remove events by hand, so attached indexes react without a running
// saturation loop.
class TestContainer : public Saturation::ClauseContainer {
public:
  void add(Clause* c) override { clauseAddedEvent.fire(c); }
  void remove(Clause* c) { clauseRemovedEvent.fire(c); }
};

// The flag is true for insert and false for remove, followed by the arguments in call order;
// comparing whole vectors therefore checks order and count too.
typedef std::tuple<bool, TermList, Literal*, Clause*> Call;

/** Records the calls it gets. */
class RecordingStructure : public TermIndexingStructure {
public:
  // The vector stays with the test, which reads the calls while the index holds the structure, so
  // it must outlive that structure.
  explicit RecordingStructure(std::vector<Call>* calls) : _calls(calls) {}
  void insert(TermList t, Literal* l, Clause* c) override { _calls->push_back(Call(true, t, l, c)); }
  void remove(TermList t, Literal* l, Clause* c) override { _calls->push_back(Call(false, t, l, c)); }

private:
  std::vector<Call>* _calls;
};

struct Fixture {
  // Members are initialised in declaration order, so opts and problem must stay declared above
  // kbo, which is built from them.
  Fixture() : kbo(problem, opts) {}
  Shell::Options opts;
  Kernel::Problem problem;
  Kernel::KBO kbo;
  TestContainer cc;
};

} // namespace

TEST(TermIndex, DemodulationSubtermsPerLiteralInWalkOrder)
{
  Fixture f;
  std::vector<Call> calls;
  DemodulationSubtermIndex idx(new RecordingStructure(&calls));
  idx.attachContainer(&f.cc);
  TermList a = t("ti_a");
  TermList b = t("ti_b");
  TermList fa = t("ti_f", {a});
  TermList gb = t("ti_g", {b});
  Literal* l1 = lit("ti_p", {fa, gb});
  Literal* l2 = lit("ti_q", {fa});
  Clause* c = clause({l1, l2});
  f.cc.add(c);
  // Within ti_p(f(a), g(b)) the last argument comes first, and each term precedes its own
  // subterms: g(b), b, f(a), a. Literals are walked separately, so f(a) and a are passed again for
  // l2.
  std::vector<Call> expected{Call(true, gb, l1, c), Call(true, b, l1, c), Call(true, fa, l1, c), Call(true, a, l1, c),
                             Call(true, fa, l2, c), Call(true, a, l2, c)};
  EXPECT_EQ(calls, expected);
  calls.clear();
  f.cc.remove(c);
  // Removal must repeat the insertion calls in the same order, so only the flag is flipped.
  for (Call& e : expected) {
    std::get<0>(e) = false;
  }
  EXPECT_EQ(calls, expected);

  calls.clear();
  // The second f(a) in the same literal adds nothing, so two calls are expected instead of four.
  Literal* twice = lit("ti_p", {fa, fa});
  Clause* c2 = clause({twice});
  f.cc.add(c2);
  EXPECT_EQ(calls, (std::vector<Call>{Call(true, fa, twice, c2), Call(true, a, twice, c2)}));
}

TEST(TermIndex, SuperpositionAndDemodulationSides)
{
  Fixture f;
  TermList a = t("ti_a");
  TermList b = t("ti_b");
  TermList fa = t("ti_f", {a});
  Literal* e = eq(fa, b);
  // The expectations below rely on f(a) being the larger side of the equation, so the test stops
  // here if it is not.
  ASSERT_EQ(f.kbo.compare(fa, b), Kernel::Ordering::GREATER);
  std::vector<Call> sub, lhs, demod;
  SuperpositionSubtermIndex subIdx(new RecordingStructure(&sub), f.kbo);
  SuperpositionLHSIndex lhsIdx(new RecordingStructure(&lhs), f.kbo, f.opts);
  // This index gets a real code tree because it is queried at the end, while the other two only
  // record calls.
  DemodulationLHSIndex demIdx(new CodeTreeTIS(), f.kbo, f.opts);
  subIdx.attachContainer(&f.cc);
  lhsIdx.attachContainer(&f.cc);
  demIdx.attachContainer(&f.cc);

  Clause* unselected = clause({e, lit("ti_r")});
  // With no literal selected, neither superposition index may pass anything on, although the
  // clause holds an orientable equation.
  unselected->setSelected(0);
  f.cc.add(unselected);
  EXPECT_TRUE(sub.empty());
  EXPECT_TRUE(lhs.empty());

  Clause* unit = clause({e});
  unit->setSelected(1);
  f.cc.add(unit);
  std::vector<TermList> subTerms;
  for (auto& cl : sub) {
    subTerms.push_back(std::get<1>(cl));
  }
  // Only the set of terms matters here, so both lists are sorted by raw content; a duplicate would
  // still show as a length difference.
  std::sort(subTerms.begin(), subTerms.end(), [](TermList x, TermList y) { return x.content() < y.content(); });
  std::vector<TermList> expectedSub{a, fa};
  std::sort(expectedSub.begin(), expectedSub.end(), [](TermList x, TermList y) { return x.content() < y.content(); });
  EXPECT_EQ(subTerms, expectedSub);
  EXPECT_EQ(lhs, (std::vector<Call>{Call(true, fa, e, unit)}));
  // The unit is a rewrite rule; the two-literal clause is not.
  auto gen = demIdx.getGeneralizations(fa, false);
  ASSERT_TRUE(gen.hasNext());
  TermQueryResult r = gen.next();
  EXPECT_EQ(r.clause, unit);
  EXPECT_FALSE(gen.hasNext());
}

TEST(CodeTreeTIS, GeneralisationsAndTheirSubstitution)
{
  CodeTreeTIS tis;
  TermList a = t("ti_a");
  TermList b = t("ti_b");
  Clause* c = clause({lit("ti_r")});
  Literal* l = (*c)[0];
  EXPECT_FALSE(tis.generalizationExists(a));
  EXPECT_FALSE(tis.getGeneralizations(a, true).hasNext());

  // The variable numbers 3 and 5 have a gap and do not start at 0, so results must come back in
  // the stored term's own numbering.
  TermList stored = t("ti_f2", {X(3), t("ti_g", {X(5)})});
  tis.insert(stored, l, c);
  auto it = tis.getGeneralizations(t("ti_f2", {a, t("ti_g", {b})}), true);
  ASSERT_TRUE(it.hasNext());
  // Asking twice must not skip the single match.
  ASSERT_TRUE(it.hasNext());
  TermQueryResult r = it.next();
  EXPECT_EQ(r.term, stored);
  EXPECT_EQ(r.literal, l);
  EXPECT_EQ(r.clause, c);
  ASSERT_FALSE(r.substitution.isEmpty());
  EXPECT_TRUE(r.substitution->isIdentityOnQueryWhenResultBound());
  // Matching against f2(a, g(b)) binds X3 to a and X5 to b, hence h(X5, X3) becomes h(b, a).
  EXPECT_EQ(r.substitution->applyToBoundResult(t("ti_h", {X(5), X(3)})), t("ti_h", {b, a}));
  EXPECT_EQ(r.substitution->applyToBoundResult(X(3)), a);
  EXPECT_FALSE(it.hasNext());

  auto plain = tis.getGeneralizations(t("ti_f2", {a, t("ti_g", {b})}), false);
  ASSERT_TRUE(plain.hasNext());
  EXPECT_TRUE(plain.next().substitution.isEmpty());
  // X3 could match a, but the second argument b is not an application of ti_g, so retrieval fails.
  EXPECT_FALSE(tis.getGeneralizations(t("ti_f2", {a, b}), false).hasNext());
  EXPECT_FALSE(tis.generalizationExists(a));

  tis.insert(X(0), l, c);
  EXPECT_TRUE(tis.generalizationExists(a));
  EXPECT_THROW(tis.getUnifications(a, false), Lib::NotImplementedException);
  EXPECT_THROW(tis.getInstances(a, false), Lib::NotImplementedException);
  tis.remove(X(0), l, c);
  tis.remove(stored, l, c);
  EXPECT_FALSE(tis.generalizationExists(a));
  // The entry is already gone, and removing it again raises an exception instead of being ignored.
  EXPECT_THROW(tis.remove(stored, l, c), Lib::InvalidOperationException);
}
