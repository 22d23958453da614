% f(a,Y) = b is left and g(f(X,c)) != g(b) right: superposition between them
% is refused, and only the unblocked equation rewrites the right clause.
tolmara(symbol,function,a,0,left).
tolmara(symbol,function,c,0,right).
tolmara(left_formula).
fof(l, axiom, ![Y]: f(a, Y) = b).
tolmara(end_formula).
tolmara(right_formula).
fof(r, axiom, ![X]: g(f(X, c)) != g(b)).
tolmara(end_formula).
