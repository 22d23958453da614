fof(a1,axiom,r(a) => q(a)).
fof(a2,axiom,s(b)).
fof(a3,axiom,r(a)).
fof(c,conjecture,q(a)).
