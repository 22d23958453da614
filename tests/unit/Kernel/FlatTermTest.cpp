// FlatTerm: entry counts from the term header, the pre-order layout with
// pointers and relative lengths, literal head numbers, and the in-place exchange
// of the two arguments of an equality on a copy.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Int.hpp"

#include "Kernel/FlatTerm.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

namespace {

typedef std::vector<std::pair<int, uint64_t>> Entries;

Entries slice(const Entries& e, size_t from, size_t to) { return Entries(e.begin() + from, e.begin() + to); }

/** The entries as (kind, number) pairs; pointer entries give the term's address as a number check. */
Entries entries(const FlatTerm* ft)
{
  Entries res;
  for (size_t i = 0; i < ft->length(); i++) {
    const FlatTerm::Entry& e = (*ft)[i];
    res.push_back({e.tag(), e.tag() == FlatTerm::TERM_POINTER ? e._content : e.number()});
  }
  return res;
}

uint64_t addr(TermList t) { return reinterpret_cast<uintptr_t>(t.term()); }
uint64_t addr(Literal* l) { return reinterpret_cast<uintptr_t>(l); }

const int F = FlatTerm::FUNCTOR;
const int P = FlatTerm::TERM_POINTER;
const int L = FlatTerm::SUBTERM_LENGTH;
const int V = FlatTerm::VARIABLE;

} // namespace

TEST(FlatTerm, LayoutOfTermsAndVariables)
{
  TermList c = t("c");
  FlatTerm* fc = FlatTerm::create(c);
  EXPECT_EQ(entries(fc), (Entries{{F, fun("c", 0)}, {P, addr(c)}, {L, 3}}));
  fc->destroy();

  FlatTerm* fv = FlatTerm::create(X(7));
  EXPECT_EQ(entries(fv), (Entries{{V, 7}}));
  fv->destroy();

  TermList g = t("g", {X(0)});
  TermList f = t("f", {X(0), g});
  EXPECT_EQ(FlatTerm::getEntryCount(f.term()), 8u);
  FlatTerm* ff = FlatTerm::create(f);
  EXPECT_EQ(entries(ff), (Entries{
                             {F, fun("f", 2)}, {P, addr(f)}, {L, 8}, {V, 0}, {F, fun("g", 1)}, {P, addr(g)}, {L, 4}, {V, 0}}));
  ff->destroy();
}

TEST(FlatTerm, LiteralHeadNumbers)
{
  // Make p the sixth predicate symbol if the signature is still short.
  while (Lib::env.signature->predicateCount() < 5) {
    pred(("fill" + Lib::Int::toString(Lib::env.signature->predicateCount())).c_str(), 0);
  }
  unsigned p = pred("p", 1);
  for (bool positive : {true, false}) {
    TermList a = t("a");
    Literal* l = Literal::create(p, 1, positive, false, &a);
    FlatTerm* ft = FlatTerm::create(l);
    EXPECT_EQ((*ft)[0].number(), 2 * p + (positive ? 1 : 0));
    EXPECT_EQ(ft->length(), 6u);
    ft->destroy();
  }
  if (p == 5) {
    TermList a = t("a");
    FlatTerm* ft = FlatTerm::create(Literal::create(p, 1, true, false, &a));
    EXPECT_EQ((*ft)[0].number(), 11u);
    ft->destroy();
  }
}

TEST(FlatTerm, SwappedEqualityArgumentsOnACopy)
{
  TermList fy = t("f", {X(1)});
  Literal* e = eq(X(0), fy);
  FlatTerm* orig = FlatTerm::create(e);
  // The shared literal may have put its arguments in either order.
  bool varFirst = (*orig)[3].isVar();
  auto before = entries(orig);

  FlatTerm* cp = FlatTerm::copy(orig);
  cp->swapCommutativePredicateArguments();
  EXPECT_EQ(entries(orig), before);
  auto swapped = entries(cp);
  ASSERT_EQ(swapped.size(), 8u);
  EXPECT_EQ(slice(swapped, 0, 3),
            slice(before, 0, 3));
  Entries fyBlock{{F, fun("f", 1)}, {P, addr(fy)}, {L, 4}, {V, 1}};
  Entries tail = slice(swapped, 3, 8);
  if (varFirst) {
    fyBlock.push_back({V, 0});
    EXPECT_EQ(tail, fyBlock);
  } else {
    fyBlock.insert(fyBlock.begin(), {V, 0});
    EXPECT_EQ(tail, fyBlock);
  }
  EXPECT_EQ(swapped[1].second, addr(e));

  cp->swapCommutativePredicateArguments();
  EXPECT_EQ(entries(cp), before);
  cp->destroy();
  orig->destroy();

  // Arguments of equal length.
  Literal* ab = eq(t("a"), t("b"));
  FlatTerm* fab = FlatTerm::create(ab);
  auto abBefore = entries(fab);
  fab->swapCommutativePredicateArguments();
  auto abAfter = entries(fab);
  EXPECT_EQ(slice(abAfter, 3, 6),
            slice(abBefore, 6, 9));
  EXPECT_EQ(slice(abAfter, 6, 9),
            slice(abBefore, 3, 6));
  fab->destroy();
}
