// The equality axiomatizer: which sorts use equality (from the equality
// literals, closed over argument sort => result sort of the functions that
// occur), the axioms of each mode with their shapes and order, the congruence
// axioms of RSTC with shared variables for positions of other sorts, the trace
// under show_preprocessing, and a problem without equality left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/EqualityAxiomatizer.hpp"
#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Lib::env;
using Shell::EqualityAxiomatizer;
using Shell::Options;

namespace {

typedef Lib::List<Unit*> UnitList;

unsigned userSort(const char* name) { return env.sorts->addSort(name); }

TermList constant(const char* name, unsigned sort)
{
  typeFunction(name, {}, sort);
  return t(name);
}

void typePredicate(const char* name, std::initializer_list<unsigned> argSorts)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  env.signature->predicateSymbol(pred(name, arity))
      ->setType(Kernel::BaseType::makeType(arity, a.data(), Kernel::Sorts::SORT_FORMULA));
}

Literal* eqOf(bool positive, TermList s, TermList t, unsigned sort)
{
  return Literal::createEquality(positive, s, t, sort);
}

/** The literals of every clause of @b l, in list order. */
std::vector<std::vector<Literal*>> shapes(UnitList* l)
{
  std::vector<std::vector<Literal*>> res;
  for (; l; l = l->tail()) {
    res.push_back(literalsOf(static_cast<Clause*>(l->head())));
  }
  return res;
}

struct Traced {
  UnitList* units;
  std::string printed;
};

/** apply on the list of @b clauses under show_preprocessing; the resulting list and the trace. */
Traced applyTraced(Options::EqualityProxy mode, std::initializer_list<Unit*> clauses)
{
  Traced r;
  r.units = units(clauses);
  env.options->set("show_preprocessing", "on");
  testing::internal::CaptureStdout();
  {
    EqualityAxiomatizer ax(mode);
    ax.apply(r.units);
  }
  r.printed = testing::internal::GetCapturedStdout();
  env.options->set("show_preprocessing", "off");
  return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t occurrences(const std::string& text, const std::string& part)
{
  size_t n = 0;
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) {
    n++;
  }
  return n;
}

} // namespace

TEST(EqualityAxiomatizer, ModesGiveReflexivityAndTransitivityInFrontOfTheProblem)
{
  unsigned s = userSort("eqax_s1");
  TermList a = constant("eqax_a1", s), b = constant("eqax_b1", s);
  Literal* refl = eqOf(true, X(0), X(0), s);
  std::vector<Literal*> trans = {eqOf(false, X(0), X(1), s), eqOf(false, X(1), X(2), s), eqOf(true, X(0), X(2), s)};
  struct Case {
    Options::EqualityProxy mode;
    bool transitivity;
  } cases[] = {
      {Options::EqualityProxy::R, false},
      {Options::EqualityProxy::RS, false},
      {Options::EqualityProxy::OFF, false},
      {Options::EqualityProxy::RST, true},
      {Options::EqualityProxy::RSTC, true},
  };
  for (const Case& c : cases) {
    Clause* input = clause({eqOf(true, a, b, s)});
    Traced r = applyTraced(c.mode, {input});
    std::vector<std::vector<Literal*>> expected;
    if (c.transitivity) {
      expected.push_back(trans);
    }
    expected.push_back({refl});
    expected.push_back({eqOf(true, a, b, s)});
    EXPECT_EQ(shapes(r.units), expected) << static_cast<unsigned>(c.mode);
    for (UnitList* l = r.units; l->head() != input; l = l->tail()) {
      EXPECT_EQ(l->head()->inference()->rule(), Inference::EQUALITY_PROXY_AXIOM);
      EXPECT_EQ(l->head()->inputType(), Unit::AXIOM);
      EXPECT_TRUE(contains(r.printed, l->head()->toString().c_str() + std::string("\n")));
    }
    EXPECT_TRUE(contains(r.printed, "eq sort eqax_s1 added because of " + std::string(eqOf(true, a, b, s)->toString().c_str())))
        << r.printed;
    EXPECT_TRUE(contains(r.printed, "Sorts using equality:\neqax_s1\nAdded axioms:\n")) << r.printed;
  }
}

TEST(EqualityAxiomatizer, EqualitySortsCloseFromArgumentToResultSortOnly)
{
  unsigned s = userSort("eqax_s2");
  unsigned r = userSort("eqax_r2");
  typeFunction("eqax_f2", {s}, r);
  TermList a = constant("eqax_a2", s), b = constant("eqax_b2", s);
  TermList c = constant("eqax_c2", r), d = constant("eqax_d2", r);
  TermList fa = t("eqax_f2", {a});

  // Equality on the argument sort: the result sort joins by implication.
  Traced up = applyTraced(Options::EqualityProxy::R,
                          {clause({eqOf(true, a, b, s)}), clause({eqOf(true, a, b, s)}), clause({lit("eqax_p2", true, {fa})})});
  EXPECT_EQ(occurrences(up.printed, "eq sort eqax_s2 added because of "), 2u) << up.printed;
  EXPECT_TRUE(contains(up.printed, "eq sort eqax_r2 added by implications\n")) << up.printed;
  EXPECT_EQ(occurrences(up.printed, "X0 = X0"), 2u) << up.printed;

  // Equality on the result sort only: the argument sort stays out.
  Traced down = applyTraced(Options::EqualityProxy::R, {clause({eqOf(true, c, d, r)}), clause({lit("eqax_p2", true, {fa})})});
  EXPECT_FALSE(contains(down.printed, "added by implications")) << down.printed;
  EXPECT_TRUE(contains(down.printed, "Sorts using equality:\neqax_r2\n")) << down.printed;
  std::vector<std::vector<Literal*>> expected = {{eqOf(true, X(0), X(0), r)}};
  EXPECT_EQ(shapes(down.units)[0], expected[0]);
  EXPECT_EQ(shapes(down.units).size(), 3u);
}

TEST(EqualityAxiomatizer, CongruenceAxiomsUseEqualityOnlyAtPositionsOfEqualitySorts)
{
  unsigned u = userSort("eqax_u3");
  unsigned v = userSort("eqax_v3");
  typeFunction("eqax_g3", {u, v}, u);
  typeFunction("eqax_h3", {v}, u);
  typePredicate("eqax_q3", {v, u});
  typePredicate("eqax_n3", {v});
  TermList a = constant("eqax_a3", u), b = constant("eqax_b3", u);
  TermList e = constant("eqax_e3", v);
  // h goes from v to u: u uses equality, but the implication runs from v only, so v stays out.
  Clause* c1 = clause({eqOf(true, t("eqax_g3", {a, e}), b, u)});
  Clause* c2 = clause({lit("eqax_q3", true, {e, t("eqax_h3", {e})}), lit("eqax_n3", false, {e})});
  Traced r = applyTraced(Options::EqualityProxy::RSTC, {c1, c2});

  std::vector<std::vector<Literal*>> got = shapes(r.units);
  std::vector<Literal*> gCong = {eqOf(false, X(0), X(1), u),
                                 eqOf(true, t("eqax_g3", {X(0), X(2)}), t("eqax_g3", {X(1), X(2)}), u)};
  std::vector<Literal*> qCong = {eqOf(false, X(2), X(3), u), lit("eqax_q3", false, {X(0), X(2)}),
                                 lit("eqax_q3", true, {X(0), X(3)})};
  std::vector<Literal*> trans = {eqOf(false, X(0), X(1), u), eqOf(false, X(1), X(2), u), eqOf(true, X(0), X(2), u)};
  // The predicate axiom was made last, then g's; h (no argument of sort u) and n (only sort v) get none.
  std::vector<std::vector<Literal*>> expected = {qCong, gCong, trans, {eqOf(true, X(0), X(0), u)},
                                                 literalsOf(c1), literalsOf(c2)};
  EXPECT_EQ(got, expected) << r.printed;
  EXPECT_TRUE(contains(r.printed, "sort eqax_u3 lead to equality " + std::string(eqOf(false, X(0), X(1), u)->toString().c_str())))
      << r.printed;
  EXPECT_TRUE(contains(r.printed, "sort eqax_v3 did not use equality\n")) << r.printed;
}

TEST(EqualityAxiomatizer, AProblemWithoutEqualityGetsNothing)
{
  Clause* c = clause({lit("eqax_p4", true, {t("eqax_f4", {t("eqax_a4")})}), lit("eqax_p4", false, {X(0)})});
  Kernel::Problem prb(units({c}));
  EqualityAxiomatizer ax(Options::EqualityProxy::RSTC);
  ax.apply(prb);
  ASSERT_NE(prb.units(), nullptr);
  EXPECT_EQ(prb.units()->head(), c);
  EXPECT_EQ(prb.units()->tail(), nullptr);

  // The list form scans but finds no sort using equality, so no congruence axiom either.
  Traced r = applyTraced(Options::EqualityProxy::RSTC, {c});
  EXPECT_EQ(shapes(r.units).size(), 1u);
  EXPECT_TRUE(contains(r.printed, "Sorts using equality:\n\nAdded axioms:\n")) << r.printed;
}
