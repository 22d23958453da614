% p(X) reaches forward simplification first and deletes p(a) | q(b).
cnf(c1,axiom,p(X)).
cnf(c2,axiom,p(a) | q(b)).
