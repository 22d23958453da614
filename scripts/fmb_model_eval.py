"""Evaluates a finite model printed by the finite model builder on the clauses of a TPTP
CNF problem (includes expanded). Used by scripts/check-fmb-models.py.

evaluate(problem_path, corpus, model_text) returns (verdict, detail): "holds", "fails"
with the name of a false clause, or "unknown" when the input is outside what this reads
or a clause has too many groundings."""
import itertools
import os
import re

TOKEN = re.compile(r"\s+|%[^\n]*|/\*.*?\*/|'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"|!=|[A-Za-z0-9_$]+|[(),.|~=\[\]:!&]", re.S)


def tokens(text):
    pos = 0
    out = []
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ValueError("bad input at %d" % pos)
        t = m.group(0)
        pos = m.end()
        if t[0].isspace() or t.startswith("%") or t.startswith("/*"):
            continue
        out.append(t)
    return out


class Parser:
    def __init__(self, toks):
        self.t = toks
        self.i = 0

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def take(self, want=None):
        t = self.t[self.i]
        if want is not None and t != want:
            raise ValueError("expected %s, got %s" % (want, t))
        self.i += 1
        return t

    def term(self):
        name = self.take()
        if self.peek() == "(":
            self.take("(")
            args = [self.term()]
            while self.peek() == ",":
                self.take(",")
                args.append(self.term())
            self.take(")")
            return (name, tuple(args))
        return (name, ())

    def literal(self):
        pos = True
        if self.peek() == "~":
            self.take("~")
            pos = False
        left = self.term()
        if self.peek() in ("=", "!="):
            op = self.take()
            right = self.term()
            return ("=", pos == (op == "="), left, right)
        return ("p", pos, left)

    def clause(self):
        paren = 0
        while self.peek() == "(":
            self.take("(")
            paren += 1
        lits = [self.literal()]
        while self.peek() == "|":
            self.take("|")
            lits.append(self.literal())
        for _ in range(paren):
            self.take(")")
        return lits


def is_var(term):
    return term[0][0].isupper() and not term[1]


def read_clauses(path, corpus, acc):
    p = Parser(tokens(open(path).read()))
    while p.peek() is not None:
        kind = p.take()
        p.take("(")
        if kind == "include":
            name = p.take().strip("'")
            while p.peek() != ")":
                p.take()
            p.take(")")
            p.take(".")
            read_clauses(os.path.join(corpus, name), corpus, acc)
            continue
        if kind != "cnf":
            raise ValueError("not CNF: " + kind)
        name = p.take()
        p.take(",")
        p.take()
        p.take(",")
        lits = p.clause()
        while p.peek() != ")":
            p.take()
        p.take(")")
        p.take(".")
        acc.append((name, lits))
    return acc


def read_model(text):
    """Domain size, constant values, function tables and predicate tables."""
    n = len(re.findall(r"X = fmb\d+", text.split(").", 1)[0]))
    consts, funs, preds = {}, {}, {}
    for m in re.finditer(r"^fof\(constant_[^,]*,functors,(.*) = (fmb\d*)\)\.$", text, re.M):
        consts[m.group(1).strip()] = int(m.group(2)[3:]) if len(m.group(2)) > 3 else None
    for m in re.finditer(r"^         (\S+?)\(([^)]*)\) = fmb(\d+)", text, re.M):
        args = tuple(int(a[3:]) for a in m.group(2).split(","))
        funs.setdefault(m.group(1), {})[args] = int(m.group(3))
    for m in re.finditer(r"^         (~?)(\S+?)\(([^)]*)\) ", text, re.M):
        if "=" in m.group(0):
            continue
        args = tuple(int(a[3:]) for a in m.group(3).split(","))
        preds.setdefault(m.group(2), {})[args] = m.group(1) == ""
    for m in re.finditer(r"^fof\(predicate_[^,]*,predicates,(~?)([^(),]+)\)\.$", text, re.M):
        preds.setdefault(m.group(2), {})[()] = m.group(1) == ""
    return n, consts, funs, preds


def evaluate(path, corpus, model_text, max_groundings=2000000):
    try:
        clauses = read_clauses(path, corpus, [])
    except (ValueError, IndexError, OSError) as e:
        return "unknown", str(e)
    if re.search(r"^(cnf|fof)\((?!constant_|function_|predicate_|domain|distinct_domain)", model_text, re.M):
        return "unknown", "definitions of eliminated symbols"
    n, consts, funs, preds = read_model(model_text)

    def value(t, env):
        if is_var(t):
            return env[t[0]]
        name, args = t
        if not args:
            v = consts.get(name)
            if v is None:
                raise KeyError(name)
            return v
        return funs[name][tuple(value(a, env) for a in args)]

    def holds(lit, env):
        if lit[0] == "=":
            return (value(lit[2], env) == value(lit[3], env)) == lit[1]
        name, args = lit[2]
        if name == "$true":
            return lit[1]
        if name == "$false":
            return not lit[1]
        return preds[name][tuple(value(a, env) for a in args)] == lit[1]

    for name, lits in clauses:
        vs = set()

        def collect(t):
            if is_var(t):
                vs.add(t[0])
            else:
                for a in t[1]:
                    collect(a)
        for lit in lits:
            for t in lit[2:]:
                collect(t)
        vs = sorted(vs)
        if n ** len(vs) > max_groundings:
            return "unknown", "too many groundings of " + name
        for g in itertools.product(range(1, n + 1), repeat=len(vs)):
            env = dict(zip(vs, g))
            try:
                if not any(holds(l, env) for l in lits):
                    return "fails", name + " under " + str(env)
            except KeyError as e:
                return "fails", name + ": no value for " + str(e)
    return "holds", ""
