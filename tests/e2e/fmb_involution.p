cnf(c1,axiom,f(a) != a).
cnf(c2,axiom,f(f(a)) = a).
