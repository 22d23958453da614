% Satisfiable: p(a), q(a) true, p(b), q(b) false and f(a) = a is a model; the
% clause set saturates after a few resolution and superposition steps.
cnf(c1, axiom, p(a)).
cnf(c2, axiom, ~p(b)).
cnf(c3, axiom, q(X) | ~p(X)).
cnf(c4, axiom, ~q(b)).
cnf(c5, axiom, f(a) = a).
cnf(c6, axiom, r(f(a)) | ~q(a)).
cnf(c7, axiom, ~r(b)).
