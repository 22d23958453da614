% Status : CounterSatisfiable
% The definition of p by equality is removed: p must be identity in a model.
fof(d,axiom,![X,Y]: (p(X,Y) <=> X = Y)).
fof(e,axiom,~p(a,b)).
fof(c,conjecture,f(a) = f(b)).
