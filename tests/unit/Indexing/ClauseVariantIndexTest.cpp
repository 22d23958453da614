// SubstitutionTreeClauseVariantIndex: empty and ground unit clauses beside the
// trees, variants up to renaming and literal order, rejected near-variants, and
// a randomised check against a brute-force variant test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "Indexing/ClauseVariantIndex.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

std::vector<Clause*> variants(ClauseVariantIndex& idx, Clause* q)
{
  std::vector<Clause*> res;
  auto it = idx.retrieveVariants(q->literals(), q->length());
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

typedef std::map<unsigned, unsigned> VarMap;

bool variantTerm(TermList s, TermList t, VarMap& fw, VarMap& bw)
{
  if (s.isVar() || t.isVar()) {
    if (!s.isVar() || !t.isVar()) {
      return false;
    }
    auto f = fw.find(s.var());
    auto b = bw.find(t.var());
    if (f == fw.end() && b == bw.end()) {
      fw[s.var()] = t.var();
      bw[t.var()] = s.var();
      return true;
    }
    return f != fw.end() && b != bw.end() && f->second == t.var();
  }
  if (s.term()->functor() != t.term()->functor()) {
    return false;
  }
  for (unsigned i = 0; i < s.term()->arity(); i++) {
    if (!variantTerm(*s.term()->nthArgument(i), *t.term()->nthArgument(i), fw, bw)) {
      return false;
    }
  }
  return true;
}

/** Variants by trying every literal order and both argument orders of equalities. */
bool bruteVariant(Clause* c, Clause* d)
{
  if (c->length() != d->length()) {
    return false;
  }
  std::vector<unsigned> perm(c->length());
  for (unsigned i = 0; i < perm.size(); i++) {
    perm[i] = i;
  }
  std::function<bool(unsigned, VarMap, VarMap)> rec = [&](unsigned i, VarMap fw, VarMap bw) {
    if (i == perm.size()) {
      return true;
    }
    Literal* l = (*c)[i];
    Literal* m = (*d)[perm[i]];
    if (l->functor() != m->functor() || l->polarity() != m->polarity()) {
      return false;
    }
    for (int crossed = 0; crossed < (l->isEquality() ? 2 : 1); crossed++) {
      VarMap f2 = fw;
      VarMap b2 = bw;
      bool ok = true;
      for (unsigned k = 0; k < l->arity() && ok; k++) {
        ok = variantTerm(*l->nthArgument(k), *m->nthArgument(crossed ? 1 - k : k), f2, b2);
      }
      if (ok && rec(i + 1, f2, b2)) {
        return true;
      }
    }
    return false;
  };
  do {
    if (rec(0, VarMap(), VarMap())) {
      return true;
    }
  } while (std::next_permutation(perm.begin(), perm.end()));
  return false;
}

} // namespace

TEST(ClauseVariantIndex, Cases)
{
  SubstitutionTreeClauseVariantIndex idx;
  Clause* e1 = clause({});
  Clause* e2 = clause({});
  idx.insert(e1);
  idx.insert(e2);
  EXPECT_EQ(variants(idx, clause({})), (std::vector<Clause*>{e2, e1}));

  Literal* pa = lit("cv_p", {t("cv_a")});
  Clause* u1 = clause({pa});
  Clause* nu = clause({neg("cv_p", {t("cv_a")})});
  idx.insert(u1);
  idx.insert(nu);
  EXPECT_EQ(variants(idx, clause({pa})), (std::vector<Clause*>{u1}));

  Clause* c1 = clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(1)})});
  idx.insert(c1);
  EXPECT_EQ(variants(idx, clause({lit("cv_r", {X(5)}), lit("cv_q", {X(7), X(5)})})), (std::vector<Clause*>{c1}));
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(0)})})).empty());
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(1)}), lit("cv_s")})).empty());
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_s", {X(1)})})).empty());
  idx.insert(c1);
  EXPECT_EQ(variants(idx, c1).size(), 2u);
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0)}), lit("cv_q", {X(0)}), lit("cv_q", {X(1)}), lit("cv_s")}))
                  .empty());
}

TEST(ClauseVariantIndex, RandomisedAgainstBruteForce)
{
  std::mt19937 rng(777);
  auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  std::vector<TermList> consts{t("cv_a"), t("cv_b")};
  auto term = [&](unsigned vars) -> TermList {
    unsigned r = pick(6);
    if (r < 3) {
      return X(pick(vars));
    }
    if (r < 5) {
      return consts[pick(2)];
    }
    return t("cv_f", {X(pick(vars))});
  };
  auto literal = [&]() -> Literal* {
    bool pos = pick(2);
    switch (pick(3)) {
    case 0:
      return lit("cv_p", {term(3)}, pos);
    case 1:
      return lit("cv_q", {term(3), term(3)}, pos);
    default:
      return Literal::createEquality(pos, term(3), term(3), Kernel::Sorts::SORT_INDIVIDUAL);
    }
  };
  auto randomClause = [&]() {
    Lib::Stack<Literal*> st;
    unsigned len = pick(4);
    for (unsigned i = 0; i < len; i++) {
      st.push(literal());
    }
    return Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
  };
  unsigned found = 0;
  for (int round = 0; round < 20; round++) {
    SubstitutionTreeClauseVariantIndex idx;
    std::vector<Clause*> stored;
    for (int i = 0; i < 40; i++) {
      stored.push_back(randomClause());
      idx.insert(stored.back());
    }
    for (int qi = 0; qi < 60; qi++) {
      Clause* q = qi % 2 ? randomClause() : stored[pick(static_cast<unsigned>(stored.size()))];
      std::vector<Clause*> got = variants(idx, q);
      for (Clause* c : got) {
        EXPECT_TRUE(bruteVariant(c, q));
      }
      found += static_cast<unsigned>(got.size());
      bool mainIsEquality = q->length() && q->length() > 0 &&
                            SubstitutionTreeClauseVariantIndex::getMainLiteral(q->literals(), q->length())->isEquality();
      if (mainIsEquality) {
        continue;
      }
      for (Clause* c : stored) {
        if (bruteVariant(c, q)) {
          EXPECT_EQ(std::count(got.begin(), got.end(), c), 1) << "round " << round << " query " << qi;
        }
      }
    }
  }
  EXPECT_GT(found, 0u);
}
