% Status : Satisfiable
% The definition of p is weakened to p(X) => q(X) (p(a) occurs positively); then
% s is pure, the clause p(a) | s goes and p, left only negatively, is pure too.
% The definition gives p, not the value of a pure predicate: p is q.
fof(d,axiom,![X]: (p(X) <=> q(X))).
fof(u,axiom,p(a) | s).
fof(v,axiom,q(a) | q(b)).
fof(w,axiom,~q(a) | ~q(b)).
