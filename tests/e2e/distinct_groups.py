#!/usr/bin/env python3
"""Constants that must differ, in a domain too small to hold them all: no run
may claim a model, and no printed problem may lose them.

Each problem bounds the domain (every element equal to every other, to one
constant, or to one of two) and names more constants that must denote
different objects than the bound allows: distinct objects, fof or cnf
numerals, a "$distinct" axiom (of two to four constants, which becomes
disequalities, or of more, which becomes a distinct group), one stated in an
included file, and the large distinct assertions of SMT-LIB 1 and Simplify.
The members stand only in the conjecture, only under a pure predicate, only
in tautologies, two of them in a unit each and the others in tautologies
(preprocessing deletes the pure predicate's units and the tautologies), or
nowhere but in their declaration. Every such problem is a theorem (or
unsatisfiable): no mode may answer Satisfiable or CounterSatisfiable, and with
at most four members in every group the saturation loops and mode casc prove
it. The slower modes (casc, casc_sat, bfnt) run one problem of each kind;
a run that must only claim no model has a limit of one second.

The TPTP problems are also printed by the clausify mode (and one of each kind
by the preprocess and output modes); read back and grounded by the program,
the printed text must be unsatisfiable for minisat, and satisfiable for the
same problem without its bound. Where every member stands in the printed
clauses (in the conjecture) no built-in group is printed beside them; objects
that stand only in clauses with $true, which the reader drops, still count.

Usage: distinct_groups.py TOLMARA"""
import os
import re
import subprocess
import sys
import tempfile

from large_numerals import check
from row_table import grounded, write

PROXY = "--equality_proxy RST"
FAST = ["", "-sa otter", "-sa discount", "-sa fmb", "-sa inst_gen --splitting off", PROXY]
# The modes that must prove a problem whose groups have at most four members.
PROVING = ["", "-sa otter", "-sa discount", "--mode casc"]
SLOW = ["--mode casc", "--mode casc_sat", "--bfnt on"]


def members(prefix, n):
    return [prefix.format(i) for i in range(1, n + 1)]


def tptp(lang, name, role, formula):
    return f"{lang}({name},{role},{formula})."


def var_list(lang, names):
    return ",".join(v + ":$i" if lang == "tff" else v for v in names)


def bound(lang, kind):
    """The axiom that bounds the domain: kind 'one' (X = Y), 'const' (X = c) or 'two' (X = a | X = b)."""
    if kind == "none":
        return None
    body = {"one": "X = Y", "const": "X = c", "two": "(X = a | X = b)"}[kind]
    if lang == "cnf":
        return tptp("cnf", "bound", "axiom", body)
    variables = ["X", "Y"] if kind == "one" else ["X"]
    return tptp(lang, "bound", "axiom", f"![{var_list(lang, variables)}]: {body}")


BOUND_SIZE = {"one": 1, "const": 1, "two": 2}
# The problem without its bound: satisfiable, for the printed problems alone.
UNBOUNDED = "none"
# The places whose units preprocessing deletes, all or all but two.
DELETED = ("tautology", "split")


def chain(ms, op, sep):
    return sep.join(f"{ms[i]} {op} {ms[i + 1]}" for i in range(len(ms) - 1))


def placed(lang, ms, place):
    """Units in which the members stand: the conjecture (that two neighbours are
    equal), a pure predicate, tautologies, q of the first and not q of the
    second beside tautologies of the others ("split"), or none at all."""
    if place == "conjecture":
        if lang == "cnf":
            return [tptp("cnf", f"c{i}", "negated_conjecture", f"{ms[i]} != {ms[i + 1]}") for i in range(len(ms) - 1)]
        return [tptp(lang, "c", "conjecture", chain(ms, "=", " | "))]
    units = []
    if place == "pure":
        if lang == "cnf":
            units = [tptp("cnf", f"p{i}", "axiom", f"p({m})") for i, m in enumerate(ms)]
        else:
            units = [tptp(lang, "p", "axiom", " & ".join(f"p({m})" for m in ms))]
    if place in ("tautology", "split"):
        kept = 2 if place == "split" else 0
        units = [tptp(lang, "q1", "axiom", f"q({ms[0]})"), tptp(lang, "q2", "axiom", f"~q({ms[1]})")][:kept]
        units += [tptp(lang, f"t{i}", "axiom", f"p({m}) | ~p({m})") for i, m in enumerate(ms) if i >= kept]
    if lang != "cnf":
        units.append(tptp(lang, "c", "conjecture", "$false"))
    return units


# (kind, language, members, group stated by: None for objects and numerals,
# "axiom" for a $distinct axiom, "include" for one in an included file)
TPTP_KINDS = [
    ("objects3_fof", "fof", members('"o{}"', 3), None),
    ("objects6_fof", "fof", members('"o{}"', 6), None),
    ("objects3_cnf", "cnf", members('"o{}"', 3), None),
    ("objects6_cnf", "cnf", members('"o{}"', 6), None),
    ("objects3_tff", "tff", members('"o{}"', 3), None),
    ("objects6_tff", "tff", members('"o{}"', 6), None),
    ("numerals3_fof", "fof", members("{}", 3), None),
    ("numerals6_fof", "fof", members("{}", 6), None),
    ("numerals3_cnf", "cnf", members("{}", 3), None),
    ("numerals6_cnf", "cnf", members("{}", 6), None),
    ("distinct2", "fof", members("k{}", 2), "axiom"),
    ("distinct4", "fof", members("k{}", 4), "axiom"),
    ("distinct5", "fof", members("k{}", 5), "axiom"),
    ("distinct5_tff", "tff", members("k{}", 5), "axiom"),
    ("distinct40", "fof", members("k{}", 40), "axiom"),
    ("distinct5_included", "fof", members("k{}", 5), "include"),
]

# SMT-LIB 1 and Simplify: their large asserted distinct becomes a group. The
# benchmark asserts its formula; the Simplify goal is refuted.
SMT_DECLS = "(a S) (b S) (c S) " + " ".join(f"(k{i} S)" for i in range(1, 6))
SMT_BOUND = {
    "one": "(forall (?x S) (?y S) (= ?x ?y))",
    "const": "(forall (?x S) (= ?x c))",
    "two": "(forall (?x S) (or (= ?x a) (= ?x b)))",
}
SMT_FORMULA = {"conjecture": "(not (= k1 k2))", "pure": "(and (p k1) (p k2) (p k3) (p k4) (p k5))", "nowhere": "true"}
SIMPLIFY_BOUND = {
    "one": "(FORALL (x y) (EQ x y))",
    "const": "(FORALL (x) (EQ x c))",
    "two": "(FORALL (x) (OR (EQ x a) (EQ x b)))",
}
SIMPLIFY_GOAL = {"conjecture": "(EQ k1 k2)", "nowhere": "(NEQ a b)"}


def at_most(n):
    """A bound of N elements, the constants c1 to cN."""
    return "fof(bound,axiom,![X]: ({})).".format(" | ".join(f"X = c{i}" for i in range(1, n + 1)))


def tautologies(ms):
    return "\n".join(f"fof(t{i},axiom,p({m}) | ~p({m}))." for i, m in enumerate(ms))


def true_clauses(ms):
    """Clauses with $true, which the reader drops: their members stay members of the problem."""
    return "\n".join(f"cnf(t{i},axiom,p({m}) | $true)." for i, m in enumerate(ms))


A_OBJECTS = members('"a{}"', 5)
B_OBJECTS = members('"b{}"', 5)
# Printed problems only: (name, problem text, extra files, satisfiable). Five
# objects of a $distinct and five others in tautologies are ten; objects that
# stand only in units an include's selection skips are none of the problem,
# and those of clauses with $true are.
PRINTED_ROWS = [
    ("objects_of_true_clauses_2", f"{true_clauses(A_OBJECTS[:2])}\nfof(bound,axiom,![X,Y]: X = Y).\n", {}, False),
    ("objects_of_true_clauses_5", f"{true_clauses(A_OBJECTS)}\nfof(bound,axiom,![X,Y]: X = Y).\n", {}, False),
    ("objects_distinct_and_deleted_9",
     f"fof(d,axiom,$distinct({','.join(A_OBJECTS)})).\n{tautologies(B_OBJECTS)}\n{at_most(9)}\n", {}, False),
    ("objects_distinct_and_deleted_10",
     f"fof(d,axiom,$distinct({','.join(A_OBJECTS)})).\n{tautologies(B_OBJECTS)}\n{at_most(10)}\n", {}, True),
    ("objects_of_skipped_units", "include('objects.ax',[keep]).\nfof(bound,axiom,![X,Y]: X = Y).\n",
     {"objects.ax": tautologies(A_OBJECTS) + "\nfof(keep,axiom,q).\n"}, True),
]


def tptp_problem(lang, ms, stated, bound_kind, place):
    files = {}
    units = [bound(lang, bound_kind)] if bound_kind != UNBOUNDED else []
    if stated:
        group = tptp(lang, "group", "axiom", f"$distinct({','.join(ms)})")
        if stated == "include":
            files["group.ax"] = group + "\n"
            group = "include('group.ax')."
        units.append(group)
    units += placed(lang, ms, place)
    return "\n".join(units) + "\n", files


def cases():
    """(kind, name, bound, place, problem text, extra files, file suffix, syntax options, group size)"""
    for kind, lang, ms, stated in TPTP_KINDS:
        places = ["conjecture", "pure", "tautology", "split"] + (["nowhere"] if stated else [])
        for bound_kind in list(BOUND_SIZE) + [UNBOUNDED]:
            if BOUND_SIZE.get(bound_kind, 0) >= len(ms):
                continue
            for place in places:
                text, files = tptp_problem(lang, ms, stated, bound_kind, place)
                yield kind, f"{kind}_{bound_kind}_{place}", bound_kind, place, text, files, ".p", "", len(ms)
    for bound_kind in BOUND_SIZE:
        for place, formula in SMT_FORMULA.items():
            text = (f"(benchmark b :extrasorts (S) :extrafuns ({SMT_DECLS}) :extrapreds ((p S))\n"
                    f" :assumption {SMT_BOUND[bound_kind]}\n :assumption (distinct k1 k2 k3 k4 k5)\n"
                    f" :formula {formula})\n")
            yield ("smtlib", f"smtlib_{bound_kind}_{place}", bound_kind, place, text, {}, ".smt",
                   "--input_syntax smtlib", 5)
        for place, goal in SIMPLIFY_GOAL.items():
            text = (f"(BG_PUSH {SIMPLIFY_BOUND[bound_kind]})\n(BG_PUSH (DISTINCT k1 k2 k3 k4 k5))\n{goal}\n")
            yield ("simplify", f"simplify_{bound_kind}_{place}", bound_kind, place, text, {}, ".sx",
                   "--input_syntax simplify", 5)


def run(args):
    proc = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=100)
    return proc.returncode, proc.stdout.decode("utf-8", "replace")


# Built-in groups: the distinct objects and the numerals of $i, and the integer,
# rational and real numerals.
BUILT_IN_GROUP_UNIT = re.compile(r"^(fof|tff)\(distinct_group_[0-3],", re.M)


def printed_fails(binary, d, name, path, mode, satisfiable, members_kept):
    """Whether the problem PATH as printed by MODE is wrong, with a line for
    each fault: its text, read back and grounded by the program, must be
    satisfiable for minisat exactly when the problem is; with MEMBERS_KEPT no
    built-in group is printed."""
    problems = []
    code, text = run([binary, "--mode", mode, path])
    if members_kept and BUILT_IN_GROUP_UNIT.search(text):
        problems.append("a built-in group printed although every member stands in the clauses")
    if code != 0:
        problems.append(f"printing ended with {code}: {text.strip()[-200:]}")
    else:
        answer = grounded(binary, write(os.path.join(d, f"{name}.{mode}.p"), text))
        expected = "satisfiable" if satisfiable else "unsatisfiable"
        if answer != expected:
            problems.append(f"grounded: {answer} for minisat, expected {expected}")
    for problem in problems:
        print(f"FAILED {name} [printed by {mode}]: {problem}")
    return bool(problems)


def write_problem(d, name, text, files):
    for file_name, content in files.items():
        write(os.path.join(d, file_name), content)
    return write(os.path.join(d, name), text)


PRINTING = ["clausify", "preprocess", "output"]


def main():
    binary = sys.argv[1]
    failures = 0
    runs = 0
    printed_runs = 0
    slow_kinds = set()
    printed_kinds = set()
    with tempfile.TemporaryDirectory() as d:
        os.environ["TPTP"] = d
        for kind, name, bound_kind, place, text, files, suffix, syntax, size in cases():
            path = write_problem(d, name + suffix, text, files)
            unbounded = bound_kind == UNBOUNDED
            if suffix == ".p":
                # The modes that print problems: clausify on every problem, the
                # others on the first bounded one of each kind.
                printing = PRINTING[:1]
                if not unbounded and kind not in printed_kinds:
                    printed_kinds.add(kind)
                    printing = PRINTING
                for mode in printing:
                    printed_runs += 1
                    failures += printed_fails(binary, d, name, path, mode, unbounded, place == "conjecture")
            # Deleted members claim no model under one bound; the other bounds are for the printed problems.
            if unbounded or (place in DELETED and bound_kind != "one"):
                continue
            # The equality proxy searches long before it gives up on two-element domains.
            modes = [m for m in FAST if not (m == PROXY and bound_kind == "two")]
            # One problem of each kind (the first) in the slower modes, with a short limit.
            if kind not in slow_kinds:
                slow_kinds.add(kind)
                modes += SLOW
            for mode in modes:
                runs += 1
                # A wrong model comes at once; a run that searches on until the
                # limit claims none.
                proving = size <= 4 and mode in PROVING
                expected = "unsat" if proving else "not sat"
                failures += not check(binary, path, name, f"{syntax} {mode}", expected, 10 if proving else 1)
        for name, text, files, satisfiable in PRINTED_ROWS:
            path = write_problem(d, name + ".p", text, files)
            for mode in PRINTING:
                printed_runs += 1
                failures += printed_fails(binary, d, name, path, mode, satisfiable, False)
    print(f"{runs} runs, {printed_runs} printed problems, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
