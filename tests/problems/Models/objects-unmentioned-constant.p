% Status : Satisfiable
% Two distinct objects, and a constant c that no clause mentions once q is
% fixed as pure: c needs a value all the same.
fof(a,axiom,p("o1") & ~p("o2")).
fof(b,axiom,![X]: (X = "o1" | X = "o2")).
fof(c,axiom,q(c)).
