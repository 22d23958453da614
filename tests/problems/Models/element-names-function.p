% Status : Satisfiable
% A function of arity 1 named as the model builder's first element is named by default.
fof(a1,axiom,fmb1(a) != a).
fof(a2,axiom,fmb1(fmb1(a)) = a).
fof(a3,axiom,p(a) & ~p(fmb1(a))).
