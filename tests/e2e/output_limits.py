#!/usr/bin/env python3
"""The modes that write a long text in one output section end at their time
limit as every mode does, within the limit and its margin of half a second
(plus the wall time of a trivial run, walltime.py), and no reader takes a text
the limit cut for a whole one. A table over modes and limits:

- without a limit the text is whole: the grounding mode's DIMACS text states
  as many clauses as it holds and minisat finds it unsatisfiable, as the
  problem is; the clausify mode's clauses read back, all of them;
- a limit that falls before the text: the report alone ("Time limit exceeded"
  in the grounding mode, "Time limit reached!" in the others), naming the
  phase the run was in (grounding, parsing);
- a limit that falls while the text is written: the text ends with the
  report, a line that minisat and the program's own TPTP reader refuse,
  naming the phase "Output".

The limits are placed by the time the whole run takes here and now (the first
byte of the text, its last one); a run that does not land where its row meant
is made again once with its limits placed anew. The problems are made here: the
ground instances of one clause over 36 constants, and 300000 clauses to
clausify, large enough that writing the text takes about as long as all before it.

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


def limited_row(binary, mode, problem, out_path, row, first, end):
    """One run with the limit of `row` placed by `first` and `end` (seconds):
    a list of failures (empty when the run did what its row says)."""
    if row == "before the text":
        # The report falls due a tenth of a second past the limit.
        limit_ds = max(1, int(first * 10 / 2) - 1)
    else:
        # Due early in the writing, so that the rest of it takes longer than the margin.
        limit_ds = max(1, round((first + min(0.2, (end - first) / 3)) * 10) - 1)
    bound = walltime.bound(binary, limit_ds / 10 + MARGIN_S)
    rc, secs, _ = timed_run(binary, mode.args + ["-t", "%dd" % limit_ds, problem], out_path)
    what = "%s, %s (-t %dd, the text from %.2f s to %.2f s)" % (mode.name, row, limit_ds, first, end)
    failures = []
    if secs >= bound:
        failures.append("%s: ended after %.2f s, bound %.2f s" % (what, secs, bound))
    if rc != 1:
        failures.append("%s: exit value %d, not 1" % (what, rc))
    head, tail = head_and_tail(out_path)
    if row == "before the text":
        if not head.startswith(mode.report + "\n"):
            failures.append("%s: %r is not the report alone" % (what, head[:200]))
        if phase(tail) != mode.before_text_phase:
            failures.append("%s: phase %r, not %r" % (what, phase(tail), mode.before_text_phase))
        if not failures:
            print("%s: ended after %.2f s, bound %.2f s" % (what, secs, bound))
        return failures
    if not mode.text_begun(head):
        failures.append("%s: the text had not begun: %r" % (what, head[:200]))
        return failures
    if ("\n" + mode.report + "\n") not in tail:
        failures.append("%s: the text does not end with the report: %r" % (what, tail[-600:]))
    if phase(tail) != "Output":
        failures.append("%s: phase %r, not 'Output'" % (what, phase(tail)))
    refused = mode.refused(binary, out_path)
    if refused:
        failures.append("%s: %s" % (what, refused))
    if not failures:
        print("%s: ended after %.2f s, bound %.2f s" % (what, secs, bound))
    return failures


def main():
    binary = sys.argv[1]
    failures = []
    cases = failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        out_path = os.path.join(tmp, "out.txt")
        for mode in (Grounding(), Clausify()):
            problem = mode.make(tmp)
            cases += 1
            fault, first, end = whole_run(binary, mode, problem, out_path)
            if fault:
                failures.append("%s without a limit: %s" % (mode.name, fault))
                failed += 1
                continue
            for row in mode.rows:
                cases += 1
                row_failures = limited_row(binary, mode, problem, out_path, row, first, end)
                if row_failures:
                    # Once more, the limits placed by the machine's pace now.
                    fault, first, end = whole_run(binary, mode, problem, out_path)
                    row_failures = [fault] if fault else limited_row(binary, mode, problem, out_path, row,
                                                                     first, end)
                failures.extend(row_failures)
                failed += 1 if row_failures else 0
            os.unlink(problem)
    for f in failures:
        print("FAILED:", f)
    print("%d of %d cases failed" % (failed, cases) if failures else "all %d cases passed" % cases)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
