cnf(ab,axiom,a = b).
cnf(two,axiom,f(a) != f(b) | q).
cnf(diff,axiom,f(a) != g(b)).
