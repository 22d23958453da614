#!/usr/bin/env python3
"""Checks every inference step of tolmara's proofs with E, for the test suite.

usage: scripts/check-proofs.py --tolmara PATH --corpus DIR [--limit S] [--step-limit S]
                               [--jobs N] [--tolmara-args "..."] [--rules FILE] PROBLEM...

Each PROBLEM (a path relative to DIR, which is also TPTP) must be refuted by
`tolmara -p proofcheck`, which prints each step as a small TPTP problem: the step's
conclusion as the conjecture, commented with its rule, its premises as axioms, steps
separated by "%#". What a step's rule makes of its premises is read from the rule's row in
Kernel/InferenceRules.inc (--rules), the program's own table: every step of a CONSEQUENCE
rule goes to `eprover --auto`; the steps of the other classes (input, definitions, splits,
theory axioms, theory consequences, search bounds) are not consequences E can confirm and
are counted by class. A step E refutes (CounterSatisfiable or Satisfiable) is unsound.

The script exits with 1 on an unsound step, a step whose rule has no row (named, with its
problem) or no rule at all, a problem not refuted, or no step checked at all; with 2 when the
rule table cannot be read. Steps E cannot settle within --step-limit seconds are counted and
printed, not failed.
"""
import argparse
import concurrent.futures as cf
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RULES = os.path.join(ROOT, "Kernel", "InferenceRules.inc")
# The classes of the rule rows; only the first is given to E.
CHECKED = "CONSEQUENCE"
CLASSES = (CHECKED, "THEORY_CONSEQUENCE", "INPUT", "DEFINITION", "SPLIT", "AXIOM", "SEARCH")
ROW = re.compile(r'INFERENCE_RULE\(\s*(\w+)\s*,\s*"([^"\\]*)"\s*,\s*(\w+)\s*\)\s*$')
REFUTED = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
UNSOUND = {"CounterSatisfiable", "Satisfiable"}


def read_rules(path):
    """The class of each printed rule name, from the rows of @b path; exits with 2 on a row
    it cannot read, an unknown class or a name given twice."""
    def bad(message):
        print("cannot read the rule table %s: %s" % (shown(path), message), file=sys.stderr)
        sys.exit(2)
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError as e:
        bad(e.strerror)
    classes = {}
    for number, line in enumerate(lines, 1):
        if not line.startswith("INFERENCE_RULE("):
            continue
        m = ROW.match(line)
        if not m:
            bad("line %d is not a rule row of three fields: %s" % (number, line))
        name = m.group(2)
        if m.group(3) not in CLASSES:
            bad("line %d: %s is no class (%s)" % (number, m.group(3), ", ".join(CLASSES)))
        if name in classes:
            bad("line %d: the rule name '%s' is given twice" % (number, name))
        classes[name] = m.group(3)
    if not classes:
        bad("no rule rows")
    return classes


def shown(path):
    """@b path relative to the repository when inside it, else as it is."""
    rel = os.path.relpath(os.path.abspath(path), ROOT)
    return path if rel.startswith(os.pardir) else rel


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
    """(problem, its step blocks), the blocks None when the problem was not refuted."""
    cmd = [a.tolmara] + a.tolmara_args.split() + ["-p", "proofcheck", "-t", str(a.limit), problem]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       cwd=a.corpus, env=dict(os.environ, TPTP=a.corpus), timeout=a.limit + 10)
    if "Refutation found" not in r.stdout:
        return problem, None
    return problem, list(steps_of(r.stdout))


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
    ap.add_argument("--rules", default=RULES, help="the rule rows (default: Kernel/InferenceRules.inc)")
    ap.add_argument("problems", nargs="+")
    a = ap.parse_args()
    a.tolmara = os.path.abspath(a.tolmara)
    a.corpus = os.path.abspath(a.corpus)
    classes = read_rules(a.rules)

    failed = False
    work = []
    skipped = {}
    with cf.ThreadPoolExecutor(a.jobs) as ex:
        for problem, steps in ex.map(lambda p: prove(p, a), a.problems):
            if steps is None:
                print("NOT REFUTED %s" % problem)
                failed = True
                continue
            for block in steps:
                rule = rule_of(block)
                if rule is None:
                    print("STEP WITHOUT A RULE in %s:\n%s\n" % (problem, block))
                    failed = True
                elif rule not in classes:
                    print("UNKNOWN RULE '%s' in %s: %s has no row, so no class, for it\n%s\n"
                          % (rule, problem, shown(a.rules), block))
                    failed = True
                elif classes[rule] == CHECKED:
                    work.append((problem, block))
                else:
                    skipped[classes[rule]] = skipped.get(classes[rule], 0) + 1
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
    if skipped:
        print("steps not given to E, by the class of their rule: " +
              ", ".join("%s %d" % (c, skipped[c]) for c in CLASSES if c in skipped))
    if unsound or not results:
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
