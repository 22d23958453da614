#!/usr/bin/env python3
"""Runs whose standard output cannot be written: every mode reports the lost
output once on the standard error and ends with exit value 4 instead of the 0
of a success or the 1 of a failure; the same runs with a working output keep
their values and say nothing of it. With the standard error on a pipe that
nobody reads, whatever room is left in it, the report is told if the pipe takes
it and given up otherwise: the run still ends with 4 within its time limit and
the margin. The portfolio modes whose reader goes away while they search end
by their next write, long before their limit, and leave no process behind.

Usage: lost_output.py TOLMARA PROBLEMS_DIR
The fixtures are casc_theorem.p beside this script (provable at once) and
Problems/SET090-6.p of PROBLEMS_DIR (no proof in a second)."""
import os
import signal
import subprocess
import sys
import tempfile
import time

import procs
import readers
import walltime

HERE = os.path.dirname(os.path.abspath(__file__))
THEOREM = os.path.join(HERE, "casc_theorem.p")
UNPROVABLE = "Problems/SET090-6.p"
FULL = "System fail: Cannot write the standard output error 28: No space left on device"
# Runs of -t 1 with a held standard error end within this (and on a loaded
# machine what a trivial run takes, walltime.py): the limit, the margin, the start-up.
HELD_WALL_S = 2.5
HELD_WAIT_S = 20
# name, arguments; each with the room left in the held standard error: none,
# less than the report's line, and all of it (the report is then read from it).
HELD = [
    ("prove", ["-t", "1", THEOREM]),
    ("casc", ["--mode", "casc", "-t", "1", THEOREM]),
    ("time limit", ["-t", "1", UNPROVABLE]),
]
HELD_ROOMS = [0, 40, 4096]
CLOSED = "System fail: Cannot write the standard output error 9: Bad file descriptor"
# The portfolio modes whose reader goes away after 100 bytes (as `| head -c 100`)
# while their slices search, with 30 s to go: each ends by its next write (the
# first slice's, when that slice ends, in 1.5 s), within this, and leaves no
# process.
READER_GONE = [
    ("casc", ["--mode", "casc", "-t", "30", UNPROVABLE]),
    ("casc_sat", ["--mode", "casc_sat", "-t", "30", UNPROVABLE]),
]
READER_GONE_WALL_S = 5

failures = []


def check(cond, what, err=""):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if err:
            print(err)


def run(binary, cwd, args, stdout, err_room=None):
    """(exit value, standard error, seconds) of one run; stdout is "full", "closed" or "pipe";
    with err_room the standard error is a pipe of one page that nobody reads, with
    err_room bytes left free (readers.held_pipe), read after the run."""
    kwargs = {}
    if stdout == "full":
        out = open("/dev/full", "wb")
    elif stdout == "closed":
        out = subprocess.DEVNULL
        kwargs["preexec_fn"] = lambda: os.close(1)
    else:
        out = subprocess.PIPE
    if err_room is None:
        start = time.time()
        proc = subprocess.run([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.PIPE, timeout=100, **kwargs)
        if stdout == "full":
            out.close()
        return proc.returncode, proc.stderr.decode("utf-8", "replace"), time.time() - start
    r, w = readers.held_pipe(err_room)
    start = time.time()
    proc = subprocess.Popen([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=w,
                            start_new_session=True, **kwargs)
    os.close(w)
    try:
        rc = proc.wait(HELD_WAIT_S)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        rc = proc.wait()
    secs = time.time() - start
    if stdout == "full":
        out.close()
    return rc, readers.read_held(r).decode("utf-8", "replace"), secs


def reader_gone(binary, cwd, args):
    """(seconds, processes left) of a run whose reader reads 100 bytes of its
    standard output and goes away."""
    r, w = os.pipe()
    start = time.time()
    proc = subprocess.Popen([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=w,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(w)
    readers.read_and_leave(r)
    try:
        proc.wait(HELD_WAIT_S)
    except subprocess.TimeoutExpired:
        pass
    secs = time.time() - start
    # A slice reaped by nobody is gone by then too.
    time.sleep(0.2)
    left = procs.group(proc.pid)
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    proc.wait()
    return secs, left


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
        for name, args in HELD:
            cwd = problems if name == "time limit" else HERE
            for room in HELD_ROOMS:
                what = "%s > /dev/full, the standard error held with %d bytes left" % (name, room)

                def held():
                    rc, err, secs = run(binary, cwd, args, "full", room)
                    return secs, (rc, err)

                secs, limit, (rc, err) = walltime.within(binary, HELD_WALL_S, held)
                check(rc == 4, "%s: exit value %s, expected 4" % (what, rc), err)
                check(secs < limit, "%s: ended after %.1f s, expected less than %.1f s" % (what, secs, limit), err)
                # Told whole where the pipe takes it, else not at all.
                check(err == (FULL + "\n" if room == 4096 else ""), "%s: the report told whole or not at all"
                      % what, err)
        for name, args in READER_GONE:
            secs, limit, left = walltime.within(binary, READER_GONE_WALL_S,
                                                lambda: reader_gone(binary, problems, args))
            check(secs < limit, "%s, its reader gone: ended after %.1f s, expected less than %.1f s"
                  % (name, secs, limit))
            check(not left, "%s, its reader gone: processes %s left behind" % (name, sorted(left)))
        rc, err, _ = run(binary, HERE, [THEOREM], "closed")
        check(rc == 4, "closed output: exit value %d, expected 4" % rc, err)
        check(err.splitlines().count(CLOSED) == 1, "closed output: one report on stderr", err)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
