% Status : CounterSatisfiable - the case p(a) gives q(a), the case p(b) nothing
fof(a1,axiom, p(a) | p(b)).
fof(a2,axiom, p(a) => q(a)).
fof(c,conjecture, ?[X]: q(X)).
