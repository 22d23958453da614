// KBOForEPR: constants by precedence, variables incomparable, literals by
// level, arity, precedence and their first differing argument, complements,
// the polarity rule of "reverse", and totality on ground literals and terms.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Kernel/KBOForEPR.hpp"
#include "Kernel/Problem.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

namespace {

typedef Ordering::Result Result;
const Result G = Ordering::GREATER;
const Result L = Ordering::LESS;
const Result E = Ordering::EQUAL;
const Result I = Ordering::INCOMPARABLE;

// Owns the ordering through a raw pointer, so an instance must not be copied: both copies would
// delete the same object. The destructor body runs before the members are destroyed, so the
// ordering goes first while opts and problem still exist.
struct EPRWith {
  explicit EPRWith(const char* lcm = "standard")
  {
    opts.set("literal_comparison_mode", lcm);
    ord = new KBOForEPR(problem, opts);
  }
  ~EPRWith() { delete ord; }
  KBOForEPR* operator->() { return ord; }

  Shell::Options opts;
  Problem problem;
  KBOForEPR* ord;
};

} // namespace

TEST(KBOForEPRTerms, ConstantsByPrecedenceVariablesIncomparable)
{
  // The constant made first is expected to be the smaller one: ee_b precedes ee_a here, so a is
  // above b whatever the names suggest.
  TermList b = t("ee_b");
  TermList a = t("ee_a");
  EPRWith ord;
  EXPECT_EQ(ord->compare(a, b), G);
  EXPECT_EQ(ord->compare(b, a), L);
  EXPECT_EQ(ord->compare(X(0), a), I);
  EXPECT_EQ(ord->compare(X(0), X(1)), I);
  EXPECT_EQ(ord->compare(X(0), X(0)), E);
}

TEST(KBOForEPRLiterals, LevelArityPrecedenceAndFirstDifference)
{
  TermList b = t("el_b");
  TermList a = t("el_a");
  Literal* paX = lit("el_p", {a, X(0)});
  Literal* pbY = lit("el_p", {b, X(1)});
  Literal* pXa = lit("el_p", {X(0), a});
  Literal* pYb = lit("el_p", {X(1), b});
  Literal* qa = lit("el_q", {a});
  Literal* rab = lit("el_r", {a, b});
  Literal* sa = lit("el_s", {a});
  Literal* p0 = lit("el_p0");
  Literal* np0 = neg("el_p0");
  Literal* eqab = eq(a, b);
  Literal* neqab = eq(a, b, false);
  Literal* nqa = neg("el_q", {a});
  struct Case {
    Literal *l1, *l2;
    Result standard, reverseMode;
  };
  // The equal-arity pairs show how arguments count: el_p(a,X0) against el_p(b,X1) is settled by a
  // above b before the variables are reached, while el_p(X0,a) against el_p(X1,b) stops at two
  // distinct variables and stays incomparable. Under "reverse" a negative literal drops below a
  // positive one, so ~el_q(a) falls below a = b, and two negative literals swap their standard
  // order.
  for (const Case& c : std::vector<Case>{
         {paX, pbY, G, G},
         {pXa, pYb, I, I},
         {qa, rab, L, L},
         {sa, qa, G, G},
         {p0, np0, G, G},
         {np0, p0, L, L},
         {eqab, qa, L, L},
         {neqab, qa, L, L},
         {qa, neqab, G, G},
         {nqa, eqab, G, L},
         {nqa, neg("el_s", {a}), L, G},
       }) {
    EPRWith standard;
    EPRWith reverseMode("reverse");
    EXPECT_EQ(standard->compare(c.l1, c.l2), c.standard) << c.l1->toString() << " vs " << c.l2->toString();
    EXPECT_EQ(reverseMode->compare(c.l1, c.l2), c.reverseMode) << c.l1->toString() << " vs " << c.l2->toString();
  }
}

TEST(KBOForEPRRandomised, TotalOnGroundTermsAndLiterals)
{
  std::vector<TermList> constants;
  for (const char* n : {"er_a", "er_b", "er_c", "er_d"}) {
    constants.push_back(t(n));
  }
  std::vector<Literal*> lits;
  // The fixed seed makes the sequence of draws the same on every run, so a failing pair can be
  // reproduced.
  std::mt19937 rng(3);
  for (unsigned i = 0; i < 80; i++) {
    TermList x = constants[rng() % 4];
    TermList y = constants[rng() % 4];
    switch (rng() % 4) {
    case 0:
      lits.push_back(lit("er_p", {x, y}, rng() % 2));
      break;
    case 1:
      lits.push_back(lit("er_q", {x}, rng() % 2));
      break;
    case 2:
      lits.push_back(lit("er_r", {y, x}, rng() % 2));
      break;
    default:
      lits.push_back(eq(x, y, rng() % 2));
      break;
    }
  }
  for (const char* mode : {"standard", "predicate", "reverse"}) {
    EPRWith ord(mode);
    for (TermList s : constants) {
      for (TermList u : constants) {
        Result r = ord->compare(s, u);
        EXPECT_TRUE(s == u ? r == E : (r == G || r == L));
      }
    }
    for (Literal* l1 : lits) {
      for (Literal* l2 : lits) {
        Result r = ord->compare(l1, l2);
        // Random draws can repeat a literal. Comparing pointers is enough to spot that only
        // because equal literals are shared; an unshared duplicate would reach the strict check
        // below and fail it.
        if (l1 == l2) {
          EXPECT_EQ(r, E);
          continue;
        }
        ASSERT_TRUE(r == G || r == L) << mode << ": " << l1->toString() << " vs " << l2->toString();
        // Checks antisymmetry: swapping the arguments must turn GREATER into LESS and the other
        // way round.
        ASSERT_EQ(ord->compare(l2, l1), Ordering::reverse(r)) << mode << ": " << l1->toString() << " vs "
                                                              << l2->toString();
      }
    }
  }
}
