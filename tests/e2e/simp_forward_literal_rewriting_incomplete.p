cnf(r1,axiom,p(X) | q(X)).
cnf(r2,axiom,~p(X) | ~q(X)).
cnf(c,axiom,p(a) | r(a)).
