% p is declared left and then right.
tolmara(symbol,predicate,p,0,left).
tolmara(symbol,predicate,p,0,right).
fof(a,axiom,p).
