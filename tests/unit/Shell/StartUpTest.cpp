// The start-up steps of the program entry: which options ask for help, the
// memory limit in megabytes with a tenth more tolerated, and the run's seed.
#include <gtest/gtest.h>

#include "Lib/Allocator.hpp"
#include "Lib/Random.hpp"

#include "Shell/Options.hpp"
#include "Shell/StartUp.hpp"

using Shell::Options;
using Shell::StartUp;

namespace {

/** Restores the allocator's limits after a test changed them. */
class MemoryLimit : public ::testing::Test {
protected:
  void SetUp() override { _saved = Lib::Allocator::getMemoryLimit(); }
  void TearDown() override { restore(); }
  void restore() { Lib::Allocator::setMemoryLimit(_saved); }

private:
  size_t _saved;
};

TEST_F(MemoryLimit, MegabytesWithATenthTolerated)
{
  struct Case { unsigned megabytes; uint64_t limit; uint64_t tolerated; };
  for (Case c : {Case{1, 1048576, 1153433}, Case{3000, 3145728000ull, 3460300800ull},
                 Case{5000, 5242880000ull, 5767168000ull}, Case{7, 7340032, 8074035}}) {
    Options opts;
    opts.setMemoryLimit(c.megabytes);
    StartUp::applyMemoryLimit(opts);
    uint64_t limit = Lib::Allocator::getMemoryLimit();
    uint64_t tolerated = Lib::Allocator::getToleratedMemory();
    // A process that has run other tests holds more than a megabyte: the limit
    // goes back before anything more is allocated.
    restore();
    EXPECT_EQ(limit, c.limit) << c.megabytes;
    EXPECT_EQ(tolerated, c.tolerated) << c.megabytes;
  }
}

TEST_F(MemoryLimit, DefaultIs3000Megabytes)
{
  Options opts;
  StartUp::applyMemoryLimit(opts);
  EXPECT_EQ(Lib::Allocator::getMemoryLimit(), 3000ull << 20);
}

TEST(HelpRequest, AnyOfTheHelpOptions)
{
  struct Case { const char* name; const char* value; };
  for (Case c : {Case{"help", "on"}, Case{"show_options", "on"}, Case{"show_experimental_options", "on"},
                 Case{"explain_option", "mode"}, Case{"explain_option", "x"}}) {
    Options opts;
    EXPECT_FALSE(StartUp::helpRequested(opts));
    opts.set(c.name, c.value);
    EXPECT_TRUE(StartUp::helpRequested(opts)) << c.name;
  }
}

TEST(RandomSeed, TakesTheOptionValue)
{
  int saved = Lib::Random::getSeed();
  Options opts;
  opts.set("random_seed", "4711");
  StartUp::applyRandomSeed(opts);
  EXPECT_EQ(Lib::Random::getSeed(), 4711);
  long first = random();
  srandom(4711);
  EXPECT_EQ(first, random()) << "the generator was seeded with the value";
  Lib::Random::setSeed(saved);
}

} // namespace
