// Lib::NameArray and Lib::IntNameTable: lookup in a sorted name array and
// numbering of names in order of first appearance.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Lib/Exception.hpp"
#include "Lib/IntNameTable.hpp"
#include "Lib/NameArray.hpp"

using Lib::IntNameTable;
using Lib::NameArray;

namespace {

// Exercises lookup in fixed arrays of C strings by index, then the table that hands out numbers
// itself. NameArray depends on its input being sorted, and has a lookup that reports a miss as -1
// and one that throws. IntNameTable needs no order: a new name gets the next number and a known
// one its old number.
TEST(NameArray, FindsByBinarySearch)
{
  static const char* names[] = {"a", "b", "c"};
  NameArray array(names, 3);
  struct Case { const char* name; int index; };
  // The misses include a name past the end, d, and one between two entries, bb.
  for (auto c : std::initializer_list<Case>{{"a", 0}, {"b", 1}, {"c", 2}, {"d", -1}, {"", -1}, {"bb", -1}}) {
    EXPECT_EQ(array.tryToFind(c.name), c.index) << c.name;
  }
  EXPECT_EQ(array.find("c"), 2);
  EXPECT_THROW(array.find("d"), Lib::ValueNotFoundException);
}

TEST(NameArray, OrdersByUnsignedBytes)
{
  // Byte 0xc3 is 195 unsigned but -61 as a signed char. Signed comparison would put the name
  // before Z and send the search to the wrong half.
  static const char* names[] = {"Z", "a", "\xc3\xa9"};
  NameArray array(names, 3);
  EXPECT_EQ(array.tryToFind("\xc3\xa9"), 2);
  EXPECT_EQ(array.tryToFind("Z"), 0);
}

TEST(NameArray, EmptyArrayFindsNothing)
{
  // With length 0 the search must not read the array, which is null here.
  NameArray array(nullptr, 0);
  EXPECT_EQ(array.tryToFind("a"), -1);
  EXPECT_THROW(array.find("a"), Lib::ValueNotFoundException);
}

TEST(IntNameTable, NumbersNamesInOrderOfFirstAppearance)
{
  IntNameTable table;
  EXPECT_EQ(table.insert("x"), 0);
  EXPECT_EQ(table.insert("y"), 1);
  EXPECT_EQ(table.insert("x"), 0);
  EXPECT_EQ(table.insert("z"), 2);
  EXPECT_EQ(table.insert(""), 3);
  EXPECT_EQ(table.insert(""), 3);
}

TEST(IntNameTable, KeepsNumbersAndNamesThroughGrowth)
{
  IntNameTable table;
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(table.insert(vstring("V") + std::to_string(i).c_str()), i);
  }
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(table.insert(vstring("V") + std::to_string(i).c_str()), i);
  }
  Lib::Stack<vstring> names;
  // names has to replace what the stack holds: with this entry left in, the size would be 101 and
  // the names would be shifted by one.
  names.push("stale");
  table.names(names);
  ASSERT_EQ(names.size(), 100u);
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(names[static_cast<size_t>(i)], vstring("V") + std::to_string(i).c_str());
  }
}

} // namespace
