#!/bin/sh
# Reads every problem of a TPTP corpus with the TPTP reader, one process per
# problem, and prints the failures and one summary line (files, failures,
# units, milliseconds). Not part of CI.
#
#   scripts/parse-corpus.sh [corpus-dir] [build-dir]
#
# corpus-dir holds Problems/*.p and Axioms/ (default ../shared/tptp next to the
# repository); build-dir is a build folder (default build/parse-corpus, set up
# as a Release build when absent).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:-$root/../shared/tptp}
build=${2:-$root/build/parse-corpus}
corpus=$(cd "$corpus" && pwd)
if [ ! -d "$build" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target helper_parse_tptp >/dev/null 2>&1 || { echo "building helper_parse_tptp failed" >&2; exit 1; }
cd "$corpus"
TPTP="$corpus" "$build/helpers/helper_parse_tptp" Problems/*.p
