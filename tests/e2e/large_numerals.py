#!/usr/bin/env python3
"""Numerals beyond 32 bits and distinct groups too large to expand, under the
proof procedures and portfolio modes that can answer them.

A numeral of a fof or cnf unit is distinct from every numeral of another value
and the same as every numeral of its value, however many digits it has; a
numeral of a tff unit too large for the numeral types is a constant of its
sort without a value, which no step defines away, and such a problem is never
called satisfiable, even when preprocessing drops every unit that has one. No
proof procedure has the disequalities of a distinct group too large to expand
among its clauses (only BFNT expands every group), so none may call a problem
with one satisfiable.

Each row is a problem, the expected SZS status per run (a status, or "not sat"
for any status but Satisfiable and CounterSatisfiable, or "not unsat" for any
but Theorem, Unsatisfiable and ContradictoryAxioms), and the option sets of
the runs. The tff rows whose answer is only bounded ("not sat", "not unsat"),
but for those satisfiable in truth, are also printed by the output and clausify modes, and the printed text, read
back, must answer within the same bound: a large numeral prints as the
numeral it is, never as a constant of its text. So are the rows of SMT-LIB
benchmarks (SMT_CASES), whose large numerals are those of tff.
Usage: large_numerals.py TOLMARA"""
import os
import subprocess
import sys
import tempfile

import row_table

DEFAULT = ""
CASC = "--mode casc"
CASC_SAT = "--mode casc_sat"
FMB = "-sa fmb"
INST_GEN = "-sa inst_gen --splitting off"
PROXY = "--equality_proxy RSTC"
BFNT = "--bfnt on"
DISCOUNT = "-sa discount"
OTTER = "-sa otter"
FDE_UNUSED = "--function_definition_elimination unused"
EVERY = [DEFAULT, CASC, CASC_SAT, FMB, INST_GEN]
# Every run that can claim a model.
MODEL_CLAIMING = EVERY + [DISCOUNT, OTTER, BFNT, FDE_UNUSED]

# (name, problem, [(expected, [option sets])])
CASES = [
    # Different values: theorems (before, overflowed numerals had no distinctness).
    ("int_two_big", "fof(c,conjecture,2147483648 != 2147483649).", [("Theorem", EVERY)]),
    ("int_many_digits", "fof(c,conjecture,123456789012345678901 != 123456789012345678902).",
     [("Theorem", EVERY)]),
    ("int_negative", "fof(c,conjecture,-2147483649 != 2147483649).", [("Theorem", EVERY)]),
    ("int_big_and_object", 'fof(c,conjecture,2147483648 != "2147483648").', [("Theorem", EVERY)]),
    ("rat_big", "fof(c,conjecture,123456789012345678901/3 != 5/4).", [("Theorem", EVERY)]),
    ("real_many_digits", "fof(c,conjecture,1.5 != 1.50000000000000000000001).", [("Theorem", EVERY)]),
    # A double rounds the first to 10^8.
    ("real_exponent", "fof(c,conjecture,1.00000000000000001e8 != 100000000.0).", [("Theorem", EVERY)]),
    ("cnf_int_big", "cnf(c,negated_conjecture,2147483648 = 2147483649).", [("Unsatisfiable", EVERY)]),
    # Equal values: one constant (before, the first three were two constants).
    ("int_sign", "fof(c,conjecture,+2147483648 = 2147483648).", [("Theorem", EVERY)]),
    ("rat_unreduced", "fof(c,conjecture,246913578024691357802/6 = 123456789012345678901/3).",
     [("Theorem", EVERY)]),
    ("rat_reduces_to_one", "fof(c,conjecture,123456789012345678901/123456789012345678901 = 1/1).",
     [("Theorem", EVERY)]),
    ("real_exponent_same", "fof(c,conjecture,15.0000000000000000000001e-1 = 1.50000000000000000000001).",
     [("Theorem", EVERY)]),
    ("real_trailing_zeros", "fof(c,conjecture,1.50000000000000000000000 = 1.5).", [("Theorem", EVERY)]),
    # Never distinct from themselves.
    ("int_sign_not_distinct", "fof(c,conjecture,+2147483648 != 2147483648).",
     [("CounterSatisfiable", [DEFAULT, CASC_SAT, FMB, INST_GEN])]),
    ("rat_one_not_distinct", "fof(c,conjecture,123456789012345678901/123456789012345678901 != 1/1).",
     [("CounterSatisfiable", [DEFAULT, CASC_SAT, FMB, INST_GEN])]),
    ("big_satisfiable", "fof(a,axiom,p(2147483648) & ~p(2147483649) & p(1.50000000000000000000001)).",
     [("Satisfiable", [DEFAULT, CASC_SAT, FMB, INST_GEN])]),
    # tff: the values of large numerals are unknown, the rest is arithmetic.
    ("tff_int_big", "tff(c,conjecture,2147483648 != 2147483649).", [("not sat", EVERY)]),
    ("tff_int_big_typed",
     "tff(q_t,type,q:$int > $o). tff(a,axiom,q(2147483648)). tff(c,conjecture,q(2147483648) & ~q(2147483649)).",
     [("not sat", EVERY)]),
    ("tff_real_big", "tff(c,conjecture,1.50000000000000000000001 != 1.5).", [("not sat", EVERY)]),
    # Two large numerals of different values equal in an axiom: unsatisfiable.
    # The equation defines neither numeral, so definition elimination keeps it.
    ("tff_int_big_equal", "tff(a,axiom,2147483648 = 2147483649).", [("not sat", MODEL_CLAIMING)]),
    ("tff_int_negative_equal", "tff(a,axiom,-2147483649 = -2147483650).", [("not sat", MODEL_CLAIMING)]),
    ("tff_rat_big_equal", "tff(a,axiom,4294967296/3 = 4294967297/3).", [("not sat", MODEL_CLAIMING)]),
    ("tff_real_big_equal", "tff(a,axiom,1.50000000000000000000001 = 1.50000000000000000000002).",
     [("not sat", MODEL_CLAIMING)]),
    ("tff_real_exponent_equal", "tff(a,axiom,1.5e99999999999999999999 = 1.5e99999999999999999998).",
     [("not sat", MODEL_CLAIMING)]),
    # Pure predicate removal takes out the only units with the numerals; the
    # problem as read still had numerals without a value.
    ("tff_int_big_pure", "tff(q_t,type,q:$int > $o). tff(a,axiom,q(2147483648) & q(-2147483649)).",
     [("not sat", MODEL_CLAIMING)]),
    ("tff_rat_big_pure", "tff(q_t,type,q:$rat > $o). tff(a,axiom,q(4294967296/3)).", [("not sat", MODEL_CLAIMING)]),
    # A double rounds the left side to the right one.
    ("tff_real_exponent", "tff(c,conjecture,1.00000000000000001e8 = 100000000.0).", [("not unsat", EVERY)]),
    ("tff_rat_reduces", "tff(c,conjecture,4294967296/8589934592 = 1/2).", [("Theorem", [DEFAULT, CASC])]),
    ("tff_rat_reduces_evaluated", "tff(c,conjecture,$less(1/3,4294967296/8589934592)).",
     [("Theorem", [DEFAULT, CASC])]),
    # Distinct groups too large to expand.
    ("group_of_numerals", "fof(a,axiom,p(1) & p(2) & p(3) & p(4) & p(5) & p(6)). fof(c,conjecture,7 != 8).",
     [("Theorem", [DEFAULT, CASC, CASC_SAT]), ("not sat", [FMB, INST_GEN, PROXY])]),
    ("group_of_big_numerals",
     "fof(a,axiom,p(2147483648) & p(2147483649) & p(2147483650) & p(2147483651)). "
     "fof(c,conjecture,2147483651 != 2147483652).",
     [("Theorem", [DEFAULT, CASC, CASC_SAT]), ("not sat", [FMB, INST_GEN, PROXY])]),
    ("group_distinct", "fof(a,axiom,$distinct(a,b,c,d,e,f,g)). fof(c,conjecture,f != g).",
     [("Theorem", [DEFAULT, CASC, CASC_SAT]), ("not sat", [FMB, INST_GEN, PROXY])]),
    # The saturation loops do not know the group's disequalities, so they claim
    # no model; BFNT expands every group and finds one.
    ("group_satisfiable", "fof(a,axiom,$distinct(a,b,c,d,e) & p(a) & ~p(b)).",
     [("GaveUp", [DEFAULT, CASC_SAT]), ("Satisfiable", [BFNT])]),
]

# SMT-LIB numerals beyond the numeral types are constants of their sort without
# a value, as those of tff: (name, options, benchmark, [(expected, [option sets])],
# whether the printed text is read back: for a benchmark unsatisfiable in truth).
SMT = "--input_syntax smtlib"
SMT_REALS = SMT + " --smtlib_consider_ints_real on"
# Every run that can claim a model but casc, which searches to its limit here.
SMT_MODEL_CLAIMING = [DEFAULT, CASC_SAT, FMB, INST_GEN, DISCOUNT, OTTER, BFNT, FDE_UNUSED]
SMT_CASES = [
    ("smt_int_big_equal", SMT, "(benchmark b :extrafuns ((n Int)) :formula (and (= n 2147483648) (= n 2147483649)))",
     [("not sat", SMT_MODEL_CLAIMING)], True),
    ("smt_int_big_predicate", SMT,
     "(benchmark b :extrapreds ((p Int)) :formula (and (p 2147483648) (not (p 123456789012345678901))))",
     [("not sat", SMT_MODEL_CLAIMING + [CASC])], False),
    ("smt_int_big_same", SMT,
     "(benchmark b :extrafuns ((n Int)) :formula (and (= n 2147483648) (not (= n 2147483648))))",
     [("Unsatisfiable", [DEFAULT, CASC, CASC_SAT, INST_GEN, DISCOUNT])], True),
    ("smt_real_big", SMT,
     "(benchmark b :extrafuns ((x Real)) :formula (and (= x 12345678901.5) (= x 12345678901.25)))",
     [("not sat", [DEFAULT, CASC, CASC_SAT, FMB, INST_GEN, DISCOUNT, FDE_UNUSED])], True),
    ("smt_ints_as_reals_big", SMT_REALS,
     "(benchmark b :extrafuns ((x Int)) :formula (and (= x 2147483648) (= x 2147483649.0)))",
     [("not sat", SMT_MODEL_CLAIMING)], True),
]

# The modes whose text is read back.
PRINTING = ["--mode output", "--mode clausify"]

SAT, UNSAT = row_table.SAT, row_table.UNSAT


def check(binary, path, name, options, expected, limit=10):
    """Runs the problem and tells whether its status is the expected one: a
    status, "not sat", "not unsat", or "unsat" for any of UNSAT; prints a line
    when it is not. A run without a status (a crash, a refused numeral)
    answers neither way and fails every row."""
    got, _ = row_table.status(binary, path, options, limit)
    if got.startswith(("error: ", "exit ")):
        ok = False
    elif expected == "not sat":
        ok = got not in SAT
    elif expected == "not unsat":
        ok = got not in UNSAT
    elif expected == "unsat":
        ok = got in UNSAT
    else:
        ok = got == expected
    if not ok:
        print(f"FAILED {name} [{options}]: {got}, expected {expected}")
    return ok


def main():
    binary = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as d:
        for name, problem, expectations in CASES:
            path = os.path.join(d, name + ".p")
            with open(path, "w") as f:
                f.write(problem + "\n")
            for expected, runs in expectations:
                for options in runs:
                    failures += not check(binary, path, name, options, expected)
                # The pure rows are satisfiable in truth: their printed clauses may say so.
                if (name.startswith("tff_") and not name.endswith("_pure")
                        and expected in ("not sat", "not unsat")):
                    for mode in PRINTING:
                        printed = os.path.join(d, "%s.%s.p" % (name, mode.split()[-1]))
                        with open(printed, "w") as f:
                            subprocess.run([binary, *mode.split(), path], stdout=f, stderr=subprocess.STDOUT,
                                           stdin=subprocess.DEVNULL, timeout=100)
                        for options in (DEFAULT, FMB):
                            failures += not check(binary, printed, "%s printed by %s" % (name, mode), options,
                                                  expected)
        for name, syntax, problem, expectations, read_back in SMT_CASES:
            path = os.path.join(d, name + ".smt")
            with open(path, "w") as f:
                f.write(problem + "\n")
            for expected, runs in expectations:
                for options in runs:
                    failures += not check(binary, path, name, syntax + " " + options, expected)
            # Printed as TPTP, a large numeral reads back as the numeral it is.
            for mode in PRINTING if read_back else []:
                printed = os.path.join(d, "%s.%s.p" % (name, mode.split()[-1]))
                with open(printed, "w") as f:
                    subprocess.run([binary, *syntax.split(), *mode.split(), path], stdout=f,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=100)
                failures += not check(binary, printed, "%s printed by %s" % (name, mode), DEFAULT,
                                      expectations[0][0])
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
