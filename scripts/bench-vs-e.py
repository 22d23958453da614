#!/usr/bin/env python3
"""Runs tolmara (one or two builds, any options) beside E and other provers on a list of TPTP
problems and prints, for each prover, the problems solved (unsatisfiable and satisfiable
apart) and the wrong answers; then, for each tolmara run against the reference prover (E when
it runs), the total and per-problem times on the problems both solve and the lists of problems
only one of them solves.

usage: scripts/bench-vs-e.py [--limit S] [--jobs N] [--class REGEX] [--list FILE] [--corpus DIR]
                             [--tolmara PATH] [--tolmara-args "..."]
                             [--tolmara2 PATH] [--tolmara2-args "..."]
                             [--provers tolmara,eprover] [--out results.json] [--fail-on-wrong]

Provers: tolmara, tolmara2 (the second build or the same build with --tolmara2-args),
eprover (--auto), eprover-sched (--auto-schedule), spass. Every run gets the same wall-clock
limit, one run per job; a run still alive a second past the limit is killed with its whole
process group (portfolio modes fork) and counts as unsolved.

By default every problem of known status in the corpus's problems.tsv is run; --class keeps
those whose TPTP class matches the regular expression (for instance "_(PEQ|SEQ)" for problems
with equality), --list reads problem paths relative to the corpus instead (lines starting with
"#" are comments); a corpus without problems.tsv runs each Problems/*.p of known status.
The expected status comes from problems.tsv, or from the problem's own
"% Status" line when the corpus has no problems.tsv. A wrong answer is Theorem or
Unsatisfiable against Satisfiable or CounterSatisfiable, or the reverse; --fail-on-wrong makes
the script exit with 1 when there is one. --out writes every run as JSON.
"""
import argparse
import concurrent.futures as cf
import json
import os
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

POS = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
NEG = {"CounterSatisfiable", "Satisfiable"}


def header_status(path):
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"%\s*Status\s*:\s*(\w+)", line)
            if m:
                return m.group(1)
            if line.strip() and not line.startswith("%"):
                break
    return "Unknown"


def select_problems(a, corpus):
    tsv = os.path.join(corpus, "problems.tsv")
    table = {}
    if os.path.exists(tsv):
        with open(tsv) as f:
            next(f)
            for line in f:
                path, status, spc = line.rstrip("\n").split("\t")
                table[path] = (status, spc)
    if a.list:
        probs = [l.strip() for l in open(a.list) if l.strip() and not l.startswith("#")]
    elif not table:
        probs = sorted("Problems/" + f for f in os.listdir(os.path.join(corpus, "Problems"))
                       if f.endswith(".p"))
        probs = [p for p in probs if header_status(os.path.join(corpus, p)) != "Unknown"]
    else:
        probs = [p for p, (s, spc) in table.items()
                 if s != "Unknown" and (not a.cls or re.search(a.cls, spc))]
    expected = {}
    for p in probs:
        expected[p] = table[p][0] if p in table else header_status(os.path.join(corpus, p))
    return probs, expected


def command(prover, path, a):
    limit = a.limit
    if prover == "tolmara":
        return [a.tolmara] + a.tolmara_args.split() + ["-t", str(limit), path]
    if prover == "tolmara2":
        return [a.tolmara2 or a.tolmara] + a.tolmara2_args.split() + ["-t", str(limit), path]
    if prover == "eprover":
        return ["eprover", "--auto", "-s", "--cpu-limit=%d" % limit, "--tptp3-format", path]
    if prover == "eprover-sched":
        return ["eprover", "--auto-schedule", "-s", "--cpu-limit=%d" % limit, "--tptp3-format", path]
    if prover == "spass":
        return ["SPASS", "-TPTP", "-TimeLimit=%d" % limit, "-PGiven=0", "-PProblem=0", "-Stdin=0", path]
    sys.exit("unknown prover " + prover)


def status_of(prover, out):
    if prover.startswith("tolmara"):
        return status_line.status(out)
    if prover.startswith("eprover"):
        return status_line.e_status(out)
    if prover == "spass":
        if "Proof found" in out:
            return "Unsatisfiable"
        if "Completion found" in out:
            return "Satisfiable"
    return None


def kill_group(p):
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def run_group(args, timeout, started=None, **popen):
    """Runs @b args in a session of its own, its stdout piped (further Popen arguments in
    @b popen), and kills its whole process group (portfolio modes fork) when it is still alive
    @b timeout seconds later. @b started, when given, gets the process as soon as it runs (to
    kill it from elsewhere); when it raises, the group is killed and the exception passed on.
    (exit value or -signal, wall seconds, stdout bytes, stderr bytes or None, killed)."""
    t0 = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, start_new_session=True, **popen)
    killed = False
    try:
        if started is not None:
            started(p)
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        killed = True
        kill_group(p)
        out, err = p.communicate()
    except BaseException:
        kill_group(p)
        p.communicate()
        raise
    return p.returncode, time.monotonic() - t0, out, err, killed


def run_one(prover, problem, a, corpus):
    path = os.path.join(corpus, problem)
    env = dict(os.environ, TPTP=corpus)
    rc, elapsed, out, _, killed = run_group(command(prover, path, a), a.limit + 1,
                                            stderr=subprocess.STDOUT, cwd=corpus, env=env)
    if killed:
        out, rc = b"", -9   # past the limit: unsolved whatever it printed
    text = out.decode(errors="replace")
    return {"prover": prover, "problem": problem, "time": elapsed, "rc": rc,
            "status": status_of(prover, text) if rc != -9 else None, "tail": text[-400:]}


def solved(r, exp):
    return (r["status"] in POS and exp in POS) or (r["status"] in NEG and exp in NEG)


def wrong(r, exp):
    return (r["status"] in POS and exp in NEG) or (r["status"] in NEG and exp in POS)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--limit", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--class", dest="cls", default=None)
    ap.add_argument("--list", default=None)
    ap.add_argument("--corpus", default=os.path.join(ROOT, "..", "shared", "tptp"))
    ap.add_argument("--tolmara", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--tolmara-args", default="")
    ap.add_argument("--tolmara2", default=None)
    ap.add_argument("--tolmara2-args", default="")
    ap.add_argument("--provers", default="tolmara,eprover")
    ap.add_argument("--out", default=None)
    ap.add_argument("--fail-on-wrong", action="store_true")
    a = ap.parse_args()
    a.tolmara = os.path.abspath(a.tolmara)
    if a.tolmara2:
        a.tolmara2 = os.path.abspath(a.tolmara2)

    corpus = os.path.abspath(a.corpus)
    probs, exp = select_problems(a, corpus)
    if not probs:
        sys.exit("no problems selected")
    provers = a.provers.split(",")

    with cf.ThreadPoolExecutor(a.jobs) as ex:
        futs = [ex.submit(run_one, pv, p, a, corpus) for p in probs for pv in provers]
        results = [f.result() for f in futs]
    by = {(r["prover"], r["problem"]): r for r in results}

    print("problems: %d, limit %d s, jobs %d" % (len(probs), a.limit, a.jobs))
    any_wrong = False
    for pv in provers:
        rs = [by[(pv, p)] for p in probs]
        ok = [r for r in rs if solved(r, exp[r["problem"]])]
        unsat = sum(1 for r in ok if r["status"] in POS)
        bad = [r for r in rs if wrong(r, exp[r["problem"]])]
        any_wrong = any_wrong or bool(bad)
        print("%-14s solved %4d (unsat %d, sat %d)  wrong %d  total time %.1f s"
              % (pv, len(ok), unsat, len(ok) - unsat, len(bad), sum(r["time"] for r in rs)))
        for r in bad:
            print("   WRONG %s: expected %s, got %s" % (r["problem"], exp[r["problem"]], r["status"]))

    ref = next((pv for pv in ("eprover", "eprover-sched", "spass") if pv in provers), None)
    for pv in (p for p in provers if p.startswith("tolmara")):
        other = ref or next((p for p in provers if p != pv), None)
        if other is None:
            continue
        mine = {p for p in probs if solved(by[(pv, p)], exp[p])}
        theirs = {p for p in probs if solved(by[(other, p)], exp[p])}
        both = sorted(mine & theirs)
        tm = sum(by[(pv, p)]["time"] for p in both)
        to = sum(by[(other, p)]["time"] for p in both)
        print("\n%s beside %s: both solve %d; on those %s %.1f s, %s %.1f s"
              % (pv, other, len(both), pv, tm, other, to))
        print("per problem (both solve; slowest relative to %s first):" % other)
        rows = sorted(both, key=lambda p: -(by[(pv, p)]["time"] / max(by[(other, p)]["time"], 1e-3)))
        for p in rows:
            print("   %-50s %8.2f %8.2f" % (p, by[(pv, p)]["time"], by[(other, p)]["time"]))
        for name, only in ((pv, sorted(mine - theirs)), (other, sorted(theirs - mine))):
            print("only %s (%d):" % (name, len(only)))
            for p in only:
                print("   " + p)

    if a.out:
        with open(a.out, "w") as f:
            json.dump({"expected": exp, "results": results}, f, indent=1)
    sys.exit(1 if a.fail_on_wrong and any_wrong else 0)


if __name__ == "__main__":
    main()
