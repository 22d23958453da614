% Clauses with variable-disjoint parts, split by the default splitting into
% coloured components: the refutation goes through the SAT solver.
tolmara(symbol,predicate,lp,1,left).
tolmara(symbol,predicate,rq,1,right).
tolmara(symbol,function,lc,0,left).
tolmara(left_formula).
fof(l1,axiom,![X,Y]: (lp(X) | s(Y) | t(lc))).
fof(l2,axiom,![X]: ~lp(X)).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom,![X]: (~s(X) | rq(X))).
fof(r2,axiom,![X]: ~rq(X)).
fof(r3,axiom,![X]: ~t(X)).
tolmara(end_formula).
