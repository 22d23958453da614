% Each literal of p(X) | q(X) is resolved against a unit: the empty clause
% comes from unit-resulting resolution alone.
cnf(c1,axiom,p(X) | q(X)).
cnf(c2,axiom,~p(a)).
cnf(c3,negated_conjecture,~q(a)).
