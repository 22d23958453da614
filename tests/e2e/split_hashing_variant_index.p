% p(X) | q(Y) is split into p(X) and q(Y); each branch is refuted by one unit,
% and the SAT clauses over the component names become the refutation.
cnf(c1, axiom, p(X) | q(Y)).
cnf(c2, axiom, ~p(a)).
cnf(c3, axiom, ~q(b)).
