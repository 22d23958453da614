% A positive equality brings the congruence and symmetry-transitivity axioms.
cnf(a,axiom,a = b | q).
cnf(b,axiom,p(a)).
cnf(c,axiom,~p(b)).
cnf(d,axiom,~q).
