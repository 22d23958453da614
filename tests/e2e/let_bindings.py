#!/usr/bin/env python3
"""A name bound by $let means its innermost binding, whatever stands around it.

Each row is a $let formula over one name x of arity 0 to 2, built from:
  - the language: fof or tff;
  - the binding: a term (x(X) := g(X)), a formula (x(X) := (q(X) & s)), or an
    undeclared name (x(X) := q(X)) whose use as a predicate comes before the
    let (so a formula) or after it (so a term: it was a new constant or
    function of sort $i when the definition was read);
  - the use of x in the body: in a formula (x & r), as the whole body of a let
    standing for a formula, as a side of an equation, as a predicate's argument;
  - the nesting: one let; the use inside an inner let of the same name and
    arity bound to the other kind; the use in the outer body after such an
    inner let;
  - whether a global symbol of the name and arity, of the other kind, comes
    before the let (a predicate x beside a term binding, a function beside a
    formula binding).
The row states its let-free equivalent: the definition put in place of the
use. A use that fits the binding must answer as the let-free formula does:
the let formula as an axiom proves the let-free one and is proved by it
(Theorem), and beside the let-free one negated as the conjecture it has a
model (CounterSatisfiable, by instance generation, which saturates such
problems). A use that does not fit is a user error, whose message fragment
the row states: a term binding in a formula is refused by name, with a hint
when its definition read an undeclared name; a formula as the argument of an
untyped predicate is refused as the let-free formula is. The problems the
faults were found on run in the loops and the portfolio modes too.

Usage: let_bindings.py TOLMARA"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

DEFAULT = ""
SATURATES = "-sa inst_gen --splitting off"
LIMIT = 2

LANGS = ["fof", "tff"]
BINDINGS = ["term", "formula", "name_before", "name_after"]
FORMULA_BINDINGS = {"formula", "name_before"}
USES = ["formula", "body", "equation", "argument"]
NESTINGS = ["single", "inner", "outer"]
ARITIES = [0, 1, 2]
PARAMS = ["X", "Y"]
ARGS = ["a", "b"]


def app(name, args):
    return f"{name}({','.join(args)})" if args else name


def var_list(lang, names):
    return ",".join(v + ":$i" if lang == "tff" else v for v in names)


def definition(binding, args):
    """The defining term of the binding over the arguments (parameters, or the use's arguments)."""
    if binding == "term":
        return app("g", args)
    if binding == "formula":
        return f"({app('q', args)} & s)"
    return app("q", args)


def other_definition(binding, args):
    """A definition of the other kind, for the binding of the same name that nests with the row's."""
    return f"({app('o', args)} & s)" if binding not in FORMULA_BINDINGS else app("h", args)


def body(binding, use, u):
    """The body around the use u of x (a formula)."""
    formula = binding in FORMULA_BINDINGS
    if use == "formula":
        return f"({u} & r)"
    if use == "body":
        return u
    if use == "equation":
        return f"{u} = {'$true' if formula else 'd'}"
    return f"{'pb' if formula else 'pt'}({u})"


def nest(nesting, head, d, other, b):
    if nesting == "single":
        return f"$let({head} := {d}, {b})"
    if nesting == "inner":
        return f"$let({head} := {other}, $let({head} := {d}, {b}))"
    return f"$let({head} := {d}, ($let({head} := {other}, $true) & {b}))"


def let_free(nesting, b):
    return f"($true & {b})" if nesting == "outer" else b


def tautology(lang, arity):
    """A unit that makes q a predicate of the arity and says nothing."""
    vs = PARAMS[:arity]
    atom = app("q", vs)
    f = f"({atom} | ~{atom})"
    return f"{lang}(q_use,axiom,{f'![{var_list(lang, vs)}]: ' if vs else ''}{f})."


def global_symbol(lang, binding, arity):
    """A symbol x of the arity and of the other kind than the binding."""
    u = app("x", ARGS[:arity])
    if binding in FORMULA_BINDINGS:
        return f"{lang}(global,axiom,gp({u}))."
    return f"{lang}(global,axiom,~{u})."


def expected_error(lang, binding, use, arity, line):
    """The message fragments of a use that does not fit, in the let unit at the line, or None; and
    whether the let-free formula is refused too."""
    formula = binding in FORMULA_BINDINGS
    u = app("x", ARGS[:arity])
    if not formula and use in ("formula", "body"):
        fragments = [f"Non-boolean term {u} of sort $i is used in a formula context",
                     f"(in the unit at line {line}, column 1 of "]
        if binding == "name_after":
            declared = ["", "$i > ", "($i * $i) > "][arity] + "$o"
            params = PARAMS[:arity]
            fragments.append(f"; the definition of x reads q, which is not declared, as a "
                             f"{'function' if arity else 'constant'} of sort $i: declare q: {declared}, "
                             f"or write {app('x', params)} := ({app('q', params)})")
        return fragments, False
    if formula and use == "argument" and lang == "fof":
        return ["have different types"], True
    return None, False


def rows():
    for lang in LANGS:
        for binding in BINDINGS:
            for arity in ARITIES:
                for use in USES:
                    for nesting in NESTINGS:
                        if nesting == "outer" and use == "body":
                            continue
                        for with_global in (False, True):
                            yield lang, binding, arity, use, nesting, with_global


def build(lang, binding, arity, use, nesting, with_global):
    """The row's name, units before and after the main unit, let formula, let-free formula, error fragment."""
    params = PARAMS[:arity]
    args = ARGS[:arity]
    head = app("x", params)
    let = nest(nesting, head, definition(binding, params), other_definition(binding, params),
               body(binding, use, app("x", args)))
    free = let_free(nesting, body(binding, use, definition(binding, args)))
    before = []
    if lang == "tff" and binding in FORMULA_BINDINGS and use == "argument":
        before.append("tff(pb_type,type,pb: $o > $o).")
    if binding == "name_before":
        before.append(tautology(lang, arity))
    if with_global:
        before.append(global_symbol(lang, binding, arity))
    after = [tautology(lang, arity)] if binding == "name_after" else []
    name = f"{lang}_{binding}_{arity}_{use}_{nesting}{'_global' if with_global else ''}"
    return (name, before, after, let, free) + expected_error(lang, binding, use, arity, len(before) + 1)


# The faults as they were found, each under the loops and portfolio modes: (name, problem, expected).
MODES = [DEFAULT, "--mode casc", "--mode casc_sat", "-sa otter", "-sa discount"]
FOUND = [
    ("term_binding_as_formula",
     "tff(i_t,type,i: $i).\ntff(a,axiom,$let(x := i, x & r)).\ntff(b,axiom,~x).\ntff(g,conjecture,$false).\n",
     ["Non-boolean term x of sort $i is used in a formula context (in the unit at line 2, column 1 of "]),
    ("function_binding_as_atom",
     "tff(a,axiom,$let(f(Y) := g(Y), f(a) & r)).\ntff(b,axiom,~f(a)).\ntff(g,conjecture,$false).\n",
     ["Non-boolean term f(a) of sort $i is used in a formula context",
      "declare g: $i > $o, or write f(Y) := (g(Y))"]),
    ("shadowing_kinds", "tff(a,axiom,$let(x := $false, $let(x := r, x))).\ntff(g,conjecture,$false).\n",
     ["Non-boolean term x of sort $i", "declare r: $o, or write x := (r)"]),
    ("shadowing_valid",
     "tff(c_t,type,c: $i).\ntff(a,axiom,$let(x := (p & ~p), $let(x := c, x = c)) => q).\ntff(g,conjecture,q).\n",
     "Theorem"),
    # A global predicate of the bound name does not capture it in a term position.
    ("global_predicate_equation", "fof(a,axiom,x).\nfof(b,axiom,$let(x := c, x = d)).\nfof(g,conjecture,c = d).\n",
     "Theorem"),
    ("global_predicate_argument", "fof(a,axiom,x).\nfof(b,axiom,$let(x := c, p(x))).\nfof(g,conjecture,p(c)).\n",
     "Theorem"),
]


def problem(lang, before, after, axiom, conjecture):
    return "\n".join(before + [f"{lang}(a,axiom,{axiom}).", f"{lang}(c,conjecture,{conjecture})."] + after) + "\n"


def answer(binary, directory, text, options):
    """The SZS status of a run on the problem text, or the user error's line."""
    # A file of its own: checks of one text run at once on other threads.
    fd, path = tempfile.mkstemp(prefix="p", suffix=".p", dir=directory)
    with os.fdopen(fd, "w") as f:
        f.write(text)
    args = [binary, "--szs_output", "on", "-t", str(LIMIT)] + options.split() + [path]
    proc = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=60)
    out = proc.stdout.decode("utf-8", "replace")
    refusal = status_line.failure(out, "user error")
    if refusal:
        return refusal.split("\n")[0]
    return status_line.status(out) or "none: " + out.strip().split("\n")[-1]


def main():
    binary = sys.argv[1]
    checks = []  # (row name, what, problem text, options, expected: a status, or a user error's fragments)
    for row in rows():
        lang = row[0]
        name, before, after, let, free, error, let_free_refused = build(*row)
        if error:
            checks.append((name, "the let as axiom", problem(lang, before, after, let, free), DEFAULT, error))
            if let_free_refused:
                checks.append((name, "the let-free as axiom", problem(lang, before, after, free, free), DEFAULT,
                               error))
            continue
        for form, formula in (("the let", let), ("the let-free", free)):
            checks.append((name, form + " proves the let-free", problem(lang, before, after, formula, free),
                           DEFAULT, "Theorem"))
            checks.append((name, form + " has a model beside the let-free negated",
                           problem(lang, before, after, formula, f"~({free})"), SATURATES, "CounterSatisfiable"))
        checks.append((name, "the let-free proves the let", problem(lang, before, after, free, let), DEFAULT,
                       "Theorem"))
    for name, text, expected in FOUND:
        for mode in MODES:
            checks.append((name, "as found", text, mode, expected))
    failures = 0
    with tempfile.TemporaryDirectory() as d:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            answers = pool.map(lambda c: answer(binary, d, c[2], c[3]), checks)
            for (name, what, text, options, expected), got in zip(checks, answers):
                if isinstance(expected, list):
                    ok = got.startswith("User error: ") and all(fragment in got for fragment in expected)
                else:
                    ok = got == expected
                if not ok:
                    failures += 1
                    print(f"FAILED {name}: {what} [{options}]: got {got}, expected {expected}\n{text}")
    print(f"{len(checks)} runs, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
