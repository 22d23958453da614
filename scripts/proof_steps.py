"""The step checker of tolmara's proofcheck proofs, shared by check-proofs.py and
hunt-wrong-answers.py, so that a step means the same to both.

`tolmara -p proofcheck` prints each step of a proof as a small TPTP problem: the step's
conclusion as the conjecture, commented with its rule, its premises as axioms, blocks
separated by "%#". The class of a rule comes from its row in Kernel/InferenceRules.inc, the
program's own table: only the steps of a CONSEQUENCE rule follow from their premises in
first-order logic with equality, so only they are given to E (the other classes introduce
names, assumptions, theory axioms or bounds of a search). A step E refutes gets a second
opinion from SPASS, since E 2.6 refutes a few steps (some whose conclusion equals a premise,
some whose premises contradict each other only through distinct objects, which SPASS is
given as constants that differ pairwise): one SPASS proves is confirmed, one it does not is
unsound. A step neither settles within the
limit is unsettled.
"""
import os
import re
import subprocess
import sys
import tempfile

import status_line

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RULES = os.path.join(ROOT, "Kernel", "InferenceRules.inc")
# The classes of the rule rows; only the first is given to E.
CHECKED = "CONSEQUENCE"
CLASSES = (CHECKED, "THEORY_CONSEQUENCE", "INPUT", "DEFINITION", "SPLIT", "AXIOM", "SEARCH")
ROW = re.compile(r'INFERENCE_RULE\(\s*(\w+)\s*,\s*"([^"\\]*)"\s*,\s*(\w+)\s*\)\s*$')
REFUTED = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
COUNTER = {"CounterSatisfiable", "Satisfiable"}

# The verdicts of check_step.
CONFIRMED = "confirmed"
CONFIRMED_BY_SPASS = "confirmed by SPASS"
UNSOUND = "unsound"
UNSETTLED = "unsettled"


class RuleTableError(Exception):
    """The rule table cannot be read; the message says where and why."""


def read_rules(path=RULES):
    """The class of each printed rule name, from the rows at @b path; raises RuleTableError on
    a file that cannot be read, a row it cannot read, an unknown class or a name given twice."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise RuleTableError(e.strerror)
    classes = {}
    for number, line in enumerate(lines, 1):
        if not line.startswith("INFERENCE_RULE("):
            continue
        m = ROW.match(line)
        if not m:
            raise RuleTableError("line %d is not a rule row of three fields: %s" % (number, line))
        name = m.group(2)
        if m.group(3) not in CLASSES:
            raise RuleTableError("line %d: %s is no class (%s)" % (number, m.group(3), ", ".join(CLASSES)))
        if name in classes:
            raise RuleTableError("line %d: the rule name '%s' is given twice" % (number, name))
        classes[name] = m.group(3)
    if not classes:
        raise RuleTableError("no rule rows")
    return classes


def steps_of(text):
    """The step blocks of a proofcheck proof, each only its formula lines: the program's
    other output lines are no part of a step."""
    block = []
    for line in text.splitlines() + ["%#"]:
        if line.strip() == "%#":
            if block:
                yield "\n".join(block)
            block = []
        elif line.startswith(("fof(", "tff(", "cnf(")):
            block.append(line)


def rule_of(block):
    """The rule a step block names after its conjecture, or None."""
    m = re.search(r",conjecture,.*%\s*([^%\n]*)$", block, re.M)
    return m.group(1).strip() if m else None


def _run_on(block, args, limit):
    """The output of @b args with the step in a file appended, None when it outlives the limit."""
    with tempfile.NamedTemporaryFile("w", suffix=".p", delete=False) as f:
        f.write(block + "\n")
        name = f.name
    try:
        return subprocess.run(args + [name], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=limit + 10).stdout
    except subprocess.TimeoutExpired:
        return None
    finally:
        os.unlink(name)


def e_status(block, limit):
    """E's SZS status of the step ("Timeout" or "Error" when it gives none)."""
    out = _run_on(block, ["eprover", "--auto", "-s", "--tptp3-format", "--cpu-limit=%d" % limit], limit)
    if out is None:
        return "Timeout"
    return status_line.e_status(out) or "Error"


QUOTED = re.compile(r"'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"")


def without_distinct_objects(block):
    """The step with each distinct object ("o1") replaced by a constant of its own and an
    axiom that those constants differ pairwise: the same problem for a prover that reads no
    distinct objects (SPASS refuses them)."""
    objects = []

    def rename(m):
        text = m.group(0)
        if text[0] != '"':
            return text
        if text not in objects:
            objects.append(text)
        return "%s%d" % (prefix, objects.index(text))
    prefix = "distinct_object_"
    while prefix in block:
        prefix += "x"
    renamed = QUOTED.sub(rename, block)
    if len(objects) < 2:
        return renamed
    pairs = ["%s%d != %s%d" % (prefix, i, prefix, j)
             for i in range(len(objects)) for j in range(i + 1, len(objects))]
    return renamed + "\nfof(%sdistinct,axiom, %s )." % (prefix, " & ".join(pairs))


def spass_proves(block, limit):
    """Whether SPASS finds a proof of the step within @b limit seconds."""
    try:
        out = _run_on(without_distinct_objects(block),
                      ["SPASS", "-TPTP", "-TimeLimit=%d" % limit, "-PGiven=0", "-PProblem=0"], limit)
    except FileNotFoundError:
        # Every step E refutes would be called unsound.
        print("SPASS is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        sys.exit(2)
    return out is not None and "Proof found" in out


def check_step(block, limit):
    """(verdict, E's status) of one step of a CONSEQUENCE rule, each prover given @b limit
    seconds."""
    status = e_status(block, limit)
    if status in REFUTED:
        return CONFIRMED, status
    if status in COUNTER:
        return (CONFIRMED_BY_SPASS if spass_proves(block, limit) else UNSOUND), status
    return UNSETTLED, status


def classify(blocks, classes):
    """Sorts step blocks by the class of their rule: (checked, skipped, unknown, ruleless):
    the blocks of CONSEQUENCE rules as (rule, block), a count per other class, the
    (rule, block) pairs whose rule has no row, and the blocks that name no rule."""
    checked, skipped, unknown, ruleless = [], {}, [], []
    for block in blocks:
        rule = rule_of(block)
        if rule is None:
            ruleless.append(block)
        elif rule not in classes:
            unknown.append((rule, block))
        elif classes[rule] == CHECKED:
            checked.append((rule, block))
        else:
            skipped[classes[rule]] = skipped.get(classes[rule], 0) + 1
    return checked, skipped, unknown, ruleless


def count_line(counts):
    """The counts of verdicts as the scripts print them: those SPASS confirmed count among
    the confirmed, and are named apart when there are any."""
    by_spass = counts.get(CONFIRMED_BY_SPASS, 0)
    return ("%d confirmed, %d unsound, %d unsettled" % (
        counts.get(CONFIRMED, 0) + by_spass, counts.get(UNSOUND, 0), counts.get(UNSETTLED, 0)) +
        (" (%d of the confirmed by SPASS where E erred)" % by_spass if by_spass else ""))


def skipped_line(skipped):
    """The line naming the steps not given to E, by class."""
    return ("steps not given to E, by the class of their rule: " +
            ", ".join("%s %d" % (c, skipped[c]) for c in CLASSES if c in skipped))
