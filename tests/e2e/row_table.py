"""The frame of an end-to-end script that checks a table of rows.

Each row's check writes what it needs into a temporary folder, runs the built
tolmara on it and returns its failures as texts; the script prints them, the
count, and fails when there is any.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "scripts"))
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

# The SZS statuses of a run that found a model, and of one that found a refutation.
SAT, UNSAT = status_line.SAT, status_line.UNSAT


def run(binary, path, options, limit):
    """Exit value and output lines of tolmara on the file, with SZS output and the time limit."""
    args = [binary, "--szs_output", "on", "-t", str(limit)] + options.split() + [path]
    proc = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=120)
    return proc.returncode, proc.stdout.decode("utf-8", "replace")


def status(binary, path, options, limit):
    """The SZS status of tolmara on the file, read from its own status line, or what the run
    ended with instead ("error: " and its user error, or its exit value and the end of its
    output), with the run's output."""
    code, out = run(binary, path, options, limit)
    own = status_line.status(out)
    if own:
        return own, out
    refusal = status_line.failure(out, "user error")
    if refusal:
        return "error: " + refusal.split("\n")[0][len("User error: "):], out
    return f"exit {code}: " + out.strip()[-300:], out


def write(path, text):
    """Writes the file and returns its path."""
    with open(path, "w") as f:
        f.write(text)
    return path


def grounded(binary, path):
    """The problem at PATH grounded by the program and solved by minisat:
    "satisfiable", "unsatisfiable", or what went wrong."""
    proc = subprocess.run([binary, "--mode", "grounding", path], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=120)
    text = proc.stdout.decode("utf-8", "replace")
    if not text.startswith("p cnf "):
        return "no DIMACS text: " + text.strip()[-300:]
    dimacs = write(path + ".cnf", text)
    code = subprocess.run(["minisat", "-verb=0", dimacs], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          timeout=120).returncode
    # minisat exits 10 for satisfiable, 20 for unsatisfiable.
    return {10: "satisfiable", 20: "unsatisfiable"}.get(code, f"minisat exit {code}")


def main(rows, check):
    """Runs check(binary, folder, row) for every row, the binary given as the first argument."""
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as directory:
        for row in rows:
            failures += check(binary, directory, row)
    for f in failures:
        print(f)
    print(f"{len(rows)} rows, {len(failures)} failures")
    sys.exit(1 if failures else 0)
