% The right side is a conjecture; its negation carries the right colour once
% reshaped, although its formula has only shared symbols.
tolmara(symbol,predicate,lp,1,left).
tolmara(symbol,function,f,1,left).
tolmara(left_formula).
fof(l1,axiom,![X]: (lp(X) => s(X, f(X)))).
fof(l2,axiom,![X]: lp(X)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,conjecture,![X]: ?[Y]: s(X, Y)).
tolmara(end_formula).
