"""The TPTP reading and the evaluation shared by the model checkers (instgen_model_eval.py,
fmb_model_eval.py): cnf and fof units as formula trees (includes expanded, a cnf clause
closed universally), and the truth of those units in a finite structure that a printed
model describes.

A Structure holds the domain (element names), the value of each function on each argument
tuple, the truth of each predicate on each tuple, and the definitions that a model prints for
the symbols preprocessing eliminated. Instance generation's models list only some atoms, the
rest false (closed); the finite model builder's give every predicate a whole table, so an atom
of a predicate without a table is an error there. A term or atom the structure gives no value
is an error of the model, reported as NoValue."""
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


class BadModel(Exception):
    """The printed model itself is wrong: unreadable, or not a structure."""


class NoValue(Exception):
    """A symbol of the problem that the model gives no value."""


# A unit name: a lower word or a single-quoted one.
NAME = r"(?:'(?:[^'\\]|\\.)*'|[a-z][A-Za-z0-9_]*)"


def model_units(text):
    """(name, role, formula) of every fof or cnf unit of a printed model."""
    out = []
    starts = list(re.finditer(r"^(fof|cnf)\((" + NAME + r"),(\w+),", text, re.M))
    if not starts and text.strip():
        raise BadModel("no unit read in the model")
    for m in starts:
        try:
            p = Parser(tokens(text[m.end():]))
            f = p.formula()
            p.take(")")
            p.take(".")
        except Unsupported as e:
            raise BadModel("unit %s of the model: %s" % (m.group(2), e))
        if m.group(1) == "cnf":
            vs = sorted(free_vars(f))
            if vs:
                f = ("all", tuple(vs), f)
        out.append((m.group(2), m.group(3), f))
    return out


def conjuncts(f):
    return f[1] if f[0] == "and" else [f]


def domain_elements(f):
    """The elements of a domain formula ! [X] : (X = e1 | ...)."""
    body = f[2] if f[0] == "all" else f
    out = []
    for d in (body[1] if body[0] == "or" else [body]):
        if d[0] != "eq" or d[2][0] != "fn" or d[2][2]:
            raise BadModel("domain element " + str(d))
        out.append(d[2][1])
    return out


def definition(f):
    """("pred", name, vars, positive, body) or ("fun", name, vars, rhs) of a definition that
    a model prints (! [X,..] : (p(X,..) <=> F), the atom possibly negated, or
    ! [X,..] : (f(X,..) = t)); None for any other formula. As preprocessing recognises a
    definition, the left side is the defined one when it can be: its arguments are distinct
    variables, its symbol does not occur on the other side, whose variables are among its
    own; a constant is defined by a constant only, and a distinct object or a numeral by
    nothing."""
    if f[0] == "all":
        f = f[2]

    def head_vars(args):
        names = tuple(a[1] for a in args if a[0] == "var")
        return names if len(names) == len(args) and len(set(names)) == len(names) else None

    def defines(kind, name, args, body):
        vs = head_vars(args)
        if vs is None or not free_vars(body) <= set(vs):
            return None
        if any(k == kind and n == name for k, n, _ in symbols([("", "", body)])):
            return None
        return vs

    if f[0] == "iff":
        for head, body in ((f[1], f[2]), (f[2], f[1])):
            positive = head[0] != "not"
            atom = head if positive else head[1]
            if atom[0] == "atom":
                vs = defines("pred", atom[1], atom[2], body)
                if vs is not None:
                    return ("pred", atom[1], vs, positive, body)
    if f[0] == "eq":
        for head, rhs in ((f[1], f[2]), (f[2], f[1])):
            if head[0] != "fn" or head[1].startswith('"') or head[1][0].isdigit():
                continue
            if not head[2] and (rhs[0] != "fn" or rhs[2]):
                continue
            vs = defines("fun", head[1], head[2], ("eq", rhs, rhs))
            if vs is not None:
                return ("fun", head[1], vs, rhs)
    return None


class Structure:
    """functions: (name, arity) -> {argument tuple: element}; predicates: (name, arity) ->
    {argument tuple: truth}; defs: (kind, name, arity) -> definition, kind "fun" or "pred".
    With closed on, an atom without an entry is false; otherwise its predicate must have a
    table."""

    def __init__(self, domain, functions, predicates, defs, closed):
        self.domain = domain
        self.functions = functions
        self.predicates = predicates
        self.defs = defs
        self.closed = closed

    def add_definition(self, unit, f):
        d = definition(f)
        if d is None:
            raise BadModel("model unit %s is no definition" % unit)
        key = ("fun" if d[0] == "fun" else "pred", d[1], len(d[2]))
        if key in self.defs:
            raise BadModel("two definitions of " + d[1])
        if (key[1], key[2]) in (self.functions if key[0] == "fun" else self.predicates):
            raise BadModel("a table and a definition of " + d[1])
        self.defs[key] = d


def evaluate_units(units, structure, max_steps=20000000):
    """("holds", ""), ("fails", the name of a false unit or the symbol without a value), or
    ("unknown", why) when the evaluation would be too large or meets what this does not read.
    A unit of role conjecture or question must be false, every other true."""
    domain, functions, predicates, defs = structure.domain, structure.functions, structure.predicates, structure.defs
    steps = [0]
    # Definitions never stand in a cycle; the bound only keeps a wrong model finite.
    max_depth = len(defs) + 1

    class TooLarge(Exception):
        pass

    def value(t, env, depth):
        if t[0] == "var":
            return env[t[1]]
        args = tuple(value(a, env, depth) for a in t[2])
        table = functions.get((t[1], len(args)))
        if table is not None:
            if args in table:
                return table[args]
            raise NoValue("%s(%s)" % (t[1], ",".join(args)) if args else t[1])
        d = defs.get(("fun", t[1], len(args)))
        if d is None or depth > max_depth:
            raise NoValue(t[1])
        return value(d[3], dict(zip(d[2], args)), depth + 1)

    def holds(f, env, depth):
        steps[0] += 1
        if steps[0] > max_steps:
            raise TooLarge()
        k = f[0]
        if k == "atom":
            args = tuple(value(a, env, depth) for a in f[2])
            d = defs.get(("pred", f[1], len(args)))
            if d is not None:
                if depth > max_depth:
                    raise BadModel("definitions in a cycle through " + f[1])
                return holds(d[4], dict(zip(d[2], args)), depth + 1) == d[3]
            table = predicates.get((f[1], len(args)))
            if table is not None and args in table:
                return table[args]
            if structure.closed:
                return False
            raise NoValue("%s(%s)" % (f[1], ",".join(args)) if args else f[1])
        if k == "eq":
            return value(f[1], env, depth) == value(f[2], env, depth)
        if k == "not":
            return not holds(f[1], env, depth)
        if k == "and":
            return all(holds(g, env, depth) for g in f[1])
        if k == "or":
            return any(holds(g, env, depth) for g in f[1])
        if k == "imp":
            return not holds(f[1], env, depth) or holds(f[2], env, depth)
        if k == "iff":
            return holds(f[1], env, depth) == holds(f[2], env, depth)
        if k == "xor":
            return holds(f[1], env, depth) != holds(f[2], env, depth)
        if k == "true":
            return True
        if k == "false":
            return False
        vs, body = f[1], f[2]
        want_all = k == "all"
        for vals in itertools.product(domain, repeat=len(vs)):
            e = dict(env)
            e.update(zip(vs, vals))
            if holds(body, e, depth) != want_all:
                return not want_all
        return want_all

    try:
        # Distinct objects and numerals name pairwise different elements.
        named = {}
        for t in sorted(self_naming_constants(units)):
            e = value(("fn", t, ()), {}, 0)
            if e in named:
                return "fails", "%s and %s are one element" % (named[e], t)
            named[e] = t
        for name, role, f in units:
            want = role not in ("conjecture", "question")
            if holds(f, {}, 0) != want:
                return "fails", name
    except NoValue as e:
        return "fails", "no value for " + str(e)
    except BadModel as e:
        return "fails", str(e)
    except TooLarge:
        return "unknown", "evaluation too large"
    except RecursionError:
        return "unknown", "formula too deep"
    return "holds", ""


def symbols(units):
    """(kind, name, arity) of every function ("fun") and predicate ("pred") of the units."""
    out = set()

    def term(t):
        if t[0] == "fn":
            out.add(("fun", t[1], len(t[2])))
            for a in t[2]:
                term(a)

    def walk(g):
        k = g[0]
        if k == "atom":
            out.add(("pred", g[1], len(g[2])))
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
    for _, _, f in units:
        walk(f)
    return out


def self_naming_constants(units):
    """The distinct objects and numerals of the units."""
    return set(name for kind, name, arity in symbols(units)
               if kind == "fun" and arity == 0 and (name.startswith('"') or name[0].isdigit()))


def read_problem(path, corpus):
    """The units of a problem, or Unsupported."""
    try:
        return read_units(path, corpus, [])
    except (OSError, IndexError, RecursionError) as e:
        raise Unsupported(str(e))


# ---- The problems a checker runs on ----

def add_problem_arguments(ap, root, statuses):
    """The options that choose the problems: a corpus with its problems.tsv, or folders of
    problems with their "% Status" lines, a list of some of them, and the statuses kept."""
    ap.add_argument("--corpus", default=os.path.join(root, "..", "..", "shared", "tptp"),
                    help="a TPTP corpus with problems.tsv (and Axioms/ for its includes)")
    ap.add_argument("--problems", action="append", default=[],
                    help="a folder whose .p files are taken with the status each states (repeatable); "
                         "its Axioms/ serve the includes")
    ap.add_argument("--list", default=None, help="only these paths (relative to the corpus or folder)")
    ap.add_argument("--status", default=statuses, help="the statuses kept, comma-separated ('' keeps all)")


def file_status(path):
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("%") and "Status" in line:
                m = re.match(r"%\s*Status\s*:\s*(\w+)", line)
                if m:
                    return m.group(1)
    return "Unknown"


def file_kind(path):
    """cnf, fof, tff or thf: the language of the problem's first unit."""
    with open(path, errors="replace") as f:
        m = re.search(r"^(cnf|fof|tff|thf)\(", f.read(), re.M)
    return m.group(1) if m else "none"


def problem_rows(args):
    """(path, include base, status) of every chosen problem."""
    rows = []
    if args.problems:
        for base in args.problems:
            for d, _, files in os.walk(base):
                for name in sorted(files):
                    path = os.path.join(d, name)
                    if name.endswith(".p") and "/Axioms" not in path[len(base):]:
                        rows.append((os.path.relpath(path, base), base, file_status(path)))
    else:
        with open(os.path.join(args.corpus, "problems.tsv")) as f:
            next(f)
            for line in f:
                path, status = line.rstrip("\n").split("\t")[:2]
                rows.append((path, args.corpus, status))
    if args.list:
        keep = set(l.strip() for l in open(args.list) if l.strip() and not l.startswith("#"))
        rows = [r for r in rows if r[0] in keep]
    wanted = set(s for s in args.status.split(",") if s)
    return sorted(r for r in rows if not wanted or r[2] in wanted)
