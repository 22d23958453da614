#!/usr/bin/env python3
"""Run the built tolmara on one end-to-end case and check its output.

A case is NAME.expect beside an optional NAME.p. The .expect file holds:
  args: ...        the command-line arguments (default: NAME.p); {problem} stands for NAME.p
  stdin: FILE      a file fed to the standard input (default: none)
  exit: N          the exit value that must come back (default 0)
  count: N RE      exactly N output lines match the regular expression RE
  any other line   a line that must appear in the output, in this order
                   (a line starting with "re: " is a regular expression)
Lines starting with "#" are comments. Standard output and standard error are read together.
"""
import os, re, shlex, subprocess, sys

def main():
    binary, expect_path = sys.argv[1], sys.argv[2]
    base = expect_path[:-len(".expect")]
    problem = base + ".p"
    args, stdin_file, want_exit, lines, counts = None, None, 0, [], []
    with open(expect_path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") or line == "":
                continue
            if line.startswith("args:"):
                args = shlex.split(line[5:].strip().replace("{problem}", problem))
            elif line.startswith("stdin:"):
                stdin_file = os.path.join(os.path.dirname(expect_path), line[6:].strip())
            elif line.startswith("exit:"):
                want_exit = int(line[5:].strip())
            elif line.startswith("count:"):
                n, pattern = line[6:].strip().split(" ", 1)
                counts.append((int(n), re.compile(pattern)))
            else:
                lines.append(line)
    if args is None:
        args = [problem]
    stdin = open(stdin_file, "rb") if stdin_file else subprocess.DEVNULL
    proc = subprocess.run([binary] + args, stdin=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=100)
    out = proc.stdout.decode("utf-8", "replace").split("\n")
    ok = True
    if proc.returncode != want_exit:
        print(f"exit value {proc.returncode}, expected {want_exit}")
        ok = False
    pos = 0
    for want in lines:
        pat = re.compile(want[4:]) if want.startswith("re: ") else None
        while pos < len(out) and not (pat.search(out[pos]) if pat else out[pos] == want):
            pos += 1
        if pos == len(out):
            print(f"missing (in order): {want}")
            ok = False
            break
        pos += 1
    for n, pat in counts:
        found = sum(1 for l in out if pat.search(l))
        if found != n:
            print(f"{found} lines match {pat.pattern}, expected {n}")
            ok = False
    if not ok:
        print("---- output ----")
        print("\n".join(out))
        sys.exit(1)

if __name__ == "__main__":
    main()
