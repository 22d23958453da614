% Clauses of role assumption, unsatisfiable with the axioms only through them.
% Status   : Unsatisfiable
cnf(h1,assumption, p(a) | p(b)).
cnf(h2,assumption, ~p(X) | q(X)).
cnf(a1,axiom, ~q(a)).
cnf(a2,axiom, ~q(b)).
