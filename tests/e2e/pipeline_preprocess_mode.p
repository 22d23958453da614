tff(f,type,f:$int>$int).
tff(a,axiom,![X:$int]:$less(X,f(X))).
tff(g,conjecture,?[Y:$int]:$less(Y,f(f(Y)))).
