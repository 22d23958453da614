"""The fixed facts of the casc and casc_sat schedule lists: for every list its
length, its slice-time bounds (deciseconds) and the strings it must begin with.
bench/schedule_builder.py fills the rest of every list and writes
CASC/ScheduleLists.cpp; tests/unit/CASC checks the written lists against the
same facts."""

# name: (length, longest slice, shortest slice or None, fixed leading strings)
CASC_QUICK = {
    "C1": (17, 444, None, ["dis+10_2:3_fde=unused:lcm=predicate:nwc=1:sas=minisat:sos=all:sac=on:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none:sp=reverse_arity_12"]),
    "C2": (26, 211, None, ["dis+11_5:4_bd=off:cond=on:gs=on:gsssp=full:nwc=1:sas=minisat:sos=on:spl=off:sp=occurrence_3"]),
    "C3": (22, 294, None, ["dis+1010_4_bs=unit_only:cond=fast:fsr=off:fde=unused:nwc=1:sos=on:sdd=off:sfr=on:ssfp=10000:ssfq=2.0:sp=reverse_arity:updr=off_11"]),
    "C4": (14, 304, None, ["lrs+11_1_bd=off:bsr=unit_only:fsr=off:fde=unused:gs=on:gsaa=full_model:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=30:ssfp=10000:ssfq=1.1:smm=off:ssnc=none:sp=occurrence:updr=off_20"]),
    "C5": (9, 799, None, ["lrs+11_3_bsr=unit_only:er=known:fsr=off:fde=none:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sdd=large:smm=sco:ssnc=none_1"]),
    "C6": (1, 2277, None, ["lrs+10_3:1_bs=on:bsr=unit_only:gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:stl=240:spl=off:sp=reverse_arity:updr=off_2277"]),
    "C7": (12, 691, None, ["lrs+11_14_bs=unit_only:bsr=unit_only:cond=on:nwc=1:sas=minisat:stl=30:sdd=off:sser=off:ssfp=1000:ssfq=1.1:ssnc=none:sp=occurrence_18"]),
    "C8": (10, 888, None, ["dis+1002_5_gs=on:gsem=off:gsssp=full:lwlo=on:nwc=1:sas=minisat:sos=on:sac=on:sdd=large:sfr=on:ssfp=100000:ssfq=1.0:ssnc=none:sp=reverse_arity_1"]),
    "C9": (10, 495, None, ["lrs+11_3_cond=on:fsr=off:lcm=reverse:nwc=1:sas=minisat:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.4:ssnc=none:sp=occurrence_2"]),
    "C10": (2, 1218, None, ["dis+11_4_bsr=unit_only:cond=fast:fde=none:lwlo=on:nm=0:nwc=1.2:spl=off:sp=occurrence_1218",
                            "lrs+1011_4_cond=fast:gs=on:gsaa=from_current:gsem=off:gsssp=full:nwc=1:stl=90:sd=5:ss=axioms:st=3.0:sac=on:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.0:ssnc=none_693"]),
    "C11": (23, 282, None, ["lrs+1002_3_ep=RST:er=known:fsr=off:gs=on:gsaa=from_current:nwc=1:sas=minisat:stl=30:sd=2:ss=axioms:st=5.0:sos=on:sfr=on:ssfp=100000:ssfq=1.4:smm=sco:ssnc=none:sp=occurrence_51"]),
    "C12": (6, 926, None, ["dis+11_7_41"]),
    "C13": (12, 815, None, ["dis+11_7_3"]),
    "C14": (15, 1497, None, ["lrs+11_1_br=off:cond=on:er=known:fsr=off:fde=unused:nwc=1:stl=30:sac=on:sdd=off:sfr=on:ssfp=40000:ssfq=1.0:smm=off:ssnc=none:sp=occurrence:urr=on_11"]),
    "C15": (10, 1609, None, ["lrs+10_50_bd=off:bs=unit_only:bsr=on:cond=on:fsr=off:fde=unused:gs=on:gsem=on:nwc=1.3:nicw=on:stl=30:sos=all:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=occurrence_4"]),
    "C16": (14, 542, None, ["dis+1002_3_cond=fast:fsr=off:nwc=2.5:sd=3:ss=axioms:st=1.5:spl=off:updr=off_5"]),
    "C17": (7, 864, None, ["ott+10_8_bs=on:bsr=unit_only:cond=fast:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:lcm=reverse:nwc=1.3:sas=minisat:sac=on:sdd=off:sser=off:ssfp=4000:ssfq=1.0:ssnc=all_dependent:sp=reverse_arity_3"]),
    "C18": (29, 874, None, ["dis+11_5_bd=off:cond=fast:fde=unused:gs=on:gsem=on:lwlo=on:nwc=1:sos=on:sac=on:sdd=off:sser=off:sfr=on:ssfp=10000:ssfq=2.0:ssnc=none:sp=reverse_arity:urr=on_1"]),
    "C19": (28, 298, None, ["dis+1002_4_cond=fast:fde=unused:gsp=input_only:gs=on:gsem=on:nm=64:nwc=1:sas=minisat:sos=on:sscc=model:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:updr=off_3"]),
    "C20": (31, 767, None, ["ott+2_2_cond=fast:fsr=off:gs=on:nwc=1:sd=1:ss=axioms:st=2.0:sos=on:sac=on:sdd=large:sser=off:sfr=on:ssfp=4000:ssfq=1.4:ssnc=none:sp=reverse_arity:urr=on:updr=off_3"]),
    "C21": (24, 285, None, ["ott+1011_10_cond=fast:fde=none:gsp=input_only:gs=on:gsssp=full:nwc=1:sas=minisat:sd=3:ss=axioms:sos=all:spl=off:sp=occurrence:updr=off_10"]),
    "C22": (30, 294, None, ["lrs+1010_4_fde=unused:gs=on:gsem=off:nwc=1:stl=30:sd=2:ss=axioms:st=1.5:sos=on:sac=on:ssfp=40000:ssfq=1.2:smm=sco:ssnc=none:sp=reverse_arity:urr=on:updr=off_12"]),
    "C23": (20, 216, None, ["dis+10_3_br=off:cond=fast:fde=none:gs=on:gsem=on:gsssp=full:inw=on:nwc=1:sas=minisat:sos=all:sac=on:sdd=large:ssfp=100000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on_1"]),
    "C24": (52, 562, None, ["lrs+11_5:1_bd=off:gs=on:gsem=off:gsssp=full:nwc=1.3:sas=minisat:stl=30:sos=all:sac=on:ssac=none:sscc=model:sdd=large:ssfp=4000:ssfq=1.4:ssnc=none:sp=occurrence_3"]),
    "C25": (5, 480, None, ["dis+1011_40_bs=on:cond=on:gs=on:gsaa=from_current:nwc=1:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:updr=off_282"]),
    "C26": (4, 1192, None, ["lrs+1011_5_cond=fast:gs=on:nwc=2.5:stl=30:sd=3:ss=axioms:sdd=off:sfr=on:ssfp=100000:ssfq=1.0:smm=sco:ssnc=none:sp=occurrence_2"]),
    "C27": (20, 829, None, ["dis+11_7_16"]),
    "C28": (7, 506, None, ["fmb+10_1_sas=minisat_17"]),
    "C29": (3, 225, None, ["ott+2_5_cond=fast:er=filter:fde=none:nwc=1.5:nicw=on:sas=minisat:ssac=none:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:smm=off:sp=reverse_arity:updr=off_225",
                           "ins+11_1024_bd=off:br=off:cond=fast:fsr=off:fde=none:igbrr=0.9:igpr=on:igrr=1/16:igrp=4000:igrpq=2.0:igs=1004:igwr=on:nwc=1:spl=off:urr=on:dm=on_1",
                           "ott+3_5:1_ccuc=small_ones:fsr=off:lcm=predicate:nwc=1.1:sas=minisat:sscc=on:sdd=off:sser=off:ssfp=1000:ssfq=1.2:ssnc=none:sp=reverse_arity:urr=ec_only:updr=off_200"]),
    "C30": (13, 352, None, ["dis-1_4_bd=preordered:cond=fast:fde=none:gs=on:gsssp=full:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:ssfp=100000:ssfq=1.2:ssnc=none:sp=reverse_arity:updr=off_46"]),
    "C31": (6, 854, None, ["dis+11_7_63"]),
    "C32": (3, 1323, None, ["ott+11_4_bd=preordered:cond=on:fsr=off:nwc=1:sas=minisat:ssnc=none:sp=occurrence:updr=off_1323",
                            "ins+11_50_bd=preordered:br=off:fsr=off:fde=none:gs=on:gsem=off:igbrr=0.5:igpr=on:igrr=1/128:igrp=200:igs=1:igwr=on:nwc=1:spl=off:urr=on:dm=on_444",
                            "ins+10_1_igbrr=0.4:igrp=400:igrpq=2.0:igs=1003:nwc=1.5:spl=off:updr=off:dm=on_549"]),
    "C33": (9, 773, None, ["ott+10_40_fde=none:ins=3:nwc=1:spl=off:sp=reverse_arity_147"]),
    "C34": (5, 889, None, ["ott+10_2_bd=preordered:fde=none:ins=3:nwc=2:spl=off:sp=reverse_arity_521"]),
    "C35": (6, 960, None, ["lrs+10_5:4_ins=3:lwlo=on:nwc=1:stl=90:spl=off:sp=occurrence_162"]),
    "C36": (5, 310, None, ["dis+10_128_fde=unused:ins=3:nwc=2.5:spl=off:sp=occurrence_15"]),
}

CASC_FALLBACK = {
    "F1": (87, 2400, 300, ["dis+11_7_300"]),
    "F2": (134, 2400, 300, ["dis+11_7_300"]),
    "F3": (20, 1200, 300, ["dis+11_7_300"]),
    "F4": (24, 3000, 300, ["ott+11_5_bd=preordered:bsr=unit_only:cond=fast:fde=none:igrpq=1.0:nwc=1:sas=minisat:ssfp=10000:ssfq=1.2:smm=sco:ssnc=all_dependent:sp=occurrence:updr=off_300"]),
    "F5": (17, 1200, 300, ["lrs+10_5:4_ins=3:igrpq=1.0:lwlo=on:nwc=1:spl=off:sp=occurrence_900"]),
}

# The distinct strings of the casc table by algorithm.
CASC_COUNTS = {"dis": 284, "lrs": 304, "ott": 127, "ins": 63, "fmb": 3}

# Which category each casc list serves (for measurement).
CASC_CATEGORY = {
    **{f"C{i}": "NEQ" for i in (1, 2, 3)}, "C4": "HEQ", **{f"C{i}": "PEQ" for i in (5, 6, 7)},
    "C8": "HNE", "C9": "NNE", **{f"C{i}": "FEQ" for i in range(10, 25)},
    **{f"C{i}": "FNE" for i in (25, 26, 27)}, **{f"C{i}": "EPR" for i in range(28, 33)},
    **{f"C{i}": "UEQ" for i in range(33, 37)},
    "F1": "NEQ HEQ PEQ HNE NNE", "F2": "FEQ", "F3": "FNE", "F4": "EPR", "F5": "UEQ",
}

# casc_sat: S6..S10 are the casc lists C28..C32.
SAT_QUICK = {
    "S1": (2, 6000, None, ["dis+11_7_1", "fmb+10_1_sas=minisat_6000"]),
    "S2": (5, 6000, None, ["dis+10_3_cond=fast:fsr=off:gs=on:gsaa=full_model:gsssp=full:nwc=1:sac=on:sdd=large:sser=off:sfr=on:ssfp=10000:ssfq=1.2:ssnc=none:sp=occurrence_1"]),
    "S3": (6, 6000, None, ["dis-2_4_cond=on:nwc=1:sac=on:sdd=large:ssfp=40000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence_7"]),
    "S4": (7, 707, None, ["dis+11_5_cond=fast:er=known:fsr=off:fde=unused:gs=on:gsssp=full:nm=0:nwc=1:sas=minisat:sac=on:sdd=large:sser=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=occurrence_1"]),
    "S5": (4, 2046, None, ["dis+11_5_cond=fast:fsr=off:fde=none:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:sas=minisat:sdd=large:sfr=on:ssfp=100000:ssfq=2.0:updr=off_12"]),
    "S11": (3, 6000, None, ["dis+11_7_1", "fmb+10_1_fmbsr=1.3:nm=0:sas=minisat_2313", "fmb+10_1_sas=minisat_6000"]),
}
SAT_EPR = {"S6": "C28", "S7": "C29", "S8": "C30", "S9": "C31", "S10": "C32"}
SAT_CATEGORY = {"S1": "NEQ", "S2": "HEQ PEQ HNE NNE", "S3": "FEQ", "S4": "FEQ", "S5": "FNE",
                "S11": "UEQ", "SF": "any", "T": "FEQ"}
SAT_FALLBACK_FIRST = ["fmb+10_1_sas=minisat_3000", "dis+11_7_300"]
SAT_FALLBACK_LAST = "lrs+1_5_cond=fast:er=known:fde=unused:gs=on:gsem=on:gsssp=full:igrpq=1.0:nwc=3:sas=minisat:sser=off:ssfp=1000:ssfq=1.1:ssnc=none:sp=reverse_arity:updr=off_900"
SAT_FALLBACK = (20, 3000, 300)
# The one string that lists its options out of alphabetical order.
SAT_UNORDERED = "fmb+10_1_sas=minisat:nm=0:fmbsr=1.3_3000"
# The distinct strings of the SAT table (its own lists and the EPR lists) by algorithm.
SAT_COUNTS = {"dis": 29, "ins": 21, "ott": 15, "fmb": 8, "lrs": 2}

THEORY_FIRST = "lrs+1010_2:1_bd=off:bsr=unit_only:cond=fast:fde=none:gs=on:gsem=off:nm=0:nwc=2.5:stl=30:sac=on:sscc=model:sdd=off:ssfp=100000:ssfq=1.4:smm=off:ssnc=none:sp=reverse_arity:urr=on:updr=off_28"
THEORY_LAST = "ins+10_1_igbrr=0.6:igrpq=1.5:igs=1002:nwc=1:spl=off:sp=reverse_arity:tha=off:dm=on_562"
THEORY = (29, 562, 1)
THEORY_COUNTS = {"dis": 13, "lrs": 9, "ott": 5, "ins": 2}
# Where the theory strings also stand in the casc table: 18 in C23, the others in C11, C24 and C27.
THEORY_IN_C23 = 18

# The conventions every string keeps.
SELECTIONS = [1, 2, 3, 4, 10, 11, 1002, 1003, 1004, 1010, 1011, -1, -2, -3, -4, -10, -11]
RATIOS = ["1", "2", "3", "4", "5", "6", "7", "8", "10", "12", "14", "20", "24", "28", "32", "40", "50",
          "64", "128", "1024", "2:1", "2:3", "3:1", "3:2", "4:1", "5:1", "5:4", "8:1"]
VALUES = {
    "bd": ["off", "preordered"], "br": ["off"], "bs": ["on", "unit_only"], "bsr": ["on", "unit_only"],
    "ccuc": ["first", "small_ones"], "cond": ["fast", "on"], "dm": ["on"], "ep": ["R", "RS", "RST", "RSTC"],
    "er": ["filter", "known"], "fde": ["none", "unused"], "fmbsr": ["1.3"], "fsr": ["off"], "gs": ["on"],
    "gsaa": ["from_current", "full_model"], "gsem": ["off", "on"], "gsp": ["input_only"], "gsssp": ["full"],
    "igbrr": ["0.0"] + ["0.%d" % i for i in range(3, 10)] + ["1.0"], "igpr": ["on"],
    "igrp": ["100", "200", "400", "700", "1400", "2000", "4000"],
    "igrpq": ["1.0", "1.05", "1.1", "1.3", "1.5", "2.0"],
    "igrr": ["1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2"], "igs": ["1", "1002", "1003", "1004", "1010"],
    "igwr": ["on"], "ins": ["3"], "inst": ["on"], "inw": ["on"], "lcm": ["predicate", "reverse"], "lwlo": ["on"],
    "nicw": ["on"], "nm": ["0", "64", "1024"],
    "nwc": ["1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"], "sac": ["on"],
    "sas": ["minisat"], "sd": ["1", "2", "3", "4", "5", "7", "10"], "sdd": ["large", "off"], "sfr": ["on"],
    "smm": ["off", "sco"], "sos": ["all", "on"], "sp": ["occurrence", "reverse_arity"], "spl": ["off"],
    "ss": ["axioms"], "ssac": ["none"], "sscc": ["model", "on"], "sser": ["off"],
    "ssfp": ["1000", "4000", "10000", "40000", "100000"], "ssfq": ["1.0", "1.1", "1.2", "1.4", "2.0"],
    "ssnc": ["all", "all_dependent", "none"], "st": ["1.2", "1.5", "2.0", "3.0", "5.0"],
    "stl": ["30", "60", "90", "120", "210", "240"], "tha": ["off"], "thf": ["on"], "updr": ["off"],
    "urr": ["ec_only", "on"],
}
# Values only the SAT table uses besides these.
SAT_EXTRA_VALUES = {"igrpq": ["1.2"], "igrr": ["2/1", "8/1"]}
