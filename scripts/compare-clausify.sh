#!/bin/bash
# Runs two tolmara binaries over problem files in clausify and preprocess mode
# and reports every problem whose standard output or exit value differs, to
# show that a change leaves the output byte for byte as it was. Not part of CI.
#
#   scripts/compare-clausify.sh [-j jobs] [-t seconds] [-w workdir] OLD NEW [dir-or-file...]
#
# Default problems: tests/problems and the Problems of the shared corpus
# (../shared/tptp next to the repository or next to its worktree folder); TPTP
# (for include lines) defaults to that corpus. Each run gets
# "-t seconds" (default 10) and at most 4 jobs run at once by default. The
# outputs are kept under the work directory (default a new temporary one); when
# it already holds finished outputs of OLD (file old.done), they are reused.
# Exit value 0 when nothing differs, 1 otherwise.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
limit=10
work=
while getopts "j:t:w:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    t) limit=$OPTARG ;;
    w) work=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [-t seconds] [-w workdir] OLD NEW [dir-or-file...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
  echo "usage: $0 [-j jobs] [-t seconds] [-w workdir] OLD NEW [dir-or-file...]" >&2
  exit 2
fi
old=$(readlink -f "$1")
new=$(readlink -f "$2")
shift 2
for b in "$old" "$new"; do
  [ -x "$b" ] || { echo "not an executable: $b" >&2; exit 2; }
done
# The shared corpus lies next to the repository, or next to the folder of worktrees.
corpus=$root/../shared/tptp
[ -d "$corpus" ] || corpus=$root/../../shared/tptp
if [ $# -eq 0 ]; then
  set -- "$root/tests/problems" "$corpus/Problems"
fi
export TPTP=${TPTP:-$(readlink -f "$corpus")}
if [ -z "$work" ]; then
  work=$(mktemp -d)
fi
mkdir -p "$work"
list="$work/problems"
find "$@" -name '*.p' -type f | sort >"$list"
count=$(wc -l <"$list")

# One run: binary, side (old/new), mode, problem. Writes the output and exit value.
run_one() {
  bin=$1 side=$2 mode=$3 problem=$4
  key=$(printf '%s' "$problem" | md5sum | cut -c1-16)
  out="$WORK/$side/$mode/$key"
  timeout -k 5 $((LIMIT * 3 + 10)) "$bin" --mode "$mode" -t "$LIMIT" "$problem" >"$out.out" 2>/dev/null </dev/null
  echo $? >"$out.rc"
}
export -f run_one
export WORK=$work LIMIT=$limit

run_side() {
  bin=$1 side=$2
  for mode in clausify preprocess; do
    mkdir -p "$work/$side/$mode"
    tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} bash -c 'run_one "$@"' _ "$bin" "$side" "$mode" {}
  done
}

if [ ! -f "$work/old.done" ] || [ "$(cat "$work/old.done")" != "$old $limit $(md5sum <"$list")" ]; then
  run_side "$old" old
  echo "$old $limit $(md5sum <"$list")" >"$work/old.done"
fi
run_side "$new" new

diffs=0
while IFS= read -r problem; do
  key=$(printf '%s' "$problem" | md5sum | cut -c1-16)
  for mode in clausify preprocess; do
    a="$work/old/$mode/$key"
    b="$work/new/$mode/$key"
    if ! cmp -s "$a.out" "$b.out"; then
      echo "DIFF stdout ($mode): $problem"
      diffs=$((diffs + 1))
    fi
    if ! cmp -s "$a.rc" "$b.rc"; then
      echo "DIFF exit value ($mode): $problem: $(cat "$a.rc") vs $(cat "$b.rc")"
      diffs=$((diffs + 1))
    fi
  done
done <"$list"
echo "$count problems, 2 modes, $diffs differences (outputs in $work)"
[ "$diffs" -eq 0 ]
