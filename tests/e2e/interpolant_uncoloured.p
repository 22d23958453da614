% No symbol has a colour: the interpolant of the refutation is $true.
fof(a,axiom,![X]: (p(X) | q(X))).
fof(b,axiom,![X]: ~p(X)).
fof(c,conjecture,q(a)).
