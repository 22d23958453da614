% Status : Satisfiable
% Smallest model of size 3: f fixes c only and swaps the two other elements,
% and g moves every element. c is the only constant: f(2) takes the value 3
% though no term before it takes 2.
cnf(inv, axiom, f(f(X)) = X).
cnf(fixed, axiom, f(c) = c).
cnf(only, axiom, X = c | f(X) != X).
cnf(moves, axiom, g(X) != X).
