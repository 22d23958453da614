"""Evaluates a model printed by instance generation on a TPTP problem (cnf or fof, includes
expanded). Used by scripts/check-instgen-models.py.

The model is three fof formulas: the domain (! [X] : ( X = e1 | ... )), the value of each
constant (( c = e & ... )) and the true and false ground atoms over the elements
(( p(e) & ~q(e) & ... )). An atom the model does not list is false; a constant of the
problem without a value may be any element, so the problem holds when some choice of those
values makes every formula true. Equality is identity of elements.

evaluate(problem_path, corpus, model_text) returns (verdict, detail): "holds", "fails" with
the name of a false formula, or "unknown" when the input is outside what this reads or the
evaluation would be too large."""
import itertools
import os
import re

TOKEN = re.compile(
    r"\s+|%[^\n]*|/\*.*?\*/|'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"|<=>|<~>|=>|<=|~\||~&|!=|"
    r"[A-Za-z0-9_$]+|[(),.|~=\[\]:!?&]", re.S)

BINARY = ("|", "&", "=>", "<=", "<=>", "<~>", "~|", "~&")


class Unsupported(Exception):
    pass


def tokens(text):
    pos, out = 0, []
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise Unsupported("bad input at %d: %r" % (pos, text[pos:pos + 20]))
        t = m.group(0)
        pos = m.end()
        if t[0].isspace() or t.startswith("%") or t.startswith("/*"):
            continue
        out.append(t)
    return out


def is_var_name(name):
    return name[0].isupper() or name[0] == "_"


class Parser:
    """Formulas as tuples: ("atom", name, args), ("eq", l, r), ("not", f), ("and"/"or", [f..]),
    ("imp", a, b), ("iff", a, b), ("xor", a, b), ("all"/"ex", vars, f), ("true",), ("false",).
    Terms: ("var", name) or ("fn", name, args)."""

    def __init__(self, toks):
        self.t, self.i = toks, 0

    def peek(self, k=0):
        return self.t[self.i + k] if self.i + k < len(self.t) else None

    def take(self, want=None):
        if self.i >= len(self.t):
            raise Unsupported("unexpected end")
        t = self.t[self.i]
        if want is not None and t != want:
            raise Unsupported("expected %s, got %s" % (want, t))
        self.i += 1
        return t

    def term(self):
        name = self.take()
        if name in ("(", ")", ",", "[", "]"):
            raise Unsupported("bad term at " + name)
        if self.peek() == "(":
            self.take("(")
            args = [self.term()]
            while self.peek() == ",":
                self.take(",")
                args.append(self.term())
            self.take(")")
            return ("fn", name, tuple(args))
        if is_var_name(name):
            return ("var", name)
        return ("fn", name, ())

    def atom(self):
        left = self.term()
        if self.peek() in ("=", "!="):
            op = self.take()
            eq = ("eq", left, self.term())
            return eq if op == "=" else ("not", eq)
        if left[0] == "var":
            raise Unsupported("variable as formula")
        if left[1] == "$true":
            return ("true",)
        if left[1] == "$false":
            return ("false",)
        if left[1].startswith("$"):
            raise Unsupported("interpreted symbol " + left[1])
        return ("atom", left[1], left[2])

    def unary(self):
        t = self.peek()
        if t == "~":
            self.take()
            return ("not", self.unary())
        if t in ("!", "?"):
            self.take()
            self.take("[")
            vs = [self.take()]
            if self.peek() == ":":
                raise Unsupported("typed variables")
            while self.peek() == ",":
                self.take(",")
                vs.append(self.take())
            self.take("]")
            self.take(":")
            return ("all" if t == "!" else "ex", tuple(vs), self.unary())
        if t == "(":
            self.take("(")
            f = self.formula()
            self.take(")")
            return f
        return self.atom()

    def formula(self):
        f = self.unary()
        op = self.peek()
        if op not in BINARY:
            return f
        if op in ("|", "&"):
            parts = [f]
            while self.peek() == op:
                self.take()
                parts.append(self.unary())
            return ("or" if op == "|" else "and", parts)
        self.take()
        g = self.unary()
        if op == "=>":
            return ("imp", f, g)
        if op == "<=":
            return ("imp", g, f)
        if op == "<=>":
            return ("iff", f, g)
        if op == "<~>":
            return ("xor", f, g)
        if op == "~|":
            return ("not", ("or", [f, g]))
        return ("not", ("and", [f, g]))


def read_units(path, corpus, acc, names=None):
    """(name, role, formula) of every cnf and fof unit, includes expanded; a cnf clause is closed
    universally."""
    p = Parser(tokens(open(path).read()))
    while p.peek() is not None:
        kind = p.take()
        p.take("(")
        if kind == "include":
            name = p.take().strip("'")
            sel = None
            if p.peek() == ",":
                p.take(",")
                p.take("[")
                sel = set()
                while p.peek() != "]":
                    t = p.take()
                    if t != ",":
                        sel.add(t)
                p.take("]")
            p.take(")")
            p.take(".")
            read_units(os.path.join(corpus, name), corpus, acc, sel)
            continue
        if kind not in ("cnf", "fof"):
            raise Unsupported("not cnf or fof: " + kind)
        name = p.take()
        p.take(",")
        role = p.take()
        p.take(",")
        f = p.formula()
        while p.peek() != ")":
            # annotations
            depth = 0
            while True:
                t = p.take()
                if t == "(" or t == "[":
                    depth += 1
                elif t == ")" or t == "]":
                    depth -= 1
                if depth <= 0 and p.peek() in (")", ","):
                    break
        p.take(")")
        p.take(".")
        if kind == "cnf":
            vs = sorted(free_vars(f))
            if vs:
                f = ("all", tuple(vs), f)
        if names is None or name in names:
            acc.append((name, role, f))
    return acc


def free_vars(f, bound=frozenset()):
    out = set()

    def term(t, b):
        if t[0] == "var":
            if t[1] not in b:
                out.add(t[1])
        else:
            for a in t[2]:
                term(a, b)

    def walk(g, b):
        k = g[0]
        if k == "atom":
            for a in g[2]:
                term(a, b)
        elif k == "eq":
            term(g[1], b)
            term(g[2], b)
        elif k == "not":
            walk(g[1], b)
        elif k in ("and", "or"):
            for h in g[1]:
                walk(h, b)
        elif k in ("imp", "iff", "xor"):
            walk(g[1], b)
            walk(g[2], b)
        elif k in ("all", "ex"):
            walk(g[2], b | set(g[1]))
    walk(f, bound)
    return out


def constants_of(f, acc):
    def term(t):
        if t[0] == "fn":
            if t[2]:
                raise Unsupported("function symbol " + t[1])
            acc.add(t[1])

    def walk(g):
        k = g[0]
        if k == "atom":
            for a in g[2]:
                term(a)
        elif k == "eq":
            term(g[1])
            term(g[2])
        elif k == "not":
            walk(g[1])
        elif k in ("and", "or"):
            for h in g[1]:
                walk(h)
        elif k in ("imp", "iff", "xor"):
            walk(g[1])
            walk(g[2])
        elif k in ("all", "ex"):
            walk(g[2])
    walk(f)


def conjuncts(f):
    return f[1] if f[0] == "and" else [f]


def read_model(text):
    """Domain elements, constant values and the true atoms, from the three formulas."""
    units = []
    for m in re.finditer(r"^fof\((model\d),(interpretation_\w+),", text, re.M):
        units.append((m.group(2), m.end()))
    domain, consts, atoms = [], {}, set()
    for role, start in units:
        p = Parser(tokens(text[start:]))
        f = p.formula()
        if role == "interpretation_domain":
            body = f[2] if f[0] == "all" else f
            for d in (body[1] if body[0] == "or" else [body]):
                domain.append(d[2][1])
        elif role == "interpretation_terms":
            for c in conjuncts(f):
                consts[c[1][1]] = c[2][1]
        elif role == "interpretation_atoms":
            for c in conjuncts(f):
                pos = c[0] != "not"
                a = c if pos else c[1]
                if a[0] == "atom":
                    if pos:
                        atoms.add((a[1], tuple(t[1] for t in a[2])))
                elif a[0] == "true" or a[0] == "false":
                    pass
                else:
                    raise Unsupported("model atom " + str(a))
    return domain, consts, atoms


def evaluate(path, corpus, model_text, max_steps=20000000):
    try:
        units = read_units(path, corpus, [])
        domain, consts, atoms = read_model(model_text)
        names = set()
        for _, _, f in units:
            constants_of(f, names)
    except (Unsupported, OSError, IndexError, RecursionError) as e:
        return "unknown", str(e)
    if not domain:
        # No constant at all: any one-element domain.
        domain = ["e"]
    free = sorted(n for n in names if n not in consts)
    if len(domain) ** len(free) > 100000:
        return "unknown", "too many values for the constants without value"
    steps = [0]

    class TooLarge(Exception):
        pass

    def value(t, env, cv):
        if t[0] == "var":
            return env[t[1]]
        return cv[t[1]]

    def holds(f, env, cv):
        steps[0] += 1
        if steps[0] > max_steps:
            raise TooLarge()
        k = f[0]
        if k == "atom":
            return (f[1], tuple(value(a, env, cv) for a in f[2])) in atoms
        if k == "eq":
            return value(f[1], env, cv) == value(f[2], env, cv)
        if k == "not":
            return not holds(f[1], env, cv)
        if k == "and":
            return all(holds(g, env, cv) for g in f[1])
        if k == "or":
            return any(holds(g, env, cv) for g in f[1])
        if k == "imp":
            return not holds(f[1], env, cv) or holds(f[2], env, cv)
        if k == "iff":
            return holds(f[1], env, cv) == holds(f[2], env, cv)
        if k == "xor":
            return holds(f[1], env, cv) != holds(f[2], env, cv)
        if k == "true":
            return True
        if k == "false":
            return False
        vs, body = f[1], f[2]
        want_all = k == "all"
        for vals in itertools.product(domain, repeat=len(vs)):
            e = dict(env)
            e.update(zip(vs, vals))
            if holds(body, e, cv) != want_all:
                return not want_all
        return want_all

    first_fail = None
    try:
        for choice in itertools.product(domain, repeat=len(free)):
            cv = dict(consts)
            cv.update(zip(free, choice))
            failed = None
            for name, role, f in units:
                want = role != "conjecture"
                if holds(f, {}, cv) != want:
                    failed = name
                    break
            if failed is None:
                return "holds", ""
            if first_fail is None:
                first_fail = failed
    except TooLarge:
        return "unknown", "evaluation too large"
    return "fails", first_fail
