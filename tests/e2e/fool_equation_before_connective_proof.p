tff(p_t,type,p:$o>$o).
tff(a,axiom,![X:$o]: ((X = $false) => p(X))).
tff(b,axiom,~p($false)).
