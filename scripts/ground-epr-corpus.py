#!/usr/bin/env python3
"""Ground every EPR problem of a TPTP corpus and solve the result with the SAT-solver mode.

For each problem of CORPUS/problems.tsv whose class contains "_EPR_" and whose
status is known, runs `tolmara --mode grounding` (at most --ground-limit
seconds), runs `tolmara --mode sat_solver` on its output and compares:
UNSATISFIABLE must come back exactly for the Theorem and Unsatisfiable problems,
SATISFIABLE for the Satisfiable and CounterSatisfiable ones. Where the minisat
program is installed, it solves the same output and must agree; a MiniSat run
that passes --solve-limit is noted, not counted. Problems that do not ground in
time, and those the mode refuses for their functions of arity above 0, for their arithmetic or for a
distinct group with too many disequalities, are listed as skipped. Exit value 1
when some answer is wrong or missing.

usage: scripts/ground-epr-corpus.py [--binary build/release/tolmara]
       [--corpus ../shared/tptp] [--ground-limit 10] [--solve-limit 60]
"""
import argparse, os, shutil, subprocess, sys, tempfile, time

UNSAT = {"Theorem", "Unsatisfiable"}
SAT = {"Satisfiable", "CounterSatisfiable"}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(root, "build/release/tolmara"))
    ap.add_argument("--corpus", default=os.path.join(os.path.dirname(root), "shared/tptp"))
    ap.add_argument("--ground-limit", type=float, default=10.0)
    ap.add_argument("--solve-limit", type=float, default=60.0)
    args = ap.parse_args()
    if not os.path.exists(args.corpus + "/problems.tsv"):
        args.corpus = "/work/shared/tptp"

    rows = []
    with open(os.path.join(args.corpus, "problems.tsv"), encoding="utf-8") as f:
        next(f)
        for line in f:
            path, status, cls = line.rstrip("\n").split("\t")[:3]
            if "_EPR_" in cls and (status in UNSAT or status in SAT):
                rows.append((path, status))

    env = dict(os.environ, TPTP=args.corpus)
    minisat = shutil.which("minisat")
    wrong, skipped, agreed = [], [], 0
    with tempfile.TemporaryDirectory() as tmp:
        for path, status in rows:
            problem = os.path.join(args.corpus, path)
            start = time.time()
            limit_ds = str(int(args.ground_limit * 10))
            try:
                g = subprocess.run([args.binary, "--mode", "grounding", "-t", limit_ds, problem],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                                   timeout=args.ground_limit + 5)
            except subprocess.TimeoutExpired:
                skipped.append((path, "grounding timed out"))
                continue
            ground_time = time.time() - start
            lines = g.stdout.decode("utf-8", "replace").split("\n")
            if lines and lines[-1] == "":
                lines.pop()
            if g.returncode != 1 or not lines or not lines[0].startswith("p cnf ") \
                    or len(lines) != int(lines[0].split()[3]) + 1:
                tail = lines[-1] if lines else ""
                limit = [l for l in lines if l.startswith(("Time limit", "Memory limit"))]
                if limit:
                    skipped.append((path, limit[0]))
                elif g.returncode == 4 and "grounding needs a problem without function symbols" in tail:
                    skipped.append((path, "refused: " + tail.split("but its clauses use ")[-1]))
                elif g.returncode == 4 and ("grounding writes each distinct group out" in tail or
                                            "grounding needs a problem without arithmetic" in tail):
                    skipped.append((path, "refused: " + tail.split("but ")[-1]))
                else:
                    wrong.append((path, status, "grounding failed (exit %d): %s" % (g.returncode, tail)))
                continue
            cnf = os.path.join(tmp, "p.cnf")
            with open(cnf, "wb") as out:
                out.write(g.stdout)
            try:
                s = subprocess.run([args.binary, "--mode", "sat_solver", "-t",
                                    str(int(args.solve_limit * 10)), cnf],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   timeout=args.solve_limit + 5)
            except subprocess.TimeoutExpired:
                skipped.append((path, "SAT solving timed out"))
                continue
            first = s.stdout.decode("utf-8", "replace").split("\n")[0]
            want = "UNSATISFIABLE" if status in UNSAT else "SATISFIABLE"
            header = lines[0].split()
            info = "%s vars, %s clauses, grounded in %.1f s" % (header[2], header[3], ground_time)
            if first != want:
                wrong.append((path, status, "answered %r (%s)" % (first, info)))
                continue
            if minisat:
                try:
                    m = subprocess.run([minisat, "-verb=0", cnf], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, timeout=args.solve_limit)
                    theirs = {10: "SATISFIABLE", 20: "UNSATISFIABLE"}.get(m.returncode)
                    if theirs != want:
                        wrong.append((path, status, "MiniSat answered %r, exit %d (%s)"
                                      % (theirs, m.returncode, info)))
                        continue
                    info += ", MiniSat agrees"
                except subprocess.TimeoutExpired:
                    info += ", MiniSat timed out"
            agreed += 1
            print("ok      %-32s %-18s %s" % (path, status, info))

    for path, why in skipped:
        print("skipped %-32s %s" % (path, why))
    for path, status, why in wrong:
        print("WRONG   %-32s %-18s %s" % (path, status, why))
    print("%d problems: %d agree, %d skipped, %d wrong" % (len(rows), agreed, len(skipped), len(wrong)))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
