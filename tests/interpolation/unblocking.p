% The left side gives every X an r-successor through its own g, the right
% side denies one to its own d: the refutation goes through colour
% unblocking, whose fresh symbol for d must not stay in the interpolant.
% options: --color_unblocking on
tolmara(symbol,function,g,1,left).
tolmara(symbol,predicate,t,1,left).
tolmara(symbol,predicate,s,1,right).
tolmara(symbol,function,d,0,right).
tolmara(left_formula).
fof(l1,axiom,![X]: (t(X) => r(X,g(X)))).
fof(l2,axiom,![X]: t(X)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom,![X,Y]: (r(X,Y) => s(X))).
fof(r2,axiom,~s(d)).
tolmara(end_formula).
