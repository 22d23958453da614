% One equation with nothing to rewrite: the clause set is saturated.
cnf(c1,axiom,f(a) = b).
