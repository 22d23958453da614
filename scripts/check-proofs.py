#!/usr/bin/env python3
"""Checks every inference step of tolmara's proofs with E, for the test suite.

usage: scripts/check-proofs.py --tolmara PATH --corpus DIR [--limit S] [--step-limit S]
                               [--jobs N] [--tolmara-args "..."] [--rules FILE] PROBLEM...

Each PROBLEM (a path relative to DIR, which is also TPTP) must be refuted by
`tolmara -p proofcheck`, which prints each step as a small TPTP problem: the step's
conclusion as the conjecture, commented with its rule, its premises as axioms, steps
separated by "%#". What a step's rule makes of its premises is read from the rule's row in
Kernel/InferenceRules.inc (--rules), the program's own table: every step of a CONSEQUENCE
rule goes to `eprover --auto`, and so does every step of a DEFINITION rule, as a consequence
of its premises when it introduces nothing, else as an extension by the symbols it and the
definitions before it introduce (scripts/definition_steps.py; a symbol of the problem's input
is never new, even one that no input unit of the proof holds); the steps of a DEFINITION
rule whose row says they are not checked, and those of the other classes (input, splits,
theory axioms, theory consequences, search bounds), are counted apart; so are the steps
checked of each rule. A step E refutes
(CounterSatisfiable or Satisfiable) is unsound unless SPASS proves it (E 2.6 errs on a few
steps); scripts/proof_steps.py is the step checker, shared with
scripts/hunt-wrong-answers.py.

The script exits with 1 on an unsound step, a step whose rule has no row (named, with its
problem) or no rule at all, a problem not refuted, or no step checked at all; with 2 when the
rule table cannot be read. Steps E cannot settle within --step-limit seconds are counted and
printed, not failed.
"""
import argparse
import concurrent.futures as cf
import os
import subprocess
import sys

import proof_steps as steps
import status_line

ROOT = steps.ROOT


def shown(path):
    """@b path relative to the repository when inside it, else as it is."""
    rel = os.path.relpath(os.path.abspath(path), ROOT)
    return path if rel.startswith(os.pardir) else rel


def prove(problem, a):
    """(problem, its step blocks), the blocks None when the problem was not refuted."""
    cmd = [a.tolmara] + a.tolmara_args.split() + ["-p", "proofcheck", "-t", str(a.limit), problem]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       cwd=a.corpus, env=dict(os.environ, TPTP=a.corpus), timeout=a.limit + 10)
    if status_line.status(r.stdout) not in status_line.UNSAT:
        return problem, None
    return problem, list(steps.steps_of(r.stdout))


def input_symbols(problem, a):
    """The symbols of @b problem's input, which no step of its proof introduces (none, said
    on a line, when the problem cannot be read)."""
    try:
        return steps.input_symbols(os.path.join(a.corpus, problem), a.corpus)
    except OSError as e:
        print("the symbols of %s not read (%s): a definition step may take one of them for new" % (problem, e))
        return frozenset()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tolmara", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--tolmara-args", default="")
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--step-limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--rules", default=steps.RULES, help="the rule rows (default: Kernel/InferenceRules.inc)")
    ap.add_argument("problems", nargs="+")
    a = ap.parse_args()
    a.tolmara = os.path.abspath(a.tolmara)
    a.corpus = os.path.abspath(a.corpus)
    try:
        classes = steps.read_rules(a.rules)
    except steps.RuleTableError as e:
        print("cannot read the rule table %s: %s" % (shown(a.rules), e), file=sys.stderr)
        sys.exit(2)

    failed = False
    work = []
    skipped = {}
    unchecked = {}
    by_rule = {}
    with cf.ThreadPoolExecutor(a.jobs) as ex:
        for problem, blocks in ex.map(lambda p: prove(p, a), a.problems):
            if blocks is None:
                print("NOT REFUTED %s" % problem)
                failed = True
                continue
            sorted_steps = steps.classify(blocks, classes, input_symbols(problem, a))
            for block in sorted_steps.ruleless:
                print("STEP WITHOUT A RULE in %s:\n%s\n" % (problem, block))
                failed = True
            for rule, block in sorted_steps.unknown:
                print("UNKNOWN RULE '%s' in %s: %s has no row, so no class, for it\n%s\n"
                      % (rule, problem, shown(a.rules), block))
                failed = True
            work += [(problem, block) for _, block in sorted_steps.checked]
            for rule, _ in sorted_steps.checked:
                by_rule[rule] = by_rule.get(rule, 0) + 1
            for c, n in sorted_steps.skipped.items():
                skipped[c] = skipped.get(c, 0) + n
            for r, n in sorted_steps.unchecked.items():
                unchecked[r] = unchecked.get(r, 0) + n
        results = list(ex.map(lambda w: w + steps.check_step(w[1], a.step_limit), work))

    counts = {}
    for p, b, verdict, status in results:
        counts[verdict] = counts.get(verdict, 0) + 1
        if verdict == steps.UNSOUND:
            print("UNSOUND step (%s) in %s:\n%s\n" % (status, p, b))
        elif verdict == steps.CONFIRMED_BY_SPASS:
            print("E answered %s, SPASS proves the step, in %s: %s" % (status, p, steps.conclusion_of(b)))
        elif verdict == steps.UNSETTLED:
            print("unsettled step (%s) in %s: %s%s" % (status, p, steps.conclusion_of(b), steps.why_unsettled(b)))
    print("%d problems, %d steps checked: %s" % (len(a.problems), len(results), steps.count_line(counts)))
    if by_rule:
        print(steps.rules_line(by_rule))
    if skipped:
        print(steps.skipped_line(skipped))
    if unchecked:
        print(steps.unchecked_line(unchecked, classes))
    unsound = counts.get(steps.UNSOUND, 0)
    if unsound or not results:
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
