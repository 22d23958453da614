#!/usr/bin/env python3
"""Runs tolmara and E side by side on the shared TPTP corpus and prints, for each
prover, the problems solved, the wrong answers and the total time.

usage: scripts/bench-vs-e.py [--limit S] [--jobs N] [--class REGEX] [--tolmara PATH]
                             [--tolmara-args "..."] [--provers tolmara,eprover] [--list FILE]
                             [--out results.json] [--corpus DIR]

By default every problem of known status (problems.tsv) is run; --class keeps those whose
TPTP class matches the regular expression (for instance "_(PEQ|SEQ)" for the problems with
equality, "_NEQ" for those without), --list reads a list of problem paths relative to the
corpus instead. The runs go through ../shared/tools/compare.py, which starts every prover
with the same time limit and reads its SZS status; wrong answers (a proof against a
satisfiable status or the reverse) are listed by name.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--class", dest="cls", default=None)
    ap.add_argument("--list", default=None)
    ap.add_argument("--corpus", default=os.path.join(ROOT, "..", "shared", "tptp"))
    ap.add_argument("--tolmara", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--tolmara-args", default="")
    ap.add_argument("--provers", default="tolmara,eprover")
    ap.add_argument("--out", default=None)
    a = ap.parse_args()

    corpus = os.path.abspath(a.corpus)
    compare = os.path.join(corpus, "..", "tools", "compare.py")
    if a.list:
        probs = [l.strip() for l in open(a.list) if l.strip() and not l.startswith("#")]
    else:
        probs = []
        with open(os.path.join(corpus, "problems.tsv")) as f:
            next(f)
            for line in f:
                path, status, spc = line.rstrip("\n").split("\t")
                if status == "Unknown":
                    continue
                if a.cls and not re.search(a.cls, spc):
                    continue
                probs.append(path)
    if not probs:
        sys.exit("no problems selected")

    with tempfile.TemporaryDirectory() as tmp:
        setf = os.path.join(tmp, "set.txt")
        with open(setf, "w") as f:
            f.write("\n".join(probs) + "\n")
        out = a.out or os.path.join(tmp, "results.json")
        cmd = [sys.executable, compare, "--set", setf, "--root", corpus, "--limit", str(a.limit),
               "--jobs", str(a.jobs), "--provers", a.provers, "--tolmara", os.path.abspath(a.tolmara),
               "--tolmara-args", a.tolmara_args, "--tptp", corpus, "--out", out]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        data = json.load(open(out))

    pos = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
    neg = {"CounterSatisfiable", "Satisfiable"}
    exp = data["expected"]
    print("problems: %d, limit %d s" % (len(probs), a.limit))
    for pv in a.provers.split(","):
        rs = [r for r in data["results"] if r["prover"] == pv]
        ok = [r for r in rs if (r["status"] in pos and exp[r["problem"]] in pos) or
              (r["status"] in neg and exp[r["problem"]] in neg)]
        bad = [r for r in rs if (r["status"] in pos and exp[r["problem"]] in neg) or
               (r["status"] in neg and exp[r["problem"]] in pos)]
        total = sum(r["time"] for r in rs)
        print("%-14s solved %4d  wrong %d  total time %.1f s" % (pv, len(ok), len(bad), total))
        for r in bad:
            print("   WRONG %s: expected %s, got %s" % (os.path.relpath(r["problem"], corpus),
                                                      exp[r["problem"]], r["status"]))


if __name__ == "__main__":
    main()
