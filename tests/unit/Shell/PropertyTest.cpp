// Problem properties: a new property registers itself as the environment's
// current one and clears the registration only while it still holds it; the
// category names.
#include <gtest/gtest.h>

#include "Kernel/Problem.hpp"
#include "Lib/Environment.hpp"
#include "Shell/Property.hpp"

using Lib::env;
using Shell::Property;

TEST(Property, RegistersItselfAsTheCurrentProperty)
{
  Shell::Property* before = env.property;
  {
    Property first;
    EXPECT_EQ(env.property, &first);
    {
      Property second;
      EXPECT_EQ(env.property, &second);
    }
    EXPECT_EQ(env.property, nullptr);
    env.property = &first;
  }
  EXPECT_EQ(env.property, nullptr);
  Property* kept = new Property();
  Property* other = new Property();
  delete kept;
  EXPECT_EQ(env.property, other);
  delete other;
  env.property = before;
}

TEST(Property, CategoryNames)
{
  const char* names[] = {"NEQ", "HEQ", "PEQ", "HNE", "NNE", "FEQ", "FNE", "EPR", "UEQ"};
  for (int c = 0; c <= 8; c++) {
    EXPECT_EQ(Property::categoryToString(static_cast<Property::Category>(c)), names[c]);
  }
}

TEST(Problem, CachesItsPropertyUntilInvalidated)
{
  Kernel::Problem problem;
  Property* p = problem.getProperty();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(problem.getProperty(), p);
  EXPECT_FALSE(problem.hadIncompleteTransformation());
  problem.reportIncompleteTransformation();
  EXPECT_TRUE(problem.hadIncompleteTransformation());
  problem.invalidateProperty();
  EXPECT_NE(problem.getProperty(), nullptr);
}
