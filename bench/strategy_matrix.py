#!/usr/bin/env python3
"""The strategy matrix: for every (strategy, problem) pair measured, the outcome
of one run of the prover with that strategy, its CPU time and the prover's commit.

The schedule builder (bench/schedule_builder.py) chooses the casc and casc_sat
lists from it. A campaign over the whole corpus takes days of CPU time, so the
matrix is resumable and append-only:

  bench/matrix/strategies.tsv   id, strategy (an encoded string without slice
                                time), where it came from; ids never change.
  bench/matrix/problems.tsv     every problem of known status with its status,
                                category, property bits, atoms and casc leaf.
  bench/matrix/results/*.csv.gz the measured rows, one piece a flush; a piece
                                is never rewritten. Columns: strategy id,
                                problem, limit (s), outcome (R refuted,
                                S satisfiable, N nothing, W wrong answer,
                                E error), CPU ms, wall ms, prover commit.
  bench/matrix/search-changes.txt
                                commits that change the search: rows measured
                                with a build older than one of them (and not
                                containing it) no longer count; a regular
                                expression after the commit limits that to the
                                strategies it matches.

Stages (each resumes where it stopped; pairs already measured are skipped):
  stage1   the first 20 strategies of the pool on every problem at 5 s;
  stage2   further strategies (table strategies, mutations of the best so far,
           random ones) on the non-trivial problems at 5 s, up to --strategies;
  stage3   the --best strategies at 30 s on the hard problems (none solved at 5 s).

Examples:
  python3 bench/strategy_matrix.py init
  python3 bench/strategy_matrix.py run --stage 1 --jobs 10 --binary /tmp/campaign/tolmara
  python3 bench/strategy_matrix.py run --stage 2 --strategies 150 --jobs 10 --binary ...
  python3 bench/strategy_matrix.py status
"""
import argparse
import csv
import gzip
import io
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MATRIX = os.path.join(HERE, "matrix")
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, "scripts"))
import status_line  # noqa: E402  (the program's own lines, read as every script reads them)

DEFAULT_STRATEGY = "lrs+10_1"
STAGE1_COUNT = 20
TRIVIAL_MS = 200


# ---- files ----

def read_strategies():
    rows = []
    path = os.path.join(MATRIX, "strategies.tsv")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                sid, strategy, origin = line.rstrip("\n").split("\t")
                rows.append((int(sid), strategy, origin))
    return rows


def append_strategies(new):
    """Appends (strategy, origin) pairs not yet in the pool; returns their ids."""
    rows = read_strategies()
    known = {s: i for i, s, _ in rows}
    next_id = max([i for i, _, _ in rows], default=-1) + 1
    path = os.path.join(MATRIX, "strategies.tsv")
    ids = []
    with open(path, "a") as f:
        if not rows:
            f.write("# id\tstrategy\torigin\n")
        for strategy, origin in new:
            if strategy in known:
                ids.append(known[strategy])
                continue
            f.write("%d\t%s\t%s\n" % (next_id, strategy, origin))
            known[strategy] = next_id
            ids.append(next_id)
            next_id += 1
    return ids


def read_problems():
    path = os.path.join(MATRIX, "problems.tsv")
    out = {}
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            name, status, cat, bits, atoms, leaf, sat_leaf = line.rstrip("\n").split("\t")
            out[name] = {"status": status, "category": cat, "bits": int(bits), "atoms": int(atoms),
                         "leaf": leaf, "sat_leaf": sat_leaf}
    return out


def search_changes():
    """(commit, compiled pattern or None) for every line of search-changes.txt."""
    path = os.path.join(MATRIX, "search-changes.txt")
    out = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    fields = line.split(None, 1)
                    out.append((fields[0], re.compile(fields[1]) if len(fields) > 1 else None))
    return out


_valid_cache = {}


def change_applies(change, commit):
    """Whether the search change @change is newer than a build of @commit on HEAD's line."""
    key = (change, commit)
    if key not in _valid_cache:
        def anc(a, b):
            return subprocess.run(["git", "-C", ROOT, "merge-base", "--is-ancestor", a, b],
                                  capture_output=True).returncode == 0
        _valid_cache[key] = anc(change, "HEAD") and not anc(change, commit)
    return _valid_cache[key]


def row_valid(commit, strategy, changes):
    """A row counts unless a listed search change (for its strategy) is newer than its build."""
    return not any((pattern is None or pattern.search(strategy)) and change_applies(change, commit)
                   for change, pattern in changes)


def read_results(valid_only=True):
    """Every row as a tuple (sid, problem, limit, outcome, cpu_ms, wall_ms, commit)."""
    folder = os.path.join(MATRIX, "results")
    rows = []
    if not os.path.isdir(folder):
        return rows
    changes = search_changes()
    by_id = {i: st for i, st, _ in read_strategies()} if changes else {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".csv.gz"):
            continue
        with gzip.open(os.path.join(folder, name), "rt") as f:
            for r in csv.reader(f):
                if not r or r[0] == "sid":
                    continue
                row = (int(r[0]), r[1], int(r[2]), r[3], int(r[4]), int(r[5]), r[6])
                if valid_only and changes and not row_valid(row[6], by_id.get(row[0], ""), changes):
                    continue
                rows.append(row)
    return rows


class Sink:
    """Collects rows and writes them as a new piece every --flush rows or minutes."""

    def __init__(self, flush_rows, flush_seconds):
        self.rows = []
        self.lock = threading.Lock()
        self.flush_rows = flush_rows
        self.flush_seconds = flush_seconds
        self.last = time.time()
        os.makedirs(os.path.join(MATRIX, "results"), exist_ok=True)

    def add(self, row):
        with self.lock:
            self.rows.append(row)
            if len(self.rows) >= self.flush_rows or time.time() - self.last > self.flush_seconds:
                self._flush()

    def flush(self):
        with self.lock:
            self._flush()

    def _flush(self):
        self.last = time.time()
        if not self.rows:
            return
        stamp = time.strftime("%Y%m%d-%H%M%S", time.gmtime())
        path = os.path.join(MATRIX, "results", "%s-%d.csv.gz" % (stamp, os.getpid()))
        n = 0
        while os.path.exists(path):
            n += 1
            path = os.path.join(MATRIX, "results", "%s-%d-%d.csv.gz" % (stamp, os.getpid(), n))
        buf = io.StringIO()
        w = csv.writer(buf, lineterminator="\n")
        w.writerow(["sid", "problem", "limit", "outcome", "cpu_ms", "wall_ms", "commit"])
        w.writerows(self.rows)
        tmp = path + ".tmp"
        with gzip.open(tmp, "wt") as f:
            f.write(buf.getvalue())
        os.rename(tmp, path)
        self.rows = []


# ---- running one pair ----

PROVABLE = ("Theorem", "Unsatisfiable")
REFUTABLE_NOT = ("Satisfiable", "CounterSatisfiable")


def run_pair(binary, tptp, strategy, problem, status, limit):
    """Runs @strategy on @problem; returns (outcome, cpu_ms, wall_ms)."""
    entry = "%s_%d" % (strategy, limit * 10)
    cmd = [binary, "--decode", entry, "-t", str(limit), "-m", "2000", "-p", "off", problem]
    with tempfile.TemporaryFile() as out:
        start = time.time()
        p = subprocess.Popen(cmd, cwd=tptp, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             start_new_session=True)

        def kill():
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

        timer = threading.Timer(limit + 1, kill)
        timer.start()
        _, wstatus, usage = os.wait4(p.pid, 0)
        timer.cancel()
        p.returncode = os.waitstatus_to_exitcode(wstatus)
        wall_ms = int((time.time() - start) * 1000)
        # A child the run left behind is ended with its group.
        kill()
        cpu_ms = int((usage.ru_utime + usage.ru_stime) * 1000)
        out.seek(0)
        text = out.read().decode("utf-8", "replace")
    reason = status_line.termination_reason(text) or ""
    if reason == "Refutation":
        outcome = "W" if status in REFUTABLE_NOT else "R"
    elif reason == "Satisfiable":
        outcome = "W" if status in PROVABLE else "S"
    elif p.returncode in (0, 1) or p.returncode < 0 or reason:
        outcome = "N"
    else:
        outcome = "E"
    return outcome, cpu_ms, wall_ms


def binary_commit(binary):
    r = subprocess.run([binary, "--version"], capture_output=True, text=True)
    m = re.search(r"commit ([0-9a-f]+)", r.stdout)
    return m.group(1) if m else "unknown"


# ---- the pool ----

def table_strategies():
    """Every strategy of the casc, casc_sat and theory tables, in the order of the lists,
    the lists' fixed first strings first."""
    from casc_schedule_facts import CASC_QUICK, CASC_FALLBACK, SAT_QUICK, SAT_FALLBACK_FIRST, THEORY_FIRST
    fixed = []
    for spec in list(CASC_QUICK.values()) + list(CASC_FALLBACK.values()) + list(SAT_QUICK.values()):
        fixed += spec[3]
    fixed += SAT_FALLBACK_FIRST + [THEORY_FIRST]
    with open(os.path.join(ROOT, "CASC", "ScheduleLists.cpp")) as f:
        listed = re.findall(r'^\s+"([a-z]{3}[+-][^"]+)",$', f.read(), re.M)
    out = []
    seen = set()
    for e in fixed + listed:
        s = e.rsplit("_", 1)[0]
        if s not in seen:
            seen.add(s)
            out.append(s)
    return out, set(e.rsplit("_", 1)[0] for e in fixed)


def stage1_strategies(problems):
    """The default strategy and the fixed first strings of the leaves, the most populated leaves first."""
    from casc_schedule_facts import CASC_QUICK, SAT_QUICK
    counts = {}
    for p in problems.values():
        counts[p["leaf"]] = counts.get(p["leaf"], 0) + 1
    chosen = [DEFAULT_STRATEGY, "dis+11_7", "fmb+10_1_sas=minisat"]
    for leaf in sorted(CASC_QUICK, key=lambda l: -counts.get(l, 0)):
        for e in CASC_QUICK[leaf][3]:
            s = e.rsplit("_", 1)[0]
            if s not in chosen and len(chosen) < STAGE1_COUNT:
                chosen.append(s)
    for e in SAT_QUICK["S3"][3] + SAT_QUICK["S2"][3]:
        s = e.rsplit("_", 1)[0]
        if s not in chosen and len(chosen) < STAGE1_COUNT:
            chosen.append(s)
    return chosen[:STAGE1_COUNT]


def profile_problem(binary, tptp, path):
    try:
        r = subprocess.run([binary, "--mode", "profile", "-t", "20", path], capture_output=True, text=True,
                           cwd=tptp, timeout=40)
        cat, bits, atoms = r.stdout.split()[:3]
        return cat, int(bits), int(atoms)
    except (ValueError, subprocess.TimeoutExpired):
        return None


def init(args):
    import concurrent.futures
    from casc_strategies import casc_leaf
    os.makedirs(os.path.join(MATRIX, "results"), exist_ok=True)
    with open(os.path.join(args.tptp, "problems.tsv")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    known = [(p, s) for p, s, _ in rows if s != "Unknown"]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        profs = list(pool.map(lambda ps: profile_problem(args.binary, args.tptp, ps[0]), known))
    with open(os.path.join(MATRIX, "problems.tsv"), "w") as f:
        f.write("# problem\tstatus\tcategory\tproperty bits\tatoms\tcasc leaf\tcasc_sat leaf\n")
        for (p, s), prof in zip(known, profs):
            if prof is None:
                prof = ("NONE", 0, 0)
            cat, bits, atoms = prof
            leaf = casc_leaf(cat, bits, atoms) or "-"
            f.write("%s\t%s\t%s\t%d\t%d\t%s\t%s\n" % (p, s, cat, bits, atoms, leaf, sat_leaf(cat, bits, atoms)))
    problems = read_problems()
    first = stage1_strategies(problems)
    append_strategies([(s, "stage1") for s in first])
    table, fixed = table_strategies()
    append_strategies([(s, "fixed" if s in fixed else "table") for s in table])
    if not os.path.exists(os.path.join(MATRIX, "search-changes.txt")):
        with open(os.path.join(MATRIX, "search-changes.txt"), "w") as f:
            f.write("# Commits that change the search; rows measured before them no longer count.\n")
    print("problems", len(problems), "strategies", len(read_strategies()))


def sat_leaf(cat, bits, atoms):
    from casc_strategies import casc_leaf
    if cat == "NEQ":
        return "S1"
    if cat in ("HEQ", "PEQ", "HNE", "NNE"):
        return "S2"
    if cat == "FEQ":
        return "S3" if atoms > 2000 else "S4"
    if cat == "FNE":
        return "S5"
    if cat == "EPR":
        return {"C28": "S6", "C29": "S7", "C30": "S8", "C31": "S9", "C32": "S10"}[casc_leaf(cat, bits, atoms)]
    if cat == "UEQ":
        return "S11"
    return "-"


# ---- mutations and random strategies within the conventions ----

def decode_ok(binary, strategy, cache={}):
    if strategy not in cache:
        check = os.path.join(HERE, "casc_decode_check.p")
        r = subprocess.run([binary, "--bad_option", "hard", "--decode", strategy + "_1", "--mode", "clausify",
                            check], capture_output=True, text=True)
        cache[strategy] = r.returncode == 0
    return cache[strategy]


def parse_strategy(s):
    m = re.match(r"^([a-z]{3})([+-])(\d+)_([0-9:]+)(?:_(.*))?$", s)
    alg, sign, sel, ratio, body = m.groups()
    opts = {}
    if body:
        for kv in body.split(":"):
            k, v = kv.split("=")
            opts[k] = v
    return alg, (1 if sign == "+" else -1) * int(sel), ratio, opts


def mutate(rng, s):
    """One-option mutation of @s within the conventions (the encoder sorts the options)."""
    from casc_schedule_facts import SELECTIONS, RATIOS, VALUES
    from casc_strategies import encode, SPLITTING, SATURATION, INSTGEN, INSTGEN_COMMON
    alg, sel, ratio, opts = parse_strategy(s)
    opts = dict(opts)
    if alg == "fmb":
        keys = ["fmbsr", "nm"]
    elif alg == "ins":
        keys = INSTGEN + INSTGEN_COMMON
    else:
        keys = SATURATION + SPLITTING + ["nwc", "gs", "gsaa", "gsem", "gsp", "gsssp", "sd", "ss", "st", "spl"] + \
            (["stl"] if alg == "lrs" else [])
    what = rng.random()
    if what < 0.15 and alg != "fmb":
        sel = rng.choice([x for x in SELECTIONS if x != sel])
    elif what < 0.3 and alg != "fmb":
        ratio = rng.choice([x for x in RATIOS if x != ratio])
    elif what < 0.37 and alg in ("dis", "lrs", "ott"):
        alg = rng.choice([a for a in ("dis", "lrs", "ott") if a != alg])
        if alg != "lrs":
            opts.pop("stl", None)
    else:
        k = rng.choice(keys)
        values = VALUES[k]
        if k in opts and (rng.random() < 0.4 or len(values) == 1):
            del opts[k]
        else:
            opts[k] = rng.choice([v for v in values if v != opts.get(k)] or values)
    if alg != "lrs":
        opts.pop("stl", None)
    return encode(alg, sel, ratio, opts, 1).rsplit("_", 1)[0]


def random_strategy(rng):
    from casc_strategies import encode, random_options
    alg = rng.choice(["dis", "dis", "lrs", "lrs", "ott", "ott", "ins"])
    sel, ratio, opts = random_options(rng, alg)
    return encode(alg, sel, ratio, opts, 1).rsplit("_", 1)[0]


# ---- analysis shared with the builder ----

def solved_sets(rows, limit):
    """sid -> {problem: cpu_ms} of the rows at @limit that solved their problem."""
    out = {}
    for sid, prob, lim, outcome, cpu, _, _ in rows:
        if lim == limit and outcome in ("R", "S"):
            out.setdefault(sid, {})[prob] = cpu
    return out


def greedy_order(solved, candidates, universe):
    """The candidates in greedy set-cover order over @universe (most new problems first; once
    nothing new is left, or between equals, the ones that solve most of @universe)."""
    left = set(universe)
    order = []
    cands = set(candidates)
    strength = {s: len(set(universe) & set(solved.get(s, {}))) for s in cands}
    while cands:
        best = max(cands, key=lambda s: (len(left & set(solved.get(s, {}))), strength[s], -s))
        order.append(best)
        cands.discard(best)
        left -= set(solved.get(best, {}))
    return order


def trivial_problems(rows, problems, first_ids):
    """Problems that every stage-1 strategy solves within TRIVIAL_MS."""
    fast = {}
    for sid, prob, lim, outcome, cpu, _, _ in rows:
        if lim == 5 and sid in first_ids and outcome in ("R", "S") and cpu <= TRIVIAL_MS:
            fast[prob] = fast.get(prob, 0) + 1
    return set(p for p in problems if fast.get(p, 0) == len(first_ids))


# ---- the campaign ----

def run(args):
    problems = read_problems()
    strategies = read_strategies()
    by_id = {i: s for i, s, _ in strategies}
    first_ids = [i for i, _, o in strategies if o == "stage1"]
    commit = binary_commit(args.binary)
    rows = read_results()
    done = set((sid, prob, lim) for sid, prob, lim, *_ in rows)
    wrong = [r for r in rows if r[3] == "W"]
    if wrong:
        print("WRONG ANSWERS IN THE MATRIX:", wrong[:10], file=sys.stderr)
    sink = Sink(args.flush_rows, args.flush_minutes * 60)
    stop = threading.Event()

    def on_term(signum, frame):
        stop.set()
    signal.signal(signal.SIGTERM, on_term)
    signal.signal(signal.SIGINT, on_term)

    if args.redo_starved:
        # Runs that hit the wall-clock limit with well under the limit in CPU time lost
        # their processor to other load: measure them again.
        latest = {}
        for r in rows:
            latest[(r[0], r[1], r[2])] = r
        again = sorted((sid, p) for (sid, p, lim), r in latest.items()
                       if lim == args.redo_starved and r[3] == "N" and r[5] >= lim * 1000
                       and r[4] < 0.85 * lim * 1000)
        print("starved runs to measure again:", len(again), flush=True)
        limit = args.redo_starved
        done = set()

        def work():
            return iter(again)
    elif args.stage == 1:
        limit = 5
        plist = sorted(problems)

        def work():
            for sid in first_ids:
                for p in plist:
                    yield sid, p
    elif args.stage == 2:
        limit = 5
        if not all((sid, p, 5) in done for sid in first_ids for p in problems):
            sys.exit("stage 1 is not complete")
        triv = trivial_problems(rows, problems, set(first_ids))
        plist = sorted(set(problems) - triv)
        print("non-trivial problems:", len(plist), "trivial:", len(triv), flush=True)
        work = stage2_work(args, rows, plist, done, strategies)
    else:
        limit = 30
        solved5 = solved_sets(rows, 5)
        any_solved = set()
        for d in solved5.values():
            any_solved |= set(d)
        plist = sorted(set(problems) - any_solved)
        best = best_strategies(rows, problems, args.best)
        print("hard problems:", len(plist), "best strategies:", best, flush=True)

        def work():
            for sid in best:
                for p in plist:
                    yield sid, p

    todo = ((sid, p) for sid, p in work() if (sid, p, limit) not in done)
    lock = threading.Lock()
    counter = [0, time.time()]

    def worker():
        while not stop.is_set():
            with lock:
                try:
                    sid, p = next(todo)
                except StopIteration:
                    return
            s = by_id.get(sid) or dict((i, s) for i, s, _ in read_strategies())[sid]
            outcome, cpu, wall = run_pair(args.binary, args.tptp, s, p, problems[p]["status"], limit)
            if outcome == "W":
                print("WRONG ANSWER", sid, s, p, problems[p]["status"], file=sys.stderr, flush=True)
            row = (sid, p, limit, outcome, cpu, wall, commit)
            sink.add(row)
            with lock:
                rows.append(row)
                done.add((sid, p, limit))
                counter[0] += 1
                if counter[0] % 500 == 0:
                    rate = counter[0] / (time.time() - counter[1])
                    print("%s %d pairs (%.1f/s), at strategy %d" % (time.strftime("%H:%M:%S"), counter[0], rate,
                                                                     sid), flush=True)

    threads = [threading.Thread(target=worker) for _ in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    sink.flush()
    print("stopped" if stop.is_set() else "stage done", counter[0], "pairs", flush=True)


def stage2_work(args, rows, plist, done, strategies):
    """Strategies for stage 2, chosen as the campaign goes: table strategies in the
    pool's order, one-option mutations of the strongest so far and random ones."""
    rng = random.Random(args.seed)
    by_id = {i: s for i, s, _ in strategies}
    table = [i for i, _, o in strategies if o in ("fixed", "table") and i not in
             set(j for j, _, oo in strategies if oo == "stage1")]
    fixed_first = [i for i in table if dict((j, o) for j, _, o in strategies)[i] == "fixed"]
    rest_table = [i for i in table if i not in set(fixed_first)]
    rng.shuffle(rest_table)
    queue = fixed_first + rest_table
    stage2_ids = [i for i, _, o in strategies if o not in ("stage1",)]

    def complete(sid):
        return all((sid, p, 5) in done for p in plist)

    def started(sid):
        return any((sid, p, 5) in done for p in plist)

    def gen():
        count = sum(1 for i in stage2_ids if started(i))
        # First finish what a stopped campaign left half-done.
        for sid in stage2_ids:
            if started(sid) and not complete(sid):
                for p in plist:
                    yield sid, p
        kind = 0
        while count < args.strategies:
            kind += 1
            if kind % 3 == 0:
                # A mutation of one of the strongest strategies by greedy cover so far.
                solved = solved_sets(rows, 5)
                measured = [i for i in solved if complete(i)]
                top = greedy_order(solved, measured, plist)[:8]
                s = None
                for _ in range(50):
                    cand = mutate(rng, by_id[rng.choice(top)])
                    if cand not in by_id.values() and decode_ok(args.binary, cand):
                        s = cand
                        break
                if s is None:
                    continue
                sid = append_strategies([(s, "mutation")])[0]
                by_id[sid] = s
            elif kind % 7 == 0:
                s = random_strategy(rng)
                if s in by_id.values() or not decode_ok(args.binary, s):
                    continue
                sid = append_strategies([(s, "random")])[0]
                by_id[sid] = s
            else:
                while queue and started(queue[0]):
                    queue.pop(0)
                if not queue:
                    continue
                sid = queue.pop(0)
            count += 1
            for p in plist:
                yield sid, p
    return gen


def best_strategies(rows, problems, n):
    solved = solved_sets(rows, 5)
    return greedy_order(solved, list(solved), problems)[:n]


def status(args):
    problems = read_problems()
    strategies = read_strategies()
    rows = read_results()
    first_ids = set(i for i, _, o in strategies if o == "stage1")
    by_limit = {}
    for r in rows:
        by_limit.setdefault(r[2], set()).add(r[0])
    print("problems", len(problems), "strategies in the pool", len(strategies), "rows", len(rows))
    cpu = sum(r[5] for r in rows) / 3600000.0
    print("wall-clock hours measured: %.1f" % cpu)
    for lim, sids in sorted(by_limit.items()):
        print("limit %d s: %d strategies" % (lim, len(sids)))
    wrong = [r for r in rows if r[3] == "W"]
    print("wrong answers:", len(wrong), wrong[:5])
    solved = solved_sets(rows, 5)
    union = set()
    for d in solved.values():
        union |= set(d)
    print("problems solved by some strategy at 5 s:", len(union))
    if all(any(r[0] == i for r in rows) for i in first_ids):
        triv = trivial_problems(rows, problems, first_ids)
        print("trivial problems:", len(triv))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("action", choices=["init", "run", "status"])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "tolmara"))
    ap.add_argument("--tptp", default=os.path.join(ROOT, "..", "shared", "tptp"))
    ap.add_argument("--stage", type=int, default=1, choices=[1, 2, 3])
    ap.add_argument("--strategies", type=int, default=150, help="stage 2: strategies on the non-trivial problems")
    ap.add_argument("--best", type=int, default=40, help="stage 3: strategies at 30 s")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--seed", type=int, default=20261227)
    ap.add_argument("--redo-starved", type=int, metavar="LIMIT",
                    help="measure again the runs at LIMIT that ran out of wall-clock time with little CPU time")
    ap.add_argument("--flush-rows", type=int, default=3000)
    ap.add_argument("--flush-minutes", type=float, default=10)
    args = ap.parse_args()
    args.tptp = os.path.abspath(args.tptp)
    args.binary = os.path.abspath(args.binary)
    args.jobs = min(args.jobs, max(1, (os.cpu_count() or 2) - 1))
    {"init": init, "run": run, "status": status}[args.action](args)


if __name__ == "__main__":
    main()
