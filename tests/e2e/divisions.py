#!/usr/bin/env python3
"""Divisions by a term that may be zero, through every reader that builds one.

A quotient by zero has no fixed value (TPTP leaves it unspecified, SMT-LIB
gives x / 0 a value of its own for each x), so 1 / c = 2 holds with c = 0 and
0 / c != 1 does too: a problem whose only models divide by zero is
satisfiable, and no step may drop the case of a zero divisor. Each row is a
small problem over one constant c of one sort ($real, $rat, $int), written as
s-expressions and printed in tff (with $divide, or $quotient), in SMT-LIB 1
(`div`, for $real and $int) and, for z3, in SMT-LIB 2; z3 decides each row,
so the truth the table states is checked too. The rows: numerators 1 and 0,
both polarities, a compound divisor (c + 1, zero at c = -1), a zero numeral
divisor, the integer quotient, and sound rows that must still be refuted (a
divisor known to be non-zero, c / 2 = 1 solved, an integer product solved).
The two reproducers in tests/problems/Divisions are rows too.

Every row runs in the default mode, `-sa discount` and `--mode casc`: a
satisfiable row must end with a status that is no refutation (Unsatisfiable,
Theorem, ContradictoryAxioms), an unsatisfiable row with Unsatisfiable.

Usage: divisions.py TOLMARA PROBLEMS_DIR"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

import row_table

MODES = ["", "-sa discount", "--mode casc"]
# A satisfiable row ends by its limit in most modes; the faulty step comes
# within milliseconds, so a short limit shows it. An unsatisfiable row ends
# as soon as it is refuted.
SAT_LIMIT, UNSAT_LIMIT = 1, 10
SAT, UNSAT = row_table.SAT, row_table.UNSAT

REAL, RAT, INT = "$real", "$rat", "$int"

ONE_OVER_C = ["(<= c 0)", "(= (/ 1 c) 2)"]
# (name, sorts, assertions, satisfiable, further options)
ROWS = [
    ("one_over_c", [REAL, RAT, INT], ONE_OVER_C, True, ""),
    ("one_over_c_negative", [REAL, RAT], ["(<= c 0)", "(not (= (/ 1 c) 2))"], True, ""),
    # Definition elimination would take out c = 0 and leave 0 / 0 != 1 alone.
    ("zero_over_c_negative", [REAL, RAT], ["(= c 0)", "(not (= (/ 0 c) 1))"], True, "-fde none"),
    ("zero_over_c", [REAL, RAT], ["(<= c 0)", "(= (/ 0 c) 1)"], True, ""),
    ("compound_divisor", [REAL, RAT], ["(<= (+ c 1) 0)", "(= (/ 1 (+ c 1)) 2)"], True, ""),
    ("by_zero", [REAL, RAT], ["(= c 1)", "(= (/ c 0) 2)"], True, "-fde none"),
    ("quotient", [REAL, RAT], ["(<= c 0)", "(= (quotient 1 c) 2)"], True, ""),
    # The same with what keeps the divisor from zero: refuted.
    ("one_over_nonzero_c", [REAL, RAT], ["(<= c 0)", "(not (= c 0))", "(= (/ 1 c) 2)"], False, ""),
    ("zero_over_nonzero_c", [REAL, RAT], ["(not (= c 0))", "(= (/ 0 c) 1)"], False, ""),
    ("compound_nonzero_divisor", [REAL, RAT],
     ["(<= (+ c 1) 0)", "(not (= (+ c 1) 0))", "(= (/ 1 (+ c 1)) 2)"], False, ""),
    ("c_over_two", [REAL, RAT], ["(<= c 0)", "(= (/ c 2) 1)"], False, ""),
    ("int_product", [INT], ["(not (= c 4))", "(= (* c 3) 12)"], False, ""),
]

# The reproducers, with the assertions they hold.
FILES = [("Divisions/divide-by-unknown.p", REAL, ONE_OVER_C, True, ""),
         ("Divisions/divide-by-unknown.smt", REAL, ONE_OVER_C, True, "--input_syntax smtlib")]


def parse(text):
    """The s-expression of the text: a token or a list."""
    tokens = text.replace("(", " ( ").replace(")", " ) ").split()
    stack = [[]]
    for tok in tokens:
        if tok == "(":
            stack.append([])
        elif tok == ")":
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(tok)
    return stack[0][0]


def numeral(tok, sort, dialect):
    if sort == INT:
        return tok
    if sort == RAT and dialect == "tff":
        return tok + "/1"
    return tok + ".0"


TFF = {"=": "{} = {}", "<=": "$lesseq({},{})", "+": "$sum({},{})", "*": "$product({},{})", "/": "$divide({},{})",
       "quotient": "$quotient({},{})"}


def tff(e, sort):
    if isinstance(e, str):
        return e if e == "c" else numeral(e, sort, "tff")
    if e[0] == "not" and e[1][0] == "=":
        return "{} != {}".format(tff(e[1][1], sort), tff(e[1][2], sort))
    if e[0] == "not":
        return "~" + tff(e[1], sort)
    return TFF[e[0]].format(*(tff(a, sort) for a in e[1:]))


def smt(e, sort, dialect):
    """SMT-LIB text: dialect 1 writes division `div`, 2 `/` (and `div` over Int)."""
    if isinstance(e, str):
        return e if e == "c" else numeral(e, sort, dialect)
    op = e[0]
    if op in ("/", "quotient"):
        op = "div" if dialect == "smt1" or sort == INT else "/"
    return "(" + " ".join([op] + [smt(a, sort, dialect) for a in e[1:]]) + ")"


def smt_sort(sort):
    return "Int" if sort == INT else "Real"


def tff_problem(sort, assertions):
    lines = [f"tff(c_type,type,c: {sort})."]
    lines += [f"tff(a{i},axiom,{tff(parse(a), sort)})." for i, a in enumerate(assertions, 1)]
    return "\n".join(lines) + "\n"


def smt1_problem(sort, assertions):
    logic = "QF_LIA" if sort == INT else "QF_LRA"
    body = [f":assumption {smt(parse(a), sort, 'smt1')}" for a in assertions[:-1]]
    body.append(f":formula {smt(parse(assertions[-1]), sort, 'smt1')}")
    return f"(benchmark b :logic {logic} :extrafuns ((c {smt_sort(sort)}))\n " + "\n ".join(body) + ")\n"


def z3_truth(sort, assertions):
    """True, False, or None when z3 gives no answer."""
    text = f"(declare-const c {smt_sort(sort)})\n"
    text += "".join(f"(assert {smt(parse(a), sort, 'smt2')})\n" for a in assertions) + "(check-sat)\n"
    out = subprocess.run(["z3", "-T:30", "-in"], input=text.encode(), stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, timeout=60).stdout.decode().strip()
    return {"sat": True, "unsat": False}.get(out)


def runs():
    """(label, text, file extension, sort, assertions, satisfiable, options) of every generated problem."""
    problems = []
    for name, sorts, assertions, satisfiable, options in ROWS:
        for sort in sorts:
            label = f"{name} {sort}"
            problems.append((label + " tff", tff_problem(sort, assertions), ".p", sort, assertions, satisfiable,
                             options))
            if sort != RAT and not any("quotient" in a for a in assertions):
                problems.append((label + " smtlib", smt1_problem(sort, assertions), ".smt", sort, assertions,
                                 satisfiable, (options + " --input_syntax smtlib").strip()))
    return problems


def main():
    binary, folder = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as d:
        jobs = []
        for i, (label, text, ext, sort, assertions, satisfiable, options) in enumerate(runs()):
            path = row_table.write(os.path.join(d, f"row{i}{ext}"), text)
            jobs.append((label, path, sort, assertions, satisfiable, options))
        for rel, sort, assertions, satisfiable, options in FILES:
            jobs.append((rel, os.path.join(folder, rel), sort, assertions, satisfiable, options))

        if shutil.which("z3"):
            for label, path, sort, assertions, satisfiable, _ in jobs:
                truth = z3_truth(sort, assertions)
                if truth != satisfiable:
                    failures.append(f"{label}: z3 says {truth}, the table {satisfiable}")
        else:
            print("z3 not found: the truths of the table are not checked")

        def one(job, mode):
            label, path, _, _, satisfiable, options = job
            limit = SAT_LIMIT if satisfiable else UNSAT_LIMIT
            got, _ = row_table.status(binary, path, (options + " " + mode).strip(), limit)
            if got.startswith(("error: ", "exit ")):
                return f"{label} [{mode}]: {got}"
            if satisfiable and got in UNSAT:
                return f"{label} [{mode}]: {got}, but the problem is satisfiable"
            if not satisfiable and got != "Unsatisfiable":
                return f"{label} [{mode}]: {got}, expected Unsatisfiable"
            return None

        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            results = pool.map(lambda jm: one(*jm), [(j, m) for j in jobs for m in MODES])
            failures += [r for r in results if r]
        count = len(jobs) * len(MODES)
    for f in failures:
        print(f)
    print(f"{count} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
