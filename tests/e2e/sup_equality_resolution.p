% The disequality is not between variables, so preprocessing leaves it to the
% equality resolution rule of proof search.
cnf(c1,axiom,f(X) != f(a) | p(X)).
cnf(c2,negated_conjecture,~p(a)).
