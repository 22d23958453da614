% Status   : CounterSatisfiable
% Four numerals in a domain of at most four elements; nothing says which one a is.
fof(bound,axiom, ![X]: (X = 1 | X = 2 | X = 3 | X = 4)).
fof(p,axiom, p(1) & ~p(2)).
fof(c,conjecture, a = 1 | a = 2).
