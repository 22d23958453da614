% Status : Satisfiable
% A predicate named as the model builder's second element is named by default.
fof(a1,axiom,fmb2(a) & ~fmb2(b)).
fof(a2,axiom,fmb2(c) <=> ~fmb2(a)).
