% Status : Satisfiable
% p occurs only negatively beside its definition, which is weakened to
% (q(X) & r(X)) => p(X): a model must make p true exactly where q and r are.
fof(d,axiom,![X]: (p(X) <=> (q(X) & r(X)))).
fof(u,axiom,~p(a) | s).
fof(v,axiom,q(a) & r(a) & q(b) & ~r(b)).
