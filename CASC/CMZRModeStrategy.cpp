// CASC/CMZRModeStrategy.cpp
//
// The strategy table of the process-pool batch mode: a fixed decision tree over
// a problem's category, the low 32 bits of its property bits and its atom
// count. Each leaf holds the codes for problems of its kind, tried first; the
// list of the problem's category (shared by some categories) is tried after
// them. The codes are fixed data in the encoded-strategy form, with their times
// in deciseconds after the last "_".
//
// Some codes name options that this build lacks, and four begin with "tab", an
// algorithm code the decoder does not know: such a run ends with the decoder's
// user error in its output file and counts as failed.
#include "CASC/CMZRMode.hpp"

#include "Shell/Property.hpp"

namespace CASC {

namespace {

// NEQ, mask 0x20003 (17 codes).
const char* const neqLeaf1[] = {
  "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_4",
  "dis+10_14_bs=off:cond=fast:drc=off:gs=on:nwc=2.5:nicw=on:sd=1:ss=axioms:st=3.0:sac=on:spo=on:sp=occurrence_4",
  "dis+1011_24_cond=fast:drc=off:nwc=10:nicw=on:ptb=off:ssec=off:spl=sat_14",
  "dis-1010_5_bs=off:bsr=unit_only:cond=fast:ep=on:gsp=input_only:lcm=reverse:nwc=1:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=backtracking:sp=occurrence_54",
  "dis+1011_28_bs=off:cond=fast:drc=off:gs=on:nwc=1.1:ptb=off:ssec=off:spl=sat_8",
  "dis-1002_2:1_bs=off:drc=off:ep=on:fde=none:gsp=input_only:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=all:sp=occurrence_16",
  "dis+4_128_bs=off:drc=off:fde=none:nwc=1:ptb=off:ssec=off:sos=on:sio=off:spl=backtracking:sp=reverse_arity_1",
  "dis+1011_7_bs=off:drc=off:ep=RS:fde=none:gsp=input_only:nwc=10:ptb=off:ssec=off:spl=sat:sser=off:ssfp=40000:ssfq=1.2:ssnc=none_6",
  "ott+10_50_bs=off:br=off:cond=fast:drc=off:flr=on:gs=on:nwc=4:nicw=on:ptb=off:ssec=off:sio=off:spl=sat:ssfq=2.0:ssnc=all:sp=reverse_arity:urr=on_2",
  "dis+11_4_ep=on:fde=none:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sos=on:spo=on:spl=sat_42",
  "ins-11_24_bs=off:cond=fast:ep=RSTC:flr=on:gsp=input_only:gs=on:igbrr=0.7:igrr=1/4:igrpq=1.3:igwr=on:lcm=reverse:nwc=2.5:ptb=off:ssec=off:sio=off:spl=off:urr=on_3",
  "dis+11_24_bs=off:cond=on:drc=off:ep=on:gsp=input_only:lcm=predicate:nwc=1.7:ptb=off:ssec=off:spl=sat:sp=reverse_arity_26",
  "ott+2_40_bsr=unit_only:drc=off:fsr=off:fde=none:nwc=1:nicw=on:ptb=off:ssec=off:sio=off:urr=on_46",
  "dis+1011_128_bs=unit_only:cond=fast:lcm=reverse:nwc=3:ptb=off:ssec=off:sos=on:spl=sat:sfv=off_244",
  "dis+11_5:1_bs=off:drc=off:lcm=predicate:nwc=1.1:ptb=off:ssec=off:sos=all:sgo=on:sio=off:spo=on:spl=sat:sp=occurrence_213",
  "dis-1010_3:2_bs=off:bsr=unit_only:drc=off:ep=RST:fde=none:lcm=predicate:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=on:sgo=on:spo=on:spl=backtracking:sp=reverse_arity_262",
  "ott+1011_6_bs=off:drc=off:ep=on:fde=none:nwc=1.1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spo=on:spl=sat_4",
};

// NEQ, mask 0x3, more than 2499 atoms (15 codes).
const char* const neqLeaf2[] = {
  "dis+10_5:1_flr=on:gs=on:ssec=off:updr=off_1086",
  "ott-11_1024_br=off:nicw=on:st=3.0:sos=all:spo=on_6",
  "dis+4_5:1_bsr=on:nicw=on:sgt=20:ssec=off:sac=on:sscc=model:ssnc=none:sp=occurrence:urr=on_23",
  "dis+4_4:1_gs=on:ptb=off:sscc=model:urr=on_213",
  "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_155",
  "dis+10_4:1_bsr=on:br=off:gsp=input_only:gs=on:nwc=3:spo=on:ssfq=1.0:ssnc=all_58",
  "dis-10_5:1_br=off:fde=none:nwc=2.5:nicw=on:st=5.0:spo=on:ssnc=all:sfv=off_628",
  "dis+3_2:3_bsr=unit_only:lcm=reverse:st=2.0:ssec=off:sac=on:sfv=off_82",
  "dis+2_2_bs=unit_only:nicw=on:spl=backtracking:sser=off_1016",
  "ott+1010_28_drc=off:ep=RSTC:gsp=input_only:gs=on:sswsr=on:sd=3:sscc=model:updr=off_291",
  "dis+1004_2:3_bs=on:gsp=input_only:sswn=on:sgt=20:sac=on:spl=off:sscc=model_1253",
  "dis+1011_3:2_flr=on:fde=none:gs=on:sgt=20:st=2.0:ssec=off:sser=off:ssfp=1000:sfv=off_49",
  "lrs-10_12_ep=RST:fde=none:sgt=5:st=1.5:ssec=off:ssfq=1.0:ssnc=none:updr=off_812",
  "ott+10_8:1_cond=on:flr=on:gs=on:sgt=10:ssec=off:sser=off:sp=occurrence_703",
  "ott+11_1_bsr=on:drc=off:gsp=input_only:ss=axioms:sio=off:sscc=on:ssfp=100000:updr=off_33",
};

// NEQ, mask 0x3, at most 2499 atoms (26 codes).
const char* const neqLeaf3[] = {
  "dis+11_5:1_bs=off:drc=off:lcm=predicate:nwc=1.1:ptb=off:ssec=off:sos=all:sgo=on:sio=off:spo=on:spl=sat:sp=occurrence_15",
  "dis+11_24_bs=off:cond=on:drc=off:ep=on:gsp=input_only:lcm=predicate:nwc=1.7:ptb=off:ssec=off:spl=sat:sp=reverse_arity_133",
  "dis+1010_5_ptb=off:ss=included:ssac=ground_41",
  "dis+1011_10_bd=preordered:bsr=unit_only:sd=1:spo=on:ssfq=1.2_97",
  "ott+10_50_bs=off:br=off:cond=fast:drc=off:flr=on:gs=on:nwc=4:nicw=on:ptb=off:ssec=off:sio=off:spl=sat:ssfq=2.0:ssnc=all:sp=reverse_arity:urr=on_107",
  "dis+1010_12_bms=on:bs=off:br=off:sd=5:sos=all:spl=backtracking:sscc=on:ssac=none:sp=occurrence_1090",
  "ott-11_1024_br=off:nicw=on:st=3.0:sos=all:spo=on_6",
  "dis+1004_3:1_cond=fast:gs=on:nwc=1:ssec=off:sac=on_19",
  "ott-1003_8_bsr=unit_only:br=off:fde=none:nwc=1.3:ssec=off:sac=on:spl=sat:ssac=ground:sp=reverse_arity:updr=off_46",
  "dis+1011_7_bs=off:drc=off:ep=RS:fde=none:gsp=input_only:nwc=10:ptb=off:ssec=off:spl=sat:sser=off:ssfp=40000:ssfq=1.2:ssnc=none_874",
  "dis+1004_5_cond=on:flr=on:nwc=2.5:ptb=off:sd=3:sgt=20:st=1.5:sac=on:ssfp=100000:urr=on_247",
  "dis+10_50_bs=off:sd=1:spo=on:spl=sat:ssac=none_24",
  "ott+1_2_ep=RS:st=2.0:sio=off:sp=reverse_arity:sfv=off:urr=on_191",
  "dis+2_2_bs=unit_only:nicw=on:spl=backtracking:sser=off_235",
  "dis+10_14_bs=off:cond=fast:drc=off:gs=on:nwc=2.5:nicw=on:sd=1:ss=axioms:st=3.0:sac=on:spo=on:sp=occurrence_231",
  "dis+1004_14_ecs=on:ep=RS:gsp=input_only:sac=on_1079",
  "lrs+1010_24_fsr=off:nwc=3:nicw=on:sd=5:sgt=20:ssec=off:sos=all:sac=on:ssac=ground:ssfq=2.0_40",
  "ott+11_8_bd=off:bsr=on:br=off:drc=off:ep=on:gs=on:lcm=reverse:sac=on:sio=off_35",
  "dis+1011_128_bs=unit_only:cond=fast:lcm=reverse:nwc=3:ptb=off:ssec=off:sos=on:spl=sat:sfv=off_288",
  "ott+2_28_bsr=on:gsp=input_only:sgt=20:ss=included:sos=all:spo=on:ssnc=none:urr=on_1022",
  "dis-11_50_drc=off:flr=on:fsr=off:lcm=predicate:nwc=1.3:nicw=on:sagn=off:ssac=ground:ssnc=none:urr=on_16",
  "ott+1003_4_bs=unit_only:sos=all:ssac=none:swb=on:urr=on_113",
  "dis-1002_2:1_bs=off:drc=off:ep=on:fde=none:gsp=input_only:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=all:sp=occurrence_715",
  "ott+1003_12_br=off:nicw=on:spo=on:ssac=none:ssfq=2.0:sp=reverse_arity:sfv=off_49",
  "dis+3_128_bsr=unit_only:ep=on:sd=10:ssfp=4000:swb=on_19",
  "lrs-1003_4:1_gs=on:nicw=on:sac=on:sgo=on:spl=backtracking:urr=on_26",
};

// NEQ, mask 0x20007 (19 codes).
const char* const neqLeaf4[] = {
  "dis+4_5:1_bd=preordered:fsr=off:st=1.2:sac=on:sser=off:swb=on_40",
  "dis+2_2_bs=unit_only:nicw=on:spl=backtracking:sser=off_45",
  "dis+10_5:1_flr=on:gs=on:ssec=off:updr=off_21",
  "ott+11_8_bd=off:bsr=on:br=off:drc=off:ep=on:gs=on:lcm=reverse:sac=on:sio=off_54",
  "ott+4_40_bd=off:ep=on:fde=none:nwc=1.7:sd=5:sac=on:sio=off:sser=off:ssfp=4000:ssfq=1.2_210",
  "ott+1_2_ep=RS:st=2.0:sio=off:sp=reverse_arity:sfv=off:urr=on_462",
  "ott-1002_8_bd=off:cond=on:fsr=off:gs=on:ptb=off:sac=on_398",
  "ott+10_50_flr=on:ssec=off:sac=on:sscc=on:ssfq=1.4:sfv=off_7",
  "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_17",
  "ott+4_4:1_bs=off:drc=off:lcm=reverse:sos=all:sio=off:spl=backtracking:ssfp=4000_59",
  "dis+11_24_bs=off:cond=on:drc=off:ep=on:gsp=input_only:lcm=predicate:nwc=1.7:ptb=off:ssec=off:spl=sat:sp=reverse_arity_35",
  "ott+1003_12_br=off:nicw=on:spo=on:ssac=none:ssfq=2.0:sp=reverse_arity:sfv=off_8",
  "dis+1011_24_cond=fast:drc=off:nwc=10:nicw=on:ptb=off:ssec=off:spl=sat_197",
  "dis+1003_28_bs=unit_only:br=off:ptb=off:sac=on:sser=off:sp=reverse_arity:sfv=off:urr=on_59",
  "dis-1002_2:1_bs=off:drc=off:ep=on:fde=none:gsp=input_only:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=all:sp=occurrence_206",
  "lrs+1002_50_bd=preordered:bs=unit_only:ep=on:fsr=off:gsp=input_only:ssec=off:sac=on:sser=off:sp=reverse_arity:sfv=off_38",
  "dis+1004_2:3_bs=on:gsp=input_only:sswn=on:sgt=20:sac=on:spl=off:sscc=model_44",
  "dis-1004_4:1_bs=off:cond=on:ep=RST:fde=unused:nwc=2:swb=on_669",
  "ott+1011_2:3_bd=off:gs=on:sd=5:spo=on:ssac=ground:ssnc=all:sfv=off_15",
};

// NEQ, mask 0x1 (29 codes).
const char* const neqLeaf5[] = {
  "ott+1011_6_bs=off:drc=off:ep=on:fde=none:nwc=1.1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spo=on:spl=sat_1184",
  "lrs-1_2_bs=off:gsp=input_only:sswsr=on:sd=3:sgt=20:spl=off:ssfq=2.0_147",
  "ott+10_10_bs=off:flr=on:ssec=off:sfv=off_29",
  "dis+3_7_fde=unused:gsp=input_only:lcm=reverse:nwc=1.3:ss=axioms:ssec=off:sser=off_153",
  "ott+10_8:1_cond=on:flr=on:gs=on:sgt=10:ssec=off:sser=off:sp=occurrence_11",
  "ott+1010_3_br=off:lcm=reverse:nwc=1.3:st=3.0:sio=off:spl=backtracking:sser=off:ssfp=100000:ssnc=all:sp=occurrence_52",
  "ott+2_28_bsr=on:gsp=input_only:sgt=20:ss=included:sos=all:spo=on:ssnc=none:urr=on_288",
  "ott-11_2:1_br=off:fsr=off:sd=10:st=1.2:sio=off:sser=off:updr=off_54",
  "ott+11_16_bsr=on:br=off:gsp=input_only:gs=on:sswsr=on:sd=10:sos=on:sser=off:ssfp=4000_46",
  "dis+1004_3:1_br=off:gsp=input_only:lcm=predicate:sd=3:sio=off:updr=off_156",
  "dis+11_4_ep=on:fde=none:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sos=on:spo=on:spl=sat_3",
  "ott+1003_16_bms=on:fde=none:gsp=input_only:nicw=on:sgt=5:spl=sat:ssac=none:urr=on:updr=off_60",
  "ott+4_4:1_bs=off:drc=off:lcm=reverse:sos=all:sio=off:spl=backtracking:ssfp=4000_48",
  "ott+1003_12_br=off:nicw=on:spo=on:ssac=none:ssfq=2.0:sp=reverse_arity:sfv=off_63",
  "lrs+3_2:1_bsr=on:cond=fast:gsp=input_only:ptb=off:sd=10:sos=all:sser=off:ssfp=100000_23",
  "dis+10_4:1_bsr=on:br=off:gsp=input_only:gs=on:nwc=3:spo=on:ssfq=1.0:ssnc=all_113",
  "dis-1010_7_bs=off:bsr=on:br=off:drc=off:sswn=on:ssac=ground:ssnc=all_39",
  "ott+1004_12_bd=preordered:bsr=on:ecs=on:fsr=off:nwc=5:ss=axioms:sac=on:ssfq=1.4:ssnc=none:urr=on_424",
  "ott+1002_1_bd=preordered:fde=unused:ptb=off:ssfq=2.0_26",
  "ott+1003_2:1_gs=on:sgt=10:st=2.0:sagn=off:sac=on:sser=off_58",
  "dis+1004_2:3_bs=on:gsp=input_only:sswn=on:sgt=20:sac=on:spl=off:sscc=model_39",
  "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_42",
  "ott+11_8_bd=off:bsr=on:br=off:drc=off:ep=on:gs=on:lcm=reverse:sac=on:sio=off_1081",
  "dis+1004_14_ecs=on:ep=RS:gsp=input_only:sac=on_366",
  "ott+1004_4_gsp=input_only:spl=off:ssfp=100000:swb=on:updr=off_17",
  "ott+1002_7_bs=off:fde=none:nwc=10:sswsr=on:ss=axioms:ssac=ground:sser=off:ssfp=10000:ssfq=2.0_5",
  "ott+10_50_bs=off:br=off:cond=fast:drc=off:flr=on:gs=on:nwc=4:nicw=on:ptb=off:ssec=off:sio=off:spl=sat:ssfq=2.0:ssnc=all:sp=reverse_arity:urr=on_288",
  "lrs-2_8_bsr=unit_only:gs=on:lcm=predicate:ptb=off:st=5.0:spl=off:sscc=on:ssfq=1.2:sp=reverse_arity:sfv=off_1160",
  "ott+1003_28_bs=off:bsr=on:fsr=off:lcm=predicate:ss=axioms:sac=on:sio=off:spl=off_1",
};

// NEQ, any other mask (14 codes).
const char* const neqLeaf6[] = {
  "dis+1010_5:1_ep=RS:lcm=predicate:nwc=2:st=3.0:sos=all:ssac=ground:ssfp=4000:swb=on:updr=off_161",
  "dis+1011_3:2_flr=on:fde=none:gs=on:sgt=20:st=2.0:ssec=off:sser=off:ssfp=1000:sfv=off_29",
  "dis+4_40_bs=off:flr=on:sgt=20:st=2.0:sser=off:swb=on_154",
  "ott+1003_16_bms=on:fde=none:gsp=input_only:nicw=on:sgt=5:spl=sat:ssac=none:urr=on:updr=off_289",
  "ott-2_8_bs=unit_only:ptb=off:sser=off:ssnc=none_946",
  "dis+10_14_bs=off:cond=fast:drc=off:gs=on:nwc=2.5:nicw=on:sd=1:ss=axioms:st=3.0:sac=on:spo=on:sp=occurrence_361",
  "lrs+1_1_bs=on:lcm=reverse:st=1.5:ssec=off:ssac=ground_21",
  "dis-11_4:1_bsr=on:drc=off:ep=on:nwc=2.5:ptb=off:sd=5:ss=axioms:sscc=on:ssfq=2.0_60",
  "dis-1010_5_bs=off:bsr=unit_only:cond=fast:ep=on:gsp=input_only:lcm=reverse:nwc=1:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=backtracking:sp=occurrence_17",
  "dis+1011_7_bs=off:drc=off:ep=RS:fde=none:gsp=input_only:nwc=10:ptb=off:ssec=off:spl=sat:sser=off:ssfp=40000:ssfq=1.2:ssnc=none_251",
  "dis+3_128_bsr=unit_only:ep=on:sd=10:ssfp=4000:swb=on_138",
  "ott+1004_12_bd=preordered:bsr=on:ecs=on:fsr=off:nwc=5:ss=axioms:sac=on:ssfq=1.4:ssnc=none:urr=on_119",
  "ott+1_24_br=off:cond=on:fde=unused:gs=on:sd=5:sgt=20:sac=on:sscc=model:swb=on:updr=off_227",
  "ott+10_64_bd=preordered:ep=R:gsp=input_only:lcm=predicate:nicw=on:ptb=off:sgt=20:st=1.5:ssac=ground_2",
};

// HEQ, mask 0x2 (4 codes).
const char* const heqLeaf1[] = {
  "ott+2_16_bms=on:fde=unused:sgt=20:sp=occurrence_74",
  "dis+10_2:1_fde=none:gs=on:sgt=10:st=5.0:ssec=off:spl=off:ssnc=none:urr=on_683",
  "ott+10_3_bs=on:sd=10:sio=off:sscc=on:ssfp=40000_419",
  "ott+1_5:1_gsp=input_only:nwc=2:ptb=off:sgt=10_269",
};

// HEQ, mask 0 (4 codes).
const char* const heqLeaf2[] = {
  "ott+1002_20_br=off:lcm=predicate:nwc=1.1:sio=off_840",
  "ott+1003_4:1_flr=on:gs=on:nicw=on:sgt=20:sos=all:spo=on:ssnc=all:updr=off_1056",
  "lrs-3_14_ep=RST:flr=on:fsr=off:gsp=input_only:gs=on:nwc=1.5:ptb=off:sos=all:ssfp=40000:ssfq=1.4_3",
  "dis+1_8:1_bs=on:ep=R:fsr=off:lcm=predicate:sd=3:st=2.0:sagn=off:spl=sat:ssfq=1.0_53",
};

// HEQ, any other mask (9 codes).
const char* const heqLeaf3[] = {
  "ott+2_16_bms=on:fde=unused:sgt=20:sp=occurrence_205",
  "dis+1004_5_drc=off:gs=on:sio=off:sser=off:ssfq=1.2:ssnc=none:urr=on_60",
  "ott+3_40_br=off:flr=on:sd=3:sgt=20:ssec=off:sser=off_16",
  "ott+1004_40_bms=on:cond=on:fde=none:lcm=predicate:sd=10:sac=on:ssfq=1.0:sfv=off_209",
  "dis+10_4:1_ss=axioms:sio=off:spl=off:sfv=off_1035",
  "dis+1010_32_ss=axioms:updr=off_69",
  "ott+1002_1_bd=off:cond=on:ssec=off:updr=off_151",
  "ott-4_4:1_fsr=off:sac=on:spo=on:ssfp=1000:ssnc=none_156",
  "dis+1004_2_bs=off:bsr=on:ep=RS:flr=on:nwc=1.3:nicw=on:ssec=off:sscc=model_49",
};

// PEQ, mask 0x1 (7 codes).
const char* const peqLeaf1[] = {
  "dis+1010_32_ss=axioms:updr=off_1149",
  "lrs+1010_6_br=off:sos=all:sio=off:ssfp=10000:urr=on_10",
  "dis+1003_4:1_br=off:lcm=predicate:sos=all:sio=off:ssnc=none:sfv=off:urr=on_12",
  "ott+1002_1_bd=off:cond=on:ssec=off:updr=off_202",
  "dis+11_5_bs=unit_only:cond=fast:drc=off:fsr=off:nicw=on:sd=5:sagn=off:spl=off:sser=off_56",
  "ins-1003_20_bd=off:cond=on:fde=unused:igrp=200:igrr=1/4:igrpq=2.0:sd=2:spo=on:sscc=model_260",
  "dis+1_2:1_bs=unit_only:flr=on:sgt=20:sac=on:sio=off:sser=off:sp=reverse_arity:sfv=off_263",
};

// PEQ, mask 0x2 (4 codes).
const char* const peqLeaf2[] = {
  "ott+3_3_br=off:flr=on:ss=included:sac=on:spo=on:spl=off_647",
  "ott+1004_40_bms=on:cond=on:fde=none:lcm=predicate:sd=10:sac=on:ssfq=1.0:sfv=off_54",
  "dis+1_8_bd=off:br=off:gs=on:lcm=reverse:ptb=off:sos=on:sac=on:ssnc=none:sp=reverse_arity:sfv=off_48",
  "dis+1004_2_bs=off:bsr=on:ep=RS:flr=on:nwc=1.3:nicw=on:ssec=off:sscc=model_39",
};

// PEQ, mask 0, at most 15 atoms (3 codes).
const char* const peqLeaf3[] = {
  "dis+1_2:1_bs=unit_only:flr=on:sgt=20:sac=on:sio=off:sser=off:sp=reverse_arity:sfv=off_1234",
  "dis+10_2:1_fde=none:gs=on:sgt=10:st=5.0:ssec=off:spl=off:ssnc=none:urr=on_43",
  "lrs+1010_5:1_br=off:drc=off:gs=on:lcm=predicate:spo=on:spl=off:ssac=ground:sser=off_132",
};

// PEQ, mask 0, more than 15 atoms (7 codes).
const char* const peqLeaf4[] = {
  "ott+1002_8:1_flr=on:lcm=predicate:ptb=off:ssfp=10000_47",
  "lrs+1010_5:1_br=off:drc=off:gs=on:lcm=predicate:spo=on:spl=off:ssac=ground:sser=off_132",
  "ott-1002_1_bs=off:cond=fast:flr=on:ptb=off:st=1.5:sscc=model_477",
  "ott-10_2:3_bd=off:bsr=on:flr=on:nwc=3:ss=included:spo=on:updr=off_1150",
  "ott+1_5:1_gsp=input_only:nwc=2:ptb=off:sgt=10_706",
  "dis+1010_28_bs=on:bsr=on:flr=on:fsr=off:gs=on:lcm=reverse:sd=2:ssec=off:sscc=model:sp=occurrence_16",
  "dis+1010_32_ss=axioms:updr=off_15",
};

// PEQ, any other mask (4 codes).
const char* const peqLeaf5[] = {
  "dis+11_5_bs=unit_only:cond=fast:drc=off:fsr=off:nicw=on:sd=5:sagn=off:spl=off:sser=off_58",
  "dis+1003_1024_bd=off:bs=on:ecs=on:fde=unused:gsp=input_only_49",
  "ott+3_3_br=off:flr=on:ss=included:sac=on:spo=on:spl=off_23",
  "lrs+1_40_ptb=off:sd=5:ssac=none:ssfp=100000:ssnc=none_389",
};

// HNE, mask 0x2000, at most 6 atoms (4 codes).
const char* const hneLeaf1[] = {
  "ott-1010_5_gs=on:nicw=on:sd=5:ssec=off:sp=occurrence:sfv=off_139",
  "dis-3_3:1_gs=on:st=1.2:sac=on:sio=off:spl=off_645",
  "dis+1_50_lcm=predicate:ptb=off:sd=10:sgt=20:ss=axioms:sscc=on:ssac=ground:ssfp=10000_162",
  "ins-1002_128_igrr=2/1:nicw=on:ptb=off:sd=5:st=1.2:ssac=ground:sser=off:ssfq=1.4:updr=off_292",
};

// HNE, mask 0x2000, more than 6 atoms (10 codes).
const char* const hneLeaf2[] = {
  "lrs-11_8_bd=off:flr=on:nwc=2.5:nicw=on:sfv=off:swb=on_229",
  "ott+3_4:1_br=off:drc=off:flr=on:sgt=10:sos=all:spo=on:ssac=none:sser=off:ssfq=1.0:sp=reverse_arity_43",
  "dis+1_50_lcm=predicate:ptb=off:sd=10:sgt=20:ss=axioms:sscc=on:ssac=ground:ssfp=10000_77",
  "dis+10_7_bd=preordered:bsr=unit_only:drc=off:fsr=off:nicw=on:ptb=off:sp=reverse_arity_579",
  "dis-1003_6_drc=off:fde=none:sagn=off:spl=backtracking:sscc=on:sp=occurrence_153",
  "ott-2_2_bsr=on:ssec=off:spl=sat:sser=off_532",
  "lrs+10_5:1_bs=off:cond=fast:fsr=off:gsp=input_only:gs=on:sgt=10:ssec=off:ssfq=2.0:urr=on_72",
  "dis+1004_6_br=off:drc=off:gs=on:lcm=reverse:nicw=on:ptb=off:sp=reverse_arity_16",
  "dis+1003_8_br=off:ep=RS:gsp=input_only:sd=5:st=1.5:ssec=off:ssac=none:ssfq=1.2:ssnc=all:sp=occurrence_49",
  "dis+2_1024_fsr=off:ptb=off:ssac=none:ssnc=all_147",
};

// HNE, any other mask (8 codes).
const char* const hneLeaf3[] = {
  "lrs+1011_7_bsr=unit_only:br=off:ptb=off:sos=all:sfv=off_22",
  "ins-3_2:1_drc=off:igbrr=0.9:igrp=100:lcm=predicate:sswn=on_29",
  "dis+1004_2:1_drc=off:ep=RST:fsr=off:ptb=off:ss=included:spl=sat_1109",
  "ott+1011_2_fsr=off:lcm=predicate:ssec=off:sfv=off_559",
  "dis+2_20_bsr=on:nicw=on:sgt=20:ss=axioms:ssec=off:sos=all:ssnc=all_475",
  "ott+3_12_br=off:gs=on:sd=2:sio=off:spl=backtracking:sscc=model:sser=off_45",
  "lrs+1010_8:1_bms=on:br=off:sos=on:sfv=off:urr=on_20",
  "ott+1004_2:1_bd=off:fsr=off:gs=on:ss=axioms:sos=all:spo=on:sscc=on:sser=off:updr=off_51",
};

// NNE, mask 0x8000 (7 codes).
const char* const nneLeaf1[] = {
  "ott+3_3:2_bd=off:flr=on:sd=5:sgo=on:spl=sat:ssfq=1.0:sfv=off:updr=off_36",
  "dis+1003_8_br=off:ep=RS:gsp=input_only:sd=5:st=1.5:ssec=off:ssac=none:ssfq=1.2:ssnc=all:sp=occurrence_3",
  "ott+1011_2_fsr=off:lcm=predicate:ssec=off:sfv=off_1",
  "ott-3_1_bsr=on:flr=on:ptb=off:st=1.5_1",
  "ott-10_64_flr=on:sd=1:sgt=5:ss=axioms:st=3.0:ssec=off:spl=off_262",
  "lrs+2_3:2_drc=off:fde=none:lcm=reverse:nwc=1.3:ptb=off:sgt=5:sser=off:urr=on:updr=off_37",
  "ott-11_2:1_bd=preordered:fsr=off:gs=on:ptb=off:sos=on:spl=sat:sscc=on:ssnc=none_967",
};

// NNE, any other mask (11 codes).
const char* const nneLeaf2[] = {
  "ott-3_1024_bsr=on:ep=RST:gsp=input_only:gs=on:ss=axioms:spo=on:ssfp=100000:ssfq=1.0:sfv=off_968",
  "ins-3_7_sd=10:st=3.0:ssec=off:ssnc=all_28",
  "dis+2_20_bsr=on:nicw=on:sgt=20:ss=axioms:ssec=off:sos=all:ssnc=all_44",
  "ott+1004_2:1_bd=off:fsr=off:gs=on:ss=axioms:sos=all:spo=on:sscc=on:sser=off:updr=off_17",
  "dis+3_16_bd=off:drc=off:ecs=on:flr=on:lcm=predicate:nicw=on:sd=3:sos=on:sser=off:sfv=off_473",
  "ott+3_3:2_bd=off:flr=on:sd=5:sgo=on:spl=sat:ssfq=1.0:sfv=off:updr=off_557",
  "ott+3_12_br=off:gs=on:sd=2:sio=off:spl=backtracking:sscc=model:sser=off_790",
  "dis+3_10_flr=on:nicw=on:sswn=on:ssac=ground:sp=reverse_arity:sfv=off_339",
  "lrs-1_3:1_bd=off:bsr=unit_only:ep=RS:ptb=off:ssfp=40000_1099",
  "dis+10_5:1_br=off:fde=none:gs=on:sgt=10:ss=included:ssec=off:sac=on:sser=off_543",
  "ott+1003_128_gs=on:ptb=off:sos=on:sac=on:sscc=on:sser=off:sp=occurrence:urr=on_4",
};

// FEQ, mask 0x1, at most 2000000 atoms (17 codes).
const char* const feqLeaf1[] = {
  "dis+4_2_br=off:flr=on:ptb=off:sos=on:ssfp=1000_89",
  "ott-1004_1024_drc=off:gsp=input_only:nicw=on:sgt=10:sio=off_626",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_1069",
  "lrs+3_14_gsp=input_only:sos=on:sio=off:ssac=none:sser=off:urr=on_109",
  "dis+1_8_ep=RST:fde=unused:gsp=input_only:ptb=off:ss=axioms:spl=sat_30",
  "dis+1002_12_bs=off:br=off:gs=on:nwc=1.3:ss=axioms:ssec=off:spl=sat:sp=occurrence_6",
  "dis+1011_50_br=off:flr=on:st=1.2:ssec=off:sos=all:sac=on:spl=backtracking:sscc=model:sfv=off_222",
  "ott+1_8_bsr=unit_only:br=off:drc=off:fsr=off:fde=unused:sd=5:spo=on:ssfq=1.4:sp=reverse_arity_152",
  "ins-1_7_gs=on:igrpq=2.0:nwc=1.7:sos=on:spo=on:ssfq=1.0_98",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_45",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_47",
  "dis+1003_16_cond=fast:ep=RS:flr=on:gs=on:nicw=on:st=1.5:ssec=off:sp=reverse_arity_31",
  "ott+1002_24_cond=on:flr=on:fsr=off:fde=unused:nicw=on:ptb=off:sos=all:urr=on:updr=off_382",
  "ott+11_4_fsr=off:sgt=5:sos=all:sio=off_1145",
  "dis+2_64_drc=off:ecs=on:flr=on:gs=on:sgt=10:spl=backtracking:sser=off:ssfq=1.2:sfv=off:urr=on_55",
  "ott-2_24_cond=fast:gs=on:lcm=predicate:st=1.2:spl=backtracking:swb=on_309",
  "ott+1003_10_bs=off:fde=none:gs=on:nicw=on:sd=10:st=1.5:spo=on:ssac=ground:ssfq=2.0:updr=off_9",
};

// FEQ, mask 0x1, more than 2000000 atoms (1 codes).
const char* const feqLeaf2[] = {
  "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_1179",
};

// FEQ, mask 0x2, at most 19 atoms (10 codes).
const char* const feqLeaf3[] = {
  "lrs+3_3:1_br=off:drc=off:ssec=off:ssfq=2.0_25",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_52",
  "ott+2_4:1_bd=preordered:nicw=on:sswsr=on:sac=on:ssfq=1.4:ssnc=none:updr=off_55",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_949",
  "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_1111",
  "ott+3_28_bd=off:flr=on:gsp=input_only:nwc=2:sgt=20:sagn=off:sac=on:urr=on_440",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_8",
  "ins-4_3:1_br=off:igrr=2/1:igrpq=1.3:sgt=10:st=2.0:sio=off:sser=off:ssfp=10000:sfv=off_43",
  "dis+3_3:2_br=off:cond=on:gsp=input_only:ptb=off:ss=included:sac=on:sser=off_83",
  "dis+1003_1024_br=off:cond=on:drc=off:ecs=on:ep=R:gs=on:nwc=1.1:sac=on:sfv=off_501",
};

// FEQ, mask 0x2, more than 19 atoms (9 codes).
const char* const feqLeaf4[] = {
  "dis+4_3_nwc=1.7:ptb=off:spl=backtracking:sser=off:sfv=off_550",
  "lrs+10_5:1_gs=on:sgt=5:spo=on:sscc=on_145",
  "ott+3_128_ep=on:sd=10:st=1.2:ssec=off:sser=off:ssfp=4000_545",
  "ott-10_7_fde=unused:nicw=on:ssec=off:sser=off:ssfp=100000:ssfq=1.4:ssnc=all:urr=on_12",
  "dis+4_4:1_bd=off:br=off:ep=R:fsr=off:gsp=input_only:lcm=predicate:ptb=off:sfv=off_808",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_30",
  "lrs+1004_6_ep=RSTC:spo=on:sser=off:ssnc=none_183",
  "dis+1004_128_bsr=unit_only:ep=on:fde=unused:nwc=3:ptb=off_15",
  "dis+1004_50_br=off:lcm=predicate:ssec=off:sp=occurrence_36",
};

// FEQ, mask 0x2000f, more than 240000 atoms (19 codes).
const char* const feqLeaf5[] = {
  "dis+1010_24_nicw=on:sac=on:sio=off:ssnc=all:updr=off_11",
  "dis+1_8_ep=RST:fde=unused:gsp=input_only:ptb=off:ss=axioms:spl=sat_182",
  "ins-2_3:1_fde=unused:ssec=off:sscc=on:ssac=none:sser=off:ssfq=1.0_33",
  "dis+11_8:1_bd=off:bs=on:ep=RSTC:flr=on:fde=unused:nwc=1.7:nicw=on:ptb=off:sgt=5:sfv=off_735",
  "ott+2_16_cond=fast:fsr=off:ss=axioms:ssec=off:ssac=ground:ssfp=4000:urr=on_45",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_294",
  "ott-1004_14_bs=off:gs=on:nicw=on:st=2.0:ssec=off:sos=on:sac=on:ssac=none:sser=off:updr=off_49",
  "ott+1003_14_bms=on:bs=on:gsp=input_only:nwc=1.5:sd=2:ssfq=1.2:ssnc=none:urr=on:updr=off_260",
  "lrs+2_50_cond=fast:gsp=input_only:sac=on:sio=off:ssac=none:sser=off:ssfq=2.0:stl=60:updr=off_58",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_992",
  "ott+2_3_bd=off:br=off:nwc=4:ptb=off_509",
  "ott+4_3:2_fsr=off:ptb=off:sgt=5:sos=on:sser=off_15",
  "ott+3_2:1_ep=RST:gsp=input_only:sd=3:sos=all:sac=on:sio=off:sscc=on:sfv=off_198",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_28",
  "dis+3_16_drc=off:nicw=on:sagn=off:ssac=none_866",
  "ins-2_8_bsr=unit_only:gs=on:igrp=400:igrpq=2.0:ptb=off:ss=axioms:ssfq=1.0:updr=off_187",
  "dis+4_3_nwc=1.7:ptb=off:spl=backtracking:sser=off:sfv=off_29",
  "dis+2_24_ptb=off:sd=1:sac=on:sser=off:ssfp=10000:sfv=off_197",
  "ott+3_2:1_cond=fast:gsp=input_only:gs=on:sio=off_199",
};

// FEQ, mask 0x2000f, more than 140000 atoms (16 codes).
const char* const feqLeaf6[] = {
  "dis+4_24_fde=unused:nicw=on:sos=on:sac=on:sio=off:spl=sat:sscc=on:ssfq=1.2:sp=reverse_arity_994",
  "ott-1004_40_gsp=input_only:nwc=1.5:ss=included:spo=on:ssfq=1.2:sfv=off_37",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_167",
  "dis+3_16_br=off:ep=RS:flr=on:lcm=reverse:nicw=on:ptb=off:sd=3:sgt=10_60",
  "dis+1003_20_bd=off:cond=on:flr=on:gsp=input_only:nwc=2.5:sd=5:spo=on:ssfp=10000:ssnc=none:urr=on_275",
  "dis+1003_5_bd=off:bsr=on:drc=off:ep=R:sd=1:ss=included:ssec=off:sser=off:ssfq=2.0_1",
  "lrs+1003_20_ep=R:gsp=input_only:lcm=predicate:sswsr=on:st=1.5:sscc=on:ssfp=40000:sfv=off:urr=on_64",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_26",
  "dis+1010_7_gs=on:nwc=2.5:sswsr=on:urr=on_27",
  "ott+3_3:2_bd=off:ssec=off:ssac=none:sser=off:ssfp=40000:urr=on_34",
  "dis+1002_8_bs=unit_only:bsr=unit_only:cond=on:fde=unused:gsp=input_only:sos=on:sio=off:sscc=model_42",
  "dis+1_20_gsp=input_only:nicw=on:ssec=off:sser=off_55",
  "dis+1003_2:3_br=off:ecs=on:gsp=input_only:lcm=reverse:sos=all_236",
  "ins-2_2:1_bsr=unit_only:drc=off:ep=RST:fsr=off:ssec=off:sser=off:ssfq=2.0_18",
  "ott+1002_128_gsp=input_only:ptb=off:ss=axioms:st=3.0:sac=on:spl=off:ssnc=all:sfv=off:updr=off_172",
  "dis+2_64_bsr=unit_only:ep=on:sos=all:spo=on:urr=on_53",
};

// FEQ, mask 0x2000f, more than 20000 atoms (28 codes).
const char* const feqLeaf7[] = {
  "dis+1010_8_fsr=off:nicw=on:sgo=on:spl=sat:sser=off_1255",
  "ott+1002_128_gsp=input_only:ptb=off:ss=axioms:st=3.0:sac=on:spl=off:ssnc=all:sfv=off:updr=off_115",
  "ott+1010_2:3_cond=fast:ep=on:flr=on:fsr=off:nwc=5:nicw=on:sagn=off:sac=on:ssac=ground:sp=occurrence_6",
  "dis+3_3:2_br=off:cond=on:gsp=input_only:ptb=off:ss=included:sac=on:sser=off_65",
  "ott-3_2:3_bsr=unit_only:gsp=input_only:gs=on:lcm=predicate:nwc=1.2:spo=on:spl=sat:sser=off:sp=reverse_arity:urr=on_32",
  "ott+3_2:1_ep=RST:gsp=input_only:sd=3:sos=all:sac=on:sio=off:sscc=on:sfv=off_51",
  "lrs+1010_7_ptb=off:sos=all:ssac=ground:urr=on_145",
  "dis+1004_12_bd=preordered:flr=on:fde=none:sgo=on_11",
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_139",
  "ott-4_3_fsr=off:ss=axioms:spo=on:updr=off_12",
  "dis+1010_3_gsp=input_only:gs=on:nicw=on:sd=1:sac=on:swb=on_118",
  "dis+4_4:1_bd=off:br=off:ep=R:fsr=off:gsp=input_only:lcm=predicate:ptb=off:sfv=off_182",
  "dis+1002_5:1_bs=off:fsr=off:ssec=off:ssac=ground:urr=on_53",
  "dis+1003_20_bd=off:cond=on:flr=on:gsp=input_only:nwc=2.5:sd=5:spo=on:ssfp=10000:ssnc=none:urr=on_490",
  "ins-1010_2:1_cond=on:ecs=on:igrpq=1.2:lcm=predicate:ssac=ground:ssfp=40000_206",
  "dis+1010_14_bd=preordered:ep=RST:flr=on:gs=on:lcm=predicate:nwc=1:nicw=on:ptb=off:sgt=20:urr=on_155",
  "dis+3_16_drc=off:nicw=on:sagn=off:ssac=none_265",
  "ott-1003_2:1_ep=RST:ssec=off:sfv=off:urr=on_50",
  "ott+1011_1_bs=unit_only:nicw=on:sd=5:sgt=20:sos=all:sio=off:ssnc=none:updr=off_33",
  "dis+1002_12_bs=off:br=off:gs=on:nwc=1.3:ss=axioms:ssec=off:spl=sat:sp=occurrence_2",
  "dis+3_5:1_bd=preordered:bsr=on:br=off:flr=on:fde=unused:nicw=on:st=1.2:spl=sat:sser=off:swb=on_31",
  "dis+1004_2_bms=on:drc=off:fsr=off:ss=axioms:sser=off:ssfp=1000:sfv=off_1229",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_771",
  "dis-11_3:2_bs=on:cond=on:lcm=reverse:nicw=on:ssec=off:ssnc=all:urr=on:updr=off_27",
  "dis+1003_5_bd=off:bsr=on:drc=off:ep=R:sd=1:ss=included:ssec=off:sser=off:ssfq=2.0_978",
  "ott-1002_32_cond=fast:ep=RS:ssec=off:sac=on:urr=on:updr=off_30",
  "lrs+1_50_drc=off:ss=included:sagn=off:sp=occurrence_160",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_603",
};

// FEQ, mask 0x2000f, at most 5000 atoms (22 codes).
const char* const feqLeaf8[] = {
  "dis+1_2:3_fsr=off:fde=unused:sagn=off:sac=on_580",
  "dis+1003_24_br=off:ep=RSTC:flr=on:st=1.2:sio=off:urr=on_4",
  "ins-10_8:1_bs=on:drc=off:fde=unused:sd=1:spo=on:sscc=model:ssac=ground_28",
  "ott+11_24_drc=off:ssec=off:sac=on:spl=sat_701",
  "dis+1010_2_bsr=on:br=off:cond=on:ep=on:fsr=off:nicw=on:ssec=off:ssfp=40000_762",
  "ott+1002_14_sac=on:sio=off:sscc=on:ssnc=all:sp=occurrence:urr=on_271",
  "lrs+11_32_bd=off:gsp=input_only:nwc=2.5:sd=2:ssec=off:spl=sat:ssfq=1.0:sp=reverse_arity:urr=on_28",
  "ott-1_10_br=off:ssec=off:sser=off:ssfq=1.2_1112",
  "dis+1002_12_bs=off:br=off:gs=on:nwc=1.3:ss=axioms:ssec=off:spl=sat:sp=occurrence_292",
  "dis+11_8_gs=on:lcm=predicate:ss=axioms:swb=on_54",
  "dis+1_20_gsp=input_only:nicw=on:ssec=off:sser=off_99",
  "lrs+1003_3_bd=preordered:br=off:flr=on:nwc=1.5:sgt=5:sos=on:sio=off:sscc=model:ssfq=1.2:ssnc=none_59",
  "dis+1004_5_br=off:ep=on:flr=on:gs=on:lcm=predicate:nwc=3:ssec=off:spl=off:updr=off_29",
  "ins-1002_24_bd=preordered:bs=on:bsr=on:ecs=on:igrp=400:igwr=on:ss=included:sp=occurrence_17",
  "dis+2_64_drc=off:ecs=on:flr=on:gs=on:sgt=10:spl=backtracking:sser=off:ssfq=1.2:sfv=off:urr=on_311",
  "dis+1010_50_bd=preordered:bsr=on:gsp=input_only:sio=off:spl=backtracking_206",
  "dis+1_28_bs=unit_only:gsp=input_only:nicw=on:sd=5:sio=off:ssfq=1.2:updr=off_46",
  "dis+1_10_bd=off:bsr=on:cond=on:drc=off:lcm=reverse:nwc=1.2:sswsr=on:ssfp=40000:sp=occurrence:updr=off_60",
  "dis+1003_3_bs=off:sd=5:sagn=off:ssfq=1.0:updr=off_194",
  "dis+1011_20_bs=unit_only:gsp=input_only:gs=on:sio=off:ssfq=2.0_57",
  "ott+4_3_cond=fast:gsp=input_only:nicw=on:sswn=on:sscc=model:ssfq=1.2_53",
  "ott+3_28_bd=off:flr=on:gsp=input_only:nwc=2:sgt=20:sagn=off:sac=on:urr=on_1223",
};

// FEQ, mask 0x2000f, more than 5000 atoms (23 codes).
const char* const feqLeaf9[] = {
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_479",
  "dis+1004_2:1_bs=off:drc=off:ep=RS:gs=on:sd=2:ssec=off:ssnc=all:sp=occurrence:urr=on_36",
  "ott-1003_1024_sgt=20:sio=off:sscc=model:ssnc=none_6",
  "ott+3_2:1_cond=fast:gsp=input_only:gs=on:sio=off_5",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_2",
  "lrs+4_8:1_nicw=on:sio=off:ssfp=1000:ssfq=1.4_4",
  "ott+3_40_bd=preordered:bms=on:st=1.2:sac=on:sscc=on:ssnc=all:sp=occurrence:sfv=off:urr=on_6",
  "dis+3_1024_br=off:cond=fast:nicw=on:ptb=off:ss=included:sos=all:sp=occurrence:urr=on_6",
  "dis+11_1_ep=RSTC:flr=on:gsp=input_only:nwc=3:spo=on:sscc=model:sp=reverse_arity:updr=off_192",
  "ott+3_3:2_bd=off:ssec=off:ssac=none:sser=off:ssfp=40000:urr=on_1119",
  "ins-2_128_ep=RSTC:gs=on:st=2.0:sgo=on:sp=reverse_arity:sfv=off_332",
  "dis+1010_24_nicw=on:sac=on:sio=off:ssnc=all:updr=off_275",
  "dis+1_2:3_fsr=off:fde=unused:sagn=off:sac=on_12",
  "dis+10_4:1_bs=off:sd=5:ss=axioms:sio=off:sser=off:ssnc=all:urr=on_47",
  "dis+1010_7_gs=on:nwc=2.5:sswsr=on:urr=on_13",
  "dis+1010_14_bd=preordered:ep=RST:flr=on:gs=on:lcm=predicate:nwc=1:nicw=on:ptb=off:sgt=20:urr=on_15",
  "dis+3_16_br=off:ep=RS:flr=on:lcm=reverse:nicw=on:ptb=off:sd=3:sgt=10_14",
  "ott-2_2_fsr=off:nwc=1.5:nicw=on:sd=1:sio=off:ssnc=none:sp=reverse_arity:updr=off_50",
  "lrs+10_10_cond=on:sswn=on:sgt=10:sser=off:ssfp=10000:ssfq=2.0_49",
  "ott+1002_5:1_bs=on:br=off:fsr=off:nicw=on:ptb=off:sos=all:sscc=model:ssac=ground:ssfq=1.0:ssnc=none_224",
  "lrs+1002_2_bsr=on:br=off:fsr=off:lcm=reverse:nwc=1.7:ssec=off:sac=on:spl=sat:sfv=off_31",
  "dis+1003_2:3_br=off:ecs=on:gsp=input_only:lcm=reverse:sos=all_26",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_880",
};

// FEQ, mask 0, more than 70 atoms (15 codes).
const char* const feqLeaf10[] = {
  "ins-1010_12_br=off:ptb=off:sscc=on:sfv=off_55",
  "dis+1003_12_nicw=on:ptb=off:sscc=on:sp=reverse_arity_55",
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_205",
  "dis+1_20_gsp=input_only:nicw=on:ssec=off:sser=off_20",
  "ott+2_3_bd=off:br=off:nwc=4:ptb=off_60",
  "dis+3_3:1_bms=on:flr=on:fsr=off:gs=on:sac=on:sscc=model_21",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_24",
  "ott-11_3:2_bs=off:ep=RST:fde=unused:sos=all:spo=on:ssfp=40000:ssfq=2.0:urr=on_28",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_42",
  "dis+1_10_bd=off:bsr=on:cond=on:drc=off:lcm=reverse:nwc=1.2:sswsr=on:ssfp=40000:sp=occurrence:updr=off_29",
  "lrs+1_3_ep=on:gsp=input_only:gs=on:sgt=5:sagn=off:spl=backtracking_3",
  "dis+1011_50_br=off:flr=on:st=1.2:ssec=off:sos=all:sac=on:spl=backtracking:sscc=model:sfv=off_77",
  "dis+2_64_bsr=unit_only:ep=on:sos=all:spo=on:urr=on_3",
  "ott+11_4_fsr=off:sgt=5:sos=all:sio=off_451",
  "ott+4_3:1_fsr=off:nwc=1.5:ptb=off:sp=reverse_arity_163",
};

// FEQ, mask 0, at most 70 atoms (13 codes).
const char* const feqLeaf11[] = {
  "ott+1_2:1_flr=on:fsr=off:sd=1:ss=included:ssec=off:sfv=off_55",
  "dis+1010_3_gsp=input_only:gs=on:nicw=on:sd=1:sac=on:swb=on_457",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_59",
  "ins-1002_2_bd=off:bs=unit_only:bsr=on:fsr=off:igrr=2/1:igwr=on:sd=3:ssec=off_880",
  "dis+11_2_drc=off:fde=none:sswn=on:sscc=model:urr=on_233",
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_18",
  "dis+10_7_bsr=on:ptb=off:sgt=10:spl=sat:sscc=model_18",
  "ott-1010_14_br=off:cond=on:ep=on:gs=on:nicw=on:ptb=off:ssnc=all:updr=off_674",
  "dis+1_8_ep=RST:fde=unused:gsp=input_only:ptb=off:ss=axioms:spl=sat_2",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_78",
  "dis+1010_50_bd=preordered:bsr=on:gsp=input_only:sio=off:spl=backtracking_53",
  "lrs+1011_2:3_bd=preordered:bms=on:cond=fast:lcm=reverse:nicw=on:sgt=10_373",
  "dis+3_1024_br=off:cond=fast:nicw=on:ptb=off:ss=included:sos=all:sp=occurrence:urr=on_55",
};

// FEQ, mask 0x20003, at most 3000 atoms (29 codes).
const char* const feqLeaf12[] = {
  "dis-1004_64_br=off:ep=RSTC:flr=on:nicw=on:sgt=20:sac=on:sio=off:ssac=none:ssfq=1.0:ssnc=none_28",
  "ott+1004_14_bms=on:bsr=unit_only:gsp=input_only:ssnc=all:sfv=off_29",
  "ins-1003_12_gsp=input_only:gs=on:ss=axioms:ssec=off:sscc=on_26",
  "dis+10_1_fde=unused:ss=axioms:spo=on:updr=off_26",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_985",
  "dis-11_128_gs=on:nicw=on:spo=on:ssfp=10000_218",
  "dis+3_16_drc=off:nicw=on:sagn=off:ssac=none_20",
  "dis+1002_3:1_bsr=on:br=off:fde=unused:nwc=2.5:nicw=on:ssec=off:sac=on:ssfq=1.0_56",
  "ott-1002_24_bs=unit_only:br=off:cond=fast:ssec=off:sos=on:ssfp=4000_1103",
  "ott+1_5:1_ep=on:flr=on:fsr=off:ssec=off:sscc=model:ssfq=1.4:sfv=off:urr=on_13",
  "dis+1011_3:2_bs=unit_only:gsp=input_only:gs=on:ptb=off:sos=on:sscc=on:ssfq=1.0:ssnc=all:sp=occurrence:urr=on_48",
  "ott+4_3:1_fsr=off:nwc=1.5:ptb=off:sp=reverse_arity_1220",
  "dis+3_3:2_br=off:cond=on:gsp=input_only:ptb=off:ss=included:sac=on:sser=off_42",
  "dis+1011_50_br=off:flr=on:st=1.2:ssec=off:sos=all:sac=on:spl=backtracking:sscc=model:sfv=off_48",
  "dis-10_50_bd=off:cond=on:ep=RSTC:fsr=off:nicw=on:sgt=20:sac=on:sio=off:ssnc=all_14",
  "dis+1004_5_br=off:ep=on:flr=on:gs=on:lcm=predicate:nwc=3:ssec=off:spl=off:updr=off_20",
  "ott+11_4_flr=on:gs=on:nwc=3:sgo=on:ssfq=1.4:ssnc=all_43",
  "ott+3_40_bd=preordered:bms=on:st=1.2:sac=on:sscc=on:ssnc=all:sp=occurrence:sfv=off:urr=on_25",
  "ott-1004_64_br=off:drc=off:fsr=off:lcm=reverse:nwc=1.1:ss=included:sgo=on:ssac=ground:urr=on_31",
  "ott+3_2:1_ep=RST:gsp=input_only:sd=3:sos=all:sac=on:sio=off:sscc=on:sfv=off_84",
  "ott+3_2:1_cond=fast:gsp=input_only:gs=on:sio=off_239",
  "lrs+10_8_bd=preordered:bs=on:drc=off:fsr=off:ptb=off:sd=1:sser=off_49",
  "ott+1002_14_sac=on:sio=off:sscc=on:ssnc=all:sp=occurrence:urr=on_41",
  "ott+4_3:2_fsr=off:ptb=off:sgt=5:sos=on:sser=off_285",
  "dis+3_16_br=off:ep=RS:flr=on:lcm=reverse:nicw=on:ptb=off:sd=3:sgt=10_927",
  "dis+4_4:1_bd=off:br=off:ep=R:fsr=off:gsp=input_only:lcm=predicate:ptb=off:sfv=off_250",
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_8",
  "ins-1010_128_gs=on:igrpq=1.5:sd=3:ssec=off:sser=off_40",
  "dis+1004_7_bsr=on:ep=RS:flr=on:gs=on:ss=axioms:sos=on:sac=on:sfv=off:swb=on_233",
};

// FEQ, mask 0x20003, more than 3000 atoms (13 codes).
const char* const feqLeaf13[] = {
  "dis+1002_12_bs=off:br=off:gs=on:nwc=1.3:ss=axioms:ssec=off:spl=sat:sp=occurrence_3",
  "lrs+2_2_ep=R:sos=all:sac=on:sio=off:spl=sat:sscc=on:ssfq=1.0:sfv=off:updr=off_562",
  "dis+3_3:2_br=off:cond=on:gsp=input_only:ptb=off:ss=included:sac=on:sser=off_23",
  "ott+1_2:1_flr=on:fsr=off:sd=1:ss=included:ssec=off:sfv=off_23",
  "ott+1003_10_bs=off:fde=none:gs=on:nicw=on:sd=10:st=1.5:spo=on:ssac=ground:ssfq=2.0:updr=off_106",
  "dis+1004_50_br=off:lcm=predicate:ssec=off:sp=occurrence_731",
  "ott+1_5:1_ep=on:flr=on:fsr=off:ssec=off:sscc=model:ssfq=1.4:sfv=off:urr=on_44",
  "ott+3_24_drc=off:gs=on:sagn=off:sp=reverse_arity:sfv=off_5",
  "dis-1004_64_br=off:ep=RSTC:flr=on:nicw=on:sgt=20:sac=on:sio=off:ssac=none:ssfq=1.0:ssnc=none_28",
  "ott-1002_2_drc=off:sio=off:ssac=ground:ssnc=none:updr=off_7",
  "ott+4_3_cond=fast:gsp=input_only:nicw=on:sswn=on:sscc=model:ssfq=1.2_50",
  "lrs+1002_5_br=off:lcm=predicate:ptb=off:ss=included:sscc=model:sser=off_743",
  "ins-1010_64_drc=off:ep=R:flr=on:gsp=input_only:sac=on:sio=off:sscc=model:ssfp=10000_21",
};

// FEQ, mask 0x20001, at most 200 atoms (19 codes).
const char* const feqLeaf14[] = {
  "ott+1010_5_sd=3:spo=on:sfv=off:updr=off_20",
  "ott+1003_14_gsp=input_only:nicw=on:ss=axioms:ssec=off:ssnc=none:sp=reverse_arity:sfv=off:updr=off_18",
  "ott+1_1_br=off:fde=unused:gsp=input_only:lcm=reverse:st=3.0:sac=on:sio=off:sscc=on:ssnc=all:sp=reverse_arity_1073",
  "ott+3_5_bsr=on:flr=on:fde=unused:gsp=input_only:sgt=5:ssec=off_881",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_1203",
  "ott+1_2:1_flr=on:fsr=off:sd=1:ss=included:ssec=off:sfv=off_35",
  "ott+11_24_drc=off:ssec=off:sac=on:spl=sat_51",
  "ott+1003_12_drc=off:nicw=on:sd=1:st=1.5:sos=all:sac=on:sio=off:sp=occurrence_27",
  "dis+1004_128_bsr=unit_only:ep=on:fde=unused:nwc=3:ptb=off_50",
  "dis+4_4:1_bd=off:br=off:ep=R:fsr=off:gsp=input_only:lcm=predicate:ptb=off:sfv=off_11",
  "dis+1004_28_ptb=off:sd=5:st=5.0:ssac=none:ssfp=1000:ssfq=1.4:sfv=off_7",
  "dis+10_4:1_bsr=unit_only:flr=on:spo=on:sser=off:ssnc=all_29",
  "dis+1003_3_bs=off:sd=5:sagn=off:ssfq=1.0:updr=off_44",
  "dis+1010_50_bd=preordered:bsr=on:gsp=input_only:sio=off:spl=backtracking_267",
  "dis+1010_24_nicw=on:sac=on:sio=off:ssnc=all:updr=off_97",
  "ott+1002_128_gsp=input_only:ptb=off:ss=axioms:st=3.0:sac=on:spl=off:ssnc=all:sfv=off:updr=off_902",
  "ott-4_5:1_fsr=off:sswn=on:ss=included:spl=sat:ssac=ground:updr=off_1155",
  "lrs+3_2:1_fde=unused:ptb=off:ss=axioms:sscc=model:sfv=off:updr=off_519",
  "ins-3_5:1_bd=off:flr=on:fde=none:igbrr=0.1:ptb=off:sgt=5:ss=included:sac=on:sscc=on_22",
};

// FEQ, mask 0x20001, more than 200 atoms (59 codes).
const char* const feqLeaf15[] = {
  "dis+1_8_ep=RST:fde=unused:gsp=input_only:ptb=off:ss=axioms:spl=sat_33",
  "ott+3_5_bsr=on:flr=on:fde=unused:gsp=input_only:sgt=5:ssec=off_881",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_173",
  "ott-4_7_bd=preordered:flr=on:nwc=3:nicw=on:ssec=off:ssac=ground:ssnc=all_966",
  "dis+11_1_ep=RSTC:flr=on:gsp=input_only:nwc=3:spo=on:sscc=model:sp=reverse_arity:updr=off_1249",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_15",
  "dis+1003_24_br=off:ep=RSTC:flr=on:st=1.2:sio=off:urr=on_694",
  "dis+2_24_ptb=off:sd=1:sac=on:sser=off:ssfp=10000:sfv=off_60",
  "dis+1004_8:1_bs=on:br=off:flr=on:fsr=off:lcm=predicate:sd=3:ssec=off:sac=on:sscc=model_481",
  "ott-1002_128_fde=unused:lcm=reverse:nwc=1.7:ptb=off:ss=axioms:sac=on_196",
  "ott+3_40_bd=preordered:bms=on:st=1.2:sac=on:sscc=on:ssnc=all:sp=occurrence:sfv=off:urr=on_164",
  "lrs+11_128_bsr=unit_only:br=off:ecs=on:nicw=on:sscc=on:sser=off:sfv=off_255",
  "ott+1_2:1_flr=on:fsr=off:sd=1:ss=included:ssec=off:sfv=off_34",
  "lrs-1_7_ep=RST:flr=on:fsr=off:lcm=predicate:sswn=on:ssac=ground:sfv=off_6",
  "dis+1004_2_bms=on:drc=off:fsr=off:ss=axioms:sser=off:ssfp=1000:sfv=off_20",
  "ins-1_64_igwr=on:ptb=off:sscc=model:ssnc=all_37",
  "dis+1002_8_bs=unit_only:bsr=unit_only:cond=on:fde=unused:gsp=input_only:sos=on:sio=off:sscc=model_98",
  "lrs-3_10_gs=on:ssec=off:sac=on:ssfp=100000:sp=occurrence:sfv=off:updr=off_188",
  "dis+1_2:3_fde=unused:sd=3:sgt=10:ssec=off:ssfp=10000:sfv=off:urr=on_312",
  "ott-1004_5_gsp=input_only:sagn=off:sser=off:ssnc=all_131",
  "lrs+3_4:1_ep=RS:fde=unused:sd=10:sgt=20:sio=off:ssac=ground:sser=off:urr=on:updr=off_830",
  "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_20",
  "dis+1011_3:2_bs=unit_only:gsp=input_only:gs=on:ptb=off:sos=on:sscc=on:ssfq=1.0:ssnc=all:sp=occurrence:urr=on_178",
  "dis+3_16_br=off:ep=RS:flr=on:lcm=reverse:nicw=on:ptb=off:sd=3:sgt=10_22",
  "ott+3_3:2_bd=off:ssec=off:ssac=none:sser=off:ssfp=40000:urr=on_60",
  "dis+1010_24_nicw=on:sac=on:sio=off:ssnc=all:updr=off_47",
  "lrs+1010_8:1_drc=off:gsp=input_only:ptb=off:sd=1:ss=included:st=5.0:sp=occurrence_12",
  "ott+1003_14_bms=on:bs=on:gsp=input_only:nwc=1.5:sd=2:ssfq=1.2:ssnc=none:urr=on:updr=off_27",
  "dis+1010_7_gs=on:nwc=2.5:sswsr=on:urr=on_147",
  "dis+3_1024_br=off:cond=fast:nicw=on:ptb=off:ss=included:sos=all:sp=occurrence:urr=on_36",
  "ott+2_3_bd=off:br=off:nwc=4:ptb=off_111",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_37",
  "dis+1004_3_bs=unit_only:drc=off:flr=on:ss=included:sio=off:ssfq=2.0:sfv=off_25",
  "ott+1002_24_cond=on:flr=on:fsr=off:fde=unused:nicw=on:ptb=off:sos=all:urr=on:updr=off_1255",
  "ins-4_64_bs=unit_only:flr=on:ptb=off:sd=10:ssac=none:sser=off:ssfq=1.4:ssnc=none_46",
  "dis+3_3:1_bms=on:flr=on:fsr=off:gs=on:sac=on:sscc=model_278",
  "dis+4_40_drc=off:flr=on:sswn=on:ssnc=all:sfv=off:updr=off_24",
  "ott+4_3_cond=fast:gsp=input_only:nicw=on:sswn=on:sscc=model:ssfq=1.2_57",
  "dis-1_24_bd=preordered:bs=off:cond=on:lcm=reverse:ptb=off:sac=on:ssfp=1000:sp=reverse_arity_253",
  "dis+1_10_bd=off:bsr=on:cond=on:drc=off:lcm=reverse:nwc=1.2:sswsr=on:ssfp=40000:sp=occurrence:updr=off_346",
  "ott+4_3:2_fsr=off:ptb=off:sgt=5:sos=on:sser=off_16",
  "dis+1002_3:1_bsr=on:br=off:fde=unused:nwc=2.5:nicw=on:ssec=off:sac=on:ssfq=1.0_202",
  "ott+3_24_drc=off:gs=on:sagn=off:sp=reverse_arity:sfv=off_27",
  "dis+3_16_drc=off:nicw=on:sagn=off:ssac=none_48",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_890",
  "ott+1002_14_sac=on:sio=off:sscc=on:ssnc=all:sp=occurrence:urr=on_991",
  "ott+2_4:1_bd=preordered:nicw=on:sswsr=on:sac=on:ssfq=1.4:ssnc=none:updr=off_27",
  "dis-1004_12_flr=on:sd=3:spo=on:sscc=model:ssfq=1.0_11",
  "ott-4_1024_bs=on:bsr=on:fsr=off:lcm=predicate:sswsr=on:ss=included:st=1.2:sac=on:ssac=none_57",
  "lrs-1_32_bd=off:ep=RST:flr=on:gs=on:spo=on:ssac=none:stl=30:sfv=off_228",
  "ott+1003_10_bs=off:fde=none:gs=on:nicw=on:sd=10:st=1.5:spo=on:ssac=ground:ssfq=2.0:updr=off_28",
  "ins-11_40_igwr=on:nicw=on:sio=off:sser=off:sp=occurrence_11",
  "dis+1004_128_bsr=unit_only:ep=on:fde=unused:nwc=3:ptb=off_46",
  "ott+1003_12_drc=off:nicw=on:sd=1:st=1.5:sos=all:sac=on:sio=off:sp=occurrence_55",
  "dis-1004_1_bd=off:drc=off:ep=RS:gsp=input_only:sio=off:ssac=ground:ssfq=2.0:ssnc=all_1156",
  "ott+4_3:1_fsr=off:nwc=1.5:ptb=off:sp=reverse_arity_284",
  "dis-1003_2:3_cond=fast:sgt=5:ssec=off:sfv=off_146",
  "ott-1004_14_ep=RST:ssec=off:ssac=none:sser=off_32",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_56",
};

// FEQ, mask 0x20000 or 0x20009 (17 codes).
const char* const feqLeaf16[] = {
  "lrs-2_3:1_ptb=off:sd=3:sgt=10:ssfq=1.2:sfv=off_43",
  "ott+1011_1_bs=unit_only:nicw=on:sd=5:sgt=20:sos=all:sio=off:ssnc=none:updr=off_670",
  "dis+10_7_bsr=on:ptb=off:sgt=10:spl=sat:sscc=model_752",
  "ott+1003_14_gsp=input_only:nicw=on:ss=axioms:ssec=off:ssnc=none:sp=reverse_arity:sfv=off:updr=off_188",
  "ott+2_16_cond=fast:fsr=off:ss=axioms:ssec=off:ssac=ground:ssfp=4000:urr=on_5",
  "dis+11_8_gs=on:lcm=predicate:ss=axioms:swb=on_621",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_23",
  "ins-1004_2:3_cond=fast:igbrr=0.9:igrp=100:lcm=predicate:nwc=1.2:sfv=off:swb=on_107",
  "dis+1004_28_ptb=off:sd=5:st=5.0:ssac=none:ssfp=1000:ssfq=1.4:sfv=off_35",
  "ott+1010_7_bs=unit_only:ep=on:nicw=on:sswn=on:sos=all:sscc=model_26",
  "dis-11_3:1_bd=off:gs=on:lcm=reverse:sac=on:spo=on_5",
  "ott-1004_4_bs=off:drc=off:ecs=on:fsr=off:sgt=20:sos=on:sac=on:sser=off:ssfq=1.4:urr=on_8",
  "dis+10_7_gs=on:nicw=on:sos=on:sac=on:sio=off:updr=off_230",
  "dis-10_14_ptb=off:st=1.5:sac=on:ssnc=none_83",
  "ott-10_7_ep=on:nwc=3:ptb=off:st=2.0_80",
  "dis+1004_2:1_bs=off:drc=off:ep=RS:gs=on:sd=2:ssec=off:ssnc=all:sp=occurrence:urr=on_51",
  "dis+4_40_drc=off:flr=on:sswn=on:ssnc=all:sfv=off:updr=off_817",
};

// FEQ, masks 0x3 to 0xff (30 codes).
const char* const feqLeaf17[] = {
  "dis+1002_8_bs=unit_only:bsr=unit_only:cond=on:fde=unused:gsp=input_only:sos=on:sio=off:sscc=model_152",
  "dis+1003_20_bd=off:cond=on:flr=on:gsp=input_only:nwc=2.5:sd=5:spo=on:ssfp=10000:ssnc=none:urr=on_9",
  "dis+1010_50_bd=preordered:bsr=on:gsp=input_only:sio=off:spl=backtracking_278",
  "dis+3_1024_br=off:cond=fast:nicw=on:ptb=off:ss=included:sos=all:sp=occurrence:urr=on_1159",
  "dis+4_4:1_nicw=on:sgt=10:sac=on:sio=off:ssnc=none:sp=reverse_arity_37",
  "lrs-1003_128_cond=fast:drc=off:fsr=off:spo=on:ssac=none:sser=off:ssfq=1.4:stl=120:updr=off_253",
  "dis+1004_128_bsr=unit_only:ep=on:fde=unused:nwc=3:ptb=off_51",
  "ins-1010_1_ecs=on:gs=on:igbrr=0.5:urr=on_240",
  "dis+1004_28_ptb=off:sd=5:st=5.0:ssac=none:ssfp=1000:ssfq=1.4:sfv=off_438",
  "lrs+10_16_bd=off:br=off:fde=unused:nwc=2.5:sd=3:ssec=off:ssac=ground_53",
  "dis-11_40_fde=unused:nicw=on:ssec=off:sac=on:sp=reverse_arity_1181",
  "ott+1_1_br=off:fde=unused:gsp=input_only:lcm=reverse:st=3.0:sac=on:sio=off:sscc=on:ssnc=all:sp=reverse_arity_44",
  "lrs-1004_50_bs=off:bsr=on:flr=on:gsp=input_only:nicw=on:sgt=10:sos=all:sgo=on:ssnc=all_42",
  "ott-1003_64_bd=off:bs=off:nwc=1.5:ssec=off:sscc=on:ssac=ground:ssnc=all:urr=on_106",
  "dis+1_28_bs=unit_only:gsp=input_only:nicw=on:sd=5:sio=off:ssfq=1.2:updr=off_11",
  "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_99",
  "lrs-2_32_bsr=on:sd=10:ssec=off:sac=on:ssnc=all:sp=occurrence_1219",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_58",
  "lrs-2_6_br=off:ep=RS:nwc=10:sswsr=on:urr=on_278",
  "ott+1_5:1_ep=on:flr=on:fsr=off:ssec=off:sscc=model:ssfq=1.4:sfv=off:urr=on_982",
  "ins-1_12_gs=on:igwr=on:lcm=predicate:sd=1:ss=axioms:sagn=off:ssac=ground:ssnc=none:sp=occurrence_159",
  "dis+1003_2:3_br=off:ecs=on:gsp=input_only:lcm=reverse:sos=all_32",
  "dis+1010_3_gsp=input_only:gs=on:nicw=on:sd=1:sac=on:swb=on_35",
  "ott+1004_14_bms=on:bsr=unit_only:gsp=input_only:ssnc=all:sfv=off_620",
  "ott+1010_5_sd=3:spo=on:sfv=off:updr=off_48",
  "dis-1003_40_br=off:flr=on:fde=none:sio=off:spl=sat_822",
  "lrs-10_2:1_drc=off:fsr=off:ptb=off:sgt=10:ss=axioms_48",
  "dis+1010_14_bd=preordered:ep=RST:flr=on:gs=on:lcm=predicate:nwc=1:nicw=on:ptb=off:sgt=20:urr=on_1003",
  "dis+11_1_ep=RSTC:flr=on:gsp=input_only:nwc=3:spo=on:sscc=model:sp=reverse_arity:updr=off_833",
  "ott-1_3_bd=off:drc=off:ep=on:sagn=off_54",
};

// FEQ, any other mask (11 codes).
const char* const feqLeaf18[] = {
  "ott+1010_2:3_cond=fast:ep=on:flr=on:fsr=off:nwc=5:nicw=on:sagn=off:sac=on:ssac=ground:sp=occurrence_232",
  "ott+1002_5:1_bs=on:br=off:fsr=off:nicw=on:ptb=off:sos=all:sscc=model:ssac=ground:ssfq=1.0:ssnc=none_128",
  "lrs-1002_7_bsr=on:br=off:gs=on:nwc=3:sgt=10:ss=included:sac=on:sio=off:sp=occurrence_945",
  "ins-1003_3_bs=on:ep=RS:fde=unused:igrp=200:nwc=4:sd=3:ss=included:st=1.2:ssec=off:ssnc=all_114",
  "dis+1004_2:1_bs=off:drc=off:ep=RS:gs=on:sd=2:ssec=off:ssnc=all:sp=occurrence:urr=on_99",
  "dis-10_3:1_fde=unused:nicw=on:sac=on:sio=off:sser=off_17",
  "ott+1002_64_fsr=off:gsp=input_only:ssec=off:sser=off_49",
  "dis+1004_5_br=off:ep=on:flr=on:gs=on:lcm=predicate:nwc=3:ssec=off:spl=off:updr=off_17",
  "dis+1003_20_bd=off:cond=on:flr=on:gsp=input_only:nwc=2.5:sd=5:spo=on:ssfp=10000:ssnc=none:urr=on_197",
  "dis+1003_5_bd=off:bsr=on:drc=off:ep=R:sd=1:ss=included:ssec=off:sser=off:ssfq=2.0_257",
  "dis+4_4:1_nicw=on:sgt=10:sac=on:sio=off:ssnc=none:sp=reverse_arity_42",
};

// FNE, any mask but 0 (7 codes).
const char* const fneLeaf1[] = {
  "ott+11_4_bs=off:nwc=1.2:nicw=on:ptb=off:sd=10:ss=axioms:st=2.0:sos=all:sac=on:sio=off:spo=on:spl=sat:ssfp=1000:ssfq=1.4:ssnc=none:updr=off_43",
  "ott-1010_1024_bs=off:drc=off:fde=none:nwc=2:sos=on_100",
  "dis+10_7_bd=off:bs=off:cond=fast:drc=off:ep=R:flr=on:fde=none:nwc=10:nicw=on:ptb=off:ssec=off:sswn=on:sd=10:ss=included:st=1.5:spo=on:spl=backtracking_272",
  "tab+10_1_bms=on:sd=3:ss=axioms:st=1.2:sio=off:tbsr=off:tgawr=1/32:tglr=1/10:tipr=off:tlawr=3/1_47",
  "ott+11_14_bs=off:drc=off:ep=RS:flr=on:fde=none:lcm=reverse:nwc=1.2:ptb=off:ssec=off:sio=off:spo=on_69",
  "dis-1002_2:3_bd=off:bs=off:cond=fast:drc=off:fde=none:nwc=3:nicw=on:ptb=off:ssec=off:sac=on:sgo=on:sio=off:spl=backtracking_280",
  "dis+11_64_bs=off:cond=fast:gs=on:nwc=3:nicw=on:ptb=off:ss=axioms:st=1.2:sac=on:spl=sat:sser=off:ssfp=1000:ssfq=1.2:ssnc=none_88",
};

// FNE, mask 0, more than 400 atoms (8 codes).
const char* const fneLeaf2[] = {
  "dis+1011_7_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sos=all:sio=off:spo=on:spl=sat:ssfq=1.4:ssnc=none:updr=off_524",
  "ott+1_10_bs=off:bsr=unit_only:fsr=off:gsp=input_only:nwc=2.5:ptb=off:ssec=off_3",
  "dis+3_7_bs=off:bms=on:cond=fast:ecs=on:fsr=off:lcm=reverse:nwc=1.1:ssec=off_1068",
  "ott-1010_10_lcm=predicate:sgt=5:st=5.0:sser=off:sp=reverse_arity:sfv=off:swb=on:updr=off_11",
  "lrs-11_32_fsr=off:sd=1:spo=on:updr=off_24",
  "dis+1010_10_bs=off:nwc=1.1:ptb=off:ssec=off:sio=off_807",
  "tab+10_1_spl=off:tfsr=off:tgawr=4/1:tglr=1/20:tipr=off:tlawr=8/1_335",
  "ott+11_14_bs=off:drc=off:ep=RS:flr=on:fde=none:lcm=reverse:nwc=1.2:ptb=off:ssec=off:sio=off:spo=on_32",
};

// FNE, mask 0, at most 400 atoms (10 codes).
const char* const fneLeaf3[] = {
  "ott-1010_1024_bs=off:drc=off:fde=none:nwc=2:sos=on_37",
  "dis+1011_64_bs=off:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=sat_142",
  "ins-2_2:3_bd=off:br=off:gs=on:igrpq=1.3:swb=on:urr=on_17",
  "dis-1_1024_cond=fast:gs=on:nicw=on:sio=off:ssac=none:ssfp=10000:sp=occurrence:urr=on_230",
  "ott-1010_128_bs=off:cond=on:nwc=1.3:ssec=off:urr=on_12",
  "ott+1_40_bsr=on:cond=fast:gs=on:nwc=1.5:ptb=off:ssec=off:sio=off:spo=on:spl=sat:urr=on_36",
  "ott-4_2_bsr=unit_only:fsr=off:nicw=on:ptb=off:ss=included:st=3.0:ssac=ground:sp=occurrence_95",
  "dis+1004_6_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sagn=off:spl=backtracking_27",
  "dis-1002_4_bs=off:bsr=unit_only:gsp=input_only:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:spl=sat:urr=on:updr=off_191",
  "dis+1011_7_bs=off:cond=on:fsr=off:gs=on:nwc=1:ptb=off:ssec=off:sos=all:spl=sat_47",
};

// EPR, any mask and atom count (8 codes).
const char* const eprLeaf1[] = {
  "ott+3_3_br=off:flr=on:ss=included:sac=on:spo=on:spl=off_255",
  "dis+4_28_flr=on:fsr=off:sio=off:sscc=model:urr=on_84",
  "dis+1010_32_ss=axioms:updr=off_821",
  "dis+1_8:1_bs=on:ep=R:fsr=off:lcm=predicate:sd=3:st=2.0:sagn=off:spl=sat:ssfq=1.0_51",
  "lrs-10_4_nwc=5:ptb=off:sac=on:ssac=ground:stl=120_7",
  "ott+1010_2:3_drc=off:ssec=off:ssfq=1.2:urr=on:updr=off_579",
  "ins-4_50_bsr=unit_only:cond=fast:fsr=off:ptb=off:sd=1:sos=all:ssfp=100000_45",
  "dis+11_2_cond=fast:fsr=off:fde=unused:nwc=1.3:nicw=on:sgt=5:ssec=off:ssfp=4000:urr=on_12",
};

// UEQ, mask 0x2, at most 18 atoms (7 codes).
const char* const ueqLeaf1[] = {
  "dis+1011_12_bs=on:cond=on:gsp=input_only:st=2.0:spl=off_40",
  "dis-1_40_fde=none:gs=on:sac=on:sio=off:spl=backtracking:ssnc=none:urr=on_929",
  "ott+1010_1024_br=off:flr=on:sac=on:ssfq=2.0_41",
  "ott-1_32_nwc=1.2:sgt=20:ssec=off:sac=on:ssnc=all:urr=on:updr=off_1160",
  "ott+4_28_bd=off:bs=on:lcm=reverse_20",
  "lrs-1010_8_ep=RS:nwc=1:ptb=off:sd=3:sgt=20:sos=on:sp=occurrence:sfv=off_257",
  "ins-11_50_fde=unused:igrpq=1.1:nicw=on:ptb=off:sac=on:ssfq=1.0:sp=occurrence:updr=off_24",
};

// UEQ, mask 0x2, more than 18 atoms (4 codes).
const char* const ueqLeaf2[] = {
  "ott+1004_2:3_fde=unused:spl=off:sfv=off_30",
  "dis-4_3:1_bsr=on:flr=on:fde=unused:sd=2:sac=on:sio=off:ssac=none:sser=off:ssfq=2.0_194",
  "dis+1011_16_bsr=on:fde=none:ss=included_167",
  "ott-1003_5:1_gs=on:sd=3:sos=on:ssfq=1.0:swb=on_37",
};

// UEQ, mask 0, at most 11 atoms (4 codes).
const char* const ueqLeaf3[] = {
  "ott+4_28_bd=off:bs=on:lcm=reverse_50",
  "ott-4_5_cond=fast:flr=on:nwc=1.1:sgt=5_8",
  "lrs-11_16_bd=off:ep=RSTC:ss=included:ssec=off:sos=all:sser=off:stl=90:sfv=off:urr=on_159",
  "ins-1004_3:1_bsr=unit_only:gsp=input_only:gs=on:igrr=1/64:ptb=off:ssac=none:ssfp=40000:sp=occurrence_17",
};

// UEQ, mask 0, more than 11 atoms (5 codes).
const char* const ueqLeaf4[] = {
  "ott+1004_2:3_fde=unused:spl=off:sfv=off_47",
  "dis-3_128_drc=off:flr=on:gs=on:nwc=1.5:sswsr=on:st=1.5:sp=occurrence:sfv=off_211",
  "dis+1011_16_bsr=on:fde=none:ss=included_53",
  "ott+10_2:3_ep=R:sos=on_184",
  "ott-1003_12_ecs=on:ep=on:sos=on:sser=off_280",
};

// UEQ, any other mask (4 codes).
const char* const ueqLeaf5[] = {
  "ott+4_28_bd=off:bs=on:lcm=reverse_729",
  "lrs-1004_3_bs=on:flr=on:fsr=off:ptb=off:sscc=model:updr=off_12",
  "ins-11_24_cond=fast:fsr=off:ptb=off:sgt=5:ssac=ground:sfv=off_34",
  "ott-1004_20_cond=on:lcm=reverse:nicw=on:sgt=10:sser=off:sfv=off_616",
};

// Tried after the leaf list on NEQ problems (68 codes).
const char* const neqList[] = {
  "ott+2_28_bsr=on:gsp=input_only:sgt=20:ss=included:sos=all:spo=on:ssnc=none:urr=on_300",
  "ott+1003_12_br=off:nicw=on:spo=on:ssac=none:ssfq=2.0:sp=reverse_arity:sfv=off_100",
  "dis+1004_2:3_bs=on:gsp=input_only:sswn=on:sgt=20:sac=on:spl=off:sscc=model_200",
  "ott+11_16_bsr=on:br=off:gsp=input_only:gs=on:sswsr=on:sd=10:sos=on:sser=off:ssfp=4000_400",
  "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_1800",
  "dis+4_40_bs=off:flr=on:sgt=20:st=2.0:sser=off:swb=on_100",
  "ott+10_64_bd=preordered:ep=R:gsp=input_only:lcm=predicate:nicw=on:ptb=off:sgt=20:st=1.5:ssac=ground_300",
  "lrs-4_8:1_bd=off:ep=RST:lcm=reverse:nicw=on:sswn=on_400",
  "dis+1003_28_bs=unit_only:br=off:ptb=off:sac=on:sser=off:sp=reverse_arity:sfv=off:urr=on_600",
  "dis+1003_8_bs=unit_only:br=off:cond=fast:ss=included:sio=off:sp=reverse_arity_300",
  "dis+1011_128_bs=unit_only:cond=fast:lcm=reverse:nwc=3:ptb=off:ssec=off:sos=on:spl=sat:sfv=off_300",
  "ott+1004_4_gsp=input_only:spl=off:ssfp=100000:swb=on:updr=off_300",
  "dis+4_4:1_gs=on:ptb=off:sscc=model:urr=on_300",
  "dis+10_4:1_bsr=on:br=off:gsp=input_only:gs=on:nwc=3:spo=on:ssfq=1.0:ssnc=all_400",
  "ott+1003_28_bs=off:bsr=on:fsr=off:lcm=predicate:ss=axioms:sac=on:sio=off:spl=off_200",
  "dis-1002_2:1_bs=off:drc=off:ep=on:fde=none:gsp=input_only:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=all:sp=occurrence_300",
  "ott-1004_1024_bd=preordered:sd=10:ss=axioms:sio=off_300",
  "dis+1004_5_cond=on:flr=on:nwc=2.5:ptb=off:sd=3:sgt=20:st=1.5:sac=on:ssfp=100000:urr=on_300",
  "ott+10_10_bs=off:flr=on:ssec=off:sfv=off_300",
  "lrs+2_3:1_bsr=on:ecs=on:lcm=predicate:st=2.0:sac=on:sfv=off_1500",
  "dis+11_5:1_bs=off:drc=off:lcm=predicate:nwc=1.1:ptb=off:ssec=off:sos=all:sgo=on:sio=off:spo=on:spl=sat:sp=occurrence_1500",
  "ott+1011_6_bs=off:drc=off:ep=on:fde=none:nwc=1.1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spo=on:spl=sat_300",
  "dis+10_14_bs=off:cond=fast:drc=off:gs=on:nwc=2.5:nicw=on:sd=1:ss=axioms:st=3.0:sac=on:spo=on:sp=occurrence_300",
  "dis+1011_28_bs=off:cond=fast:drc=off:gs=on:nwc=1.1:ptb=off:ssec=off:spl=sat_300",
  "dis+3_2:3_bsr=unit_only:lcm=reverse:st=2.0:ssec=off:sac=on:sfv=off_300",
  "ott+11_1_bsr=on:drc=off:gsp=input_only:ss=axioms:sio=off:sscc=on:ssfp=100000:updr=off_300",
  "dis+10_50_bs=off:sd=1:spo=on:spl=sat:ssac=none_300",
  "ott+10_50_flr=on:ssec=off:sac=on:sscc=on:ssfq=1.4:sfv=off_300",
  "ott+10_50_bs=off:br=off:cond=fast:drc=off:flr=on:gs=on:nwc=4:nicw=on:ptb=off:ssec=off:sio=off:spl=sat:ssfq=2.0:ssnc=all:sp=reverse_arity:urr=on_300",
  "ott+11_8_bd=off:bsr=on:br=off:drc=off:ep=on:gs=on:lcm=reverse:sac=on:sio=off_300",
  "dis-4_2:1_bd=off:bsr=on:flr=on:fsr=off:sos=all:sac=on:spo=on:spl=backtracking:updr=off_1800",
  "ott+4_4:1_bs=off:drc=off:lcm=reverse:sos=all:sio=off:spl=backtracking:ssfp=4000_300",
  "ott+1003_2:3_bd=preordered:br=off:sd=5:sgt=20:ssec=off:sscc=on:ssac=ground:sser=off:ssfp=1000_600",
  "lrs-1003_12_br=off:ep=RSTC:sio=off:stl=150:sfv=off:urr=on_300",
  "dis+1004_3:1_br=off:gsp=input_only:lcm=predicate:sd=3:sio=off:updr=off_200",
  "dis+10_5:1_flr=on:gs=on:ssec=off:updr=off_300",
  "ott+1003_16_bms=on:fde=none:gsp=input_only:nicw=on:sgt=5:spl=sat:ssac=none:urr=on:updr=off_300",
  "dis+1011_3:2_flr=on:fde=none:gs=on:sgt=20:st=2.0:ssec=off:sser=off:ssfp=1000:sfv=off_300",
  "dis+3_8:1_gs=on:ss=axioms:sac=on:sio=off:spl=backtracking:ssnc=none_300",
  "ott-4_4:1_bs=unit_only:bsr=unit_only:cond=fast:drc=off:gs=on:sgt=10:sio=off:spl=backtracking:sser=off_300",
  "ott+1004_12_bd=preordered:bsr=on:ecs=on:fsr=off:nwc=5:ss=axioms:sac=on:ssfq=1.4:ssnc=none:urr=on_1800",
  "dis+1004_14_ecs=on:ep=RS:gsp=input_only:sac=on_300",
  "ott+4_40_bd=off:ep=on:fde=none:nwc=1.7:sd=5:sac=on:sio=off:sser=off:ssfp=4000:ssfq=1.2_300",
  "lrs+2_3_fde=unused:lcm=predicate:sio=off:stl=30_300",
  "dis+11_4_ep=on:fde=none:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sos=on:spo=on:spl=sat_300",
  "dis-4_2:3_cond=on:sd=2:st=1.2:ssec=off:ssfp=10000_900",
  "dis+4_5:1_bsr=on:nicw=on:sgt=20:ssec=off:sac=on:sscc=model:ssnc=none:sp=occurrence:urr=on_300",
  "ott+3_40_flr=on:sd=3:sgt=10:sio=off:sscc=on:sser=off:ssnc=none:sp=occurrence_300",
  "ott+1_24_br=off:cond=on:fde=unused:gs=on:sd=5:sgt=20:sac=on:sscc=model:swb=on:updr=off_600",
  "dis+1010_5_ptb=off:ss=included:ssac=ground_300",
  "lrs-2_2:1_ep=RSTC:lcm=predicate:spo=on:sp=reverse_arity_300",
  "ott+1003_2:1_gs=on:sgt=10:st=2.0:sagn=off:sac=on:sser=off_400",
  "dis+1004_5:1_fsr=off:lcm=reverse:sd=10:sos=all:spo=on:sser=off:ssfq=2.0_300",
  "ott-1004_32_flr=on:nwc=2:ptb=off:sgt=10:ssfp=4000_900",
  "dis+1011_24_cond=fast:drc=off:nwc=10:nicw=on:ptb=off:ssec=off:spl=sat_300",
  "lrs+1004_3:2_br=off:ptb=off:ss=included:ssfp=40000:ssfq=1.0:ssnc=none:sp=reverse_arity_300",
  "dis+1011_7_bs=off:drc=off:ep=RS:fde=none:gsp=input_only:nwc=10:ptb=off:ssec=off:spl=sat:sser=off:ssfp=40000:ssfq=1.2:ssnc=none_300",
  "ott+10_8:1_cond=on:flr=on:gs=on:sgt=10:ssec=off:sser=off:sp=occurrence_400",
  "dis+2_2_bs=unit_only:nicw=on:spl=backtracking:sser=off_1200",
  "dis+1010_12_bms=on:bs=off:br=off:sd=5:sos=all:spl=backtracking:sscc=on:ssac=none:sp=occurrence_300",
  "dis+11_24_bs=off:cond=on:drc=off:ep=on:gsp=input_only:lcm=predicate:nwc=1.7:ptb=off:ssec=off:spl=sat:sp=reverse_arity_300",
  "dis-1010_5_bs=off:bsr=unit_only:cond=fast:ep=on:gsp=input_only:lcm=reverse:nwc=1:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=backtracking:sp=occurrence_600",
  "ott+1002_1_bd=preordered:fde=unused:ptb=off:ssfq=2.0_300",
  "dis+3_128_bsr=unit_only:ep=on:sd=10:ssfp=4000:swb=on_300",
  "ott+1_2_ep=RS:st=2.0:sio=off:sp=reverse_arity:sfv=off:urr=on_300",
  "dis+1011_10_bd=preordered:bsr=unit_only:sd=1:spo=on:ssfq=1.2_300",
  "dis-2_1024_br=off:ss=axioms:spo=on:ssfp=100000:urr=on:updr=off_200",
  "ott+1010_3_br=off:lcm=reverse:nwc=1.3:st=3.0:sio=off:spl=backtracking:sser=off:ssfp=100000:ssnc=all:sp=occurrence_900",
};

// Tried after the leaf list on HEQ, PEQ and EPR problems (41 codes).
const char* const heqPeqEprList[] = {
  "dis+11_2_cond=fast:fsr=off:fde=unused:nwc=1.3:nicw=on:sgt=5:ssec=off:ssfp=4000:urr=on_200",
  "dis+1004_2_bs=off:bsr=on:ep=RS:flr=on:nwc=1.3:nicw=on:ssec=off:sscc=model_300",
  "ott+1003_4:1_cond=fast:drc=off:lcm=predicate:ptb=off:sac=on:spl=backtracking:updr=off_300",
  "ott+1002_1_bd=off:cond=on:ssec=off:updr=off_300",
  "ott+1003_4:1_flr=on:gs=on:nicw=on:sgt=20:sos=all:spo=on:ssnc=all:updr=off_600",
  "dis+4_28_flr=on:fsr=off:sio=off:sscc=model:urr=on_300",
  "lrs-2_50_cond=on:ep=RSTC:fsr=off:sd=5:ssec=off:sscc=model:sser=off:ssfq=2.0_300",
  "dis+1010_8:1_ptb=off:sac=on:ssac=none:ssfp=4000:urr=on_600",
  "ott+3_3_br=off:flr=on:ss=included:sac=on:spo=on:spl=off_100",
  "ott-3_3_nwc=2:ssac=none:ssfp=10000:ssnc=all:swb=on_300",
  "ott+1002_20_br=off:lcm=predicate:nwc=1.1:sio=off_900",
  "lrs+1002_1024_bd=preordered:cond=on:nwc=4:nicw=on:ssec=off:ssac=ground:ssfq=1.2:sfv=off_300",
  "dis+10_2:1_fde=none:gs=on:sgt=10:st=5.0:ssec=off:spl=off:ssnc=none:urr=on_1800",
  "dis+1003_1024_bd=off:bs=on:ecs=on:fde=unused:gsp=input_only_1500",
  "dis+1010_32_ss=axioms:updr=off_1200",
  "ott+1002_8:1_flr=on:lcm=predicate:ptb=off:ssfp=10000_300",
  "dis-1003_20_fsr=off:ssec=off:sos=on:spl=backtracking:ssac=none:sfv=off_1200",
  "ott+1004_6_bs=unit_only:bsr=unit_only:cond=fast:sio=off:spl=off:ssfp=1000:updr=off_300",
  "ott+1_5:1_gsp=input_only:nwc=2:ptb=off:sgt=10_600",
  "dis+1004_5_drc=off:gs=on:sio=off:sser=off:ssfq=1.2:ssnc=none:urr=on_300",
  "dis+1_8:1_bs=on:ep=R:fsr=off:lcm=predicate:sd=3:st=2.0:sagn=off:spl=sat:ssfq=1.0_300",
  "ott+3_40_br=off:flr=on:sd=3:sgt=20:ssec=off:sser=off_300",
  "lrs-4_32_flr=on:nwc=3:ptb=off:sac=on:sscc=model:stl=30:sfv=off_300",
  "dis+1_64_br=off:lcm=predicate:nicw=on:st=5.0:ssec=off:spl=backtracking:sscc=model:sser=off:ssfp=1000:urr=on_300",
  "dis+1003_4:1_br=off:lcm=predicate:sos=all:sio=off:ssnc=none:sfv=off:urr=on_100",
  "ott-1003_5:1_bd=preordered:drc=off:nwc=3:ptb=off:ssac=none:ssfq=1.0:ssnc=all_600",
  "ott+2_16_bms=on:fde=unused:sgt=20:sp=occurrence_300",
  "lrs+1011_3:2_br=off:ep=R:gsp=input_only:ssec=off:sscc=model_300",
  "dis+11_5_bs=unit_only:cond=fast:drc=off:fsr=off:nicw=on:sd=5:sagn=off:spl=off:sser=off_300",
  "ott+1004_40_bms=on:cond=on:fde=none:lcm=predicate:sd=10:sac=on:ssfq=1.0:sfv=off_300",
  "dis-10_40_drc=off:gsp=input_only:gs=on:lcm=predicate:nwc=1.5:sd=1:ssec=off:sac=on_1800",
  "ott+2_2_bsr=unit_only:ss=axioms:ssec=off:sser=off:sfv=off_300",
  "lrs-1003_12_cond=on:flr=on:ptb=off:sd=10_600",
  "ott+1010_2:3_drc=off:ssec=off:ssfq=1.2:urr=on:updr=off_300",
  "dis+3_24_bsr=unit_only:ptb=off:sd=5:sac=on_600",
  "dis+1010_28_bs=on:bsr=on:flr=on:fsr=off:gs=on:lcm=reverse:sd=2:ssec=off:sscc=model:sp=occurrence_300",
  "ott-2_10_br=off:gsp=input_only:sd=1:sgt=10:sac=on:spo=on:ssnc=all_300",
  "lrs+1_128_bd=off:br=off:cond=on:lcm=predicate:spo=on:ssac=ground:ssnc=none_300",
  "dis+1_2:1_bs=unit_only:flr=on:sgt=20:sac=on:sio=off:sser=off:sp=reverse_arity:sfv=off_300",
  "ott-10_2:3_bd=off:bsr=on:flr=on:nwc=3:ss=included:spo=on:updr=off_100",
  "dis-1003_4_bs=unit_only:br=off:ssfq=1.0:swb=on_300",
};

// Tried after the leaf list on HNE and NNE problems (30 codes).
const char* const hneNneList[] = {
  "dis+1004_6_br=off:drc=off:gs=on:lcm=reverse:nicw=on:ptb=off:sp=reverse_arity_300",
  "ott+1004_20_cond=fast:gs=on:lcm=predicate:sswn=on:sgt=5:ss=axioms:sos=on:sac=on:sp=occurrence_900",
  "ott-11_2:1_bd=preordered:fsr=off:gs=on:ptb=off:sos=on:spl=sat:sscc=on:ssnc=none_300",
  "lrs-1004_28_gsp=input_only:gs=on:ptb=off:ss=included:sos=all:ssfp=4000_300",
  "dis+3_16_bd=off:drc=off:ecs=on:flr=on:lcm=predicate:nicw=on:sd=3:sos=on:sser=off:sfv=off_300",
  "dis+1011_3:1_fde=none:gsp=input_only:nwc=10:st=5.0:ssec=off_600",
  "ott-11_5:1_bd=off:cond=on:ss=axioms:st=3.0:ssec=off:sscc=on:ssac=none:sser=off_300",
  "ott-1010_5_gs=on:nicw=on:sd=5:ssec=off:sp=occurrence:sfv=off_900",
  "lrs+1010_16_br=off:fde=none:gs=on:nicw=on:sos=on:spo=on:spl=off:ssfp=4000:sp=reverse_arity_300",
  "lrs+1011_7_bsr=unit_only:br=off:ptb=off:sos=all:sfv=off_100",
  "ott+3_12_br=off:gs=on:sd=2:sio=off:spl=backtracking:sscc=model:sser=off_300",
  "dis-1003_6_drc=off:fde=none:sagn=off:spl=backtracking:sscc=on:sp=occurrence_600",
  "ott+3_4:1_br=off:drc=off:flr=on:sgt=10:sos=all:spo=on:ssac=none:sser=off:ssfq=1.0:sp=reverse_arity_300",
  "lrs-1_3:1_bd=off:bsr=unit_only:ep=RS:ptb=off:ssfp=40000_300",
  "dis+3_10_flr=on:nicw=on:sswn=on:ssac=ground:sp=reverse_arity:sfv=off_600",
  "ott-3_1_bsr=on:flr=on:ptb=off:st=1.5_100",
  "lrs+1010_8:1_bms=on:br=off:sos=on:sfv=off:urr=on_1500",
  "dis-3_3:1_gs=on:st=1.2:sac=on:sio=off:spl=off_600",
  "ott+1003_128_gs=on:ptb=off:sos=on:sac=on:sscc=on:sser=off:sp=occurrence:urr=on_1500",
  "lrs-11_8_bd=off:flr=on:nwc=2.5:nicw=on:sfv=off:swb=on_400",
  "dis+2_20_bsr=on:nicw=on:sgt=20:ss=axioms:ssec=off:sos=all:ssnc=all_300",
  "dis-1002_50_bd=off:br=off:nicw=on:sgt=20:ssec=off:spl=off:sp=occurrence_300",
  "dis+2_1024_fsr=off:ptb=off:ssac=none:ssnc=all_300",
  "ott-3_1024_bsr=on:ep=RST:gsp=input_only:gs=on:ss=axioms:spo=on:ssfp=100000:ssfq=1.0:sfv=off_600",
  "ott+1004_2:1_bd=off:fsr=off:gs=on:ss=axioms:sos=all:spo=on:sscc=on:sser=off:updr=off_300",
  "dis+1003_8_br=off:ep=RS:gsp=input_only:sd=5:st=1.5:ssec=off:ssac=none:ssfq=1.2:ssnc=all:sp=occurrence_300",
  "ott+1010_50_bd=off:drc=off:lcm=reverse:ptb=off:sser=off:ssfp=4000:urr=on_300",
  "ott+3_3:2_bd=off:flr=on:sd=5:sgo=on:spl=sat:ssfq=1.0:sfv=off:updr=off_300",
  "dis+1_50_lcm=predicate:ptb=off:sd=10:sgt=20:ss=axioms:sscc=on:ssac=ground:ssfp=10000_300",
  "ott+1011_2_fsr=off:lcm=predicate:ssec=off:sfv=off_1500",
};

// Tried after the leaf list on FEQ problems (125 codes).
const char* const feqList[] = {
  "lrs+10_5:1_gs=on:sgt=5:spo=on:sscc=on_600",
  "dis-1004_12_flr=on:sd=3:spo=on:sscc=model:ssfq=1.0_300",
  "dis+1002_12_bs=off:br=off:gs=on:nwc=1.3:ss=axioms:ssec=off:spl=sat:sp=occurrence_1800",
  "dis+2_24_ptb=off:sd=1:sac=on:sser=off:ssfp=10000:sfv=off_1800",
  "ott+1002_64_fsr=off:gsp=input_only:ssec=off:sser=off_300",
  "dis+11_1_ep=RSTC:flr=on:gsp=input_only:nwc=3:spo=on:sscc=model:sp=reverse_arity:updr=off_400",
  "dis+1002_6_lcm=predicate:nwc=10:sgt=5:swb=on_300",
  "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_1500",
  "lrs-10_2:1_drc=off:fsr=off:ptb=off:sgt=10:ss=axioms_300",
  "ott+11_4_fsr=off:sgt=5:sos=all:sio=off_300",
  "lrs-11_64_cond=on:spo=on:sser=off:ssfp=40000:stl=120_300",
  "dis+10_7_gs=on:nicw=on:sos=on:sac=on:sio=off:updr=off_900",
  "dis+2_64_drc=off:ecs=on:flr=on:gs=on:sgt=10:spl=backtracking:sser=off:ssfq=1.2:sfv=off:urr=on_900",
  "ott+3_40_bd=preordered:bms=on:st=1.2:sac=on:sscc=on:ssnc=all:sp=occurrence:sfv=off:urr=on_300",
  "dis+1004_28_br=off:st=1.5:ssec=off:sscc=on:ssac=ground:ssfp=100000:sp=reverse_arity:updr=off_300",
  "ott-4_3_fsr=off:ss=axioms:spo=on:updr=off_1800",
  "dis+1004_5_br=off:ep=on:flr=on:gs=on:lcm=predicate:nwc=3:ssec=off:spl=off:updr=off_1800",
  "ott+2_3_bd=off:br=off:nwc=4:ptb=off_300",
  "lrs+11_32_bd=off:gsp=input_only:nwc=2.5:sd=2:ssec=off:spl=sat:ssfq=1.0:sp=reverse_arity:urr=on_300",
  "dis+1_20_gsp=input_only:nicw=on:ssec=off:sser=off_300",
  "ott+1_5:1_ep=on:flr=on:fsr=off:ssec=off:sscc=model:ssfq=1.4:sfv=off:urr=on_300",
  "ott+3_28_bd=off:flr=on:gsp=input_only:nwc=2:sgt=20:sagn=off:sac=on:urr=on_300",
  "dis+1010_3_gsp=input_only:gs=on:nicw=on:sd=1:sac=on:swb=on_1200",
  "dis-10_14_ptb=off:st=1.5:sac=on:ssnc=none_300",
  "ott+3_2:1_cond=fast:gsp=input_only:gs=on:sio=off_300",
  "dis+1003_10_gsp=input_only:lcm=reverse:sgt=20:spo=on:spl=sat:sser=off:ssfp=40000:urr=on_300",
  "ott-1003_6_bsr=on:fde=unused:nwc=1.5:ssec=off:sp=occurrence_300",
  "ott+3_128_ep=on:sd=10:st=1.2:ssec=off:sser=off:ssfp=4000_300",
  "lrs+4_3_sd=3:ss=included:st=2.0:ssec=off:sscc=on_600",
  "lrs-1004_50_bs=off:bsr=on:flr=on:gsp=input_only:nicw=on:sgt=10:sos=all:sgo=on:ssnc=all_600",
  "dis+1_2:3_fsr=off:fde=unused:sagn=off:sac=on_400",
  "dis+1002_5:1_bs=off:fsr=off:ssec=off:ssac=ground:urr=on_300",
  "ott+1010_5_sd=3:spo=on:sfv=off:updr=off_300",
  "dis-1_5:1_bs=unit_only:bsr=on:lcm=reverse:sd=10:ssec=off:sscc=on:sser=off:sp=reverse_arity:sfv=off_300",
  "dis+1004_50_br=off:lcm=predicate:ssec=off:sp=occurrence_300",
  "ott+3_24_drc=off:gs=on:sagn=off:sp=reverse_arity:sfv=off_300",
  "dis+1_10_bd=off:bsr=on:cond=on:drc=off:lcm=reverse:nwc=1.2:sswsr=on:ssfp=40000:sp=occurrence:updr=off_300",
  "dis+1003_3_bs=off:sd=5:sagn=off:ssfq=1.0:updr=off_1200",
  "dis+1003_20_bd=off:cond=on:flr=on:gsp=input_only:nwc=2.5:sd=5:spo=on:ssfp=10000:ssnc=none:urr=on_300",
  "ott+3_3:2_bd=off:ssec=off:ssac=none:sser=off:ssfp=40000:urr=on_400",
  "ott+3_8_bs=on:cond=on:drc=off:fsr=off:lcm=predicate:st=2.0:sac=on:spo=on:spl=off:ssac=ground_300",
  "dis+3_16_br=off:ep=RS:flr=on:lcm=reverse:nicw=on:ptb=off:sd=3:sgt=10_600",
  "ott-4_7_bd=preordered:flr=on:nwc=3:nicw=on:ssec=off:ssac=ground:ssnc=all_400",
  "ott+2_4:1_bd=preordered:nicw=on:sswsr=on:sac=on:ssfq=1.4:ssnc=none:updr=off_300",
  "lrs+1010_8:1_drc=off:gsp=input_only:ptb=off:sd=1:ss=included:st=5.0:sp=occurrence_300",
  "dis+1011_50_br=off:flr=on:st=1.2:ssec=off:sos=all:sac=on:spl=backtracking:sscc=model:sfv=off_300",
  "ott+1002_14_sac=on:sio=off:sscc=on:ssnc=all:sp=occurrence:urr=on_300",
  "dis-11_3:2_bs=on:cond=on:lcm=reverse:nicw=on:ssec=off:ssnc=all:urr=on:updr=off_300",
  "lrs-1_2:3_bd=off:flr=on:fsr=off:ptb=off:spl=backtracking:sscc=model_300",
  "dis+3_6_cond=fast:nwc=2:ss=included:st=3.0:spo=on:ssfq=1.2:ssnc=all_300",
  "ott+1_8_bsr=unit_only:br=off:drc=off:fsr=off:fde=unused:sd=5:spo=on:ssfq=1.4:sp=reverse_arity_300",
  "dis+1003_24_br=off:ep=RSTC:flr=on:st=1.2:sio=off:urr=on_300",
  "ott+1003_12_drc=off:nicw=on:sd=1:st=1.5:sos=all:sac=on:sio=off:sp=occurrence_300",
  "lrs-2_6_br=off:ep=RS:nwc=10:sswsr=on:urr=on_300",
  "ott-2_14_gs=on:ptb=off:ss=included:ssfq=1.0:sfv=off_300",
  "dis+1004_12_bd=preordered:flr=on:fde=none:sgo=on_300",
  "dis+11_3:2_bs=off:fde=unused:gs=on:sio=off_600",
  "dis+3_16_drc=off:nicw=on:sagn=off:ssac=none_400",
  "dis+1002_8_bs=unit_only:bsr=unit_only:cond=on:fde=unused:gsp=input_only:sos=on:sio=off:sscc=model_900",
  "dis+1004_128_bsr=unit_only:ep=on:fde=unused:nwc=3:ptb=off_300",
  "lrs+1004_1_cond=on:flr=on:fde=none:sos=on:spo=on:ssac=none:sser=off_300",
  "dis+4_40_drc=off:flr=on:sswn=on:ssnc=all:sfv=off:updr=off_300",
  "dis+1010_24_nicw=on:sac=on:sio=off:ssnc=all:updr=off_300",
  "ott+1011_1_bs=unit_only:nicw=on:sd=5:sgt=20:sos=all:sio=off:ssnc=none:updr=off_300",
  "dis+11_8_gs=on:lcm=predicate:ss=axioms:swb=on_300",
  "ott-1002_24_bs=unit_only:br=off:cond=fast:ssec=off:sos=on:ssfp=4000_300",
  "ott+1010_2:3_cond=fast:ep=on:flr=on:fsr=off:nwc=5:nicw=on:sagn=off:sac=on:ssac=ground:sp=occurrence_300",
  "dis+1002_3:1_bsr=on:br=off:fde=unused:nwc=2.5:nicw=on:ssec=off:sac=on:ssfq=1.0_1800",
  "lrs+1002_2_bsr=on:br=off:fsr=off:lcm=reverse:nwc=1.7:ssec=off:sac=on:spl=sat:sfv=off_300",
  "dis-1010_8:1_bd=off:cond=fast:fsr=off:gsp=input_only:nwc=1.5:sd=10:ssec=off:ssac=ground:ssnc=none_1200",
  "dis-1004_1_bd=off:drc=off:ep=RS:gsp=input_only:sio=off:ssac=ground:ssfq=2.0:ssnc=all_1800",
  "ott+11_4_flr=on:gs=on:nwc=3:sgo=on:ssfq=1.4:ssnc=all_600",
  "dis+3_1024_br=off:cond=fast:nicw=on:ptb=off:ss=included:sos=all:sp=occurrence:urr=on_300",
  "lrs-1_7_ep=RST:flr=on:fsr=off:lcm=predicate:sswn=on:ssac=ground:sfv=off_1800",
  "ott+4_3_cond=fast:gsp=input_only:nicw=on:sswn=on:sscc=model:ssfq=1.2_300",
  "ott+1002_24_cond=on:flr=on:fsr=off:fde=unused:nicw=on:ptb=off:sos=all:urr=on:updr=off_300",
  "dis+4_2_br=off:flr=on:ptb=off:sos=on:ssfp=1000_1500",
  "ott-10_7_ep=on:nwc=3:ptb=off:st=2.0_600",
  "lrs+2_2_ep=R:sos=all:sac=on:sio=off:spl=sat:sscc=on:ssfq=1.0:sfv=off:updr=off_300",
  "dis+1004_2_bms=on:drc=off:fsr=off:ss=axioms:sser=off:ssfp=1000:sfv=off_300",
  "dis+1004_28_ptb=off:sd=5:st=5.0:ssac=none:ssfp=1000:ssfq=1.4:sfv=off_300",
  "ott+1002_128_gsp=input_only:ptb=off:ss=axioms:st=3.0:sac=on:spl=off:ssnc=all:sfv=off:updr=off_200",
  "dis+1_8_ep=RST:fde=unused:gsp=input_only:ptb=off:ss=axioms:spl=sat_300",
  "dis-11_128_gs=on:nicw=on:spo=on:ssfp=10000_400",
  "ott+1004_14_bms=on:bsr=unit_only:gsp=input_only:ssnc=all:sfv=off_100",
  "dis+1010_14_bd=preordered:ep=RST:flr=on:gs=on:lcm=predicate:nwc=1:nicw=on:ptb=off:sgt=20:urr=on_300",
  "dis+3_3:2_br=off:cond=on:gsp=input_only:ptb=off:ss=included:sac=on:sser=off_300",
  "dis+1010_50_bd=preordered:bsr=on:gsp=input_only:sio=off:spl=backtracking_300",
  "ott+3_50_lcm=reverse:ptb=off:sfv=off_900",
  "dis+3_3:1_bms=on:flr=on:fsr=off:gs=on:sac=on:sscc=model_300",
  "ott+1003_10_bs=off:fde=none:gs=on:nicw=on:sd=10:st=1.5:spo=on:ssac=ground:ssfq=2.0:updr=off_600",
  "ott+2_16_cond=fast:fsr=off:ss=axioms:ssec=off:ssac=ground:ssfp=4000:urr=on_300",
  "lrs-1002_64_ss=included:sio=off:sp=reverse_arity:stl=120_300",
  "dis+2_64_bsr=unit_only:ep=on:sos=all:spo=on:urr=on_300",
  "dis+2_12_bd=off:gs=on:nwc=1.2:spl=backtracking_300",
  "ott+1010_7_bs=unit_only:ep=on:nicw=on:sswn=on:sos=all:sscc=model_300",
  "lrs-3_10_gs=on:ssec=off:sac=on:ssfp=100000:sp=occurrence:sfv=off:updr=off_1500",
  "dis+1004_3_bs=unit_only:drc=off:flr=on:ss=included:sio=off:ssfq=2.0:sfv=off_300",
  "dis+2_3_bd=preordered:gsp=input_only:sd=2:ssec=off:updr=off_900",
  "dis+1010_7_gs=on:nwc=2.5:sswsr=on:urr=on_1800",
  "ott+1_1_br=off:fde=unused:gsp=input_only:lcm=reverse:st=3.0:sac=on:sio=off:sscc=on:ssnc=all:sp=reverse_arity_600",
  "ott+1_2:1_flr=on:fsr=off:sd=1:ss=included:ssec=off:sfv=off_300",
  "dis+1_28_bs=unit_only:gsp=input_only:nicw=on:sd=5:sio=off:ssfq=1.2:updr=off_300",
  "ott+4_3:1_fsr=off:nwc=1.5:ptb=off:sp=reverse_arity_100",
  "dis+4_4:1_bd=off:br=off:ep=R:fsr=off:gsp=input_only:lcm=predicate:ptb=off:sfv=off_1800",
  "ott+1003_14_gsp=input_only:nicw=on:ss=axioms:ssec=off:ssnc=none:sp=reverse_arity:sfv=off:updr=off_300",
  "dis+1003_5_bd=off:bsr=on:drc=off:ep=R:sd=1:ss=included:ssec=off:sser=off:ssfq=2.0_1500",
  "dis+4_4:1_nicw=on:sgt=10:sac=on:sio=off:ssnc=none:sp=reverse_arity_900",
  "ott+1002_5:1_bs=on:br=off:fsr=off:nicw=on:ptb=off:sos=all:sscc=model:ssac=ground:ssfq=1.0:ssnc=none_600",
  "dis+2_128_bd=preordered:cond=fast:flr=on:gsp=input_only:gs=on:nwc=1.7:ssec=off:sac=on:ssnc=none_300",
  "ott+4_3:2_fsr=off:ptb=off:sgt=5:sos=on:sser=off_300",
  "ott-1010_3:2_ep=on:ptb=off:ss=included:st=3.0:sos=all:sscc=model:ssnc=none:updr=off_300",
  "dis+1011_3:2_bs=unit_only:gsp=input_only:gs=on:ptb=off:sos=on:sscc=on:ssfq=1.0:ssnc=all:sp=occurrence:urr=on_300",
  "dis+1003_2:3_br=off:ecs=on:gsp=input_only:lcm=reverse:sos=all_900",
  "ott+1003_14_bms=on:bs=on:gsp=input_only:nwc=1.5:sd=2:ssfq=1.2:ssnc=none:urr=on:updr=off_300",
  "ott-1003_2:1_ep=RST:ssec=off:sfv=off:urr=on_300",
  "lrs+10_16_bd=off:br=off:fde=unused:nwc=2.5:sd=3:ssec=off:ssac=ground_600",
  "dis+10_7_bsr=on:ptb=off:sgt=10:spl=sat:sscc=model_300",
  "lrs+1010_16_ecs=on:sgt=5:sos=all:sser=off:ssfp=40000:stl=150:sfv=off_600",
  "ott+3_2:1_ep=RST:gsp=input_only:sd=3:sos=all:sac=on:sio=off:sscc=on:sfv=off_300",
  "dis-10_50_bd=off:cond=on:ep=RSTC:fsr=off:nicw=on:sgt=20:sac=on:sio=off:ssnc=all_600",
  "ott+11_24_drc=off:ssec=off:sac=on:spl=sat_200",
  "dis+1002_64_fde=none:gs=on:sgo=on:ssfp=100000:updr=off_200",
  "dis+4_3_nwc=1.7:ptb=off:spl=backtracking:sser=off:sfv=off_400",
  "dis+1004_2:1_bs=off:drc=off:ep=RS:gs=on:sd=2:ssec=off:ssnc=all:sp=occurrence:urr=on_600",
};

// Tried after the leaf list on FNE problems (21 codes).
const char* const fneList[] = {
  "dis-1002_2:3_bd=off:bs=off:cond=fast:drc=off:fde=none:nwc=3:nicw=on:ptb=off:ssec=off:sac=on:sgo=on:sio=off:spl=backtracking_300",
  "dis-1002_4_bs=off:bsr=unit_only:gsp=input_only:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:spl=sat:urr=on:updr=off_300",
  "dis+11_64_bs=off:cond=fast:gs=on:nwc=3:nicw=on:ptb=off:ss=axioms:st=1.2:sac=on:spl=sat:sser=off:ssfp=1000:ssfq=1.2:ssnc=none_100",
  "dis+11_40_bs=off:bsr=on:cond=on:fsr=off:lcm=reverse:nwc=2.5:ptb=off:ssec=off:sio=off:spl=sat:updr=off_300",
  "ins+1011_128_bs=off:cond=fast:gs=on:igbrr=0.3:igrr=1/64:igrpq=1.3:igwr=on:nwc=5:ptb=off:sos=all:sio=off:spl=off_300",
  "dis+10_7_bd=off:bs=off:cond=fast:drc=off:ep=R:flr=on:fde=none:nwc=10:nicw=on:ptb=off:ssec=off:sswn=on:sd=10:ss=included:st=1.5:spo=on:spl=backtracking_300",
  "dis+1011_64_bs=off:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=sat_300",
  "dis+3_7_bs=off:bms=on:cond=fast:ecs=on:fsr=off:lcm=reverse:nwc=1.1:ssec=off_300",
  "ott-1010_1024_bs=off:drc=off:fde=none:nwc=2:sos=on_300",
  "ott+10_2:1_bs=off:bsr=on:cond=fast:lcm=predicate:nwc=1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spl=sat:sp=occurrence:urr=on_300",
  "dis+1004_6_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sagn=off:spl=backtracking_300",
  "ott+1_10_bs=off:bsr=unit_only:fsr=off:gsp=input_only:nwc=2.5:ptb=off:ssec=off_600",
  "tab+10_1_bms=on:sd=3:ss=axioms:st=1.2:sio=off:tbsr=off:tgawr=1/32:tglr=1/10:tipr=off:tlawr=3/1_100",
  "ott+1_40_bsr=on:cond=fast:gs=on:nwc=1.5:ptb=off:ssec=off:sio=off:spo=on:spl=sat:urr=on_300",
  "ott+10_4_bs=off:gsp=input_only:gs=on:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sp=occurrence:urr=on_300",
  "ott+11_14_bs=off:drc=off:ep=RS:flr=on:fde=none:lcm=reverse:nwc=1.2:ptb=off:ssec=off:sio=off:spo=on_300",
  "dis+1010_10_bs=off:nwc=1.1:ptb=off:ssec=off:sio=off_300",
  "dis+1011_7_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sos=all:sio=off:spo=on:spl=sat:ssfq=1.4:ssnc=none:updr=off_300",
  "tab+10_1_spl=off:tfsr=off:tgawr=4/1:tglr=1/20:tipr=off:tlawr=8/1_300",
  "dis+1011_7_bs=off:cond=on:fsr=off:gs=on:nwc=1:ptb=off:ssec=off:sos=all:spl=sat_300",
  "ott-1010_128_bs=off:cond=on:nwc=1.3:ssec=off:urr=on_600",
};

// Tried after the leaf list on UEQ problems (18 codes).
const char* const ueqList[] = {
  "dis-3_2:1_bsr=on:ssnc=none_300",
  "ott+1004_7_bs=off:drc=off:nicw=on:st=1.5:ssfq=1.2_300",
  "dis-10_4:1_bs=on:fde=unused:gsp=input_only:nicw=on_100",
  "dis+1004_20_flr=on:nicw=on:sd=10:ssac=none_300",
  "dis+1011_12_bs=on:cond=on:gsp=input_only:st=2.0:spl=off_300",
  "dis+1011_16_bsr=on:fde=none:ss=included_1500",
  "dis-1010_5:1_st=1.5:sac=on:urr=on_300",
  "ott+4_8:1_ep=on:nwc=1.2:ssfp=10000_300",
  "ott+4_28_bd=off:bs=on:lcm=reverse_600",
  "lrs-2_4:1_flr=on:stl=90:sfv=off:urr=on_300",
  "ott-4_5_cond=fast:flr=on:nwc=1.1:sgt=5_300",
  "dis+4_2:1_nwc=1.7:st=1.5:spl=backtracking:sfv=off_100",
  "ott-1010_8_gs=on:lcm=predicate_300",
  "ott+10_2:3_ep=R:sos=on_300",
  "ott+1010_4_drc=off:flr=on:sgt=20:ssnc=none_300",
  "ott-1004_20_cond=on:lcm=reverse:nicw=on:sgt=10:sser=off:sfv=off_200",
  "ott+1004_2:3_fde=unused:spl=off:sfv=off_300",
  "ott+1010_1024_br=off:flr=on:sac=on:ssfq=2.0_300",
};

// A view of one code table: the address of its first entry and the number of entries. It owns
// nothing, and copying it copies just these two values. The tables it points to are constants at
// namespace scope and live as long as the program, so the leaf functions can return a CodeList by
// value and the caller can keep it without thinking about lifetime. A view of an array local to a
// function would dangle once that function returned.
struct CodeList {
  // Neither the entries nor their characters can be changed through this pointer, but the pointer
  // itself can be set anew; getStrategy() depends on that when it replaces its empty start value
  // with a table. It is null only together with size 0, so code that walks the table must go by
  // size and not test the pointer.
  const char* const* codes;
  // Counts codes, not characters or bytes. The tables have no closing null entry, so this number
  // is the only thing that tells a reader where a table ends; a value that is too large would make
  // pushReversed() read beyond the array.
  unsigned size;
};

// Takes the table by reference to an array, so the compiler deduces N from the table's own
// definition. Adding or removing a code in a table therefore changes its size everywhere without a
// second number to keep in step. A plain pointer does not match the parameter, which rules out
// passing a table whose length has been lost.
template<unsigned N>
constexpr CodeList list(const char* const (&codes)[N])
{
  // The array turns into a pointer to its first entry here, and its length survives only as N. For
  // ueqLeaf3, which has four codes, the result is the address of ueqLeaf3[0] and size 4. No string
  // is copied at this point; that happens later, in pushReversed().
  return CodeList{codes, N};
}

// The neutral value for "nothing to try". Its size of 0 keeps the loop of pushReversed() from
// running at all, so the null pointer is never followed. getStrategy() starts both of its lists
// from it, so a category without a branch of its own needs no special handling.
const CodeList NO_CODES = {nullptr, 0};

// Chooses the leaf for NEQ problems from the mask, and for one mask also from the atom count. The
// result is a view of a constant table and never an empty one, because the default branch takes
// whatever the named masks leave over.
CodeList neqLeaf(unsigned mask, unsigned atoms)
{
  // The mask is compared as a whole number and not tested bit by bit. A problem with one more bit
  // set than a label has does not match that label: 0x20003 has its own branch, whereas 0x20002 or
  // 0x2000b would run into the default. The order of the labels does not matter, and naming the
  // same mask twice does not compile.
  switch (mask) {
  // Bits 0, 1 and 17 set and all others of the low 32 clear. The atom count plays no part in this
  // branch, so a problem with ten atoms and one with a million get the same codes.
  case 0x20003:
    // A leaf of mostly short runs: its 17 times add up to 949 deciseconds, so a problem that none
    // of them solves passes on to the category list after at most about 95 seconds of run time, if
    // every run keeps its full slice.
    return list(neqLeaf1);
  // Differs from the previous label only in bit 17, yet leads to other tables. This is the one NEQ
  // mask whose codes depend on the size of the problem.
  case 0x3:
    // The limit itself belongs to the smaller side: 2499 atoms give neqLeaf3 with 26 codes, 2500
    // atoms give neqLeaf2 with 15. The two tables overlap only in part, and a code found in both
    // may carry different times, such as the one that starts with "dis+2_2_", which has 1016
    // deciseconds in neqLeaf2 and 235 in neqLeaf3.
    return atoms > 2499 ? list(neqLeaf2) : list(neqLeaf3);
  // Needs bits 0, 1, 2 and 17 together. The same low bits without bit 17, mask 0x7, are not listed
  // and end in the default branch.
  case 0x20007:
    // Some of these codes also stand in neqLeaf1 with other times: the one that starts with
    // "dis+1011_24_" gets 197 deciseconds here and 14 there. A time belongs to the pair of code
    // and leaf, so changing it in one table leaves the other tables as they were.
    return list(neqLeaf4);
  // Only bit 0 set. With 29 codes this is the longest of the NEQ leaves, and its first code alone
  // may take 1184 deciseconds, close to two minutes, before the second one gets its turn.
  case 0x1:
    // The order of the entries is the order of the attempts, so moving a line in this table
    // changes which code a problem meets first even though the set of codes stays the same.
    return list(neqLeaf5);
  // Takes all remaining masks, among them 0, 0x2, 0x7 and 0x20001. Several of these have branches
  // of their own in feqLeaf(), so a mask must not be carried over from one category to another:
  // the same number leads to unrelated tables there.
  default:
    // A mask that is to get its own codes needs a new table above and a new label here; until then
    // it shares these 14 codes with all other unlisted masks.
    return list(neqLeaf6);
  }
}

// Turns three values of the property into an ordered stack of codes: the category picks a branch,
// the branch picks a leaf by mask and atom count, and leaf and category list are then stacked. The
// choice is fixed, so equal values give the same stack every time. The codes are copied into the
// stack as strings, hence a later change of the property does not alter what was filled in here.
// No time limit is looked at; slices are worked out elsewhere from the number at the end of each
// code.
CodeList heqLeaf(unsigned mask)
{
  // Matches whole masks. HEQ has only two listed values, so nearly every combination of bits, 0x1
  // and 0x3 included, goes to the default. The function takes no atom count because none of its
  // leaves is split by size.
  switch (mask) {
  // Bit 1 alone. A problem with bit 1 and any other low bit set, such as 0x2002, does not come
  // here.
  case 0x2:
    // Four codes with 74, 683, 419 and 269 deciseconds, 1445 in total, so the leaf is used up
    // after about two and a half minutes at full slices. All four return in the category list,
    // some of them with more time: the second has 1800 deciseconds there.
    return list(heqLeaf1);
  // No bit set in the low 32. Since the caller has already cut off the higher bits, a property
  // that has only higher bits set arrives here as well.
  case 0:
    // The two long runs, 840 and 1056 deciseconds, come first in this table, and the two short
    // ones, 3 and 53, last. The lists are not sorted by time, so nothing should assume that quick
    // attempts come early.
    return list(heqLeaf2);
  // Every combination of bits other than exactly 0x2 and 0, which is why this table is the longest
  // of the three.
  default:
    // Shares its first code with heqLeaf1 but gives it 205 instead of 74 deciseconds. The texts
    // differ in that last number, so a search for a complete code string finds only one of the two
    // places.
    return list(heqLeaf3);
  }
}

// Chooses the leaf for PEQ problems. Only mask 0 looks at the atom count; for the others the
// parameter has no influence on the result.
CodeList peqLeaf(unsigned mask, unsigned atoms)
{
  // Four outcomes by exact mask, one of them split by size, which makes five tables in all. Each
  // path returns at once, so no branch can run on into the next.
  switch (mask) {
  // Exactly bit 0. For PEQ this value has a table of its own, whereas heqLeaf() has no label for
  // it, although the two categories share the list that follows the leaf.
  case 0x1:
    // Opens with a run of 1149 deciseconds. The same code also stands in the shared category list
    // with 1200, so a problem that it does not solve here can meet it again there; nothing removes
    // such repeats.
    return list(peqLeaf1);
  // Exactly bit 1; with bit 0 set as well the mask is 0x3 and falls to the default.
  case 0x2:
    // Four codes with 788 deciseconds together, of which the first takes 647. If that one fails,
    // the other three are over within about 14 seconds.
    return list(peqLeaf2);
  // The only value here for which the atom count is read, so the limit in the next line has no
  // meaning for other masks.
  case 0:
    // Fifteen atoms still count as small: 15 gives peqLeaf3 with 3 codes, 16 gives peqLeaf4 with
    // 7. One code, ending in "_132", stands in both tables, so a new time for it has to be entered
    // twice if both sizes are meant to get it.
    return atoms <= 15 ? list(peqLeaf3) : list(peqLeaf4);
  // Masks with bits 0 and 1 both set, or with any higher one of the 32 bits set, for example 0x3
  // or 0x20001.
  default:
    // The shortest of the longer waits in this function: 58, 49, 23 and 389 deciseconds, 519 in
    // total, so the shared category list takes over after less than a minute.
    return list(peqLeaf5);
  }
}

// Chooses the leaf for HNE problems. The mask is tested first and the size only after a match, so
// the limit of six atoms applies to one mask alone.
CodeList hneLeaf(unsigned mask, unsigned atoms)
{
  // Bit 13 and nothing else. This is a comparison, not a test whether the bit is set: 0x2001 also
  // has bit 13 but goes to the last return. Writing it with "&" would move such problems to other
  // tables.
  if (mask == 0x2000) {
    // Six atoms give hneLeaf1, which has 4 codes, and seven give hneLeaf2, which has 10. The code
    // that starts with "dis+1_50_" is in both, with 162 deciseconds for the small problems and 77
    // for the larger ones.
    return atoms <= 6 ? list(hneLeaf1) : list(hneLeaf2);
  }
  // Reached by every mask other than 0x2000, so also by 0, and for any number of atoms. Its eight
  // codes add up to 2310 deciseconds, of which the third alone may use 1109.
  return list(hneLeaf3);
}

// Chooses the leaf for NNE problems by the mask alone. Like the other leaf functions it returns a
// table for every possible mask, so an NNE problem never depends on the category list for its
// first code.
CodeList nneLeaf(unsigned mask)
{
  // Bit 15 alone selects nneLeaf1; with one more bit, as in 0x8001, or with none at all, the
  // result is nneLeaf2. The first table starts with a few very short runs of 36, 3, 1 and 1
  // deciseconds, whereas the second starts with one of 968.
  return mask == 0x8000 ? list(nneLeaf1) : list(nneLeaf2);
}

// Chooses the leaf for FEQ problems, the most finely divided category with 18 tables. Masks are
// matched exactly and six of them are split further by atom count, one into five ranges. What
// matches no label is sorted once more by the numeric value of the mask.
CodeList feqLeaf(unsigned mask, unsigned atoms)
{
  // Labels of two kinds meet here: small masks without bit 17, and masks that have bit 17 together
  // with some of the lowest four bits. The labels stand in no numeric order, so before adding a
  // mask, look through all of them and through the range test in the default branch.
  switch (mask) {
  // Only bit 0 set. The same mask with bit 17 added is 0x20001, which has a branch and a size
  // limit of its own further down.
  case 0x1:
    // A limit of two million atoms: exactly 2000000 still gives the 17 codes of feqLeaf1, and one
    // more gives feqLeaf2. That table holds a single code with 1179 deciseconds, so a problem of
    // that size goes on to the category list after one run of at most about two minutes.
    return atoms <= 2000000 ? list(feqLeaf1) : list(feqLeaf2);
  // Only bit 1 set; size matters here too, but at a much lower limit than for the mask before.
  case 0x2:
    // 19 atoms select feqLeaf3 and 20 select feqLeaf4. The code that starts with "dis+1002_6_"
    // appears in both, with 52 deciseconds for the small problems and 30 for the larger ones.
    return atoms <= 19 ? list(feqLeaf3) : list(feqLeaf4);
  // Bits 0 to 3 and bit 17. The size tests below go from the largest limit down, and each one
  // relies on the tests before it having failed. Putting the test for 20000 first would catch
  // every larger problem too and leave feqLeaf5 and feqLeaf6 without any.
  case 0x2000f:
    // The limit is exclusive: 240001 atoms are needed, and exactly 240000 go on to the next test.
    if (atoms > 240000) {
      // The leaf for the largest problems of this mask, with no upper bound. As this returns, the
      // tests below see only problems with at most 240000 atoms.
      return list(feqLeaf5);
    }
    // Covers 140001 to 240000 atoms, as larger counts have already left. A problem with 150000
    // atoms fails the first test, passes this one and gets feqLeaf6.
    if (atoms > 140000) {
      // Its first code may run for 994 deciseconds, while the other fifteen have at most 275 each.
      // Most of the variety in this leaf is thus tried only after that one long run.
      return list(feqLeaf6);
    }
    // Covers 20001 to 140000 atoms. Exactly 140000 belongs here, because the test above it asks
    // for more than that number.
    if (atoms > 20000) {
      // With 28 codes this is the longest of the five tables for this mask; several of them may
      // take more than 70 seconds, the first one 1255 deciseconds.
      return list(feqLeaf7);
    }
    // At most 20000 atoms remain at this point. Up to 5000 give feqLeaf8, and 5001 to 20000 give
    // feqLeaf9. The numbers of the tables thus do not follow size all the way: going up in atoms,
    // the order is 8, 9, 7, 6, 5.
    return atoms <= 5000 ? list(feqLeaf8) : list(feqLeaf9);
  // None of the low 32 bits set. Higher bits may still be set in the property, since they were
  // masked out before the call.
  case 0:
    // Here the test asks for the larger side first, unlike in most other branches: 71 atoms give
    // feqLeaf10 and 70 give feqLeaf11. Take care when copying this line to another mask, because
    // the order of the two tables goes with the direction of the comparison.
    return atoms > 70 ? list(feqLeaf10) : list(feqLeaf11);
  // Bits 0, 1 and 17. NEQ has a branch for the same number, but without a size limit and with
  // other codes.
  case 0x20003:
    // 3000 atoms give feqLeaf12 with 29 codes, and 3001 give feqLeaf13 with 13. The step at the
    // limit is abrupt: one atom more changes nearly the whole sequence, so two problems that look
    // alike can run through different codes.
    return atoms <= 3000 ? list(feqLeaf12) : list(feqLeaf13);
  // Bits 0 and 17. No other function here has a label for this mask; in the remaining categories
  // it is treated as unlisted.
  case 0x20001:
    // Up to 200 atoms give 19 codes, more give feqLeaf15 with 59, the longest leaf of all.
    // Together with the 125 codes of the FEQ list, a problem with 201 atoms starts with 184 codes
    // on its stack.
    return atoms <= 200 ? list(feqLeaf14) : list(feqLeaf15);
  // Bit 17 alone. This label has no statement of its own and runs on into the next one, so both
  // masks end at the same return; a statement put between the two labels would apply to this mask
  // only.
  case 0x20000:
  // Bits 0, 3 and 17. The masks that lie between the two labels in value are not included: 0x20001
  // and 0x20003 have their own branches, and 0x20002 falls to the default.
  case 0x20009:
    // The 17 codes are used at every size, as no atom count is looked at for these two masks.
    // Giving one of them a table of its own means separating the labels first.
    return list(feqLeaf16);
  // Masks without a label, which for FEQ still fall into two groups with different tables.
  default:
    // Sorts by the value of the mask. As 0, 0x1 and 0x2 have labels above, the upper bound is what
    // decides here: a mask that uses only the lowest eight bits, from 0x3 to 0xff, gets feqLeaf17,
    // and one with any higher bit gets feqLeaf18. So 0xff leads to the first table, while 0x100
    // and 0x20005 lead to the second. A new label above takes its mask out of this range test.
    return mask >= 0x3 && mask <= 0xff ? list(feqLeaf17) : list(feqLeaf18);
  }
}

// Chooses the leaf for FNE problems. Here 0 is the special mask and all others are treated alike,
// the reverse of HNE and NNE, where one nonzero mask is singled out.
CodeList fneLeaf(unsigned mask, unsigned atoms)
{
  // Any bit among the low 32 is enough, whichever it is. The test must come before the one for
  // size, because the atom limit below is meant for mask 0 only.
  if (mask != 0) {
    // These seven codes are used for small and large problems alike and add up to 899 deciseconds,
    // a minute and a half at full slices.
    return list(fneLeaf1);
  }
  // Only mask 0 gets this far. 401 atoms give fneLeaf2 and 400 give fneLeaf3. The large problems
  // get the longer runs: 2804 deciseconds in total against 834 for the small ones, although
  // fneLeaf3 has two codes more.
  return atoms > 400 ? list(fneLeaf2) : list(fneLeaf3);
}

// Chooses the leaf for UEQ problems. Both listed masks are split by size, each at a limit of its
// own, so a limit cannot be changed for one mask by editing the line of the other.
CodeList ueqLeaf(unsigned mask, unsigned atoms)
{
  // Two labels and a default give five tables, and for the default the atom count is not used.
  // Masks such as 0x1 and 0x3 are not listed and go there.
  switch (mask) {
  // Bit 1 alone, the same number that HEQ, PEQ and FEQ also single out, though each of them
  // attaches other tables to it.
  case 0x2:
    // 18 atoms give ueqLeaf1 and 19 give ueqLeaf2. The first may take 2471 deciseconds in total
    // and the second only 428, so here it is the smaller problems that stay longer with their
    // leaf.
    return atoms <= 18 ? list(ueqLeaf1) : list(ueqLeaf2);
  // The limits below are in atoms, as everywhere in this file, and not in clauses or units.
  case 0:
    // 11 atoms give ueqLeaf3, 12 give ueqLeaf4. The four codes of the first add up to 234
    // deciseconds, so a small problem that they do not solve reaches the category list within half
    // a minute, and the first code of that list has 300 deciseconds on its own.
    return atoms <= 11 ? list(ueqLeaf3) : list(ueqLeaf4);
  // A leaf is returned here too, so every UEQ problem has some codes of its own ahead of the
  // category list.
  default:
    // Starts with a code that two other UEQ leaves also hold, but with 729 deciseconds instead of
    // their 20 and 50. The category list has it once more with 600.
    return list(ueqLeaf5);
  }
}

// Puts a table onto the stack so that its first entry comes off first. A stack returns the last
// pushed item first, so the table has to be walked from its end to its start. What is already on
// the stack stays below and comes off only after the whole table, and this is how two tables can
// be joined: push the one to be tried later first.
void pushReversed(const CodeList& codes, Lib::Stack<vstring>& strategies)
{
  // Tests i and then lowers it, so the body sees size - 1 down to 0. For three codes the pushes
  // are entries 2, 1, 0. The form is needed because i is unsigned: a loop with the condition i >=
  // 0 would never end. With size 0 the test fails at once and no entry is read, which is what
  // makes NO_CODES usable here.
  for (unsigned i = codes.size; i-- > 0;) {
    // Makes a string of its own for each entry, so the stack does not refer to the constant table,
    // and whoever takes a code off may change it or hand it on freely. The text goes in unchanged,
    // with its time still at the end.
    strategies.push(vstring(codes.codes[i]));
  }
}

} // namespace

void CMZRMode::getStrategy(Shell::Property& property, Lib::Stack<vstring>& strategies)
{
  // Held as an unsigned number for the switch below. The compiler then does not check that every
  // category of Shell::Property has a label, so a category added there would compile without a
  // warning and end in the default branch.
  unsigned category = static_cast<unsigned>(property.category());
  // Keeps bits 0 to 31 and drops the rest before the exact comparisons in the leaf functions.
  // Without this step, any higher bit would push a problem out of its branch: property bits
  // 0x100020003 become 0x20003 and still match. A property bit above 31 can therefore never
  // influence which codes are tried.
  unsigned mask = static_cast<unsigned>(property.props() & 0xffffffffull);
  // Read once here and used only as a size class by the leaf functions. It decides between tables
  // and nothing else; neither the number of runs nor their times are scaled by it.
  unsigned atoms = static_cast<unsigned>(property.atoms());

  // The start value counts: the default branch of the switch assigns nothing, so without it the
  // pushes at the end would work on values that were never set.
  CodeList leaf = NO_CODES;
  // Set by each labelled branch together with the leaf. The two are kept apart rather than pushed
  // inside the branches, so that the order of the pushes is written down in one place for all
  // categories.
  CodeList categoryList = NO_CODES;
  // Each branch sets both lists and then breaks. If a break were missing, the next category's
  // lists would overwrite the ones just chosen, and the problem would be tried with codes meant
  // for another kind.
  switch (category) {
  // Labels for the nine categories that have codes begin here. Each list that follows a leaf
  // depends on the category alone, so all problems of one category end with the same codes,
  // whatever their mask and size.
  case Shell::Property::NEQ:
    // The leaf function gets the mask already cut to 32 bits and does not check that again, so a
    // new caller would have to do the same.
    leaf = neqLeaf(mask, atoms);
    // 68 codes below the leaf. Many stand in the NEQ leaves too and are not filtered out: the
    // first code of neqLeaf1 gets 4 deciseconds there and 1800 in this list. Failing with the
    // short time does not rule out success with the long one, so the second attempt is no mere
    // repeat.
    categoryList = list(neqList);
    break;
  // HEQ is one of three categories that end with the same list; only the leaf tells them apart.
  case Shell::Property::HEQ:
    // Called without the atom count, so two HEQ problems with the same mask get the same stack
    // whatever their size.
    leaf = heqLeaf(mask);
    // An edit to this list reaches HEQ, PEQ and EPR problems at once. To change the later attempts
    // of just one of them, give that category a list of its own and assign it in its branch.
    categoryList = list(heqPeqEprList);
    break;
  // Passes the size on, but heed that it matters only when the mask is 0.
  case Shell::Property::PEQ:
    // At mask 0 with 15 atoms this gives three codes, so with the 41 of the shared list the stack
    // holds 44. One atom more gives 7 and 41, which makes 48.
    leaf = peqLeaf(mask, atoms);
    // The first code of this list, with 200 deciseconds, is reached only when every code of the
    // leaf has been taken off the stack without solving the problem.
    categoryList = list(heqPeqEprList);
    break;
  // Mask 0x2000 is the value that counts for HNE; for every other mask the atom count passed here
  // is ignored.
  case Shell::Property::HNE:
    // For mask 0x2000 and 6 atoms the first code to come off the stack is the one that starts with
    // "ott-1010_5_", with 139 deciseconds, or 13.9 seconds.
    leaf = hneLeaf(mask, atoms);
    // The 30 codes here are shared with NNE, so a change made for HNE problems also changes what
    // NNE problems try after their leaf.
    categoryList = list(hneNneList);
    break;
  // The special mask differs from that of HNE, 0x8000 against 0x2000, although the two categories
  // go on with the same list.
  case Shell::Property::NNE:
    // Takes the mask only. With 0x8000 the leaf has 7 codes and the stack ends up with 37; with
    // any other mask it has 11 and the stack 41.
    leaf = nneLeaf(mask);
    // A few codes of the NNE leaves come back in this list with more time. The third code of
    // nneLeaf1 has a single decisecond there and 1500 here.
    categoryList = list(hneNneList);
    break;
  // The category with the most tables and the longest list. Between 126 and 184 codes are stacked
  // for one problem, depending on mask and size.
  case Shell::Property::FEQ:
    // Both values matter here more than in any other category. As an example, mask 0x2000f with
    // 18000 atoms is past none of the three upper limits but above 5000, so it gets feqLeaf9.
    leaf = feqLeaf(mask, atoms);
    // 125 codes, most of them with 300 deciseconds or more. Used in full by one run after the
    // other, they would take well over an hour, so under a tight time limit the lower part of this
    // list may never be reached and the order of its entries carries weight.
    categoryList = list(feqList);
    break;
  // The leaves and the list of this category are the only places with codes that begin with "tab".
  // No other category loses attempts to them.
  case Shell::Property::FNE:
    // At mask 0 with 400 atoms this gives 10 codes and, with the list, a stack of 31; any nonzero
    // mask gives 7 and a stack of 28.
    leaf = fneLeaf(mask, atoms);
    // The list is not shared, so edits to it stay within FNE.
    categoryList = list(fneList);
    break;
  // The only category that has no leaf function, because neither mask nor atom count makes a
  // difference for it.
  case Shell::Property::EPR:
    // Assigned directly, so every EPR problem starts with the same 8 codes. If EPR is ever to be
    // split by mask or size, this is the line to replace with a call like those of the other
    // branches.
    leaf = list(eprLeaf1);
    // With its fixed leaf this makes the stack the same for all EPR problems: 8 and 41 codes, 49
    // in total. Its first entry also closes the EPR leaf, so that code runs twice in a row, first
    // for up to 12 and then for up to 200 deciseconds.
    categoryList = list(heqPeqEprList);
    break;
  // The last category with a branch; a further one would be added after it, with a leaf and a list
  // set in the same way.
  case Shell::Property::UEQ:
    // As a trace, mask 0 with 12 atoms gives ueqLeaf4. Its five codes come off the stack first,
    // beginning with the one of 47 deciseconds, and the sixth to come off is the first entry of
    // ueqList, with 300.
    leaf = ueqLeaf(mask, atoms);
    // The shortest of the category lists, so a UEQ problem has the fewest codes to fall back on:
    // at most 7 from the leaf and 18 from here.
    categoryList = list(ueqList);
    break;
  // Any category without a label. Both lists keep their empty start value, both pushes below do
  // nothing, and the caller gets an empty stack rather than an error.
  default:
    // Leaving the switch instead of returning matters: the reset below still has to run, otherwise
    // codes left from an earlier call would remain for a problem they were not chosen for.
    break;
  }

  // Has to come before the pushes, as it would otherwise throw away what they added. It runs for
  // every category, so the result depends only on the property and never on what the caller passed
  // in; a second call with the same stack replaces the codes and does not add to them.
  strategies.reset();
  // The first code of the leaf ends on top.
  pushReversed(categoryList, strategies);
  // Pushed last so that it lies above the category list. Swapping the two calls would still
  // compile and give the same set of codes, but the codes picked for this kind of problem would
  // then wait until the whole general list had been tried, which for FEQ means 125 codes.
  pushReversed(leaf, strategies);
}

} // namespace CASC
