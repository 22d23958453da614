% Satisfiable over a user sort: the saturated set in place of a model.
tff(s,type,s: $tType).
tff(c,type,c: s).
tff(d,type,d: s).
tff(p,type,p: s > $o).
tff(a1,axiom,p(c)).
tff(a2,axiom,~p(d)).
