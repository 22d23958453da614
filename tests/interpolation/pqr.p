% p is a symbol of the left side only, q of the right side only; r is shared.
tolmara(symbol,predicate,p,0,left).
tolmara(symbol,predicate,q,0,right).
tolmara(left_formula).
fof(l1,axiom,p).
fof(l2,axiom,~p | r).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom,~r | q).
fof(r2,axiom,~q).
tolmara(end_formula).
