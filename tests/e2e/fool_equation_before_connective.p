% An equation joins two unitary terms; the connective after it joins the
% equation with the rest: (X = $false) => q, which q true satisfies.
tff(q_t,type,q:$o).
tff(p_t,type,p:$o>$o).
tff(a,axiom,![X:$o]: (X = $false => q)).
tff(b,axiom,![X:$o]: (p(X) = $true | q)).
tff(c,axiom,![X:$o]: (X = (q) => q)).
tff(d,axiom,![X:$o]: ~$true = X).
