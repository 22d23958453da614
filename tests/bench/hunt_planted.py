#!/usr/bin/env python3
"""Checks scripts/hunt-wrong-answers.py on the faults planted by planted-faults.sh: wrong
answers and crashes, also behind options without random choices, a theorem answered
CounterSatisfiable under question answering, and an unsound step in the
proof of a right refutation, are found and shrunk to exactly the options that plant them (a
--set option too, named as the cause), a
crash of the run that prints a proof for its steps is found, a second call on the same
results file runs nothing and reports the same while a call drawing from other lists runs
again, an overrun is found, and a hunt that cannot run (no program, no problem list, an
option table that fails) exits with 2, not 1. Two stand-ins more: a wrong Satisfiable whose
model holds a quoted atom that reads as a refutation (quoted-status-atom-prover.sh) and a
proof whose definition step introduces nothing and does not follow
(unsound-definition-step-prover.sh) are findings.

usage: hunt_planted.py TOLMARA OPTION_TABLE_HELPER SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile


def hunt(source, tolmara, table, extra, env_extra=None, seed=1):
    env = dict(os.environ, TOLMARA=tolmara, **(env_extra or {}))
    args = [sys.executable, os.path.join(source, "scripts", "hunt-wrong-answers.py"),
            "--binary", os.path.join(source, "tests", "bench", "planted-faults.sh"), "--table", table,
            "--corpus", os.path.join(source, "tests", "problems"), "--seed", str(seed), "--jobs", "4"] + extra
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=600)
    return p.returncode, p.stdout.decode(errors="replace")


def main():
    tolmara, table, source = sys.argv[1:4]
    failures = []
    checks = [0]

    def expect(ok, what, out):
        checks[0] += 1
        if not ok:
            failures.append(what)
            print("FAILED: %s\n%s" % (what, out))

    problems = ["Problems/SYN317-1.p", "Problems/PUZ030-2.p"]
    with tempfile.TemporaryDirectory() as tmp:
        results = os.path.join(tmp, "results.jsonl")
        # The seed of a round whose 16 combinations reach every planted fault of the two
        # problems unmasked by an earlier one; a change of the option table redraws them.
        seed = 6
        first = hunt(source, tolmara, table,
                     ["--combinations", "16", "--limit", "0.5", "--out", results] + problems, seed=seed)
        rc, out = first
        causes = re.findall(r"^CAUSE (.*)$", out, re.M)
        expect(rc == 1, "a round with findings exits with 1", out)
        expect("wrong answer: symbol_precedence=occurrence (1 problems: Problems/SYN317-1.p)" in causes,
               "the planted refutation of the satisfiable problem, shrunk to its option", out)
        # Options without random choices are drawn too: from all their values, or from the
        # values the option table gives them.
        expect("wrong answer: hyper_superposition=on (1 problems: Problems/PUZ030-2.p)" in causes,
               "the planted satisfiable answer behind a boolean option without random choices", out)
        # A right refutation whose proof has an unsound step: found only by checking the proof.
        expect("unsound step: forward_literal_rewriting=on (1 problems: Problems/PUZ030-2.p)" in causes,
               "the planted unsound step in the proof of a right refutation, shrunk to its option", out)
        expect(re.search(r"^FINDING unsound step on Problems/PUZ030-2.p \(expected Unsatisfiable\), "
                         r"combination \d+: forward literal rewriting \(E: CounterSatisfiable\): "
                         r"fof\(r2,conjecture", out, re.M),
               "the unsound step is named with its rule and E's answer", out)
        steps_line = r"^proof steps: \d+ distinct steps of \d+ consequence and definition rules, "
        expect(re.search(steps_line + r"\d+ checked \(at most 1000, E and SPASS 2 s a step\): \d+ confirmed, 1 unsound",
                         out, re.M) and not re.search(r"^proof steps: 1 distinct steps of 1 ", out, re.M),
               "the steps of all proofs are checked, the planted one found unsound once", out)
        both = r" \(2 problems: Problems/PUZ030-2.p Problems/SYN317-1.p\)"
        planted = {"segv": r"crash: selection=-?\d+ splitting=off" + both,
                   "exit": r"crash: inequality_splitting=\d+" + both,
                   "refutation": r"wrong answer: symbol_precedence=occurrence \(1 problems: Problems/SYN317-1.p\)",
                   "satisfiable": r"wrong answer: hyper_superposition=on \(1 problems: Problems/PUZ030-2.p\)",
                   "unsound": r"unsound step: forward_literal_rewriting=on \(1 problems: Problems/PUZ030-2.p\)"}
        expect(any(re.fullmatch(planted["segv"], c) for c in causes),
               "the planted crash on both problems, shrunk to its two options", out)
        expect(any(re.fullmatch(planted["exit"], c) for c in causes),
               "the planted crash behind a numeric option without random choices, shrunk to it", out)
        expect(all(any(re.fullmatch(p, c) for p in planted.values()) for c in causes),
               "no other finding (a refutation of the unsatisfiable problem is right)", out)

        rc2, out2 = hunt(source, tolmara, table,
                         ["--combinations", "16", "--limit", "0.5", "--out", results] + problems, seed=seed)
        expect(rc2 == 1 and re.search(r"^runs: 32 \(0 this call", out2, re.M) and
               re.findall(r"^CAUSE (.*)$", out2, re.M) == causes,
               "a second call on the same results runs nothing and reports the same", out2)

        # The records of a round drawing from all lists are not those of one drawing from the
        # last lists: a round of the latter on the same file runs again.
        other = os.path.join(tmp, "other-lists.jsonl")
        rc4, out4 = hunt(source, tolmara, table, ["--combinations", "4", "--limit", "0.5", "--no-shrink",
                                                  "--lists", "all", "--out", other] + problems)
        expect(re.search(r"^runs: \d+ \([1-9]\d* this call", out4, re.M),
               "a round drawing from all lists runs", out4)
        rc5, out5 = hunt(source, tolmara, table, ["--combinations", "4", "--limit", "0.5", "--no-shrink",
                                                  "--out", other] + problems)
        expect(re.search(r"^runs: \d+ \([1-9]\d* this call", out5, re.M),
               "a call with other --lists on the same results file runs again", out5)

    # The planted answers off, which would come before the overrun.
    rc3, out3 = hunt(source, tolmara, table,
                     ["--combinations", "2", "--limit", "0.5", "--no-shrink", "--set", "hyper_superposition=off",
                      "--set", "inequality_splitting=0", "Problems/PUZ030-2.p"],
                     {"PLANTED_OVERRUN": "1"})
    # At least two seconds: a loaded machine makes the run longer.
    overrun = re.search(r"^FINDING overrun on Problems/PUZ030-2.p .*: (\d+\.\d+) s for a limit of 0.5 s$", out3, re.M)
    expect(rc3 == 1 and overrun and float(overrun.group(1)) >= 2,
           "a run two seconds long under a limit of half a second is an overrun", out3)

    # A fault that a --set option plants, beside one that plants none: the cause is the set
    # option, not the defaults.
    rc11, out11 = hunt(source, tolmara, table,
                       ["--combinations", "1", "--limit", "0.5", "--proof-steps", "0", "--set",
                        "symbol_precedence=occurrence", "--set", "hyper_superposition=off", "Problems/SYN317-1.p"])
    expect(rc11 == 1 and re.findall(r"^CAUSE (.*)$", out11, re.M) ==
           ["wrong answer: set symbol_precedence=occurrence (1 problems: Problems/SYN317-1.p)"],
           "a finding that a set option causes names that option as its cause", out11)

    # A right refutation whose run again for its proof's steps crashes.
    rc9, out9 = hunt(source, tolmara, table,
                     ["--combinations", "4", "--limit", "0.5", "--no-shrink", "--set", "hyper_superposition=off",
                      "--set", "inequality_splitting=0", "Problems/PUZ030-2.p"],
                     {"PLANTED_PROOF_CRASH": "1"})
    expect(rc9 == 1 and re.search(r"^FINDING crash printing a proofcheck proof on Problems/PUZ030-2.p "
                                  r"\(expected Unsatisfiable\), combination \d+: signal SIGABRT$", out9, re.M)
           and re.search(r"^CAUSE crash printing a proofcheck proof: \(not shrunk\) \(1 problems: "
                         r"Problems/PUZ030-2.p\)$", out9, re.M),
           "a crash of the run that prints the proof for its steps is a finding", out9)

    # A status that question answering changes: a theorem with a conjecture answered
    # CounterSatisfiable under answer literals, which the hunt draws as any other option.
    rc10, out10 = hunt(source, tolmara, table,
                       ["--combinations", "8", "--limit", "0.5", "--proof-steps", "0", "--set",
                        "hyper_superposition=off", "--set", "inequality_splitting=0", "Answers/qa-witness.p"])
    expect(rc10 == 1 and "wrong answer: question_answering=answer_literal (1 problems: Answers/qa-witness.p)"
           in re.findall(r"^CAUSE (.*)$", out10, re.M),
           "the planted CounterSatisfiable answer of a theorem under question answering, shrunk to it", out10)

    # Stand-ins whose fault only a reading of the program's own lines or a check of every kind of
    # step finds, or whose text only a reading of lines anywhere takes for a failure: each gives
    # the hunt's exit value and the line of its summary.
    finding_on = r"^FINDING %s on Hunt/unit-contradiction.p \(expected Unsatisfiable\), combination \d+: "
    for what, stand_in, ending, rc_expected, line in [
            ("a wrong Satisfiable whose printed model holds a quoted atom 'Refutation found'",
             "quoted-status-atom-prover.sh", None, 1,
             finding_on % "wrong answer" + r"Satisfiable for a Unsatisfiable problem$"),
            ("a proof whose skolemisation step introduces nothing and derives p from p | q",
             "unsound-definition-step-prover.sh", None, 1,
             finding_on % "unsound step" + r"skolemisation \(E: CounterSatisfiable\): fof\(r5,conjecture, p \)\. "
             r"%skolemisation$"),
            ("a wrong Satisfiable, then a user error while the model is printed (exit value 4)",
             "failure-lines-prover.sh", "wrong-then-user-error", 1,
             finding_on % "wrong answer" + r"Satisfiable for a Unsatisfiable problem$"),
            ("a right refutation, then a user error (exit value 4): the draw is accepted, no finding",
             "failure-lines-prover.sh", "right-then-user-error", 0,
             r"^combinations: 2 drawn, 2 accepted, 0 refused draws(?s:.*)^user error \(2 runs\): "
             r"User error: the proof cannot be printed$(?s:.*)^findings: 0$"),
            ("a right refutation whose proof holds quoted atoms with failure texts",
             "failure-lines-prover.sh", "quoted-failure-texts", 0, r"^findings: 0$"),
            ("a user error alone: every draw refused",
             "failure-lines-prover.sh", "user-error", 0, r"^combinations: 2 drawn, 0 accepted, [1-9]\d* refused draws, "
             r"2 given up;")]:
        # p and ~p, which the real program refutes under whatever options.
        rc, out = hunt(source, tolmara, table, ["--binary", os.path.join(source, "tests", "bench", stand_in),
                                                "--combinations", "2", "--limit", "1", "--no-shrink",
                                                "--set", "saturation_algorithm=discount", "Hunt/unit-contradiction.p"],
                       dict(REAL=tolmara, **({"ENDING": ending} if ending else {})))
        expect(rc == rc_expected and re.search(line, out, re.M), what, out)

    rc6, out6 = hunt(source, tolmara, table, ["--binary", os.path.join(source, "no-such-program"),
                                              "Problems/PUZ030-2.p"])
    expect(rc6 == 2 and "no program to run" in out6, "a missing program exits with 2", out6)
    rc7, out7 = hunt(source, tolmara, table, ["--list", os.path.join(source, "no-such-list.txt")])
    expect(rc7 == 2 and "cannot read the problem list" in out7, "a missing problem list exits with 2", out7)
    rc8, out8 = hunt(source, tolmara, "/bin/false", ["Problems/PUZ030-2.p"])
    expect(rc8 == 2 and "cannot read the option table" in out8,
           "an option table helper that fails (an option without values to draw) exits with 2", out8)

    print("%d of %d checks failed" % (len(failures), checks[0]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
