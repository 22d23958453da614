#!/usr/bin/env python3
"""Runs of mode casc_ltb on batch files written into a temporary folder.

Usage: run_batch.py TOLMARA CASE, CASE one of
  shares     the problems' shares of an overall limit and a problem limit;
  run        a batch of two problems, one provable: the progress lines in order,
             the output file (SZS status and proof naming the file each axiom
             came from, no statistics), exit 0, no semaphore set left behind,
             and a warning for the incomplete batch after it;
  errors     each fault of a batch file is its user error, exit 4;
  learning   learning from a training solution marks the learned axioms;
  failure    a failing problem process (a missing problem file) gives up on
             its problem only, and the batch names it and exits 4;
  solutions  an output file that cannot take a proof (a directory, a FIFO, a
             device, a missing folder, one that takes no new file, a link
             into a missing folder, ...) is a user error naming it, exit 4,
             before any problem runs;
  files      a batch, include or problem file that is no regular file is
             refused, and so is its batch or its problem;
  reads      a batch, include or problem file whose reads fail (and a problem
             that includes such a file) is a user error naming it, and so its
             batch or its problem ends without an answer (the batch then
             names the problem and exits 4);
  lineends   CR before line ends and blanks after markers read as a clean
             batch file; a file without a complete batch is a user error;
  outlive    no process of a batch outlives its problem's limit plus the
             margin when a slice is stopped so that it never ends, alone or
             with a SIGTERM or a SIGKILL of the driver while it is stopped;
             nor its limit plus twice the margin when the problem process
             itself is stopped, alone (the batch goes on with the next
             problem) or with two SIGTERMs that end the driver;
  unwritten  a proof that its output file does not take (every write fails)
             is no solution: the batch names each such problem and ends with 4,
             and goes on with the next problem; the file holds what it held
             before, and nothing is left beside it;
  whole      a slice killed while it writes leaves no part of a proof under
             the output file's name; a link as the output file is written
             through to its target and kept;
  reader     a reader of the batch's standard output that is busy for a moment
             (a one-page pipe) loses no slice's lines: a slice's report may
             block until its problem's time, not only its own;
  numerals   a tff numeral beyond the numeral types (an integer, a negative
             one, a rational, a real) in the batch's theory, in a problem or
             in both is one constant, as in a run of the problem alone: each
             such problem is proved, and one with another numeral is not;
             also over two theory files, in the second batch of a file and in
             a training solution;
  typed      a typed theory that two batches include is read again as it was
             read first, each problem proved; and under learning, what a
             training solution declares (also one that cannot be parsed, and
             the solution a problem of the batch wrote) never changes how a
             problem is read: a problem that uses the symbol untyped, or
             declares it otherwise, is proved as without learning;
  held       a log that its reader holds (from the start, before the batch's
             limits are read, or from the second problem on; the standard
             error alone; both streams on one pipe) holds no problem past its
             time: the driver drops the log and goes on, the solution file of
             every problem that can be solved is written, the batch ends
             within its limit and the margin, with 1 for a dropped log, tells
             the cut at most once, and leaves no process behind;
  answer     a batch that asks for answers (output.required Answer) gets the
             answer of a question in its output file, once, after the status
             line and before the proof, and none in the log; a batch that
             does not ask, or a problem that is no question, gets none;
  lost       a log whose writes fail (its reader gone, the standard output
             closed, a file past the file size limit, /dev/full, a terminal
             hung up) is dropped:
             every problem is tried and each proof written, one line on the
             standard error says so, the batch ends with 1, no process of it
             ends by SIGPIPE and none is left behind;
  winner     when several slices prove a problem, the first to write its proof
             keeps the output file: no other slice replaces it, also when the
             writer is sent SIGTERM, and no slice of a problem (nor a slice
             whose problem process was killed) is alive when the next problem
             starts or the batch ends, nor is a file left beside an output file.
Every run is made in a process group of its own, which is killed when the run
ends, so that a failing run leaves no process behind. The fixtures (theory,
problems, training solutions) are beside this script.
"""
import errno
import fcntl
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The reader of process state, the busy reader and the wall-time bounds are
# shared with the end-to-end scripts beside it.
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import procs  # noqa: E402
import readers  # noqa: E402
import walltime  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import status_line  # noqa: E402

P = r"^% \(\d+,[0-9.]+\) "  # the progress-line prefix
# Include names that are not found are looked up under $TPTP, else under ".".
ENV = {k: v for k, v in os.environ.items() if k != "TPTP"}


def batch(config="limit.time.problem.wc 10", includes=("include('theory.ax').",),
          problems=("provable.p out/provable.out", "unprovable.p out/unprovable.out"),
          category="LTB.MZR", head=None):
    lines = head if head is not None else [
        "division.category " + category,
        "training_directory training",
        "% SZS start BatchConfiguration",
    ]
    lines += config.split("\n") if config else []
    lines += ["% SZS end BatchConfiguration", "% SZS start BatchIncludes"]
    lines += list(includes)
    lines += ["% SZS end BatchIncludes", "% SZS start BatchProblems"]
    lines += list(problems)
    lines += ["% SZS end BatchProblems"]
    return "\n".join(lines) + "\n"


def kill_group(pgid):
    try:
        os.killpg(pgid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass


def write_batch(folder, text, name="batch.txt"):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(text.encode() if isinstance(text, str) else text)


class Run:
    def __init__(self, binary, folder, text, extra=(), isolate_ipc=False, timeout=250, input_file="batch.txt",
                 preexec=None):
        if text is not None:
            write_batch(folder, text, input_file)
        cmd = [binary, "--mode", "casc_ltb"] + list(extra) + [input_file]
        self.semaphores = None
        if isolate_ipc and shutil.which("unshare") and shutil.which("ipcs"):
            # A private IPC namespace holds only the run's own semaphore sets,
            # so those left after it are exactly the ones it leaked.
            script = '"$@"; rc=$?; echo "@@ipcs" >&2; ipcs -s >&2; exit $rc'
            for prefix in (["unshare", "-i"], ["unshare", "-r", "-i"]):
                probe = subprocess.run(prefix + ["true"], capture_output=True)
                if probe.returncode == 0:
                    cmd = prefix + ["sh", "-c", script, "sh"] + cmd
                    break
        # Its own process group, killed at the end: a run whose processes hang
        # or outlive it leaves none behind. A loaded machine gets the wall time
        # of a trivial run more (walltime.py).
        timeout = walltime.bound(binary, timeout)
        proc = subprocess.Popen(cmd, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV,
                                stdin=subprocess.DEVNULL, start_new_session=True, preexec_fn=preexec)
        self.timed_out = False
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            kill_group(proc.pid)
            out, err = proc.communicate()
        finally:
            kill_group(proc.pid)
        self.rc = proc.returncode
        self.out = out.decode("utf-8", "replace")
        err = err.decode("utf-8", "replace")
        if "@@ipcs" in err:
            err, table = err.split("@@ipcs", 1)
            self.semaphores = [l for l in table.splitlines() if re.match(r"^0x[0-9a-f]+\s", l)]
        self.err = err

    def show(self):
        status = "timed out" if self.timed_out else "exit %d" % self.rc
        return "%s\n---- stdout ----\n%s\n---- stderr ----\n%s" % (status, self.out, self.err)


class Status:
    """A status line that in_order looks for: STATUS for NAME on one of the program's own lines,
    as scripts/status_line.py reads it: a casc_ltb progress line, or with @b solution the status
    line of a solution file. Never such a text inside a proof or a model."""

    def __init__(self, status, name, solution=False):
        self.status, self.name, self.solution = status, name, solution

    def matches(self, line):
        return status_line.line_status(line, batch=not self.solution) == (self.status, self.name)

    def __str__(self):
        return "%s status line %s for %s" % ("the solution's" if self.solution else "a progress", self.status,
                                            self.name)


def in_order(text, patterns):
    """The first pattern (a regular expression, or a Status, which only the program's own lines
    match) that does not match a line after the previous match, as text."""
    lines = list(status_line.placed_lines(text))
    pos = 0
    for pat in patterns:
        if isinstance(pat, Status):
            def found(line, own, pat=pat):
                return own and pat.matches(line)
        else:
            def found(line, own, rx=re.compile(pat)):
                return rx.search(line)
        while pos < len(lines) and not found(*lines[pos]):
            pos += 1
        if pos == len(lines):
            return str(pat)
        pos += 1
    return None


def ran(text):
    """Whether a problem of the batch began: a progress status line, its bounds included, of
    the program's own."""
    return any(status_line.line_status(line, batch=True) for line in status_line.own_lines(text))


def fixture_folder():
    folder = tempfile.mkdtemp(prefix="tolmara-batch-")
    for name in ("theory.ax", "provable.p", "unprovable.p", "learned.p", "conjecture.ax", "unending.p", "question.p"):
        shutil.copy(os.path.join(HERE, name), folder)
    shutil.copytree(os.path.join(HERE, "training"), os.path.join(folder, "training"))
    os.mkdir(os.path.join(folder, "out"))
    return folder


def work_folder(folder):
    """A fresh folder inside the fixtures' folder holding the theory and the provable problem."""
    work = tempfile.mkdtemp(dir=folder)
    for name in ("theory.ax", "provable.p"):
        shutil.copy(os.path.join(folder, name), work)
    return work


def case_run(binary, folder):
    # A batch that never ends is ignored after the complete one.
    # Text after a problem line's second word is ignored.
    text = batch(problems=["provable.p out/provable.out ignored", "unprovable.p out/unprovable.out"])
    text += "division.category LTB.MZR\n"
    r = Run(binary, folder, text, isolate_ipc=True)
    failures = []
    if r.rc != 0:
        failures.append("exit value %d, expected 0" % r.rc)
    missing = in_order(r.out, [
        P + "Starting Tolmara on the batch file $",
        P + r"read category LTB\.MZR$",
        P + r"time remaining for this batch \d+$",
        P + r"remaining batch time for this problem \d+$",
        P + r"problem termination time \d+$",
        r"^%$",
        Status("Started", "provable.p"),
        P + r"solver pid \d+$",
        P + r"Slices left: \d+$",
        P + r"Processes available: \d+$",
        P + r"slice pid \d+ slice: (dis|lrs|ott|ins)[+-]\d+_\S+_\d+ time: \d+(\.\d)?$",
        P + r"terminated slice pid \d+ \(success\)$",
        Status("Theorem", "provable.p"),
        r"^%$",
        Status("Ended", "provable.p"),
        Status("Started", "unprovable.p"),
        P + r"Proof not found in time [0-9.]+ s$",
        Status("GaveUp", "unprovable"),
        P + r"problem proof search terminated \(fail\)$",
        Status("GaveUp", "unprovable.p"),
        Status("Ended", "unprovable.p"),
        P + r"Solved 1 out of 2$",
    ])
    if missing:
        failures.append("missing (in order): " + missing)
    if not re.search(P + r"\S+ on provable\.p$", r.out, re.M):
        failures.append("no slice reported its strategy on provable.p")
    if len(re.findall(r"Solved \d+ out of", r.out)) != 1:
        failures.append("the incomplete second batch was not ignored")
    warning = ('Warning: the text after the last complete batch of batch.txt has no line '
               '"% SZS end BatchProblems" and is ignored')
    if r.err.splitlines().count(warning) != 1:
        failures.append("no warning for the incomplete second batch")

    out = os.path.join(folder, "out", "provable.out")
    if not os.path.exists(out):
        failures.append("no output file for provable.p")
    else:
        with open(out) as f:
            proof = f.read()
        missing = in_order(proof, [Status("Theorem", "provable.p", solution=True),
                                   r"^% SZS output start Proof for provable\.p$",
                                   r"^fof\(.*conjecture",
                                   r"\$false",
                                   r"^% SZS output end Proof for provable\.p$"])
        if missing:
            failures.append("output file lacks " + missing + ":\n" + proof)
        # Each input step names the file its formula was read from.
        sources = re.findall(r"file\('([^']*)',(\w+)\)", proof)
        expected = {"goal": "provable.p", "subset_trans": "theory.ax", "sub_ab": "theory.ax", "sub_bc": "theory.ax"}
        if not sources or any(expected.get(name) != file for file, name in sources):
            failures.append("input steps name the wrong files: %s" % sources)
        for word in ("Termination reason", "Time elapsed", "Memory used", "Active clauses"):
            if word in proof:
                failures.append("statistics in the output file: " + word)
    if os.path.exists(os.path.join(folder, "out", "unprovable.out")):
        failures.append("an output file for the unprovable problem")
    if r.semaphores is None:
        failures.append("could not isolate the run's semaphores (unshare -i)")
    elif r.semaphores:
        failures.append("semaphore sets left behind: %s" % r.semaphores)
    return failures, r


ERRORS = [
    # (what, batch text or None for the arguments alone, extra arguments, message)
    ("no division line", batch(head=["no category here", "training_directory training",
                                      "% SZS start BatchConfiguration"]),
     "division category not found"),
    ("unknown category", batch(category="LTB.XYZ"), "Unrecognized category"),
    ("no training directory", batch(head=["division.category LTB.MZR", "% nothing",
                                           "% SZS start BatchConfiguration"]),
     "training_directory not found"),
    ("wrong configuration start", batch(head=["division.category LTB.MZR",
                                               "training_directory training", "% SZS start Other"]),
     '"% SZS start BatchConfiguration" expected, "% SZS start Other" found.'),
    ("unknown parameter", batch(config="limit.memory 5\nlimit.time.problem.wc 10"),
     'unknown batch configuration parameter: "limit.memory 5"'),
    ("empty configuration line", batch(config="\nlimit.time.problem.wc 10"),
     'unknown batch configuration parameter: ""'),
    ("limit with a unit", batch(config="limit.time.problem.wc 10s"),
     'unexpected "limit.time.problem.wc" specification: "limit.time.problem.wc 10s"'),
    ("limit after two spaces", batch(config="limit.time.overall.wc  10"),
     'unexpected "limit.time.overall.wc" specification: "limit.time.overall.wc  10"'),
    ("negative limit", batch(config="limit.time.problem.wc -10"),
     'unexpected "limit.time.problem.wc" specification: "limit.time.problem.wc -10"'),
    # Whole seconds only: a limit below one is refused, never read as 0 (no limit).
    ("fractional limit", batch(config="limit.time.problem.wc 0.04"),
     'unexpected "limit.time.problem.wc" specification: "limit.time.problem.wc 0.04"'),
    ("no limit", batch(config="execution.order ordered"),
     "either the problem time limit or the batch time limit must be specified"),
    ("include without quotes", batch(includes=["include(theory.ax)."]),
     "Include specification must contain the file name enclosed in the ' characters:\"include(theory.ax).\"."),
    ("include with one quote", batch(includes=["include('theory.ax)."]),
     "Include specification must contain the file name enclosed in the ' characters:\"include('theory.ax).\"."),
    ("empty include line", batch(includes=[""]),
     "Include specification must contain the file name enclosed in the ' characters:\"\"."),
    ("wrong includes end", batch(includes=["include('theory.ax').", "% SZS end Other"]),
     '"% SZS end BatchIncludes" expected, "% SZS end Other" found.'),
    ("problem line without space", batch(problems=["provable.p"]),
     'Two file names separated by a single space expected:"provable.p".'),
    ("problem line starting with a space", batch(problems=[" provable.p"]),
     'Two file names separated by a single space expected:" provable.p".'),
    ("problem line ending with its space", batch(problems=["provable.p "]),
     'Two file names separated by a single space expected:"provable.p ".'),
    ("empty problem line", batch(problems=["provable.p out/provable.out", ""]),
     'Two file names separated by a single space expected:"".'),
    ("missing include file", batch(includes=["include('absent.ax')."]), "Cannot open included file: ./absent.ax: No such file or directory"),
    ("include with a conjecture", batch(includes=["include('conjecture.ax')."]),
     "Axiom file conjecture.ax contains a conjecture."),
]


def own_lines(*texts):
    """The program's own lines of each of @b texts, as scripts/status_line.py reads them."""
    return [line for text in texts for line in status_line.own_lines(text)]


def case_errors(binary, folder):
    failures = []
    for what, text, message in ERRORS:
        r = Run(binary, folder, text)
        if r.rc != 4 or ("User error: " + message) not in own_lines(r.out, r.err):
            failures.append("%s: expected exit 4 and %r\n%s" % (what, "User error: " + message, r.show()))
    if os.listdir(os.path.join(folder, "out")):
        failures.append("a faulty batch wrote output files")

    for what, args, message in [("no input file", [], "Input file must be specified for cltb mode"),
                                ("input file missing", ["absent.txt"], "Cannot open input file: absent.txt: No such file or directory")]:
        proc = subprocess.run([binary, "--mode", "casc_ltb"] + args, cwd=folder, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=60)
        out, err = (t.decode("utf-8", "replace") for t in (proc.stdout, proc.stderr))
        if proc.returncode != 4 or ("User error: " + message) not in own_lines(out, err):
            failures.append("%s: expected exit 4 and %r, got %d:\n%s" % (what, message, proc.returncode, out + err))
    return failures, None


def case_learning(binary, folder):
    failures = []
    last = None
    for mode in ("on", "biased"):
        r = Run(binary, folder, batch(problems=["learned.p out/learned.out"]), ["--ltb_learning", mode])
        last = r
        missing = in_order(r.out, [r"^Reading solutions training/Solutions/earlier\.s$",
                                   Status("Started", "learned.p"),
                                   r"^Marked 2 as learned formulas$",
                                   Status("Theorem", "learned.p"),
                                   r"^Reading solutions out/learned\.out$",
                                   P + r"Solved 1 out of 1$"])
        if r.rc != 0 or missing:
            failures.append("ltb_learning %s: exit %d, missing %s\n%s" % (mode, r.rc, missing, r.show()))
    # Without learning nothing is read or marked.
    r = Run(binary, folder, batch(problems=["learned.p out/learned.out"]))
    if "Reading solutions" in r.out or "as learned formulas" in r.out:
        failures.append("learning without ltb_learning:\n" + r.show())
    return failures, last


def case_failure(binary, folder):
    # A problem process that fails gives up on its problem only.
    failures = []
    r = Run(binary, folder, batch(problems=["absent.p out/absent.out", "provable.p out/provable.out"]))
    if r.rc != 4:
        failures.append("missing problem file: exit value %d, expected 4" % r.rc)
    missing = in_order(r.err, [r"^% Exception at proof search level$", r"^User error: Cannot open problem file: absent\.p: No such file or directory$",
                               P + r"The problem absent\.p could not be read$"])
    missing = missing or in_order(r.out, [Status("GaveUp", "absent.p"), Status("Theorem", "provable.p"),
                                          P + r"Solved 1 out of 2$"])
    if missing:
        failures.append("missing problem file: lacks " + missing)
    return failures, r


def case_shares(binary, folder):
    """Each problem gets the remaining batch time divided by the problems left,
    or the problem limit when that is smaller."""
    names = ["provable.p out/a.out", "unprovable.p out/b.out", "provable.p out/c.out", "unprovable.p out/d.out"]
    r = Run(binary, folder, batch(config="limit.time.problem.wc 10\nlimit.time.overall.wc 30", problems=names))
    failures = []
    rem = [int(x) for x in re.findall(P + r"time remaining for this batch (-?\d+)$", r.out, re.M)]
    share = [int(x) for x in re.findall(P + r"remaining batch time for this problem (-?\d+)$", r.out, re.M)]
    term = [int(x) for x in re.findall(P + r"problem termination time (-?\d+)$", r.out, re.M)]
    if r.rc != 0 or not (len(rem) == len(share) == len(term) == 4):
        return ["exit %d, %d/%d/%d time lines" % (r.rc, len(rem), len(share), len(term))], r
    ends = set()
    for i in range(4):
        left = 4 - i
        if share[i] != int(rem[i] / left):
            failures.append("problem %d: share %d of %d for %d problems" % (i, share[i], rem[i], left))
        # termination = now + limit, and now = batch end - remaining time.
        ends.add(term[i] - min(share[i], 10000) + rem[i])
    if len(ends) != 1 or not 30000 <= ends.pop() <= 31000:
        failures.append("the problems' times do not add up to one batch end")
    if share[0] >= 10000 or term[0] + rem[0] - share[0] < 30000:
        failures.append("the first problem's share should be below the problem limit")
    if not re.search(P + r"Solved 2 out of 4$", r.out, re.M):
        failures.append("not 2 of 4 solved")
    return failures, r


def make_fifo(folder, name):
    os.mkfifo(os.path.join(folder, name))


def make_dir(folder, name, mode=0o755):
    os.mkdir(os.path.join(folder, name), mode)


def make_dir_link(folder, name):
    make_dir(folder, name + ".target")
    os.symlink(name + ".target", os.path.join(folder, name))


def make_read_only(folder, name):
    write_batch(folder, "", name)
    os.chmod(os.path.join(folder, name), 0o444)


def make_link_to(target):
    """A maker of a symbolic link to target (as written, relative to the link's folder)."""
    return lambda folder, name: os.symlink(target, os.path.join(folder, name))


IRREGULAR = [
    # (kind of file, its name as written, made in the work folder under that name by; None: the system's)
    ("a directory", "strange", make_dir),
    ("a FIFO", "strange", make_fifo),
    ("a symbolic link to a directory", "strange", make_dir_link),
    ("a device", "/dev/null", None),
]
ROOT = os.geteuid() == 0
SOLUTION_FILES = [
    # (what, the solution file as written, made beforehand in the work folder by, the reason the message gives)
    (kind, name, make, "not a regular file") for kind, name, make in IRREGULAR
] + [
    ("in a missing folder", "missing-dir/sub/first.out", None, "its folder missing-dir/sub does not exist"),
    ("under a regular file", "provable.p/first.out", None, "Not a directory"),
    # A proof is written beside its file first: a folder must take a new file.
    ("in a folder that takes no new file", "/proc/self/mem", None, "its folder /proc/self cannot be written"),
    # A link is written through: its target's folder counts.
    ("a link into a missing folder", "dangling.out", make_link_to("missing-dir/first.out"),
     "its folder missing-dir does not exist"),
    ("a loop of links", "loop.out", make_link_to("loop.out"), os.strerror(errno.ELOOP)),
] + ([] if ROOT else [
    # Root writes anything.
    ("a file that cannot be written", "read-only.out", make_read_only, "Permission denied"),
    ("in a folder that cannot be written", "closed/first.out", lambda d, name: make_dir(d, "closed", 0o555),
     "its folder closed cannot be written"),
])


def case_solutions(binary, folder):
    """Each batch checks its output files before its first problem runs."""
    failures = []
    for what, path, make, reason in SOLUTION_FILES:
        work = work_folder(folder)
        if make:
            make(work, path)
        before = sorted(os.listdir(work))
        r = Run(binary, work, batch(problems=["provable.p first.out", "provable.p " + path]), timeout=20)
        message = "User error: Cannot write the output file %s: %s" % (path, reason)
        if r.rc != 4 or message not in (r.out + r.err).splitlines():
            failures.append("%s: expected exit 4 and %r\n%s" % (what, message, r.show()))
        elif ran(r.out) or sorted(os.listdir(work)) != sorted(before + ["batch.txt"]):
            failures.append("%s: a problem ran or a file was made: %s\n%s" % (what, os.listdir(work), r.show()))
    return failures, None


FILE_PLACES = [
    # (place, the batch text that names the file; None: the file is given as the batch file)
    ("batch file", None),
    ("include file", lambda name: batch(includes=["include('%s')." % name], problems=["provable.p first.out"])),
    ("problem file", lambda name: batch(problems=[name + " first.out", "provable.p second.out"])),
]


def given_up_alone(r, problem):
    """The batch gave up on problem, which it could not read, proved provable.p
    after it, named the problem on the standard error and exited 4."""
    return r.rc == 4 and not in_order(r.out, [
        Status("GaveUp", problem), Status("Theorem", "provable.p")]) \
        and not in_order(r.err, [P + "The problem %s could not be read$" % re.escape(problem)])


def case_files(binary, folder):
    """A named file the batch reads is opened only when it is a regular file."""
    failures = []
    for kind, name, make in IRREGULAR:
        for place, text in FILE_PLACES:
            work = work_folder(folder)
            if make:
                make(work, name)
            r = Run(binary, work, None if text is None else text(name), timeout=20,
                    input_file=name if text is None else "batch.txt")
            refusal = "User error: cannot open file %s: not a regular file" % name
            what = "%s as the %s" % (kind, place)
            if r.timed_out or refusal not in (r.out + r.err).splitlines():
                failures.append("%s: expected %r\n%s" % (what, refusal, r.show()))
            elif place != "problem file" and r.rc != 4:
                failures.append("%s: exit %d, expected 4" % (what, r.rc))
            elif place == "problem file" and not given_up_alone(r, name):
                failures.append("%s: the problem was not given up alone\n%s" % (what, r.show()))
    return failures, None


# A regular file whose every read fails (EIO).
UNREADABLE = "/proc/self/mem"
READ_PLACES = [
    # (place, the batch text that names the file (None: the file is the batch file),
    #  options, the problem given up for it (None: the batch ends before any problem))
    ("batch file", None, [], None),
    ("include file", FILE_PLACES[1][1], [], None),
    ("problem file", FILE_PLACES[2][1], [], UNREADABLE),
    ("file included by a problem",
     lambda name: batch(problems=["includes.p first.out", "provable.p second.out"]), [], "includes.p"),
    ("file included by a training solution", lambda name: batch(problems=["provable.p first.out"]),
     ["--ltb_learning", "on"], None),
]


def case_reads(binary, folder):
    """A read that fails is never taken for the end of a file of the batch."""
    failures = []
    refusal = "User error: cannot read %s: %s" % (UNREADABLE, os.strerror(errno.EIO))
    for place, text, options, problem in READ_PLACES:
        work = work_folder(folder)
        including = "include('%s').\nfof(c, conjecture, q(a)).\n" % UNREADABLE
        with open(os.path.join(work, "includes.p"), "w") as f:
            f.write(including)
        os.makedirs(os.path.join(work, "training", "Solutions"))
        with open(os.path.join(work, "training", "Solutions", "includes.s"), "w") as f:
            f.write(including)
        r = Run(binary, work, None if text is None else text(UNREADABLE), options, timeout=20,
                input_file=UNREADABLE if text is None else "batch.txt")
        # Any answer but the one for the provable problem is one for input never read.
        answer = [a for a in status_line.batch_statuses(r.out) + status_line.status_lines(r.out)
                  if a[0] != "GaveUp" and a != ("Theorem", "provable.p")]
        if r.timed_out or refusal not in (r.out + r.err).splitlines() or answer:
            failures.append("%s: expected %r and no answer\n%s" % (place, refusal, r.show()))
        elif problem is None and (r.rc != 4 or ran(r.out)):
            failures.append("%s: expected exit 4 before any problem ran\n%s" % (place, r.show()))
        elif problem is not None and not given_up_alone(r, problem):
            failures.append("%s: the problem was not given up alone\n%s" % (place, r.show()))
    return failures, None


def variant(lines, change, which=lambda i, line: True):
    return "".join(change(line) if which(i, line) else line + "\n" for i, line in enumerate(lines))


OK_LINES = batch(problems=["provable.p out/provable.out"]).splitlines()
LINE_ENDS_READ = [
    # (what, the batch file's text): each reads as the batch OK_LINES says
    ("CRLF line ends", variant(OK_LINES, lambda l: l + "\r\n")),
    ("CR on some lines only", variant(OK_LINES, lambda l: l + "\r\n", lambda i, l: i % 2 == 0)),
    ("CRLF on the marker lines only", variant(OK_LINES, lambda l: l + "\r\n", lambda i, l: l.startswith("%"))),
    ("a blank after the last marker", variant(OK_LINES, lambda l: l + " \n", lambda i, l: i == len(OK_LINES) - 1)),
    ("blanks and tabs after every marker", variant(OK_LINES, lambda l: l + " \t \n", lambda i, l: l.startswith("%"))),
    ("CRLF after blanks on the markers", variant(OK_LINES, lambda l: l + "\t\r\n", lambda i, l: l.startswith("%"))),
    ("blank lines after the batch", variant(OK_LINES, lambda l: l + "\n") + "\n \n\r\n"),
]
LINE_ENDS_REFUSED = [
    # (what, the batch file's text): no batch is complete
    ("an empty file", ""),
    ("no end marker", variant(OK_LINES[:-1], lambda l: l + "\n")),
    ("CR-only line ends", "\r".join(OK_LINES) + "\r"),
    ("blank lines only", "\n  \n\t\r\n"),
    ("300 random bytes", bytes(random.Random(45).getrandbits(8) for _ in range(300))),
]


def case_lineends(binary, folder):
    failures = []
    for what, text in LINE_ENDS_READ:
        shutil.rmtree(os.path.join(folder, "out"))
        os.mkdir(os.path.join(folder, "out"))
        r = Run(binary, folder, text)
        written = os.listdir(os.path.join(folder, "out"))
        if r.rc != 0 or ("Theorem", "provable.p") not in status_line.batch_statuses(r.out) or written != [
                "provable.out"] or "Warning" in r.err:
            failures.append("%s: expected the proof in out/provable.out, exit 0, no warning; files %s\n%s"
                            % (what, written, r.show()))
    for what, text in LINE_ENDS_REFUSED:
        r = Run(binary, folder, text)
        message = "User error: no complete batch in batch.txt"
        if r.rc != 4 or message not in own_lines(r.out, r.err) or ran(r.out):
            failures.append("%s: expected exit 4 and %r\n%s" % (what, message, r.show()))
    return failures, None


LIMIT_S = 2  # the problem limit of the batches below
MARGIN_S = 0.5  # Lib::Timer::LIMIT_MARGIN_MS
SLACK_S = 1.5
SLICE, PROBLEM = "slice", "problem process"
OUTLIVE = [
    # (what, the process stopped, the signals to the driver from 1 s on): the batch is unending.p,
    # then provable.p. A stopped slice: the other slices run on beside it, and its problem process
    # ends it a margin past the problem's time; a stopped problem process: the driver kills it and
    # its slices a margin later and goes on.
    ("a stopped slice", SLICE, []),
    ("a stopped slice, SIGTERM", SLICE, [signal.SIGTERM]),
    ("a stopped slice, SIGKILL", SLICE, [signal.SIGKILL]),
    ("a stopped problem process", PROBLEM, []),
    ("a stopped problem process, two SIGTERMs", PROBLEM, [signal.SIGTERM, signal.SIGTERM]),
]


def stop_a_process(driver, until, whom):
    """Stops the problem process (a child of the driver) or one slice (a
    grandchild) and returns its pid, or None."""
    while time.time() < until:
        group = procs.group(driver)
        for pid, (state, parent) in group.items():
            if whom == PROBLEM and parent != driver:
                continue
            if whom == SLICE and (parent not in group or group[parent][1] != driver):
                continue
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                continue
            if procs.wait_stopped(pid, 0.1):
                return pid
        time.sleep(0.005)
    return None


def case_outlive(binary, folder):
    """Whatever befalls the driver, every process of a batch has ended by the
    problem's limit plus the margin (plus twice the margin when the problem
    process itself cannot end), and on a loaded machine plus what a trivial
    run takes (walltime.py; a row whose processes outlive that is run once more)."""
    failures = []
    for what, whom, signals in OUTLIVE:
        failures += walltime.retried(binary, lambda allowance: outlive_row(binary, folder, what, whom, signals,
                                                                           allowance))
    return failures, None


def outlive_row(binary, folder, what, whom, signals, allowance):
    """(whether no process outlived its bound, the failures) of one row of case_outlive."""
    failures = []
    timely = True
    write_batch(folder, batch(config="limit.time.problem.wc %d" % LIMIT_S,
                              problems=["unending.p out/unending.out", "provable.p out/provable.out"]))
    start = time.time()
    with open(os.path.join(folder, "stdout.txt"), "wb") as out:
        proc = subprocess.Popen([binary, "--mode", "casc_ltb", "batch.txt"], cwd=folder, stdout=out,
                                stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=ENV,
                                start_new_session=True)
    try:
        # A loaded machine starts the processes later.
        stopped = stop_a_process(proc.pid, start + LIMIT_S / 2 + allowance, whom)
        if stopped is None:
            failures.append("%s: no %s to stop" % (what, whom))
            return False, failures
        for i, sig in enumerate(signals):
            time.sleep(max(0.0, start + 1 + 0.1 * i - time.time()))
            # A signal to a driver that has ended, or with nothing left to end, would test nothing.
            if proc.poll() is not None or not procs.alive(stopped):
                failures.append("%s: before the signal the driver (exit %s) or the stopped %s (%s) had ended"
                                % (what, proc.returncode, whom, procs.state(stopped)))
                break
            os.kill(proc.pid, sig)
        # Unsignalled, the batch goes on with provable.p, which is proved at once.
        limit = LIMIT_S + MARGIN_S * (2 if whom == PROBLEM else 1) + SLACK_S + allowance
        left = procs.group(proc.pid)
        while left and time.time() < start + limit:
            time.sleep(0.05)
            left = procs.group(proc.pid)
        if left:
            timely = False
            failures.append("%s: processes left %.1f s after the start: %s" % (what, time.time() - start, left))
        elif not signals:
            rc = proc.wait()
            with open(os.path.join(folder, "stdout.txt")) as f:
                text = f.read()
            killed = [P + r"killed slice pid %d \(past the problem's time\)$" % stopped,
                      Status("GaveUp", "unending")] if whom == SLICE else [
                      P + r"killed problem pid %d \(past the problem's time\)$" % stopped]
            missing = in_order(text, killed + [Status("GaveUp", "unending.p"),
                                               Status("Theorem", "provable.p"),
                                               P + r"Solved 1 out of 2$"])
            if rc != 0 or missing:
                failures.append("%s: exit %d, missing %s\n%s" % (what, rc, missing, text))
    finally:
        kill_group(proc.pid)
        proc.wait()
    return timely, failures


def limit_file_size(size):
    """For a run whose files take at most size bytes: a longer write fails (EFBIG) and raises no signal."""
    def preexec():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return preexec


OLD_PROOF = "% an earlier run's proof\n"
UNWRITTEN = [
    # (what, the problem lines, limits of the run or None, the problems whose proofs were not
    # written with their output files, the output files written, the output files that hold
    # OLD_PROOF before the run and still after it)
    ("output files past the file size limit",
     ["provable.p out/first.out", "unprovable.p out/unprovable.out", "provable.p out/second.out"],
     limit_file_size(200), [("provable.p", "out/first.out"), ("provable.p", "out/second.out")], [],
     ["out/second.out"]),
]


def case_unwritten(binary, folder):
    """A proof found is a solution only once its output file holds it; a write
    that fails leaves the file as it was and nothing beside it."""
    failures = []
    last = None
    for what, problems, preexec, unwritten, written, kept in UNWRITTEN:
        shutil.rmtree(os.path.join(folder, "out"))
        os.mkdir(os.path.join(folder, "out"))
        for out in kept:
            with open(os.path.join(folder, out), "w") as f:
                f.write(OLD_PROOF)
        r = Run(binary, folder, batch(config="limit.time.problem.wc 2", problems=problems), timeout=60,
                preexec=preexec)
        last = r
        named = [m.groups() for m in re.finditer(P + r"The proof of (\S+) was not written to (\S+)$", r.err, re.M)]
        solved = len(problems) - len(unwritten) - sum(1 for p in problems if p.startswith("unprovable"))
        missing = in_order(r.out, [Status("GaveUp", "provable.p"),
                                   P + r"Solved %d out of %d$" % (solved, len(problems))])
        if r.rc != 4 or named != unwritten or missing:
            failures.append("%s: expected exit 4 and the problems %s named, got exit %d, %s named, missing %s\n%s"
                            % (what, unwritten, r.rc, named, missing, r.show()))
        for out in written:
            path = os.path.join(folder, out)
            if not os.path.exists(path) or "% SZS output end Proof for provable.p" not in open(path).read():
                failures.append("%s: no proof in %s" % (what, out))
        for out in kept:
            with open(os.path.join(folder, out)) as f:
                if f.read() != OLD_PROOF:
                    failures.append("%s: %s does not hold what it held before" % (what, out))
        left = sorted("out/" + name for name in os.listdir(os.path.join(folder, "out")))
        if left != sorted(written + kept):
            failures.append("%s: out/ holds %s, expected %s (no part of a proof, nothing beside)"
                            % (what, left, sorted(written + kept)))
    return failures, last


def killed_when_writing_past(size):
    """For a run whose processes are killed (SIGXFSZ) by a write that takes a file past size bytes."""
    def preexec():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return preexec


def case_whole(binary, folder):
    """An output file holds a whole proof or what it held before: a slice
    killed while it writes leaves no part of one under the file's name, nor
    what it was writing beside it, and a link is written through to
    its target, the link kept."""
    failures = []
    last = None
    # Killed: every slice that found the proof dies in its write of the file.
    work = work_folder(folder)
    os.mkdir(os.path.join(work, "out"))
    with open(os.path.join(work, "out", "old.out"), "w") as f:
        f.write(OLD_PROOF)
    r = Run(binary, work, batch(config="limit.time.problem.wc 2",
                                problems=["provable.p out/new.out", "provable.p out/old.out"]),
            timeout=60, preexec=killed_when_writing_past(200))
    last = r
    names = os.listdir(os.path.join(work, "out"))
    with open(os.path.join(work, "out", "old.out")) as f:
        old = f.read()
    missing = in_order(r.out, [Status("GaveUp", "provable.p"), Status("GaveUp", "provable.p"),
                               P + r"Solved 0 out of 2$"])
    if "new.out" in names or old != OLD_PROOF or missing:
        failures.append("killed while writing: out/new.out %s, out/old.out %s, missing %s"
                        % ("present" if "new.out" in names else "absent",
                           "as before" if old == OLD_PROOF else "changed: %r" % old[:200], missing))
    # What the killed slices were writing is removed by their problem process.
    if [n for n in names if n != "old.out"]:
        failures.append("killed while writing: out/ holds %s" % sorted(names))
    # Links: to a file not yet made in another folder, and to that link.
    work = work_folder(folder)
    for sub in ("out", "solutions"):
        os.mkdir(os.path.join(work, sub))
    os.symlink("../solutions/linked.out", os.path.join(work, "out", "link.out"))
    os.symlink("link.out", os.path.join(work, "out", "chain.out"))
    r = Run(binary, work, batch(config="limit.time.problem.wc 10",
                                problems=["provable.p out/link.out", "provable.p out/chain.out"]), timeout=60)
    last = r
    target = os.path.join(work, "solutions", "linked.out")
    proof = open(target).read() if os.path.isfile(target) else ""
    links = [os.path.islink(os.path.join(work, "out", n)) for n in ("link.out", "chain.out")]
    if r.rc != 0 or not re.search(P + r"Solved 2 out of 2$", r.out, re.M) or not all(links) or \
            "% SZS output end Proof for provable.p" not in proof:
        failures.append("links: exit %d, links kept %s, the target holds a proof: %s\n%s"
                        % (r.rc, links, "% SZS output end Proof" in proof, r.show()))
    for sub, expected in (("out", ["chain.out", "link.out"]), ("solutions", ["linked.out"])):
        if sorted(os.listdir(os.path.join(work, sub))) != expected:
            failures.append("links: %s/ holds %s, expected %s" % (sub, sorted(os.listdir(os.path.join(work, sub))),
                                                                 expected))
    return failures, last


def case_reader(binary, folder):
    """Each slice of unprovable.p (limit 3 s) that its problem process started
    writes its first line, although the reader starts reading only at 2 s."""
    write_batch(folder, batch(config="limit.time.problem.wc 3", problems=["unprovable.p out/unprovable.out"]))
    rc, data, err = readers.busy_read([binary, "--mode", "casc_ltb", "batch.txt"], 2, cwd=folder, env=ENV)
    out = data.decode("utf-8", "replace")
    started = set(re.findall(P + r"slice pid (\d+) slice: ", out, re.M))
    wrote = set(re.findall(r"^% \((\d+),[0-9.]+\) \S+ on unprovable\.p$", out, re.M))
    failures = []
    if rc != 0 or not started or started != wrote or not re.search(P + r"Solved 0 out of 1$", out, re.M):
        failures.append("exit %s; of the slices started %s did not write their first line\n%s\n%s"
                        % (rc, sorted(started - wrote), out, err))
    return failures, None


HELD_LIMIT_S = 4  # the overall limit of the batches of case_held
HELD_PROBLEMS = ["first", "second", "third"]  # each provable.p into out/NAME.out
# A problem file that is not there: its problem process, and at the batch's end
# the driver, say so on the standard error, and the batch ends with 4.
UNREAD = "missing"
CUT = "Output cut: the standard output was blocked past the time limit"
OUT, ERR, ONE = "the standard output", "the standard error", "both streams on one pipe"
HELD = [
    # (what, the streams held, the line after which the hold begins (None: from the
    # start), the problems (UNREAD or provable.p), those that must be solved, the exit value)
    ("the log held from the start", OUT, None, HELD_PROBLEMS, HELD_PROBLEMS, 1),
    # The driver's next line may wait for the reader the whole time of the second problem.
    ("the log held from the second problem on", OUT, Status("Ended", "provable.p"), HELD_PROBLEMS,
     ["first", "third"], 1),
    ("the standard error held", ERR, None, [UNREAD] + HELD_PROBLEMS, HELD_PROBLEMS, 4),
    ("both streams on one pipe held from the start", ONE, None, [UNREAD] + HELD_PROBLEMS, HELD_PROBLEMS, 4),
]


def hold_after(r, w, pattern, lines):
    """Reads the lines of the pipe (r, w) into lines until one matches pattern
    (None: to its end), then fills the pipe, through a second opening of it
    that does not block, and reads no more."""
    with os.fdopen(os.dup(r), "rb") as f:
        for raw in f:
            lines.append(raw.decode("utf-8", "replace"))
            if pattern and pattern.matches(lines[-1].rstrip("\n")):
                break
    if not pattern:
        return
    filler = os.open("/proc/self/fd/%d" % w, os.O_WRONLY | os.O_NONBLOCK)
    for size in (4096, 1):
        try:
            while True:
                os.write(filler, b"#" * size)
        except BlockingIOError:
            pass
    os.close(filler)


def held_row(binary, folder, what, streams, after, problems, solvable, want, allowance):
    """(whether the batch ended within its bound, the failures) of one row of case_held."""
    failures = []
    out_dir = os.path.join(folder, "out")
    for name in HELD_PROBLEMS:
        if os.path.exists(os.path.join(out_dir, name + ".out")):
            os.remove(os.path.join(out_dir, name + ".out"))
    write_batch(folder, batch(config="limit.time.overall.wc %d" % HELD_LIMIT_S,
                              problems=["%s out/%s.out" % (UNREAD + ".p" if n == UNREAD else "provable.p", n)
                                        for n in problems]))
    lines = []
    read = streams == ERR or after is not None
    if read:
        out_r, out_w = os.pipe()
        fcntl.fcntl(out_w, readers.F_SETPIPE_SZ, 4096)
    else:
        out_r, out_w = readers.held_pipe(0)
    err_r, err_w = (out_r, out_w) if streams == ONE else readers.held_pipe(0 if streams == ERR else None)
    start = time.time()
    proc = subprocess.Popen([binary, "--mode", "casc_ltb", "batch.txt"], cwd=folder, stdout=out_w, stderr=err_w,
                            stdin=subprocess.DEVNULL, env=ENV, start_new_session=True)
    reader = None
    if read:
        reader = threading.Thread(target=hold_after, args=(out_r, out_w, after, lines))
        reader.start()
    bound = HELD_LIMIT_S + MARGIN_S + allowance
    try:
        rc = proc.wait(bound + 10)
    except subprocess.TimeoutExpired:
        rc = None
    secs = time.time() - start
    left = procs.group(proc.pid)
    kill_group(proc.pid)
    proc.wait()
    # The reader's filling needs the write end until it is done.
    if reader is not None:
        if after is None:
            os.close(out_w)
        reader.join()
    if after is not None or reader is None:
        os.close(out_w)
    if err_w != out_w:
        os.close(err_w)
    err = readers.read_held(err_r).decode("utf-8", "replace") if err_r != out_r else ""
    held = "".join(lines) if reader is not None else readers.read_held(out_r).decode("utf-8", "replace")
    if reader is not None:
        os.close(out_r)
    text = held + err
    if rc != want:
        failures.append("%s: exit value %s, expected %d" % (what, rc, want))
    if secs >= bound:
        failures.append("%s: ended after %.2f s, expected less than %.2f s" % (what, secs, bound))
    if left:
        failures.append("%s: processes %s left behind" % (what, sorted(left)))
    unproved = False
    for name in solvable:
        path = os.path.join(out_dir, name + ".out")
        proof = open(path).read() if os.path.exists(path) else ""
        if in_order(proof, [Status("Theorem", "provable.p", solution=True), r"^% SZS output end Proof for provable\.p$"]):
            failures.append("%s: no proof in out/%s.out" % (what, name))
            unproved = True
    told = text.splitlines().count(CUT)
    if told > 1 or (streams == OUT and told != 1):
        failures.append("%s: the cut told %d times" % (what, told))
    if failures:
        failures.append("what the readers got:\n" + text[-3000:])
    # A loaded machine can also end a problem's short slices before their proof:
    # such a row is made once more, as a late one is.
    return secs < bound and not unproved, failures


def case_held(binary, folder):
    """A log that nobody reads, held from the start or from the second problem
    on, or a standard error that nobody reads, or both streams on one such
    pipe: every problem whose time the log did not take is solved, the batch
    of three or four problems ends within its overall limit and the margin (and on a
    loaded machine what a trivial run takes, walltime.py), and no process is
    left."""
    failures = []
    for what, streams, after, problems, solvable, want in HELD:
        failures += walltime.retried(binary, lambda allowance: held_row(binary, folder, what, streams, after,
                                                                        problems, solvable, want, allowance))
    return failures, None


LOST_PROBLEMS = ["provable.p out/first.out", "unprovable.p out/unprovable.out", "provable.p out/second.out"]
LOST_SOLVED = ["out/first.out", "out/second.out"]
LOST_LOG_LIMIT = 4096  # bytes: more than a proof of provable.p, less than the batch's log
READER = "reader"
LOST = [
    # (what, where the standard output goes, the error its failed write gives)
    ("the log's reader gone after 100 bytes", READER, errno.EPIPE),
    # The slices and the problem process write to the log first.
    ("the log's reader gone after a slice's first line", READER + " " + P + r"\S+ on provable\.p$", errno.EPIPE),
    ("the standard output closed", "closed", errno.EBADF),
    ("the log a file that reaches the file size limit", "limited", errno.EFBIG),
    ("the log on /dev/full", "full", errno.ENOSPC),
    ("the log on a terminal that hangs up after 100 bytes", "terminal", errno.EIO),
]


def leave_after(r, pattern):
    """Reads the lines of the pipe's read end r until one matches pattern, then closes it."""
    with os.fdopen(r, "rb") as f:
        for raw in f:
            if re.search(pattern, raw.decode("utf-8", "replace").rstrip("\n")):
                break


def lost_row(binary, folder, what, where, err_no):
    """The failures of one row of case_lost."""
    shutil.rmtree(os.path.join(folder, "out"))
    os.mkdir(os.path.join(folder, "out"))
    write_batch(folder, batch(config="limit.time.problem.wc 2", problems=LOST_PROBLEMS))
    preexec = None
    reader = None
    if where.startswith(READER):
        reader, out = os.pipe()
    elif where == "terminal":
        # The master's end is the reader: once it is closed, writes fail with EIO.
        reader, out = os.openpty()
    elif where == "closed":
        out = subprocess.DEVNULL
        preexec = lambda: os.close(1)  # noqa: E731
    elif where == "limited":
        out = os.open(os.path.join(folder, "log.txt"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        preexec = limit_file_size(LOST_LOG_LIMIT)
    else:
        out = os.open("/dev/full", os.O_WRONLY)
    err = tempfile.TemporaryFile()
    proc = subprocess.Popen([binary, "--mode", "casc_ltb", "batch.txt"], cwd=folder, stdout=out, stderr=err,
                            stdin=subprocess.DEVNULL, env=ENV, start_new_session=True, preexec_fn=preexec)
    if isinstance(out, int) and out >= 0:
        os.close(out)
    if reader is not None and where in (READER, "terminal"):
        readers.read_and_leave(reader)
    elif reader is not None:
        leave_after(reader, where[len(READER) + 1:])
    try:
        rc = proc.wait(walltime.bound(binary, 30))
    except subprocess.TimeoutExpired:
        rc = None
    left = procs.group(proc.pid)
    kill_group(proc.pid)
    proc.wait()
    err.seek(0)
    lines = err.read().decode("utf-8", "replace").splitlines()
    failures = []
    if rc != 1:
        failures.append("%s: exit value %s, expected 1" % (what, rc))
    if left:
        failures.append("%s: processes %s left behind" % (what, sorted(left)))
    for name in LOST_SOLVED:
        path = os.path.join(folder, name)
        if not os.path.exists(path) or "% SZS output end Proof for provable.p" not in open(path).read():
            failures.append("%s: no proof in %s" % (what, name))
    told = "Log dropped: Cannot write the standard output error %d: %s" % (err_no, os.strerror(err_no))
    if lines != [told]:
        failures.append("%s: the standard error holds %s, expected the one line %r" % (what, lines[-20:], told))
    return failures


def case_lost(binary, folder):
    """A log whose writes fail (its reader gone, the standard output closed, a
    file past the file size limit, a full device, a terminal hung up) is
    dropped: every problem is still tried and the solution file of each
    provable one written, the standard error says so in one line, the batch
    ends with 1, and no process of it is ended by SIGPIPE or left behind."""
    failures = []
    for what, where, err_no in LOST:
        failures += lost_row(binary, folder, what, where, err_no)
    return failures, None


CHAIN = 3000  # the implications of chain.p
HOLD_S = 0.2  # how long a slice caught writing its proof is held stopped
HOLD, TERM, KILL_PARENT = "held", "sent SIGTERM", "its problem process killed"
WINNERS = [
    # (what, the number of problems (each chain.p into its own output file), what befalls each
    # slice caught writing a proof: it is stopped, held a moment and continued; sent SIGTERM
    # while stopped; or, for the first problem, its problem process is killed while it is
    # stopped, the later problems' writers being held)
    ("one problem proved by several slices at once", 1, HOLD),
    ("the writing slice sent SIGTERM", 1, TERM),
    ("two problems, each proved by several slices at once", 2, HOLD),
    ("three problems, each writing slice sent SIGTERM", 3, TERM),
    ("two problems, the first one's problem process killed while its slice writes", 2, KILL_PARENT),
]
TRIES = 3  # runs of a row until a slice is caught writing


def write_chain(folder):
    """chain.p: p0(a), the implications p_i(X) => p_i+1(X) and the conjecture
    p_CHAIN(a); many slices prove it at once, each a proof of about 1 MB that
    takes a while to write."""
    with open(os.path.join(folder, "chain.p"), "w") as f:
        f.write("fof(c,conjecture,p%d(a)).\nfof(ax0,axiom,p0(a)).\n" % CHAIN)
        for i in range(CHAIN):
            f.write("fof(ax%d,axiom,![X]:(p%d(X) => p%d(X))).\n" % (i + 1, i, i + 1))


def files_of(out):
    """The files of the folder out: name -> (inode, size)."""
    found = {}
    for name in os.listdir(out):
        try:
            st = os.stat(os.path.join(out, name))
        except FileNotFoundError:
            continue
        found[name] = (st.st_ino, st.st_size)
    return found


def descendants(group, root):
    """root and the processes of group (pid -> (state, parent)) below it."""
    below = {root}
    grown = True
    while grown:
        grown = False
        for pid, (_, parent) in group.items():
            if parent in below and pid not in below:
                below.add(pid)
                grown = True
    return below


def winner_run(binary, folder, problems, action):
    """One batch of chain.p into out/N.out for N = 1 .. problems, the slices
    caught writing treated by action; the failures and whether a slice was
    caught writing."""
    shutil.rmtree(os.path.join(folder, "out"), ignore_errors=True)
    out = os.path.join(folder, "out")
    os.mkdir(out)
    names = ["%d.out" % (n + 1) for n in range(problems)]
    write_batch(folder, batch(includes=[], problems=["chain.p out/" + n for n in names]))
    unfinished = re.compile(r"^\.(%s)\.tolmara-(\d+)(-\d+)?$" % "|".join(re.escape(n) for n in names))
    failures = []
    caught = False
    # The problem whose problem process was killed: it gives up.
    given_up = set()
    treated = set()
    started = []  # the problem processes in the order they appeared
    kept = {}  # output file -> (inode, size) when the next problem started
    first = {}  # output file -> the inode it had when first seen
    with open(os.path.join(folder, "stdout.txt"), "wb") as stdout, \
            open(os.path.join(folder, "stderr.txt"), "wb") as stderr:
        proc = subprocess.Popen([binary, "--mode", "casc_ltb", "batch.txt"], cwd=folder, stdout=stdout,
                                stderr=stderr, stdin=subprocess.DEVNULL, env=ENV, start_new_session=True)
    try:
        deadline = time.time() + 200
        looks = 0
        while proc.poll() is None and time.time() < deadline:
            for name in os.listdir(out):
                if name in names and name not in first:
                    try:
                        first[name] = os.stat(os.path.join(out, name)).st_ino
                    except FileNotFoundError:
                        pass
                m = unfinished.match(name)
                if not m or int(m.group(2)) in treated:
                    continue
                writer = int(m.group(2))
                treated.add(writer)
                try:
                    os.kill(writer, signal.SIGSTOP)
                except ProcessLookupError:
                    continue
                # Caught only when stopped while the file it fills is still there.
                if not (procs.wait_stopped(writer) and os.path.exists(os.path.join(out, name))):
                    os.kill(writer, signal.SIGCONT)
                    continue
                if action == KILL_PARENT and m.group(1) == "1.out":
                    caught = True
                    given_up.add("1.out")
                    os.kill(procs.stat(writer)[1], signal.SIGKILL)
                    end = time.time() + 20
                    while procs.alive(writer) and time.time() < end:
                        time.sleep(0.01)
                    if procs.alive(writer):
                        failures.append("the stopped writer %d outlived its killed problem process by 20 s" % writer)
                else:
                    caught = caught or action != KILL_PARENT
                    if action == TERM:
                        os.kill(writer, signal.SIGTERM)
                    time.sleep(HOLD_S)
                try:
                    os.kill(writer, signal.SIGCONT)
                except ProcessLookupError:
                    pass
            looks += 1
            if looks % 20:
                time.sleep(0.0005)
                continue
            # Every 20th look (some ten milliseconds): a new problem process?
            group = procs.group(proc.pid)
            for pid, (_, parent) in group.items():
                if parent == proc.pid and pid not in started:
                    started.append(pid)
                    left = set(group) - {proc.pid} - descendants(group, pid)
                    if left:
                        failures.append("processes alive when problem %d started: %s"
                                        % (len(started), {p: group[p] for p in sorted(left)}))
                    kept.update({n: f for n, f in files_of(out).items() if n in names[:len(started) - 1]})
        if proc.poll() is None:
            return failures + ["the batch did not end within 200 s"], caught
        at_exit = (procs.group(proc.pid), files_of(out))
        time.sleep(1)
        later = (procs.group(proc.pid), files_of(out))
    finally:
        kill_group(proc.pid)
        proc.wait()
    text = open(os.path.join(folder, "stdout.txt")).read()
    err = open(os.path.join(folder, "stderr.txt")).read()
    show = "\n---- stdout ----\n%s\n---- stderr ----\n%s" % (text, err)
    proved = [n for n in names if n not in given_up]
    if proc.returncode != 0:
        failures.append("exit %d, expected 0" % proc.returncode)
    missing = in_order(text, [Status("GaveUp" if n in given_up else "Theorem", "chain.p") for n in names] +
                       [P + r"Solved %d out of %d$" % (len(proved), problems)])
    if missing:
        failures.append("missing (in order): " + missing)
    for when, (group, found) in (("at exit", at_exit), ("1 s after the exit", later)):
        if group:
            failures.append("processes alive %s: %s" % (when, group))
        if sorted(found) != proved:
            failures.append("out/ holds %s %s, expected %s" % (sorted(found), when, proved))
    for name in proved:
        if name in first and first[name] != at_exit[1].get(name, (None,))[0]:
            failures.append("out/%s was replaced: inode %d when first seen, %s at exit"
                            % (name, first[name], at_exit[1].get(name)))
        seen = ([("when the next problem started", kept[name])] if name in kept else []) + [
            ("at exit", at_exit[1].get(name)), ("a second later", later[1].get(name))]
        if len(set(f for _, f in seen)) != 1:
            failures.append("out/%s changed after its problem: (inode, size) %s"
                            % (name, ", ".join("%s %s" % (f, when) for when, f in seen)))
        path = os.path.join(out, name)
        proof = open(path).read() if os.path.isfile(path) else ""
        if in_order(proof, [Status("Theorem", "chain.p", solution=True), r"^% SZS output start Proof for chain\.p$",
                            r"\$false", r"^% SZS output end Proof for chain\.p$"]) or not proof.endswith(
                                "% SZS output end Proof for chain.p\n"):
            failures.append("out/%s holds no whole proof (%d bytes)" % (name, len(proof)))
    return [f + show for f in failures[:1]] + failures[1:], caught


def case_winner(binary, folder):
    """Of the slices that prove a problem, the first to write its proof wins;
    the others never write the output file. Before the next problem starts,
    and before the batch ends, every slice of the problem has ended and no
    file is left beside its output file; the output files do not change after
    their problems."""
    write_chain(folder)
    failures = []
    for what, problems, action in WINNERS:
        for attempt in range(TRIES):
            found, caught = winner_run(binary, folder, problems, action)
            if found or caught:
                break
        if found:
            failures.append("%s: %s" % (what, "\n".join(found)))
        elif not caught:
            failures.append("%s: no slice was caught writing its proof in %d runs" % (what, TRIES))
    return failures, None


# tff numerals beyond the numeral types, each of its kind: (kind, predicate, numeral).
LARGE_NUMERALS = [("int", "pint", "2147483648"), ("negative", "pint", "-2147483649"),
                  ("rational", "prat", "1/2147483648"), ("real", "preal", "1.50000000000000000000001")]
NUMERAL_SORTS = [("pint", "$int"), ("prat", "$rat"), ("preal", "$real")]


def numeral_theory(suffix=""):
    """A theory declaring pint, prat and preal (each + suffix) and holding each
    of LARGE_NUMERALS in an axiom."""
    return "".join("tff(%s%s_t, type, %s%s: %s > $o).\n" % (p, suffix, p, suffix, s) for p, s in NUMERAL_SORTS) + \
        "".join("tff(a_%s, axiom, %s%s(%s)).\n" % (k, p, suffix, n) for k, p, n in LARGE_NUMERALS)


def numeral_problem(theory, conjecture, own=""):
    return "include('%s').\n%stff(c, conjecture, %s).\n" % (theory, own, conjecture)


# (problem, its text over numerals.ax, the status the batch gives it)
NUMERAL_PROBLEMS = [(k + ".p", numeral_problem("numerals.ax", "%s(%s)" % (p, n)), "Theorem")
                    for k, p, n in LARGE_NUMERALS] + [
    ("theory_only.p", numeral_problem("numerals.ax", "?[X: $int]: pint(X) & ?[Y: $rat]: prat(Y) & "
                                                     "?[Z: $real]: preal(Z)"), "Theorem"),
    ("problem_only.p", numeral_problem(
        "numerals.ax", "q(3000000000) & q(-3000000001) & qr(1/3000000000) & qe(2.50000000000000000000001)",
        "tff(q_t, type, q: $int > $o).\ntff(qr_t, type, qr: $rat > $o).\ntff(qe_t, type, qe: $real > $o).\n"
        "tff(a, axiom, q(3000000000) & q(-3000000001) & qr(1/3000000000) & qe(2.50000000000000000000001)).\n"),
     "Theorem"),
    # Another numeral than the theory's is another constant.
    ("other.p", numeral_problem("numerals.ax", "pint(2147483649)"), "GaveUp"),
]


def case_numerals(binary, folder):
    """A tff numeral beyond the numeral types that the batch's theory and a
    problem both use is one constant, as in a run of the problem alone: also
    over two theory files, in a second batch of the file and in a training
    solution."""
    failures = []
    work = tempfile.mkdtemp(dir=folder)
    os.makedirs(os.path.join(work, "training", "Solutions"))
    os.mkdir(os.path.join(work, "out"))
    files = {"numerals.ax": numeral_theory(), "numerals_b.ax": numeral_theory("_b"),
             "numerals_again.ax": "tff(again, axiom, %s).\n" % " & ".join(
                 "%s(%s)" % (p, n) for _, p, n in LARGE_NUMERALS),
             "int_b.p": numeral_problem("numerals_b.ax", "pint_b(2147483648)"),
             os.path.join("training", "Solutions", "earlier.s"):
                 "tff(f1, axiom, pint(2147483648), file('numerals.ax', a_int)).\n"
                 "tff(f2, plain, $false, inference(resolution, [], [f1])).\n"}
    files.update((name, text) for name, text, _ in NUMERAL_PROBLEMS)
    for name, text in files.items():
        with open(os.path.join(work, name), "w") as f:
            f.write(text)

    def theorem(r, what, problems):
        missing = in_order(r.out, [Status("Theorem", p) for p in problems])
        if r.rc != 0 or missing or "User error" in r.out + r.err:
            failures.append("%s: exit %d, missing %s\n%s" % (what, r.rc, missing, r.show()))

    config = "limit.time.problem.wc 5"
    r = Run(binary, work, batch(config, ["include('numerals.ax')."],
                                ["%s out/%s.out" % (name, name) for name, _, _ in NUMERAL_PROBLEMS]))
    for name, _, status in NUMERAL_PROBLEMS:
        if (status, name) not in status_line.batch_statuses(r.out):
            failures.append("%s: expected %s\n%s" % (name, status, r.show()))
    # The include written last is read first: numerals.ax declares the types.
    theorem(Run(binary, work, batch(config, ["include('numerals_again.ax').", "include('numerals.ax')."],
                                    ["int.p out/int.out"])), "two theory files", ["int.p"])
    theorem(Run(binary, work, batch(config, ["include('numerals.ax')."], ["int.p out/int.out"]) +
                batch(config, ["include('numerals_b.ax')."], ["int_b.p out/int_b.out"])),
            "two batches", ["int.p", "int_b.p"])
    r = Run(binary, work, batch(config, ["include('numerals.ax')."], ["int.p out/int.out"]), ["--ltb_learning", "on"])
    missing = in_order(r.out, [r"^Reading solutions training/Solutions/earlier\.s$", r"^Marked 1 as learned formulas$",
                               Status("Theorem", "int.p")])
    if missing or "Couldn't parse training" in r.out:
        failures.append("training solution: missing %s\n%s" % (missing, r.show()))
    return failures, None


ANSWERS = [
    # (what, the batch's output.required line, the problem, its answer line or None)
    ("a question, answers asked for", "output.required Answer", "question",
     "% SZS answers Tuple [[a]|_] for question.p"),
    ("a question, a proof asked for", "output.required Proof", "question", None),
    ("no question, answers asked for", "output.required Answer", "provable", None),
]


def case_answer(binary, folder):
    """The answer goes where the result goes: the problem's output file."""
    failures = []
    last = None
    for what, required, problem, answer in ANSWERS:
        out = os.path.join(folder, "out", problem + ".out")
        if os.path.exists(out):
            os.remove(out)
        r = Run(binary, folder, batch(config=required + "\nlimit.time.problem.wc 10",
                                      problems=["%s.p out/%s.out" % (problem, problem)]), timeout=60)
        last = r
        if r.rc != 0:
            failures.append("%s: exit value %d, expected 0" % (what, r.rc))
        if "SZS answers" in r.out + r.err:
            failures.append("%s: an answer line in the log" % what)
        if not os.path.exists(out):
            failures.append("%s: no output file" % what)
            continue
        with open(out) as f:
            lines = f.read().splitlines()
        answers = [line for line in lines if "SZS answers" in line]
        want = [answer] if answer else []
        if answers != want:
            failures.append("%s: answer lines %s in the output file, expected %s" % (what, answers, want))
        elif answer:
            status = "% SZS status Theorem for " + problem + ".p"
            start = "% SZS output start Proof for " + problem + ".p"
            if not (status in lines and start in lines and
                    lines.index(status) < lines.index(answer) < lines.index(start)):
                failures.append("%s: the answer is not between the status line and the proof:\n%s"
                                % (what, "\n".join(lines)))
    return failures, last


# A typed theory, its problems and one that declares nothing (ship.ax: a
# sort, a predicate, a constant and a function; flag.ax: a predicate type
# alone, as the second batch's refusal differed for it).
TYPED_FILES = {
    "ship.ax": "tff(ship_type,type,ship: $tType).\ntff(flag_type,type,flag: ship > $o).\n"
               "tff(ark_type,type,ark: ship).\ntff(next_type,type,next: ship > ship).\n"
               "tff(ark_flag,axiom,flag(ark)).\ntff(next_flag,axiom,![S:ship]: (flag(S) => flag(next(S)))).\n",
    "ark.p": "tff(c,conjecture,flag(next(ark))).\n",
    "any.p": "tff(c,conjecture,?[S:ship]: flag(next(S))).\n",
    "flag.ax": "tff(mark_type,type,mark: $int > $o).\ntff(mark_one,axiom,mark(1)).\n",
    "one.p": "tff(c,conjecture,mark(1)).\n",
    "some.p": "tff(c,conjecture,?[X:$int]: mark(X)).\n",
    # The untyped theory and problems of learning: w and c are used untyped.
    "plain.ax": "fof(ax1,axiom,![X]:(p(X)=>t(X))).\nfof(ax2,axiom,p(a)).\n",
    "w.p": "include('plain.ax').\nfof(h1,axiom,![X]:(t(X)=>w(X))).\nfof(c,conjecture,w(a)).\n",
    "c.p": "include('plain.ax').\ntff(c_type,type,c: $i).\nfof(h1,axiom,t(c) | p(c)).\n"
           "fof(c,conjecture,?[X]: (t(X) & X = X)).\n",
    # A problem that declares v, whose solution the batch then reads, and one
    # that uses v untyped.
    "v_typed.p": "tff(v_type,type,v: $int > $o).\ntff(v3,axiom,v(3)).\ntff(c,conjecture,?[X:$int]: v(X)).\n",
    "v_plain.p": "include('plain.ax').\nfof(h1,axiom,![X]:(t(X)=>v(X))).\nfof(c,conjecture,v(a)).\n",
}
# (row, ltb_learning, the training solutions, the batches as (includes, problems))
TYPED_ROWS = [
    ("a typed theory in two batches", "off", {}, [(["ship.ax"], ["ark.p"]), (["ship.ax"], ["any.p"])]),
    ("a predicate type alone in two batches", "off", {}, [(["flag.ax"], ["one.p"]), (["flag.ax"], ["some.p"])]),
    ("a typed theory in two batches, learning from the first", "on", {},
     [(["ship.ax"], ["ark.p"]), (["ship.ax"], ["any.p"])]),
    ("a training solution declaring a symbol the problem uses untyped", "on",
     {"typed.s": "% SZS status Theorem for earlier\ntff(w_type,type,w: $int > $o).\n"
                 "tff(ax1,axiom,w(3),file('plain.ax',ax1)).\n"}, [(["plain.ax"], ["w.p"])]),
    ("the same, in biased learning", "biased",
     {"typed.s": "tff(w_type,type,w: $int > $o).\ntff(ax1,axiom,w(3),file('plain.ax',ax1)).\n"},
     [(["plain.ax"], ["w.p"])]),
    ("a training solution that cannot be parsed, after its declaration", "on",
     {"broken.s": "tff(w_type,type,w: $int > $o).\ntff(ax1,axiom,w(3) &,file('plain.ax',ax1)).\n"},
     [(["plain.ax"], ["w.p"])]),
    ("a training solution declaring a constant the problem declares of another sort", "on",
     {"sorted.s": "tff(c_type,type,c: $int).\ntff(q_type,type,q: $int > $o).\n"
                  "tff(ax2,axiom,q(c),file('plain.ax',ax2)).\n"},
     [(["plain.ax"], ["c.p"])]),
    ("a solution the batch wrote, declaring a symbol a later problem uses untyped", "on", {},
     [(["plain.ax"], ["v_typed.p", "v_plain.p"])]),
]


def case_typed(binary, folder):
    """Two batches of one typed theory; declarations of training solutions."""
    failures = []
    for row, learning, solutions, batches in TYPED_ROWS:
        work = tempfile.mkdtemp(dir=folder)
        os.makedirs(os.path.join(work, "training", "Solutions"))
        os.mkdir(os.path.join(work, "out"))
        files = dict(TYPED_FILES)
        files.update((os.path.join("training", "Solutions", name), text) for name, text in solutions.items())
        for name, text in files.items():
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        text = "".join(batch("limit.time.problem.wc 5", ["include('%s')." % i for i in includes],
                             ["%s out/%s.out" % (p, p) for p in problems]) for includes, problems in batches)
        r = Run(binary, work, text, ["--ltb_learning", learning])
        problems = [p for _, ps in batches for p in ps]
        statuses = status_line.batch_statuses(r.out)
        if r.rc != 0 or statuses != [("Theorem", p) for p in problems] or "User error" in r.err:
            failures.append("%s: expected exit 0 and %s proved, got %s\n%s" % (row, problems, statuses, r.show()))
        elif re.search(r"^Couldn't parse", r.out, re.M) and "broken.s" not in solutions:
            failures.append("%s: a solution was not read\n%s" % (row, r.show()))
        elif "broken.s" in solutions and not re.search(r"^Couldn't parse training/Solutions/broken\.s$", r.out, re.M):
            failures.append("%s: the solution was not reported\n%s" % (row, r.show()))
        elif learning != "off" and not re.search(r"^Reading solutions ", r.out, re.M):
            failures.append("%s: nothing was read\n%s" % (row, r.show()))
        elif solutions and "broken.s" not in solutions and \
                not re.search(r"^Marked [1-9][0-9]* as learned formulas$", r.out, re.M):
            failures.append("%s: the training solution's axiom was not learned\n%s" % (row, r.show()))
    return failures, None


# (what, a batch's output, whether it shows that provable.p was proved, whether a problem ran)
FORGED = [
    ("the progress status line", "% (12,0.1) SZS status Theorem for provable.p\n", True, True),
    ("a problem's end only", "% (12,0.1) % SZS status Ended for provable.p\n", False, True),
    ("the line inside a proof", "% SZS output start Proof for x\n% (12,0.1) SZS status Theorem for provable.p\n"
     "% SZS output end Proof for x\n", False, False),
    ("the line after other text", "fof(a,axiom,p('% (12,0.1) SZS status Theorem for provable.p')).\n", False, False),
    ("the line cut by a carriage return", "x\r% (12,0.1) SZS status Theorem for provable.p\n", False, False),
]


def case_statuses(binary, folder):
    """The checks of this file read a batch's statuses as scripts/status_line.py does: only the
    program's own progress lines, never such a text in a proof or a quoted atom."""
    failures = []
    for what, text, proved, began in FORGED:
        if (in_order(text, [Status("Theorem", "provable.p")]) is None) != proved or ran(text) != began:
            failures.append("%s: expected proved %s, a problem ran %s" % (what, proved, began))
    return failures, None


CASES = {"statuses": case_statuses, "run": case_run, "answer": case_answer, "typed": case_typed, "shares": case_shares,
         "errors": case_errors, "learning": case_learning,
         "failure": case_failure, "solutions": case_solutions, "files": case_files, "reads": case_reads,
         "lineends": case_lineends, "outlive": case_outlive, "unwritten": case_unwritten, "whole": case_whole,
         "reader": case_reader, "winner": case_winner, "numerals": case_numerals, "held": case_held,
         "lost": case_lost}


def main():
    binary, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    folder = fixture_folder()
    try:
        failures, run = CASES[case](binary, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if failures:
        for f in failures:
            print(f)
        if run is not None:
            print(run.show())
        sys.exit(1)


if __name__ == "__main__":
    main()
