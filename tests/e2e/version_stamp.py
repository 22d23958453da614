#!/usr/bin/env python3
"""The --version line names the commit the source tree is at, with its date, or
"unknown" for both where git or its metadata is missing. A binary older than the
tree's last commit was built before it, so it is not checked (exit 77, skipped).

Usage: version_stamp.py TOLMARA SOURCE_DIR"""
import os
import subprocess
import sys

SKIPPED = 77


def git(source, *args):
    """The output of one git command in source, or None when it fails."""
    try:
        res = subprocess.run(["git", "-C", source] + list(args), capture_output=True, text=True)
    except OSError:
        return None
    out = res.stdout.strip()
    return out if res.returncode == 0 and out else None


def main():
    binary, source = sys.argv[1], sys.argv[2]
    line = subprocess.run([binary, "--version"], capture_output=True, text=True, check=True).stdout.strip()
    commit = git(source, "log", "-1", "--format=%h")
    date = git(source, "log", "-1", "--format=%cd", "--date=format:%Y-%m-%d %H:%M:%S %z")
    if commit is None or date is None:
        commit = date = "unknown"
    else:
        committed = int(git(source, "log", "-1", "--format=%ct"))
        if os.path.getmtime(binary) < committed:
            print("skipped: the binary is older than commit", commit)
            return SKIPPED
    expected = "(commit %s on %s)" % (commit, date)
    if not line.endswith(expected):
        print("FAILED: --version printed %r, expected it to end with %r" % (line, expected))
        return 1
    print(line)
    return 0


sys.exit(main())
