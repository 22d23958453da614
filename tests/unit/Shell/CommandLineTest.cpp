// The command line: option pairs by long and short name applied left to right,
// values taken unchanged, the input file and its problem name, forced options
// applied last, and the user errors for a missing value and a second file.
// --version and --help end the process; those are checked on the built program
// in EntryTest.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Exception.hpp"

#include "Shell/CommandLine.hpp"
#include "Shell/Options.hpp"

using Shell::CommandLine;
using Shell::Options;

namespace {

/** Runs the command line "tolmara <args>" into @b opts. */
void interpret(Options& opts, std::initializer_list<const char*> args)
{
  std::vector<std::string> store{"tolmara"};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : store) {
    argv.push_back(&s[0]);
  }
  argv.push_back(nullptr);
  CommandLine cl(static_cast<int>(store.size()), argv.data());
  cl.interpret(opts);
}

std::string userError(std::initializer_list<const char*> args)
{
  Options opts;
  try {
    interpret(opts, args);
  } catch (Lib::UserErrorException& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  }
  return "no error";
}

TEST(CommandLine, NoArgumentsSetNothing)
{
  Options opts;
  interpret(opts, {});
  EXPECT_EQ(opts.inputFile(), "");
  EXPECT_EQ(opts.mode(), Options::Mode::TOLMARA);
  EXPECT_FALSE(opts.help());
}

TEST(CommandLine, EmptyArgumentVectorReadsNothing)
{
  // A process may be started with argc 0 and only the terminating null.
  Options opts;
  char* argv[] = {nullptr};
  CommandLine cl(0, argv);
  cl.interpret(opts);
  EXPECT_EQ(opts.inputFile(), "");
  EXPECT_EQ(opts.mode(), Options::Mode::TOLMARA);
}

TEST(CommandLine, PairsByLongAndShortNameLeftToRight)
{
  Options opts;
  interpret(opts, {"--time_limit", "5", "-m", "77", "--mode", "output", "-t", "9"});
  EXPECT_EQ(opts.timeLimit(), 90) << "the later setting wins";
  EXPECT_EQ(opts.memoryLimit(), 77u);
  EXPECT_EQ(opts.mode(), Options::Mode::OUTPUT);
}

TEST(CommandLine, ValueIsNeverReadAsAnOption)
{
  Options opts;
  interpret(opts, {"--thanks", "--help", "--test_id", "-x"});
  EXPECT_EQ(opts.thanks(), "--help");
  EXPECT_EQ(opts.testId(), "-x");
  EXPECT_FALSE(opts.help());
}

TEST(CommandLine, ShortHWithAValueSetsTheHelpOption)
{
  Options opts;
  interpret(opts, {"-h", "on", "--mode", "profile"});
  EXPECT_TRUE(opts.help());
  EXPECT_EQ(opts.mode(), Options::Mode::PROFILE);
}

TEST(CommandLine, InputFileSetsTheProblemName)
{
  Options opts;
  interpret(opts, {"-t", "3", "dir/sub/PUZ001-1.p", "--mode", "output"});
  EXPECT_EQ(opts.inputFile(), "dir/sub/PUZ001-1.p");
  EXPECT_EQ(opts.problemName(), "PUZ001-1");
  EXPECT_EQ(opts.mode(), Options::Mode::OUTPUT) << "options after the file are read too";
}

TEST(CommandLine, ForcedOptionsWinOverTheCommandLine)
{
  Options opts;
  interpret(opts, {"--forced_options", "time_limit=7", "--time_limit", "100"});
  EXPECT_EQ(opts.timeLimit(), 70);
}

TEST(CommandLine, MalformedCommandLinesAreUserErrors)
{
  struct Case { std::initializer_list<const char*> args; const char* message; };
  for (const Case& c : {
         Case{{"-t"}, "User error: no value specified for option -t\n"},
         Case{{"--mode", "output", "--time_limit"}, "User error: no value specified for option --time_limit\n"},
         Case{{"a.p", "b.p"}, "User error: two input file names specified\n"},
         Case{{"same.p", "-t", "1", "same.p"}, "User error: two input file names specified\n"}}) {
    EXPECT_EQ(userError(c.args), c.message);
  }
}

TEST(CommandLine, UnknownNamesAndValuesAreReportedByTheOptions)
{
  EXPECT_EQ(userError({"--no_such_option", "1"}).rfind("User error: no_such_option is not a valid option", 0), 0u);
  EXPECT_EQ(userError({"--mode", "nonsense"}).rfind("User error: ", 0), 0u);
  EXPECT_EQ(userError({"-", "1"}).rfind("User error: ", 0), 0u) << "an empty short name";
}

} // namespace
