% The input has a nullary predicate inv0, so the first claim is named inv1.
tolmara(symbol,predicate,l,1,left).
cnf(lc, axiom, l(c)).
cnf(lp, axiom, ~l(X) | p(X)).
cnf(inv, axiom, inv0 | q).
