#!/usr/bin/env python3
"""Runs two tolmara binaries with the DISCOUNT loop on the same problems and
lists every problem whose proof or statistics differ: the check that a
speed-up leaves the search exactly as it was.

usage: scripts/compare-discount.py OLD NEW [--limit S] [--jobs N]
                                   [--args "..."] [--corpus DIR] [--list FILE] [PROBLEM ...]

Problems are paths (absolute, or relative to the corpus ../shared/tptp) given
on the command line or in a --list file (one a line, # starts a comment).
Each binary runs with "--saturation_algorithm discount -t S" and the extra
--args. The output compared is everything the run prints except the lines
that hold times, memory or the version; a problem that one of the two runs
does not finish within the limit is reported as not comparable (its counters
depend on where the limit struck). Exit status 1 when any problem differs.
"""
import argparse
import concurrent.futures
import difflib
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import status_line  # noqa: E402

ROOT = os.path.dirname(HERE)
# The corpus beside the repository (or beside the folder of worktrees).
CORPUS = next((c for c in (os.path.join(ROOT, "..", "shared", "tptp"),
                           os.path.join(ROOT, "..", "..", "shared", "tptp")) if os.path.isdir(c)),
              os.path.join(ROOT, "..", "shared", "tptp"))

# Lines that change from run to run without the search changing.
VOLATILE = re.compile(r"^Version:|^Memory used|^Time elapsed|\d+\.\d+ s\b")
UNFINISHED = ("Time limit", "Memory limit", "Unknown")


def run(binary, problem, limit, extra, corpus):
    cmd = [binary, "--saturation_algorithm", "discount", "-t", str(limit)] + extra + [problem]
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=limit + 10, cwd=corpus)
        out = p.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return None, "killed"
    lines = [l for l in out.splitlines() if not VOLATILE.search(l)]
    # The program's own line only: a quoted atom of a proof may hold the same text.
    reason = status_line.termination_reason(out)
    finished = reason is not None and reason not in UNFINISHED
    return lines, "ok" if finished else "unfinished"


def compare(old, new, problem, limit, extra, corpus):
    a, sa = run(old, problem, limit, extra, corpus)
    b, sb = run(new, problem, limit, extra, corpus)
    if sa != "ok" or sb != "ok":
        return problem, "not comparable (%s / %s)" % (sa, sb), []
    if a == b:
        return problem, "same", []
    diff = list(difflib.unified_diff(a, b, "old", "new", n=1, lineterm=""))
    return problem, "DIFFERENT", diff[:40]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("problems", nargs="*")
    ap.add_argument("--list", default=None)
    ap.add_argument("--limit", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--args", default="")
    ap.add_argument("--corpus", default=CORPUS)
    a = ap.parse_args()
    corpus = os.path.abspath(a.corpus)

    probs = list(a.problems)
    if a.list:
        probs += [l.strip() for l in open(a.list) if l.strip() and not l.startswith("#")]
    if not probs:
        sys.exit("no problems given")
    probs = [p if os.path.isabs(p) else os.path.join(corpus, p) for p in probs]
    old = os.path.abspath(a.old)
    new = os.path.abspath(a.new)
    extra = a.args.split()

    differ = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as ex:
        futs = [ex.submit(compare, old, new, p, a.limit, extra, corpus) for p in probs]
        for f in futs:
            problem, verdict, diff = f.result()
            print("%-40s %s" % (os.path.basename(problem), verdict))
            for l in diff:
                print("    " + l)
            if verdict == "DIFFERENT":
                differ += 1
    print("%d problems, %d different" % (len(probs), differ))
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
