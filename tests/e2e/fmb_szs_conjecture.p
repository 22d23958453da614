fof(a,axiom,p(a)).
fof(b,axiom,~p(b)).
fof(c,conjecture,p(b)).
