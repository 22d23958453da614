#!/usr/bin/env python3
"""Held-out figures for the casc lists: the problems of ../shared/tptp are split
into three folds by a hash of their names; for each fold the lists are built
from the other two (bench/schedule_builder.py --hold-out K), a prover is built
with them in a work tree of its own, and scripts/bench-vs-e.py runs it in mode
casc beside the default mode and eprover --auto-schedule on the held-back fold.
Beside each fold it gives the matrix's oracle there (the problems some single
measured strategy solves within the limit).

The fold builds live in --work (a git work tree per fold, made on first use);
the figures go to --out as JSON and are printed as a table.

Example:
  python3 bench/crossval.py --limit 5 --jobs 14 --out bench/crossval-results.json
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import schedule_builder as sb
import strategy_matrix as sm


def sh(cmd, **kw):
    print("+", " ".join(cmd), flush=True)
    subprocess.run(cmd, check=True, **kw)


def fold_tree(work, k):
    tree = os.path.join(work, "fold%d" % k)
    if not os.path.exists(tree):
        sh(["git", "-C", ROOT, "worktree", "add", "--detach", tree, "HEAD"])
    else:
        # The last build's lists first, or the checkout of the new commit refuses to run.
        sh(["git", "-C", tree, "checkout", "-q", "--", "CASC/ScheduleLists.cpp"])
        sh(["git", "-C", tree, "checkout", "-q", "--detach", subprocess.run(
            ["git", "-C", ROOT, "rev-parse", "HEAD"], capture_output=True, text=True).stdout.strip()])
    return tree


def build_fold(work, k, jobs, exclude=None):
    tree = fold_tree(work, k)
    cmd = [sys.executable, os.path.join(HERE, "schedule_builder.py"), "--out",
           os.path.join(tree, "CASC", "ScheduleLists.cpp")]
    cmd += ["--exclude", exclude] if exclude else ["--hold-out", str(k)]
    sh(cmd)
    b = os.path.join(tree, "build")
    sh(["cmake", "-S", tree, "-B", b, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DTOLMARA_TESTS=OFF",
        "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"], stdout=subprocess.DEVNULL)
    sh(["cmake", "--build", b, "-j", str(jobs), "--target", "tolmara"], stdout=subprocess.DEVNULL)
    return os.path.join(b, "tolmara")


def oracle(problems, limit):
    rows = sm.read_results()
    solved = set()
    for sid, p, lim, outcome, cpu, _, _ in rows:
        if p in problems and outcome in ("R", "S") and cpu <= limit * 1000:
            solved.add(p)
    return len(solved)


def bench(binary, listfile, limit, jobs, out):
    cmd = [sys.executable, os.path.join(ROOT, "scripts", "bench-vs-e.py"), "--limit", str(limit), "--jobs",
           str(jobs), "--list", listfile, "--tolmara", binary, "--tolmara-args", "--mode casc",
           "--tolmara2", binary, "--provers", "tolmara,tolmara2,eprover-sched", "--out", out, "--fail-on-wrong"]
    print("+", " ".join(cmd), flush=True)
    r = subprocess.run(cmd)
    if r.returncode not in (0, 1):
        sys.exit("bench-vs-e.py failed")
    with open(out) as f:
        return json.load(f)


POS = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
NEG = {"CounterSatisfiable", "Satisfiable"}


def solved_counts(result):
    """prover -> [solved, wrong]; with the summed wall-clock times of casc and E's schedule
    on the problems both solve, and the problems the default mode solves and casc does not."""
    exp = result["expected"]
    by = {}
    for r in result["results"]:
        by.setdefault(r["prover"], {})[r["problem"]] = r

    def ok(r):
        e = exp[r["problem"]]
        return (r["status"] in POS and e in POS) or (r["status"] in NEG and e in NEG)

    def bad(r):
        e = exp[r["problem"]]
        return (r["status"] in POS and e in NEG) or (r["status"] in NEG and e in POS)
    out = {}
    solved = {}
    for prover, runs in by.items():
        solved[prover] = set(p for p, r in runs.items() if ok(r))
        out[prover] = [len(solved[prover]), sum(1 for r in runs.values() if bad(r))]
    if "tolmara" in by and "eprover-sched" in by:
        both = solved["tolmara"] & solved["eprover-sched"]
        out["both_time"] = [round(sum(by["tolmara"][p]["time"] for p in both), 1),
                            round(sum(by["eprover-sched"][p]["time"] for p in both), 1), len(both)]
    if "tolmara2" in by:
        out["default_not_casc"] = sorted(solved["tolmara2"] - solved["tolmara"])
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--folds", default="0,1,2")
    ap.add_argument("--limit", type=int, default=5)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--work", default="/tmp/tolmara-folds")
    ap.add_argument("--out", default=os.path.join(HERE, "crossval-results.json"))
    ap.add_argument("--sample", help="instead of folds: lists built without the problems of this file, "
                                     "benchmarked on them")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    problems = sm.read_problems()
    results = {}
    if os.path.exists(args.out):
        with open(args.out) as f:
            results = json.load(f)
    if args.sample:
        with open(args.sample) as f:
            chosen = [l.strip() for l in f if l.strip() and not l.startswith("#")]
        runs = [("sample", chosen, lambda: build_fold(args.work, 9, args.jobs, exclude=args.sample))]
    else:
        runs = []
        for k in [int(x) for x in args.folds.split(",")]:
            chosen = sorted(p for p in problems if sb.fold_of(p) == k)
            runs.append(("fold%d" % k, chosen, lambda k=k: build_fold(args.work, k, args.jobs)))
    for name, chosen, make in runs:
        listfile = os.path.join(args.work, name + ".txt")
        with open(listfile, "w") as f:
            f.write("\n".join(chosen) + "\n")
        binary = make()
        keep = os.path.join(args.work, name + "-tolmara")
        shutil.copy(binary, keep)
        res = bench(keep, listfile, args.limit, args.jobs, os.path.join(args.work, "%s-%ds.json" % (name, args.limit)))
        counts = solved_counts(res)
        results["%s@%ds" % (name, args.limit)] = {"problems": len(chosen), "solved": counts,
                                                  "oracle": oracle(set(chosen), args.limit)}
        with open(args.out, "w") as f:
            json.dump(results, f, indent=1, sort_keys=True)
            f.write("\n")
    print("%-12s %8s %8s %8s %8s %8s" % ("run", "problems", "casc", "default", "E sched", "oracle"))
    for key, r in sorted(results.items()):
        s = r["solved"]
        print("%-12s %8d %8s %8s %8s %8d" % (key, r["problems"], s.get("tolmara", ["-"])[0],
                                            s.get("tolmara2", ["-"])[0], s.get("eprover-sched", ["-"])[0],
                                            r["oracle"]))


if __name__ == "__main__":
    main()
