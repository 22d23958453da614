// Randomised cross-checks of the substitution trees against a naive scan: for
// random small sets of terms and literals (variables shared between items,
// repeated items, equalities of two sorts, both polarities, some removals),
// every retrieval kind of the term tree and of both literal trees returns the
// multiset the scan finds with RobSubstitution and MatchingUtils, equalities
// counted once per fitting argument order under the sort filter and variants
// in the stored argument order; the substitutions of the results make the two
// sides equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/LiteralSubstitutionTreeWithoutTop.hpp"
#include "Indexing/TermSubstitutionTree.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Indexing;
using namespace SubstTest;

namespace {

// Seeded source of random terms and literals; the seed fixes the sequence, so a failing round can
// be repeated. Variables come from X0 to X2 only, which makes stored items and queries share
// variables and collide often.
class Gen {
public:
  explicit Gen(unsigned seed) : _rng(seed) {}

  // Uniform in 0 to n - 1. n must be at least 1, because n - 1 wraps around for 0; callers that
  // index a vector must therefore check that it is not empty.
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(_rng); }

  TermList term(unsigned depth)
  {
    // At depth 0 just the first three cases can be drawn, so the recursion ends and depth - 1 does
    // not wrap. Above that, two of seven draws give a variable, two a constant, two an f and one a
    // g.
    unsigned k = pick(depth == 0 ? 3 : 7);
    switch (k) {
      case 0: return X(pick(3));
      case 1: return t("a");
      case 2: return t("b");
      case 3:
      case 4: return t("f", {term(depth - 1)});
      case 5: return X(pick(3));
      default: return t("g", {term(depth - 1), term(depth - 1)});
    }
  }

  Literal* literal()
  {
    bool pos = pick(2);
    // Draws 4 and 5 both reach the default, so general equalities make up a third of the literals.
    switch (pick(6)) {
      case 0: return lit("p", {term(2)}, pos);
      case 1: return lit("q", {term(2), term(2)}, pos);
      case 2: return lit("r0", {}, pos);
      // Two variables say nothing about their sort, so it is passed explicitly. Drawing it from
      // two sorts gives the sort filter something to reject.
      case 3: return Literal::createEquality(pos, X(pick(3)), X(pick(3)),
                                             pick(2) ? Sorts::SORT_INTEGER : Sorts::SORT_INDIVIDUAL);
      default: {
        TermList l = term(2);
        TermList r = term(2);
        // Keeps two-variable equalities to the case above: with X1 and X2 drawn, the literal
        // becomes X1 = f(X2), which has a term on one side.
        if (l.isVar() && r.isVar()) {
          r = t("f", {r});
        }
        return Literal::createEquality(pos, l, r, Sorts::SORT_INDIVIDUAL);
      }
    }
  }

private:
  std::mt19937 _rng;
};

const void* key(Literal* l) { return l; }
const void* key(TermList t) { return reinterpret_cast<const void*>(t.content()); }

template<typename T>
std::vector<T> sorted(std::vector<T> v)
{
  // The order itself means nothing; it just has to be the same for both vectors, so that comparing
  // them compares multisets. std::less is used because it orders unrelated pointers consistently,
  // which plain < does not promise.
  std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return std::less<const void*>()(key(a), key(b)); });
  return v;
}

// Separate banks keep the variables apart: X0 and f(X0) unify here, though they would fail the
// occurs check in one bank.
bool unifiable(TermList a, TermList b)
{
  RobSubstitution s;
  return s.unify(a, 0, b, 1);
}

// The crossed form pairs the first argument of one side with the second of the other, so both
// literals need two arguments. Both steps share one substitution, so the second has to agree with
// the bindings of the first.
bool unifiableArgs(Literal* q, Literal* s, bool crossed)
{
  RobSubstitution sub;
  if (!crossed) {
    return q->arity() == 0 || sub.unifyArgs(q, 0, s, 1);
  }
  return sub.unify(*q->nthArgument(0), 0, *s->nthArgument(1), 1) &&
         sub.unify(*q->nthArgument(1), 0, *s->nthArgument(0), 1);
}

// Matches base onto inst, binding variables of base only. Without arguments just the straight
// order fits, so a propositional literal cannot count twice.
bool matchesArgs(Literal* base, Literal* inst, bool crossed)
{
  if (base->arity() == 0) {
    return !crossed;
  }
  return crossed ? MatchingUtils::matchReversedArgs(base, inst) : MatchingUtils::matchArgs(base, inst);
}

bool sameArgs(Literal* a, Literal* b)
{
  for (unsigned i = 0; i < a->arity(); i++) {
    if (*a->nthArgument(i) != *b->nthArgument(i)) {
      return false;
    }
  }
  return true;
}

// Failure messages print the kind as a number: 0 for UNIF, 1 for GEN, 2 for INST and 3 for
// VARIANT.
enum Kind { UNIF, GEN, INST, VARIANT };

/** How many times the naive scan finds stored @b s for query @b q. */
unsigned naiveCount(Kind kind, Literal* q, Literal* s, bool complementary)
{
  // The inner comparison is true when the polarities differ, and that must agree with
  // complementary. For a positive q and a negative s the scan goes on when complementary is set
  // and returns 0 otherwise.
  if (q->functor() != s->functor() || (q->isPositive() != s->isPositive()) != complementary) {
    return 0;
  }
  // Decided before the sort check and in the stored argument order alone, so the count is at most
  // 1. Normalising makes variants identical: q(X2, X0) and q(X1, X2) both become q(X0, X1).
  if (kind == VARIANT) {
    return sameArgs(Renaming::normalize(q), Renaming::normalize(s)) ? 1 : 0;
  }
  if (q->isEquality() && SortHelper::getEqualityArgumentSort(q) != SortHelper::getEqualityArgumentSort(s)) {
    return 0;
  }
  unsigned count = 0;
  // An equality is tried in both argument orders and both may fit. Stored X0 = X1 against the
  // query a = b of the same sort gives 2, once with X0 bound to a and once with X0 bound to b.
  for (bool crossed : {false, true}) {
    if (crossed && !q->isEquality()) {
      break;
    }
    // Generalisations match the stored literal onto the query and instances match the query onto
    // the stored literal, hence the swapped arguments.
    bool fits = kind == UNIF ? unifiableArgs(q, s, crossed)
                : kind == GEN ? matchesArgs(s, q, crossed)
                              : matchesArgs(q, s, crossed);
    count += fits ? 1 : 0;
  }
  return count;
}

SLQueryResultIterator ask(LiteralIndexingStructure& tree, Kind kind, Literal* q, bool complementary, bool subst)
{
  switch (kind) {
    case UNIF: return tree.getUnifications(q, complementary, subst);
    case GEN: return tree.getGeneralizations(q, complementary, subst);
    case INST: return tree.getInstances(q, complementary, subst);
    default: return tree.getVariants(q, complementary, subst);
  }
}

void checkLiteralResult(Kind kind, Literal* q, bool complementary, const SLQueryResult& r)
{
  // Nothing to check when the substitution was not asked for, or when the literal has no arguments
  // to apply it to.
  if (r.substitution.isEmpty() || q->arity() == 0) {
    return;
  }
  // A complementary retrieval returns literals of the other polarity, so the query is flipped
  // first; otherwise the two sides could not be the same literal.
  Literal* qc = complementary ? Literal::complementaryLiteral(q) : q;
  // A generalisation binds the stored side alone, so applying it to the stored literal must give
  // back the query. In the other kinds the query may be changed too, so both sides are applied.
  if (kind == GEN) {
    EXPECT_EQ(r.substitution->applyToBoundResult(r.literal), qc) << q->toString() << " / " << r.literal->toString();
  } else {
    // Variants skip the sort filter: two-variable equalities of two sorts are
    // different literals with the same arguments.
    Literal* a = r.substitution->applyToQuery(qc);
    Literal* b = r.substitution->applyToResult(r.literal);
    EXPECT_TRUE(a == b || (kind == VARIANT && sameArgs(a, b)))
        << kind << " " << q->toString() << " / " << r.literal->toString();
  }
}

void crossCheckLiterals(LiteralIndexingStructure& tree, const std::vector<Literal*>& stored, Gen& gen)
{
  for (unsigned i = 0; i < 30; i++) {
    // Every third query is a stored literal, which guarantees hits for all four kinds in the
    // non-complementary case. stored must not be empty.
    Literal* q = i % 3 == 0 ? stored[gen.pick(static_cast<unsigned>(stored.size()))] : gen.literal();
    for (Kind kind : {UNIF, GEN, INST, VARIANT}) {
      for (bool complementary : {false, true}) {
        std::vector<Literal*> expected;
        for (Literal* s : stored) {
          // Adds s once per fitting argument order, as the trees return an equality twice when
          // both orders fit.
          for (unsigned n = naiveCount(kind, q, s, complementary); n > 0; n--) {
            expected.push_back(s);
          }
        }
        // Asking for substitutions must not change which literals are found, so both settings are
        // compared with the same expected list.
        for (bool subst : {false, true}) {
          std::vector<Literal*> got;
          SLQueryResultIterator it = ask(tree, kind, q, complementary, subst);
          while (it.hasNext()) {
            SLQueryResult r = it.next();
            checkLiteralResult(kind, q, complementary, r);
            got.push_back(r.literal);
          }
          EXPECT_FALSE(it.hasNext());
          EXPECT_EQ(sorted(got), sorted(expected))
              << "kind " << kind << " query " << q->toString() << " complementary " << complementary << " subst "
              << subst;
        }
      }
    }
  }
}

template<class Tree>
void literalRounds(unsigned seedBase)
{
  for (unsigned round = 0; round < 12; round++) {
    Gen gen(seedBase + round);
    Tree tree;
    std::vector<Literal*> stored;
    unsigned n = 5 + gen.pick(40);
    for (unsigned i = 0; i < n; i++) {
      Literal* l = gen.literal();
      stored.push_back(l);
      tree.insert(l, nullptr);
      // One literal in four goes in twice. The copies are separate entries, so retrieval has to
      // return both.
      if (gen.pick(4) == 0) {
        // A repeated entry.
        stored.push_back(l);
        tree.insert(l, nullptr);
      }
    }
    crossCheckLiterals(tree, stored, gen);
    // The bound shrinks along with the vector, so about a third is removed: starting from 12
    // entries, the loop stops after 4 removals with 8 left.
    for (unsigned i = 0; i < stored.size() / 2; i++) {
      unsigned k = gen.pick(static_cast<unsigned>(stored.size()));
      // Takes out one copy of a repeated entry, mirrored by erasing one position of stored; the
      // other copy must still be found.
      tree.remove(stored[k], nullptr);
      stored.erase(stored.begin() + k);
    }
    if (!stored.empty()) {
      crossCheckLiterals(tree, stored, gen);
    }
  }
}

} // namespace

TEST(SubstitutionTreeCrossCheck, LiteralTreeMatchesANaiveScan) { literalRounds<LiteralSubstitutionTree>(100); }

TEST(SubstitutionTreeCrossCheck, LiteralTreeWithoutTopMatchesANaiveScan)
{
  literalRounds<LiteralSubstitutionTreeWithoutTop>(200);
}

TEST(SubstitutionTreeCrossCheck, TermTreeMatchesANaiveScan)
{
  // All entries share this literal, so they differ by term alone, and removal has to pass the same
  // literal again.
  Literal* l = lit("p", {X(0)});
  for (unsigned round = 0; round < 15; round++) {
    Gen gen(300 + round);
    TermSubstitutionTree tree;
    std::vector<TermList> stored;
    unsigned n = 5 + gen.pick(50);
    for (unsigned i = 0; i < n; i++) {
      TermList s = gen.term(3);
      stored.push_back(s);
      tree.insert(s, l, nullptr);
    }
    // The first pass queries the full tree, the second what is left after the removals at the end
    // of the first.
    for (unsigned pass = 0; pass < 2; pass++) {
      for (unsigned i = 0; i < 30; i++) {
        TermList q = i % 4 == 0 ? stored[gen.pick(static_cast<unsigned>(stored.size()))] : gen.term(3);
        for (Kind kind : {UNIF, GEN, INST}) {
          std::vector<TermList> expected;
          for (TermList s : stored) {
            // For matching, the first argument is the side whose variables may be bound: the
            // stored term for generalisations, the query for instances.
            bool fits = kind == UNIF  ? unifiable(q, s)
                        : kind == GEN ? MatchingUtils::matchTerms(s, q)
                                      : MatchingUtils::matchTerms(q, s);
            if (fits) {
              expected.push_back(s);
            }
          }
          for (bool subst : {false, true}) {
            TermQueryResultIterator it = kind == UNIF  ? tree.getUnifications(q, subst)
                                         : kind == GEN ? tree.getGeneralizations(q, subst)
                                                       : tree.getInstances(q, subst);
            std::vector<TermList> got;
            while (it.hasNext()) {
              TermQueryResult r = it.next();
              got.push_back(r.term);
              if (!subst) {
                continue;
              }
              if (kind == UNIF || (kind == INST && q.isVar())) {
                EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(r.term));
              } else if (kind == GEN) {
                // The flag tells which calls the substitution supports. If the query stays as it
                // is, the bound result must equal it; otherwise both sides are applied and
                // compared.
                if (r.substitution->isIdentityOnQueryWhenResultBound()) {
                  EXPECT_EQ(r.substitution->applyToBoundResult(r.term), q);
                } else {
                  EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(r.term));
                }
              } else if (r.substitution->isIdentityOnResultWhenQueryBound()) {
                EXPECT_EQ(r.substitution->applyToBoundQuery(q), r.term);
              } else {
                EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(r.term));
              }
            }
            EXPECT_EQ(sorted(got), sorted(expected))
                << "kind " << kind << " query " << q.toString() << " subst " << subst;
          }
          if (kind == GEN) {
            EXPECT_EQ(tree.generalizationExists(q), !expected.empty()) << q.toString();
          }
          // These walks start below the root of the query's top symbol, so a variable query has no
          // root to start from.
          if (kind != UNIF && q.isTerm()) {
            // The backtracking walks, which the trees use for other query kinds, find the same under the root.
            std::vector<TermList> underRoot;
            // Stored variables are generalisations too but live outside this root, so they are
            // left out. An expected term that is not a variable has the query's top symbol and so
            // belongs under it.
            for (TermList s : expected) {
              if (s.isTerm()) {
                underRoot.push_back(s);
              }
            }
            SubstitutionTree::Node* root = tree.rootAt(q.term()->functor());
            // The root is null when no entry has this symbol and a leaf for constants; the walks
            // are run on intermediate roots alone.
            if (root && !root->isLeaf()) {
              std::vector<TermList> walked;
              if (kind == GEN) {
                SubstitutionTree::GeneralizationsIterator it(&tree, root, q.term(), true);
                while (it.hasNext()) {
                  SubstitutionTree::RetrievalResult r = it.next();
                  walked.push_back(r.data->term);
                  EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(r.data->term));
                }
              } else {
                SubstitutionTree::InstancesIterator it(&tree, root, q.term(), true);
                while (it.hasNext()) {
                  SubstitutionTree::RetrievalResult r = it.next();
                  walked.push_back(r.data->term);
                  EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(r.data->term));
                }
              }
              EXPECT_EQ(sorted(walked), sorted(underRoot)) << "backtracking kind " << kind << " " << q.toString();
            }
          }
        }
      }
      for (unsigned i = 0; i < stored.size() / 2; i++) {
        unsigned k = gen.pick(static_cast<unsigned>(stored.size()));
        tree.remove(stored[k], l, nullptr);
        stored.erase(stored.begin() + k);
      }
      if (stored.empty()) {
        break;
      }
    }
  }
}
