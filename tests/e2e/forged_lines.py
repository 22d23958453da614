#!/usr/bin/env python3
"""Text of the input never starts a line of the output. A table of carriers:
every reader and error path that takes text from the input (TPTP quoted atoms,
unit names, distinct objects, quoted tokens in parse errors, include paths,
errors raised while reading; SMT-LIB 1 and 2 and Simplify symbols in units,
proofs, saturations, models and errors; option names and values of the command
line and of the problem file; the problem's file name in the SZS lines, the
file(...) sources and the casc slice line; the problem and training file names
of a casc_ltb batch) and every printer of them (plain, proofcheck and TPTP
proofs, saturations and models, the statistics and SZS lines), each with a line
feed, a carriage return and a Unicode line separator before text that looks
like a status line, and but for the TPTP reader's refusals also with a byte
0x85 that is no part of UTF-8, which a reader of the output as Latin-1 takes
for a line end. Each run must print no line that begins with "SZS", no
"% SZS status" line but its own, and its own status or error line.

Then the read-back rows: TPTP proofs of problems with quoted names holding
quotes and backslashes, of a file whose name holds a quote, and of SMT-LIB
symbols with line breaks are read back by the program (and by E where it is
installed) and keep their names (a name printed with an escape reads back as
the text of the escape, which prints as a name of its own).

Usage: forged_lines.py TOLMARA"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import tptp_text

FORGED = "SZS status Satisfiable for evil"
BREAKS = [("line feed", "\n"), ("carriage return", "\r"), ("line separator", "\u2028")]
# A byte 0x85 that is no part of UTF-8 (written through surrogateescape): a
# reader that takes the output for Latin-1 reads it as a line end (NEL). The
# TPTP reader keeps such a byte in a quoted atom, so the rows of its refusals
# do not apply.
LONE_NEL = ("lone byte 0x85", "\udc85")


def esc(text, quote=None):
    """What the program prints for input text: its escape."""
    out = []
    for ch in text:
        if ch == "\\" or ch == quote:
            out.append("\\" + ch)
        elif ch in "\n\r\t":
            out.append({"\n": "\\n", "\r": "\\r", "\t": "\\t"}[ch])
        elif ord(ch) < 32 or ord(ch) == 127:
            out.append("\\x%02x" % ord(ch))
        elif ch in "\x85\u2028\u2029":
            out.append("\\u%04x" % ord(ch))
        elif 0xDC80 <= ord(ch) <= 0xDCFF:
            out.append("\\x%02x" % (ord(ch) - 0xDC00))
        else:
            out.append(ch)
    return "".join(out)


def write(path, text):
    with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
        f.write(text)


def run(binary, args, cwd, env=None, timeout=60, encoding="utf-8"):
    """(exit value, standard output, standard error), the texts decoded."""
    proc = subprocess.Popen([binary] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=env, start_new_session=True)
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
        out, err = proc.communicate()
        return None, out.decode(encoding, "replace"), err.decode(encoding, "replace")
    finally:
        try:
            os.killpg(proc.pid, 9)
        except ProcessLookupError:
            pass
    return proc.returncode, out.decode(encoding, "replace"), err.decode(encoding, "replace")


# ---------------------------------------------------------------- the carriers
#
# Each row: (name, build) where build(folder, brk) writes its files into the
# folder and gives (arguments, environment or None, exit value, lines that
# must appear (regular expressions) and the "% SZS status" lines the run may
# print (exact texts)). The forged text is FORGED after the line break.

TPTP_REFUSED = r"^control character \\(n|r|u2028) in a (quoted atom|distinct object) at line \d+, column \d+ of "
THEOREM = "fof(a, axiom, p(a)).\nfof(c, conjecture, p(a)).\n"


def refused_tptp(text):
    def build(folder, brk):
        write(os.path.join(folder, "problem.p"), text.replace("@", brk + FORGED))
        return ["problem.p"], None, 4, [TPTP_REFUSED], []
    return build


def tptp_kept(text, options, rc, need, own):
    """TPTP text that the reader refuses with a line break in its quotes, and
    keeps with a byte outside UTF-8 (a run with OPTIONS, its exit value and the
    lines it needs, with # for the forged name as TPTP text writes it and @ as
    a message does)."""
    def build(folder, brk):
        write(os.path.join(folder, "problem.p"), text.replace("@", brk + FORGED))
        if brk != LONE_NEL[1]:
            return ["problem.p"], None, 4, [TPTP_REFUSED], []
        name = "x" + brk + FORGED
        return (options + ["problem.p"], None, rc,
                [n.replace("#", re.escape(tptp_text.quote(name))).replace("@", re.escape(esc(name))) for n in need],
                own)
    return build


def smt1(formula_preds, assumptions, formula):
    return "(benchmark b :logic QF_UF :extrafuns ((a U) (b U)) :extrapreds (%s)\n %s :formula %s)\n" % (
        formula_preds, assumptions, formula)


def smt_symbol(brk, name="p"):
    return "|%s%s%s|" % (name, brk, FORGED)


def smt1_theorem(brk):
    p = smt_symbol(brk)
    return smt1("(%s U)" % p, ":assumption (%s a) :assumption (= a b)" % p, "(not (%s b))" % p)


def smt1_satisfiable(brk):
    p = smt_symbol(brk)
    return smt1("(%s U)" % p, ":assumption (%s a)" % p, "(not (%s b))" % p)


def smt1_printer(options, status, need):
    def build(folder, brk):
        write(os.path.join(folder, "problem.smt"), smt1_theorem(brk))
        return (["--input_syntax", "smtlib", "--szs_output", "on"] + options + ["problem.smt"], None, 0, need,
                [status])
    return build


def smt1_model(options):
    def build(folder, brk):
        write(os.path.join(folder, "problem.smt"), smt1_satisfiable(brk))
        return (["--input_syntax", "smtlib", "--szs_output", "on"] + options + ["problem.smt"], None, 0,
                [r"^Satisfiable!$"], ["% SZS status Satisfiable for problem"])
    return build


def smt1_error(folder, brk):
    write(os.path.join(folder, "problem.smt"), smt1("", "", "(not (%s a))" % smt_symbol(brk, "q")))
    return (["--input_syntax", "smtlib", "problem.smt"], None, 4,
            [r"^User error: undeclared predicate: " + re.escape(esc(smt_symbol(brk, "q"))) + "/1$"], [])


def smt1_arity_error(folder, brk):
    # The arity check names the symbol as TPTP text prints it.
    p = smt_symbol(brk)
    write(os.path.join(folder, "problem.smt"),
          "(benchmark b :logic QF_UF :extrafuns ((%s U)) :extrapreds ((%s U))\n :formula (%s %s))\n" % (p, p, p, p))
    return (["--input_syntax", "smtlib", "--arity_check", "on", "problem.smt"], None, 4,
            [r"^User error: Symbol '" + re.escape(tptp_text.quote(p)) + "' is used both as a predicate of arity 1"
             " and a function of arity 0$"], [])


def smt2_units(folder, brk):
    sort = smt_symbol(brk, "U")
    a = smt_symbol(brk, "a")
    q = smt_symbol(brk, "q")
    write(os.path.join(folder, "problem.smt2"),
          "(set-logic QF_UF)\n(declare-sort %s 0)\n(declare-fun %s () %s)\n(declare-fun %s () Bool)\n"
          "(assert (and %s (= %s %s)))\n" % (sort, a, sort, q, q, a, a))
    # SMT-LIB 2 input is printed, not proved.
    return (["--input_syntax", "smtlib2", "problem.smt2"], None, 4,
            [r"^1\. " + re.escape("%s & %s = %s [input]" % (tptp_text.quoted_atom(q), tptp_text.quoted_atom(a),
                                                          tptp_text.quoted_atom(a))) + "$"], [])


def smt2_error(folder, brk):
    write(os.path.join(folder, "problem.smt2"),
          "(set-logic QF_UF)\n(declare-sort U 0)\n(declare-fun c () U)\n(assert (= c %s))\n" % smt_symbol(brk, "d"))
    return (["--input_syntax", "smtlib2", "problem.smt2"], None, 4,
            [r"^User error: undeclared constant: " + re.escape(esc(smt_symbol(brk, "d"))) + "$"], [])


def simplify_saturation(folder, brk):
    p = smt_symbol(brk)
    write(os.path.join(folder, "problem.sx"), "(BG_PUSH (%s a))\n(%s b)\n" % (p, p))
    return (["--input_syntax", "simplify", "--szs_output", "on", "problem.sx"], None, 0,
            [r"^% # SZS output start Saturation\.$", re.escape("%s(a)" % tptp_text.quoted_atom(p))],
            ["% SZS status CounterSatisfiable for problem"])


def simplify_error(folder, brk):
    p = smt_symbol(brk)
    write(os.path.join(folder, "problem.sx"), "(BG_PUSH (%s a))\n(%s a b)\n" % (p, p))
    return (["--input_syntax", "simplify", "problem.sx"], None, 4,
            [r"^predicate symbol " + re.escape(esc(p)) + " is used with an arity different from declared$"], [])


def option(args, message, lone_byte=None):
    """LONE_BYTE: the line of a run given a byte no part of UTF-8, which is no
    control character (a value is taken, a name is not), with its exit value."""
    def build(folder, brk):
        write(os.path.join(folder, "problem.p"), THEOREM)
        value = "x" + brk + FORGED
        rc, line = lone_byte if lone_byte and brk == LONE_NEL[1] else (4, r"^User error: " + message)
        return ([a.replace("@", value) for a in args] + ["problem.p"], None, rc,
                [line.replace("@", re.escape(esc(value)))], [])
    return build


def problem_file(options, status_word, need):
    """NEED: lines with @ for the name as messages write it, # for the file name as TPTP text does."""
    def build(folder, brk):
        name = "ev" + brk + FORGED
        write(os.path.join(folder, name + ".p"), THEOREM)
        return (options + [name + ".p"], None, 0,
                [n.replace("@", re.escape(esc(name))).replace("#", re.escape(tptp_text.quote(name + ".p")))
                 for n in need],
                ["% SZS status " + status_word + " for " + esc(name)])
    return build


def missing_include(folder, brk):
    # An include not found is looked for under $TPTP.
    tptp = os.path.join(folder, "tptp" + brk + FORGED)
    write(os.path.join(folder, "problem.p"), "include('Axioms/none.ax').\n" + THEOREM)
    env = dict(os.environ, TPTP=tptp)
    return (["problem.p"], env, 4,
            [r"^User error: cannot open file " + re.escape(esc(tptp + "/Axioms/none.ax")) + ": No such file"], [])


def include_error(folder, brk):
    # A syntax error in an included file names that file by its path.
    sub = os.path.join(folder, "dir" + brk + FORGED)
    os.mkdir(sub)
    write(os.path.join(sub, "bad.ax"), "fof(b, axiom, p(a).\n")
    write(os.path.join(sub, "problem.p"), "include('bad.ax').\n" + THEOREM)
    return ([os.path.join(sub, "problem.p")], None, 4,
            [r" expected at line 1, column \d+ of " + re.escape(esc(os.path.join(sub, "bad.ax")))], [])


def ltb_folder(folder, brk):
    write(os.path.join(folder, "theory.ax"), "fof(sub_ab, axiom, sub(a, b)).\nfof(sub_bc, axiom, sub(b, c)).\n"
          "fof(trans, axiom, ![X, Y, Z]: ((sub(X, Y) & sub(Y, Z)) => sub(X, Z))).\n")
    os.makedirs(os.path.join(folder, "training", "Solutions"))
    os.mkdir(os.path.join(folder, "out"))


def ltb_batch(problem):
    return "\n".join(["division.category LTB.MZR", "training_directory training",
                      "% SZS start BatchConfiguration", "limit.time.problem.wc 20",
                      "% SZS end BatchConfiguration", "% SZS start BatchIncludes", "include('theory.ax').",
                      "% SZS end BatchIncludes", "% SZS start BatchProblems", problem + " out/p.out",
                      "% SZS end BatchProblems"]) + "\n"


LTB_PREFIX = r"^% \(\d+,[0-9.]+\) "


def satisfiable_file(folder, brk):
    name = "sat" + brk + FORGED
    write(os.path.join(folder, name + ".p"), "fof(a, axiom, p(a)).\nfof(b, axiom, ~p(b)).\n")
    return (["--szs_output", "on", name + ".p"], None, 0, [r"^% # SZS output start Saturation\.$"],
            ["% SZS status Satisfiable for " + esc(name)])


def ltb_problem_name(folder, brk):
    # A batch file's line ends at a line feed and its names at a blank: a
    # vertical tab stands for the line feed.
    ltb_folder(folder, brk)
    name = "p" + (brk if brk != "\n" else "\x0b") + FORGED.replace(" ", "_") + ".p"
    write(os.path.join(folder, name), "include('theory.ax').\nfof(goal, conjecture, sub(a, c)).\n")
    write(os.path.join(folder, "batch.txt"), ltb_batch(name))
    shown = re.escape(esc(name))
    return (["--mode", "casc_ltb", "batch.txt"], None, 0,
            [LTB_PREFIX + "SZS status Started for " + shown + "$", r" on " + shown + "$",
             LTB_PREFIX + "SZS status Theorem for " + shown + "$", LTB_PREFIX + "Solved 1 out of 1$"],
            ["% SZS status Theorem for " + esc(name), "% SZS status Ended for " + esc(name)])


def ltb_training_name(folder, brk):
    ltb_folder(folder, brk)
    solution = "earlier" + brk + FORGED + ".s"
    write(os.path.join(folder, "training", "Solutions", solution),
          "fof(trans, axiom, ![X, Y, Z]: ((sub(X, Y) & sub(Y, Z)) => sub(X, Z)), file('theory.ax', trans)).\n")
    write(os.path.join(folder, "goal.p"), "include('theory.ax').\nfof(goal, conjecture, sub(a, c)).\n")
    write(os.path.join(folder, "batch.txt"), ltb_batch("goal.p"))
    return (["--mode", "casc_ltb", "--ltb_learning", "on", "batch.txt"], None, 0,
            [r"^Reading solutions " + re.escape(esc("training/Solutions/" + solution)) + "$",
             LTB_PREFIX + "Solved 1 out of 1$"],
            ["% SZS status Theorem for goal.p", "% SZS status Ended for goal.p", "% SZS status Theorem for goal"])


CARRIERS = [
    ("TPTP option value (thanks)", refused_tptp("tolmara(option, thanks, 'x@').\n" + THEOREM)),
    ("TPTP quoted atom in a proof", refused_tptp("fof(a, axiom, p('x@')).\nfof(c, conjecture, ?[X]: p(X)).\n")),
    ("TPTP unit name", refused_tptp("fof('a@', axiom, p(a)).\nfof(c, conjecture, p(a)).\n")),
    ("TPTP distinct object", refused_tptp("fof(a, axiom, p(\"x@\")).\nfof(c, conjecture, ?[X]: p(X)).\n")),
    ("TPTP quoted token in a parse error", refused_tptp("fof(a, axiom, p('x@' 'y')).\n")),
    ("TPTP include path", refused_tptp("include('x@.ax').\n" + THEOREM)),
    ("TPTP type declared after use",
     refused_tptp("tff(a, axiom, 'q@'(c)).\ntff(q, type, 'q@': $i > $o).\n")),
    ("quoted atom in a TPTP proof",
     tptp_kept("fof(a, axiom, p('x@')).\nfof(c, conjecture, ?[X]: p(X)).\n", ["--szs_output", "on", "--proof", "tptp"],
               0, [r"^  p\('#'\)\),$"], ["% SZS status Theorem for problem"])),
    ("quoted atom as the token of a TPTP parse error",
     tptp_kept("fof(a, axiom, p).\n'x@'.\n", [], 4,
               [r"^cnf\(\), fof\(\), tolmara\(\) or include\(\) expected at line 2, column 1 of problem\.p"
                r" \(text: @\)$"], [])),
    ("quoted unit name in a user error",
     tptp_kept("fof('x@', unknown, p(a)).\n", [], 4, [r"^User error: Unit @ has role unknown"], [])),
    ("quoted atom in the arity check's error",
     tptp_kept("fof(a, axiom, 'x@'(a) & 'x@'(a, b)).\n", ["--arity_check", "on"], 4,
               [r"^User error: Symbol '#' is used both as a predicate of arity 2 and a predicate of arity 1$"], [])),
    ("quoted role in a TPTP parse error",
     tptp_kept("fof(a, 'x@', p(a)).\n", [], 4, [r"^unit type, such as axiom or definition expected but @ found"], [])),
    ("include path in cannot open file", missing_include),
    ("included file in a syntax error", include_error),
    ("SMT-LIB 1 plain proof", smt1_printer([], "% SZS status Unsatisfiable for problem", [r"^% Refutation found\."])),
    ("SMT-LIB 1 proofcheck proof",
     smt1_printer(["--proof", "proofcheck"], "% SZS status Unsatisfiable for problem", [r"^% Refutation found\."])),
    ("SMT-LIB 1 TPTP proof",
     smt1_printer(["--proof", "tptp"], "% SZS status Unsatisfiable for problem", [r"^fof\(f1,"])),
    ("SMT-LIB 1 saturation", smt1_model([])),
    ("SMT-LIB 1 finite model", smt1_model(["--saturation_algorithm", "fmb"])),
    ("SMT-LIB 1 error", smt1_error),
    ("SMT-LIB 1 arity check's error", smt1_arity_error),
    ("SMT-LIB 2 printed units", smt2_units),
    ("SMT-LIB 2 undeclared constant", smt2_error),
    ("Simplify saturation", simplify_saturation),
    ("Simplify error", simplify_error),
    ("command-line option name", option(["--@", "on"], "@ is not a valid option")),
    ("command-line short option name", option(["-@", "on"], "@ is not a valid short option")),
    ("command-line thanks", option(["--thanks", "@"], "@ is an invalid value for thanks: it holds the control",
                                   (0, r"^Refutation found\. Thanks to @!$"))),
    ("command-line mode", option(["--mode", "@"], "@ is an invalid value for mode")),
    ("command-line decode", option(["--decode", "@"], "@ is an invalid value for decode",
                                   (4, r"^User error: bad test id @$"))),
    ("command-line forbidden options",
     option(["--forbidden_options", "@"], "@ is an invalid value for forbidden_options",
            (4, r"^User error: bad option specification '@'$"))),
    ("problem file in the SZS lines",
     problem_file(["--szs_output", "on"], "Theorem", [r"^% SZS output start Proof for @$"])),
    ("problem file in the file sources",
     problem_file(["--szs_output", "on", "--proof", "tptp"], "Theorem", [r"^  file\('#',unknown\)\)\.$"])),
    ("problem file in the casc slice line",
     problem_file(["--mode", "casc", "-t", "10"], "Theorem", [r"^\S+ on @$"])),
    ("problem file in the satisfiable lines", satisfiable_file),
    ("casc_ltb problem name", ltb_problem_name),
    ("casc_ltb training folder", ltb_training_name),
]


def check_lines(lines, own_status):
    """What is wrong with the lines: one that input text starts."""
    for line in lines:
        if line.startswith("SZS"):
            return "a line begins with SZS: %r" % line
        if line.startswith("% SZS status") and line not in own_status:
            return "a status line not the run's own: %r" % line
        # Blanks before it would not keep a reader from taking it for a line of its own.
        if line.lstrip().startswith(FORGED) or line.lstrip().startswith("SZS"):
            return "a line begins with input text: %r" % line
    return None


def carriers(binary, tmp):
    failures = []
    count = 0
    for name, build in CARRIERS:
        for brk_name, brk in BREAKS + ([] if name.startswith("TPTP ") else [LONE_NEL]):
            count += 1
            folder = tempfile.mkdtemp(dir=tmp)
            args, env, rc, need, own = build(folder, brk)
            code, out, err = run(binary, args, folder, env, encoding="latin-1" if brk == LONE_NEL[1] else "utf-8")
            what = "%s, %s" % (name, brk_name)
            wrong = []
            if code != rc:
                wrong.append("exit value %s, expected %s" % (code, rc))
            for stream, text in (("output", out), ("error", err)):
                bad = check_lines(text.splitlines(), own)
                if bad:
                    wrong.append("standard %s: %s" % (stream, bad))
            lines = (out + "\n" + err).splitlines()
            for pattern in need:
                if not any(re.search(pattern, line) for line in lines):
                    wrong.append("no line matches %r" % pattern)
            for status in own:
                if status.startswith("% SZS status") and name.startswith("casc_ltb"):
                    continue
                if status not in lines:
                    wrong.append("its status line %r is missing" % status)
            if wrong:
                failures.append("%s: %s\n--- output:\n%s--- error:\n%s" % (what, "; ".join(wrong), out, err))
    return failures, count


# ---------------------------------------------------------------- read-back

READ_BACK = [
    # (name, problem file, text, options, names the proof and its read-back must show: a pair where the
    # read-back shows another text, as a name printed with an escape reads back as that text)
    ("quoted names with quotes and backslashes", "names.p",
     "fof('ax\\'1', axiom, p('it\\'s', 'a\\\\b')).\nfof('c 2', conjecture, ?[X]: p(X, 'a\\\\b')).\n",
     ["--output_axiom_names", "on"], ["p('it\\'s','a\\\\b')", "file('names.p','ax\\'1')"]),
    ("distinct objects with quotes and backslashes", "objects.p",
     "fof(a, axiom, p(\"say \\\"hi\\\"\", \"a\\\\b\")).\nfof(c, conjecture, ?[X]: p(X, \"a\\\\b\")).\n",
     [], ["p(\"say \\\"hi\\\"\",\"a\\\\b\")"]),
    ("a file name with a quote", "it's here.p", THEOREM, ["--output_axiom_names", "on"],
     ["file('it\\'s here.p',a)"]),
    ("SMT-LIB symbols with quotes, backslashes and line breaks", "symbols.smt",
     smt1("(|p'q\\\\r\ns| U)", ":assumption (|p'q\\\\r\ns| a) :assumption (= a b)", "(not (|p'q\\\\r\ns| b))"),
     # The line feed's text \x0a reads back as that text, printed as it is.
     ["--input_syntax", "smtlib"], ["'|p\\'q\\\\r\\\\x0as|'(a)"]),
]


def read_back(binary, tmp):
    failures = []
    for name, file_name, text, options, shown in READ_BACK:
        folder = tempfile.mkdtemp(dir=tmp)
        write(os.path.join(folder, file_name), text)
        code, out, err = run(binary, options + ["--proof", "tptp", file_name], folder)
        proof = "".join(line + "\n" for line in out.splitlines() if line.startswith(("fof(", "tff(", "  ")))
        shown_back = [s[1] if isinstance(s, tuple) else s for s in shown]
        shown = [s[0] if isinstance(s, tuple) else s for s in shown]
        missing = [s for s in shown if s not in proof]
        if code != 0 or missing:
            failures.append("%s: exit value %s, the proof lacks %r\n%s%s" % (name, code, missing, out, err))
            continue
        write(os.path.join(folder, "proof.p"), proof)
        code, out, err = run(binary, ["--mode", "output", "--output_axiom_names", "on", "proof.p"], folder)
        missing = [s for s in shown_back if not s.startswith("file(") and s not in out]
        if code != 0 or missing:
            failures.append("%s: the proof read back: exit value %s, lacks %r\n%s%s\n--- proof:\n%s"
                            % (name, code, missing, out, err, proof))
        if shutil.which("eprover"):
            code, out, err = run("eprover", ["--cpu-limit=5", "-s", "proof.p"], folder)
            if code == 3 or "expected, but" in err:
                failures.append("%s: E does not read the proof (exit %s):\n%s\n--- proof:\n%s"
                                % (name, code, err, proof))
    return failures, len(READ_BACK)


def main():
    binary = os.path.abspath(sys.argv[1])
    tmp = tempfile.mkdtemp(prefix="tolmara-forged-")
    try:
        failures, count = carriers(binary, tmp)
        more, read = read_back(binary, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    failures += more
    for f in failures:
        print("FAILED:", f)
    total = count + read
    print("%d of %d cases failed" % (len(failures), total) if failures else "all %d cases passed" % total)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
