% Satisfiable with a unary function: no finite model is printed, the saturated set is.
cnf(c1,axiom,p(f(X)) | ~q(X)).
cnf(c2,axiom,q(a)).
cnf(c3,axiom,~p(f(f(a)))).
cnf(c4,axiom,~q(f(a)) | q(b)).
