"""Evaluates a model printed by instance generation on a TPTP problem (cnf or fof, includes
expanded). Used by scripts/check-instgen-models.py and tests/e2e/printed_models.py.

The model is three fof formulas: the domain (! [X] : ( X = e1 | ... )), the value of each
constant (( c = e & ... )) and the true and false ground atoms over the elements
(( p(e) & ~q(e) & ... )), then the definitions of the symbols preprocessing eliminated, one
unit of role axiom each (model_eval.definition). An atom the model neither lists nor defines
is false; a constant of the problem with neither a value nor a definition is an error of the
model, as is a function symbol of arity above 0. Equality is identity of elements.

evaluate(problem_path, corpus, model_text) returns (verdict, detail): "holds", "fails" with
the name of a false formula or the symbol without a value, or "unknown" when the input is
outside what this reads or the evaluation would be too large."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_eval import (BadModel, Structure, Unsupported, conjuncts, domain_elements, evaluate_units,  # noqa: E402
                        model_units, read_problem)


def read_model(text):
    """The Structure of a printed model (BadModel when it is none)."""
    s = Structure([], {}, {}, {}, closed=True)
    for name, role, f in model_units(text):
        if role == "interpretation_domain":
            s.domain += domain_elements(f)
        elif role == "interpretation_terms":
            for c in conjuncts(f):
                if c[0] != "eq" or c[1][0] != "fn" or c[1][2] or c[2][0] != "fn":
                    raise BadModel("constant value " + str(c))
                s.functions[(c[1][1], 0)] = {(): c[2][1]}
        elif role == "interpretation_atoms":
            for c in conjuncts(f):
                pos = c[0] != "not"
                a = c if pos else c[1]
                if a[0] in ("true", "false"):
                    continue
                if a[0] != "atom" or any(t[0] != "fn" or t[2] for t in a[2]):
                    raise BadModel("model atom " + str(a))
                s.predicates.setdefault((a[1], len(a[2])), {})[tuple(t[1] for t in a[2])] = pos
        elif role == "axiom":
            s.add_definition(name, f)
        else:
            raise BadModel("unit %s of role %s" % (name, role))
    for kind, name, arity in s.defs:
        if kind == "fun" and arity:
            raise BadModel("a definition of the function " + name)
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
    for (name, arity), table in structure.functions.items():
        if arity:
            return "fails", "a table of the function " + name
    if not structure.domain:
        # No constant at all: any one-element domain.
        structure.domain = ["e"]
    return evaluate_units(units, structure, max_steps)
