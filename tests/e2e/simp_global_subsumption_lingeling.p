cnf(c1,axiom,p(X)).
cnf(c2,axiom,p(Y) | q(Y)).
cnf(c3,axiom,~q(a) | r).
