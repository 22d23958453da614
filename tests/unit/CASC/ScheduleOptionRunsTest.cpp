// tests/unit/CASC/ScheduleOptionRunsTest.cpp
//
// Every option value the portfolio schedules use, run once by the built
// program: for each name=value pair of the casc, casc_sat and casc_ltb tables
// (read from the tables themselves, so a table change is followed) the first
// entry using it is decoded and run briefly on a small typed problem. Each run
// must end with exit value 0 (a result) or 1 (none within the limit): not by a
// signal, a violated assertion, a sanitizer report, a fatal ending (2, or 3
// after an interrupt) or the 4 of a refused option value or an internal error,
// which would leave the value unrun. In the build with assertions this finds an
// option value whose code path trips one. Each entry is a test of its own, so
// that ctest runs them side by side.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CASC/CLTBMode.hpp"
#include "CASC/CLTBSchedules.hpp"
#include "CASC/ScheduleLists.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"

namespace {

using CASC::Category;
using CASC::ScheduleList;
using CASC::CLTBSchedules::Band;
using std::string;

struct ScheduleEntry {
  // Where the entry stands first: the list and its place from 1, e.g. C1_5 or HH4_30_small_2.
  string where;
  string code;
  // The name=value pairs no earlier entry uses.
  std::vector<string> newPairs;
};

// What gtest prints for a parameter: the entry itself.
void PrintTo(const ScheduleEntry& e, std::ostream* os)
{
  *os << e.code;
}

// The name=value pairs of an encoded strategy: what lies between its ratio
// and its slice time (values may hold "_", the selection and ratio do not).
std::vector<string> pairsOf(const string& code)
{
  std::vector<string> pairs;
  size_t last = code.rfind('_');
  size_t afterSelection = code.find('_');
  size_t afterRatio = afterSelection == string::npos ? string::npos : code.find('_', afterSelection + 1);
  if (last == string::npos || afterRatio == string::npos || afterRatio >= last) {
    return pairs;
  }
  string options = code.substr(afterRatio + 1, last - afterRatio - 1);
  size_t start = 0;
  for (;;) {
    size_t colon = options.find(':', start);
    pairs.push_back(options.substr(start, colon == string::npos ? string::npos : colon - start));
    if (colon == string::npos) {
      return pairs;
    }
    start = colon + 1;
  }
}

// Every entry of the three tables in their order, with its place.
std::vector<ScheduleEntry> allEntries()
{
  std::vector<ScheduleEntry> res;
  auto addList = [&res](const ScheduleList& list) {
    for (size_t i = 0; i < list.size; i++) {
      res.push_back({string(list.name) + "_" + std::to_string(i + 1), list.strings[i], {}});
    }
  };
  for (const ScheduleList& l : CASC::ScheduleLists::cascQuick) {
    addList(l);
  }
  for (const ScheduleList& l : CASC::ScheduleLists::cascFallback) {
    addList(l);
  }
  for (const ScheduleList& l : CASC::ScheduleLists::satQuick) {
    addList(l);
  }
  addList(CASC::ScheduleLists::satFallback);
  addList(CASC::ScheduleLists::theory);

  const char* const categories[] = {"HH4", "ISA", "HLL", "MZR"};
  const char* const bands[] = {"30", "60", "90"};
  for (unsigned c = 0; c < static_cast<unsigned>(Category::UNKNOWN); c++) {
    for (unsigned b = 0; b < 3; b++) {
      for (bool large : {true, false}) {
        CASC::CLTBSchedules::Schedule leaf;
        CASC::CLTBSchedules::fillTable(static_cast<Category>(c), static_cast<Band>(b), large ? UINT_MAX : 0, leaf);
        string name = string(categories[c]) + "_" + bands[b] + (large ? "_large_" : "_small_");
        for (size_t i = 0; i < leaf.size(); i++) {
          res.push_back({name + std::to_string(i + 1), string(leaf[i].c_str()), {}});
        }
      }
    }
  }
  return res;
}

// For each name=value pair, the first entry using it; each entry once.
std::vector<ScheduleEntry> firstEntries()
{
  std::vector<ScheduleEntry> res;
  std::set<string> pairsSeen;
  for (ScheduleEntry& e : allEntries()) {
    for (const string& p : pairsOf(e.code)) {
      if (pairsSeen.insert(p).second) {
        e.newPairs.push_back(p);
      }
    }
    // An entry met again (the casc_sat table shares lists) brings nothing new.
    if (!e.newPairs.empty()) {
      res.push_back(e);
    }
  }
  return res;
}

const std::vector<ScheduleEntry>& firstEntriesOnce()
{
  static const std::vector<ScheduleEntry> entries = firstEntries();
  return entries;
}

string joined(const std::vector<string>& parts)
{
  string res;
  for (const string& p : parts) {
    res += (res.empty() ? "" : " ") + p;
  }
  return res;
}

// A satisfiable typed problem whose one function takes a formula argument:
// with splitting and congruence-closure models it names model literals.
const string PROBLEM = string(TOLMARA_SOURCE_DIR) + "/tests/problems/Problems/typed-boolean-identity.p";

class ScheduleOptionRun : public ::testing::TestWithParam<ScheduleEntry> {};

TEST_P(ScheduleOptionRun, EndsWithoutAnAbort)
{
  const ScheduleEntry& e = GetParam();
  // The entry's own slice time gives way to a short limit given after it.
  TestUtil::TolmaraRun run = TestUtil::runTolmara({"--decode", e.code, "-t", "1", PROBLEM});
  string context = e.where + " (first with " + joined(e.newPairs) + "): " + e.code + "\n" + run.err;
  EXPECT_EQ(run.endingSignal, 0) << context;
  // A user error's message goes to the standard output.
  EXPECT_TRUE(run.exitValue == 0 || run.exitValue == 1)
      << "exit value " << run.exitValue << " " << context << run.out;
  for (const char* report : {"Assertion violated", "runtime error:", "AddressSanitizer"}) {
    EXPECT_EQ(run.err.find(report), string::npos) << context;
  }
}

INSTANTIATE_TEST_SUITE_P(FirstEntryOfEachOptionValue, ScheduleOptionRun, ::testing::ValuesIn(firstEntriesOnce()),
                         [](const ::testing::TestParamInfo<ScheduleEntry>& info) { return info.param.where; });

// The pairs are read whole (values with "_" included) from all three tables:
// a value only the casc_ltb tables use is among them.
TEST(ScheduleOptionRuns, PairsAreReadWholeFromEveryTable)
{
  EXPECT_EQ(pairsOf("dis+11_7_3"), std::vector<string>());
  EXPECT_EQ(pairsOf("dis+1_5:1_bs=unit_only:ssnc=all_dependent_27"),
            (std::vector<string>{"bs=unit_only", "ssnc=all_dependent"}));
  std::set<string> covered;
  for (const ScheduleEntry& e : firstEntriesOnce()) {
    covered.insert(e.newPairs.begin(), e.newPairs.end());
  }
  for (const char* p : {"sscc=model", "ssnc=all_dependent", "ss=priority", "fmbsr=1.3", "dm=on"}) {
    EXPECT_EQ(covered.count(p), 1u) << p;
  }
  EXPECT_GT(covered.size(), 100u);
}

} // namespace
