% Status : Unsatisfiable
% Inequality splitting names f(X) != a; q is a unary predicate that no step of the proof uses.
cnf(a,axiom,f(X) != a | p(X)).
cnf(b,axiom,f(b) = a).
cnf(c,axiom,~p(b)).
cnf(d,axiom,q(a)).
