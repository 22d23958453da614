#!/usr/bin/env python3
"""Fill the casc_ltb batch schedules (CASC/CLTBScheduleTables.inc).

Each batch table (category HH4, ISA, HLL or MZR; band 30, 60 or 90 seconds) has
a large and a small leaf, chosen by the problem's atom count. A leaf's length,
first string, shortest, longest and summed slice times and its count of
strategies by algorithm are fixed; so are the nesting of a category's bands
(the strategies of a 30-second leaf recur in the 60-second leaf of the same
side, those of the 60-second leaf in the 90-second leaf, with the exceptions
counted in DROPS below) and the strings that the two leaves of one table share.

The other strings are chosen by measurement where there are problems of the
category to measure on. The problems of the LTB categories (large theories)
are not in the local problem collection, so no list is measured: this script
fills every leaf with distinct strategies drawn from the tables' option
vocabulary, keeping the conventions (alphabetical order of the options by long
name, "stl=34" exactly on "lrs" strategies, "spl=off" and "igwr=on" on every
"ins" strategy, no option that relies on another one left unset), and then
orders each leaf by slice time. The draw is seeded, so the output is stable.

Usage: bench/ltb_schedules.py > CASC/CLTBScheduleTables.inc
"""
import random
import sys

# Long option names of the short names that the tables use: the order of the
# options within a string is the order of these.
LONG = {
    "bd": "backward_demodulation", "br": "binary_resolution", "bs": "backward_subsumption",
    "bsr": "backward_subsumption_resolution", "ccuc": "cc_unsat_cores", "cond": "condensation",
    "dm": "use_dismatching", "ep": "equality_proxy", "er": "extensionality_resolution",
    "fde": "function_definition_elimination", "fsr": "forward_subsumption_resolution",
    "gs": "global_subsumption", "gsaa": "global_subsumption_avatar_assumptions",
    "gsem": "global_subsumption_explicit_minim", "gsp": "general_splitting",
    "gsssp": "global_subsumption_sat_solver_power", "igbrr": "inst_gen_big_restart_ratio",
    "igpr": "inst_gen_passive_reactivation", "igrp": "inst_gen_restart_period",
    "igrpq": "inst_gen_restart_period_quotient", "igrr": "inst_gen_resolution_ratio",
    "igs": "inst_gen_selection", "igwr": "inst_gen_with_resolution", "lcm": "literal_comparison_mode",
    "lwlo": "lrs_weight_limit_only", "nicw": "nonliterals_in_clause_weight", "nm": "naming",
    "nwc": "nongoal_weight_coefficient", "sac": "split_at_activation", "sas": "sat_solver",
    "sd": "sine_depth", "sdd": "splitting_delete_deactivated", "sfr": "splitting_fast_restart",
    "smm": "splitting_minimize_model", "sos": "sos", "sp": "symbol_precedence", "spl": "splitting",
    "ss": "sine_selection", "sscc": "splitting_congruence_closure", "sser": "splitting_eager_removal",
    "ssfp": "splitting_flush_period", "ssfq": "splitting_flush_quotient",
    "ssnc": "splitting_nonsplittable_components", "st": "sine_tolerance", "stl": "simulated_time_limit",
    "uhcvi": "use_hashing_clause_variant_index", "updr": "unused_predicate_definition_removal",
    "urr": "unit_resulting_resolution",
}

SELECTIONS = ["+1", "+2", "+4", "+10", "+11", "+1002", "+1003", "+1004", "+1010", "+1011",
              "-1", "-2", "-3", "-10", "-11"]
RATIOS = ["1", "2", "3", "4", "5", "6", "7", "8", "12", "14", "24", "40",
          "2:1", "2:3", "3:1", "3:2", "4:1", "5:1", "5:4", "8:1"]

# Options any saturation strategy may carry, each with its values.
COMMON = {
    "bd": ["off", "preordered"], "bs": ["on", "unit_only"], "bsr": ["on", "unit_only"],
    "cond": ["fast", "on"], "ep": ["R", "RS", "RST", "RSTC"], "fde": ["none", "unused"],
    "fsr": ["off"], "gsp": ["input_only"], "lcm": ["predicate", "reverse"], "lwlo": ["on"],
    "nm": ["0", "64", "1024"], "sas": ["minisat"], "sos": ["all", "on"],
    "sp": ["occurrence", "reverse_arity"], "uhcvi": ["on"], "updr": ["off"], "urr": ["ec_only", "on"],
}
# Options of splitting (only while splitting is on).
AVATAR = {
    "sac": ["on"], "sdd": ["large", "off"], "sfr": ["on"], "ssnc": ["all", "all_dependent", "none"],
}
INSTGEN = {
    "igbrr": ["0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "1.0"], "igpr": ["on"],
    "igrp": ["100", "200", "400", "700", "1400", "2000", "4000"],
    "igrpq": ["1.05", "1.1", "1.2", "1.3", "1.5", "2.0"],
    "igrr": ["1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "32/1"],
    "igs": ["1", "1002", "1003", "1004", "1010"], "dm": ["on"],
}
NWC = ["1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"]
SD = ["1", "2", "3", "4", "5", "7", "10"]
ST = ["1.2", "1.5", "2.0", "3.0", "5.0"]
ALGS = ["dis", "lrs", "ott", "ins"]

# The leaves: (strings, shortest, longest, sum, (dis, lrs, ott, ins), first string).
LEAVES = {
    ("HH4", 30, "large"): (19, 27, 119, 1186, (7, 9, 1, 2), "dis-2_3_bd=off:cond=fast:fsr=off:gs=on:gsem=off:nwc=1:sas=minisat:sd=2:ss=axioms:st=5.0:sos=on:spl=off:sp=occurrence:urr=ec_only:uhcvi=on_27"),
    ("HH4", 30, "small"): (35, 1, 110, 1182, (15, 16, 2, 2), "dis+11_4:1_bsr=unit_only:ccuc=small_ones:cond=on:nm=64:nwc=3:sas=minisat:sd=1:ss=axioms:st=1.2:sos=on:sscc=on:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence:updr=off_1"),
    ("HH4", 60, "large"): (27, 19, 292, 2376, (11, 13, 1, 2), "dis+11_6_fsr=off:fde=none:gs=on:gsem=on:gsssp=full:lwlo=on:nm=0:nwc=1:sd=3:ss=axioms:sos=all:sdd=off:sfr=on:ssfp=4000:ssfq=1.0:smm=sco:ssnc=all:sp=occurrence:urr=ec_only:uhcvi=on_19"),
    ("HH4", 60, "small"): (44, 2, 290, 2358, (21, 18, 2, 3), "lrs+4_3:1_cond=fast:fsr=off:fde=unused:gs=on:gsem=off:lwlo=on:nm=0:nwc=1.7:stl=34:spl=off:sp=reverse_arity:updr=off_2"),
    ("HH4", 90, "large"): (37, 19, 346, 3568, (17, 14, 2, 4), "ins+11_4_ep=RST:fsr=off:igrr=1/16:igrp=400:igrpq=2.0:igs=1:igwr=on:nm=0:nwc=1.3:sd=1:ss=axioms:st=5.0:spl=off:dm=on_19"),
    ("HH4", 90, "small"): (52, 1, 328, 3575, (25, 21, 3, 3), "dis+11_4:1_bsr=unit_only:ccuc=small_ones:cond=on:nm=64:nwc=3:sas=minisat:sd=1:ss=axioms:st=1.2:sos=on:sscc=on:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence:updr=off_1"),
    ("ISA", 30, "large"): (24, 14, 83, 1163, (17, 7, 0, 0), "dis+1003_3_cond=on:ep=RST:fde=none:gs=on:gsem=off:lwlo=on:nwc=1:sas=minisat:sd=2:ss=axioms:st=1.5:sos=on:sac=on:sser=off:sfr=on:ssfp=1000:ssfq=1.0:ssnc=none:updr=off_14"),
    ("ISA", 30, "small"): (29, 12, 96, 1170, (20, 9, 0, 0), "dis+11_1_cond=fast:gsp=input_only:lcm=predicate:nwc=1:sd=1:ss=axioms:st=5.0:sos=all:spl=off:sp=occurrence:uhcvi=on_12"),
    ("ISA", 60, "large"): (31, 18, 277, 2358, (18, 11, 1, 1), "dis+11_5_cond=on:fsr=off:fde=none:gs=on:gsaa=from_current:gsem=on:lcm=predicate:lwlo=on:nwc=1:sas=minisat:sd=1:ss=axioms:sac=on:sdd=off:sser=off:sfr=on:ssfp=1000:ssfq=1.2:ssnc=none:sp=occurrence:uhcvi=on_18"),
    ("ISA", 60, "small"): (37, 12, 157, 2312, (23, 12, 2, 0), "dis+11_1_cond=fast:gsp=input_only:lcm=predicate:nwc=1:sd=1:ss=axioms:st=5.0:sos=all:spl=off:sp=occurrence:uhcvi=on_12"),
    ("ISA", 90, "large"): (32, 18, 286, 3454, (19, 11, 1, 1), "lrs+1_5:1_bd=off:cond=fast:fde=none:gs=on:gsem=on:lcm=reverse:nm=0:nwc=1:sas=minisat:stl=34:sd=1:ss=axioms:spl=off:sp=occurrence:uhcvi=on_18"),
    ("ISA", 90, "small"): (38, 16, 259, 3543, (23, 12, 2, 1), "dis+11_5_ep=RST:fsr=off:fde=unused:gs=on:nwc=1:sas=minisat:sd=1:ss=priority:ssfp=1000:ssfq=1.0:smm=off:ssnc=none:sp=occurrence:uhcvi=on_16"),
    ("HLL", 30, "large"): (21, 13, 197, 1190, (10, 10, 0, 1), "dis+1010_5:4_bd=off:fsr=off:fde=unused:gs=on:nm=64:nwc=1:sd=4:ss=axioms:st=1.2:sos=on:spl=off:sp=reverse_arity:uhcvi=on_13"),
    ("HLL", 30, "small"): (40, 6, 120, 1167, (18, 19, 0, 3), "lrs+1003_4_bsr=unit_only:cond=fast:fsr=off:gsp=input_only:gs=on:gsaa=from_current:nm=0:nwc=1:stl=34:sos=on:sac=on:sdd=large:ssfp=10000:ssfq=1.1:ssnc=none:urr=ec_only:uhcvi=on_6"),
    ("HLL", 60, "large"): (25, 18, 345, 2341, (11, 13, 0, 1), "lrs+11_3_bd=off:bsr=unit_only:fde=unused:gsp=input_only:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:stl=34:sd=2:ss=axioms:sos=all:sdd=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on:uhcvi=on_18"),
    ("HLL", 60, "small"): (43, 6, 338, 2339, (20, 20, 0, 3), "lrs+1003_4_bsr=unit_only:cond=fast:fsr=off:gsp=input_only:gs=on:gsaa=from_current:nm=0:nwc=1:stl=34:sos=on:sac=on:sdd=large:ssfp=10000:ssfq=1.1:ssnc=none:urr=ec_only:uhcvi=on_6"),
    ("HLL", 90, "large"): (32, 18, 345, 3522, (16, 15, 0, 1), "lrs+11_3_bd=off:bsr=unit_only:fde=unused:gsp=input_only:gs=on:gsaa=full_model:gsem=off:gsssp=full:nwc=1:stl=34:sd=2:ss=axioms:sos=all:sdd=off:sfr=on:ssfp=40000:ssfq=1.1:ssnc=none:sp=reverse_arity:urr=on:uhcvi=on_18"),
    ("HLL", 90, "small"): (44, 6, 338, 3514, (20, 21, 0, 3), "lrs+1003_4_bsr=unit_only:cond=fast:fsr=off:gsp=input_only:gs=on:gsaa=from_current:nm=0:nwc=1:stl=34:sos=on:sac=on:sdd=large:ssfp=10000:ssfq=1.1:ssnc=none:urr=ec_only:uhcvi=on_6"),
    ("MZR", 30, "large"): (34, 2, 162, 1132, (15, 14, 1, 4), "lrs+10_3_ep=RST:fsr=off:fde=none:gs=on:nwc=1:stl=34:sd=1:ss=axioms:st=5.0:sos=all:sac=on:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none_2"),
    ("MZR", 30, "small"): (33, 1, 189, 1132, (13, 14, 2, 4), "lrs+1011_1_cond=on:fsr=off:gs=on:nwc=1:stl=34:sd=4:ss=priority:st=1.2:sos=on:spl=off:sp=reverse_arity:urr=on_1"),
    ("MZR", 60, "large"): (35, 2, 331, 2325, (15, 15, 1, 4), "lrs+10_3_ep=RST:fsr=off:fde=none:gs=on:nwc=1:stl=34:sd=1:ss=axioms:st=5.0:sos=all:sac=on:sfr=on:ssfp=100000:ssfq=1.0:smm=off:ssnc=none_2"),
    ("MZR", 60, "small"): (34, 1, 323, 2382, (13, 14, 2, 5), "dis+11_3_cond=on:gs=on:gsem=on:gsssp=full:nwc=1:sd=2:ss=axioms:sos=all:sac=on:ssfp=10000:ssfq=2.0:ssnc=none:urr=on:updr=off:uhcvi=on_1"),
    ("MZR", 90, "large"): (36, 2, 343, 3484, (16, 15, 1, 4), "dis+11_3_cond=on:gs=on:gsem=on:gsssp=full:nwc=1:sd=2:ss=axioms:sos=all:sac=on:ssfp=10000:ssfq=2.0:ssnc=none:urr=on:updr=off:uhcvi=on_2"),
    ("MZR", 90, "small"): (34, 2, 323, 2921, (14, 13, 2, 5), "ins+11_3_cond=fast:ep=RST:igbrr=0.3:igrr=1/64:igrp=700:igrpq=2.0:igs=1002:igwr=on:nwc=1:sd=3:ss=axioms:spl=off:sp=reverse_arity:updr=off:uhcvi=on_2"),
}

# Strategies of the previous band's leaf that do not recur, besides those that
# the counts by algorithm force out: (category, side, band) -> how many, and the
# strategies named outright.
EXTRA_DROPS = {("HH4", "small", 60): 1}
NAMED_DROPS = {
    # Its 1-decisecond slice comes back in the 90-second leaf; the 60-second
    # leaf, whose shortest slice is 2, leaves it out.
    ("HH4", "small", 60): ["dis+11_4:1_bsr=unit_only:ccuc=small_ones:cond=on:nm=64:nwc=3:sas=minisat:sd=1:ss=axioms:st=1.2:sos=on:sscc=on:sfr=on:ssfp=1000:ssfq=2.0:smm=sco:ssnc=none:sp=occurrence:updr=off"],
}
# Strategies taken into a leaf ahead of the band whose first string they are,
# with their slice time there.
AHEAD = {
    ("MZR", "small", 60): [("ins+11_3_cond=fast:ep=RST:igbrr=0.3:igrr=1/64:igrp=700:igrpq=2.0:igs=1002:igwr=on:nwc=1:sd=3:ss=axioms:spl=off:sp=reverse_arity:updr=off:uhcvi=on", 2)],
}
# Bands of HLL_30 share one string, the MZR tables two (the 90-second one a
# third, its first string, which comes from the small 60-second leaf).
SHARED = {"HLL": {30: 1}, "MZR": {30: 2, 60: 2, 90: 2}}
MAX_DROPS = {60: 2, 90: 1}


def split(s):
    i = s.rfind("_")
    return s[:i], int(s[i + 1:])


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.used = set(split(v[5])[0] for v in LEAVES.values())

    def options(self, alg):
        r = self.rng
        o = {}
        for k, vals in COMMON.items():
            if r.random() < 0.3:
                o[k] = r.choice(vals)
        o["nwc"] = r.choice(NWC)
        if r.random() < 0.9:
            o["ss"] = "axioms" if r.random() < 0.85 else "priority"
            o["sd"] = r.choice(SD)
            if r.random() < 0.5:
                o["st"] = r.choice(ST)
        if alg == "ins":
            o["spl"] = "off"
            o["igwr"] = "on"
            for k, vals in INSTGEN.items():
                if r.random() < 0.45:
                    o[k] = r.choice(vals)
            for k in ("lwlo", "sas", "sos", "lcm", "bs"):
                o.pop(k, None)
            return o
        if alg == "lrs":
            o["stl"] = "34"
        if r.random() < 0.2:
            o["br"] = "off"
            o["urr"] = r.choice(COMMON["urr"])
        if r.random() < 0.45:
            o["gs"] = "on"
            if r.random() < 0.5:
                o["gsem"] = r.choice(["off", "on"])
            if r.random() < 0.3:
                o["gsssp"] = "full"
        if r.random() < 0.3:
            o["spl"] = "off"
            return o
        for k, vals in AVATAR.items():
            if r.random() < 0.3:
                o[k] = r.choice(vals)
        if r.random() < 0.3:
            o["ssfp"] = r.choice(["1000", "4000", "10000", "40000", "100000"])
            o["ssfq"] = r.choice(["1.0", "1.1", "1.2", "1.4", "2.0"])
        if r.random() < 0.15:
            o["nicw"] = "on"
        if "gs" in o and r.random() < 0.3:
            o["gsaa"] = r.choice(["from_current", "full_model"])
        x = r.random()
        if x < 0.2:
            o["smm"] = r.choice(["off", "sco"])
        elif x < 0.3:
            o["sser"] = "off"
        if r.random() < 0.15:
            o["sscc"] = "on" if o.get("smm") == "sco" else r.choice(["model", "on"])
            if r.random() < 0.5:
                o["ccuc"] = r.choice(["first", "small_ones"])
        return o

    def strategy(self, alg):
        while True:
            o = self.options(alg)
            opts = ":".join(k + "=" + o[k] for k in sorted(o, key=lambda k: LONG[k]))
            s = "%s%s_%s_%s" % (alg, self.rng.choice(SELECTIONS), self.rng.choice(RATIOS), opts)
            if s not in self.used:
                self.used.add(s)
                return s

    def times(self, leaf, lbs, fixed):
        """Slice times for the strategies of one leaf: at least each lower bound,
        the fixed ones as given, the shortest and longest of the leaf met, the
        sum exact."""
        n, lo, hi, total, _, first = LEAVES[leaf]
        r = self.rng
        fs = split(first)[0]
        t = {}
        for s, lb in lbs.items():
            t[s] = fixed.get(s, max(lb, lo))
        assert lbs.get(fs, 0) <= lo, leaf
        t[fs] = lo
        free = [s for s in t if s != fs and s not in fixed]
        top = max(free, key=lambda s: (t[s], r.random()))
        if max(t.values()) < hi:
            t[top] = hi
        rest = total - sum(t.values())
        if rest < 0:
            raise ValueError("slice times of %s exceed the sum" % (leaf,))
        grow = [s for s in free if t[s] < hi]
        weights = {s: r.expovariate(1.0) ** 2 for s in grow}
        while rest > 0:
            w = sum(weights[s] for s in grow)
            added = 0
            for s in grow:
                d = min(int(rest * weights[s] / w), hi - t[s], rest - added)
                t[s] += d
                added += d
            rest -= added
            if added == 0:
                s = r.choice(grow)
                t[s] += 1
                rest -= 1
            grow = [s for s in grow if t[s] < hi]
        return t


def counts(strats):
    return [sum(1 for s in strats if s.startswith(a)) for a in ALGS]


def build(seed):
    g = Generator(seed)
    result = {}
    for cat in ("HH4", "ISA", "HLL", "MZR"):
        shared = {}
        chains = {"large": {}, "small": {}}
        for band in (30, 60, 90):
            members = {}
            for side in ("large", "small"):
                leaf = (cat, band, side)
                n, lo, hi, total, want, first = LEAVES[leaf]
                fs = split(first)[0]
                prev = chains[side].get(band - 30 if band != 30 else None, {})
                keep = dict(prev)
                for s in NAMED_DROPS.get((cat, side, band), []):
                    keep.pop(s)
                base = [fs] + [s for s, _ in AHEAD.get((cat, side, band), [])]
                for s in base:
                    keep.setdefault(s, 0)
                # Drop what the counts force out, then the extra drops.
                protected = set(base) | set(shared)
                have = counts(keep)
                extra = EXTRA_DROPS.get((cat, side, band), 0)
                for ai, a in enumerate(ALGS):
                    surplus = have[ai] - want[ai]
                    cands = [s for s in keep if s.startswith(a) and s not in protected]
                    g.rng.shuffle(cands)
                    for s in cands[:max(surplus, 0)]:
                        del keep[s]
                cands = [s for s in keep if s not in protected and s in prev]
                g.rng.shuffle(cands)
                for s in cands[:extra]:
                    del keep[s]
                if prev:
                    dropped = len([s for s in prev if s not in keep])
                    assert dropped <= MAX_DROPS[band], (leaf, dropped)
                # Strategies shared by both leaves of the table.
                want_shared = SHARED.get(cat, {}).get(band, 0)
                while len(shared) < want_shared:
                    alg = "dis" if len(shared) % 2 == 0 else "lrs"
                    shared[g.strategy(alg)] = None
                for s in shared:
                    if band in SHARED.get(cat, {}):
                        keep.setdefault(s, 0)
                have = counts(keep)
                for ai, a in enumerate(ALGS):
                    assert have[ai] <= want[ai], (leaf, have, want)
                    for _ in range(want[ai] - have[ai]):
                        keep[g.strategy(a)] = 0
                assert len(keep) == n, (leaf, len(keep), n)
                members[side] = keep
            # Times of the shared strategies first, equal in both leaves.
            fixedt = {}
            for s in shared:
                if s in members["large"] and s in members["small"]:
                    lb = max(members["large"][s], members["small"][s],
                             LEAVES[(cat, band, "large")][1], LEAVES[(cat, band, "small")][1])
                    fixedt[s] = lb + g.rng.randint(0, 6)
            for side in ("large", "small"):
                leaf = (cat, band, side)
                fx = dict(fixedt)
                for s, t in AHEAD.get((cat, side, band), []):
                    fx[s] = t
                # The 90-second MZR table shares its large leaf's first string
                # with the small leaf, where it comes from the 60-second leaf.
                if cat == "MZR" and band == 90 and side == "small":
                    s = split(LEAVES[(cat, 90, "large")][5])[0]
                    if s in members[side]:
                        fx[s] = LEAVES[(cat, 90, "large")][1]
                t = g.times(leaf, {s: max(lb, 0) for s, lb in members[side].items()}, fx)
                chains[side][band] = t
                fs = split(LEAVES[leaf][5])[0]
                order = sorted(t, key=lambda s: (t[s], s != fs, s))
                result[leaf] = ["%s_%d" % (s, t[s]) for s in order]
            if cat == "HLL" and band == 30:
                # The string shared by the 30-second leaves goes on in the small
                # chain only, so that the longer tables' leaves share nothing.
                NAMED_DROPS[("HLL", "large", 60)] = list(shared)
                shared.clear()
    return result


def check(result):
    for leaf, strings in result.items():
        n, lo, hi, total, want, first = LEAVES[leaf]
        ts = [split(s)[1] for s in strings]
        assert strings[0] == first, leaf
        assert len(strings) == n and min(ts) == lo and max(ts) == hi and sum(ts) == total, leaf
        assert counts(strings) == list(want), (leaf, counts(strings), want)
        assert ts == sorted(ts), leaf
        assert len(set(strings)) == n, leaf


def main():
    result = build(20261227)
    check(result)
    out = sys.stdout
    out.write("// CASC/CLTBScheduleTables.inc\n//\n")
    out.write("// The leaves of the casc_ltb batch schedules, written by bench/ltb_schedules.py\n")
    out.write("// (no list measured: the local problem collection has no LTB problems).\n")
    out.write("// Included once, by CASC/CLTBSchedules.cpp.\n\n")
    for cat in ("HH4", "ISA", "HLL", "MZR"):
        for band in (30, 60, 90):
            for side in ("large", "small"):
                leaf = (cat, band, side)
                name = "%s_%d_%s" % (cat, band, side.upper())
                out.write("const char* const %s[] = {\n" % name)
                for s in result[leaf]:
                    out.write('  "%s",\n' % s)
                out.write("};\n\n")


if __name__ == "__main__":
    main()
