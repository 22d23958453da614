% Status : Theorem - p(a)|p(b) and q(c): the answer is (a,c) or (b,c)
fof(a1,axiom, p(a) | p(b)).
fof(a2,axiom, q(c)).
fof(c,conjecture, ?[X,Y]: (p(X) & q(Y))).
