#!/usr/bin/env python3
"""The split levels of a TPTP proof are named by no symbol of the problem.

split_name_clash.p has propositional predicates named as a proof names its
split levels by default. Its TPTP proof, with splitting on and in mode casc
(which prints TPTP proofs), must introduce every split-level name as a new
symbol that no unit of the problem has, of any arity or kind; the program
reads the proof back, and E too when it is installed. Every step of its
proof-check form, with splitting on, is then given to E by
scripts/check-proofs.py.

Usage: split_names.py TOLMARA"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import model_eval  # noqa: E402

PROBLEM = "split_name_clash.p"
RUNS = ["--splitting on --proof tptp", "--mode casc"]


def run(cmd, timeout=120):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return p.stdout.decode("utf-8", "replace"), p.returncode


def main():
    tolmara = sys.argv[1]
    path = os.path.join(HERE, PROBLEM)
    symbols = set(name for _, name, _ in model_eval.symbols(model_eval.read_problem(path, HERE)))
    failures = []
    for args in RUNS:
        out, rc = run([tolmara] + args.split() + ["-t", "30", path])
        if rc != 0 or "fof(" not in out:
            failures.append("%s: no proof (exit %d)" % (args, rc))
            continue
        start = out.find("fof(")
        end = out.find("\n% SZS output end", start)
        proof = out[start:end if end >= 0 else out.find("\n------", start)]
        introduced = re.findall(r"introduced\(sat_splitting_component,\[new_symbols\(naming,\[(\w+)\]\)\]\)", proof)
        if not introduced:
            failures.append("%s: no split level introduced" % args)
        for name in introduced:
            if name in symbols:
                failures.append("%s: %s introduced as new is a symbol of the problem" % (args, name))
        with tempfile.TemporaryDirectory() as d:
            printed = os.path.join(d, "proof.p")
            with open(printed, "w") as f:
                f.write(proof + "\n")
            back, rc = run([tolmara, "--mode", "output", printed])
            if rc != 0:
                failures.append("%s: the proof does not read back: %s" % (args, back.strip()[-300:]))
            if shutil.which("eprover"):
                back, rc = run(["eprover", "--tptp3-format", "--cnf", printed])
                if rc != 0:
                    failures.append("%s: E does not read the proof: %s" % (args, back.strip()[-300:]))
    out, rc = run([sys.executable, os.path.join(ROOT, "scripts", "check-proofs.py"), "--tolmara", tolmara,
                   "--corpus", HERE, "--tolmara-args", "--splitting on", "--limit", "30", PROBLEM], timeout=300)
    if rc != 0:
        failures.append("check-proofs.py: exit %d\n%s" % (rc, out))
    for f in failures:
        print("FAIL " + f)
    print("%d runs, %d failures" % (len(RUNS) + 1, len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
