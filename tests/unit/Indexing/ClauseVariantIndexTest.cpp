// Clause variant indexes. The substitution-tree kind: empty and ground unit
// clauses beside the trees, variants up to renaming and literal order,
// rejected near-variants. The hashing kind: the hash of the empty clause, one
// hash for all variants, shared hashes told apart, the eight-bit occurrence
// counts. Both kinds against brute-force variant tests on random clauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "Indexing/ClauseVariantIndex.hpp"
#include "Kernel/MLVariant.hpp"
#include "Kernel/SubstHelper.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

// Collects the results in the order the iterator yields them, neither sorted nor stripped of
// duplicates, so a test can check both the order and how often a clause comes back.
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

// Walks both terms in step and records the renaming in both directions, fw from s to t and bw from
// t to s. Both maps are changed in place and keep their bindings after a mismatch, so a caller
// that wants another attempt must pass fresh copies. For f(X0, X1) against f(X2, X2), the first
// argument binds 0 to 2 and back; at the second, X1 is new but X2 is already taken, so the result
// is false.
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
    // One side bound and the other new means two variables would be merged. Comparing the forward
    // entry is enough, because the two maps are always filled in pairs.
    return f != fw.end() && b != bw.end() && f->second == t.var();
  }
  // Equal functors imply equal arity, which lets the loop below index the arguments of t by the
  // arity of s.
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
  // perm[i] is the position in d that is paired with literal i of c. It must start in ascending
  // order, since next_permutation runs through all orders only from there.
  std::vector<unsigned> perm(c->length());
  for (unsigned i = 0; i < perm.size(); i++) {
    perm[i] = i;
  }
  // Matches literal i and, through recursion, all later ones under the renaming found so far. The
  // maps are passed by value, so a branch that fails leaves those of its caller untouched. The
  // type is spelled out as std::function because the lambda calls itself.
  std::function<bool(unsigned, VarMap, VarMap)> rec = [&](unsigned i, VarMap fw, VarMap bw) {
    if (i == perm.size()) {
      return true;
    }
    Literal* l = (*c)[i];
    Literal* m = (*d)[perm[i]];
    if (l->functor() != m->functor() || l->polarity() != m->polarity()) {
      return false;
    }
    // An equality gets a second pass in which 1 - k exchanges its two arguments; other predicates
    // get the straight pass only.
    for (int crossed = 0; crossed < (l->isEquality() ? 2 : 1); crossed++) {
      // Each pass starts from the bindings of the earlier literals, as a failed first pass may
      // have left some of its own behind.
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
  // For two empty clauses the body still runs once and rec succeeds at once, so they count as
  // variants. The cost grows with the factorial of the length, which is bearable for the short
  // clauses used here.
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
  // The comparison depends on order: the empty clause inserted last is expected first.
  EXPECT_EQ(variants(idx, clause({})), (std::vector<Clause*>{e2, e1}));

  Literal* pa = lit("cv_p", {t("cv_a")});
  Clause* u1 = clause({pa});
  Clause* nu = clause({neg("cv_p", {t("cv_a")})});
  idx.insert(u1);
  idx.insert(nu);
  // The stored unit with the same atom and opposite sign must not be reported.
  EXPECT_EQ(variants(idx, clause({pa})), (std::vector<Clause*>{u1}));

  Clause* c1 = clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(1)})});
  idx.insert(c1);
  // X7 stands for X0 and X5 for X1, with the two literals exchanged.
  EXPECT_EQ(variants(idx, clause({lit("cv_r", {X(5)}), lit("cv_q", {X(7), X(5)})})), (std::vector<Clause*>{c1}));
  // Three near misses: the shared variable sits in the first argument of cv_q instead of the
  // second, there is one literal too many, and one predicate differs.
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(0)})})).empty());
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_r", {X(1)}), lit("cv_s")})).empty());
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0), X(1)}), lit("cv_s", {X(1)})})).empty());
  // Inserting the same clause again adds a second entry, and retrieval reports it twice.
  idx.insert(c1);
  EXPECT_EQ(variants(idx, c1).size(), 2u);
  // No stored clause has four literals, so a query with repeated literals must end with nothing
  // found.
  EXPECT_TRUE(variants(idx, clause({lit("cv_q", {X(0)}), lit("cv_q", {X(0)}), lit("cv_q", {X(1)}), lit("cv_s")}))
                  .empty());
}

namespace {

/** Random clauses of up to three literals over p/1, q/2 and equality, with variables X0..X2. */
struct RandomClauses {
  explicit RandomClauses(unsigned seed) : rng(seed), consts{t("cv_a"), t("cv_b")} {}

  // Gives a value from 0 to n - 1; n must not be 0.
  unsigned pick(unsigned n) { return static_cast<unsigned>(rng() % n); }
  TermList term(unsigned vars)
  {
    // Out of six draws, three give a variable, two a constant and one cv_f of a variable, so terms
    // stay shallow and variants are frequent.
    unsigned r = pick(6);
    if (r < 3) {
      return X(pick(vars));
    }
    if (r < 5) {
      return consts[pick(2)];
    }
    return t("cv_f", {X(pick(vars))});
  }
  Literal* literal()
  {
    bool pos = pick(2);
    switch (pick(3)) {
    case 0:
      return lit("cv_p", {term(3)}, pos);
    case 1:
      return lit("cv_q", {term(3), term(3)}, pos);
    default:
      return Literal::createEquality(pos, term(3), term(3), Kernel::Sorts::SORT_INDIVIDUAL);
    }
  }
  Clause* randomClause()
  {
    Lib::Stack<Literal*> st;
    // Lengths run from 0 to 3, so empty clauses occur too, and a literal may be repeated within a
    // clause.
    unsigned len = pick(4);
    for (unsigned i = 0; i < len; i++) {
      st.push(literal());
    }
    return Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
  }

  /** A variant of @b c (over X0..X2 or X10..X12): literals shuffled, variables renamed, equality arguments swapped. */
  Clause* renamedCopy(Clause* c)
  {
    struct Renamer {
      // The remainder maps X0..X2 and X10..X12 to the same three slots, so a copy can itself be
      // copied. With perm {11, 12, 10}, both X0 and X10 become X11; a clause mixing the two ranges
      // would therefore have variables merged.
      TermList apply(unsigned v) { return X(perm[v % 10]); }
      unsigned perm[3];
    } ren{{10, 11, 12}};
    // Shuffling three distinct numbers keeps the renaming one-to-one, which makes the result a
    // true variant.
    std::shuffle(ren.perm, ren.perm + 3, rng);
    std::vector<Literal*> lits;
    for (unsigned i = 0; i < c->length(); i++) {
      Literal* l = Kernel::SubstHelper::apply((*c)[i], ren);
      if (l->isEquality() && pick(2)) {
        l = Literal::createEquality(l->polarity(), *l->nthArgument(1), *l->nthArgument(0),
                                    Kernel::Sorts::SORT_INDIVIDUAL);
      }
      lits.push_back(l);
    }
    std::shuffle(lits.begin(), lits.end(), rng);
    Lib::Stack<Literal*> st;
    for (Literal* l : lits) {
      st.push(l);
    }
    return Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
  }

  // One generator feeds every draw and shuffle, so an added or removed draw changes all clauses
  // that follow for the same seed.
  std::mt19937 rng;
  std::vector<TermList> consts;
};

} // namespace

TEST(ClauseVariantIndex, RandomisedAgainstBruteForce)
{
  RandomClauses gen(777);
  auto pick = [&](unsigned n) { return gen.pick(n); };
  auto randomClause = [&]() { return gen.randomClause(); };
  // Counts the results over all rounds, so that the test cannot pass with an index that returns
  // nothing.
  unsigned found = 0;
  for (int round = 0; round < 20; round++) {
    SubstitutionTreeClauseVariantIndex idx;
    std::vector<Clause*> stored;
    for (int i = 0; i < 40; i++) {
      stored.push_back(randomClause());
      idx.insert(stored.back());
    }
    for (int qi = 0; qi < 60; qi++) {
      // Even queries repeat a stored clause and so have at least that one variant; odd ones are
      // new random clauses.
      Clause* q = qi % 2 ? randomClause() : stored[pick(static_cast<unsigned>(stored.size()))];
      std::vector<Clause*> got = variants(idx, q);
      for (Clause* c : got) {
        EXPECT_TRUE(bruteVariant(c, q));
      }
      found += static_cast<unsigned>(got.size());
      bool mainIsEquality = q->length() && q->length() > 0 &&
                            SubstitutionTreeClauseVariantIndex::getMainLiteral(q->literals(), q->length())->isEquality();
      // With an equality as main literal only the results returned are checked; stored variants
      // absent from the result are not looked for.
      if (mainIsEquality) {
        continue;
      }
      for (Clause* c : stored) {
        if (bruteVariant(c, q)) {
          // Each stored clause is a separate object inserted once, so it has to appear exactly
          // once.
          EXPECT_EQ(std::count(got.begin(), got.end(), c), 1) << "round " << round << " query " << qi;
        }
      }
    }
  }
  EXPECT_GT(found, 0u);
}

TEST(HashingClauseVariantIndex, Cases)
{
  HashingClauseVariantIndex idx;
  // With length 0 the literal array may be null.
  EXPECT_EQ(HashingClauseVariantIndex::computeHash(nullptr, 0), 2166136261u);

  // The empty query: the stored empty clauses, most recent first.
  Clause* e1 = clause({});
  Clause* e2 = clause({});
  idx.insert(e1);
  idx.insert(e2);
  EXPECT_EQ(variants(idx, clause({})), (std::vector<Clause*>{e2, e1}));

  // Another literal order, other variable names, equality arguments swapped.
  Clause* c1 = clause({lit("hv_q", {X(0), X(1)}), lit("hv_r", {X(1)}), eq(t("hv_f", {X(0)}), X(1), false)});
  Clause* v1 = clause({eq(X(7), t("hv_f", {X(5)}), false), lit("hv_r", {X(7)}), lit("hv_q", {X(5), X(7)})});
  // c1 becomes v1 by X0 to X5 and X1 to X7. The hash has to ignore names, literal order and the
  // sides of an equality, or the lookup below would miss c1.
  EXPECT_EQ(HashingClauseVariantIndex::computeHash(c1->literals(), 3),
            HashingClauseVariantIndex::computeHash(v1->literals(), 3));
  idx.insert(c1);
  EXPECT_EQ(variants(idx, v1), (std::vector<Clause*>{c1}));

  // One hash (variable counts {1, 2} both), no variants.
  Clause* py = clause({lit("hv_p", {X(0), X(1)}), lit("hv_s", {X(1)})});
  Clause* px = clause({lit("hv_p", {X(0), X(1)}), lit("hv_s", {X(0)})});
  EXPECT_EQ(HashingClauseVariantIndex::computeHash(py->literals(), 2),
            HashingClauseVariantIndex::computeHash(px->literals(), 2));
  // px goes in between two insertions of py, so entries with one hash are mixed and each query
  // must pick out its own.
  idx.insert(py);
  idx.insert(px);
  idx.insert(py);
  EXPECT_EQ(variants(idx, clause({lit("hv_s", {X(3)}), lit("hv_p", {X(2), X(3)})})), (std::vector<Clause*>{py, py}));
  EXPECT_EQ(variants(idx, clause({lit("hv_s", {X(2)}), lit("hv_p", {X(2), X(3)})})), (std::vector<Clause*>{px}));

  // Ground literals by identity.
  Clause* pa = clause({lit("hv_p", {t("hv_a"), t("hv_a")})});
  idx.insert(pa);
  idx.insert(clause({neg("hv_p", {t("hv_a"), t("hv_a")})}));
  EXPECT_EQ(variants(idx, clause({lit("hv_p", {t("hv_a"), t("hv_a")})})), (std::vector<Clause*>{pa}));
  EXPECT_TRUE(variants(idx, clause({lit("hv_p", {t("hv_a"), t("hv_b")})})).empty());
  // These are the first two literals of c1 without its third, so c1 is no variant.
  EXPECT_TRUE(variants(idx, clause({lit("hv_q", {X(0), X(1)}), lit("hv_r", {X(1)})})).empty());
}

TEST(HashingClauseVariantIndex, OccurrenceCountsWrapAt256)
{
  // 514 variable positions: counts {1, 513} and {257, 257} are {1, 1} in eight bits.
  auto clauseOf = [](unsigned firstX0) {
    std::vector<TermList> args;
    // The first firstX0 positions hold X0 and the rest X1. For 1 the rest is 513 = 2 * 256 + 1,
    // for 257 it is 257 = 256 + 1, so each count leaves remainder 1.
    for (unsigned i = 0; i < 514; i++) {
      args.push_back(X(i < firstX0 ? 0 : 1));
    }
    TermList h(Term::create(fun("hv_h", 514), 514, args.data()));
    return clause({lit("hv_w", {h})});
  };
  Clause* skewed = clauseOf(1);
  Clause* even = clauseOf(257);
  EXPECT_EQ(HashingClauseVariantIndex::computeHash(skewed->literals(), 1),
            HashingClauseVariantIndex::computeHash(even->literals(), 1));
  HashingClauseVariantIndex idx;
  idx.insert(skewed);
  idx.insert(even);
  // Despite the equal hashes, each query gets only the clause with its own split.
  EXPECT_EQ(variants(idx, clauseOf(1)), std::vector<Clause*>{skewed});
  EXPECT_EQ(variants(idx, clauseOf(257)), std::vector<Clause*>{even});
}

TEST(ClauseVariantIndexes, RandomisedAgainstMLVariantScan)
{
  RandomClauses gen(4242);
  unsigned found = 0;
  // Counts queries whose main literal is an equality, to prove at the end that the weaker check
  // for them was exercised.
  unsigned equalityMain = 0;
  for (int round = 0; round < 20; round++) {
    HashingClauseVariantIndex hashing;
    SubstitutionTreeClauseVariantIndex trees;
    // Still empty in the first step, which is why that step always draws a random clause: picking
    // from it would take a remainder by 0.
    std::vector<Clause*> stored;
    for (int i = 0; i < 40; i++) {
      // Some clauses come again as variants, so that buckets and trees hold several.
      Clause* c = i > 0 && gen.pick(3) == 0 ? gen.renamedCopy(stored[gen.pick(static_cast<unsigned>(stored.size()))])
                                            : gen.randomClause();
      stored.push_back(c);
      hashing.insert(c);
      trees.insert(c);
    }
    for (int qi = 0; qi < 60; qi++) {
      Clause* q = qi % 3 == 0 ? gen.randomClause() : gen.renamedCopy(stored[gen.pick(static_cast<unsigned>(stored.size()))]);
      std::vector<Clause*> expected;
      for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        Clause* c = *it;
        // Empty clauses are settled by length alone, so isVariant is called only for equal,
        // non-zero lengths.
        bool v = c->length() == q->length() &&
                 (q->length() == 0 || Kernel::MLVariant::isVariant(q->literals(), c, false));
        // The multi-literal test pairs literals by their first position, so it
        // rejects clauses with a repeated literal that the brute force accepts.
        if (v) {
          EXPECT_TRUE(bruteVariant(c, q)) << c->toString() << " / " << q->toString();
          expected.push_back(c);
        }
      }
      std::vector<Clause*> gotHashing = variants(hashing, q);
      std::vector<Clause*> gotTrees = variants(trees, q);
      // All three lists are sorted by address, which std::includes requires and which makes the
      // comparisons independent of retrieval order.
      std::sort(expected.begin(), expected.end());
      std::sort(gotHashing.begin(), gotHashing.end());
      std::sort(gotTrees.begin(), gotTrees.end());
      EXPECT_EQ(gotHashing, expected) << "round " << round << " query " << q->toString();
      // The trees may never return more than expected; the full match is demanded further down,
      // only when the main literal is no equality.
      EXPECT_TRUE(std::includes(expected.begin(), expected.end(), gotTrees.begin(), gotTrees.end()));
      bool mainIsEquality =
          q->length() > 0 && SubstitutionTreeClauseVariantIndex::getMainLiteral(q->literals(), q->length())->isEquality();
      if (mainIsEquality) {
        equalityMain++;
      } else {
        EXPECT_EQ(gotTrees, expected) << "round " << round << " query " << q->toString();
      }
      found += static_cast<unsigned>(expected.size());
    }
  }
  EXPECT_GT(found, 0u);
  EXPECT_GT(equalityMain, 0u);
}
