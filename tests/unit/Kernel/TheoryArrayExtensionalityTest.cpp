// The Skolem function of array extensionality: one per array sort, made on
// first use, typed from two arrays to the index sort and named with its suffix.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"

using namespace Kernel;
using Lib::env;

namespace {

TEST(ArrayExtensionalitySkolem, OnePerSortTypedFromArraysToIndices)
{
  unsigned intToReal = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_REAL);
  unsigned intToBool = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_BOOLEAN);
  unsigned before = env.signature->functionCount();
  unsigned f = Theory::getArrayExtSkolemFunction(intToReal);
  EXPECT_EQ(Theory::getArrayExtSkolemFunction(intToReal), f);
  EXPECT_EQ(env.signature->functionCount(), before + 1);

  vstring name = env.signature->functionName(f);
  EXPECT_EQ(name.substr(0, 2), "sK");
  EXPECT_EQ(name.substr(name.size() - 10), "_arrayDiff");
  FunctionType* type = static_cast<FunctionType*>(env.signature->functionSymbol(f)->type());
  ASSERT_EQ(type->arity(), 2u);
  EXPECT_EQ(type->arg(0), intToReal);
  EXPECT_EQ(type->arg(1), intToReal);
  EXPECT_EQ(type->result(), static_cast<unsigned>(Sorts::SORT_INTEGER));

  unsigned g = Theory::getArrayExtSkolemFunction(intToBool);
  EXPECT_NE(g, f);
  EXPECT_EQ(static_cast<FunctionType*>(env.signature->functionSymbol(g)->type())->arg(0), intToBool);
}

} // namespace
