#!/usr/bin/env python3
"""Runs whose standard output cannot be written: every mode reports the lost
output once on the standard error and ends with exit value 4 instead of the 0
of a success or the 1 of a failure; the same runs with a working output keep
their values and say nothing of it.

Usage: lost_output.py TOLMARA PROBLEMS_DIR
The fixtures are casc_theorem.p beside this script (provable at once) and
Problems/SET090-6.p of PROBLEMS_DIR (no proof in a second)."""
import os
import subprocess
import sys
import tempfile
import time

import walltime

HERE = os.path.dirname(os.path.abspath(__file__))
THEOREM = os.path.join(HERE, "casc_theorem.p")
UNPROVABLE = "Problems/SET090-6.p"
FULL = "System fail: Cannot write the standard output error 28: No space left on device"
CLOSED = "System fail: Cannot write the standard output error 9: Bad file descriptor"

failures = []


def check(cond, what, err=""):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if err:
            print(err)


def run(binary, cwd, args, stdout):
    """(exit value, standard error, seconds) of one run; stdout is "full", "closed" or "pipe"."""
    kwargs = {}
    if stdout == "full":
        out = open("/dev/full", "wb")
    elif stdout == "closed":
        out = subprocess.DEVNULL
        kwargs["preexec_fn"] = lambda: os.close(1)
    else:
        out = subprocess.PIPE
    start = time.time()
    proc = subprocess.run([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                          stderr=subprocess.PIPE, timeout=100, **kwargs)
    if stdout == "full":
        out.close()
    return proc.returncode, proc.stderr.decode("utf-8", "replace"), time.time() - start


def main():
    binary, problems = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        cnf = os.path.join(tmp, "sat.cnf")
        with open(cnf, "w") as f:
            f.write("p cnf 2 2\n1 2 0\n-1 0\n")
        # name, arguments, working folder, exit value with a working output
        cases = [
            ("prove", [THEOREM], HERE, 0),
            ("casc", ["--mode", "casc", "-t", "30", THEOREM], HERE, 0),
            ("clausify", ["--mode", "clausify", THEOREM], HERE, 0),
            ("sat_solver", ["--mode", "sat_solver", cnf], HERE, 0),
            ("version", ["--version"], HERE, 0),
            ("time limit", ["-t", "1", UNPROVABLE], problems, 1),
        ]
        for name, args, cwd, want in cases:
            rc, err, _ = run(binary, cwd, args, "pipe")
            check(rc == want, "%s, working output: exit value %d, expected %d" % (name, rc, want), err)
            check("Cannot write the standard output" not in err,
                  "%s, working output: no report of a lost output" % name, err)
            def full():
                rc, err, secs = run(binary, cwd, args, "full")
                return secs, (rc, err)

            # Bounded (walltime.py): the casc run of 30 s ends within 10 s, as
            # it runs no slice whose result nobody can read.
            secs, limit, (rc, err) = walltime.within(binary, 10, full)
            check(rc == 4, "%s > /dev/full: exit value %d, expected 4" % (name, rc), err)
            check(err.splitlines().count(FULL) == 1, "%s > /dev/full: one report on stderr" % name, err)
            if name == "casc":
                check(secs < limit, "casc > /dev/full: runs no slice whose result nobody can read (%.1f s, bound"
                      " %.1f s)" % (secs, limit), err)
        rc, err, _ = run(binary, HERE, [THEOREM], "closed")
        check(rc == 4, "closed output: exit value %d, expected 4" % rc, err)
        check(err.splitlines().count(CLOSED) == 1, "closed output: one report on stderr", err)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
