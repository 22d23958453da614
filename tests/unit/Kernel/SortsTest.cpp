// The sort table: the built-in sorts, adding and finding sorts by name, output
// names under show_fool and of names TPTP cannot write, and array sorts with the numbering of their
// operations in the theory.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Options.hpp"
#include "tests/unit/TestProcess.hpp"

using Kernel::Sorts;
using Kernel::Theory;
using Lib::env;

namespace {

/** Sets show_fool for the lifetime of the object and then restores it. */
class ShowFool {
public:
  explicit ShowFool(bool value) : _old(env.options->showFool()) { env.options->setShowFool(value); }
  ~ShowFool() { env.options->setShowFool(_old); }

private:
  bool _old;
};

Lib::Stack<unsigned> arraySorts(const Sorts& sorts)
{
  Lib::Stack<unsigned> res;
  Lib::VirtualIterator<unsigned> it = sorts.getArraySorts();
  while (it.hasNext()) {
    res.push(it.next());
  }
  return res;
}

Theory::Interpretation interpretation(unsigned number)
{
  return static_cast<Theory::Interpretation>(number);
}

} // namespace

TEST(Sorts, FreshTableHasTheBuiltInSorts)
{
  Sorts sorts;
  ASSERT_EQ(sorts.sortCount(), 7u);
  const char* names[] = {"$i", "$o", "$int", "$rat", "$real", "$bool", "$fus"};
  for (unsigned i = 0; i < 7; i++) {
    EXPECT_EQ(sorts.sortInfo(i)->name(), names[i]);
    EXPECT_EQ(sorts.sortInfo(i)->id(), i);
    EXPECT_FALSE(sorts.sortInfo(i)->hasStructuredSort(Sorts::ARRAY));
    unsigned number = 99;
    EXPECT_TRUE(sorts.findSort(names[i], number));
    EXPECT_EQ(number, i);
  }
  EXPECT_EQ(Sorts::SORT_INDIVIDUAL, 0u);
  EXPECT_EQ(Sorts::SORT_FORMULA, 1u);
  EXPECT_EQ(Sorts::SORT_INTEGER, 2u);
  EXPECT_EQ(Sorts::SORT_RATIONAL, 3u);
  EXPECT_EQ(Sorts::SORT_REAL, 4u);
  EXPECT_EQ(Sorts::SORT_BOOLEAN, 5u);
  EXPECT_EQ(Sorts::SORT_FUS, 6u);
  EXPECT_FALSE(sorts.userSortAdded());
  EXPECT_TRUE(arraySorts(sorts).isEmpty());
}

TEST(Sorts, AddSortFindsExistingAndNumbersNewOnes)
{
  Sorts sorts;
  bool added = true;
  EXPECT_EQ(sorts.addSort("$int", added), 2u);
  EXPECT_FALSE(added);
  EXPECT_FALSE(sorts.userSortAdded());

  EXPECT_FALSE(sorts.haveSort("animal"));
  unsigned number = 42;
  EXPECT_FALSE(sorts.findSort("animal", number));
  EXPECT_EQ(number, 42u);

  EXPECT_EQ(sorts.addSort("animal", added), 7u);
  EXPECT_TRUE(added);
  EXPECT_TRUE(sorts.userSortAdded());
  EXPECT_TRUE(sorts.haveSort("animal"));
  EXPECT_EQ(sorts.addSort("plant"), 8u);
  EXPECT_EQ(sorts.addSort("animal", added), 7u);
  EXPECT_FALSE(added);
  EXPECT_EQ(sorts.sortName(8), "plant");
  EXPECT_EQ(sorts.sortCount(), 9u);
}

TEST(Sorts, QuotedNamesTptpCannotWriteAreEncodedAsATextNoOtherSortHas)
{
  // Found by their bytes, printed with a byte outside printable ASCII as
  // \xHH; a sort named so as written keeps the text, whichever comes first.
  Sorts sorts;
  unsigned lf = sorts.addSort("'s\nt'");
  EXPECT_EQ(sorts.sortName(lf), "'s\\\\x0at'");
  unsigned written = sorts.addSort("'s\\\\x0at'");
  EXPECT_NE(written, lf);
  EXPECT_EQ(sorts.sortName(written), "'s\\\\x0at'");
  EXPECT_EQ(sorts.sortName(lf), "'s\\\\x0at0'");
  EXPECT_EQ(sorts.addSort("'s\nt'"), lf);
  EXPECT_EQ(sorts.addSort("'s\\\\x0at'"), written);
  sorts.addSort("'u\\\\x85'");
  sorts.addSort("'u\\\\x850'");
  EXPECT_EQ(sorts.sortName(sorts.addSort("'u\x85'")), "'u\\\\x851'");
  // Printable quoted names as they are.
  EXPECT_EQ(sorts.sortName(sorts.addSort("'a\\\\b'")), "'a\\\\b'");
}

TEST(Sorts, ManySortsKeepTheirNumbers)
{
  // Enough names to make the name map grow several times.
  Sorts sorts;
  for (unsigned i = 0; i < 200; i++) {
    EXPECT_EQ(sorts.addSort("s" + Lib::Int::toString(i)), 7 + i);
  }
  for (unsigned i = 0; i < 200; i++) {
    unsigned number;
    ASSERT_TRUE(sorts.findSort("s" + Lib::Int::toString(i), number));
    EXPECT_EQ(number, 7 + i);
    EXPECT_EQ(sorts.sortName(number), "s" + Lib::Int::toString(i));
  }
}

TEST(Sorts, BooleanSortPrintsAsFormulaSortUnlessShowFool)
{
  Sorts sorts;
  {
    ShowFool off(false);
    EXPECT_EQ(sorts.sortName(Sorts::SORT_BOOLEAN), "$o");
    EXPECT_EQ(sorts.sortName(Sorts::SORT_FORMULA), "$o");
  }
  {
    ShowFool on(true);
    EXPECT_EQ(sorts.sortName(Sorts::SORT_BOOLEAN), "$bool");
    EXPECT_EQ(sorts.sortName(Sorts::SORT_FORMULA), "$o");
  }
  // The stored name is never changed.
  EXPECT_EQ(sorts.sortInfo(Sorts::SORT_BOOLEAN)->name(), "$bool");
}

// The global table, as the theory reads it; one test, since the order in which
// array sorts are made decides the numbers of their operations, in a process
// where no other test has made one.
TEST(Sorts, ArraySortsAreNamedNumberedAndRegistered)
{
  RUN_IN_A_FRESH_PROCESS();
  ShowFool off(false);
  Sorts& sorts = *env.sorts;
  unsigned before = sorts.sortCount();

  unsigned intArray = sorts.addArraySort(Sorts::SORT_INDIVIDUAL, Sorts::SORT_INTEGER);
  EXPECT_EQ(intArray, before);
  EXPECT_EQ(sorts.sortName(intArray), "$array($i,$int)");
  EXPECT_TRUE(sorts.userSortAdded());
  const Sorts::SortInfo* info = sorts.sortInfo(intArray);
  ASSERT_TRUE(info->hasStructuredSort(Sorts::ARRAY));
  const Sorts::ArraySort* array = static_cast<const Sorts::ArraySort*>(info);
  EXPECT_EQ(array->indexSort(), Sorts::SORT_INDIVIDUAL);
  EXPECT_EQ(array->valueSort(), Sorts::SORT_INTEGER);
  EXPECT_EQ(array->kind(), Sorts::ARRAY);

  // Store is numbered first, then select.
  EXPECT_TRUE(Theory::isArrayOperation(interpretation(83)));
  EXPECT_EQ(Theory::getArity(interpretation(83)), 3u);
  EXPECT_EQ(Theory::getArrayOperationSort(interpretation(83)), intArray);
  EXPECT_TRUE(Theory::isArrayOperation(interpretation(84)));
  EXPECT_EQ(Theory::getArity(interpretation(84)), 2u);
  EXPECT_EQ(Theory::getArrayOperationSort(interpretation(84)), Sorts::SORT_INTEGER);
  EXPECT_TRUE(Theory::isFunction(interpretation(84)));
  EXPECT_FALSE(Theory::isArrayOperation(interpretation(85)));

  // Found again, by the operation and by its name.
  EXPECT_EQ(sorts.addArraySort(Sorts::SORT_INDIVIDUAL, Sorts::SORT_INTEGER), intArray);
  EXPECT_EQ(sorts.addSort("$array($i,$int)"), intArray);
  EXPECT_EQ(sorts.sortCount(), before + 1);
  EXPECT_FALSE(Theory::isArrayOperation(interpretation(85)));
  Lib::Stack<unsigned> listed = arraySorts(sorts);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], intArray);

  // Into $bool: named after $o while show_fool is off, with a boolean select.
  unsigned boolArray = sorts.addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_BOOLEAN);
  EXPECT_EQ(sorts.sortName(boolArray), "$array($int,$o)");
  EXPECT_EQ(Theory::getArity(interpretation(85)), 3u);
  EXPECT_FALSE(Theory::isFunction(interpretation(86)));
  EXPECT_EQ(Theory::getArrayDomainSort(interpretation(86)), Sorts::SORT_INTEGER);

  // Another sort in between is not listed.
  unsigned plain = sorts.addSort("plain");
  // With show_fool on the same arguments make a different name, so a new sort.
  unsigned boolArrayShown;
  {
    ShowFool on(true);
    boolArrayShown = sorts.addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_BOOLEAN);
    EXPECT_EQ(sorts.sortName(boolArrayShown), "$array($int,$bool)");
  }
  EXPECT_NE(boolArrayShown, boolArray);
  EXPECT_EQ(sorts.sortInfo(boolArrayShown)->name(), "$array($int,$bool)");

  listed = arraySorts(sorts);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], boolArrayShown);
  EXPECT_EQ(listed[1], boolArray);
  EXPECT_EQ(listed[2], intArray);
  EXPECT_FALSE(Theory::isArraySort(plain));
  EXPECT_TRUE(Theory::isArraySort(boolArray));
}
