#!/usr/bin/env python3
"""Builds the casc and casc_sat schedule lists from the strategy matrix
(bench/strategy_matrix.py) and writes CASC/ScheduleLists.cpp.

Every list keeps its fixed facts (bench/casc_schedule_facts.py: length, fixed
first strings, exact longest and shortest slice, counts by algorithm per table,
the theory list's hosts, the EPR lists shared by both tables). The rest is
chosen from measurement, in this order:

  1. the theory list, greedily over the problems with arithmetic, then by
     strength on FEQ; its strings stand in C23 (18), C11, C24 and C27;
  2. the quick lists, most populated leaf first (the EPR lists C28-C32 also
     count in the casc_sat table and take no theory strategy): behind the fixed
     strings, greedily the strategy and slice that cover the most problems of
     the leaf not yet covered per decisecond, first among slices of at most two
     seconds, then up to the list's longest (a failing slice costs its real
     length, which the runner makes 5 % longer plus a decisecond, and three
     deciseconds more; a pick must cover three problems' weight at least); a
     slice is the largest CPU time a strategy needs on the problems chosen
     for, times 1.25, rounded up; then, until the list's slices fill five
     seconds, short slices that solve again what it solves (a problem counts
     half again for each slice that solves it already); a leaf with fewer
     than 30 problems borrows its category's at a lower weight; the
     list's exact longest slice goes to the leaf's strongest strategy that no
     greedy pick already made that long; the remaining places go to the
     strongest strategies of the category, with longer slices;
  3. the fallback lists the same way over their category, counting a problem
     only where its leaf's quick list did not run the strategy already;
  4. the casc_sat lists over the satisfiable problems (no theory strategy);
  5. the order: behind its fixed strings each list runs its short slices
     first; a quick list then runs first what solves the most of its leaf's
     problems per millisecond it costs them (a slice that fails costs its real
     length, or the time the strategy gave up after), where that order solves
     no fewer of them within 5 s and 30 s.

Hard quotas: once an algorithm has its table's number of distinct strings,
its strategies are no longer candidates; the fill places come last, so an
algorithm still short takes the weakest places. Strings that two lists share
by the facts (F2 repeats nine of F1, S4 two of S3) are planned; every other
string is kept distinct by moving a slice time by a decisecond.

Examples:
  python3 bench/schedule_builder.py                     # all problems -> CASC/ScheduleLists.cpp
  python3 bench/schedule_builder.py --hold-out 1 --out /tmp/fold1/CASC/ScheduleLists.cpp
"""
import argparse
import hashlib
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from casc_schedule_facts import (CASC_QUICK, CASC_FALLBACK, CASC_COUNTS, CASC_CATEGORY, SAT_QUICK, SAT_EPR,
                                 SAT_FALLBACK_FIRST, SAT_FALLBACK_LAST, SAT_FALLBACK, SAT_UNORDERED, SAT_COUNTS,
                                 SAT_CATEGORY, THEORY_FIRST, THEORY_LAST, THEORY, THEORY_COUNTS)
import casc_emit
import strategy_matrix as sm

SHORT_DS = 20          # the first greedy phase: slices of at most two seconds
BORROW_BELOW = 30      # a leaf with fewer problems borrows its category's
BORROW_WEIGHT = 0.25
THEORY_HOSTS = [("C23", 18), ("C11", 4), ("C24", 5), ("C27", 2)]
F2_FROM_F1 = 9
S4_FROM_S3 = 2
# A casc greedy pick must cover this much new weight (three of the leaf's own problems): picks
# fitted to one or two problems seldom carry over to problems the lists were not built
# from, and more candidates then made the held-out figure worse. A slice also costs three
# deciseconds more than its real length in the greedy's score, which keeps it from
# slices cut to the CPU time of a single run. The casc_sat lists, over 62 satisfiable
# problems in all, take any pick that covers something new.
MIN_NEW_WEIGHT = 3.0
SLICE_PAD_DS = 3
# Second short phase: a problem counts again at half its weight for each slice of the list
# that solves it already, until the list's short real slices fill REPEAT_HORIZON_DS.
REPEAT_DECAY = 0.5
REPEAT_HORIZON_DS = 50
EPR_LISTS = ("C28", "C29", "C30", "C31", "C32")


def fold_of(problem):
    return int(hashlib.sha1(problem.encode()).hexdigest(), 16) % 3


def alg(entry):
    return entry[:3]


def strategy_of(entry):
    return entry.rsplit("_", 1)[0]


def time_of(entry):
    return int(entry.rsplit("_", 1)[1])


def real_slice(t):
    """The deciseconds the runner gives an entry of nominal slice time @t: 5 % more, plus
    one, and one more again while that is at most 9."""
    u = int(t * 1.05) + 1
    if u <= 9:
        u += 1
    return u


def slice_for(cpu_ms):
    """The slice in deciseconds that a run of @cpu_ms CPU time is given."""
    return max(1, int(math.ceil(cpu_ms * 1.25 / 100.0 - 1e-9)))


class Matrix:
    """What the results say, restricted to the problems the lists are built from."""

    def __init__(self, problems, rows, strategies):
        self.problems = problems
        self.by_id = {i: s for i, s, _ in strategies}
        self.id_of = {s: i for i, s, _ in strategies}
        # need[s][p]: the least CPU ms with which strategy s solved p (5 s or 30 s runs).
        self.need = {}
        # quits[s][p]: the least CPU ms after which s gave up on p without an answer, well
        # before its limit (an incomplete strategy that saturates, say); such a slice ends early.
        self.quits = {}
        measured = {}
        for sid, p, lim, outcome, cpu, wall, _ in rows:
            if p not in problems:
                continue
            measured.setdefault(sid, set()).add(p)
            if outcome in ("R", "S"):
                d = self.need.setdefault(self.by_id[sid], {})
                d[p] = min(cpu, d.get(p, cpu))
            elif outcome in ("N", "E") and wall < lim * 900:
                d = self.quits.setdefault(self.by_id[sid], {})
                d[p] = min(cpu, d.get(p, cpu))
        first = set(i for i, _, o in strategies if o == "stage1")
        trivial = sm.trivial_problems([r for r in rows if r[1] in problems], problems, first) if first else set()
        nontrivial = set(problems) - trivial
        # A strategy is a candidate once it has run on every non-trivial problem kept,
        # and never while it has given a wrong answer anywhere.
        self.wrong = set(self.by_id[sid] for sid, _, _, outcome, _, _, _ in rows if outcome == "W")
        self.candidates = sorted(self.by_id[sid] for sid, ps in measured.items()
                                 if nontrivial <= ps and self.by_id[sid] not in self.wrong)
        self.measured = set(self.by_id[sid] for sid in measured)

    def solves(self, s, p, t):
        cpu = self.need.get(s, {}).get(p)
        return cpu is not None and slice_for(cpu) <= t

    def strength(self, s, universe):
        d = self.need.get(s, {})
        return sum(1 for p in universe if p in d)


class Table:
    """Distinct strings of one table by algorithm, against its quotas."""

    def __init__(self, quotas):
        self.quotas = dict(quotas)
        self.entries = set()

    def count(self, a):
        return sum(1 for e in self.entries if alg(e) == a)

    def room(self, a):
        return self.quotas.get(a, 0) - self.count(a)

    def add(self, e):
        self.entries.add(e)


class Builder:
    def __init__(self, matrix, theory_strategies=()):
        self.m = matrix
        self.lists = {}
        self.casc = Table(CASC_COUNTS)
        self.sat = Table(SAT_COUNTS)
        self.origin = {}        # (list, entry) -> "fixed" | "measured" | "convention"
        self.theory = set()     # strategies of the theory list
        quota = dict(THEORY_COUNTS)
        quota[alg(THEORY_FIRST)] -= 1
        quota[alg(THEORY_LAST)] -= 1
        self.theory_table = Table(quota)   # the theory list's places between its fixed ends
        self.pool = list(matrix.candidates)
        # Strategies with no complete measurement, for places the matrix cannot fill.
        self.spare = [s for s in matrix.by_id.values()
                      if s not in set(matrix.candidates) and s not in matrix.wrong]

    # ---- places ----

    def tables_of(self, name):
        if name in EPR_LISTS:
            return [self.casc, self.sat]
        if name[0] in "CF":
            return [self.casc]
        if name == "T":
            return [self.theory_table]
        return [self.sat]

    def eligible(self, name, s, t=None, new=False):
        """Whether @s may take a place in list @name (with slice @t: a string that @new
        requires to be new to the list's tables)."""
        entries = self.lists[name]
        if any(strategy_of(e) == s for e in entries):
            return False
        if new and "%s_%d" % (s, t) in self.taken(name):
            return False
        if (name[0] == "S" or name in EPR_LISTS) and s in self.theory:
            return False
        if name == "T" and any(strategy_of(e) == s for e in self.sat.entries):
            return False
        for table in self.tables_of(name):
            e = "%s_%d" % (s, t) if t is not None else None
            if e is not None and e in table.entries:
                continue
            if table.room(alg(s)) <= 0:
                return False
        return True

    def place(self, name, s, t, kind, lo, hi, exact=False):
        """Appends @s with slice @t to list @name, moving @t by deciseconds within [lo, hi]
        so that the string is new to its tables (unless @exact)."""
        if not exact:
            t = self.free_time(name, s, t, lo, hi)
        e = "%s_%d" % (s, t)
        self.lists[name].append(e)
        for table in self.tables_of(name):
            table.add(e)
        self.origin[(name, e)] = kind
        return e

    def taken(self, name):
        """The strings a new string of list @name must differ from: its tables', and for the
        theory list the casc table's too, where every theory string also stands."""
        taken = set()
        for table in self.tables_of(name) + ([self.casc] if name == "T" else []):
            taken |= table.entries
        return taken

    def free_time(self, name, s, t, lo, hi):
        """The slice nearest @t in [lo, hi] that makes a new string; failing that, the next
        longer one below the list's longest (which stays reserved)."""
        taken = self.taken(name)
        for step in range(0, hi - lo + 2):
            for c in (t + step, t - step):
                if lo <= c <= hi and "%s_%d" % (s, c) not in taken:
                    return c
        for c in range(hi + 1, ceiling_of(name)):
            if "%s_%d" % (s, c) not in taken:
                return c
        raise RuntimeError("no slice time left for %s in %s" % (s, name))

    def fixed(self, name, entries):
        self.lists[name] = []
        for e in entries:
            self.place(name, strategy_of(e), time_of(e), "fixed", 0, 10 ** 6, exact=True)

    # ---- choosing ----

    def covered_by(self, name, universe):
        covered = set()
        for e in self.lists[name]:
            s, t = strategy_of(e), time_of(e)
            covered |= set(p for p in universe if self.m.solves(s, p, t))
        return covered

    def greedy(self, name, universe, weights, free, cap, skip=lambda s, p: False, floor=1, decay=0.0, budget=None,
               min_new=MIN_NEW_WEIGHT):
        """Adds greedy picks to list @name; returns how many it added. A problem the list
        solves c times already counts @decay ** c of its weight (0: not at all); with @budget
        the picks stop once the list's real slices of at most @cap add up to that many
        deciseconds."""
        covered = dict.fromkeys(self.covered_by(name, universe), 1)
        added = 0
        runs = {}
        for s in self.pool:
            d = self.m.need.get(s, {})
            runs[s] = sorted((max(floor, slice_for(cpu)), p) for p, cpu in d.items()
                             if p in universe and not skip(s, p) and max(floor, slice_for(cpu)) <= cap)
        while added < free:
            best = None
            for s in self.pool:
                if not runs[s] or not self.eligible(name, s):
                    continue
                total = 0.0
                for t, p in runs[s]:
                    c = covered.get(p, 0)
                    if c and not decay:
                        continue
                    total += weights[p] * decay ** c
                    if total < min_new - 1e-9:
                        continue
                    score = total / (real_slice(t) + SLICE_PAD_DS)
                    if best is None or score > best[0] + 1e-12:
                        best = (score, s, t)
            if best is None:
                break
            _, s, t = best
            if not self.eligible(name, s, t):
                break
            self.place(name, s, t, "measured", floor, cap)
            for p in universe:
                if self.m.solves(s, p, t) and not skip(s, p):
                    covered[p] = covered.get(p, 0) + 1
            added += 1
            if budget is not None and sum(real_slice(time_of(e)) for e in self.lists[name]
                                          if time_of(e) <= cap) >= budget:
                break
        return added

    def ranked(self, universe, fallback_universe):
        return sorted(self.pool, key=lambda s: (-self.m.strength(s, universe),
                                                -self.m.strength(s, fallback_universe), s))

    def fill(self, name, n, universe, lo, hi, allow=lambda s: True):
        """Fills @n places with the strongest strategies on @universe, slices spread from @lo to @hi."""
        everything = set(self.m.problems)
        order = [s for s in self.ranked(universe, everything) if allow(s)]
        times = spread(lo, hi, n)
        for t in times:
            chosen = None
            for s in order:
                if self.eligible(name, s, t, new=True):
                    chosen = (s, "measured")
                    break
            if chosen is None:
                for s in self.spare:
                    if allow(s) and self.eligible(name, s, t, new=True):
                        chosen = (s, "convention")
                        break
            if chosen is None:
                raise RuntimeError("no strategy left for a place of " + name)
            self.place(name, chosen[0], t, chosen[1], lo, hi)

    def longest(self, name, universe, hi, weights):
        """Gives the list its exact longest slice @hi, through the leaf's strongest remaining strategy."""
        if any(time_of(e) == hi for e in self.lists[name]):
            return
        everything = set(self.m.problems)
        for s in self.ranked(universe, everything):
            if self.eligible(name, s, hi, new=True):
                self.place(name, s, hi, "measured", hi, hi, exact=True)
                return
        for s in self.spare:
            if self.eligible(name, s, hi, new=True):
                self.place(name, s, hi, "convention", hi, hi, exact=True)
                return
        raise RuntimeError("no strategy for the longest slice of " + name)


def ceiling_of(name):
    """Slices below this one leave a list's exact longest slice alone."""
    if name in CASC_QUICK:
        return CASC_QUICK[name][1]
    if name in CASC_FALLBACK:
        return CASC_FALLBACK[name][1]
    if name in SAT_QUICK:
        return SAT_QUICK[name][1]
    if name == "SF":
        return SAT_FALLBACK[1]
    return CASC_QUICK["C23"][1] + 1    # the theory list: every string fits C23


def spread(lo, hi, n):
    """@n slice times from @lo to @hi, evenly in log space."""
    if n <= 0:
        return []
    if n == 1:
        return [hi]
    lo = max(1, min(lo, hi))
    return [int(round(lo * (hi / lo) ** (i / (n - 1)))) for i in range(n)]


def universe_of(problems, members, category_members):
    """Weights: the leaf's own problems 1, its category's when the leaf has fewer than BORROW_BELOW."""
    weights = {p: 1.0 for p in members}
    if len(members) < BORROW_BELOW:
        for p in category_members:
            weights.setdefault(p, BORROW_WEIGHT)
    return set(weights), weights


def build(matrix):
    b = Builder(matrix)
    probs = matrix.problems
    leaf_members = {}
    cat_members = {}
    for p, info in probs.items():
        leaf_members.setdefault(info["leaf"], set()).add(p)
        cat_members.setdefault(info["category"], set()).add(p)
    sat_problems = set(p for p, i in probs.items() if i["status"] in ("Satisfiable", "CounterSatisfiable"))

    # Fixed strings of every list first, so that quotas see them.
    for name, spec in CASC_QUICK.items():
        b.fixed(name, spec[3])
    for name, spec in CASC_FALLBACK.items():
        b.fixed(name, spec[3])
    for name, spec in SAT_QUICK.items():
        b.fixed(name, spec[3])
    b.fixed("SF", SAT_FALLBACK_FIRST)
    for e in (SAT_UNORDERED, SAT_FALLBACK_LAST):
        b.sat.add(e)
    b.fixed("T", [THEORY_FIRST])

    # 1. The theory list: its own quotas, hosted in casc lists.
    arith = set(p for p, i in probs.items() if i["bits"] & (1 << 26) or i["leaf"] == "C23")
    feq = cat_members.get("FEQ", set())
    b.theory = set([strategy_of(THEORY_FIRST), strategy_of(THEORY_LAST)])
    b.theory_table.entries = set()
    middle = THEORY[0] - 2
    # Every middle string fits C23, which hosts most of them.
    cap = CASC_QUICK["C23"][1]
    weights = {p: (1.0 if p in arith else BORROW_WEIGHT) for p in arith | feq}
    b.greedy("T", set(weights), weights, middle, cap)
    got = len(b.lists["T"]) - 1
    b.fill("T", middle - got, arith | feq, SHORT_DS, cap)
    for e in b.lists["T"]:
        b.theory.add(strategy_of(e))
    if not any(time_of(e) == THEORY[2] for e in b.lists["T"]):
        # The list's shortest slice: its weakest string runs for one decisecond.
        e = b.lists["T"][-1]
        b.lists["T"][-1] = "%s_%d" % (strategy_of(e), THEORY[2])
        b.origin[("T", b.lists["T"][-1])] = b.origin.pop(("T", e))
    b.lists["T"].append(THEORY_LAST)
    b.origin[("T", THEORY_LAST)] = "fixed"
    # Hosts: THEORY_LAST (562) to C24; the others by slice time to the hosts that allow it.
    hosted = {h: [] for h, _ in THEORY_HOSTS}
    hosted["C24"].append(THEORY_LAST)
    room = {h: n for h, n in THEORY_HOSTS}
    room["C24"] -= 1
    for e in sorted(b.lists["T"][:-1], key=time_of):
        for h, _ in THEORY_HOSTS:
            if room[h] > 0 and time_of(e) <= CASC_QUICK[h][1]:
                hosted[h].append(e)
                room[h] -= 1
                break
        else:
            raise RuntimeError("no host for theory string " + e)
    for h, es in hosted.items():
        for e in es:
            b.place(h, strategy_of(e), time_of(e), "theory", 0, 10 ** 6, exact=True)

    # 2. Quick lists, greedy places first, most populated leaf first (EPR lists before
    #    the rest of their size, since they also fill the casc_sat table).
    universes = {}    # quick list -> (problems, weights) it is ordered over
    quick = sorted(CASC_QUICK, key=lambda n: (-len(leaf_members.get(n, ())), n not in EPR_LISTS, int(n[1:])))
    pending_fill = []
    for name in quick:
        length, hi, _, fixed = CASC_QUICK[name]
        cat = CASC_CATEGORY[name]
        universe, weights = universe_of(probs, leaf_members.get(name, set()), cat_members.get(cat, set()))
        free = length - len(b.lists[name]) - (0 if any(time_of(e) == hi for e in b.lists[name]) else 1)
        if free > 0:
            n = b.greedy(name, universe, weights, free, min(SHORT_DS, hi))
            if free - n > 1:
                # Short slices that solve again what the list solves already, until they fill
                # the first five seconds: a problem the lists were not built from is more
                # likely caught by a second strong short slice than by one fitted to a few.
                n += b.greedy(name, universe, weights, free - n - 1, min(SHORT_DS, hi), decay=REPEAT_DECAY,
                              budget=REPEAT_HORIZON_DS)
            b.greedy(name, universe, weights, free - n, hi)
        pending_fill.append((name, universe, hi))
        universes[name] = (universe, weights)
    for name, universe, hi in pending_fill:
        b.longest(name, universe, hi, None)

    # 3. Fallback lists over their category.
    quick_of_leaf = {name: set(strategy_of(e) for e in b.lists[name]) for name in CASC_QUICK}
    fb_pending = []
    for name in CASC_FALLBACK:
        length, hi, lo, fixed = CASC_FALLBACK[name]
        cats = CASC_CATEGORY[name].split()
        universe = set(p for p in probs if probs[p]["category"] in cats)
        covered = set(p for p in universe if any(
            matrix.solves(strategy_of(e), p, time_of(e)) for e in b.lists[probs[p]["leaf"]]))
        weights = {p: 1.0 for p in universe}
        left = universe - covered

        def skip(s, p):
            return s in quick_of_leaf.get(probs[p]["leaf"], set())
        reserve = F2_FROM_F1 if name == "F2" else 0
        free = length - len(b.lists[name]) - reserve - 1
        b.greedy(name, left, weights, free, hi, skip=skip, floor=lo)
        fb_pending.append((name, universe, hi, lo))
    for name, universe, hi, lo in fb_pending:
        b.longest(name, universe, hi, None)

    # 4. Fill places: quick lists, then fallback lists (F2 first copies nine of F1).
    for name, universe, hi in pending_fill:
        length = CASC_QUICK[name][0]
        n = length - len(b.lists[name])
        if n > 0:
            top = max([time_of(e) for e in b.lists[name] if time_of(e) < hi] + [SHORT_DS])
            b.fill(name, n, universe, min(hi, max(top + 1, SHORT_DS)), hi - 1 if hi > 1 else hi)
    for name, universe, hi, lo in fb_pending:
        length = CASC_FALLBACK[name][0]
        if name == "F2":
            copied = 0
            for e in b.lists["F1"][1:]:
                if copied == F2_FROM_F1:
                    break
                if not any(strategy_of(x) == strategy_of(e) for x in b.lists["F2"]):
                    b.lists["F2"].append(e)
                    b.origin[("F2", e)] = b.origin[("F1", e)]
                    copied += 1
        n = length - len(b.lists[name])
        if n > 0:
            b.fill(name, n, universe, lo, hi - 1)
        if not any(time_of(e) == lo for e in b.lists[name]):
            raise RuntimeError(name + " lacks its shortest slice")

    # 5. casc_sat: the satisfiable problems, no theory strategy.
    for name, (length, hi, _, fixed) in SAT_QUICK.items():
        members = set(p for p in sat_problems if probs[p]["sat_leaf"] == name)
        cats = SAT_CATEGORY[name].split()
        cat_sat = set(p for p in sat_problems if probs[p]["category"] in cats) | sat_problems
        universe, weights = universe_of(probs, members, cat_sat)
        universes[name] = (universe, weights)
        if name == "S4":
            # S4 repeats two strings of S3 that fit its longest slice.
            copied = 0
            for e in b.lists["S3"][len(SAT_QUICK["S3"][3]):]:
                if copied < S4_FROM_S3 and time_of(e) <= hi and \
                        not any(strategy_of(x) == strategy_of(e) for x in b.lists["S4"]):
                    b.lists["S4"].append(e)
                    b.origin[("S4", e)] = b.origin[("S3", e)]
                    copied += 1
            if copied < S4_FROM_S3:
                raise RuntimeError("S3 has no string that fits S4")
        free = length - len(b.lists[name]) - (0 if any(time_of(e) == hi for e in b.lists[name]) else 1)
        if free > 0:
            n = b.greedy(name, universe, weights, free, min(SHORT_DS, hi), min_new=0)
            n += b.greedy(name, universe, weights, free - n, hi, min_new=0)
            if free - n > 0:
                b.fill(name, free - n, universe, SHORT_DS, min(hi - 1, SAT_QUICK["S4"][1]))
        b.longest(name, universe, hi, None)
    # The fallback: fixed first two, the unordered fmb string in the middle, the lrs string last.
    length, hi, lo = SAT_FALLBACK
    free = length - len(b.lists["SF"]) - 2
    n = b.greedy("SF", sat_problems, {p: 1.0 for p in sat_problems}, free, hi, floor=lo, min_new=0)
    if free - n > 0:
        b.fill("SF", free - n, sat_problems, lo, hi - 1)
    sf = b.lists["SF"]
    sf.insert(len(sf) // 2, SAT_UNORDERED)
    sf.append(SAT_FALLBACK_LAST)
    b.origin[("SF", SAT_UNORDERED)] = "fixed"
    b.origin[("SF", SAT_FALLBACK_LAST)] = "fixed"
    order_lists(b, universes)
    return b


def order_lists(b, universes):
    """Behind its fixed strings each list runs its short slices first (stable, so greedy
    picks of one slice time keep their order): a long slice early would take all the
    time of a short run. A quick list then takes the order that solves its leaf's problems
    soonest (order_for_time), where that solves no fewer of them at 5 s and at 30 s."""
    for name, spec in list(CASC_QUICK.items()) + list(CASC_FALLBACK.items()) + list(SAT_QUICK.items()):
        k = len(spec[3])
        b.lists[name] = b.lists[name][:k] + sorted(b.lists[name][k:], key=time_of)
        if name in universes:
            b.lists[name] = order_for_time(b.m, b.lists[name], k, *universes[name])
    t = b.lists["T"]
    b.lists["T"] = t[:1] + sorted(t[1:-1], key=time_of) + t[-1:]
    sf = [e for e in b.lists["SF"] if e not in (SAT_UNORDERED, SAT_FALLBACK_LAST)]
    sf = sf[:2] + sorted(sf[2:], key=time_of)
    sf.insert(len(sf) // 2, SAT_UNORDERED)
    b.lists["SF"] = sf + [SAT_FALLBACK_LAST]


SLICE_OVERHEAD_MS = 15  # fork, child start and exit of one slice


def slice_cost(m, s, t, p, left_ms=None):
    """(solved, ms) of running strategy @s for nominal slice @t on @p: its CPU time when it
    solves @p within the slice the runner gives (cut to the whole deciseconds of @left_ms),
    the time it gives up after when shorter, else the whole slice."""
    ms = real_slice(t) * 100
    if left_ms is not None:
        ms = min(ms, left_ms // 100 * 100)
    cpu = m.need.get(s, {}).get(p)
    if cpu is not None and cpu <= ms:
        return True, cpu + SLICE_OVERHEAD_MS
    quit = m.quits.get(s, {}).get(p)
    return False, min(ms, quit if quit is not None else ms) + SLICE_OVERHEAD_MS


def run_list(m, entries, universe, weights, limit_ms):
    """(weight solved, ms to the solutions) of @entries alone on @universe within @limit_ms."""
    solved = 0.0
    total = 0
    for p in universe:
        used = 0
        for e in entries:
            left = limit_ms - used
            if left < 100:
                break
            ok, ms = slice_cost(m, strategy_of(e), time_of(e), p, left)
            if ok:
                solved += weights[p]
                total += used + ms
                break
            used += ms
    return solved, total


def order_for_time(m, entries, k, universe, weights):
    """Orders @entries behind the first @k: each next the entry that solves the most weight
    of the leaf's problems not solved yet per millisecond it costs them on average (Smith's
    rule, the greedy for the least summed time to solution); entries that solve nothing new
    keep their slice-time order at the end. Kept only when it solves at least as much
    within 5 s and 30 s as the slice-time order."""
    head, rest = entries[:k], list(entries[k:])
    reach = set(p for p in universe for e in entries if slice_cost(m, strategy_of(e), time_of(e), p)[0])
    for e in head:
        reach -= set(p for p in reach if slice_cost(m, strategy_of(e), time_of(e), p)[0])
    order = []
    while rest and reach:
        wr = sum(weights[p] for p in reach)
        best = None
        for i, e in enumerate(rest):
            s, t = strategy_of(e), time_of(e)
            gain = 0.0
            cost = 0.0
            for p in reach:
                ok, ms = slice_cost(m, s, t, p)
                cost += weights[p] * ms
                if ok:
                    gain += weights[p]
            if gain > 0 and (best is None or gain * wr / cost > best[0] + 1e-12):
                best = (gain * wr / cost, i)
        if best is None:
            break
        e = rest.pop(best[1])
        order.append(e)
        reach -= set(p for p in reach if slice_cost(m, strategy_of(e), time_of(e), p)[0])
    candidate = head + order + rest
    if candidate == entries:
        return entries
    for limit_ms in (5000, 30000):
        if run_list(m, candidate, universe, weights, limit_ms)[0] < run_list(m, entries, universe, weights, limit_ms)[0] - 1e-9:
            return entries
    return candidate


def check(b):
    """The facts the unit tests check, so that a bad build fails here first."""
    problems = []
    for name, spec in list(CASC_QUICK.items()) + list(CASC_FALLBACK.items()) + list(SAT_QUICK.items()):
        l = b.lists[name]
        if len(l) != spec[0]:
            problems.append("%s has %d strings, not %d" % (name, len(l), spec[0]))
        if max(time_of(e) for e in l) != spec[1]:
            problems.append("%s longest %d, not %d" % (name, max(time_of(e) for e in l), spec[1]))
        if spec[2] and min(time_of(e) for e in l) != spec[2]:
            problems.append("%s shortest %d" % (name, min(time_of(e) for e in l)))
        if len(set(l)) != len(l):
            problems.append(name + " holds a string twice")
    def distinct(names):
        entries = set()
        for name in names:
            entries |= set(b.lists[name])
        counts = {}
        for e in entries:
            counts[alg(e)] = counts.get(alg(e), 0) + 1
        return entries, counts

    _, counts = distinct(list(CASC_QUICK) + list(CASC_FALLBACK))
    if counts != CASC_COUNTS:
        problems.append("casc counts %s" % counts)
    sat, counts = distinct(list(SAT_QUICK) + ["SF"] + list(EPR_LISTS))
    if counts != SAT_COUNTS:
        problems.append("casc_sat counts %s" % counts)
    t = b.lists["T"]
    _, counts = distinct(["T"])
    if counts != THEORY_COUNTS or len(t) != THEORY[0]:
        problems.append("theory counts %s, %d strings" % (counts, len(t)))
    if set(strategy_of(e) for e in t) & set(strategy_of(e) for e in sat):
        problems.append("a theory strategy stands in the casc_sat table")
    return problems


def composition(b):
    out = {}
    for name, entries in b.lists.items():
        c = {"fixed": 0, "measured": 0, "by_convention": 0, "theory": 0}
        for e in entries:
            kind = b.origin.get((name, e), "fixed")
            c[{"fixed": "fixed", "measured": "measured", "convention": "by_convention", "theory": "theory"}[kind]] += 1
        out[name] = c
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--hold-out", type=int, choices=[0, 1, 2], help="leave out the problems of this fold")
    ap.add_argument("--exclude", help="a file of problems to leave out (one path a line)")
    ap.add_argument("--out", default=os.path.join(ROOT, "CASC", "ScheduleLists.cpp"))
    ap.add_argument("--results", default=os.path.join(HERE, "casc_schedules_results.json"),
                    help="where the composition goes (only when building from all problems)")
    args = ap.parse_args()
    problems = sm.read_problems()
    if args.hold_out is not None:
        problems = {p: i for p, i in problems.items() if fold_of(p) != args.hold_out}
    if args.exclude:
        with open(args.exclude) as f:
            out = set(line.strip() for line in f if line.strip())
        problems = {p: i for p, i in problems.items() if p not in out}
    rows = sm.read_results()
    strategies = sm.read_strategies()
    matrix = Matrix(problems, rows, strategies)
    b = build(matrix)
    faults = check(b)
    if faults:
        sys.exit("the lists break their facts:\n  " + "\n  ".join(faults))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    casc_emit.emit(b.lists, args.out, source="bench/schedule_builder.py from the strategy matrix")
    comp = composition(b)
    total = {k: sum(c[k] for c in comp.values()) for k in ("fixed", "theory", "measured", "by_convention")}
    print("problems %d, candidate strategies %d; strings: %s" % (len(problems), len(matrix.candidates), total))
    if args.hold_out is None and not args.exclude:
        results = {}
        if os.path.exists(args.results):
            with open(args.results) as f:
                results = json.load(f)
        results = {"composition": comp, "lists": b.lists, "built_from": {
            "problems": len(problems), "candidates": len(matrix.candidates), "rows": len(rows)}}
        with open(args.results, "w") as f:
            json.dump(results, f, indent=1, sort_keys=True)
            f.write("\n")


if __name__ == "__main__":
    main()
