% Status   : Theorem
% The distinct objects "o1" and "o2" differ, so no model has one element.
fof(one,axiom,![X,Y]:X=Y).
fof(c,conjecture,p("o1") | "o1"="o2").
