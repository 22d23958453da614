#!/usr/bin/env bash
# scripts/check-layers.sh [--no-exceptions] [--save-includes FILE | --includes FILE] [SOURCE_ROOT]
#
# Checks the layering of the top-level folders that their README.md files
# declare. It builds the allowed graph from the "May use:" lines and fails
#  - on a source folder (a folder, or a sub-folder of one, holding sources)
#    without a README.md or whose README has no "May use:" line for it or for
#    each of its sides,
#  - on an #include into a folder that has no README.md,
#  - on every #include of one folder or side into another that the including
#    file's line does not allow and that is not a known exception below,
#  - on an #include of a file in the root (it belongs to no folder) or through
#    a link out of the tree, and on a file the compiler cannot preprocess,
#  - on an exception row without a reason or whose file does not exist, and
#  - on a cycle of the allowed graph outside the core layer (its folders use
#    each other). The known exceptions are no arrows of that graph: a line
#    "uncycled" names each pair of nodes they join, left out of the cycle check.
#
# The includes are the compilers' (layer-includes.py): it configures each
# build of the Makefile (release, sanitize, and fuzz where clang++ is
# installed; one it leaves out is named on a line "LEFT OUT") in a scratch
# folder, and each unit's own compile command preprocesses it; the sources no
# command compiles and the headers no unit reads are preprocessed alone. Each
# file read is judged as an include of the file whose directive read it, both
# by their real paths (a file reached through a link belongs where the link
# leads); a header forced with -include, as an include of its unit.
# --no-exceptions checks a tree of its own, such as the fixture in tests/layers
# (a tree without the Makefile's builds is configured once, as its
# CMakeLists.txt stands), without this repository's exceptions. --save-includes
# FILE keeps the compilers' includes in FILE, and --includes FILE judges those
# instead of running the compilers again: for a tree whose sources and build
# have not changed since, such as one whose READMEs alone are edited.
#
# A "May use:" line lists, up to its first full stop, folder names (the whole
# folder), headers such as Shell/Options.hpp (that one header), sides such as
# "Shell options side" (every file of that side) or "everything"; text in
# parentheses is explanation. A folder may have sides, each a layer of its own:
# a line "NAME side: GLOB, GLOB." gives a side its files (by file name; "every
# other file" makes it the side of the rest), and "NAME side may use: ..." its
# list. A sub-folder holding sources (Lib/Sys) belongs to its folder's layer;
# its own line governs its files' includes out of the folder and widens what
# the folder uses. The tests and the entry are not checked.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
use_exceptions=1
save_includes=
saved_includes=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-exceptions) use_exceptions=0; shift ;;
    --save-includes) save_includes="$(realpath "$2")"; shift 2 ;;
    --includes) saved_includes="$(realpath "$2")"; shift 2 ;;
    *) break ;;
  esac
done
root="${1:-$(dirname "$here")}"
cd "$root"

# The core layer: proof search, whose indexes, inferences and loop call each
# other through the interfaces the design gives them (see their READMEs).
core=(Indexing Inferences Saturation)

# Known exceptions: including file | included header (a trailing /* takes the
# whole folder) | reason. "design:" marks what the program's fixed design puts
# there; "forced:" an include a fixed class, function, signature or message
# leaves no other route for.
exceptions=(
  "Lib/Environment.cpp|Shell/Options.hpp|design: the environment owns the options"
  "Lib/Environment.cpp|Shell/Statistics.hpp|design: the environment owns the statistics"
  "Lib/Environment.cpp|Kernel/Sorts.hpp|design: the environment owns the sort table"
  "Lib/Environment.cpp|Kernel/Signature.hpp|design: the environment owns the signature"
  "Lib/Environment.cpp|Indexing/TermSharing.hpp|design: the environment owns the term-sharing table"
  "Kernel/Term.cpp|Indexing/TermSharing.hpp|design: terms are made shared through the environment's Indexing::TermSharing"
  "Kernel/InferenceStoreProofs.cpp|Parse/TPTP.hpp|design: proofs print the input names the reader recorded (Parse::TPTP::findAxiomName)"
  "Kernel/ColorHelper.cpp|Saturation/SaturationAlgorithm.hpp|forced: Kernel::ColorHelper::tryUnblock(Clause*, SaturationAlgorithm*) hands the clauses it derives to the running loop"
  "Kernel/Grounder.cpp|SAT/*|forced: Kernel::Grounder maps first-order literals to SAT literals of a solver"
  "Shell/OptionStrategies.cpp|Kernel/Problem.hpp|forced: Shell::Options::complete(const Kernel::Problem&) reads the problem's property"
  "Shell/Statistics.cpp|Shell/UIHelper.hpp|forced: the report marks its lines as comments when Shell::UIHelper::szsOutput is set (Shell::Statistics::addCommentIfCASC)"
  "DP/SimpleCongruenceClosure.cpp|Shell/DistinctProcessor.hpp|forced: congruence closure recognises \$distinct with Shell::DistinctProcessor::isDistinctPred"
  "Parse/TPTPTerms.cpp|Shell/DistinctGroupExpansion.hpp|forced: the TPTP reader expands a small \$distinct with Shell::DistinctGroupExpansion::expand"
  "Parse/SMTLIBFormulas.cpp|Shell/DistinctGroupExpansion.hpp|forced: a large asserted distinct becomes a distinct group as in the TPTP reader, through the same Shell::DistinctGroupExpansion"
  "Parse/SimplifyFormulas.cpp|Shell/DistinctGroupExpansion.hpp|forced: a large background distinct becomes a distinct group as in the TPTP reader, through the same Shell::DistinctGroupExpansion"
  "Saturation/SaturationAlgorithm.cpp|Shell/AnswerExtractor.hpp|forced: the loop passes every new clause to Shell::AnswerLiteralManager"
  "Saturation/SaturationAlgorithmAssembly.cpp|Shell/AnswerExtractor.hpp|forced: the assembly gives the loop Shell::AnswerLiteralManager::getInstance()"
  "Saturation/ProvingHelper.cpp|Shell/Preprocess.hpp|forced: Saturation::ProvingHelper preprocesses the problem before the proof attempt"
  "Saturation/ProvingHelper.cpp|Shell/UIHelper.hpp|forced: Saturation::ProvingHelper traces the problem through Shell::UIHelper"
  "Saturation/ExtensionalityClauseContainer.cpp|Shell/TheoryFinder.hpp|forced: the extensionality store accepts the known patterns of Shell::TheoryFinder::matchKnownExtensionality"
  "Saturation/SymElOutput.hpp|Shell/TPTPPrinter.hpp|forced: symbol-elimination output owns a Shell::TPTPPrinter that prints its claims"
  "FMB/FiniteModelBuilderNonIncremental.cpp|Shell/GeneralSplitting.hpp|forced: the builder splits its clauses with Shell::GeneralSplitting"
  "FMB/FiniteModelBuilderNonIncremental.cpp|Shell/UIHelper.hpp|forced: the builder prints its SZS status by the flags of Shell::UIHelper"
  "InstGen/IGAlgorithm.cpp|Shell/EqualityProxy.hpp|forced: instance generation replaces equality with Shell::EqualityProxy"
  "InstGen/IGAlgorithm.cpp|Shell/UIHelper.hpp|forced: instance generation prints its SZS status by the flags of Shell::UIHelper"
)

# The exceptions are this repository's: a tree of its own (the fixture in
# tests/layers) is checked with --no-exceptions. A row without a reason or
# whose file does not exist excuses nothing and fails the check.
[[ $use_exceptions -eq 1 ]] || exceptions=()
refused=0
valid=()
for e in "${exceptions[@]}"; do
  IFS='|' read -r efile eheader reason <<<"$e"
  if [[ -z "${reason//[[:space:]]/}" ]]; then
    echo "BAD EXCEPTION $efile|$eheader (no reason given)"
    refused=$((refused + 1))
  elif [[ ! -f "$efile" ]]; then
    echo "BAD EXCEPTION $efile|$eheader (no file $efile)"
    refused=$((refused + 1))
  else
    valid+=("$e")
  fi
done
exceptions=("${valid[@]}")

# ---- the folders and their READMEs

# folders: the top-level folders with a README; subfolders: the sub-folders
# holding sources of the checked ones. A build tree, the tests and hidden
# folders are no source folders.
tops=()
for dir in */; do
  dir="${dir%/}"
  [[ "$dir" == build* || "$dir" == tests || -e "$dir/CMakeCache.txt" ]] && continue
  compgen -G "$dir/*/CMakeCache.txt" >/dev/null && continue
  tops+=("$dir")
done

# The folders holding sources (python3 is on every machine the tests run on):
# what a file of sources is, and how includes are found, is layer-includes.py's.
includes_of="$here/layer-includes.py"
declare -A source_dirs=()
dirs="$(python3 "$includes_of" sources . "${tops[@]}")" || { echo "ERROR      $includes_of sources failed"; exit 2; }
while IFS= read -r dir; do
  [[ -z "$dir" ]] || source_dirs[$dir]=1
done <<<"$dirs"

# Whether the folder $1 holds sources, directly or anywhere below.
has_sources() {
  local d
  [[ -n "${source_dirs[$1]:-}" ]] && return 0
  for d in "${!source_dirs[@]}"; do
    [[ "$d" == "$1"/* ]] && return 0
  done
  return 1
}

folders=()
subfolders=()
missing=0
for dir in "${tops[@]}"; do
  if [[ -f "$dir/README.md" ]]; then
    folders+=("$dir")
  elif has_sources "$dir"; then
    echo "NO README   $dir/README.md (a folder of sources)"
    missing=$((missing + 1))
  fi
done
[[ -f tests/README.md ]] && folders+=(tests)

is_folder() {
  local f
  for f in "${folders[@]}"; do
    [[ "$f" == "$1" ]] && return 0
  done
  return 1
}

while IFS= read -r sub; do
  if [[ "$sub" != */* ]] || ! is_folder "${sub%%/*}"; then
    continue
  fi
  if [[ -f "$sub/README.md" ]]; then
    subfolders+=("$sub")
  else
    echo "NO README   $sub/README.md (a folder of sources)"
    missing=$((missing + 1))
  fi
done <<<"$dirs"

in_core() {
  local f
  for f in "${core[@]}"; do
    [[ "$f" == "$1" ]] && return 0
  done
  return 1
}

# The first line of README $1 matching the regex $2, with the rest of its
# paragraph; fails when no line matches.
line_of() {
  awk -v re="$2" 'found && NF == 0 { exit } found { printf " %s", $0 }
                  !found && $0 ~ re { found = 1; printf "%s", $0 }
                  END { if (!found) exit 1; print "" }' "$1"
}

# The list of a "May use:" line: its first sentence, parentheses removed.
rule_of() {
  local line
  line="$(sed -e 's/([^)]*)//g' <<<"${1#*[Mm]ay use:}")"
  line="${line%%. *}"
  line="${line%.}"
  line="${line#"${line%%[![:space:]]*}"}"
  echo "${line%"${line##*[![:space:]]}"}"
}

# Sides: side_globs[FOLDER:SIDE] = space-separated file-name globs;
# default_side[FOLDER] = the side of the files no glob names. A node is a
# folder without sides or FOLDER:SIDE. rules[NODE] = its "May use:" list;
# rules[SUBFOLDER] = the list of a sub-folder's line.
declare -A side_globs=() default_side=() rules=() sides_of=()
nodes=()
for dir in "${folders[@]}"; do
  readme="$dir/README.md"
  while IFS= read -r line; do
    side="${line%% side: *}"
    list="$(sed -e 's/([^)]*)//g' <<<"${line#* side: }")"
    list="${list%.}"
    sides_of[$dir]+="${side,,} "
    if [[ "$list" == "every other file" ]]; then
      default_side[$dir]="${side,,}"
    else
      side_globs[$dir:${side,,}]="${list//,/ }"
    fi
    if rule="$(line_of "$readme" "^$side side may use:")"; then
      rules[$dir:${side,,}]="$(rule_of "$rule")"
    else
      echo "NO RULE     $readme has no line \"$side side may use:\""
      missing=$((missing + 1))
    fi
  done < <(grep -E '^[A-Z][a-z]+ side: ' "$readme" || true)
  if [[ -n "${sides_of[$dir]:-}" ]]; then
    for side in ${sides_of[$dir]}; do
      nodes+=("$dir:$side")
    done
  else
    nodes+=("$dir")
    if line="$(line_of "$readme" '(^|[^"])May use:')"; then
      rules[$dir]="$(rule_of "$line")"
    elif [[ "$dir" != tests ]] && has_sources "$dir"; then
      echo "NO RULE     $readme has no \"May use:\" line"
      missing=$((missing + 1))
    fi
  fi
done
for sub in "${subfolders[@]}"; do
  if line="$(line_of "$sub/README.md" '(^|[^"])May use:')"; then
    rules[$sub]="$(rule_of "$line")"
  else
    echo "NO RULE     $sub/README.md has no \"May use:\" line"
    missing=$((missing + 1))
  fi
done

# The node of a file given by its path from the root, in REPLY.
node_of() {
  local dir="${1%%/*}" name="${1##*/}" key glob
  REPLY="$dir"
  [[ -n "${sides_of[$dir]:-}" ]] || return 0
  for key in "${!side_globs[@]}"; do
    [[ "$key" == "$dir":* ]] || continue
    read -r -a globs <<<"${side_globs[$key]}"
    for glob in "${globs[@]}"; do
      # shellcheck disable=SC2053
      if [[ "$name" == $glob ]]; then
        REPLY="$key"
        return 0
      fi
    done
  done
  REPLY="$dir:${default_side[$dir]}"
}

# The key of the rule that governs the file $1: its sub-folder's, else its node's; in REPLY.
rule_key_of() {
  local sub
  for sub in "${subfolders[@]}"; do
    if [[ "$1" == "$sub"/* ]]; then
      REPLY="$sub"
      return 0
    fi
  done
  node_of "$1"
}

# The tokens of a rule, one a line.
tokens_of() {
  local tok
  while IFS= read -r tok; do
    tok="${tok#"${tok%%[![:space:]]*}"}"
    tok="${tok%"${tok##*[![:space:]]}"}"
    [[ -z "$tok" ]] || echo "$tok"
  done <<<"${1//[,;]/$'\n'}"
}

# The nodes a token names, one a line.
nodes_of_token() {
  local tok="$1" n
  if [[ "$tok" == everything* ]]; then
    printf '%s\n' "${nodes[@]}"
  elif [[ "$tok" =~ ^([A-Za-z]+)\ ([a-z]+)\ side$ ]]; then
    echo "${BASH_REMATCH[1]}:${BASH_REMATCH[2]}"
  elif [[ "$tok" == */* ]]; then
    if is_folder "${tok%%/*}"; then
      node_of "$tok"
      echo "$REPLY"
    fi
  elif is_folder "$tok"; then
    for n in "${nodes[@]}"; do
      [[ "$n" == "$tok" || "$n" == "$tok":* ]] && echo "$n"
    done
  fi
  return 0
}

# From here on no word is a file pattern.
set -f
declare -A tokens=()
for n in "${!rules[@]}"; do
  tokens[$n]="$(tokens_of "${rules[$n]}")"
done

# Whether the rule $1 allows the header $2 (of node $3).
allowed() {
  local key="$1" header="$2" to="$3" tok IFS=$'\n'
  for tok in ${tokens[$key]}; do
    if [[ "$tok" == everything* || "$tok" == "${header%%/*}" || "$tok" == "$header" ]]; then
      return 0
    fi
    if [[ "$tok" =~ ^([A-Za-z]+)\ ([a-z]+)\ side$ && "${BASH_REMATCH[1]}:${BASH_REMATCH[2]}" == "$to" ]]; then
      return 0
    fi
  done
  return 1
}

# The reason of the exception for file $1 including header $2, in REPLY.
# left_out[FROM|TO]: the excepted includes of node FROM into node TO.
declare -A used_exception=() left_out=()
exception_for() {
  local file="$1" header="$2" e efile eheader reason
  for e in "${exceptions[@]}"; do
    IFS='|' read -r efile eheader reason <<<"$e"
    if [[ "$efile" == "$file" && ( "$eheader" == "$header" ||
          ( "$eheader" == */\* && "${header%%/*}" == "${eheader%/\*}" ) ) ]]; then
      used_exception[$efile|$eheader]=1
      REPLY="$reason"
      return 0
    fi
  done
  return 1
}

# ---- the includes

# One line an include the compiler read (layer-includes.py): kind, file,
# line, the header it read (its path from the root) and the name it looked
# up; for a unit it could not read, the compiler's message.
scanned=()
for dir in "${folders[@]}"; do
  [[ "$dir" == tests ]] || scanned+=("$dir")
done
bad=0
total=0
declare -A node_cache=() allowed_cache=()  # by header; by rule and header
if [[ -n "$saved_includes" ]]; then
  hits="$(<"$saved_includes")"
else
  hits="$(python3 "$includes_of" includes . "${scanned[@]}")" ||
    { echo "ERROR      $includes_of includes failed"; exit 2; }
  [[ -z "$save_includes" ]] || printf '%s\n' "$hits" >"$save_includes"
fi
while IFS=$'\t' read -r kind file line header written; do
  # Line 0 of an include is the unit's compile line: a header forced with -include.
  at="$file:$line"
  [[ "$line" != 0 ]] || at="$file (-include on its compile line)"
  case "$kind" in
    "") continue ;;
    build)
      echo "build       $file: cmake $header"
      continue ;;
    left-out)
      echo "LEFT OUT    $file build: $header (its includes are not checked)"
      continue ;;
    error)
      echo "COMPILER    $file: $header (its includes are unknown)"
      bad=$((bad + 1))
      continue ;;
    root)
      echo "ROOT HEADER $at $header (a file in the repository root belongs to no folder: move it into one)"
      bad=$((bad + 1))
      continue ;;
    outside)
      if [[ "$line" == 0 ]]; then  # the file is a link to a unit out of the tree
        echo "OUTSIDE     $file is $header (a link leads out of the source tree)"
      else
        echo "OUTSIDE     $at \"$written\" is $header (a link leads out of the source tree)"
      fi
      bad=$((bad + 1))
      continue ;;
  esac
  shown="$header"
  [[ "$written" == "$header" ]] || shown="$header as \"$written\""
  to_dir="${header%%/*}"
  if ! is_folder "$to_dir"; then
    echo "NO README   $at $shown (its folder $to_dir has no README.md)"
    bad=$((bad + 1))
    continue
  fi
  if [[ "$file" != "${last_file:-}" ]]; then
    last_file="$file"
    node_of "$file"
    from="$REPLY"
    rule_key_of "$file"
    key="$REPLY"
  fi
  if [[ -z "${node_cache[$header]:-}" ]]; then
    node_of "$header"
    node_cache[$header]="$REPLY"
  fi
  to="${node_cache[$header]}"
  [[ "$from" == "$to" ]] && continue
  [[ -n "${rules[$key]+set}" ]] || continue
  total=$((total + 1))
  if [[ -z "${allowed_cache[$key|$header]:-}" ]]; then
    allowed "$key" "$header" "$to" && allowed_cache[$key|$header]=yes || allowed_cache[$key|$header]=no
  fi
  if [[ "${allowed_cache[$key|$header]}" == yes ]]; then
    echo "ok         $at $shown"
  elif exception_for "$file" "$header"; then
    echo "exception  $at $shown ($REPLY)"
    [[ "${left_out[$from|$to]:-}" == *"$file -> $header"* ]] ||
      left_out[$from|$to]+="${left_out[$from|$to]:+, }$file -> $header"
  else
    name="$key"
    [[ "$key" == *:* ]] && name="${key%%:*} ${key#*:} side"
    echo "NOT ALLOWED $at $shown ($name may use: ${rules[$key]})"
    bad=$((bad + 1))
  fi
done <<<"$hits"

# An exception no include needs any more is dropped, not kept.
stale=0
for e in "${exceptions[@]}"; do
  IFS='|' read -r efile eheader _ <<<"$e"
  if [[ -z "${used_exception[$efile|$eheader]:-}" ]]; then
    echo "STALE EXCEPTION $efile $eheader"
    stale=$((stale + 1))
  fi
done

# ---- cycles of the allowed graph

declare -A reach=()
for key in "${!rules[@]}"; do
  # A sub-folder's line widens what its folder's node uses.
  n="$key"
  [[ "$key" == */* ]] && { node_of "$key/"; n="$REPLY"; }
  while IFS= read -r tok; do
    while IFS= read -r m; do
      [[ -n "$m" && "$m" != "$n" ]] && reach[$n|$m]=1
    done < <(nodes_of_token "$tok")
  done <<<"${tokens[$key]}"
done
for k in "${nodes[@]}"; do
  for i in "${nodes[@]}"; do
    [[ -n "${reach[$i|$k]:-}" ]] || continue
    for j in "${nodes[@]}"; do
      [[ -n "${reach[$k|$j]:-}" ]] && reach[$i|$j]=1
    done
  done
done
cycles=0
declare -A reported=()
for i in "${nodes[@]}"; do
  [[ -n "${reported[$i]:-}" ]] && continue
  component=("$i")
  for j in "${nodes[@]}"; do
    [[ "$j" != "$i" && -n "${reach[$i|$j]:-}" && -n "${reach[$j|$i]:-}" ]] && component+=("$j")
  done
  [[ ${#component[@]} -gt 1 ]] || continue
  fine=1
  for j in "${component[@]}"; do
    reported[$j]=1
    in_core "$j" || fine=0
  done
  if [[ $fine -eq 1 ]]; then
    echo "layer      ${component[*]} (use each other)"
  else
    echo "CYCLE ${component[*]}"
    cycles=$((cycles + 1))
  fi
done
# The excepted includes are arrows of no "May use:" line: the cycle check
# follows none of them, and says so for each pair of nodes.
while IFS= read -r arrow; do
  [[ -n "$arrow" ]] || continue
  from="${arrow%|*}"
  to="${arrow#*|}"
  closes=""
  [[ -n "${reach[$to|$from]:-}" ]] && closes="; $to reaches $from, so it closes a cycle"
  echo "uncycled   $from -> $to (exceptions, left out of the cycle check: ${left_out[$arrow]}$closes)"
done < <(printf '%s\n' "${!left_out[@]}" | sort)

echo "$total includes across folders, $bad not allowed, $stale stale exceptions, $cycles cycles, $missing rules missing, $refused exception rows refused"
[[ $bad -eq 0 && $stale -eq 0 && $cycles -eq 0 && $missing -eq 0 && $refused -eq 0 ]]
