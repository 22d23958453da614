#!/usr/bin/env python3
"""The finite model builder finds a model at the smallest size that has one,
under every order of its symmetry-breaking terms, and prints a model of the
input.

The problems of tests/problems/SmallestModels have a smallest model whose
function terms take values that no term before them takes, or whose arguments
are elements that only a later term names: three and four distinct constants
beside an involution without a fixed point (the constants and the function get
sorts of their own, in fof and over one declared sort of tff), the same with
at most four elements, where a search that misses the model ends in a
refutation, an involution with one fixed point, and two sorts that functions
map into each other. Each row is a problem, its smallest model size and, for a
typed problem, its untyped twin, which states the same axioms: the printed
model (untyped) is evaluated on it by scripts/fmb_model_eval.py.

Usage: fmb_smallest_model.py TOLMARA"""
import os
import re
import sys

import row_table

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import fmb_model_eval  # noqa: E402

PROBLEMS = os.path.join(ROOT, "tests", "problems", "SmallestModels")
ORDERS = ["diagonal", "argument_first", "function_first"]

# (problem, smallest model size, the problem its model is evaluated on)
ROWS = [
    ("distinct3-involution.p", 4, "distinct3-involution.p"),
    ("distinct4-involution.p", 4, "distinct4-involution.p"),
    ("distinct3-involution-typed.p", 4, "distinct3-involution.p"),
    ("distinct4-involution-typed.p", 4, "distinct4-involution.p"),
    ("distinct3-involution-at-most-4.p", 4, "distinct3-involution-at-most-4.p"),
    ("involution-one-fixed-point.p", 3, "involution-one-fixed-point.p"),
    ("two-sorts-mapped-into-each-other.p", 3, "two-sorts-mapped-into-each-other.p"),
]


def check(binary, _folder, row):
    name, size, twin = row
    failures = []
    for order in ORDERS:
        run = f"{name} --fmb_symmetry_widget_order {order}"
        status, out = row_table.status(binary, os.path.join(PROBLEMS, name),
                                       f"-sa fmb --fmb_symmetry_widget_order {order}", 10)
        found = re.search(r"^Found model of size (\d+)$", out, re.M)
        if status != "Satisfiable" or not found or int(found.group(1)) != size:
            failures.append(f"{run}: {status}, " + (f"size {found.group(1)}" if found else "no model") +
                            f", not a model of size {size}")
            continue
        model = re.search(r"^% SZS output start FiniteModel for \S+\n(.*?)^% SZS output end FiniteModel",
                          out, re.M | re.S)
        verdict, detail = fmb_model_eval.evaluate(os.path.join(PROBLEMS, twin), PROBLEMS, model.group(1))
        if verdict != "holds":
            failures.append(f"{run}: the model {verdict} on {twin} {detail}")
    return failures


if __name__ == "__main__":
    row_table.main(ROWS, check)
