% Resolving p(X) => p(f(X)) with p(a) builds ever heavier p(f(...f(a)...)).
cnf(pa, axiom, p(a)).
cnf(step, axiom, ~p(X) | p(f(X))).
