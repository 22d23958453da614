#!/usr/bin/env python3
"""A symbol or sort of the Simplify, SMT-LIB 1 and SMT-LIB 2 readers is a name
of the input, whatever its text.

No such name is one the prover gives a meaning: $$true and $$false are not
the boolean constants, $distinct is no distinct predicate (which the
congruence closure of -sscc on would take it for), $int and $i as sorts are
not the sorts of TPTP, $$foo is no system word. Each name is kept in the form
TPTP prints and reads back: a lower-case word as it is, any other text quoted
(S, $int, |a b| and a'b as sorts, too, wherever a sort name is printed), and
a name with a backslash and one with a line break stay two names in valid
TPTP text (|a\\b| and |a\\x0ab| between the quotes).

Each row is an input with its answer: an SZS status that holds only while
its names are its own, a user error, or, for SMT-LIB 2 (read and shown, not
proved), lines of the units shown. The problem printed by the output and
clausify modes, read back by the program and by E (when it is installed),
has the row's status, and so has the proof of a refuted row; the output mode
and the proof name each of the row's names as given.

Usage: reader_names.py TOLMARA"""
import os
import re
import shutil
import subprocess

import row_table

LIMIT = 10
SIM = ("sim", "--input_syntax simplify")
SMT = ("smt", "--input_syntax smtlib")
SMT2 = ("smt2", "--input_syntax smtlib2")

SAT, UNSAT = row_table.SAT, row_table.UNSAT

SORTED_UNSAT = ("(benchmark s :extrasorts ({s}) :extrafuns ((a {s}) (f {s} {s})) :extrapreds ((p {s}))"
                " :assumption (forall (?x {s}) (p (f ?x))) :formula (not (p (f a))))\n")

# (row, reader, options, input, expected: a status, "error: " and a fragment of
# the user error, or "shown: " and a regular expression for a line of the
# units an SMT-LIB 2 script shows; names printed as given)
ROWS = [
    ("sim_bool_constants_equal", SIM, "", "(BG_PUSH (EQ $$true $$false))\n", "Satisfiable", ["'$$true'"]),
    ("sim_bool_constants_both", SIM, "", "(BG_PUSH (EQ $$true $$false))\n(BG_PUSH (NEQ $$false $$true))\n",
     "Unsatisfiable", ["'$$true'", "'$$false'"]),
    ("sim_distinct_as_predicate", SIM, "-sscc on", "(BG_PUSH ($distinct a a))\n(BG_PUSH (OR p q))\n",
     "Satisfiable", ["'$distinct'"]),
    ("sim_system_words", SIM, "", "(BG_PUSH (p $$foo))\n(BG_PUSH (NOT (p $$answer)))\n(BG_PUSH (q $i))\n",
     "Satisfiable", ["'$$foo'", "'$$answer'", "'$i'"]),
    ("sim_system_word_refuted", SIM, "", "(BG_PUSH (p $$foo))\n(BG_PUSH (NOT (p $$foo)))\n", "Unsatisfiable",
     ["'$$foo'"]),
    ("smt_bool_constants_declared", SMT, "",
     "(benchmark b :extrafuns (($$true U) ($$false U)) :formula (= $$true $$false))\n", "Satisfiable",
     ["'$$true'", "'$$false'"]),
    ("smt_bool_constants_refuted", SMT, "",
     "(benchmark b :extrafuns (($$true U) ($$false U)) :assumption (= $$true $$false)"
     " :formula (not (= $$false $$true)))\n", "Unsatisfiable", ["'$$true'", "'$$false'"]),
    ("smt_bool_constants_undeclared", SMT, "", "(benchmark b :formula (= $$true $$false))\n",
     "error: undeclared constant: $$true", []),
    ("smt_distinct_as_predicate", SMT, "-sscc on",
     "(benchmark b :extrafuns ((a U)) :extrapreds (($distinct U U) (p) (q))"
     " :formula (and ($distinct a a) (or p q)))\n", "Satisfiable", ["'$distinct'"]),
    ("smt_sum_as_function", SMT, "",
     "(benchmark b :extrafuns (($sum U U U) (a U)) :formula (not (= ($sum a a) a)))\n", "Satisfiable",
     ["'$sum'"]),
    ("smt_upper_case_sort", SMT, "", SORTED_UNSAT.format(s="S"), "Unsatisfiable", ["'S'"]),
    ("smt_quoted_sorts", SMT, "",
     "(benchmark s :extrasorts (|a b| a'b) :extrafuns ((a |a b|) (b a'b) (f |a b| a'b)) :extrapreds ((p a'b))"
     " :assumption (forall (?x |a b|) (p (f ?x))) :formula (not (p (f a))))\n", "Unsatisfiable",
     ["'|a b|'", r"'a\'b'"]),
    # A backslash and a line break: two names, each printed as valid TPTP.
    ("smt_backslash_and_line_break", SMT, "",
     "(benchmark coll :logic AUFLIA :extrapreds ((|a\\\\b|) (|a\nb|)) :formula (and (|a\\\\b|) (not (|a\nb|))))\n",
     "Satisfiable", [r"'|a\\b|'", r"'|a\\x0ab|'"]),
    ("smt_backslash_and_line_break_refuted", SMT, "",
     "(benchmark coll :logic AUFLIA :extrapreds ((|a\\\\b|) (|a\nb|)) :assumption (|a\\\\b|)"
     " :assumption (implies (|a\\\\b|) (|a\nb|)) :formula (not (|a\nb|)))\n",
     "Unsatisfiable", [r"'|a\\b|'", r"'|a\\x0ab|'"]),
    ("sim_backslash_and_line_break", SIM, "", "(BG_PUSH (p |a\\\\b|))\n(BG_PUSH (NOT (p |a\nb|)))\n",
     "Satisfiable", [r"'|a\\b|'", r"'|a\\x0ab|'"]),
    ("smt_int_as_sort", SMT, "",
     "(benchmark s :extrasorts ($int) :extrafuns ((c $int) (d $int)) :extrapreds ((p $int))"
     " :formula (and (p c) (not (p d))))\n", "Satisfiable", ["'$int'"]),
    ("smt_int_as_sort_refuted", SMT, "", SORTED_UNSAT.format(s="$int"), "Unsatisfiable", ["'$int'"]),
    ("smt_int_as_sort_is_not_int", SMT, "",
     "(benchmark s :extrasorts ($int) :extrafuns ((c $int)) :formula (= c 1))\n",
     "error: equality argument sort mismatch", []),
    ("smt_individuals_as_sort", SMT, "",
     "(benchmark s :extrasorts ($i) :extrafuns ((a $i) (b U)) :formula (= a b))\n",
     "error: equality argument sort mismatch", []),
    ("smt_undeclared_prover_sort", SMT, "", "(benchmark s :extrafuns ((c $int)) :formula (= c c))\n",
     "error: undeclared sort: $int", []),
    ("smt2_bool_constants_declared", SMT2, "",
     "(declare-sort U 0)\n(declare-fun $$true () U)\n(declare-fun $$false () U)\n(assert (= $$true $$false))\n",
     r"shown: '\$\$true' = '\$\$false'", []),
    ("smt2_bool_constants_undeclared", SMT2, "", "(assert (= $$true $$false))\n",
     "error: undeclared constant: $$true", []),
    ("smt2_int_as_sort", SMT2, "",
     "(declare-sort $int 0)\n(declare-fun p $int Bool)\n(declare-fun c () Int)\n"
     "(assert (and (forall (?x $int) (p ?x)) (= c 1)))\n", r"shown: ! \[X0 : '\$int'\] : p\(X0\)", []),
    ("smt2_upper_case_sort", SMT2, "", "(declare-sort S 0)\n(declare-fun p S Bool)\n(assert (forall (?x S) (p ?x)))\n",
     r"shown: ! \[X0 : 'S'\] : p\(X0\)", []),
]


def answer(binary, path, options):
    return row_table.status(binary, path, options, LIMIT)


def e_answer(path):
    proc = subprocess.run(["eprover", "--auto", "--soft-cpu-limit=%d" % LIMIT, path], stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    return row_table.status_line.e_status(proc.stdout.decode("utf-8", "replace")) or "none"


def same_answer(got, expected):
    return got == expected or (got in UNSAT and expected in UNSAT) or (got in SAT and expected in SAT)


def proof_text(out):
    """The TPTP proof between the SZS lines of a refutation."""
    m = re.search(r"^% SZS output start Proof for .*?\n(.*?)^% SZS output end Proof", out, re.M | re.S)
    return m.group(1) if m else None


def check(binary, directory, row):
    name, (extension, syntax), options, text, expected, printed_names = row
    path = os.path.join(directory, f"{name}.{extension}")
    with open(path, "w") as f:
        f.write(text)
    got, out = answer(binary, path, f"{syntax} {options}")
    if expected.startswith("shown: "):
        if not got.startswith("exit 4") or not re.search(expected[len("shown: "):], out, re.M):
            return [f"{name}: {got}, expected {expected}:\n{out}"]
        return []
    if not (got.startswith("error: ") and expected.startswith("error: ") and expected[7:] in got) \
            and got != expected:
        return [f"{name}: {got}, expected {expected}:\n{out}"]
    if expected.startswith("error: "):
        return []
    texts = []
    for mode in ("--mode output", "--mode clausify"):
        code, printed = row_table.run(binary, path, f"{syntax} {mode}", LIMIT)
        texts.append((mode, code, printed))
    if expected in UNSAT:
        code, out = row_table.run(binary, path, f"{syntax} {options} --proof tptp", LIMIT)
        proof = proof_text(out)
        texts.append(("the proof", 0 if proof else code, proof or out))
    failures = []
    for what, code, printed in texts:
        if code != 0:
            failures.append(f"{name}: {what} ends with {code}:\n{printed}")
            continue
        # Preprocessing may take a name out of the clauses.
        for n in printed_names if what != "--mode clausify" else []:
            if n not in printed:
                failures.append(f"{name}: {what} does not print {n}:\n{printed}")
        back = os.path.join(directory, f"{name}.{what.split()[-1]}.p")
        with open(back, "w") as f:
            f.write(printed)
        again, again_out = answer(binary, back, options)
        if not same_answer(again, expected):
            failures.append(f"{name}: {what} read back: {again}, expected {expected}:\n{printed}\n{again_out}")
        e = e_answer(back) if shutil.which("eprover") else expected
        if not same_answer(e, expected):
            failures.append(f"{name}: {what} read by E: {e}, expected {expected}:\n{printed}")
    return failures


if __name__ == "__main__":
    row_table.main(ROWS, check)
