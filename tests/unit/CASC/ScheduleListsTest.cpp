// tests/unit/CASC/ScheduleListsTest.cpp
//
// The strategy lists of the casc and casc_sat tables: every string decodes and
// keeps every option constraint, the lists have their lengths, leading strings,
// slice-time bounds and counts by algorithm, every string keeps the
// conventions (selections, ratios, option values, long-name order, stl only in
// lrs), and the decision trees hand out the right lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CASC/CASCMode.hpp"
#include "CASC/ScheduleLists.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

namespace {

using namespace CASC;
using namespace CASC::ScheduleLists;
using Lib::env;
using Shell::Property;
using std::string;

// One row of expectations about one list. The first character of name steers the checks. C and F
// rows make up the casc set in the count test, S rows may also use SAT_ONLY_VALUES, and a row with
// another letter (T) must have a shortest slice of exactly 1. A new row therefore needs its prefix
// chosen with care.
struct ListFacts {
  const char* name;
  // Points at the table entry itself and owns nothing, so the tests read the strings the table
  // holds when they run.
  const ScheduleList* list;
  size_t length;
  // Must equal the largest slice time in the list, not merely bound it. Changing the longest slice
  // of a list means changing this number too.
  unsigned longest;
  unsigned shortest; // 0: not fixed
  // Compared position by position with the start of the list, so order matters. It may be shorter
  // than the list (SF pins 2 of 20 strings) or cover it fully (C10, C29, S11), but a longer one
  // stops the test at its ASSERT_GE.
  std::vector<string> leading;
};

// Each list: its length, its longest and (fallback lists) shortest slice, and its leading strings.
const ListFacts FACTS[] = {
    {"C1", &cascQuick[1], 17, 444, 0, {"dis+10_2:3_fde=unused:lcm=predicate:nwc=1:sas=minisat:sos=all:sac=on:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none:sp=reverse_arity_12"}},
    {"C2", &cascQuick[2], 26, 211, 0, {"dis+11_5:4_bd=off:cond=on:gs=on:gsssp=full:nwc=1:sas=minisat:sos=on:spl=off:sp=occurrence_3"}},
    {"C3", &cascQuick[3], 22, 294, 0, {"dis+1010_4_bs=unit_only:cond=fast:fsr=off:fde=unused:nwc=1:sos=on:sdd=off:sfr=on:ssfp=10000:ssfq=2.0:sp=reverse_arity:updr=off_11"}},
    {"C4", &cascQuick[4], 14, 304, 0, {"lrs+11_1_bd=off:bsr=unit_only:fsr=off:fde=unused:gs=on:gsaa=full_model:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=30:ssfp=10000:ssfq=1.1:smm=off:ssnc=none:sp=occurrence:updr=off_20"}},
    {"C5", &cascQuick[5], 9, 799, 0, {"lrs+11_3_bsr=unit_only:er=known:fsr=off:fde=none:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sdd=large:smm=sco:ssnc=none_1"}},
    {"C6", &cascQuick[6], 1, 2277, 0, {"lrs+10_3:1_bs=on:bsr=unit_only:gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=240:spl=off:sp=reverse_arity:updr=off_2277"}},
    {"C7", &cascQuick[7], 12, 691, 0, {"lrs+11_14_bs=unit_only:bsr=unit_only:cond=on:nwc=1:sas=minisat:stl=30:sdd=off:sser=off:ssfp=1000:ssfq=1.1:ssnc=none:sp=occurrence_18"}},
    {"C8", &cascQuick[8], 10, 888, 0, {"dis+1002_5_gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:sos=on:sac=on:sdd=large:sfr=on:ssfp=100000:ssfq=1.0:ssnc=none:sp=reverse_arity_1"}},
    {"C9", &cascQuick[9], 10, 495, 0, {"lrs+11_3_cond=on:fsr=off:lcm=reverse:nwc=1:sas=minisat:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.4:ssnc=none:sp=occurrence_2"}},
    {"C10", &cascQuick[10], 2, 1218, 0, {"dis+11_4_bsr=unit_only:cond=fast:fde=none:lwlo=on:nm=0:nwc=1.2:spl=off:sp=occurrence_1218",
      "lrs+1011_4_cond=fast:gs=on:gsaa=from_current:gsem=off:gsssp=full:nwc=1:stl=90:sd=5:ss=axioms:st=3.0:sac=on:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.0:ssnc=none_693"}},
    {"C11", &cascQuick[11], 23, 282, 0, {"lrs+1002_3_ep=RST:er=known:fsr=off:gs=on:gsaa=from_current:nwc=1:sas=minisat:stl=30:sd=2:ss=axioms:st=5.0:sos=on:sfr=on:ssfp=100000:ssfq=1.4:smm=sco:ssnc=none:sp=occurrence_51"}},
    {"C12", &cascQuick[12], 6, 926, 0, {"dis+11_7_41"}},
    {"C13", &cascQuick[13], 12, 815, 0, {"dis+11_7_3"}},
    {"C14", &cascQuick[14], 15, 1497, 0, {"lrs+11_1_br=off:cond=on:er=known:fsr=off:fde=unused:nwc=1:stl=30:sac=on:sdd=off:sfr=on:ssfp=40000:ssfq=1.0:smm=off:ssnc=none:sp=occurrence:urr=on_11"}},
    {"C15", &cascQuick[15], 10, 1609, 0, {"lrs+10_50_bd=off:bs=unit_only:bsr=on:cond=on:fsr=off:fde=unused:gs=on:gsem=on:nwc=1.3:nicw=on:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=occurrence_4"}},
    {"C16", &cascQuick[16], 14, 542, 0, {"dis+1002_3_cond=fast:fsr=off:nwc=2.5:sd=3:ss=axioms:st=1.5:spl=off:updr=off_5"}},
    {"C17", &cascQuick[17], 7, 864, 0, {"ott+10_8_bs=on:bsr=unit_only:cond=fast:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:lcm=reverse:nwc=1.3:sas=minisat:sac=on:sdd=off:sser=off:ssfp=4000:ssfq=1.0:ssnc=all_dependent:sp=reverse_arity_3"}},
    {"C18", &cascQuick[18], 29, 874, 0, {"dis+11_5_bd=off:cond=fast:fde=unused:gs=on:gsem=on:lwlo=on:nwc=1:sos=on:sac=on:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=reverse_arity:urr=on_1"}},
    {"C19", &cascQuick[19], 28, 298, 0, {"dis+1002_4_cond=fast:fde=unused:gsp=input_only:gs=on:gsem=on:nm=64:nwc=1:sas=minisat:sos=on:sscc=model:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:updr=off_3"}},
    {"C20", &cascQuick[20], 31, 767, 0, {"ott+2_2_cond=fast:fsr=off:gs=on:nwc=1:sd=1:ss=axioms:st=2.0:sos=on:sac=on:sdd=large:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:sp=reverse_arity:urr=on:updr=off_3"}},
    {"C21", &cascQuick[21], 24, 285, 0, {"ott+1011_10_cond=fast:fde=none:gsp=input_only:gs=on:gsssp=full:nwc=1:sas=minisat:sd=3:ss=axioms:sos=all:spl=off:sp=occurrence:updr=off_10"}},
    {"C22", &cascQuick[22], 30, 294, 0, {"lrs+1010_4_fde=unused:gs=on:gsem=off:nwc=1:stl=30:sd=2:ss=axioms:st=1.5:sos=on:sac=on:ssfp=40000:ssfq=1.2:smm=sco:ssnc=none:sp=reverse_arity:urr=on:updr=off_12"}},
    {"C23", &cascQuick[23], 20, 216, 0, {"dis+10_3_br=off:cond=fast:fde=none:gs=on:gsem=on:gsssp=full:inw=on:nwc=1:sas=minisat:sos=all:sac=on:sdd=large:ssfp=100000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on_1"}},
    {"C24", &cascQuick[24], 52, 562, 0, {"lrs+11_5:1_bd=off:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sos=all:sac=on:ssac=none:sscc=model:sdd=large:ssfp=4000:ssfq=1.4:ssnc=none:sp=occurrence_3"}},
    {"C25", &cascQuick[25], 5, 480, 0, {"dis+1011_40_bs=on:cond=on:gs=on:gsaa=from_current:nwc=1:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:updr=off_282"}},
    {"C26", &cascQuick[26], 4, 1192, 0, {"lrs+1011_5_cond=fast:gs=on:nwc=2.5:stl=30:sd=3:ss=axioms:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=sco:ssnc=none:sp=occurrence_2"}},
    {"C27", &cascQuick[27], 20, 829, 0, {"dis+11_7_16"}},
    {"C28", &cascQuick[28], 7, 506, 0, {"fmb+10_1_sas=minisat_17"}},
    {"C29", &cascQuick[29], 3, 225, 0, {"ott+2_5_cond=fast:er=filter:fde=none:nwc=1.5:nicw=on:sas=minisat:ssac=none:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:smm=off:sp=reverse_arity:updr=off_225",
      "ins+11_1024_bd=off:br=off:cond=fast:fsr=off:fde=none:igbrr=0.9:igpr=on:igrr=1/16:igrp=4000:igrpq=2.0:igs=1004:igwr=on:nwc=1:spl=off:urr=on:dm=on_1",
      "ott+3_5:1_ccuc=small_ones:fsr=off:lcm=predicate:nwc=1.1:sas=minisat:sscc=on:sdd=off:sser=off:ssfp=1000:ssfq=1.2:ssnc=none:sp=reverse_arity:urr=ec_only:updr=off_200"}},
    {"C30", &cascQuick[30], 13, 352, 0, {"dis-1_4_bd=preordered:cond=fast:fde=none:gs=on:gsssp=full:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:ssfp=100000:ssfq=1.2:ssnc=none:sp=reverse_arity:updr=off_46"}},
    {"C31", &cascQuick[31], 6, 854, 0, {"dis+11_7_63"}},
    {"C32", &cascQuick[32], 3, 1323, 0, {"ott+11_4_bd=preordered:cond=on:fsr=off:nwc=1:sas=minisat:ssnc=none:sp=occurrence:updr=off_1323",
      "ins+11_50_bd=preordered:br=off:fsr=off:fde=none:gs=on:gsem=off:igbrr=0.5:igpr=on:igrr=1/128:igrp=200:igs=1:igwr=on:nwc=1:spl=off:urr=on:dm=on_444",
      "ins+10_1_igbrr=0.4:igrp=400:igrpq=2.0:igs=1003:nwc=1.5:spl=off:updr=off:dm=on_549"}},
    {"C33", &cascQuick[33], 9, 773, 0, {"ott+10_40_fde=none:ins=3:nwc=1:spl=off:sp=reverse_arity_147"}},
    {"C34", &cascQuick[34], 5, 889, 0, {"ott+10_2_bd=preordered:fde=none:ins=3:nwc=2:spl=off:sp=reverse_arity_521"}},
    {"C35", &cascQuick[35], 6, 960, 0, {"lrs+10_5:4_ins=3:lwlo=on:nwc=1:stl=90:spl=off:sp=occurrence_162"}},
    {"C36", &cascQuick[36], 5, 310, 0, {"dis+10_128_fde=unused:ins=3:nwc=2.5:spl=off:sp=occurrence_15"}},
    {"F1", &cascFallback[1], 87, 2400, 300, {"dis+11_7_300"}},
    {"F2", &cascFallback[2], 134, 2400, 300, {"dis+11_7_300"}},
    {"F3", &cascFallback[3], 20, 1200, 300, {"dis+11_7_300"}},
    {"F4", &cascFallback[4], 24, 3000, 300, {"ott+11_5_bd=preordered:bsr=unit_only:cond=fast:fde=none:igrpq=1.0:nwc=1:sas=minisat:ssfp=10000:ssfq=1.2:smm=sco:ssnc=all_dependent:sp=occurrence:updr=off_300"}},
    {"F5", &cascFallback[5], 17, 1200, 300, {"lrs+10_5:4_ins=3:igrpq=1.0:lwlo=on:nwc=1:spl=off:sp=occurrence_900"}},
    {"S1", &satQuick[1], 2, 6000, 0, {"dis+11_7_1",
      "fmb+10_1_sas=minisat_6000"}},
    {"S2", &satQuick[2], 5, 6000, 0, {"dis+10_3_cond=fast:fsr=off:gs=on:gsaa=full_model:gsssp=full:nwc=1:sac=on:sdd=large:sser=off:sfr=on:ssfp=10000:ssfq=1.2:ssnc=none:sp=occurrence_1"}},
    {"S3", &satQuick[3], 6, 6000, 0, {"dis-2_4_cond=on:nwc=1:sac=on:sdd=large:ssfp=40000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence_7"}},
    {"S4", &satQuick[4], 7, 707, 0, {"dis+11_5_cond=fast:er=known:fsr=off:fde=unused:gs=on:gsssp=full:nm=0:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=occurrence_1"}},
    {"S5", &satQuick[5], 4, 2046, 0, {"dis+11_5_cond=fast:fsr=off:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:sas=minisat:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:updr=off_12"}},
    {"S11", &satQuick[11], 3, 6000, 0, {"dis+11_7_1",
      "fmb+10_1_fmbsr=1.3:nm=0:sas=minisat_2313",
      "fmb+10_1_sas=minisat_6000"}},
    {"SF", &satFallback, 20, 3000, 300, {"fmb+10_1_sas=minisat_3000",
      "dis+11_7_300"}},
    {"T", &theory, 29, 562, 0, {"lrs+1010_2:1_bd=off:bsr=unit_only:cond=fast:fde=none:gs=on:gsem=off:nm=0:nwc=2.5:stl=30:sac=on:sscc=model:sdd=off:ssfp=100000:ssfq=1.4:smm=off:ssnc=none:sp=reverse_arity:urr=on:updr=off_28"}},
};

// Option short name -> its long name and the values the conventions allow.
const std::map<string, std::pair<string, std::set<string>>> OPTIONS = {
    {"bd", {"backward_demodulation", {"off", "preordered"}}},
    {"br", {"binary_resolution", {"off"}}},
    {"bs", {"backward_subsumption", {"on", "unit_only"}}},
    {"bsr", {"backward_subsumption_resolution", {"on", "unit_only"}}},
    {"ccuc", {"cc_unsat_cores", {"first", "small_ones"}}},
    {"cond", {"condensation", {"fast", "on"}}},
    {"dm", {"use_dismatching", {"on"}}},
    {"ep", {"equality_proxy", {"R", "RS", "RST", "RSTC"}}},
    {"er", {"extensionality_resolution", {"filter", "known"}}},
    {"fde", {"function_definition_elimination", {"none", "unused"}}},
    {"fmbsr", {"fmb_symmetry_ratio", {"1.3"}}},
    {"fsr", {"forward_subsumption_resolution", {"off"}}},
    {"gs", {"global_subsumption", {"on"}}},
    {"gsaa", {"global_subsumption_avatar_assumptions", {"from_current", "full_model"}}},
    {"gsem", {"global_subsumption_explicit_minim", {"off", "on"}}},
    {"gsp", {"general_splitting", {"input_only"}}},
    {"gsssp", {"global_subsumption_sat_solver_power", {"full"}}},
    {"igbrr", {"inst_gen_big_restart_ratio", {"0.0", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}}},
    {"igpr", {"inst_gen_passive_reactivation", {"on"}}},
    {"igrp", {"inst_gen_restart_period", {"100", "200", "400", "700", "1400", "2000", "4000"}}},
    {"igrpq", {"inst_gen_restart_period_quotient", {"1.0", "1.05", "1.1", "1.3", "1.5", "2.0"}}},
    {"igrr", {"inst_gen_resolution_ratio", {"1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2"}}},
    {"igs", {"inst_gen_selection", {"1", "1002", "1003", "1004", "1010"}}},
    {"igwr", {"inst_gen_with_resolution", {"on"}}},
    {"ins", {"inequality_splitting", {"3"}}},
    {"inst", {"instantiation", {"on"}}},
    {"inw", {"increased_numeral_weight", {"on"}}},
    {"lcm", {"literal_comparison_mode", {"predicate", "reverse"}}},
    {"lwlo", {"lrs_weight_limit_only", {"on"}}},
    {"nicw", {"nonliterals_in_clause_weight", {"on"}}},
    {"nm", {"naming", {"0", "64", "1024"}}},
    {"nwc", {"nongoal_weight_coefficient", {"1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"}}},
    {"sac", {"split_at_activation", {"on"}}},
    {"sas", {"sat_solver", {"minisat"}}},
    {"sd", {"sine_depth", {"1", "2", "3", "4", "5", "7", "10"}}},
    {"sdd", {"splitting_delete_deactivated", {"large", "off"}}},
    {"sfr", {"splitting_fast_restart", {"on"}}},
    {"smm", {"splitting_minimize_model", {"off", "sco"}}},
    {"sos", {"sos", {"all", "on"}}},
    {"sp", {"symbol_precedence", {"occurrence", "reverse_arity"}}},
    {"spl", {"splitting", {"off"}}},
    {"ss", {"sine_selection", {"axioms"}}},
    {"ssac", {"splitting_add_complementary", {"none"}}},
    {"sscc", {"splitting_congruence_closure", {"model", "on"}}},
    {"sser", {"splitting_eager_removal", {"off"}}},
    {"ssfp", {"splitting_flush_period", {"1000", "4000", "10000", "40000", "100000"}}},
    {"ssfq", {"splitting_flush_quotient", {"1.0", "1.1", "1.2", "1.4", "2.0"}}},
    {"ssnc", {"splitting_nonsplittable_components", {"all", "all_dependent", "none"}}},
    {"st", {"sine_tolerance", {"1.2", "1.5", "2.0", "3.0", "5.0"}}},
    {"stl", {"simulated_time_limit", {"30", "60", "90", "120", "210", "240"}}},
    {"tha", {"theory_axioms", {"off"}}},
    {"thf", {"theory_flattening", {"on"}}},
    {"updr", {"unused_predicate_definition_removal", {"off"}}},
    {"urr", {"unit_resulting_resolution", {"ec_only", "on"}}},
};

// Values only the casc_sat table uses.
const std::set<string> SAT_ONLY_VALUES = {"igrpq=1.2", "igrr=2/1", "igrr=8/1"};
// Exempt from the option order check, because its long names run backwards: sat_solver, naming,
// fmb_symmetry_ratio. The match is on the full text including the slice time, so the same strategy
// ending in another number would be checked for order again.
const char* const UNORDERED = "fmb+10_1_sas=minisat:nm=0:fmbsr=1.3_3000";

// Copies the strings of a list into a vector the caller owns. It reads exactly list.size entries
// from list.strings, so the two must agree.
std::vector<string> strings(const ScheduleList& list)
{
  return std::vector<string>(list.strings, list.strings + list.size);
}

// Reads the slice time behind the last underscore: "dis+11_7_300" gives 300. Searching from the
// end matters because values such as unit_only and reverse_arity contain underscores. An entry
// whose tail does not begin with a number makes std::stoul throw.
unsigned timeOf(const string& entry)
{
  return static_cast<unsigned>(std::stoul(entry.substr(entry.rfind('_') + 1)));
}

// The counterpart of timeOf: it drops the last underscore and the slice time, so "dis+11_7_41" and
// "dis+11_7_3" both become "dis+11_7". Tests use it to compare strategies regardless of how long
// they run.
string strategyOf(const string& entry)
{
  return entry.substr(0, entry.rfind('_'));
}

// Cuts s at each sep and keeps empty pieces, so the result has at least one element even for an
// empty s. With ':' the text "bs=on:nwc=1" gives "bs=on" and "nwc=1", and a doubled separator
// would give an empty piece that the caller's size check then reports.
std::vector<string> split(const string& s, char sep)
{
  std::vector<string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == string::npos ? string::npos : at - start));
    if (at == string::npos) {
      return parts;
    }
    // When the separator is the last character, start becomes s.size(). Both find and substr
    // accept that position, and the last piece is then empty.
    start = at + 1;
  }
}

// True for S1 to S5, S11 and SF. It decides whether a string may use the values in
// SAT_ONLY_VALUES.
bool isSatList(const string& name)
{
  return name[0] == 'S';
}

// The lists of the two tables (casc_sat shares the EPR lists with casc).
std::vector<const ListFacts*> cascLists()
{
  // The T row is left out, since the count test shows separately that its strings stand in casc
  // lists. The pointers refer to FACTS, which lives as long as the program, so they stay valid
  // after the return.
  std::vector<const ListFacts*> res;
  for (const ListFacts& f : FACTS) {
    if (f.name[0] == 'C' || f.name[0] == 'F') {
      res.push_back(&f);
    }
  }
  return res;
}

// Adds the strings of the given lists to all, then counts the whole set, including what the caller
// put there before. Passing no lists therefore just counts a set that is already filled. Strings
// differing only in slice time are separate members: "dis+11_7_41" and "dis+11_7_3" add two to
// "dis".
std::map<string, int> distinctByAlgorithm(std::initializer_list<const ScheduleList*> lists, std::set<string>& all)
{
  for (const ScheduleList* l : lists) {
    for (const string& s : strings(*l)) {
      all.insert(s);
    }
  }
  std::map<string, int> counts;
  for (const string& s : all) {
    // The algorithm is the first three characters, which works for both signs of the selection:
    // "dis+11_7_300" and "dis-1_4_..." both count under "dis".
    counts[s.substr(0, 3)]++;
  }
  return counts;
}

TEST(CascScheduleLists, EveryStringDecodesWithoutBreakingAnOptionConstraint)
{
  // env.options is shared by the whole process, so the old setting is kept and put back at the
  // end. The loop uses only checks that carry on after a failure; an ASSERT added there would
  // return early and leave the HARD setting in place for later tests.
  Shell::Options::BadOption saved = env.options->badOption();
  // Soft constraints throw too, so that no slice would print a warning.
  env.options->setBadOption(Shell::Options::BadOption::HARD);
  for (const ListFacts& f : FACTS) {
    for (const string& s : strings(*f.list)) {
      // A new copy for each string keeps options set by one string from leaking into the next. It
      // is taken after setBadOption, so that it starts from the HARD setting.
      Shell::Options opt(*env.options);
      try {
        opt.readFromEncodedOptions(vstring(s.c_str()));
        opt.checkGlobalOptionConstraints(false);
      } catch (Lib::Exception& e) {
        // Records the failure and moves on to the next string, so one run reports each string that
        // throws a Lib::Exception. The comparisons below are skipped because opt may be only
        // partly filled in.
        ADD_FAILURE() << f.name << ": " << s << ": " << e.msg();
        continue;
      }
      // The id must give back the complete string, slice time included, not just an equivalent set
      // of options.
      EXPECT_EQ(opt.testId(), vstring(s.c_str())) << f.name;
      // The number at the end of the string must arrive as the time limit. The cast avoids
      // comparing an unsigned value with a signed one.
      EXPECT_EQ(opt.timeLimit(), static_cast<int>(timeOf(s))) << f.name << ": " << s;
    }
  }
  env.options->setBadOption(saved);
}

TEST(CascScheduleLists, ListsHaveTheirLengthsLeadingStringsAndSliceBounds)
{
  for (const ListFacts& f : FACTS) {
    std::vector<string> l = strings(*f.list);
    EXPECT_EQ(l.size(), f.length) << f.name;
    // This one is fatal because the loop below indexes l by the positions of leading and would
    // read past the end of a shorter list.
    ASSERT_GE(l.size(), f.leading.size()) << f.name;
    for (size_t i = 0; i < f.leading.size(); i++) {
      EXPECT_EQ(l[i], f.leading[i]) << f.name << " string " << i;
    }
    unsigned longest = 0;
    // The largest unsigned value, so the first slice time replaces it. For an empty list it would
    // stay there and pass the lower bounds below; the length check is what reports that case.
    unsigned shortest = ~0u;
    for (const string& s : l) {
      longest = std::max(longest, timeOf(s));
      shortest = std::min(shortest, timeOf(s));
    }
    EXPECT_EQ(longest, f.longest) << f.name;
    // A shortest of 0 in FACTS means there is no exact value to compare, and the list then gets
    // only the bounds that follow.
    if (f.shortest) {
      EXPECT_EQ(shortest, f.shortest) << f.name;
    }
    // The table-wide bounds: casc quick lists 1..2277, fallback lists 300..3000.
    if (f.name[0] == 'C') {
      EXPECT_GE(shortest, 1u) << f.name;
      EXPECT_LE(longest, 2277u) << f.name;
    } else if (f.name[0] == 'F' || string(f.name) == "SF") {
      // SF is picked out by its full name before the general S branch, since it also starts with
      // S. Swapping the two branches would hold it only to the upper bound of 6000.
      EXPECT_GE(shortest, 300u) << f.name;
      EXPECT_LE(longest, 3000u) << f.name;
    } else if (f.name[0] == 'S') {
      EXPECT_LE(longest, 6000u) << f.name;
    } else {
      // Reached by the T row, whose shortest slice must be exactly 1 rather than at least 1.
      EXPECT_EQ(shortest, 1u) << f.name;
    }
    std::set<string> unique(l.begin(), l.end());
    // Whole strings are compared, so a list may repeat a strategy with a different slice time but
    // not with the same one.
    EXPECT_EQ(unique.size(), l.size()) << f.name << " holds a string twice";
  }
  // Pins the far end of the list. FACTS fixes only the length and the first strings, so a changed
  // last entry could otherwise go unnoticed.
  EXPECT_EQ(strings(satFallback).back(),
            "lrs+1_5_cond=fast:er=known:fde=unused:gs=on:gsem=on:gsssp=full:igrpq=1.0:nwc=3:sas=minisat:sser=off:"
            "ssfp=1000:ssfq=1.1:ssnc=none:sp=reverse_arity:updr=off_900");
  EXPECT_EQ(strings(theory).back(), "ins+10_1_igbrr=0.6:igrpq=1.5:igs=1002:nwc=1:spl=off:sp=reverse_arity:tha=off:dm=on_562");
  // The EPR lists of casc_sat are those of casc.
  for (unsigned i = 6; i <= 10; i++) {
    // Compares the strings members themselves, not the text they lead to, so the two tables must
    // share one array; an equal copy would fail. The offset 22 maps S6 to S10 onto C28 to C32.
    // FACTS has no rows for S6 to S10, so their contents are checked through those C rows.
    EXPECT_EQ(satQuick[i].strings, cascQuick[i + 22].strings) << "S" << i;
  }
}

TEST(CascScheduleLists, StringsKeepTheConventions)
{
  // Held as signed numbers because the sign belongs to the selection: std::stoi turns "+1011" into
  // 1011 and "-2" into -2, and the two signs are listed separately.
  const std::set<int> selections = {1, 2, 3, 4, 10, 11, 1002, 1003, 1004, 1010, 1011, -1, -2, -3, -4, -10, -11};
  const std::set<string> ratios = {"1", "2", "3", "4", "5", "6", "7", "8", "10", "12", "14", "20", "24", "28",
                                   "32", "40", "50", "64", "128", "1024", "2:1", "2:3", "3:1", "3:2", "4:1",
                                   "5:1", "5:4", "8:1"};
  const std::set<string> algorithms = {"dis", "lrs", "ott", "ins", "fmb"};
  for (const ListFacts& f : FACTS) {
    for (const string& s : strings(*f.list)) {
      // Algorithm and selection, ratio, options: option values may hold "_" themselves.
      string strategy = strategyOf(s);
      // Only the first two underscores separate fields. "dis+10_2:3_fde=unused:nwc=1" gives
      // "dis+10", "2:3" and "fde=unused:nwc=1", and later underscores stay inside the options.
      size_t first = strategy.find('_');
      size_t second = strategy.find('_', first + 1);
      // Also right when there is no second underscore, as in "dis+11_7". The length computed from
      // npos is then huge, and substr cuts it at the end of the string, giving "7".
      std::vector<string> fields = {strategy.substr(0, first), strategy.substr(first + 1, second - first - 1)};
      if (second != string::npos) {
        fields.push_back(strategy.substr(second + 1));
      }
      EXPECT_TRUE(algorithms.count(fields[0].substr(0, 3))) << s;
      EXPECT_TRUE(selections.count(std::stoi(fields[0].substr(3)))) << s;
      EXPECT_TRUE(ratios.count(fields[1])) << s;
      // A strategy without options, such as "dis+11_7", has only two fields, so reading fields[2]
      // would be out of range.
      if (fields.size() < 3) {
        continue;
      }
      // Starts empty, which sorts before any long name, so the first option passes the order
      // check.
      string previous;
      for (const string& option : split(fields[2], ':')) {
        std::vector<string> kv = split(option, '=');
        // Fatal, because kv[1] is read below. It also means that option values must not contain
        // '=' or ':', which is why ratios among the values are written with a slash, as in
        // igrr=1/16.
        ASSERT_EQ(kv.size(), 2u) << s;
        auto it = OPTIONS.find(kv[0]);
        // Fatal, because the iterator is dereferenced next. A new option must be entered in
        // OPTIONS before a list may use it.
        ASSERT_NE(it, OPTIONS.end()) << s << ": " << kv[0];
        // OPTIONS lists values per option, while SAT_ONLY_VALUES holds the full "name=value" text.
        // So igrr=2/1 is accepted in an S list and rejected in a C, F or T list.
        bool allowed = it->second.second.count(kv[1]) || (isSatList(f.name) && SAT_ONLY_VALUES.count(option));
        EXPECT_TRUE(allowed) << f.name << ": " << s << ": " << option;
        if (kv[0] == "stl") {
          EXPECT_EQ(fields[0].substr(0, 3), "lrs") << s;
        }
        if (s != UNORDERED) {
          // The order is that of the long names, not the short ones: stl comes before sd because
          // simulated_time_limit sorts before sine_depth. Since the comparison is strict, an
          // option given twice fails as well.
          EXPECT_LT(previous, it->second.first) << f.name << ": " << s << ": options out of order";
        }
        previous = it->second.first;
      }
    }
  }
}

TEST(CascScheduleLists, TablesHaveTheirCountsByAlgorithm)
{
  // Collects the C and F rows into one set, so a string that stands in several lists counts once.
  std::set<string> casc;
  for (const ListFacts* f : cascLists()) {
    for (const string& s : strings(*f->list)) {
      casc.insert(s);
    }
  }
  // No lists are passed because casc is already filled; the call only groups it by algorithm.
  std::map<string, int> cascCounts = distinctByAlgorithm({}, casc);
  EXPECT_EQ(casc.size(), 781u);
  // The counts add up to the 781 above, so adding or removing a distinct string means changing
  // both. Comparing whole maps also rejects an algorithm that is not named here.
  EXPECT_EQ(cascCounts, (std::map<string, int>{{"dis", 284}, {"lrs", 304}, {"ott", 127}, {"ins", 63}, {"fmb", 3}}));

  std::set<string> sat;
  // The lists are named one by one rather than taken from FACTS, because FACTS has no rows for S6
  // to S10 and their strings belong in the total of 75.
  std::map<string, int> satCounts = distinctByAlgorithm({&satQuick[1], &satQuick[2], &satQuick[3], &satQuick[4],
      &satQuick[5], &satQuick[6], &satQuick[7], &satQuick[8], &satQuick[9], &satQuick[10], &satQuick[11],
      &satFallback}, sat);
  EXPECT_EQ(sat.size(), 75u);
  EXPECT_EQ(satCounts, (std::map<string, int>{{"dis", 29}, {"ins", 21}, {"ott", 15}, {"fmb", 8}, {"lrs", 2}}));

  std::set<string> arithmetic;
  std::map<string, int> theoryCounts = distinctByAlgorithm({&theory}, arithmetic);
  // Equal to the length of the T row in FACTS, so the theory list holds no string twice.
  EXPECT_EQ(arithmetic.size(), 29u);
  EXPECT_EQ(theoryCounts, (std::map<string, int>{{"dis", 13}, {"lrs", 9}, {"ott", 5}, {"ins", 2}}));

  // Every theory string stands in the casc table: 18 in C23, the others in C11, C24 and C27.
  std::vector<string> c23 = strings(cascQuick[23]);
  std::set<string> hosts;
  for (unsigned i : {11u, 24u, 27u}) {
    for (const string& s : strings(cascQuick[i])) {
      hosts.insert(s);
    }
  }
  int inC23 = 0;
  for (const string& s : strings(theory)) {
    bool here = std::find(c23.begin(), c23.end(), s) != c23.end();
    // Adds 1 when the string is in C23. A string that is also in one of the other host lists still
    // counts here, so the 18 does not depend on overlaps between them.
    inC23 += here;
    EXPECT_TRUE(here || hosts.count(s)) << s;
  }
  EXPECT_EQ(inC23, 18);

  // No theory strategy stands in the casc_sat table, even with another slice time.
  std::set<string> satStrategies;
  // Slice times are dropped first, so "fmb+10_1_sas=minisat_3000" and "fmb+10_1_sas=minisat_6000"
  // leave a single entry.
  for (const string& s : sat) {
    satStrategies.insert(strategyOf(s));
  }
  for (const string& s : strings(theory)) {
    EXPECT_FALSE(satStrategies.count(strategyOf(s))) << s;
  }
}

// ---- the decision trees ----

const unsigned long long X = Property::HAS_X_EQUALS_Y;
const unsigned long long D = Property::HAS_FUNCTION_DEFINITIONS;
// In the rows below, this bit moves a PEQ problem with X from leaf 5 to leaf 6, and sends EPR
// problems to leaves 28 and 29 although 5000 atoms without it would be past the limit for leaf 30.
const unsigned long long N = Property::HAS_INEQUALITY_RESOLVABLE_WITH_DELETION;

TEST(CascScheduleLists, CascTreeChoosesTheLeafOfCategoryBitsAndAtoms)
{
  struct Case {
    Property::Category category;
    unsigned long long props;
    unsigned atoms;
    unsigned leaf;
  };
  // The rows reach each leaf from 1 to 36 at least once. Many come in pairs on both sides of a
  // limit, which fixes where equality falls: FEQ without bits gives leaf 10 at 1000001 atoms but
  // 11 at 1000000, and 12 at 1000 but 13 at 999. When a limit moves, both rows of its pair must
  // move.
  const Case cases[] = {
      {Property::NEQ, 0x20007, 5, 1},
      {Property::NEQ, 0x20007 | Property::HAS_STRINGS, 5, 3},
      {Property::NEQ, X | D, 5, 2},
      {Property::HEQ, 0x2000f, 7, 4},
      {Property::PEQ, X, 7, 5},
      {Property::PEQ, X | N, 7, 6},
      {Property::PEQ, 0, 7, 7},
      {Property::HNE, 0, 7, 8},
      {Property::NNE, X, 7, 9},
      {Property::FEQ, 0, 1000001, 10},
      {Property::FEQ, 0, 1000000, 11},
      {Property::FEQ, X, 200001, 11},
      {Property::FEQ, 0, 200000, 12},
      {Property::FEQ, 0, 1000, 12},
      {Property::FEQ, 0, 999, 13},
      {Property::FEQ, X, 81, 14},
      {Property::FEQ, X, 80, 15},
      {Property::FEQ, D, 18, 16},
      {Property::FEQ, D, 17, 17},
      {Property::FEQ, X | N, 301, 18},
      {Property::FEQ, X | N, 300, 19},
      {Property::FEQ, X | D | N, 200000, 20},
      {Property::FEQ, 0x2000f, 50001, 21},
      {Property::FEQ, 0x2000f, 50000, 22},
      {Property::FEQ, Property::HAS_INTEGER_LINEAR, 10, 23},
      {Property::FEQ, X | Property::HAS_INTEGER_LINEAR, 10, 23},
      {Property::FEQ, X | Property::HAS_REALS, 10, 24},
      {Property::FNE, 0, 2001, 25},
      {Property::FNE, 0, 2000, 26},
      {Property::FNE, 0, 1201, 26},
      {Property::FNE, 0, 1200, 27},
      {Property::EPR, N, 5000, 28},
      {Property::EPR, X | N, 5000, 29},
      {Property::EPR, 0, 1301, 30},
      {Property::EPR, 0, 1300, 31},
      {Property::EPR, X, 431, 31},
      {Property::EPR, 0, 430, 32},
      {Property::UEQ, D, 3, 33},
      {Property::UEQ, 0, 11, 34},
      {Property::UEQ, 0, 10, 35},
      {Property::UEQ, X, 10, 36},
  };
  for (const Case& c : cases) {
    // The message prints the inputs of the row, since the line number is the same for each case.
    EXPECT_EQ(cascLeaf(c.category, c.props, c.atoms), c.leaf)
        << "category " << c.category << " bits " << c.props << " atoms " << c.atoms;
  }
  // The fallback list depends on the category alone, with no bits or atoms. Nine categories share
  // five lists, the first five of them using list 1.
  const std::pair<Property::Category, unsigned> fallbacks[] = {
      {Property::NEQ, 1}, {Property::HEQ, 1}, {Property::PEQ, 1}, {Property::HNE, 1}, {Property::NNE, 1},
      {Property::FEQ, 2}, {Property::FNE, 3}, {Property::EPR, 4}, {Property::UEQ, 5}};
  for (const auto& f : fallbacks) {
    EXPECT_EQ(cascFallbackList(f.first), f.second) << f.first;
  }
  // F1, F2 and F3 are different lists that begin with the same strategy.
  EXPECT_NE(strings(cascFallback[1]), strings(cascFallback[2]));
  EXPECT_NE(strings(cascFallback[2]), strings(cascFallback[3]));
}

TEST(CascScheduleLists, SatTreeChoosesTheLeafOfCategoryAndAtoms)
{
  EXPECT_EQ(satLeaf(Property::NEQ, 0x20007, 5), 1u);
  // These four categories share leaf 2 even with 100000 atoms.
  for (Property::Category c : {Property::HEQ, Property::PEQ, Property::HNE, Property::NNE}) {
    EXPECT_EQ(satLeaf(c, X, 100000), 2u) << c;
  }
  // For FEQ the limit lies between 2000 and 2001 atoms. The next check stays on the lower side
  // with two bits set and still expects leaf 4.
  EXPECT_EQ(satLeaf(Property::FEQ, 0, 2001), 3u);
  EXPECT_EQ(satLeaf(Property::FEQ, X | Property::HAS_INTEGER_LINEAR, 2000), 4u);
  EXPECT_EQ(satLeaf(Property::FNE, 0, 100000), 5u);
  // The EPR leaves 6 to 10 follow the same cases as leaves 28 to 32 of the casc tree, 22 lower,
  // matching the shared lists. The limits agree too: 1301 atoms gives 8 here and 30 there, 430
  // gives 10 and 32. A change to one tree's EPR part has to be made in both.
  EXPECT_EQ(satLeaf(Property::EPR, N, 1), 6u);
  EXPECT_EQ(satLeaf(Property::EPR, X | N, 1), 7u);
  EXPECT_EQ(satLeaf(Property::EPR, 0, 1301), 8u);
  EXPECT_EQ(satLeaf(Property::EPR, 0, 431), 9u);
  EXPECT_EQ(satLeaf(Property::EPR, 0, 430), 10u);
  EXPECT_EQ(satLeaf(Property::UEQ, D, 10), 11u);
}

// The fallback strings the quick lists S1 and S11 have run already, apart from the slice time.
TEST(CascScheduleLists, SatFallbackBeginsWithStrategiesOfS1AndS11)
{
  // Only the first two strings are examined, "fmb+10_1_sas=minisat_3000" and "dis+11_7_300".
  // Indexing them relies on the list having at least two entries.
  std::vector<string> f = strings(satFallback);
  for (unsigned leaf : {1u, 11u}) {
    std::set<string> quick;
    for (const string& s : strings(satQuick[leaf])) {
      // Without removing the slice time nothing would match: the fallback gives the fmb strategy
      // 3000 where S1 and S11 give it 6000, and dis+11_7 gets 300 instead of 1.
      quick.insert(strategyOf(s));
    }
    EXPECT_TRUE(quick.count(strategyOf(f[0]))) << leaf;
    EXPECT_TRUE(quick.count(strategyOf(f[1]))) << leaf;
  }
}

} // namespace
