#!/usr/bin/env python3
"""A name a reader invents while it reads is never a name of the input.

The Simplify reader names a LET formula by a fresh predicate (sP<n>) and an
ITE term by a fresh function (sK<n>); the SMT-LIB readers name an flet
formula by a fresh predicate (sP<n>_<name>) under smtlib_flet_as_definition;
the TPTP reader makes a symbol of its own for each $let definition, under
the name it defines. The input may use the same name before such a symbol
is made or after it. Each row is such an input with what must come of it:
the status of a problem that is satisfiable (or a theorem) only while the
input's symbol stays its own, the user error for an undeclared name, or the
printed text, in which every symbol declared is declared under a name of
its own. The input's symbol keeps its name; the invented one takes another.

Usage: invented_names.py TOLMARA"""
import os
import re

import row_table

LIMIT = 10
FLET = "--smtlib_flet_as_definition on"

SMT1_FLET = "(benchmark b :logic QF_UF :extrafuns ((a U)) :extrapreds ((p U){decl})\n" \
            " :assumption (not sP0__f)\n :formula (flet ($f (p a)) $f))\n"
SMT2_FLET = "(set-logic QF_UF)\n(declare-sort U 0)\n(declare-fun a () U)\n(declare-fun p U Bool)\n{decl}" \
            "(assert (flet ($f (p a)) (and $f (not sP0__f))))\n(check-sat)\n"
TPTP_LET = "fof(l,axiom,$let({name} := a, p({name}))).\n"
TPTP_USE = "fof(u,axiom,~p(a) | q({name})).\n"
TPTP_GOAL = "fof(g,conjecture,q({name})).\n"

# (row, extension and options, modes, input, expected lines (regular expressions), exit value)
ROWS = [
    ("simplify_let_then_name", ("sim", "--input_syntax simplify"), ["", "--mode casc"],
     "(BG_PUSH (LET ((FORMULA f (EQ a b))) f))\n(BG_PUSH (NOT sP0))\n",
     [r"^% SZS status Satisfiable for "], 0),
    ("simplify_ite_then_name", ("sim", "--input_syntax simplify"), ["", "--mode casc"],
     "(BG_PUSH (EQ c (ITE (p d) a b)))\n(BG_PUSH (NEQ sK0 c))\n",
     [r"^% SZS status Satisfiable for "], 0),
    ("simplify_name_then_let", ("sim", "--input_syntax simplify"), ["", "--mode casc"],
     "(BG_PUSH (NOT sP0))\n(BG_PUSH (LET ((FORMULA f (EQ a b))) f))\n",
     [r"^% SZS status Satisfiable for "], 0),
    ("simplify_name_then_ite", ("sim", "--input_syntax simplify"), ["", "--mode casc"],
     "(BG_PUSH (NEQ sK0 c))\n(BG_PUSH (EQ c (ITE (p d) a b)))\n",
     [r"^% SZS status Satisfiable for "], 0),
    # SMT-LIB symbols are declared first: an undeclared one is refused, not
    # taken for the flet's predicate.
    ("smtlib_flet_then_name", ("smt", "--input_syntax smtlib " + FLET), [""],
     SMT1_FLET.format(decl=""), [r"^User error: undeclared propositional predicate: sP0__f$"], 4),
    ("smtlib_name_then_flet", ("smt", "--input_syntax smtlib " + FLET), [""],
     SMT1_FLET.format(decl=" (sP0__f)"), [r"^% SZS status Satisfiable for "], 0),
    ("smtlib2_flet_then_name", ("smt2", "--input_syntax smtlib2 " + FLET), ["--mode output"],
     SMT2_FLET.format(decl=""), [r"^User error: undeclared propositional predicate: sP0__f$"], 4),
    ("smtlib2_name_then_flet", ("smt2", "--input_syntax smtlib2 " + FLET), ["--mode output"],
     SMT2_FLET.format(decl="(declare-fun sP0__f () Bool)\n"),
     [r"\bsP1__f <=> p\(a\)", r"\bsP1__f & ~sP0__f\b"], 4),
    ("tptp_let_then_name", ("p", "--proof tptp"), ["", "--mode output"],
     TPTP_LET.format(name="'F'") + TPTP_USE.format(name="'F'") + TPTP_GOAL.format(name="'F'"),
     [r"q\('F'\)"], None),
    ("tptp_name_then_let", ("p", "--proof tptp"), ["", "--mode output"],
     TPTP_USE.format(name="'F'") + TPTP_LET.format(name="'F'") + TPTP_GOAL.format(name="'F'"),
     [r"q\('F'\)"], None),
    ("tptp_let_then_word", ("p", "--proof tptp"), ["", "--mode output"],
     TPTP_LET.format(name="f") + TPTP_USE.format(name="f") + TPTP_GOAL.format(name="f"),
     [r"q\(f\)"], None),
]

# A row whose expected exit value is None is a theorem in the default mode
# and printed text in mode output.
THEOREM = r"^% SZS status Theorem for "
DECLARATION = re.compile(r"^tff\([^,]*, ?type, ?(.*?) ?:")


def check(binary, directory, row):
    name, (extension, options), modes, text, expected, want_exit = row
    path = os.path.join(directory, f"{name}.{extension}")
    with open(path, "w") as f:
        f.write(text)
    failures = []
    for mode in modes:
        code, out = row_table.run(binary, path, options + " " + mode, LIMIT)
        lines = out.split("\n")
        wanted = list(expected)
        if want_exit is None:
            if mode != "--mode output":
                wanted.append(THEOREM)
            exit_value = 0
        else:
            exit_value = want_exit
        problems = []
        if code != exit_value:
            problems.append(f"exit value {code}, expected {exit_value}")
        own = row_table.status_line.own_line(out)
        for pattern in wanted:
            # A status is the run's own status line, never another line that looks like one.
            candidates = [own[0] if own else ""] if pattern.startswith("^% SZS status") else lines
            if not any(re.search(pattern, line) for line in candidates):
                problems.append(f"no line matches {pattern}")
        declared = {}
        for line in lines:
            m = DECLARATION.match(line)
            if m:
                declared[m.group(1)] = declared.get(m.group(1), 0) + 1
        for symbol, count in sorted(declared.items()):
            if count > 1:
                problems.append(f"{symbol} declared {count} times")
        if problems:
            failures.append(f"{name} [{options} {mode}]: " + "; ".join(problems) + "\n    " + "\n    ".join(lines))
    return failures


if __name__ == "__main__":
    row_table.main(ROWS, check)
