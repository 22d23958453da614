#!/usr/bin/env python3
"""Runs whose standard output is a pipe that nobody reads: the time limit holds
all the same. Each run has -t 1 and ends within 2.5 s wall (the limit, its
margin of 0.5 s, the start-up; on a loaded machine plus what a trivial run
takes, walltime.py), in every mode, while it traces, while it prints
its proof (the search over, the limit no longer enforced) and after SIGTERM;
it tells the cut on the standard error and ends with 1, whatever its result
(a proof or a saturated set included), or with 2 and no word after a second
SIGTERM, leaves no process behind, and what it wrote before the block is the
start of what the same run writes to a reader that reads; so does a portfolio
run whose slice is stopped inside its blocked write. A proof printed to
a slow reader that keeps reading is printed whole, and so is one printed to a
reader that is busy for longer than the slice that found it, in every
portfolio mode: a slice's report may block until the run's limit. And the
same with the standard error held too, on the output's pipe or on one of its
own, with more or less room left in the pipes than the cut's line needs, in
every mode, casc_ltb's log included (also held from the start, before the
batch's limits are read): the line is told at most once per run, and a
write of it that the pipe does not take at once is given up, never waited for.

Usage: blocked_output.py TOLMARA PROBLEMS_DIR
The fixtures are Problems/LCL010-1.p of PROBLEMS_DIR (no proof in the first
slices, much output with --show_new on), Problems/MGT004-1.p (a proof of 10 kB
in a few milliseconds, printed into a pipe of 4 kB) and Problems/PUZ018-2.p (in
mode casc_sat a saturated set of 9 kB, as quickly, and clauses of 2 kB in mode
clausify); casc_ltb runs a batch of
the theory and unprovable.p of tests/batch (a log of several kB in a second)."""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import procs
import readers
import walltime

BATCH_FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "batch")
BATCH = """division.category LTB.MZR
training_directory training
% SZS start BatchConfiguration
limit.time.problem.wc 1
% SZS end BatchConfiguration
% SZS start BatchIncludes
include('theory.ax').
% SZS end BatchIncludes
% SZS start BatchProblems
{}
% SZS end BatchProblems
"""
# A problem file that is not there: its problem process, and at the batch's
# end the driver, say so on the standard error, and the batch ends with 4.
UNREAD = "missing.p out/missing.out"

TRACING = "Problems/LCL010-1.p"
PROVABLE = "Problems/MGT004-1.p"
SATISFIABLE = "Problems/PUZ018-2.p"
WALL = 2.5
SLICE = "slice"
OUT, ONE, OWN, ERR = ("the standard output", "both streams on one pipe", "each stream on a pipe of its own",
                      "the standard error")
CUT = "Output cut: the standard output was blocked past the time limit"
# Busy longer than the first slice on PROVABLE and its margin, in every mode.
BUSY_S = 3
F_SETPIPE_SZ = getattr(fcntl, "F_SETPIPE_SZ", 1031)
# Texts that depend on the clock or the process: their numbers are not compared.
VARYING = re.compile(r"^(% remaining time: |% \(\d+\)|.*in time |.*Time elapsed|.*Memory used)")

failures = []


def check(cond, what, detail=""):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if detail:
            print(detail)


def read_all(fd):
    data = b""
    while True:
        chunk = os.read(fd, 65536)
        if not chunk:
            return data
        data += chunk


def slices_of(pid):
    """The children of a portfolio parent: its running slice."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def blocked_run(binary, cwd, args, pipe_size, signals, allowance, streams=OUT, room=None):
    """(exit value or None, seconds, what was written, processes left, the
    standard error) of a run whose standard output nobody reads; signals:
    (seconds after the start, signal) to the run's process group, or
    (seconds, signal, SLICE) to the portfolio's running slice alone, each
    `allowance` later on a loaded machine, where the run gets under way later.
    The run's processes have 0.2 s and `allowance` to go after its end.
    streams: OUT, the standard error is read; ONE, both streams on one pipe;
    OWN, each on a pipe of its own that nobody reads (then of one page, with
    room bytes left free, readers.held_pipe); ERR, only the standard error so,
    the standard output is read."""
    if streams == ERR:
        r = tempfile.TemporaryFile()
        w = r.fileno()
        err_r, err = readers.held_pipe(room)
    elif streams == OUT:
        r, w = os.pipe()
        if pipe_size:
            fcntl.fcntl(w, F_SETPIPE_SZ, pipe_size)
        err = tempfile.TemporaryFile()
    else:
        r, w = readers.held_pipe(room)
        if streams == ONE:
            err = w
        else:
            err_r, err = readers.held_pipe(room)
    start = time.time()
    proc = subprocess.Popen([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=w,
                            stderr=err, start_new_session=True)
    if streams != ERR:
        os.close(w)
    if streams in (OWN, ERR):
        os.close(err)
    sent = []
    for at, sig, *whom in signals:
        delay = start + at + allowance - time.time()
        if delay > 0:
            time.sleep(delay)
        try:
            if whom:
                for kid in slices_of(proc.pid):
                    os.kill(kid, sig)
            else:
                # To the process group, as timeout(1) sends it.
                os.killpg(proc.pid, sig)
        except OSError:
            pass
        sent.append(time.time() - start)
    try:
        rc = proc.wait(10)
    except subprocess.TimeoutExpired:
        rc = None
    secs = time.time() - start
    # A child of the run is ended with it.
    left = sorted(procs.group(proc.pid))
    until = time.time() + 0.2 + allowance
    while left and time.time() < until:
        time.sleep(0.01)
        left = sorted(procs.group(proc.pid))
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except OSError:
        pass
    if rc is None:
        proc.wait()
    if streams == ERR:
        r.seek(0)
        return rc, secs, sent, r.read(), left, readers.read_held(err_r).decode("utf-8", "replace")
    if streams != OUT:
        # Both streams together, or each of its own pipe.
        data = readers.read_held(r)
        text = data if streams == ONE else readers.read_held(err_r)
        return rc, secs, sent, data, left, text.decode("utf-8", "replace")
    data = read_all(r)
    os.close(r)
    err.seek(0)
    return rc, secs, sent, data, left, err.read().decode("utf-8", "replace")


def normal_run(binary, cwd, args):
    # Runs at -t 60 may take their whole limit and margin on a loaded machine.
    proc = subprocess.run([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=90)
    return proc.returncode, proc.stdout


def comparable(data):
    """The text with the varying numbers masked and without the notice of a
    SIGTERM, which a run that is not signalled does not print."""
    lines = data.decode("utf-8", "replace").split("\n")
    return "\n".join(re.sub(r"\d+", "N", l) if VARYING.match(l) else l for l in lines
                     if not l.startswith("Aborted by signal SIGTERM on "))


def slow_reader_gets_the_whole_proof(binary, cwd, normal):
    """A reader that takes 512 bytes every 10 ms: the proof ends well within the limit."""
    rc, data, _ = readers.busy_read([binary, "-t", "1", PROVABLE], 0, chunk=512, pause_s=0.01, cwd=cwd)
    check(rc == 0, "slow reader: exit value %s, expected 0" % rc)
    check(comparable(data) == comparable(normal), "slow reader: the whole proof, as a reader that keeps up gets it",
          data.decode("utf-8", "replace")[-400:])


def busy_reader_gets_the_whole_proof(binary, cwd):
    """A reader busy BUSY_S s and then reading all, in each mode at -t 60: the
    whole proof, the run's last line after it and exit value 0. The runs wait
    side by side."""
    modes = [("default", ["--szs_output", "on"]), ("casc", ["--mode", "casc"]), ("casc_sat", ["--mode", "casc_sat"])]
    got = {}

    def run(name, mode_args):
        args = mode_args + ["-t", "60", PROVABLE]
        rc, data, err = readers.busy_read([binary] + args, BUSY_S, cwd=cwd)
        got[name] = (rc, data, err, normal_run(binary, cwd, args)[1])

    threads = [threading.Thread(target=run, args=m) for m in modes]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    # A portfolio's first slices last a few tenths of a second of wall time: on a
    # loaded machine they may all end before their proof and a slice that cannot
    # prove the problem takes the rest. Such a mode is run once more, alone.
    for name, mode_args in modes:
        if any(b"% SZS output end" not in out for out in (got[name][1], got[name][3])):
            run(name, mode_args)
    for name, _ in modes:
        rc, data, err, whole = got[name]
        check(rc == 0, "busy reader, %s: exit value %s, expected 0" % (name, rc), err)
        check(CUT not in err, "busy reader, %s: no cut told" % name, err)
        # A slice's search may take another way in another run (the limited-resource
        # loop reads the clock): the proof is whole when it ends and the run ends after it.
        text, full = data.decode("utf-8", "replace"), whole.decode("utf-8", "replace")
        last = [re.sub(r"\d+(\.\d+)?", "N", t.rstrip("\n").rsplit("\n", 1)[-1]) for t in (text, full)]
        check(len(data) > 4096 and "% SZS output end" in text and last[0] == last[1],
              "busy reader, %s: the whole proof and the run's last line %r, as a reader that keeps up gets them"
              " (%d bytes, %d read at once)" % (name, last[1], len(data), len(whole)), text[-400:])


# The cut's line takes 65 bytes: a pipe with 40 left cannot take it, one with 100 can.
HELD = [
    # mode, arguments (None: the batch), the streams held, the room left in their pipes
    ("default", ["-t", "1", PROVABLE], ONE, 0),
    ("default", ["-t", "1", PROVABLE], ONE, 40),
    ("default", ["-t", "1", PROVABLE], ONE, 100),
    ("default", ["-t", "1", PROVABLE], OWN, 0),
    ("default", ["-t", "1", PROVABLE], OWN, 40),
    ("clausify", ["--mode", "clausify", "-t", "1", SATISFIABLE], ONE, 0),
    ("clausify", ["--mode", "clausify", "-t", "1", SATISFIABLE], OWN, 40),
    ("casc", ["--mode", "casc", "-t", "1", PROVABLE], ONE, 0),
    ("casc", ["--mode", "casc", "-t", "1", PROVABLE], ONE, 40),
    ("casc", ["--mode", "casc", "-t", "1", PROVABLE], ONE, 100),
    ("casc", ["--mode", "casc", "-t", "1", PROVABLE], OWN, 40),
    ("casc_sat", ["--mode", "casc_sat", "-t", "1", SATISFIABLE], ONE, 0),
    ("casc_sat", ["--mode", "casc_sat", "-t", "1", SATISFIABLE], ONE, 40),
    ("casc_sat", ["--mode", "casc_sat", "-t", "1", SATISFIABLE], OWN, 40),
    # The batch's first lines come before its limits are read.
    ("casc_ltb", None, ONE, 0),
    ("casc_ltb", None, ONE, 400),
    ("casc_ltb", None, ONE, 2000),
    ("casc_ltb", None, OWN, 400),
    ("casc_ltb", None, OUT, 400),
    ("casc_ltb", UNREAD, ERR, 0),
    ("casc_ltb", UNREAD, ERR, 40),
]


def held_streams(binary, cwd, batch_folder):
    """Each row of HELD ends within the wall limit, by the cut with exit value
    1 (in casc_ltb by the end of the batch, whose driver dropped its log; a
    batch whose problem was not read with 4), no process left, and the cut
    told at most once, and once when the standard error is read."""
    for mode, args, streams, room in HELD:
        name = "%s, %s held, %d bytes left" % (mode, streams, room)
        run_cwd = cwd if isinstance(args, list) else batch_folder
        run_args = args if isinstance(args, list) else ["--mode", "casc_ltb",
                                                         "unread.txt" if args == UNREAD else "batch.txt"]
        want = 4 if args == UNREAD else 1

        def run(allowance):
            res = blocked_run(binary, run_cwd, run_args, 4096, [], allowance, streams, room)
            return res[1] < WALL + allowance, (allowance,) + res

        allowance, rc, secs, _, data, left, err = walltime.retried(binary, run)
        check(rc == want, "%s: exit value %s, expected %d" % (name, rc, want), err[-400:])
        check(secs < WALL + allowance, "%s: ended after %.2f s, expected less than %.2f s"
              % (name, secs, WALL + allowance))
        check(not left, "%s: processes %s left behind" % (name, left))
        told = err.splitlines().count(CUT)
        check(told <= 1, "%s: the cut told %d times" % (name, told), err[-400:])
        if streams == OUT:
            check(told == 1, "%s: the cut told" % name, err[-400:])


def main():
    binary, cwd = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        latex = os.path.join(tmp, "proof.tex")
        tracing = ["-t", "1", "--show_new", "on", TRACING]
        # name, arguments, pipe size (None: the system's), signals, exit value,
        # seconds from the last signal to the end (None: only the wall limit)
        cases = [
            ("default, tracing", tracing, None, [], 1, None),
            ("default, proof", ["-t", "1", PROVABLE], 4096, [], 1, None),
            ("default, proof with LaTeX output", ["-t", "1", "--latex_output", latex, PROVABLE], 4096, [], 1,
             None),
            ("casc, tracing", ["--mode", "casc"] + tracing, None, [], 1, None),
            ("casc, proof", ["--mode", "casc", "-t", "1", PROVABLE], 4096, [], 1, None),
            ("casc_sat, tracing", ["--mode", "casc_sat"] + tracing, None, [], 1, None),
            ("casc_sat, saturated set", ["--mode", "casc_sat", "-t", "1", SATISFIABLE], 4096, [], 1, None),
            # The notice of the first SIGTERM cannot be written: the run ends by the margin.
            ("default, SIGTERM", tracing, None, [(0.3, signal.SIGTERM)], 1, 1.1),
            # The second ends it at once: no limit cut it.
            ("default, two SIGTERMs", tracing, None, [(0.3, signal.SIGTERM), (0.4, signal.SIGTERM)], 2, 0.45),
            ("casc, SIGTERM", ["--mode", "casc"] + tracing, None, [(0.3, signal.SIGTERM)], 1, 1.1),
            ("casc, two SIGTERMs", ["--mode", "casc"] + tracing, None,
             [(0.3, signal.SIGTERM), (0.4, signal.SIGTERM)], 2, 0.45),
            # Stopped inside its blocked write, the slice cannot end itself: the
            # parent kills it by the margin and tells the cut.
            ("casc, tracing, the slice stopped in its write", ["--mode", "casc"] + tracing, None,
             [(0.3, signal.SIGSTOP, SLICE)], 1, None),
            ("casc_sat, tracing, the slice stopped in its write", ["--mode", "casc_sat"] + tracing, None,
             [(0.3, signal.SIGSTOP, SLICE)], 1, None),
        ]
        normals = {}
        for name, args, pipe_size, signals, want_rc, after in cases:
            def run(allowance):
                res = blocked_run(binary, cwd, args, pipe_size, signals, allowance)
                secs, sent = res[1], res[2]
                timely = secs < WALL + allowance and (after is None or not sent or secs - sent[-1] < after + allowance)
                return timely, (allowance,) + res

            allowance, rc, secs, sent, data, left, err = walltime.retried(binary, run)
            check(rc == want_rc, "%s: exit value %s, expected %d" % (name, rc, want_rc))
            told = err.splitlines().count(CUT)
            check(told == (1 if want_rc == 1 else 0), "%s: the cut told %d times on the standard error, expected %d"
                  % (name, told, 1 if want_rc == 1 else 0), err)
            check(secs < WALL + allowance, "%s: ended after %.2f s, expected less than %.2f s"
                  % (name, secs, WALL + allowance))
            if after is not None and sent:
                check(secs - sent[-1] < after + allowance,
                      "%s: ended %.2f s after the last signal, expected less than %.2f s"
                      % (name, secs - sent[-1], after + allowance))
            check(not left, "%s: processes %s left behind" % (name, left))
            check(len(data) > 0, "%s: wrote something before the block" % name)
            key = tuple(a for a in args if a != latex)
            if key not in normals:
                normals[key] = normal_run(binary, cwd, args)[1]
            got, full = comparable(data), comparable(normals[key])
            check(full.startswith(got), "%s: what was written is the start of the output read whole" % name,
                  "written (end): %r\nread whole at that point: %r"
                  % (got[-300:], full[max(0, len(got) - 300):len(got)]))
            # An output that fits into the pipe never blocks: the case would test nothing.
            check(len(got) < len(full), "%s: the output was cut by the block (%d bytes written, %d read whole)"
                  % (name, len(data), len(normals[key])))
        slow_reader_gets_the_whole_proof(binary, cwd, normals[("-t", "1", PROVABLE)])
        busy_reader_gets_the_whole_proof(binary, cwd)
        batch_folder = os.path.join(tmp, "batch")
        os.makedirs(os.path.join(batch_folder, "out"))
        for fixture in ("theory.ax", "unprovable.p"):
            shutil.copy(os.path.join(BATCH_FIXTURES, fixture), batch_folder)
        with open(os.path.join(batch_folder, "batch.txt"), "w") as f:
            f.write(BATCH.format("unprovable.p out/unprovable.out"))
        with open(os.path.join(batch_folder, "unread.txt"), "w") as f:
            f.write(BATCH.format(UNREAD))
        held_streams(binary, cwd, batch_folder)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
