% Status   : Satisfiable
% A group of five constants in a domain of at most five elements.
fof(bound,axiom, ![X]: (X = k1 | X = k2 | X = k3 | X = k4 | X = k5)).
fof(group,axiom, $distinct(k1,k2,k3,k4,k5)).
fof(p,axiom, p(k1) & ~p(k2)).
