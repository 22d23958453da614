#!/usr/bin/env python3
"""Process-level cases of mode casc: each slice runs in its own child under its
slice time, a slice that runs out or is killed only moves the schedule on, the
run ends with Timeout when its time is used, an interrupt of the process
group ends it with SZS status User and exit value 3, no child outlives a
parent that is killed or ended by a signal, and a slice that is stopped in its
search (in casc and casc_sat) holds the run only until the run's limit plus the
margin, which then ends as at its limit, with SZS status Timeout.

Usage: casc_processes.py TOLMARA PROBLEMS_DIR
The problem is Problems/SET090-6.p of PROBLEMS_DIR (status Unknown: no slice
proves it in a few seconds)."""
import os
import re
import signal
import subprocess
import sys
import threading
import time

import procs
import walltime

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

PROBLEM = "Problems/SET090-6.p"
NAME = "SET090-6"
REMAINING = re.compile(r"^% remaining time: (\d+) next slice time: (\d+)$")
CHILD = re.compile(r"^((dis|lrs|ott|ins|fmb)[+-]\d+_\S+) on " + re.escape(NAME) + "$")
TIMED_OUT = re.compile(r"^% \((\d+)\)Time limit reached!$")

failures = []


def check(cond, what, out=None):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if out is not None:
            print("\n".join(out[-60:]))


class Run:
    """tolmara in a process group of its own, its output collected line by line."""

    def __init__(self, binary, cwd, args):
        self.proc = subprocess.Popen([binary] + args, cwd=cwd, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.lines = []
        self.reader = threading.Thread(target=self._read)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def wait_for(self, pattern, count=1, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if sum(1 for l in list(self.lines) if pattern.search(l)) >= count:
                return True
            time.sleep(0.02)
        return False

    def children(self):
        path = "/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid)
        try:
            with open(path) as f:
                return [int(p) for p in f.read().split()]
        except OSError:
            return []

    def slice_child(self, what):
        """The children once a slice has started: one is expected."""
        check(self.wait_for(CHILD), what + ": a slice started", self.lines)
        kids = []
        end = time.time() + 5
        while not kids and time.time() < end:
            kids = self.children()
            time.sleep(0.01)
        check(len(kids) == 1, what + ": one child runs the slice", self.lines)
        return kids

    def finish(self, timeout=60):
        try:
            rc = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGKILL)
            rc = self.proc.wait()
        self.reader.join()
        return rc


def slices(lines):
    """(R, S, the child's entry or None, the pid of the child's time-out report or None) per slice."""
    res = []
    for i, line in enumerate(lines):
        m = REMAINING.match(line)
        if not m:
            continue
        child = CHILD.match(lines[i + 1]) if i + 1 < len(lines) else None
        pid = None
        for later in lines[i + 1:]:
            if REMAINING.match(later):
                break
            t = TIMED_OUT.match(later)
            if t:
                pid = int(t.group(1))
        res.append((int(m.group(1)), int(m.group(2)), child.group(1) if child else None, pid))
    return res


def slices_run_out_in_children(binary, cwd):
    run = Run(binary, cwd, ["--mode", "casc", "-t", "3", PROBLEM])
    rc = run.finish()
    out = run.lines
    check(rc == 1, "unprovable: exit value %d, expected 1" % rc, out)
    ss = slices(out)
    check(len(ss) >= 2, "unprovable: at least two slices", out)
    for r, s, child, pid in ss:
        check(child is not None, "unprovable: the child's line follows each remaining-time line", out)
        check(s <= r, "unprovable: a slice never exceeds the remaining time", out)
        check(pid is None or pid != run.proc.pid, "unprovable: a slice runs in a child, not the parent", out)
    pids = [pid for _, _, _, pid in ss if pid is not None]
    check(len(pids) == len(set(pids)), "unprovable: every slice has a child of its own", out)
    for (r, s, _, pid), (r2, _, _, _) in zip(ss, ss[1:]):
        if pid is not None:
            check(r2 <= r - s, "unprovable: after a slice that ran out, R falls by its slice (%d, %d, %d)"
                  % (r, s, r2), out)
    check(out[-2:] and re.match(r"^% Proof not found in time \d+\.\d+ s$", out[-2]) is not None,
          "unprovable: '% Proof not found in time' is the parent's last but one line", out)
    check(out[-1:] == ["% SZS status Timeout for " + NAME], "unprovable: Timeout is the last line", out)


def interrupt_ends_with_user(binary, cwd):
    run = Run(binary, cwd, ["--mode", "casc", "-t", "30", PROBLEM])
    started = run.wait_for(CHILD)
    check(started, "SIGINT: a slice started", run.lines)
    time.sleep(0.3)
    os.killpg(run.proc.pid, signal.SIGINT)
    rc = run.finish()
    out = run.lines
    check(rc == 3, "SIGINT: exit value %d, expected 3" % rc, out)
    check("% Terminated by SIGINT!" in out, "SIGINT: '% Terminated by SIGINT!'", out)
    check(status_line.own_line("\n".join(out)) == ("% SZS status User for " + NAME, "User"),
          "SIGINT: SZS status User", out)
    check(not any(l.startswith("% Proof not found") for l in out), "SIGINT: no 'Proof not found' line", out)


def killed_child_moves_the_schedule_on(binary, cwd):
    run = Run(binary, cwd, ["--mode", "casc", "-t", "4", PROBLEM])
    kids = run.slice_child("SIGKILL")
    if kids:
        os.kill(kids[0], signal.SIGKILL)
    rc = run.finish()
    out = run.lines
    check(rc == 1, "SIGKILL: exit value %d, expected 1" % rc, out)
    ss = slices(out)
    check(len(ss) >= 2, "SIGKILL: the next slice runs after the killed one", out)
    check(ss and ss[0][3] is None, "SIGKILL: the killed child printed no time-out report", out)
    check(out[-1:] == ["% SZS status Timeout for " + NAME], "SIGKILL: the run goes on to its Timeout", out)


LIMIT_S = 3  # the run's limit of the stopped-slice runs
MARGIN_S = 0.5  # Lib::Timer::LIMIT_MARGIN_MS
SLACK_S = 2.0  # start-up; a loaded machine adds what a trivial run takes (walltime.py)


def stopped_child_is_a_time_out(binary, cwd):
    """A slice stopped in its search (all it wrote is its strategy line, read
    at once) holds the run until the run's limit plus the margin; the parent
    then kills it and ends as at its limit, with its SZS status line: no cut."""
    for mode in ("casc", "casc_sat"):
        what = "SIGSTOP, %s" % mode
        allowance = walltime.trivial_run_seconds(binary)
        bound = LIMIT_S + MARGIN_S + SLACK_S + allowance
        run = Run(binary, cwd, ["--mode", mode, "-t", str(LIMIT_S), PROBLEM])
        start = time.time()
        kids = []
        # The slice that runs once its strategy line is out (a short one may
        # end meanwhile: then the next one).
        for count in range(1, 20):
            if not run.wait_for(CHILD, count, timeout=LIMIT_S) or time.time() > start + LIMIT_S / 2 + allowance:
                break
            # Past the end of the strategy line's write: the slice is searching.
            time.sleep(0.1)
            current = run.children()
            for kid in current:
                os.kill(kid, signal.SIGSTOP)
            if current and procs.wait_stopped(current[0], 0.1):
                kids = current
                break
        check(len(kids) == 1, "%s: a searching slice was stopped" % what, run.lines)
        rc = run.finish(timeout=LIMIT_S + 30)
        took = time.time() - start
        out = run.lines
        check(took < bound, "%s: the run ended after %.1f s, expected less than %.1f s" % (what, took, bound), out)
        check(rc == 1, "%s: exit value %d, expected 1" % (what, rc), out)
        check(not any(l.startswith("Output cut:") for l in out), "%s: no cut told" % what, out)
        check(len(out) >= 2 and re.match(r"^% Proof not found in time \d+\.\d+ s$", out[-2]) is not None,
              "%s: '%% Proof not found in time' is the parent's last but one line" % what, out)
        check(out[-1:] == ["% SZS status Timeout for " + NAME], "%s: Timeout is the last line" % what, out)
        check(not [k for k in kids if procs.alive(k)], "%s: the stopped child was killed" % what, out)


# The signals that end the parent, sent in this order: each ending must take
# the running child with it within 0.2 s (and on a loaded machine what a
# trivial run takes, walltime.py).
PARENT_ENDINGS = [
    ("SIGKILL", [signal.SIGKILL], -signal.SIGKILL),
    ("SIGHUP", [signal.SIGHUP], 2),
    ("second SIGTERM", [signal.SIGTERM, signal.SIGTERM], 2),
]


def no_child_outlives_its_parent(binary, cwd):
    for what, signals, want_rc in PARENT_ENDINGS:
        allowance = walltime.trivial_run_seconds(binary)
        run = Run(binary, cwd, ["--mode", "casc", "-t", "30", PROBLEM])
        kids = run.slice_child(what)
        time.sleep(0.2)
        for i, sig in enumerate(signals):
            if i > 0:
                check(run.wait_for(re.compile("^Aborted by signal SIGTERM on ")),
                      what + ": the first SIGTERM's notice", run.lines)
            os.kill(run.proc.pid, sig)
        try:
            rc = run.proc.wait(10)
        except subprocess.TimeoutExpired:
            rc = None
        ended = time.time()
        survivors = kids
        while survivors and time.time() < ended + 0.2 + allowance:
            survivors = [k for k in kids if procs.alive(k)]
            time.sleep(0.005)
        check(rc == want_rc, "%s: the parent's exit value %s, expected %d" % (what, rc, want_rc), run.lines)
        check(not survivors, "%s: the child %s is alive %.1f s after its parent ended"
              % (what, survivors, 0.2 + allowance), run.lines)
        try:
            os.killpg(run.proc.pid, signal.SIGKILL)
        except OSError:
            pass
        run.finish()


def main():
    binary, cwd = sys.argv[1], sys.argv[2]
    slices_run_out_in_children(binary, cwd)
    interrupt_ends_with_user(binary, cwd)
    killed_child_moves_the_schedule_on(binary, cwd)
    stopped_child_is_a_time_out(binary, cwd)
    no_child_outlives_its_parent(binary, cwd)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
