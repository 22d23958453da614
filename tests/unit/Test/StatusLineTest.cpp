// The tests' reader of the program's own status line (tests/unit/TextLines.hpp) on
// the cases of tests/bench/status-lines.txt, which scripts/status_line.py is checked
// on too: the C++ tests read a run's answer by the rule every script reads it by.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/TextLines.hpp"

TEST(StatusLine, EveryCaseOfTheSharedTableReadsAsItsExpectedStatus)
{
  std::ifstream in(std::string(TOLMARA_SOURCE_DIR) + "/tests/bench/status-lines.txt", std::ios::binary);
  ASSERT_TRUE(in) << "no table";
  std::stringstream whole;
  whole << in.rdbuf();
  struct Case {
    std::string what;
    std::string expected;
    std::string text;
  };
  std::vector<Case> cases;
  // Lines end at line feeds only: a case may hold other line separators inside a line.
  std::istringstream lines(whole.str());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, 4, "=== ") == 0) {
      size_t arrow = line.rfind(" => ");
      ASSERT_NE(arrow, std::string::npos) << line;
      cases.push_back({line.substr(4, arrow - 4), line.substr(arrow + 4), ""});
    } else if (!cases.empty()) {
      cases.back().text += line + "\n";
    }
  }
  size_t read = 0;
  for (const Case& c : cases) {
    // E's output and the batch's lines have readers of their own in the scripts only.
    if (c.what.compare(0, 2, "E:") == 0 || c.what.compare(0, 6, "batch:") == 0) {
      continue;
    }
    read++;
    std::pair<std::string, std::string> own = TextLines::ownStatus(c.text);
    EXPECT_EQ(own.second.empty() ? "none" : own.second, c.expected) << c.what << "\n" << c.text;
    EXPECT_EQ(own.first.empty(), own.second.empty()) << c.what;
  }
  EXPECT_GE(read, 15u) << "the table lost its cases";
}
