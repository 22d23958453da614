"""The answer of a run as the program states it, read the same way by every script and test.

tolmara states its answer on a line of its own (Shell/UIHelper, Shell/RunReporter, the model
builders and the portfolio modes): under SZS output "% SZS status STATUS for NAME", without it
its result line, "Refutation found. Thanks to ...!", "Satisfiable!", "Time limit reached!"
and the other endings. Only such a line counts, whole and from the start of a line, and only
the first one outside the output sections (a proof, a model or a saturated set between its
"SZS output start" and "SZS output end" lines), a status line before a result line: text that
merely looks like a status, a quoted atom of a model or a status line inside a section, says
nothing, and neither does a second status line. "Started" and "Ended" bound a problem's output in the batch modes; they
are no answer. E's own line is "# SZS status STATUS".

The lines that tell how a run failed or why it gave no answer ("User error: ...", "System
fail: ...", an assertion's, a sanitizer's or a signal's report) and its "Termination reason:"
line are read by the same rule: the program's own lines only, each from the start of a line
outside the output sections, never such a text inside a quoted atom of a model or a proof.

As a script: status_line.py [--e] FILE prints the status FILE states (E's with --e), or
nothing.
"""
import re
import sys

# The statuses of a run that found a refutation, and of one that found a model.
UNSAT = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
SAT = {"Satisfiable", "CounterSatisfiable"}

OWN = re.compile(r"% SZS status (\w+) for (.+)")
E_OWN = re.compile(r"# SZS status (\w+)(?: for .+)?")
# casc_ltb's progress lines: the process, the time, then the line (a problem's end with a "% "
# of its own before it).
BATCH = re.compile(r"% \(\d+,[0-9.]+\) (?:% )?SZS status (\w+) for (.+)")
BOUNDS = {"Started", "Ended"}
# The result lines without SZS output, and the status each ending states under SZS output (a
# refutation as Unsatisfiable: the line does not say whether there was a conjecture).
RESULT_LINES = [
    (re.compile(r"Refutation found\. Thanks to .*!"), "Unsatisfiable"),
    (re.compile(r"Satisfiable!"), "Satisfiable"),
    (re.compile(r"Time limit reached!"), "Timeout"),
    (re.compile(r"Memory limit exceeded!"), "MemoryOut"),
    (re.compile(r"Refutation not found, (?:incomplete strategy|non-redundant clauses discarded)"), "GaveUp"),
    (re.compile(r"Unknown reason of termination!"), "GaveUp"),
]
SECTION = re.compile(r"(?:% (?:\(\d+,[0-9.]+\) )?)?(?:# )?SZS output (start|end)\b")
# The program's own lines that tell how a run failed, by what each starts with: its refusals, a
# user error and a "Not implemented" ending (exit value 4), then the faults: an internal error,
# a failed assertion, a sanitizer's report and a signal's (a portfolio's child puts its process
# id first).
FAILURES = [
    ("user error", re.compile(r"User error: ")),
    ("not implemented", re.compile(r"Not implemented at ")),
    ("internal error", re.compile(r"System fail: ")),
    ("assertion", re.compile(r"Assertion violated at |ASSERTION VIOLATION")),
    ("sanitizer", re.compile(r"==\d+==ERROR: AddressSanitizer|\S+:\d+:\d+: runtime error: ")),
    ("signal", re.compile(r"(?:\d+ )?Aborted by signal ")),
]
TERMINATION = re.compile(r"(?:% )?Termination reason: (.+)")


def placed_lines(text):
    """(line, whether it is one of the program's own lines: outside the output sections, not
    their bounds) of each line of @b text, in order. A line ends at a line feed only (a carriage
    return before it is dropped): the program writes nothing else as a line end, and a carriage
    return or a Unicode line separator inside a quoted atom starts no line."""
    inside = False
    for line in text.split("\n"):
        if line.endswith("\r"):
            line = line[:-1]
        m = SECTION.match(line)
        if m:
            inside = m.group(1) == "start"
            yield line, False
        else:
            yield line, not inside


def own_lines(text):
    """The lines of @b text outside its output sections, in order (placed_lines)."""
    return (line for line, own in placed_lines(text) if own)


def own_line(text):
    """(the line, its status) of the program's own status line in @b text, else of its result
    line (a run without SZS output), or None."""
    result = None
    for line in own_lines(text):
        m = OWN.fullmatch(line)
        if m and m.group(1) not in BOUNDS:
            return line, m.group(1)
        for pattern, status in RESULT_LINES:
            if result is None and pattern.fullmatch(line):
                result = line, status
    return result


def failure_lines(text):
    """(kind, line) of each of the program's own lines of @b text that tells a failure
    (FAILURES), in order."""
    found = []
    for line in own_lines(text):
        kind = next((k for k, pattern in FAILURES if pattern.match(line)), None)
        if kind:
            found.append((kind, line))
    return found


def failure(text, kind):
    """The message of the first of the program's own lines of @b text that tells a failure of
    @b kind: that line and those after it up to an empty one (a message may go on over a few
    lines), or None."""
    pattern = dict(FAILURES)[kind]
    message = None
    for line in own_lines(text):
        if message is not None:
            if not line.strip():
                break
            message.append(line)
        elif pattern.match(line):
            message = [line]
    return "\n".join(message) if message is not None else None


def _first(text, pattern):
    """The first group of the first line of own_lines(@b text) that @b pattern matches whole, or None."""
    return next((m.group(1) for m in map(pattern.fullmatch, own_lines(text)) if m), None)


def termination_reason(text):
    """The reason the program's own "Termination reason:" line in @b text gives, or None."""
    return _first(text, TERMINATION)


def status(text):
    """The status the program's own line in @b text states, or None."""
    found = own_line(text)
    return found[1] if found else None


def status_lines(text):
    """(status, name) of every line of @b text of the status line's form, wherever it stands,
    the bounds left out: for a check that the program writes one, or none."""
    return [(m.group(1), m.group(2)) for m in (OWN.fullmatch(line.rstrip("\r")) for line in text.split("\n"))
            if m and m.group(1) not in BOUNDS]


def e_status(text):
    """The status of E's own status line in @b text, or None."""
    return _first(text, E_OWN)


def line_status(line, batch=False):
    """(status, name) that one of the program's own lines states in the status line's form, a
    casc_ltb progress line's with @b batch, the bounds ("Started", "Ended") included, or None."""
    m = (BATCH if batch else OWN).fullmatch(line)
    return (m.group(1), m.group(2)) if m else None


def batch_statuses(text):
    """(status, problem) of each problem's status line of a casc_ltb batch's output, in order,
    the bounds left out."""
    return [(m.group(1), m.group(2)) for m in map(BATCH.fullmatch, own_lines(text))
            if m and m.group(1) not in BOUNDS]


def main(args):
    reader = e_status if args[:1] == ["--e"] else status
    paths = args[1:] if args[:1] == ["--e"] else args
    if len(paths) != 1:
        sys.exit("usage: status_line.py [--e] FILE")
    with open(paths[0], errors="replace") as f:
        found = reader(f.read())
    if found:
        print(found)


if __name__ == "__main__":
    main(sys.argv[1:])
