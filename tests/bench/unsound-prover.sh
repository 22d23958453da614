#!/bin/sh
# Stands in for the prover in the test of scripts/check-proofs.py: prints a
# proofcheck proof whose second step does not follow from its premise.
cat <<'PROOF'
Refutation found. Thanks to Mira!
fof(r1,conjecture, ( ! [X0] : (q(X0)) ) ). %resolution
fof(pr1,axiom, ( ! [X0] : (p(X0)) ) ).
fof(pr2,axiom, ( ! [X0] : (~p(X0) | q(X0)) ) ).
%#
fof(r2,conjecture, ( ! [X0] : (r(X0)) ) ). %resolution
fof(pr1,axiom, ( ! [X0] : (q(X0)) ) ).
%#
PROOF
