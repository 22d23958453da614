// Random small clause sets, with equalities: every deletion and every shortening that the
// literal-index subsumption engines report, forward and backward, is checked
// against a brute-force search over all literal assignments; forward
// subsumption by ForwardSubsumptionAndResolution must also find every kept
// clause that the brute force finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

#include "Kernel/MatchingUtils.hpp"

#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/ForwardSubsumptionAndResolution.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/SLQueryForwardSubsumption.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::BwSimplificationRecord;
using Inferences::ClauseIterator;
using Kernel::MatchingUtils;

namespace {

struct Gen {
  explicit Gen(unsigned seed) : rng(seed) {}
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng); }

  TermList term(unsigned depth, bool vars)
  {
    unsigned k = pick(depth == 0 ? 3 : 5);
    if (k == 0 && vars) {
      return X(pick(3));
    }
    if (k <= 1) {
      return t("scc_a");
    }
    if (k == 2) {
      return t("scc_b");
    }
    if (k == 3) {
      return t("scc_f", {term(depth - 1, vars)});
    }
    return t("scc_g", {term(depth - 1, vars), term(depth - 1, vars)});
  }
  Literal* literal(bool vars)
  {
    bool pos = pick(2) == 0;
    switch (pick(4)) {
    case 0:
      return lit("scc_p", pos, {term(2, vars)});
    case 1:
      return lit("scc_q", pos, {term(1, vars)});
    case 2:
      return lit("scc_r", pos, {term(1, vars), term(1, vars)});
    default:
      return eq(pos, term(1, vars), term(1, vars));
    }
  }
  /** Without repeated literals, as duplicate-literal removal leaves every clause of a run. */
  Clause* clause(unsigned maxLen, bool vars)
  {
    std::vector<Literal*> lits;
    unsigned len = 1 + pick(maxLen);
    for (unsigned i = 0; i < len; i++) {
      Literal* l = literal(vars);
      if (std::find(lits.begin(), lits.end(), l) == lits.end()) {
        lits.push_back(l);
      }
    }
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    return Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
  }
  std::mt19937 rng;
};

/**
 * Whether one substitution maps every literal of @b c onto a literal of @b d
 * (pairwise distinct with @b multiset), or, with @b resolved, onto a literal of
 * @b d other than the first occurrence of @b resolved or onto its complement, at
 * least one onto the complement.
 */
bool bruteMatch(Clause* c, Clause* d, bool multiset, Literal* resolved = nullptr)
{
  unsigned n = c->length();
  unsigned m = d->length();
  unsigned resolvedPos = m;
  if (resolved) {
    for (unsigned k = 0; k < m; k++) {
      if ((*d)[k] == resolved) {
        resolvedPos = k;
        break;
      }
    }
  }
  // Choice m stands for the complement of the resolved literal; an odd choice
  // matches an equality with its arguments crossed.
  unsigned choices = 2 * (resolved ? m + 1 : m);
  std::vector<unsigned> choice(n, 0);
  for (;;) {
    bool ok = true;
    bool tookComplement = false;
    std::vector<bool> used(m, false);
    MatchingUtils::MapBinder binder;
    binder.reset();
    for (unsigned i = 0; i < n && ok; i++) {
      Literal* base = (*c)[i];
      bool crossed = choice[i] % 2 == 1;
      unsigned target = choice[i] / 2;
      if (crossed && !base->isEquality()) {
        ok = false;
        break;
      }
      Literal* inst;
      bool complementary = false;
      if (target == m) {
        inst = resolved;
        complementary = true;
        tookComplement = true;
      } else {
        if (target == resolvedPos || (multiset && used[target])) {
          ok = false;
          break;
        }
        used[target] = true;
        inst = (*d)[target];
      }
      if (!Literal::headersMatch(base, inst, complementary)) {
        ok = false;
      } else if (crossed) {
        ok = MatchingUtils::matchTerms(*base->nthArgument(0), *inst->nthArgument(1), binder) &&
             MatchingUtils::matchTerms(*base->nthArgument(1), *inst->nthArgument(0), binder);
      } else {
        ok = base->arity() == 0 || MatchingUtils::matchArgs(base, inst, binder);
      }
    }
    if (ok && (!resolved || tookComplement)) {
      return true;
    }
    unsigned i = 0;
    while (i < n && ++choice[i] == choices) {
      choice[i] = 0;
      i++;
    }
    if (i == n) {
      return false;
    }
  }
}

/** The literal whose first occurrence @b d lacks in @b shorter, or null when there is none. */
Literal* removedLiteral(Clause* d, Clause* shorter)
{
  if (shorter->length() + 1 != d->length()) {
    return nullptr;
  }
  for (unsigned k = 0; k < d->length(); k++) {
    std::vector<Literal*> rest = literalsOf(d);
    rest.erase(rest.begin() + k);
    if (rest == literalsOf(shorter)) {
      return (*d)[k];
    }
  }
  return nullptr;
}

struct KeepingRecorder : Inferences::ForwardSimplificationPerformer {
  void perform(ClauseIterator premises, Clause* replacement) override
  {
    ASSERT_TRUE(premises.hasNext());
    reports.push_back({premises.next(), replacement});
    EXPECT_FALSE(premises.hasNext());
  }
  bool clauseKept() override { return true; }
  std::vector<std::pair<Clause*, Clause*>> reports;
};

} // namespace

TEST(SubsumptionCrossCheck, ReportedResultsAreRealSubsumptionsAndResolutions)
{
  Gen gen(20261227);
  unsigned bwSubs = 0, bwRes = 0, fwSubs = 0, fwRes = 0, slSubs = 0;
  for (unsigned round = 0; round < 150; round++) {
    EngineTest::EngineHarness h;
    Inferences::SLQueryBackwardSubsumption bs(false);
    Inferences::BackwardSubsumptionResolution bsr(false);
    Inferences::ForwardSubsumptionAndResolution fsr(true);
    Inferences::SLQueryForwardSubsumption sfs;
    bs.attach(&h.alg);
    bsr.attach(&h.alg);
    fsr.attach(&h.alg);
    sfs.attach(&h.alg);

    std::vector<Clause*> kept;
    for (unsigned i = 0; i < 10; i++) {
      kept.push_back(gen.clause(4, gen.pick(3) == 0));
      h.keep(kept.back());
    }
    for (unsigned probe = 0; probe < 6; probe++) {
      Clause* cl = gen.clause(3, true);

      Lib::VirtualIterator<BwSimplificationRecord> it;
      bs.perform(cl, it);
      while (it.hasNext()) {
        BwSimplificationRecord rec = it.next();
        EXPECT_EQ(rec.replacement, nullptr);
        EXPECT_TRUE(bruteMatch(cl, rec.toRemove, true)) << cl->toString() << " / " << rec.toRemove->toString();
        bwSubs++;
      }
      bsr.perform(cl, it);
      while (it.hasNext()) {
        BwSimplificationRecord rec = it.next();
        Literal* removed = removedLiteral(rec.toRemove, rec.replacement);
        ASSERT_NE(removed, nullptr) << rec.toRemove->toString() << " -> " << rec.replacement->toString();
        EXPECT_TRUE(bruteMatch(cl, rec.toRemove, false, removed))
            << cl->toString() << " / " << rec.toRemove->toString();
        bwRes++;
      }

      // Forward: a ground or non-ground new clause against the kept set.
      Clause* newCl = gen.clause(4, gen.pick(2) == 0);
      KeepingRecorder rec;
      fsr.perform(newCl, &rec);
      std::vector<Clause*> subsumers;
      for (auto& rep : rec.reports) {
        if (!rep.second) {
          EXPECT_TRUE(bruteMatch(rep.first, newCl, true)) << rep.first->toString() << " / " << newCl->toString();
          subsumers.push_back(rep.first);
          fwSubs++;
          continue;
        }
        Literal* removed = removedLiteral(newCl, rep.second);
        ASSERT_NE(removed, nullptr) << newCl->toString() << " -> " << rep.second->toString();
        EXPECT_TRUE(bruteMatch(rep.first, newCl, false, removed))
            << rep.first->toString() << " / " << newCl->toString();
        fwRes++;
      }
      for (Clause* k : kept) {
        if (bruteMatch(k, newCl, true)) {
          EXPECT_EQ(std::count(subsumers.begin(), subsumers.end(), k), 1)
              << k->toString() << " / " << newCl->toString();
        }
      }

      KeepingRecorder srec;
      sfs.perform(newCl, &srec);
      for (auto& rep : srec.reports) {
        EXPECT_EQ(rep.second, nullptr);
        EXPECT_LE(rep.first->length(), newCl->length());
        EXPECT_TRUE(bruteMatch(rep.first, newCl, false)) << rep.first->toString() << " / " << newCl->toString();
        slSubs++;
      }
    }
    for (Clause* k : kept) {
      h.unkeep(k);
    }
    sfs.detach();
    fsr.detach();
    bsr.detach();
    bs.detach();
  }
  // The random sets must exercise every kind of result.
  EXPECT_GT(bwSubs, 0u);
  EXPECT_GT(bwRes, 0u);
  EXPECT_GT(fwSubs, 0u);
  EXPECT_GT(fwRes, 0u);
  EXPECT_GT(slSubs, 0u);
  std::cout << "backward subsumptions " << bwSubs << ", resolutions " << bwRes << "; forward subsumptions " << fwSubs
            << ", resolutions " << fwRes << "; all-literal forward subsumptions " << slSubs << std::endl;
}
