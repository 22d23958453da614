cnf(ab,axiom,a = b).
cnf(goal,negated_conjecture,f(a) != f(b)).
