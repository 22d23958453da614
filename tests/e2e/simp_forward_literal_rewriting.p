cnf(r1,axiom,p(X) | q(X)).
cnf(r2,axiom,~p(X) | ~q(X)).
cnf(c,axiom,p(a) | r(a)).
cnf(g1,negated_conjecture,~r(a)).
cnf(g2,negated_conjecture,q(a)).
