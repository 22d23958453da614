#!/bin/sh
# Stands in for the prover under the theory net (REAL is the real binary): an unsound
# evaluation planted, $product computed as $sum. The problem (the last argument) is given to
# the real program with every $product made a $sum, so that $product(7,0) = 0 is refuted.
for problem; do :; done
copy=$(mktemp "${TMPDIR:-/tmp}/planted-evaluation-XXXXXX")
trap 'rm -f "$copy"' EXIT
sed 's/\$product(/$sum(/g' "$problem" > "$copy"
n=$#
i=0
for arg; do
  i=$((i + 1))
  if [ "$i" -lt "$n" ]; then set -- "$@" "$arg"; fi
done
shift "$n"
"${REAL:?set REAL to the prover}" "$@" "$copy"
