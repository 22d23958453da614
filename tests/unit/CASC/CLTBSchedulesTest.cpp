// The casc_ltb schedules: every string of the twelve tables decodes and breaks
// no option constraint, keeps the tables' conventions (algorithms, selections,
// ratios, option vocabulary and order, "stl" on exactly the lrs strategies),
// each leaf has its length, first string, slice-time bounds and sum and counts
// by algorithm, and the bands of a category nest; then the choice of band,
// leaf and fallback, the slice-time arithmetic and the parallelism rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CASC/CLTBProblem.hpp"
#include "CASC/CLTBSchedules.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/StringUtils.hpp"
#include "Shell/Options.hpp"

using CASC::Category;
using CASC::CLTBProblem;
using CASC::CLTBSchedules::Band;
using Shell::Options;

namespace {

// The strings of one half of a schedule table, in the order fillTable pushes them. The order
// counts: index 0 is compared with LeafFacts::first, and slice times must not fall from one string
// to the next.
typedef std::vector<std::string> Leaf;

// What one leaf must look like, a leaf being the half of a category's table for one band that
// serves either the problems above the atom threshold or those up to it. Changing a single
// schedule string usually shifts several of these numbers, so a row has to be updated as a whole.
struct LeafFacts {
  Category category;
  Band band;
  // True for the leaf taken above CLTBSchedules::atomThreshold, false for the one taken up to and
  // including it.
  bool large;
  unsigned length;
  // Slice times are in the unit of the strings' suffix, the number after the last underscore that
  // timeOf reads: "_27" counts as 27.
  unsigned shortest;
  unsigned longest;
  unsigned sum;
  // Counts by the first three letters of the strings. In each row they add up to length, as 7 + 9
  // + 1 + 2 = 19 does in the first, so a string of another algorithm would upset the row.
  unsigned dis, lrs, ott, ins;
  // The complete first string, suffix included. Since a leaf is sorted by slice time, the suffix
  // equals shortest.
  const char* first;
};

// The expected first strings. A name without a band number serves several rows: HH4_S opens the
// small leaves of B30 and B90, HLL_S those of the three bands. The decoding test exempts exactly
// these strings from its soft constraint check, so editing one here changes what is checked there.
const char* const HH4_30_L = "dis-2_3_bd=off:cond=fast:fsr=off:gs=on:gsem=off:nwc=1:sas=minisat:sd=2:ss=axioms:st=5.0:sos=on:spl=off:sp=occurrence:urr=ec_only:uhcvi=on_27";
const char* const HH4_S = "dis+11_4:1_bsr=unit_only:ccuc=small_ones:cond=on:nm=64:nwc=3:sas=minisat:sd=1:ss=axioms:st=1.2:sos=on:sscc=on:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence:updr=off_1";
const char* const HH4_60_L = "dis+11_6_fsr=off:fde=none:gs=on:gsem=on:gsssp=full:lwlo=on:nm=0:nwc=1:sd=3:ss=axioms:sos=all:sdd=off:sfr=on:ssfp=4000:ssfq=1.0:smm=sco:ssnc=all:sp=occurrence:urr=ec_only:uhcvi=on_19";
const char* const HH4_60_S = "lrs+4_3:1_cond=fast:fsr=off:fde=unused:gs=on:gsem=off:lwlo=on:nm=0:nwc=1.7:stl=34:spl=off:sp=reverse_arity:updr=off_2";
const char* const HH4_90_L = "ins+11_4_ep=RST:fsr=off:igrr=1/16:igrp=400:igrpq=2.0:igs=1:igwr=on:nm=0:nwc=1.3:sd=1:ss=axioms:st=5.0:spl=off:dm=on_19";
const char* const ISA_30_L = "dis+1003_3_cond=on:ep=RST:fde=none:gs=on:gsem=off:lwlo=on:nwc=1:sas=minisat:sd=2:ss=axioms:st=1.5:sos=on:sac=on:sser=off:sfr=on:ssfp=1000:ssfq=1.0:ssnc=none:updr=off_14";
const char* const ISA_S = "dis+11_1_cond=fast:gsp=input_only:lcm=predicate:nwc=1:sd=1:ss=axioms:st=5.0:sos=all:spl=off:sp=occurrence:uhcvi=on_12";
const char* const ISA_60_L = "dis+11_5_cond=on:fsr=off:fde=none:gs=on:gsaa=from_current:gsem=on:lcm=predicate:lwlo=on:nwc=1:sas=minisat:sd=1:ss=axioms:sac=on:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.2:ssnc=none:sp=occurrence:uhcvi=on_18";
const char* const ISA_90_L = "lrs+1_5:1_bd=off:cond=fast:fde=none:gs=on:gsem=on:lcm=reverse:nm=0:nwc=1:sas=minisat:stl=34:sd=1:ss=axioms:spl=off:sp=occurrence:uhcvi=on_18";
const char* const ISA_90_S = "dis+11_5_ep=RST:fsr=off:fde=unused:gs=on:nwc=1:sas=minisat:sd=1:ss=priority:ssfp=1000:ssfq=1.0:smm=off:ssnc=none:sp=occurrence:uhcvi=on_16";
const char* const HLL_30_L = "dis+1010_5:4_bd=off:fsr=off:fde=unused:gs=on:nm=64:nwc=1:sd=4:ss=axioms:st=1.2:sos=on:spl=off:sp=reverse_arity:uhcvi=on_13";
const char* const HLL_S = "lrs+1003_4_bsr=unit_only:cond=fast:fsr=off:gsp=input_only:gs=on:gsaa=from_current:nm=0:nwc=1:stl=34:sos=on:sac=on:sdd=large:ssfp=10000:ssfq=1.1:ssnc=none:urr=ec_only:uhcvi=on_6";
const char* const HLL_L = "lrs+11_3_bd=off:bsr=unit_only:fde=unused:gsp=input_only:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:stl=34:sd=2:ss=axioms:sos=all:sdd=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on:uhcvi=on_18";
const char* const MZR_L = "lrs+10_3_ep=RST:fsr=off:fde=none:gs=on:nwc=1:stl=34:sd=1:ss=axioms:st=5.0:sos=all:sac=on:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none_2";
const char* const MZR_30_S = "lrs+1011_1_cond=on:fsr=off:gs=on:nwc=1:stl=34:sd=4:ss=priority:st=1.2:sos=on:spl=off:sp=reverse_arity:urr=on_1";
const char* const MZR_60_S = "dis+11_3_cond=on:gs=on:gsem=on:gsssp=full:nwc=1:sd=2:ss=axioms:sos=all:sac=on:ssfp=10000:ssfq=2.0:ssnc=none:urr=on:updr=off:uhcvi=on_1";
// This and MZR_60_S are one strategy with the slice times 2 and 1: strategyOf makes them equal,
// while a comparison of whole strings keeps them apart.
const char* const MZR_90_L = "dis+11_3_cond=on:gs=on:gsem=on:gsssp=full:nwc=1:sd=2:ss=axioms:sos=all:sac=on:ssfp=10000:ssfq=2.0:ssnc=none:urr=on:updr=off:uhcvi=on_2";
const char* const MZR_90_S = "ins+11_3_cond=fast:ep=RST:igbrr=0.3:igrr=1/64:igrp=700:igrpq=2.0:igs=1002:igwr=on:nwc=1:sd=3:ss=axioms:spl=off:sp=reverse_arity:updr=off:uhcvi=on_2";

const Category HH4 = Category::HH4, ISA = Category::ISA, HLL = Category::HLL, MZR = Category::MZR;
const Band B30 = Band::B30, B60 = Band::B60, B90 = Band::B90;

// One row for each of the 24 leaves: four categories, three bands, two sizes. The sum for the
// small MZR leaf of B90, 2921, is meant as it stands although the other B90 rows lie between 3454
// and 3575.
const LeafFacts FACTS[] = {
  {HH4, B30, true, 19, 27, 119, 1186, 7, 9, 1, 2, HH4_30_L},
  {HH4, B30, false, 35, 1, 110, 1182, 15, 16, 2, 2, HH4_S},
  {HH4, B60, true, 27, 19, 292, 2376, 11, 13, 1, 2, HH4_60_L},
  {HH4, B60, false, 44, 2, 290, 2358, 21, 18, 2, 3, HH4_60_S},
  {HH4, B90, true, 37, 19, 346, 3568, 17, 14, 2, 4, HH4_90_L},
  {HH4, B90, false, 52, 1, 328, 3575, 25, 21, 3, 3, HH4_S},
  {ISA, B30, true, 24, 14, 83, 1163, 17, 7, 0, 0, ISA_30_L},
  {ISA, B30, false, 29, 12, 96, 1170, 20, 9, 0, 0, ISA_S},
  {ISA, B60, true, 31, 18, 277, 2358, 18, 11, 1, 1, ISA_60_L},
  {ISA, B60, false, 37, 12, 157, 2312, 23, 12, 2, 0, ISA_S},
  {ISA, B90, true, 32, 18, 286, 3454, 19, 11, 1, 1, ISA_90_L},
  {ISA, B90, false, 38, 16, 259, 3543, 23, 12, 2, 1, ISA_90_S},
  {HLL, B30, true, 21, 13, 197, 1190, 10, 10, 0, 1, HLL_30_L},
  {HLL, B30, false, 40, 6, 120, 1167, 18, 19, 0, 3, HLL_S},
  {HLL, B60, true, 25, 18, 345, 2341, 11, 13, 0, 1, HLL_L},
  {HLL, B60, false, 43, 6, 338, 2339, 20, 20, 0, 3, HLL_S},
  {HLL, B90, true, 32, 18, 345, 3522, 16, 15, 0, 1, HLL_L},
  {HLL, B90, false, 44, 6, 338, 3514, 20, 21, 0, 3, HLL_S},
  {MZR, B30, true, 34, 2, 162, 1132, 15, 14, 1, 4, MZR_L},
  {MZR, B30, false, 33, 1, 189, 1132, 13, 14, 2, 4, MZR_30_S},
  {MZR, B60, true, 35, 2, 331, 2325, 15, 15, 1, 4, MZR_L},
  {MZR, B60, false, 34, 1, 323, 2382, 13, 14, 2, 5, MZR_60_S},
  {MZR, B90, true, 36, 2, 343, 3484, 16, 15, 1, 4, MZR_90_L},
  {MZR, B90, false, 34, 2, 323, 2921, 14, 13, 2, 5, MZR_90_S},
};

// Picks the leaf by an atom count just on the wanted side of the threshold: the small leaf is
// taken at the threshold itself, the large one from threshold + 1. For HH4 these are 19999 and
// 20000 atoms.
Leaf leafOf(Category c, Band b, bool large)
{
  unsigned threshold = CASC::CLTBSchedules::atomThreshold(c);
  Lib::Stack<vstring> s;
  CASC::CLTBSchedules::fillTable(c, b, large ? threshold + 1 : threshold, s);
  Leaf res;
  for (unsigned i = 0; i < s.size(); i++) {
    // Copying through c_str() gives a std::string whichever string type vstring is, so the helpers
    // below can work on standard types.
    res.push_back(std::string(s[i].c_str()));
  }
  return res;
}

// Cuts at the last underscore, because option values such as unit_only contain underscores too:
// "dis+11_5_cond=on_18" gives "dis+11_5_cond=on". Without an underscore rfind returns npos and the
// string comes back whole.
std::string strategyOf(const std::string& s)
{
  return s.substr(0, s.rfind('_'));
}

// Reads the part that strategyOf cuts off: "dis+11_5_cond=on_18" gives 18. If no number follows
// the last underscore, stoul throws, so a schedule string without a slice time ends the test with
// an exception.
unsigned timeOf(const std::string& s)
{
  return static_cast<unsigned>(std::stoul(s.substr(s.rfind('_') + 1)));
}

// Keeps empty parts: "a=1::b=2" gives three parts and an empty string gives one. conventionFault
// relies on this to report a doubled or trailing colon, since an empty entry is not in the
// vocabulary.
std::vector<std::string> split(const std::string& s, char c)
{
  std::vector<std::string> res;
  size_t start = 0;
  for (;;) {
    size_t pos = s.find(c, start);
    res.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) {
      return res;
    }
    start = pos + 1;
  }
}

// Names a leaf in failure traces, for example "HH4_30 large". The enum values index the two
// arrays, so Category and Band must number these enumerators from 0 in this order.
std::string leafName(const LeafFacts& f)
{
  static const char* const cats[] = {"HH4", "ISA", "HLL", "MZR"};
  static const char* const bands[] = {"30", "60", "90"};
  return std::string(cats[static_cast<unsigned>(f.category)]) + "_" + bands[static_cast<unsigned>(f.band)] +
         (f.large ? " large" : " small");
}

// The option vocabulary of the tables: short name -> values.
const std::map<std::string, std::set<std::string>>& vocabulary()
{
  // Built on the first call and then shared by reference, as it is consulted for each option of
  // each string. A schedule string with a new option or value needs an entry here, otherwise it is
  // reported as a vocabulary fault. Values are compared as text, so "1.0" and "1" differ.
  static const std::map<std::string, std::set<std::string>> v = {
    {"bd", {"off", "preordered"}}, {"br", {"off"}}, {"bs", {"on", "unit_only"}}, {"bsr", {"on", "unit_only"}},
    {"ccuc", {"first", "small_ones"}}, {"cond", {"fast", "on"}}, {"dm", {"on"}},
    {"ep", {"R", "RS", "RST", "RSTC"}}, {"er", {"filter"}}, {"fde", {"none", "unused"}}, {"fsr", {"off"}},
    {"gs", {"on"}}, {"gsaa", {"from_current", "full_model"}}, {"gsem", {"off", "on"}}, {"gsp", {"input_only"}},
    {"gsssp", {"full"}}, {"igbrr", {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "1.0"}}, {"igpr", {"on"}},
    {"igrp", {"100", "200", "400", "700", "1400", "2000", "4000"}},
    {"igrpq", {"1.05", "1.1", "1.2", "1.3", "1.5", "2.0"}},
    {"igrr", {"1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "32/1"}}, {"igs", {"1", "1002", "1003", "1004", "1010"}},
    {"igwr", {"on"}}, {"lcm", {"predicate", "reverse"}}, {"lwlo", {"on"}}, {"nicw", {"on"}},
    {"nm", {"0", "64", "1024"}}, {"nwc", {"1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"}},
    {"sac", {"on"}}, {"sas", {"minisat"}}, {"sd", {"1", "2", "3", "4", "5", "7", "10"}}, {"sdd", {"large", "off"}},
    {"sfr", {"on"}}, {"smm", {"off", "sco"}}, {"sos", {"all", "on"}}, {"sp", {"occurrence", "reverse_arity"}},
    {"spl", {"off"}}, {"ss", {"axioms", "priority"}}, {"sscc", {"model", "on"}}, {"sser", {"off"}},
    {"ssfp", {"1000", "4000", "10000", "40000", "100000"}}, {"ssfq", {"1.0", "1.1", "1.2", "1.4", "2.0"}},
    {"ssnc", {"all", "all_dependent", "none"}}, {"st", {"1.2", "1.5", "2.0", "3.0", "5.0"}}, {"stl", {"34"}},
    {"uhcvi", {"on"}}, {"updr", {"off"}}, {"urr", {"ec_only", "on"}},
  };
  return v;
}

/** The conventions of one string; an empty result when it keeps them all. */
std::string conventionFault(const std::string& s, const Options& names)
{
  // If a string breaks several conventions, the order of the checks decides which one is named:
  // shape, algorithm, selection, ratio, then the options from left to right, and stl last.
  static const std::set<std::string> algorithms = {"dis", "lrs", "ott", "ins"};
  static const std::set<std::string> selections = {"+1", "+2", "+4", "+10", "+11", "+1002", "+1003", "+1004",
                                                   "+1010", "+1011", "-1", "-2", "-3", "-10", "-11"};
  static const std::set<std::string> ratios = {"1", "2", "3", "4", "5", "6", "7", "8", "12", "14",
                                               "24", "40", "2:1", "2:3", "3:1", "3:2", "4:1", "5:1",
                                               "5:4", "8:1"};
  // Option values may hold "_" themselves: the options are all after the second.
  std::string strategy = strategyOf(s);
  // For "dis+11_4:1_bsr=unit_only_1" the strategy is "dis+11_4:1_bsr=unit_only"; first is 6 and
  // second is 10, which gives the fields "dis+11", "4:1" and "bsr=unit_only".
  size_t first = strategy.find('_');
  size_t second = first == std::string::npos ? first : strategy.find('_', first + 1);
  if (first == std::string::npos) {
    return "shape";
  }
  // A strategy without options has no second underscore. Its ratio then runs to the end and there
  // are two fields instead of three, which is why the option loop is guarded by the field count.
  std::vector<std::string> fields = {strategy.substr(0, first),
                                     strategy.substr(first + 1, second == std::string::npos ? second : second - first - 1)};
  if (second != std::string::npos) {
    fields.push_back(strategy.substr(second + 1));
  }
  std::string alg = fields[0].substr(0, 3);
  // This check has to precede the next one: a first field shorter than three characters fails
  // here, whereas substr(3) on it would throw.
  if (!algorithms.count(alg)) {
    return "algorithm";
  }
  if (!selections.count(fields[0].substr(3))) {
    return "selection";
  }
  // The ratio is compared as a whole, so the colon in "4:1" is not mistaken for the colon that
  // separates options.
  if (!ratios.count(fields[1])) {
    return "ratio";
  }
  bool hasStl = false;
  std::string previous;
  if (fields.size() == 3) {
    for (const std::string& pair : split(fields[2], ':')) {
      // An entry without "=" keeps its whole text as the name and gets an empty value, which no
      // vocabulary entry lists, so it ends as a vocabulary fault.
      size_t eq = pair.find('=');
      std::string name = pair.substr(0, eq);
      std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
      auto it = vocabulary().find(name);
      if (it == vocabulary().end() || !it->second.count(value)) {
        return "vocabulary " + pair;
      }
      // The vocabulary is the test's own list; here the name is also held against the program's
      // options. Comparing shortName turns down a name that finds an option in some other way,
      // such as by its long name.
      Options::AbstractOptionValue* option = names.getOptionValueByName(vstring(name.c_str()));
      if (!option || option->shortName != vstring(name.c_str())) {
        return "unknown short name " + name;
      }
      std::string longName(option->longName.c_str());
      // Options stand in strictly rising order of their long names, which also rules out giving
      // one twice. The short names do not show that order: HH4_S runs ss, st, sos, sscc, sfr. An
      // empty previous marks the first option.
      if (!previous.empty() && !(previous < longName)) {
        return "order at " + name;
      }
      previous = longName;
      hasStl = hasStl || name == "stl";
    }
  }
  // Works both ways: an lrs strategy without stl is a fault, even one with no options, and so is
  // stl on a dis, ott or ins strategy.
  if (hasStl != (alg == "lrs")) {
    return "stl";
  }
  return "";
}

// Slice times are dropped, so strings that differ in the suffix alone become one entry.
std::set<std::string> strategies(const Leaf& leaf)
{
  std::set<std::string> res;
  for (const std::string& s : leaf) {
    res.insert(strategyOf(s));
  }
  return res;
}

// Counts the strings of one leaf whose strategy, slice time aside, does not occur in the other. It
// is not symmetric: strategies that the second leaf has in addition do not count.
unsigned missing(const Leaf& from, const Leaf& in)
{
  std::set<std::string> there = strategies(in);
  unsigned n = 0;
  for (const std::string& s : from) {
    n += there.count(strategyOf(s)) ? 0 : 1;
  }
  return n;
}

/** Strategies of @b from that recur in @b in with a shorter slice. */
unsigned shortened(const Leaf& from, const Leaf& in)
{
  // If a strategy stood twice in the second leaf, the later string would win, which in a leaf
  // sorted by slice time is the longer one.
  std::map<std::string, unsigned> times;
  for (const std::string& s : in) {
    times[strategyOf(s)] = timeOf(s);
  }
  unsigned n = 0;
  for (const std::string& s : from) {
    // A strategy that is absent from the second leaf adds nothing here; the function missing
    // counts those.
    auto it = times.find(strategyOf(s));
    n += it != times.end() && it->second < timeOf(s) ? 1 : 0;
  }
  return n;
}

TEST(CLTBSchedulesTest, LeavesHaveTheirLengthsFirstStringsTimesAndAlgorithms)
{
  for (const LeafFacts& f : FACTS) {
    SCOPED_TRACE(leafName(f));
    Leaf leaf = leafOf(f.category, f.band, f.large);
    // Fatal on purpose: after a wrong length the other numbers say little, and leaf[0] below needs
    // a leaf that is not empty.
    ASSERT_EQ(leaf.size(), f.length);
    EXPECT_EQ(leaf[0], f.first);
    // lo starts at the largest unsigned value and hi at 0, so the first string sets both.
    unsigned sum = 0, lo = ~0u, hi = 0;
    std::map<std::string, unsigned> algs;
    for (unsigned i = 0; i < leaf.size(); i++) {
      unsigned t = timeOf(leaf[i]);
      sum += t;
      lo = std::min(lo, t);
      hi = std::max(hi, t);
      algs[leaf[i].substr(0, 3)]++;
      if (i > 0) {
        // Equal slice times may follow each other; a fall may not.
        EXPECT_LE(timeOf(leaf[i - 1]), t) << "not ordered by slice time at " << leaf[i];
      }
    }
    EXPECT_EQ(lo, f.shortest);
    EXPECT_EQ(hi, f.longest);
    EXPECT_EQ(sum, f.sum);
    EXPECT_EQ(algs["dis"], f.dis);
    EXPECT_EQ(algs["lrs"], f.lrs);
    EXPECT_EQ(algs["ott"], f.ott);
    EXPECT_EQ(algs["ins"], f.ins);
    // Indexing the map gives 0 for an algorithm that did not occur, so this demands that no fmb
    // strategy is present.
    EXPECT_EQ(algs["fmb"], 0u);
    // Whole strings are compared, so one strategy with two different slice times would still pass
    // here.
    EXPECT_EQ(std::set<std::string>(leaf.begin(), leaf.end()).size(), leaf.size()) << "a string twice";
  }
}

TEST(CLTBSchedulesTest, EveryStringKeepsTheConventionsAndDecodes)
{
  // Serves conventionFault for looking up names; the strings themselves are decoded into objects
  // of their own below.
  Options names;
  // The setting belongs to the global options that other tests in the process use too, hence the
  // save here and the restore at the end.
  Shell::Options::BadOption savedBadOption = Lib::env.options->badOption();
  // Broken soft constraints are then reported by the result alone, broken hard
  // ones still throw.
  Lib::env.options->setBadOption(Options::BadOption::OFF);
  // Collected from all rows before a leaf is examined, because a string that is first in one leaf
  // may stand further down in another and must be exempt there as well.
  std::set<std::string> firsts;
  for (const LeafFacts& f : FACTS) {
    firsts.insert(f.first);
  }
  for (const LeafFacts& f : FACTS) {
    SCOPED_TRACE(leafName(f));
    for (const std::string& s : leafOf(f.category, f.band, f.large)) {
      EXPECT_EQ(conventionFault(s, names), "") << s;
      // A new object for each string, so that no option value carries over from the string before.
      Options decoded;
      decoded.readFromEncodedOptions(vstring(s.c_str()));
      // Decoding keeps the entire string, suffix included, as the test id and takes the suffix
      // unscaled as the time limit: a string ending in "_27" gives 27.
      EXPECT_EQ(decoded.testId(), vstring(s.c_str()));
      EXPECT_EQ(static_cast<unsigned>(decoded.timeLimit()), timeOf(s)) << s;
      bool clean = false;
      // A throw leaves clean false, so a string outside firsts then fails twice, once with the
      // constraint's message and once at the check below.
      try {
        clean = decoded.checkGlobalOptionConstraints(false);
      } catch (const Lib::UserErrorException& e) {
        ADD_FAILURE() << "hard constraint broken by " << s << ": " << e.msg();
      }
      // The first strings are given; the others are chosen to break no soft
      // constraint either.
      if (!firsts.count(s)) {
        EXPECT_TRUE(clean) << s;
      }
    }
  }
  Lib::env.options->setBadOption(savedBadOption);
}

TEST(CLTBSchedulesTest, BandsOfACategoryNest)
{
  // Summed over 16 comparisons, two steps between bands for each of the eight pairs of category
  // and size, so the limit of 4 below holds for the whole set of tables and not for one leaf.
  unsigned shorter = 0;
  for (Category c : {HH4, ISA, HLL, MZR}) {
    for (bool large : {true, false}) {
      Leaf l30 = leafOf(c, B30, large), l60 = leafOf(c, B60, large), l90 = leafOf(c, B90, large);
      SCOPED_TRACE(std::to_string(static_cast<unsigned>(c)) + (large ? " large" : " small"));
      // Nesting is allowed a few exceptions: up to two strategies may drop out between 30 and 60
      // seconds and one between 60 and 90. Slice times play no part in these two counts.
      EXPECT_LE(missing(l30, l60), 2u);
      EXPECT_LE(missing(l60, l90), 1u);
      shorter += shortened(l30, l60) + shortened(l60, l90);
    }
  }
  EXPECT_LE(shorter, 4u);

  // HH4's 60-second table lies between the other two.
  EXPECT_EQ(missing(leafOf(HH4, B30, true), leafOf(HH4, B60, true)), 0u);
  EXPECT_EQ(missing(leafOf(HH4, B60, true), leafOf(HH4, B90, true)), 0u);
  EXPECT_EQ(missing(leafOf(HH4, B60, false), leafOf(HH4, B90, false)), 0u);
  // An exact count and not a bound: putting one of the two absent strategies into the 60-second
  // leaf would fail this line as well.
  EXPECT_EQ(missing(leafOf(HH4, B30, false), leafOf(HH4, B60, false)), 2u);
}

TEST(CLTBSchedulesTest, LeavesOfATableShareOnlyTheirFewStrings)
{
  for (const LeafFacts& f : FACTS) {
    // Both sizes are fetched for a large row, so skipping the small rows compares each pair once.
    if (!f.large) {
      continue;
    }
    SCOPED_TRACE(leafName(f));
    Leaf large = leafOf(f.category, f.band, true), small = leafOf(f.category, f.band, false);
    std::set<std::string> a(large.begin(), large.end());
    unsigned shared = 0;
    for (const std::string& s : small) {
      // Slice times are part of the comparison, so a strategy that both leaves hold with different
      // slice times is not counted as shared.
      shared += a.count(s);
    }
    if (f.category == MZR) {
      EXPECT_GE(shared, 2u);
      EXPECT_LE(shared, 3u);
    } else {
      // HLL's 30-second table shares exactly one string between its leaves; the other HLL tables
      // and those of HH4 and ISA share none.
      EXPECT_EQ(shared, f.category == HLL && f.band == B30 ? 1u : 0u);
    }
  }
}

TEST(CLTBSchedulesTest, BandLeafAndFallbackChoice)
{
  // A limit belongs to the lower band: 35000 is still B30 and 35001 is the first B60 value.
  EXPECT_EQ(CASC::CLTBSchedules::bandFor(35000), B30);
  EXPECT_EQ(CASC::CLTBSchedules::bandFor(35001), B60);
  EXPECT_EQ(CASC::CLTBSchedules::bandFor(65000), B60);
  EXPECT_EQ(CASC::CLTBSchedules::bandFor(65001), B90);
  EXPECT_EQ(CASC::CLTBSchedules::bandFor(0), B30);

  // atoms is the highest count that still takes the small leaf, so one more must give the large
  // one: for MZR, 5999 is small and 6000 large.
  struct Threshold {
    Category c;
    unsigned atoms;
  } thresholds[] = {{HH4, 19999}, {ISA, 89999}, {HLL, 11999}, {MZR, 5999}};
  for (const Threshold& t : thresholds) {
    for (Band b : {B30, B60, B90}) {
      Lib::Stack<vstring> atThreshold, above, none;
      CASC::CLTBSchedules::fillPrimary(t.c, b, t.atoms, atThreshold);
      CASC::CLTBSchedules::fillPrimary(t.c, b, t.atoms + 1, above);
      CASC::CLTBSchedules::fillPrimary(t.c, b, 0, none);
      EXPECT_EQ(Leaf(1, atThreshold[0].c_str()), Leaf(1, leafOf(t.c, b, false)[0]));
      EXPECT_EQ(Leaf(1, above[0].c_str()), Leaf(1, leafOf(t.c, b, true)[0]));
      // Zero atoms counts as a small problem, so the leaf has the same length as at the threshold.
      EXPECT_EQ(none.size(), atThreshold.size());
    }
  }

  Lib::Stack<vstring> hh4, isa, unknown, unknownPrimary;
  // The fallback comes from the B90 table of another category: HH4 and ISA replace each other, HLL
  // and MZR turn to HH4. The atom count still selects the leaf, and 0 selects the small one.
  CASC::CLTBSchedules::fillFallback(HH4, 0, hh4);
  CASC::CLTBSchedules::fillFallback(ISA, 0, isa);
  EXPECT_EQ(std::string(hh4[0].c_str()), leafOf(ISA, B90, false)[0]);
  EXPECT_EQ(hh4.size(), leafOf(ISA, B90, false).size());
  EXPECT_EQ(std::string(isa[0].c_str()), leafOf(HH4, B90, false)[0]);
  for (Category c : {HLL, MZR}) {
    Lib::Stack<vstring> fb;
    // 100000 atoms exceed HH4's threshold of 19999, so its large leaf is expected.
    CASC::CLTBSchedules::fillFallback(c, 100000, fb);
    EXPECT_EQ(std::string(fb[0].c_str()), leafOf(HH4, B90, true)[0]);
  }
  // An unknown category is no error: both calls return with nothing pushed.
  CASC::CLTBSchedules::fillFallback(Category::UNKNOWN, 0, unknown);
  CASC::CLTBSchedules::fillPrimary(Category::UNKNOWN, B30, 0, unknownPrimary);
  EXPECT_TRUE(unknown.isEmpty());
  EXPECT_TRUE(unknownPrimary.isEmpty());
}

TEST(CLTBSchedulesTest, SliceTimesAndParallelSlices)
{
  // The nominal time is (suffix + 1) * 100, with another 100 while the suffix is below 9. So 8
  // gives 900 + 100 = 1000, and 9 gives 1000 without the extra.
  struct Case {
    const char* entry;
    unsigned nominal;
    int stretched;
  } cases[] = {
    {"dis+11_5_0", 200, 229}, {"dis+11_5_8", 1000, 1150}, {"dis+11_5_9", 1000, 1150},
    {"dis+11_5_10", 1100, 1265}, {"lrs+1_3_stl=34_60", 6100, 7014},
  };
  for (const Case& c : cases) {
    vstring strategy;
    unsigned nominal = CLTBProblem::getSliceTime(c.entry, strategy);
    EXPECT_EQ(nominal, c.nominal) << c.entry;
    // The stretch is 15 percent with the fraction cut off after a floating-point product: 200
    // gives 229 and 6100 gives 7014. Exact integer arithmetic would yield 230 and 7015 and fail
    // these rows.
    EXPECT_EQ(CLTBProblem::stretchedSliceTime(nominal), c.stretched) << c.entry;
    std::string e(c.entry);
    EXPECT_EQ(std::string(strategy.c_str()), e.substr(0, e.rfind('_')));
  }
  vstring strategy;
  // Without an underscore the whole string serves both as the time and as the strategy: (7 + 1) *
  // 100 + 100 = 900.
  EXPECT_EQ(CLTBProblem::getSliceTime("7", strategy), 900u);
  EXPECT_EQ(strategy, vstring("7"));

  // Pairs of a processor count and the expected number of slices. Even a count of 0 gives one
  // slice, the rows from 1 to 7 give one per processor, and those for 8 and 16 keep two processors
  // free, so 8 processors run fewer slices than 7.
  unsigned processors[][2] = {{0, 1}, {1, 1}, {2, 2}, {7, 7}, {8, 6}, {16, 14}};
  for (auto& p : processors) {
    EXPECT_EQ(CLTBProblem::parallelSlices(p[0]), p[1]) << p[0] << " processors";
  }
}

} // namespace
