#!/usr/bin/env python3
"""Question answering by answer literals never changes a problem's status.

Answer literals make every clause set satisfiable (take them false): only a
loop that ends its search at a clause made only of answer literals may take
them, and there, under splitting too, such a clause closes its branch as an
empty clause does. Each row is a problem of tests/problems/Answers (its
expected status is its "% Status" line) and its answer: one tuple, several
(a disjunctive answer: one of them is a witness, printed in any order), or
none. Every run is made with --question_answering answer_literal. The
given-clause runs must print the answer; the others may leave it out (the
finite model builder and instance generation run without answer literals, a
portfolio slice may be one of them), but an answer printed is the right one,
printed once, where the result goes: after the status line and before the
proof.
The clausify and grounding modes run no loop: they print the problem's
clauses, without answer literals, so that other solvers answer for the
problem; read back by the program, or solved by its SAT solver mode, each
keeps the status.
Usage: question_answering.py TOLMARA"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROBLEMS = os.path.join(HERE, "..", "problems", "Answers")
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

# (options, must the answer line be there)
RUNS = [
    ("", True),
    ("-sa discount", True),
    ("-sa otter", True),
    ("-sa lrs", True),
    ("--splitting off", True),
    ("-sa fmb", False),
    ("-sa inst_gen --splitting off", False),
    ("--mode casc", False),
    ("--mode casc_sat", False),
]

# (problem, the answer's tuples: one for a definite answer, several for a disjunctive one)
CASES = [
    ("qa-witness.p", ["a"]),
    ("qa-disjunctive.p", ["a", "b"]),
    ("qa-case-split.p", ["a"]),
    ("qa-two-variables.p", ["a,c", "b,c"]),
    ("qa-two-variables-case-split.p", ["a,b"]),
    ("qa-countersat.p", []),
    ("qa-question.p", ["a,b"]),
    # The witness comes from rewriting by the variable side of an equation
    # whose clause holds the answer literal too.
    ("qa-variable-side.p", ["b"]),
    ("qa-variable-side-question.p", ["b"]),
    ("qa-variable-side-typed.p", ["b"]),
    ("qa-variable-side-three.p", ["c"]),
    # A quoted name TPTP writes as it is: answered as written, no other name.
    ("qa-quoted-backslash-x.p", ["'x\\\\x41'"]),
]

# The status a read-back clausify output, and the answer the SAT solver mode on
# a grounding output, must give for each status of the original.
CLAUSIFY_STATUS = {"Theorem": "Unsatisfiable", "CounterSatisfiable": "Satisfiable"}
GROUNDING_ANSWER = {"Theorem": "UNSATISFIABLE", "CounterSatisfiable": "SATISFIABLE"}


def expected_status(path):
    with open(path) as f:
        m = re.search(r"^% Status\s*:\s*(\w+)", f.read(), re.M)
    return m.group(1)


def answer_tuples(line):
    """The tuples of an answers line: [[t]|_] gives one, [([t1]|[t2])|_] several."""
    m = re.fullmatch(r"% SZS answers Tuple \[(\[[^\]]*\]|\((\[[^\]]*\])(\|\[[^\]]*\])*\))\|_\] for \S+", line)
    if not m:
        return None
    return re.findall(r"\[([^\[\]]*)\]", m.group(1))


def run(args):
    proc = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=100)
    return proc.stdout.decode("utf-8", "replace")


def run_on_text(args, text, suffix):
    """Runs ARGS with a file holding TEXT as the last argument."""
    with tempfile.NamedTemporaryFile("w", suffix=suffix) as f:
        f.write(text)
        f.flush()
        return run(args + [f.name])


def printed_problem_failures(binary, path, status):
    """What is wrong with the clausify and grounding outputs of PATH under answer literals."""
    problems = []
    options = ["--question_answering", "answer_literal"]
    clauses = run([binary, "--mode", "clausify"] + options + [path])
    again = run_on_text([binary, "--szs_output", "on", "-t", "10"], clauses, ".p")
    got = status_line.status(again)
    if got != CLAUSIFY_STATUS[status] or len(status_line.status_lines(again)) != 1:
        problems.append("clausify output read back: status %s (%d status lines), expected %s"
                        % (got or "none", len(status_line.status_lines(again)), CLAUSIFY_STATUS[status]))
    grounded = run([binary, "--mode", "grounding"] + options + [path])
    answer = run_on_text([binary, "--mode", "sat_solver"], grounded, ".cnf").split("\n")[0]
    if answer != GROUNDING_ANSWER[status]:
        problems.append("grounding output solved: %r, expected %s" % (answer, GROUNDING_ANSWER[status]))
    return problems


def main():
    binary = sys.argv[1]
    failures = 0
    for name, tuples in CASES:
        path = os.path.join(PROBLEMS, name)
        status = expected_status(path)
        for options, answer_required in RUNS:
            args = [binary, "--szs_output", "on", "--question_answering", "answer_literal", "-t", "10"]
            args += options.split() + [path]
            proc = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=100)
            out = proc.stdout.decode("utf-8", "replace")
            got = status_line.status(out)
            answers = [line for line in out.split("\n") if line.startswith("% SZS answers")]
            problems = []
            if got != status or len(status_line.status_lines(out)) != 1:
                problems.append("status %s (%d status lines), expected %s"
                                % (got or "none", len(status_line.status_lines(out)), status))
            if len(answers) > 1:
                problems.append("%d answer lines" % len(answers))
            elif answers:
                got = answer_tuples(answers[0])
                if got is None or sorted(got) != sorted(tuples):
                    problems.append("answer line %r, expected the tuples %s" % (answers[0], tuples))
                lines = out.split("\n")
                at = lines.index(answers[0])
                statuses = [i for i, line in enumerate(lines) if line.startswith("% SZS status ")]
                proofs = [i for i, line in enumerate(lines) if line.startswith("% SZS output start Proof")]
                if not statuses or statuses[0] > at or not proofs or proofs[0] < at:
                    problems.append("the answer line is not between the status line and the proof")
            elif tuples and answer_required:
                problems.append("no answer line, expected the tuples %s" % tuples)
            if problems:
                failures += 1
                print("FAILED %s [%s]: %s" % (name, options, "; ".join(problems)))
        problems = printed_problem_failures(binary, path, status)
        if problems:
            failures += 1
            print("FAILED %s [printed]: %s" % (name, "; ".join(problems)))
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
