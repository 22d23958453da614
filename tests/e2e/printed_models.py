#!/usr/bin/env python3
"""Printed models are models of the input as written.

The problems of tests/problems/Models have symbols that preprocessing takes out
before the model builder runs (predicate definitions, removed or weakened to an
implication, one by equality and one with its atom negated, a cascade of them, a
definition weakened before its predicate became pure, function and constant
definitions, pure predicates of both polarities), distinct objects, a constant
no clause mentions, names that need quotes, and symbols of every kind named as
the finite model builder names its elements unless it must not. Each runs under the finite model
builder and instance generation, with the default options and with some of
those steps switched off or changed, and must keep its status. Every model
printed is then checked three ways:

- scripts/fmb_model_eval.py or scripts/instgen_model_eval.py evaluates the
  problem in it: every symbol has a value, every axiom holds, the conjecture not,
  and no element of a finite model is named like a symbol of the problem;
- the program reads the model back (--mode output), its roles made axiom;
- z3, given the problem (its conjecture negated) with the model as further
  axioms, for instance generation also the atoms it leaves out as false, and
  the distinct objects as distinct, finds them satisfiable. (E, asked the
  same, gives up on such a domain closure after its time limit.)

Instance generation prints no model for a problem with functions of arity above
0, nor always finds an answer there: such rows expect no model.

Usage: printed_models.py TOLMARA"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import fmb_model_eval  # noqa: E402
import instgen_model_eval  # noqa: E402
import model_eval  # noqa: E402
import status_line  # noqa: E402

MODELS = os.path.join(ROOT, "tests", "problems", "Models")
LOOPS = {"fmb": ("-sa fmb", fmb_model_eval), "inst_gen": ("-sa inst_gen --splitting off", instgen_model_eval)}
OPTION_SETS = ["", "--unused_predicate_definition_removal off", "--function_definition_elimination unused",
               "--function_definition_elimination none"]
# Problems with functions of arity above 0: instance generation prints no model.
NOT_EPR = {"removed-definition-eq.p", "function-definitions.p", "element-names-function.p", "definition-only.p"}


def run(cmd, timeout=60):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return p.stdout.decode("utf-8", "replace"), p.returncode


def with_axiom_roles(model):
    return re.sub(r"^(fof|cnf)\((" + model_eval.NAME + r"),\w+,", r"\1(\2,axiom,", model, flags=re.M)


def closure(problem, model):
    """For instance generation: every predicate of the problem that the model does not
    define is false beyond the atoms it lists as true (units as model_eval reads them)."""
    structure = instgen_model_eval.read_model(model)
    units = []
    for kind, name, arity in sorted(model_eval.symbols(model_eval.read_problem(problem, MODELS))):
        if kind != "pred" or ("pred", name, arity) in structure.defs:
            continue
        table = structure.predicates.get((name, arity), {})
        xs = tuple("X%d" % i for i in range(arity))
        cases = [("and", [("eq", ("var", x), ("fn", e, ())) for x, e in zip(xs, args)])
                 for args, value in sorted(table.items()) if value]
        body = ("iff", ("atom", name, tuple(("var", x) for x in xs)), ("or", cases))
        units.append(("closure", "axiom", ("all", xs, body) if xs else body))
    return units


def smtlib(units):
    """An SMT-LIB script over one sort: the units asserted (a conjecture negated), the
    distinct objects and numerals pairwise distinct, then check-sat."""
    names = {}

    def symbol(kind, name, arity):
        return names.setdefault((kind, name, arity), "%s%d" % (kind, len(names)))

    def term(t):
        if t[0] == "var":
            return "v_" + t[1]
        f = symbol("f", t[1], len(t[2]))
        return "(%s %s)" % (f, " ".join(term(a) for a in t[2])) if t[2] else f

    def formula(g):
        k = g[0]
        if k == "atom":
            p = symbol("p", g[1], len(g[2]))
            return "(%s %s)" % (p, " ".join(term(a) for a in g[2])) if g[2] else p
        if k == "eq":
            return "(= %s %s)" % (term(g[1]), term(g[2]))
        if k == "not":
            return "(not %s)" % formula(g[1])
        if k in ("and", "or"):
            return "(%s true %s)" % (k, " ".join(formula(h) for h in g[1])) if k == "and" else \
                "(or false %s)" % " ".join(formula(h) for h in g[1])
        if k in ("imp", "iff", "xor"):
            op = {"imp": "=>", "iff": "=", "xor": "distinct"}[k]
            return "(%s %s %s)" % (op, formula(g[1]), formula(g[2]))
        if k in ("true", "false"):
            return k
        quantifier = "forall" if k == "all" else "exists"
        return "(%s (%s) %s)" % (quantifier, " ".join("(v_%s U)" % v for v in g[1]), formula(g[2]))

    asserts = []
    for _, role, f in units:
        text = formula(f)
        asserts.append("(assert (not %s))" % text if role in ("conjecture", "question") else "(assert %s)" % text)
    objects = [symbol("f", n, 0) for n in sorted(model_eval.self_naming_constants(units))]
    lines = ["(declare-sort U 0)"]
    for (kind, _, arity), s in sorted(names.items(), key=lambda x: x[1]):
        lines.append("(declare-fun %s (%s) %s)" % (s, " ".join(["U"] * arity), "U" if kind == "f" else "Bool"))
    lines += asserts
    if len(objects) > 1:
        lines.append("(assert (distinct %s))" % " ".join(objects))
    return "\n".join(lines + ["(check-sat)"]) + "\n"


def printed_model(out):
    """The finite model a run printed in its SZS block, or None."""
    found = re.search(r"^% SZS output start FiniteModel for \S+\n(.*?)^% SZS output end FiniteModel", out,
                      re.M | re.S)
    return found.group(1) if found else None


def report(failures, count):
    """Prints the failures and the count of runs, and exits failing when there is any."""
    for f in failures:
        print("FAIL " + f)
    print("%d runs, %d failed" % (count, len(failures)))
    sys.exit(1 if failures else 0)


def check_model(tolmara, problem, loop, model):
    """The first failure of the three checks, or None."""
    verdict, detail = LOOPS[loop][1].evaluate(problem, MODELS, model)
    if verdict != "holds":
        return "evaluation: %s %s" % (verdict, detail)
    axioms = with_axiom_roles(model)
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "model.p")
        with open(path, "w") as f:
            f.write(axioms)
        out, rc = run([tolmara, "--mode", "output", path])
        if rc != 0:
            return "read back: exit %d: %s" % (rc, out.strip().splitlines()[-1] if out.strip() else "")
        units = model_eval.read_problem(problem, MODELS) + [(n, "axiom", f) for n, _, f in model_eval.model_units(model)]
        if loop == "inst_gen":
            units += closure(problem, model)
        with open(path, "w") as f:
            f.write(smtlib(units))
        out, _ = run(["z3", "-T:30", path])
        if out.strip() != "sat":
            return "z3: " + out.strip()
    return None


def main():
    tolmara = sys.argv[1]
    failures = []
    count = 0
    for name in sorted(os.listdir(MODELS)):
        problem = os.path.join(MODELS, name)
        want = model_eval.file_status(problem)
        for loop, (loop_args, _) in sorted(LOOPS.items()):
            for options in OPTION_SETS:
                count += 1
                row = "%s %s %s" % (name, loop_args, options)
                cmd = [tolmara] + loop_args.split() + options.split() + ["--szs_output", "on", "-t", "10", problem]
                out, _ = run(cmd)
                status = status_line.status(out) or "none"
                if status != want and not (loop == "inst_gen" and name in NOT_EPR and status == "Timeout"):
                    failures.append("%s: status %s, not %s" % (row, status, want))
                    continue
                model = printed_model(out)
                if loop == "inst_gen" and name in NOT_EPR:
                    if model:
                        failures.append(row + ": a model of a problem with functions")
                    continue
                if not model:
                    failures.append(row + ": no model printed")
                    continue
                failure = check_model(tolmara, problem, loop, model)
                if failure:
                    failures.append("%s: %s" % (row, failure))
    report(failures, count)


if __name__ == "__main__":
    main()
