% p(X,Y) | p(a,Y) condenses to p(a,Y).
cnf(c1,axiom,p(X,Y) | p(a,Y)).
