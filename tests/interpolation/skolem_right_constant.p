% The right side's witness of rr & ~s meets a left clause, selecting all
% literals: the interpolant must not name the right side's Skolem constant.
% options: --selection 0
tolmara(symbol,predicate,lp,1,left).
tolmara(symbol,predicate,rr,1,right).
tolmara(symbol,function,rc,0,right).
tolmara(left_formula).
fof(l1,axiom, ![Y]: (lp(Y) | s(Y))).
fof(l2,axiom, ![Y]: ~lp(Y)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ?[Y]: (rr(Y) & ~s(Y))).
fof(r2,axiom, ~rr(rc)).
tolmara(end_formula).
