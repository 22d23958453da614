tff(a,axiom, ! [X:$o] : $let(c := X, c)).
