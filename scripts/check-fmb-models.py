#!/usr/bin/env python3
"""Runs the finite model builder on problems of the shared TPTP corpus and checks every
printed model against the problem.

usage: scripts/check-fmb-models.py [--limit S] [--jobs N] [--tolmara PATH]
                                   [--corpus DIR | --problems DIR ...] [--list FILE]
                                   [--status Satisfiable,CounterSatisfiable] [-- EXTRA OPTIONS...]

The runs take the default options but the loop, so the model must give the symbols
preprocessing took out too. Problems come from the corpus's problems.tsv (untyped ones), or
from folders of problems with the status each states (--problems, as make test runs it over
tests/problems). Each model is evaluated on the problem's clauses or formulas directly
(fmb_model_eval.py). Where that cannot be done (input it does not read, an evaluation too
large), E is asked instead: a model that gives every symbol of the problem a table or a
definition describes one structure, so the problem's axioms with the model as further axioms
are consistent, and its conjecture is not a consequence, exactly when the model is a model of
the problem; a proof, or contradictory axioms, is a wrong model. A model that leaves a symbol
without a value, an answer against the problem's known status and a run that ends in neither
an answer nor a limit are listed by name and make the exit value 1. The counts of each outcome
are printed at the end.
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
import model_eval  # noqa: E402
import status_line  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run(cmd, limit, env=None):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=limit + 20, env=env)
        return p.stdout.decode("utf-8", "replace"), p.returncode
    except subprocess.TimeoutExpired:
        return "", None


def as_axioms(model):
    """The model's units renamed fmbmodel_K, each of role axiom: E reads no other roles."""
    count = [0]

    def name(m):
        count[0] += 1
        return "%s(fmbmodel_%d,axiom," % (m.group(1), count[0])
    return re.sub(r"^(fof|cnf)\(" + model_eval.NAME + r",\w+,", name, model, flags=re.M)


def ask_e(path, base, model, limit):
    """E's verdict on the problem with the model as further axioms, or why it was not asked."""
    try:
        units = model_eval.read_problem(path, base)
        structure = fmb_model_eval.read_model(model)
    except (model_eval.Unsupported, model_eval.BadModel):
        units = None
    if units is not None:
        given = set(("fun", n, a) for n, a in structure.functions) | \
            set(("pred", n, a) for n, a in structure.predicates) | set(structure.defs)
        missing = sorted(s for s in model_eval.symbols(units) if s not in given)
        if missing:
            return "fails", "no value for " + missing[0][1]
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(open(path).read())
        f.write("\n" + as_axioms(model))
        combined = f.name
    e, _ = run(["eprover", "--auto", "-s", "--cpu-limit=" + str(limit), combined], limit,
               dict(os.environ, TPTP=base))
    os.unlink(combined)
    verdict = status_line.e_status(e) or "none"
    if verdict in ("Theorem", "Unsatisfiable", "ContradictoryAxioms"):
        return "fails", "E: " + verdict
    if verdict in ("Satisfiable", "CounterSatisfiable"):
        return "holds", ""
    return "unknown", "E: " + verdict


def check(problem, base, status, args):
    path = os.path.join(base, problem)
    out, rc = run([args.tolmara, "--saturation_algorithm", "fmb", "--szs_output", "on"] + args.extra +
                  ["-t", str(args.limit), path], args.limit, dict(os.environ, TPTP=base))
    answer = status_line.status(out) or "none"
    sat = answer in ("Satisfiable", "CounterSatisfiable")
    uns = answer in ("Unsatisfiable", "Theorem")
    known_sat = status in ("Satisfiable", "CounterSatisfiable")
    known_uns = status in ("Unsatisfiable", "Theorem")
    if (sat and known_uns) or (uns and known_sat) or (sat and known_sat and answer != status):
        return problem, "wrong answer " + answer
    if uns:
        return problem, "solved"
    if not sat:
        if rc is None or answer in ("Timeout", "GaveUp", "MemoryOut") or "Time limit reached" in out:
            return problem, "unsolved"
        if status_line.failure(out, "user error"):
            return problem, "unsolved (input not supported)"
        return problem, "error: rc %s, %s" % (rc, out.strip().splitlines()[-1] if out.strip() else "no output")
    model = re.search(r"^% SZS output start FiniteModel for \S+\n(.*?)^% SZS output end FiniteModel", out, re.M | re.S)
    if not model:
        return problem, "wrong model: none printed"
    verdict, detail = fmb_model_eval.evaluate(path, base, model.group(1))
    if verdict == "unknown":
        verdict, detail = ask_e(path, base, model.group(1), args.limit)
    if verdict == "fails":
        return problem, "wrong model: " + detail
    if verdict == "holds":
        return problem, "model checked"
    return problem, "model not checked (" + detail + ")"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--tolmara", default=os.path.join(ROOT, "build", "release", "tolmara"))
    model_eval.add_problem_arguments(ap, ROOT, "Satisfiable,CounterSatisfiable")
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
            key = outcome.split(" (")[0].split(":")[0]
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
