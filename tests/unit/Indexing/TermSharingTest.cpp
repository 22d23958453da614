// The hash-consing table: growth of the term set, the argument order of
// commutative symbols, opposite-literal lookup, the sort check with its
// message, colours and bottom-up sharing.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Indexing/TermSharing.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "../Kernel/TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Indexing::TermSharing;
using Lib::env;

TEST(TermSharing, TermSetGrowsBeforeProbingWhenFull)
{
  // A table of its own starts empty, so the terms held by env.sharing do not affect the capacities
  // checked here.
  TermSharing table;
  EXPECT_EQ(table.termSetCapacity(), 31);
  Term* firstStored = nullptr;
  for (int i = 0; i < 24; i++) {
    Term* c = t(("growth" + Lib::Int::toString(i)).c_str()).term();
    // The term from t() is already shared through the environment, so an unshared copy is what
    // goes into this table.
    Term* stored = table.insert(Term::cloneNonShared(c));
    EXPECT_TRUE(stored->shared());
    if (i == 0) {
      firstStored = stored;
    }
  }
  EXPECT_EQ(table.termSetCapacity(), 31);
  // The 25th insertion finds an equal term, yet the set grows first.
  Term* again = table.insert(Term::cloneNonShared(t("growth0").term()));
  // The first constant is still found after the growth, and the duplicate yields the stored
  // pointer, not the copy.
  EXPECT_EQ(again, firstStored);
  EXPECT_EQ(table.termSetCapacity(), 62);
}

TEST(TermSharing, ArgumentOrderOfCommutativeSymbols)
{
  // Apart from S(0) against X(5), unequal pairs are listed in both directions, and f(a, a) against
  // itself is false: the relation must be strict.
  struct Case {
    TermList s, t;
    bool greater;
  };
  TermList a = t("a");
  for (const Case& c : std::initializer_list<Case>{
         { X(1), X(0), true },
         { X(0), X(1), false },
         { S(0), X(5), true },
         { X(0), t("f", {a}), true },
         { t("f", {a}), X(0), false },
         // Same functor, weight and variables: the disagreement X1/X0 decides.
         { t("f", {X(1), a}), t("f", {X(0), a}), true },
         { t("f", {X(0), a}), t("f", {X(1), a}), false },
         // Inside, a term outranks a variable (at the top it is the other way).
         { t("f", {a, X(0)}), t("f", {X(0), a}), true },
         { t("f", {X(0), a}), t("f", {a, X(0)}), false },
         { t("f", {a, a}), t("f", {a, a}), false },
       }) {
    EXPECT_EQ(TermSharing::argNormGt(c.s, c.t), c.greater) << c.s.toString() << " vs " << c.t.toString();
  }
}

TEST(TermSharing, OppositeLiteralLookupStoresNothing)
{
  Literal* pa = lit("popp", true, {t("a")});
  EXPECT_EQ(env.sharing->tryGetOpposite(pa), nullptr);
  // The repeated lookup would find a literal if the first one had stored the opposite it searched
  // for.
  EXPECT_EQ(env.sharing->tryGetOpposite(pa), nullptr);
  Literal* npa = Literal::complementaryLiteral(pa);
  EXPECT_EQ(env.sharing->tryGetOpposite(pa), npa);
  EXPECT_EQ(env.sharing->tryGetOpposite(npa), pa);
}

TEST(TermSharing, IllSortedTermIsReportedAndStaysShared)
{
  // The function takes an integer while the constant is rational, so applying one to the other
  // breaks the sort check. Both types are declared before the terms are built.
  typeFunction("fsort", {Sorts::SORT_INTEGER}, Sorts::SORT_INDIVIDUAL);
  typeFunction("csort", {}, Sorts::SORT_RATIONAL);
  unsigned f = fn("fsort", 1);
  TermList c = t("csort");

  testing::internal::CaptureStdout();
  // Declared outside the try block so that it stays empty, and fails the comparison below, if
  // nothing is thrown.
  vstring message;
  try {
    Term::create1(f, c);
  } catch (const Lib::UserErrorException& e) {
    message = e.msg();
  }
  // The user error alone: no line of sort and symbol numbers before it.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(message, "Immediate (shared) subterms of  term/literal fsort(csort) have different types/not well-typed!");

  // The failed creation left the term in the table, so the same call now finds it and returns
  // without throwing.
  Term* found = Term::create1(f, c);
  EXPECT_TRUE(found->shared());
  EXPECT_EQ(found->toString(), "fsort(csort)");
  EXPECT_EQ(found, Term::create1(f, c));
}

TEST(TermSharing, ColoursCombineWhenInUse)
{
  env.signature->functionSymbol(fn("leftc", 0))->addColor(COLOR_LEFT);
  env.signature->functionSymbol(fn("rightc", 0))->addColor(COLOR_RIGHT);
  env.signature->predicateSymbol(pred("leftp", 1))->addColor(COLOR_LEFT);
  // The flag has to be on while the terms are built, because their colour is settled at creation.
  // It is global, so it is switched off again afterwards.
  env.colorsInUse = true;
  TermList left = t("leftc");
  TermList mixed = t("gcol", {left, t("rightc")});
  TermList leftOnly = t("gcol", {left, t("neutral")});
  Literal* l = lit("leftp", true, {leftOnly});
  env.colorsInUse = false;
  EXPECT_EQ(left.term()->color(), COLOR_LEFT);
  // Left and right together give the invalid colour, whereas left with an uncoloured constant
  // stays left.
  EXPECT_EQ(mixed.term()->color(), COLOR_INVALID);
  EXPECT_EQ(leftOnly.term()->color(), COLOR_LEFT);
  EXPECT_EQ(l->color(), COLOR_LEFT);
  // Built after the flag was cleared, this term stays transparent even though rightc has a colour.
  EXPECT_EQ(t("gcol", {t("rightc"), t("neutral")}).term()->color(), COLOR_TRANSPARENT);
}

TEST(TermSharing, InsertRecurrentlySharesBottomUp)
{
  TermList c1 = t("rc1");
  TermList c2 = t("rc2");
  // Copies are used at each level, so h, its ti-free subterm rg(rc1) and both constants all start
  // unshared.
  TermList inner[1] = { TermList(Term::cloneNonShared(c1.term())) };
  Term* g = Term::createNonShared(t("rg", {c1}).term(), inner);
  TermList args[2] = { TermList(g), TermList(Term::cloneNonShared(c2.term())) };
  Term* h = Term::createNonShared(t("rh", {c1, c2}).term(), args);
  ASSERT_FALSE(h->shared());
  Term* shared = env.sharing->insertRecurrently(h);
  EXPECT_TRUE(shared->shared());
  // Equality with the normally built term holds only if the nested copies were replaced by their
  // shared versions as well.
  EXPECT_EQ(TermList(shared), t("rh", {t("rg", {c1}), c2}));
  // One for each symbol occurrence: rh, rg, rc1 and rc2.
  EXPECT_EQ(shared->weight(), 4u);
}
