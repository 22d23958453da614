% The Horn problem of urr_horn_saturation.p, for the empty-clause-only form.
cnf(c1,axiom,p(f(a))).
cnf(c2,axiom,~p(X) | q(X)).
cnf(c3,negated_conjecture,~q(f(b))).
