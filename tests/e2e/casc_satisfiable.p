% A satisfiable problem without a conjecture: a slice that finds it
% satisfiable succeeds as a refutation would.
cnf(a, axiom, p(a) | q(a)).
cnf(b, axiom, ~p(a) | ~q(b)).
cnf(c, axiom, r(b)).
