% Status : Satisfiable
% Constants named as the model builder's elements are named by default.
fof(a1,axiom,p(a)).
fof(a2,axiom,~p(fmb1)).
fof(a3,axiom,fmb2 != fmb1).
fof(a4,axiom,q(fmb2) & ~q(a)).
