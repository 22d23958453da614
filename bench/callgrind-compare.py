#!/usr/bin/env python3
"""Counts the work of two tolmara binaries on the same problems under
callgrind and prints, per problem, the instructions executed, the simulated
first-level and last-level data-cache misses, and an estimate of cycles
(instructions + 10 x first-level misses + 100 x last-level misses) for both,
with the ratio NEW / OLD. The counts do not depend on the load of the machine,
so a change of a few percent shows where a timing would drown in noise.

usage: bench/callgrind-compare.py OLD NEW [--args "..."] [--jobs N]
                                  [--corpus DIR] PROBLEM ...

Each binary runs as "BINARY --saturation_algorithm discount -t 600 ARGS
PROBLEM" (the DISCOUNT loop does the same work whatever the speed, which the
default loop, whose limits follow the elapsed time, does not). Problems are
paths, absolute or relative to the corpus (default ../shared/tptp). valgrind
must be installed; a run is some 50 times slower than without it.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = next((c for c in (os.path.join(ROOT, "..", "shared", "tptp"),
                           os.path.join(ROOT, "..", "..", "shared", "tptp")) if os.path.isdir(c)),
              os.path.join(ROOT, "..", "shared", "tptp"))


def count(binary, problem, extra, corpus, tmp):
    out = os.path.join(tmp, "cg.%d" % abs(hash((binary, problem))))
    cmd = ["valgrind", "--tool=callgrind", "--cache-sim=yes", "--callgrind-out-file=" + out,
           binary, "--saturation_algorithm", "discount", "-t", "600"] + extra + [problem]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=corpus)
    events, totals = None, None
    with open(out) as f:
        for line in f:
            if line.startswith("events:"):
                events = line.split()[1:]
            elif line.startswith("summary:") or line.startswith("totals:"):
                totals = [int(x) for x in line.split()[1:]]
    os.remove(out)
    if not events or not totals:
        return None
    v = dict(zip(events, totals))
    ir = v.get("Ir", 0)
    l1 = v.get("D1mr", 0) + v.get("D1mw", 0) + v.get("I1mr", 0)
    ll = v.get("DLmr", 0) + v.get("DLmw", 0) + v.get("ILmr", 0)
    return ir, l1, ll, ir + 10 * l1 + 100 * ll


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("problems", nargs="+")
    ap.add_argument("--args", default="")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--corpus", default=CORPUS)
    a = ap.parse_args()
    corpus = os.path.abspath(a.corpus)
    extra = a.args.split()
    old = os.path.abspath(a.old)
    new = os.path.abspath(a.new)
    probs = [p if os.path.isabs(p) else os.path.join(corpus, p) for p in a.problems]

    with tempfile.TemporaryDirectory() as tmp:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as ex:
            futs = [(p, ex.submit(count, old, p, extra, corpus, tmp), ex.submit(count, new, p, extra, corpus, tmp))
                    for p in probs]
            print("%-28s %8s %14s %14s %7s %14s %14s %7s" %
                  ("problem", "figure", "old", "new", "new/old", "", "", ""))
            for p, fo, fn in futs:
                o, n = fo.result(), fn.result()
                name = os.path.basename(p)
                if not o or not n:
                    print("%-28s no counts" % name)
                    continue
                for label, i in (("instr", 0), ("L1 miss", 1), ("LL miss", 2), ("cycles~", 3)):
                    print("%-28s %8s %14d %14d %7.3f" % (name, label, o[i], n[i], n[i] / max(1, o[i])))
                    name = ""


if __name__ == "__main__":
    main()
