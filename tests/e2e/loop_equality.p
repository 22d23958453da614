% An equational problem: a = b, f(a) != f(b).
cnf(ab, axiom, a = b).
cnf(fab, negated_conjecture, f(a) != f(b)).
