% p(a) | q(b) is kept first; p(X), retained after it, deletes it backward.
cnf(c1,axiom,p(a) | q(b)).
cnf(c2,axiom,p(X)).
