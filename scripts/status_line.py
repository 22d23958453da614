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
# casc_ltb's progress lines: the process, the time, then the line.
BATCH = re.compile(r"% \(\d+,[0-9.]+\) SZS status (\w+) for (.+)")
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


def _outside_sections(text):
    """The lines of @b text outside its output sections, in order. A line ends at a line feed
    only (a carriage return before it is dropped): the program writes nothing else as a line
    end, and a carriage return or a Unicode line separator inside a quoted atom starts no line."""
    inside = False
    for line in text.split("\n"):
        if line.endswith("\r"):
            line = line[:-1]
        m = SECTION.match(line)
        if m:
            inside = m.group(1) == "start"
        elif not inside:
            yield line


def own_line(text):
    """(the line, its status) of the program's own status line in @b text, else of its result
    line (a run without SZS output), or None."""
    result = None
    for line in _outside_sections(text):
        m = OWN.fullmatch(line)
        if m and m.group(1) not in BOUNDS:
            return line, m.group(1)
        for pattern, status in RESULT_LINES:
            if result is None and pattern.fullmatch(line):
                result = line, status
    return result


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
    for line in _outside_sections(text):
        m = E_OWN.fullmatch(line)
        if m:
            return m.group(1)
    return None


def batch_statuses(text):
    """(status, problem) of each problem's status line of a casc_ltb batch's output, in order,
    the bounds left out."""
    return [(m.group(1), m.group(2)) for m in map(BATCH.fullmatch, _outside_sections(text))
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
