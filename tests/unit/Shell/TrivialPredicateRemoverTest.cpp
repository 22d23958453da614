// The trivial predicate remover: clauses of predicates that occur with one
// polarity only go, removals that make further predicates pure cascade, each
// pure predicate is recorded in the problem as true or false, protected
// predicates are never pure, and the trace and counter of the removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/TrivialPredicateRemover.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Lib::env;
using Shell::TrivialPredicateRemover;

namespace {

typedef Lib::List<Unit*> UnitList;

std::vector<Unit*> toVector(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

unsigned predNo(const char* name, unsigned arity) { return pred(name, arity); }

struct Outcome {
  bool changed;
  std::vector<Unit*> after;
  std::string printed;
  unsigned removedCount;
};

Outcome run(Kernel::Problem& prb)
{
  Outcome r;
  unsigned before = env.statistics->trivialPredicates;
  env.options->set("show_preprocessing", "on");
  testing::internal::CaptureStdout();
  {
    TrivialPredicateRemover tpr;
    r.changed = tpr.apply(prb);
  }
  r.printed = testing::internal::GetCapturedStdout();
  env.options->set("show_preprocessing", "off");
  r.after = toVector(prb.units());
  r.removedCount = env.statistics->trivialPredicates - before;
  return r;
}

std::string removedLine(Clause* c)
{
  return "[PP] ennf: Removed due to trivial predicate: " + std::string(c->toString().c_str()) + "\n";
}

} // namespace

TEST(TrivialPredicateRemover, PurePredicatesGoWithTheCascadeAndAreRecorded)
{
  TermList a = t("tpr_a"), b = t("tpr_b"), c = t("tpr_c");
  // p occurs positively only; removing its clause leaves q negative only.
  Clause* c1 = clause({lit("tpr_p", true), lit("tpr_q", true, {a})});
  Clause* c2 = clause({lit("tpr_q", false, {b})});
  // s(a) | ~s(b) counts for neither polarity of s, but goes when s(c) makes s pure.
  Clause* c3 = clause({lit("tpr_s", true, {a}), lit("tpr_s", false, {b})});
  Clause* c4 = clause({lit("tpr_s", true, {c})});
  // w and v occur both ways: these two stay.
  Clause* c5 = clause({lit("tpr_w", true, {X(0)}), lit("tpr_v", true)});
  Clause* c6 = clause({lit("tpr_w", false, {a}), lit("tpr_v", false)});
  Kernel::Problem prb(units({c1, c2, c3, c4, c5, c6}));

  Outcome r = run(prb);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.after, (std::vector<Unit*>{c5, c6}));
  EXPECT_EQ(r.removedCount, 4u);
  for (Clause* gone : {c1, c2, c3, c4}) {
    EXPECT_NE(r.printed.find(removedLine(gone)), std::string::npos) << r.printed;
  }
  const Kernel::Problem::TrivialPredicateMap& tp = prb.trivialPredicates();
  EXPECT_EQ(tp.size(), 3);
  bool value;
  ASSERT_TRUE(tp.find(predNo("tpr_p", 0), value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(tp.find(predNo("tpr_q", 1), value));
  EXPECT_FALSE(value);
  ASSERT_TRUE(tp.find(predNo("tpr_s", 1), value));
  EXPECT_TRUE(value);
}

TEST(TrivialPredicateRemover, ProtectedPredicatesAreNeverPure)
{
  TermList a = t("tpr_a2"), b = t("tpr_b2"), c = t("tpr_c2"), d = t("tpr_d2");
  // Equality is protected: its clause goes only through the pure predicate beside it.
  Clause* c1 = clause({eq(true, a, b), lit("tpr_p2", false)});
  Clause* c2 = clause({eq(true, c, d)});
  Kernel::Problem prb(units({c1, c2}));
  Outcome r = run(prb);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.after, (std::vector<Unit*>{c2}));
  EXPECT_EQ(r.removedCount, 1u);
  EXPECT_EQ(r.printed, removedLine(c1));
  bool value;
  EXPECT_FALSE(prb.trivialPredicates().find(0u, value));
  ASSERT_TRUE(prb.trivialPredicates().find(predNo("tpr_p2", 0), value));
  EXPECT_FALSE(value);
}

TEST(TrivialPredicateRemover, NoPurePredicateLeavesTheListAlone)
{
  Clause* c1 = clause({lit("tpr_p3", true, {X(0)}), lit("tpr_q3", false, {X(0)})});
  Clause* c2 = clause({lit("tpr_p3", false, {t("tpr_a3")}), lit("tpr_q3", true, {t("tpr_a3")})});
  Kernel::Problem prb(units({c1, c2}));
  Outcome r = run(prb);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.after, (std::vector<Unit*>{c1, c2}));
  EXPECT_EQ(r.removedCount, 0u);
  EXPECT_EQ(r.printed, "");
  EXPECT_EQ(prb.trivialPredicates().size(), 0);
}
