% Axioms only: p(a) and ~p(X) contradict each other.
cnf(pa, axiom, p(a)).
cnf(npx, axiom, ~p(X)).
