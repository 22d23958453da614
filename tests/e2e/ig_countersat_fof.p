% The conjecture does not follow: countersatisfiable, with a model.
fof(a1,axiom,! [X] : (p(X) => q(X))).
fof(a2,axiom,p(a)).
fof(c,conjecture,q(b)).
