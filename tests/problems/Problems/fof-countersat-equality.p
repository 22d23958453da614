% First-order fixture with equality, counter-satisfiable: a model has the
% two elements a and f(a), both p, and b outside p.
% Status   : CounterSatisfiable
fof(a1,axiom, ![X]: (p(X) => p(f(X)))).
fof(a2,axiom, p(a)).
fof(a3,axiom, f(f(a)) = a).
fof(c,conjecture, p(b)).
