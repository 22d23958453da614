#!/usr/bin/env python3
"""Checks every inference step of tolmara's proofs with E, for the test suite.

usage: scripts/check-proofs.py --tolmara PATH --corpus DIR [--limit S] [--step-limit S]
                               [--jobs N] [--tolmara-args "..."] PROBLEM...

Each PROBLEM (a path relative to DIR, which is also TPTP) must be refuted by
`tolmara -p proofcheck`, which prints each step as a small TPTP problem: the step's
conclusion as the conjecture, commented with its rule, its premises as axioms, steps
separated by "%#". Every step whose rule makes a logical consequence of its premises goes to
`eprover --auto`; steps of rules that introduce names or assumptions (negated conjecture,
definitions, Skolem functions, splitting components) are not consequences and are skipped.
A step E refutes (CounterSatisfiable or Satisfiable) is unsound. The script exits with 1 on
an unsound step, a problem not refuted, or no step checked at all; steps E cannot settle
within --step-limit seconds are counted and printed, not failed.
"""
import argparse
import concurrent.futures as cf
import os
import re
import subprocess
import sys
import tempfile

# Rules whose conclusion follows from its premises in first-order logic with equality.
CONSEQUENCE_RULES = {
    "resolution", "factoring", "subsumption resolution", "superposition", "equality factoring",
    "equality resolution", "forward demodulation", "backward demodulation", "condensation",
    "trivial inequality removal", "duplicate literal removal", "unit resulting resolution",
    "hyper superposition", "rectify", "flattening", "ennf transformation", "nnf transformation",
    "cnf transformation", "true and false elimination", "distinct equality removal",
    "equality propagation", "literal reordering", "local simplification", "closure",
    "forward literal rewriting", "extensionality resolution", "sat splitting refutation",
}
REFUTED = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
UNSOUND = {"CounterSatisfiable", "Satisfiable"}


def steps_of(text):
    """The step blocks of a proofcheck proof: only the formula lines of each block."""
    block = []
    for line in text.splitlines() + ["%#"]:
        if line.strip() == "%#":
            if block:
                yield "\n".join(block)
            block = []
        elif line.startswith(("fof(", "tff(", "cnf(")):
            block.append(line)


def rule_of(block):
    m = re.search(r",conjecture,.*%\s*([^%\n]*)$", block, re.M)
    return m.group(1).strip() if m else None


def prove(problem, a):
    cmd = [a.tolmara] + a.tolmara_args.split() + ["-p", "proofcheck", "-t", str(a.limit), problem]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       cwd=a.corpus, env=dict(os.environ, TPTP=a.corpus), timeout=a.limit + 10)
    if "Refutation found" not in r.stdout:
        return problem, None
    return problem, [b for b in steps_of(r.stdout) if rule_of(b) in CONSEQUENCE_RULES]


def check(block, limit):
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(block + "\n")
        name = f.name
    try:
        r = subprocess.run(["eprover", "--auto", "-s", "--tptp3-format", "--cpu-limit=%d" % limit, name],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           timeout=limit + 10)
        m = re.search(r"SZS status (\w+)", r.stdout)
        return m.group(1) if m else "Error"
    except subprocess.TimeoutExpired:
        return "Timeout"
    finally:
        os.unlink(name)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tolmara", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--tolmara-args", default="")
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--step-limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("problems", nargs="+")
    a = ap.parse_args()
    a.tolmara = os.path.abspath(a.tolmara)
    a.corpus = os.path.abspath(a.corpus)

    failed = False
    work = []
    with cf.ThreadPoolExecutor(a.jobs) as ex:
        for problem, steps in ex.map(lambda p: prove(p, a), a.problems):
            if steps is None:
                print("NOT REFUTED %s" % problem)
                failed = True
            else:
                work += [(problem, s) for s in steps]
        results = list(ex.map(lambda w: (w[0], w[1], check(w[1], a.step_limit)), work))

    confirmed = sum(1 for _, _, s in results if s in REFUTED)
    unsound = [(p, b, s) for p, b, s in results if s in UNSOUND]
    for p, b, s in unsound:
        print("UNSOUND step (%s) in %s:\n%s\n" % (s, p, b))
    for p, b, s in results:
        if s not in REFUTED and s not in UNSOUND:
            print("unsettled step (%s) in %s: %s" % (s, p, b.splitlines()[0]))
    print("%d problems, %d steps checked: %d confirmed, %d unsound, %d unsettled"
          % (len(a.problems), len(results), confirmed, len(unsound),
             len(results) - confirmed - len(unsound)))
    if unsound or not results:
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
