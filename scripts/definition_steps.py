"""The check of the steps of DEFINITION rules in a proofcheck proof, for scripts/proof_steps.py.

A step of a DEFINITION rule (Kernel/InferenceRules.inc) keeps satisfiability, not truth: its
conclusion may say anything about a symbol that nothing before it mentions, as long as every
model of its premises can give that symbol a meaning that makes the conclusion true. Its
check therefore needs the proof around it. The units of a proof are ordered by their
numbers (rN, prN), the order the program made them in; a symbol is fresh when the first
unit that holds it is the conclusion of a definition step and no unit of the problem's input
holds it (when the caller gives the input's symbols: an input unit the proof does not use
shows in no step).

  - A step whose conclusion holds no fresh symbol introduces nothing: it is checked as a
    consequence of its premises, as a CONSEQUENCE step is (the item is the step's block).
  - For a step whose conclusion holds fresh symbols, sets S of them are tried, from the
    fewest to the most: those it introduces itself, the one introduced last, those that no
    premise outside their definitions holds, and those with the fresh symbols of the
    definitions they bring in. The definitions of S are the step and the earlier definition
    steps whose conclusions hold a symbol of S; their premises that are none of them must not
    hold one. The step is sound when those premises imply that S can be given a meaning that
    makes all its definitions true (the other symbols keep theirs): the second-order claim
    "exists S: definitions", made first-order by eliminating each symbol of S.

The eliminations: a definition among the formulas (! [X..] : (p(X..) <=> F), or
! [X..] : f(X..) = t) puts its body in place of the symbol and leaves the claim; a predicate
that occurs with one polarity only becomes $true or $false; a definition stated one way
(! [X..] : (~p(X..) | F), or (p(X..) | F)) puts F (or ~F) in place of the symbol; a function
or constant whose occurrences all have the same variables as arguments becomes a variable,
bound by an existential quantifier where only those variables are free (skolemisation
undone: its value may depend on them only); a nullary predicate of both polarities gives the
disjunction of the formulas with $true and with $false for it. Each is an equivalence but two:
a function lifted at a place of negative or of both polarities, and a one-way definition of a
symbol used elsewhere against it, where the first-order claim is stronger. A counter-model of
the claim with the most symbols refutes the step only when every elimination was exact. A
part of a claim that is one of its premises as written is left out.

An item is the step's block, then for each set of symbols tried a line "%$ extension exact"
(or "not exact") and the problem of its claim (the premises as axioms, the claim as the
conjecture), or a line "%$ no extension of S: WHY" when no claim can be made for it.
"""
import os
import re

import model_eval as me

UNIT = re.compile(r"^(fof|tff)\((r|pr)(\d+),(conjecture|axiom), (.*) \)\.(?: %.*)?$")
# The declarations that open a step of a typed proof, and each claim made from it.
DECLARATION = re.compile(r"^tff\(\w+,type, .* \)\.$")
TYPED = re.compile(r"^tff\(\w+,type, (.+?): (?:\((.*)\) > )?(\S+) \)\.$")
NAME = re.compile(r"'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"|[A-Za-z0-9_$]+")
MARK = "%$ "
# The tokens of a problem's text, for its symbols only: comments, quoted texts, words, one other
# character each.
SOURCE_TOKEN = re.compile(r"\s+|%[^\n]*|/\*.*?\*/|'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"|[A-Za-z0-9_$]+|.", re.S)
# A claim larger than this many formula nodes is not made (nullary splits double it).
MAX_NODES = 20000


class Untranslatable(Exception):
    """No first-order claim can be made; the message says why."""


def symbol_names(text):
    """The names of the symbols in a formula's text: lower-case words and quoted names, not
    variables, interpreted words, numbers or distinct objects."""
    return {n for n in NAME.findall(text) if n[0] == "'" or n[0].islower()}


class _Reader(me.Parser):
    """The formula trees of model_eval.py, also of tff units: a quantified variable may have a
    type (one word), kept in types."""

    def __init__(self, toks):
        super().__init__(toks)
        self.types = {}

    def unary(self):
        if self.peek() not in ("!", "?"):
            return super().unary()
        q = self.take()
        self.take("[")
        vs = []
        while True:
            v = self.take()
            if not me.is_var_name(v):
                raise me.Unsupported("not a variable: " + v)
            if self.peek() == ":":
                self.take(":")
                t = self.take()
                if self.types.setdefault(v, t) != t:
                    raise me.Unsupported("a variable of two types")
            vs.append(v)
            if self.peek() != ",":
                break
            self.take(",")
        self.take("]")
        self.take(":")
        return ("all" if q == "!" else "ex", tuple(vs), self.unary())


def parse(text):
    """(formula tree, variable types) of a formula's text; raises me.Unsupported."""
    r = _Reader(me.tokens(text))
    f = r.formula()
    if r.peek() is not None:
        raise me.Unsupported("text after the formula")
    return f, r.types


def show_term(t):
    if t[0] == "var" or not t[2]:
        return t[1]
    return "%s(%s)" % (t[1], ",".join(show_term(a) for a in t[2]))


def show(f, types):
    """The TPTP text of a formula; with @b types (tff) every quantified variable typed."""
    k = f[0]
    if k == "atom":
        return show_term(("fn", f[1], f[2]))
    if k == "eq":
        return "%s = %s" % (show_term(f[1]), show_term(f[2]))
    if k == "true":
        return "$true"
    if k == "false":
        return "$false"
    if k == "not":
        return "~ (%s)" % show(f[1], types)
    if k in ("and", "or"):
        if not f[1]:
            return "$true" if k == "and" else "$false"
        return "(%s)" % (" & " if k == "and" else " | ").join(show(g, types) for g in f[1])
    if k in ("imp", "iff", "xor"):
        op = {"imp": "=>", "iff": "<=>", "xor": "<~>"}[k]
        return "(%s %s %s)" % (show(f[1], types), op, show(f[2], types))
    vs = ", ".join("%s : %s" % (v, types[v]) if types is not None and v in types else v for v in f[1])
    return "(%s [%s] : %s)" % ("!" if k == "all" else "?", vs, show(f[2], types))


# ---- walking formula trees ----

def _children(f):
    """(child, polarity factor, variables it binds) of each direct subformula."""
    k = f[0]
    if k == "not":
        return [(f[1], -1, ())]
    if k in ("and", "or"):
        return [(g, 1, ()) for g in f[1]]
    if k == "imp":
        return [(f[1], -1, ()), (f[2], 1, ())]
    if k in ("iff", "xor"):
        return [(f[1], 0, ()), (f[2], 0, ())]
    if k in ("all", "ex"):
        return [(f[2], 1, f[1])]
    return []


def _rebuild(f, kids):
    k = f[0]
    if k == "not":
        return ("not", kids[0])
    if k in ("and", "or"):
        return (k, list(kids))
    if k in ("imp", "iff", "xor"):
        return (k, kids[0], kids[1])
    if k in ("all", "ex"):
        return (k, f[1], kids[0])
    return f


def _terms(f):
    """The argument terms of an atom or equation, else none."""
    if f[0] == "atom":
        return list(f[2])
    if f[0] == "eq":
        return [f[1], f[2]]
    return []


def _map_terms(t, fn):
    """@b t rewritten bottom-up by @b fn."""
    if t[0] == "fn":
        t = ("fn", t[1], tuple(_map_terms(a, fn) for a in t[2]))
    return fn(t)


def _map(f, atom_fn=None, term_fn=None):
    """@b f with every term rewritten by term_fn and then every atom by atom_fn."""
    k = f[0]
    if k in ("atom", "eq"):
        if term_fn:
            ts = [_map_terms(t, term_fn) for t in _terms(f)]
            f = ("atom", f[1], tuple(ts)) if k == "atom" else ("eq", ts[0], ts[1])
        return atom_fn(f) if atom_fn and f[0] == "atom" else f
    return _rebuild(f, [_map(g, atom_fn, term_fn) for g, _, _ in _children(f)])


def _size(f):
    return 1 + sum(_size(g) for g, _, _ in _children(f))


def _var_names(f, out):
    def term(t):
        if t[0] == "var":
            out.add(t[1])
        else:
            for a in t[2]:
                term(a)
    for t in _terms(f):
        term(t)
    if f[0] in ("all", "ex"):
        out.update(f[1])
    for g, _, _ in _children(f):
        _var_names(g, out)
    return out


def _has_fn(t, name):
    return t[0] == "fn" and (t[1] == name or any(_has_fn(a, name) for a in t[2]))


def _holds(f, name):
    """Whether @b f mentions @b name as a function or predicate."""
    if f[0] == "atom" and f[1] == name:
        return True
    if any(_has_fn(t, name) for t in _terms(f)):
        return True
    return any(_holds(g, name) for g, _, _ in _children(f))


def _polarities(f, name, pol=1, out=None):
    """The polarities (1, -1, 0 for both) of the atoms of predicate @b name in @b f."""
    out = set() if out is None else out
    if f[0] == "atom" and f[1] == name:
        out.add(pol)
    for g, factor, _ in _children(f):
        _polarities(g, name, pol * factor, out)
    return out


def _uses(formulas, name):
    """{(kind, arity)} of the uses of @b name in the formulas."""
    return {(k, a) for k, n, a in me.symbols([("", "", f) for f in formulas]) if n == name}


def _substitute(f, sigma):
    """@b f with its free variables replaced by the terms of @b sigma, whose variables no binder
    of @b f may bind (the callers rename the binders apart first)."""
    def term(t):
        return sigma.get(t[1], t) if t[0] == "var" else t
    k = f[0]
    if k in ("all", "ex"):
        inner = {v: t for v, t in sigma.items() if v not in f[1]}
        return (k, f[1], _substitute(f[2], inner))
    if k in ("atom", "eq"):
        return _map(f, term_fn=term)
    return _rebuild(f, [_substitute(g, sigma) for g, _, _ in _children(f)])


class _Names:
    """Fresh variable names: none that the formulas use, typed like the variables they stand for."""

    def __init__(self, formulas, types, signature=None):
        self.used = set()
        for f in formulas:
            _var_names(f, self.used)
        self.types = types
        # The declared types of tff symbols: name -> (argument sorts, result sort); an
        # undeclared symbol is one of $i.
        self.signature = signature or {}
        self.n = 0

    def fresh(self, like=None, sort=None):
        """A fresh variable, typed like variable @b like or of @b sort (else $i)."""
        while True:
            self.n += 1
            name = "W%d" % self.n
            if name not in self.used:
                self.used.add(name)
                if self.types is not None:
                    if like is not None and like not in self.types:
                        raise Untranslatable("a variable without a type")
                    self.types[name] = self.types[like] if like is not None else sort or "$i"
                return name

    def rename_bound(self, f):
        """@b f with every bound variable renamed to a fresh one."""
        k = f[0]
        if k in ("all", "ex"):
            new = tuple(self.fresh(v) for v in f[1])
            body = _substitute(f[2], {v: ("var", w) for v, w in zip(f[1], new)})
            return (k, new, self.rename_bound(body))
        return _rebuild(f, [self.rename_bound(g) for g, _, _ in _children(f)])


# ---- the eliminations ----

def _unfold(formulas, name, definition, names):
    """The formulas with the symbol @b definition defines replaced by its body (the
    definition itself, true then, among them)."""
    if definition[0] == "pred":
        _, _, params, positive, body = definition

        def atom(a):
            if a[1] != name:
                return a
            inst = _substitute(names.rename_bound(body), dict(zip(params, a[2])))
            return inst if positive else ("not", inst)
        return [_map(f, atom_fn=atom) for f in formulas]
    _, _, params, rhs = definition

    def term(t):
        if t[0] == "fn" and t[1] == name:
            return _map_terms(rhs, lambda u: dict(zip(params, t[2])).get(u[1], u) if u[0] == "var" else u)
        return t
    return [_map(f, term_fn=term) for f in formulas]


def _one_way(f, name, names=None):
    """The definition of predicate @b name that @b f states one way only, ! [X..,Y..] :
    (~p(X..) | F) (p => ! [Y..] : F) or ! [X..,Y..] : (p(X..) | F) (~! [Y..] : F => p), as
    ("pred", name, X.., positive, body): p means ! [Y..] : F, or its negation; F without p.
    Arguments that are not distinct variables of the prefix are stated as disequations of
    fresh parameters in F (of the argument sorts its declaration gives); a literal alone is
    such a formula with F false. None for any other formula."""
    vs, body = _prefix(f)
    if body[0] == "imp":
        parts = [("not", body[1]), body[2]]
    elif body[0] == "or":
        parts = list(body[1])
    elif body[0] in ("atom", "not"):
        parts = [body]
    else:
        return None
    for i, part in enumerate(parts):
        positive = part[0] == "atom"
        atom = part if positive else part[1] if part[0] == "not" else None
        if atom is None or atom[0] != "atom" or atom[1] != name:
            continue
        params = tuple(a[1] for a in atom[2] if a[0] == "var")
        rest = parts[:i] + parts[i + 1:]
        plain = len(params) == len(atom[2]) and len(set(params)) == len(params) and set(params) <= set(vs)
        if not plain and names is not None:
            # Arguments t.. that are not distinct variables of the prefix: p(Y..) is stated for
            # Y.. = t.. only, so it means F or that Y.. differs from t.. (~p(a): p(Y) is Y != a).
            sorts = names.signature.get(name, (["$i"] * len(atom[2]), "$o"))[0]
            params = tuple(names.fresh(sort=sort) for sort in sorts)
            rest = rest + [("not", ("eq", ("var", y), t)) for y, t in zip(params, atom[2])]
            plain = True
        if not rest:
            rest = [("false",)]
        rest = rest[0] if len(rest) == 1 else ("or", rest)
        others = tuple(v for v in vs if v not in params and v in me.free_vars(rest))
        if others:
            rest = ("all", others, rest)
        if plain and me.free_vars(rest) <= set(params) and not _holds(rest, name):
            # p | F holds with p meaning ~F; ~p | F with p meaning F.
            return ("pred", name, params, not positive, rest)
    return None


def _set_atom(f, name, value):
    return _map(f, atom_fn=lambda a: (("true",) if value else ("false",)) if a[1] == name else a)


def _occurrence_args(f, name, out):
    """Adds the argument tuple of every term of function @b name in @b f to @b out."""
    def term(t):
        if t[0] == "fn":
            if t[1] == name:
                out.add(t[2])
            for a in t[2]:
                term(a)
    for t in _terms(f):
        term(t)
    for g, _, _ in _children(f):
        _occurrence_args(g, name, out)
    return out


def _prefix(f):
    """(the variables of the universal quantifiers at the top of @b f, the formula below)."""
    vs = []
    while f[0] == "all":
        vs += f[1]
        f = f[2]
    return vs, f


def _binds_any(f, variables):
    """Whether a quantifier of @b f binds one of @b variables."""
    if f[0] in ("all", "ex") and set(f[1]) & variables:
        return True
    return any(_binds_any(g, variables) for g, _, _ in _children(f))


def _merge(formulas, name, names):
    """The formulas that hold function @b name made one, whose universal prefix binds its
    arguments: ! [Z..] : (F1' & F2' ...), each Fi with its argument variables renamed to Z..."""
    parts = []
    arity = None
    for f in formulas:
        vs, body = _prefix(f)
        args = _occurrence_args(f, name, set())
        if len(args) != 1:
            raise Untranslatable("%s has other arguments in another place" % name)
        (tup,) = args
        own = [a[1] for a in tup if a[0] == "var"]
        if len(own) != len(tup) or len(set(own)) != len(own) or not set(own) <= set(vs) or \
                _binds_any(body, set(own)):
            raise Untranslatable("the arguments of %s are not variables of the formula's prefix" % name)
        if arity not in (None, len(own)):
            raise Untranslatable("%s has two arities" % name)
        arity = len(own)
        parts.append((vs, body, own))
    zs = [names.fresh(parts[0][2][i]) for i in range(arity)]
    if names.types is not None and any(names.types.get(own[i]) != names.types[zs[i]]
                                       for _, _, own in parts for i in range(arity)):
        raise Untranslatable("the arguments of %s have other types in another place" % name)
    merged = []
    for vs, body, own in parts:
        body = _substitute(body, {v: ("var", z) for v, z in zip(own, zs)})
        rest = tuple(v for v in vs if v not in own)
        merged.append(("all", rest, body) if rest else body)
    conj = merged[0] if len(merged) == 1 else ("and", merged)
    return ("all", tuple(zs), conj) if zs else conj


def _lift(f, name, names):
    """(@b f with function @b name made an existential variable, whether that is exact)."""
    args = _occurrence_args(f, name, set())
    if len(args) != 1:
        raise Untranslatable("%s has other arguments in another place" % name)
    (tup,) = args
    own = [a[1] for a in tup if a[0] == "var"]
    if len(own) != len(tup):
        raise Untranslatable("an argument of %s is not a variable" % name)
    own = set(own)
    # Down from the top, as long as one subformula holds every occurrence: the places where
    # the arguments are bound above and nothing else is free.
    places = []
    node, pol, bound, path = f, 1, set(), []
    while True:
        if own <= bound and me.free_vars(node) <= own:
            places.append((list(path), pol))
        holding = [(i, g, factor, b) for i, (g, factor, b) in enumerate(_children(node)) if _holds(g, name)]
        if len(holding) != 1 or any(_has_fn(t, name) for t in _terms(node)):
            break
        i, node, factor, b = holding[0]
        pol, bound, path = pol * factor, bound | set(b), path + [i]
    if not places:
        raise Untranslatable("the value of %s depends on variables that are not its arguments" % name)
    positive = [p for p in places if p[1] == 1]
    path, pol = (positive or places)[-1]

    def at(g, rest):
        if not rest:
            if _binds_any(g, own):
                raise Untranslatable("an argument of %s is bound again below" % name)
            y = names.fresh(sort=names.signature.get(name, ([], "$i"))[1])
            lifted = _map(g, term_fn=lambda t: ("var", y) if t[0] == "fn" and t[1] == name else t)
            return ("ex", (y,), lifted)
        kids = [c for c, _, _ in _children(g)]
        kids[rest[0]] = at(kids[rest[0]], rest[1:])
        return _rebuild(g, kids)
    return at(f, path), pol == 1


def eliminate(formulas, symbols, types, signature=None):
    """(the claim that the formulas hold for some meaning of @b symbols, made first-order:
    formulas without them, all of which must hold; whether it is equivalent to that claim).
    @b types: the variable types of tff formulas, None for fof; @b signature: the declared
    types of their symbols (Names). Raises Untranslatable."""
    conj = list(formulas)
    names = _Names(conj, types, signature)
    exact = True
    todo = set(symbols)
    while todo:
        for s in sorted(todo):
            uses = _uses(conj, s)
            if not uses:
                todo.discard(s)
                break
            if len({k for k, _ in uses}) > 1 or len(uses) > 1:
                raise Untranslatable("%s is used as a function and a predicate or with two arities" % s)
            found = next((i for i, d in enumerate(map(me.definition, conj)) if d is not None and d[1] == s), None)
            if found is not None:
                # The definition holds once its symbol means its body: it leaves the claim.
                conj = _unfold(conj[:found] + conj[found + 1:], s, me.definition(conj[found]), names)
                todo.discard(s)
                break
            kind, arity = next(iter(uses))
            if kind == "pred":
                pols = set().union(*(_polarities(f, s) for f in conj))
                if pols <= {1} or pols <= {-1}:
                    conj = [_set_atom(f, s, pols <= {1}) for f in conj]
                    todo.discard(s)
                    break
                # A definition stated one way: the symbol means its body. That is the best meaning
                # (the claim is equivalent) when the others use it only where the body allows:
                # positively for p => F, negatively for ~F => p. A nullary one is split instead
                # when it is not.
                one_way = next(((i, d) for i, d in enumerate(_one_way(f, s, names) for f in conj) if d), None)
                if one_way is not None:
                    i, d = one_way
                    others = conj[:i] + conj[i + 1:]
                    best = set().union(set(), *(_polarities(f, s) for f in others)) <= ({1} if d[3] else {-1})
                    if best or arity > 0:
                        exact = exact and best
                        conj = _unfold(others, s, d, names)
                        todo.discard(s)
                        break
        else:
            # No definition and no single polarity: functions are lifted, then nullary predicates split.
            funs = [s for s in sorted(todo) if next(iter(_uses(conj, s)))[0] == "fun"]
            nullary = [s for s in sorted(todo) if next(iter(_uses(conj, s))) == ("pred", 0)]
            if funs:
                s = funs[0]
                holding = [f for f in conj if _holds(f, s)]
                merged = holding[0] if len(holding) == 1 else _merge(holding, s, names)
                lifted, ok = _lift(merged, s, names)
                exact = exact and ok
                conj = [f for f in conj if not _holds(f, s)] + [lifted]
            elif nullary:
                s = nullary[0]
                conj = [("or", [("and", [_set_atom(f, s, v) for f in conj]) for v in (True, False)])]
            else:
                raise Untranslatable("no definition of %s, which has both polarities" % min(todo))
            todo.discard(s)
        if sum(_size(f) for f in conj) > MAX_NODES:
            raise Untranslatable("the claim grows too large")
    return conj, exact


def normal(f, bound=None):
    """@b f with its bound variables named by the order of their binders: two formulas that
    differ only in those names have one normal form."""
    bound = bound or {}

    def term(t):
        if t[0] == "var":
            return ("var", bound.get(t[1], t[1]))
        return ("fn", t[1], tuple(term(a) for a in t[2]))
    k = f[0]
    if k == "atom":
        return ("atom", f[1], tuple(term(a) for a in f[2]))
    if k == "eq":
        return ("eq", term(f[1]), term(f[2]))
    if k in ("all", "ex"):
        inner = dict(bound)
        for v in f[1]:
            inner[v] = "#%d" % len(inner)
        return (k, tuple(inner[v] for v in f[1]), normal(f[2], inner))
    kids = [normal(g, bound) for g, _, _ in _children(f)]
    return (k, tuple(kids)) if k in ("and", "or") else _rebuild(f, kids)


# ---- the items of a proof ----

class _Step:
    def __init__(self, block, rule, cls):
        self.block, self.rule, self.cls = block, rule, cls
        self.number, self.kind, self.premises = None, None, []
        lines = block.splitlines()
        self.declarations = []
        while lines and DECLARATION.match(lines[0]):
            self.declarations.append(lines.pop(0))
        m = UNIT.match(lines[0]) if lines else None
        if m and m.group(2) == "r" and m.group(4) == "conjecture":
            self.kind, self.number, self.text = m.group(1), int(m.group(3)), m.group(5)
        for line in lines[1:]:
            p = UNIT.match(line)
            if p and p.group(2) == "pr" and p.group(4) == "axiom":
                self.premises.append((int(p.group(3)), p.group(5)))
            else:
                self.number = None   # a block not in the printed form: no context for it


def input_symbols(path, corpus):
    """The symbol names of the problem at @b path, its includes (relative to @b corpus) read
    too: the names of its formulas and type declarations, not those of its units or roles."""
    names = set()
    toks = [t for t in SOURCE_TOKEN.findall(open(path, errors="replace").read())
            if not t[0].isspace() and t[0] != "%" and not t.startswith("/*")]
    i = 0
    while i < len(toks):
        kind = toks[i]
        if i + 1 >= len(toks) or toks[i + 1] != "(":
            i += 1
            continue
        # The arguments of the unit at the top level: name, role, formula, annotations.
        args, depth, j = [[]], 0, i + 2
        while j < len(toks) and not (depth == 0 and toks[j] == ")"):
            t = toks[j]
            if t in ("(", "["):
                depth += 1
            elif t in (")", "]"):
                depth -= 1
            if depth == 0 and t == ",":
                args.append([])
            else:
                args[-1].append(t)
            j += 1
        if kind == "include" and args[0]:
            names |= input_symbols(os.path.join(corpus, args[0][0].strip("'")), corpus)
        elif len(args) >= 3:
            names |= symbol_names(" ".join(args[2]))
        i = j + 1
    return names


def items(blocks, rules, known=frozenset()):
    """The item to check for each block of a DEFINITION rule (by its index in @b blocks):
    the block itself when it introduces nothing, else the block with its extension claims.
    @b rules: the class of each rule name; @b known: the symbols of the problem's input,
    never fresh, whether or not the proof holds an input unit with them."""
    steps = [_Step(b, r, rules.get(r)) for b, r in blocks]
    # A claim joins units of several steps: it takes the declarations of them all.
    declarations = list(dict.fromkeys(d for s in steps for d in s.declarations))
    texts = {}
    for s in steps:
        if s.number is not None:
            texts[s.number] = s.text
            texts.update(s.premises)
    first = {}
    for n in sorted(texts):
        for name in symbol_names(texts[n]):
            first.setdefault(name, n)
    defs = {s.number: s for s in steps if s.number is not None and s.cls == "DEFINITION"}
    fresh = {name for name, n in first.items()
             if n in defs and name not in known and not any(name in symbol_names(text) for _, text in defs[n].premises)}
    res = {}
    for i, s in enumerate(steps):
        if s.cls != "DEFINITION":
            continue
        held = symbol_names(s.text) & fresh if s.number is not None else set()
        res[i] = s.block if not held else s.block + "\n" + "\n".join(
            _claims(s, held, defs, fresh, texts, first, declarations))
    return res


def _context(step, symbols, defs, texts):
    """(the definition steps up to @b step that hold one of @b symbols, their other premises
    as (number, text))."""
    members = [d for n, d in sorted(defs.items()) if n <= step.number and symbol_names(d.text) & symbols]
    numbers = {d.number for d in members}
    outside = {}
    for d in members:
        for n, text in d.premises:
            if n not in numbers:
                outside[n] = text
    return members, sorted(outside.items())


def _applicable(step, symbols, defs, texts):
    """The context of @b symbols when no premise outside their definitions holds one, else None
    and why."""
    members, outside = _context(step, symbols, defs, texts)
    for n, text in outside:
        held = symbol_names(text) & symbols
        if held:
            return None, "premise pr%d holds %s and states no definition of it" % (n, min(held))
    return (members, outside), None


def _claims(step, held, defs, fresh, texts, first, declarations):
    """The lines of the extension claims of a step whose conclusion holds the fresh symbols
    @b held, from the fewest symbols to the most: those it introduces itself; the one of
    @b held introduced last; those of @b held that no premise outside their definitions holds
    (the others keep the meaning they have); and those with the fresh symbols of their
    definitions, as far as each applies. A symbol left out keeps the meaning the model of the
    premises gives it."""
    tries = [t for t in ({n for n in held if first[n] == step.number}, {max(held, key=lambda n: first[n])}) if t]
    some = set(held)
    while some and _applicable(step, some, defs, texts)[0] is None:
        some -= set().union(*(symbol_names(text) for _, text in _context(step, some, defs, texts)[1]))
    tries.append(some if some else held)
    if some:
        wide = set(some)
        grown = True
        while grown:
            grown = False
            members, _ = _context(step, wide, defs, texts)
            for name in sorted(set().union(*(symbol_names(d.text) for d in members)) & fresh - wide):
                if _applicable(step, wide | {name}, defs, texts)[0] is not None:
                    wide.add(name)
                    grown = True
        tries.append(wide)
    lines = []
    for symbols in [t for i, t in enumerate(tries) if t not in tries[:i]]:
        context, why = _applicable(step, symbols, defs, texts)
        if context is None:
            lines.append(MARK + "no extension of %s: %s" % (" ".join(sorted(symbols)), why))
            continue
        members, outside = context
        try:
            typed = step.kind == "tff"
            types = {} if typed else None
            formulas = []
            for d in members:
                f, ts = parse(d.text)
                if typed:
                    for v, t in ts.items():
                        if types.setdefault(v, t) != t:
                            raise Untranslatable("a variable of two types")
                formulas.append(f)
            claim, exact = eliminate(formulas, symbols, types, signature(declarations) if typed else None)
            # A part of the claim that is a premise as it stands holds: E need not be given it.
            known = set()
            for _, text in outside:
                try:
                    known.add(normal(parse(text)[0]))
                except me.Unsupported:
                    pass
            claim = [f for f in claim if normal(f) not in known]
        except (me.Unsupported, Untranslatable) as e:
            lines.append(MARK + "no extension of %s: %s" % (" ".join(sorted(symbols)), e))
            continue
        lines.append(MARK + "extension %s of %s" % ("exact" if exact else "not exact", " ".join(sorted(symbols))))
        lines += declarations
        lines += ["%s(pr%d,axiom, %s )." % (step.kind, n, text) for n, text in outside]
        lines.append("%s(extension,conjecture, %s )." % (step.kind, show(("and", claim), types)))
    return lines


def signature(declarations):
    """The declared types of the symbols of tff declaration lines: name -> (argument sorts,
    result sort)."""
    res = {}
    for line in declarations:
        m = TYPED.match(line)
        if m:
            res[m.group(1)] = (m.group(2).split(" * ") if m.group(2) else [], m.group(3))
    return res


def split_item(item):
    """(the step's block, [(claim problem, exact, None) or (None, False, why no claim was
    made)] for each set of symbols tried, from the fewest to the most)."""
    parts = item.split("\n" + MARK)
    tried = []
    for part in parts[1:]:
        head, _, body = part.partition("\n")
        if head.startswith("extension "):
            tried.append((body, head.startswith("extension exact"), None))
        else:
            tried.append((None, False, head))
    return parts[0], tried
