// The ratio options end to end: a ratio whose two numbers are both 0 shares
// nothing out, and one with a negative number is no share-out at all, so both
// are refused with the user error of a refused value (exit 4) from every
// source that names them: the command line by long and short name, a problem
// file's directive, a strategy string's ratio field and its option list, and
// the forced options; ratios with one 0 still run. The problem is a theorem
// that a loop whose passive queues take in no clause would call
// counter-satisfiable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "RunTolmara.hpp"

using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

const char* const THEOREM = "fof(a, axiom, p(a)).\nfof(c, conjecture, ?[X]: p(X)).\n";
const char* const LONG_HINT = "\nSee help or use explain i.e. tolmara -explain mode";
const char* const SHORT_HINT = ", see help";

/** A problem file with @b text, removed at the end of the scope. */
class ProblemFile
{
public:
  explicit ProblemFile(const std::string& text)
  {
    char path[] = "/tmp/tolmara_ratio_XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) {
      close(fd);
      _path = path;
      std::ofstream(_path) << text;
    }
  }
  ~ProblemFile() { std::remove(_path.c_str()); }
  const std::string& path() const { return _path; }

private:
  std::string _path;
};

} // namespace

TEST(RatioOptions, BothZeroOrANegativeNumberIsRefusedFromEverySourceAndOtherRatiosRun)
{
  struct Case {
    std::vector<std::string> args;
    /** The value of a tolmara(option, ...) directive of the problem file, or null. */
    const char* directive[2];
    /** The refused value's message after "User error: "; null for a ratio that runs. */
    const char* error;
    const char* hint;
  };
  for (const Case& c : std::initializer_list<Case>{
         // age_weight_ratio: every loop it feeds, every source.
         {{"--age_weight_ratio", "0:0"}, {}, "0:0 is an invalid value for age_weight_ratio", LONG_HINT},
         {{"-awr", "0:0"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{"-sa", "discount", "-awr", "0:0"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{"-sa", "otter", "-awr", "+0:-0"}, {}, "+0:-0 is an invalid value for awr", SHORT_HINT},
         {{"-sa", "inst_gen", "--splitting", "off", "-awr", "0:0"}, {}, "0:0 is an invalid value for awr",
          SHORT_HINT},
         {{"--mode", "casc", "-awr", "0:0"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{}, {"age_weight_ratio", "0:0"}, "0:0 is an invalid value for age_weight_ratio", LONG_HINT},
         {{"-sa", "inst_gen", "--splitting", "off"}, {"age_weight_ratio", "0:0"},
          "0:0 is an invalid value for age_weight_ratio", LONG_HINT},
         {{"--decode", "lrs+10_0:0_300"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{"--decode", "dis+11_0:0_sos=on_300"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{"--decode", "ott-1_0:0_300"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         {{"--decode", "ins+10_0:0_spl=off_300"}, {}, "0:0 is an invalid value for awr", SHORT_HINT},
         // inst_gen_resolution_ratio: also in option lists, whose separator ":" an age-weight ratio cannot pass.
         {{"-sa", "inst_gen", "--splitting", "off", "--inst_gen_with_resolution", "on",
           "--inst_gen_resolution_ratio", "0/0"},
          {},
          "0/0 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         {{"-igrr", "0/0"}, {}, "0/0 is an invalid value for igrr", SHORT_HINT},
         {{}, {"inst_gen_resolution_ratio", "0/0"}, "0/0 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         {{"--decode", "ins+10_1_spl=off:igwr=on:igrr=0/0_300"}, {}, "0/0 is an invalid value for igrr", SHORT_HINT},
         {{"--decode", "ins+10_1_inst_gen_resolution_ratio=0/0_300"},
          {},
          "0/0 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         {{"--forced_options", "sa=inst_gen:spl=off:igwr=on:igrr=0/0"}, {}, "0/0 is an invalid value for igrr",
          SHORT_HINT},
         {{"--forced_options", "inst_gen_resolution_ratio=0/0"},
          {},
          "0/0 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         // A negative number, with the other one 0, positive or negative, from every source.
         {{"--age_weight_ratio", "-1:1"}, {}, "-1:1 is an invalid value for age_weight_ratio", LONG_HINT},
         {{"-awr", "1:-1"}, {}, "1:-1 is an invalid value for awr", SHORT_HINT},
         {{"-awr", "0:-1"}, {}, "0:-1 is an invalid value for awr", SHORT_HINT},
         {{"-awr", "-1:0"}, {}, "-1:0 is an invalid value for awr", SHORT_HINT},
         {{"-awr", "-5"}, {}, "-5 is an invalid value for awr", SHORT_HINT},
         {{"-sa", "discount", "-awr", "-2:-3"}, {}, "-2:-3 is an invalid value for awr", SHORT_HINT},
         {{"-sa", "inst_gen", "--splitting", "off", "-awr", "0:-1"}, {}, "0:-1 is an invalid value for awr",
          SHORT_HINT},
         {{}, {"age_weight_ratio", "-1:1"}, "-1:1 is an invalid value for age_weight_ratio", LONG_HINT},
         {{"--decode", "ott+10_-1:2_300"}, {}, "-1:2 is an invalid value for awr", SHORT_HINT},
         {{"--decode", "lrs+10_1:-2147483648_300"}, {}, "1:-2147483648 is an invalid value for awr", SHORT_HINT},
         {{"--decode", "lrs+10_1_awr=-1_300"}, {}, "-1 is an invalid value for awr", SHORT_HINT},
         {{"--forced_options", "age_weight_ratio=-3"}, {}, "-3 is an invalid value for age_weight_ratio",
          LONG_HINT},
         {{"-sa", "inst_gen", "--splitting", "off", "--inst_gen_with_resolution", "on",
           "--inst_gen_resolution_ratio", "-1/1"},
          {},
          "-1/1 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         {{"-igrr", "1/-1"}, {}, "1/-1 is an invalid value for igrr", SHORT_HINT},
         {{"-igrr", "0/-1"}, {}, "0/-1 is an invalid value for igrr", SHORT_HINT},
         {{}, {"inst_gen_resolution_ratio", "1/-1"}, "1/-1 is an invalid value for inst_gen_resolution_ratio",
          LONG_HINT},
         {{"--decode", "ins+10_1_spl=off:igwr=on:igrr=-1/-1_300"}, {}, "-1/-1 is an invalid value for igrr",
          SHORT_HINT},
         {{"--forced_options", "sa=inst_gen:spl=off:igwr=on:igrr=-1/-1"}, {}, "-1/-1 is an invalid value for igrr",
          SHORT_HINT},
         // A single 0 runs as before.
         {{"-sa", "otter", "-awr", "0:1"}, {}, nullptr, nullptr},
         {{}, {"age_weight_ratio", "1:0"}, nullptr, nullptr},
         {{"--decode", "ott+10_0:2_300"}, {}, nullptr, nullptr},
         {{"-sa", "inst_gen", "--splitting", "off", "-awr", "0:1"}, {}, nullptr, nullptr},
         {{"--forced_options", "sa=inst_gen:spl=off:igwr=on:igrr=0/1"}, {}, nullptr, nullptr},
         {{"--forced_options", "sa=inst_gen:spl=off:igwr=on:igrr=1/0"}, {}, nullptr, nullptr},
       }) {
    std::string text = THEOREM;
    if (c.directive[0]) {
      text = std::string("tolmara(option, ") + c.directive[0] + ", '" + c.directive[1] + "').\n" + text;
    }
    ProblemFile problem(text);
    ASSERT_FALSE(problem.path().empty());
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"-t", "20"});
    args.push_back(problem.path());
    TolmaraRun r = runTolmara(args);
    std::string row = text;
    for (const std::string& a : c.args) {
      row += " " + a;
    }
    if (c.error) {
      EXPECT_EQ(r.exitValue, 4) << row << "\n" << r.out;
      EXPECT_EQ(r.out, std::string("User error: ") + c.error + c.hint + "\n") << row;
    } else {
      EXPECT_EQ(r.exitValue, 0) << row << "\n" << r.out;
      EXPECT_NE(r.out.find("Termination reason: Refutation\n"), std::string::npos) << row << "\n" << r.out;
    }
  }
}
