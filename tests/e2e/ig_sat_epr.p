% Satisfiable and effectively propositional: a model over the elements a and b.
cnf(c1,axiom,p(X) | q(X)).
cnf(c2,axiom,~p(a)).
cnf(c3,axiom,~q(b)).
cnf(c4,axiom,r(a,b) | ~r(b,a)).
cnf(c5,axiom,a != b).
