#!/bin/sh
# Stands in for tolmara in the test of scripts/hunt-wrong-answers.py: runs the
# program named by TOLMARA, except under the planted faults, each the fault of
# an option combination, the first that applies:
#   --symbol_precedence occurrence      a refutation of whatever problem it is given;
#   --splitting off with any --selection  killed by SIGSEGV;
#   --inequality_splitting other than 0  exit value 3;
#   --hyper_superposition on            "Satisfiable" for whatever problem it is given;
#   --sine_depth (any), when PLANTED_OVERRUN is set: two seconds before the run.
# inequality_splitting and hyper_superposition have no random choices: only the
# values the option table gives every option reach them.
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
if [ -n "$PLANTED_OVERRUN" ]; then
  case " $* " in *" --sine_depth "*) sleep 2 ;; esac
fi
exec "$TOLMARA" "$@"
