#!/usr/bin/env python3
"""Interpolants of coloured problems, checked with E where it is installed.

  check.py TOLMARA on NAME.p          --show_interpolant on
  check.py TOLMARA minimized NAME.p   --show_interpolant minimized, with z3
  check.py TOLMARA no-z3 NAME.p       minimized with a PATH that lacks z3

A problem has its left units between tolmara(left_formula). and
tolmara(end_formula)., its right units in a right block; every printed
interpolant must be over symbols of neither colour, implied by the left units
(E: Theorem) and contradict the right units (E: Unsatisfiable, or Theorem when
the right block holds the conjecture). The minimized run must leave no file in
its temporary folder. Without eprover the E checks are skipped, without z3
the minimized case is.
"""
import os, re, shutil, subprocess, sys, tempfile

def blocks(path):
    """Left units, right units and coloured symbol names of a problem."""
    side, units, colored = None, {"left": [], "right": []}, set()
    for line in open(path, encoding="utf-8"):
        s = line.strip()
        m = re.match(r"tolmara\(symbol,\s*\w+,\s*(\w+),\s*\d+,\s*(left|right)\)\.", s)
        if m:
            colored.add(m.group(1))
        elif s.startswith("tolmara(left_formula)"):
            side = "left"
        elif s.startswith("tolmara(right_formula)"):
            side = "right"
        elif s.startswith("tolmara(end_formula)"):
            side = None
        elif side and s and not s.startswith("%"):
            units[side].append(s)
    return units["left"], units["right"], colored

def e_status(text):
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        out = subprocess.run(["eprover", "--auto", "-s", "--cpu-limit=20", name],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60).stdout.decode()
    finally:
        os.unlink(name)
    m = re.search(r"^# SZS status (\w+)", out, re.M)
    return m.group(1) if m else "none"

def check_interpolant(formula, problem, failures):
    left, right, colored = blocks(problem)
    words = set(re.findall(r"[a-z][A-Za-z0-9_]*", formula))
    if words & colored:
        failures.append(f"interpolant {formula} has coloured symbols {sorted(words & colored)}")
    if not shutil.which("eprover"):
        return
    implied = e_status("\n".join(left) + f"\nfof(interpolant, conjecture, {formula}).\n")
    if implied not in ("Theorem", "ContradictoryAxioms"):
        failures.append(f"left side does not imply {formula} (E: {implied})")
    has_conjecture = any(re.match(r"fof\(\w+,\s*conjecture", u) for u in right)
    contradicted = e_status("\n".join(right) + f"\nfof(interpolant, axiom, {formula}).\n")
    want = "Theorem" if has_conjecture else "Unsatisfiable"
    if contradicted not in (want, "ContradictoryAxioms"):
        failures.append(f"right side does not contradict {formula} (E: {contradicted})")

def run(binary, args, env=None):
    p = subprocess.run([binary] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=200, env=env)
    return p.returncode, p.stdout.decode(), p.stderr.decode()

def main():
    binary, mode, problem = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    if mode == "on":
        rc, out, err = run(binary, ["--show_interpolant", "on", problem])
        found = re.findall(r"^Interpolant: (.*)$", out, re.M)
        if rc != 0 or len(found) != 1:
            failures.append(f"exit {rc}, {len(found)} interpolant lines")
        else:
            check_interpolant(found[0], problem, failures)
    elif mode == "minimized":
        if not shutil.which("z3"):
            print("z3 not installed: skipped")
            return
        tmp = tempfile.mkdtemp()
        try:
            rc, out, err = run(binary, ["--show_interpolant", "minimized", problem], dict(os.environ, TMPDIR=tmp))
            left = os.listdir(tmp)
        finally:
            shutil.rmtree(tmp)
        if left:
            failures.append(f"temporary files left behind: {left}")
        if rc != 0:
            failures.append(f"exit {rc}")
        lines = out.split("\n")
        costs = ["Original interpolant weight", "Minimized interpolant weight", "Original interpolant count",
                 "Minimized interpolant count", "Minimized interpolant quantifiers"]
        at = [i for i, l in enumerate(lines) if any(l.startswith(c + " cost: ") for c in costs)]
        if [lines[i].split(" cost: ")[0] for i in at] != costs or any(
                not re.fullmatch(r"\d+", lines[i].split(" cost: ")[1]) for i in at):
            failures.append("cost lines: " + repr([lines[i] for i in at]))
        heads = ["Old interpolant (without minimization): ", "Symbol-weight minimized interpolant: ",
                 "Atom-count minimized interpolant: ", "Quantifiers minimized interpolant: "]
        pos = at[-1] if at else 0
        for h in heads:
            while pos < len(lines) and not lines[pos].startswith(h):
                pos += 1
            if pos + 1 >= len(lines) or lines[pos + 1] != "":
                failures.append(f"no line {h!r} followed by an empty line")
                break
            check_interpolant(lines[pos][len(h):], problem, failures)
        if "Minimization timed failed" in err:
            failures.append("minimization failed: " + err)
    elif mode == "no-z3":
        empty = tempfile.mkdtemp()
        try:
            rc, out, err = run(binary, ["--show_interpolant", "minimized", problem], dict(os.environ, PATH=empty))
        finally:
            shutil.rmtree(empty)
        if rc != 4 or "User error: Executable z3 does not exist" not in out + err:
            failures.append(f"exit {rc}, output {out + err!r}")
        if "Refutation found." not in out:
            failures.append("the proof is not reported before the error")
    else:
        sys.exit(f"unknown mode {mode}")
    if failures:
        print("\n".join(failures))
        print("---- output ----")
        print(out)
        print(err)
        sys.exit(1)

if __name__ == "__main__":
    main()
