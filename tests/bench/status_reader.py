#!/usr/bin/env python3
"""Checks scripts/status_line.py, the reader of a run's answer that every script and test
shares, on the cases of status-lines.txt beside this script: the program's own status or
result line counts; a status-looking text in a quoted atom, inside a proof's, model's or
saturated set's section, not at the start of a line or of another form, and a second status
line, say nothing; casc's slices, the batch modes' bounds and E's own line are read as they
are. And on the cases of failure-lines.txt: a failure line (a user error, an internal error, a
crash report) and the termination reason are the program's own lines only, never such a text
inside a quoted atom, after a line break inside one, inside a section or not at the start of a
line.

usage: status_reader.py SOURCE_DIR
"""
import os
import sys


def cases(path):
    """(what, expected, output) of each case of the table at @b path."""
    found, head, lines = [], None, []
    # Split at line feeds only: a case may hold other line separators inside a line.
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().split("\n"):
            if line.startswith("=== "):
                if head:
                    found.append(head + ("\n".join(lines) + "\n",))
                what, _, expected = line[4:].rpartition(" => ")
                head, lines = (what, expected), []
            elif head:
                lines.append(line)
            elif not line.startswith("#"):
                sys.exit("%s: text before the first case: %r" % (path, line))
    if head:
        found.append(head + ("\n".join(lines) + "\n",))
    return found


def main():
    source = sys.argv[1]
    sys.path.insert(0, os.path.join(source, "scripts"))
    import status_line  # noqa: E402  (the reader under test)
    table = cases(os.path.join(source, "tests", "bench", "status-lines.txt"))
    failures = 0
    for what, expected, text in table:
        if what.startswith("batch:"):
            got = " | ".join("%s %s" % pair for pair in status_line.batch_statuses(text)) or "none"
        else:
            got = (status_line.e_status if what.startswith("E:") else status_line.status)(text) or "none"
        if got != expected:
            failures += 1
            print("FAILED: %s: %s, expected %s\n%s" % (what, got, expected, text))
    failure_table = cases(os.path.join(source, "tests", "bench", "failure-lines.txt"))
    for what, expected, text in failure_table:
        if what.startswith("message:"):
            first = status_line.failure_lines(text)[:1]
            got = status_line.failure(text, first[0][0]).replace("\n", " / ") if first else "none"
        elif what.startswith("reason:"):
            got = status_line.termination_reason(text) or "none"
        else:
            got = " | ".join(kind for kind, _ in status_line.failure_lines(text)) or "none"
        if got != expected:
            failures += 1
            print("FAILED: %s: %r, expected %r\n%s" % (what, got, expected, text))
    table += failure_table
    print("%d of %d cases failed" % (failures, len(table)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
