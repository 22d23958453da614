#!/usr/bin/env python3
"""Named files that are no regular file, in every place a run opens one: the
problem file (default mode, mode sat_solver, SMT-LIB input), a TPTP include and
the LaTeX output. Each kind (a directory, a FIFO without a peer, a FIFO whose
peer never writes or never reads, a link to a directory, a device) is refused at
once with its message; none waits, none reads as an empty problem. A path that
cannot be opened (missing, a loop of links, a name too long) keeps its own message,
followed by the system's reason. The input refusals are user errors (exit value 4); a LaTeX
file refused is reported on the standard error with its reason, the run prints
its own result and ends with exit value 4, as the file asked for is lost, within
2.5 s under -t 1 (on a loaded machine plus what a trivial run takes, walltime.py).

Usage: irregular_files.py TOLMARA
The fixture is casc_theorem.p beside this script (provable at once)."""
import errno
import os
import subprocess
import sys
import tempfile
import time

import walltime

HERE = os.path.dirname(os.path.abspath(__file__))
THEOREM = os.path.join(HERE, "casc_theorem.p")
DEADLINE = 2.5

failures = []


def check(cond, what, out=""):
    if not cond:
        failures.append(what)
        print("FAILED:", what)
        if out:
            print(out)


def run(binary, args):
    """(exit value, standard output, standard error, seconds); None for the exit value after 10 s."""
    start = time.time()
    try:
        proc = subprocess.run([binary] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=10)
    except subprocess.TimeoutExpired:
        return None, "", "", time.time() - start
    return (proc.returncode, proc.stdout.decode("utf-8", "replace"),
            proc.stderr.decode("utf-8", "replace"), time.time() - start)


def kinds(tmp):
    """(name, path, flags of a peer held open on it or None) for each kind of path."""
    folder = os.path.join(tmp, "folder")
    os.mkdir(folder)
    os.symlink(folder, os.path.join(tmp, "folder_link"))
    for name in ("lonely.fifo", "idle.fifo"):
        os.mkfifo(os.path.join(tmp, name))
    return [
        ("directory", folder, None),
        ("link to a directory", os.path.join(tmp, "folder_link"), None),
        ("FIFO without a peer", os.path.join(tmp, "lonely.fifo"), None),
        # For reading: a writer that never writes; for writing: a reader that never reads.
        ("FIFO with an idle peer", os.path.join(tmp, "idle.fifo"), os.O_RDWR),
        ("/dev/null", "/dev/null", None),
        ("/dev/zero", "/dev/zero", None),
    ]


def with_peer(path, flags, body):
    fd = os.open(path, flags | os.O_NONBLOCK) if flags is not None else None
    try:
        return body()
    finally:
        if fd is not None:
            os.close(fd)


def bounded_run(binary, path, peer, args):
    """(exit value, standard output, standard error, seconds, their bound) of
    the run with a peer on path as with_peer holds it, within DEADLINE on a
    quiet machine; a run past its bound is made once more (walltime.py)."""
    def once():
        res = with_peer(path, peer, lambda: run(binary, args))
        return res[3], res
    _, limit, res = walltime.within(binary, DEADLINE, once)
    return res + (limit,)


def unopenable(tmp):
    """(name, path, errno of its open) for each kind of path that cannot be opened."""
    loop = os.path.join(tmp, "loop1")
    os.symlink(os.path.join(tmp, "loop2"), loop)
    os.symlink(loop, os.path.join(tmp, "loop2"))
    return [
        ("missing file", os.path.join(tmp, "none.p"), errno.ENOENT),
        ("loop of links", loop, errno.ELOOP),
        ("name too long", os.path.join(tmp, "n" * 300 + ".p"), errno.ENAMETOOLONG),
    ]


def input_places(tmp, path):
    """(place, arguments, refusal of a path that cannot be opened, before its reason)."""
    include = os.path.join(tmp, "includes_%d.p" % abs(hash(path)))
    with open(include, "w") as f:
        f.write("include('%s').\nfof(c, conjecture, p).\n" % path)
    return [
        ("default mode", [path], "Cannot open problem file: " + path),
        ("mode sat_solver", ["--mode", "sat_solver", path], "Cannot open problem file: " + path),
        ("SMT-LIB input", ["--input_syntax", "smtlib", path], "Cannot open problem file: " + path),
        ("TPTP include", [include], "cannot open file " + path),
    ]


def check_inputs(binary, tmp):
    cases = [(kind, path, peer, None) for kind, path, peer in kinds(tmp)]
    cases += [(kind, path, None, err) for kind, path, err in unopenable(tmp)]
    for kind, path, peer, err in cases:
        for place, args, refusal in input_places(tmp, path):
            what = "%s, %s" % (place, kind)
            rc, out, err_text, secs, limit = bounded_run(binary, path, peer, args)
            if err is not None:
                want = "User error: %s: %s" % (refusal, os.strerror(err))
            else:
                want = "User error: cannot open file %s: not a regular file" % path
            check(rc == 4, "%s: exit value %s, expected 4" % (what, rc), out + err_text)
            check(out.splitlines() == [want], "%s: the one line %r" % (what, want), out + err_text)
            check(secs < limit, "%s: ended in %.1f s, bound %.1f s" % (what, secs, limit))


def check_latex(binary, tmp):
    cases = kinds(tmp)
    missing_folder = os.path.join(tmp, "none", "proof.tex")
    for kind, path, peer in cases + [("file in a missing folder", missing_folder, None)]:
        for mode in ("default mode", "mode output"):
            what = "LaTeX output, %s, %s" % (mode, kind)
            args = ["-t", "1", "--latex_output", path, THEOREM]
            if mode == "mode output":
                args = ["--mode", "output"] + args
            rc, out, err, secs, limit = bounded_run(binary, path, peer, args)
            want = "Cannot open LaTeX output file: " + path
            if kind != "file in a missing folder":
                want += ": not a regular file"
            else:
                want += ": " + os.strerror(errno.ENOENT)
            check(rc == 4, "%s: exit value %s, expected 4" % (what, rc), out + err)
            check(err.splitlines() == [want], "%s: the one line %r on stderr" % (what, want), err)
            if mode == "default mode":
                check("Refutation found. Thanks to Mira!" in out.splitlines(),
                      "%s: the run's own result" % what, out)
            check(secs < limit, "%s: ended in %.1f s, bound %.1f s" % (what, secs, limit))


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        os.mkdir(os.path.join(tmp, "in"))
        check_inputs(binary, os.path.join(tmp, "in"))
    with tempfile.TemporaryDirectory() as tmp:
        check_latex(binary, tmp)
    if failures:
        print("%d failures" % len(failures))
        sys.exit(1)
    print("all cases passed")


if __name__ == "__main__":
    main()
