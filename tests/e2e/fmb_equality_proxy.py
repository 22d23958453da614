#!/usr/bin/env python3
"""Every value of equality_proxy under the finite model builder and casc_sat, on
problems whose function definitions preprocessing eliminates.

The congruence axioms of the proxy are made after function definition
elimination; a row whose run named an eliminated function there crashed the
model builder. Each row must end with a status, no signal and, in the sanitizer
build, no report of a broken assertion. A value that keeps equality complete
(off, RSTC) must give the problem's own status; the others make the problem
incomplete, so GaveUp or Timeout is allowed for them, never a contrary status.
Each answer of the model builder prints a model, and every model printed is
checked as tests/e2e/printed_models.py checks its own (evaluated, read back,
given to z3 beside the problem).

The values are read from the program's own explanation of the option, so a new
value gets its rows.

Usage: fmb_equality_proxy.py TOLMARA"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import printed_models  # noqa: E402
from printed_models import MODELS, model_eval, status_line  # noqa: E402

PROBLEMS = ["definition-only.p", "function-definitions.p", "removed-definition-eq.p", "constant-definition.p",
            "skolem-constant-definition.p"]
MODES = ["-sa fmb", "--mode casc_sat"]
COMPLETE = {"off", "RSTC"}
INCOMPLETE_ANSWERS = {"GaveUp", "Timeout"}
# What the sanitizer build prints for a broken assertion or undefined behaviour.
REPORTS = ["Assertion violated", "AddressSanitizer", "runtime error:"]


def option_values(tolmara):
    out, _ = printed_models.run([tolmara, "--explain_option", "equality_proxy"])
    found = re.search(r"^\s*values: (.*)$", out, re.M)
    if not found:
        sys.exit("no values in the explanation of equality_proxy:\n" + out)
    return found.group(1).strip().split(",")


def main():
    tolmara = sys.argv[1]
    values = option_values(tolmara)
    failures = []
    count = 0
    for name in PROBLEMS:
        problem = os.path.join(MODELS, name)
        want = model_eval.file_status(problem)
        for mode in MODES:
            for value in values:
                count += 1
                row = "%s %s --equality_proxy %s" % (name, mode, value)
                cmd = [tolmara] + mode.split() + ["--equality_proxy", value, "--szs_output", "on", "-t", "5", problem]
                try:
                    out, code = printed_models.run(cmd)
                except subprocess.TimeoutExpired:
                    failures.append(row + ": no end within 60 s")
                    continue
                if code < 0 or "Aborted by signal" in out:
                    failures.append("%s: a signal (exit %d): %s" % (row, code, out.strip()[-200:]))
                    continue
                report = next((r for r in REPORTS if r in out), None)
                if report:
                    failures.append("%s: a report \"%s\"" % (row, report))
                    continue
                status = status_line.status(out)
                allowed = {want} if value in COMPLETE else {want} | INCOMPLETE_ANSWERS
                if status not in allowed:
                    failures.append("%s: status %s, not %s" % (row, status, " or ".join(sorted(allowed))))
                    continue
                model = printed_models.printed_model(out)
                # casc_sat mostly answers by a saturated set, which prints no model.
                if status == want and mode == "-sa fmb" and not model:
                    failures.append(row + ": no model printed")
                elif model:
                    failure = printed_models.check_model(tolmara, problem, "fmb", model)
                    if failure:
                        failures.append("%s: %s" % (row, failure))
    printed_models.report(failures, count)


if __name__ == "__main__":
    main()
