% l is left-coloured and r right-coloured. Both coloured clauses split into a
% coloured and a transparent component; the SAT refutation over the component
% names holds premises of both colours, so it is replaced by an interpolant of
% the right-coloured premises (every p false) and a refutation of the rest.
tolmara(symbol,predicate,l,1,left).
tolmara(symbol,predicate,r,1,right).
cnf(c1, axiom, l(X) | p(Y)).
cnf(c2, axiom, ~l(a)).
cnf(c3, axiom, r(X) | ~p(Y)).
cnf(c4, axiom, ~r(b)).
