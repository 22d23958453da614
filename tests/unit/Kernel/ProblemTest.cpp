// The problem's cached facts: answers computed by one scan and kept, the
// shortcuts of the may-have flags, the largest function arity, the effect of
// each report, addUnits on a valid property, the clause-iterator constructor,
// copies, the records of eliminated symbols, and reference counts.
#include <gtest/gtest.h>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/Environment.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/VirtualIterator.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Problem;
using Kernel::Unit;
using Lib::env;
using Lib::List;
using Shell::Property;

namespace {

/** Counts the scans that see a unit with a given predicate: each scan raises its usage count. */
class ScanCounter {
public:
  // The signature is global and the predicate may already carry uses from elsewhere, so the count
  // at construction is kept and scans() reports the difference.
  explicit ScanCounter(const char* name) : _pred(pred(name, 0)) { _start = usage(); }
  // Builds the positive literal of arity 0. Each test puts it into one clause only, so that one
  // pass over the units raises the count by one and the expected numbers read directly as scans.
  Literal* literal() { return Literal::create(_pred, 0, true, false, nullptr); }
  unsigned scans() const { return usage() - _start; }

private:
  unsigned usage() const { return env.signature->predicateSymbol(_pred)->usageCount(); }
  unsigned _pred;
  unsigned _start;
};

/** The clauses of an array, in order. */
struct ClauseArrayIterator {
  DECL_ELEMENT_TYPE(Clause*);
  Clause** cur;
  Clause** end;
  bool hasNext() const { return cur != end; }
  Clause* next() { return *cur++; }
};

} // namespace

TEST(ProblemCache, HasEqualityScansOnce)
{
  ScanCounter counter("scan_once");
  Problem problem(units({clause({counter.literal(), eq(true, X(0), t("a"))})}));
  EXPECT_TRUE(problem.hasEquality());
  EXPECT_EQ(counter.scans(), 1u);
  EXPECT_TRUE(problem.hasEquality());
  EXPECT_FALSE(problem.hasFOOL());
  EXPECT_FALSE(problem.hasInterpretedOperations());
  EXPECT_EQ(counter.scans(), 1u);
  EXPECT_TRUE(problem.mayHaveEquality());
  EXPECT_FALSE(problem.mayHaveFormulas());
}

TEST(ProblemCache, ReportsAndInvalidations)
{
  ScanCounter counter("scan_reports");
  Problem problem(units({clause({counter.literal(), eq(true, X(0), t("a"))})}));
  EXPECT_TRUE(problem.hasEquality());
  // The report overrides the cached answer without touching the units: the clause still holds X0 =
  // a, which is why the scan after invalidateEverything() finds equality again and the count goes
  // from 1 to 2.
  problem.reportEqualityEliminated();
  EXPECT_FALSE(problem.hasEquality());
  EXPECT_FALSE(problem.mayHaveEquality());
  EXPECT_FALSE(problem.mayHaveFunctionDefinitions());
  EXPECT_FALSE(problem.mayHaveInequalityResolvableWithDeletion());
  EXPECT_EQ(counter.scans(), 1u);

  problem.invalidateEverything();
  EXPECT_TRUE(problem.hasEquality());
  EXPECT_EQ(counter.scans(), 2u);

  // A removal keeps every no and forgets every yes.
  problem.invalidateByRemoval();
  EXPECT_FALSE(problem.hasFOOL());
  EXPECT_EQ(counter.scans(), 2u);
  EXPECT_TRUE(problem.hasEquality());
  EXPECT_EQ(counter.scans(), 3u);

  // No may-have shortcut for interpreted operations.
  problem.invalidateEverything();
  EXPECT_FALSE(problem.hasInterpretedOperations());
  EXPECT_EQ(counter.scans(), 4u);

  // The reports are believed, not verified: hasFormulas() turns true although the list holds a
  // single clause, and the count still stands at 4 after all four reports.
  problem.reportFormulasAdded();
  EXPECT_TRUE(problem.hasFormulas());
  problem.reportFormulasEliminated();
  EXPECT_FALSE(problem.hasFormulas());
  problem.reportEqualityAdded();
  EXPECT_TRUE(problem.hasEquality());
  problem.reportFOOLEliminated();
  EXPECT_FALSE(problem.hasFOOL());
  EXPECT_EQ(counter.scans(), 4u);
}

TEST(ProblemCache, RescanRestoresThePhase)
{
  Shell::Statistics::ExecutionPhase saved = env.statistics->phase;
  env.statistics->phase = Shell::Statistics::SATURATION;
  Problem problem;
  problem.getProperty();
  EXPECT_EQ(env.statistics->phase, Shell::Statistics::SATURATION);
  env.statistics->phase = saved;
}

TEST(ProblemCache, AddUnitsScansOnlyTheAddedUnits)
{
  ScanCounter counter("scan_add");
  // The counter literal sits only in the old clause. If addUnits rescanned the whole list instead
  // of the new units, the count would reach 2.
  Clause* old = clause({counter.literal(), lit("p", false, {X(0)})});
  Problem problem(units({old}));
  problem.getProperty();
  Clause* n1 = clause({eq(true, t("f", {X(0)}), X(1))}, Unit::CONJECTURE);
  Clause* n2 = clause({lit("p", true, {t("a")})});
  problem.addUnits(units({n1, n2}));
  EXPECT_EQ(counter.scans(), 1u);
  // The length must be right before the nodes are followed: the third one is reached through two
  // tails. New units stand in front of the old ones in their given order, n1, n2, old.
  ASSERT_EQ(List<Unit*>::length(problem.units()), 3u);
  EXPECT_EQ(problem.units()->head(), n1);
  EXPECT_EQ(problem.units()->tail()->tail()->head(), old);

  Property* incremental = problem.getProperty();
  // A scan of the complete list from scratch serves as the reference. It raises the counter's
  // usage too, so it comes after the count was read. The test owns the result and deletes it,
  // whereas the incremental property stays with the problem.
  Property* full = Property::scan(problem.units());
  EXPECT_EQ(incremental->category(), full->category());
  EXPECT_EQ(incremental->props(), full->props());
  EXPECT_EQ(incremental->goalClauses(), full->goalClauses());
  EXPECT_EQ(incremental->axiomClauses(), full->axiomClauses());
  EXPECT_EQ(incremental->atoms(), full->atoms());
  EXPECT_EQ(incremental->equalityAtoms(), full->equalityAtoms());
  EXPECT_EQ(incremental->terms(), full->terms());
  EXPECT_EQ(incremental->unitGoals(), full->unitGoals());
  EXPECT_EQ(incremental->hornAxioms(), full->hornAxioms());
  EXPECT_EQ(incremental->totalNumberOfVariables(), full->totalNumberOfVariables());
  EXPECT_EQ(incremental->maxFunArity(), full->maxFunArity());
  EXPECT_TRUE(problem.hasEquality());
  delete full;

  problem.addUnits(nullptr);
  EXPECT_EQ(List<Unit*>::length(problem.units()), 3u);
}

TEST(ProblemCache, MaxFunArityIsThatOfTheCurrentProperty)
{
  // Expected arities count function symbols only. The second case gives 0, since mfa_a is a
  // constant and the two arguments of mfa_p do not count; the last gives 3 from mfa_g, above mfa_f
  // with 1 and mfa_h with 2.
  struct Case { std::initializer_list<Unit*> units; int arity; };
  for (const Case& c : std::initializer_list<Case>{
         {{}, 0},
         {{clause({lit("mfa_p", true, {t("mfa_a"), X(0)})})}, 0},
         {{clause({lit("mfa_p", true, {t("mfa_a"), t("mfa_f", {X(0)})})})}, 1},
         {{clause({lit("mfa_q", false, {t("mfa_f", {t("mfa_g", {X(0), t("mfa_a"), X(1)})})})}),
           clause({eq(true, t("mfa_h", {X(0), X(1)}), t("mfa_a"))})}, 3},
       }) {
    Problem problem(units(c.units));
    EXPECT_EQ(problem.maxFunArity(), c.arity);
    EXPECT_EQ(problem.maxFunArity(), problem.getProperty()->maxFunArity());
  }

  // Added units are scanned into the valid property; units edited in place are
  // seen once the property is invalidated.
  Problem problem(units({clause({lit("mfa_p", true, {t("mfa_a"), X(0)})})}));
  EXPECT_EQ(problem.maxFunArity(), 0);
  problem.addUnits(units({clause({lit("mfa_p", true, {t("mfa_f", {X(0)}), X(0)})})}));
  EXPECT_EQ(problem.maxFunArity(), 1);
  // Pushing through the reference returned by units() bypasses the property, so the answer stays
  // at 1 until invalidateProperty() makes the next call scan again and meet the binary mfa_h.
  problem.units() = List<Unit*>::push(clause({lit("mfa_r", true, {t("mfa_h", {X(0), X(1)})})}), problem.units());
  EXPECT_EQ(problem.maxFunArity(), 1);
  problem.invalidateProperty();
  EXPECT_EQ(problem.maxFunArity(), 2);
}

TEST(ProblemUnits, ClauseIteratorConstructorReversesTheOrder)
{
  Clause* c[3] = {clause({}), clause({}), clause({})};
  // The constructor puts each clause in front of those read before, so c[2] comes out first and
  // c[0] last. The problem's list accounts for the single reference to c[0].
  Problem problem(Lib::getVirtualIterator(ClauseArrayIterator{c, c + 3}), false);
  Lib::VirtualIterator<Clause*> it = problem.clauseIterator();
  for (int i = 2; i >= 0; i--) {
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next(), c[i]);
  }
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(c[0]->refCnt(), 1u);
}

TEST(ProblemUnits, CopiesAndReferenceCounts)
{
  Clause* a = clause({lit("p", true, {t("a")})});
  Clause* b = clause({lit("p", false, {t("a")})});
  Problem* problem = new Problem(units({a, b}));
  EXPECT_EQ(a->refCnt(), 1u);
  problem->addTrivialPredicate(7, true);
  // The second entry for 7 does not replace the first, so the lookup still yields true.
  problem->addTrivialPredicate(7, false);
  bool value = false;
  EXPECT_TRUE(problem->trivialPredicates().find(7, value));
  EXPECT_TRUE(value);
  problem->reportIncompleteTransformation();
  problem->getProperty();

  // copy(false) gives a list of its own over the same clauses, hence the count of 2. The
  // incomplete-transformation mark is carried over; the trivial predicates and the property are
  // not, and the copy gets a property of its own.
  Problem* shared = problem->copy(false);
  ASSERT_EQ(List<Unit*>::length(shared->units()), 2u);
  EXPECT_EQ(shared->units()->head(), a);
  EXPECT_EQ(shared->units()->tail()->head(), b);
  EXPECT_EQ(a->refCnt(), 2u);
  EXPECT_TRUE(shared->hadIncompleteTransformation());
  EXPECT_FALSE(shared->trivialPredicates().find(7));
  EXPECT_EQ(shared->getProperty()->category(), Property::EPR);
  EXPECT_NE(shared->getProperty(), problem->getProperty());
  EXPECT_NE(env.property, shared->getProperty());

  Problem* copied = problem->copy(true);
  // copy(true) makes new clauses. The clone of a is numbered after b, and its inference has a as
  // its first premise.
  Clause* ca = static_cast<Clause*>(copied->units()->head());
  EXPECT_NE(ca, a);
  EXPECT_GT(ca->number(), b->number());
  Kernel::Inference::Iterator iit = ca->inference()->iterator();
  ASSERT_TRUE(ca->inference()->hasNext(iit));
  EXPECT_EQ(ca->inference()->next(iit), a);

  unsigned before = a->refCnt();
  // Deleting the three problems leaves the count of a as it was: a problem does not give back its
  // references when it goes.
  delete shared;
  delete copied;
  delete problem;
  EXPECT_EQ(a->refCnt(), before);
}
