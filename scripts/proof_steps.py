"""The step checker of tolmara's proofcheck proofs, shared by check-proofs.py and
hunt-wrong-answers.py, so that a step means the same to both.

`tolmara -p proofcheck` prints each step of a proof as a small TPTP problem: the step's
conclusion as the conjecture, commented with its rule, its premises as axioms, blocks
separated by "%#". The class of a rule comes from its row in Kernel/InferenceRules.inc, the
program's own table. The steps of a CONSEQUENCE rule follow from their premises in
first-order logic with equality and are given to E. A step of a DEFINITION rule passes only
as what it may be (scripts/definition_steps.py): a consequence of its premises when its
conclusion holds no symbol that a definition step of the proof introduced, else an extension
by such symbols that every model of its premises allows; a DEFINITION row can say that its
steps cannot be checked and why ("// unchecked: WHY" after it), and those steps are counted
apart. The other classes (input, splits, theory axioms and consequences, bounds of a search)
are not given to E. A step E refutes gets a second opinion from SPASS, since E 2.6 refutes a
few steps (some whose conclusion equals a premise, some whose premises contradict each other
only through distinct objects, which SPASS is given as constants that differ pairwise): one
SPASS proves is confirmed, one it does not is unsound (a definition step whose claim was not
exact, or that has no claim, is unsettled then). A step neither settles within the limit is
unsettled.
"""
import os
import re
import subprocess
import sys
import tempfile

import definition_steps
import status_line

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RULES = os.path.join(ROOT, "Kernel", "InferenceRules.inc")
# The classes of the rule rows; the steps of the first two are given to E.
CHECKED = "CONSEQUENCE"
DEFINITION = "DEFINITION"
CLASSES = (CHECKED, "THEORY_CONSEQUENCE", "INPUT", DEFINITION, "SPLIT", "AXIOM", "SEARCH")
ROW = re.compile(r'INFERENCE_RULE\(\s*(\w+)\s*,\s*"([^"\\]*)"\s*,\s*(\w+)\s*\)\s*(?://\s*(.*?)\s*)?$')
UNCHECKED = re.compile(r"unchecked:\s*(\S.*)")
REFUTED = {"Theorem", "Unsatisfiable", "ContradictoryAxioms"}
COUNTER = {"CounterSatisfiable", "Satisfiable"}

# The verdicts of check_step.
CONFIRMED = "confirmed"
CONFIRMED_BY_SPASS = "confirmed by SPASS"
UNSOUND = "unsound"
UNSETTLED = "unsettled"


# The symbols of a problem's input, which no step introduces.
input_symbols = definition_steps.input_symbols


class RuleTableError(Exception):
    """The rule table cannot be read; the message says where and why."""


class RuleTable(dict):
    """The class of each printed rule name; unchecked: the DEFINITION rules whose steps are not
    checked, each with why."""

    def __init__(self):
        super().__init__()
        self.unchecked = {}


def read_rules(path=RULES):
    """The RuleTable of the rows at @b path; raises RuleTableError on a file that cannot be read,
    a row it cannot read, an unknown class, a name given twice, or a comment after a row that is
    not "unchecked:" and a reason on a DEFINITION row."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise RuleTableError(e.strerror)
    classes = RuleTable()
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
        if m.group(4) is not None:
            why = UNCHECKED.fullmatch(m.group(4))
            if not why or m.group(3) != DEFINITION:
                raise RuleTableError("line %d: after a row only a DEFINITION row may say \"// unchecked: "
                                     "WHY\": %s" % (number, line))
            classes.unchecked[name] = why.group(1)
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


def conclusion_of(block):
    """The step's conjecture line, which names it: the first line that declares no type."""
    for line in block.splitlines():
        if not definition_steps.DECLARATION.match(line):
            return line
    return ""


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


def consequence(block, limit):
    """(verdict, E's status) of a step as a consequence of its premises, each prover given
    @b limit seconds."""
    status = e_status(block, limit)
    if status in REFUTED:
        return CONFIRMED, status
    if status in COUNTER:
        return (CONFIRMED_BY_SPASS if spass_proves(block, limit) else UNSOUND), status
    return UNSETTLED, status


def check_step(item, limit):
    """(verdict, E's status) of one item of classify: a step block of a CONSEQUENCE rule, or
    the item of a DEFINITION step (scripts/definition_steps.py), each prover given @b limit
    seconds. A definition step with fresh symbols is confirmed by one of its claims or as a
    consequence; unsound only when its widest claim is exact and refuted by E, and SPASS does
    not prove it either."""
    block, tried = definition_steps.split_item(item)
    if not tried:
        return consequence(block, limit)
    status = None
    for problem, _, _ in tried:
        if problem is not None:
            status = e_status(problem, limit)
            if status in REFUTED:
                return CONFIRMED, status
    verdict, own = consequence(block, limit)
    if verdict != UNSOUND and verdict != UNSETTLED:
        return verdict, own
    # The claim with the most symbols leaves the most freedom: only its refutation tells.
    widest, exact, _ = tried[-1]
    if widest is not None and exact and status in COUNTER:
        return (CONFIRMED_BY_SPASS if spass_proves(widest, limit) else UNSOUND), status
    return UNSETTLED, status or own


def why_unsettled(item):
    """What the item of a definition step says about the claims that could not be made, as the
    end of a line ("" for any other step)."""
    reasons = [why for _, _, why in definition_steps.split_item(item)[1] if why]
    return " (%s)" % "; ".join(reasons) if reasons else ""


class Sorted:
    """The steps of a proof by what is done with them: checked, (rule, item) of every step
    given to the checker; skipped, a count per class of the other classes; unchecked, a count
    per DEFINITION rule whose row says its steps are not checked; unknown, the (rule, block)
    pairs whose rule has no row; ruleless, the blocks that name no rule."""

    def __init__(self):
        self.checked, self.skipped, self.unchecked, self.unknown, self.ruleless = [], {}, {}, [], []


def classify(blocks, classes, known=frozenset()):
    """The Sorted steps of a proof's blocks (in the proof's order: a definition step is
    checked with the steps before it), @b classes a RuleTable or a dict of classes, @b known
    the symbols of the problem's input (definition_steps.input_symbols), which no step
    introduces."""
    res = Sorted()
    rules = [rule_of(b) for b in blocks]
    unchecked = getattr(classes, "unchecked", {})
    definitions = definition_steps.items(list(zip(blocks, rules)), classes, known)
    for i, (block, rule) in enumerate(zip(blocks, rules)):
        if rule is None:
            res.ruleless.append(block)
        elif rule not in classes:
            res.unknown.append((rule, block))
        elif rule in unchecked:
            res.unchecked[rule] = res.unchecked.get(rule, 0) + 1
        elif classes[rule] == CHECKED:
            res.checked.append((rule, block))
        elif classes[rule] == DEFINITION:
            res.checked.append((rule, definitions[i]))
        else:
            res.skipped[classes[rule]] = res.skipped.get(classes[rule], 0) + 1
    return res


def rules_line(by_rule):
    """The line naming how many steps of each rule were checked, the rarest first."""
    return ("steps checked by rule: " +
            ", ".join("%s %d" % (r, n) for r, n in sorted(by_rule.items(), key=lambda kv: (kv[1], kv[0]))))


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


def unchecked_line(unchecked, classes):
    """The line naming the steps of the DEFINITION rules whose rows say they are not checked,
    with why."""
    return ("steps of definition rules not checked: " +
            "; ".join("%s %d (%s)" % (r, n, classes.unchecked.get(r, "?")) for r, n in sorted(unchecked.items())))
