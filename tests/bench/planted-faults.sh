#!/bin/sh
# Stands in for tolmara in the test of scripts/hunt-wrong-answers.py: runs the
# program named by TOLMARA, except under the planted faults, each the fault of
# an option combination:
#   --symbol_precedence occurrence      a refutation of whatever problem it is given;
#   --splitting off with any --selection  killed by SIGSEGV;
#   --sine_depth (any), when PLANTED_OVERRUN is set: two seconds before the run.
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
if [ -n "$PLANTED_OVERRUN" ]; then
  case " $* " in *" --sine_depth "*) sleep 2 ;; esac
fi
exec "$TOLMARA" "$@"
