#!/usr/bin/env python3
"""The theory net: a generated table of small tff problems over $int, $rat and $real, each
status decided by z3, run under fixed modes and, with --combinations, under the hunt's drawn
option combinations; a status that z3 contradicts is a finding.

usage: scripts/theory-net.py [--binary PATH] [--rows all|smoke] [--modes default,discount,casc,fde_none]
                             [--limit S] [--jobs N] [--dir DIR] [--only TEXT]
                             [--combinations N [--seed N] [--table PATH]]

The table holds, for every interpreted operation of the three sorts ($sum, $difference,
$product, $uminus, $quotient (not of $int), $divide, $quotient_e/t/f, $remainder_e/t/f,
$floor, $ceiling, $truncate, $round, $to_int, $to_rat, $to_real, $is_int, $is_rat, $less,
$lesseq, $greater, $greatereq), rows over six values of each sort (zero, one, minus one, a
negative, and for $rat and $real fractional ones), each value once in each argument
position of a binary operation, and zero in both:
  - ground rows: the operation's value stated as an equation (or the predicate as it holds)
    and denied by a disequation (or the negated predicate);
  - rows with an unknown constant c of the sort in one argument position, the others values:
    the operation at c equated to its value at the row's value v, beside $lesseq(c,v) and
    beside $greatereq(c,v) (a predicate holds at c beside the one bound, is denied beside the
    other); and the operation at c denied another value beside c = v.
A quotient or remainder by zero is left unspecified, as TPTP leaves it: z3 gets it as an
uninterpreted total function of the dividend, one for each operation, so that a row whose
status depends on it is satisfiable whenever some value makes it so (its stated value is 2).
Rows z3 cannot decide the TPTP meaning of are left out: $round at a tie (TPTP does not say
how it rounds there) and $is_rat of an unknown real. z3's answer is each row's "% Status"
(Satisfiable or Unsatisfiable); one z3 does not give is no row. --rows smoke keeps a fixed
small part: for each operation and sort the rows of the pair whose second value is zero (a
zero divisor), for a unary one those of the negative value, with an unknown bounded from
above only, and the rows of zero by zero that deny a value beside c = 0.

Each row is written to DIR (default: a temporary folder) with its status, and runs under
each mode of --modes (default: the default mode, "-sa discount", "--mode casc" and "-fde
none", which keeps c = v an equation) with
--limit seconds (default 1): a refutation of a satisfiable row or "Satisfiable" for an
unsatisfiable one is a finding, and so is a crash (a signal, exit value 2 or 3, an internal
error); another ending (a time limit, a gave-up, a user error) is counted. With
--combinations N the rows also go to scripts/hunt-wrong-answers.py (--seed, --table,
--limit, --jobs), which judges them by their statuses in the same way and prints its own
summary. Exit value 0 without a finding, 1 with one, 2 when the net cannot run (no z3, no
program).
"""
import argparse
import concurrent.futures as cf
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import status_line  # noqa: E402

SORTS = ("$int", "$rat", "$real")
VALUES = {
    "$int": [0, 1, -1, 2, -3, 7],
    "$rat": [Fraction(0), Fraction(1), Fraction(-1), Fraction(1, 2), Fraction(-3, 2), Fraction(7, 3)],
    # Values whose quotients are finite decimals, which a $real numeral must be.
    "$real": [Fraction(0), Fraction(1), Fraction(-1), Fraction(1, 2), Fraction(-5, 2), Fraction(4)],
}
# The result given to a row whose value the operation leaves unspecified (a zero divisor).
UNSPECIFIED = 2
# The fixed modes; without function definition elimination an equation c = v stays an
# equation, so that evaluation meets the other literals with c unknown.
MODES = {"default": [], "discount": ["-sa", "discount"], "casc": ["--mode", "casc"], "fde_none": ["-fde", "none"]}


def floor(q):
    return Fraction(q.numerator // q.denominator)


def ceiling(q):
    return -floor(-q)


def truncate(q):
    return floor(q) if q >= 0 else ceiling(q)


def euclid(q, y):
    return floor(q) if y > 0 else ceiling(q)


# Binary operations: (name, sorts, the value of a and b or None when unspecified).
def _quotient(kind):
    rounding = {"e": None, "t": truncate, "f": floor}[kind]

    def q(a, b):
        if b == 0:
            return None
        return euclid(Fraction(a) / b, b) if rounding is None else rounding(Fraction(a) / b)
    return q


def _remainder(kind):
    q = _quotient(kind)

    def r(a, b):
        v = q(a, b)
        return None if v is None else a - b * v
    return r


def _divide(a, b, sort):
    if b == 0:
        return None
    return truncate(Fraction(a) / b) if sort == "$int" else Fraction(a) / b


BINARY = [
    ("$sum", SORTS, lambda a, b, s: a + b),
    ("$difference", SORTS, lambda a, b, s: a - b),
    ("$product", SORTS, lambda a, b, s: a * b),
    ("$quotient", ("$rat", "$real"), _divide),
    ("$divide", SORTS, _divide),
] + [("$quotient_" + k, SORTS, (lambda f: lambda a, b, s: f(a, b))(_quotient(k))) for k in "etf"] + [
    ("$remainder_" + k, SORTS, (lambda f: lambda a, b, s: f(a, b))(_remainder(k))) for k in "etf"]
# The comparisons and SMT-LIB's names of them; the unary predicates.
COMPARISONS = [("$less", "<"), ("$lesseq", "<="), ("$greater", ">"), ("$greatereq", ">=")]


def _round(q):
    return floor(q + Fraction(1, 2))


# Unary operations: (name, the value's sort for the argument's sort, the value).
UNARY = [
    ("$uminus", lambda s: s, lambda a: -a),
    ("$floor", lambda s: s, floor),
    ("$ceiling", lambda s: s, ceiling),
    ("$truncate", lambda s: s, truncate),
    ("$round", lambda s: s, _round),
    ("$to_int", lambda s: "$int", floor),
    ("$to_rat", lambda s: "$rat", lambda a: a),
    ("$to_real", lambda s: "$real", lambda a: a),
]
UNARY_PREDICATES = ["$is_int", "$is_rat"]


# ---- TPTP and SMT-LIB texts ----

def tptp_numeral(v, sort):
    v = Fraction(v)
    if sort == "$int":
        return str(v.numerator)
    if sort == "$rat":
        return "%d/%d" % (v.numerator, v.denominator)
    assert finite_decimal(v), "no $real numeral for %s" % v
    text = "%.6f" % float(v)
    text = text.rstrip("0")
    return text + "0" if text.endswith(".") else text


def finite_decimal(v):
    d = Fraction(v).denominator
    for p in (2, 5):
        while d % p == 0:
            d //= p
    return d == 1


def smt_numeral(v, sort):
    v = Fraction(v)
    if sort == "$int":
        text = "%d" % abs(v.numerator)
    else:
        text = "(/ %d.0 %d.0)" % (abs(v.numerator), v.denominator)
    return text if v >= 0 else "(- %s)" % text


SMT_SORT = {"$int": "Int", "$rat": "Real", "$real": "Real"}
# The operations as z3 computes them, defined once; a quotient or remainder by zero is the
# value of an uninterpreted function of the dividend, declared per row (zero_NAME).
PREAMBLE = """(set-option :timeout 10000)
(define-fun rfloor ((r Real)) Real (to_real (to_int r)))
(define-fun rceiling ((r Real)) Real (- (rfloor (- r))))
(define-fun rtruncate ((r Real)) Real (ite (>= r 0.0) (rfloor r) (rceiling r)))
(define-fun rround ((r Real)) Real (rfloor (+ r (/ 1.0 2.0))))
(define-fun iqe ((x Int) (y Int)) Int (div x y))
(define-fun iqt ((x Int) (y Int)) Int (ite (>= x 0) (div x y) (- (div (- x) y))))
(define-fun iqf ((x Int) (y Int)) Int (ite (> y 0) (div x y) (div (- x) (- y))))
(define-fun rqe ((x Real) (y Real)) Real (ite (> y 0.0) (rfloor (/ x y)) (rceiling (/ x y))))
(define-fun rqt ((x Real) (y Real)) Real (rtruncate (/ x y)))
(define-fun rqf ((x Real) (y Real)) Real (rfloor (/ x y)))
"""


def smt_binary(name, sort, x, y, zeros):
    """The SMT-LIB term of the operation @b name of @b sort on the terms x and y; a quotient
    or remainder adds the name of its function for a zero divisor to @b zeros."""
    i = sort == "$int"
    plain = {"$sum": "+", "$difference": "-", "$product": "*"}
    if name in plain:
        return "(%s %s %s)" % (plain[name], x, y)
    zero = "zero_%s_%s" % (name[1:], sort[1:])
    zeros.add((zero, SMT_SORT[sort]))
    zero_test = "(= %s %s)" % (y, "0" if i else "0.0")
    if name in ("$quotient", "$divide"):
        value = "(iqt %s %s)" % (x, y) if i else "(/ %s %s)" % (x, y)
    else:
        kind = name[-1]
        q = "(%sq%s %s %s)" % ("i" if i else "r", kind, x, y)
        value = q if name.startswith("$quotient") else "(- %s (* %s %s))" % (x, y, q)
    return "(ite %s (%s %s) %s)" % (zero_test, zero, x, value)


def smt_unary(name, sort, x):
    i = sort == "$int"
    if name == "$uminus":
        return "(- %s)" % x
    if name in ("$floor", "$ceiling", "$truncate", "$round"):
        return x if i else "(r%s %s)" % (name[1:], x)
    if name == "$to_int":
        return x if i else "(to_int %s)" % x
    return "(to_real %s)" % x if i else x


class Row:
    """One problem of the table: its name, the TPTP formulas, the SMT-LIB assertions."""

    def __init__(self, name, sort, unknown, formulas, asserts, zeros, binary):
        self.name, self.sort, self.unknown, self.binary = name, sort, unknown, binary
        self.formulas, self.asserts, self.zeros = formulas, asserts, zeros
        self.status = None

    def tptp(self):
        lines = ["%% Status   : %s" % self.status]
        if self.unknown:
            lines.append("tff(c_type,type,c: %s)." % self.sort)
        lines += ["tff(a%d,axiom,%s)." % (i, f) for i, f in enumerate(self.formulas, 1)]
        return "\n".join(lines) + "\n"

    def smt(self):
        out = ["(push)"]
        if self.unknown:
            out.append("(declare-const c %s)" % SMT_SORT[self.sort])
        out += ["(declare-fun %s (%s) %s)" % (z, s, s) for z, s in sorted(self.zeros)]
        out += ["(assert %s)" % a for a in self.asserts]
        out += ["(check-sat)", "(pop)"]
        return "\n".join(out)


def bounds(sort, v):
    """The two bounds a row with an unknown puts beside its statement: (TPTP, SMT-LIB)."""
    t, s = tptp_numeral(v, sort), smt_numeral(v, sort)
    return [("$lesseq(c,%s)" % t, "(<= c %s)" % s), ("$greatereq(c,%s)" % t, "(>= c %s)" % s)]


def pairs(sort):
    """(a, b) of the binary rows: each value once in each position, then zero by zero."""
    vs = VALUES[sort]
    return [(vs[i], vs[(i + 1) % len(vs)]) for i in range(len(vs))] + [(vs[0], vs[0])]


def rows():
    """Every row of the table, in a fixed order."""
    res = []

    def add(name, sort, unknown, parts, zeros=(), binary=True):
        res.append(Row(name, sort, unknown, [p[0] for p in parts], [p[1] for p in parts], set(zeros), binary))

    for name, sorts, value in BINARY:
        for sort in sorts:
            for k, (a, b) in enumerate(pairs(sort)):
                v = value(a, b, sort)
                r = UNSPECIFIED if v is None else v
                if sort == "$real" and not finite_decimal(r):
                    continue
                ta, tb, tr = (tptp_numeral(x, sort) for x in (a, b, r))
                sa, sb, sr = (smt_numeral(x, sort) for x in (a, b, r))
                zeros = set()
                term = smt_binary(name, sort, sa, sb, zeros)
                base = "%s_%s_%d" % (sort[1:], name[1:], k)
                add(base + "_eq", sort, False, [("%s(%s,%s) = %s" % (name, ta, tb, tr), "(= %s %s)" % (term, sr))],
                    zeros)
                add(base + "_ne", sort, False, [("%s(%s,%s) != %s" % (name, ta, tb, tr),
                                                 "(not (= %s %s))" % (term, sr))], zeros)
                for pos in (0, 1):
                    zeros = set()
                    args_t = ("c", tb) if pos == 0 else (ta, "c")
                    args_s = ("c", sb) if pos == 0 else (sa, "c")
                    own = a if pos == 0 else b
                    term = smt_binary(name, sort, args_s[0], args_s[1], zeros)
                    statement = ("%s(%s,%s) = %s" % (name, args_t[0], args_t[1], tr), "(= %s %s)" % (term, sr))
                    for j, bound in enumerate(bounds(sort, own)):
                        add("%s_c%d_%s" % (base, pos, "le" if j == 0 else "ge"), sort, True, [statement, bound], zeros)
                    # Another value denied, c equated to the row's: satisfiable, also where
                    # the value at c is unspecified.
                    tn, sn = tptp_numeral(r + 1, sort), smt_numeral(r + 1, sort)
                    add("%s_c%d_pin" % (base, pos), sort, True, [
                        ("%s(%s,%s) != %s" % (name, args_t[0], args_t[1], tn), "(not (= %s %s))" % (term, sn)),
                        ("c = %s" % tptp_numeral(own, sort), "(= c %s)" % smt_numeral(own, sort))], zeros)
    for pred, smt in COMPARISONS:
        for sort in SORTS:
            for k, (a, b) in enumerate(pairs(sort)):
                ta, tb = tptp_numeral(a, sort), tptp_numeral(b, sort)
                sa, sb = smt_numeral(a, sort), smt_numeral(b, sort)
                base = "%s_%s_%d" % (sort[1:], pred[1:], k)
                add(base + "_holds", sort, False, [("%s(%s,%s)" % (pred, ta, tb), "(%s %s %s)" % (smt, sa, sb))])
                add(base + "_denied", sort, False, [("~%s(%s,%s)" % (pred, ta, tb),
                                                     "(not (%s %s %s))" % (smt, sa, sb))])
                for pos in (0, 1):
                    args_t = ("c", tb) if pos == 0 else (ta, "c")
                    args_s = ("c", sb) if pos == 0 else (sa, "c")
                    own = a if pos == 0 else b
                    atom = ("%s(%s,%s)" % (pred, args_t[0], args_t[1]), "(%s %s %s)" % (smt, args_s[0], args_s[1]))
                    le, ge = bounds(sort, own)
                    add("%s_c%d_holds" % (base, pos), sort, True, [atom, le])
                    add("%s_c%d_denied" % (base, pos), sort, True, [("~" + atom[0], "(not %s)" % atom[1]), ge])
    for name, result_sort, value in UNARY:
        for sort in SORTS:
            rs = result_sort(sort)
            for k, a in enumerate(VALUES[sort]):
                if name == "$round" and Fraction(a).denominator == 2:
                    continue
                r = value(a)
                if rs == "$real" and not finite_decimal(r):
                    continue   # no $real numeral states it
                ta, tr = tptp_numeral(a, sort), tptp_numeral(r, rs)
                sa, sr = smt_numeral(a, sort), smt_numeral(r, rs)
                base = "%s_%s_%d" % (sort[1:], name[1:], k)
                term = smt_unary(name, sort, sa)
                add(base + "_eq", sort, False, [("%s(%s) = %s" % (name, ta, tr), "(= %s %s)" % (term, sr))], binary=False)
                add(base + "_ne", sort, False, [("%s(%s) != %s" % (name, ta, tr), "(not (= %s %s))" % (term, sr))], binary=False)
                statement = ("%s(c) = %s" % (name, tr), "(= %s %s)" % (smt_unary(name, sort, "c"), sr))
                for j, bound in enumerate(bounds(sort, a)):
                    if name == "$round" and sort != "$int":
                        # c may then be a tie, whose rounding TPTP leaves open.
                        continue
                    add("%s_c_%s" % (base, "le" if j == 0 else "ge"), sort, True, [statement, bound], binary=False)
    for pred in UNARY_PREDICATES:
        for sort in SORTS:
            for k, a in enumerate(VALUES[sort]):
                ta, sa = tptp_numeral(a, sort), smt_numeral(a, sort)
                smt = {"$is_int": lambda x: "true" if sort == "$int" else "(is_int %s)" % x,
                       "$is_rat": lambda x: "true"}[pred]
                base = "%s_%s_%d" % (sort[1:], pred[1:], k)
                add(base + "_holds", sort, False, [("%s(%s)" % (pred, ta), smt(sa))], binary=False)
                add(base + "_denied", sort, False, [("~%s(%s)" % (pred, ta), "(not %s)" % smt(sa))], binary=False)
                if pred == "$is_rat" and sort == "$real":
                    continue   # a real unknown may be irrational: z3 has no such predicate
                le, ge = bounds(sort, a)
                add(base + "_c_holds", sort, True, [("%s(c)" % pred, smt("c")), le], binary=False)
                add(base + "_c_denied", sort, True, [("~%s(c)" % pred, "(not %s)" % smt("c")), ge], binary=False)
    return res


def smoke(table):
    """The fixed small part: of the binary operations the rows of the pair whose second value
    is zero (a zero divisor), of the unary ones those of the negative value; of the rows with
    an unknown those that bound it from above (c at most the value) only; and those of zero
    by zero that deny a value beside c = 0."""
    keep = []
    for r in table:
        index = next(int(p) for p in r.name.split("_") if p.isdigit())
        if (index == (5 if r.binary else 4) and not r.name.endswith(("_ge", "_pin")) or
                index == 6 and r.name.endswith("_pin")):
            keep.append(r)
    return keep


def decide(table, z3):
    """Sets the status of each row by z3's answer; the rows z3 decides."""
    script = PREAMBLE + "\n".join(r.smt() for r in table) + "\n"
    try:
        out = subprocess.run([z3, "-in", "-smt2"], input=script, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, timeout=600).stdout.split()
    except FileNotFoundError:
        print("z3 is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        sys.exit(2)
    answers = [w for w in out if w in ("sat", "unsat", "unknown")]
    if len(answers) != len(table):
        print("z3 gave %d answers for %d rows:\n%s" % (len(answers), len(table), " ".join(out)[:2000]),
              file=sys.stderr)
        sys.exit(2)
    decided = []
    for r, a in zip(table, answers):
        if a != "unknown":
            r.status = "Satisfiable" if a == "sat" else "Unsatisfiable"
            decided.append(r)
    return decided


def judge(rc, out, status):
    """(kind, detail): kind None, "wrong answer", "crash" or "other" (how the run ended)."""
    said = status_line.status(out)
    if said in status_line.UNSAT and status == "Satisfiable":
        return "wrong answer", "refutation of a satisfiable row"
    if said in status_line.SAT and status == "Unsatisfiable":
        return "wrong answer", "Satisfiable for an unsatisfiable row"
    if rc < 0 or rc in (2, 3) or status_line.failure(out, "internal error") or status_line.failure(out, "assertion"):
        return "crash", "exit value %d" % rc
    if said in status_line.UNSAT or said in status_line.SAT:
        return None, said
    return "other", said or "no result"


def run(binary, args, path, limit):
    try:
        p = subprocess.run([binary] + args + ["-t", "%dd" % round(limit * 10), path], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=limit * 10 + 30)
        return p.returncode, p.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return -9, "killed"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(HERE), "build", "release", "tolmara"))
    ap.add_argument("--rows", choices=("all", "smoke"), default="all")
    ap.add_argument("--only", default=None, help="only the rows whose name holds this text")
    ap.add_argument("--modes", default="default,discount,casc,fde_none")
    ap.add_argument("--limit", type=float, default=1.0)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--dir", default=None, help="the folder the rows are written to (kept)")
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--combinations", type=int, default=0, help="also run the hunt with this many combinations")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--table", default=None, help="the hunt's option-table helper")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    if not os.access(binary, os.X_OK):
        print("no program to run at %s" % binary, file=sys.stderr)
        return 2
    modes = [m for m in a.modes.split(",") if m]
    for m in modes:
        if m not in MODES:
            ap.error("no mode %s (%s)" % (m, ", ".join(MODES)))
    table = rows()
    if a.rows == "smoke":
        table = smoke(table)
    if a.only:
        table = [r for r in table if a.only in r.name]
    table = decide(table, a.z3)
    folder = a.dir or tempfile.mkdtemp(prefix="theory-net-")
    os.makedirs(folder, exist_ok=True)
    for r in table:
        with open(os.path.join(folder, r.name + ".p"), "w") as f:
            f.write(r.tptp())
    with open(os.path.join(folder, "rows.txt"), "w") as f:
        f.write("".join(r.name + ".p\n" for r in table))
    statuses = {}
    for r in table:
        statuses[r.status] = statuses.get(r.status, 0) + 1
    print("theory net: %d rows (%s) in %s, modes %s, limit %g s" % (
        len(table), ", ".join("%s %d" % kv for kv in sorted(statuses.items())), folder, ",".join(modes), a.limit))

    work = [(r, m) for m in modes for r in table]
    with cf.ThreadPoolExecutor(a.jobs) as ex:
        results = list(ex.map(lambda w: run(binary, MODES[w[1]], os.path.join(folder, w[0].name + ".p"), a.limit),
                              work))
    findings = 0
    endings = {}
    for (r, m), (rc, out) in zip(work, results):
        kind, detail = judge(rc, out, r.status)
        if kind in ("wrong answer", "crash"):
            findings += 1
            print("FINDING %s on %s (%s, z3: %s), mode %s: %s\n   %s" % (
                kind, r.name, " & ".join(r.formulas), r.status, m, detail,
                " ".join([binary] + MODES[m] + [os.path.join(folder, r.name + ".p")])))
        else:
            endings[(m, detail)] = endings.get((m, detail), 0) + 1
    for m in modes:
        print("mode %s: %s" % (m, ", ".join("%s %d" % (d, n) for (mm, d), n in sorted(endings.items()) if mm == m)))
    rc = 1 if findings else 0
    if a.combinations > 0:
        print("the hunt's combinations on the rows:", flush=True)
        hunt = [sys.executable, os.path.join(HERE, "hunt-wrong-answers.py"), "--binary", binary, "--corpus", folder,
                "--list", os.path.join(folder, "rows.txt"), "--seed", str(a.seed), "--combinations",
                str(a.combinations), "--limit", str(a.limit), "--jobs", str(a.jobs), "--proof-steps", "0"]
        if a.table:
            hunt += ["--table", a.table]
        h = subprocess.run(hunt)
        if h.returncode == 1:
            rc = 1
        elif h.returncode != 0:
            return h.returncode
    print("findings under the modes: %d" % findings)
    if not a.dir:
        for r in table:
            os.unlink(os.path.join(folder, r.name + ".p"))
        os.unlink(os.path.join(folder, "rows.txt"))
        os.rmdir(folder)
    return rc


if __name__ == "__main__":
    sys.exit(main())
