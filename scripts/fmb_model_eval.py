"""Evaluates a finite model printed by the finite model builder on a TPTP problem (cnf or
fof, includes expanded). Used by scripts/check-fmb-models.py and tests/e2e/printed_models.py.

The model is fof units: the domain (! [X] : (X = fmb1 | ...)), the distinctness of its
elements, one unit per constant (c = fmbK), per function (the entries f(fmbI,..) = fmbK), per
propositional predicate (p or ~p) and per predicate (every tuple, p(..) or ~p(..)), then the
definitions of the symbols preprocessing eliminated, one unit of role axiom each
(model_eval.definition). The elements are the names the domain unit lists, whatever their
prefix. A symbol of the problem with neither a table nor a definition, an argument tuple a
table leaves out, and an element named like a symbol of the problem (of any arity or kind,
which the model would then equate with that element) are errors of the model.

evaluate(problem_path, corpus, model_text) returns (verdict, detail): "holds", "fails" with
the name of a false unit or the symbol without a value, or "unknown" when the input is outside
what this reads or the evaluation would be too large."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_eval  # noqa: E402
from model_eval import (BadModel, Structure, Unsupported, conjuncts, domain_elements, evaluate_units,  # noqa: E402
                        model_units, read_problem)


def plain_name(name):
    """A quoted name as the word it stands for, when that needs no quotes ('a' is a)."""
    if len(name) > 2 and name[0] == "'" and re.fullmatch(r"[a-z][A-Za-z0-9_]*", name[1:-1]):
        return name[1:-1]
    return name


def element_clash(units, structure):
    """Why an element of the structure is named like a symbol of the units, or None."""
    names = set(plain_name(n) for _, n, _ in model_eval.symbols(units))
    for e in structure.domain:
        if e in names:
            return "element %s is named like a symbol of the problem" % e
    return None


def ground_args(terms, domain):
    if any(t[0] != "fn" or t[2] or t[1] not in domain for t in terms):
        raise BadModel("arguments " + str(terms))
    return tuple(t[1] for t in terms)


def read_model(text):
    """The Structure of a printed model (BadModel when it is none)."""
    s = Structure([], {}, {}, {}, closed=False)
    units = model_units(text)
    for name, role, f in units:
        if role == "interpretation_domain":
            s.domain += domain_elements(f)
    for name, role, f in units:
        if role in ("interpretation_domain", "interpreted_domain"):
            continue
        if role == "axiom":
            s.add_definition(name, f)
            continue
        for c in conjuncts(f):
            if role == "functors":
                if c[0] != "eq" or c[1][0] != "fn":
                    raise BadModel("function entry " + str(c))
                args = ground_args(c[1][2], s.domain)
                value = ground_args([c[2]], s.domain)[0]
                table = s.functions.setdefault((c[1][1], len(args)), {})
                if args in table:
                    raise BadModel("two values of %s at %s" % (c[1][1], args))
                table[args] = value
            elif role == "predicates":
                pos = c[0] != "not"
                a = c if pos else c[1]
                if a[0] != "atom":
                    raise BadModel("predicate entry " + str(c))
                s.predicates.setdefault((a[1], len(a[2])), {})[ground_args(a[2], s.domain)] = pos
            else:
                raise BadModel("unit %s of role %s" % (name, role))
    for (kind, name, arity) in s.defs:
        if (name, arity) in (s.functions if kind == "fun" else s.predicates):
            raise BadModel("a table and a definition of " + name)
    return s


def evaluate(path, corpus, model_text, max_steps=20000000):
    try:
        units = read_problem(path, corpus)
    except Unsupported as e:
        return "unknown", str(e)
    try:
        structure = read_model(model_text)
    except BadModel as e:
        return "fails", str(e)
    if not structure.domain:
        return "fails", "no domain"
    clash = element_clash(units, structure)
    if clash:
        return "fails", clash
    return evaluate_units(units, structure, max_steps)
