% Unsatisfiable only through equality: p(f(a)) and f(a) = b give p(b).
cnf(c1,axiom,f(a) = b).
cnf(c2,axiom,p(f(X))).
cnf(c3,axiom,~p(b)).
