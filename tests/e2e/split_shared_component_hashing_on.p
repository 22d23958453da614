% Two clauses share the component p(X) up to renaming: the variant index finds
% the name of p(X) when p(Z) | r(W) is split, so the two splits of two
% components each use three names.
cnf(c1, axiom, p(X) | q(Y)).
cnf(c2, axiom, p(Z) | r(W)).
cnf(c3, axiom, ~p(a)).
cnf(c4, axiom, ~q(b)).
cnf(c5, axiom, ~r(c)).
