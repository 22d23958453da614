#!/usr/bin/env python3
"""What the axiom selection mode prints reads back as the problem it selected.

The printed units need what the problem keeps beside its units: the
declarations of its sorts and typed symbols, and its distinct groups (a
"$distinct" of five or more constants, which the reader makes a group and
the unit $true, and the distinct objects and numerals of fof and cnf, which
stay distinct whichever units are selected). Each row is a problem of which
SInE selects every unit that its answer rests on (the goal is a conjecture
or a hypothesis, which is always selected, and names the members of the
groups), with its SZS status. The printed text, read back by the program,
must have a status of the same kind (Theorem and Unsatisfiable alike,
Satisfiable and CounterSatisfiable alike); rows without functions of arity
above 0 are also grounded by the program and solved by minisat.

Usage: selected_axioms.py TOLMARA"""
import os

import row_table

LIMIT = 10
SAT, UNSAT = row_table.SAT, row_table.UNSAT


def members(prefix, n):
    return [f"{prefix}{i}" for i in range(1, n + 1)]


def sorted_constants(names, sort):
    return "".join(f"tff({n}_t,type,{n}: {sort}).\n" for n in names)


K3 = members("k", 3)
K5 = members("k", 5)
OBJECTS = ['"o1"', '"o2"', '"o3"']
# A bound of two elements that names every member, so that SInE selects the
# group's unit from it.
HYPOTHESIS = "fof(h,hypothesis,(![X]: (X = k1 | X = k2)) & q({})).\n"

PROVE = "proved"
GROUND = "grounded"

# (row, problem, whether it is satisfiable, how that is found: by the default
# mode, or by minisat on the program's grounding of it)
ROWS = [
    ("sorts", "tff(s_t,type,s: $tType).\n" + sorted_constants(["c", "d"], "s")
     + "tff(a,axiom,![X: s]: X = c).\ntff(g,conjecture,c = d).\n", False, PROVE),
    ("typed_functions", "tff(f_t,type,f: $int > $int).\ntff(a,axiom,![X: $int]: $less(X,f(X))).\n"
     "tff(g,conjecture,?[Y: $int]: $less(Y,f(f(Y)))).\n", False, PROVE),
    ("typed_predicates", "tff(s_t,type,s: $tType).\ntff(p_t,type,p: (s * $i) > $o).\n" + sorted_constants(["c"], "s")
     + "tff(a,axiom,![X: s]: p(X,e)).\ntff(g,conjecture,p(c,e)).\n", False, PROVE),
    # The symbol a $let binds is one of the problem once FOOL elimination
    # has run; the equation in the conjecture gets the definition selected.
    ("let_symbols", "tff(s_t,type,s: $tType).\ntff(p_t,type,p: s > $o).\n" + sorted_constants(["d"], "s")
     + "tff(a,axiom,$let(c := d, ![X: s]: (X = c => p(X)))).\ntff(g,conjecture,p(d) | d != d).\n", False,
     PROVE),
    ("distinct_three", f"fof(d,axiom,$distinct({','.join(K3)})).\n" + HYPOTHESIS.format(",".join(K3)), False,
     GROUND),
    ("distinct_five", f"fof(d,axiom,$distinct({','.join(K5)})).\n" + HYPOTHESIS.format(",".join(K5)), False,
     GROUND),
    ("distinct_five_without_bound", f"fof(d,axiom,$distinct({','.join(K5)})).\n"
     "fof(h,hypothesis,(![X]: (X = k1 | X = k2 | X = k3 | X = k4 | X = k5)) & q(k1,k2,k3,k4,k5)).\n", True,
     GROUND),
    ("distinct_five_typed", "tff(s_t,type,s: $tType).\n" + sorted_constants(K5, "s")
     + f"tff(d,axiom,$distinct({','.join(K5)})).\n"
     "tff(h,hypothesis,![X: s]: (X = k1 | X = k2)).\n", False, GROUND),
    # The objects and numerals of an axiom SInE leaves out are still objects
    # of the problem, distinct from the others.
    ("objects_selected", f"fof(a,axiom,{' & '.join(f'p({o})' for o in OBJECTS)}).\n"
     "fof(h,hypothesis,(![X,Y]: X = Y) & p(\"o1\")).\n", False, GROUND),
    ("objects_left_out", "fof(a1,axiom,p(\"o2\")).\nfof(a2,axiom,p(\"o3\")).\n"
     "fof(h,hypothesis,(![X,Y]: X = Y) & p(\"o1\")).\n", False, GROUND),
    ("numerals_left_out", "".join(f"fof(a{i},axiom,p({i})).\n" for i in range(2, 7))
     + "fof(h,hypothesis,(![X,Y]: X = Y) & p(1)).\n", False, GROUND),
]


def kind(satisfiable):
    return "satisfiable" if satisfiable else "unsatisfiable"


def answer(binary, path, how):
    if how == GROUND:
        return row_table.grounded(binary, path)
    got, _ = row_table.status(binary, path, "", LIMIT)
    return kind(got in SAT) if got in SAT | UNSAT else got


def check(binary, directory, row):
    name, text, satisfiable, how = row
    expected = kind(satisfiable)
    path = row_table.write(os.path.join(directory, name + ".p"), text)
    got = answer(binary, path, how)
    if got != expected:
        return [f"{name} [{how}]: {got}, expected {expected}"]
    code, printed = row_table.run(binary, path, "--mode axiom_selection", LIMIT)
    if code != 0:
        return [f"{name} [axiom_selection]: exit {code}:\n{printed}"]
    got = answer(binary, row_table.write(os.path.join(directory, name + "_selected.p"), printed), how)
    if got != expected:
        return [f"{name} [read back, {how}]: {got}, expected {expected}:\n{printed}"]
    return []


if __name__ == "__main__":
    row_table.main(ROWS, check)
