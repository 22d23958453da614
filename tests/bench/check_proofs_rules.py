#!/usr/bin/env python3
"""Checks that scripts/check-proofs.py takes the class of each step's rule from the rule rows
of Kernel/InferenceRules.inc: a step whose rule has no row, or no rule at all, fails the check
by name; a step of a CONSEQUENCE rule goes to E, whatever rule it is; the steps of the other
classes do not, even when their conclusions do not follow; a rule table that cannot be read
stops the check with 2; a step E refutes goes to SPASS, and one SPASS proves is no unsound
step. Each proof is printed by printed-proof.sh in place of the prover.

usage: check_proofs_rules.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

SOUND = """fof(r1,conjecture, ( ! [X0] : (q(X0)) ) ). %resolution
fof(pr1,axiom, ( ! [X0] : (p(X0)) ) ).
fof(pr2,axiom, ( ! [X0] : (~p(X0) | q(X0)) ) ).
%#
"""


def step(number, rule, conclusion="r(X0)"):
    """A step whose conclusion does not follow from its premise."""
    return ("fof(r%d,conjecture, ( ! [X0] : (%s) ) ). %%%s\nfof(pr1,axiom, ( ! [X0] : (q(X0)) ) ).\n%%#\n"
            % (number, conclusion, rule))


# (what, proof, arguments, exit value, texts the output must hold, texts it must not)
CASES = [
    ("a rule without a row fails the check, named",
     SOUND + step(2, "cheap rewriting"), [], 1,
     ["UNKNOWN RULE 'cheap rewriting' in Problems/BOO010-2.p: Kernel/InferenceRules.inc has no row"],
     ["UNSOUND"]),
    ("a step without a rule fails the check",
     SOUND + "fof(r2,conjecture, ( ! [X0] : (r(X0)) ) ).\nfof(pr1,axiom, ( ! [X0] : (q(X0)) ) ).\n%#\n", [], 1,
     ["STEP WITHOUT A RULE in Problems/BOO010-2.p"], []),
    ("a step of any CONSEQUENCE rule goes to E",
     SOUND + step(2, "definition unfolding") + step(3, "pure predicate removal") + step(4, "global subsumption"),
     [], 1, ["3 unsound", "UNSOUND step (CounterSatisfiable)"], []),
    ("the steps of the other classes do not go to E",
     SOUND + "".join(step(n, r) for n, r in enumerate(
         ["negated conjecture", "skolemisation", "definition folding", "equality proxy axiom",
          "sat splitting component", "theory axiom", "evaluation", "FOOL paramodulation", "BNFT totality"], 2)),
     [], 0, ["1 steps checked: 1 confirmed, 0 unsound",
             "by the class of their rule: THEORY_CONSEQUENCE 2, INPUT 1, DEFINITION 3, SPLIT 1, AXIOM 1, SEARCH 1"],
     ["UNSOUND"]),
    ("a step E refutes but SPASS proves is confirmed, named apart (its distinct objects given to "
     "SPASS as constants that differ)",
     SOUND + 'fof(r2,conjecture, c != "o3" ). %backward demodulation\n'
     'fof(pr1,axiom, ( ! [X0] : (c = X0) ) ).\nfof(pr6,axiom, "o1" != "o3" ).\n%#\n', [], 0,
     ["2 steps checked: 2 confirmed, 0 unsound, 0 unsettled (1 of the confirmed by SPASS where E erred)",
      "E answered CounterSatisfiable, SPASS proves the step"], ["UNSOUND"]),
    ("a rule table that cannot be read stops the check with 2",
     SOUND, ["--rules", "/nonexistent/InferenceRules.inc"], 2, ["cannot read the rule table"], []),
]


def main():
    source = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, proof, extra, exit_value, present, absent in CASES:
            path = os.path.join(tmp, "proof.txt")
            with open(path, "w") as f:
                f.write("Refutation found. Thanks to Mira!\n" + proof)
            p = subprocess.run([sys.executable, os.path.join(source, "scripts", "check-proofs.py"),
                                "--tolmara", os.path.join(source, "tests", "bench", "printed-proof.sh"),
                                "--tolmara-args", path, "--corpus", os.path.join(source, "tests", "problems")]
                               + extra + ["Problems/BOO010-2.p"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
            out = p.stdout.decode(errors="replace")
            bad = ([] if p.returncode == exit_value else ["exit value %d, not %d" % (p.returncode, exit_value)])
            bad += ["no '%s'" % t for t in present if t not in out]
            bad += ["'%s'" % t for t in absent if t in out]
            if bad:
                failures += 1
                print("FAILED: %s: %s\n%s" % (what, "; ".join(bad), out))
    print("%d of %d cases failed" % (failures, len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
