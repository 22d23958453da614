% p(a,Y) is left (a is a left constant) and ~p(X,c) right (c is a right
% constant): their only resolvent is refused for its colours, and the problem
% is refuted only when the blocked clauses are unblocked.
tolmara(symbol,function,a,0,left).
tolmara(symbol,function,c,0,right).
tolmara(left_formula).
fof(l, axiom, ![Y]: p(a, Y)).
tolmara(end_formula).
tolmara(right_formula).
fof(r, axiom, ![X]: ~p(X, c)).
tolmara(end_formula).
