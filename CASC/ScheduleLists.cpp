// CASC/ScheduleLists.cpp
//
// The strategy lists of the casc and casc_sat tables. Written by
// bench/casc_schedules.py from bench/casc_schedules_results.json; edit the
// script or its results, not this file. Each list keeps its own order (the
// order of the runs), which is not the order of slice times.
#include "CASC/ScheduleLists.hpp"

namespace CASC {
namespace ScheduleLists {

namespace {

// Fixed tables of encoded strategies, one array per list, and the indexed tables that give callers
// a list by its number. The string arrays are private to this translation unit; they are reached
// through ScheduleList rows that pair a name with a pointer and a length taken from the array
// itself. A caller picks a row and has appendTo push copies of its strings onto a schedule.
// Everything here is constant and initialised from literals and addresses, so no start-up code has
// to run before the tables can be read.
const char* const C1[] = {
    "dis+10_2:3_fde=unused:lcm=predicate:nwc=1:sas=minisat:sos=all:sac=on:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none:sp=reverse_arity_12",
};

const char* const C2[] = {
    "dis+11_5:4_bd=off:cond=on:gs=on:gsssp=full:nwc=1:sas=minisat:sos=on:spl=off:sp=occurrence_3",
};

const char* const C3[] = {
    "dis+1010_4_bs=unit_only:cond=fast:fsr=off:fde=unused:nwc=1:sos=on:sdd=off:sfr=on:ssfp=10000:ssfq=2.0:sp=reverse_arity:updr=off_11",
};

const char* const C4[] = {
    "lrs+11_1_bd=off:bsr=unit_only:fsr=off:fde=unused:gs=on:gsaa=full_model:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=30:ssfp=10000:ssfq=1.1:smm=off:ssnc=none:sp=occurrence:updr=off_20",
};

const char* const C5[] = {
    "lrs+11_3_bsr=unit_only:er=known:fsr=off:fde=none:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sdd=large:smm=sco:ssnc=none_1",
};

// The one slice here takes 2277 deciseconds, 227.7 seconds, the longest single slice among the C
// lists.
const char* const C6[] = {
    "lrs+10_3:1_bs=on:bsr=unit_only:gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=240:spl=off:sp=reverse_arity:updr=off_2277",
};

const char* const C7[] = {
    "lrs+11_14_bs=unit_only:bsr=unit_only:cond=on:nwc=1:sas=minisat:stl=30:sdd=off:sser=off:ssfp=1000:ssfq=1.1:ssnc=none:sp=occurrence_18",
};

// An option value may hold "_" itself, as reverse_arity does, so the slice time can be found only
// after the last "_". Here that leaves 1, a tenth of a second.
const char* const C8[] = {
    "dis+1002_5_gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:sos=on:sac=on:sdd=large:sfr=on:ssfp=100000:ssfq=1.0:ssnc=none:sp=reverse_arity_1",
};

const char* const C9[] = {
    "lrs+11_3_cond=on:fsr=off:lcm=reverse:nwc=1:sas=minisat:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.4:ssnc=none:sp=occurrence_2",
};

// The comma between the two strings matters: without it the compiler joins neighbouring literals
// into one string, the length computed from sizeof drops from 2 to 1, and nothing is reported.
// Together the slices take 1218 + 693 = 1911 deciseconds, or 191.1 seconds.
const char* const C10[] = {
    "dis+11_4_bsr=unit_only:cond=fast:fde=none:lwlo=on:nm=0:nwc=1.2:spl=off:sp=occurrence_1218",
    "lrs+1011_4_cond=fast:gs=on:gsaa=from_current:gsem=off:gsssp=full:nwc=1:stl=90:sd=5:ss=axioms:st=3.0:sac=on:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.0:ssnc=none_693",
};

const char* const C11[] = {
    "lrs+1002_3_ep=RST:er=known:fsr=off:gs=on:gsaa=from_current:nwc=1:sas=minisat:stl=30:sd=2:ss=axioms:st=5.0:sos=on:sfr=on:ssfp=100000:ssfq=1.4:smm=sco:ssnc=none:sp=occurrence_51",
};

// A string may have no name=value options at all; the time still follows the last "_", here 41
// deciseconds or 4.1 seconds.
const char* const C12[] = {
    "dis+11_7_41",
};

// The same strategy as C12 with another slice time, 0.3 seconds in place of 4.1. C27 and C31 vary
// it in the same way, with 1.6 and 6.3 seconds.
const char* const C13[] = {
    "dis+11_7_3",
};

const char* const C14[] = {
    "lrs+11_1_br=off:cond=on:er=known:fsr=off:fde=unused:nwc=1:stl=30:sac=on:sdd=off:sfr=on:ssfp=40000:ssfq=1.0:smm=off:ssnc=none:sp=occurrence:urr=on_11",
};

const char* const C15[] = {
    "lrs+10_50_bd=off:bs=unit_only:bsr=on:cond=on:fsr=off:fde=unused:gs=on:gsem=on:nwc=1.3:nicw=on:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=occurrence_4",
};

const char* const C16[] = {
    "dis+1002_3_cond=fast:fsr=off:nwc=2.5:sd=3:ss=axioms:st=1.5:spl=off:updr=off_5",
};

const char* const C17[] = {
    "ott+10_8_bs=on:bsr=unit_only:cond=fast:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:lcm=reverse:nwc=1.3:sas=minisat:sac=on:sdd=off:sser=off:ssfp=4000:ssfq=1.0:ssnc=all_dependent:sp=reverse_arity_3",
};

const char* const C18[] = {
    "dis+11_5_bd=off:cond=fast:fde=unused:gs=on:gsem=on:lwlo=on:nwc=1:sos=on:sac=on:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=reverse_arity:urr=on_1",
};

const char* const C19[] = {
    "dis+1002_4_cond=fast:fde=unused:gsp=input_only:gs=on:gsem=on:nm=64:nwc=1:sas=minisat:sos=on:sscc=model:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:updr=off_3",
};

const char* const C20[] = {
    "ott+2_2_cond=fast:fsr=off:gs=on:nwc=1:sd=1:ss=axioms:st=2.0:sos=on:sac=on:sdd=large:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:sp=reverse_arity:urr=on:updr=off_3",
};

const char* const C21[] = {
    "ott+1011_10_cond=fast:fde=none:gsp=input_only:gs=on:gsssp=full:nwc=1:sas=minisat:sd=3:ss=axioms:sos=all:spl=off:sp=occurrence:updr=off_10",
};

const char* const C22[] = {
    "lrs+1010_4_fde=unused:gs=on:gsem=off:nwc=1:stl=30:sd=2:ss=axioms:st=1.5:sos=on:sac=on:ssfp=40000:ssfq=1.2:smm=sco:ssnc=none:sp=reverse_arity:urr=on:updr=off_12",
};

const char* const C23[] = {
    "dis+10_3_br=off:cond=fast:fde=none:gs=on:gsem=on:gsssp=full:inw=on:nwc=1:sas=minisat:sos=all:sac=on:sdd=large:ssfp=100000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on_1",
};

const char* const C24[] = {
    "lrs+11_5:1_bd=off:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sos=all:sac=on:ssac=none:sscc=model:sdd=large:ssfp=4000:ssfq=1.4:ssnc=none:sp=occurrence_3",
};

const char* const C25[] = {
    "dis+1011_40_bs=on:cond=on:gs=on:gsaa=from_current:nwc=1:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:updr=off_282",
};

const char* const C26[] = {
    "lrs+1011_5_cond=fast:gs=on:nwc=2.5:stl=30:sd=3:ss=axioms:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=sco:ssnc=none:sp=occurrence_2",
};

const char* const C27[] = {
    "dis+11_7_16",
};

// Also reached as S6 of satQuick, so an edit here changes both tables. The same holds for C29 to
// C32, which satQuick shows as S7 to S10.
const char* const C28[] = {
    "fmb+10_1_sas=minisat_17",
};

// Three slices of 225, 1 and 200 deciseconds, 42.6 seconds in all. appendTo pushes them in this
// order, so the very short slice stays between the two long ones.
const char* const C29[] = {
    "ott+2_5_cond=fast:er=filter:fde=none:nwc=1.5:nicw=on:sas=minisat:ssac=none:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:smm=off:sp=reverse_arity:updr=off_225",
    "ins+11_1024_bd=off:br=off:cond=fast:fsr=off:fde=none:igbrr=0.9:igpr=on:igrr=1/16:igrp=4000:igrpq=2.0:igs=1004:igwr=on:nwc=1:spl=off:urr=on:dm=on_1",
    "ott+3_5:1_ccuc=small_ones:fsr=off:lcm=predicate:nwc=1.1:sas=minisat:sscc=on:sdd=off:sser=off:ssfp=1000:ssfq=1.2:ssnc=none:sp=reverse_arity:urr=ec_only:updr=off_200",
};

const char* const C30[] = {
    "dis-1_4_bd=preordered:cond=fast:fde=none:gs=on:gsssp=full:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:ssfp=100000:ssfq=1.2:ssnc=none:sp=reverse_arity:updr=off_46",
};

const char* const C31[] = {
    "dis+11_7_63",
};

// The slices add up to 1323 + 444 + 549 = 2316 deciseconds, 231.6 seconds.
const char* const C32[] = {
    "ott+11_4_bd=preordered:cond=on:fsr=off:nwc=1:sas=minisat:ssnc=none:sp=occurrence:updr=off_1323",
    "ins+11_50_bd=preordered:br=off:fsr=off:fde=none:gs=on:gsem=off:igbrr=0.5:igpr=on:igrr=1/128:igrp=200:igs=1:igwr=on:nwc=1:spl=off:urr=on:dm=on_444",
    "ins+10_1_igbrr=0.4:igrp=400:igrpq=2.0:igs=1003:nwc=1.5:spl=off:updr=off:dm=on_549",
};

const char* const C33[] = {
    "ott+10_40_fde=none:ins=3:nwc=1:spl=off:sp=reverse_arity_147",
};

const char* const C34[] = {
    "ott+10_2_bd=preordered:fde=none:ins=3:nwc=2:spl=off:sp=reverse_arity_521",
};

const char* const C35[] = {
    "lrs+10_5:4_ins=3:lwlo=on:nwc=1:stl=90:spl=off:sp=occurrence_162",
};

const char* const C36[] = {
    "dis+10_128_fde=unused:ins=3:nwc=2.5:spl=off:sp=occurrence_15",
};

// F1, F2 and F3 hold the same single string, so the choice among these three numbers does not
// change what is run. They are separate arrays, and an edit to one leaves the others as they are.
const char* const F1[] = {
    "dis+11_7_300",
};

const char* const F2[] = {
    "dis+11_7_300",
};

const char* const F3[] = {
    "dis+11_7_300",
};

const char* const F4[] = {
    "ott+11_5_bd=preordered:bsr=unit_only:cond=fast:fde=none:igrpq=1.0:nwc=1:sas=minisat:ssfp=10000:ssfq=1.2:smm=sco:ssnc=all_dependent:sp=occurrence:updr=off_300",
};

// Close to C35 but not a copy: this string has igrpq=1.0, lacks stl=90, and runs for 90 seconds in
// place of 16.2.
const char* const F5[] = {
    "lrs+10_5:4_ins=3:igrpq=1.0:lwlo=on:nwc=1:spl=off:sp=occurrence_900",
};

// A slice of 0.1 seconds comes before one of 600 seconds, so a problem the first one solves does
// not have to wait for the second.
const char* const S1[] = {
    "dis+11_7_1",
    "fmb+10_1_sas=minisat_6000",
};

const char* const S2[] = {
    "dis+10_3_cond=fast:fsr=off:gs=on:gsaa=full_model:gsssp=full:nwc=1:sac=on:sdd=large:sser=off:sfr=on:ssfp=10000:ssfq=1.2:ssnc=none:sp=occurrence_1",
};

const char* const S3[] = {
    "dis-2_4_cond=on:nwc=1:sac=on:sdd=large:ssfp=40000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence_7",
};

const char* const S4[] = {
    "dis+11_5_cond=fast:er=known:fsr=off:fde=unused:gs=on:gsssp=full:nm=0:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=occurrence_1",
};

const char* const S5[] = {
    "dis+11_5_cond=fast:fsr=off:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:sas=minisat:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:updr=off_12",
};

// The two strings of S1 with a slice of 2313 deciseconds between them. The total grows from 6001
// to 8314 deciseconds, or 831.4 seconds.
const char* const S11[] = {
    "dis+11_7_1",
    "fmb+10_1_fmbsr=1.3:nm=0:sas=minisat_2313",
    "fmb+10_1_sas=minisat_6000",
};

// The first string is the strategy of C28 with 3000 deciseconds in place of 17; with the second
// the list takes 330 seconds.
const char* const SF[] = {
    "fmb+10_1_sas=minisat_3000",
    "dis+11_7_300",
};

const char* const T[] = {
    "lrs+1010_2:1_bd=off:bsr=unit_only:cond=fast:fde=none:gs=on:gsem=off:nm=0:nwc=2.5:stl=30:sac=on:sscc=model:sdd=off:ssfp=100000:ssfq=1.4:smm=off:ssnc=none:sp=reverse_arity:urr=on:updr=off_28",
};

} // namespace

// Row 0 is a placeholder that lets a list number serve directly as the index, so cascQuick[10] is
// C10 and the bound is 36 + 1. Its null pointer is never read by appendTo because its size is 0.
// In the other rows the pointer and both sizeof operands must name the same array: the size of a
// longer one would make appendTo read past the end. The arrays have no terminating null, and none
// may be added, since sizeof would count it as a string.
const ScheduleList cascQuick[37] = {
    {"", nullptr, 0},
    {"C1", C1, sizeof(C1) / sizeof(C1[0])},
    {"C2", C2, sizeof(C2) / sizeof(C2[0])},
    {"C3", C3, sizeof(C3) / sizeof(C3[0])},
    {"C4", C4, sizeof(C4) / sizeof(C4[0])},
    {"C5", C5, sizeof(C5) / sizeof(C5[0])},
    {"C6", C6, sizeof(C6) / sizeof(C6[0])},
    {"C7", C7, sizeof(C7) / sizeof(C7[0])},
    {"C8", C8, sizeof(C8) / sizeof(C8[0])},
    {"C9", C9, sizeof(C9) / sizeof(C9[0])},
    {"C10", C10, sizeof(C10) / sizeof(C10[0])},
    {"C11", C11, sizeof(C11) / sizeof(C11[0])},
    {"C12", C12, sizeof(C12) / sizeof(C12[0])},
    {"C13", C13, sizeof(C13) / sizeof(C13[0])},
    {"C14", C14, sizeof(C14) / sizeof(C14[0])},
    {"C15", C15, sizeof(C15) / sizeof(C15[0])},
    {"C16", C16, sizeof(C16) / sizeof(C16[0])},
    {"C17", C17, sizeof(C17) / sizeof(C17[0])},
    {"C18", C18, sizeof(C18) / sizeof(C18[0])},
    {"C19", C19, sizeof(C19) / sizeof(C19[0])},
    {"C20", C20, sizeof(C20) / sizeof(C20[0])},
    {"C21", C21, sizeof(C21) / sizeof(C21[0])},
    {"C22", C22, sizeof(C22) / sizeof(C22[0])},
    {"C23", C23, sizeof(C23) / sizeof(C23[0])},
    {"C24", C24, sizeof(C24) / sizeof(C24[0])},
    {"C25", C25, sizeof(C25) / sizeof(C25[0])},
    {"C26", C26, sizeof(C26) / sizeof(C26[0])},
    {"C27", C27, sizeof(C27) / sizeof(C27[0])},
    {"C28", C28, sizeof(C28) / sizeof(C28[0])},
    {"C29", C29, sizeof(C29) / sizeof(C29[0])},
    {"C30", C30, sizeof(C30) / sizeof(C30[0])},
    {"C31", C31, sizeof(C31) / sizeof(C31[0])},
    {"C32", C32, sizeof(C32) / sizeof(C32[0])},
    {"C33", C33, sizeof(C33) / sizeof(C33[0])},
    {"C34", C34, sizeof(C34) / sizeof(C34[0])},
    {"C35", C35, sizeof(C35) / sizeof(C35[0])},
    {"C36", C36, sizeof(C36) / sizeof(C36[0])},
};

// The bound repeats the one in the header and must change together with it. A bound raised without
// a new row would still compile, leaving a last row with a null name and no strings.
const ScheduleList cascFallback[6] = {
    {"", nullptr, 0},
    {"F1", F1, sizeof(F1) / sizeof(F1[0])},
    {"F2", F2, sizeof(F2) / sizeof(F2[0])},
    {"F3", F3, sizeof(F3) / sizeof(F3[0])},
    {"F4", F4, sizeof(F4) / sizeof(F4[0])},
    {"F5", F5, sizeof(F5) / sizeof(F5[0])},
};

// The name in a row is independent of the array behind it: rows 6 to 10 carry S names but point to
// C28 to C32. Each length must therefore be taken from the C array and not from the name.
const ScheduleList satQuick[12] = {
    {"", nullptr, 0},
    {"S1", S1, sizeof(S1) / sizeof(S1[0])},
    {"S2", S2, sizeof(S2) / sizeof(S2[0])},
    {"S3", S3, sizeof(S3) / sizeof(S3[0])},
    {"S4", S4, sizeof(S4) / sizeof(S4[0])},
    {"S5", S5, sizeof(S5) / sizeof(S5[0])},
    {"S6", C28, sizeof(C28) / sizeof(C28[0])},
    {"S7", C29, sizeof(C29) / sizeof(C29[0])},
    {"S8", C30, sizeof(C30) / sizeof(C30[0])},
    {"S9", C31, sizeof(C31) / sizeof(C31[0])},
    {"S10", C32, sizeof(C32) / sizeof(C32[0])},
    {"S11", S11, sizeof(S11) / sizeof(S11[0])},
};

// A single object and not a table, so it has no placeholder row and no number to look up.
const ScheduleList satFallback = {"SF", SF, sizeof(SF) / sizeof(SF[0])};

const ScheduleList theory = {"T", T, sizeof(T) / sizeof(T[0])};

} // namespace ScheduleLists
} // namespace CASC
