#!/bin/sh
# Stands in for tolmara in the test of scripts/hunt-wrong-answers.py: runs the
# program named by TOLMARA, except under the planted faults, each the fault of
# an option combination, the first that applies:
#   --symbol_precedence occurrence      a refutation of whatever problem it is given;
#   --splitting off with any --selection  killed by SIGSEGV;
#   --inequality_splitting other than 0  exit value 3;
#   --hyper_superposition on            "Satisfiable" for whatever problem it is given;
#   --question_answering answer_literal "Satisfiable" for a problem with a conjecture
#                                       or a question (the problem is the last argument);
#   --sine_depth (any), when PLANTED_OVERRUN is set: two seconds before the run;
#   --forward_literal_rewriting on with --proof proofcheck: a proof with an
#                                       unsound step (without proofcheck, the real run:
#                                       only a look at the proof finds it);
#   --proof proofcheck, when PLANTED_PROOF_CRASH is set: killed by SIGABRT (only the
#                                       run again for the proof's steps meets it).
# inequality_splitting, hyper_superposition and question_answering have no random
# choices: only the values the option table gives every option reach them.
if [ -n "$PLANTED_PROOF_CRASH" ]; then
  case " $* " in *" --proof proofcheck "*) kill -ABRT $$ ;; esac
fi
case " $* " in
*" --forward_literal_rewriting on "*)
  case " $* " in
  *" --proof proofcheck "*)
    cat <<'PROOF'
Refutation found. Thanks to Mira!
fof(r1,conjecture, ( ! [X0] : (q(X0)) ) ). %resolution
fof(pr1,axiom, ( ! [X0] : (p(X0)) ) ).
fof(pr2,axiom, ( ! [X0] : (~p(X0) | q(X0)) ) ).
%#
fof(r2,conjecture, ( ! [X0] : (r(X0)) ) ). %forward literal rewriting
fof(pr1,axiom, ( ! [X0] : (q(X0) | r(X0) | s(X0)) ) ).
%#
PROOF
    exit 0
    ;;
  esac
  ;;
esac
case " $* " in
*" --symbol_precedence occurrence "*)
  echo "Refutation found. Thanks to Mira!"
  exit 0
  ;;
esac
case " $* " in
*" --splitting off "*)
  case " $* " in *" --selection "*) kill -SEGV $$ ;; esac
  ;;
esac
case " $* " in
*" --inequality_splitting 0 "*) ;;
*" --inequality_splitting "*) exit 3 ;;
esac
case " $* " in
*" --hyper_superposition on "*)
  echo "Satisfiable!"
  exit 0
  ;;
esac
case " $* " in
*" --question_answering answer_literal "*)
  for problem; do :; done
  if grep -Eqs ',[[:space:]]*(conjecture|question)[[:space:]]*,' "$problem"; then
    echo "Satisfiable!"
    exit 0
  fi
  ;;
esac
if [ -n "$PLANTED_OVERRUN" ]; then
  case " $* " in *" --sine_depth "*) sleep 2 ;; esac
fi
exec "$TOLMARA" "$@"
