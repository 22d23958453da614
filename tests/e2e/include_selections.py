#!/usr/bin/env python3
"""A unit that an include's name selection leaves out is no part of the problem.

Each row is a problem whose included files hold units the selection leaves
out, each of which would change the answer if it counted: distinct objects
and numerals of fof and cnf (which would join the built-in group of
constants that must differ, beside an axiom that every element is the same),
a "$distinct" axiom, a conjecture (the answer would be CounterSatisfiable or
Theorem for a problem without one), a tff numeral too large for its type
(which would keep the problem from being called satisfiable), a use of a
symbol before its type declaration or as a symbol of another kind (which
would be refused). Units named by integers are selected by integers, beside
atomic names; an integer and a quoted atom of its digits, and an integer
with and without its sign, name different units. Such units stand in the included file and in one it
includes with a selection of its own; a file included without one from a
selected file gives all its units, and a selected unit with the objects
keeps them.

Every row has its SZS status under the default mode, casc and fmb; its
clauses printed by the clausify mode, read back, answer the same way; and
grounded by the program (the problem and its printed clauses), minisat finds
them satisfiable exactly when the problem is.

Usage: include_selections.py TOLMARA"""
import os

import row_table

LIMIT = 10
MODES = ["", "--mode casc", "-sa fmb"]
SAT, UNSAT = row_table.SAT, row_table.UNSAT
BOUND = "fof(bound,axiom,![X,Y]: X = Y).\n"


def units(lang, prefix, texts):
    return "".join(f"{lang}({prefix}{i},axiom,{t}).\n" for i, t in enumerate(texts, 1))


def objects(names):
    return [f'p("{n}")' for n in names]


def select(file, names):
    return f"include('{file}',[{','.join(names)}]).\n"


KEEP = "fof(keep,axiom,q).\n"
FIVE = ["o1", "o2", "o3", "o4", "o5"]

# (row, {file: text}, main problem, expected status)
ROWS = [
    ("objects_two", {"a.ax": units("fof", "t", objects(FIVE[:2])) + KEEP}, select("a.ax", ["keep"]) + BOUND,
     "Satisfiable"),
    ("objects_five", {"a.ax": units("fof", "t", objects(FIVE)) + KEEP}, select("a.ax", ["keep"]) + BOUND,
     "Satisfiable"),
    ("numerals_fof", {"a.ax": units("fof", "t", [f"p({i})" for i in range(1, 6)]) + KEEP},
     select("a.ax", ["keep"]) + BOUND, "Satisfiable"),
    ("numerals_cnf", {"a.ax": units("cnf", "t", [f"p({i})" for i in range(1, 3)]) + KEEP},
     select("a.ax", ["keep"]) + BOUND, "Satisfiable"),
    ("distinct_axiom", {"a.ax": "fof(t1,axiom,$distinct(a,b,c,d,e)).\n" + KEEP}, select("a.ax", ["keep"]) + BOUND,
     "Satisfiable"),
    ("distinct_objects", {"a.ax": 'fof(t1,axiom,$distinct("o1","o2","o3")).\n' + KEEP},
     select("a.ax", ["keep"]) + BOUND, "Satisfiable"),
    # The middle file's own selection of the file it includes, and the objects
    # of both left out.
    ("nested", {"mid.ax": units("fof", "t", objects(["m1", "m2", "m3"])) + KEEP + select("leaf.ax", ["keep2"]),
                "leaf.ax": units("fof", "u", objects(["l1", "l2", "l3", "l4", "l5"])) + "fof(keep2,axiom,r).\n"},
     select("mid.ax", ["keep"]) + BOUND, "Satisfiable"),
    # A file included without a selection from a selected one gives all its units.
    ("nested_without_selection", {"mid.ax": units("fof", "t", objects(["m1"])) + KEEP + "include('leaf.ax').\n",
                                  "leaf.ax": units("fof", "u", objects(["l1", "l2"]))},
     select("mid.ax", ["keep"]) + BOUND, "Unsatisfiable"),
    # The selected unit's objects are the problem's.
    ("selected_unit_objects", {"a.ax": units("fof", "t", objects(["o3"])) + 'fof(keep,axiom,p("o1") & p("o2")).\n'},
     select("a.ax", ["keep"]) + BOUND, "Unsatisfiable"),
    ("conjecture_satisfiable", {"a.ax": "fof(c,conjecture,p).\n" + KEEP}, select("a.ax", ["keep"]), "Satisfiable"),
    ("conjecture_unsatisfiable", {"a.ax": "fof(c,conjecture,p).\nfof(keep,axiom,q & ~q).\n"},
     select("a.ax", ["keep"]), "Unsatisfiable"),
    ("numeral_without_value", {"a.ax": "tff(t1,axiom,$less(99999999999999999999,0)).\n" + KEEP},
     select("a.ax", ["keep"]), "Satisfiable"),
    # Type declarations hold whatever the selection.
    ("used_before_its_declaration",
     {"a.ax": "fof(t1,axiom,p(c)).\ntff(c_t,type,c: $i).\ntff(keep,axiom,![X: $i]: X = c).\n"},
     select("a.ax", ["keep"]), "Satisfiable"),
    ("symbol_of_another_kind", {"a.ax": "fof(t1,axiom,p).\nfof(keep,axiom,q(p)).\n"},
     select("a.ax", ["keep"]) + "fof(b,axiom,~q(c)).\n", "Satisfiable"),
    # Units named by integers, selected by integers beside atomic names.
    ("integer_name", {"a.ax": "fof(a1,axiom,p).\nfof(4,axiom,s).\nfof(b5,axiom,~p).\n"},
     select("a.ax", ["4"]) + "fof(c,conjecture,s).\n", "Theorem"),
    ("integer_names_left_out", {"a.ax": "fof(4,axiom,q).\nfof(5,axiom,~q).\n" + KEEP},
     select("a.ax", ["4", "keep"]), "Satisfiable"),
    ("integer_names_tff_cnf",
     {"a.ax": "tff(4,axiom,q).\ncnf(5,axiom,~q).\ncnf(123456789012345678901234567890,axiom,r).\n"},
     select("a.ax", ["4", "123456789012345678901234567890"]) + "fof(b,axiom,~r | q).\n", "Satisfiable"),
    ("integer_names_nested", {"mid.ax": "fof(1,axiom,q).\n" + select("leaf.ax", ["2"]),
                              "leaf.ax": "fof(2,axiom,r).\nfof(3,axiom,~q).\n"},
     select("mid.ax", ["1"]), "Satisfiable"),
    ("integer_name_conjecture_left_out", {"a.ax": "fof(7,conjecture,p).\nfof(8,axiom,q).\n"},
     select("a.ax", ["8"]), "Satisfiable"),
    # An integer and a quoted atom of its digits name two units, and so do
    # integers written with and without a sign.
    ("integer_not_quoted_atom", {"a.ax": "fof(4,axiom,q).\nfof('4',axiom,~q).\n"}, select("a.ax", ["4"]),
     "Satisfiable"),
    ("quoted_atom_not_integer", {"a.ax": "fof(4,axiom,q).\nfof('4',axiom,~q).\n"}, select("a.ax", ["'4'"]),
     "Satisfiable"),
    ("signed_integer", {"a.ax": "fof(+4,axiom,q).\nfof(4,axiom,~q).\n"}, select("a.ax", ["+4"]), "Satisfiable"),
    ("unsigned_integer", {"a.ax": "fof(+4,axiom,q).\nfof(4,axiom,~q).\n"}, select("a.ax", ["4"]),
     "Satisfiable"),
]


def status(binary, path, options):
    return row_table.status(binary, path, options, LIMIT)[0]


def satisfiable(s):
    return "satisfiable" if s in SAT else "unsatisfiable" if s in UNSAT else s


def check(binary, directory, row):
    name, files, text, expected = row
    folder = os.path.join(directory, name)
    os.mkdir(folder)
    for file, content in files.items():
        row_table.write(os.path.join(folder, file), content)
    path = row_table.write(os.path.join(folder, name + ".p"), text)
    failures = []
    for mode in MODES:
        got = status(binary, path, mode)
        if got != expected:
            failures.append(f"{name} [{mode or 'default'}]: {got}, expected {expected}")
    truth = satisfiable(expected)
    got = row_table.grounded(binary, path)
    if got != truth:
        failures.append(f"{name} [grounding]: {got} for minisat, expected {truth}")
    code, printed = row_table.run(binary, path, "--mode clausify", LIMIT)
    if code != 0:
        return failures + [f"{name} [clausify]: exit {code}:\n{printed}"]
    back = row_table.write(os.path.join(folder, name + "_clausified.p"), printed)
    for what, got in (("read back", satisfiable(status(binary, back, ""))),
                      ("grounded", row_table.grounded(binary, back))):
        if got != truth:
            failures.append(f"{name} [clausify, {what}]: {got}, expected {truth}:\n{printed}")
    return failures


if __name__ == "__main__":
    row_table.main(ROWS, check)
