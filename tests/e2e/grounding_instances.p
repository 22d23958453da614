% p(X,Y) over the constants a and b: four instances, one variable per ground atom.
cnf(a,axiom,p(X,Y)).
cnf(b,axiom,~p(a,b)).
