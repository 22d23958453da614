// Distinct groups as axioms: the shape of one expansion, which groups are
// expanded, where the axioms go, and when the signature's flag stays set.
#include <gtest/gtest.h>

#include <string>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"

#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/Options.hpp"

#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;
using Lib::Stack;
using Shell::DistinctGroupExpansion;

namespace {

unsigned constant(const std::string& name)
{
  bool added;
  return env.signature->addFunction(name.c_str(), 0, added);
}

Literal* diseq(unsigned a, unsigned b)
{
  TermList ta(Term::create(a, 0, nullptr));
  TermList tb(Term::create(b, 0, nullptr));
  return Literal::createEquality(false, ta, tb, SortHelper::getResultSort(ta.term()));
}

unsigned group(const std::string& prefix, int members)
{
  unsigned g = env.signature->createDistinctGroup(nullptr);
  for (int i = 0; i < members; i++) {
    env.signature->addToDistinctGroup(constant(prefix + std::to_string(i)), g);
  }
  return g;
}

} // namespace

TEST(DistinctGroupExpansion, ExpandGivesPairwiseDisequalitiesLastPairFirst)
{
  unsigned a = constant("dge_a"), b = constant("dge_b"), c = constant("dge_c");
  Stack<unsigned> two;
  two.push(a);
  two.push(b);
  Formula* f = DistinctGroupExpansion::expand(two);
  ASSERT_EQ(f->connective(), LITERAL);
  EXPECT_EQ(f->literal(), diseq(a, b));

  Stack<unsigned> three(two);
  three.push(c);
  f = DistinctGroupExpansion::expand(three);
  ASSERT_EQ(f->connective(), AND);
  FormulaList* l = f->args();
  ASSERT_EQ(Lib::List<Formula*>::length(l), 3u);
  EXPECT_EQ(l->head()->literal(), diseq(c, b));
  EXPECT_EQ(l->tail()->head()->literal(), diseq(c, a));
  EXPECT_EQ(l->tail()->tail()->head()->literal(), diseq(b, a));
}

TEST(DistinctGroupExpansion, FewerThanTwoConstantsAreTriviallyDistinct)
{
  Stack<unsigned> none;
  EXPECT_EQ(DistinctGroupExpansion::expand(none)->connective(), TRUE);
  Stack<unsigned> one;
  one.push(constant("dge_single"));
  EXPECT_EQ(DistinctGroupExpansion::expand(one)->connective(), TRUE);
}

TEST(DistinctGroupExpansion, ConstantsOfTwoSortsGetNoDisequality)
{
  // The string group also takes the numerals of $int: a string constant and
  // such a numeral differ by their sorts, and an equation of the two is no literal.
  unsigned a = env.signature->addStringConstant("dge_sa");
  unsigned b = env.signature->addStringConstant("dge_sb");
  unsigned three = env.signature->addIntegerConstant(IntegerConstantType(3));
  unsigned four = env.signature->addIntegerConstant(IntegerConstantType(4));
  Stack<unsigned> mixed;
  mixed.push(a);
  mixed.push(three);
  mixed.push(b);
  mixed.push(four);
  Formula* f = DistinctGroupExpansion::expand(mixed);
  ASSERT_EQ(f->connective(), AND);
  FormulaList* l = f->args();
  ASSERT_EQ(Lib::List<Formula*>::length(l), 2u);
  EXPECT_EQ(l->head()->literal(), diseq(four, three));
  EXPECT_EQ(l->tail()->head()->literal(), diseq(b, a));

  Stack<unsigned> apart;
  apart.push(a);
  apart.push(three);
  EXPECT_EQ(DistinctGroupExpansion::expand(apart)->connective(), TRUE);
}

TEST(DistinctGroupExpansion, FlagIsClearedWhenEveryGroupWasExpanded)
{
  // The first groups of a fresh process: nothing else has made any.
  RUN_IN_A_FRESH_PROCESS();
  group("dgc_", 3);
  Lib::List<Unit*>* units = nullptr;
  DistinctGroupExpansion expansion;
  EXPECT_TRUE(expansion.apply(units));
  EXPECT_EQ(Lib::List<Unit*>::length(units), 1u);
  EXPECT_FALSE(env.signature->distinctGroupsChanged());
}

/** The groups apply expands: two to four members, or any of two or more with bfnt. */
unsigned expandableGroups(bool bfnt)
{
  unsigned n = 0;
  for (unsigned g = 0; g < env.signature->distinctGroupCount(); g++) {
    size_t size = env.signature->distinctGroupMembers(g).size();
    n += size >= 2 && (size <= 4 || bfnt);
  }
  return n;
}

TEST(DistinctGroupExpansion, SmallGroupsBecomeAxiomsAtTheHeadOthersStay)
{
  unsigned small = group("dgs_", 2);
  group("dgf_", 4);
  group("dgone_", 1);
  group("dgbig_", 5);
  Lib::List<Unit*>* units = nullptr;
  DistinctGroupExpansion expansion;
  EXPECT_TRUE(expansion.apply(units));
  ASSERT_EQ(Lib::List<Unit*>::length(units), expandableGroups(false));
  // The axiom of the highest group comes first: the four-member group, then the pair.
  Formula* first = static_cast<FormulaUnit*>(units->head())->formula();
  Formula* second = static_cast<FormulaUnit*>(units->tail()->head())->formula();
  EXPECT_EQ(units->head()->inputType(), Unit::AXIOM);
  ASSERT_EQ(first->connective(), AND);
  EXPECT_EQ(Lib::List<Formula*>::length(first->args()), 6u);
  const Stack<unsigned>& m = env.signature->distinctGroupMembers(small);
  ASSERT_EQ(second->connective(), LITERAL);
  EXPECT_EQ(second->literal(), diseq(m[0], m[1]));
  // The one-member and the five-member groups are left for the inference rules.
  EXPECT_TRUE(env.signature->distinctGroupsChanged());
}

TEST(DistinctGroupExpansion, BfntAndTheGroundingModeExpandLargeGroups)
{
  for (const char* option : {"bfnt", "mode"}) {
    const char* value = option == std::string("bfnt") ? "on" : "grounding";
    Shell::Options saved(*env.options);
    env.options->set(option, value);
    group(std::string("dgb_") + option + "_", 5);
    Lib::List<Unit*>* units = nullptr;
    DistinctGroupExpansion expansion;
    expansion.apply(units);
    *env.options = saved;
    ASSERT_EQ(Lib::List<Unit*>::length(units), expandableGroups(true)) << option;
    EXPECT_EQ(Lib::List<Formula*>::length(static_cast<FormulaUnit*>(units->head())->formula()->args()), 10u)
        << option;
  }
}
