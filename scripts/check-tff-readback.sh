#!/bin/sh
# Checks that what the program prints for typed problems is TPTP that readers
# take back: for every problem with a tff unit in the given corpus folders, the
# output of the clausify and preprocess modes, and the TPTP proof or the
# saturated set of a proving run (with default options and with FOOL
# paramodulation), must be read by the program itself (clausify and output
# modes), and by E (eprover --tptp3-format --cnf) wherever E reads the original
# problem. E is only an oracle here; without it that part is skipped. A proving
# run that ends with neither a proof nor a saturated set has nothing to check.
# Prints one line per failure and a summary; exits 1 when anything failed.
#
#   scripts/check-tff-readback.sh [--binary tolmara] [--timeout seconds]
#                                 [--prove-limit seconds] [corpus-dir...]
#
# A corpus folder holds Problems/*.p (and the Axioms/ they include), or is a
# folder of .p files; includes are resolved with TPTP set to the folder.
# Default: tests/problems and ../shared/tptp next to the repository. The
# proving runs get the program's own time limit (default 2 s). A few typed
# cases that no corpus problem holds are checked first on every run (below).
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
trap 'rm -rf "$work"' EXIT INT TERM

# Equations of boolean terms beside a connective, in an input formula that the
# proof prints: E refused "X0 = ($false) => p(X0)", and a branch of an
# if-then-else read as X0 = ($false => r) printed as E refuses it too.
cases=$work/cases
mkdir "$cases"
cat >"$cases/boolean-equation-before-connective.p" <<'EOF'
tff(p_t,type,p:$o>$o).
tff(a,axiom,![X:$o]: ((X = $false) => p(X))).
tff(b,axiom,~p($false)).
EOF
cat >"$cases/boolean-equation-in-ite-branch.p" <<'EOF'
tff(p_t,type,p:$o>$o).
tff(q_t,type,q:$o).
tff(r_t,type,r:$o).
tff(a,axiom,![X:$o]: (p(X) | $ite(q, X = $false => r, r))).
tff(b,axiom,~p($false)).
tff(c,axiom,q).
tff(d,axiom,~r).
EOF
set -- "$cases" "$@"
checked=0 failed=0 eChecked=0 eSkipped=0 refused=0 proofs=0 saturations=0

fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}

# readBack NAME WHAT FILE: the printed TPTP in FILE is typed, and the program
# (and E, when it reads the original) reads it.
readBack() {
  if grep -q '^cnf(' "$3"; then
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

# block FILE START END: the lines strictly between the first line that starts
# with START and the next one that starts with END.
block() {
  awk -v start="$2" -v end="$3" '
    index($0, start) == 1 { inside = 1; next }
    inside && index($0, end) == 1 { exit }
    inside { print }' "$1"
}

for corpus in "$@"; do
  [ -d "$corpus" ] || { echo "no corpus folder $corpus" >&2; exit 1; }
  corpus=$(cd "$corpus" && pwd)
  if [ -d "$corpus/Problems" ]; then dir=$corpus/Problems; else dir=$corpus; fi
  for problem in "$dir"/*.p; do
    [ -f "$problem" ] || continue
    grep -q '^[[:space:]]*tff(' "$problem" || continue
    name=${problem#"$corpus"/}
    eReads=
    if [ -n "$eprover" ]; then
      if (cd "$corpus" && TPTP=$corpus timeout "$limit" "$eprover" --tptp3-format --cnf "$problem") >/dev/null 2>&1; then
        eReads=yes
        eChecked=$((eChecked + 1))
      else
        eSkipped=$((eSkipped + 1))
      fi
    fi
    checked=$((checked + 1))
    # The clausify mode's clauses, and the preprocess mode's formulas as well.
    for printing in clausify preprocess; do
      out=$work/out.p
      # Includes name files relative to the corpus folder.
      if ! (cd "$corpus" && TPTP=$corpus timeout -s KILL "$limit" "$binary" --mode $printing "$problem") >"$out" 2>&1; then
        # A problem the program refuses prints nothing to read back.
        echo "refused by the $printing mode: $name: $(tail -n 1 "$out")"
        refused=$((refused + 1))
        continue
      fi
      readBack "$name" "$printing" "$out"
    done
    # The proof or the saturated set of a proving run.
    for options in "" "--fool_paramodulation on"; do
      run=$work/run.out
      # shellcheck disable=SC2086 # the options are words
      (cd "$corpus" && TPTP=$corpus timeout -s KILL "$limit" "$binary" --szs_output on --proof tptp \
        --time_limit "$proveLimit" $options "$problem") >"$run" 2>&1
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
  done
done

echo "typed problems checked: $checked (clausify and preprocess output; $proofs proofs, $saturations saturated sets), failures: $failed, refused: $refused"
if [ -n "$eprover" ]; then
  echo "also read by E: $eChecked problems; $eSkipped skipped, as E refuses the original"
else
  echo "eprover not installed: E not asked"
fi
[ "$failed" -eq 0 ]
