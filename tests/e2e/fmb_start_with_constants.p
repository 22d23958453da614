cnf(c1,axiom,a != b).
cnf(c2,axiom,p(c)).
cnf(c3,axiom,X = Y | X = Z | Y = Z).
