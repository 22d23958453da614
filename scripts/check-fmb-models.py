#!/usr/bin/env python3
"""Runs the finite model builder on problems of the shared TPTP corpus and checks every
printed model against the problem with E.

usage: scripts/check-fmb-models.py [--limit S] [--jobs N] [--tolmara PATH] [--corpus DIR]
                                   [--status Satisfiable,CounterSatisfiable] [--list FILE]

The clauses of a CNF problem are evaluated in the model directly (fmb_model_eval.py). For
other problems: a model is complete (domain closure, distinct elements and the table of
every symbol), so the problem's axioms with the model as further axioms are consistent, and its conjecture
is not a consequence, exactly when the model is a model of the axioms (and of the negated
conjecture). E is asked for that; a proof, or contradictory axioms, is a wrong model. An
answer against the problem's known status is a wrong answer. Both are listed by name and
make the exit value 1. The counts of each outcome are printed at the end.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fmb_model_eval  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run(cmd, limit, env=None):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=limit + 20, env=env)
        return p.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return ""


def check(problem, status, args):
    path = os.path.join(args.corpus, problem)
    out = run([args.tolmara, "--saturation_algorithm", "fmb", "--szs_output", "on", "-t", str(args.limit), path],
              args.limit)
    m = re.search(r"^% SZS status (\w+)", out, re.M)
    answer = m.group(1) if m else "none"
    sat = answer in ("Satisfiable", "CounterSatisfiable")
    uns = answer in ("Unsatisfiable", "Theorem")
    known_sat = status in ("Satisfiable", "CounterSatisfiable")
    if (sat and not known_sat) or (uns and known_sat) or (sat and answer != status):
        return problem, "wrong answer " + answer
    if not sat:
        return problem, "solved" if uns else "unsolved"
    model = re.search(r"^% SZS output start FiniteModel for \S+\n(.*?)^% SZS output end FiniteModel", out, re.M | re.S)
    if not model:
        return problem, "wrong model: none printed"
    verdict, detail = fmb_model_eval.evaluate(path, args.corpus, model.group(1))
    if verdict == "fails":
        return problem, "wrong model: " + detail
    if verdict == "holds":
        return problem, "model checked"
    # Not a CNF problem this reads: the model's sections as plain axioms for E.
    text = re.sub(r"^(fof|cnf)\(([^,]+),[a-z_]+,", r"\1(fmbmodel_\2,axiom,", model.group(1), flags=re.M)
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(open(path).read())
        f.write("\n" + text)
        combined = f.name
    env = dict(os.environ, TPTP=args.corpus)
    e = run(["eprover", "--auto", "-s", "--cpu-limit=" + str(args.limit), combined], args.limit, env)
    os.unlink(combined)
    em = re.search(r"^# SZS status (\w+)", e, re.M)
    verdict = em.group(1) if em else "none"
    if verdict in ("Theorem", "Unsatisfiable", "ContradictoryAxioms"):
        return problem, "wrong model (E: " + verdict + ")"
    if verdict in ("Satisfiable", "CounterSatisfiable"):
        return problem, "model checked"
    return problem, "model not checked (E: " + verdict + ")"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--tolmara", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--corpus", default=os.path.join(ROOT, "..", "..", "shared", "tptp"))
    ap.add_argument("--status", default="Satisfiable,CounterSatisfiable")
    ap.add_argument("--list", default=None)
    args = ap.parse_args()
    wanted = set(args.status.split(","))
    rows = []
    with open(os.path.join(args.corpus, "problems.tsv")) as f:
        next(f)
        for line in f:
            path, status, spc = line.rstrip("\n").split("\t")[:3]
            if status in wanted and not spc.startswith(("TF", "TH")):
                rows.append((path, status))
    if args.list:
        keep = set(l.strip() for l in open(args.list) if l.strip())
        rows = [r for r in rows if r[0] in keep]
    counts = {}
    bad = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for problem, outcome in pool.map(lambda r: check(r[0], r[1], args), rows):
            key = outcome.split(" (")[0].split(":")[0]
            counts[key] = counts.get(key, 0) + 1
            if outcome.startswith("wrong"):
                bad.append(problem + ": " + outcome)
    for k in sorted(counts):
        print(f"{k}: {counts[k]}")
    for b in bad:
        print(b)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
