#!/usr/bin/env python3
"""Replay the reproducers of tests/fuzz/regressions through the built tolmara.

Each folder holds the findings of one fuzz target and its own expected.tsv: the
TPTP problems NAME.p in regressions/ itself, the inputs of the other readers in
regressions/smtlib, smtlib2, simplify, dimacs and batch. The folder's name
chooses the modes every input is run in (MODE_SETS below), each with "-t 5";
expected.tsv gives, per file and mode, the exit value a sound run gives and,
optionally, a text its output must contain. A mode may carry options after its
name ("default --fool_paramodulation on"): an extra run of that mode with them.
A run fails on a crash (a signal, or the program's own signal report, exit 2
or 3), on a hang (still running well past the time limit), on a limit hit
(exit 1: these inputs are small) and on any exit value other than the expected one.

  replay_regressions.py BINARY REGRESSIONS_DIR             every file
  replay_regressions.py BINARY REGRESSIONS_DIR NAME...     the files named
  replay_regressions.py --manifest REGRESSIONS_DIR         only checks that every
                                                           file has all its modes
"""
import os, subprocess, sys

TPTP_MODES = {"output": ["--mode", "output"], "clausify": ["--mode", "clausify"], "default": []}


def reader_modes(syntax):
    return {mode: ["--input_syntax", syntax] + args for mode, args in TPTP_MODES.items()}


# The modes of each folder, by its name. SMT-LIB 2 input is read and printed,
# never proved (exit 4), so one mode shows all; a batch file runs as casc_ltb does.
MODE_SETS = {
    "regressions": TPTP_MODES,
    "smtlib": reader_modes("smtlib"),
    "simplify": reader_modes("simplify"),
    "smtlib2": {"default": ["--input_syntax", "smtlib2"]},
    "dimacs": {"sat_solver": ["--mode", "sat_solver"]},
    "batch": {"casc_ltb": ["--mode", "casc_ltb"]},
}
# The files of a folder that are no reproducers.
NOT_INPUTS = ("expected.tsv", "README.md")
TIME_LIMIT = 5
# The program's time limit ends a slow run at 5 s; one still running after this
# many seconds ignores it.
HANG_SECONDS = TIME_LIMIT + 10


def modes_of(folder):
    name = os.path.basename(os.path.normpath(folder))
    if name not in MODE_SETS:
        raise SystemExit(f"{folder}: no modes for a folder named {name!r} (known: {', '.join(MODE_SETS)})")
    return MODE_SETS[name]


def inputs_of(folder):
    """The reproducers: NAME.p in the TPTP folder, every plain file in the others."""
    tptp = modes_of(folder) is TPTP_MODES
    return sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))
                  and n not in NOT_INPUTS and (n.endswith(".p") or not tptp))


def read_manifest(folder):
    """Cases keyed by (file, mode field); the mode field is a mode name, maybe with options."""
    modes = modes_of(folder)
    cases, problems = {}, []
    path = os.path.join(folder, "expected.tsv")
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) not in (3, 4) or fields[1].split(" ")[0] not in modes or not fields[2].isdigit():
                problems.append(f"expected.tsv:{number}: want FILE<TAB>MODE[ OPTIONS]<TAB>EXIT[<TAB>TEXT], "
                                f"MODE one of {', '.join(modes)}: {line!r}")
                continue
            key = (fields[0], fields[1])
            if key in cases:
                problems.append(f"expected.tsv:{number}: {fields[0]} {fields[1]} given twice")
            cases[key] = (int(fields[2]), fields[3] if len(fields) == 4 else "")
    files = inputs_of(folder)
    for name in files:
        for mode in modes:
            if (name, mode) not in cases:
                problems.append(f"{name}: no expected exit value for the {mode} mode in expected.tsv")
    for name, _ in cases:
        if name not in files:
            problems.append(f"expected.tsv names {name}, which is not in the folder")
    return cases, files, problems


def arguments(modes, field):
    words = field.split(" ")
    return modes[words[0]] + words[1:]


def replay(binary, folder, name, args, want_exit, want_text):
    command = [binary] + args + ["-t", str(TIME_LIMIT), os.path.join(folder, name)]
    try:
        proc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=HANG_SECONDS)
    except subprocess.TimeoutExpired:
        return f"hangs: still running after {HANG_SECONDS} s"
    out = proc.stdout.decode("utf-8", "replace")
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
    modes = modes_of(folder)
    cases, files, problems = read_manifest(folder)
    chosen = sys.argv[3:] or files
    failures = 0
    for name in chosen:
        if name not in files:
            print(f"{name}: not in {folder}")
            failures += 1
            continue
        for (file, field), (want_exit, want_text) in sorted(cases.items()):
            if file != name:
                continue
            fault = replay(binary, folder, name, arguments(modes, field), want_exit, want_text)
            if fault:
                print(f"FAIL {name} ({field} mode): {fault}")
                failures += 1
            else:
                print(f"ok   {name} ({field} mode): exit {want_exit}")
    for p in problems:
        if any(p.startswith(name) for name in chosen):
            print(p)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
