% ~p(X) | q(X) resolves p(a) away from p(a) | q(a) | r, leaving q(a) | r.
cnf(c1,axiom,~p(X) | q(X)).
cnf(c2,axiom,p(a) | q(a) | r).
