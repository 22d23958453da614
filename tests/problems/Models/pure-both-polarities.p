% Status : Satisfiable
% p occurs only positively, q only negatively: both are fixed as pure.
fof(a,axiom,![X]: (p(X) | r(X))).
fof(b,axiom,![X]: (~q(X) | ~r(X))).
fof(c,axiom,r(a) & ~r(b)).
