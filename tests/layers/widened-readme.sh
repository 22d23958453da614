#!/usr/bin/env bash
# tests/layers/widened-readme.sh SOURCE_ROOT
#
# The layer check on copies of the sources' folders. In one copy each README's
# "May use:" line is widened by one name in turn: each widening that closes a
# cycle must fail the check with that cycle, and one that closes none must
# pass. Into fresh copies a fault is planted that the check must name by
# the line it prints (READMEs and their lines, includes in every form the
# compiler resolves, exception rows), or an include it must let pass.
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

# Planted faults: plant_NAME changes the copy it runs in (the copy's own
# scripts/check-layers.sh, which the plants run, included); the check must
# fail and print the line given, where @ stands for the number of the last
# line of the file named beside it (the plant's include goes there) and @-1
# for the one before. The SAT
# plants include the loop's clause container, which SAT may not use.
container='Saturation/ClauseContainer.hpp'
sat_rule='(SAT may use: Lib, Kernel, Shell options side)'
include_in_sat() { printf '%s\n' "$@" >>SAT/SATClause.cpp; }
plant_no_rule() {
  sed -i '/^May use:/d' SAT/README.md
  include_in_sat '#include "Saturation/SaturationAlgorithm.hpp"'
}
plant_no_side_rule() { sed -i '/^Options side may use:/d' Shell/README.md; }
plant_no_subfolder_readme() { rm Lib/Sys/README.md; }
plant_between_sides() { echo '#include "Shell/Preprocess.hpp"' >>Shell/Options.cpp; }
plant_into_folder_without_readme() {
  mkdir Extra
  echo '// A header in a folder without a README.' >Extra/Helper.hpp
  echo '#include "Extra/Helper.hpp"' >>Kernel/Term.cpp
}
plant_parent_folder() { include_in_sat "#include \"../$container\""; }
plant_through_own_folder() { include_in_sat "#include \"SAT/../$container\""; }
plant_angle_brackets() { include_in_sat "#include <$container>"; }
plant_after_comment() { include_in_sat "/* the loop's clauses */ #include \"$container\""; }
plant_after_comment_over_lines() { include_in_sat '/* the loop'"'"'s' "   clauses */ #include \"$container\""; }
plant_digraph() { include_in_sat "%:include \"$container\""; }
plant_split_line() { include_in_sat "#inc\\" "lude \"$container\""; }
plant_after_comment_marker_in_string() { include_in_sat 'static const char* open = "/*";' "#include \"$container\""; }
plant_macro() { include_in_sat "#define CONTAINER \"$container\"" '#include CONTAINER'; }
plant_symlink() { ln -s "../$container" SAT/Containers.hpp; include_in_sat '#include "Containers.hpp"'; }
plant_root_header() {
  echo "#include \"$container\"" >Containers.hpp
  include_in_sat '#include "Containers.hpp"'
}
plant_link_out_of_tree() {
  echo '// A header out of the tree.' >"$work/outside.hpp"
  ln -s "$work/outside.hpp" SAT/Outside.hpp
  include_in_sat '#include "SAT/Outside.hpp"'
}
plant_same_folder_bare_name() { echo '#include "Preprocess.hpp"' >>Shell/Options.cpp; }
plant_other_extension() { printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/Extra.cc; }
plant_included_text_file() {
  printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/Clauses.txt
  include_in_sat '#include "Clauses.txt"'
}
plant_exception_without_reason() {
  include_in_sat "#include \"$container\""
  sed -i "s#^exceptions=(\$#&\\n  \"SAT/SATClause.cpp|$container|\"#" scripts/check-layers.sh
}
plant_exception_of_missing_file() { rm Kernel/ColorHelper.cpp; }
# Includes the check must read as the compiler does and let pass.
plant_commented_out() {
  include_in_sat "// #include \"$container\"" "/* #include \"$container\"" "#include \"$container\" */"
}
plant_in_raw_string() { include_in_sat 'static const char* text = R"(' "#include \"$container\"" ')";'; }
plant_system_headers() { include_in_sat '#include <vector>' '#include "minisat/core/Solver.h"'; }
plant_generated_header() { include_in_sat '#include "Lib/Version.hpp"'; }
# NAME | the file @ counts the lines of | the line the check must print
# (after "pass:" for a plant the check must let pass).
plants=(
  "no_rule||NO RULE     SAT/README.md has no \"May use:\" line"
  "no_side_rule||NO RULE     Shell/README.md has no line \"Options side may use:\""
  "no_subfolder_readme||NO README   Lib/Sys/README.md (a folder of sources)"
  "between_sides|Shell/Options.cpp|NOT ALLOWED Shell/Options.cpp:@ Shell/Preprocess.hpp (Shell options side may use: Lib)"
  "into_folder_without_readme|Kernel/Term.cpp|NO README   Kernel/Term.cpp:@ Extra/Helper.hpp (its folder Extra has no README.md)"
  "parent_folder|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container as \"../$container\" $sat_rule"
  "through_own_folder|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container as \"SAT/../$container\" $sat_rule"
  "angle_brackets|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container $sat_rule"
  "after_comment|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container $sat_rule"
  "after_comment_over_lines|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container $sat_rule"
  "digraph|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container $sat_rule"
  "split_line|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@-1 $container $sat_rule"
  "after_comment_marker_in_string|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container $sat_rule"
  "macro|SAT/SATClause.cpp|MACRO       SAT/SATClause.cpp:@ #include CONTAINER (a macro hides the header from this check: name the header)"
  "symlink|SAT/SATClause.cpp|NOT ALLOWED SAT/SATClause.cpp:@ $container as \"Containers.hpp\" $sat_rule"
  "root_header|SAT/SATClause.cpp|ROOT HEADER SAT/SATClause.cpp:@ Containers.hpp (a file in the repository root belongs to no folder: move it into one)"
  "link_out_of_tree|SAT/SATClause.cpp|OUTSIDE     SAT/SATClause.cpp:@ \"SAT/Outside.hpp\" is $(realpath "$work")/outside.hpp (a link leads out of the source tree)"
  "same_folder_bare_name|Shell/Options.cpp|NOT ALLOWED Shell/Options.cpp:@ Shell/Preprocess.hpp as \"Preprocess.hpp\" (Shell options side may use: Lib)"
  "other_extension|SAT/Extra.cc|NOT ALLOWED SAT/Extra.cc:@ $container $sat_rule"
  "included_text_file|SAT/Clauses.txt|NOT ALLOWED SAT/Clauses.txt:@ $container $sat_rule"
  "exception_without_reason||BAD EXCEPTION SAT/SATClause.cpp|$container (no reason given)"
  "exception_of_missing_file||BAD EXCEPTION Kernel/ColorHelper.cpp|Saturation/SaturationAlgorithm.hpp (no file Kernel/ColorHelper.cpp)"
  "commented_out||pass:"
  "in_raw_string||pass:"
  "system_headers||pass:"
  "generated_header|SAT/SATClause.cpp|pass:ok         SAT/SATClause.cpp:@ Lib/Version.hpp"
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
  IFS='|' read -r name counted expect <<<"$p"
  rm -rf "$work/planted"
  cp -a "$work/tree" "$work/planted"
  (cd "$work/planted" && "plant_$name")
  if [[ -n "$counted" ]]; then
    n="$(wc -l <"$work/planted/$counted")"
    expect="${expect//@-1/$((n - 1))}"
    expect="${expect//@/$n}"
  fi
  status=fail
  bash "$work/planted/scripts/check-layers.sh" "$work/planted" >"$work/out" && status=pass
  want=fail
  if [[ "$expect" == pass:* ]]; then
    want=pass
    expect="${expect#pass:}"
  fi
  if [[ "$status" != "$want" ]]; then
    echo "FAIL: $name: the check should $want; got: $(grep -vE '^(ok|exception|layer) ' "$work/out" | head -3)"
    failures=$((failures + 1))
  elif [[ -n "$expect" ]] && ! grep -qxF -- "$expect" "$work/out"; then
    echo "FAIL: $name: no line '$expect'; got: $(grep -vE '^(ok|exception|layer) ' "$work/out" | head -3)"
    failures=$((failures + 1))
  else
    echo "ok: $name: ${expect:-$status}"
  fi
done

echo "$failures failures"
[[ $failures -eq 0 ]]
