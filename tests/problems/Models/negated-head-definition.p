% Status : Satisfiable
% A definition whose atom is negated: ~d <=> (a & b), with d used nowhere else.
fof(d,axiom,~d <=> (a & b)).
fof(x,axiom,a & b).
