#!/usr/bin/env python3
"""The modes that write a long text in one output section end at their time
limit as every mode does, within the limit and its margin of half a second
(plus the wall time of a trivial run, walltime.py), and no reader takes a text
the limit cut for a whole one. For the grounding mode (its DIMACS text) and
the clausify mode (its clauses), a run without a limit and runs under limits
that fall before the text, early in its writing and halfway through it, placed
by the pace of the run without a limit here and now. Each run is judged by
what its output shows:

- the whole text (a run without a limit, or one done before its limit): the
  DIMACS text states as many clauses as it holds and minisat finds it
  unsatisfiable, as the problem is; all the clauses are printed;
- the report alone ("Time limit exceeded" in the grounding mode, "Time limit
  reached!" in the others), naming the phase the run was in (the grounding;
  for the clausify mode one before its output);
- the text cut by the report, a line that minisat and the program's own TPTP
  reader refuse, naming the phase "Output".

The grounding's limits must show both endings and the clausify mode's the cut
text; when a mode's limits miss an ending (a loaded machine writes the text later,
or faster, than the run without a limit did), the next limit is placed by the run
before it: inside the text of that loaded run itself, or later in proportion when
its text had not begun by its limit; a mode whose runs fail or
still miss an ending is run once more, its limits placed anew. The problems are made here: the ground instances of one clause
over 36 constants, and the 2^19 clauses of a disjunction of conjunctions, large
enough that writing the text takes about as long as all before it, or longer.

Usage: output_limits.py TOLMARA"""
import os
import re
import subprocess
import sys
import tempfile
import time

import walltime

MARGIN_S = 0.5


def grounding_problem(path):
    """Unsatisfiable: q follows from every p(ci); 36^4 ground instances."""
    with open(path, "w") as f:
        for i in range(36):
            f.write("cnf(c%d, axiom, p(c%d)).\n" % (i, i))
        f.write("cnf(big, axiom, ~p(X0) | ~p(X1) | ~p(X2) | ~p(X3) | q).\n")
        f.write("cnf(z, axiom, ~q).\n")


# Without naming, the disjunction of N conjunctions clausifies into 2^N clauses.
N = 19
CLAUSES = 2 ** N + N


def clausify_problem(path):
    with open(path, "w") as f:
        f.write("fof(f, axiom, ![X]: (%s)).\n" % " | ".join("(p%d(X) & q%d(X))" % (i, i) for i in range(N)))
        f.write("fof(g, axiom, ![X]: (%s)).\n" % " & ".join("(~p%d(X) | ~q%d(X))" % (i, i) for i in range(N)))


def timed_run(binary, args, out_path):
    """Runs tolmara with its output into `out_path`: (exit value, wall seconds,
    seconds to the first byte of the output or None)."""
    start = time.monotonic()
    first = None
    with open(out_path, "wb") as out:
        proc = subprocess.Popen([binary] + args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        while True:
            chunk = proc.stdout.read(1 << 16)
            if not chunk:
                break
            if first is None:
                first = time.monotonic() - start
            out.write(chunk)
        proc.stdout.close()
        rc = proc.wait()
    return rc, time.monotonic() - start, first


def head_and_tail(path, size=4000):
    with open(path, "rb") as f:
        head = f.read(size).decode("utf-8", "replace")
        f.seek(0, os.SEEK_END)
        f.seek(max(0, f.tell() - size))
        tail = f.read().decode("utf-8", "replace")
    return head, tail


def phase(tail):
    m = re.search(r"\nTermination phase: ([^\n]*)\n", tail)
    return m.group(1) if m else None


def minisat(path):
    return subprocess.run(["minisat", "-verb=0", path], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode


class Mode:
    """A row group: the mode's options, its problem, the start of its text and
    its report's first line."""

    def __init__(self, name, args, write_problem, text_start, report, rows, before_text_phase=None):
        self.name = name
        self.args = args
        self.write_problem = write_problem
        self.text_start = text_start
        self.report = report
        self.rows = rows
        self.before_text_phase = before_text_phase

    def make(self, tmp):
        path = os.path.join(tmp, self.name + ".p")
        self.write_problem(path)
        return path

    def text_begun(self, head):
        return head.startswith(self.text_start)


class Grounding(Mode):
    def __init__(self):
        super().__init__("grounding", ["--mode", "grounding"], grounding_problem, "p cnf ", "Time limit exceeded",
                         ("before the text", "while the text is written"), "Grounding")

    @staticmethod
    def whole(out_path):
        """A failure message, or None when the text is whole and unsatisfiable."""
        with open(out_path, "rb") as f:
            header = f.readline().split()
            clauses = sum(1 for line in f if line.rstrip().endswith(b" 0"))
        if header[:2] != [b"p", b"cnf"] or int(header[3]) != clauses:
            return "the header %r states another count than the %d clauses" % (header, clauses)
        rc = minisat(out_path)
        return None if rc == 20 else "minisat ended with %d, not 20 (unsatisfiable)" % rc

    @staticmethod
    def refused(binary, out_path):
        rc = minisat(out_path)
        return None if rc == 3 else "minisat ended with %d, not 3 (parse error)" % rc


class Clausify(Mode):
    def __init__(self):
        super().__init__("clausify", ["--mode", "clausify", "--naming", "0"], clausify_problem, "cnf(",
                         "Time limit reached!", ("while the text is written",))

    @staticmethod
    def whole(out_path):
        with open(out_path, "rb") as f:
            units = sum(1 for line in f if line.startswith(b"cnf("))
        if units != CLAUSES:
            return "%d clauses printed, not %d" % (units, CLAUSES)
        return None

    @staticmethod
    def refused(binary, out_path):
        """The text from its last unit on (all units before it are whole ones:
        reading them all would take long) is refused by the program's reader."""
        _, tail = head_and_tail(out_path, 1 << 16)
        piece = tail[tail.rindex("\ncnf(") + 1:]
        p = subprocess.run([binary, "--mode", "output", "-t", "0"], input=piece.encode(),
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        out = p.stdout.decode("utf-8", "replace")
        if p.returncode != 4 or " expected at line " not in out:
            return "the program read the cut text back (exit value %d): %s" % (p.returncode, out[-300:])
        return None


def whole_run(binary, mode, problem, out_path):
    """The run without a limit: (failure or None, first byte, end) in seconds."""
    rc, secs, first = timed_run(binary, mode.args + ["-t", "0", problem], out_path)
    head, tail = head_and_tail(out_path)
    if first is None or not mode.text_begun(head):
        return "no text: " + head[:300], 0, secs
    if "Time limit" in tail:
        return "a time-out without a limit: " + tail[-300:], first, secs
    return mode.whole(out_path), first, secs


def limited_run(binary, mode, problem, out_path, limit_ds, first, end):
    """One run under the limit `limit_ds` (deciseconds): (what the output shows:
    "before the text", "while the text is written" or "whole", the failures, and the
    run's own pace: the seconds to its first byte and to its end)."""
    bound = walltime.bound(binary, limit_ds / 10 + MARGIN_S)
    rc, secs, own_first = timed_run(binary, mode.args + ["-t", "%dd" % limit_ds, problem], out_path)
    head, tail = head_and_tail(out_path)
    if not mode.text_begun(head):
        shown = "before the text"
    elif ("\n" + mode.report + "\n") in tail:
        shown = "while the text is written"
    else:
        shown = "whole"
    what = "%s, -t %dd, %s (the text from %.2f s to %.2f s without a limit)" % (mode.name, limit_ds, shown,
                                                                               first, end)
    failures = []
    if secs >= bound:
        failures.append("%s: ended after %.2f s, bound %.2f s" % (what, secs, bound))
    if shown == "before the text":
        if rc != 1:
            failures.append("%s: exit value %d, not 1" % (what, rc))
        if not head.startswith(mode.report + "\n"):
            failures.append("%s: %r is not the report alone" % (what, head[:200]))
        named = phase(tail)
        if named != mode.before_text_phase and (mode.before_text_phase or named in (None, "Output")):
            failures.append("%s: phase %r, not %r" % (what, named, mode.before_text_phase or "one before the text"))
    elif shown == "while the text is written":
        if rc != 1:
            failures.append("%s: exit value %d, not 1" % (what, rc))
        if phase(tail) != "Output":
            failures.append("%s: phase %r, not 'Output'" % (what, phase(tail)))
        refused = mode.refused(binary, out_path)
        if refused:
            failures.append("%s: %s" % (what, refused))
    else:
        # Done before the limit: the whole text.
        fault = mode.whole(out_path)
        if fault:
            failures.append("%s: %s" % (what, fault))
    if not failures:
        print("%s: ended after %.2f s, bound %.2f s" % (what, secs, bound))
    return shown, failures, (own_first, secs)


def limits(first, end):
    """Deciseconds of the limits placed by the pace of a run without one: the
    report falls due a tenth of a second past the limit, halfway to the text,
    early in its writing (the rest of which takes longer than the margin) and
    halfway through it."""
    dues = (first / 2, first + min(0.2, (end - first) / 3), (first + end) / 2)
    return sorted({max(1, round(due * 10) - 1) for due in dues})


def placed(row, first, end):
    """The limit in deciseconds whose report falls due a tenth of a second past it, halfway
    to the text (the row "before the text") or halfway through it."""
    due = first / 2 if row == "before the text" else (first + end) / 2
    return max(1, round(due * 10) - 1)


# The runs a mode may add to its first ones to show the endings they missed.
PLACED_AGAIN = 4


def mode_rows(binary, mode, problem, out_path):
    """The runs of one mode: (their failures, whether each ending the mode
    shows was seen). A loaded machine may write the text later or faster than the run
    without a limit did: when the first limits miss an ending, the next limit is placed by
    the pace of the run before it: its own text's window for one that wrote the whole text,
    the window made later in proportion for one whose text had not begun by its limit."""
    fault, first, end = whole_run(binary, mode, problem, out_path)
    if fault:
        return ["%s without a limit: %s" % (mode.name, fault)], True
    failures, shown = [], set()
    todo = limits(first, end)
    again = 0
    while todo:
        limit_ds = todo.pop(0)
        seen, row_failures, (own_first, own_end) = limited_run(binary, mode, problem, out_path, limit_ds,
                                                                first, end)
        shown.add(seen)
        failures += row_failures
        missing = [row for row in mode.rows if row not in shown]
        if todo or not missing or again == PLACED_AGAIN:
            continue
        again += 1
        if seen == "whole":
            first, end = own_first, own_end
        elif seen == "before the text":
            # The text began after the report: the machine is slower by at least that much
            # (the window twice as late at the least, so that a few runs reach it).
            slower = max(2.0, (limit_ds / 10 + 0.1) / max(first, 0.01))
            first, end = first * slower, end * slower
        todo.append(placed(missing[0], first, end))
    return failures, set(mode.rows) <= shown


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        out_path = os.path.join(tmp, "out.txt")
        for mode in (Grounding(), Clausify()):
            problem = mode.make(tmp)
            mode_failures, covered = mode_rows(binary, mode, problem, out_path)
            if mode_failures or not covered:
                # Once more, the limits placed by the machine's pace now.
                mode_failures, covered = mode_rows(binary, mode, problem, out_path)
            if not covered:
                mode_failures.append("%s: the limits did not fall %s" % (mode.name, " and ".join(mode.rows)))
            failures += mode_failures
            os.unlink(problem)
    for f in failures:
        print("FAILED:", f)
    print("%d failures" % len(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
