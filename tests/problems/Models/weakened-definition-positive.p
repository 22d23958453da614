% Status : Satisfiable
% p occurs positively beside its definition, which is weakened to p(X) => q(X):
% a model must still make p and q agree everywhere.
fof(d,axiom,![X]: (p(X) <=> q(X))).
fof(u,axiom,p(a) | r).
fof(w,axiom,~r).
fof(v,axiom,q(a) & q(b) & q(c)).
