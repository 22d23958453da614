% As split_colour_elimination.p, but the left-coloured clause has two variant
% components l(X) and l(Z): both get the same name, so its SAT clause loses a
% repeated literal before it reaches the solver.
tolmara(symbol,predicate,l,1,left).
tolmara(symbol,predicate,r,1,right).
cnf(c1, axiom, l(X) | p(Y) | l(Z)).
cnf(c2, axiom, ~l(a)).
cnf(c3, axiom, r(X) | ~p(Y)).
cnf(c4, axiom, ~r(b)).
