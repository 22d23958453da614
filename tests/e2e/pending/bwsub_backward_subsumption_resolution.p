% ~p(a) | q is kept first; p(X), retained after it, shortens it to q.
cnf(c1,axiom,~p(a) | q).
cnf(c2,axiom,p(X)).
