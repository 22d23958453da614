#!/usr/bin/env bash
# tests/layers/widened-readme.sh SOURCE_ROOT
#
# The layer check on copies of the sources' folders in which one README's
# "May use:" line is widened by one name: each widening that closes a cycle
# must fail the check with that cycle, and one that closes none must pass.
set -euo pipefail

src="$1"
check="$src/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for readme in "$src"/*/README.md; do
  dir="$(basename "$(dirname "$readme")")"
  [[ "$dir" == tests || "$dir" == build ]] && continue
  cp -r "$src/$dir" "$work/$dir"
done

# README | its line (a regex matching the start of the "May use:" line) | the
# name put first on it | a folder the CYCLE line must name, or "pass".
cases=(
  "Kernel|May use:|Saturation|Kernel"
  "SAT|May use:|Shell|SAT"
  "Parse|May use:|Shell|Parse"
  "Shell|Options side may use:|Kernel|Shell:options"
  "Indexing|May use:|Shell|Shell:run"
  "FMB|May use:|Parse|pass"
)

failures=0
bash "$check" "$work" >"$work/out" || { echo "FAIL: the unchanged copy does not pass"; tail -3 "$work/out"; failures=1; }
for c in "${cases[@]}"; do
  IFS='|' read -r dir line name expect <<<"$c"
  cp "$work/$dir/README.md" "$work/readme.orig"
  sed -i -E "0,/$line/s/($line) /\\1 $name, /" "$work/$dir/README.md"
  if cmp -s "$work/$dir/README.md" "$work/readme.orig"; then
    echo "FAIL: $dir/README.md has no line '$line'"
    failures=$((failures + 1))
    continue
  fi
  if bash "$check" "$work" >"$work/out"; then
    result=pass
  else
    result="$(grep '^CYCLE ' "$work/out" || true)"
  fi
  if [[ "$expect" == pass && "$result" != pass ]] ||
     [[ "$expect" != pass && " ${result#CYCLE} " != *" $expect "* ]]; then
    echo "FAIL: $dir may use $name: expected ${expect}, got: ${result:-$(tail -1 "$work/out")}"
    failures=$((failures + 1))
  else
    echo "ok: $dir may use $name: ${result}"
  fi
  cp "$work/readme.orig" "$work/$dir/README.md"
done
echo "$failures failures"
[[ $failures -eq 0 ]]
