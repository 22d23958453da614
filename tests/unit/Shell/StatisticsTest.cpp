// Statistics report: the header and footer lines, the reason and phase texts,
// the missing phase line after finalisation, and the "% " prefix of SZS output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Lib/Allocator.hpp"
#include "Lib/VersionInfo.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

using Shell::Statistics;

namespace {

std::string report(Statistics& s)
{
  std::ostringstream out;
  s.print(out);
  return out.str();
}

const std::string RULE = "------------------------------";

} // namespace

TEST(StatisticsReport, FreshRecordPrintsHeaderMemoryTimeAndFooter)
{
  Statistics s;
  size_t used = Lib::Allocator::getUsedMemory();
  std::string text = report(s);
  std::string head = RULE + "\nVersion: " + Lib::versionLine() +
                     "\nTermination reason: Unknown\nTermination phase: Initialization\n\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The memory line appears from 1 KB on.
  if (used >= 1024) {
    EXPECT_EQ(text.find("Memory used [KB]: " + std::to_string(used / 1024) + "\n", head.size()), head.size());
  } else {
    EXPECT_EQ(text.find("Time elapsed: ", head.size()), head.size());
  }
  size_t time = text.find("\nTime elapsed: ");
  ASSERT_NE(time, std::string::npos);
  EXPECT_NE(text.find(" s\n" + RULE + "\n" + RULE + "\n", time), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2 * (RULE.size() + 1)), RULE + "\n" + RULE + "\n");
}

TEST(StatisticsReport, ReasonTexts)
{
  struct Case { int reason; unsigned discarded; const char* text; };
  for (auto c : std::initializer_list<Case>{
         {0, 0, "Refutation"}, {1, 0, "SAT Satisfiable"}, {2, 0, "Satisfiable"},
         {3, 0, "SAT Unsatisfiable"}, {4, 0, "Refutation not found, incomplete strategy"},
         {4, 3, "Refutation not found, non-redundant clauses discarded"}, {5, 0, "Unknown"},
         {6, 0, "Time limit"}, {7, 0, "Memory limit"}, {8, 0, ""}}) {
    Statistics s;
    s.terminationReason = static_cast<Statistics::TerminationReason>(c.reason);
    s.discardedNonRedundantClauses = c.discarded;
    EXPECT_NE(report(s).find("\nTermination reason: " + std::string(c.text) + "\n"), std::string::npos)
        << c.reason;
  }
}

TEST(StatisticsReport, FinalizationHasNoPhaseLine)
{
  Statistics s;
  s.phase = Statistics::SATURATION;
  EXPECT_NE(report(s).find("\nTermination phase: Saturation\n\n"), std::string::npos);
  s.phase = Statistics::FINALIZATION;
  EXPECT_EQ(report(s).find("Termination phase"), std::string::npos);
}

TEST(StatisticsReport, PhaseNames)
{
  EXPECT_STREQ(Statistics::phaseToString(Statistics::INITIALIZATION), "Initialization");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::BP_PREPROCESSING), "BP Preprocessing ");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::FMB_SOLVING), "Finite model building SAT solving");
  EXPECT_STREQ(Statistics::phaseToString(Statistics::UNKNOWN_PHASE), "Unknown");
  EXPECT_STREQ(Statistics::phaseToString(static_cast<Statistics::ExecutionPhase>(31)),
               "Invalid ExecutionPhase value");
}

TEST(StatisticsReport, SzsOutputPrefixesEveryLineButTheEmptyOne)
{
  Statistics s;
  Shell::UIHelper::szsOutput = true;
  std::string text = report(s);
  Shell::UIHelper::szsOutput = false;
  std::istringstream lines(text);
  std::string line;
  int empty = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      empty++;
    } else {
      EXPECT_EQ(line.substr(0, 2), "% ") << line;
    }
  }
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(text.find("% " + RULE + "\n% Version: "), 0u);
}
