% The right side's witnesses of rr & ~s, one for each X, meet a left clause,
% selecting all literals: the interpolant must not name the right side's
% Skolem function.
% options: --selection 0
tolmara(symbol,predicate,lp,2,left).
tolmara(symbol,predicate,rr,2,right).
tolmara(symbol,function,rc,0,right).
tolmara(left_formula).
fof(l1,axiom, ![X,Y]: (lp(X,Y) | s(X,Y))).
fof(l2,axiom, ![X,Y]: ~lp(X,Y)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ![X]: ?[Y]: (rr(X,Y) & ~s(X,Y))).
fof(r2,axiom, ~rr(rc,rc)).
tolmara(end_formula).
