% Status : Theorem - case split q|r, both cases give s(a,b); the answer (a,b) is definite
fof(a1,axiom, q | r).
fof(a2,axiom, q => s(a,b)).
fof(a3,axiom, r => s(a,b)).
fof(c,conjecture, ?[X,Y]: s(X,Y)).
