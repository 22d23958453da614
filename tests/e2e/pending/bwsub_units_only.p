% p(X) | q(X), retained after p(a) | q(a) | r, would subsume it, but only
% unit clauses subsume backward here.
cnf(c1,axiom,p(a) | q(a) | r).
cnf(c2,axiom,p(X) | q(X)).
