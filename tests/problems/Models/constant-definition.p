% Status : Satisfiable
% The constant c is defined as d and eliminated: its value is that of d.
fof(c,axiom,c = d).
fof(a,axiom,p(c) & ~p(e)).
