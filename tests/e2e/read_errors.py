#!/usr/bin/env python3
"""Reads that fail, in every reader: a closed standard input (EBADF), a problem
file whose every read fails (/proc/self/mem, EIO) and a TPTP include of such a
file, under the default mode, casc, casc_sat, clausify, sat_solver and the
SMT-LIB and Simplify syntaxes. Each is the one line of a user error that names
what was read and the system's reason, exit value 4: never an answer for a
problem that was not read, never an abort. (The batch mode's files: the case
"reads" of tests/batch/run_batch.py.)

Usage: read_errors.py TOLMARA"""
import errno
import os
import subprocess
import sys
import tempfile

import walltime

# A regular file whose every read fails.
UNREADABLE = "/proc/self/mem"

MODES = [
    # (name, options, reads TPTP and so includes)
    ("default mode", [], True),
    ("mode casc", ["--mode", "casc"], True),
    ("mode casc_sat", ["--mode", "casc_sat"], True),
    ("mode clausify", ["--mode", "clausify"], True),
    ("mode sat_solver", ["--mode", "sat_solver"], False),
    ("SMT-LIB input", ["--input_syntax", "smtlib"], False),
    ("SMT-LIB 2 input", ["--input_syntax", "smtlib2"], False),
    ("Simplify input", ["--input_syntax", "simplify"], False),
]


def inputs(tmp):
    """(name, problem arguments, whether the standard input is closed, the error line)."""
    include = os.path.join(tmp, "includes.p")
    with open(include, "w") as f:
        f.write("include('%s').\nfof(c, conjecture, q).\n" % UNREADABLE)
    eio = "User error: cannot read %s: %s" % (UNREADABLE, os.strerror(errno.EIO))
    return [
        ("closed standard input", [], True,
         "User error: cannot read the standard input: " + os.strerror(errno.EBADF)),
        ("file whose reads fail", [UNREADABLE], False, eio),
        ("include whose reads fail", [include], False, eio),
    ]


def run(binary, args, close_stdin):
    """(exit value, the lines of standard output and error); None for the exit
    value after 20 s (and on a loaded machine what a trivial run takes, walltime.py)."""
    deadline = walltime.bound(binary, 20)
    proc = subprocess.Popen([binary] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, preexec_fn=(lambda: os.close(0)) if close_stdin else None,
                            start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=deadline)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
        out, _ = proc.communicate()
        return None, out.decode("utf-8", "replace").splitlines()
    finally:
        try:
            os.killpg(proc.pid, 9)
        except ProcessLookupError:
            pass
    return proc.returncode, out.decode("utf-8", "replace").splitlines()


def main():
    binary = sys.argv[1]
    failures = []
    cases = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, problem, close_stdin, error in inputs(tmp):
            for mode, options, tptp in MODES:
                if what.startswith("include") and not tptp:
                    continue
                cases += 1
                rc, lines = run(binary, options + problem, close_stdin)
                if rc != 4 or lines != [error]:
                    failures.append("%s, %s: exit value %s and %r expected, got:\n%s"
                                    % (what, mode, rc, error, "\n".join(lines)))
    for f in failures:
        print("FAILED:", f)
    print("%d of %d cases failed" % (len(failures), cases) if failures else "all %d cases passed" % cases)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
