#!/usr/bin/env python3
"""Simulates the casc runner over the strategy matrix: for each problem, walks
its leaf's quick list and then its category's fallback list (skipping what the
quick run tried) as the runner does, giving each slice its real length (5 %
more than nominal, plus a decisecond, at least one second from eight
deciseconds on, or the time after which the matrix saw the strategy give up on
the problem when that is shorter) and the time left, and counts the problem solved when a
slice's strategy solved it in the matrix within that slice. Strategies the
matrix never ran on a problem count as failing there, so the figure is a lower
bound of what the lists can do, up to timing noise.

Used to compare list builds without running the prover:
  python3 bench/schedule_sim.py --limit 5 --hold-out 1   # lists built without fold 1, scored on it
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import schedule_builder as sb
import strategy_matrix as sm
from casc_schedule_facts import CASC_CATEGORY


def fallback_of(category):
    for name, cats in CASC_CATEGORY.items():
        if name[0] == "F" and category in cats.split():
            return name
    return None


def simulate(lists, matrix, problems, limit_s):
    """problem -> seconds to its solution, for the problems solved within @limit_s."""
    out = {}
    for p in problems:
        info = matrix.problems.get(p) or sm.read_problems()[p]
        quick = lists.get(info["leaf"], [])
        fb = lists.get(fallback_of(info["category"]) or "", [])
        left = limit_s * 1000
        used = 0
        tried = set()
        done = False
        for entries, fallback in ((quick, False), (fb, True)):
            for e in entries:
                s, t = sb.strategy_of(e), sb.time_of(e)
                if fallback and s in tried:
                    continue
                tried.add(s)
                if left < 100:
                    break
                ok, ms = sb.slice_cost(matrix, s, t, p, left)
                if ok:
                    out[p] = (used + ms) / 1000.0
                    done = True
                    break
                used += ms
                left -= ms
            if done:
                break
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--limit", type=int, default=5)
    ap.add_argument("--hold-out", type=int, choices=[0, 1, 2])
    ap.add_argument("--lists", help="simulate the lists of this CASC/ScheduleLists.cpp instead of a new build")
    args = ap.parse_args()
    allp = sm.read_problems()
    rows = sm.read_results()
    strategies = sm.read_strategies()
    if args.hold_out is not None:
        train = {p: i for p, i in allp.items() if sb.fold_of(p) != args.hold_out}
        test = sorted(p for p in allp if sb.fold_of(p) == args.hold_out)
    else:
        train, test = allp, sorted(allp)
    full = sb.Matrix(allp, rows, strategies)
    if args.lists:
        import re
        text = open(args.lists).read()
        lists = {}
        for name, body in re.findall(r"const char\* const (\w+)\[\] = \{(.*?)\};", text, re.S):
            lists[name] = re.findall(r'"([^"]+)"', body)
    else:
        lists = sb.build(sb.Matrix(train, rows, strategies)).lists
    got = simulate(lists, full, test, args.limit)
    oracle = sum(1 for p in test if any(cpu <= args.limit * 1000 for d in [full.need.get(s, {})
                                                                            for s in full.need] for q, cpu in d.items() if q == p))
    print("problems %d: simulated casc %d, matrix oracle %d, time on solved %.1f s"
          % (len(test), len(got), oracle, sum(got.values())))


if __name__ == "__main__":
    main()
