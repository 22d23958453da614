% A left formula of shared symbols only, ?[Y]: s(Y): its Skolem constant is
% transparent, and no interpolant, minimised or not, may name it.
tolmara(symbol,predicate,lp,0,left).
tolmara(left_formula).
fof(l1,axiom, ?[Y]: s(Y)).
fof(l2,axiom, lp).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ![Y]: ~s(Y)).
tolmara(end_formula).
