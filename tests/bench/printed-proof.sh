#!/bin/sh
# Stands in for the prover in the tests of scripts/check-proofs.py: prints the
# proof in the file its first argument names (the checker's --tolmara-args),
# whatever the checker's own arguments after it ask for.
cat "$1"
