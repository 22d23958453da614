#!/usr/bin/env python3
"""A positive time limit below a decisecond still ends the run.

Time limits count deciseconds and 0 means no limit, so a positive limit that
rounded to 0 ran the search without end. short_time_limits.p (TPTP's LCL123-1)
keeps the search busy for many seconds; each row gives a limit of 0.04 s or
below, through the command line, a decisecond text, --forced_options or a
--decode string, in the default loop, discount and the finite model builder,
and its run must end by itself within the limit given plus the half second of
margin (plus the wall time of a trivial run, walltime.py).

Usage: short_time_limits.py TOLMARA"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import walltime  # noqa: E402

PROBLEM = os.path.join(HERE, "short_time_limits.p")
MARGIN_S = 0.5
# (options, the limit they give in seconds)
ROWS = [
    ("-t 0.04", 0.04),
    ("-t 0.04 -sa discount", 0.04),
    ("-t 0.04 -sa fmb", 0.04),
    ("-t 0.4d", 0.04),
    ("-t 0.01 -sa discount", 0.01),
    ("--forced_options t=0.04", 0.04),
    ("--decode dis+10_1_0.5", 0.05),
    ("--decode dis+10_1_9d", 0.09),
    ("--decode dis+10_1_0.1", 0.1),
    ("--decode fmb+10_1_0.1", 0.1),
]
# Past this the run is ended here: a run without a limit would not end by itself.
KILL_AFTER_S = 10


def timed_run(binary, options):
    start = time.monotonic()
    try:
        proc = subprocess.run([binary] + options.split() + [PROBLEM], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=KILL_AFTER_S)
        code = proc.returncode
    except subprocess.TimeoutExpired:
        code = None
    return time.monotonic() - start, code


def main():
    binary = sys.argv[1]
    failures = []
    for options, limit in ROWS:
        secs, bound, code = walltime.within(binary, limit + MARGIN_S, lambda: timed_run(binary, options))
        if code is None:
            failures.append("%s: still running after %d s" % (options, KILL_AFTER_S))
        elif secs >= bound:
            failures.append("%s: ended after %.2f s, bound %.2f s" % (options, secs, bound))
        elif code not in (0, 1):
            failures.append("%s: exit value %d" % (options, code))
    for f in failures:
        print("FAIL " + f)
    print("%d passed, %d failed" % (len(ROWS) - len(failures), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
