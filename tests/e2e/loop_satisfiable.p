% p(a) and ~p(b) have no inference: the input is saturated and satisfiable.
cnf(pa, axiom, p(a)).
cnf(npb, axiom, ~p(b)).
