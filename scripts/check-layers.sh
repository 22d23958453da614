#!/usr/bin/env bash
# scripts/check-layers.sh [SOURCE_ROOT]
#
# Lists every #include of one top-level folder into another and fails on one
# that the including folder's README.md does not allow on its "May use:" line
# and that is not a known exception below. On that line a folder name allows
# the whole folder and a path such as Shell/Options.hpp allows one header;
# text in parentheses is explanation, and "everything" allows every folder.
# Folders without a "May use:" line, the tests and the entry are not checked.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Known exceptions: including file | included header (a trailing /* takes the
# whole folder) | reason.
exceptions=(
  "Lib/Environment.cpp|Shell/Options.hpp|the environment owns the options"
  "Lib/Environment.cpp|Shell/Statistics.hpp|the environment owns the statistics"
  "Lib/Environment.cpp|Kernel/Sorts.hpp|the environment owns the sort table"
  "Lib/Environment.cpp|Kernel/Signature.hpp|the environment owns the signature"
  "Lib/Environment.cpp|Indexing/TermSharing.hpp|the environment owns the term-sharing table"
  "Kernel/Term.cpp|Indexing/TermSharing.hpp|terms are made shared through the environment's Indexing::TermSharing"
  "Kernel/Problem.cpp|Shell/Property.hpp|a problem owns its Shell::Property"
  "Kernel/Ordering.cpp|Shell/Property.hpp|Kernel::Ordering::create chooses the ordering by the largest function arity in the problem's Shell::Property"
  "Kernel/TheoryArrayExtensionality.cpp|Shell/Skolem.hpp|the array theory names its diff function with Shell::Skolem::addSkolemFunction"
  "Kernel/InferenceStoreProofs.cpp|Parse/TPTP.hpp|proofs print the input names the reader recorded (Parse::TPTP::findAxiomName)"
  "Kernel/MainLoop.cpp|Saturation/*|Kernel::MainLoop::createFromOptions builds the saturation loop"
  "Kernel/MainLoop.cpp|Inferences/*|Kernel::MainLoop::createFromOptions builds the loop's inference engines"
  "Kernel/MainLoop.cpp|Shell/Property.hpp|the finite model builder is refused for a problem whose Shell::Property counts several sorts"
  "Kernel/LookaheadLiteralSelector.cpp|Saturation/*|lookahead selection counts inference partners in the running loop's indexes"
  "Kernel/LookaheadLiteralSelector.cpp|Indexing/*|lookahead selection counts inference partners in the running loop's indexes"
  "Kernel/MainLoop.cpp|FMB/*|Kernel::MainLoop::createFromOptions builds the finite model builder"
  "Kernel/MainLoop.cpp|Shell/BFNTMainLoop.hpp|Kernel::MainLoop::createFromOptions builds the BFNT loop"
  "Kernel/MainLoop.cpp|InstGen/*|Kernel::MainLoop::createFromOptions builds the instance-generation loop"
  "Kernel/Grounder.hpp|SAT/*|the grounders map first-order literals to SAT literals of a solver"
  "Kernel/Grounder.cpp|SAT/*|the grounders map first-order literals to SAT literals of a solver"
  "Kernel/ColorHelper.cpp|Saturation/SaturationAlgorithm.hpp|colour unblocking hands the clauses it derives to the running saturation loop"
  "Inferences/GlobalSubsumption.cpp|SAT/*|global subsumption feeds the grounding index's SAT solver and reads its refutations"
)

folders=()
for readme in */README.md; do
  dir="${readme%/README.md}"
  folders+=("$dir")
done

is_folder() {
  local f
  for f in "${folders[@]}"; do
    [[ "$f" == "$1" ]] && return 0
  done
  return 1
}

# The list of a folder's "May use:" line: its first sentence, parentheses
# removed; fails when the folder has none.
may_use() {
  local line
  line="$(grep -m1 'May use:' "$1/README.md")" || return 1
  line="$(sed -e 's/([^)]*)//g' <<<"${line#*May use:}")"
  line="${line%%. *}"
  echo "${line%.}"
}

allowed() {
  local header="$1" to="${1%%/*}" tok
  for tok in "${rule_tokens[@]}"; do
    if [[ "$tok" == "everything" || "$tok" == "$to" || "$tok" == "$header" ]]; then
      return 0
    fi
  done
  return 1
}

exception_for() {
  local file="$1" header="$2" e efile eheader
  for e in "${exceptions[@]}"; do
    IFS='|' read -r efile eheader reason <<<"$e"
    if [[ "$efile" == "$file" && ( "$eheader" == "$header" ||
          ( "$eheader" == */\* && "${header%%/*}" == "${eheader%/\*}" ) ) ]]; then
      echo "$reason"
      return 0
    fi
  done
  return 1
}

bad=0
total=0
for from in "${folders[@]}"; do
  [[ "$from" == tests ]] && continue
  rule="$(may_use "$from")" || continue
  read -r -a rule_tokens <<<"${rule//[,;]/ }"
  while IFS= read -r hit; do
    [[ -z "$hit" ]] && continue
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    [[ "${rest#*:}" =~ \"([^\"]+)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    to="${header%%/*}"
    [[ "$to" == "$from" ]] && continue
    is_folder "$to" || continue
    total=$((total + 1))
    if allowed "$header"; then
      echo "ok         $file:$line $header"
    elif reason="$(exception_for "$file" "$header")"; then
      echo "exception  $file:$line $header ($reason)"
    else
      echo "NOT ALLOWED $file:$line $header ($from/README.md: May use:$rule)"
      bad=$((bad + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z]+/' "$from" \
             --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.in' | sort -t: -k1,1 -k2,2n)
done

echo "$total includes across folders, $bad not allowed"
[[ $bad -eq 0 ]]
