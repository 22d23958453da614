#!/usr/bin/env python3
"""Checks that scripts/check-proofs.py sees the steps that introduce symbols in real proofs:
Skolemisation by a constant and by a function, the equality proxy's definition, replacements
and axioms, and inequality splitting. Each proof of tests/problems/Introduced is confirmed as
the program prints it, with the steps of its rules counted; printed with the introduced symbol
renamed to one of the input (renaming-prover.sh), in a unit the proof holds or in one it does
not use, it has an unsound step of the rule that introduced it.

usage: check_proofs_introduced.py TOLMARA SOURCE_DIR
"""
import os
import re
import subprocess
import sys

# (problem, the program's options, the introduced symbol, the input's symbol it is renamed to,
#  the rules whose steps the sound proof has, the rule of the step the renamed one fails at)
ROWS = [
    ("skolem-constant.p", "", r"sK[0-9]+", "c", ["skolemisation"], "skolemisation"),
    ("skolem-function.p", "", r"sK[0-9]+", "f", ["skolemisation"], "skolemisation"),
    ("equality-proxy.p", "--equality_proxy RSTC", r"sQ[0-9]+_eqProxy", "e",
     ["equality proxy definition", "equality proxy replacement", "equality proxy axiom"],
     "equality proxy definition"),
    ("inequality-splitting.p", "--inequality_splitting 1", r"sP[0-9]+", "q",
     ["inequality splitting name introduction", "inequality splitting"], "inequality splitting name introduction"),
]


def check(source, tolmara, problem, args, stand_in=None, env_extra=None):
    cmd = [sys.executable, os.path.join(source, "scripts", "check-proofs.py"), "--tolmara", stand_in or tolmara,
           "--corpus", os.path.join(source, "tests", "problems", "Introduced"), "--jobs", "2",
           "--tolmara-args=" + args, problem]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=280,
                       env=dict(os.environ, **(env_extra or {})))
    return p.returncode, p.stdout


def main():
    tolmara, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    renaming = os.path.join(source, "tests", "bench", "renaming-prover.sh")
    failures = 0
    for problem, args, introduced, reused, rules, failing in ROWS:
        rc, out = check(source, tolmara, problem, args)
        counted = re.search(r"^steps checked by rule: (.*)$", out, re.M)
        counts = dict((r, int(n)) for r, n in re.findall(r"([^,]+?) (\d+)(?:, |$)", counted.group(1))) if counted else {}
        if rc != 0 or " 0 unsound, 0 unsettled" not in out or any(counts.get(r, 0) < 1 for r in rules):
            failures += 1
            print("FAILED: the proof of %s %s is confirmed with steps of %s\n%s" % (problem, args, ", ".join(rules), out))
        rc, out = check(source, tolmara, problem, args, renaming, {"REAL": tolmara, "FROM": introduced, "TO": reused})
        if rc != 1 or not re.search(r"^UNSOUND step \(\w+\) in %s:\n[^\n]*%%%s$" % (re.escape(problem), failing),
                                    out, re.M):
            failures += 1
            print("FAILED: the proof of %s %s with %s renamed to %s has an unsound %s step\n%s"
                  % (problem, args, introduced, reused, failing, out))
    print("%d of %d checks failed" % (failures, 2 * len(ROWS)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
