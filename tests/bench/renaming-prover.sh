#!/bin/sh
# Stands in for the prover (REAL is the real binary): runs it and prints its output with the
# first symbol that matches the extended regular expression FROM renamed to TO everywhere: a
# stand-in for a step that introduces a symbol the input already has.
out=$("${REAL:?set REAL to the prover}" "$@"); rc=$?
name=$(printf '%s\n' "$out" | grep -Eo "\b($FROM)\b" | head -1)
if [ -n "$name" ]; then printf '%s\n' "$out" | sed "s/\b$name\b/$TO/g"; else printf '%s\n' "$out"; fi
exit $rc
