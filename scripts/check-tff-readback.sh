#!/bin/sh
# Checks that what the program prints is TPTP that readers take back with its
# meaning: for every problem in the given corpus folders with a tff unit, a
# fof or cnf unit with numerals (which are constants of $i there, and numerals
# of $int, $rat or $real in tff), or a question, the output of the output,
# clausify and preprocess modes (for a question also of the clausify and
# preprocess modes under --question_answering answer_literal) must be read by the program itself
# (clausify and output modes) and by E (eprover --tptp3-format) wherever E
# reads the original problem, and proving the printed problem must not give
# the opposite answer of proving the original, by the program and by E where it reads the
# original (each against its own answer there; where the two answer the
# original oppositely, which a line notes, E's answers are not compared, as
# either may be wrong on the original and right on the printed problem). The TPTP proof or the saturated set of a proving run (with
# default options and with FOOL paramodulation) must be read by both as well.
# E is only an oracle here; without it that part is skipped. A proving run that
# ends with neither a proof nor a saturated set has nothing to check, one that
# decides nothing gives no answer to compare.
# Prints one line per failure and a summary; exits 1 when anything failed.
#
#   scripts/check-tff-readback.sh [--binary tolmara] [--timeout seconds]
#                                 [--prove-limit seconds] [corpus-dir...]
#
# A corpus folder holds Problems/*.p (and the Axioms/ they include), or is a
# folder of .p files; includes are resolved with TPTP set to the folder.
# Default: tests/problems and ../shared/tptp next to the repository. The
# proving runs get the program's own time limit (default 2 s), E the same CPU
# limit. A few cases that no corpus problem holds are checked first on every
# run (below).
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/tolmara
limit=30
proveLimit=2
while [ $# -gt 0 ]; do
  case $1 in
    --binary) binary=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --prove-limit) proveLimit=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  # The shared corpus sits beside the repository, or beside its worktree folder.
  shared=$root/../shared/tptp
  [ -d "$shared" ] || shared=$root/../../shared/tptp
  set -- "$root/tests/problems" "$shared"
fi
case $binary in /*) ;; *) binary=$(pwd)/$binary ;; esac
[ -x "$binary" ] || { echo "no tolmara binary at $binary" >&2; exit 1; }
eprover=$(command -v eprover || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

cases=$work/cases
mkdir "$cases"
# Equations of boolean terms beside a connective, in an input formula that the
# proof prints: E refused "X0 = ($false) => p(X0)", and a branch of an
# if-then-else read as X0 = ($false => r) printed as E refuses it too.
cat >"$cases/boolean-equation-before-connective.p" <<'EOF'
% Status : Unsatisfiable
tff(p_t,type,p:$o>$o).
tff(a,axiom,![X:$o]: ((X = $false) => p(X))).
tff(b,axiom,~p($false)).
EOF
cat >"$cases/boolean-equation-in-ite-branch.p" <<'EOF'
% Status : Unsatisfiable
tff(p_t,type,p:$o>$o).
tff(q_t,type,q:$o).
tff(r_t,type,r:$o).
tff(a,axiom,![X:$o]: (p(X) | $ite(q, X = $false => r, r))).
tff(b,axiom,~p($false)).
tff(c,axiom,q).
tff(d,axiom,~r).
EOF
# Variables that occur only inside a term-level or formula-level if-then-else
# or let, nested ones, and under a binder of another sort with their number:
# each was printed with $i, or with the inner binder's sort.
cat >"$cases/variable-only-in-ite-condition.p" <<'EOF'
% Status : Theorem
tff(s_t,type,s:$tType).
tff(c_t,type,c:s).
tff(k_t,type,k:s > $i).
tff(f_t,type,f:$i > $i).
tff(a_t,type,a:$i).
tff(b_t,type,b:$i).
tff(q_t,type,q:$o).
tff(ax1,axiom,![Y:s]: (f($ite(k(Y) = a, a, b)) = a)).
tff(ax2,axiom,![X:$o]: (f($ite(X = $true => q, a, b)) = f(a))).
tff(ax3,axiom,k(c) != a).
tff(goal,conjecture,f(b) = a).
EOF
cat >"$cases/variable-only-in-let.p" <<'EOF'
tff(s_t,type,s:$tType).
tff(c_t,type,c:s).
tff(k_t,type,k:s > $i).
tff(ps_t,type,ps:s > $o).
tff(f_t,type,f:$i > $i).
tff(a_t,type,a:$i).
tff(b_t,type,b:$i).
tff(ax1,axiom,![Y:s]: (f($let(z := k(Y), z)) = a)).
tff(ax2,axiom,![Y:s]: $let(pl(Z:s) := ps(Z), pl(Y))).
tff(ax3,axiom,![Y:s]: (f($ite(f($let(z := $ite(ps(Y), a, b), z)) = a, a, b)) = b)).
tff(goal,conjecture,f(k(c)) = a & a = b).
EOF
cat >"$cases/variable-under-binder-of-its-name.p" <<'EOF'
% Status : Theorem
tff(pi_t,type,pi:$int > $o).
tff(pr_t,type,pr:$rat > $o).
tff(ps_t,type,ps:$i > $o).
tff(ax1,axiom,![X:$int]: ((?[X:$rat]: pr(X)) & pi(X))).
tff(ax2,axiom,![X:$int]: $let(g(X:$rat) := X, pi(X))).
tff(ax3,axiom,![Y]: $ite(ps(Y), pi(3), ~pi(3))).
tff(goal,conjecture,?[Y]: ps(Y) => pi(2)).
EOF
# Numerals of fof and cnf, which are constants of $i distinct from each other
# and from the distinct objects: printed bare in tff they became numerals of
# $int, $rat or $real, and the preprocessed distinctness axioms "3/4 != -7"
# were refused. The answers of the last ones depend on that distinctness.
cat >"$cases/fof-numerals.p" <<'EOF'
% Status : Theorem
fof(a,axiom,p(1) & p(2.5) & p(3/4) & p(-7)).
fof(c,conjecture,p(1)).
EOF
cat >"$cases/fof-numerals-distinct.p" <<'EOF'
% Status : Theorem
fof(a,axiom,![X]: (p(X) <=> (X = 1 | X = 2.5 | X = 3/4 | X = -7 | X = 6/3 | X = 2.0))).
fof(goal,conjecture,~p(2) & p(2/1) & p(2.0) & ~p("1") & ~p(0.75)).
EOF
cat >"$cases/fof-integers-distinct.p" <<'EOF'
% Status : Theorem
fof(a,axiom,f(1) = 2 & f(2) = 3).
fof(goal,conjecture,f(f(1)) != f(1)).
EOF
# A loop claims a model only when every group of numerals and distinct objects
# was expanded into disequalities, at most four members each: three problems.
cat >"$cases/fof-numerals-satisfiable.p" <<'EOF'
% Status : CounterSatisfiable
fof(a,axiom,p(1) & ~p(2) & ~p(2.5) & ~p(-7)).
fof(b,axiom,![X]: (p(X) => X = 1)).
fof(goal,conjecture,p(2)).
EOF
cat >"$cases/fof-real-numerals-satisfiable.p" <<'EOF'
% Status : CounterSatisfiable
fof(c,axiom,q(123456.7) & ~q(123457) & q(0.12345671) & ~q(0.1234567)).
fof(goal,conjecture,q(123457)).
EOF
cat >"$cases/fof-numeral-objects-satisfiable.p" <<'EOF'
% Status : CounterSatisfiable
fof(d,axiom,r("1") & ~r(1) & ~r("1'")).
fof(goal,conjecture,r(1)).
EOF
cat >"$cases/cnf-numerals.p" <<'EOF'
% Status : Unsatisfiable
cnf(a,axiom,p(1) | p(2)).
cnf(b,axiom,~p(X) | X = 1).
cnf(c,axiom,~p(1) | q(1/2)).
cnf(d,negated_conjecture,~q(1/2)).
EOF
cat >"$cases/fof-numerals-in-distinct-group.p" <<'EOF'
% Status : Theorem
fof(a,axiom,$distinct(1,2,3,4,c)).
fof(b,axiom,p(1) & p(2) & p(3) & p(4) & p(c)).
fof(goal,conjecture,?[X,Y]: (p(X) & p(Y) & X != Y & X != 1 & Y != 1 & X != c)).
EOF
# Numerals beyond 32 bits: of $i they are distinct by value (and were printed
# as quoted names without that distinctness); of $real they are read and
# printed exactly (0.1234567 and 0.12345671 were both 0.123457, 123456789.5
# was 1.23457e+08, which no reader takes; 1/3 has no decimal).
cat >"$cases/fof-big-numerals-distinct.p" <<'EOF'
% Status : Theorem
fof(a,axiom,![X]: (p(X) <=> (X = 2147483648 | X = 123456789012345678901/3 | X = 1.50000000000000000000001))).
fof(goal,conjecture,~p(2147483649) & p(+2147483648) & p(246913578024691357802/6) & ~p(1.5)
  & p(15.0000000000000000000001e-1) & ~p("2147483648")).
EOF
cat >"$cases/fof-big-numerals-satisfiable.p" <<'EOF'
% Status : CounterSatisfiable
fof(a,axiom,p(2147483648) & ~p(2147483649) & q(1.00000000000000001e8) & ~q(100000000.0)).
fof(goal,conjecture,p(2147483649)).
EOF
cat >"$cases/tff-reals-exact.p" <<'EOF'
% Status : Theorem
tff(q_t,type,q:$real > $o).
tff(a,axiom,q(0.1234567) & ~q(0.12345671) & q(123456789.5) & q(-0.000001) & q(2147483647.0)).
tff(b,axiom,q($divide(1.0,3.0)) & ~q(0.333333)).
tff(goal,conjecture,q($divide(2.0,6.0))).
EOF
# Distinct objects beside numerals of $int: the string group holds both, and
# its expansion wrote disequalities between the two sorts ("a" != 3), which no
# reader takes. Constants of two sorts are distinct by their sorts alone.
cat >"$cases/tff-objects-beside-integers.p" <<'EOF'
% Status : Theorem
tff(p_t,type,p: $i > $o).
tff(q_t,type,q: $int > $o).
tff(a,axiom,p("a") & ~p("b") & q(3)).
tff(goal,conjecture,"a" != "b" & q(3)).
EOF
# Questions, which the clausify mode printed with an answer literal
# ($$answer(X0) | ~p(X0)): E refused the text, and read back the clauses were
# satisfiable. Existential over one and two variables, one that is not
# existential, and one that is no theorem.
cat >"$cases/fof-question-one-variable.p" <<'EOF'
% Status : Theorem
fof(a,axiom,p(a)).
fof(q,question,?[X]: p(X)).
EOF
cat >"$cases/fof-question-two-variables.p" <<'EOF'
% Status : Theorem
fof(a,axiom,p(a) & q(b,a)).
fof(q,question,?[X,Y]: (q(X,Y) & p(Y))).
EOF
cat >"$cases/fof-question-not-existential.p" <<'EOF'
% Status : Theorem
fof(a,axiom,![X]: (p(X) => r(X))).
fof(b,axiom,![X]: (r(X) => q(X))).
fof(q,question,![X]: (p(X) => q(X))).
EOF
cat >"$cases/fof-question-countersatisfiable.p" <<'EOF'
% Status : CounterSatisfiable
fof(a,axiom,p(a) | p(b)).
fof(q,question,?[X]: (p(X) & X != a & X != b)).
EOF
cat >"$cases/tff-question-one-variable.p" <<'EOF'
% Status : Theorem
tff(s_t,type,s: $tType).
tff(c_t,type,c: s).
tff(p_t,type,p: s > $o).
tff(a,axiom,p(c)).
tff(q,question,?[X: s]: p(X)).
EOF
cat >"$cases/tff-question-two-variables.p" <<'EOF'
% Status : Theorem
tff(s_t,type,s: $tType).
tff(t_t,type,t: $tType).
tff(c_t,type,c: s).
tff(d_t,type,d: t).
tff(r_t,type,r: (s * t) > $o).
tff(q_t,type,q: t > $o).
tff(a,axiom,r(c,d) & q(d)).
tff(q,question,?[X: s, Y: t]: (r(X,Y) & q(Y))).
EOF
cat >"$cases/tff-question-not-existential.p" <<'EOF'
% Status : Theorem
tff(s_t,type,s: $tType).
tff(p_t,type,p: s > $o).
tff(q_t,type,q: s > $o).
tff(a,axiom,![X: s]: p(X)).
tff(q,question,![X: s]: (p(X) | q(X))).
EOF
cat >"$cases/tff-question-countersatisfiable.p" <<'EOF'
% Status : CounterSatisfiable
tff(s_t,type,s: $tType).
tff(c_t,type,c: s).
tff(d_t,type,d: s).
tff(p_t,type,p: (s * s) > $o).
tff(a,axiom,p(c,d)).
tff(q,question,?[X: s, Y: s]: (p(Y,X) & X != Y & Y != c)).
EOF
# The cases are the script's own: each must print in every mode, and one with a
# status line must be answered so by the first proving run, so that the
# comparisons of answers above have an answer to compare.
set -- "$cases" "$@"
checked=0 failed=0 eChecked=0 eSkipped=0 refused=0 proofs=0 saturations=0 answers=0

fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}

# answerClass STATUS: unsat for Theorem, Unsatisfiable and ContradictoryAxioms,
# sat for CounterSatisfiable and Satisfiable, nothing otherwise.
answerClass() {
  case $1 in
    Theorem|Unsatisfiable|ContradictoryAxioms) echo unsat ;;
    CounterSatisfiable|Satisfiable) echo sat ;;
  esac
}

# status FILE: the status the program's own status line in FILE states (scripts/status_line.py).
status() {
  python3 "$root/scripts/status_line.py" "$1"
}

# eStatus FILE: the status E's own status line in FILE states.
eStatus() {
  python3 "$root/scripts/status_line.py" --e "$1"
}

# readBack NAME WHAT FILE: the printed TPTP in FILE is read by the program (and
# by E, when it reads the original); typed problems are printed typed.
readBack() {
  if [ -n "$typed" ] && grep -q '^cnf(' "$3"; then
    fail "$1" "$2: typed clauses printed as cnf"
  fi
  for mode in clausify output; do
    if ! timeout -s KILL "$limit" "$binary" --mode "$mode" "$3" >"$work/again" 2>&1; then
      fail "$1" "$2: the $mode mode refuses the output: $(tail -n 1 "$work/again")"
    fi
  done
  if [ -n "$eReads" ] && ! timeout -s KILL "$limit" "$eprover" --tptp3-format --cnf "$3" >"$work/e" 2>&1; then
    fail "$1" "$2: E refuses the output: $(grep -m 1 -i 'error\|mismatch\|expected' "$work/e")"
  fi
}

# sameAnswer NAME WHAT FILE: proving the printed problem in FILE, the program
# does not answer the opposite of its answer on the original, nor E of its own.
sameAnswer() {
  if [ -n "$expected" ]; then
    answers=$((answers + 1))
    timeout -s KILL "$limit" "$binary" --szs_output on --time_limit "$proveLimit" "$3" >"$work/answer" 2>&1
    got=$(status "$work/answer")
    if [ -n "$(answerClass "$got")" ] && [ "$(answerClass "$got")" != "$expected" ]; then
      fail "$1" "$2: read back, the program answers $got, on the original $expectedStatus"
    fi
  fi
  if [ -n "$eExpected" ]; then
    timeout -s KILL "$limit" "$eprover" --tptp3-format --auto -s --cpu-limit="$proveLimit" "$3" >"$work/answer" 2>&1
    got=$(eStatus "$work/answer")
    if [ -n "$(answerClass "$got")" ] && [ "$(answerClass "$got")" != "$eExpected" ]; then
      fail "$1" "$2: read back, E answers $got, on the original $eExpectedStatus"
    fi
  fi
}

# block FILE START END: the lines strictly between the first line that starts
# with START and the next one that starts with END.
block() {
  awk -v start="$2" -v end="$3" '
    index($0, start) == 1 { inside = 1; next }
    inside && index($0, end) == 1 { exit }
    inside { print }' "$1"
}

# hasNumerals FILE: a fof or cnf unit and a numeral outside comments (the
# numerals of tff units are checked with the typed problems anyway).
hasNumerals() {
  # Quoted names and distinct objects may hold digits; includes name files.
  grep -v '^[[:space:]]*\(%\|include(\)' "$1" | sed "s/'[^']*'//g; s/\"[^\"]*\"//g" >"$work/text"
  grep -q '^[[:space:]]*\(fof\|cnf\)(' "$work/text" &&
    grep -q '\(^\|[^A-Za-z0-9_]\)-\{0,1\}[0-9][0-9]*\([./][0-9][0-9]*\)\{0,1\}\([eE][-+]\{0,1\}[0-9][0-9]*\)\{0,1\}\($\|[^A-Za-z0-9_]\)' "$work/text"
}

# hasQuestion FILE: a unit of role question.
hasQuestion() {
  grep -q '^[[:space:]]*\(fof\|tff\)([^,]*,[[:space:]]*question[[:space:]]*,' "$1"
}

for corpus in "$@"; do
  [ -d "$corpus" ] || { echo "no corpus folder $corpus" >&2; exit 1; }
  corpus=$(cd "$corpus" && pwd)
  ownCases=
  [ "$corpus" = "$(cd "$cases" && pwd)" ] && ownCases=yes
  if [ -d "$corpus/Problems" ]; then dir=$corpus/Problems; else dir=$corpus; fi
  for problem in "$dir"/*.p; do
    [ -f "$problem" ] || continue
    typed=
    question=
    hasQuestion "$problem" && question=yes
    if grep -q '^[[:space:]]*tff(' "$problem"; then
      typed=yes
    elif [ -z "$question" ] && ! hasNumerals "$problem"; then
      continue
    fi
    name=${problem#"$corpus"/}
    eReads=
    eExpected=
    eExpectedStatus=
    if [ -n "$eprover" ]; then
      if (cd "$corpus" && TPTP=$corpus timeout "$limit" "$eprover" --tptp3-format --cnf "$problem") >/dev/null 2>&1; then
        eReads=yes
        eChecked=$((eChecked + 1))
        (cd "$corpus" && TPTP=$corpus timeout -s KILL "$limit" "$eprover" --tptp3-format --auto -s \
          --cpu-limit="$proveLimit" "$problem") >"$work/answer" 2>&1
        eExpectedStatus=$(eStatus "$work/answer")
        eExpected=$(answerClass "$eExpectedStatus")
      else
        eSkipped=$((eSkipped + 1))
      fi
    fi
    checked=$((checked + 1))
    # The proof or the saturated set of a proving run; the first run's answer
    # is the one the printed problems must not contradict.
    expected=
    expectedStatus=
    for options in "" "--fool_paramodulation on"; do
      run=$work/run.out
      # shellcheck disable=SC2086 # the options are words
      (cd "$corpus" && TPTP=$corpus timeout -s KILL "$limit" "$binary" --szs_output on --proof tptp \
        --time_limit "$proveLimit" $options "$problem") >"$run" 2>&1
      if [ -z "$options" ]; then
        expectedStatus=$(status "$run")
        expected=$(answerClass "$expectedStatus")
        want=$(sed -n 's/^% Status *: *\([A-Za-z]*\).*/\1/p' "$problem" | head -n 1)
        if [ -n "$ownCases" ] && [ -n "$want" ] && [ "$expectedStatus" != "$want" ]; then
          fail "$name" "the program answers ${expectedStatus:-nothing}, its status is $want"
        fi
      fi
      printed=$work/printed.p
      if grep -q '^% SZS output start Proof' "$run"; then
        what=proof
        block "$run" '% SZS output start Proof' '% SZS output end Proof' >"$printed"
        proofs=$((proofs + 1))
      elif grep -q '^% # SZS output start Saturation' "$run"; then
        what="saturated set"
        block "$run" '% # SZS output start Saturation' '% # SZS output end Saturation' >"$printed"
        saturations=$((saturations + 1))
      else
        continue
      fi
      readBack "$name" "$what${options:+ with $options}" "$printed"
    done
    # The output mode's units, the clausify mode's clauses, and the preprocess
    # mode's formulas and clauses; for a question also the clausify and
    # preprocess modes asked for answer literals, which they must not print
    # either.
    if [ -n "$expected" ] && [ -n "$eExpected" ] && [ "$expected" != "$eExpected" ]; then
      echo "note: on $name the program answers $expectedStatus, E $eExpectedStatus"
      eExpected=
    fi
    printings="output clausify preprocess"
    [ -n "$question" ] && printings="$printings clausify_answer_literal preprocess_answer_literal"
    for printing in $printings; do
      case $printing in
        clausify_answer_literal) modeArgs="clausify --question_answering answer_literal" ;;
        preprocess_answer_literal) modeArgs="preprocess --question_answering answer_literal" ;;
        *) modeArgs=$printing ;;
      esac
      out=$work/out.p
      # Includes name files relative to the corpus folder.
      if ! (cd "$corpus" && TPTP=$corpus timeout -s KILL "$limit" "$binary" --mode $modeArgs "$problem") >"$out" 2>&1; then
        # A problem the program refuses prints nothing to read back; the
        # script's own cases are all meant to print.
        if [ -n "$ownCases" ]; then
          fail "$name" "refused by the $printing mode: $(tail -n 1 "$out")"
        else
          echo "refused by the $printing mode: $name: $(tail -n 1 "$out")"
          refused=$((refused + 1))
        fi
        continue
      fi
      readBack "$name" "$printing" "$out"
      sameAnswer "$name" "$printing" "$out"
    done
  done
done

echo "problems checked: $checked (output, clausify and preprocess output, $answers proving runs of the printed problems; $proofs proofs, $saturations saturated sets), failures: $failed, refused: $refused"
if [ -n "$eprover" ]; then
  echo "also read by E: $eChecked problems; $eSkipped skipped, as E refuses the original"
else
  echo "eprover not installed: E not asked"
fi
[ "$failed" -eq 0 ]
