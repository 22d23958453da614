#!/usr/bin/env bash
# tests/layers/widened-readme.sh SOURCE_ROOT
#
# The layer check on copies of the sources' folders. In one copy each README's
# "May use:" line is widened by one name in turn: each widening that closes a
# cycle must fail the check with that cycle, and one that closes none must
# pass. Into fresh copies a fault is planted that the check must name: a
# README without its "May use:" line, a sub-folder of sources without a
# README, an include between the sides of one folder that the side's line
# does not allow, and an include into a folder without a README.
set -euo pipefail

src="$1"
check="$src/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/tree" "$work/tree/tests"
for readme in "$src"/*/README.md; do
  dir="$(basename "$(dirname "$readme")")"
  [[ "$dir" == tests || "$dir" == build ]] && continue
  cp -r "$src/$dir" "$work/tree/$dir"
done
# Only the README of the tests: the check reads no test.
cp "$src/tests/README.md" "$work/tree/tests/README.md"

# README | its line (a regex matching the start of the "May use:" line) | the
# name put first on it | a node the CYCLE line must name, or "pass".
cases=(
  "Kernel|May use:|Saturation|Kernel"
  "SAT|May use:|Shell|SAT"
  "Parse|May use:|Shell|Parse"
  "Shell|Options side may use:|Kernel|Shell:options"
  "Shell|Options side may use:|Shell run side|Shell:options"
  "Lib/Sys|May use:|Kernel|Lib"
  "Indexing|May use:|Shell|Shell:run"
  "FMB|May use:|Parse|pass"
)

# Planted faults: plant_NAME changes the copy it runs in; the check must fail
# with a line matching the pattern.
plant_no_rule() {
  sed -i '/^May use:/d' SAT/README.md
  echo '#include "Saturation/SaturationAlgorithm.hpp"' >>SAT/SATClause.cpp
}
plant_no_side_rule() { sed -i '/^Options side may use:/d' Shell/README.md; }
plant_no_subfolder_readme() { rm Lib/Sys/README.md; }
plant_between_sides() { echo '#include "Shell/Preprocess.hpp"' >>Shell/Options.cpp; }
plant_into_folder_without_readme() {
  mkdir Extra
  echo '// A header in a folder without a README.' >Extra/Helper.hpp
  echo '#include "Extra/Helper.hpp"' >>Kernel/Term.cpp
}
plants=(
  "no_rule|^NO RULE +SAT/README.md has no \"May use:\" line"
  "no_side_rule|^NO RULE +Shell/README.md has no line \"Options side may use:\""
  "no_subfolder_readme|^NO README +Lib/Sys/README.md"
  "between_sides|^NOT ALLOWED Shell/Options.cpp:[0-9]+ Shell/Preprocess.hpp \\(Shell options side may use: Lib\\)"
  "into_folder_without_readme|^NO README +Kernel/Term.cpp:[0-9]+ Extra/Helper.hpp"
)

failures=0
bash "$check" "$work/tree" >"$work/out" || { echo "FAIL: the unchanged copy does not pass"; tail -3 "$work/out"; failures=1; }
for c in "${cases[@]}"; do
  IFS='|' read -r dir line name expect <<<"$c"
  readme="$work/tree/$dir/README.md"
  cp "$readme" "$work/readme.orig"
  sed -i -E "0,/$line/s/($line) /\\1 $name, /" "$readme"
  if cmp -s "$readme" "$work/readme.orig"; then
    echo "FAIL: $dir/README.md has no line '$line'"
    failures=$((failures + 1))
    continue
  fi
  if bash "$check" "$work/tree" >"$work/out"; then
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
  cp "$work/readme.orig" "$readme"
done

for p in "${plants[@]}"; do
  IFS='|' read -r name pattern <<<"$p"
  rm -rf "$work/planted"
  cp -r "$work/tree" "$work/planted"
  (cd "$work/planted" && "plant_$name")
  if bash "$check" "$work/planted" >"$work/out"; then
    echo "FAIL: $name: the check passes"
    failures=$((failures + 1))
  elif ! grep -qE "$pattern" "$work/out"; then
    echo "FAIL: $name: no line matching '$pattern'; got: $(grep -vE '^(ok|exception|layer) ' "$work/out" | head -3)"
    failures=$((failures + 1))
  else
    echo "ok: $name: $(grep -E "$pattern" "$work/out" | head -1)"
  fi
done

echo "$failures failures"
[[ $failures -eq 0 ]]
