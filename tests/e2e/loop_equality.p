% An equational problem: from a = b, f(a) = f(b) follows.
cnf(ab, axiom, a = b).
cnf(fab, negated_conjecture, f(a) != f(b)).
