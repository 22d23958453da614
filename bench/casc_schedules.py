#!/usr/bin/env python3
"""Chooses the strategy strings of the casc and casc_sat schedule lists and
writes them to CASC/ScheduleLists.cpp.

Every list has a fixed length, fixed leading strings and slice-time bounds
(bench/casc_schedule_facts.py). The rest of each list is chosen here:

  measure   For the quick lists named with --lists: profile the problems of
            ../shared/tptp (or --tptp), keep those that fall into the list's
            leaf, run the list's fixed strings and then random candidate
            strategies (keeping the conventions) on a sample of them at a
            short limit, and keep each candidate that solves a problem the
            earlier strings missed, with a slice time from its run time.
            The picks go to the results file (--results).
  write     Fill every list from the results file: the fixed strings, the
            measured picks, then distinct convention-keeping strings until
            the list's length, the table's counts by algorithm, its slice-time
            bounds and the list overlaps the tables fix are met. Every string
            is checked by decoding it with the prover (--bad_option hard).
            Writes the results file's "lists" and CASC/ScheduleLists.cpp.

Examples:
  python3 bench/casc_schedules.py measure --lists C3,C8,C9,C24,C27 --jobs 3 --limit 2
  python3 bench/casc_schedules.py write
"""
import argparse
import concurrent.futures
import glob
import json
import os
import random
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from casc_schedule_facts import (CASC_QUICK, CASC_FALLBACK, CASC_COUNTS, CASC_CATEGORY, SAT_QUICK, SAT_EPR,
                                 SAT_FALLBACK_FIRST, SAT_FALLBACK_LAST, SAT_FALLBACK, SAT_UNORDERED, SAT_COUNTS,
                                 THEORY_FIRST, THEORY_LAST, THEORY, THEORY_COUNTS, THEORY_IN_C23, SELECTIONS,
                                 RATIOS, VALUES, SAT_EXTRA_VALUES)
import casc_emit

SEED = 20261227


# ---- option names and the conventions ----

def long_names():
    names = {}
    for path in glob.glob(os.path.join(ROOT, "Shell", "OptionsInit*.cpp")):
        with open(path) as f:
            for long_name, short in re.findall(r'\(\s*"([a-z_0-9]+)"\s*,\s*"([a-z_0-9]*)"', f.read()):
                if short:
                    names[short] = long_name
    return names


LONG = long_names()

# Options that only matter with splitting on.
SPLITTING = ["ccuc", "sac", "sdd", "sfr", "smm", "ssac", "sscc", "sser", "ssfp", "ssfq", "ssnc"]
SATURATION = ["bd", "br", "bs", "bsr", "cond", "ep", "er", "fde", "fsr", "gs", "inw", "lcm", "lwlo", "nicw",
              "nm", "sas", "sos", "sp", "updr", "urr", "ins", "thf"]
INSTGEN = ["igbrr", "igpr", "igrp", "igrpq", "igrr", "igs", "igwr", "dm", "inst"]
INSTGEN_COMMON = ["bd", "br", "cond", "fsr", "fde", "gs", "gsem", "nwc", "sp", "updr", "urr", "tha"]


def encode(alg, sel, ratio, opts, slice_time):
    """The strategy string; @opts is a dict short name -> value, put in long-name order."""
    head = "%s%s%d_%s" % (alg, "+" if sel > 0 else "-", abs(sel), ratio)
    if opts:
        body = ":".join("%s=%s" % (k, opts[k]) for k in sorted(opts, key=lambda k: LONG[k]))
        return "%s_%s_%d" % (head, body, slice_time)
    return "%s_%d" % (head, slice_time)


def strategy_of(entry):
    return entry.rsplit("_", 1)[0]


def time_of(entry):
    return int(entry.rsplit("_", 1)[1])


def algorithm_of(entry):
    return entry[:3]


def pick(rng, key, sat=False):
    values = VALUES[key] + (SAT_EXTRA_VALUES.get(key, []) if sat else [])
    return rng.choice(values)


def random_options(rng, alg, sat=False):
    opts = {}
    if alg == "fmb":
        for k in ("fmbsr", "nm"):
            if rng.random() < 0.5:
                opts[k] = pick(rng, k)
        opts["sas"] = "minisat"
        return 10, "1", opts
    sel = rng.choice(SELECTIONS)
    ratio = rng.choice(RATIOS)
    if alg == "ins":
        opts["spl"] = "off"
        for k in INSTGEN:
            if rng.random() < 0.45:
                opts[k] = pick(rng, k, sat)
        for k in INSTGEN_COMMON:
            if rng.random() < 0.25:
                opts[k] = pick(rng, k)
        opts["dm"] = "on"
        if "gs" not in opts:
            opts.pop("gsem", None)
        return sel, ratio, opts
    for k in SATURATION:
        if rng.random() < 0.25:
            opts[k] = pick(rng, k)
    opts["nwc"] = pick(rng, "nwc")
    if rng.random() < 0.2:
        opts["ss"] = "axioms"
        opts["sd"] = pick(rng, "sd")
        if rng.random() < 0.6:
            opts["st"] = pick(rng, "st")
    if opts.get("gs") == "on":
        for k in ("gsaa", "gsem", "gsp", "gsssp"):
            if rng.random() < 0.35:
                opts[k] = pick(rng, k)
    if rng.random() < 0.2:
        opts["spl"] = "off"
    else:
        for k in SPLITTING:
            if rng.random() < 0.3:
                opts[k] = pick(rng, k)
        if opts.get("sscc") == "model" and opts.get("smm") == "sco":
            opts["smm"] = "off"
        if "ccuc" in opts and "sscc" not in opts:
            opts["sscc"] = "on"
    if alg == "lrs" and rng.random() < 0.7:
        opts["stl"] = pick(rng, "stl")
    return sel, ratio, opts


class Oracle:
    """Decodes strategy strings with the prover and rejects every broken option constraint."""

    def __init__(self, binary, problem):
        self.binary = binary
        self.problem = problem
        self.cache = {}

    def ok(self, entry):
        s = strategy_of(entry)
        if s not in self.cache:
            r = subprocess.run([self.binary, "--bad_option", "hard", "--decode", entry, "--mode", "clausify",
                                self.problem], capture_output=True, text=True)
            self.cache[s] = r.returncode == 0
        return self.cache[s]


def make_candidate(rng, oracle, alg, slice_time, taken, sat=False):
    """A new convention-keeping entry of @alg whose strategy is not in @taken."""
    for _ in range(200):
        sel, ratio, opts = random_options(rng, alg, sat)
        entry = encode(alg, sel, ratio, opts, slice_time)
        if strategy_of(entry) not in taken and oracle.ok(entry):
            taken.add(strategy_of(entry))
            return entry
    raise RuntimeError("no new strategy of " + alg)


# ---- the decision trees, mirrored for measurement ----

BITS = {"XEQY": 0x1, "FDEF": 0x2, "SUBS": 0x4, "EXTN": 0x8, "NVEQ": 0x20000}


def casc_leaf(cat, props, atoms):
    X, F, S, E, N = (BITS[k] for k in ("XEQY", "FDEF", "SUBS", "EXTN", "NVEQ"))
    if cat == "NEQ":
        return "C1" if props == X | F | S | N else "C2" if props == X | F else "C3"
    if cat == "HEQ":
        return "C4"
    if cat == "PEQ":
        return "C5" if props == X else "C6" if props == X | N else "C7"
    if cat == "HNE":
        return "C8"
    if cat == "NNE":
        return "C9"
    if cat == "FEQ":
        if atoms > 1000000:
            return "C10"
        if atoms > 200000:
            return "C11"
        if props == 0:
            return "C12" if atoms > 999 else "C13"
        if props == X:
            return "C14" if atoms > 80 else "C15"
        if props == F:
            return "C16" if atoms > 17 else "C17"
        if props == X | N:
            return "C18" if atoms > 300 else "C19"
        if props == X | F | N:
            return "C20"
        if props == X | F | S | E | N:
            return "C21" if atoms > 50000 else "C22"
        return "C23" if props & (1 << 26) else "C24"
    if cat == "FNE":
        return "C25" if atoms > 2000 else "C26" if atoms > 1200 else "C27"
    if cat == "EPR":
        if props == N:
            return "C28"
        if props == X | N:
            return "C29"
        return "C30" if atoms > 1300 else "C31" if atoms > 430 else "C32"
    if cat == "UEQ":
        if props == F:
            return "C33"
        if props == 0:
            return "C34" if atoms > 10 else "C35"
        return "C36"
    return None


# ---- measurement ----

def profile(binary, tptp, path):
    try:
        r = subprocess.run([binary, "--mode", "profile", "-t", "5", path], capture_output=True, text=True,
                           cwd=tptp, timeout=20)
        cat, props, atoms = r.stdout.split()[:3]
        return cat, int(props), int(atoms)
    except (ValueError, subprocess.TimeoutExpired):
        return None


def run_strategy(binary, tptp, entry, path, limit):
    """Seconds to a refutation of @path under @entry's strategy, or None."""
    start = time.time()
    try:
        r = subprocess.run([binary, "--decode", entry, "-t", str(limit), "--memory_limit", "2000", path],
                           capture_output=True, text=True, cwd=tptp, timeout=limit + 10)
    except subprocess.TimeoutExpired:
        return None
    if r.returncode == 0 and "Termination reason: Refutation" in r.stdout:
        return time.time() - start
    return None


def measure(args, oracle):
    tptp = args.tptp
    wanted = [n for n in args.lists.split(",") if n in CASC_QUICK]
    with open(os.path.join(tptp, "problems.tsv")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    provable = [p for p, status, _ in rows if status in ("Theorem", "Unsatisfiable")]
    results = load_results(args.results)
    results.setdefault("measured", {})
    profiles = results.get("profiles", {})
    todo = [p for p in provable if p not in profiles]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        profiles.update(zip(todo, pool.map(lambda p: profile(args.binary, tptp, p), todo)))
    results["profiles"] = profiles
    by_leaf = {}
    for p, prof in profiles.items():
        if prof:
            by_leaf.setdefault(casc_leaf(*prof), []).append(p)
    results["problems_by_leaf"] = {leaf: len(ps) for leaf, ps in sorted(by_leaf.items())}

    rng = random.Random(SEED)
    taken = set()
    for name in wanted:
        # A pool of the leaf's problems; the sample is those of the pool that the
        # fixed strings miss (topped up with solved ones when they miss fewer).
        pool_problems = sorted(by_leaf.get(name, []))
        rng.shuffle(pool_problems)
        pool_problems = sorted(pool_problems[:3 * args.sample])
        record = {"category": CASC_CATEGORY[name], "limit_s": args.limit, "pool": pool_problems,
                  "in_leaf": len(by_leaf.get(name, [])), "picks": [], "candidates_tried": 0}
        if not pool_problems:
            record["note"] = "no problem of known provable status in this leaf"
            results["measured"][name] = record
            continue
        length, longest = CASC_QUICK[name][0], CASC_QUICK[name][1]
        unsolved = set(pool_problems)

        def solved_by(entry):
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                todo = sorted(unsolved)
                times = list(pool.map(lambda p: run_strategy(args.binary, tptp, entry, p, args.limit), todo))
            return {p: t for p, t in zip(todo, times) if t is not None}

        for entry in CASC_QUICK[name][3]:
            unsolved -= set(solved_by(entry))
        record["solved_by_fixed"] = sorted(set(pool_problems) - unsolved)
        missed = sorted(unsolved)
        rng.shuffle(missed)
        unsolved = set(missed[:args.sample])
        problems = sorted(unsolved)
        record["problems"] = problems
        room = length - len(CASC_QUICK[name][3]) - reserved_slots(name)
        for _ in range(args.candidates):
            if not unsolved or len(record["picks"]) >= room:
                break
            alg = rng.choice(["dis", "dis", "lrs", "lrs", "ott"])
            entry = make_candidate(rng, oracle, alg, 1, taken)
            record["candidates_tried"] += 1
            got = solved_by(entry)
            if got:
                slice_time = min(longest, max(1, int(max(got.values()) * 10 * 2) + 1))
                picked = entry.rsplit("_", 1)[0] + "_%d" % slice_time
                record["picks"].append({"entry": picked, "solves": sorted(got)})
                unsolved -= set(got)
        record["unsolved"] = sorted(unsolved)
        results["measured"][name] = record
        print(name, "pool", len(pool_problems), "missed by the fixed strings", len(problems), "picks", len(record["picks"]), "unsolved", len(unsolved),
              flush=True)
    save_results(args.results, results)


# ---- filling the lists ----

# Fixed overlaps between lists: theory strings hosted by casc quick lists.
THEORY_HOSTS = {"C23": THEORY_IN_C23, "C11": 4, "C24": 5, "C27": 2}
# Strings of F1 that F2 repeats (with the shared first string, the casc table's
# 792 entries are 781 distinct strings).
F2_FROM_F1 = 9
# Instance-generation strings placed beyond the fixed ones, by casc list.
INS_SLOTS = {"C28": 2, "C30": 4, "C31": 2, "F4": 10, "F2": 14, "F3": 4, "C27": 4, "C24": 5, "C13": 3,
             "C12": 1, "C19": 3, "C18": 3, "C20": 3}
FMB_SLOTS = {"C28": 2}
# The EPR quick lists are also casc_sat lists, whose table holds two "lrs" strings
# only: their remaining slots are "dis" and "ott".
EPR_PLAN = {"C28": {"dis": 1, "ott": 1}, "C30": {"dis": 5, "ott": 3}, "C31": {"dis": 2, "ott": 1}}


def reserved_slots(name):
    return THEORY_HOSTS.get(name, 0) + INS_SLOTS.get(name, 0) + FMB_SLOTS.get(name, 0) + \
        sum(EPR_PLAN.get(name, {}).values())


def quick_time(rng, longest):
    return rng.choice([1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 75, 90, 120, 150, 200,
                       250, 300, 400, 500, 600, 800, 1000, 1200, 1500, 2000])


def fit_quick_time(rng, longest):
    t = quick_time(rng, longest)
    while t > longest:
        t = quick_time(rng, longest)
    return t


def fallback_time(rng, shortest, longest):
    choices = [t for t in (300, 400, 500, 600, 900, 1200, 1500, 1800, 2400, 3000) if shortest <= t <= longest]
    return rng.choice(choices)


def set_time(entry, t):
    return strategy_of(entry) + "_%d" % t


def fix_bounds(entries, fixed_count, longest, shortest=None, present=()):
    """Makes the list reach its longest (and shortest) slice time with the strings from @fixed_count on."""
    free = list(range(fixed_count, len(entries)))
    times = list(present) + [time_of(e) for e in entries]
    if longest not in times and free:
        i = free.pop()
        entries[i] = set_time(entries[i], longest)
    times = list(present) + [time_of(e) for e in entries]
    if shortest is not None and shortest not in times and free:
        i = free.pop(0)
        entries[i] = set_time(entries[i], shortest)


def write(args, oracle):
    rng = random.Random(SEED + 1)
    results = load_results(args.results)
    measured = results.get("measured", {})
    lists = {}
    taken = set()  # strategies used anywhere in the casc table
    for name, (_, _, _, fixed) in {**CASC_QUICK, **CASC_FALLBACK}.items():
        taken.update(strategy_of(e) for e in fixed)
    taken.update(strategy_of(e) for e in (THEORY_FIRST, THEORY_LAST))

    # The theory list: 29 casc strings of arithmetic lists.
    theory_pool = []
    need = dict(THEORY_COUNTS)
    for e in (THEORY_FIRST, THEORY_LAST):
        need[algorithm_of(e)] -= 1
    for alg, n in need.items():
        theory_pool += [alg] * n
    rng.shuffle(theory_pool)
    hosts = []
    for host, n in THEORY_HOSTS.items():
        hosts += [host] * n
    # THEORY_FIRST goes to C23, THEORY_LAST to C24 (the longest slice of both lists).
    hosts.remove("C23")
    hosts.remove("C24")
    theory_mid = []
    host_of = {THEORY_FIRST: "C23", THEORY_LAST: "C24"}
    for i, alg in enumerate(theory_pool):
        host = hosts[i]
        cap = min(CASC_QUICK[host][1], THEORY[1] - 1)
        t = 1 if i == 0 else fit_quick_time(rng, cap)
        e = make_candidate(rng, oracle, alg, t, taken)
        theory_mid.append(e)
        host_of[e] = host
    lists["T"] = [THEORY_FIRST] + theory_mid + [THEORY_LAST]

    # Algorithm quotas left for the casc table's free slots.
    quota = dict(CASC_COUNTS)
    seen = set()

    def count(entry):
        if entry not in seen:
            seen.add(entry)
            quota[algorithm_of(entry)] -= 1

    for name, (_, _, _, fixed) in {**CASC_QUICK, **CASC_FALLBACK}.items():
        for e in fixed:
            count(e)
    for e in lists["T"]:
        count(e)
    picks = {name: [p["entry"] for p in rec.get("picks", [])] for name, rec in measured.items()}
    for name, ps in picks.items():
        for e in ps:
            taken.add(strategy_of(e))
            count(e)
    for name, n in INS_SLOTS.items():
        quota["ins"] -= n
    for name, n in FMB_SLOTS.items():
        quota["fmb"] -= n
    for plan in EPR_PLAN.values():
        for alg, n in plan.items():
            quota[alg] -= n

    # Free slots that take dis, lrs or ott from the shared pool.
    order = list(CASC_QUICK) + list(CASC_FALLBACK)
    free = {}
    for name in order:
        length = (CASC_QUICK.get(name) or CASC_FALLBACK.get(name))[0]
        fixed = (CASC_QUICK.get(name) or CASC_FALLBACK.get(name))[3]
        n = length - len(fixed) - len(picks.get(name, [])) - reserved_slots(name)
        if name == "F2":
            n -= F2_FROM_F1
        assert n >= 0, name
        free[name] = n
    assert quota["ins"] == 0 and quota["fmb"] == 0, quota
    pool = ["dis"] * quota["dis"] + ["lrs"] * quota["lrs"] + ["ott"] * quota["ott"]
    assert len(pool) == sum(free.values()), (len(pool), sum(free.values()), quota)
    rng.shuffle(pool)

    for name in order:
        spec = CASC_QUICK.get(name) or CASC_FALLBACK.get(name)
        length, longest, shortest, fixed = spec
        entries = list(fixed) + list(picks.get(name, []))
        algs = []
        for alg, n in EPR_PLAN.get(name, {}).items():
            algs += [alg] * n
        algs += ["ins"] * INS_SLOTS.get(name, 0) + ["fmb"] * FMB_SLOTS.get(name, 0)
        algs += [pool.pop() for _ in range(free[name])]
        rng.shuffle(algs)
        fresh = []
        for alg in algs:
            t = fallback_time(rng, shortest, longest) if shortest else fit_quick_time(rng, longest)
            fresh.append(make_candidate(rng, oracle, alg, t, taken))
        # Only fresh strings get their times moved to the list's bounds.
        fix_bounds(fresh, 0, longest, shortest, present=[time_of(e) for e in entries])
        hosted = [e for e, h in host_of.items() if h == name]
        for i, e in enumerate(fresh):
            entries.append(e)
            if i < len(hosted):
                entries.append(hosted[i])
        entries += hosted[len(fresh):]
        if name == "F2":
            entries += lists["F1"][1:1 + F2_FROM_F1]
        assert len(entries) == length, (name, len(entries), length)
        if name in CASC_QUICK:
            # Behind the fixed strings, the short slices first: a long slice early
            # would take all the time of a short run.
            entries = list(fixed) + sorted(entries[len(fixed):], key=time_of)
        lists[name] = entries

    # casc_sat: the SAT table's own lists.
    sat_taken = set(strategy_of(e) for e in lists["T"])
    for name in ("C28", "C29", "C30", "C31", "C32"):
        sat_taken.update(strategy_of(e) for e in lists[name])
    sat_fixed = [e for v in SAT_QUICK.values() for e in v[3]] + SAT_FALLBACK_FIRST + [SAT_FALLBACK_LAST,
                                                                                       SAT_UNORDERED]
    sat_taken.update(strategy_of(e) for e in sat_fixed)
    sat_need = dict(SAT_COUNTS)
    distinct = set()
    for name in ("C28", "C29", "C30", "C31", "C32"):
        distinct.update(lists[name])
    distinct.update(sat_fixed)
    for e in distinct:
        sat_need[algorithm_of(e)] -= 1
    sat_pool = []
    for alg, n in sat_need.items():
        assert n >= 0, sat_need
        sat_pool += [alg] * n
    rng.shuffle(sat_pool)
    shared_s3_s4 = 2
    slots = {n: v[0] - len(v[3]) for n, v in SAT_QUICK.items()}
    slots["S4"] -= shared_s3_s4
    slots["SF"] = SAT_FALLBACK[0] - 4
    assert len(sat_pool) == sum(slots.values()), (len(sat_pool), slots)
    for name, (length, longest, _, fixed) in SAT_QUICK.items():
        entries = list(fixed)
        for i in range(slots[name]):
            # The strings S4 repeats from S3 must fit S4's longest slice.
            cap = SAT_QUICK["S4"][1] if name == "S3" and i < shared_s3_s4 else longest
            entries.append(make_candidate(rng, oracle, sat_pool.pop(), fit_quick_time(rng, cap), sat_taken,
                                          sat=True))
        fix_bounds(entries, len(fixed), longest)
        if name == "S4":
            entries += lists["S3"][1:1 + shared_s3_s4]
        assert len(entries) == length, (name, entries)
        lists[name] = entries
    sf = list(SAT_FALLBACK_FIRST)
    for _ in range(slots["SF"]):
        sf.append(make_candidate(rng, oracle, sat_pool.pop(), fallback_time(rng, 300, 3000), sat_taken, sat=True))
    sf.insert(len(sf) // 2, SAT_UNORDERED)
    sf.append(SAT_FALLBACK_LAST)
    lists["SF"] = sf

    results["lists"] = lists
    # Per list: how many strings are fixed, how many measurement chose, how many the conventions filled.
    composition = {}
    for name, entries in lists.items():
        spec = CASC_QUICK.get(name) or CASC_FALLBACK.get(name) or SAT_QUICK.get(name)
        fixed = len(spec[3]) if spec else (len(SAT_FALLBACK_FIRST) + 2 if name == "SF" else 2)
        chosen = len(picks.get(name, []))
        composition[name] = {"fixed": fixed, "measured": chosen, "by_convention": len(entries) - fixed - chosen}
    results["composition"] = composition
    results["measured_lists"] = sorted(n for n, rec in measured.items() if rec.get("pool"))
    results["lists_without_sample"] = sorted(n for n in lists if n not in results["measured_lists"])
    results.pop("filled_by_convention", None)
    save_results(args.results, results)
    casc_emit.emit(lists, os.path.join(ROOT, "CASC", "ScheduleLists.cpp"))
    print("wrote", len(lists), "lists")


def load_results(path):
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)
    return {}


def save_results(path, results):
    with open(path, "w") as f:
        json.dump(results, f, indent=1, sort_keys=True)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("action", choices=["measure", "write"])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--tptp", default=os.path.join(ROOT, "..", "..", "shared", "tptp"))
    ap.add_argument("--results", default=os.path.join(HERE, "casc_schedules_results.json"))
    ap.add_argument("--lists", default="C3,C8,C9,C24,C27")
    ap.add_argument("--sample", type=int, default=8, help="problems measured per list")
    ap.add_argument("--candidates", type=int, default=14, help="random candidates tried per list")
    ap.add_argument("--limit", type=int, default=2, help="seconds per run")
    ap.add_argument("--jobs", type=int, default=3)
    args = ap.parse_args()
    args.tptp = os.path.abspath(args.tptp)
    check_problem = os.path.join(HERE, "casc_decode_check.p")
    if not os.path.exists(check_problem):
        with open(check_problem, "w") as f:
            f.write("% A problem to decode strategies against.\nfof(a, conjecture, p | ~p).\n")
    oracle = Oracle(args.binary, check_problem)
    if args.action == "measure":
        measure(args, oracle)
    else:
        write(args, oracle)


if __name__ == "__main__":
    main()
