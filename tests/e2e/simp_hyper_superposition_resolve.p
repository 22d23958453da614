cnf(ab,axiom,a = b).
cnf(npb,axiom,~p(b)).
cnf(pa,negated_conjecture,p(a)).
