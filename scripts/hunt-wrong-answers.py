#!/usr/bin/env python3
"""Hunts wrong answers, crashes and limit overruns of tolmara under random option
combinations drawn from the program's own option table.

usage: scripts/hunt-wrong-answers.py [--seed N] [--combinations N] [--limit S] [--jobs N]
                                     [--binary PATH] [--table PATH] [--corpus DIR]
                                     [--list FILE] [--memory MB] [--lists last|all]
                                     [--set NAME=VALUE ...] [--out FILE.jsonl]
                                     [--shrink-runs N] [--no-shrink] [--proof-steps N]
                                     [--step-limit S] [--rules FILE] [PROBLEM ...]

The table comes from tests/helpers/option_table.cpp (helper_option_table, beside the binary
in build/.../helpers; tests/helpers/HuntOptionTable.hpp says what it holds): for each
registered option that can change a run's search or answer its default and the values it is
drawn from (every value of a boolean or choice option, the hunt values of the option's row,
or else its lists of random choices), the options left out with their reasons, and the margin
a run may take past its time limit; a new option without values to draw makes the helper
fail, which stops the hunt. Combination K of seed S draws from a generator seeded with "S/K":
first a share (1/10, 1/4, 1/2 or all) of the options, then for each option, with that
probability, one of its values; an option drawn from random choices takes one from its last
list without a guard (what the program's random strategies draw) or, for an option with
guarded lists only, from all of them together, and with --lists all from all its lists
together. Values equal to the default are left out. --set NAME=VALUE gives every run an
option that no combination draws then (to hunt on past a known cause).

Each combination is first run on a trivial problem: when the program refuses it with a user
error (a broken option constraint, or a refusal when the search is assembled) before any
answer (after one, the runs judge the combination by their answers), one of the
options the message names (any option of the combination when it names none) is drawn again,
after four refused draws of it keeping its default, until the combination is accepted; every
refused draw is counted. So the combinations depend only on the seed, the table and the
program's constraints.

Each accepted combination runs on every problem (PROBLEM arguments, else the --list file,
default bench/hunt-problems.txt; paths relative to --corpus, default tests/problems, which is
also TPTP for includes) with "--time_limit" and "--memory_limit". The expected answer is the
problem's "% Status" line; a run's answer is what its own status or result line states
(scripts/status_line.py), never a text that only looks like one, and a user error, an
internal error or a crash report is the program's own line of that kind, read by the same
rule. A run fails when it
  - refutes a Satisfiable/CounterSatisfiable problem, or reports Satisfiable for a
    Theorem/Unsatisfiable/ContradictoryAxioms one ("wrong answer"), whatever follows the
    answer (a crash, a user error, an exit value);
  - ends by a signal, with exit value 2 or 3, with an assertion or sanitizer report, or with
    an internal error (an exception other than a user error; exit value 4) ("crash");
  - takes longer in wall time than the limit plus the margin, and plus what a trivial run of
    the same program (a one-clause problem) took just before it, which a loaded machine
    lengthens (tests/e2e/walltime.py) ("overrun"; killed a few seconds
    later). An overrun counts only when running the same command once more overruns again;
    one that does not repeat is listed apart and does not fail the round.
A user error of an accepted combination or a "Not implemented" ending is no finding; the
summary lists each message with a count.

Every run that refutes its problem rightly runs again with "--proof proofcheck" added, and
its proof goes through scripts/proof_steps.py, the step checker check-proofs.py uses: each
distinct step of a CONSEQUENCE or DEFINITION rule to E (a definition step as a consequence
when it introduces nothing, else as an extension by the symbols it introduces, none of
which the problem's input may hold), a step E refutes to SPASS. A step neither proves
is an "unsound step", a finding of each run whose proof has it; a crash of the run that
prints the proof is a finding too ("crash printing a proofcheck proof", not shrunk). At
most --proof-steps steps a round go to E (--step-limit seconds each): the rarest rules
first, then one step of each rule in turn, within a rule one combination after another.
The summary counts the steps checked of each rule; steps left unsettled are counted.

A failing combination is shrunk by delta debugging (halves, quarters, ... and their
complements, down to single options; at most --shrink-runs runs) to a set of options that
still fails the same way on the same problem (for an unsound step: whose proof still has an
unsound step of the same rule), and its command line is printed. One that fails with none
of its drawn options is shrunk over the --set options in turn, each run given only those
of them it tries: the CAUSE line names the set options it fails with ("set NAME=VALUE"),
or the defaults when it fails without any. With --out
every combination, run, checked step and shrinking goes to a JSON-lines file as it ends; a later call with
the same file, seed, limit, memory limit, lists, set options, corpus and binary version skips
what is there (a stopped round resumes) and counts it in the summary. Ctrl-C stops a round:
the runs under way are killed and left out of the file, what ended before stays in it.
Exit value 0 when there is no finding, 1 when there is one, 2 when the hunt cannot run (no
binary, no table, no rule table, no problem list, no problem, a problem without a status, a
results file that cannot be written), 130 when Ctrl-C stopped it.
"""
import argparse
import concurrent.futures as cf
import hashlib
import importlib.util
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import proof_steps as steps  # noqa: E402  (beside this script)
import status_line  # noqa: E402


def fail(message):
    """Ends the hunt with exit value 2: it cannot run."""
    print(message, file=sys.stderr)
    sys.exit(2)


def _bench_module():
    spec = importlib.util.spec_from_file_location("bench_vs_e", os.path.join(HERE, "bench-vs-e.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


_BENCH = _bench_module()
POS, NEG, header_status = _BENCH.POS, _BENCH.NEG, _BENCH.header_status
# The wall-time allowance for a loaded machine that the tests' scripts use too.
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import walltime  # noqa: E402
DEFAULT_CORPUS = os.path.join(ROOT, "tests", "problems")

OPTION_IN_MESSAGE = re.compile(r"\b([a-z][a-z0-9_]*)\(")
REDRAWS = 4
MAX_CHECKS = 60
# The problem on which a combination is checked: every option check runs, and the
# refusals of the proof search's assembly come up too.
TRIVIAL = b"cnf(a,axiom,p(X)).\ncnf(b,axiom,~p(f(a))).\n"
# The share of the options a combination draws a value for (the others keep their
# defaults), itself drawn per combination: all of them, as a random strategy of the
# program does, or fewer, nearer the defaults, where fewer strategies are incomplete.
DENSITIES = (0.1, 0.25, 0.5, 1.0)


# ---- The option table ----

def load_table(helper, every_list):
    """(options, margin_ms, refused): options maps the long name of each option the table draws to
    (default, values) in row order: every value of a boolean or choice option, the hunt values of
    its row, or else the choices of its last unguarded list of random choices (else of all its
    lists), with @b every_list of all its lists together."""
    try:
        text = subprocess.run([helper], stdout=subprocess.PIPE, check=True, timeout=60).stdout.decode()
    except (OSError, subprocess.SubprocessError) as e:
        fail("cannot read the option table from %s: %s" % (helper, e))
    drawn, lists, margin, refused = [], {}, None, []
    for line in text.splitlines():
        cols = line.split("\t")
        if cols[0] == "draw":
            drawn.append((cols[1], cols[2], cols[3], cols[4:]))
        elif cols[0] == "choices":
            lists.setdefault(cols[1], []).append((cols[3], cols[4:]))
        elif cols[0] == "limit_margin_ms":
            margin = int(cols[1])
        elif cols[0] == "refused":
            refused.append((cols[1], cols[2]))
    if margin is None or not drawn:
        fail("%s printed no option table" % helper)
    options = {}
    for name, default, source, values in drawn:
        if source == "random":
            entries = lists.get(name, [])
            unguarded = [c for g, c in entries if g == "-"]
            values = (unguarded[-1] if unguarded and not every_list else [x for g, c in entries for x in c])
        if values:
            options[name] = (default, values)
    return options, margin, refused


def names_in(message, names):
    """Those of @b names a refusal mentions: "name(value)" in the constraint messages, or the
    name's words in a sentence ("forward subsumption" for forward_subsumption)."""
    words = " " + " ".join(re.findall(r"[a-z0-9]+", message.lower())) + " "
    marked = set(OPTION_IN_MESSAGE.findall(message))
    return [n for n in names if n in marked or " %s " % n.replace("_", " ") in words]


def command_line(pairs):
    res = []
    for name, value in pairs:
        res += ["--" + name, value]
    return res


def quoted(args):
    return " ".join(a if re.fullmatch(r"[\w.,:/=+@%-]+", a) else "'" + a.replace("'", "'\\''") + "'"
                    for a in args)


def corpus_key(path):
    """The corpus as the records name it: its path relative to the repository when inside it
    (the same from any working directory or clone), else its absolute path."""
    real, root = os.path.realpath(path), os.path.realpath(ROOT)
    rel = os.path.relpath(real, root)
    return real if rel == os.pardir or rel.startswith(os.pardir + os.sep) else rel


# ---- Running the program ----

class Stopped(Exception):
    """The round is being stopped: no run starts any more, and one under way is not judged."""


class Runs:
    """The runs under way, so that stopping the round can kill their process groups (each
    runs in a session of its own, out of reach of the terminal's Ctrl-C)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.live = set()
        self.stopping = False

    def start(self, p):
        with self.lock:
            if self.stopping:
                raise Stopped()
            self.live.add(p)

    def end(self, p):
        with self.lock:
            self.live.discard(p)
            if self.stopping:
                raise Stopped()   # perhaps killed by stop(): its ending says nothing

    def stop(self):
        with self.lock:
            self.stopping = True
            for p in self.live:
                _BENCH.kill_group(p)


RUNS = Runs()


def run_program(args, cwd, env, deadline, stdin=None):
    """(exit value or -signal, wall seconds, stdout, stderr, killed); raises Stopped when the
    round is being stopped."""
    started = []

    def start(p):
        started.append(p)
        RUNS.start(p)
    try:
        rc, wall, out, err, killed = _BENCH.run_group(
            args, deadline, start, stdin=stdin if stdin is not None else subprocess.DEVNULL,
            stderr=subprocess.PIPE, cwd=cwd, env=env)
    finally:
        for p in started:
            RUNS.end(p)
    return rc, wall, out.decode(errors="replace"), err.decode(errors="replace"), killed


def outcome_of(out):
    """What the run's own status or result line says (scripts/status_line.py): never a text
    that only looks like one, in a model, a proof or a quoted atom."""
    status = status_line.status(out)
    if status is None:
        return "no result"
    if status in status_line.UNSAT:
        return "refutation"
    if status in status_line.SAT:
        return "satisfiable"
    return {"Timeout": "time limit", "MemoryOut": "memory limit"}.get(status, "gave up")


def own_failure(out, err, kind):
    """The message of the program's own line telling a failure of @b kind (scripts/status_line.py)
    on the standard output, else on the standard error, or None: never such a text in a quoted atom
    or an output section."""
    return status_line.failure(out, kind) or status_line.failure(err, kind)


def judge(rc, wall, out, err, killed, expected, limit, margin):
    """(outcome, kind, detail): kind is None, "wrong answer", "crash", "overrun", "user error"
    or "not implemented". The answer is judged first: a wrong one is a wrong answer whatever
    follows it (a harness takes the status line), a crash or a user error too. How the run
    failed is read from the program's own lines only."""
    outcome = outcome_of(out)
    if outcome == "refutation" and expected in NEG:
        return outcome, "wrong answer", "refutation of a %s problem" % expected
    if outcome == "satisfiable" and expected in POS:
        return outcome, "wrong answer", "Satisfiable for a %s problem" % expected
    assertion = own_failure(out, err, "assertion")
    if assertion:
        return outcome, "crash", assertion.split("\n")[0].strip()
    if own_failure(out, err, "sanitizer"):
        return outcome, "crash", "sanitizer report"
    if killed:
        return outcome, "overrun", "killed %.1f s after the limit" % (wall - limit)
    if rc < 0:
        return outcome, "crash", "signal %s" % signal.Signals(-rc).name
    internal = own_failure(out, err, "internal error")
    if internal:
        return outcome, "crash", "internal error: " + internal.split("\n")[0].strip()[:200]
    if rc in (2, 3):
        aborted = status_line.failure(out, "signal")
        return outcome, "crash", "exit value %d%s" % (rc, (": " + aborted.split("\n")[0])[:200] if aborted else "")
    if rc == 4:
        refusal = own_failure(out, err, "user error")
        if refusal:
            return outcome, "user error", " ".join(refusal.split())[:300]
        refusal = own_failure(out, err, "not implemented")
        if refusal:
            return outcome, "not implemented", refusal.split("\n")[0].strip()
        first = next((l for l in (out + err).splitlines() if l.strip()), "exit value 4")
        return outcome, "crash", "internal error: " + first.strip()[:200]
    if rc == 0 and outcome == "no result":
        return outcome, "crash", "exit value 0 without a result line"
    if wall > limit + margin / 1000.0:
        return outcome, "overrun", "%.3f s for a limit of %g s" % (wall, limit)
    return outcome, None, ""


FINDINGS = ("wrong answer", "crash", "overrun")
UNSOUND_STEP = "unsound step"
PROOF_CRASH = "crash printing a proofcheck proof"


# The steps of the failing rule whose verdicts a shrinking run looks at.
SHRINK_STEPS = 5


def cause_of(shrink):
    """What a shrink record names as the cause of its failure: the drawn options it shrank to;
    when none, the --set options the run still fails with alone ("set NAME=VALUE ..."); when
    none of those either, the defaults."""
    drawn = " ".join("%s=%s" % (n, v) for n, v in shrink["options"])
    pinned = " ".join("%s=%s" % (n, v) for n, v in shrink.get("set_cause", []))
    return drawn or ("set " + pinned if pinned else "(the defaults)")


def digest(block):
    return hashlib.sha1(block.encode()).hexdigest()


def ending(detail):
    """What two crashes must share to be the same: the text before any colon ("signal
    SIGSEGV", "exit value 2", "internal error") and the first words after it."""
    head, _, rest = detail.partition(":")
    return head + ":" + " ".join(rest.split()[:6])


class Hunt:
    def __init__(self, a):
        self.a = a
        self.binary = os.path.abspath(a.binary)
        if not (os.path.isfile(self.binary) and os.access(self.binary, os.X_OK)):
            fail("no program to run at %s" % self.binary)
        self.corpus = os.path.abspath(a.corpus)
        if not os.path.isdir(self.corpus):
            fail("no corpus directory %s" % self.corpus)
        self.env = dict(os.environ, TPTP=self.corpus)
        self.options, self.margin, self.refused_choices = load_table(a.table, a.lists == "all")
        self.pinned = []
        for setting in a.set:
            name, _, value = setting.partition("=")
            if not value:
                fail("--set takes NAME=VALUE, not %s" % setting)
            self.pinned.append([name, value])   # as JSON gives it back
            self.options.pop(name, None)
        self.deciseconds = max(1, int(round(a.limit * 10)))
        self.limit = self.deciseconds / 10.0
        try:
            self.version = subprocess.run([self.binary, "--version"], stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, timeout=60
                                          ).stdout.decode(errors="replace").strip()
        except (OSError, subprocess.SubprocessError) as e:
            fail("cannot run %s --version: %s" % (self.binary, e))
        if not self.version:
            fail("%s --version printed nothing" % self.binary)
        try:
            self.classes = steps.read_rules(a.rules)
        except steps.RuleTableError as e:
            fail("cannot read the rule table %s: %s" % (a.rules, e))
        self.lock = threading.Lock()
        self.done = {}          # (combination, problem) -> run record
        self.steps = {}         # digest of a step block -> step record
        self.symbols = {}       # problem -> the symbols of its input
        self.verdicts = {}      # digest -> {"verdict": ...} of a step checked while shrinking
        self.unsound = {}       # (combination, problem) -> the step record of its unsound step
        self.proof_crashes = {}  # (combination, problem) -> how its run with a proofcheck proof ended
        self.proof_counts = None
        self.combos = {}        # combination -> combination record
        self.shrinks = {}       # (combination, problem) -> shrink record
        self.fresh_runs = 0
        self.out = None

    # -- records --

    # What a record must match to belong to this round, and the value of each key in the
    # records of earlier versions of this script, which wrote it only when it was not the default.
    SCOPE_DEFAULTS = {"lists": "last", "set": [], "corpus": corpus_key(DEFAULT_CORPUS)}

    def scope(self):
        return {"seed": self.a.seed, "limit": self.limit, "version": self.version,
                "memory": self.a.memory, "lists": self.a.lists, "set": self.pinned,
                "corpus": corpus_key(self.corpus)}

    def load(self):
        if not self.a.out or not os.path.exists(self.a.out):
            return
        scope = self.scope()
        with open(self.a.out) as f:
            for line in f:
                try:
                    r = json.loads(line)
                except ValueError:
                    continue   # a line cut short when a round was stopped
                if not isinstance(r, dict) or any(r.get(k, self.SCOPE_DEFAULTS.get(k)) != v
                                                  for k, v in scope.items()):
                    continue
                if r["type"] == "run":
                    self.done[(r["combination"], r["problem"])] = r
                elif r["type"] == "combination":
                    self.combos[r["combination"]] = r
                elif r["type"] == "shrink":
                    self.shrinks[(r["combination"], r["problem"])] = r
                elif r["type"] == "step" and r.get("step_limit") == self.a.step_limit:
                    self.steps[r["hash"]] = r

    def write(self, record):
        record.update(self.scope())
        with self.lock:
            if self.out:
                self.out.write(json.dumps(record) + "\n")
                self.out.flush()

    # -- runs --

    def args(self, pairs, problem, pinned=None):
        """The command line of a run of @b pairs, after the set options (or @b pinned)."""
        return ([self.binary] + command_line((self.pinned if pinned is None else list(pinned)) + pairs) +
                ["--time_limit", "%dd" % self.deciseconds, "--memory_limit", str(self.a.memory),
                 problem])

    def judged_run(self, args, problem):
        """(rc, wall, out, err, outcome, kind, detail) of the run of @b args on @b problem."""
        # A loaded machine lengthens every run by about what a trivial run of
        # the same program takes just before it: the margin gets that much more.
        margin = self.margin + 1000.0 * walltime.trivial_run_seconds(self.binary, env=self.env)
        rc, wall, out, err, killed = run_program(args, self.corpus, self.env,
                                                 self.limit + margin / 1000.0 + self.a.grace)
        return (rc, wall, out, err) + judge(rc, wall, out, err, killed, self.expected[problem], self.limit, margin)

    def run(self, pairs, problem, pinned=None):
        rc, wall, out, err, outcome, kind, detail = self.judged_run(self.args(pairs, problem, pinned), problem)
        return {"rc": rc, "wall": round(wall, 3), "outcome": outcome, "kind": kind, "detail": detail,
                "tail": (out + err)[-1500:] if kind in FINDINGS else ""}

    @staticmethod
    def fails_alike(r, failure):
        """Whether run @b r fails as @b failure did: the same kind, and for a crash the same
        ending (the signal, the exit value, the assertion or error text)."""
        return r["kind"] == failure["kind"] and (r["kind"] != "crash" or
                                                 ending(r["detail"]) == ending(failure["detail"]))

    def fails_again(self, pairs, problem, failure, pinned=None):
        """Whether the run of @b pairs on @b problem (with @b pinned in place of the set options
        when given) fails as @b failure did; for an unsound step, whether its proof has an
        unsound step of the same rule."""
        if failure["kind"] == UNSOUND_STEP:
            return self.proof_unsound(pairs, problem, failure["rule"], pinned)
        return self.fails_alike(self.run(pairs, problem, pinned), failure)

    # -- proofs --

    def proof_of(self, pairs, problem, pinned=None):
        """(the step blocks the run of @b pairs on @b problem prints with --proof proofcheck
        added, None when that run refutes nothing or fails; how it failed when it crashed, else
        None)."""
        _, _, out, _, outcome, kind, detail = self.judged_run(
            self.args(pairs + [("proof", "proofcheck")], problem, pinned), problem)
        if kind == "crash":
            return None, detail
        if kind is not None or outcome != "refutation":
            return None, None
        return list(steps.steps_of(out)), None

    def input_symbols(self, problem):
        """The symbols of @b problem's input, which no step of its proofs introduces (read once)."""
        with self.lock:
            if problem not in self.symbols:
                try:
                    self.symbols[problem] = steps.input_symbols(os.path.join(self.corpus, problem), self.corpus)
                except OSError:
                    # Then only the input units a proof holds tell which symbols are not new.
                    self.symbols[problem] = frozenset()
            return self.symbols[problem]

    def verdict(self, block):
        """The verdict of a step, from the round's records or checked now."""
        h = digest(block)
        with self.lock:
            known = self.steps.get(h) or self.verdicts.get(h)
        if known is not None:
            return known["verdict"]
        v, _ = steps.check_step(block, self.a.step_limit)
        with self.lock:
            self.verdicts[h] = {"verdict": v}
        return v

    def proof_unsound(self, pairs, problem, rule, pinned=None):
        """Whether the proof of @b pairs on @b problem has an unsound step of @b rule (among
        its first SHRINK_STEPS steps of that rule)."""
        blocks, _ = self.proof_of(pairs, problem, pinned)
        if blocks is None:
            return False
        of_rule = [b for r, b in steps.classify(blocks, self.classes, self.input_symbols(problem)).checked
                   if r == rule]
        return any(self.verdict(b) == steps.UNSOUND for b in of_rule[:SHRINK_STEPS])

    def choose(self, blocks):
        """The step blocks to give to E within the round's budget: the rarest rules first,
        then one step of each rule in turn, and within a rule the steps of one combination
        after another, so that each rule and each combination gets steps early."""
        by_rule = {}
        for b in sorted(blocks, key=lambda b: (min(blocks[b]["runs"]), b)):
            by_rule.setdefault(blocks[b]["rule"], []).append(b)
        queues = []
        for rule, bs in sorted(by_rule.items(), key=lambda kv: (len(kv[1]), kv[0])):
            rank = {}
            keyed = []
            for b in bs:
                first = min(blocks[b]["runs"])[0]
                rank[first] = rank.get(first, 0) + 1
                keyed.append(((rank[first], first), b))
            queues.append([b for _, b in sorted(keyed, key=lambda kb: kb[0])])
        chosen = []
        budget = self.a.proof_steps
        while queues and len(chosen) < budget:
            for q in queues:
                if len(chosen) < budget:
                    chosen.append(q.pop(0))
            queues = [q for q in queues if q]
        return chosen

    def check_proofs(self, problems, ex):
        """Every run that refuted its problem rightly runs again with --proof proofcheck; the
        distinct steps of their proofs' consequence and definition rules, within the budget, go
        to the step checker; an unsound step is a finding of each run whose proof has it, shrunk as the
        others are."""
        a = self.a
        keys = [(i, p) for i in range(a.combinations) for p in problems
                if (i, p) in self.done and self.done[(i, p)]["outcome"] == "refutation"
                and self.done[(i, p)]["kind"] is None]
        proofs = list(ex.map(lambda k: self.proof_of(self.combos[k[0]]["options"], k[1]), keys))
        counts = {"refutations": len(keys), "proofs": 0, "not again": 0, "no steps": 0,
                  "skipped": {}, "unchecked": {}, "unknown": {}, "ruleless": 0}
        blocks = {}
        for key, (proof, crash) in zip(keys, proofs):
            if crash is not None:
                # Printing the proof is part of the run: a crash there is a finding.
                self.proof_crashes[key] = crash
            if proof is None:
                counts["not again"] += 1
                continue
            counts["proofs"] += 1
            sorted_steps = steps.classify(proof, self.classes, self.input_symbols(key[1]))
            if not sorted_steps.checked:
                counts["no steps"] += 1
            for kind, found in (("skipped", sorted_steps.skipped), ("unchecked", sorted_steps.unchecked)):
                for c, n in found.items():
                    counts[kind][c] = counts[kind].get(c, 0) + n
            for rule, _ in sorted_steps.unknown:
                counts["unknown"][rule] = counts["unknown"].get(rule, 0) + 1
            counts["ruleless"] += len(sorted_steps.ruleless)
            for rule, b in sorted_steps.checked:
                entry = blocks.setdefault(b, {"rule": rule, "runs": []})
                if key not in entry["runs"]:
                    entry["runs"].append(key)
        chosen = self.choose(blocks)
        todo = [b for b in chosen if digest(b) not in self.steps]
        for b, (verdict, status) in zip(todo, ex.map(lambda b: steps.check_step(b, a.step_limit), todo)):
            record = {"type": "step", "hash": digest(b), "rule": blocks[b]["rule"], "verdict": verdict,
                      "status": status, "step_limit": a.step_limit}
            if verdict != steps.CONFIRMED:
                record["step"] = b
            self.write(record)
            self.steps[record["hash"]] = record
        counts.update(distinct=len(blocks), rules=len({e["rule"] for e in blocks.values()}),
                      chosen=chosen, verdicts={})
        for b in chosen:
            r = self.steps[digest(b)]
            counts["verdicts"][r["verdict"]] = counts["verdicts"].get(r["verdict"], 0) + 1
            if r["verdict"] == steps.UNSOUND:
                for key in blocks[b]["runs"]:
                    self.unsound.setdefault(key, r)
        self.proof_counts = counts
        if a.shrink:
            todo = [k for k in sorted(self.unsound) if k not in self.shrinks]
            list(ex.map(self.shrink_unsound, todo))

    def shrink_unsound(self, key):
        index, problem = key
        failure = {"kind": UNSOUND_STEP, "rule": self.unsound[key]["rule"]}
        shrunk, runs, cause = self.shrink(self.combos[index]["options"], problem, failure)
        s = {"type": "shrink", "combination": index, "problem": problem, "kind": UNSOUND_STEP,
             "options": shrunk, "runs": runs, "set_cause": cause,
             "command": quoted(self.args(shrunk + [("proof", "proofcheck")], problem)[1:])}
        self.write(s)
        with self.lock:
            self.shrinks[key] = s

    # -- drawing --

    def check(self, pairs):
        """None when the program accepts the options on a trivial problem, else its user error
        (the warnings of soft constraints before it left out)."""
        with tempfile.TemporaryFile() as problem:
            problem.write(TRIVIAL)
            problem.seek(0)
            rc, _, out, err, _ = run_program([self.binary] + command_line(self.pinned + pairs) +
                                             ["--time_limit", "1"],
                                             self.corpus, self.env, 30, stdin=problem)
        # A user error after an answer refuses nothing: the runs are judged by their answers.
        refusal = own_failure(out, err, "user error")
        if rc != 4 or refusal is None or status_line.status(out) is not None:
            return None
        return " ".join(refusal.split())

    def draw(self, index):
        rng = random.Random("%d/%d" % (self.a.seed, index))
        density = rng.choice(DENSITIES)
        values = {name: rng.choice(choices) if rng.random() < density else default
                  for name, (default, choices) in self.options.items()}
        refusals, redraws = [], {}
        while True:
            pairs = [(n, v) for n, v in values.items() if v != self.options[n][0]]
            msg = self.check(pairs)
            if msg is None:
                return pairs, refusals
            refusals.append(msg)
            present = sorted(n for n in values if values[n] != self.options[n][0])
            named = names_in(msg, present)
            if not present or len(refusals) >= MAX_CHECKS:
                return None, refusals
            # A message that names no option of the combination: any option of it may be the cause.
            name = rng.choice(named or present)
            redraws[name] = redraws.get(name, 0) + 1
            values[name] = (rng.choice(self.options[name][1]) if redraws[name] <= REDRAWS
                            else self.options[name][0])

    def combination(self, index):
        if index not in self.combos:
            pairs, refusals = self.draw(index)
            record = {"type": "combination", "combination": index, "options": pairs,
                      "refused": len(refusals), "refusals": refusals}
            self.write(record)
            self.combos[index] = record
        return self.combos[index]

    # -- shrinking --

    def shrink(self, pairs, problem, failure):
        """Delta debugging: (the smallest failing subset found within the budget of runs, the
        runs used, the set options that cause the failure). The last is empty unless the run
        fails without any drawn option: then those of the --set options it still fails with
        alone, shrunk as well. An overrun fails only when a second run overruns too; a subset
        whose second run the budget leaves no room for does not fail."""
        cache = {}
        budget = [self.a.shrink_runs]

        def fails(subset, pinned=None):
            key = (tuple(subset), None if pinned is None else tuple(pinned))
            if key not in cache:
                if budget[0] <= 0:
                    return False
                failed = True
                for _ in range(2 if failure["kind"] == "overrun" else 1):
                    if budget[0] <= 0:
                        failed = False
                        break
                    budget[0] -= 1
                    if not self.fails_again(list(subset), problem, failure, pinned):
                        failed = False
                        break
                cache[key] = failed
            return cache[key]

        def smallest(items, fails_with):
            if fails_with([]):
                return []
            n = 2
            while len(items) >= 2 and budget[0] > 0:
                size = (len(items) + n - 1) // n
                chunks = [items[i:i + size] for i in range(0, len(items), size)]
                for i, chunk in enumerate(chunks):
                    if fails_with(chunk):
                        items, n = chunk, 2
                        break
                    rest = [x for j, c in enumerate(chunks) if j != i for x in c]
                    if len(chunks) > 2 and fails_with(rest):
                        items, n = rest, max(n - 1, 2)
                        break
                else:
                    if n >= len(items):
                        break
                    n = min(len(items), 2 * n)
            return items

        items = smallest(list(pairs), fails)
        cause = []
        if not items and self.pinned and fails([]):
            cause = smallest([tuple(p) for p in self.pinned], lambda subset: fails([], subset))
        return items, self.a.shrink_runs - budget[0], [list(p) for p in cause]

    # -- the round --

    def task(self, index, problem):
        combo = self.combination(index)
        if combo["options"] is None:
            return None
        key = (index, problem)
        if key in self.done:
            record = self.done[key]
        else:
            record = {"type": "run", "combination": index, "problem": problem}
            record.update(self.run(combo["options"], problem))
            if record["kind"] == "overrun":
                again = self.run(combo["options"], problem)
                record["confirmed"] = again["kind"] == "overrun"
            self.write(record)
            with self.lock:
                self.done[key] = record
                self.fresh_runs += 1
        kind = record["kind"]
        if (kind in FINDINGS and record.get("confirmed", True) and self.a.shrink
                and key not in self.shrinks):
            shrunk, runs, cause = self.shrink(combo["options"], problem, record)
            s = {"type": "shrink", "combination": index, "problem": problem, "kind": kind,
                 "options": shrunk, "runs": runs, "set_cause": cause,
                 "command": quoted(self.args(shrunk, problem)[1:])}
            self.write(s)
            with self.lock:
                self.shrinks[key] = s
        return record

    def open_out(self):
        """Opens the results file for appending; a last line cut short by a stopped round is
        ended first, so that the next record starts a line of its own."""
        try:
            cut = False
            if os.path.exists(self.a.out) and os.path.getsize(self.a.out) > 0:
                with open(self.a.out, "rb") as f:
                    f.seek(-1, os.SEEK_END)
                    cut = f.read(1) != b"\n"
            self.out = open(self.a.out, "a")
            if cut:
                self.out.write("\n")
                self.out.flush()
        except OSError as e:
            fail("cannot append to %s: %s" % (self.a.out, e))

    def main(self):
        a = self.a
        if a.problems:
            problems = a.problems
        else:
            try:
                with open(a.list) as f:
                    problems = [l.strip() for l in f if l.strip() and not l.startswith("#")]
            except OSError as e:
                fail("cannot read the problem list %s: %s" % (a.list, e))
            if not problems:
                fail("no problem in %s" % a.list)
        self.expected = {}
        for p in problems:
            path = os.path.join(self.corpus, p)
            if not os.path.isfile(path):
                fail("no problem %s" % path)
            status = header_status(path)
            if status not in POS | NEG:
                fail("%s: no known status (%s)" % (p, status))
            self.expected[p] = status
        self.load()
        if a.out:
            self.open_out()
        t0 = time.monotonic()
        # Every combination is drawn (its checks one after another) before the runs start.
        with cf.ThreadPoolExecutor(a.jobs) as ex:
            try:
                list(ex.map(self.combination, range(a.combinations)))
                futures = [ex.submit(self.task, i, p) for i in range(a.combinations) for p in problems]
                for f in futures:
                    f.result()
                if a.proof_steps > 0:
                    self.check_proofs(problems, ex)
            except BaseException as e:
                # Ctrl-C or a task that failed: the queued tasks are dropped and the runs under
                # way killed, so that leaving the pool waits only for the tasks to see it.
                ex.shutdown(wait=False, cancel_futures=True)
                RUNS.stop()
                if isinstance(e, KeyboardInterrupt):
                    print("hunt stopped after %d runs%s" % (self.fresh_runs, (
                        "; they are in %s, which the same call resumes from" % a.out) if a.out else ""),
                        file=sys.stderr)
                    raise SystemExit(130)
                if isinstance(e, OSError):
                    fail("cannot run the hunt: %s" % e)
                raise
        self.summary(problems, time.monotonic() - t0)
        findings = [r for r in self.done.values() if r["kind"] in FINDINGS and r.get("confirmed", True)
                    and r["combination"] < a.combinations and r["problem"] in self.expected]
        return 1 if findings or self.unsound or self.proof_crashes else 0

    def print_shrink(self, key):
        drawn = self.combos[key[0]]["options"]
        s = self.shrinks.get(key)
        if s:
            print("   shrunk to %d of %d options in %d runs: %s"
                  % (len(s["options"]), len(drawn), s["runs"], cause_of(s)))
            print("   tolmara " + s["command"])
        else:
            print("   options: " + quoted(command_line(drawn)))

    def print_proof_counts(self):
        c = self.proof_counts
        if c is None:
            print("proofs: not checked (--proof-steps 0)")
            return
        print("proofs: %d right refutations run again with --proof proofcheck: %d proofs, %d refuting "
              "nothing again (%d of them crashed), %d without a step of a consequence or definition rule"
              % (c["refutations"], c["proofs"], c["not again"], len(self.proof_crashes), c["no steps"]))
        print("proof steps: %d distinct steps of %d consequence and definition rules, %d checked (at most %d, E and "
              "SPASS %d s a step): %s"
              % (c["distinct"], c["rules"], len(c["chosen"]), self.a.proof_steps, self.a.step_limit,
                 steps.count_line(c["verdicts"])))
        by_rule = {}
        for b in c["chosen"]:
            rule = self.steps[digest(b)]["rule"]
            by_rule[rule] = by_rule.get(rule, 0) + 1
        if by_rule:
            print("proof " + steps.rules_line(by_rule))
        if c["skipped"]:
            print("proof " + steps.skipped_line(c["skipped"]))
        if c["unchecked"]:
            print("proof " + steps.unchecked_line(c["unchecked"], self.classes))
        if c["unknown"]:
            print("proof steps of rules without a row, not checked: " +
                  ", ".join("%s %d" % kv for kv in sorted(c["unknown"].items())))
        if c["ruleless"]:
            print("proof steps without a rule, not checked: %d" % c["ruleless"])
        for b in c["chosen"]:
            r = self.steps[digest(b)]
            if r["verdict"] == steps.UNSETTLED:
                print("unsettled step (%s, %s): %s%s" % (r["rule"], r["status"], steps.conclusion_of(r["step"])[:160],
                                                       steps.why_unsettled(r["step"])))

    def summary(self, problems, seconds):
        a = self.a
        combos = [self.combos[i] for i in range(a.combinations)]
        accepted = [c for c in combos if c["options"] is not None]
        runs = [self.done[(i, p)] for i in range(a.combinations) for p in problems if (i, p) in self.done]
        print("hunt: seed %d, %d problems, limit %g s (+%d ms margin), memory %d MB, %s lists, %s%s"
              % (a.seed, len(problems), self.limit, self.margin, a.memory, a.lists,
                 self.version.splitlines()[0],
                 "".join(", set %s=%s" % tuple(p) for p in self.pinned)))
        print("combinations: %d drawn, %d accepted, %d refused draws, %d given up; "
              "%.1f options set on average"
              % (len(combos), len(accepted), sum(c["refused"] for c in combos), len(combos) - len(accepted),
                 sum(len(c["options"]) for c in accepted) / max(1, len(accepted))))
        refusals = {}
        for c in combos:
            for msg in c["refusals"]:
                refusals[msg] = refusals.get(msg, 0) + 1
        for msg, n in sorted(refusals.items(), key=lambda kv: -kv[1]):
            print("refused draws (%d): %s" % (n, msg))
        print("runs: %d (%d this call, %.0f s)" % (len(runs), self.fresh_runs, seconds))
        counts = {}
        for r in runs:
            counts[r["outcome"]] = counts.get(r["outcome"], 0) + 1
        print("outcomes: " + ", ".join("%s %d" % kv for kv in sorted(counts.items())))
        for kind in ("user error", "not implemented"):
            msgs = {}
            for r in runs:
                if r["kind"] == kind:
                    msgs[r["detail"]] = msgs.get(r["detail"], 0) + 1
            for msg, n in sorted(msgs.items(), key=lambda kv: -kv[1]):
                print("%s (%d runs): %s" % (kind, n, msg))
        for name, choice in self.refused_choices:
            print("choice refused by its own option: %s=%s" % (name, choice))
        unconfirmed = [r for r in runs if r["kind"] == "overrun" and not r.get("confirmed", True)]
        for r in unconfirmed:
            print("overrun not repeated: %s combination %d: %s" % (r["problem"], r["combination"], r["detail"]))
        self.print_proof_counts()
        findings = [r for r in runs if r["kind"] in FINDINGS and r.get("confirmed", True)]
        print("findings: %d" % (len(findings) + len(self.unsound) + len(self.proof_crashes)))
        for r in findings:
            print("FINDING %s on %s (expected %s), combination %d: %s"
                  % (r["kind"], r["problem"], self.expected[r["problem"]], r["combination"], r["detail"]))
            self.print_shrink((r["combination"], r["problem"]))
        for key in sorted(self.unsound):
            r = self.unsound[key]
            print("FINDING %s on %s (expected %s), combination %d: %s (E: %s): %s"
                  % (UNSOUND_STEP, key[1], self.expected[key[1]], key[0], r["rule"], r["status"],
                     steps.conclusion_of(r["step"])[:200]))
            self.print_shrink(key)
        for key in sorted(self.proof_crashes):
            print("FINDING %s on %s (expected %s), combination %d: %s"
                  % (PROOF_CRASH, key[1], self.expected[key[1]], key[0], self.proof_crashes[key]))
            print("   tolmara " + quoted(self.args(self.combos[key[0]]["options"] + [("proof", "proofcheck")],
                                                   key[1])[1:]))
        causes = {}
        keyed = ([(r["kind"], (r["combination"], r["problem"])) for r in findings] +
                 [(UNSOUND_STEP, key) for key in self.unsound] + [(PROOF_CRASH, key) for key in self.proof_crashes])
        for kind, key in keyed:
            s = self.shrinks.get(key) if kind != PROOF_CRASH else None
            cause = cause_of(s) if s else "(not shrunk)"
            causes.setdefault((kind, cause), set()).add(key[1])
        for (kind, cause), probs in sorted(causes.items()):
            print("CAUSE %s: %s (%d problems: %s)" % (kind, cause, len(probs),
                                                    " ".join(sorted(probs))))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("problems", nargs="*", help="problems relative to the corpus (default: --list)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--combinations", type=int, default=20)
    ap.add_argument("--limit", type=float, default=2.0, help="time limit of a run in seconds")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--table", default=None,
                    help="the option-table helper (default: helpers/helper_option_table beside the binary)")
    ap.add_argument("--corpus", default=os.path.join(ROOT, "tests", "problems"))
    ap.add_argument("--list", default=os.path.join(ROOT, "bench", "hunt-problems.txt"))
    ap.add_argument("--memory", type=int, default=2000, help="memory limit of a run in MB")
    ap.add_argument("--grace", type=float, default=5.0,
                    help="seconds past limit and margin before a run is killed")
    ap.add_argument("--lists", choices=("last", "all"), default="last",
                    help="draw from each option's last unguarded list, or from all its lists")
    ap.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                    help="an option every run gets and no combination draws (repeatable)")
    ap.add_argument("--out", default=None, help="JSON-lines file of results (appended; resumes)")
    ap.add_argument("--shrink-runs", type=int, default=150)
    ap.add_argument("--proof-steps", type=int, default=1000,
                    help="at most this many proof steps a round given to E (0: proofs not checked)")
    ap.add_argument("--step-limit", type=int, default=2, help="seconds E and SPASS have for a step")
    ap.add_argument("--rules", default=steps.RULES, help="the rule rows (default: Kernel/InferenceRules.inc)")
    ap.add_argument("--no-shrink", dest="shrink", action="store_false")
    a = ap.parse_args()
    if a.table is None:
        a.table = os.path.join(os.path.dirname(os.path.abspath(a.binary)), "helpers", "helper_option_table")
    if a.jobs < 1 or a.combinations < 0 or a.limit <= 0:
        ap.error("jobs must be positive, combinations not negative, the limit positive")
    try:
        sys.exit(Hunt(a).main())
    except KeyboardInterrupt:
        RUNS.stop()
        sys.exit(130)
    except Exception:
        # A fault of the hunt itself: exit value 1 would report a finding.
        traceback.print_exc()
        fail("the hunt failed")


if __name__ == "__main__":
    main()
