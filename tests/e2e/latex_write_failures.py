#!/usr/bin/env python3
"""A LaTeX output file that is not written whole, by each writer of it: the
proof document of a refutation (the default mode, and mode casc, whose slice
writes it), the problem listing (modes output and preprocess) and the clause
listing (mode clausify). The file cannot be opened (a missing folder), takes
only part of the text (a file size limit, as a full disk does), or is
/dev/full (refused as no regular file). Each run says so on the standard
error in one line naming the file and the reason, exits with 4, and its
standard output is what it is with the file written: the status of a proof,
and a casc run's one status line and success; a listing mode's printed
problem. A file written whole gives exit 0 and nothing on the standard error.

Usage: latex_write_failures.py TOLMARA
The fixture is casc_theorem.p beside this script (provable at once)."""
import os
import resource
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
THEOREM = os.path.join(HERE, "casc_theorem.p")
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import status_line  # noqa: E402

# (writer, arguments before the problem, the status its standard output states or None)
WRITERS = [
    ("proof, default mode", ["--szs_output", "on", "-t", "5"], "Theorem"),
    ("proof, mode casc", ["--mode", "casc", "-t", "5"], "Theorem"),
    ("problem listing, mode output", ["--mode", "output"], None),
    ("problem listing, mode preprocess", ["--mode", "preprocess"], None),
    ("clause listing, mode clausify", ["--mode", "clausify"], None),
]

failures = []


def check(cond, what, out=""):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if out:
            print(out)


def limited_to(size):
    """For a run whose files may not grow past size bytes; a write past it fails
    with EFBIG instead of ending the process by SIGXFSZ."""
    def preexec():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return preexec


def run(binary, args, preexec=None):
    proc = subprocess.run([binary] + args + [THEOREM], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, preexec_fn=preexec)
    return proc.returncode, proc.stdout.decode("utf-8", "replace"), proc.stderr.decode("utf-8", "replace")


def comparable(out):
    """The standard output without what differs from run to run (times, process ids, memory)."""
    keep = []
    for line in out.splitlines():
        if any(word in line for word in ("Time elapsed", "Memory used", "time", "Success in", " on casc_theorem")):
            continue
        keep.append(line)
    return keep


def check_writer(binary, tmp, writer, args, status):
    whole = os.path.join(tmp, "whole.tex")
    rc, out, err = run(binary, args + ["--latex_output", whole])
    check(rc == 0 and err == "", "%s, file written whole: exit %s, stderr %r" % (writer, rc, err), out)
    with open(whole) as f:
        text = f.read()
    check(text.rstrip().endswith("\\end{document}"), "%s, file written whole: no \\end{document}" % writer, text)
    size = len(text.encode())

    cut = os.path.join(tmp, "cut.tex")
    rows = [
        ("missing folder", os.path.join(tmp, "none", "x.tex"), None,
         "Cannot open LaTeX output file: %s: %s" % (os.path.join(tmp, "none", "x.tex"), os.strerror(2))),
        ("file size limit", cut, limited_to(size // 2),
         "Cannot write LaTeX output file: %s: %s" % (cut, os.strerror(27))),
        ("/dev/full", "/dev/full", None, "Cannot open LaTeX output file: /dev/full: not a regular file"),
    ]
    for kind, path, preexec, line in rows:
        what = "%s, %s" % (writer, kind)
        rc, got, err = run(binary, args + ["--latex_output", path], preexec)
        check(rc == 4, "%s: exit value %s, expected 4" % (what, rc), got + err)
        check(err.splitlines() == [line], "%s: the one line %r on stderr" % (what, line), err)
        if status is not None:
            check(status_line.status(got) == status and len(status_line.status_lines(got)) == 1,
                  "%s: the one status line %s" % (what, status), got)
            check("SZS output end Proof" in got, "%s: the proof" % what, got)
        check(comparable(got) == comparable(out), "%s: the standard output of the run that wrote the file"
              % what, got)
        if path == cut:
            with open(cut) as f:
                check(len(f.read()) < size, "%s: the file took the whole text" % what)


def main():
    binary = sys.argv[1]
    for writer, args, status in WRITERS:
        with tempfile.TemporaryDirectory() as tmp:
            check_writer(binary, tmp, writer, args, status)
    if failures:
        print("%d failures" % len(failures))
        sys.exit(1)
    print("all cases passed")


if __name__ == "__main__":
    main()
