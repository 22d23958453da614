#!/usr/bin/env python3
"""Runs instance generation on the cnf and fof problems of the shared TPTP corpus, compares
every answer with the problem's known status and evaluates every printed model against the
problem's clauses or formulas (instgen_model_eval.py).

usage: scripts/check-instgen-models.py [--limit S] [--jobs N] [--tolmara PATH]
                                       [--corpus DIR | --problems DIR ...] [--list FILE]
                                       [--status S,..] [-- EXTRA OPTIONS...]

The runs take the default options but the loop (and splitting off, which it needs), so the
model must give the symbols preprocessing took out too. Problems come from the corpus's
problems.tsv, or from folders of problems with the status each states (--problems, as make
test runs it over tests/problems). An answer against the known status, a model that makes a
formula false or leaves a constant without a value, and a run that ends in neither an answer
nor a limit (a crash) are listed by name and make the exit value 1. The counts of each outcome
are printed at the end.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import instgen_model_eval  # noqa: E402
import model_eval  # noqa: E402
import status_line  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OPTIONS = ["--saturation_algorithm", "inst_gen", "--splitting", "off", "--szs_output", "on"]


def check(problem, base, status, args):
    path = os.path.join(base, problem)
    cmd = [args.tolmara] + OPTIONS + args.extra + ["-t", str(args.limit), path]
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=args.limit + 30,
                           env=dict(os.environ, TPTP=base))
        out, rc = p.stdout.decode("utf-8", "replace"), p.returncode
    except subprocess.TimeoutExpired:
        return problem, "error: ran past the limit"
    answer = status_line.status(out) or "none"
    sat = answer in ("Satisfiable", "CounterSatisfiable")
    uns = answer in ("Unsatisfiable", "Theorem")
    known_sat = status in ("Satisfiable", "CounterSatisfiable")
    known_uns = status in ("Unsatisfiable", "Theorem")
    if (sat and known_uns) or (uns and known_sat) or (sat and known_sat and answer != status):
        return problem, "wrong answer " + answer
    if uns:
        return problem, "solved unsat"
    if not sat:
        if answer in ("Timeout", "GaveUp", "MemoryOut") or "Time limit reached" in out:
            return problem, "unsolved " + answer
        if status_line.failure(out, "user error") or any("not supported" in l.lower()
                                                         for l in status_line.own_lines(out)):
            return problem, "unsolved (input not supported)"
        return problem, "error: rc %d, %s" % (rc, out.strip().splitlines()[-1] if out.strip() else "no output")
    model = re.search(r"^% SZS output start FiniteModel for \S+\n(.*?)^% SZS output end FiniteModel", out,
                      re.M | re.S)
    if not model:
        return problem, "solved sat (saturated set, no model)"
    verdict, detail = instgen_model_eval.evaluate(path, base, model.group(1))
    if verdict == "fails":
        return problem, "wrong model: " + detail
    if verdict == "holds":
        return problem, "solved sat (model checked)"
    return problem, "solved sat (model not checked: " + detail + ")"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--tolmara", default=os.path.join(ROOT, "build", "release", "tolmara"))
    model_eval.add_problem_arguments(ap, ROOT, "")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("extra", nargs="*")
    args = ap.parse_args()
    args.jobs = min(args.jobs, 3)
    rows = [r for r in model_eval.problem_rows(args)
            if model_eval.file_kind(os.path.join(r[1], r[0])) in ("cnf", "fof")]
    counts = {}
    bad = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for problem, outcome in pool.map(lambda r: check(r[0], r[1], r[2], args), rows):
            if args.verbose:
                print(problem, outcome, flush=True)
            key = re.sub(r":.*|\(model not checked.*", "", outcome).strip()
            if key.startswith("unsolved"):
                key = "unsolved"
            counts[key] = counts.get(key, 0) + 1
            if outcome.startswith(("wrong", "error")):
                bad.append(problem + ": " + outcome)
    for k in sorted(counts):
        print(f"{k}: {counts[k]}")
    for b in bad:
        print(b)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
