% l is left-coloured; p(c) and p(d) are its transparent consequences, kept in
% the passive set and printed as claims after the printer's declarations.
tff(t_type, type, t: $tType).
tff(c_type, type, c: t).
tff(d_type, type, d: t).
tff(l_type, type, l: t > $o).
tff(p_type, type, p: t > $o).
tolmara(symbol,predicate,l,1,left).
tff(lc, axiom, l(c)).
tff(ld, axiom, l(d)).
tff(lp, axiom, ![X: t]: (l(X) => p(X))).
