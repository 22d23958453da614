% Unsatisfiable without equality: p(a) | q(a) is the instance the refutation needs.
cnf(c1,axiom,p(X) | q(X)).
cnf(c2,axiom,~p(a)).
cnf(c3,axiom,~q(X) | r(X,b)).
cnf(c4,axiom,~r(a,Y)).
