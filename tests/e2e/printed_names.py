#!/usr/bin/env python3
"""Every name, distinct object, unit name and file name that a TPTP printer
writes is valid TPTP, and different ones never print alike.

The names hold what TPTP's quoted text cannot (a line feed, a carriage return,
a tab, a byte 0x85 that is no part of UTF-8) or must escape (a backslash, a
quote), and texts that look like escapes (a backslash before n, before x):
SMT-LIB 1 symbols hold any of them, TPTP quoted atoms, distinct objects and
unit names those TPTP can write, the problem's file name any of them. Each
row is a problem and a printer: the output, clausify and preprocess modes,
the saturated set, the TPTP, proofcheck and plain proofs, the models of the
finite model builder and of instance generation, the file(...) sources of a
proof, and the LaTeX output. Every printed TPTP text holds only printable
ASCII and valid quoted text, names each name as tptp_text.py says a run prints
it (so no two alike), and read back by the program and by E has the problem's status
(a proofcheck proof, one problem a step, and a model, its roles made axiom,
are read by both; a model of the TPTP problem is evaluated in its printed
clauses). The LaTeX rows check that no text of the input breaks a row or a
cell of the array, writes a TeX command, or does not show as written.

Each name is printed as written when TPTP can write it, and beside a line feed
and a byte 0x85 stand names written as their encoded texts, which those bytes
then give up: the output mode's text, read back and printed again, is the same.

Usage: printed_names.py TOLMARA"""
import os
import re
import shutil
import subprocess
import sys

import row_table
import tptp_text

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts"))
import fmb_model_eval  # noqa: E402
import instgen_model_eval  # noqa: E402

LIMIT = 20
SAT, UNSAT = row_table.SAT, row_table.UNSAT

# (what it holds, the name's bytes)
NAMES = [("line feed", b"n\nlf"), ("carriage return", b"n\rcr"), ("tab", b"n\ttab"), ("backslash", b"n\\bs"),
         ("quote", b"n'q"), ("backslash n", b"n\\nbn"), ("backslash x", b"n\\x0alf"), ("byte 0x85", b"n\x85nel"),
         ("backslash x85", b"n\\x85nel")]
# Beside a line feed and a byte 0x85, the printable names their encoded texts are.
# The ones a TPTP quoted atom, distinct object or unit name can hold.
TPTP_NAMES = [n for _, n in NAMES if all(32 <= b <= 126 or b == 0x85 for b in n)]
# Unit names are no symbols: a name that prints as another's encoded text is
# left out of them.
UNIT_NAMES = [n for n in TPTP_NAMES if n != b"n\\x85nel"]
OBJECTS = [b"o\\bs", b'o"q', b"o\\nbn", b"o\x85"]


def smt_symbol(name):
    """An SMT-LIB 1 |...| symbol; the reader keeps it with its bars."""
    return b"|" + name.replace(b"\\", b"\\\\") + b"|"


def tptp_atom(name):
    return b"'" + name.replace(b"\\", b"\\\\").replace(b"'", b"\\'") + b"'"


def tptp_object(name):
    return b'"' + name.replace(b"\\", b"\\\\").replace(b'"', b'\\"') + b'"'


def pairs(items):
    return [(a, b) for i, a in enumerate(items) for b in items[i + 1:]]


def smt_problem(unsat):
    """Constants named by every name: pairwise different (satisfiable), or a chain
    of p from the first to the last, whose refutation needs every link."""
    symbols = [smt_symbol(n) for _, n in NAMES]
    declared = b" ".join(b"(" + s + b" U)" for s in symbols)
    if not unsat:
        body = b" ".join(b":assumption (not (= %s %s))" % p for p in pairs(symbols))
        return b"(benchmark b :logic QF_UF :extrafuns (%s)\n %s :formula true)\n" % (declared, body)
    chain = b" ".join(b":assumption (implies (p %s) (p %s))" % (a, b) for a, b in zip(symbols, symbols[1:]))
    return (b"(benchmark b :logic QF_UF :extrafuns (%s) :extrapreds ((p U))\n :assumption (p %s) %s"
            b" :formula (not (p %s)))\n" % (declared, symbols[0], chain, symbols[-1]))


def tptp_problem(unsat):
    """The same with the names and distinct objects TPTP can write, in units
    named by them (and by numbers, when there are more units than names)."""
    constants = [tptp_atom(n) for n in TPTP_NAMES]
    objects = [tptp_object(o) for o in OBJECTS]
    if not unsat:
        bodies = [b"%s != %s" % p for p in pairs(constants)]
        # Distinct objects differ anyway: one taken for another makes q both.
        bodies.append(b" & ".join(b"%sq(%s)" % (b"~" if i % 2 else b"", o) for i, o in enumerate(objects)))
    else:
        terms = constants + objects
        bodies = [b"p(%s)" % terms[0]] + [b"p(%s) => p(%s)" % link for link in zip(terms, terms[1:])]
    names = [tptp_atom(b"u" + n) for n in UNIT_NAMES] + [b"u%d" % i for i in range(len(bodies))]
    units = [b"fof(%s, axiom, %s)." % (name, body) for name, body in zip(names, bodies)]
    if unsat:
        units.append(b"fof(%s, conjecture, p(%s))." % (tptp_atom(b"goal\\x"), terms[-1]))
    return b"\n".join(units) + b"\n"


def shown_names(syntax, unit_names):
    """The texts a printer must show: every name (and object, and with UNIT_NAMES the unit names)."""
    if syntax == "smt":
        return tptp_text.shown_texts([(tptp_text.quoted_atom(b"|" + n + b"|"), b"|" + n + b"|") for _, n in NAMES])
    shown = tptp_text.shown_texts([(tptp_text.quoted_atom(n), n) for n in TPTP_NAMES]) + \
        tptp_text.shown_texts([('"%s"' % tptp_text.quote(o, '"'), o) for o in OBJECTS])
    if unit_names:
        shown += [tptp_text.quoted_atom(b"u" + n) for n in UNIT_NAMES]
    return shown


# Each name is shown in a text of its own: no two print alike.
for _syntax in ("smt", "tptp"):
    assert len(set(shown_names(_syntax, True))) == len(shown_names(_syntax, True))


QUOTED = re.compile(r"'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"")


def invalid_text(text):
    """What in TEXT is no valid TPTP text: a byte outside printable ASCII (but a
    line feed), or a quoted text with an escape TPTP has not."""
    for ch in text:
        if ch != "\n" and not " " <= ch <= "~":
            return "the character %r" % ch
    for m in QUOTED.finditer(text):
        body, quote = m.group(0)[1:-1], m.group(0)[0]
        if not re.fullmatch(r"(?:[^\\%s]|\\[\\%s])*" % (quote, quote), body):
            return "the quoted text %s" % m.group(0)
    return None


def e_status(path):
    proc = subprocess.run(["eprover", "--auto", "--soft-cpu-limit=%d" % LIMIT, path], stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    out = proc.stdout.decode("latin-1")
    m = re.search(r"^# SZS status (\w+)", out, re.M)
    return m.group(1) if m else "none: " + out.strip()[-300:]


def same_class(got, want):
    return (got in SAT and want in SAT) or (got in UNSAT and want in UNSAT)


def run(binary, args, cwd):
    proc = subprocess.run([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=120)
    # Latin-1 keeps every byte: a raw one is found, not replaced.
    return proc.returncode, proc.stdout.decode("latin-1")


def section(out, kind):
    m = re.search(r"^%% (?:# )?SZS output start %s\b.*?\n(.*?)^%% (?:# )?SZS output end %s" % (kind, kind), out,
                  re.M | re.S)
    return m.group(1) if m else None


def with_axiom_roles(model):
    return re.sub(r"^(fof|tff|cnf)\(('(?:[^'\\]|\\.)*'|\w+),\w+,", r"\1(\2,axiom,", model, flags=re.M)


def read_back(binary, folder, label, text, want):
    """Failures of TEXT read back by the program and by E: not of WANT's class."""
    path = os.path.join(folder, label + ".p")
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)
    failures = []
    got, out = row_table.status(binary, path, "", LIMIT)
    if not same_class(got, want):
        failures.append("%s read back: %s, not %s:\n%s" % (label, got, want, out))
    if shutil.which("eprover"):
        got = e_status(path)
        if not same_class(got, want):
            failures.append("%s read by E: %s, not %s" % (label, got, want))
    return failures


def check_text(label, text, shown):
    failures = []
    bad = invalid_text(text)
    if bad:
        failures.append("%s holds %s:\n%s" % (label, bad, text))
    missing = [n for n in shown if n not in text]
    if missing:
        failures.append("%s does not name %s:\n%s" % (label, missing, text))
    return failures


# ---------------------------------------------------------------- the printers

PROBLEMS = {"smt sat": ("smt", False), "smt unsat": ("smt", True), "tptp sat": ("tptp", False),
            "tptp unsat": ("tptp", True)}


def write_problem(folder, problem, file_name=None):
    syntax, unsat = PROBLEMS[problem]
    data = smt_problem(unsat) if syntax == "smt" else tptp_problem(unsat)
    name = file_name or ("problem.smt" if syntax == "smt" else b"problem.p")
    path = os.path.join(os.fsencode(folder), os.fsencode(name))
    with open(path, "wb") as f:
        f.write(data)
    return os.fsdecode(path), (["--input_syntax", "smtlib"] if syntax == "smt" else [])


def status_of(problem):
    return "Unsatisfiable" if PROBLEMS[problem][1] else "Satisfiable"


def printed(binary, folder, problem, options, kind=None):
    """The text a printer wrote for the problem: the whole output, or its SZS section KIND."""
    path, syntax = write_problem(folder, problem)
    code, out = run(binary, syntax + ["--szs_output", "on", "-t", str(LIMIT)] + options.split() + [path], folder)
    text = section(out, kind) if kind else out
    if text is None or (not kind and code != 0):
        return None, "exit %s, no %s:\n%s" % (code, kind or "text", out)
    return text, None


def printed_again(binary, folder, label, text, options):
    """Failures of TEXT, printed by OPTIONS, read back and printed so again: any other text."""
    path = os.path.join(folder, "again.p")
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)
    code, out = run(binary, ["--szs_output", "on"] + options.split() + [path], folder)
    return [] if code == 0 and out == text else ["%s printed again (exit %s):\n%s" % (label, code, out)]


def text_printer(options, kind=None, unit_names=False, again=False):
    """A printer of a problem as TPTP text, read back with its status (and, with
    AGAIN, printed so again as the same text)."""
    def check(binary, folder, problem, label):
        text, failure = printed(binary, folder, problem, options, kind)
        if failure:
            return [label + ": " + failure]
        failures = check_text(label, text, shown_names(PROBLEMS[problem][0], unit_names))
        if again:
            failures += printed_again(binary, folder, label, text, options)
        return failures + read_back(binary, folder, label.replace(" ", "_"), text, status_of(problem))
    return check


def proofcheck(binary, folder, problem, label):
    """Each step is a TPTP problem of its own: both readers take it."""
    text, failure = printed(binary, folder, problem, "--proof proofcheck", "Proof")
    if failure:
        return [label + ": " + failure]
    failures = check_text(label, text, shown_names(PROBLEMS[problem][0], False))
    for i, step in enumerate(text.split("%#\n")):
        if not step.strip():
            continue
        path = os.path.join(folder, "step%d.p" % i)
        with open(path, "w", encoding="latin-1") as f:
            f.write(step)
        code, out = run(binary, ["--mode", "output", path], folder)
        if code != 0:
            failures.append("%s: step %d read back: exit %d:\n%s\n%s" % (label, i, code, step, out))
        if shutil.which("eprover"):
            code, out = run("eprover", ["--auto", "--soft-cpu-limit=5", path], folder)
            if code == 3:
                failures.append("%s: E refuses step %d:\n%s\n%s" % (label, i, step, out))
    return failures


def plain_proof(binary, folder, problem, label):
    text, failure = printed(binary, folder, problem, "--proof on", "Proof")
    if failure:
        return [label + ": " + failure]
    return check_text(label, text, shown_names(PROBLEMS[problem][0], False))


def model_printer(options, evaluator):
    """A printed model: valid text read by both readers, a model of the printed clauses."""
    def check(binary, folder, problem, label):
        model, failure = printed(binary, folder, problem, options, "FiniteModel")
        if failure:
            return [label + ": " + failure]
        failures = check_text(label, model, shown_names(PROBLEMS[problem][0], False))
        path = os.path.join(folder, "model.p")
        with open(path, "w", encoding="latin-1") as f:
            f.write(with_axiom_roles(model))
        # A domain closure: neither reader finds the model, both must read it.
        code, out = run(binary, ["--mode", "output", path], folder)
        if code != 0:
            failures.append("%s read back: exit %d:\n%s" % (label, code, out))
        if shutil.which("eprover"):
            code, out = run("eprover", ["--auto", "--soft-cpu-limit=5", path], folder)
            if code == 3:
                failures.append("%s: E refuses it:\n%s" % (label, out))
        if PROBLEMS[problem][0] == "tptp":
            clauses, failure = printed(binary, folder, problem, "--mode clausify")
            if clauses and invalid_text(clauses):
                return failures + ["%s: the printed clauses are no valid TPTP" % label]
            path = os.path.join(folder, "clauses.p")
            with open(path, "w", encoding="latin-1") as f:
                f.write(clauses or "")
            verdict, detail = evaluator.evaluate(path, folder, model)
            if failure or verdict != "holds":
                failures.append("%s: not a model of the printed clauses: %s %s" % (label, verdict, failure or detail))
        return failures
    return check


PRINTERS = [
    ("output", text_printer("--mode output --output_axiom_names on", unit_names=True, again=True), None),
    ("clausify", text_printer("--mode clausify"), None),
    ("preprocess", text_printer("--mode preprocess"), None),
    ("saturated set", text_printer("", "Saturation"), False),
    ("TPTP proof", text_printer("--proof tptp --output_axiom_names on", "Proof", unit_names=True), True),
    ("proofcheck proof", proofcheck, True),
    ("plain proof", plain_proof, True),
    ("finite model", model_printer("-sa fmb", fmb_model_eval), False),
    ("instance generation model", model_printer("-sa inst_gen --splitting off", instgen_model_eval), False),
]


def printer_row(name, printer, problem):
    def check(binary, folder):
        return printer(binary, folder, problem, "%s of %s" % (name, problem))
    return check


# ---------------------------------------------------------------- sources

def source_row(label, name):
    """A proof of the problem in a file named with NAME: its file(...) sources."""
    def check(binary, folder):
        file_name = b"f" + name + b".p"
        path, _ = write_problem(folder, "tptp unsat", file_name)
        code, out = run(binary, ["--szs_output", "on", "--proof", "tptp", "-t", str(LIMIT), path], folder)
        proof = section(out, "Proof")
        if proof is None:
            return ["source %s: exit %s, no proof:\n%s" % (label, code, out)]
        source = "file(%s,unknown)" % tptp_text.quoted_atom(os.fsencode(path))
        return check_text("the sources of " + label, proof, [source]) + \
            read_back(binary, folder, "sources", proof, "Theorem")
    return check


# ---------------------------------------------------------------- LaTeX

LATEX_FIXTURE = os.path.join(HERE, "latex_specials.p")
# The commands the LaTeX printer writes itself.
LATEX_COMMANDS = {"section", "begin", "end", "mathit", "Tor", "Tand", "Timp", "Tiff", "Txor", "neg", "forall",
                  "exists", "bot", "top", "neq", "TEmptyClause", "rightarrow", "TPremiseSeparator",
                  "TConclusionSeparator", "sigma"}
# Escaped characters, as the printer writes them, and what they stand for.
LATEX_ESCAPES = [("\\backslash{}", "\\"), ("\\textbackslash{}", "\\"), ("\\mbox{\\textasciicircum}", "^"),
                 ("\\textasciicircum{}", "^"), ("\\mbox{\\textasciitilde}", "~"), ("\\textasciitilde{}", "~")] + \
                [("\\" + c, c) for c in "%&#{}$_"]
BLANK_NAMES = ("fof(a,axiom,'a long name with blanks inside it'('another long name with blanks',"
               " 'yet another name with some blanks {in} it')).\n"
               "fof(c,conjecture,?[X,Y]:'a long name with blanks inside it'(X,Y)).\n")


def latex_faults(tex, texts):
    """What in the document's body a text of the input breaks: a command the
    printer does not write, a special character not escaped, a row or a cell
    ended early, unbalanced braces; and the TEXTS (names as TPTP prints them,
    the problem's name) that do not show as written."""
    faults = []
    body = tex.split("\\begin{document}", 1)[-1]
    in_array = False
    shown = []
    for line in body.splitlines():
        rest = line
        for escaped, _ in LATEX_ESCAPES:
            rest = rest.replace(escaped, "")
        rest = re.sub(r"\\\\(\*\[-2ex\])?|\\[\[\]]", "", rest)
        words = set(re.findall(r"\\([A-Za-z]+)", rest)) - LATEX_COMMANDS
        rest = re.sub(r"\\[A-Za-z]+", "", rest)
        if words or "\\" in rest:
            faults.append("a command of the input: %r" % line)
        if re.search(r"[#^]", rest) or ("%" in rest and not re.fullmatch(r"\\begin\{\w+\}%", line)):
            faults.append("a special character not escaped: %r" % line)
        if rest.count("{") != rest.count("}"):
            faults.append("unbalanced braces: %r" % line)
        if re.search(r"_(?!\{)", rest):
            faults.append("a subscript of the input: %r" % line)
        if rest.count("&") != (1 if in_array and line != "\\end{array}" else 0):
            faults.append("a cell ended early: %r" % line)
        if rest.count("$") not in ((0, 2) if line.startswith("[$") else (0,)):
            faults.append("math mode ended early: %r" % line)
        in_array = (in_array or line == "\\begin{array}{ll}") and line != "\\end{array}"
        # The text as it prints: a tie is a blank, an escape its character.
        for escaped, plain in LATEX_ESCAPES:
            line = line.replace(escaped, "\0%d\0" % ord(plain))
        line = re.sub(r"(?<!\\)~", " ", line)
        shown.append(re.sub(r"\0(\d+)\0", lambda m: chr(int(m.group(1))), line))
    whole = "".join(re.sub(r"^ & {5}|\\\\ $", "", line) for line in shown)
    faults += ["%s does not show as written" % t for t in texts if t not in whole]
    return faults


def latex_row(label, source, file_name, mode_options, texts):
    """The LaTeX document of the problem SOURCE (a path or a text), saved as FILE_NAME."""
    def check(binary, folder):
        path = os.path.join(folder, file_name)
        if os.path.exists(source):
            shutil.copyfile(source, path)
        else:
            with open(path, "w") as f:
                f.write(source)
        tex = os.path.join(folder, "out.tex")
        code, out = run(binary, mode_options.split() + ["--latex_output", tex, path], folder)
        if not os.path.exists(tex):
            return ["LaTeX %s: exit %s, no document:\n%s" % (label, code, out)]
        with open(tex, encoding="latin-1") as f:
            document = f.read()
        return ["LaTeX %s: %s\n%s" % (label, fault, document) for fault in latex_faults(document, texts)]
    return check


FIXTURE_NAMES = ["'p\\\\q{r}$s%t&u#v_w^x~y'", "'c$1%&'", '"s#{}_^~\\\\"']
TEX_FILE = "p%&#{}$_^~\\q.p"

ROWS = []
for _name, _printer, _unsat in PRINTERS:
    for _problem, (_syntax, _problem_unsat) in PROBLEMS.items():
        if _unsat is None or _unsat == _problem_unsat:
            ROWS.append(("%s of %s" % (_name, _problem), printer_row(_name, _printer, _problem)))
ROWS += [("source " + _label, source_row(_label, _name)) for _label, _name in NAMES]
ROWS += [
    ("LaTeX listing", latex_row("listing", LATEX_FIXTURE, TEX_FILE, "--mode output",
                                FIXTURE_NAMES + ["Problem p%&#{}$_^~\\\\q"])),
    ("LaTeX clauses", latex_row("clauses", LATEX_FIXTURE, TEX_FILE, "--mode clausify", FIXTURE_NAMES[1:])),
    ("LaTeX proof", latex_row("proof", LATEX_FIXTURE, TEX_FILE, "", FIXTURE_NAMES[1:])),
    ("LaTeX names with blanks", latex_row("names with blanks", BLANK_NAMES, "blanks.p", "--mode output",
                                         ["'yet another name with some blanks {in} it'"])),
]


def check(binary, directory, row):
    folder = os.path.join(directory, "row%d" % ROWS.index(row))
    os.mkdir(folder)
    return row[1](binary, folder)


if __name__ == "__main__":
    row_table.main(ROWS, check)
