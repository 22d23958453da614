% Status : Satisfiable
% Constants named as the model builder's elements are named by default and
% by the first other prefix it tries.
fof(a1,axiom,fmb1 != fmb1_1).
fof(a2,axiom,p(fmb1) & ~p(fmb1_1) & ~p(fmb2_3)).
