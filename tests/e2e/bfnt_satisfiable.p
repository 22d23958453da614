cnf(c,axiom,f(X) != X).
