#!/usr/bin/env bash
# Makes sure every Debian package the build and the tests need is installed.
# Does nothing when all are there; installs the missing ones when run as root;
# otherwise prints the one apt-get line that is needed and fails.
#
#   install-deps.sh          what make build, run and test need
#   install-deps.sh --fuzz   that and clang with its libFuzzer and sanitizer
#                            runtimes, for make fuzz
set -euo pipefail

# minisat: MiniSat 2.2, its library and headers (minisat/core/Solver.h) and the
# minisat program, which the SAT tests ask for reference answers. eprover: E, the
# other prover the tests check proof steps and answers against (never part of the
# product). spass: SPASS, the second opinion on a proof step E refutes (E errs on a
# few). z3: the SMT solver that interpolant minimisation runs, and that decides the
# statuses of the theory net's problems (scripts/theory-net.py).
packages=(cmake ninja-build g++ libgtest-dev python3 libcadical-dev minisat eprover spass z3)
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown argument $arg (only --fuzz is known)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
