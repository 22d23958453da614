"""Bounds on the wall time of a run, for the scripts that tell a run ending by
its limit from one that overruns it (tests/unit/WallTimeBound.hpp does the same
for the unit tests).

On a loaded machine every process starts, gets a processor and ends later than
on a quiet one, so a fixed bound fails runs that are not at fault. A bound here
is the quiet machine's bound plus the wall time that a trivial run of the same
program takes just before the run (tolmara on a one-clause problem); a run past
that bound is made once more, with the trivial run measured anew, and the
second run is the one judged. On a quiet machine the trivial run takes a few
milliseconds, so the bound stays what it was.

    secs, bound, result = walltime.within(TOLMARA, LIMIT_S + 0.5, lambda: timed_run(...))
    check(secs < bound, ...)

A run with several bounds (a signal's report, processes left behind) gets the
allowance itself: walltime.retried(TOLMARA, lambda allowance: ...).
"""
import subprocess
import time

TRIVIAL_PROBLEM = b"cnf(trivial, axiom, p).\n"


def trivial_run_seconds(binary, args=("-t", "0"), stdin=TRIVIAL_PROBLEM, env=None):
    """The wall time of a trivial run of `binary` now: by default tolmara on a
    one-clause problem read from the standard input, under no time limit (in
    the environment `env`, by default this process's)."""
    start = time.monotonic()
    try:
        subprocess.run([binary] + list(args), input=stdin, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, env=env)
    except subprocess.TimeoutExpired:
        pass
    return time.monotonic() - start


def bound(binary, quiet_bound):
    """`quiet_bound` (seconds) plus the wall time of a trivial run of `binary`
    now: the bound of a run that starts next."""
    return quiet_bound + trivial_run_seconds(binary)


def retried(binary, run):
    """Makes the run `run(allowance)`, with `allowance` the wall time (seconds)
    of a trivial run of `binary` just before it; `run` gives (whether its wall
    times were within their bounds with that allowance, anything). A run not
    within them is made once more, after a new trivial run. Gives anything of
    the last run."""
    for _ in range(2):
        timely, result = run(trivial_run_seconds(binary))
        if timely:
            break
    return result


def within(binary, quiet_bound, run):
    """Makes the run `run()`, which gives (its wall time in seconds, anything),
    with the bound `quiet_bound` plus the wall time of a trivial run of `binary`
    just before it, and once more when it is not within it. Gives (seconds,
    bound, anything) of the last run."""
    def bounded(allowance):
        secs, result = run()
        return secs < quiet_bound + allowance, (secs, quiet_bound + allowance, result)
    return retried(binary, bounded)
