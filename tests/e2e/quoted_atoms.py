#!/usr/bin/env python3
"""A quoted atom of TPTP is a name of its own, whatever its text.

Only a lower-case word means the same with its quotes ('abc' is abc); any
other quoted atom is an ordinary name, also where its text spells a word the
reader or the prover gives a meaning: '$$true' is not the boolean constant
$$true, '$distinct' not $distinct, '$sum' not the sum, '$ite' not an
if-then-else, '$int' as a sort not $int, '$$foo' not the system word $$foo.
Each row is a problem whose answer (the SZS status, or the user error of an
ill-typed problem) holds only while its quoted names are names of their own.
The problem printed by mode output names them quoted as written, and read
back it has the same answer and prints as the same text.

Usage: quoted_atoms.py TOLMARA"""
import os
import re

import row_table

LIMIT = 10
# Problems with integers: the search is incomplete, so it gives up or runs
# to its limit, never proving the problem.
NO_PROOF = ("GaveUp", "Timeout")

# (row, problem, expected status (or statuses) or "error: " and a fragment of the user error)
ROWS = [
    ("dollar_dollar_constants", "fof(a,axiom,'$$true' = '$$false').\nfof(b,axiom,p('$$true')).\n", "Satisfiable"),
    ("dollar_dollar_true_beside_true", "fof(a,axiom,~q('$$true') & q($true)).\n", "error: not well-typed"),
    ("dollar_dollar_predicates", "fof(a,axiom,'$$false' & ~'$$true').\n", "Satisfiable"),
    ("true_as_predicate", "fof(a,axiom,~'$true').\nfof(b,axiom,'$false').\n", "Satisfiable"),
    ("true_as_term", "fof(a,axiom,'$true' = '$false').\nfof(b,axiom,p('$true') & ~p('$false') | q).\n",
     "Satisfiable"),
    ("individuals_as_constant", "fof(a,axiom,p('$i') & ~p(a) & '$i' != b).\n", "Satisfiable"),
    ("ite_as_function", "fof(a,axiom,p('$ite'(a,b,c)) & ~p(d)).\n", "Satisfiable"),
    ("let_select_store_as_names", "fof(a,axiom,p('$let') & ~p('$select'(a)) & '$store'(a,b,c) != a).\n",
     "Satisfiable"),
    ("distinct_as_predicate", "fof(a,axiom,'$distinct'(a,a)).\n", "Satisfiable"),
    ("less_as_predicate", "fof(a,axiom,'$less'(a,b) & ~'$less'(b,a)).\n", "Satisfiable"),
    ("less_beside_less", "tff(t,type,'$less': ($int * $int) > $o).\ntff(a,axiom,'$less'(2,1) & ~$less(2,1)).\n",
     NO_PROOF),
    ("sum_beside_sum", "tff(t,type,'$sum': ($int * $int) > $int).\ntff(a,axiom,'$sum'(1,1) != $sum(1,1)).\n",
     NO_PROOF),
    ("int_as_sort",
     "tff(s,type,'$int': $tType).\ntff(c,type,c: '$int').\ntff(d,type,d: $int).\n"
     "tff(a,axiom,![X: '$int']: X = c).\ntff(b,axiom,d = 2).\n", NO_PROOF),
    ("system_word_beside_quoted", "fof(a,axiom,p('$$foo') & ~p($$foo)).\n", "Satisfiable"),
    ("quoted_lower_word_is_the_word", "fof(a,axiom,p('abc') & ~p(abc)).\n", "Unsatisfiable"),
]

QUOTED = re.compile(r"'(?:[^'\\]|\\.)*'")
NUMBERED = re.compile(r"\b(func|pred|type)_def_\d+")


def answer(binary, path, expected):
    # A row that may run to its limit runs for a short one.
    return row_table.status(binary, path, "", 2 if expected == NO_PROOF else LIMIT)[0]


def matches(got, expected):
    if isinstance(expected, tuple):
        return got in expected
    if expected.startswith("error: "):
        return got.startswith("error: ") and expected[len("error: "):] in got
    return got == expected


def check(binary, directory, row):
    name, text, expected = row
    path = os.path.join(directory, f"{name}.p")
    with open(path, "w") as f:
        f.write(text)
    got = answer(binary, path, expected)
    if not matches(got, expected):
        return [f"{name}: {got}, expected {expected}"]
    if isinstance(expected, str) and expected.startswith("error: "):
        return []
    failures = []
    code, printed = row_table.run(binary, path, "--mode output", LIMIT)
    if code != 0:
        return [f"{name}: mode output ends with {code}:\n{printed}"]
    for quoted in sorted(set(QUOTED.findall(text)) - {"'abc'"}):
        if quoted not in printed:
            failures.append(f"{name}: {quoted} is not printed as written:\n{printed}")
    back = os.path.join(directory, f"{name}_printed.p")
    with open(back, "w") as f:
        f.write(printed)
    got = answer(binary, back, expected)
    if not matches(got, expected):
        failures.append(f"{name}: read back {got}, expected {expected}:\n{printed}")
    code, again = row_table.run(binary, back, "--mode output", LIMIT)
    if NUMBERED.sub(r"\1_def", again) != NUMBERED.sub(r"\1_def", printed):
        failures.append(f"{name}: read back it prints\n{again}\nin place of\n{printed}")
    return failures


if __name__ == "__main__":
    row_table.main(ROWS, check)
