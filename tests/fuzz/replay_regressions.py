#!/usr/bin/env python3
"""Replay the reproducers of tests/fuzz/regressions through the built tolmara.

Each file is replayed in the modes of its kind, chosen by its extension:
  NAME.p      TPTP            output, clausify and default modes;
  NAME.smt    SMT-LIB 1       the same three with --input_syntax smtlib;
  NAME.smt2   SMT-LIB 2       output and default with --input_syntax smtlib2;
  NAME.sx     Simplify        output, clausify and default with --input_syntax simplify;
  NAME.cnf    DIMACS          sat_solver mode with each SAT solver (sat_solver
                              for the program's own, minisat, lingeling);
  NAME.batch  casc_ltb batch  casc_ltb mode, in a fresh folder that links
                              tests/ of the repository, so that the batch names
                              its fixtures from the repository root as the
                              fuzz target reads them and writes nothing here.
Every run gets "-t 5" and at most 2 GiB of address space. regressions/expected.tsv
gives, per file and mode, the exit value a sound run gives and, optionally, a
text its output must contain. A mode may carry options after its name
("default --fool_paramodulation on"): an extra run of that mode with them. A run fails on a crash (a signal, or the program's
own signal report, exit 2 or 3), on a hang (still running well past the time
limit), on a limit hit (exit 1) where another exit is expected, and on any exit
value other than the expected one.

  replay_regressions.py BINARY REGRESSIONS_DIR            every file
  replay_regressions.py BINARY REGRESSIONS_DIR NAME...    the files named
  replay_regressions.py --manifest REGRESSIONS_DIR        only checks that every
                                                          file has its modes
"""
import os, resource, shutil, subprocess, sys, tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import walltime  # noqa: E402  (the allowance of a wall-time bound for a loaded machine)


def syntax_modes(options, modes=("output", "clausify", "default")):
    runs = {"output": ["--mode", "output"], "clausify": ["--mode", "clausify"], "default": []}
    return {mode: options + runs[mode] for mode in modes}


# The modes of each kind of reproducer, by extension: mode name -> options.
KINDS = {
    ".p": syntax_modes([]),
    ".smt": syntax_modes(["--input_syntax", "smtlib"]),
    ".smt2": syntax_modes(["--input_syntax", "smtlib2"], ("output", "default")),
    ".sx": syntax_modes(["--input_syntax", "simplify"]),
    ".cnf": {"sat_solver": ["--mode", "sat_solver"],
             "minisat": ["--mode", "sat_solver", "--sat_solver", "minisat"],
             "lingeling": ["--mode", "sat_solver", "--sat_solver", "lingeling"]},
    ".batch": {"casc_ltb": ["--mode", "casc_ltb"]},
}
ALL_MODES = sorted({mode for modes in KINDS.values() for mode in modes})
TIME_LIMIT = 5
# A run past this much address space fails instead of taking the machine's memory.
ADDRESS_SPACE = 2 << 30
# The program's time limit ends a slow run at 5 s; one still running after this
# many seconds ignores it.
HANG_SECONDS = TIME_LIMIT + 10


def modes_of(name):
    return KINDS.get(os.path.splitext(name)[1], {})


def limit_address_space():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


def read_manifest(folder):
    cases, problems = {}, []
    path = os.path.join(folder, "expected.tsv")
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            mode = fields[1].split(" ")[0] if len(fields) > 1 else ""
            if len(fields) not in (3, 4) or mode not in ALL_MODES or not fields[2].isdigit():
                problems.append(f"expected.tsv:{number}: want FILE<TAB>MODE[ OPTIONS]<TAB>EXIT[<TAB>TEXT], "
                                f"MODE one of {', '.join(ALL_MODES)}: {line!r}")
                continue
            if mode not in modes_of(fields[0]):
                problems.append(f"expected.tsv:{number}: {fields[0]} has no {fields[1]} mode "
                                f"(its modes: {', '.join(modes_of(fields[0])) or 'none'})")
                continue
            key = (fields[0], fields[1])
            if key in cases:
                problems.append(f"expected.tsv:{number}: {fields[0]} {fields[1]} given twice")
            cases[key] = (int(fields[2]), fields[3] if len(fields) == 4 else "")
    files = sorted(n for n in os.listdir(folder) if os.path.splitext(n)[1] in KINDS)
    for name in files:
        for mode in modes_of(name):
            if (name, mode) not in cases:
                problems.append(f"{name}: no expected exit value for the {mode} mode in expected.tsv")
    for name, _ in cases:
        if name not in files:
            problems.append(f"expected.tsv names {name}, which is not in the folder")
    return cases, files, problems


def replay(binary, folder, name, mode, want_exit, want_text):
    path = os.path.abspath(os.path.join(folder, name))
    mode, *extra = mode.split(" ")
    command = [os.path.abspath(binary)] + modes_of(name)[mode] + extra + ["-t", str(TIME_LIMIT), path]
    workdir = None
    if name.endswith(".batch"):
        workdir = tempfile.mkdtemp(prefix="tolmara-replay-")
        os.symlink(os.path.abspath(os.path.join(folder, "..", "..")), os.path.join(workdir, "tests"))
    hang_seconds = walltime.bound(binary, HANG_SECONDS)
    # A group of its own: a hang is ended with every process it forked.
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, cwd=workdir, start_new_session=True,
                            preexec_fn=limit_address_space)
    try:
        stdout, _ = proc.communicate(timeout=hang_seconds)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
        proc.communicate()
        return f"hangs: still running after {hang_seconds:.1f} s"
    finally:
        if workdir:
            shutil.rmtree(workdir, ignore_errors=True)
    out = stdout.decode("utf-8", "replace")
    tail = "\n    ".join(out.strip().split("\n")[-6:])
    code = proc.returncode
    if code < 0:
        return f"crashes: killed by signal {-code}\n    {tail}"
    if code == want_exit and (not want_text or want_text in out):
        return None
    if code in (2, 3):
        what = "crashes: the program's signal report, exit %d" % code
    elif code == 1:
        what = "hits a limit: exit 1"
    elif code != want_exit:
        what = f"exit value {code}"
    else:
        what = f"no line with {want_text!r}"
    return f"{what}, expected exit {want_exit}" + (f" with {want_text!r}" if want_text else "") + \
        f"\n    {tail}"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--manifest":
        _, _, problems = read_manifest(sys.argv[2])
        for p in problems:
            print(p)
        return 1 if problems else 0
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    binary, folder = sys.argv[1], sys.argv[2]
    cases, files, problems = read_manifest(folder)
    chosen = sys.argv[3:] or files
    failures = 0
    for name in chosen:
        if name not in files:
            print(f"{name}: not in {folder}")
            failures += 1
            continue
        runs = [mode for mode in modes_of(name) if (name, mode) in cases]
        runs += sorted(mode for n, mode in cases if n == name and mode not in modes_of(name))
        for mode in runs:
            want_exit, want_text = cases[(name, mode)]
            fault = replay(binary, folder, name, mode, want_exit, want_text)
            if fault:
                print(f"FAIL {name} ({mode} mode): {fault}")
                failures += 1
            else:
                print(f"ok   {name} ({mode} mode): exit {want_exit}")
    for p in problems:
        if any(p.startswith(name) for name in chosen):
            print(p)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
