% A right formula of shared symbols only, ?[Y]: ~s(Y): its Skolem constant
% is transparent, and no interpolant, minimised or not, may name it.
tolmara(symbol,predicate,rp,0,right).
tolmara(left_formula).
fof(l1,axiom, ![Y]: s(Y)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ?[Y]: ~s(Y)).
fof(r2,axiom, rp).
tolmara(end_formula).
