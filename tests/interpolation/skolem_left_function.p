% Every X has an lr-successor on the left, none has a q-successor on the
% right: the left side's Skolem function for the successor must not stay in
% the interpolant.
tolmara(symbol,predicate,lr,2,left).
tolmara(symbol,predicate,q,1,right).
tolmara(left_formula).
fof(l1,axiom, ![X]: ?[Y]: lr(X,Y)).
fof(l2,axiom, ![X,Y]: (lr(X,Y) => s(X,Y))).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ![X,Y]: (s(X,Y) => q(Y))).
fof(r2,axiom, ![Y]: ~q(Y)).
tolmara(end_formula).
