#!/bin/sh
# Stands in for the prover under the hunt (REAL is the real binary): an ending whose judgement
# depends on reading the program's own lines, chosen by ENDING:
#   wrong-then-user-error  a wrong Satisfiable, then a user error while the model is printed,
#                          exit value 4: a harness takes the status line, so a wrong answer;
#   right-then-user-error  a right refutation, then a user error, exit value 4 (as when an
#                          interpolant is asked for without z3): no refusal of the options,
#                          whose runs are judged by their answers;
#   quoted-failure-texts   a right refutation whose proof holds quoted atoms with the texts of
#                          failure lines, inside a line and after a carriage return or a line
#                          separator inside the atom, exit value 0: no failure;
#   user-error             a user error alone, exit value 4: the options refused.
case " $* " in *" --version "*) exec "$REAL" "$@";; esac
case "$ENDING" in
wrong-then-user-error)
  echo "% SZS status Satisfiable for unit-contradiction"
  echo "% SZS output start FiniteModel for unit-contradiction"
  echo "tff(declare_\$i1,type,a:\$i)."
  echo "User error: the interpretation of p cannot be printed"
  exit 4
  ;;
right-then-user-error)
  echo "Refutation found. Thanks to Mira!"
  echo "User error: the proof cannot be printed"
  exit 4
  ;;
quoted-failure-texts)
  echo "Refutation found. Thanks to Mira!"
  echo "1. p('System fail: Cannot write the standard output') [input]"
  printf "2. ~p('System fail: Cannot write the standard output') | q('\rAssertion violated at Kernel/Clause.cpp:1: c') [input]\n"
  printf "3. ~q('\342\200\250==1==ERROR: AddressSanitizer: x') | ~q('\rUser error: y') [input]\n"
  echo "4. \$false [subsumption resolution 2,1]"
  exit 0
  ;;
user-error)
  echo "User error: Forward subsumption resolution requires forward subsumption to be enabled."
  exit 4
  ;;
esac
exit 2
