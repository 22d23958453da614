% Status   : Theorem
% The numerals 1, 2 and 3 differ and stand only under a pure predicate; the domain has at most two elements.
fof(a,axiom, ![X]: (X = a | X = b)).
fof(e,axiom, p(1) & p(2) & p(3)).
fof(c,conjecture, $false).
