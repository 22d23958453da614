#!/usr/bin/env bash
# tests/layers/widened-readme.sh SOURCE_ROOT
#
# The layer check on copies of the sources' folders (the tests too: the
# benchmarks include their headers) and of the files of the root, the build's
# among them, whose compile commands the check reads. In one copy each README's "May use:" line
# is widened by one name in turn: each widening that closes a cycle must fail
# the check with that cycle, and one that closes none must pass. Into fresh
# copies faults are planted that the check must name by the line it prints
# (READMEs and their lines, includes in every form the compiler resolves,
# exception rows), or includes it must let pass.
set -euo pipefail

src="$1"
check="$src/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/tree"
for readme in "$src"/*/README.md; do
  dir="$(basename "$(dirname "$readme")")"
  [[ "$dir" == build ]] && continue
  cp -r "$src/$dir" "$work/tree/$dir"
done
for file in "$src"/*; do
  [[ -f "$file" ]] && cp "$file" "$work/tree/"
done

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
# scripts/check-layers.sh, which the plants run, included). Each plant but
# those of "alone" goes into one shared copy, in files of its own, and the
# check run once on it must print the line given for each; a plant of "alone"
# changes a README line that others are judged by, so it gets a copy of its
# own, judged on the unchanged copy's includes. In a line, % stands for the
# plant's own file SAT/Plant_NAME.cpp, @ for the number of the last line of
# the file named beside it (the plant's include goes there), @-1 to @-3 for
# the lines before. The SAT plants include the loop's clause container, which
# SAT may not use.
container='Saturation/ClauseContainer.hpp'
sat_rule='(SAT may use: Lib, Kernel, Shell options side)'
include_in_sat() { printf '%s\n' "$@" >>"$own"; }
plant_no_rule() {
  sed -i '/^May use:/d' DP/README.md
  echo '#include "Saturation/SaturationAlgorithm.hpp"' >DP/Plant_no_rule.cpp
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
# Directives over more lines: the compiler keeps its line count with empty lines.
plant_split_lines() { include_in_sat "#inc\\" "lu\\" "de \\" "\"$container\""; }
plant_comment_over_lines_inside() { include_in_sat "#include /* the loop's" '   clause' "   container */ \"$container\""; }
plant_after_comment_marker_in_string() { include_in_sat 'static const char* open = "/*";' "#include \"$container\""; }
plant_macro() { include_in_sat "#define CONTAINER \"$container\"" '#include CONTAINER'; }
plant_symlink() { ln -s "../$container" SAT/Containers.hpp; include_in_sat '#include "Containers.hpp"'; }
plant_root_header() {
  echo "#include \"$container\"" >RootContainers.hpp
  include_in_sat '#include "RootContainers.hpp"'
}
plant_link_out_of_tree() {
  echo '// A header out of the tree.' >"$work/outside.hpp"
  ln -s "$work/outside.hpp" SAT/Outside.hpp
  include_in_sat '#include "SAT/Outside.hpp"'
}
plant_same_folder_bare_name() { echo '#include "Preprocess.hpp"' >>Shell/OptionValues.cpp; }
plant_other_extension() { printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/Extra.cc; }
plant_included_text_file() {
  printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/Clauses.txt
  include_in_sat '#include "Clauses.txt"'
}
# A byte-order mark before the directive on the first line.
plant_byte_order_mark() { printf '\xef\xbb\xbf#include "%s"\n' "$container" >"$own"; }
# A raw string whose backslash-newline is kept: a comment opened after it is text.
plant_split_raw_string() {
  include_in_sat '// Planted.' 'static const char* text = R"(x)\' '" /* )";' "#include \"$container\"" '// */'
}
# ".." after a link to a folder is taken from where the link leads.
plant_link_then_parent() {
  ln -s ../tests/unit/Lib SAT/ProbeLink
  include_in_sat "#include \"ProbeLink/../../../$container\""
}
# A header reached through a link finds a bare name beside the link.
plant_neighbour_of_link() {
  printf '%s\n' '// Planted.' '#include "ClauseContainer.hpp"' >SAT/Probe.hpp
  ln -s ../SAT/Probe.hpp Saturation/Probe.hpp
  include_in_sat '#include "Saturation/Probe.hpp"'
}
# A unit that is a link is compiled by its own path, as the build compiles it:
# its file's bare names are looked up beside the link.
plant_unit_through_link() {
  printf '%s\n' '// Planted.' '#include "ClauseContainer.hpp"' >SAT/Plant_unit_through_link.inc
  ln -s ../SAT/Plant_unit_through_link.inc Saturation/Plant_unit_through_link.cpp
}
plant_unit_link_out_of_tree() {
  echo '// A unit out of the tree.' >"$work/outside.cpp"
  ln -s "$work/outside.cpp" "$own"
}
# A raw string holding a line marker that would put the include after it in
# a file of Saturation: the unit is refused, not read that way.
plant_line_marker_in_raw_string() {
  include_in_sat 'static const char* text = R"(' "# 1 \"$(pwd -P)/Saturation/Discount.hpp\" 1" ')";' \
    "#include \"$container\""
}
# A header read already (by an include the file may make) is included again.
plant_included_again() {
  printf '%s\n' '// Planted.' '#include "Saturation/SymElOutput.hpp"' '#include "Shell/TPTPPrinter.hpp"' \
    >Inferences/Plant_included_again.cpp
}
# Includes that one of the builds make test compiles reads.
plant_in_debug_build() { include_in_sat '#ifndef NDEBUG' "#include \"$container\"" '#endif' ''; }
plant_in_release_build() { include_in_sat '#ifdef NDEBUG' "#include \"$container\"" '#endif' ''; }
# Includes that the build's compile commands alone bring in: a definition
# CMakeLists.txt gives the library, a header forced on one unit's compile line,
# a unit whose name begins with a dot (the build's glob compiles it) and a
# branch that only clang, the compiler of the fuzz build, reads.
plant_target_definition() {
  echo 'target_compile_definitions(tolmara_core PRIVATE TOLMARA_PLANTED=1)' >>CMakeLists.txt
  include_in_sat '#ifdef TOLMARA_PLANTED' "#include \"$container\"" '#endif' ''
}
plant_forced_include() {
  echo '// Planted: the compile line includes the container.' >"$own"
  echo "set_source_files_properties(\${CMAKE_SOURCE_DIR}/$own PROPERTIES COMPILE_OPTIONS \"-include;$container\")" \
    >>CMakeLists.txt
}
plant_dot_file() { printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/.Plant_dot_file.cpp; }
plant_clang_only() { include_in_sat '#ifdef __clang__' "#include \"$container\"" '#endif' ''; }
# Without clang the fuzz build is left out, and the check says so.
clang_only="NOT ALLOWED %:@-2 $container $sat_rule"
command -v clang++ >/dev/null ||
  clang_only="LEFT OUT    fuzz build: no clang++ on the PATH (its includes are not checked)"
# A unit in a sub-folder no glob of the build compiles is read alone.
plant_unglobbed_subfolder() {
  mkdir SAT/Unglobbed
  printf '%s\n' '# SAT/Unglobbed' '' 'A planted sub-folder. May use: Lib, Kernel.' >SAT/Unglobbed/README.md
  printf '%s\n' '// Planted.' "#include \"$container\"" >SAT/Unglobbed/Plant.cpp
}
# The plant's own include of the container, excused by an exception row with reason $1.
include_excepted() {
  include_in_sat "#include \"$container\""
  sed -i "s#^exceptions=(\$#&\\n  \"$own|$container|$1\"#" scripts/check-layers.sh
}
plant_exception_without_reason() { include_excepted ''; }
plant_exception_of_missing_file() { rm Kernel/ColorHelper.cpp; }
plant_exception_left_out_of_cycles() { include_excepted 'forced: planted'; }
# Includes the check must read as the compiler does and let pass.
plant_commented_out() {
  include_in_sat "// #include \"$container\"" "/* #include \"$container\"" "#include \"$container\" */"
}
plant_in_raw_string() { include_in_sat 'static const char* text = R"(' "#include \"$container\"" ')";'; }
plant_system_headers() { include_in_sat '#include <vector>' '#include "minisat/core/Solver.h"'; }
plant_generated_header() { include_in_sat '#include "Lib/Version.hpp"'; }
# A hidden file of no source extension is a tool's, not a header to read alone.
plant_hidden_tool_file() { printf '%s\n' '# Planted: no source.' 'build/' >SAT/.gitignore; }
# NAME | the file @ counts the lines of | the line the check must print
# (after "pass:" for a plant the check must let pass: no line but "ok" and
# "exception" lines names its file).
plants=(
  "no_rule||NO RULE     DP/README.md has no \"May use:\" line"
  "no_side_rule||NO RULE     Shell/README.md has no line \"Options side may use:\""
  "no_subfolder_readme||NO README   Lib/Sys/README.md (a folder of sources)"
  "between_sides|Shell/Options.cpp|NOT ALLOWED Shell/Options.cpp:@ Shell/Preprocess.hpp (Shell options side may use: Lib)"
  "into_folder_without_readme|Kernel/Term.cpp|NO README   Kernel/Term.cpp:@ Extra/Helper.hpp (its folder Extra has no README.md)"
  "parent_folder|%|NOT ALLOWED %:@ $container as \"../$container\" $sat_rule"
  "through_own_folder|%|NOT ALLOWED %:@ $container as \"SAT/../$container\" $sat_rule"
  "angle_brackets|%|NOT ALLOWED %:@ $container $sat_rule"
  "after_comment|%|NOT ALLOWED %:@ $container $sat_rule"
  "after_comment_over_lines|%|NOT ALLOWED %:@ $container $sat_rule"
  "digraph|%|NOT ALLOWED %:@ $container $sat_rule"
  "split_line|%|NOT ALLOWED %:@-1 $container $sat_rule"
  "split_lines|%|NOT ALLOWED %:@-3 $container $sat_rule"
  "comment_over_lines_inside|%|NOT ALLOWED %:@-2 $container $sat_rule"
  "after_comment_marker_in_string|%|NOT ALLOWED %:@ $container $sat_rule"
  "macro|%|NOT ALLOWED %:@ $container $sat_rule"
  "symlink|%|NOT ALLOWED %:@ $container as \"Containers.hpp\" $sat_rule"
  "root_header|%|ROOT HEADER %:@ RootContainers.hpp (a file in the repository root belongs to no folder: move it into one)"
  "link_out_of_tree|%|OUTSIDE     %:@ \"SAT/Outside.hpp\" is $(realpath "$work")/outside.hpp (a link leads out of the source tree)"
  "same_folder_bare_name|Shell/OptionValues.cpp|NOT ALLOWED Shell/OptionValues.cpp:@ Shell/Preprocess.hpp as \"Preprocess.hpp\" (Shell options side may use: Lib)"
  "other_extension|SAT/Extra.cc|NOT ALLOWED SAT/Extra.cc:@ $container $sat_rule"
  "included_text_file|SAT/Clauses.txt|NOT ALLOWED SAT/Clauses.txt:@ $container $sat_rule"
  "byte_order_mark|%|NOT ALLOWED %:1 $container $sat_rule"
  "split_raw_string|%|NOT ALLOWED %:@-1 $container $sat_rule"
  "link_then_parent|%|NOT ALLOWED %:@ $container as \"ProbeLink/../../../$container\" $sat_rule"
  "neighbour_of_link|SAT/Probe.hpp|NOT ALLOWED SAT/Probe.hpp:@ $container as \"ClauseContainer.hpp\" $sat_rule"
  "unit_through_link|SAT/Plant_unit_through_link.inc|NOT ALLOWED SAT/Plant_unit_through_link.inc:@ $container as \"ClauseContainer.hpp\" $sat_rule"
  "unit_link_out_of_tree||OUTSIDE     SAT/Plant_unit_link_out_of_tree.cpp is $(realpath "$work")/outside.cpp (a link leads out of the source tree)"
  "line_marker_in_raw_string||COMPILER    SAT/Plant_line_marker_in_raw_string.cpp: its line markers disagree with the files it opened (-H): text printed as one, such as a raw string literal, is taken for one (its includes are unknown)"
  "included_again|Inferences/Plant_included_again.cpp|NOT ALLOWED Inferences/Plant_included_again.cpp:@ Shell/TPTPPrinter.hpp (Inferences may use: Lib, Kernel, Indexing, Saturation, SAT , Shell options side)"
  "in_debug_build|%|NOT ALLOWED %:@-2 $container $sat_rule"
  "in_release_build|%|NOT ALLOWED %:@-2 $container $sat_rule"
  "target_definition|%|NOT ALLOWED %:@-2 $container $sat_rule"
  "forced_include||NOT ALLOWED % (-include on its compile line) $container $sat_rule"
  "dot_file|SAT/.Plant_dot_file.cpp|NOT ALLOWED SAT/.Plant_dot_file.cpp:@ $container $sat_rule"
  "clang_only|%|$clang_only"
  "unglobbed_subfolder|SAT/Unglobbed/Plant.cpp|NOT ALLOWED SAT/Unglobbed/Plant.cpp:@ $container (SAT/Unglobbed may use: Lib, Kernel)"
  "exception_without_reason||BAD EXCEPTION SAT/Plant_exception_without_reason.cpp|$container (no reason given)"
  "exception_of_missing_file||BAD EXCEPTION Kernel/ColorHelper.cpp|Saturation/SaturationAlgorithm.hpp (no file Kernel/ColorHelper.cpp)"
  "exception_left_out_of_cycles||uncycled   SAT -> Saturation (exceptions, left out of the cycle check: SAT/Plant_exception_left_out_of_cycles.cpp -> $container; Saturation reaches SAT, so it closes a cycle)"
  "commented_out|%|pass:"
  "in_raw_string|%|pass:"
  "system_headers|%|pass:"
  "generated_header|%|pass:ok         %:@ Lib/Version.hpp"
  "hidden_tool_file|SAT/.gitignore|pass:"
)
alone=" no_side_rule "

failures=0
bash "$check" --save-includes "$work/includes" "$work/tree" >"$work/out" ||
  { echo "FAIL: the unchanged copy does not pass"; tail -3 "$work/out"; failures=1; }
# The READMEs alone change below: the check judges the unchanged copy's includes.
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
  if bash "$check" --includes "$work/includes" "$work/tree" >"$work/out"; then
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

# Plants each plant into the copy $1 and records its expected line (with %
# and @ replaced) in expected[NAME].
declare -A expected=()
plant_into() {
  local copy="$1" p name counted expect n
  shift
  for p in "$@"; do
    IFS='|' read -r name counted expect <<<"$p"
    own="SAT/Plant_$name.cpp"
    (cd "$copy" && "plant_$name")
    counted="${counted//%/$own}"
    expect="${expect//%/$own}"
    if [[ -n "$counted" ]]; then
      n="$(wc -l <"$copy/$counted")"
      expect="${expect//@-3/$((n - 3))}"
      expect="${expect//@-2/$((n - 2))}"
      expect="${expect//@-1/$((n - 1))}"
      expect="${expect//@/$n}"
    fi
    expected[$name]="$counted|$expect"
  done
}

# Checks the plant $1 against the check's output in $work/out.
judge() {
  local name="$1" counted expect
  IFS='|' read -r counted expect <<<"${expected[$name]}"
  if [[ "$expect" == pass:* ]]; then
    expect="${expect#pass:}"
    if grep -vE '^(ok|exception) ' "$work/out" | grep -qF -- "$counted"; then
      echo "FAIL: $name: the check should let it pass; got: $(grep -vE '^(ok|exception) ' "$work/out" | grep -F -- "$counted" | head -3)"
      failures=$((failures + 1))
      return
    fi
  fi
  if [[ -n "$expect" ]] && ! grep -qxF -- "$expect" "$work/out"; then
    echo "FAIL: $name: no line '$expect'; got: $(grep -vE '^(ok|exception|layer) ' "$work/out" |
      grep -F -- "${counted:-$name}" | head -3)"
    failures=$((failures + 1))
  else
    echo "ok: $name: ${expect:-pass}"
  fi
}

shared=()
for p in "${plants[@]}"; do
  name="${p%%|*}"
  if [[ "$alone" == *" $name "* ]]; then
    rm -rf "$work/planted"
    cp -a "$work/tree" "$work/planted"
    plant_into "$work/planted" "$p"
    if bash "$work/planted/scripts/check-layers.sh" --includes "$work/includes" "$work/planted" >"$work/out"; then
      echo "FAIL: $name: the check should fail"
      failures=$((failures + 1))
    else
      judge "$name"
    fi
  else
    shared+=("$p")
  fi
done
rm -rf "$work/planted"
cp -a "$work/tree" "$work/planted"
plant_into "$work/planted" "${shared[@]}"
bash "$work/planted/scripts/check-layers.sh" "$work/planted" >"$work/out" || true
for p in "${shared[@]}"; do
  judge "${p%%|*}"
done

echo "$failures failures"
[[ $failures -eq 0 ]]
