#!/usr/bin/env python3
"""Checks that scripts/check-proofs.py takes the class of each step's rule from the rule rows
of Kernel/InferenceRules.inc: a step whose rule has no row, or no rule at all, fails the check
by name; a step of a CONSEQUENCE rule goes to E, whatever rule it is; the steps of the other
classes but DEFINITION do not, even when their conclusions do not follow; a rule table that
cannot be read stops the check with 2; a step E refutes goes to SPASS, and one SPASS proves is
no unsound step. A step of a DEFINITION rule passes as a consequence of its premises when it
introduces nothing (a symbol that no step before it has), else only as an extension every
model of its premises allows: the table DEFINITIONS holds sound and unsound ones of each kind
this prover prints (skolemisation, naming and folding, general splitting), and a rule whose
row says its steps are not checked is counted apart. Each proof is printed by
printed-proof.sh in place of the prover, or by unsound-definition-step-prover.sh.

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
         ["negated conjecture", "sat splitting component", "theory axiom", "evaluation", "FOOL paramodulation",
          "BNFT totality"], 2)),
     [], 0, ["1 steps checked: 1 confirmed, 0 unsound",
             "by the class of their rule: THEORY_CONSEQUENCE 2, INPUT 1, SPLIT 1, AXIOM 1, SEARCH 1"],
     ["UNSOUND"]),
    ("a step of a DEFINITION rule that introduces nothing goes to E as a consequence, whatever its rule",
     SOUND + "".join(step(n, r) for n, r in enumerate(
         ["negated conjecture", "skolemisation", "definition folding", "equality proxy axiom"], 2)),
     [], 1, ["4 steps checked: 1 confirmed, 3 unsound", "by the class of their rule: INPUT 1"], []),
    ("a step E refutes but SPASS proves is confirmed, named apart (its distinct objects given to "
     "SPASS as constants that differ)",
     SOUND + 'fof(r2,conjecture, c != "o3" ). %backward demodulation\n'
     'fof(pr1,axiom, ( ! [X0] : (c = X0) ) ).\nfof(pr6,axiom, "o1" != "o3" ).\n%#\n', [], 0,
     ["2 steps checked: 2 confirmed, 0 unsound, 0 unsettled (1 of the confirmed by SPASS where E erred)",
      "E answered CounterSatisfiable, SPASS proves the step"], ["UNSOUND"]),
    ("a rule table that cannot be read stops the check with 2",
     SOUND, ["--rules", "/nonexistent/InferenceRules.inc"], 2, ["cannot read the rule table"], []),
]


def block(number, rule, conclusion, *premises):
    """A step block: its conclusion unit rN, its premises (number, formula) as units prN."""
    return "".join(["fof(r%d,conjecture, %s ). %%%s\n" % (number, conclusion, rule)] +
                   ["fof(pr%d,axiom, %s ).\n" % p for p in premises] + ["%#\n"])


# Skolemisation as the program prints it in a TPTP proof (SET985+1, MPT0851+1): Skolem
# constants, and Skolem functions of variables bound at several depths.
EXISTS = (15, "? [X0] : (~empty(X0) & ? [X1,X2,X3] : ((subset(cartesian_product2(X0,X1),cartesian_product2(X2,X3)) "
              "| subset(cartesian_product2(X1,X0),cartesian_product2(X3,X2))) & ~subset(X1,X3)))")
SKOLEM_CONSTANTS = ("~empty(sK2) & ((subset(cartesian_product2(sK2,sK3),cartesian_product2(sK4,sK5)) | "
                    "subset(cartesian_product2(sK3,sK2),cartesian_product2(sK5,sK4))) & ~subset(sK3,sK5))")
NESTED = (11, "! [X0] : (! [X6,X7] : k4_tarski(X6,X7) != X0 | ! [X1] : ((k1_mcart_1(X0) != X1 | ! [X4,X5] : "
              "(k4_tarski(X4,X5) != X0 | X1 = X4)) & (? [X2,X3] : (k4_tarski(X2,X3) = X0 & X1 != X2) | "
              "k1_mcart_1(X0) = X1)))")
SKOLEM_FUNCTIONS = ("! [X0] : (! [X6,X7] : k4_tarski(X6,X7) != X0 | ! [X1] : ((k1_mcart_1(X0) != X1 | ! [X4,X5] : "
                    "(k4_tarski(X4,X5) != X0 | X1 = X4)) & ((k4_tarski(sK0(X1,X0),sK1(X1,X0)) = X0 & "
                    "sK0(X1,X0) != X1) | k1_mcart_1(X0) = X1)))")
# A name for a subformula with its definition, and the premise folded with it (MPT1661+1).
NAMED = "! [X2] : (~m1_subset_1(X2,u1_struct_0(X0)) | r1_orders_2(X0,X2,X1))"
NAMING = block(17, "predicate definition introduction", "! [X0,X1] : (sP0(X0,X1) <=> %s)" % NAMED)
FOLDED = (10, "! [X0] : (~l1_orders_2(X0) | ! [X1] : (v2_waybel_0(X1,X0) <=> %s))" % NAMED)
FOLDING = block(18, "definition folding", "! [X0] : (~l1_orders_2(X0) | ! [X1] : (v2_waybel_0(X1,X0) <=> sP0(X0,X1)))",
                FOLDED, (17, "! [X0,X1] : (sP0(X0,X1) <=> %s)" % NAMED))
# A name defined one way only (the named formula occurs positively), inside another.
ONE_WAY = (block(19, "predicate definition introduction", "sP4 <=> r") +
           block(20, "predicate definition introduction", "~sP6 | (sP4 <=> q)") +
           block(22, "definition folding", "~x(b) | sP6", (14, "~x(b) | (r <=> q)"),
                 (20, "~sP6 | (sP4 <=> q)"), (19, "sP4 <=> r")))
# General splitting: a component with its name, and the rest of the clause with the name negated.
CLAUSE = (8, "( ! [X0,X1] : (~q(X1) | ~p(X0)) )")
COMPONENT = block(9, "general splitting component introduction", "( ! [X0] : (sP0 | ~p(X0)) )")


def splitting(rest):
    return COMPONENT + block(10, "general splitting", rest, CLAUSE, (9, "( ! [X0] : (sP0 | ~p(X0)) )"))


# General splitting whose parts share variables, named by a predicate of them (MPT1643+1).
SHARED = (36, "( ! [X6,X2,X0,X7,X1] : (s(X6,X2) | ~t(X7,X0) | ~r(X1,X6,X7) | ~u(X0,X1,X2)) )")
SHARED_PART = "( ! [X6,X2,X7,X1] : (~r(X1,X6,X7) | s(X6,X2) | sP9(X2,X1,X7)) )"


def shared_splitting(rest):
    return (block(59, "general splitting component introduction", SHARED_PART) +
            block(60, "general splitting", rest, SHARED, (59, SHARED_PART)))


# (what, the definition steps after SOUND, the count line of them all, texts the output must hold)
UNSOUND = ["UNSOUND step"]
DEFINITIONS = [
    ("skolemisation by constants", block(20, "skolemisation", SKOLEM_CONSTANTS, EXISTS),
     "2 steps checked: 2 confirmed, 0 unsound", []),
    ("skolemisation by functions of variables bound at several depths",
     block(12, "skolemisation", SKOLEM_FUNCTIONS, NESTED), "2 steps checked: 2 confirmed, 0 unsound", []),
    ("skolemisation that drops a variable its value depends on",
     block(12, "skolemisation", "! [X0] : r(X0,sK0)", (11, "! [X0] : ? [X1] : r(X0,X1)")),
     "2 steps checked: 1 confirmed, 1 unsound", UNSOUND),
    ("skolemisation of an existential that need not hold",
     block(12, "skolemisation", "r(sK0,sK0)", (11, "(? [X0] : r(X0,X0)) | s")),
     "2 steps checked: 1 confirmed, 1 unsound", UNSOUND),
    ("a name, its definition, and a formula folded with it", NAMING + FOLDING,
     "3 steps checked: 3 confirmed, 0 unsound", []),
    ("a formula folded with a name that stands for another formula", NAMING +
     block(18, "definition folding", "! [X0] : (~l1_orders_2(X0) | ! [X1] : (v2_waybel_0(X0,X1) <=> sP0(X0,X1)))",
           FOLDED, (17, "! [X0,X1] : (sP0(X0,X1) <=> %s)" % NAMED)),
     "3 steps checked: 2 confirmed, 1 unsound", UNSOUND),
    ("names defined one way, one inside another, and a formula folded with them", ONE_WAY,
     "4 steps checked: 4 confirmed, 0 unsound", []),
    ("a definition of a symbol that an earlier step has",
     block(5, "predicate definition introduction", "! [X0] : (q(X0) <=> ~p(X0))"),
     "2 steps checked: 1 confirmed, 1 unsound", UNSOUND),
    ("general splitting", splitting("( ! [X1] : (~sP0 | ~q(X1)) )"), "3 steps checked: 3 confirmed, 0 unsound", []),
    ("general splitting that loses a literal", splitting("~sP0"), "3 steps checked: 2 confirmed, 1 unsound", UNSOUND),
    ("general splitting by a name of the variables its parts share",
     shared_splitting("( ! [X2,X0,X7,X1] : (~sP9(X2,X1,X7) | ~t(X7,X0) | ~u(X0,X1,X2)) )"),
     "3 steps checked: 3 confirmed, 0 unsound", []),
    ("general splitting by a name of shared variables that loses a literal",
     shared_splitting("( ! [X2,X0,X7,X1] : (~sP9(X2,X1,X7) | ~u(X0,X1,X2)) )"),
     "3 steps checked: 2 confirmed, 1 unsound", UNSOUND),
    ("a fresh name in a premise that is no definition of it: no claim, so unsettled, not unsound",
     COMPONENT + block(10, "resolution", "sP0", (9, "( ! [X0] : (sP0 | ~p(X0)) )"), (3, "p(a)")) +
     block(11, "general splitting", "~sP0", (10, "sP0")), "4 steps checked: 3 confirmed, 0 unsound, 1 unsettled",
     ["premise pr10 holds sP0 and states no definition of it"]),
    ("a rule whose row says its steps are not checked is counted apart, with why",
     block(7, "FOOL elimination", "r(X0)", (6, "q(X0)")), "1 steps checked: 1 confirmed, 0 unsound",
     ["steps of definition rules not checked: FOOL elimination 1 (E and SPASS read no FOOL premise)"]),
]
CASES += [("definition steps: " + what, SOUND + proof, [], 1 if present == UNSOUND else 0, [counts] + present,
           [] if present == UNSOUND else UNSOUND) for what, proof, counts, present in DEFINITIONS]
CASES.append(("definition steps: a skolemisation step that introduces nothing and derives p from p | q",
              "unsound-definition-step-prover.sh", [], 1,
              ["UNSOUND step (CounterSatisfiable) in Problems/BOO010-2.p:\nfof(r5,conjecture, p ). %skolemisation",
               "2 steps checked: 1 confirmed, 1 unsound"], []))


def main():
    source = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, proof, extra, exit_value, present, absent in CASES:
            # A proof's text, printed by printed-proof.sh, or a stand-in of this folder that prints its own.
            if proof.endswith(".sh"):
                prover = [os.path.join(source, "tests", "bench", proof)]
            else:
                path = os.path.join(tmp, "proof.txt")
                with open(path, "w") as f:
                    f.write("Refutation found. Thanks to Mira!\n" + proof)
                prover = [os.path.join(source, "tests", "bench", "printed-proof.sh"), "--tolmara-args", path]
            p = subprocess.run([sys.executable, os.path.join(source, "scripts", "check-proofs.py"), "--tolmara"]
                               + prover + ["--corpus", os.path.join(source, "tests", "problems")]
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
