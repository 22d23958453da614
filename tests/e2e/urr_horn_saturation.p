% A satisfiable Horn problem with a function symbol: unit-resulting
% resolution derives q(f(a)) and nothing more, and since it is complete for
% Horn problems without equality, the saturated set shows satisfiability.
cnf(c1,axiom,p(f(a))).
cnf(c2,axiom,~p(X) | q(X)).
cnf(c3,negated_conjecture,~q(f(b))).
