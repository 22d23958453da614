% A formula in an argument position, and $true as an argument.
fof(a,axiom,p((q))).
fof(b,axiom,![X]: (p(X) | r(X,$true))).
