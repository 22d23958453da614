% The left side proves b of its own constant c, the right side that b holds
% of nothing: an interpolant must quantify over the left constant away.
tolmara(symbol,predicate,a,1,left).
tolmara(symbol,function,c,0,left).
tolmara(symbol,predicate,d,1,right).
tolmara(left_formula).
fof(l1,axiom,![X]: (a(X) => b(X))).
fof(l2,axiom,a(c)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom,![X]: (~b(X) | d(X))).
fof(r2,axiom,![X]: ~d(X)).
tolmara(end_formula).
