#!/bin/sh
# Checks that what the clausify and preprocess modes print for typed problems
# is TPTP that readers take back: for every problem with a tff unit in the
# given corpus folders, the printed output must be read by the program itself
# (clausify and output modes), and by E (eprover --tptp3-format --cnf) wherever
# E reads the original problem. E is only an oracle here; without it that part
# is skipped.
# Prints one line per failure and a summary; exits 1 when anything failed.
#
#   scripts/check-tff-readback.sh [--binary tolmara] [--timeout seconds] [corpus-dir...]
#
# A corpus folder holds Problems/*.p (and the Axioms/ they include), or is a
# folder of .p files; includes are resolved with TPTP set to the folder.
# Default: tests/problems and ../shared/tptp next to the repository.
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/tolmara
limit=30
while [ $# -gt 0 ]; do
  case $1 in
    --binary) binary=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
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
checked=0 failed=0 eChecked=0 eSkipped=0 refused=0

fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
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
      if ! (cd "$corpus" && TPTP=$corpus timeout "$limit" "$binary" --mode $printing "$problem") >"$out" 2>&1; then
        # A problem the program refuses prints nothing to read back.
        echo "refused by the $printing mode: $name: $(tail -n 1 "$out")"
        refused=$((refused + 1))
        continue
      fi
      if grep -q '^cnf(' "$out"; then
        fail "$name" "$printing: typed clauses printed as cnf"
      fi
      for mode in clausify output; do
        if ! timeout "$limit" "$binary" --mode "$mode" "$out" >"$work/again" 2>&1; then
          fail "$name" "$printing: the $mode mode refuses the output: $(tail -n 1 "$work/again")"
        fi
      done
      if [ -n "$eReads" ] && ! timeout "$limit" "$eprover" --tptp3-format --cnf "$out" >"$work/e" 2>&1; then
        fail "$name" "$printing: E refuses the output: $(grep -m 1 -i 'error\|mismatch' "$work/e")"
      fi
    done
  done
done

echo "typed problems checked: $checked (clausify and preprocess output), failures: $failed, refused: $refused"
if [ -n "$eprover" ]; then
  echo "also read by E: $eChecked problems; $eSkipped skipped, as E refuses the original"
else
  echo "eprover not installed: E not asked"
fi
[ "$failed" -eq 0 ]
