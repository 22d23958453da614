#!/usr/bin/env python3
"""Runs of mode casc_ltb on batch files written into a temporary folder.

Usage: run_batch.py TOLMARA CASE, CASE one of
  shares    the problems' shares of an overall limit and a problem limit;
  run       a batch of two problems, one provable: the progress lines in order,
            the output file (SZS status and proof, no statistics), exit 0, and
            no semaphore set left behind;
  errors    each fault of a batch file is its user error, exit 4;
  learning  learning from a training solution marks the learned axioms;
  failure   a system failure of the driver (an output folder that does not
            exist) ends with its message on the standard error, exit 1; a
            failing problem process (a missing problem file) gives up on its
            problem only.
The fixtures (theory, problems, training solutions) are beside this script.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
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


class Run:
    def __init__(self, binary, folder, text, extra=(), isolate_ipc=False):
        path = os.path.join(folder, "batch.txt")
        with open(path, "w") as f:
            f.write(text)
        cmd = [binary, "--mode", "casc_ltb"] + list(extra) + ["batch.txt"]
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
        proc = subprocess.run(cmd, cwd=folder, capture_output=True, timeout=250, env=ENV)
        self.rc = proc.returncode
        self.out = proc.stdout.decode("utf-8", "replace")
        err = proc.stderr.decode("utf-8", "replace")
        if "@@ipcs" in err:
            err, table = err.split("@@ipcs", 1)
            self.semaphores = [l for l in table.splitlines() if re.match(r"^0x[0-9a-f]+\s", l)]
        self.err = err

    def show(self):
        return "exit %d\n---- stdout ----\n%s\n---- stderr ----\n%s" % (self.rc, self.out, self.err)


def in_order(text, patterns):
    """The first pattern that does not match a line after the previous match."""
    lines = text.splitlines()
    pos = 0
    for pat in patterns:
        rx = re.compile(pat)
        while pos < len(lines) and not rx.search(lines[pos]):
            pos += 1
        if pos == len(lines):
            return pat
        pos += 1
    return None


def fixture_folder():
    folder = tempfile.mkdtemp(prefix="tolmara-batch-")
    for name in ("theory.ax", "provable.p", "unprovable.p", "learned.p", "conjecture.ax"):
        shutil.copy(os.path.join(HERE, name), folder)
    shutil.copytree(os.path.join(HERE, "training"), os.path.join(folder, "training"))
    os.mkdir(os.path.join(folder, "out"))
    return folder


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
        P + r"SZS status Started for provable\.p$",
        P + r"solver pid \d+$",
        P + r"Slices left: \d+$",
        P + r"Processes available: \d+$",
        P + r"slice pid \d+ slice: (dis|lrs|ott|ins)[+-]\d+_\S+_\d+ time: \d+(\.\d)?$",
        P + r"terminated slice pid \d+ \(success\)$",
        P + r"SZS status Theorem for provable\.p$",
        r"^%$",
        P + r"% SZS status Ended for provable\.p$",
        P + r"SZS status Started for unprovable\.p$",
        P + r"Proof not found in time [0-9.]+ s$",
        P + r"SZS status GaveUp for unprovable$",
        P + r"problem proof search terminated \(fail\)$",
        P + r"SZS status GaveUp for unprovable\.p$",
        P + r"% SZS status Ended for unprovable\.p$",
        P + r"Solved 1 out of 2$",
    ])
    if missing:
        failures.append("missing (in order): " + missing)
    if not re.search(P + r"\S+ on provable\.p$", r.out, re.M):
        failures.append("no slice reported its strategy on provable.p")
    if len(re.findall(r"Solved \d+ out of", r.out)) != 1:
        failures.append("the incomplete second batch was not ignored")

    out = os.path.join(folder, "out", "provable.out")
    if not os.path.exists(out):
        failures.append("no output file for provable.p")
    else:
        with open(out) as f:
            proof = f.read()
        missing = in_order(proof, [r"^% SZS status Theorem for provable\.p$",
                                   r"^% SZS output start Proof for provable\.p$",
                                   r"^fof\(.*conjecture",
                                   r"\$false",
                                   r"^% SZS output end Proof for provable\.p$"])
        if missing:
            failures.append("output file lacks " + missing + ":\n" + proof)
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
    ("missing include file", batch(includes=["include('absent.ax')."]), "Cannot open included file: ./absent.ax"),
    ("include with a conjecture", batch(includes=["include('conjecture.ax')."]),
     "Axiom file conjecture.ax contains a conjecture."),
]


def case_errors(binary, folder):
    failures = []
    for what, text, message in ERRORS:
        r = Run(binary, folder, text)
        if r.rc != 4 or ("User error: " + message) not in (r.out + r.err).splitlines():
            failures.append("%s: expected exit 4 and %r\n%s" % (what, "User error: " + message, r.show()))
    if os.listdir(os.path.join(folder, "out")):
        failures.append("a faulty batch wrote output files")

    for what, args, message in [("no input file", [], "Input file must be specified for cltb mode"),
                                ("input file missing", ["absent.txt"], "Cannot open input file: absent.txt")]:
        proc = subprocess.run([binary, "--mode", "casc_ltb"] + args, cwd=folder, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=60)
        text = (proc.stdout + proc.stderr).decode("utf-8", "replace")
        if proc.returncode != 4 or ("User error: " + message) not in text.splitlines():
            failures.append("%s: expected exit 4 and %r, got %d:\n%s" % (what, message, proc.returncode, text))
    return failures, None


def case_learning(binary, folder):
    failures = []
    last = None
    for mode in ("on", "biased"):
        r = Run(binary, folder, batch(problems=["learned.p out/learned.out"]), ["--ltb_learning", mode])
        last = r
        missing = in_order(r.out, [r"^Reading solutions training/Solutions/earlier\.s$",
                                   P + r"SZS status Started for learned\.p$",
                                   r"^Marked 2 as learned formulas$",
                                   P + r"SZS status Theorem for learned\.p$",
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
    r = Run(binary, folder, batch(problems=["provable.p absent/provable.out"]))
    failures = []
    if r.rc != 1:
        failures.append("exit value %d, expected 1" % r.rc)
    missing = in_order(r.err, [r"^Process \d+ received SystemFailException$",
                               r"^System fail: Cannot write the output file absent/provable\.out error \d+: ",
                               r"^ and will now die$"])
    if missing:
        failures.append("standard error lacks " + missing)
    if "SZS status Started" in r.out:
        failures.append("a problem was started although its proof could not be written")
    if failures:
        return failures, r

    # A problem process that fails gives up on its problem only.
    r = Run(binary, folder, batch(problems=["absent.p out/absent.out", "provable.p out/provable.out"]))
    if r.rc != 0:
        failures.append("missing problem file: exit value %d, expected 0" % r.rc)
    missing = in_order(r.err, [r"^% Exception at proof search level$", r"^User error: Cannot open problem file: absent\.p$"])
    missing = missing or in_order(r.out, [P + r"SZS status GaveUp for absent\.p$", P + r"SZS status Theorem for provable\.p$",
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


CASES = {"run": case_run, "shares": case_shares, "errors": case_errors, "learning": case_learning, "failure": case_failure}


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
