% Status   : Theorem
% Five constants declared distinct and used nowhere else; the domain has at most two elements.
fof(a,axiom, ![X]: (X = a | X = b)).
fof(d,axiom, $distinct(k1,k2,k3,k4,k5)).
fof(c,conjecture, $false).
