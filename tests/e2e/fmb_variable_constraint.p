cnf(c1,axiom,X = Y | X = Z | Y = Z).
cnf(c2,axiom,f(a) != a).
cnf(c3,axiom,f(f(a)) != a).
cnf(c4,axiom,f(f(a)) != f(a)).
