#!/usr/bin/env python3
"""Interpolants of coloured problems, checked with E where it is installed.

  check.py TOLMARA on NAME.p          --show_interpolant on
  check.py TOLMARA minimized NAME.p   --show_interpolant minimized, with z3
  check.py TOLMARA no-z3 NAME.p       minimized with a PATH that lacks z3
  check.py TOLMARA random SEED COUNT  COUNT random coloured problems made from
                                      SEED, run with --color_unblocking on
  check.py TOLMARA random-skolem SEED COUNT
                                      COUNT random coloured problems with
                                      existentials of either side, in both modes

A problem has its left units between tolmara(left_formula). and
tolmara(end_formula)., its right units in a right block; a line
"% options: ..." adds options to its runs, and a line "% expect: not
extracted" asks for a message that no interpolant can be extracted in place
of every interpolant. Every printed interpolant must be
over symbols that occur on both sides and none of either colour, implied by
the left units (E: Theorem) and contradict the right units (E: Unsatisfiable,
or Theorem when the right block holds the conjecture). The minimized run must
leave no file in its temporary folder. Without eprover the E checks are
skipped, without z3 the minimized case is.

The random problems give colour unblocking work: their clauses are mostly over
shared predicates whose arguments carry left or right functions and
constants. Where an interpolant cannot be extracted soundly, tolmara says so in
place of the interpolant line; that is accepted, a printed wrong interpolant is
not, and the run fails unless some refutations that go through unblocking are
checked.

The random problems with existentials Skolemise to constants and functions of
either side, of coloured and transparent formulas, also in a negated
conjecture; each is run in both modes, by default, selecting all literals and
with colour unblocking, and each interpolant printed is checked as above.
"""
import os, random, re, shutil, subprocess, sys, tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import status_line  # noqa: E402  (the reader of a run's answer every script shares)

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

def options(path):
    """The extra options named by the problem's "% options:" lines."""
    extra = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("% options:"):
            extra += line[len("% options:"):].split()
    return extra

def refusal_expected(path):
    return any(line.startswith("% expect: not extracted") for line in open(path, encoding="utf-8"))

def symbols(text):
    """The symbol names of TPTP formula text, without its quantified variables."""
    return set(re.findall(r"(?<![A-Za-z0-9_$])[a-z][A-Za-z0-9_]*", text))

def e_status(text):
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        out = subprocess.run(["eprover", "--auto", "-s", "--cpu-limit=20", name],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60).stdout.decode()
    finally:
        os.unlink(name)
    return status_line.e_status(out) or "none"

def check_interpolant(formula, problem, failures):
    left, right, colored = blocks(problem)
    words = symbols(formula)
    if words & colored:
        failures.append(f"interpolant {formula} has coloured symbols {sorted(words & colored)}")
    body = lambda units: symbols(" ".join(re.sub(r"^fof\(\w+,\s*\w+,", "", u) for u in units))
    unshared = words - (body(left) & body(right))
    if unshared:
        failures.append(f"interpolant {formula} has symbols {sorted(unshared)} not on both sides")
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

def check_minimized(binary, problem, extra, failures, refusals=None):
    """Runs --show_interpolant minimized; with a list @refusals, "not extracted" lines are accepted into it."""
    tmp = tempfile.mkdtemp()
    try:
        rc, out, err = run(binary, ["--show_interpolant", "minimized"] + extra + [problem], dict(os.environ, TMPDIR=tmp))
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
    heads = ["Old interpolant (without minimization)", "Symbol-weight minimized interpolant",
             "Atom-count minimized interpolant", "Quantifiers minimized interpolant"]
    pos = at[-1] if at else 0
    for h in heads:
        refused = h + " not extracted: "
        while pos < len(lines) and not lines[pos].startswith(h + ": ") and not (
                refusals is not None and lines[pos].startswith(refused)):
            pos += 1
        if pos + 1 >= len(lines) or lines[pos + 1] != "":
            failures.append(f"no line {h!r} followed by an empty line")
            break
        if lines[pos].startswith(refused):
            refusals.append(lines[pos])
        else:
            check_interpolant(lines[pos][len(h) + 2:], problem, failures)
    if "Minimization timed failed" in err:
        failures.append("minimization failed: " + err)
    return out, err

# Symbols of the random problems: shared predicates, and for each side a
# predicate and the functions and constants that unblocking replaces.
SHARED_PREDICATES = [("r", 2), ("r", 2), ("s", 1), ("q", 1)]
SIDE_SYMBOLS = {"left": ([("lp", 1)], [("lf", 1), ("lg", 2), ("lc", 0)]),
                "right": ([("rp", 1)], [("rf", 1), ("rc", 0), ("rd", 0)])}

def random_problem(rng):
    def term(functions, depth):
        if depth == 0 or rng.random() < 0.6:
            constants = [f for f, a in functions if a == 0]
            return rng.choice(constants) if rng.random() < 0.4 else rng.choice("XY")
        f, a = rng.choice([(f, a) for f, a in functions if a > 0])
        return f if a == 0 else f + "(" + ",".join(term(functions, depth - 1) for _ in range(a)) + ")"
    lines = []
    for side, (preds, funs) in SIDE_SYMBOLS.items():
        lines += [f"tolmara(symbol,predicate,{p},{a},{side})." for p, a in preds]
        lines += [f"tolmara(symbol,function,{f},{a},{side})." for f, a in funs]
    for side, (preds, funs) in SIDE_SYMBOLS.items():
        lines.append(f"tolmara({side}_formula).")
        for i in range(rng.randint(2, 4)):
            lits = []
            for _ in range(rng.choice([1, 1, 2, 2, 3])):
                p, a = rng.choice(preds + SHARED_PREDICATES) if rng.random() < 0.05 else rng.choice(SHARED_PREDICATES)
                args = [term(funs, 2) for _ in range(a)]
                if all(re.fullmatch("[XY]", t) for t in args):
                    # A coloured argument, for a literal that only unblocking lets meet the other side.
                    args[rng.randrange(a)] = term(funs, 0) if rng.random() < 0.5 else term(funs, 1)
                args = ",".join(args)
                lits.append(("~" if rng.random() < 0.5 else "") + f"{p}({args})")
            lines.append(f"fof({side[0]}{i},axiom,![X,Y]: ({' | '.join(lits)})).")
        lines.append("tolmara(end_formula).")
    return "\n".join(lines) + "\n"

def random_problems(make, seed, count):
    """Yields (k, text, path) for COUNT problems make(rng) writes from SEED, in a folder removed at the end."""
    rng = random.Random(seed)
    tmp = tempfile.mkdtemp()
    try:
        for k in range(count):
            text = make(rng)
            path = os.path.join(tmp, f"p{k}.p")
            with open(path, "w") as f:
                f.write(text)
            yield k, text, path
    finally:
        shutil.rmtree(tmp)

def check_random(binary, seed, count):
    """Failures on the random problems, and the number of refutations through unblocking."""
    failures, unblocked, refused = [], 0, 0
    for k, text, path in random_problems(random_problem, seed, count):
        # Every other problem selects all maximal literals, which leaves more
        # inferences to be blocked and unblocked.
        extra = ["--color_unblocking", "on"] + (["--selection", "1"] if k % 2 else [])
        rc, out, err = run(binary, ["-t", "5d", "--show_interpolant", "on"] + extra + [path])
        if status_line.status(out) not in status_line.UNSAT or "[color unblocking" not in out:
            continue
        unblocked += 1
        found = re.findall(r"^Interpolant: (.*)$", out, re.M)
        if re.search(r"^Interpolant not extracted: .*$", out, re.M) and not found:
            refused += 1
            continue
        mine = []
        if rc != 0 or len(found) != 1:
            mine.append(f"exit {rc}, {len(found)} interpolant lines")
        else:
            check_interpolant(found[0], path, mine)
        # The minimiser's interpolants of the first few, where z3 is there.
        if not mine and unblocked - refused <= 2 and shutil.which("z3"):
            out += "---- minimized ----\n" + check_minimized(binary, path, extra, mine, [])[0]
        if mine:
            failures += [f"problem {k} of seed {seed}:"] + mine + ["---- problem ----", text, "---- output ----", out]
    print(f"{unblocked} refutations through colour unblocking, {refused} without an interpolant")
    return failures, unblocked - refused

# Symbols of the random problems with existentials: shared predicates, and for
# each side a predicate, a constant and a unary function.
SKOLEM_SHARED = [("r", 2), ("s", 1), ("q", 1)]
SKOLEM_SIDE = {"left": ("lp", "lc", "lf"), "right": ("rp", "rc", "rf")}

def random_skolem_problem(rng):
    """A random coloured problem whose formulas Skolemise to constants and functions of either side."""
    while True:
        lines, used = [], {"left": set(), "right": set()}
        for side, (p, c, f) in SKOLEM_SIDE.items():
            lines += [f"tolmara(symbol,predicate,{p},1,{side}).", f"tolmara(symbol,function,{c},0,{side}).",
                      f"tolmara(symbol,function,{f},1,{side})."]
        for side, (p, c, f) in SKOLEM_SIDE.items():
            lines.append(f"tolmara({side}_formula).")
            for i in range(rng.randint(2, 5)):
                lits = []
                for _ in range(rng.choice([1, 1, 2, 2, 3])):
                    name, arity = (p, 1) if rng.random() < 0.35 else rng.choice(SKOLEM_SHARED)
                    used[side].add(name)
                    def arg():
                        x = rng.random()
                        return c if x < 0.08 else f + "(" + rng.choice("XZ") + ")" if x < 0.15 else rng.choice("XZ")
                    lits.append(("~" if rng.random() < 0.5 else "") + f"{name}({','.join(arg() for _ in range(arity))})")
                k = rng.random()
                if k < 0.3:
                    formula = f"![X]: ?[Z]: ({' | '.join(lits)})"
                elif k < 0.5:
                    formula = f"?[Z]: ![X]: ({' | '.join(lits)})"
                elif k < 0.75:
                    formula = f"![X]: ?[Z]: ({' & '.join(lits)})"
                elif k < 0.85:
                    formula = f"?[Z]: ({' & '.join(l.replace('X', 'Z') for l in lits)})"
                else:
                    formula = f"![X,Z]: ({' | '.join(lits)})"
                if side == "right" and i == 0 and rng.random() < 0.2:
                    lines.append(f"fof({side[0]}{i},conjecture,~({formula})).")
                else:
                    lines.append(f"fof({side[0]}{i},axiom,{formula}).")
            lines.append("tolmara(end_formula).")
        # A shared predicate on one side only would be a symbol of that side left uncoloured.
        shared = {n for n, _ in SKOLEM_SHARED}
        if used["left"] & shared == used["right"] & shared:
            return "\n".join(lines) + "\n"

def check_random_skolem(binary, seed, count):
    """Failures on the random problems with existentials, and the number of interpolants checked."""
    failures, checked, refused = [], 0, 0
    for k, text, path in random_problems(random_skolem_problem, seed, count):
        extra = [[], ["--selection", "0"], ["--color_unblocking", "on"]][k % 3]
        rc, out, err = run(binary, ["-t", "5d", "--show_interpolant", "on"] + extra + [path])
        if status_line.status(out) not in status_line.UNSAT:
            continue
        mine = []
        found = re.findall(r"^Interpolant: (.*)$", out, re.M)
        if re.search(r"^Interpolant not extracted: .+$", out, re.M) and not found:
            refused += 1
        elif rc != 0 or len(found) != 1:
            mine.append(f"exit {rc}, {len(found)} interpolant lines")
        else:
            checked += 1
            check_interpolant(found[0], path, mine)
        if shutil.which("z3"):
            refusals = []
            out += "---- minimized ----\n" + check_minimized(binary, path, extra, mine, refusals)[0]
            checked += 4 - len(refusals)
            refused += len(refusals)
        if mine:
            failures += [f"problem {k} of seed {seed}:"] + mine + ["---- problem ----", text, "---- output ----", out]
    print(f"{checked} interpolants checked, {refused} not extracted")
    return failures, checked

def main():
    binary, mode, problem = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    out = err = ""
    if mode == "random":
        failures, checked = check_random(binary, int(sys.argv[3]), int(sys.argv[4]))
        if checked < 3:
            failures.append(f"only {checked} interpolants of refutations through colour unblocking checked")
    elif mode == "random-skolem":
        failures, checked = check_random_skolem(binary, int(sys.argv[3]), int(sys.argv[4]))
        if checked < 20:
            failures.append(f"only {checked} interpolants of problems with existentials checked")
    elif mode == "on":
        rc, out, err = run(binary, ["--show_interpolant", "on"] + options(problem) + [problem])
        found = re.findall(r"^Interpolant: (.*)$", out, re.M)
        refused = re.findall(r"^Interpolant not extracted: .+$", out, re.M)
        if refusal_expected(problem):
            if rc != 0 or found or len(refused) != 1:
                failures.append(f"exit {rc}, {len(found)} interpolant lines, {len(refused)} lines saying why none")
        elif rc != 0 or len(found) != 1:
            failures.append(f"exit {rc}, {len(found)} interpolant lines")
        else:
            check_interpolant(found[0], problem, failures)
    elif mode == "minimized":
        if not shutil.which("z3"):
            print("z3 not installed: skipped")
            return
        refusals = [] if refusal_expected(problem) else None
        out, err = check_minimized(binary, problem, options(problem), failures, refusals)
        if refusals is not None and len(refusals) != 4:
            failures.append(f"{len(refusals)} of the minimiser's interpolants not extracted, not all 4")
    elif mode == "no-z3":
        empty = tempfile.mkdtemp()
        try:
            rc, out, err = run(binary, ["--show_interpolant", "minimized", problem], dict(os.environ, PATH=empty))
        finally:
            shutil.rmtree(empty)
        if rc != 4 or status_line.failure(out, "user error") != "User error: Executable z3 does not exist":
            failures.append(f"exit {rc}, output {out + err!r}")
        if status_line.status(out) not in status_line.UNSAT:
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
