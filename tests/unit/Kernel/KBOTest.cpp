// KBO: term comparisons (variables, weights, precedence, lexicographic
// arguments, the variable condition), the three symbol precedences, symbols
// added later, the FOOL and colour weights, literal comparison by level,
// complement and polarity, and randomised checks: agreement with the textbook
// recursive definition on random term pairs, totality, antisymmetry and
// transitivity on ground terms, and stability under ground substitution, also
// with fool_ordering over $$true and $$false.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "Kernel/KBO.hpp"
#include "Lib/Int.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"
#include "TermBuilders.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::env;

namespace {

typedef Ordering::Result Result;
const Result G = Ordering::GREATER;
const Result L = Ordering::LESS;
const Result E = Ordering::EQUAL;
const Result I = Ordering::INCOMPARABLE;

/** A KBO over the symbols made so far, with the given option values. */
struct KBOWith {
  // Options are set before the ordering is built from them, and an empty list leaves the defaults
  // in place. Symbols that a test wants ranked by the configured precedence must be made before
  // this constructor runs.
  explicit KBOWith(std::initializer_list<std::pair<const char*, const char*>> settings = {})
  {
    for (auto& s : settings) {
      opts.set(s.first, s.second);
    }
    kbo = new KBO(problem, opts);
  }
  ~KBOWith() { delete kbo; }
  KBO& operator*() { return *kbo; }
  KBO* operator->() { return kbo; }

  Shell::Options opts;
  Problem problem;
  KBO* kbo;
};

/** Turns an option of the global options on for the scope. */
struct GlobalOption {
  // Must be declared before the KBOWith that depends on it, so that the option is on while the
  // ordering is built and is switched off only after the ordering is gone. The destructor writes
  // "off" without recalling an earlier value, and the name is kept as a pointer, which suits
  // string literals.
  GlobalOption(const char* name) : _name(name) { env.options->set(name, "on"); }
  ~GlobalOption() { env.options->set(_name, "off"); }
  const char* _name;
};

} // namespace

TEST(KBOTerms, VariablesWeightsPrecedenceAndArguments)
{
  // Creation order matters in this test: b is made after a, and kt_g after kt_f, and the expected
  // results rank the later symbol higher when the weights tie.
  TermList a = t("kt_a");
  TermList b = t("kt_b");
  (void)t("kt_h", {a, a});
  TermList fX = t("kt_f", {X(0)});
  TermList gX = t("kt_g", {X(0)});
  KBOWith kbo;
  struct Case {
    TermList s, u;
    Result expected;
  };
  // Each row isolates one rule. f(f(X0)) beats g(X0) because weight is looked at before
  // precedence. g(X0) against f(X1) ties on weight and has the higher symbol, yet is incomparable
  // since X1 occurs only on the right. h(f(X0),X1) against h(X1,f(X0)) has equal weights and
  // variable counts, but the first differing arguments, f(X0) and X1, are incomparable.
  for (const Case& c : std::vector<Case>{
         {X(0), fX, L},
         {X(0), t("kt_f", {X(1)}), I},
         {X(0), X(1), I},
         {X(0), X(0), E},
         {fX, X(0), G},
         {gX, fX, G},
         {gX, t("kt_f", {X(1)}), I},
         {t("kt_f", {fX}), gX, G},
         {t("kt_h", {X(0), a}), t("kt_h", {X(1), b}), I},
         {t("kt_h", {b, X(0)}), t("kt_h", {a, X(0)}), G},
         {t("kt_h", {fX, X(1)}), t("kt_h", {X(1), fX}), I},
         {t("kt_h", {t("kt_g", {a}), X(0)}), t("kt_h", {t("kt_f", {a}), X(0)}), G},
         {t("kt_h", {X(0), X(0)}), t("kt_h", {X(0), X(1)}), I},
         {t("kt_f", {t("kt_h", {X(0), X(0)})}), t("kt_g", {t("kt_h", {X(0), X(1)})}), I},
         {t("kt_g", {t("kt_h", {X(0), X(1)})}), t("kt_f", {t("kt_h", {X(0), X(1)})}), G},
         {t("kt_h", {X(0), gX}), t("kt_h", {X(0), fX}), G},
       }) {
    EXPECT_EQ(kbo->compare(c.s, c.u), c.expected) << c.s.toString() << " vs " << c.u.toString();
  }
}

TEST(KBOPrecedence, ArityReverseArityAndOccurrence)
{
  // The arities 1, 0, 2 in this creation order tell the three modes apart: f against c separates
  // arity from occurrence, and h against f separates reverse arity from occurrence.
  unsigned f = fun("kp_f", 1);
  unsigned c = fun("kp_c", 0);
  unsigned h = fun("kp_h", 2);
  struct Case {
    const char* mode;
    // compareFunctors answers with Lib::Comparison, not Ordering::Result, so the constants G and L
    // do not serve here.
    Lib::Comparison fc, hf;
  };
  for (const Case& cs : std::vector<Case>{
         {"arity", Lib::GREATER, Lib::GREATER},
         {"reverse_arity", Lib::LESS, Lib::LESS},
         {"occurrence", Lib::LESS, Lib::GREATER},
       }) {
    KBOWith kbo({{"symbol_precedence", cs.mode}});
    EXPECT_EQ(kbo->compareFunctors(f, c), cs.fc) << cs.mode;
    EXPECT_EQ(kbo->compareFunctors(h, f), cs.hf) << cs.mode;
    EXPECT_EQ(kbo->compareFunctors(f, f), Lib::EQUAL);
  }
  // A symbol made after the ordering ranks above every symbol it knew.
  KBOWith kbo;
  unsigned late = fun("kp_late", 0);
  // The late symbol is a constant, yet it must beat the binary kp_h, so its arity plays no part in
  // its rank.
  EXPECT_EQ(kbo->compareFunctors(late, h), Lib::GREATER);
  EXPECT_EQ(kbo->compare(t("kp_late"), t("kp_c")), G);
}

TEST(KBOPrecedence, InterpretedSymbolsBelowUninterpretedAndNumeralsByValue)
{
  unsigned one = env.signature->addIntegerConstant(Kernel::IntegerConstantType(1));
  unsigned minusTwo = env.signature->addIntegerConstant(Kernel::IntegerConstantType(-2));
  unsigned half = env.signature->addRationalConstant(Kernel::RationalConstantType(1, 2));
  unsigned plain = fun("kpi_c", 0);
  KBOWith kbo;
  EXPECT_EQ(kbo->compareFunctionPrecedences(one, plain), L);
  EXPECT_EQ(kbo->compareFunctionPrecedences(plain, minusTwo), G);
  // Signed order would put -2 below 1; the expected order is the opposite, in line with the
  // magnitudes 2 and 1.
  EXPECT_EQ(kbo->compareFunctionPrecedences(minusTwo, one), G);
  // The integer 1 ranks below the rational 1/2 although it is the larger number, so the kind of
  // numeral counts before its value.
  EXPECT_EQ(kbo->compareFunctionPrecedences(one, half), L);
}

TEST(KBOWeights, FoolOrderingWeighsBooleansLowAndStaysStable)
{
  GlobalOption fool("fool_ordering");
  TermBuilders::typeFunction("kw_c", {}, Sorts::SORT_BOOLEAN);
  TermBuilders::typeFunction("kw_f", {Sorts::SORT_BOOLEAN}, Sorts::SORT_BOOLEAN);
  TermList ff(Term::create(Signature::FOOL_FALSE, 0, nullptr));
  TermList tt(Term::create(Signature::FOOL_TRUE, 0, nullptr));
  TermList c = t("kw_c");
  KBOWith kbo;
  EXPECT_EQ(kbo->functionSymbolWeight(Signature::FOOL_FALSE), 1);
  EXPECT_EQ(kbo->functionSymbolWeight(Signature::FOOL_TRUE), 2);
  EXPECT_EQ(kbo->compare(ff, tt), L);
  EXPECT_EQ(kbo->compare(tt, c), L);
  EXPECT_EQ(kbo->compare(ff, c), L);
  // With variables weighing 3, f(X) would be above f($$true) but not f($$false) above it.
  TermList fX = t("kw_f", {X(0)});
  // Neither side may win, because the result depends on what replaces X0: with $$false, f($$false)
  // is below f($$true), but with kw_c, f(kw_c) is above it. Calling either side greater would
  // break stability under substitution.
  EXPECT_EQ(kbo->compare(fX, t("kw_f", {tt})), I);
  EXPECT_EQ(kbo->compare(t("kw_f", {ff}), t("kw_f", {tt})), L);
  EXPECT_EQ(kbo->compare(t("kw_f", {fX}), t("kw_f", {c})), G);
}

TEST(KBOWeights, ColouredSymbolIsHeavy)
{
  bool saved = env.colorsInUse;
  // Set before the ordering is built and restored at the end of the test. The checks in between
  // use EXPECT, which carries on after a failure; a failing ASSERT would return early and leave
  // the global flag changed for later tests.
  env.colorsInUse = true;
  unsigned cl = fun("kc_left", 0);
  env.signature->functionSymbol(cl)->addColor(COLOR_LEFT);
  TermList left = t("kc_left");
  // Four uncoloured symbols against a single coloured constant: the one weight of 65536 must still
  // outweigh them all together.
  TermList heavy = t("kc_f", {t("kc_f", {t("kc_f", {t("kc_a")})})});
  {
    KBOWith kbo;
    EXPECT_EQ(kbo->functionSymbolWeight(cl), 65536);
    EXPECT_EQ(kbo->compare(left, heavy), G);
    EXPECT_EQ(kbo->compare(heavy, left), L);
  }
  env.colorsInUse = saved;
}

TEST(KBOLiterals, LevelsComplementsAndPolarity)
{
  TermList a = t("kl_a");
  TermList b = t("kl_b");
  TermList deep = t("kl_f", {t("kl_f", {t("kl_f", {a})})});
  Literal* pa = lit("kl_p", {a});
  Literal* npa = neg("kl_p", {a});
  Literal* nqb = neg("kl_q", {b});
  Literal* npb = neg("kl_p", {b});
  unsigned claim = pred("kl_claim", 1);
  // Both marks are put on before any ordering is built in the loop below, so each ordering sees
  // them from the start.
  env.signature->predicateSymbol(claim)->markClaimName();
  unsigned proxy = pred("kl_proxy", 1);
  env.signature->predicateSymbol(proxy)->markEqualityProxy();
  Literal* claimA = lit("kl_claim", {deep});
  Literal* proxyA = lit("kl_proxy", {a});
  Literal* heavyEq = eq(deep, b);
  Literal* lightNegEq = eq(a, b, false);
  Literal* r = lit("kl_r", {deep});

  struct Case {
    Literal *l1, *l2;
    Result standard, reverseMode;
  };
  // Several rows set weight against level: kl_p(a) beats the equality over the deep term, the
  // claim literal loses to kl_p(a) although it carries the deep term, and the proxy literal beats
  // kl_r with the deep term. In kl_p(a) against ~kl_q(b) the standard mode goes by predicate, with
  // kl_q higher, while "reverse" puts the negative literal below the positive one.
  for (const Case& c : std::vector<Case>{
         {pa, heavyEq, G, G},
         {pa, lightNegEq, G, G},
         {heavyEq, r, L, L},
         {pa, npa, G, G},
         {npa, pa, L, L},
         {pa, nqb, L, G},
         {npa, nqb, L, G},
         {npb, npa, G, L},
         {claimA, pa, L, L},
         {proxyA, r, G, G},
         {pa, pa, E, E},
       }) {
    KBOWith standard;
    KBOWith reverseMode({{"literal_comparison_mode", "reverse"}});
    EXPECT_EQ(standard->compare(c.l1, c.l2), c.standard) << c.l1->toString() << " vs " << c.l2->toString();
    EXPECT_EQ(reverseMode->compare(c.l1, c.l2), c.reverseMode) << c.l1->toString() << " vs " << c.l2->toString();
  }
}

namespace {

/** The textbook recursive Knuth-Bendix ordering, built on the same weights and precedence. */
struct ReferenceKBO {
  // Keeps only a reference, so the KBO must outlive this object. As weights and precedences are
  // read from that KBO, agreement shows that they are combined correctly, not that the values
  // themselves are right.
  explicit ReferenceKBO(const KBO& kbo) : ord(kbo) {}

  // The sum is 64-bit because one coloured symbol already adds 65536. It recurses once per nesting
  // level, which suits the shallow random terms it is given.
  int64_t weight(TermList t) const
  {
    if (t.isVar()) {
      return 1;
    }
    int64_t w = ord.functionSymbolWeight(t.term()->functor());
    // The argument list ends with an empty entry, so a constant skips the loop and weighs just its
    // own symbol.
    for (const TermList* a = t.term()->args(); !a->isEmpty(); a = a->next()) {
      w += weight(*a);
    }
    return w;
  }
  // Called with k = 1 for one side and k = -1 for the other on the same map, it leaves the
  // difference in occurrences. For h(X0,X0) against h(X0,X1) that is X0: 2 - 1 = 1 and X1: 0 - 1 =
  // -1.
  static void count(TermList t, std::map<unsigned, int>& m, int k)
  {
    if (t.isVar()) {
      m[t.var()] += k;
      return;
    }
    for (const TermList* a = t.term()->args(); !a->isEmpty(); a = a->next()) {
      count(*a, m, k);
    }
  }
  bool greater(TermList s, TermList t) const
  {
    // Equal terms have to be ruled out here, since the argument loop further down relies on s and
    // t being different.
    if (s == t || s.isVar()) {
      return false;
    }
    // A variable is below exactly those other terms that contain it. Past this point both sides
    // are proper terms, so term() may be used on them.
    if (t.isVar()) {
      return s.containsSubterm(t);
    }
    std::map<unsigned, int> balance;
    count(s, balance, 1);
    count(t, balance, -1);
    for (auto& e : balance) {
      // A negative balance means t has more copies of that variable than s. Replacing it with a
      // heavy enough term would then make t the heavier one, so s cannot be greater, whatever the
      // weights are now.
      if (e.second < 0) {
        return false;
      }
    }
    int64_t ws = weight(s);
    int64_t wt = weight(t);
    if (ws != wt) {
      return ws > wt;
    }
    unsigned f = s.term()->functor();
    unsigned g = t.term()->functor();
    if (f != g) {
      return ord.compareFunctionPrecedences(f, g) == Ordering::GREATER;
    }
    const TermList* sa = s.term()->args();
    const TermList* ta = t.term()->args();
    // Needs no end test: the functors are equal and s differs from t, and shared terms with the
    // same functor and the same arguments would be one term. So some argument differs, and the
    // loop stops there.
    for (; *sa == *ta; sa = sa->next(), ta = ta->next()) {
    }
    return greater(*sa, *ta);
  }
  Result compare(TermList s, TermList t) const
  {
    if (s == t) {
      return E;
    }
    // Asks in both directions; when neither side is greater, the terms are incomparable.
    return greater(s, t) ? G : (greater(t, s) ? L : I);
  }

  const KBO& ord;
};

/** Random terms over a few symbols; variables only where allowed. */
struct TermGen {
  TermGen(std::vector<TermList> constants, std::vector<const char*> unary, std::vector<const char*> binary)
    : constants(constants), unary(unary), binary(binary) {}

  TermList make(std::mt19937& rng, unsigned depth, unsigned vars)
  {
    unsigned leaves = static_cast<unsigned>(constants.size()) + vars;
    // Each function symbol takes three slots and each leaf one. With 3 constants, 3 variables and
    // 3 function symbols there are 6 + 9 = 15 choices: 0 to 2 are constants, 3 to 5 variables, and
    // 6 to 14 divide by three into the symbols. Depth 0 allows leaves only, which ends the
    // recursion and keeps depth - 1 from wrapping around. At least one constant or variable is
    // needed, or the modulus would be zero.
    unsigned choice = rng() % (depth == 0 ? leaves : leaves + 3 * static_cast<unsigned>(unary.size() + binary.size()));
    if (choice < constants.size()) {
      return constants[choice];
    }
    if (choice < leaves) {
      return X(choice - static_cast<unsigned>(constants.size()));
    }
    choice = (choice - leaves) / 3;
    if (choice < unary.size()) {
      return t(unary[choice], {make(rng, depth - 1, vars)});
    }
    TermList first = make(rng, depth - 1, vars);
    return t(binary[choice - unary.size()], {first, make(rng, depth - 1, vars)});
  }

  /** @b s with X0, X1, X2 replaced by the terms of @b sigma. */
  TermList instance(TermList s, const std::vector<TermList>& sigma)
  {
    if (s.isVar()) {
      // The variable number is used directly as an index, so sigma needs an entry for each
      // variable that occurs in s.
      return sigma[s.var()];
    }
    std::vector<TermList> args;
    for (const TermList* a = s.term()->args(); !a->isEmpty(); a = a->next()) {
      args.push_back(instance(*a, sigma));
    }
    return TermList(Term::create(s.term(), args.data()));
  }

  std::vector<TermList> constants;
  std::vector<const char*> unary;
  std::vector<const char*> binary;
};

/** Every check of the randomised test over one generator and ordering. */
void randomChecks(TermGen& gen, const KBO& kbo, unsigned seed)
{
  // The ASSERT macros return from the function they stand in, so this helper has to be void, and
  // the first failure skips its remaining checks.
  std::mt19937 rng(seed);
  ReferenceKBO ref(kbo);

  // Agreement with the textbook definition, ground and non-ground.
  for (unsigned i = 0; i < 3000; i++) {
    TermList s = gen.make(rng, 4, 3);
    TermList u = gen.make(rng, 4, 3);
    ASSERT_EQ(kbo.compare(s, u), ref.compare(s, u)) << s.toString() << " vs " << u.toString();
  }

  // Ground terms: total, antisymmetric, transitive.
  std::vector<TermList> ground;
  for (unsigned i = 0; i < 60; i++) {
    ground.push_back(gen.make(rng, 3, 0));
  }
  for (TermList s : ground) {
    for (TermList u : ground) {
      Result r = kbo.compare(s, u);
      Result back = kbo.compare(u, s);
      // Sixty small terms are likely to contain duplicates; these must compare as equal and are
      // left out of the strict checks.
      if (s == u) {
        ASSERT_EQ(r, E);
        continue;
      }
      ASSERT_TRUE(r == G || r == L) << s.toString() << " vs " << u.toString();
      ASSERT_EQ(back, Ordering::reverse(r)) << s.toString() << " vs " << u.toString();
      // Skipping LESS loses nothing, because the loops also visit the same pair the other way
      // round, where it is GREATER.
      if (r != G) {
        continue;
      }
      for (TermList v : ground) {
        if (kbo.compare(u, v) == G) {
          ASSERT_EQ(kbo.compare(s, v), G) << s.toString() << " > " << u.toString() << " > " << v.toString();
        }
      }
    }
  }

  // s > t implies s sigma > t sigma for ground sigma.
  unsigned greaterPairs = 0;
  for (unsigned i = 0; i < 3000; i++) {
    TermList s = gen.make(rng, 3, 3);
    TermList u = gen.make(rng, 3, 3);
    if (kbo.compare(s, u) != G) {
      continue;
    }
    greaterPairs++;
    for (unsigned k = 0; k < 5; k++) {
      // Three ground terms cover X0 to X2, the variables that make can produce when vars is 3.
      std::vector<TermList> sigma = {gen.make(rng, 2, 0), gen.make(rng, 2, 0), gen.make(rng, 2, 0)};
      TermList si = gen.instance(s, sigma);
      TermList ui = gen.instance(u, sigma);
      ASSERT_EQ(kbo.compare(si, ui), G) << s.toString() << " > " << u.toString() << " but not for "
                                          << si.toString() << " and " << ui.toString();
    }
  }
  // Guards against an empty success: had few pairs come out as GREATER, the loop above would have
  // tested next to nothing.
  EXPECT_GT(greaterPairs, 100u);
}

} // namespace

TEST(KBORandomised, AgreesWithDefinitionTotalOnGroundAndStable)
{
  // The constants exist before the ordering is built, but the function symbols are passed as mere
  // names and first used by make afterwards, so this run also covers symbols the ordering did not
  // know at construction.
  TermGen gen({t("kr_a"), t("kr_b"), t("kr_c")}, {"kr_f", "kr_g"}, {"kr_h"});
  KBOWith kbo;
  randomChecks(gen, *kbo, 1);
}

TEST(KBORandomised, NonEqualityLiteralsAgreeWithDefinition)
{
  TermGen gen({t("krl_a"), t("krl_b")}, {"krl_f"}, {"krl_h"});
  unsigned p = pred("krl_p", 2);
  unsigned q = pred("krl_q", 2);
  KBOWith kbo;
  ReferenceKBO ref(*kbo);
  std::mt19937 rng(4);
  auto literal = [&]() {
    TermList args[2] = {gen.make(rng, 3, 3), gen.make(rng, 3, 3)};
    return Literal::create(rng() % 2 ? p : q, 2, rng() % 2, false, args);
  };
  for (unsigned i = 0; i < 3000; i++) {
    Literal* l1 = literal();
    // Two random literals are seldom complementary, so every fourth round, 750 of the 3000, pairs
    // l1 with its complement to exercise that case.
    Literal* l2 = i % 4 ? literal() : Literal::complementaryLiteral(l1);
    Result expected;
    if (l1 == l2) {
      expected = E;
    } else if (l1->functor() == l2->functor() && *l1->nthArgument(0) == *l2->nthArgument(0) &&
               *l1->nthArgument(1) == *l2->nthArgument(1)) {
      // Same predicate and arguments but different literals: only the sign can differ, and the
      // positive one is the greater.
      expected = l1->isPositive() ? G : L;
    } else {
      // As terms whose top symbols weigh nothing and rank by predicate precedence.
      TermList s0 = *l1->nthArgument(0), s1 = *l1->nthArgument(1);
      TermList t0 = *l2->nthArgument(0), t1 = *l2->nthArgument(1);
      // Follows the same steps as ReferenceKBO::greater, with each argument pair treated as one
      // term: variable balance over both arguments, then the summed weight, then the predicate,
      // then the arguments from left to right. Signs are not passed in, since they matter only for
      // complements, handled above.
      auto greater = [&](TermList a0, TermList a1, unsigned pa, TermList b0, TermList b1, unsigned pb) {
        std::map<unsigned, int> balance;
        ReferenceKBO::count(a0, balance, 1);
        ReferenceKBO::count(a1, balance, 1);
        ReferenceKBO::count(b0, balance, -1);
        ReferenceKBO::count(b1, balance, -1);
        for (auto& e : balance) {
          if (e.second < 0) {
            return false;
          }
        }
        int64_t wa = ref.weight(a0) + ref.weight(a1);
        int64_t wb = ref.weight(b0) + ref.weight(b1);
        if (wa != wb) {
          return wa > wb;
        }
        if (pa != pb) {
          return kbo->predicatePrecedence(pa) > kbo->predicatePrecedence(pb);
        }
        // With equal predicates at least one argument pair differs here, so when the first
        // arguments are the same the second ones decide.
        return a0 != b0 ? ref.greater(a0, b0) : ref.greater(a1, b1);
      };
      bool gt = greater(s0, s1, l1->functor(), t0, t1, l2->functor());
      bool lt = greater(t0, t1, l2->functor(), s0, s1, l1->functor());
      expected = gt ? G : (lt ? L : I);
    }
    ASSERT_EQ(kbo->compare(l1, l2), expected) << l1->toString() << " vs " << l2->toString();
  }
}

TEST(KBORandomised, FoolOrderingOverBooleanConstants)
{
  GlobalOption fool("fool_ordering");
  TermBuilders::typeFunction("krb_c", {}, Sorts::SORT_BOOLEAN);
  TermBuilders::typeFunction("krb_f", {Sorts::SORT_BOOLEAN}, Sorts::SORT_BOOLEAN);
  TermBuilders::typeFunction("krb_h", {Sorts::SORT_BOOLEAN, Sorts::SORT_BOOLEAN}, Sorts::SORT_BOOLEAN);
  TermList ff(Term::create(Signature::FOOL_FALSE, 0, nullptr));
  TermList tt(Term::create(Signature::FOOL_TRUE, 0, nullptr));
  // $$false and $$true are among the constants, so they also end up in the ground substitutions,
  // where light replacements for a variable put stability to the test.
  TermGen gen({ff, tt, t("krb_c")}, {"krb_f"}, {"krb_h"});
  KBOWith kbo;
  randomChecks(gen, *kbo, 2);
}

TEST(KBOWeights, ManyColouredSymbolsAndPredicatesDoNotOverflow)
{
  bool saved = env.colorsInUse;
  env.colorsInUse = true;
  unsigned fc = fun("ko_fc", 1);
  env.signature->functionSymbol(fc)->addColor(COLOR_LEFT);
  // 33000 coloured occurrences weigh more than 2^31.
  TermList deep = t("ko_a");
  // 33000 * 65536 = 2162688000, just over 2^31 = 2147483648. A signed 32-bit sum could not hold
  // that, and a wrapped negative value would put deep below light.
  for (unsigned i = 0; i < 33000; i++) {
    deep = TermList(Term::create1(fc, deep));
  }
  TermList light = t("ko_f", {t("ko_b")});
  // Levels from precedences above 28000, shifted for a coloured predicate.
  for (unsigned i = 0; i < 30000; i++) {
    pred(("ko_p" + Lib::Int::toString(i)).c_str(), 1);
  }
  unsigned colouredPred = pred("ko_coloured", 1);
  env.signature->predicateSymbol(colouredPred)->addColor(COLOR_LEFT);
  Literal* coloured = lit("ko_coloured", {t("ko_b")});
  // Both literals have the same argument, so only the predicates can decide the comparison.
  Literal* plain = lit("ko_p0", {t("ko_b")});
  {
    KBOWith kbo({{"literal_comparison_mode", "predicate"}});
    EXPECT_EQ(kbo->compare(deep, light), G);
    EXPECT_EQ(kbo->compare(light, deep), L);
    // The cast makes the shift 64-bit; 2^31 does not fit in a 32-bit int. The level itself exceeds
    // that bound as well, so it has to be kept in a wider type.
    EXPECT_GT(kbo->predicateLevel(colouredPred), int64_t(1) << 31);
    EXPECT_EQ(kbo->compare(coloured, plain), G);
  }
  env.colorsInUse = saved;
}
